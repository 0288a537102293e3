// The player's own files on Windows, shared by both platforms: %APPDATA%\valdrim, whole-file
// reads that refuse odd files, the atomic replace (flushed, then moved over the old file with
// write-through), keeping damaged files aside, and the lock two games share (LockFileEx, tried
// once). Folders are made only when something is written into them.
#include "platform/os_files.h"
#include "platform/platform.h"
#include "platform/player_files.h"
#include "platform/win_text.h"

#include <shlobj.h>

#include <cstdio>
#include <cstring>

namespace {

bool crash_before_rename = false;

constexpr int32_t MAX_LOCKS = 4;
HANDLE lock_handles[MAX_LOCKS] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE,
                                  INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};

bool is_absolute(const wchar_t* p) {
    const bool drive = ((p[0] >= L'A' && p[0] <= L'Z') || (p[0] >= L'a' && p[0] <= L'z')) &&
                       p[1] == L':' && (p[2] == L'\\' || p[2] == L'/');
    const bool unc = (p[0] == L'\\' || p[0] == L'/') && (p[1] == L'\\' || p[1] == L'/');
    return drive || unc;
}

// The player's roaming application data: %APPDATA% when it names an absolute folder (so a
// test, or a portable set-up, can move it), else the known folder Windows keeps.
bool appdata_dir(wchar_t* out, size_t cap) {
    const wchar_t* env = _wgetenv(L"APPDATA");
    if (env && is_absolute(env)) return size_t(_snwprintf(out, cap, L"%ls", env)) < cap;
    wchar_t* known = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &known) != S_OK) {
        CoTaskMemFree(known);
        return false;
    }
    const bool fits = size_t(_snwprintf(out, cap, L"%ls", known)) < cap;
    CoTaskMemFree(known);
    return fits;
}

bool is_folder(const wchar_t* path) {
    const DWORD a = GetFileAttributesW(path);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

// Makes every missing folder of path.
bool make_dirs(wchar_t* path) {
    for (wchar_t* p = path + 3; *p; p++) {   // after "C:\" (or the "\\" of a share)
        if (*p != L'\\' && *p != L'/') continue;
        const wchar_t sep = *p;
        *p = L'\0';
        const bool ok = is_folder(path) || CreateDirectoryW(path, nullptr) ||
                        GetLastError() == ERROR_ALREADY_EXISTS;
        *p = sep;
        if (!ok) return false;
    }
    if (!CreateDirectoryW(path, nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
    return is_folder(path);
}

bool exists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

// Where the file's name starts in a wide path (after its last '\\' or '/').
size_t name_start(const wchar_t* path) {
    size_t at = 0;
    for (size_t i = 0; path[i]; i++)
        if (path[i] == L'\\' || path[i] == L'/') at = i + 1;
    return at;
}

// The folder a player file goes into is made only when something is written into it, so a run
// that changes nothing leaves nothing behind.
bool make_parent_dirs(const wchar_t* path) {
    wchar_t dir[WIN_PATH_CHARS];
    const size_t at = name_start(path);
    if (at <= 3) return true;   // a file at a drive's or a share's top
    wcsncpy(dir, path, at - 1);
    dir[at - 1] = L'\0';
    return make_dirs(dir);
}

// Whether the process numbered pid has ended (or never was); a process Windows will not say
// anything about, another user's, counts as running.
bool process_gone(DWORD pid) {
    const HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!h) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool gone = GetExitCodeProcess(h, &code) && code != STILL_ACTIVE;
    CloseHandle(h);
    return gone;
}

// "<name>.tmp-PID" files of processes that no longer run: each is a whole copy of the file left
// by a game killed in the middle of its save, and nothing will ever rename it. A live process's
// temporary (another game saving now) is left alone.
void remove_dead_temporaries(const wchar_t* path) {
    wchar_t pattern[WIN_PATH_CHARS], found[WIN_PATH_CHARS];
    if (size_t(_snwprintf(pattern, WIN_PATH_CHARS, L"%ls.tmp-*", path)) >= WIN_PATH_CHARS) return;
    const size_t folder_len = name_start(path);
    const wchar_t* name = path + folder_len;
    const size_t name_len = wcslen(name);
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileExW(pattern, FindExInfoBasic, &entry,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // The long name itself, as the pattern also matches short 8.3 names.
        if (wcsncmp(entry.cFileName, name, name_len) != 0 ||
            wcsncmp(entry.cFileName + name_len, L".tmp-", 5) != 0)
            continue;
        const wchar_t* digits = entry.cFileName + name_len + 5;
        wchar_t* end = nullptr;
        const unsigned long pid = wcstoul(digits, &end, 10);
        if (digits[0] < L'1' || digits[0] > L'9' || *end != L'\0' || pid > 0xffffffffUL) continue;
        if (pid == GetCurrentProcessId() || !process_gone(DWORD(pid))) continue;
        if (size_t(_snwprintf(found, WIN_PATH_CHARS, L"%.*ls%ls", int(folder_len), path,
                              entry.cFileName)) < WIN_PATH_CHARS)
            DeleteFileW(found);
    } while (FindNextFileW(search, &entry));
    FindClose(search);
}

// The path as wide characters with a suffix, e.g. ".lock"; false when it does not fit.
bool wide_with(const char* path, const wchar_t* suffix, wchar_t* out) {
    if (!to_wide(path, out, WIN_PATH_CHARS)) return false;
    const size_t len = wcslen(out);
    return size_t(_snwprintf(out + len, WIN_PATH_CHARS - len, L"%ls", suffix)) <
           WIN_PATH_CHARS - len;
}

bool write_all(HANDLE h, const char* data, size_t len) {
    while (len > 0) {
        DWORD wrote = 0;
        const DWORD chunk = len > 0x40000000 ? 0x40000000 : DWORD(len);
        if (!WriteFile(h, data, chunk, &wrote, nullptr) || wrote == 0) return false;
        data += wrote;
        len -= wrote;
    }
    return true;
}

// Moves the finished temporary file over path. A reader or a virus scanner that has the old
// file open for a moment makes the move fail with a sharing error: it is tried a few times.
bool replace_with(const wchar_t* temp, const wchar_t* path) {
    for (int tries = 0; tries < 5; tries++) {
        if (MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD err = GetLastError();
        if (err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED &&
            err != ERROR_LOCK_VIOLATION)
            return false;
        Sleep(10);
    }
    return false;
}

}  // namespace

void player_files_crash_before_rename(bool on) { crash_before_rename = on; }

int32_t sys_player_dir(int32_t kind, char* out, int32_t cap) {
    if (!out || cap <= 0) return -1;
    if (kind != PLAYER_DIR_CONFIG && kind != PLAYER_DIR_DATA) return -1;
    // Settings and records share one folder, as Windows games keep theirs.
    wchar_t path[WIN_PATH_CHARS];
    if (!appdata_dir(path, WIN_PATH_CHARS - 16)) return -1;
    size_t len = wcslen(path);
    while (len > 3 && (path[len - 1] == L'\\' || path[len - 1] == L'/')) path[--len] = L'\0';
    wcscat(path, L"\\valdrim");
    if (!to_utf8(path, out, cap)) return -1;
    os_game_path(out);
    return 0;
}

int32_t sys_read_file(const char* path, char* buf, int32_t cap) {
    wchar_t wide[WIN_PATH_CHARS];
    if (!to_wide(path, wide, WIN_PATH_CHARS)) return -2;
    // Shared for deleting too, so another game's replace never fails on this read.
    const HANDLE h = CreateFileW(wide, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE |
                                 FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? -1 : -2;
    }
    LARGE_INTEGER size{};
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size) || size.QuadPart > cap) {
        CloseHandle(h);
        return -2;
    }
    int32_t got = 0;
    bool failed = false;
    while (got < cap) {
        DWORD n = 0;
        if (!ReadFile(h, buf + got, DWORD(cap - got), &n, nullptr)) {
            failed = true;
            break;
        }
        if (n == 0) break;
        got += int32_t(n);
    }
    // A file that grew past the cap while being read is as much too big as one that started so.
    char extra;
    DWORD more = 0;
    if (!failed && got == cap) ReadFile(h, &extra, 1, &more, nullptr);
    CloseHandle(h);
    return failed || more > 0 ? -2 : got;
}

