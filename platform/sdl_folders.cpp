// Folder operations of the SDL platform: the program's own folder from SDL, the rest from POSIX.
#include "platform/platform.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int32_t sys_exe_dir(char* out, int32_t size) {
    char* base = SDL_GetBasePath();
    if (!base) return 1;
    size_t len = std::strlen(base);
    if (len > 1 && base[len - 1] == '/') base[--len] = '\0';
    const int written = std::snprintf(out, size_t(size), "%s", base);
    SDL_free(base);
    return written < 0 || written >= size ? 1 : 0;
}

int32_t sys_current_dir(char* out, int32_t size) {
    return getcwd(out, size_t(size)) ? 0 : 1;
}

int32_t sys_is_dir(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? 1 : 0;
}

int32_t sys_change_dir(const char* path) { return chdir(path) == 0 ? 0 : 1; }
