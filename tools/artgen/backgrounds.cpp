// The battle backgrounds (five places, each in four lights: day, dusk, night and the hellish
// red night of the last stage), the title picture and the credits picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "char_draw.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int FIELD_W = 780, FIELD_H = 480;
constexpr double GROUND_Y = 256;  // where the far ground meets the hills; fighters stand below

Rgb mul(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

enum Light { LIGHT_DAY, LIGHT_DUSK, LIGHT_NIGHT, LIGHT_HELL };
enum Place { PLACE_GRASSLAND, PLACE_FOREST, PLACE_RIVERSIDE, PLACE_PASS, PLACE_CASTLE };

// The sky and how it colours everything under it.
struct Lighting {
    Rgb sky_top, sky_horizon;
    Rgb tint;       // multiplies the daylight colour of every object
    Rgb rim;        // light catching the tops of hills and trees
    double haze;    // how strongly distance fades into the horizon colour
};
constexpr Lighting LIGHTS[4] = {
    {{0.27, 0.52, 0.88}, {0.80, 0.89, 0.97}, {1.00, 1.00, 1.00}, {1.00, 0.98, 0.85}, 0.55},
    {{0.22, 0.18, 0.42}, {0.98, 0.60, 0.34}, {0.80, 0.58, 0.52}, {1.00, 0.70, 0.40}, 0.50},
    {{0.02, 0.04, 0.12}, {0.10, 0.15, 0.30}, {0.26, 0.32, 0.50}, {0.55, 0.65, 0.90}, 0.45},
    {{0.06, 0.00, 0.02}, {0.58, 0.09, 0.04}, {0.40, 0.15, 0.13}, {1.00, 0.35, 0.15}, 0.35},
};

// Daylight colour of a thing, lit by `light` and faded by distance (0 near, 1 far).
Rgb lit(Rgb day, const Lighting& L, double depth) {
    Rgb c = mul(day, L.tint);
    return mix(c, L.sky_horizon, depth * L.haze);
}

void set(cairo_t* cr, Rgb c, double a = 1) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

void vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a0 = 1,
                       double a1 = 1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void soft_disc(cairo_t* cr, double x, double y, double r, Rgb c, double a) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, a);
    cairo_pattern_add_color_stop_rgba(p, 0.5, c.r, c.g, c.b, a * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A ridge: the height above `base` at x, from a few sines with random phases.
struct Ridge {
    double base, amp[4], freq[4], phase[4];
    double at(double x) const {
        double h = 0;
        for (int i = 0; i < 4; i++) h += amp[i] * std::sin(x * freq[i] + phase[i]);
        return base - std::fabs(h) * 0.35 - h * 0.65;
    }
};
Ridge make_ridge(ArtRng& rng, double base, double height, double roughness) {
    Ridge r{};
    r.base = base;
    for (int i = 0; i < 4; i++) {
        r.amp[i] = height / double(1 << i) * (i == 0 ? 1.0 : roughness);
        r.freq[i] = (0.004 + 0.003 * rng.uniform()) * double(1 << (i * 2)) * (i ? 0.55 : 1);
        r.phase[i] = rng.range(0, 2 * PI);
    }
    return r;
}

// Fills the land under a ridge down to `bottom`, lit from above with a rim of light.
void ridge_layer(cairo_t* cr, const Ridge& r, double bottom, Rgb top_col, Rgb bottom_col,
                 Rgb rim, double rim_alpha, int w) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, bottom);
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, r.at(x));
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    double ytop = r.base - 200;
    vertical_gradient(cr, ytop, bottom, top_col, bottom_col);
    cairo_fill(cr);
    if (rim_alpha > 0) {
        cairo_new_path(cr);
        for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, r.at(x) + 1);
        set(cr, rim, rim_alpha);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// An elliptical soft blob: a soft disc squashed vertically by `squash`.
void soft_ellipse(cairo_t* cr, double x, double y, double rx, double squash, Rgb c, double a) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, squash);
    soft_disc(cr, 0, 0, rx, c, a);
    cairo_restore(cr);
}

