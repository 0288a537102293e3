// The five battle places (grassland, forest, riverside, mountain pass, castle) and the foreground
// that frames each, in every light.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "background_art.h"
#include "char_draw.h"

namespace {

// The river crosses the foreground below the fighters, mirroring the sky.
void river(cairo_t* cr, ArtRng& rng, Light light, int w) {
    // The water band lies between a wavy top near y=392 and a wavy bottom near y=440. The top edge
    // is traced left to right and the bottom edge right to left, so the two form one closed shape.
    const Lighting& L = LIGHTS[light];
    double y0 = 392, y1 = 440;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y0);
    for (int x = 0; x <= w; x += 10) cairo_line_to(cr, x, y0 + 6 * std::sin(x * 0.012));
    for (int x = w; x >= 0; x -= 10) cairo_line_to(cr, x, y1 + 8 * std::sin(x * 0.009 + 1));
    cairo_close_path(cr);
    // The water takes its colours from the sky of this light, blended toward fixed blues.
    vertical_gradient(cr, y0, y1 + 8, mix(L.sky_horizon, {0.2, 0.35, 0.5}, 0.4),
                      mix(L.sky_top, {0.1, 0.2, 0.3}, 0.3));
    // fill_preserve keeps the shape so the same outline can be stroked as the bank edge.
    cairo_fill_preserve(cr);
    set(cr, lit({0.35, 0.30, 0.22}, L, 0), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // There are 80 short horizontal glints, kept at least 6 px below the top edge so they stay
    // inside the water.
    for (int i = 0; i < 80; i++) {
        double x = rng.range(0, w), y = rng.range(y0 + 6, y1);
        set(cr, mix(L.sky_horizon, {1, 1, 1}, 0.4), rng.range(0.25, 0.6));
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(6, 20), y);
        cairo_stroke(cr);
    }
    // Reeds along the near bank.
    for (int i = 0; i < 40; i++) {
        // Reeds are rooted 6 to 14 px below the water's lower edge and stand 12 to 24 px tall.
        double x = rng.range(0, w), y = y1 + rng.range(6, 14);
        set(cr, lit({0.35, 0.45, 0.2}, L, 0));
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-4, 4), y - rng.range(12, 24));
        cairo_stroke(cr);
    }
}

// The castle's colours in the light of its picture.
struct CastleStone {
    // The three colours are computed once per picture so the wall, towers and gate share one
    // lighting.
    Rgb stone, stone_dark, roof;
};

// The curtain wall from wall_top down, crenellated and faintly coursed.
void castle_wall(cairo_t* cr, const CastleStone& c, int w, double wall_top) {
    const Rgb stone = c.stone, stone_dark = c.stone_dark;
    // The wall runs 6 px past GROUND_Y, while its gradient ends at GROUND_Y, so the last 6 px take
    // the dark colour.
    cairo_rectangle(cr, 0, wall_top, w, GROUND_Y + 6 - wall_top);
    vertical_gradient(cr, wall_top, GROUND_Y, stone, stone_dark);
    cairo_fill(cr);
    set(cr, stone);
    // Merlons are 10 px wide and 9 px tall every 18 px, which leaves 8 px gaps. All of them are
    // filled in one call.
    for (double x = 0; x < w; x += 18) {
        cairo_rectangle(cr, x, wall_top - 9, 10, 9);
    }
    cairo_fill(cr);
    // Masonry lines, faint so the middle of the picture stays calm.
    set(cr, scale(stone_dark, 0.8), 0.35);
    cairo_set_line_width(cr, 1);
    // Courses run every 10 px. Vertical joints run every 22 px, shifted by 11 on odd rows to give
    // a running bond. The first row is row 1, so it starts at 11. All the lines go out in the
    // single stroke below.
    for (double y = wall_top + 10; y < GROUND_Y; y += 10) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        int row = int((y - wall_top) / 10);
        for (double x = (row % 2) * 11; x < w; x += 22) {
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 10);
        }
    }
    cairo_stroke(cr);
}

