// Floating spirits: a fire wisp and a sheeted ghost.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

namespace {

// The teardrop outline of a fire wisp, `k` its scale across and up: licking tips above a round
// bottom.
void fire_outline(cairo_t* cr, double k) {
    cairo_new_path(cr);
    cairo_move_to(cr, -18 * k, -26);
    cairo_curve_to(cr, -20 * k, -44 * k - 8, -10 * k, -52 * k - 6, -12 * k, -70 * k);
    cairo_curve_to(cr, -2 * k, -60 * k, 2 * k, -56 * k, 4 * k, -74 * k - 2);
    cairo_curve_to(cr, 10 * k, -60 * k, 16 * k, -52 * k, 20 * k, -62 * k);
    cairo_curve_to(cr, 24 * k, -44 * k, 20 * k, -34, 18 * k, -26);
    cairo_arc(cr, 0, -26, 18 * k, 0, PI);
    cairo_close_path(cr);
}

// The flame glowing white-hot at its heart and darkening outwards, with a paler core.
void fire_body(cairo_t* cr, const Look& l) {
    halo(cr, 0, -34, 40, l.main, 0.5);
    fire_outline(cr, 1.0);
    set_rgb(cr, outline_of(l.accent));
    cairo_set_line_width(cr, g_lw * 1.4);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, -24, 2, 0, -36, 46);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0.35, l.second.r, l.second.g, l.second.b);
    cairo_pattern_add_color_stop_rgb(p, 0.7, l.main.r, l.main.g, l.main.b);
    cairo_pattern_add_color_stop_rgb(p, 1, l.accent.r, l.accent.g, l.accent.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    fire_outline(cr, 0.6);
    cairo_translate(cr, 0, -10);
    set_rgb(cr, {1, 0.95, 0.7}, 0.55);
    cairo_fill(cr);
    cairo_translate(cr, 0, 10);
}

// Two round eyes and a smile in the flame's heart.
void fire_face(cairo_t* cr, const Look& l) {
    eye(cr, -8, -28, 4, darken(l.accent, 0.5), 0);
    eye(cr, 3, -29, 3.6, darken(l.accent, 0.5), 0);
    cairo_new_path(cr);
    cairo_arc(cr, -3, -20, 3.5, deg(20), deg(160));
    set_rgb(cr, darken(l.accent, 0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

// Sparks drifting off.
void fire_embers(cairo_t* cr, const Look& l) {
    static const double EMBERS[][3] = {{-24, -58, 2.2}, {22, -74, 1.8}, {28, -40, 2.0}, {-28, -36, 1.6}};
    for (const auto& e : EMBERS) {
        halo(cr, e[0], e[1], e[2] * 3, l.main, 0.7);
        path_ellipse(cr, e[0], e[1], e[2], e[2]);
        set_rgb(cr, l.second);
        cairo_fill(cr);
    }
}

// A living flame: a teardrop of fire with licking tips and a face in its hot heart.
void draw_fire_wisp(cairo_t* cr, const Look& l) {
    fire_body(cr, l);
    fire_face(cr, l);
    fire_embers(cr, l);
}

// The sheet, pale at the top and fading out down its wavy tail.
void ghost_sheet(cairo_t* cr, const Look& l) {
    halo(cr, 0, -44, 46, l.main, 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, -22, -50);
    cairo_curve_to(cr, -22, -78, 18, -80, 20, -52);
    cairo_curve_to(cr, 24, -30, 30, -18, 40, -4);
    cairo_curve_to(cr, 28, -8, 24, -14, 16, -8);
    cairo_curve_to(cr, 10, -16, 4, -14, 0, -6);
    cairo_curve_to(cr, -6, -14, -12, -18, -18, -12);
    cairo_curve_to(cr, -22, -24, -22, -36, -22, -50);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -80, 0, -4);
    cairo_pattern_add_color_stop_rgba(p, 0, l.second.r, l.second.g, l.second.b, 0.97);
    cairo_pattern_add_color_stop_rgba(p, 0.6, l.main.r, l.main.g, l.main.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, l.main.r, l.main.g, l.main.b, 0.35);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_rgb(cr, l.accent, 0.8);
    cairo_set_line_width(cr, g_lw * 1.2);
    cairo_stroke(cr);
}

// Arms reaching forward.
void ghost_arms(cairo_t* cr, const Look& l) {
    cairo_new_path(cr);
    cairo_move_to(cr, -17, -48);
    cairo_curve_to(cr, -26, -46, -32, -40, -33, -30);
    cairo_curve_to(cr, -30, -27, -27, -29, -26, -31);
    cairo_curve_to(cr, -24, -27, -21, -28, -20, -32);
    cairo_curve_to(cr, -19, -36, -18, -38, -17, -40);
    cairo_close_path(cr);
    shape_fill(cr, l.main, -33, -48, -17, -28);
}

// Hollow eyes and a wailing mouth.
void ghost_face(cairo_t* cr, const Look& l) {
    path_ellipse(cr, -12, -58, 4, 5.5);
    path_ellipse(cr, 0, -59, 3.5, 5);
    path_ellipse(cr, -6, -47, 3.5, 4.5);
    set_rgb(cr, l.eye);
    cairo_fill(cr);
}

// A sheeted ghost with a wavy tail and ghostly arms.
void draw_ghost(cairo_t* cr, const Look& l) {
    ghost_sheet(cr, l);
    ghost_arms(cr, l);
    ghost_face(cr, l);
}

}  // namespace

void draw_wisp(cairo_t* cr, const Look& l, int) {
    if (has(l, X_FLAME)) draw_fire_wisp(cr, l);
    else draw_ghost(cr, l);
}
