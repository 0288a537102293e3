// Scenery parts of the backgrounds: gradients and soft discs, ridges of land, clouds, trees and
// stars.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "background_art.h"
#include "char_draw.h"

// Only sets the source; the caller builds and fills the path. Colour is `top` with alpha a0 at y0
// and `bottom` with alpha a1 at y1. Cairo holds its own reference to the pattern once it is set,
// so destroying it straight away leaves the source usable.
void vertical_gradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double a0,
                       double a1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, a1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Fades from alpha `a` at the centre to a*0.45 at half the radius and to nothing at `r`. The path
// is filled at once, so unlike vertical_gradient it draws by itself.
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

// Builds four octaves. Amplitude halves each octave, and octaves 1 to 3 are also scaled by
// roughness. Frequency quadruples each octave, and those above 0 are cut by 0.55. For height 26
// and roughness 0.3, the amplitudes are 26, 3.9, 1.95 and 0.975, and the frequency multipliers are
// 1, 2.2, 8.8 and 35.2 times a random base of 0.004 to 0.007.
Ridge make_ridge(ArtRng& rng, double base, double height, double roughness) {
    Ridge r{};
    r.base = base;
    for (int i = 0; i < 4; i++) {
        // 1 << i is 1, 2, 4 or 8, so only the first octave keeps the full height.
        r.amp[i] = height / double(1 << i) * (i == 0 ? 1.0 : roughness);
        r.freq[i] = (0.004 + 0.003 * rng.uniform()) * double(1 << (i * 2)) * (i ? 0.55 : 1);
        r.phase[i] = rng.range(0, 2 * PI);
    }
    return r;
}

