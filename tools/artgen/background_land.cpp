// The sky and land every battle place shares: the sky with its clouds, moon and stars, the far
// mountains, the ground with its patches, path, bushes, grass and rocks.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "background_art.h"
#include "char_draw.h"

// Fills a rectangle the whole field high with a gradient from sky_top at y 0 to sky_horizon at
// `horizon`, then adds the light's sun or moon, stars and clouds. Every random value comes from
// `rng` in call order, so the same seed and light always give the same sky.
void sky(cairo_t* cr, ArtRng& rng, Light light, int w, double horizon) {
    const Lighting& L = LIGHTS[light];
    cairo_rectangle(cr, 0, 0, w, FIELD_H);
    vertical_gradient(cr, 0, horizon, L.sky_top, L.sky_horizon);
    cairo_fill(cr);
    switch (light) {
    case LIGHT_DAY:
        // Day sun: a wide faint glow, then a small bright core over it, at 82% of the width (x ≈
        // 640 on the 780-wide field) and 60 down.
        soft_disc(cr, w * 0.82, 60, 90, {1, 1, 0.9}, 0.55);
        soft_disc(cr, w * 0.82, 60, 26, {1, 1, 0.95}, 1);
        // Cloud centres stay 40 units inside each side, between y 40 and 150.
        for (int i = 0; i < 6; i++)
            cloud(cr, rng, rng.range(40, w - 40), rng.range(40, 150), rng.range(22, 40),
                  {1, 1, 1}, {0.72, 0.78, 0.9}, 0.85);
        break;
    case LIGHT_DUSK:
        // Dusk sun sits 40 above the horizon at 70% of the width, under a 220-radius orange glow.
        soft_disc(cr, w * 0.7, horizon - 40, 220, {1, 0.55, 0.25}, 0.5);
        soft_disc(cr, w * 0.7, horizon - 40, 34, {1, 0.85, 0.55}, 1);
        for (int i = 0; i < 7; i++)
            cloud(cr, rng, rng.range(20, w - 20), rng.range(50, 180), rng.range(18, 34),
                  {1.0, 0.62, 0.55}, {0.45, 0.28, 0.45}, 0.8);
        // Only 25 stars, all above y 70, the dark top of the dusk gradient.
        stars(cr, rng, w, 70, 25, {1, 0.95, 0.9});
        break;
    case LIGHT_NIGHT:
        // Stars are drawn before the moon, so the moon's disc covers any star behind it.
        stars(cr, rng, w, horizon - 30, 260, {0.9, 0.95, 1});
        soft_disc(cr, w * 0.2, 70, 110, {0.6, 0.7, 1}, 0.25);
        set(cr, {0.93, 0.95, 1});
        cairo_arc(cr, w * 0.2, 70, 22, 0, 2 * PI);
        cairo_fill(cr);
        // Two small greyish discs offset from the moon's centre make its markings.
        soft_disc(cr, w * 0.2 - 6, 65, 7, {0.7, 0.75, 0.86}, 0.6);
        soft_disc(cr, w * 0.2 + 8, 77, 5, {0.7, 0.75, 0.86}, 0.5);
        for (int i = 0; i < 4; i++)
            cloud(cr, rng, rng.range(20, w - 20), rng.range(90, 190), rng.range(20, 36),
                  {0.22, 0.26, 0.42}, {0.05, 0.07, 0.16}, 0.7);
        break;
    case LIGHT_HELL:
        // Stars are drawn before the red moon, so its disc covers them.
        stars(cr, rng, w, horizon - 60, 120, {1, 0.6, 0.5});
        soft_disc(cr, w * 0.5, 80, 180, {0.9, 0.1, 0.05}, 0.45);
        set(cr, {0.95, 0.22, 0.12});
        cairo_arc(cr, w * 0.5, 80, 36, 0, 2 * PI);
        cairo_fill(cr);
        soft_disc(cr, w * 0.5 + 12, 70, 11, {0.7, 0.1, 0.06}, 0.5);
        soft_disc(cr, w * 0.5 - 14, 90, 8, {0.7, 0.1, 0.06}, 0.45);
        soft_disc(cr, w * 0.5 - 8, 66, 5, {0.7, 0.1, 0.06}, 0.4);
        // Smoke banks low in the sky, kept off the moon's face.
        for (int i = 0; i < 8; i++) {
            double x = rng.range(0, w);
            // A smoke centre within 110 of the moon's x is pushed 110 further out on its own side.
            // On a 780-wide field the moon is at 390, so x = 400 becomes 510.
            if (std::fabs(x - w * 0.5) < 110) x += x < w * 0.5 ? -110 : 110;
            cloud(cr, rng, x, rng.range(120, 220), rng.range(22, 44), {0.35, 0.05, 0.05},
                  {0.1, 0.0, 0.02}, 0.75);
        }
        break;
    }
}

