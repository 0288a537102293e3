// The threat badges and the frames of the skill sigil.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "char_draw.h"
#include "interface_art.h"

namespace {

// The warm glow behind the sigil, brightest at the pulse's peak.
void sigil_glow(cairo_t* cr, double pulse) {
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 0, 58);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 0.55, 0.15, 0.35 + 0.25 * pulse);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.2, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 58, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Outer ring with rune ticks, turning clockwise by one tick spacing over the loop.
void sigil_outer_ring(cairo_t* cr, double t) {
    double outer_turn = t * (2 * PI / 12);
    rgb(cr, 0.3, 0.08, 0.02, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_arc(cr, 0, 0, 48, 0, 2 * PI);
    cairo_stroke(cr);
    rgb(cr, 1, 0.85, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 0, 0, 51, 0, 2 * PI);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, 45, 0, 2 * PI);
    cairo_stroke(cr);
    for (int i = 0; i < 12; i++) {
        double a = outer_turn + i * 2 * PI / 12;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -2.5, -50);
        cairo_line_to(cr, 0, -46);
        cairo_line_to(cr, 2.5, -50);
        if (i % 3 == 0) {
            cairo_move_to(cr, 0, -50);
            cairo_line_to(cr, 0, -46);
        }
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Inner ring of beads and the hexagram in it, turning the other way.
void sigil_inner_ring(cairo_t* cr, double t, double pulse) {
    double inner_turn = -t * (2 * PI / 6);
    rgb(cr, 1, 0.95, 0.7, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, 0, 0, 36, 0, 2 * PI);
    cairo_stroke(cr);
    for (int i = 0; i < 6; i++) {
        double a = inner_turn + i * PI / 3;
        cairo_arc(cr, 36 * std::cos(a), 36 * std::sin(a), 3, 0, 2 * PI);
        cairo_fill(cr);
    }
    // Hexagram, as two triangles.
    cairo_save(cr);
    cairo_rotate(cr, inner_turn);
    for (int tri = 0; tri < 2; tri++) {
        cairo_new_path(cr);
        for (int i = 0; i < 3; i++) {
            double a = -PI / 2 + tri * PI / 3 * 3 + i * 2 * PI / 3;
            cairo_line_to(cr, 34 * std::cos(a), 34 * std::sin(a));
        }
        cairo_close_path(cr);
        rgb(cr, 1, 0.7 + 0.25 * pulse, 0.3, 0.95);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The sword at the heart of the sigil.
void sigil_sword(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 4, -24);
    cairo_line_to(cr, 4, 10);
    cairo_line_to(cr, -4, 10);
    cairo_line_to(cr, -4, -24);
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    linear(cr, -30, 10, {1, 1, 1}, {0.7, 0.78, 0.95});
    cairo_fill(cr);
    cairo_rectangle(cr, -12, 10, 24, 5);
    cairo_rectangle(cr, -2.5, 15, 5, 12);
    ink(cr);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 0.75, 0.25);
    cairo_fill(cr);
}

// Sparkle that travels round the ring.
void sigil_sparkle(cairo_t* cr, double t) {
    double sa = 2 * PI * t - PI / 2;
    cairo_pattern_t* sp = cairo_pattern_create_radial(48 * std::cos(sa), 48 * std::sin(sa), 0,
                                                      48 * std::cos(sa), 48 * std::sin(sa), 9);
    cairo_pattern_add_color_stop_rgba(sp, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(sp, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, sp);
    cairo_arc(cr, 48 * std::cos(sa), 48 * std::sin(sa), 9, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(sp);
}

}  // namespace

// Threat badge of a weapon attack: a sword across a steel-blue roundel, on a 24 x 24 cell.
void draw_weapon_badge(cairo_t* cr) {
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * PI);
    ink(cr);
    cairo_fill(cr);
    cairo_arc(cr, 12, 12, 9, 0, 2 * PI);
    linear(cr, 3, 21, {0.85, 0.32, 0.28}, {0.50, 0.12, 0.12});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 12, 12);
    cairo_rotate(cr, -PI / 4);
    // A long blade point-up, then the guard and the grip below it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, -1.6, 3);
    cairo_line_to(cr, -1.6, -7);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, 1.6, -7);
    cairo_line_to(cr, 1.6, 3);
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    rgb(cr, 0.95, 0.97, 1);
    cairo_fill(cr);
    cairo_rectangle(cr, -4.5, 3, 9, 2);
    ink(cr);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 0.8, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, -1, 5, 2, 4);
    ink(cr);
    cairo_stroke_preserve(cr);
    rgb(cr, 0.5, 0.3, 0.15);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Threat badge of a magic attack: a violet roundel with a four-pointed spark.
void draw_magic_badge(cairo_t* cr) {
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * PI);
    ink(cr);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(10, 9, 1, 12, 12, 10);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.7, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.15, 0.65);
    cairo_arc(cr, 12, 12, 9, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    for (int i = 0; i < 8; i++) {
        double a = i * PI / 4 - PI / 2;
        double r = i % 2 ? 2.2 : 7.5;
        cairo_line_to(cr, 12 + r * std::cos(a), 12 + r * std::sin(a));
    }
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 1, 0.85);
    cairo_fill(cr);
}

// One frame of the sigil: glow, two counter-turning rings with the hexagram, the sword and the
// travelling sparkle.
void draw_sigil(cairo_t* cr, double t, double pulse) {
    sigil_glow(cr, pulse);
    sigil_outer_ring(cr, t);
    sigil_inner_ring(cr, t, pulse);
    sigil_sword(cr);
    sigil_sparkle(cr, t);
}
