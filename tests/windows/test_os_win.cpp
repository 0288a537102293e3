// The unit tests' operating-system calls on Windows. The tests build their paths with the
// standard library's narrow strings, which it does not read as UTF-8 here, so their temporary
// folders go where VALDRIM_TEST_TMPDIR says (an ASCII folder of the build); the Windows tests
// of the player's files make their own non-ASCII paths.
#include "tests/unit/test_os.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

std::string test_temp_root() {
    if (const char* dir = std::getenv("VALDRIM_TEST_TMPDIR")) {
        CreateDirectoryA(dir, nullptr);
        return dir;
    }
    return std::filesystem::temp_directory_path().string();
}

std::string test_make_temp_dir(const std::string& prefix) {
    static std::mt19937 random(GetCurrentProcessId() ^ GetTickCount());
    const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; tries++) {
        std::string path = prefix;
        for (int i = 0; i < 6; i++) path += letters[random() % 36];
        if (CreateDirectoryA(path.c_str(), nullptr)) return path;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return std::string();
}

void test_set_env(const char* name, const char* value) {
    wchar_t wide_name[256], wide_value[4096];
    MultiByteToWideChar(CP_UTF8, 0, name, -1, wide_name, 256);
    if (!value) {
        _wputenv_s(wide_name, L"");
        return;
    }
    MultiByteToWideChar(CP_UTF8, 0, value, -1, wide_value, 4096);
    _wputenv_s(wide_name, wide_value);
}

bool test_is_superuser() { return false; }   // read-only files stay so for everyone

bool test_make_fifo(const std::string&) { return false; }   // Windows has no FIFOs in folders

int test_fork() { return -1; }
bool test_child_ended_well(int) { return false; }
bool test_child_done(int, bool* ended_well) {
    *ended_well = false;
    return true;
}
int test_parent_pid() { return 0; }

// LockFileEx on a handle of its own, as the game's lock (another handle, even in this process,
// is locked out).
int test_hold_lock(const std::string& path) {
    wchar_t wide[4096];
    if (!MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide, 4096)) return -1;
    const HANDLE h = CreateFileW(wide, GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED at{};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
        CloseHandle(h);
        return -1;
    }
    return int(reinterpret_cast<intptr_t>(h));
}

void test_release_lock(int lock) {
    if (lock >= 0) CloseHandle(reinterpret_cast<HANDLE>(intptr_t(lock)));
}

const bool TEST_SYSTEM_IS_POSIX = false;
const char* const TEST_PLAYER_CONFIG_VAR = "APPDATA";
const char* const TEST_PLAYER_DATA_VAR = "APPDATA";