int32_t sys_write_file_atomic(const char* path, const char* data, int32_t len) {
    if (len < 0) return -1;
    wchar_t wide[WIN_PATH_CHARS], temp[WIN_PATH_CHARS];
    // One temporary name per process, so two games saving at once never write the same file.
    wchar_t suffix[32];
    _snwprintf(suffix, 32, L".tmp-%lu", GetCurrentProcessId());
    if (!to_wide(path, wide, WIN_PATH_CHARS) || !wide_with(path, suffix, temp)) return -1;
    if (!make_parent_dirs(wide)) return -1;
    remove_dead_temporaries(wide);
    const HANDLE h = CreateFileW(temp, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    const bool written = write_all(h, data, size_t(len)) && FlushFileBuffers(h);
    const bool closed = CloseHandle(h) != 0;
    if (written && closed && crash_before_rename) return -1;
    if (!written || !closed || !replace_with(temp, wide)) {
        DeleteFileW(temp);
        return -1;
    }
    return 0;
}

int32_t sys_keep_aside(const char* path, char* kept_as, int32_t cap) {
    wchar_t wide[WIN_PATH_CHARS], name[WIN_PATH_CHARS];
    if (!to_wide(path, wide, WIN_PATH_CHARS)) return -1;
    for (int32_t n = 1; n <= 99; n++) {
        wchar_t suffix[16];
        if (n == 1) _snwprintf(suffix, 16, L".bad");
        else _snwprintf(suffix, 16, L".bad-%d", int(n));
        if (!wide_with(path, suffix, name)) return -1;
        if (exists(name)) continue;
        if (!MoveFileExW(wide, name, MOVEFILE_WRITE_THROUGH)) return -1;
        if (kept_as && cap > 0 && !to_utf8(name, kept_as, cap)) kept_as[0] = '\0';
        return 0;
    }
    return -1;
}

int32_t sys_try_lock_file(const char* path) {
    int32_t slot = 0;
    while (slot < MAX_LOCKS && lock_handles[slot] != INVALID_HANDLE_VALUE) slot++;
    if (slot == MAX_LOCKS) return -1;
    wchar_t name[WIN_PATH_CHARS];
    if (!wide_with(path, L".lock", name) || !make_parent_dirs(name)) return -1;
    const HANDLE h = CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    OVERLAPPED at{};
    if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        lock_handles[slot] = h;
        return slot + 1;
    }
    const bool busy = GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(h);
    return busy ? 0 : -1;
}

void sys_unlock_file(int32_t handle) {
    if (handle < 1 || handle > MAX_LOCKS || lock_handles[handle - 1] == INVALID_HANDLE_VALUE) return;
    OVERLAPPED at{};
    UnlockFileEx(lock_handles[handle - 1], 0, 1, 0, &at);
    CloseHandle(lock_handles[handle - 1]);
    lock_handles[handle - 1] = INVALID_HANDLE_VALUE;
}
