// Where the window system carries out every size SDL asks for, SDL's size is the window's (see
// window_size_on_screen in sdl_internal.h).
#include "platform/sdl_internal.h"

namespace valdrim_sdl {

bool window_size_on_screen(int*, int*) { return false; }

}  // namespace valdrim_sdl
