// Wings of the enemies: a bat's skin wing and a bird's feathered one.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

// A bat wing rooted at (x, y), spreading up and back (right) over `span`.
void bat_wing(cairo_t* cr, Rgb c, double x, double y, double span, double lift, bool far) {
    Rgb m = far ? darken(c, 0.3) : c;
    double sx = far ? -0.55 : 1.0;  // the far wing shows forward and smaller
    Pt tip = {x + span * 0.9 * sx, y - span * 0.75 * lift};
    Pt f1 = {x + span * 1.0 * sx, y - span * 0.25 * lift};
    Pt f2 = {x + span * 0.8 * sx, y + span * 0.2};
    Pt f3 = {x + span * 0.4 * sx, y + span * 0.32};
    Pt elbow = {x + span * 0.45 * sx, y - span * 0.55 * lift};
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_curve_to(cr, tip.x, tip.y + span * 0.15, f1.x - span * 0.1 * sx, f1.y - span * 0.05,
                   f1.x, f1.y);
    cairo_curve_to(cr, f1.x - span * 0.08 * sx, f1.y + span * 0.12, f2.x, f2.y - span * 0.12, f2.x,
                   f2.y);
    cairo_curve_to(cr, f2.x - span * 0.12 * sx, f2.y - span * 0.08, f3.x + span * 0.1 * sx,
                   f3.y - span * 0.02, f3.x, f3.y);
    cairo_curve_to(cr, f3.x - span * 0.1 * sx, f3.y - span * 0.12, x + span * 0.05 * sx, y + 2, x,
                   y + span * 0.08);
    cairo_close_path(cr);
    shape_fill(cr, m, x, y - span * 0.6, x + span * sx, y + span * 0.3);
    // Finger bones.
    Pt fingers[] = {tip, f1, f2, f3};
    for (Pt f : fingers) {
        cairo_move_to(cr, elbow.x, elbow.y);
        cairo_line_to(cr, f.x, f.y);
    }
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, elbow.x, elbow.y);
    set_rgb(cr, outline_of(m), 0.9);
    cairo_set_line_width(cr, g_lw * 1.3);
    cairo_stroke(cr);
}

// A feathered wing rooted at (x, y), raised up and back: a shaded silhouette with scalloped
// flight feathers and a lighter band of coverts along the leading edge.
void feather_wing(cairo_t* cr, Rgb c, double x, double y, double span, bool far) {
    Rgb m = far ? darken(c, 0.3) : c;
    double sx = far ? -0.55 : 1.0, s = span;
    auto P = [&](double u, double v) { return Pt{x + sx * u * s, y + v * s}; };
    Pt W = P(0.32, -0.72), T = P(1.0, -0.92), C = P(1.05, 0.05), E = P(0.12, 0.32);
    auto trailing = [&](double t, double shrink) {
        double u = 1 - t;
        Pt q = {u * u * T.x + 2 * u * t * C.x + t * t * E.x, u * u * T.y + 2 * u * t * C.y + t * t * E.y};
        // Pull towards the leading edge for the covert band.
        Pt lead = {W.x + (T.x - W.x) * (1 - t), W.y + (T.y - W.y) * (1 - t)};
        return Pt{lead.x + (q.x - lead.x) * shrink, lead.y + (q.y - lead.y) * shrink};
    };
    for (int layer = 0; layer < 2; layer++) {
        double shrink = layer == 0 ? 1.0 : 0.42;
        int n = layer == 0 ? 8 : 6;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, P(0.05, -0.35).x, P(0.05, -0.35).y, P(0.15, -0.65).x, P(0.15, -0.65).y, W.x, W.y);
        cairo_curve_to(cr, P(0.55, -0.85).x, P(0.55, -0.85).y, P(0.8, -0.95).x, P(0.8, -0.95).y, T.x, T.y);
        for (int i = 0; i < n; i++) {
            Pt a = trailing(double(i) / n, shrink), b = trailing(double(i + 1) / n, shrink);
            // Each feather end bulges outwards from the chord between its neighbours.
            double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            double dx = b.x - a.x, dy = b.y - a.y;
            double bulge = 0.35 * sx;
            cairo_curve_to(cr, a.x + dy * bulge, a.y - dx * bulge, mx + dy * bulge * 1.2, my - dx * bulge * 1.2, b.x, b.y);
        }
        if (layer == 0) cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        Rgb lc = layer == 0 ? m : lighten(m, 0.18);
        shape_fill(cr, lc, W.x, W.y, C.x, C.y);
        if (layer == 0) {
            // Shafts of the flight feathers.
            for (int i = 1; i < n; i++) {
                Pt a = trailing(double(i) / n, 1.0), b = trailing(double(i) / n, 0.45);
                cairo_move_to(cr, b.x, b.y);
                cairo_line_to(cr, a.x + (b.x - a.x) * 0.15, a.y + (b.y - a.y) * 0.15);
            }
            set_rgb(cr, darken(m, 0.4), 0.7);
            cairo_set_line_width(cr, g_lw * 0.8);
            cairo_stroke(cr);
        }
    }
}
