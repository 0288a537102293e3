// The title and battle captions: keyed-yellow BMPs in the game's lettering (bold, light fill,
// dark outline), plus the VALDRIM logo.
#include <algorithm>
#include <cmath>
#include <string>

#include "art_common.h"
#include "assets/asset_table.h"
#include "text_art.h"

namespace {

constexpr Rgb INK = {0.06, 0.05, 0.16, 1};        // outline and shadow
constexpr Rgb WHITE = {1, 1, 1, 1};
constexpr Rgb PALE_GOLD = {1.0, 0.84, 0.52, 1};
constexpr Rgb PALE_SKY = {0.62, 0.86, 1.0, 1};
constexpr Rgb PALE_ROSE = {1.0, 0.66, 0.62, 1};

TextStyle caption(double size, Rgb bottom = PALE_GOLD) {
    return {"DejaVu Sans", true, size, WHITE, bottom, INK, 2.0, INK, 1.5, 1.5, 1.0};
}

// Written to the file the game loads into `handle`, keyed as the game keys it (yellow).
void save_keyed(cairo_surface_t* s, const int32_t* handle) {
    art_save_bmp_for(s, handle);
    art_sheet_add(s, 0, 0, art_file_name(art_row_path(handle)));
    cairo_surface_destroy(s);
}

void caption_file(const int32_t* handle, const std::string& text, const TextStyle& st,
                  int min_w = 0) {
    save_keyed(text_picture(text, st, min_w), handle);
}

// The hit-effect caption stands at (8, 8) under the frame-rate text of the top-left corner; a
// clear band at its top lets both read. The E key below it follows the caption's height.
void effect_caption_file(const int32_t* handle, const std::string& text, const TextStyle& st) {
    constexpr int TOP_MARGIN = 12;
    cairo_surface_t* words = text_picture(text, st, 0);
    const int w = cairo_image_surface_get_width(words);
    const int h = cairo_image_surface_get_height(words);
    cairo_surface_t* s = art_surface(w, h + TOP_MARGIN);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_surface(cr, words, 0, TOP_MARGIN);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(words);
    save_keyed(s, handle);
}

// The blade behind the logo's letters: a long tapered sword from left to right across a
// picture W wide, its cross-guard and grip at the left end.
void logo_blade(cairo_t* cr, int W) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 34);
    cairo_line_to(cr, W - 40, 31);
    cairo_line_to(cr, W - 6, 34);
    cairo_line_to(cr, W - 40, 37);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* steel = cairo_pattern_create_linear(0, 31, 0, 37);
    cairo_pattern_add_color_stop_rgb(steel, 0, 0.95, 0.97, 1);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.55, 0.62, 0.75);
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);
    // Cross-guard and grip at the left end.
    cairo_rectangle(cr, 18, 22, 7, 24);
    cairo_rectangle(cr, 4, 31, 16, 6);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.75, 0.55, 0.2);
    cairo_fill(cr);
}

// The logo: tall serif capitals in gold over a crimson shadow, a blade struck through beneath.
cairo_surface_t* logo_picture() {
    const int W = 400, H = 62;
    cairo_surface_t* s = art_surface(W, H);
    cairo_t* cr = cairo_create(s);
    const char* text = "VALDRIM";
    art_font(cr, "DejaVu Serif", true, 52);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text, &te);
    double sx = 1.0;
    double tw = te.width;
    if (tw > W - 30) sx = (W - 30) / tw;
    double x = (W - tw * sx) / 2 - te.x_bearing * sx, base = 47;
    logo_blade(cr, W);
    auto letters = [&](double dx, double dy) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, x + dx, base + dy);
        cairo_scale(cr, sx, 1);
        cairo_move_to(cr, 0, 0);
        cairo_text_path(cr, text);
        cairo_restore(cr);
    };
    // Crimson shadow, then the dark outline, then gold with a bright upper half.
    letters(3, 3);
    cairo_set_source_rgb(cr, 0.45, 0.04, 0.08);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    letters(0, 0);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, base - 38, 0, base);
    cairo_pattern_add_color_stop_rgb(gold, 0, 1.0, 0.98, 0.85);
    cairo_pattern_add_color_stop_rgb(gold, 0.45, 1.0, 0.82, 0.35);
    cairo_pattern_add_color_stop_rgb(gold, 0.55, 0.88, 0.55, 0.12);
    cairo_pattern_add_color_stop_rgb(gold, 1, 1.0, 0.78, 0.30);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    cairo_destroy(cr);
    return s;
}

}  // namespace

void gen_text_images() {
    art_sheet_begin("text_images");
    // Title screen.
    caption_file(&images.notice, "VALDRIM - a typing battle game by the VALDRIM developers",
                 {"DejaVu Sans Condensed", true, 12, WHITE, {0.85, 0.88, 0.95, 1}, INK, 1.5, INK,
                  0, 0, 0.92});
    save_keyed(logo_picture(), &images.logo);
    // The four stage names share one width so the arrows beside them stay put.
    const TextStyle stage = caption(26);
    int stage_w = 0;
    for (int n = 1; n <= 4; n++) {
        int w = 0, h = 0;
        text_box("STAGE " + std::to_string(n), stage, &w, &h);
        stage_w = std::max(stage_w, w);
    }
    for (int n = 1; n <= 4; n++)
        caption_file(&stage_images[n - 1], "STAGE " + std::to_string(n), stage, stage_w);
    caption_file(&images.start, "START", caption(28));
    caption_file(&images.select_stage, "Select Stage", caption(17));
    caption_file(&images.credit, "Credits", caption(15));
    caption_file(&images.end, "Quit", caption(18));
    caption_file(&images.mode, "MODE", caption(18, PALE_SKY));
    caption_file(&images.nomal, "NORMAL", caption(22));
    caption_file(&images.practice, "PRACTICE", caption(22, PALE_SKY));
    effect_caption_file(&effect_toggle_images[0], "Effects: OFF", caption(15, PALE_ROSE));
    effect_caption_file(&effect_toggle_images[1], "Effects: ON", caption(15, PALE_SKY));

    // Battle: the round label's digits all share the widest digit's width.
    const TextStyle digit = caption(30);
    int digit_w = 0;
    for (int d = 0; d <= 9; d++) {
        int w = 0, h = 0;
        text_box(std::to_string(d), digit, &w, &h);
        digit_w = std::max(digit_w, w);
    }
    for (int d = 0; d <= 9; d++)
        caption_file(&battle_digits[d], std::to_string(d), digit, digit_w);
    caption_file(&images.round, "ROUND ", digit);
    caption_file(&images.next, "Next", caption(20));
    caption_file(&images.retry, "Retry", caption(20, PALE_ROSE));
    caption_file(&images.end_of_stage, "End Of Stage", caption(20));
    caption_file(&images.back_to_title, "Back To Title", caption(16));
    caption_file(&images.paused, "PAUSED", caption(28));
    art_sheet_flush();
}