// A tower at tx with a pointed roof, a pennant and a window that glows at night.
void castle_tower(cairo_t* cr, const CastleStone& c, Light light, double tx, double wall_top) {
    const Lighting& L = LIGHTS[light];
    const Rgb stone = c.stone, stone_dark = c.stone_dark, roof = c.roof;
    // The tower is 46 px wide and stands 60 px above the wall top. Like the wall, its body reaches
    // GROUND_Y+6.
    double tw = 46, top = wall_top - 60;
    cairo_rectangle(cr, tx - tw / 2, top, tw, GROUND_Y + 6 - top);
    vertical_gradient(cr, top, GROUND_Y, stone, stone_dark);
    cairo_fill(cr);
    set(cr, scale(stone_dark, 0.7), 0.6);
    // A 10 px strip down the right side shades the tower away from the light.
    cairo_rectangle(cr, tx + tw / 2 - 10, top, 10, GROUND_Y + 6 - top);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The roof overhangs the tower by 6 px on each side and peaks 46 px above its top. The pole
    // adds 16 px more, and the pennant points right from its tip.
    cairo_move_to(cr, tx - tw / 2 - 6, top);
    cairo_line_to(cr, tx, top - 46);
    cairo_line_to(cr, tx + tw / 2 + 6, top);
    cairo_close_path(cr);
    set(cr, roof);
    cairo_fill(cr);
    // Banner pole and a small pennant.
    set(cr, scale(roof, 0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, tx, top - 46);
    cairo_line_to(cr, tx, top - 62);
    cairo_stroke(cr);
    cairo_move_to(cr, tx, top - 62);
    cairo_line_to(cr, tx + 14, top - 58);
    cairo_line_to(cr, tx, top - 54);
    set(cr, lit({0.2, 0.3, 0.7}, L, 0.3));
    cairo_fill(cr);
    // A window that glows at night.
    bool glow = light >= LIGHT_NIGHT || light == LIGHT_DUSK;
    Rgb win = glow ? (light == LIGHT_HELL ? Rgb{1, 0.3, 0.1} : Rgb{1, 0.8, 0.4})
                   : Rgb{0.12, 0.1, 0.1};
    if (glow) soft_disc(cr, tx, top + 24, 16, win, 0.5);
    set(cr, win);
    cairo_rectangle(cr, tx - 4, top + 16, 8, 14);
    cairo_fill(cr);
}

// The gate at gate_x: a dark arch with a portcullis.
void castle_gate(cairo_t* cr, const CastleStone& c, const Lighting& L, double gate_x) {
    const Rgb stone_dark = c.stone_dark;
    // The gate is 56 px wide and 58 px tall, standing on GROUND_Y+6. The top is a semicircle of
    // radius 28. In cairo's y-down space, an arc from PI to 2*PI passes over the top.
    double gw = 56, gh = 58;
    cairo_new_path(cr);
    cairo_move_to(cr, gate_x - gw / 2, GROUND_Y + 6);
    cairo_line_to(cr, gate_x - gw / 2, GROUND_Y + 6 - gh + gw / 2);
    cairo_arc(cr, gate_x, GROUND_Y + 6 - gh + gw / 2, gw / 2, PI, 2 * PI);
    cairo_line_to(cr, gate_x + gw / 2, GROUND_Y + 6);
    cairo_close_path(cr);
    set(cr, lit({0.08, 0.06, 0.06}, L, 0.3));
    // The opening is kept for a 5 px stone_dark frame. The portcullis bars then go out as one
    // stroke.
    cairo_fill_preserve(cr);
    set(cr, stone_dark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    set(cr, lit({0.3, 0.28, 0.26}, L, 0.3), 0.8);
    cairo_set_line_width(cr, 2);
    // Vertical bars are 9 px apart and horizontal bars 10 px apart. Both stop short of the sides
    // and bottom of the opening.
    for (double x = gate_x - gw / 2 + 7; x < gate_x + gw / 2; x += 9) {
        cairo_move_to(cr, x, GROUND_Y - gh + 12);
        cairo_line_to(cr, x, GROUND_Y - 10);
    }
    for (double y = GROUND_Y - gh + 20; y < GROUND_Y - 8; y += 10) {
        cairo_move_to(cr, gate_x - gw / 2 + 3, y);
        cairo_line_to(cr, gate_x + gw / 2 - 3, y);
    }
    cairo_stroke(cr);
}

// Meadow flowers scattered over the near grass.
void meadow_flowers(cairo_t* cr, ArtRng& rng, const Lighting& L, int w) {
    // Flower colours cycle through the three petal colours by index. Flowers start 30 px below
    // GROUND_Y, and their radius grows with depth: 1.53 px at GROUND_Y+30 and 2.53 px at
    // GROUND_Y+120.
    for (int i = 0; i < 60; i++) {
        // Meadow flowers.
        double x = rng.range(0, w), y = rng.range(GROUND_Y + 30, FIELD_H);
        const Rgb PETALS[3] = {{1, 0.95, 0.9}, {0.95, 0.5, 0.6}, {0.7, 0.6, 1}};
        set(cr, lit(PETALS[i % 3], L, 0), 0.85);
        cairo_arc(cr, x, y, 1.2 + (y - GROUND_Y) / 90, 0, 2 * PI);
        cairo_fill(cr);
    }
}

// Hell: glowing cracks in the near ground and embers rising everywhere.
void hell_ground(cairo_t* cr, ArtRng& rng, int w) {
    // Each of the 14 cracks spans 20 to 60 px in five jittered steps. It is stroked twice on the
    // same path: a wide dim orange pass, kept by stroke_preserve, then a thin bright core.
    for (int i = 0; i < 14; i++) {
        double x = rng.range(0, w), y = rng.range(GROUND_Y + 70, FIELD_H);
        double len = rng.range(20, 60);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int k = 1; k <= 5; k++)
            cairo_line_to(cr, x + len * k / 5, y + rng.range(-4, 4));
        // The round cap stays set on cr after this function returns.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set(cr, {1, 0.3, 0.05}, 0.35);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        set(cr, {1, 0.75, 0.3}, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The 120 embers may land anywhere on the picture, sky included.
    for (int i = 0; i < 120; i++) {
        double x = rng.range(0, w), y = rng.range(0, FIELD_H);
        soft_disc(cr, x, y, rng.range(2, 5), {1, 0.45, 0.1}, rng.range(0.3, 0.8));
    }
}

}  // namespace

void place_grassland(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    // There are two hill ridges: a farther, gentler one 40 px above the ground and a nearer one 22
    // px above. The nearer one gets a stronger rim.
    Ridge far_hills = make_ridge(rng, GROUND_Y - 40, 26, 0.3);
    ridge_layer(cr, far_hills, GROUND_Y + 6, lit({0.40, 0.58, 0.36}, L, 0.7),
                lit({0.40, 0.58, 0.32}, L, 0.6), L.rim, 0.2, w);
    Ridge mid = make_ridge(rng, GROUND_Y - 22, 20, 0.4);
    ridge_layer(cr, mid, GROUND_Y + 6, lit({0.42, 0.62, 0.30}, L, 0.5),
                lit({0.40, 0.60, 0.28}, L, 0.4), L.rim, 0.3, w);
    // A few distant lone trees on the hills.
    for (int i = 0; i < 5; i++) {
        double x = rng.range(20, w - 20);
        // Trees are planted 4 px below the near ridge line so their trunks sink into the hill.
        round_tree(cr, rng, x, mid.at(x) + 4, rng.range(26, 40), lit({0.18, 0.36, 0.16}, L, 0.45),
                   lit({0.45, 0.62, 0.28}, L, 0.4), lit({0.3, 0.22, 0.14}, L, 0.45));
    }
    Rgb grass_lit = lit({0.26, 0.48, 0.16}, L, 0);
    (void)grass_lit;
}

void place_forest(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    // Two bands of conifers: a hazy far wall and a darker nearer one.
    for (int band = 0; band < 2; band++) {
        // The far band passes 0.65 to lit and the near band 0.35. The near band's base is 2 px
        // higher, and its trees are taller (100 against 70, times 0.7 to 1.2) and spaced 6 px
        // wider.
        double depth = band == 0 ? 0.65 : 0.35;
        double base = GROUND_Y + 4 - band * 2;
        Rgb dark = lit(band == 0 ? Rgb{0.16, 0.32, 0.24} : Rgb{0.10, 0.24, 0.14}, L, depth);
        Rgb light_c = lit({0.35, 0.55, 0.35}, L, depth);
        // Trees start off the left edge and run past the right one, so the bands cover the whole
        // width. The random step makes the tree count vary between places.
        for (double x = -10; x < w + 20; x += rng.range(12, 24) + band * 6) {
            double h = (band == 0 ? 70 : 100) * rng.range(0.7, 1.2);
            conifer(cr, x, base, h, dark, light_c);
        }
    }
}

void place_riverside(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    Ridge bank = make_ridge(rng, GROUND_Y - 16, 14, 0.3);
    ridge_layer(cr, bank, GROUND_Y + 6, lit({0.35, 0.55, 0.32}, L, 0.55),
                lit({0.3, 0.5, 0.28}, L, 0.45), L.rim, 0.25, w);
    // Trees go 40 to 90 px apart along the bank, sunk 3 px into it.
    for (double x = 10; x < w; x += rng.range(40, 90)) {
        round_tree(cr, rng, x, bank.at(x) + 3, rng.range(20, 34), lit({0.2, 0.38, 0.22}, L, 0.5),
                   lit({0.45, 0.62, 0.35}, L, 0.45), lit({0.3, 0.24, 0.16}, L, 0.5));
    }
}

void place_pass(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    // A roughness of 0.9 keeps the upper octaves nearly as strong as the first, which gives a
    // jagged cliff line.
    Ridge cliffs = make_ridge(rng, GROUND_Y - 40, 36, 0.9);
    ridge_layer(cr, cliffs, GROUND_Y + 6, lit({0.50, 0.46, 0.42}, L, 0.45),
                lit({0.40, 0.37, 0.34}, L, 0.35), L.rim, 0.35, w);
    // Rock strata: short slanted strokes on the cliff face.
    for (int i = 0; i < 120; i++) {
        double x = rng.range(0, w);
        double top = cliffs.at(x);
        // Each stroke starts at least 4 px below the cliff line at its own x, so strata stay on
        // the rock face.
        double y = rng.range(top + 4, GROUND_Y);
        set(cr, lit({0.25, 0.23, 0.22}, L, 0.4), 0.35);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(6, 16), y + rng.range(-3, 3));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; i++) {
        double x = rng.range(20, w - 20);
        // The few small conifers stand 6 px into the cliff top, so they sit on the rock.
        conifer(cr, x, cliffs.at(x) + 6, rng.range(24, 36), lit({0.14, 0.26, 0.2}, L, 0.45),
                lit({0.3, 0.45, 0.35}, L, 0.45));
    }
}

