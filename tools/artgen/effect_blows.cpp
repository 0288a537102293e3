// The blunt blows of the hammer sheet: speed lines, a star flash, shock rings, cracks, debris
// and dust.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art_common.h"
#include "char_draw.h"
#include "effect_art.h"

namespace {

// One frame of a blow: frame f, heavy or not, its size, colour and where it lands.
struct Blow {
    int f;
    bool heavy;
    double s;
    Rgb c;
    double cx, cy;
};

// Speed lines closing in before the hit.
void blow_speed_lines(cairo_t* cr, const Blow& b, ArtRng& rng) {
    const double s = b.s, cx = b.cx, cy = b.cy;
    const Rgb c = b.c;
    for (int i = 0; i < 14; i++) {
        double a = rng.uniform() * 2 * PI, d = rng.range(30, 70) * s;
        spark(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, a + PI, 16 * s, c, 0.7, 1.4);
    }
    glow(cr, cx, cy, 18 * s, c, 0.8);
}

// The star flash, fading over the frames.
void blow_star(cairo_t* cr, const Blow& b) {
    const int f = b.f;
    const bool heavy = b.heavy;
    const double s = b.s, cx = b.cx, cy = b.cy;
    const Rgb c = b.c;
    static const double STAR[5] = {0, 1.0, 0.65, 0.3, 0.08};
    double st = STAR[f];
    if (st > 0) {
        glow(cr, cx, cy, 70 * s * (0.6 + 0.4 * st), c, 0.55 * st);
        cairo_new_path(cr);
        int pts = heavy ? 10 : 8;
        for (int i = 0; i < pts * 2; i++) {
            double a = i * PI / pts + 0.2;
            double r = (i % 2 ? 10 : (i % 4 ? 44 : 32)) * s * (0.7 + 0.3 * st);
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        set_rgb(cr, lighten(c, 0.6), 0.9 * st);
        cairo_fill(cr);
        glow(cr, cx, cy, 18 * s, {1, 1, 1}, st);
    }
}

// Cracks of the heavy blow.
void blow_cracks(cairo_t* cr, const Blow& b, ArtRng& rng) {
    const int f = b.f;
    const double cx = b.cx, cy = b.cy;
    over_mode(cr);
    for (int i = 0; i < 6; i++) {
        double a = deg(200 + i * 28 + rng.range(-8, 8));
        double len = std::min(1.0, f / 2.0) * rng.range(40, 70);
        double x = cx, y = cy + 4;
        cairo_move_to(cr, x, y);
        for (int k = 1; k <= 4; k++) {
            double aa = a + rng.range(-0.4, 0.4);
            x += std::cos(aa) * len / 4;
            y -= std::sin(aa) * len / 4 * 0.5;
            cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.05, 0.75 * (1 - f * 0.18));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    add_mode(cr);
}

// Debris chips flung up and falling.
void blow_debris(cairo_t* cr, const Blow& b, ArtRng& rng) {
    const int f = b.f;
    const bool heavy = b.heavy;
    const double s = b.s, cx = b.cx, cy = b.cy;
    int chips = heavy ? 16 : 9;
    for (int i = 0; i < chips; i++) {
        double a = rng.range(-PI * 0.95, -PI * 0.05), v = rng.range(0.5, 1.0);
        double d = f * 18 * v * s;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + f * f * 2.2;
        double sz = rng.range(3, 6) * s;
        over_mode(cr);
        double rock[] = {x - sz, y, x, y - sz * 0.8, x + sz, y + sz * 0.2, x + sz * 0.2, y + sz};
        path_poly(cr, rock, 4);
        Rgb rc = heavy ? rgb8(140, 100, 70) : rgb8(190, 170, 140);
        set_rgb(cr, rc, 1.0 - f * 0.2);
        cairo_fill(cr);
        add_mode(cr);
    }
}

// Dust rising from the third frame on.
void blow_dust(cairo_t* cr, const Blow& b) {
    const int f = b.f;
    const bool heavy = b.heavy;
    const double s = b.s, cx = b.cx, cy = b.cy;
    over_mode(cr);
    for (int i = 0; i < (heavy ? 7 : 4); i++) {
        double x = cx + (i - (heavy ? 3 : 1.5)) * 16 * s;
        smoke(cr, x, cy + 22 - f * 3, (10 + f * 5) * s * 0.8, 0.62, 0.35 * (1 - (f - 2) * 0.3));
    }
    add_mode(cr);
}

// A blunt impact. `heavy` adds cracks, a second ring and more debris.
void draw_blow(cairo_t* cr, int f, bool heavy, uint64_t seed) {
    double s = heavy ? 1.22 : 1.0;
    Rgb c = heavy ? rgb8(255, 170, 80) : rgb8(255, 230, 150);
    double cx = MID, cy = MID + 6;
    ArtRng rng(seed);
    const Blow b = {f, heavy, s, c, cx, cy};
    if (f == 0) {
        blow_speed_lines(cr, b, rng);
        return;
    }
    blow_star(cr, b);
    // Shock rings.
    ring(cr, cx, cy, (14 + f * 13) * s, 0.85, 2.5 * s, c, 1.0 - f * 0.22);
    if (heavy) ring(cr, cx, cy + 20, (8 + f * 20), 0.3, 3, c, 0.9 - f * 0.18);
    if (heavy) blow_cracks(cr, b, rng);
    blow_debris(cr, b, rng);
    if (f >= 2) blow_dust(cr, b);
}

}  // namespace

void draw_hammer(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    // Rows 0 and 1 a blow and its variant; rows 2 and 3 the heavy blow and its variant.
    bool heavy = row >= 2;
    cairo_save(cr);
    if (row % 2 == 1) {
        cairo_translate(cr, MID, MID);
        cairo_rotate(cr, deg(row == 1 ? 25 : -20));
        cairo_translate(cr, -MID, -MID);
    }
    draw_blow(cr, f, heavy, 1000 + cell);
    cairo_restore(cr);
}
