// Drawing helpers shared by the hero, effect and enemy pictures.
#include "char_draw.h"

#include <algorithm>
#include <cmath>

// For example, rgb8(255, 128, 0) gives (1.0, about 0.502, 0.0).
Rgb rgb8(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

// Linear blend: t=0 gives a and t=1 gives b. Nothing is clamped, so t outside [0,1] extrapolates.
// set_rgb clamps channels when a colour is used.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb lighten(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darken(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

// The colour is taken 72% of the way to black, then 45% toward a deep blue-violet. White becomes
// about (0.181, 0.177, 0.208).
Rgb outline_of(Rgb c) { return mix(darken(c, 0.72), {0.06, 0.05, 0.12}, 0.45); }

void set_rgb(cairo_t* cr, Rgb c, double alpha) {
    // Only the colour channels are clamped, not alpha.
    cairo_set_source_rgba(cr, std::clamp(c.r, 0.0, 1.0), std::clamp(c.g, 0.0, 1.0),
                          std::clamp(c.b, 0.0, 1.0), alpha);
}

static void stroke_outline(cairo_t* cr, Rgb base, double line_w) {
    // With no outline wanted, the path is still cleared, so the shape kept by fill_preserve cannot
    // join the next one drawn.
    if (line_w <= 0) {
        cairo_new_path(cr);
        return;
    }
    set_rgb(cr, outline_of(base));
    cairo_set_line_width(cr, line_w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void fill_shaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
                 double line_w) {
    // The gradient runs from a highlight 35% toward white at (x0,y0), through the base colour at
    // 45%, to 35% toward black at (x1,y1).
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgb hi = lighten(base, 0.35), lo = darken(base, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // fill_preserve keeps the path so stroke_outline can outline the same shape. Either way,
    // stroke_outline consumes the path.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    stroke_outline(cr, base, line_w);
}

void fill_shaded_radial(cairo_t* cr, Rgb base, double hx, double hy, double r, double line_w) {
    // Unlike fill_shaded, the highlight is a spot at (hx,hy) that darkens outward to radius r.
    cairo_pattern_t* p = cairo_pattern_create_radial(hx, hy, 0, hx, hy, r);
    Rgb hi = lighten(base, 0.45), lo = darken(base, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 0.0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.5, base.r, base.g, base.b);
    cairo_pattern_add_color_stop_rgb(p, 1.0, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    stroke_outline(cr, base, line_w);
}

void fill_flat(cairo_t* cr, Rgb base, double line_w) {
    set_rgb(cr, base);
    cairo_fill_preserve(cr);
    stroke_outline(cr, base, line_w);
}

void path_capsule(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::sqrt(dx * dx + dy * dy);
    // If the two ends coincide there is no direction to use, so a single circle of the larger
    // radius is drawn.
    if (len < 1e-6) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x0, y0, std::max(r0, r1), 0, 2 * PI);
        cairo_close_path(cr);
        return;
    }
    double a = std::atan2(dy, dx);
    cairo_new_sub_path(cr);
    // The far cap is a half circle facing the direction of travel, and the near cap faces back.
    // Cairo joins each arc to the current point with a line, and these lines form the two tangent
    // sides.
    cairo_arc(cr, x1, y1, r1, a - PI / 2, a + PI / 2);
    cairo_arc(cr, x0, y0, r0, a + PI / 2, a + 3 * PI / 2);
    cairo_close_path(cr);
}

void path_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Cairo stores path points in device space when they are added, so the ellipse keeps its shape
    // after the restore and the line width is not scaled.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// xy holds `points` x,y pairs, 2*points values in all. The first line_to after new_sub_path acts
// as a move_to.
void path_poly(cairo_t* cr, const double* xy, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points; i++) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
    cairo_close_path(cr);
}

// Corners are traced clockwise from the top right. r should be at most half of w and of h for the
// arcs to meet properly.
void path_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
    cairo_close_path(cr);
}

void draw_limb(cairo_t* cr, Rgb base, double x0, double y0, double r0, double x1, double y1,
               double r1, double line_w) {
    path_capsule(cr, x0, y0, r0, x1, y1, r1);
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::max(1e-6, std::sqrt(dx * dx + dy * dy));
    // This is the unit normal to the limb. For a horizontal limb from (0,0) to (10,0), the normal
    // is (0,1), flipped to (0,-1), so the gradient runs from (5,-r) to (5,r) and the upper edge is
    // lit.
    double nx = -dy / len, ny = dx / len;
    if (ny > 0) nx = -nx, ny = -ny;  // light falls from above
    double mx = (x0 + x1) / 2, my = (y0 + y1) / 2, r = std::max(r0, r1);
    fill_shaded(cr, base, mx + nx * r, my + ny * r, mx - nx * r, my - ny * r, line_w);
}

void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    // With no radius or alpha, nothing is drawn and the current path is left as it was.
    if (r <= 0 || alpha <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0.0, c.r, c.g, c.b, alpha);
    // The inner stop is at 0.35 rather than soft_disc's 0.5, which gives a tighter bright core.
    cairo_pattern_add_color_stop_rgba(p, 0.35, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1.0, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, r, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
