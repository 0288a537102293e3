// Pre-drawn captions in the game's lettering, shared by the title, battle and credit texts and
// the banners.
#include "text_art.h"

#include <algorithm>
#include <cmath>

namespace {

// Margin around the letters: the outline and the shadow must fit inside the picture.
double margin(const TextStyle& st) { return std::ceil(st.outline_w) + 1; }

// Vertical room above and below the baseline, plus the horizontal width after `squeeze`; all in
// pixels.
struct Metrics {
    double ascent, descent, advance;
};

// The 1 x 1 surface exists only to give a context for font metrics. The ascent depends on the size
// alone, so every caption of one style gets the same height whatever its letters.
Metrics measure(const std::string& text, const TextStyle& st) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    art_font(cr, st.family, st.bold, st.size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    // The ink may reach past the advance (italic tails, bold overhang): take whichever is wider.
    double advance = std::max(te.x_advance, te.x_bearing + te.width);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    // DejaVu's nominal ascent includes room for accents; capitals need about 0.78 of the size.
    return {st.size * 0.80, fe.descent, advance * st.squeeze};
}

}  // namespace

// Worked example: advance 50, outline_w 2 (margin 3) and shadow_dx 1.5 give w = ceil(50 + 6 + 1.5)
// = 58.
void text_box(const std::string& text, const TextStyle& st, int* w, int* h) {
    Metrics m = measure(text, st);
    double mg = margin(st);
    *w = int(std::ceil(m.advance + 2 * mg + std::fabs(st.shadow_dx)));
    *h = int(std::ceil(m.ascent + m.descent + 2 * mg + std::fabs(st.shadow_dy)));
}

// Paint order is shadow, then outline, then the gradient fill on the same path. The fill covers
// the inner half of the outline stroke, which leaves outline_w pixels of outline outside each
// letter edge.
void text_draw(cairo_t* cr, const std::string& text, const TextStyle& st, double x, double y) {
    Metrics m = measure(text, st);
    double mg = margin(st);
    double base_x = x + mg, base_y = y + mg + m.ascent;
    cairo_save(cr);
    art_font(cr, st.family, st.bold, st.size);
    // The squeeze is applied only while the path is built. The strokes that follow use the
    // restored matrix, so the outline keeps an even width even when the letters are narrowed.
    auto path_at = [&](double px, double py) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, st.squeeze, 1);
        cairo_move_to(cr, 0, 0);
        cairo_text_path(cr, text.c_str());
        cairo_restore(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The shadow is stroked as well as filled, so its silhouette is as wide as the outlined
    // letters.
    if (st.shadow_dx != 0 || st.shadow_dy != 0) {
        path_at(base_x + st.shadow_dx, base_y + st.shadow_dy);
        cairo_set_source_rgba(cr, st.shadow.r, st.shadow.g, st.shadow.b, st.shadow.a);
        cairo_set_line_width(cr, st.outline_w * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    path_at(base_x, base_y);
    cairo_set_source_rgba(cr, st.outline.r, st.outline.g, st.outline.b, st.outline.a);
    cairo_set_line_width(cr, st.outline_w * 2);
    cairo_stroke_preserve(cr);
    // The gradient runs from the top of the fixed ascent down to the baseline. Descenders below
    // the baseline get `fill_bottom`, since cairo gradients pad by default.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, base_y - m.ascent, 0, base_y);
    cairo_pattern_add_color_stop_rgba(p, 0, st.fill_top.r, st.fill_top.g, st.fill_top.b,
                                      st.fill_top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, st.fill_bottom.r, st.fill_bottom.g,
                                      st.fill_bottom.b, st.fill_bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// The caller owns the returned surface. Integer centring: min_w 100 and w 57 draw the text at x =
// 21.
cairo_surface_t* text_picture(const std::string& text, const TextStyle& st, int min_w) {
    int w = 0, h = 0;
    text_box(text, st, &w, &h);
    int out_w = std::max(w, min_w);
    cairo_surface_t* s = art_surface(out_w, h);
    cairo_t* cr = cairo_create(s);
    text_draw(cr, text, st, (out_w - w) / 2, 0);
    cairo_destroy(cr);
    return s;
}
