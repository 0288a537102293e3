// The thunder sheet: a charging orb, crackling arcs, a twin strike and the bolt from the sky.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art_common.h"
#include "char_draw.h"
#include "effect_art.h"

namespace {

// One frame of the thunder sheet: frame f of its row, bolts in colour c, flashes in y, the
// target at (cx, cy).
struct Thunder {
    int f;
    Rgb c, y;
    double cx, cy;
};

// A ball of lightning gathering, crackling outwards.
void thunder_gather(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c;
    const double cx = t.cx;
    double k = (f + 1) / 5.0;
    glow(cr, cx, MID, 30 + 30 * k, c, 0.4 + 0.4 * k);
    glow(cr, cx, MID, 12 + 8 * k, {1, 1, 1}, 0.9);
    for (int i = 0; i < 3 + f; i++) {
        double a = rng.uniform() * 2 * PI, d = 22 + 18 * k;
        bolt(cr, rng, cx, MID, cx + std::cos(a) * d, MID + std::sin(a) * d, 14, 1.2, c, 0.9, 0);
    }
}

// Arcs leaping round a ring.
void thunder_arcs(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c;
    const double cx = t.cx;
    glow(cr, cx, MID, 50, c, 0.3);
    for (int i = 0; i < 4; i++) {
        double a0 = rng.uniform() * 2 * PI, a1 = a0 + rng.range(1, 2.5);
        bolt(cr, rng, cx + std::cos(a0) * 60, MID + std::sin(a0) * 60, cx + std::cos(a1) * 60,
             MID + std::sin(a1) * 60, 18, 1.3, c, 0.9 - f * 0.12, 1);
    }
}

// Two bolts converging on the target.
void thunder_pair(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c, y = t.y;
    const double cx = t.cx, cy = t.cy;
    static const double A[5] = {0.4, 1.0, 0.8, 0.45, 0.15};
    for (int k = -1; k <= 1; k += 2)
        bolt(cr, rng, cx + k * 40, 4, cx + k * 20, cy + 30, 22, 2.2, c, A[f], 2);
    glow(cr, cx, cy + 30, 60, y, 0.5 * A[f]);
}

// The full strike.
void thunder_strike(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c, y = t.y;
    const double cx = t.cx, cy = t.cy;
    // Gathering glow, strike with a white flash, the strike again with branches, flicker,
    // afterglow.
    static const double BOLT[5] = {0.0, 1.0, 0.9, 0.5, 0.0};
    static const double FLASH[5] = {0.2, 1.0, 0.6, 0.3, 0.12};
    glow(cr, cx, 10, 40, c, 0.6 * (f <= 2 ? 1 : 0.4));
    glow(cr, cx, cy, 95, c, 0.45 * FLASH[f]);
    if (BOLT[f] > 0) {
        bolt(cr, rng, cx + rng.range(-20, 20), 2, cx, cy, 24, f == 1 ? 3.4 : 2.6, c, BOLT[f],
             f == 2 ? 4 : 2);
    }
    if (f >= 1) {
        glow(cr, cx, cy, 30 * FLASH[f] + 8, y, 0.75 * FLASH[f]);
        ring(cr, cx, cy + 6, 12 + f * 12, 0.35, 2, c, 0.8 - f * 0.18);
        for (int i = 0; i < 14; i++) {
            double a = rng.uniform() * 2 * PI, d = 10 + f * 14 * rng.range(0.5, 1.0);
            spark(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7, a, 7, y,
                  1.0 - f * 0.2, 1.2);
        }
    } else {
        // A faint leader reaching down from the sky, and the target crackling.
        bolt(cr, rng, cx + 10, 2, cx - 6, cy - 40, 26, 1.2, c, 0.45, 1);
        for (int i = 0; i < 6; i++) {
            double a = rng.uniform() * 2 * PI;
            bolt(cr, rng, cx, cy, cx + std::cos(a) * 16, cy + std::sin(a) * 16, 10, 1, c, 0.8, 0);
        }
    }
}

using ThunderRow = void (*)(cairo_t*, ArtRng&, const Thunder&);
// The drawer of each row of the sheet.
const ThunderRow THUNDER_ROWS[] = {thunder_gather, thunder_arcs, thunder_pair, thunder_strike};

}  // namespace

// Thunder. Rows 0-2: a charging orb, crackling arcs and a twin strike; row 3 (played) a bolt
// from the sky onto the target.
void draw_thunder(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    Rgb c = rgb8(170, 190, 255), y = rgb8(255, 250, 160);
    double cx = MID, cy = MID + 20;
    ArtRng rng(4000 + cell);
    THUNDER_ROWS[std::min(row, 3)](cr, rng, Thunder{f, c, y, cx, cy});
}
