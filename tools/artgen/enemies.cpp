// The enemy sprites: each is one body plan (slime, beast, humanoid, dragon ...) dressed from a
// table of colours, heads, garb, weapons and extras, drawn facing left and fitted to its box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "char_draw.h"
#include "enemy_art.h"
#include "enemy_roster.h"

namespace {

using BodyDraw = void (*)(cairo_t*, const Look&, int);
// The drawer of each Body.
const BodyDraw BODY_DRAWS[] = {
    draw_slime,  draw_bat,   draw_beast, draw_humanoid, draw_wisp,    draw_mushroom,
    draw_spider, draw_mimic, draw_bird,  draw_dragon,   draw_serpent, draw_beetle,
};
static_assert(sizeof BODY_DRAWS / sizeof BODY_DRAWS[0] == BODY_BEETLE + 1);

void draw_enemy(cairo_t* cr, int id) {
    const Look& l = LOOKS[id];
    BODY_DRAWS[l.body](cr, l, id);
}

bool floats(int id) {
    const Look& l = LOOKS[id];
    return l.body == BODY_BAT || l.body == BODY_WISP || l.body == BODY_BIRD || has(l, X_FLOAT);
}

// Records the drawing and measures its ink.
cairo_surface_t* record(int id, double* x, double* y, double* w, double* h) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (!floats(id)) {
        // A soft shadow on the ground beneath.
        cairo_save(cr);
        cairo_scale(cr, 1, 0.18);
        halo(cr, 0, 0, 40 * LOOKS[id].bulk * LOOKS[id].height, {0.05, 0.04, 0.08}, 0.35);
        cairo_restore(cr);
    }
    draw_enemy(cr, id);
    cairo_destroy(cr);
    cairo_recording_surface_ink_extents(rec, x, y, w, h);
    return rec;
}

// Glows that reach the edge of the box fade out over its outermost pixels instead of ending in
// a hard line.
void fade_border(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int BORDER = 3;
    art_edit_pixels(s, [&](int x, int y, unsigned char* p) {
        int e = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        if (e >= BORDER) return;
        double f = (e + 0.5) / BORDER;
        for (int c = 0; c < 4; c++) p[c] = (unsigned char)(p[c] * f + 0.5);
    });
}

}  // namespace

void gen_enemies() {
    art_sheet_begin("enemies");
    for (int id = 0; id < ENEMY_DEF_COUNT; id++) {
        const RosterEntry& r = ENEMY_ROSTER[id];
        // Measure the solid figure twice: at unit outline width, then with outlines that come
        // out about 1.3 pixels wide at the sprite's scale. Then draw it with its glows.
        double x, y, w, h;
        const double margin = 3.0;
        // The battle draws the hit pips over the sprite's bottom 16 rows, left of its centre:
        // the figure stands above them so the pips never land on a face.
        const double pip_room = 16.0;
        const double fit_h = r.h - margin - pip_room;
        g_measuring = true;
        g_lw = 1.0;
        cairo_surface_destroy(record(id, &x, &y, &w, &h));
        double k = std::min((r.w - 2 * margin) / w, fit_h / h);
        g_lw = 1.3 / k;
        cairo_surface_destroy(record(id, &x, &y, &w, &h));
        k = std::min((r.w - 2 * margin) / w, fit_h / h);
        g_measuring = false;
        double gx, gy, gw, gh;
        cairo_surface_t* rec = record(id, &gx, &gy, &gw, &gh);
        cairo_surface_t* s = art_surface(r.w, r.h);
        cairo_t* cr = cairo_create(s);
        // Centred across, standing on the pips' rows (floating ones centred above them).
        double ox = (r.w - w * k) / 2 - x * k;
        double oy = floats(id) ? margin + (fit_h - h * k) / 2 - y * k : r.h - pip_room - (y + h) * k;
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, rec, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(rec);
        fade_border(s);
        char path[64];
        std::snprintf(path, sizeof path, "./Material/Graph/enemy/enemy%02d.png", id);
        art_save_png_keyed(s, path, 0, 0, 255);
        art_sheet_add(s, 0, 0, std::to_string(id) + " " + r.name);
        cairo_surface_destroy(s);
    }
    art_sheet_flush();
}