// Far mountains shared by every place; the pass makes them tall and snowy.
void far_mountains(cairo_t* cr, ArtRng& rng, Light light, Place place, int w) {
    const Lighting& L = LIGHTS[light];
    // Pass mountains are 80 high with their base 80 above GROUND_Y (176); other places are 50 high
    // with a base at 206.
    double height = place == PLACE_PASS ? 80 : 50;
    Ridge r = make_ridge(rng, GROUND_Y - (place == PLACE_PASS ? 80 : 50), height, 0.7);
    Rgb rock = place == PLACE_PASS ? Rgb{0.45, 0.48, 0.58} : Rgb{0.40, 0.50, 0.62};
    // The land reaches 4 past GROUND_Y, where the ground rectangle starts, so no sky shows between
    // them. The bottom colour fades more (depth 0.9) than the top (0.75).
    ridge_layer(cr, r, GROUND_Y + 4, lit(rock, L, 0.75), lit(scale(rock, 0.9), L, 0.9), L.rim,
                0.15, w);
    if (place == PLACE_PASS) {
        // Snow on the peaks: the ridge redrawn, clipped to the top band.
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, FIELD_H);
        for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, r.at(x));
        cairo_line_to(cr, w, FIELD_H);
        cairo_close_path(cr);
        cairo_clip(cr);
        // One smooth shape from the ridge down to a wavy snow line: the higher the peak, the
        // deeper its cap, thinning to nothing at the snow line's height.
        const double snow_line = GROUND_Y - 118;
        auto cap_bottom = [&](double x) {
            const double top = r.at(x);
            const double depth = std::max(0.0, snow_line - top);
            return top + depth * (0.6 + 0.08 * std::sin(x * 0.11) + 0.05 * std::sin(x * 0.37));
        };
        cairo_new_path(cr);
        // The top edge runs left to right along the ridge and back right to left along the cap
        // bottom, forming one closed shape.
        for (double x = 0; x <= w; x += 1) cairo_line_to(cr, x, r.at(x));
        for (double x = w; x >= 0; x -= 1) cairo_line_to(cr, x, cap_bottom(x));
        cairo_close_path(cr);
        set(cr, lit({0.95, 0.97, 1}, L, 0.6), 0.85);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

