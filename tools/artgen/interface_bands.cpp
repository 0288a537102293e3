// The message bands: the words of each, their cloth, trim, studs and dress.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "char_draw.h"
#include "interface_art.h"
#include "text_art.h"

namespace {

// How the cloth of a band is dressed beyond its trim lines.
enum BandDress { DRESS_PLAIN, DRESS_SPARKLES, DRESS_SCORED };

struct Band {
    const char* text;
    Rgb fill;   // banner cloth colour
    Rgb ink_bottom;
    bool clear_of_hero = false;  // words kept right of where the hero can stand (see below)
    BandDress dress = DRESS_PLAIN;
};

const Band BANDS[15] = {
    {"READY?", {0.10, 0.20, 0.45}, {0.62, 0.86, 1.0}},
    {"FIGHT!", {0.45, 0.10, 0.10}, {1.0, 0.74, 0.30}},
    {"CHOOSE YOUR COMMAND", {0.10, 0.20, 0.45}, {0.62, 0.86, 1.0}},
    {"ATTACK!", {0.45, 0.10, 0.10}, {1.0, 0.74, 0.30}},
    {"SKILL ATTACK!", {0.40, 0.12, 0.45}, {1.0, 0.80, 0.40}},
    {"ENEMY TURN", {0.30, 0.06, 0.08}, {1.0, 0.60, 0.55}},
    {"TIME UP", {0.25, 0.25, 0.30}, {0.85, 0.88, 0.95}},
    {"ROUND CLEAR", {0.08, 0.22, 0.50}, {1.0, 0.78, 0.30}, true, DRESS_SPARKLES},
    {"DEFEAT", {0.30, 0.02, 0.04}, {1.0, 0.45, 0.40}, true, DRESS_SCORED},
    {"STAGE CLEAR", {0.08, 0.30, 0.22}, {1.0, 0.80, 0.35}},
    {"A BOSS APPROACHES", {0.30, 0.04, 0.06}, {1.0, 0.60, 0.40}},
    {"PERFECT!", {0.30, 0.22, 0.05}, {1.0, 0.95, 0.55}},
    {"LETTERS READY", {0.10, 0.20, 0.45}, {0.62, 0.86, 1.0}},
    {"GAME OVER", {0.15, 0.02, 0.04}, {0.9, 0.35, 0.35}},
    {"CONGRATULATIONS!", {0.35, 0.25, 0.05}, {1.0, 0.90, 0.50}},
};

// A four-pointed gold glint.
void sparkle(cairo_t* cr, double x, double y, double r, double a) {
    const double k = r * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + k, y - k);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x + k, y + k);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - k, y + k);
    cairo_line_to(cr, x - r, y);
    cairo_line_to(cr, x - k, y - k);
    cairo_close_path(cr);
    rgb(cr, 1, 0.93, 0.62, a);
    cairo_fill(cr);
}

// A one-pixel line inside each gold trim line, fading in and out at the band's ends.
void inner_trim(cairo_t* cr, double y0, double W, double H, Rgb c) {
    cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.1, c.r, c.g, c.b, 0);
    cairo_pattern_add_color_stop_rgba(line, 0.3, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(line, 0.9, c.r, c.g, c.b, c.a);
    cairo_pattern_add_color_stop_rgba(line, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, line);
    cairo_rectangle(cr, 0, y0 + 10, W, 1);
    cairo_rectangle(cr, 0, y0 + H - 11, W, 1);
    cairo_fill(cr);
    cairo_pattern_destroy(line);
}

