// Pictures as large as the screen (the backgrounds), held two at a time in reused textures and
// decoded at their first draw.
#pragma once
#include <cstdint>

namespace valdrim_sdl {

// How many such pictures have a texture at once: the one on screen and the one asked for or
// drawn before it (in battle the title's, for Esc). The one used longest ago gives up its slot.
// A picture decodes in a few milliseconds, once at a scene change; every slot more holds 1.5 MB.
constexpr int32_t BACKGROUND_SLOTS = 2;

// The handle of the picture at path when its file says it is at least as large as the screen:
// nothing is decoded now. 0 when it is not such a picture, or its file cannot be read: the caller
// then loads it like any other (and a missing file still gives -1).
int32_t background_load(const char* path, uint32_t key);
// Before a draw of background `index` (SdlTexture::background): true once it has its texture,
// decoded here into a slot if it has none. False when its file could not be decoded (then it
// draws nothing, as a failed load).
bool background_ready(int32_t index);
// Forgets every background and slot (their textures go with the renderer).
void backgrounds_forget();
// Bytes of the slots' textures.
int64_t backgrounds_texture_bytes();

}  // namespace valdrim_sdl
