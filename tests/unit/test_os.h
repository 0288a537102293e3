// What the unit tests ask of the operating system beyond the standard library, one
// implementation per system, chosen at link time (test_os_posix.cpp here, and
// tests/windows/test_os_win.cpp).
#pragma once
#include <string>

// The folder the tests' temporary folders go in.
std::string test_temp_root();
// Makes a new folder named prefix plus six random characters; its path, or "" on failure.
std::string test_make_temp_dir(const std::string& prefix);
// Sets an environment variable to a UTF-8 value, or unsets it for nullptr.
void test_set_env(const char* name, const char* value);
// Whether the tests run as the superuser, who writes through read-only modes.
bool test_is_superuser();
// Makes a FIFO at path; false on failure.
bool test_make_fifo(const std::string& path);
// Whether the system has POSIX files and folders (FIFOs, devices, modes, XDG folders): tests
// of those skip elsewhere; Windows has its own (tests/windows).
extern const bool TEST_SYSTEM_IS_POSIX;
// The environment variable that names the folder holding the player's valdrim/ folder of
// settings, and of records: XDG_CONFIG_HOME and XDG_DATA_HOME, or APPDATA for both on Windows.
extern const char* const TEST_PLAYER_CONFIG_VAR;
extern const char* const TEST_PLAYER_DATA_VAR;
// fork(): the child's 0 or the parent's child number, -1 where a process cannot fork (Windows).
int test_fork();
// Waits for a forked child: true when it exited with status 0.
bool test_child_ended_well(int child);
// Whether a forked child has ended, without waiting; if so, whether with status 0.
bool test_child_done(int child, bool* ended_well);
// The number of a process that runs and is not this one (the parent; 0 where unknown).
int test_parent_pid();
// Holds an exclusive lock on the file at path (made if missing) as another game saving would: a
// number for test_release_lock, or -1 when it cannot.
int test_hold_lock(const std::string& path);
void test_release_lock(int lock);
