// Picture files for the SDL platform: read only when they are regular files whose header gives a
// sane size, decoded, and put in the textures' pixel format with the colour key applied.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>

// Key-coloured pixels (colour 0xRRGGBB) of an ARGB8888 picture become see-through; the colour
// itself stays in the pixel so an opaque draw still shows it. Returns whether any pixel is less
// than fully opaque.
bool apply_colour_key(uint8_t* pixels, int32_t pitch, int32_t w, int32_t h, uint32_t key);

// The largest width and height of a picture the game loads, several times its largest picture's
// (960 pixels); a header that claims more is refused before anything is decoded.
constexpr uint32_t MAX_PICTURE_SIDE = 4096;

// A PNG, JPEG or BMP picture file decoded as it is, or null. Only a regular file is opened, and
// only when its header's size is within MAX_PICTURE_SIDE; any refusal or decoding failure but a
// missing file prints one warning naming the file.
SDL_Surface* load_picture_file(const char* path);

// The picture file's size by its header, read without decoding; false, with no warning, for a
// missing file or one that is no PNG, JPEG or BMP within MAX_PICTURE_SIDE.
bool picture_header_size(const char* path, uint32_t* w, uint32_t* h);

// Whether the picture file is a background: at least as large as the 640 x 480 screen by its
// header, read without decoding (its size then goes to w, h). False, with no warning, for
// anything else, a missing file or one that is no PNG, JPEG or BMP within MAX_PICTURE_SIDE.
bool picture_is_background(const char* path, uint32_t* w, uint32_t* h);

// A picture decoded, with its colour key applied; surface null when the file could not be
// decoded. Its pixels are ARGB8888 whatever the surface's format says (a picture decoded in
// another 32-bit order is put right in place).
struct ReadyPicture {
    SDL_Surface* surface;
    bool has_alpha;
};
ReadyPicture decode_picture(const char* path, uint32_t key);
// A picture load_picture_file gave (or null), made ready as decode_picture makes it; the surface
// passed is used up.
ReadyPicture ready_picture(SDL_Surface* raw, uint32_t key);
