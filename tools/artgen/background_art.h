// What the background files share: the field's size and ground line, the places and lights, how
// light colours a thing, and the scenery parts, land and places the pictures are built from.
#pragma once
#include <cairo/cairo.h>

#include <cmath>

#include "art_common.h"
#include "char_draw.h"

constexpr int FIELD_W = 780, FIELD_H = 480;
constexpr double GROUND_Y = 256;  // where the far ground meets the hills; fighters stand below

inline Rgb mul(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb scale(Rgb a, double k) { return {a.r * k, a.g * k, a.b * k}; }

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
inline Rgb lit(Rgb day, const Lighting& L, double depth) {
    Rgb c = mul(day, L.tint);
    return mix(c, L.sky_horizon, depth * L.haze);
}

inline void set(cairo_t* cr, Rgb c, double a = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, a);
}

void vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a0 = 1,
                       double a1 = 1);
void soft_disc(cairo_t* cr, double x, double y, double r, Rgb c, double a);

// A ridge: the height above `base` at x, from a few sines with random phases.
struct Ridge {
    double base, amp[4], freq[4], phase[4];
    double at(double x) const {
        double h = 0;
        for (int i = 0; i < 4; i++) h += amp[i] * std::sin(x * freq[i] + phase[i]);
        return base - std::fabs(h) * 0.35 - h * 0.65;
    }
};

// Scenery parts (background_parts.cpp).
Ridge make_ridge(ArtRng& rng, double base, double height, double roughness);
// Fills the land under a ridge down to `bottom`, lit from above with a rim of light.
void ridge_layer(cairo_t* cr, const Ridge& r, double bottom, Rgb top_col, Rgb bottom_col,
                 Rgb rim, double rim_alpha, int w);
// An elliptical soft blob: a soft disc squashed vertically by `squash`.
void soft_ellipse(cairo_t* cr, double x, double y, double rx, double squash, Rgb c, double a);
// A cumulus: a flat shaded base and billows heaped on it, brightest at the top left.
void cloud(cairo_t* cr, ArtRng& rng, double x, double y, double size, Rgb c, Rgb shade, double a);
void conifer(cairo_t* cr, double x, double base, double h, Rgb dark, Rgb light);
void round_tree(cairo_t* cr, ArtRng& rng, double x, double base, double h, Rgb dark, Rgb light,
                Rgb trunk);
void stars(cairo_t* cr, ArtRng& rng, int w, double bottom, int count, Rgb c);

// The sky and land every place shares (background_land.cpp).
void sky(cairo_t* cr, ArtRng& rng, Light light, int w, double horizon);
// Far mountains shared by every place; the pass makes them tall and snowy.
void far_mountains(cairo_t* cr, ArtRng& rng, Light light, Place place, int w);
void ground(cairo_t* cr, ArtRng& rng, Light light, Place place, int w);
// Broad soft patches of light and shade on the ground, like cloud shadows and sunlit swathes.
void ground_patches(cairo_t* cr, ArtRng& rng, const Lighting& L, int w);
// A trodden path from the near edge winding back to the horizon.
void dirt_path(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb dirt);
// Bushes at the bottom corners frame the field without reaching the fighters.
void corner_bushes(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb leaf);
void grass_tufts(cairo_t* cr, ArtRng& rng, const Lighting& L, int w, Rgb c, int count);
void rock(cairo_t* cr, ArtRng& rng, double x, double y, double s, Rgb c, const Lighting& L);

// The places, and the foreground framing each (background_places.cpp).
void place_grassland(cairo_t* cr, ArtRng& rng, Light light, int w);
void place_forest(cairo_t* cr, ArtRng& rng, Light light, int w);
void place_riverside(cairo_t* cr, ArtRng& rng, Light light, int w);
void place_pass(cairo_t* cr, ArtRng& rng, Light light, int w);
void place_castle(cairo_t* cr, ArtRng& rng, Light light, int w);
// Foreground: framing shapes at the bottom edge, kept below the fighters' feet.
void foreground(cairo_t* cr, ArtRng& rng, Light light, Place place, int w);