void ground(cairo_t* cr, ArtRng& rng, Light light, Place place, int w) {
    const Lighting& L = LIGHTS[light];
    struct GroundLook {
        Rgb far_col, near_col, speck;
    };
    // Indexed by Place, so the rows must keep the enum's order.
    const GroundLook LOOKS[5] = {
        {{0.45, 0.68, 0.30}, {0.26, 0.48, 0.16}, {0.55, 0.78, 0.35}},  // grassland
        {{0.36, 0.46, 0.22}, {0.24, 0.30, 0.14}, {0.45, 0.38, 0.22}},  // forest floor
        {{0.52, 0.66, 0.36}, {0.50, 0.45, 0.34}, {0.70, 0.66, 0.58}},  // riverside
        {{0.55, 0.52, 0.46}, {0.38, 0.34, 0.30}, {0.62, 0.58, 0.52}},  // mountain pass
        {{0.58, 0.56, 0.50}, {0.42, 0.40, 0.36}, {0.30, 0.28, 0.26}},  // castle gate
    };
    const GroundLook& g = LOOKS[place];
    cairo_rectangle(cr, 0, GROUND_Y, w, FIELD_H - GROUND_Y);
    // Far colour at depth 0.35 blends down to the unfaded near colour at the bottom.
    vertical_gradient(cr, GROUND_Y, FIELD_H, lit(g.far_col, L, 0.35), lit(g.near_col, L, 0));
    cairo_fill(cr);
    // Short strokes, sparse near the horizon and denser toward the viewer, like brush marks.
    for (int i = 0; i < 900; i++) {
        // The power 0.7 pulls t toward 1: u = 0.5 gives t ≈ 0.62, so most strokes land low, where
        // they are also longer, wider and more opaque.
        double t = std::pow(rng.uniform(), 0.7);
        double y = GROUND_Y + 4 + t * (FIELD_H - GROUND_Y);
        // X runs 10 past each side, so the edges are as dense as the middle.
        double x = rng.range(-10, w + 10);
        double len = 3 + t * 14;
        Rgb c = rng.uniform() < 0.5 ? g.speck : scale(g.near_col, 0.75);
        set(cr, lit(c, L, 0.3 * (1 - t)), 0.35 + 0.3 * t);
        cairo_set_line_width(cr, 0.8 + t * 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x, y);
        // Grassland and forest, the enum values up to PLACE_FOREST, get upright blades; the other
        // places get flat streaks.
        if (place <= PLACE_FOREST) cairo_line_to(cr, x + rng.range(-2, 2), y - len * 0.6);
        else cairo_line_to(cr, x + len, y + rng.range(-0.5, 0.5));
        cairo_stroke(cr);
    }
    if (place == PLACE_CASTLE) {
        // Paving stones in rows that widen toward the viewer.
        set(cr, lit({0.28, 0.27, 0.25}, L, 0.2), 0.5);
        cairo_set_line_width(cr, 1.2);
        double y = GROUND_Y + 8;
        int row = 0;
        while (y < FIELD_H) {
            // Rows deepen 0.12 per unit below GROUND_Y. The first row, at y 264, is 6.96 deep,
            // with joints 2.6 times that apart.
            double hgt = 6 + (y - GROUND_Y) * 0.12;
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
            double step = hgt * 2.6;
            // Odd rows start half a step in, staggering the joints like brickwork.
            for (double x = (row % 2) * step * 0.5; x < w; x += step) {
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x, y + hgt);
            }
            cairo_stroke(cr);
            y += hgt;
            row++;
        }
    }
}

// Broad soft patches of light and shade on the ground, like cloud shadows and sunlit swathes.
void ground_patches(cairo_t* cr, ArtRng& rng, const Lighting& L, int w) {
    for (int i = 0; i < 14; i++) {
        double y = rng.range(GROUND_Y + 20, FIELD_H);
        // t runs 0 at GROUND_Y to 1 at the bottom, so patch width grows from 60 to 200 toward the
        // viewer.
        double t = (y - GROUND_Y) / (FIELD_H - GROUND_Y);
        double rx = 60 + 140 * t;
        // Even indices give light patches and odd ones shadows, seven of each.
        bool light_patch = i % 2 == 0;
        Rgb c = light_patch ? mix(L.rim, {1, 1, 1}, 0.2) : Rgb{0, 0, 0};
        soft_ellipse(cr, rng.range(0, w), y, rx, 0.18, c, light_patch ? 0.10 : 0.16);
    }
}

// A trodden path from the near edge winding back to the horizon.
void dirt_path(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb dirt) {
    // The path starts at 55–75% of the width on the horizon and ends at 20–35% at the bottom edge.
    double far_x = w * rng.range(0.55, 0.75), near_x = w * rng.range(0.2, 0.35);
    auto centre = [&](double t) {  // t: 0 at the horizon, 1 at the bottom edge
        // At t = 0 this is far_x. At t = 1 it is near_x − 40, since sin(1.5π) = −1; the sine adds
        // the bend between.
        return far_x + (near_x - far_x) * t * t + 40 * std::sin(t * PI * 1.5) * t;
    };
    // Half-width grows from 4 at the horizon to 94 at the bottom.
    auto half = [&](double t) { return 4 + 90 * t * t; };
    cairo_new_path(cr);
    // The left edge runs top to bottom and the right edge back up, closing the outline.
    for (int i = 0; i <= 40; i++) {
        double t = i / 40.0;
        cairo_line_to(cr, centre(t) - half(t), GROUND_Y + 2 + t * (FIELD_H - GROUND_Y));
    }
    for (int i = 40; i >= 0; i--) {
        double t = i / 40.0;
        cairo_line_to(cr, centre(t) + half(t), GROUND_Y + 2 + t * (FIELD_H - GROUND_Y));
    }
    cairo_close_path(cr);
    vertical_gradient(cr, GROUND_Y, FIELD_H, lit(dirt, L, 0.35), lit(scale(dirt, 0.8), L, 0), 0.85, 1);
    cairo_fill(cr);
    // Wheel ruts and pebbles.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; i++) {
            double t = i / 40.0;
            cairo_line_to(cr, centre(t) + side * half(t) * 0.45, GROUND_Y + 2 + t * (FIELD_H - GROUND_Y));
        }
        set(cr, lit(scale(dirt, 0.6), L, 0), 0.4);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 60; i++) {
        // The square root favours larger t, so pebbles gather and grow (radius 0.6 to 2.6) toward
        // the near end.
        double t = std::sqrt(rng.uniform());
        double x = centre(t) + rng.range(-1, 1) * half(t) * 0.9;
        double y = GROUND_Y + 2 + t * (FIELD_H - GROUND_Y);
        set(cr, lit(mix(dirt, {1, 1, 1}, 0.3), L, 0), 0.6);
        cairo_arc(cr, x, y, 0.6 + 2 * t, 0, 2 * PI);
        cairo_fill(cr);
    }
}

