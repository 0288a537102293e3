// Fire, lightning and ice on the enemies: licking flames, crackling sparks, jutting crystals.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"
#include <cstdint>

// Flames licking up from (x, y).
void flames(cairo_t* cr, double x, double y, double h, double w, int n, uint64_t seed) {
    // Both passes draw from one random stream, so the yellow cores do not repeat the jitter of the
    // orange tongues beneath them.
    ArtRng rng(seed);
    for (int pass = 0; pass < 2; pass++) {
        for (int i = 0; i < n; i++) {
            // Tongues are spaced evenly across w, centred on x. For n = 3 and w = 12, the offsets
            // are -4, 0 and 4, each jittered by up to ±2.
            double fx = x + (i + 0.5 - n / 2.0) * w / n + rng.range(-2, 2);
            double fh = h * rng.range(0.6, 1.0) * (pass ? 0.55 : 1);
            // Each tongue is 1.4 times its slot width, so neighbours overlap. The core pass
            // narrows this to 0.6 of that width.
            double fw = w / n * 1.4 * (pass ? 0.6 : 1);
            cairo_new_path(cr);
            cairo_move_to(cr, fx - fw / 2, y);
            cairo_curve_to(cr, fx - fw / 2, y - fh * 0.5, fx + rng.range(-3, 3), y - fh * 0.7,
                           fx + rng.range(-4, 4), y - fh);
            cairo_curve_to(cr, fx + fw * 0.2, y - fh * 0.6, fx + fw / 2, y - fh * 0.4, fx + fw / 2,
                           y);
            cairo_close_path(cr);
            if (pass == 0) set_rgb(cr, {1.0, 0.45, 0.08}, 0.92);
            else set_rgb(cr, {1.0, 0.9, 0.45}, 0.95);
            cairo_fill(cr);
        }
    }
}

// Crackling sparks about a point.
void sparks(cairo_t* cr, double x, double y, double r, Rgb c, int n, uint64_t seed) {
    ArtRng rng(seed);
    // This join setting stays on cr after the function returns.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < n; i++) {
        double a = rng.uniform() * 2 * PI;
        // Each spark starts 0.6 to 1.0 r out along a random angle. It then takes four jittered
        // steps of 0.12r further outward, so for r = 60 it grows about 29 long.
        double px = x + std::cos(a) * r * rng.range(0.6, 1.0), py = y + std::sin(a) * r * rng.range(0.6, 1.0);
        cairo_move_to(cr, px, py);
        for (int k = 0; k < 4; k++) {
            px += std::cos(a) * r * 0.12 + rng.range(-3, 3);
            py += std::sin(a) * r * 0.12 + rng.range(-3, 3);
            cairo_line_to(cr, px, py);
        }
        set_rgb(cr, c, 0.5);
        cairo_set_line_width(cr, g_lw * 3);
        cairo_stroke_preserve(cr);
        set_rgb(cr, lighten(c, 0.7));
        cairo_set_line_width(cr, g_lw);
        cairo_stroke(cr);
    }
}

// Ice crystals jutting from (x, y) in a fan.
void crystals(cairo_t* cr, double x, double y, double len, double spread, int n, Rgb c) {
    for (int i = 0; i < n; i++) {
        // Crystals fan evenly from -spread/2 to +spread/2 degrees; for example, n = 3 and spread
        // 50 give -25°, 0° and 25°. The n == 1 case avoids dividing by zero and points a single
        // crystal straight up.
        double a = deg(-spread / 2 + spread * (n == 1 ? 0.5 : double(i) / (n - 1)));
        double l = len * (i % 2 ? 0.7 : 1.0);
        double w = l * 0.28;
        // a = 0 points straight up, and (nx, ny) is the sideways direction used for width.
        double dx = std::sin(a), dy = -std::cos(a), nx = -dy, ny = dx;
        // The five-point shard has base corners ±w wide, shoulders at 0.75l narrowed to 0.8w, and
        // the tip at l.
        double pts[] = {x + nx * w, y + ny * w, x + dx * l * 0.75 + nx * w * 0.8,
                        y + dy * l * 0.75 + ny * w * 0.8, x + dx * l, y + dy * l,
                        x + dx * l * 0.75 - nx * w * 0.8, y + dy * l * 0.75 - ny * w * 0.8,
                        x - nx * w, y - ny * w};
        path_poly(cr, pts, 5);
        shape_fill(cr, c, x + nx * w, y + ny * w, x - nx * w, y - ny * w);
        // A translucent white streak from the base to 90% of the length serves as a highlight.
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dx * l * 0.9, y + dy * l * 0.9);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, g_lw * 0.8);
        cairo_stroke(cr);
    }
}
