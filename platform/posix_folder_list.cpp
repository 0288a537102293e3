// Listing a folder on a POSIX system (Linux and the browser), shared by both platforms: the
// player's lesson files.
#include "platform/platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cstring>

// Counts every entry but "." and ".." even past cap, so the caller can see how many it missed;
// only the first cap are filled in.
int32_t sys_list_folder(const char* path, FolderEntry* out, int32_t cap) {
    DIR* dir = opendir(path);
    if (!dir) return -1;
    int32_t count = 0;
    while (const dirent* e = readdir(dir)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        if (count < cap) {
            FolderEntry& f = out[count];
            // Cleared first, so the name stays terminated and regular, size and name_cut stay 0
            // unless set below.
            f = FolderEntry{};
            const size_t len = std::strlen(e->d_name);
            f.name_cut = len >= size_t(FOLDER_NAME_MAX) ? 1 : 0;
            // A name of 256 bytes or more keeps its first 255, leaving the last byte as the
            // terminator.
            std::memcpy(f.name, e->d_name, f.name_cut ? FOLDER_NAME_MAX - 1 : len);
            struct stat st;
            // Flags 0 follows links, so a link to a regular file counts as regular; a failed stat
            // leaves the entry unmarked.
            if (fstatat(dirfd(dir), e->d_name, &st, 0) == 0 && S_ISREG(st.st_mode)) {
                f.regular = 1;
                f.size = int64_t(st.st_size);
            }
        }
        count += 1;
    }
    closedir(dir);
    return count;
}