// A cumulus: a flat shaded base and billows heaped on it, brightest at the top left.
void cloud(cairo_t* cr, ArtRng& rng, double x, double y, double size, Rgb c, Rgb shade, double a) {
    double width = size * rng.range(2.2, 3.4);
    soft_ellipse(cr, x, y + size * 0.25, width, 0.22, shade, a * 0.9);
    int puffs = 10 + int(rng.uniform() * 6);
    struct Puff {
        double x, y, r;
    } p[16];
    for (int i = 0; i < puffs; i++) {
        double t = rng.range(-1, 1);
        double r = size * (0.55 - 0.3 * std::fabs(t)) * rng.range(0.8, 1.2);
        p[i] = {x + t * width * 0.75, y - r * 0.35 - (1 - std::fabs(t)) * size * 0.25, r};
    }
    for (int i = 0; i < puffs; i++) soft_disc(cr, p[i].x, p[i].y + p[i].r * 0.2, p[i].r * 1.35, shade, a * 0.55);
    for (int i = 0; i < puffs; i++) soft_disc(cr, p[i].x, p[i].y, p[i].r * 1.2, mix(c, shade, 0.25), a);
    for (int i = 0; i < puffs; i++)
        soft_disc(cr, p[i].x - p[i].r * 0.25, p[i].y - p[i].r * 0.3, p[i].r * 0.8, c, a * 0.9);
}

void conifer(cairo_t* cr, double x, double base, double h, Rgb dark, Rgb light) {
    double w = h * 0.38;
    // Trunk, then three tiers, each lit on its left.
    set(cr, scale(dark, 0.6));
    cairo_rectangle(cr, x - w * 0.06, base - h * 0.15, w * 0.12, h * 0.15);
    cairo_fill(cr);
    for (int t = 0; t < 3; t++) {
        double ty = base - h * 0.12 - t * h * 0.26;
        double tw = w * (1.0 - t * 0.25);
        double th = h * 0.42;
        cairo_new_path(cr);
        cairo_move_to(cr, x - tw, ty);
        cairo_line_to(cr, x, ty - th);
        cairo_line_to(cr, x + tw, ty);
        cairo_close_path(cr);
        set(cr, dark);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_move_to(cr, x - tw, ty);
        cairo_line_to(cr, x, ty - th);
        cairo_line_to(cr, x - tw * 0.15, ty);
        cairo_close_path(cr);
        set(cr, light, 0.55);
        cairo_fill(cr);
    }
}

void round_tree(cairo_t* cr, ArtRng& rng, double x, double base, double h, Rgb dark, Rgb light,
                Rgb trunk) {
    set(cr, trunk);
    cairo_new_path(cr);
    cairo_move_to(cr, x - h * 0.05, base);
    cairo_line_to(cr, x - h * 0.03, base - h * 0.5);
    cairo_line_to(cr, x + h * 0.03, base - h * 0.5);
    cairo_line_to(cr, x + h * 0.06, base);
    cairo_close_path(cr);
    cairo_fill(cr);
    double cy = base - h * 0.62, r = h * 0.34;
    for (int i = 0; i < 9; i++) {
        double px = x + rng.range(-1, 1) * r * 0.8, py = cy + rng.range(-1, 0.7) * r * 0.7;
        double pr = r * rng.range(0.45, 0.7);
        set(cr, dark);
        cairo_arc(cr, px, py, pr, 0, 2 * PI);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; i++) {
        double px = x - r * 0.25 + rng.range(-1, 1) * r * 0.45,
               py = cy - r * 0.3 + rng.range(-1, 1) * r * 0.35;
        soft_disc(cr, px, py, r * rng.range(0.3, 0.5), light, 0.55);
    }
}

void stars(cairo_t* cr, ArtRng& rng, int w, double bottom, int count, Rgb c) {
    for (int i = 0; i < count; i++) {
        double x = rng.range(0, w), y = rng.range(0, bottom);
        double fade = 1.0 - y / bottom;
        double r = rng.uniform() < 0.08 ? 1.4 : 0.7;
        set(cr, c, 0.35 + 0.65 * fade * rng.uniform());
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_fill(cr);
        if (r > 1) soft_disc(cr, x, y, 5, c, 0.25 * fade);
    }
}

