// The ice sheet: frost gathering, shards converging, a crystal cluster bursting and shattering.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art_common.h"
#include "char_draw.h"
#include "effect_art.h"

// Ice: cells 0-4 frost gathering, 5-14 the attack (shards converge, a crystal cluster bursts up,
// shatters and leaves a glittering mist).
void draw_ice(cairo_t* cr, int cell) {
    double cx = MID, cy = MID + 10;
    Rgb ice = rgb8(150, 210, 255);
    // Every cell reseeds the same way, so the frost twinkles and the fragments draw the same
    // numbers each frame and move only with t.
    ArtRng rng(3000);
    if (cell < 5) {
        double t = cell / 4.0;
        glow(cr, cx, cy, 50 + 20 * t, ice, 0.25 + 0.3 * t);
        for (int i = 0; i < 16; i++) {
            // Over cells 0 to 4 (t = 0 to 1 by quarters) the angles turn 1.5 rad and the distances
            // halve, so a twinkle 80 px out ends at 40 px.
            double a = rng.uniform() * 2 * PI + t * 1.5, d = rng.range(30, 80) * (1 - t * 0.5);
            twinkle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, rng.range(4, 8), ice,
                    0.5 + 0.5 * t);
        }
        return;
    }
    // Cells 5 to 14 give t = 0 to 1 in ninths; cell 10 gives t ≈ 0.556, just before shatter starts
    // at 0.58.
    double t = (cell - 5) / 9.0;
    double converge = smooth(0.0, 0.3, t), form = smooth(0.18, 0.42, t);
    double shatter = smooth(0.58, 0.9, t), gone = smooth(0.78, 1.0, t);
    glow(cr, cx, cy, 80, ice, 0.25 * (1 - gone));
    // Incoming shards.
    if (converge < 1 || t < 0.35) {
        for (int i = 0; i < 10; i++) {
            double a = i * 2 * PI / 10 + 0.3;
            // Shards close in from 103 px to 18 px as converge reaches 1, then fade out between t
            // = 0.25 and 0.36.
            double d = 85 * (1 - converge) + 18;
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8;
            double in = 0.9 * (1 - smooth(0.25, 0.36, t));
            spark(cr, x - std::cos(a) * 6, y - std::sin(a) * 5, a + PI, -26, ice, in * 0.6, 2);
            crystal(cr, x, y, a + PI, 26, 9, in);
        }
    }
    over_mode(cr);
    // The cluster bursting up from the ground, then breaking.
    if (form > 0 && shatter < 1) {
        // Rows hold the angle in degrees (negative is up the screen), the length and the width;
        // all spikes share a root 26 px below cy.
        static const double SPIKES[9][3] = {{-90, 70, 16}, {-120, 52, 13}, {-60, 56, 13},
                                            {-145, 40, 11}, {-35, 42, 11}, {-105, 34, 10},
                                            {-75, 36, 10},  {-165, 26, 9},  {-15, 28, 9}};
        for (const auto& sp : SPIKES) {
            crystal(cr, cx, cy + 26, deg(sp[0]), sp[1] * form * 1.3, sp[2] * 1.3, 1 - shatter);
        }
    }
    // Flying fragments.
    if (shatter > 0) {
        for (int i = 0; i < 22; i++) {
            double a = rng.range(-PI, 0.3), v = rng.range(30, 90);
            double d = v * shatter;
            // Fragments fall by shatter² × 30, so they have dropped 30 px once shatter is 1.
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + shatter * shatter * 30;
            crystal(cr, x, y, a + shatter * rng.range(-4, 4), rng.range(6, 12), rng.range(3, 5),
                    (1 - gone) * 0.95);
        }
    }
    add_mode(cr);
    // The flash peaks at 0.8 for t = 0.5; cells 9 and 10 both get about 0.58.
    if (t > 0.4 && t < 0.65) twinkle(cr, cx + 8, cy - 40, 36, ice, 0.8 - std::fabs(t - 0.5) * 4);
    // Mist and glitter at the end.
    for (int i = 0; i < 14; i++) {
        double x = cx + rng.range(-70, 70), y = cy + rng.range(-40, 40) - gone * 20;
        twinkle(cr, x, y, rng.range(3, 7), ice, smooth(0.5, 0.7, t) * (1 - gone * 0.85));
    }
}
