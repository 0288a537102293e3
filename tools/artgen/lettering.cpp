// The interface lettering sheet: figures, capitals and signs in the captions' face (bold, a light
// gradient fill, a dark outline and a small shadow) in two colours, one glyph a cell, for the
// words and figures the game makes up on screen.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "art_common.h"
#include "assets/asset_table.h"
#include "assets/lettering.h"
#include "interface_art.h"

namespace {

constexpr double SIZE = 14;
constexpr double OUTLINE = 1.5;   // on each side of the letter's edge
constexpr double SHADOW = 1;      // down and right

struct Tint {
    Rgb top, bottom;
};
const Tint TINTS[LETTERING_COLOURS] = {
    {{1, 1, 1}, {0.84, 0.88, 0.96}},        // LETTERING_WHITE
    {{1, 1, 0.88}, {1.0, 0.78, 0.34}},      // LETTERING_GOLD
};

// The pen step the game takes after a glyph: the face's advance rounded, and a pixel between
// neighbours' outlines.
int pen_step(cairo_t* cr, char c) {
    const char text[2] = {c, 0};
    cairo_text_extents_t te;
    cairo_text_extents(cr, text, &te);
    return int(std::lround(te.x_advance)) + 1;
}

// The game lays text out by LETTERING_ADVANCE: it must be the face's own steps, and every glyph
// with its outline and shadow must fit its cell around the pen origin.
void check_metrics(cairo_t* cr) {
    bool ok = true;
    std::string table;
    for (int i = 0; i < LETTERING_GLYPHS; i++) {
        const char c = char(LETTERING_FIRST + i);
        const int step = pen_step(cr, c);
        table += std::to_string(step) + ((i + 1) % LETTERING_COLS == 0 ? ",\n" : ", ");
        if (step != LETTERING_ADVANCE[i]) ok = false;
        const char text[2] = {c, 0};
        cairo_text_extents_t te;
        cairo_text_extents(cr, text, &te);
        if (te.width == 0) continue;
        const double left = LETTERING_ORIGIN_X + te.x_bearing - OUTLINE;
        const double right = LETTERING_ORIGIN_X + te.x_bearing + te.width + OUTLINE + SHADOW;
        const double top = LETTERING_BASELINE + te.y_bearing - OUTLINE;
        const double bottom = LETTERING_BASELINE + te.y_bearing + te.height + OUTLINE + SHADOW;
        if (left < 0 || right > LETTERING_CELL_W || top < 0 || bottom > LETTERING_CELL_H) {
            std::fprintf(stderr, "valdrim_artgen: '%c' does not fit its lettering cell\n", c);
            std::exit(1);
        }
    }
    if (!ok) {
        std::fprintf(stderr,
                     "valdrim_artgen: LETTERING_ADVANCE (assets/lettering.h) differs from the "
                     "face; it should read:\n%s",
                     table.c_str());
        std::exit(1);
    }
}

void glyph(cairo_t* cr, char c, double x, double y, const Tint& tint) {
    const char text[2] = {c, 0};
    auto path_at = [&](double px, double py) {
        cairo_new_path(cr);
        cairo_move_to(cr, px, py);
        cairo_text_path(cr, text);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, OUTLINE * 2);
    path_at(x + SHADOW, y + SHADOW);
    ink(cr);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    path_at(x, y);
    cairo_stroke_preserve(cr);
    linear(cr, y - SIZE * 0.75, y, tint.top, tint.bottom);
    cairo_fill(cr);
}

}  // namespace

void gen_lettering() {
    art_sheet_begin("lettering");
    const int W = LETTERING_COLS * LETTERING_CELL_W;
    const int H = LETTERING_COLOURS * LETTERING_ROWS * LETTERING_CELL_H;
    cairo_surface_t* s = art_surface(W, H);
    cairo_t* cr = cairo_create(s);
    art_font(cr, "DejaVu Sans", true, SIZE);
    check_metrics(cr);
    for (int colour = 0; colour < LETTERING_COLOURS; colour++)
        for (int i = 1; i < LETTERING_GLYPHS; i++) {   // the blank stays empty
            const int cell = colour * LETTERING_GLYPHS + i;
            const double x0 = (cell % LETTERING_COLS) * LETTERING_CELL_W;
            const double y0 = (cell / LETTERING_COLS) * LETTERING_CELL_H;
            cairo_save(cr);
            cairo_rectangle(cr, x0, y0, LETTERING_CELL_W, LETTERING_CELL_H);
            cairo_clip(cr);
            glyph(cr, char(LETTERING_FIRST + i), x0 + LETTERING_ORIGIN_X,
                  y0 + LETTERING_BASELINE, TINTS[colour]);
            cairo_restore(cr);
        }
    cairo_destroy(cr);
    art_save_png(s, art_row_path(lettering_cells));
    art_sheet_add(s, LETTERING_CELL_W, LETTERING_CELL_H, "lettering");
    cairo_surface_destroy(s);
    art_sheet_flush();
}
