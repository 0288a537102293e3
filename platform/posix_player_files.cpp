// The player's own files on a POSIX system, shared by both platforms: the XDG folders, whole-file
// reads that never block on odd files, atomic replacement, keeping damaged files aside, locking.
#include "platform/platform.h"
#include "platform/player_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool crash_before_rename = false;

constexpr int32_t MAX_LOCKS = 4;
int lock_fds[MAX_LOCKS] = {-1, -1, -1, -1};

// Makes every missing folder of path, private to the player as XDG asks.
bool make_dirs(char* path) {
    for (char* p = path + 1; *p; p++) {
        if (*p != '/') continue;
        *p = '\0';
        const bool ok = mkdir(path, 0700) == 0 || errno == EEXIST;
        *p = '/';
        if (!ok) return false;
    }
    if (mkdir(path, 0700) != 0 && errno != EEXIST) return false;
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// An XDG variable counts only when it holds an absolute path; otherwise the home fallback.
bool base_dir(int32_t kind, char* out, size_t cap) {
    const char* var = kind == PLAYER_DIR_CONFIG ? "XDG_CONFIG_HOME" : "XDG_DATA_HOME";
    const char* fallback = kind == PLAYER_DIR_CONFIG ? ".config" : ".local/share";
    const char* xdg = std::getenv(var);
    if (xdg && xdg[0] == '/') return size_t(std::snprintf(out, cap, "%s", xdg)) < cap;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return false;
    return size_t(std::snprintf(out, cap, "%s/%s", home, fallback)) < cap;
}

// The folder a player file goes into is made only when something is written into it, so a run
// that changes nothing leaves nothing behind.
bool make_parent_dirs(const char* path) {
    char dir[4096];
    if (std::snprintf(dir, sizeof dir, "%s", path) >= int(sizeof dir)) return false;
    char* slash = std::strrchr(dir, '/');
    if (!slash || slash == dir) return true;
    *slash = '\0';
    return make_dirs(dir);
}

bool write_all(int fd, const char* data, size_t len) {
    while (len > 0) {
        const ssize_t n = write(fd, data, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        len -= size_t(n);
    }
    return true;
}

// The rename itself is only durable once the folder holding it is flushed too.
void sync_parent(const char* path) {
    char dir[4096];
    std::snprintf(dir, sizeof dir, "%s", path);
    char* slash = std::strrchr(dir, '/');
    if (!slash) return;
    if (slash == dir) slash[1] = '\0';
    else *slash = '\0';
    const int fd = open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// "<name>.tmp-PID" files of processes that no longer run: each is a whole copy of the file left
// by a game killed in the middle of its save, and nothing will ever rename it. A live process's
// temporary (another game saving now, or a process of another user) is left alone. The folder is
// read with getdents64 into a buffer of its own, as a save between frames allocates nothing.
void remove_dead_temporaries(const char* path) {
    char dir[4096];
    std::snprintf(dir, sizeof dir, "%s", path);
    char* slash = std::strrchr(dir, '/');
    if (!slash) return;
    *slash = '\0';
    char prefix[512];
    if (std::snprintf(prefix, sizeof prefix, "%s.tmp-", slash + 1) >= int(sizeof prefix)) return;
    const size_t prefix_len = std::strlen(prefix);
    const int folder = open(dir[0] ? dir : "/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    alignas(dirent64) char entries[4096];
    for (ssize_t got; (got = getdents64(folder, entries, sizeof entries)) > 0;) {
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(entries + at);
            at += e->d_reclen;
            if (std::strncmp(e->d_name, prefix, prefix_len) != 0) continue;
            const char* digits = e->d_name + prefix_len;
            char* end = nullptr;
            const long pid = std::strtol(digits, &end, 10);
            if (digits[0] < '1' || digits[0] > '9' || *end != '\0' || pid > 0x3fffffff) continue;
            if (pid == long(getpid()) || kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
            unlinkat(folder, e->d_name, 0);
        }
    }
    close(folder);
}

bool exists(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0;
}

}  // namespace

void player_files_crash_before_rename(bool on) { crash_before_rename = on; }

int32_t sys_player_dir(int32_t kind, char* out, int32_t cap) {
    if (!out || cap <= 0) return -1;
    if (kind != PLAYER_DIR_CONFIG && kind != PLAYER_DIR_DATA) return -1;
    char path[4096];
    if (!base_dir(kind, path, sizeof path - 8)) return -1;
    std::strcat(path, "/valdrim");
    if (std::snprintf(out, size_t(cap), "%s", path) >= cap) return -1;
    return 0;
}

int32_t sys_read_file(const char* path, char* buf, int32_t cap) {
    // Non-blocking, so a FIFO put where a file should be cannot stop the game.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? -1 : -2;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > cap) {
        close(fd);
        return -2;
    }
    size_t got = 0;
    while (got < size_t(cap)) {
        const ssize_t n = read(fd, buf + got, size_t(cap) - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return -2;
        }
        if (n == 0) break;
        got += size_t(n);
    }
    // A file that grew past the cap while being read is as much too big as one that started so.
    char extra;
    const bool more = got == size_t(cap) && read(fd, &extra, 1) > 0;
    close(fd);
    return more ? -2 : int32_t(got);
}

int32_t sys_write_file_atomic(const char* path, const char* data, int32_t len) {
    if (len < 0) return -1;
    char temp[4096];
    // One temporary name per process, so two games saving at once never write the same file.
    if (std::snprintf(temp, sizeof temp, "%s.tmp-%ld", path, long(getpid())) >= int(sizeof temp))
        return -1;
    if (!make_parent_dirs(path)) return -1;
    remove_dead_temporaries(path);
    const int fd = open(temp, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return -1;
    const bool written = write_all(fd, data, size_t(len)) && fsync(fd) == 0;
    const bool closed = close(fd) == 0;
    if (written && closed && crash_before_rename) return -1;
    if (!written || !closed || rename(temp, path) != 0) {
        unlink(temp);
        return -1;
    }
    sync_parent(path);
    return 0;
}

int32_t sys_keep_aside(const char* path, char* kept_as, int32_t cap) {
    char name[4096];
    for (int32_t n = 1; n <= 99; n++) {
        if (n == 1) std::snprintf(name, sizeof name, "%s.bad", path);
        else std::snprintf(name, sizeof name, "%s.bad-%d", path, int(n));
        if (exists(name)) continue;
        if (rename(path, name) != 0) return -1;
        if (kept_as && cap > 0) std::snprintf(kept_as, size_t(cap), "%s", name);
        return 0;
    }
    return -1;
}

int32_t sys_try_lock_file(const char* path) {
    int32_t slot = 0;
    while (slot < MAX_LOCKS && lock_fds[slot] >= 0) slot++;
    if (slot == MAX_LOCKS) return -1;
    char name[4096];
    if (std::snprintf(name, sizeof name, "%s.lock", path) >= int(sizeof name)) return -1;
    if (!make_parent_dirs(name)) return -1;
    const int fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return -1;
    int taken;
    do taken = flock(fd, LOCK_EX | LOCK_NB);
    while (taken != 0 && errno == EINTR);
    if (taken == 0) {
        lock_fds[slot] = fd;
        return slot + 1;
    }
    const bool busy = errno == EWOULDBLOCK;
    close(fd);
    return busy ? 0 : -1;
}

void sys_unlock_file(int32_t handle) {
    if (handle < 1 || handle > MAX_LOCKS || lock_fds[handle - 1] < 0) return;
    flock(lock_fds[handle - 1], LOCK_UN);
    close(lock_fds[handle - 1]);
    lock_fds[handle - 1] = -1;
}
