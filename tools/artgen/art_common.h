// Shared pieces of the picture generator: where files go, the writers for PNG, BMP and JPEG,
// fonts, the colour and point types, the pixel loop, deterministic noise and the contact sheets.
// Every family of pictures is one function.
#pragma once
#include <cairo/cairo.h>
#include <cstddef>
#include <cstdint>
#include <string>

// The game directory the files are written under; a game path such as
// "./Material/Graph/hero/$Fighter_1.png" lands at <game dir>/Material/Graph/hero/$Fighter_1.png.
void art_set_game_dir(const std::string& dir);
// The contact sheets go here (one PNG per family).
void art_set_sheet_dir(const std::string& dir);
// Full file-system path for a game path; creates the folders on the way.
std::string art_path(const std::string& game_path);

// The game's asset table names every file the game loads: a picture is asked for by the handle
// the game loads it into, and the generator stops when the game loads no such picture.
struct ImageRow;
const ImageRow& art_row(const int32_t* handle);
std::string art_row_path(const int32_t* handle);
// The file name of a game path, the label of its contact-sheet cell.
std::string art_file_name(const std::string& game_path);

// A new ARGB32 surface cleared to fully transparent.
cairo_surface_t* art_surface(int w, int h);

// Writers. PNG keeps the alpha channel. BMP and JPEG have none: BMP composites the picture onto
// the key colour (for text images keyed yellow or green); JPEG onto black.
// art_save_png is for black-keyed pictures: fully transparent pixels stay (0,0,0,0) and any
// visible pixel that is exactly black is nudged to (1,1,1), so the key never eats a sprite.
void art_save_png(cairo_surface_t* s, const std::string& game_path);
// For sprites keyed another colour (enemies: pure blue): fully transparent pixels are written as
// the opaque key colour, visible pixels keep their own colour and alpha, and a visible pixel that
// is exactly the key colour is nudged one step off it.
void art_save_png_keyed(cairo_surface_t* s, const std::string& game_path, uint8_t key_r,
                        uint8_t key_g, uint8_t key_b);
// BMP: pixels at least half opaque are written in their own (unpremultiplied) colour, the rest
// as the key colour; a kept pixel equal to the key is nudged off it. Draw text with a dark
// outline so no edge pixel carries a tint of the key.
void art_save_bmp_keyed(cairo_surface_t* s, const std::string& game_path, uint8_t key_r,
                        uint8_t key_g, uint8_t key_b);
void art_save_jpg(cairo_surface_t* s, const std::string& game_path, int quality);
// art_save_bmp_keyed to the file of the handle's row, with the key the game loads it with.
void art_save_bmp_for(cairo_surface_t* s, const int32_t* handle);

// Contact sheet of one family: every cell drawn with its index. `cell_w`/`cell_h` cut the
// surfaces added; call art_sheet_flush at the end of the family.
void art_sheet_begin(const std::string& family);
void art_sheet_add(cairo_surface_t* s, int cell_w, int cell_h, const std::string& label);
void art_sheet_flush();

// Text in the DejaVu families (fonts-dejavu), e.g. "DejaVu Sans", "DejaVu Serif", bold or not.
void art_font(cairo_t* cr, const char* family, bool bold, double size);

// Half a turn in radians, for every family's angles.
constexpr double PI = 3.14159265358979323846;

// The colour of every picture: each channel 0..1, with its opacity (1 unless given).
struct Rgb {
    double r, g, b, a = 1;
};
// A point or an offset in a picture's drawing units.
struct Pt {
    double x, y;
};
// Advance width of `text` in the current font.
double art_text_width(cairo_t* cr, const std::string& text);
// Text with its baseline starting at (x, y): an outline of `outline_w` pixels on each side
// under the fill, so edges never blend into a key colour.
void art_text_outlined(cairo_t* cr, const std::string& text, double x, double y,
                       const Rgb& fill, const Rgb& outline, double outline_w);

// Runs fn(x, y, p) on every pixel of an ARGB32 surface, row by row from the top and left to
// right, p pointing at the pixel's four premultiplied bytes (native-endian ARGB). The surface is
// flushed first; art_each_pixel is for reading, art_edit_pixels marks the surface dirty after.
template <typename Fn>
void art_each_pixel(cairo_surface_t* s, Fn fn) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) fn(x, y, data + size_t(y) * size_t(stride) + size_t(x) * 4);
}
template <typename Fn>
void art_edit_pixels(cairo_surface_t* s, Fn fn) {
    art_each_pixel(s, fn);
    cairo_surface_mark_dirty(s);
}

// Deterministic pseudo-random numbers for textures and scatter: the same sequence on every run.
struct ArtRng {
    uint64_t state;
    explicit ArtRng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return uint32_t(state >> 32);
    }
    double uniform() { return next() / 4294967296.0; }              // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
};

// The families. Characters: the hero sheets, the effect sheets, the 47 enemy sprites.
void gen_hero();
void gen_effects();
void gen_enemies();
// Scenery and interface: backgrounds, interface pieces, text images, credits, the interface
// lettering, window icon.
void gen_backgrounds();
void gen_interface();
void gen_text_images();
void gen_credit_images();
void gen_lettering();
void gen_window_icon();
// The same emblem as the window icon for the desktop: <dir>/hicolor/NxN/apps/valdrim.png at
// every theme size, <dir>/hicolor/scalable/apps/valdrim.svg, and <dir>/valdrim.ico for the
// Windows program.
void gen_desktop_icons(const std::string& dir);
