// The sword slash sheets: the hero's strike, his skill strike and the enemies' cuts and claws.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art_common.h"
#include "char_draw.h"
#include "effect_art.h"

namespace {

// One slash of a row at frame f (0..4): the cut sweeps in, blazes, and thins away. The cut runs
// left to right before the row's rotation.
void slash_frame(cairo_t* cr, int f, double rot, double R, double thick, Rgb c, uint64_t seed,
                 double spread) {
    static const double HEAD[5] = {0.4, 0.85, 1.0, 1.0, 1.0};
    static const double TAIL[5] = {0.0, 0.0, 0.22, 0.55, 0.82};
    static const double ALPHA[5] = {0.85, 1.0, 1.0, 0.7, 0.38};
    static const double THICK[5] = {0.55, 1.0, 1.0, 0.75, 0.5};
    cairo_save(cr);
    cairo_translate(cr, MID, MID);
    cairo_rotate(cr, rot);
    double half = deg(spread);
    crescent(cr, 0, R * 0.78, R, -PI / 2 - half, -PI / 2 + half, TAIL[f], HEAD[f],
             thick * THICK[f], c, ALPHA[f]);
    // Flash at the point of impact and sparks thrown off the cut.
    if (f == 1 || f == 2) twinkle(cr, 0, -R * 0.2, f == 1 ? 26 : 34, c, f == 1 ? 0.7 : 0.9);
    ArtRng rng(seed);
    if (f >= 1) {
        for (int i = 0; i < 12; i++) {
            double a = rng.range(-PI, 0.2), v = rng.range(0.5, 1.0);
            double d = (f - 0.5) * 16 * v + 6;
            double fade = f == 4 ? 0.35 : 1.0;
            spark(cr, std::cos(a) * d + rng.range(-14, 14), -R * 0.2 + std::sin(a) * d, a, 6 * v,
                  c, 0.9 * fade, 1.1);
        }
    }
    cairo_restore(cr);
}

}  // namespace

// The hero's normal strike: four cuts (down-right, up-right, level, straight down).
void draw_hero_slash(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    static const double ROT[4] = {deg(35), deg(-35), deg(0), deg(90)};
    Rgb c = rgb8(150, 210, 255);
    slash_frame(cr, f, ROT[row], 120, 19, c, 100 + cell, 44);
}

// The hero's skill strike: wider, golden, doubled cuts with a burst of light.
void draw_skill_slash(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    Rgb gold = rgb8(255, 200, 90), blue = rgb8(120, 190, 255);
    double burst = f == 2 ? 1.0 : f == 3 ? 0.6 : f == 1 ? 0.45 : f == 4 ? 0.2 : 0.0;
    switch (row) {
    case 0:  // crossing cuts, the second a frame behind
        slash_frame(cr, f, deg(40), 122, 20, gold, 200 + cell, 44);
        if (f >= 1) slash_frame(cr, f - 1, deg(-40), 122, 20, blue, 300 + cell, 44);
        break;
    case 1:  // one great diagonal cleave with a shock ring
        slash_frame(cr, f, deg(50), 140, 28, gold, 200 + cell, 48);
        ring(cr, MID, MID, 20 + f * 16, 1.0, 3, gold, burst * 0.8);
        break;
    case 2:  // three level cuts, one above the other
        for (int k = 0; k < 3; k++) {
            int ff = f - (k == 1 ? 0 : 1);
            if (ff < 0) continue;
            cairo_save(cr);
            cairo_translate(cr, 0, (k - 1) * 24);
            slash_frame(cr, ff, 0, 120, 16,
                        k == 1 ? gold : blue, 400 + cell * 3 + k, 40);
            cairo_restore(cr);
        }
        break;
    default:  // a falling cleave with a pillar of light
        slash_frame(cr, f, deg(90), 130, 24, gold, 200 + cell, 46);
        if (burst > 0) {
            cairo_pattern_t* p = cairo_pattern_create_linear(MID - 16, 0, MID + 16, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.4, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 0.8, 0.6 * burst);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.4, 0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, MID - 16, 6, 32, CELL - 12);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        break;
    }
    glow(cr, MID, MID, 60 + f * 6, gold, 0.35 * burst);
    ArtRng rng(900 + cell);
    for (int i = 0; i < 10; i++) {
        double a = rng.uniform() * 2 * PI, d = rng.range(20, 70) * (0.6 + f * 0.15);
        twinkle(cr, MID + std::cos(a) * d, MID + std::sin(a) * d, rng.range(4, 9), gold,
                burst * rng.range(0.5, 1.0));
    }
}

// The enemies' slashes: red-orange cuts. Row 0 one cut, row 1 crossed cuts, row 2 (the one the
// game plays) three claw marks raking down across the hero.
void draw_enemy_slash(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    Rgb c = rgb8(255, 110, 70);
    if (row == 0) {
        slash_frame(cr, f, deg(-30), 110, 14, c, 500 + cell, 40);
    } else if (row == 1) {
        slash_frame(cr, f, deg(30), 110, 12, c, 500 + cell, 40);
        if (f >= 1) slash_frame(cr, f - 1, deg(-30), 110, 12, c, 600 + cell, 40);
    } else {
        for (int k = 0; k < 3; k++) {
            int ff = std::min(4, f + (k == 1 ? 1 : 0));
            if (f == 0 && k != 1) continue;
            cairo_save(cr);
            cairo_translate(cr, (k - 1) * 15, (k - 1) * -6);
            slash_frame(cr, ff, deg(62), 100, 10, c, 700 + cell * 3 + k, 36);
            cairo_restore(cr);
        }
        glow(cr, MID, MID, 50, rgb8(255, 60, 40), f == 2 ? 0.35 : f == 1 ? 0.25 : 0.08);
    }
}
