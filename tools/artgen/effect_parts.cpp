// The glowing parts the effect frames are built of: sparks, twinkles, crescents, rings, flame
// and smoke puffs, lightning bolts and ice crystals.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art_common.h"
#include "char_draw.h"
#include "effect_art.h"

// A short glowing streak, for sparks and speed lines.
void spark(cairo_t* cr, double x, double y, double angle, double len, Rgb c, double alpha,
           double width) {
    if (alpha <= 0) return;
    double dx = std::cos(angle) * len, dy = std::sin(angle) * len;
    // The round cap stays set on cr after the call, so it applies to later strokes too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - dx, y - dy);
    cairo_line_to(cr, x, y);
    // A wide faint halo comes first, then a bright core over 80% of the length; with len 16 and
    // width 1.4 that is a 3.64 px halo under a 1.4 px core 12.8 long.
    set_rgb(cr, c, alpha * 0.45);
    cairo_set_line_width(cr, width * 2.6);
    cairo_stroke(cr);
    cairo_move_to(cr, x - dx * 0.8, y - dy * 0.8);
    cairo_line_to(cr, x, y);
    set_rgb(cr, lighten(c, 0.7), alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    if (alpha <= 0 || r <= 0) return;
    glow(cr, x, y, r * 0.9, c, alpha * 0.6);
    for (int i = 0; i < 4; i++) {
        // The points lie at 0°, 90°, 180° and 270°; each is a thin kite from the centre through
        // two shoulders at 0.22 r, 0.22 rad either side, to the tip at r.
        double a = i * PI / 2;
        double pts[] = {x,
                        y,
                        x + std::cos(a - 0.22) * r * 0.22,
                        y + std::sin(a - 0.22) * r * 0.22,
                        x + std::cos(a) * r,
                        y + std::sin(a) * r,
                        x + std::cos(a + 0.22) * r * 0.22,
                        y + std::sin(a + 0.22) * r * 0.22};
        path_poly(cr, pts, 4);
        set_rgb(cr, lighten(c, 0.75), alpha);
        cairo_fill(cr);
    }
}

// A crescent cut along the arc of a circle centred (ccx, ccy), radius R, from angle a0 to a1
// (radians). Only the part between u_tail and u_head (0..1 along the arc) shows; it is thickest
// in its middle and sharp at both ends.
void crescent(cairo_t* cr, double ccx, double ccy, double R, double a0, double a1, double u_tail,
              double u_head, double thick, Rgb c, double alpha) {
    if (u_head <= u_tail || alpha <= 0) return;
    const int N = 40;
    // build runs along the outer edge at radius R from tail to head, then back along an inner edge
    // at R - th, so the body lies inside the circle.
    auto build = [&](double th_scale) {
        cairo_new_path(cr);
        for (int i = 0; i <= N; i++) {
            double u = u_tail + (u_head - u_tail) * i / N;
            double a = a0 + (a1 - a0) * u;
            cairo_line_to(cr, ccx + std::cos(a) * R, ccy + std::sin(a) * R);
        }
        for (int i = N; i >= 0; i--) {
            double v = double(i) / N;
            double u = u_tail + (u_head - u_tail) * v;
            double a = a0 + (a1 - a0) * u;
            // Swelling shape, leaning towards the head of the cut.
            double th = thick * th_scale * std::pow(std::sin(PI * std::pow(v, 0.8)), 0.8);
            cairo_line_to(cr, ccx + std::cos(a) * (R - th), ccy + std::sin(a) * (R - th));
        }
        cairo_close_path(cr);
    };
    // Body and white-hot core, fading towards the tail; the bloom pass adds the halo.
    double at = a0 + (a1 - a0) * u_tail, ah = a0 + (a1 - a0) * u_head;
    double tx = ccx + std::cos(at) * R, ty = ccy + std::sin(at) * R;
    double hx = ccx + std::cos(ah) * R, hy = ccy + std::sin(ah) * R;
    // Alpha ramps from 15% at the tail through 80% at 0.6 to full at the head; cairo_fill consumes
    // the path, so build must run again before each paint.
    auto paint = [&](Rgb col, double a) {
        cairo_pattern_t* p = cairo_pattern_create_linear(tx, ty, hx, hy);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, a * 0.15);
        cairo_pattern_add_color_stop_rgba(p, 0.6, col.r, col.g, col.b, a * 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, a);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    build(1.0);
    paint(c, alpha * 0.85);
    // The core is the same outline at 45% thickness in a near-white tint, drawn over the body.
    build(0.45);
    paint(lighten(c, 0.85), alpha);
}

// A glowing ring (shock wave), optionally squashed into an ellipse.
void ring(cairo_t* cr, double x, double y, double r, double squash, double width, Rgb c,
          double alpha) {
    if (alpha <= 0 || r <= 0) return;
    for (int pass = 0; pass < 3; pass++) {
        cairo_save(cr);
        // The scale applies only while the arc is built; restoring before the stroke keeps the
        // line width even instead of squashing it with the ellipse.
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, squash);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * PI);
        cairo_restore(cr);
        // Three strokes go from wide and faint to thin and bright; width 2.5 gives 7.5, 3.75 and
        // 1.25 px at 18%, 35% and 90% of alpha.
        double w[] = {width * 3, width * 1.5, width * 0.5};
        double a[] = {0.18, 0.35, 0.9};
        set_rgb(cr, pass == 2 ? lighten(c, 0.7) : c, alpha * a[pass]);
        cairo_set_line_width(cr, w[pass]);
        cairo_stroke(cr);
    }
}

