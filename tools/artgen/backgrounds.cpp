// The battle backgrounds (five places, each in four lights: day, dusk, night and the hellish
// red night of the last stage), the title picture and the credits picture.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "assets/asset_table.h"
#include "background_art.h"
#include "char_draw.h"

namespace {

// Brush grain and a soft vignette over the finished picture.
void finish(cairo_surface_t* s, uint64_t seed, double vignette) {
    // The vignette factor is v = 1 - vignette * max(0, (dx² + dy²)/2 - 0.15), with dx and dy
    // running from -1 to 1 across the picture. The centre keeps v=1. A corner has (1+1)/2 - 0.15 =
    // 0.85, so at strength 0.45 v is 0.6175. Grain adds up to ±3 to each channel.
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    ArtRng rng(seed);
    // One random value is drawn per pixel in the order art_edit_pixels visits them, so the grain
    // pattern is fixed by the seed and that order.
    art_edit_pixels(s, [&](int x, int y, unsigned char* px) {
        double dy = (y - h * 0.5) / (h * 0.5);
        double dx = (x - w * 0.5) / (w * 0.5);
        double v = 1.0 - vignette * std::max(0.0, (dx * dx + dy * dy) * 0.5 - 0.15);
        double grain = (rng.uniform() - 0.5) * 6;
        // Each pixel is read as a 32-bit word with red in bits 16–23, green in bits 8–15 and blue
        // in bits 0–7. The top byte is set to 255 on write, so the result is opaque.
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
    // The sky seed depends on both place and light, and place*17+light is distinct for every pair.
    ArtRng rng(uint64_t(1000 + place * 17 + light));
    // Terrain draws take the same values in every light only while each step draws the same number
    // of values whatever the light.
    ArtRng land(uint64_t(500 + place));  // the same landscape in every light
    // Layers go in painter's order: sky, far mountains, the place's scenery, ground, then near
    // dressing. Each later layer covers the earlier ones.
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
    // place*4+light gives each of the 20 pictures its own grain seed, with light from 0 to 3.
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
    // Stars stop at y=330, above the clouds and ridges.
    stars(cr, rng, w, 330, 300, {0.95, 0.95, 1});
    // A soft violet glow behind the logo, and the moon up in the corner, clear of the letters.
    soft_disc(cr, 320, 200, 280, {0.55, 0.35, 0.7}, 0.35);
    // The moon has a halo of radius 110, a 38 px disc, and three greyish crater spots.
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
        // Ridge bases step down 350, 385 and 420 while heights shrink 40, 32 and 24. The colour
        // moves from violet to near black, and the rim alpha falls 0.25, 0.18 and 0.11.
        Ridge r = make_ridge(rng, 350 + layer * 35, 40 - layer * 8, 0.6);
        Rgb c = mix({0.20, 0.12, 0.30}, {0.03, 0.02, 0.06}, layer / 2.0);
        ridge_layer(cr, r, h, c, scale(c, 0.7), {0.9, 0.6, 0.8}, 0.25 - layer * 0.07, w);
    }
    // The castle silhouette on the middle ridge, windows lit.
    Rgb sil = {0.05, 0.03, 0.08};
    set(cr, sil);
    // The main block, two side towers and the central keep are filled as one silhouette.
    cairo_rectangle(cr, 250, 330, 140, 60);
    cairo_rectangle(cr, 236, 300, 30, 90);
    cairo_rectangle(cr, 374, 300, 30, 90);
    cairo_rectangle(cr, 300, 280, 40, 110);
    cairo_fill(cr);
    // Each row is centre x, base y and width. A roof reaches width/2+4 out on each side and 1.6
    // times the width up. Each triangle is filled on its own.
    const double TOPS[3][3] = {{251, 300, 26}, {389, 300, 26}, {320, 280, 34}};
    for (const auto& t : TOPS) {
        cairo_move_to(cr, t[0] - t[2] / 2 - 4, t[1]);
        cairo_line_to(cr, t[0], t[1] - t[2] * 1.6);
        cairo_line_to(cr, t[0] + t[2] / 2 + 4, t[1]);
        cairo_fill(cr);
    }
    // Crenels are 7 by 6 px every 12 px along the top of the main block.
    for (double x = 250; x < 390; x += 12) cairo_rectangle(cr, x, 324, 7, 6);
    cairo_fill(cr);
    // Rows are window top-left corners. The glow is centred 4 px right and 6 px down of each
    // corner, inside the 7 by 11 pane.
    const double WINDOWS[5][2] = {{247, 318}, {385, 318}, {316, 298}, {316, 330}, {280, 350}};
    for (const auto& wdw : WINDOWS) {
        soft_disc(cr, wdw[0] + 4, wdw[1] + 6, 12, {1, 0.75, 0.35}, 0.5);
        set(cr, {1, 0.82, 0.45});
        cairo_rectangle(cr, wdw[0], wdw[1], 7, 11);
        cairo_fill(cr);
    }
    // The near-black foreground ridge at y=440 covers the foot of the crag.
    Ridge fore = make_ridge(rng, 440, 18, 0.5);
    ridge_layer(cr, fore, h, {0.03, 0.02, 0.05}, {0.01, 0.01, 0.02}, {0.8, 0.5, 0.7}, 0.2, w);
    cairo_destroy(cr);
    // A stronger vignette than the battle scenes darkens the edges more.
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
        // The 40 faint discs step diagonally from (0, 60) toward (w, 260), jittered ±20 px,
        // forming the band.
        double t = i / 40.0;
        soft_disc(cr, t * w, 60 + t * 200 + rng.range(-20, 20), rng.range(40, 70),
                  {0.45, 0.45, 0.7}, 0.08);
    }
    for (int layer = 0; layer < 2; layer++) {
        // There are two ridges, at 420 and 445, with the nearer one darker.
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
    // The light is n/5 and the place is n%5, so entries 0 to 4 are the five places in light 0,
    // entries 5 to 9 are the same places in light 1, and so on. The backgrounds table needs at
    // least 22 entries, because 20 and 21 are used below.
    for (int n = 0; n < 20; n++) {
        Light light = Light(n / 5);
        Place place = Place(n % 5);
        cairo_surface_t* s = battle_scene(place, light);
        art_save_jpg(s, art_row_path(&backgrounds[n]), 90);
        art_sheet_add(s, 0, 0, "bg " + std::to_string(n));
        cairo_surface_destroy(s);
    }
    cairo_surface_t* title = title_scene();
    art_save_jpg(title, art_row_path(&backgrounds[20]), 90);
    art_sheet_add(title, 0, 0, "title");
    cairo_surface_destroy(title);
    cairo_surface_t* credits = credits_scene();
    art_save_jpg(credits, art_row_path(&backgrounds[21]), 90);
    art_sheet_add(credits, 0, 0, "credits");
    cairo_surface_destroy(credits);
    // The sheet is flushed once, after all 22 pictures have been added.
    art_sheet_flush();
}