// The round-clear band glitters; the defeat band is scored across. Both keep their marks to the
// cloth left of the words, which the hero may stand in front of.
void dress_band(cairo_t* cr, const Band& b, double y0, double W, double H, double words_left) {
    if (b.dress == DRESS_SPARKLES) {
        ArtRng rng(71);
        for (int k = 0; k < 18; k++) {
            const double x = rng.range(40, words_left - 20), y = y0 + rng.range(13, H - 13);
            sparkle(cr, x, y, rng.range(2.5, 6.5), rng.range(0.35, 0.85));
        }
        // A second, finer trim line inside each of the gold ones.
        inner_trim(cr, y0, W, H, {1, 0.85, 0.45, 0.7});
    } else if (b.dress == DRESS_SCORED) {
        ArtRng rng(83);
        // Score marks across the cloth.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 9; k++) {
            const double x = rng.range(50, words_left - 30), len = rng.range(14, 30);
            const double y = y0 + rng.range(14, H - 20);
            cairo_set_line_width(cr, rng.range(1.0, 2.0));
            ink(cr, 0.45);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + len, y + len * 0.45);
            cairo_stroke(cr);
            rgb(cr, 1, 0.5, 0.45, 0.25);
            cairo_set_line_width(cr, 0.8);
            cairo_move_to(cr, x + 1, y + 1.5);
            cairo_line_to(cr, x + len + 1, y + len * 0.45 + 1.5);
            cairo_stroke(cr);
        }
        // A fine dull-red line inside each gold trim: the cloth stays whole, so nothing on it
        // reads as a hole in the picture.
        inner_trim(cr, y0, W, H, {0.85, 0.30, 0.26, 0.8});
    }
}

// The cloth of a band at y0, shaded across and trimmed with gold lines.
void band_cloth(cairo_t* cr, const Band& b, double y0, int W, int H) {
    // The cloth: solid in the middle, fading out at both ends (late on the right when the
    // words stand there).
    const double fade = b.clear_of_hero ? 0.96 : 0.85;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, b.fill.r, b.fill.g, b.fill.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.15, b.fill.r, b.fill.g, b.fill.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, fade, b.fill.r, b.fill.g, b.fill.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, b.fill.r, b.fill.g, b.fill.b, 0);
    cairo_rectangle(cr, 0, y0 + 6, W, H - 12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Shading across the cloth: lighter above, darker below.
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, y0 + 6, 0, y0 + H - 6);
    cairo_pattern_add_color_stop_rgba(sh, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(sh, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0.25);
    cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0.15, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, fade, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(sh);
    // Gold trim lines that fade with the cloth.
    cairo_pattern_t* trim = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(trim, 0, 1, 0.8, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(trim, 0.2, 1, 0.85, 0.45, 1);
    cairo_pattern_add_color_stop_rgba(trim, fade - 0.05, 1, 0.85, 0.45, 1);
    cairo_pattern_add_color_stop_rgba(trim, 1, 1, 0.8, 0.4, 0);
    cairo_set_source(cr, trim);
    cairo_rectangle(cr, 0, y0 + 6, W, 2);
    cairo_rectangle(cr, 0, y0 + H - 8, W, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(trim);
    cairo_pattern_destroy(mask);
}

// A gold diamond stud centred at (cx, cy).
void band_stud(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - 7);
    cairo_line_to(cr, cx + 7, cy);
    cairo_line_to(cr, cx, cy + 7);
    cairo_line_to(cr, cx - 7, cy);
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 0.85, 0.45);
    cairo_fill(cr);
}

// The words, with diamond studs either side.
void band_words(cairo_t* cr, const Band& b, double y0, int W, int H) {
    TextStyle st = {"DejaVu Serif", true, 30, {1, 1, 1, 1},
                    b.ink_bottom, INK, 2.5, INK,
                    2, 2, 1.0};
    // The round-clear and defeat bands lie at x 20 on screen over the hero, who stands
    // anywhere from x 64 to 320 there (his figure reaches 46 pixels right of that), so
    // their words keep to the band's right part, from band x 376 on.
    const double left = b.clear_of_hero ? 376 : 50, right = b.clear_of_hero ? W - 28 : W - 50;
    int tw = 0, th = 0;
    text_box(b.text, st, &tw, &th);
    if (tw > right - left) {
        st.squeeze = (right - left) / tw;
        text_box(b.text, st, &tw, &th);
    }
    const double mid = (left + right) / 2.0;
    dress_band(cr, b, y0, W, H, mid - tw / 2.0 - 24);
    text_draw(cr, b.text, st, mid - tw / 2.0, y0 + (H - th) / 2.0 + 1);
    for (int side = -1; side <= 1; side += 2) {
        double cx = mid + side * (tw / 2.0 + (b.clear_of_hero ? 13 : 22)), cy = y0 + H / 2.0;
        band_stud(cr, cx, cy);
    }
}

}  // namespace

void draw_band(cairo_t* cr, int i, double y0, int W, int H) {
    const Band& b = BANDS[i];
    band_cloth(cr, b, y0, W, H);
    band_words(cr, b, y0, W, H);
}