// Fills the land under a ridge down to `bottom`, lit from above with a rim of light.
void ridge_layer(cairo_t* cr, const Ridge& r, double bottom, Rgb top_col, Rgb bottom_col,
                 Rgb rim, double rim_alpha, int w) {
    // The outline runs from the bottom left up along the ridge, which is sampled every 4 px, then
    // to the bottom right. If w is not a multiple of 4, the last sample falls short of w and the
    // closing edge covers the gap.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, bottom);
    for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, r.at(x));
    cairo_line_to(cr, w, bottom);
    cairo_close_path(cr);
    // Starting the gradient 200 px above the ridge base means the land's visible top already shows
    // some of the blend toward bottom_col, not pure top_col.
    double ytop = r.base - 200;
    vertical_gradient(cr, ytop, bottom, top_col, bottom_col);
    cairo_fill(cr);
    if (rim_alpha > 0) {
        cairo_new_path(cr);
        // No move_to is needed: cairo treats a line_to with no current point as a move_to. The +1
        // keeps the rim just inside the land's edge.
        for (int x = 0; x <= w; x += 4) cairo_line_to(cr, x, r.at(x) + 1);
        set(cr, rim, rim_alpha);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// An elliptical soft blob: a soft disc squashed vertically by `squash`.
void soft_ellipse(cairo_t* cr, double x, double y, double rx, double squash, Rgb c, double a) {
    // The save/restore keeps the vertical squash from leaking into later drawing. The disc comes
    // out 2*rx wide and 2*rx*squash tall.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1, squash);
    soft_disc(cr, 0, 0, rx, c, a);
    cairo_restore(cr);
}

// A cumulus: a flat shaded base and billows heaped on it, brightest at the top left.
void cloud(cairo_t* cr, ArtRng& rng, double x, double y, double size, Rgb c, Rgb shade, double a) {
    // The flat shade ellipse sits 0.25*size below y, under the puffs drawn next.
    double width = size * rng.range(2.2, 3.4);
    soft_ellipse(cr, x, y + size * 0.25, width, 0.22, shade, a * 0.9);
    int puffs = 10 + int(rng.uniform() * 6);
    // Positions are stored first so that three passes can reuse them. Each pass covers the one
    // before: shadow, then body, then highlight.
    struct Puff {
        double x, y, r;
    } p[16];
    for (int i = 0; i < puffs; i++) {
        double t = rng.range(-1, 1);
        // Puffs are biggest in the middle and smallest at the ends. With size 40, t=0 gives a
        // radius of 22 and |t|=1 gives 10, each before a 0.8 to 1.2 jitter.
        double r = size * (0.55 - 0.3 * std::fabs(t)) * rng.range(0.8, 1.2);
        // Centres rise by a third of their radius, and by up to a quarter of size near the middle,
        // so the heap peaks in the centre.
        p[i] = {x + t * width * 0.75, y - r * 0.35 - (1 - std::fabs(t)) * size * 0.25, r};
    }
    // The shadow pass is 35% larger and shifted down, so a shaded rim shows under the body.
    for (int i = 0; i < puffs; i++) soft_disc(cr, p[i].x, p[i].y + p[i].r * 0.2, p[i].r * 1.35, shade, a * 0.55);
    for (int i = 0; i < puffs; i++) soft_disc(cr, p[i].x, p[i].y, p[i].r * 1.2, mix(c, shade, 0.25), a);
    for (int i = 0; i < puffs; i++)
        soft_disc(cr, p[i].x - p[i].r * 0.25, p[i].y - p[i].r * 0.3, p[i].r * 0.8, c, a * 0.9);
}

// w is the half-width of the lowest tier.
void conifer(cairo_t* cr, double x, double base, double h, Rgb dark, Rgb light) {
    double w = h * 0.38;
    // Trunk, then three tiers, each lit on its left.
    set(cr, scale(dark, 0.6));
    cairo_rectangle(cr, x - w * 0.06, base - h * 0.15, w * 0.12, h * 0.15);
    cairo_fill(cr);
    for (int t = 0; t < 3; t++) {
        // Tiers rise 0.26h apart but each is 0.42h tall, so they overlap. They narrow to 1, 0.75
        // and 0.5 of w. For h=100 the tier bases are 12, 38 and 64 above base, and the apex sits
        // 106 above base.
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
        // The light sliver runs from the tier's left corner to the apex and back to just left of
        // the centre line.
        cairo_move_to(cr, x - tw, ty);
        cairo_line_to(cr, x, ty - th);
        cairo_line_to(cr, x - tw * 0.15, ty);
        cairo_close_path(cr);
        set(cr, light, 0.55);
        cairo_fill(cr);
    }
}

// The trunk tapers from about 0.11h wide at `base` to 0.06h at half height. The crown is centred
// 0.62h up with radius 0.34h. Each call makes 45 rng.range draws.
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
        // The vertical spread runs from -1 to 0.7, so blobs lean upward from the crown centre.
        double px = x + rng.range(-1, 1) * r * 0.8, py = cy + rng.range(-1, 0.7) * r * 0.7;
        double pr = r * rng.range(0.45, 0.7);
        set(cr, dark);
        cairo_arc(cr, px, py, pr, 0, 2 * PI);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; i++) {
        // Highlights are shifted up and left of the crown centre to match the light from above
        // left.
        double px = x - r * 0.25 + rng.range(-1, 1) * r * 0.45,
               py = cy - r * 0.3 + rng.range(-1, 1) * r * 0.35;
        soft_disc(cr, px, py, r * rng.range(0.3, 0.5), light, 0.55);
    }
}

// Stars fade toward `bottom`: fade is 1 at y=0 and 0 at bottom. `bottom` is a divisor here, so it
// must not be zero.
void stars(cairo_t* cr, ArtRng& rng, int w, double bottom, int count, Rgb c) {
    for (int i = 0; i < count; i++) {
        double x = rng.range(0, w), y = rng.range(0, bottom);
        double fade = 1.0 - y / bottom;
        // About 8% of stars are drawn larger and also get a soft halo.
        double r = rng.uniform() < 0.08 ? 1.4 : 0.7;
        set(cr, c, 0.35 + 0.65 * fade * rng.uniform());
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_fill(cr);
        if (r > 1) soft_disc(cr, x, y, 5, c, 0.25 * fade);
    }
}