void place_castle(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    // The three colours are stone, dark stone and roof.
    const CastleStone c = {lit({0.58, 0.56, 0.52}, L, 0.4), lit({0.40, 0.38, 0.36}, L, 0.4),
                           lit({0.45, 0.18, 0.16}, L, 0.4)};
    double wall_top = GROUND_Y - 70;
    double gate_x = w * 0.5;
    castle_wall(cr, c, w, wall_top);
    // Towers with pointed roofs.
    const double TOWERS[4] = {w * 0.12, gate_x - 70, gate_x + 70, w * 0.88};
    for (double tx : TOWERS) castle_tower(cr, c, light, tx, wall_top);
    castle_gate(cr, c, L, gate_x);
    (void)rng;
}

// Foreground: framing shapes at the bottom edge, kept below the fighters' feet.
void foreground(cairo_t* cr, ArtRng& rng, Light light, Place place, int w) {
    // The place decides the near dressing. The hell embers and night fireflies are added over any
    // place, except that the pass gets no fireflies.
    const Lighting& L = LIGHTS[light];
    switch (place) {
    case PLACE_GRASSLAND:
        grass_tufts(cr, rng, L, w, {0.28, 0.55, 0.18}, 70);
        meadow_flowers(cr, rng, L, w);
        break;
    case PLACE_FOREST:
        grass_tufts(cr, rng, L, w, {0.22, 0.38, 0.14}, 40);
        for (int i = 0; i < 8; i++)
            rock(cr, rng, rng.range(0, w), rng.range(GROUND_Y + 110, FIELD_H), rng.range(6, 14),
                 {0.42, 0.42, 0.38}, L);
        break;
    case PLACE_RIVERSIDE:
        river(cr, rng, light, w);
        for (int i = 0; i < 14; i++)
            rock(cr, rng, rng.range(0, w), rng.range(448, FIELD_H), rng.range(5, 11),
                 {0.55, 0.52, 0.48}, L);
        break;
    case PLACE_PASS:
        for (int i = 0; i < 18; i++)
            rock(cr, rng, rng.range(0, w), rng.range(GROUND_Y + 90, FIELD_H + 6),
                 rng.range(6, 20), {0.5, 0.47, 0.43}, L);
        break;
    case PLACE_CASTLE:
        grass_tufts(cr, rng, L, w, {0.3, 0.42, 0.2}, 18);
        break;
    }
    // These extra draws happen only in some lights and come after everything else this function
    // draws.
    if (light == LIGHT_HELL) hell_ground(cr, rng, w);
    if (light == LIGHT_NIGHT && place != PLACE_PASS) {
        for (int i = 0; i < 25; i++)  // fireflies
            soft_disc(cr, rng.range(0, w), rng.range(GROUND_Y - 40, FIELD_H - 20), 4,
                      {0.8, 1, 0.5}, 0.6);
    }
}
