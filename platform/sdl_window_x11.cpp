// The game window's size as the X server has it (see window_size_on_screen in sdl_internal.h).
// Xlib is the one SDL's X11 driver has loaded: the game does not link it, so it starts as well
// where there is no X11 at all.
#include "platform/sdl_internal.h"

#include <SDL2/SDL_loadso.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace valdrim_sdl {

bool window_size_on_screen(int* w, int* h) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    static GetAttributes get_attributes = nullptr;
    if (!get_attributes) {
        void* xlib = SDL_LoadObject("libX11.so.6");
        if (xlib)
            get_attributes =
                reinterpret_cast<GetAttributes>(SDL_LoadFunction(xlib, "XGetWindowAttributes"));
        if (!get_attributes) return false;
    }
    XWindowAttributes a;
    if (!get_attributes(info.info.x11.display, info.info.x11.window, &a)) return false;
    *w = a.width;
    *h = a.height;
    return true;
}

}  // namespace valdrim_sdl
