// Pictures as large as the screen (the backgrounds), held a few at a time in reused textures and
// decoded when gfx_prepare asks for them (a round's set-up, the title's) or, late, at a draw.
#pragma once
#include <cstdint>

namespace valdrim_sdl {

// How many such pictures have a texture at once: in battle the round on screen, the next one and
// the title's; on the title its own, the credits' and the chosen stage's first round. The one
// asked for longest ago gives up its slot.
constexpr int32_t BACKGROUND_SLOTS = 3;

// The handle of the picture at path when its file says it is at least as large as the screen:
// nothing is decoded now. 0 when it is not such a picture, or its file cannot be read: the caller
// then loads it like any other (and a missing file still gives -1).
int32_t background_load(const char* path, uint32_t key);
// Before a draw of background `index` (SdlTexture::background): true once it has its texture,
// decoded here if gfx_prepare did not ask for it. False when its file could not be decoded (then
// it draws nothing, as a failed load).
bool background_ready(int32_t index);
// Decodes background `index` into a slot now, for a draw soon.
void background_prepare(int32_t index);
// Forgets every background and slot (their textures go with the renderer).
void backgrounds_forget();
// Bytes of the slots' textures.
int64_t backgrounds_texture_bytes();

}  // namespace valdrim_sdl