// Bushes at the bottom corners frame the field without reaching the fighters.
void corner_bushes(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb leaf) {
    // The middle spot is at a fixed 600 rather than a fraction of w; the outer two hug the left
    // and right edges.
    const double SPOTS[3] = {-20, 600, w - 30.0};
    for (double bx : SPOTS) {
        // Dark mass first, then leaf clusters lit from the upper left.
        for (int i = 0; i < 8; i++) {
            // Eight dark circles, up to 26 above the bottom, form the bush's shaded body before
            // the leaves.
            double x = bx + rng.range(0, 90), y = FIELD_H - rng.range(0, 26);
            set(cr, lit(scale(leaf, 0.6), L, 0));
            cairo_arc(cr, x, y, rng.range(16, 26), 0, 2 * PI);
            cairo_fill(cr);
        }
        for (int i = 0; i < 26; i++) {
            double x = bx + rng.range(-5, 95), y = FIELD_H - rng.range(4, 40);
            double r = rng.range(5, 9);
            set(cr, lit(mix(leaf, {0.9, 1, 0.6}, rng.range(0, 0.35)), L, 0), 0.9);
            cairo_arc(cr, x, y, r, 0, 2 * PI);
            cairo_fill(cr);
            // Highlight offset up and left of each leaf cluster.
            soft_disc(cr, x - r * 0.35, y - r * 0.4, r * 0.6, lit({0.9, 1, 0.7}, L, 0), 0.35);
        }
    }
}

void grass_tufts(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb c, int count) {
    for (int i = 0; i < count; i++) {
        // Y may reach 5 past the bottom edge, where only blade tips show. T then slightly exceeds
        // 1; the lowest start, GROUND_Y + 60, gives t ≈ 0.27 and a height ≈ 10.
        double x = rng.range(0, w), y = rng.range(GROUND_Y + 60, FIELD_H + 5);
        double t = (y - GROUND_Y) / (FIELD_H - GROUND_Y);
        double h = 6 + 16 * t;
        cairo_set_line_width(cr, 1 + t);
        for (int b = 0; b < 6; b++) {
            double lean = rng.range(-0.6, 0.6);
            set(cr, lit(mix(c, {0.8, 0.9, 0.5}, rng.uniform() * 0.3), L, 0), 0.9);
            // Six blades 1.5 apart; each curve rises straight, then bends sideways by lean × h at
            // its tip.
            cairo_move_to(cr, x + b * 1.5, y);
            cairo_curve_to(cr, x + b * 1.5, y - h * 0.5, x + b * 1.5 + lean * h * 0.5, y - h * 0.8,
                           x + b * 1.5 + lean * h, y - h);
            cairo_stroke(cr);
        }
    }
}

void rock(cairo_t* cr, ArtRng& rng, double x, double y, double s, Rgb c, const Lighting& L) {
    cairo_new_path(cr);
    int n = 7;
    for (int i = 0; i < n; i++) {
        // Angles run from π to 2π, so the seven points trace only the upper half of an ellipse
        // (1.3 wide, 0.9 tall). Closing the path draws the flat base at y.
        double a = PI + PI * i / (n - 1);
        double rr = s * rng.range(0.75, 1.1);
        cairo_line_to(cr, x + std::cos(a) * rr * 1.3, y + std::sin(a) * rr * 0.9);
    }
    cairo_close_path(cr);
    // Gradient from the rock's top (y − s) to its base, lighter above and darker below.
    vertical_gradient(cr, y - s, y, lit(mix(c, {1, 1, 1}, 0.25), L, 0), lit(scale(c, 0.6), L, 0));
    cairo_fill(cr);
}