void sky(cairo_t* cr, ArtRng& rng, Light light, int w, double horizon) {
    const Lighting& L = LIGHTS[light];
    cairo_rectangle(cr, 0, 0, w, FIELD_H);
    vertical_gradient(cr, 0, horizon, L.sky_top, L.sky_horizon);
    cairo_fill(cr);
    switch (light) {
    case LIGHT_DAY:
        soft_disc(cr, w * 0.82, 60, 90, {1, 1, 0.9}, 0.55);
        soft_disc(cr, w * 0.82, 60, 26, {1, 1, 0.95}, 1);
        for (int i = 0; i < 6; i++)
            cloud(cr, rng, rng.range(40, w - 40), rng.range(40, 150), rng.range(22, 40),
                  {1, 1, 1}, {0.72, 0.78, 0.9}, 0.85);
        break;
    case LIGHT_DUSK:
        soft_disc(cr, w * 0.7, horizon - 40, 220, {1, 0.55, 0.25}, 0.5);
        soft_disc(cr, w * 0.7, horizon - 40, 34, {1, 0.85, 0.55}, 1);
        for (int i = 0; i < 7; i++)
            cloud(cr, rng, rng.range(20, w - 20), rng.range(50, 180), rng.range(18, 34),
                  {1.0, 0.62, 0.55}, {0.45, 0.28, 0.45}, 0.8);
        stars(cr, rng, w, 70, 25, {1, 0.95, 0.9});
        break;
    case LIGHT_NIGHT:
        stars(cr, rng, w, horizon - 30, 260, {0.9, 0.95, 1});
        soft_disc(cr, w * 0.2, 70, 110, {0.6, 0.7, 1}, 0.25);
        set(cr, {0.93, 0.95, 1});
        cairo_arc(cr, w * 0.2, 70, 22, 0, 2 * PI);
        cairo_fill(cr);
        soft_disc(cr, w * 0.2 - 6, 65, 7, {0.7, 0.75, 0.86}, 0.6);
        soft_disc(cr, w * 0.2 + 8, 77, 5, {0.7, 0.75, 0.86}, 0.5);
        for (int i = 0; i < 4; i++)
            cloud(cr, rng, rng.range(20, w - 20), rng.range(90, 190), rng.range(20, 36),
                  {0.22, 0.26, 0.42}, {0.05, 0.07, 0.16}, 0.7);
        break;
    case LIGHT_HELL:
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
    double height = place == PLACE_PASS ? 80 : 50;
    Ridge r = make_ridge(rng, GROUND_Y - (place == PLACE_PASS ? 80 : 50), height, 0.7);
    Rgb rock = place == PLACE_PASS ? Rgb{0.45, 0.48, 0.58} : Rgb{0.40, 0.50, 0.62};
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
    const GroundLook LOOKS[5] = {
        {{0.45, 0.68, 0.30}, {0.26, 0.48, 0.16}, {0.55, 0.78, 0.35}},  // grassland
        {{0.36, 0.46, 0.22}, {0.24, 0.30, 0.14}, {0.45, 0.38, 0.22}},  // forest floor
        {{0.52, 0.66, 0.36}, {0.50, 0.45, 0.34}, {0.70, 0.66, 0.58}},  // riverside
        {{0.55, 0.52, 0.46}, {0.38, 0.34, 0.30}, {0.62, 0.58, 0.52}},  // mountain pass
        {{0.58, 0.56, 0.50}, {0.42, 0.40, 0.36}, {0.30, 0.28, 0.26}},  // castle gate
    };
    const GroundLook& g = LOOKS[place];
    cairo_rectangle(cr, 0, GROUND_Y, w, FIELD_H - GROUND_Y);
    vertical_gradient(cr, GROUND_Y, FIELD_H, lit(g.far_col, L, 0.35), lit(g.near_col, L, 0));
    cairo_fill(cr);
    // Short strokes, sparse near the horizon and denser toward the viewer, like brush marks.
    for (int i = 0; i < 900; i++) {
        double t = std::pow(rng.uniform(), 0.7);
        double y = GROUND_Y + 4 + t * (FIELD_H - GROUND_Y);
        double x = rng.range(-10, w + 10);
        double len = 3 + t * 14;
        Rgb c = rng.uniform() < 0.5 ? g.speck : scale(g.near_col, 0.75);
        set(cr, lit(c, L, 0.3 * (1 - t)), 0.35 + 0.3 * t);
        cairo_set_line_width(cr, 0.8 + t * 1.6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x, y);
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
            double hgt = 6 + (y - GROUND_Y) * 0.12;
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w, y);
            double step = hgt * 2.6;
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
        double t = (y - GROUND_Y) / (FIELD_H - GROUND_Y);
        double rx = 60 + 140 * t;
        bool light_patch = i % 2 == 0;
        Rgb c = light_patch ? mix(L.rim, {1, 1, 1}, 0.2) : Rgb{0, 0, 0};
        soft_ellipse(cr, rng.range(0, w), y, rx, 0.18, c, light_patch ? 0.10 : 0.16);
    }
}

