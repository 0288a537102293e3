// Folder operations of the recording platform: a program folder set by the test, and changes of
// folder recorded instead of made (the working folder and folder tests are the system's own:
// posix_files.cpp, win_files.cpp).
#include "platform/platform.h"
#include "platform/recording.h"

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

int32_t sys_change_dir(const char* path) { return copy_out(path, changed_dir, sizeof changed_dir); }
