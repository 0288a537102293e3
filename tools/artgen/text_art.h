// Pre-drawn captions in the game's lettering: light gradient fill, dark outline and a solid drop
// shadow, so a keyed BMP keeps clean edges with no trace of the key colour.
#pragma once
#include <cairo/cairo.h>

#include <string>

#include "art_common.h"

struct TextStyle {
    const char* family;
    bool bold;
    double size;                       // font size in pixels
    Rgb fill_top, fill_bottom;   // vertical gradient over the letters' height
    Rgb outline;
    double outline_w;                  // pixels on each side of the letter edge
    Rgb shadow;
    double shadow_dx, shadow_dy;       // drop shadow offset; 0, 0 for none
    double squeeze;                    // horizontal scale of the letters, 1 = natural
};

// The caption on a transparent surface just large enough for it (the height follows the font,
// not the letters, so captions of one style line up). `min_w` widens it, centring the text.
cairo_surface_t* text_picture(const std::string& text, const TextStyle& style, int min_w = 0);
// Draws the caption with its top-left corner (of the same box) at (x, y) on `cr`.
void text_draw(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);
// The box text_picture would give.
void text_box(const std::string& text, const TextStyle& style, int* w, int* h);