// A trodden path from the near edge winding back to the horizon.
void dirt_path(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb dirt) {
    double far_x = w * rng.range(0.55, 0.75), near_x = w * rng.range(0.2, 0.35);
    auto centre = [&](double t) {  // t: 0 at the horizon, 1 at the bottom edge
        return far_x + (near_x - far_x) * t * t + 40 * std::sin(t * PI * 1.5) * t;
    };
    auto half = [&](double t) { return 4 + 90 * t * t; };
    cairo_new_path(cr);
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
    const double SPOTS[3] = {-20, 600, w - 30.0};
    for (double bx : SPOTS) {
        // Dark mass first, then leaf clusters lit from the upper left.
        for (int i = 0; i < 8; i++) {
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
            soft_disc(cr, x - r * 0.35, y - r * 0.4, r * 0.6, lit({0.9, 1, 0.7}, L, 0), 0.35);
        }
    }
}

void grass_tufts(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb c, int count) {
    for (int i = 0; i < count; i++) {
        double x = rng.range(0, w), y = rng.range(GROUND_Y + 60, FIELD_H + 5);
        double t = (y - GROUND_Y) / (FIELD_H - GROUND_Y);
        double h = 6 + 16 * t;
        cairo_set_line_width(cr, 1 + t);
        for (int b = 0; b < 6; b++) {
            double lean = rng.range(-0.6, 0.6);
            set(cr, lit(mix(c, {0.8, 0.9, 0.5}, rng.uniform() * 0.3), L, 0), 0.9);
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
        double a = PI + PI * i / (n - 1);
        double rr = s * rng.range(0.75, 1.1);
        cairo_line_to(cr, x + std::cos(a) * rr * 1.3, y + std::sin(a) * rr * 0.9);
    }
    cairo_close_path(cr);
    vertical_gradient(cr, y - s, y, lit(mix(c, {1, 1, 1}, 0.25), L, 0), lit(scale(c, 0.6), L, 0));
    cairo_fill(cr);
}

void place_grassland(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    Ridge far_hills = make_ridge(rng, GROUND_Y - 40, 26, 0.3);
    ridge_layer(cr, far_hills, GROUND_Y + 6, lit({0.40, 0.58, 0.36}, L, 0.7),
                lit({0.40, 0.58, 0.32}, L, 0.6), L.rim, 0.2, w);
    Ridge mid = make_ridge(rng, GROUND_Y - 22, 20, 0.4);
    ridge_layer(cr, mid, GROUND_Y + 6, lit({0.42, 0.62, 0.30}, L, 0.5),
                lit({0.40, 0.60, 0.28}, L, 0.4), L.rim, 0.3, w);
    // A few distant lone trees on the hills.
    for (int i = 0; i < 5; i++) {
        double x = rng.range(20, w - 20);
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
        double depth = band == 0 ? 0.65 : 0.35;
        double base = GROUND_Y + 4 - band * 2;
        Rgb dark = lit(band == 0 ? Rgb{0.16, 0.32, 0.24} : Rgb{0.10, 0.24, 0.14}, L, depth);
        Rgb light_c = lit({0.35, 0.55, 0.35}, L, depth);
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
    for (double x = 10; x < w; x += rng.range(40, 90)) {
        round_tree(cr, rng, x, bank.at(x) + 3, rng.range(20, 34), lit({0.2, 0.38, 0.22}, L, 0.5),
                   lit({0.45, 0.62, 0.35}, L, 0.45), lit({0.3, 0.24, 0.16}, L, 0.5));
    }
}

// The river crosses the foreground below the fighters, mirroring the sky.
void river(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    double y0 = 392, y1 = 440;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y0);
    for (int x = 0; x <= w; x += 10) cairo_line_to(cr, x, y0 + 6 * std::sin(x * 0.012));
    for (int x = w; x >= 0; x -= 10) cairo_line_to(cr, x, y1 + 8 * std::sin(x * 0.009 + 1));
    cairo_close_path(cr);
    vertical_gradient(cr, y0, y1 + 8, mix(L.sky_horizon, {0.2, 0.35, 0.5}, 0.4),
                      mix(L.sky_top, {0.1, 0.2, 0.3}, 0.3));
    cairo_fill_preserve(cr);
    set(cr, lit({0.35, 0.30, 0.22}, L, 0), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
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
        double x = rng.range(0, w), y = y1 + rng.range(6, 14);
        set(cr, lit({0.35, 0.45, 0.2}, L, 0));
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-4, 4), y - rng.range(12, 24));
        cairo_stroke(cr);
    }
}

