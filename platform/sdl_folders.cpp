// Folder operations of the SDL platform: the program's own folder from SDL, and the change of
// the working folder.
#include "platform/os_files.h"
#include "platform/platform.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

int32_t sys_exe_dir(char* out, int32_t size) {
    char* base = SDL_GetBasePath();
    if (!base) return 1;
    os_game_path(base);
    size_t len = std::strlen(base);
    if (len > 1 && base[len - 1] == '/') base[--len] = '\0';
    const int written = std::snprintf(out, size_t(size), "%s", base);
    SDL_free(base);
    return written < 0 || written >= size ? 1 : 0;
}

int32_t sys_change_dir(const char* path) { return os_change_dir(path); }
