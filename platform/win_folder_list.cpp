// Listing a folder on Windows, shared by both platforms: the player's lesson files. Names come
// back as UTF-8, as every path the game sees.
#include "platform/platform.h"
#include "platform/win_text.h"

#include <cstring>
#include <cwchar>

// Fills out with up to cap entries but returns the count of every entry other than "." and "..",
// so a result above cap tells the caller that some were left out; -1 when the pattern is too long
// or the folder cannot be searched.
int32_t sys_list_folder(const char* path, FolderEntry* out, int32_t cap) {
    char pattern[WIN_PATH_CHARS];
    const size_t len = std::strlen(path);
    if (len + 3 > sizeof pattern) return -1;
    std::memcpy(pattern, path, len);
    std::memcpy(pattern + len, "/*", 3);
    wchar_t wide[WIN_PATH_CHARS];
    if (!to_wide(pattern, wide, WIN_PATH_CHARS)) return -1;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(wide, &found);
    if (find == INVALID_HANDLE_VALUE) return -1;
    int32_t count = 0;
    do {
        if (std::wcscmp(found.cFileName, L".") == 0 || std::wcscmp(found.cFileName, L"..") == 0)
            continue;
        if (count < cap) {
            FolderEntry& f = out[count];
            // Zeroing first means the copy below always leaves a terminator after the name.
            f = FolderEntry{};
            char name[FOLDER_NAME_MAX * 4];
            if (!to_utf8(found.cFileName, name, int32_t(sizeof name))) name[0] = '\0';
            const size_t n = std::strlen(name);
            // A name of FOLDER_NAME_MAX bytes or more has no room for its terminator, so it is cut
            // to FOLDER_NAME_MAX - 1 bytes and marked.
            f.name_cut = n >= size_t(FOLDER_NAME_MAX) ? 1 : 0;
            std::memcpy(f.name, name, f.name_cut ? FOLDER_NAME_MAX - 1 : n);
            // Folders and devices keep regular and size at zero.
            if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))) {
                f.regular = 1;
                f.size = (int64_t(found.nFileSizeHigh) << 32) | int64_t(found.nFileSizeLow);
            }
        }
        // This is counted even past cap, so the total stays whole.
        count += 1;
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return count;
}
