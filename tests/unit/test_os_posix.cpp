// The unit tests' operating-system calls on a POSIX system.
#include "tests/unit/test_os.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

std::string test_temp_root() { return std::filesystem::temp_directory_path().string(); }

std::string test_make_temp_dir(const std::string& prefix) {
    std::string pattern = prefix + "XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void test_set_env(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

bool test_is_superuser() { return geteuid() == 0; }

bool test_make_fifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

int test_fork() { return int(fork()); }

bool test_child_ended_well(int child) {
    int status = 0;
    return waitpid(pid_t(child), &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

const bool TEST_SYSTEM_IS_POSIX = true;
const char* const TEST_PLAYER_CONFIG_VAR = "XDG_CONFIG_HOME";
const char* const TEST_PLAYER_DATA_VAR = "XDG_DATA_HOME";
