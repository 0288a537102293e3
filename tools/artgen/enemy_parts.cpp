// Small parts shared by the enemy body plans: glows, shaded shapes, balls, limbs, eyes, fangs,
// horns, tails and tubes.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

// Line width of outlines in design units, set per sprite so outlines come out ~1.3 px.
double g_lw = 1.0;
// While measuring a sprite only the inner part of its soft glows counts, so that the figure
// fills the box; the faint rims of the glows may reach the box edge, where they fade out.
bool g_measuring = false;

void halo(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    if (!g_measuring) {
        glow(cr, x, y, r, c, alpha);
        return;
    }
    // Measured by its bright inner part only.
    cairo_arc(cr, x, y, r * 0.7, 0, 2 * PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
}

void shape_fill(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1) {
    fill_shaded(cr, c, x0, y0, x1, y1, g_lw);
}

void ball(cairo_t* cr, Rgb c, double x, double y, double rx, double ry) {
    path_ellipse(cr, x, y, rx, ry);
    fill_shaded_radial(cr, c, x - rx * 0.35, y - ry * 0.4, std::max(rx, ry) * 1.3, g_lw);
}

void limb(cairo_t* cr, Rgb c, Pt a, double ra, Pt b, double rb) {
    draw_limb(cr, c, a.x, a.y, ra, b.x, b.y, rb, g_lw);
}

// Eyes. Style 0 round and bright with a pupil looking left, 1 a glowing slit, 2 an angry eye
// under a slanted brow.
void eye(cairo_t* cr, double x, double y, double r, Rgb c, int style) {
    if (style == 1) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        halo(cr, x, y, r * 2.6, c, 0.55);
        path_ellipse(cr, x, y, r, r * 0.55, deg(-12));
        set_rgb(cr, lighten(c, 0.6));
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    path_ellipse(cr, x, y, r, r * 1.1);
    set_rgb(cr, {0.98, 0.97, 0.92});
    cairo_fill_preserve(cr);
    set_rgb(cr, outline_of(c));
    cairo_set_line_width(cr, g_lw * 0.8);
    cairo_stroke(cr);
    path_ellipse(cr, x - r * 0.3, y + r * 0.05, r * 0.55, r * 0.7);
    set_rgb(cr, c);
    cairo_fill(cr);
    path_ellipse(cr, x - r * 0.45, y - r * 0.3, r * 0.22, r * 0.22);
    set_rgb(cr, {1, 1, 1});
    cairo_fill(cr);
    if (style == 2) {
        cairo_move_to(cr, x - r * 1.3, y - r * 1.3);
        cairo_line_to(cr, x + r * 1.2, y - r * 0.6);
        set_rgb(cr, {0.12, 0.08, 0.1});
        cairo_set_line_width(cr, r * 0.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// A row of fangs hanging from (x0, y) to (x1, y), pointing down (or up when `up`).
void fangs(cairo_t* cr, double x0, double x1, double y, int n, double len, bool up) {
    double w = (x1 - x0) / n;
    for (int i = 0; i < n; i++) {
        double a = x0 + i * w, b = a + w;
        double tip = up ? y - len : y + len;
        double pts[] = {a, y, (a + b) / 2, tip, b, y};
        path_poly(cr, pts, 3);
        fill_flat(cr, {0.97, 0.95, 0.86}, g_lw * 0.6);
    }
}

// A horn from (x, y), `len` long, leaving at `angle` degrees (0 up, negative forward/left) and
// bending by `curl` degrees along its length.
void horn(cairo_t* cr, Rgb c, double x, double y, double len, double angle, double curl,
          double base) {
    const int N = 10;
    Pt left[N + 1], right[N + 1];
    double px = x, py = y, a = angle;
    for (int i = 0; i <= N; i++) {
        double t = double(i) / N;
        double w = base * (1 - t) * 0.5 + 0.3;
        double ar = deg(a);
        double nx = std::cos(ar), ny = std::sin(ar);
        left[i] = {px - nx * w, py - ny * w};
        right[i] = {px + nx * w, py + ny * w};
        px += std::sin(ar) * len / N;
        py -= std::cos(ar) * len / N;
        a += curl / N;
    }
    cairo_new_path(cr);
    for (int i = 0; i <= N; i++) cairo_line_to(cr, left[i].x, left[i].y);
    for (int i = N; i >= 0; i--) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
    shape_fill(cr, c, x - base, y - len, x + base, y);
    // Growth rings.
    for (int i = 2; i < N - 2; i += 2) {
        cairo_move_to(cr, left[i].x, left[i].y);
        cairo_line_to(cr, right[i].x, right[i].y);
    }
    set_rgb(cr, darken(c, 0.35), 0.6);
    cairo_set_line_width(cr, g_lw * 0.6);
    cairo_stroke(cr);
}

// A tail through three points, tapering from `r0`; the tip is a spade, a flame or plain.
void tail(cairo_t* cr, Rgb c, Pt a, Pt b, Pt d, double r0, int tip) {
    const int N = 14;
    Pt prev = a;
    for (int i = 1; i <= N; i++) {
        double t = double(i) / N, u = 1 - t;
        Pt p = {u * u * a.x + 2 * u * t * b.x + t * t * d.x, u * u * a.y + 2 * u * t * b.y + t * t * d.y};
        double ra = r0 * (1 - (t - 1.0 / N) * 0.8), rb = r0 * (1 - t * 0.8);
        path_capsule(cr, prev.x, prev.y, ra, p.x, p.y, rb);
        prev = p;
    }
    set_rgb(cr, outline_of(c));
    cairo_set_line_width(cr, g_lw * 2);
    cairo_stroke_preserve(cr);
    set_rgb(cr, c);
    cairo_fill(cr);
    if (tip == 1) {
        double pts[] = {d.x - 1, d.y + 4, d.x + 5, d.y - 4, d.x + 12, d.y + 1, d.x + 4, d.y + 6};
        path_poly(cr, pts, 4);
        shape_fill(cr, c, d.x, d.y - 4, d.x + 12, d.y + 6);
    } else if (tip == 2) {
        cairo_save(cr);
        halo(cr, d.x, d.y - 4, 14, {1, 0.6, 0.1}, 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, d.x - 5, d.y);
        cairo_curve_to(cr, d.x - 6, d.y - 8, d.x + 2, d.y - 10, d.x + 2, d.y - 18);
        cairo_curve_to(cr, d.x + 6, d.y - 10, d.x + 8, d.y - 5, d.x + 5, d.y + 1);
        cairo_close_path(cr);
        set_rgb(cr, {1, 0.75, 0.2});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A smooth tube through points with radii (necks, serpent bodies): one outline round the whole
// tube, a shading across it and a paler belly stripe along its front (left) side.
void tube(cairo_t* cr, const Pt* p, const double* r, int n, Rgb c, Rgb belly) {
    auto shape = [&](double scale, double shift) {
        cairo_new_path(cr);
        for (int i = 0; i + 1 < n; i++) {
            path_capsule(cr, p[i].x + shift * r[i], p[i].y, r[i] * scale, p[i + 1].x + shift * r[i + 1],
                         p[i + 1].y, r[i + 1] * scale);
        }
    };
    double x0 = 1e9, x1 = -1e9;
    for (int i = 0; i < n; i++) x0 = std::min(x0, p[i].x - r[i]), x1 = std::max(x1, p[i].x + r[i]);
    shape(1.0, 0);
    set_rgb(cr, outline_of(c));
    cairo_set_line_width(cr, g_lw * 2);
    cairo_stroke(cr);
    shape(1.0, 0);
    cairo_pattern_t* pat = cairo_pattern_create_linear(x0, 0, x1, 0);
    Rgb hi = lighten(c, 0.25), lo = darken(c, 0.35);
    cairo_pattern_add_color_stop_rgb(pat, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(pat, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, pat);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    shape(0.5, -0.45);
    set_rgb(cr, belly, 0.9);
    cairo_fill(cr);
    // Scale bands across the belly.
    for (int i = 1; i + 1 < n; i++) {
        cairo_move_to(cr, p[i].x - r[i] * 0.95, p[i].y);
        cairo_line_to(cr, p[i].x - r[i] * 0.05, p[i].y);
    }
    set_rgb(cr, darken(belly, 0.3), 0.7);
    cairo_set_line_width(cr, g_lw * 0.7);
    cairo_stroke(cr);
}
