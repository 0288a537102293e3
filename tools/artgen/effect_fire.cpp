// The fire sheet and the great explosion: tongues of flame, a burst that sinks to embers, a
// fireball with its shock ring, debris and smoke.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art_common.h"
#include "char_draw.h"
#include "effect_art.h"

namespace {

// A tongue of flame standing on (x, y): `h` tall, `w` wide, its tip bent by `sway`. Yellow-white
// at the root through orange to a dark red tip that fades out.
void flame_tongue(cairo_t* cr, double x, double y, double h, double w, double sway, double heat,
                  double alpha) {
    if (alpha <= 0 || h <= 1) return;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.6, y - h * 0.45, x + sway * 0.2 - w * 0.15, y - h * 0.7, x + sway,
                   y - h);
    cairo_curve_to(cr, x + sway * 0.3 + w * 0.25, y - h * 0.65, x + w * 0.65, y - h * 0.4, x + w / 2,
                   y);
    cairo_arc(cr, x, y, w / 2, 0, PI);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y + w / 2, x + sway, y - h);
    double a = alpha;
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 0.97, 0.75 * heat + 0.2, a);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1.0, 0.75 * heat + 0.2, 0.15, a * 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.9, 0.25 + 0.15 * heat, 0.05, a * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.55, 0.06, 0.03, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A fire burst over fifteen frames (t from 0 to 1): a spark catches, a ball of flame bursts and
// flames leap up, then they sink into embers and smoke. `pillar` makes a narrow rising column.
void draw_fire_burst(cairo_t* cr, double t, bool pillar, uint64_t seed) {
    double cx = MID, base = MID + 44;
    double grow = smooth(0.0, 0.3, t), fade = 1 - smooth(0.55, 1.0, t);
    double tall = smooth(0.08, 0.4, t) * (1 - smooth(0.5, 0.95, t));
    ArtRng rng(seed);
    // Smoke rising behind as the fire dies.
    over_mode(cr);
    for (int i = 0; i < 12; i++) {
        double x = cx + rng.range(-55, 55) * (pillar ? 0.5 : 1);
        double y = base - 30 - t * 90 * rng.range(0.4, 1.0);
        smoke(cr, x, y, 10 + t * 20 * rng.range(0.7, 1.2), 0.34,
              0.28 * smooth(0.4, 0.65, t) * (1 - smooth(0.8, 1, t)));
    }
    add_mode(cr);
    glow(cr, cx, base - 30, 85 * (0.4 + 0.6 * grow), rgb8(255, 110, 30), 0.4 * grow * fade);
    // The first burst: a ball of flame swelling from the spark.
    double ball = smooth(0.0, 0.25, t) * (1 - smooth(0.25, 0.5, t));
    for (int i = 0; i < 12; i++) {
        double a = rng.uniform() * 2 * PI, d = rng.range(0, 26) * grow;
        flame(cr, cx + std::cos(a) * d, base - 26 + std::sin(a) * d * 0.8, 16 * (0.3 + grow), 0.8,
              0.35 * ball);
    }
    // Tongues of flame, back ones darker; they sway from frame to frame.
    over_mode(cr);
    const int N = pillar ? 11 : 17;
    for (int i = 0; i < N; i++) {
        double k = (i + 0.5) / N;
        double spread = pillar ? 22 : 62;
        double x = cx + (k - 0.5) * 2 * spread * (0.5 + 0.5 * grow) + rng.range(-5, 5);
        double centre = 1 - std::fabs(k - 0.5) * 1.6;
        double h = (pillar ? 120 : 84) * tall * (0.4 + 0.6 * centre) * rng.range(0.55, 1.2);
        double w = (pillar ? 16 : 18) * (0.6 + 0.4 * centre) * (0.7 + 0.3 * grow);
        double sway = std::sin(t * 9 + i * 1.7) * h * 0.18 + (k - 0.5) * 14;
        double heat = 0.35 + 0.65 * centre;
        flame_tongue(cr, x, base - rng.range(0, 8), h, w, sway, heat, 0.85 * fade + 0.15 * tall);
    }
    add_mode(cr);
    for (int i = 0; i < 9; i++) {
        double x = cx + rng.range(-28, 28) * (pillar ? 0.6 : 1);
        double h = (pillar ? 70 : 45) * tall * rng.range(0.6, 1.0);
        flame_tongue(cr, x, base - 4, h, 10, std::sin(t * 11 + i) * 5, 1.0, 0.55 * tall);
    }
    // Hot core at the root and embers drifting up.
    glow(cr, cx, base - 12, 26 * grow + 6, {1, 0.92, 0.6}, 0.8 * (1 - smooth(0.35, 0.8, t)));
    for (int i = 0; i < 20; i++) {
        double x0 = cx + rng.range(-50, 50) * (pillar ? 0.5 : 1), v = rng.range(50, 110);
        double born = rng.range(0.1, 0.5);
        double u = clamp01((t - born) / 0.5);
        if (u <= 0) continue;
        double x = x0 + std::sin(u * 5 + i) * 8, y = base - 20 - v * u;
        glow(cr, x, y, 4, rgb8(255, 170, 60), 0.9 * (1 - u));
        twinkle(cr, x, y, 3, rgb8(255, 200, 90), 0.8 * (1 - u));
    }
}

}  // namespace

