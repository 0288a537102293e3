// Opening a file for reading only when it is a regular file: a FIFO, a device or a folder in the
// game's place would block the reader or feed it without end. Shared by both platforms.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// What kind of file a stat mode names, for messages.
inline const char* file_kind_name(unsigned mode) {
#if defined(__unix__) || defined(__APPLE__)
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
#endif
    (void)mode;
    return "not a regular file";
}

// The file at path (links followed) for reading, or null with the reason in `why` and errno set
// (ENOENT only for a file that is not there). Opening never waits: it is done without blocking
// and the kind of file is asked of what was opened, so the answer holds for the file that is read.
inline std::FILE* open_regular_file(const char* path, char* why, size_t why_size) {
    if (why && why_size) why[0] = '\0';
#if defined(__unix__) || defined(__APPLE__)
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
#else
    std::FILE* f = std::fopen(path, "rb");
    if (!f && why && why_size)
        std::snprintf(why, why_size, "cannot open the file: %s", std::strerror(errno));
    return f;
#endif
}
