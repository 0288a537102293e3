// What the interface files share: the ink colour and fill helpers, and the drawers of the
// badges, the skill sigil, the message bands and the marker sheet's balloons and arrows.
#pragma once
#include <cairo/cairo.h>

#include "art_common.h"

constexpr Rgb INK = {0.06, 0.05, 0.16, 1};

inline void rgb(cairo_t* cr, double r, double g, double b, double a = 1) {
    cairo_set_source_rgba(cr, r, g, b, a);
}
inline void ink(cairo_t* cr, double a = 1) { rgb(cr, INK.r, INK.g, INK.b, a); }

// A vertical gradient from `top` at y0 to `bottom` at y1 as the source.
inline void linear(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Centres `text` on (cx, cy) by its ink, in the current font.
inline void centred_text(cairo_t* cr, const char* text, double cx, double cy) {
    cairo_text_extents_t te;
    cairo_text_extents(cr, text, &te);
    cairo_move_to(cr, cx - te.x_bearing - te.width / 2, cy - te.y_bearing - te.height / 2);
    cairo_show_text(cr, text);
}

// Threat badges on a 24 x 24 cell (interface_icons.cpp).
void draw_weapon_badge(cairo_t* cr);
void draw_magic_badge(cairo_t* cr);
// One frame of the skill sigil about the origin: t runs 0..1 over the loop and `pulse` swells and
// fades once per loop (interface_icons.cpp).
void draw_sigil(cairo_t* cr, double t, double pulse);

// Message band i of the band sheet, its top at y0, W x H (interface_bands.cpp).
void draw_band(cairo_t* cr, int i, double y0, int W, int H);

// The balloons of the marker sheet (interface_markers.cpp).
enum Emote {
    EMOTE_EXCLAIM, EMOTE_QUESTION, EMOTE_HEART, EMOTE_SWEAT, EMOTE_ANGER, EMOTE_NOTE,
    EMOTE_SLEEP, EMOTE_STAR, EMOTE_IDEA, EMOTE_DOTS, EMOTE_COUNT
};

// A speech balloon with a symbol in the 32 x 32 cell at (x0, y0); `pop` (0..1) swells it for the
// frames of an animation.
void emote(cairo_t* cr, double x0, double y0, Emote e, double pop);
// A bold arrow in the 32 x 32 cell at (x0, y0), pointing right (dir 1) or left (dir -1); frame 1
// sits two pixels further along and brighter.
void arrow(cairo_t* cr, double x0, double y0, int dir, int frame);