void draw_fire(cairo_t* cr, int cell) {
    // The first and last frames still hold a spark and a last wisp.
    if (cell < 15) {
        draw_fire_burst(cr, 0.05 + 0.9 * cell / 14.0, false, 2000);
    } else {
        // A rising pillar of flame over the last two rows.
        draw_fire_burst(cr, 0.05 + 0.9 * (cell - 15) / 9.0, true, 2100);
    }
}

// The great explosion over twenty-five frames: white flash, a fireball swelling and cooling, a
// shock ring, flying debris, and smoke rolling away.
void draw_explosion(cairo_t* cr, int cell) {
    double t = cell / 24.0;
    double cx = MID, cy = MID + 8;
    ArtRng rng(5000);
    double ball = 1 - std::pow(1 - smooth(0.0, 0.4, t), 2);
    double cool = smooth(0.1, 0.7, t), fade = 1 - smooth(0.5, 0.95, t);
    double rise = t * 16;
    add_mode(cr);
    glow(cr, cx, cy, 40 + 50 * ball, rgb8(255, 120, 40), 0.45 * fade);
    // Outer billows laid over each other, cooling from orange to a dull red.
    over_mode(cr);
    for (int i = 0; i < 24; i++) {
        double a = rng.uniform() * 2 * PI, d = rng.range(26, 60) * ball;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8 - rise;
        double r = rng.range(17, 27) * (0.35 + 0.75 * ball);
        flame(cr, x, y, r, std::max(0.0, 0.55 - cool * 0.6) + rng.range(0, 0.1), 0.9 * fade);
    }
    // White-hot heart, added on.
    add_mode(cr);
    for (int i = 0; i < 14; i++) {
        double a = rng.uniform() * 2 * PI, d = rng.range(0, 28) * ball;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8 - rise;
        flame(cr, x, y, rng.range(14, 22) * (0.4 + 0.7 * ball),
              std::max(0.0, 1 - cool * 1.1), 0.5 * fade);
    }
    // Dark smoke rolling up over the dying fire.
    over_mode(cr);
    double sm = smooth(0.38, 0.62, t) * (1 - smooth(0.8, 1.0, t));
    for (int i = 0; i < 16; i++) {
        double a = rng.uniform() * 2 * PI, d = rng.range(10, 55);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.7 - (t - 0.3) * 50;
        smoke(cr, x, y, rng.range(16, 24) * (0.8 + t * 0.6), 0.2 + 0.12 * t, 0.75 * sm);
    }
    add_mode(cr);
    // Initial flash.
    double flash = 1 - smooth(0.0, 0.14, t);
    glow(cr, cx, cy, 85, {1, 1, 0.85}, 0.8 * flash);
    glow(cr, cx, cy, 28, {1, 1, 1}, flash);
    // Shock ring.
    double rr = smooth(0.02, 0.4, t);
    ring(cr, cx, cy, 20 + rr * 66, 0.8, 3.5, rgb8(255, 210, 150), 0.9 * (1 - rr));
    // Debris and embers thrown out and falling.
    for (int i = 0; i < 26; i++) {
        double a = rng.uniform() * 2 * PI, v = rng.range(40, 88);
        double d = v * smooth(0.0, 0.7, t);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * 25;
        spark(cr, x, y, a, 8, rgb8(255, 170, 70), (1 - smooth(0.4, 0.9, t)), 1.6);
    }
}
