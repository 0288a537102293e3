// The unit tests' operating-system calls on a POSIX system.
#include "tests/unit/test_os.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

// The system temporary folder comes from std::filesystem.
std::string test_temp_root() { return std::filesystem::temp_directory_path().string(); }

std::string test_make_temp_dir(const std::string& prefix) {
    std::string pattern = prefix + "XXXXXX";
    // mkdtemp fills in the six X's in place, so pattern becomes the folder's path.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void test_set_env(const char* name, const char* value) {
    if (value) setenv(name, value, 1);
    else unsetenv(name);
}

bool test_is_superuser() { return geteuid() == 0; }

// Mode 0600 lets only the owner read and write.
bool test_make_fifo(const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }

int test_fork() { return int(fork()); }

bool test_child_ended_well(int child) {
    int status = 0;
    // waitpid returns the child's number only once it is reaped, and death by a signal counts as
    // failure.
    return waitpid(pid_t(child), &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

bool test_child_done(int child, bool* ended_well) {
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, and ended_well is then left
    // untouched.
    if (waitpid(pid_t(child), &status, WNOHANG) != child) return false;
    *ended_well = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return true;
}

int test_parent_pid() { return int(getppid()); }

int test_hold_lock(const std::string& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // Without LOCK_NB, flock waits for any holder to let go, and the descriptor doubles as the
    // lock's number.
    if (flock(fd, LOCK_EX) == 0) return fd;
    close(fd);
    return -1;
}

void test_release_lock(int lock) {
    // Closing the descriptor drops the flock lock. A failed hold's -1 is ignored.
    if (lock >= 0) close(lock);
}

const bool TEST_SYSTEM_IS_POSIX = true;
const char* const TEST_PLAYER_CONFIG_VAR = "XDG_CONFIG_HOME";
const char* const TEST_PLAYER_DATA_VAR = "XDG_DATA_HOME";
