// The trails the hero's sword leaves: a crescent about the shoulder, a flat sweep or full spin,
// the streaks of a thrust; faded out towards the top of the cell.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "char_draw.h"
#include "hero_art.h"

namespace {

// Crescent swept by the blade about the shoulder; brightest at the leading edge.
void trail_crescent(cairo_t* cr, const Pose& p, const Skeleton& k, double a) {
    double r_out = UPPER_ARM + FOREARM + BLADE + 2, r_in = UPPER_ARM + 6;
    double a0 = deg(p.trail_from - 90), a1 = deg(p.trail_to - 90);
    int steps = 24;
    for (int i = 0; i < steps; i++) {
        double t0 = double(i) / steps, t1 = double(i + 1) / steps;
        double b0 = a0 + (a1 - a0) * t0, b1 = a0 + (a1 - a0) * t1;
        double w = 0.15 + 0.85 * t1;  // fades towards the tail
        double ri = r_in + (r_out - r_in) * (1 - w) * 0.7;
        cairo_new_path(cr);
        if (a1 > a0) {
            cairo_arc(cr, k.shoulder.x, k.shoulder.y, r_out, b0, b1 + 0.01);
            cairo_arc_negative(cr, k.shoulder.x, k.shoulder.y, ri, b1 + 0.01, b0);
        } else {
            cairo_arc_negative(cr, k.shoulder.x, k.shoulder.y, r_out, b0, b1 - 0.01);
            cairo_arc(cr, k.shoulder.x, k.shoulder.y, ri, b1 - 0.01, b0);
        }
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.75, 0.9, 1.0, a * w * w * 0.55);
        cairo_fill(cr);
    }
    // Bright rim along the tip's path.
    cairo_new_path(cr);
    if (a1 > a0)
        cairo_arc(cr, k.shoulder.x, k.shoulder.y, r_out - 1, a0 + (a1 - a0) * 0.35, a1);
    else
        cairo_arc_negative(cr, k.shoulder.x, k.shoulder.y, r_out - 1, a0 + (a1 - a0) * 0.35,
                           a1);
    cairo_set_source_rgba(cr, 1, 1, 1, a * 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Flat sweep (an ellipse seen edge-on) or a full spin about the body.
void trail_sweep(cairo_t* cr, const Pose& p, const Skeleton& k, double a) {
    double cx = p.trail == 2 ? k.shoulder.x + 6 : k.hip.x;
    double cy = p.trail == 2 ? k.hand.y : k.hip.y - 8;
    double rx = p.trail == 2 ? 40 : 44, ry = p.trail == 2 ? 9 : 26;
    for (int ring = 0; ring < 3; ring++) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx - ring * 3, ry - ring * 2.5);
        cairo_new_path(cr);
        double from = p.trail == 2 ? deg(200) : 0, to = p.trail == 2 ? deg(380) : 2 * PI;
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.8, 0.92, 1.0, a * (0.55 - ring * 0.15));
        cairo_set_line_width(cr, 3.2 - ring * 0.8);
        cairo_stroke(cr);
    }
}

// Four streaks behind the point of a thrust.
void trail_thrust(cairo_t* cr, const Pose& p, const Skeleton& k, double a) {
    Pt d = up_dir(p.sword);
    Pt tip = add(k.hand, scale(d, BLADE + 6));
    for (int i = 0; i < 4; i++) {
        double off = (i - 1.5) * 3.2;
        Pt n = {-d.y * off, d.x * off};
        cairo_move_to(cr, tip.x + n.x - d.x * (30 + i * 5), tip.y + n.y - d.y * (30 + i * 5));
        cairo_line_to(cr, tip.x + n.x * 0.3, tip.y + n.y * 0.3);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, a * (i == 1 || i == 2 ? 0.8 : 0.4));
        cairo_set_line_width(cr, i == 1 || i == 2 ? 1.6 : 1.0);
        cairo_stroke(cr);
    }
}

}  // namespace

void draw_sword_trail(cairo_t* cr, const Pose& p, const Skeleton& k) {
    if (p.trail == 0 || p.trail_alpha <= 0) return;
    cairo_save(cr);
    cairo_push_group(cr);
    double a = p.trail_alpha;
    if (p.trail == 1) trail_crescent(cr, p, k, a);
    else if (p.trail == 2 || p.trail == 4) trail_sweep(cr, p, k, a);
    else if (p.trail == 3) trail_thrust(cr, p, k, a);
    // Fade the trail out towards the top edge of the cell rather than cutting it off.
    cairo_pop_group_to_source(cr);
    double top = -80 / HERO_SCALE;
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, top, 0, top + 16);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}
