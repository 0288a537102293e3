// The hit effect sheets (sword slashes, hammer blows, fire, ice, thunder and the great explosion,
// rows of 192x192 frames that build up, peak and fade): which cells each holds and which drawer
// (effect_*.cpp) draws them, the bloom round every frame, soft cell edges and mirrored twins.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art_common.h"
#include "assets/asset_table.h"
#include "char_draw.h"
#include "effect_art.h"

namespace {

using CellDraw = void (*)(cairo_t*, int);

// A sheet by the cells the game loads it into; its file and cell count are its asset table row.
struct EffectSheet {
    const int32_t* cells;
    CellDraw draw;
    const int32_t* mirror_cells;  // the mirrored twin, or null
};

// Box blur of a premultiplied ARGB surface, three passes each way (close to a Gaussian).
void blur(cairo_surface_t* s, int radius) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    std::vector<int> line(std::max(w, h) * 4);
    auto pass = [&](unsigned char* base, int n, int step) {
        for (int i = 0; i < n; i++)
            for (int ch = 0; ch < 4; ch++) line[i * 4 + ch] = base[i * step + ch];
        int span = 2 * radius + 1;
        for (int ch = 0; ch < 4; ch++) {
            int sum = 0;
            for (int i = -radius; i <= radius; i++) sum += line[std::clamp(i, 0, n - 1) * 4 + ch];
            for (int i = 0; i < n; i++) {
                base[i * step + ch] = (unsigned char)(sum / span);
                sum += line[std::min(i + radius + 1, n - 1) * 4 + ch];
                sum -= line[std::max(i - radius, 0) * 4 + ch];
            }
        }
    };
    for (int rep = 0; rep < 3; rep++) {
        for (int y = 0; y < h; y++) pass(d + y * stride, w, 4);
        for (int x = 0; x < w; x++) pass(d + x * 4, h, stride);
    }
    cairo_surface_mark_dirty(s);
}

// Cells fade to nothing near their border so that no frame shows a cut edge.
void soften_edges(cairo_surface_t* s) {
    art_edit_pixels(s, [](int x, int y, unsigned char* p) {
        int cxx = x % CELL, cyy = y % CELL;
        int edge = std::min(std::min(cxx, CELL - 1 - cxx), std::min(cyy, CELL - 1 - cyy));
        if (edge >= 12) return;
        double k = smooth(0, 12, edge + 0.5);
        for (int ch = 0; ch < 4; ch++) p[ch] = (unsigned char)(p[ch] * k + 0.5);
    });
}

cairo_surface_t* mirror_cells(cairo_surface_t* s, int cells) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* m = art_surface(w, h);
    cairo_t* cr = cairo_create(m);
    for (int c = 0; c < cells; c++) {
        int x = (c % 5) * CELL, y = (c / 5) * CELL;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, CELL, CELL);
        cairo_clip(cr);
        cairo_translate(cr, x + CELL, y);
        cairo_scale(cr, -1, 1);
        cairo_set_source_surface(cr, s, -x, -y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return m;
}

// Draws cell c of a sheet at its place on `cr`, then blooms it: a blurred half-size copy
// added beneath gives the soft glow around every bright stroke. `cell` and `halo` are scratch
// surfaces of a cell and half a cell.
void draw_bloomed_cell(cairo_t* cr, const EffectSheet& sh, int c, cairo_surface_t* cell,
                       cairo_surface_t* halo) {
    cairo_t* cc = cairo_create(cell);
    cairo_set_operator(cc, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cc);
    add_mode(cc);
    sh.draw(cc, c);
    cairo_destroy(cc);
    cairo_t* hc = cairo_create(halo);
    cairo_set_operator(hc, CAIRO_OPERATOR_SOURCE);
    cairo_scale(hc, 0.5, 0.5);
    cairo_set_source_surface(hc, cell, 0, 0);
    cairo_paint(hc);
    cairo_destroy(hc);
    blur(halo, 4);
    cairo_save(cr);
    cairo_translate(cr, (c % 5) * CELL, (c / 5) * CELL);
    cairo_rectangle(cr, 0, 0, CELL, CELL);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, halo, 0, 0);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_restore(cr);
    cairo_set_source_surface(cr, cell, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void gen_effects() {
    // Cells the battle never plays (the asset table's drawn cells) are left empty: an empty
    // cell costs next to no decoding.
    static const EffectSheet SHEETS[] = {
        {effect_normal_cells, draw_hero_slash, effect_normal_cells + 20},
        {effect_skill_cells, draw_skill_slash, effect_skill_cells + 20},
        {effect_slash_cells, draw_enemy_slash, nullptr},
        {effect_hammer_cells, draw_hammer, nullptr},
        {effect_fire_cells, draw_fire, nullptr},
        {effect_ice_cells, draw_ice, nullptr},
        {effect_thunder_cells, draw_thunder, nullptr},
        {effect_explosion_cells, draw_explosion, nullptr},
    };
    art_sheet_begin("effects");
    for (const EffectSheet& sh : SHEETS) {
        const std::string file = art_row_path(sh.cells);
        const int cells = art_row(sh.cells).total;
        const uint64_t drawn = art_row(sh.cells).drawn_cells;
        int rows = (cells + 4) / 5;
        cairo_surface_t* s = art_surface(5 * CELL, rows * CELL);
        cairo_t* cr = cairo_create(s);
        cairo_surface_t* cell = art_surface(CELL, CELL);
        cairo_surface_t* halo = art_surface(CELL / 2, CELL / 2);
        for (int c = 0; c < cells; c++) {
            if (!(drawn >> c & 1u)) continue;
            draw_bloomed_cell(cr, sh, c, cell, halo);
        }
        cairo_surface_destroy(halo);
        cairo_surface_destroy(cell);
        cairo_destroy(cr);
        soften_edges(s);
        art_save_png(s, file);
        art_sheet_add(s, CELL, CELL, art_file_name(file));
        if (sh.mirror_cells) {
            const std::string mirror_file = art_row_path(sh.mirror_cells);
            cairo_surface_t* m = mirror_cells(s, cells);
            art_save_png(m, mirror_file);
            art_sheet_add(m, CELL, CELL, art_file_name(mirror_file));
            cairo_surface_destroy(m);
        }
        cairo_surface_destroy(s);
    }
    art_sheet_flush();
}