void place_pass(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
    Ridge cliffs = make_ridge(rng, GROUND_Y - 40, 36, 0.9);
    ridge_layer(cr, cliffs, GROUND_Y + 6, lit({0.50, 0.46, 0.42}, L, 0.45),
                lit({0.40, 0.37, 0.34}, L, 0.35), L.rim, 0.35, w);
    // Rock strata: short slanted strokes on the cliff face.
    for (int i = 0; i < 120; i++) {
        double x = rng.range(0, w);
        double top = cliffs.at(x);
        double y = rng.range(top + 4, GROUND_Y);
        set(cr, lit({0.25, 0.23, 0.22}, L, 0.4), 0.35);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(6, 16), y + rng.range(-3, 3));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 4; i++) {
        double x = rng.range(20, w - 20);
        conifer(cr, x, cliffs.at(x) + 6, rng.range(24, 36), lit({0.14, 0.26, 0.2}, L, 0.45),
                lit({0.3, 0.45, 0.35}, L, 0.45));
    }
}

// The castle's colours in the light of its picture.
struct CastleStone {
    Rgb stone, stone_dark, roof;
};

// The curtain wall from wall_top down, crenellated and faintly coursed.
void castle_wall(cairo_t* cr, const CastleStone& c, int w, double wall_top) {
    const Rgb stone = c.stone, stone_dark = c.stone_dark;
    cairo_rectangle(cr, 0, wall_top, w, GROUND_Y + 6 - wall_top);
    vertical_gradient(cr, wall_top, GROUND_Y, stone, stone_dark);
    cairo_fill(cr);
    set(cr, stone);
    for (double x = 0; x < w; x += 18) {
        cairo_rectangle(cr, x, wall_top - 9, 10, 9);
    }
    cairo_fill(cr);
    // Masonry lines, faint so the middle of the picture stays calm.
    set(cr, scale(stone_dark, 0.8), 0.35);
    cairo_set_line_width(cr, 1);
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
    double tw = 46, top = wall_top - 60;
    cairo_rectangle(cr, tx - tw / 2, top, tw, GROUND_Y + 6 - top);
    vertical_gradient(cr, top, GROUND_Y, stone, stone_dark);
    cairo_fill(cr);
    set(cr, scale(stone_dark, 0.7), 0.6);
    cairo_rectangle(cr, tx + tw / 2 - 10, top, 10, GROUND_Y + 6 - top);
    cairo_fill(cr);
    cairo_new_path(cr);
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
    double gw = 56, gh = 58;
    cairo_new_path(cr);
    cairo_move_to(cr, gate_x - gw / 2, GROUND_Y + 6);
    cairo_line_to(cr, gate_x - gw / 2, GROUND_Y + 6 - gh + gw / 2);
    cairo_arc(cr, gate_x, GROUND_Y + 6 - gh + gw / 2, gw / 2, PI, 2 * PI);
    cairo_line_to(cr, gate_x + gw / 2, GROUND_Y + 6);
    cairo_close_path(cr);
    set(cr, lit({0.08, 0.06, 0.06}, L, 0.3));
    cairo_fill_preserve(cr);
    set(cr, stone_dark);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    set(cr, lit({0.3, 0.28, 0.26}, L, 0.3), 0.8);
    cairo_set_line_width(cr, 2);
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

void place_castle(cairo_t* cr, ArtRng& rng, Light light, int w) {
    const Lighting& L = LIGHTS[light];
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

// Meadow flowers scattered over the near grass.
void meadow_flowers(cairo_t* cr, ArtRng& rng, const Lighting& L, int w) {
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
    for (int i = 0; i < 14; i++) {
        double x = rng.range(0, w), y = rng.range(GROUND_Y + 70, FIELD_H);
        double len = rng.range(20, 60);
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        for (int k = 1; k <= 5; k++)
            cairo_line_to(cr, x + len * k / 5, y + rng.range(-4, 4));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        set(cr, {1, 0.3, 0.05}, 0.35);
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        set(cr, {1, 0.75, 0.3}, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 120; i++) {
        double x = rng.range(0, w), y = rng.range(0, FIELD_H);
        soft_disc(cr, x, y, rng.range(2, 5), {1, 0.45, 0.1}, rng.range(0.3, 0.8));
    }
}

// Foreground: framing shapes at the bottom edge, kept below the fighters' feet.
void foreground(cairo_t* cr, ArtRng& rng, Light light, Place place, int w) {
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
    if (light == LIGHT_HELL) hell_ground(cr, rng, w);
    if (light == LIGHT_NIGHT && place != PLACE_PASS) {
        for (int i = 0; i < 25; i++)  // fireflies
            soft_disc(cr, rng.range(0, w), rng.range(GROUND_Y - 40, FIELD_H - 20), 4,
                      {0.8, 1, 0.5}, 0.6);
    }
}

// Brush grain and a soft vignette over the finished picture.
void finish(cairo_surface_t* s, uint64_t seed, double vignette) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    ArtRng rng(seed);
    art_edit_pixels(s, [&](int x, int y, unsigned char* px) {
        double dy = (y - h * 0.5) / (h * 0.5);
        double dx = (x - w * 0.5) / (w * 0.5);
        double v = 1.0 - vignette * std::max(0.0, (dx * dx + dy * dy) * 0.5 - 0.15);
        double grain = (rng.uniform() - 0.5) * 6;
        uint32_t p = *reinterpret_cast<uint32_t*>(px);
        int r = int(((p >> 16) & 255) * v + grain);
        int g = int(((p >> 8) & 255) * v + grain);
        int b = int((p & 255) * v + grain);
        r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
        *reinterpret_cast<uint32_t*>(px) =
            0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    });
}

cairo_surface_t* battle_scene(Place place, Light light) {
    cairo_surface_t* s = art_surface(FIELD_W, FIELD_H);
    cairo_t* cr = cairo_create(s);
    ArtRng rng(uint64_t(1000 + place * 17 + light));
    ArtRng land(uint64_t(500 + place));  // the same landscape in every light
    sky(cr, rng, light, FIELD_W, GROUND_Y);
    far_mountains(cr, land, light, place, FIELD_W);
    switch (place) {
    case PLACE_GRASSLAND: place_grassland(cr, land, light, FIELD_W); break;
    case PLACE_FOREST: place_forest(cr, land, light, FIELD_W); break;
    case PLACE_RIVERSIDE: place_riverside(cr, land, light, FIELD_W); break;
    case PLACE_PASS: place_pass(cr, land, light, FIELD_W); break;
    case PLACE_CASTLE: place_castle(cr, land, light, FIELD_W); break;
    }
    ground(cr, land, light, place, FIELD_W);
    ground_patches(cr, land, LIGHTS[light], FIELD_W);
    if (place == PLACE_GRASSLAND || place == PLACE_FOREST || place == PLACE_PASS)
        dirt_path(cr, land, LIGHTS[light], FIELD_W,
                  place == PLACE_PASS ? Rgb{0.62, 0.56, 0.46} : Rgb{0.60, 0.48, 0.32});
    foreground(cr, land, light, place, FIELD_W);
    if (place == PLACE_GRASSLAND || place == PLACE_FOREST || place == PLACE_RIVERSIDE)
        corner_bushes(cr, land, LIGHTS[light], FIELD_W,
                      place == PLACE_FOREST ? Rgb{0.18, 0.36, 0.16} : Rgb{0.26, 0.50, 0.20});
    cairo_destroy(cr);
    finish(s, uint64_t(77 + place * 4 + light), 0.45);
    return s;
}

// Title: a castle on a crag under a huge moon, dark enough for the ring of letters.
cairo_surface_t* title_scene() {
    const int w = 640, h = 480;
    cairo_surface_t* s = art_surface(w, h);
    cairo_t* cr = cairo_create(s);
    ArtRng rng(2024);
    cairo_rectangle(cr, 0, 0, w, h);
    vertical_gradient(cr, 0, h, {0.04, 0.03, 0.12}, {0.30, 0.10, 0.22});
    cairo_fill(cr);
    stars(cr, rng, w, 330, 300, {0.95, 0.95, 1});
    // A soft violet glow behind the logo, and the moon up in the corner, clear of the letters.
    soft_disc(cr, 320, 200, 280, {0.55, 0.35, 0.7}, 0.35);
    soft_disc(cr, 536, 96, 110, {0.95, 0.85, 0.8}, 0.3);
    set(cr, {0.96, 0.92, 0.88});
    cairo_arc(cr, 536, 96, 38, 0, 2 * PI);
    cairo_fill(cr);
    soft_disc(cr, 524, 88, 12, {0.78, 0.72, 0.76}, 0.6);
    soft_disc(cr, 549, 106, 9, {0.78, 0.72, 0.76}, 0.5);
    soft_disc(cr, 546, 80, 6, {0.78, 0.72, 0.76}, 0.5);
    for (int i = 0; i < 5; i++)
        cloud(cr, rng, rng.range(0, w), rng.range(250, 330), rng.range(26, 44),
              {0.35, 0.22, 0.42}, {0.12, 0.06, 0.18}, 0.7);
    // Layered ridges toward the viewer, each darker.
    for (int layer = 0; layer < 3; layer++) {
        Ridge r = make_ridge(rng, 350 + layer * 35, 40 - layer * 8, 0.6);
        Rgb c = mix({0.20, 0.12, 0.30}, {0.03, 0.02, 0.06}, layer / 2.0);
        ridge_layer(cr, r, h, c, scale(c, 0.7), {0.9, 0.6, 0.8}, 0.25 - layer * 0.07, w);
    }
    // The castle silhouette on the middle ridge, windows lit.
    Rgb sil = {0.05, 0.03, 0.08};
    set(cr, sil);
    cairo_rectangle(cr, 250, 330, 140, 60);
    cairo_rectangle(cr, 236, 300, 30, 90);
    cairo_rectangle(cr, 374, 300, 30, 90);
    cairo_rectangle(cr, 300, 280, 40, 110);
    cairo_fill(cr);
    const double TOPS[3][3] = {{251, 300, 26}, {389, 300, 26}, {320, 280, 34}};
    for (const auto& t : TOPS) {
        cairo_move_to(cr, t[0] - t[2] / 2 - 4, t[1]);
        cairo_line_to(cr, t[0], t[1] - t[2] * 1.6);
        cairo_line_to(cr, t[0] + t[2] / 2 + 4, t[1]);
        cairo_fill(cr);
    }
    for (double x = 250; x < 390; x += 12) cairo_rectangle(cr, x, 324, 7, 6);
    cairo_fill(cr);
    const double WINDOWS[5][2] = {{247, 318}, {385, 318}, {316, 298}, {316, 330}, {280, 350}};
    for (const auto& wdw : WINDOWS) {
        soft_disc(cr, wdw[0] + 4, wdw[1] + 6, 12, {1, 0.75, 0.35}, 0.5);
        set(cr, {1, 0.82, 0.45});
        cairo_rectangle(cr, wdw[0], wdw[1], 7, 11);
        cairo_fill(cr);
    }
    Ridge fore = make_ridge(rng, 440, 18, 0.5);
    ridge_layer(cr, fore, h, {0.03, 0.02, 0.05}, {0.01, 0.01, 0.02}, {0.8, 0.5, 0.7}, 0.2, w);
    cairo_destroy(cr);
    finish(s, 91, 0.6);
    return s;
}

// Credits: a quiet starry night over a sleeping meadow; the text column stays dark.
cairo_surface_t* credits_scene() {
    const int w = 640, h = 480;
    cairo_surface_t* s = art_surface(w, h);
    cairo_t* cr = cairo_create(s);
    ArtRng rng(4048);
    cairo_rectangle(cr, 0, 0, w, h);
    vertical_gradient(cr, 0, h, {0.02, 0.03, 0.10}, {0.10, 0.12, 0.26});
    cairo_fill(cr);
    stars(cr, rng, w, 420, 380, {0.9, 0.92, 1});
    // A faint band of the galaxy across the sky.
    for (int i = 0; i < 40; i++) {
        double t = i / 40.0;
        soft_disc(cr, t * w, 60 + t * 200 + rng.range(-20, 20), rng.range(40, 70),
                  {0.45, 0.45, 0.7}, 0.08);
    }
    for (int layer = 0; layer < 2; layer++) {
        Ridge r = make_ridge(rng, 420 + layer * 25, 20, 0.5);
        Rgb c = layer == 0 ? Rgb{0.06, 0.08, 0.16} : Rgb{0.02, 0.03, 0.06};
        ridge_layer(cr, r, h, c, scale(c, 0.7), {0.5, 0.55, 0.9}, 0.2, w);
    }
    // The hero's campfire far off.
    soft_disc(cr, 330, 452, 40, {1, 0.5, 0.2}, 0.35);
    soft_disc(cr, 330, 452, 8, {1, 0.8, 0.4}, 0.9);
    cairo_destroy(cr);
    finish(s, 93, 0.6);
    return s;
}

}  // namespace

void gen_backgrounds() {
    art_sheet_begin("backgrounds");
    for (int n = 0; n < 20; n++) {
        Light light = Light(n / 5);
        Place place = Place(n % 5);
        cairo_surface_t* s = battle_scene(place, light);
        char path[64];
        std::snprintf(path, sizeof path, "./Material/Graph/bg/zumi-battlebg%03d.jpg", n + 1);
        art_save_jpg(s, path, 90);
        art_sheet_add(s, 0, 0, "bg " + std::to_string(n));
        cairo_surface_destroy(s);
    }
    cairo_surface_t* title = title_scene();
    art_save_jpg(title, "./Material/Graph/bg/zumi-pic002.jpg", 90);
    art_sheet_add(title, 0, 0, "title");
    cairo_surface_destroy(title);
    cairo_surface_t* credits = credits_scene();
    art_save_jpg(credits, "./Material/Graph/bg/zumi-pic002b.jpg", 90);
    art_sheet_add(credits, 0, 0, "credits");
    cairo_surface_destroy(credits);
    art_sheet_flush();
}
