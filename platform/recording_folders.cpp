// Folder operations of the recording platform: real folder tests, a program folder set by the
// test, and changes of folder recorded instead of made.
#include "platform/platform.h"
#include "platform/recording.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace {

char exe_dir[512];
char changed_dir[512];

int32_t copy_out(const char* text, char* out, int32_t size) {
    const int written = std::snprintf(out, size_t(size), "%s", text);
    return written < 0 || written >= size ? 1 : 0;
}

}  // namespace

void rec_set_exe_dir(const char* dir) {
    std::snprintf(exe_dir, sizeof exe_dir, "%s", dir ? dir : "");
    changed_dir[0] = '\0';
}
const char* rec_changed_dir() { return changed_dir; }

int32_t sys_exe_dir(char* out, int32_t size) {
    if (!exe_dir[0]) return 1;
    return copy_out(exe_dir, out, size);
}

int32_t sys_current_dir(char* out, int32_t size) {
    return getcwd(out, size_t(size)) ? 0 : 1;
}

int32_t sys_is_dir(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int32_t sys_change_dir(const char* path) { return copy_out(path, changed_dir, sizeof changed_dir); }
