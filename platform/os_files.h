// File and folder calls both platforms make of the operating system, UTF-8 paths throughout; one
// implementation per system, chosen at link time (posix_files.cpp, win_files.cpp).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Opens a file for reading only when it is a regular file: a FIFO, a device or a folder in the
// game's place would block the reader or feed it without end. The file at path (links
// followed), or null with the reason in `why` and errno set (ENOENT only for a file that is not
// there). Opening never waits, and the kind of file is asked of what was opened, so the answer
// holds for the file that is read.
std::FILE* open_regular_file(const char* path, char* why, size_t why_size);

// Makes path the working folder: 0 on success.
int32_t os_change_dir(const char* path);

// Turns a path the system gave in place into the game's form, whose folders are separated by
// '/': Windows' backslashes become slashes; elsewhere nothing changes.
void os_game_path(char* path);
