// Files and folders on Windows, for both platforms: data files opened only when they are
// regular files, the working folder, and folder tests, with UTF-8 paths turned wide at each call.
#include "platform/os_files.h"
#include "platform/platform.h"
#include "platform/win_text.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

namespace {

void say(char* why, size_t why_size, const char* text) {
    if (why && why_size) std::snprintf(why, why_size, "%s", text);
}

// What kind of thing a handle that is not a regular file names, for messages.
const char* handle_kind(HANDLE h) {
    switch (GetFileType(h)) {
    case FILE_TYPE_PIPE: return "a pipe";
    case FILE_TYPE_CHAR: return "a character device";
    default: break;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(h, &info) &&
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return "a folder";
    return nullptr;   // a regular file
}

}  // namespace

std::FILE* open_regular_file(const char* path, char* why, size_t why_size) {
    say(why, why_size, "");
    wchar_t wide[WIN_PATH_CHARS];
    if (!path || !to_wide(path, wide, WIN_PATH_CHARS)) {
        say(why, why_size, "cannot open the file: the name is too long or not UTF-8");
        errno = EINVAL;
        return nullptr;
    }
    // Folders open too (backup semantics), so that they are named as such; nothing here waits.
    const HANDLE h = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                 FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        const bool missing = err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
        if (why && why_size)
            std::snprintf(why, why_size, "cannot open the file: %s",
                          missing ? "No such file or directory" : "Permission denied");
        errno = missing ? ENOENT : EACCES;
        return nullptr;
    }
    if (const char* kind = handle_kind(h)) {
        if (why && why_size) std::snprintf(why, why_size, "expected a regular file, found %s", kind);
        CloseHandle(h);
        errno = EINVAL;   // never ENOENT: the file is there
        return nullptr;
    }
    const int fd = _open_osfhandle(intptr_t(h), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        CloseHandle(h);
        say(why, why_size, "cannot open the file");
        return nullptr;
    }
    std::FILE* f = _fdopen(fd, "rb");
    if (!f) {
        _close(fd);
        say(why, why_size, "cannot open the file");
    }
    return f;
}

int32_t sys_current_dir(char* out, int32_t size) {
    wchar_t wide[WIN_PATH_CHARS];
    const DWORD n = GetCurrentDirectoryW(WIN_PATH_CHARS, wide);
    if (n == 0 || n >= DWORD(WIN_PATH_CHARS) || !to_utf8(wide, out, size)) return 1;
    os_game_path(out);
    return 0;
}

void os_game_path(char* path) {
    for (char* p = path; *p; p++)
        if (*p == '\\') *p = '/';
}

int32_t sys_is_dir(const char* path) {
    wchar_t wide[WIN_PATH_CHARS];
    if (!to_wide(path, wide, WIN_PATH_CHARS)) return 0;
    const DWORD attributes = GetFileAttributesW(wide);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

int32_t os_change_dir(const char* path) {
    wchar_t wide[WIN_PATH_CHARS];
    return to_wide(path, wide, WIN_PATH_CHARS) && SetCurrentDirectoryW(wide) ? 0 : 1;
}
