// Files and folders on a POSIX system, for both platforms: data files opened only when they are
// regular files, the working folder, and folder tests.
#include "platform/os_files.h"
#include "platform/platform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// What kind of file a stat mode names, for messages.
const char* file_kind_name(unsigned mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

std::FILE* open_regular_file(const char* path, char* why, size_t why_size) {
    if (why && why_size) why[0] = '\0';
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (why && why_size) std::snprintf(why, why_size, "cannot open the file: %s", std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = errno;
        const bool stat_failed = !S_ISREG(st.st_mode) && st.st_mode == 0;
        if (why && why_size) {
            if (stat_failed)
                std::snprintf(why, why_size, "cannot read the file: %s", std::strerror(err));
            else
                std::snprintf(why, why_size, "expected a regular file, found %s",
                              file_kind_name(unsigned(st.st_mode)));
        }
        ::close(fd);
        errno = stat_failed ? err : EINVAL;   // never ENOENT: the file is there
        return nullptr;
    }
    // Reads of a regular file never wait; the flag is cleared all the same for stdio's sake.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        if (why && why_size) std::snprintf(why, why_size, "cannot open the file: %s", std::strerror(errno));
        ::close(fd);
    }
    return f;
}

int32_t sys_current_dir(char* out, int32_t size) {
    return getcwd(out, size_t(size)) ? 0 : 1;
}

int32_t sys_is_dir(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int32_t os_change_dir(const char* path) { return chdir(path) == 0 ? 0 : 1; }

void os_game_path(char*) {}