// A soft flame puff: white-yellow when `heat` is 1, deep red near 0.
void flame(cairo_t* cr, double x, double y, double r, double heat, double alpha) {
    if (alpha <= 0 || r <= 0) return;
    Rgb hot = {1.0, 0.95, 0.7}, mid = {1.0, 0.6, 0.15}, cool = {0.75, 0.12, 0.05};
    // A heat of 0.75 gives a colour halfway between orange and white-yellow; a heat of 0.25 gives
    // one halfway between deep red and orange.
    Rgb c = heat > 0.5 ? mix(mid, hot, (heat - 0.5) * 2) : mix(cool, mid, heat * 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y - r * 0.15, 0, x, y, r);
    Rgb core = lighten(c, 0.5 * heat);
    cairo_pattern_add_color_stop_rgba(p, 0, core.r, core.g, core.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r * 0.6, c.g * 0.3, c.b * 0.2, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A grey smoke puff drawn over (not added), so it darkens what is behind it.
void smoke(cairo_t* cr, double x, double y, double r, double shade, double alpha) {
    if (alpha <= 0 || r <= 0) return;
    // The highlight centre sits 0.2 r left of and 0.3 r above the puff's centre.
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.3, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, shade + 0.12, shade + 0.1, shade + 0.1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, shade, shade * 0.95, shade * 0.95, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, shade * 0.8, shade * 0.8, shade * 0.8, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A jagged lightning bolt between two points, by midpoint displacement.
void bolt(cairo_t* cr, ArtRng& rng, double x0, double y0, double x1, double y1, double jag,
          double width, Rgb c, double alpha, int branches) {
    // There are 65 points for 64 segments; only the two ends are given here, and the loop below
    // fills in the rest.
    double xs[65], ys[65];
    const int N = 64;
    xs[0] = x0, ys[0] = y0, xs[N] = x1, ys[N] = y1;
    // Step halves from 64 down to 2; each pass sets the midpoint of every current segment, pushed
    // along its normal by up to jag × len / 64, so a 128 px bolt with jag 10 first bends up to 20
    // px.
    for (int step = N; step > 1; step /= 2) {
        for (int i = 0; i < N; i += step) {
            int m = i + step / 2;
            double len = std::hypot(xs[i + step] - xs[i], ys[i + step] - ys[i]);
            // The 1e-6 floor keeps coincident points from dividing by zero.
            double nx = -(ys[i + step] - ys[i]) / std::max(len, 1e-6);
            double ny = (xs[i + step] - xs[i]) / std::max(len, 1e-6);
            double off = rng.range(-1, 1) * jag * len / 64.0;
            xs[m] = (xs[i] + xs[i + step]) / 2 + nx * off;
            ys[m] = (ys[i] + ys[i + step]) / 2 + ny * off;
        }
    }
    auto path = [&]() {
        cairo_new_path(cr);
        for (int i = 0; i <= N; i++) cairo_line_to(cr, xs[i], ys[i]);
    };
    // Round joins and caps stay set on cr after the call.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double widths[] = {width * 6, width * 2.6, width};
    double alphas[] = {0.15, 0.45, 1.0};
    for (int pass = 0; pass < 3; pass++) {
        path();
        set_rgb(cr, pass == 2 ? lighten(c, 0.85) : c, alpha * alphas[pass]);
        cairo_set_line_width(cr, widths[pass]);
        cairo_stroke(cr);
    }
    for (int b = 0; b < branches; b++) {
        // Branches start past the first eight points; they are drawn with no branches of their
        // own, so the recursion stops one level down.
        int at = 8 + int(rng.uniform() * 44);
        // Each branch leaves within ±1.1 rad of the bolt's direction and is 14 to 34 px long.
        double ang = std::atan2(y1 - y0, x1 - x0) + rng.range(-1.1, 1.1);
        double len = rng.range(14, 34);
        bolt(cr, rng, xs[at], ys[at], xs[at] + std::cos(ang) * len, ys[at] + std::sin(ang) * len,
             jag * 0.8, width * 0.55, c, alpha * 0.8, 0);
    }
}

// A faceted ice crystal pointing along `angle`, `len` long.
void crystal(cairo_t* cr, double x, double y, double angle, double len, double wid, double alpha) {
    if (alpha <= 0 || len <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    // Six points in the crystal's own frame make a flat-sided body out to 0.75 len, a tip at len
    // and a shallow point 0.12 len behind the root.
    double body[] = {0, -wid * 0.5, len * 0.75, -wid * 0.5, len, 0, len * 0.75, wid * 0.5, 0,
                     wid * 0.5, -len * 0.12, 0};
    path_poly(cr, body, 6);
    // The shading runs across the width and is laid in the rotated frame, so it turns with the
    // crystal.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -wid / 2, 0, wid / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.92, 0.98, 1.0, alpha * 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.55, 0.8, 1.0, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.45, 0.85, alpha * 0.85);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, alpha);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha * 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Restoring drops the translate and rotate along with the source and line width set here.
    cairo_restore(cr);
}
