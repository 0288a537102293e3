// The marker sheet's speech balloons with their symbols, and its page and stage arrows.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "char_draw.h"
#include "interface_art.h"

namespace {

// The symbols in the balloons, 2 pixels wide where they are stroked, one per Emote.
// An exclamation mark in red.
void symbol_exclaim(cairo_t* cr) {
    rgb(cr, 0.85, 0.15, 0.1);
    cairo_rectangle(cr, -2, -10, 4, 11);
    cairo_arc(cr, 0, 5.5, 2.2, 0, 2 * PI);
    cairo_fill(cr);
}

// A blue question mark.
void symbol_question(cairo_t* cr) {
    art_font(cr, "DejaVu Sans", true, 18);
    rgb(cr, 0.15, 0.3, 0.8);
    centred_text(cr, "?", 0, -1);
}

// A heart.
void symbol_heart(cairo_t* cr) {
    rgb(cr, 0.9, 0.2, 0.35);
    cairo_move_to(cr, 0, 7);
    cairo_curve_to(cr, -12, -2, -6, -12, 0, -5);
    cairo_curve_to(cr, 6, -12, 12, -2, 0, 7);
    cairo_fill(cr);
}

// A drop of sweat.
void symbol_sweat(cairo_t* cr) {
    rgb(cr, 0.3, 0.6, 1);
    cairo_move_to(cr, 0, -10);
    cairo_curve_to(cr, 7, 0, 6, 7, 0, 7);
    cairo_curve_to(cr, -6, 7, -7, 0, 0, -10);
    cairo_fill(cr);
}

// The four curled strokes of a throbbing vein.
void symbol_anger(cairo_t* cr) {
    rgb(cr, 0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 4; i++) {
        cairo_save(cr);
        cairo_rotate(cr, i * PI / 2 + PI / 4);
        cairo_move_to(cr, 2, -8);
        cairo_curve_to(cr, 3, -4, 4, -3, 8, -2);
        cairo_restore(cr);
    }
    cairo_stroke(cr);
}

// A musical note.
void symbol_note(cairo_t* cr) {
    rgb(cr, 0.2, 0.2, 0.35);
    cairo_arc(cr, -3, 5, 3.5, 0, 2 * PI);
    cairo_fill(cr);
    cairo_rectangle(cr, -0.5, -9, 2, 14);
    cairo_fill(cr);
    cairo_move_to(cr, 1.5, -9);
    cairo_curve_to(cr, 6, -7, 8, -4, 5, 0);
    cairo_stroke(cr);
}

// A small and a large Z.
void symbol_sleep(cairo_t* cr) {
    art_font(cr, "DejaVu Sans", true, 11);
    rgb(cr, 0.3, 0.35, 0.7);
    centred_text(cr, "z", -4, 3);
    art_font(cr, "DejaVu Sans", true, 14);
    centred_text(cr, "Z", 4, -4);
}

// A five-pointed gold star.
void symbol_star(cairo_t* cr) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; i++) {
        double a = -PI / 2 + i * PI / 5, r = i % 2 ? 4 : 10;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    rgb(cr, 1, 0.75, 0.1);
    cairo_fill(cr);
}

// A light bulb.
void symbol_idea(cairo_t* cr) {
    rgb(cr, 1, 0.85, 0.2);
    cairo_arc(cr, 0, -3, 6, 0, 2 * PI);
    cairo_fill(cr);
    rgb(cr, 0.45, 0.45, 0.5);
    cairo_rectangle(cr, -3, 3, 6, 4);
    cairo_fill(cr);
}

// Three dots.
void symbol_dots(cairo_t* cr) {
    rgb(cr, 0.2, 0.2, 0.3);
    for (int i = -1; i <= 1; i++) cairo_arc(cr, i * 6, 0, 2, 0, 2 * PI);
    cairo_fill(cr);
}

using SymbolDraw = void (*)(cairo_t*);
const SymbolDraw EMOTE_SYMBOLS[EMOTE_COUNT] = {
    symbol_exclaim,
    symbol_question,
    symbol_heart,
    symbol_sweat,
    symbol_anger,
    symbol_note,
    symbol_sleep,
    symbol_star,
    symbol_idea,
    symbol_dots,
};

// The white balloon with its tail, outlined in ink.
void balloon(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -1, 13, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -6, 9);
    cairo_line_to(cr, -9, 15);
    cairo_line_to(cr, 0, 11);
    ink(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

}  // namespace

// A speech balloon with a symbol; `pop` (0..1) swells it for the frames of an animation.
void emote(cairo_t* cr, double x0, double y0, Emote e, double pop) {
    cairo_save(cr);
    cairo_translate(cr, x0 + 16, y0 + 15);
    double k = 0.85 + 0.15 * pop;
    cairo_scale(cr, k, k);
    balloon(cr);
    cairo_set_line_width(cr, 2);
    if (e < EMOTE_COUNT) EMOTE_SYMBOLS[e](cr);
    cairo_restore(cr);
}

// A bold arrow in a 32 x 32 cell, pointing right (dir 1) or left (dir -1); frame 1 sits two
// pixels further along and brighter, so alternating frames make it nudge toward its side.
void arrow(cairo_t* cr, double x0, double y0, int dir, int frame) {
    cairo_save(cr);
    cairo_translate(cr, x0 + 16 + dir * (frame ? 2 : -1), y0 + 16);
    cairo_scale(cr, dir, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -11, -5);
    cairo_line_to(cr, 1, -5);
    cairo_line_to(cr, 1, -12);
    cairo_line_to(cr, 13, 0);
    cairo_line_to(cr, 1, 12);
    cairo_line_to(cr, 1, 5);
    cairo_line_to(cr, -11, 5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ink(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    double lift = frame ? 0.15 : 0;
    linear(cr, -12, 12, {1, 1, 0.85}, {std::min(1.0, 0.95 + lift), 0.62 + lift, 0.12 + lift});
    cairo_fill(cr);
    cairo_restore(cr);
}
