// Many-legged crawlers: the giant spider and the crystal beetle.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

// A giant spider: eight jointed legs, round abdomen with a mark, many eyes.
void draw_spider(cairo_t* cr, const Look& l, int) {
    auto legs = [&](bool far) {
        for (int i = 0; i < 4; i++) {
            double bx = -14 + i * 8 + (far ? 4 : 0), by = -34;
            double spread = (i - 1.5) * 22;
            Pt knee = {bx + spread * 0.8 - 6, by - 26 + std::fabs(i - 1.5) * 5};
            Pt foot = {bx + spread * 1.6 - 8, -2};
            Rgb c = far ? darken(l.main, 0.3) : l.main;
            limb(cr, c, {bx, by}, 3.5, knee, 3);
            limb(cr, c, knee, 3, foot, 1.6);
            path_ellipse(cr, knee.x, knee.y, 3.4, 3.4);
            set_rgb(cr, l.accent, 0.8);
            cairo_fill(cr);
        }
    };
    legs(true);
    ball(cr, l.main, 26, -40, 28, 22);
    // Hourglass mark and stripes.
    double mark[] = {22, -56, 34, -56, 28, -46, 34, -36, 22, -36, 28, -46};
    path_poly(cr, mark, 6);
    fill_flat(cr, l.accent, g_lw * 0.6);
    legs(false);
    ball(cr, l.second, -14, -34, 15, 12);
    // Eyes in a cluster and fangs.
    static const double EYES[][3] = {{-24, -38, 3}, {-17, -41, 3.4}, {-27, -33, 2}, {-21, -34, 2.2}, {-12, -38, 2}};
    for (const auto& e : EYES) eye(cr, e[0], e[1], e[2], l.eye, 1);
    for (double k = 0; k < 2; k++) {
        double f[] = {-26 + k * 6, -27, -30 + k * 6, -15, -22 + k * 6, -25};
        path_poly(cr, f, 3);
        fill_flat(cr, rgb8(230, 220, 200), g_lw * 0.6);
    }
}

// A crystal beetle: armoured shell studded with crystals, horn, six legs.
void draw_beetle(cairo_t* cr, const Look& l, int) {
    Rgb m = l.main;
    auto legs = [&](bool far) {
        for (int i = 0; i < 3; i++) {
            double bx = -18 + i * 18 + (far ? 6 : 0);
            Rgb c = far ? darken(m, 0.35) : darken(m, 0.1);
            limb(cr, c, {bx, -20}, 3, {bx - 8 + i * 4, -12}, 2.5);
            limb(cr, c, {bx - 8 + i * 4, -12}, 2.5, {bx - 12 + i * 6, -2}, 1.8);
        }
    };
    legs(true);
    ball(cr, m, 4, -28, 42, 22);
    // Shell seam and crystals.
    cairo_move_to(cr, -24, -44);
    cairo_curve_to(cr, 0, -36, 20, -30, 44, -26);
    set_rgb(cr, darken(m, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    crystals(cr, 0, -42, 24, 50, 3, l.second);
    crystals(cr, 24, -38, 18, 40, 2, lighten(l.accent, 0.2));
    crystals(cr, -18, -40, 14, 30, 2, l.second);
    legs(false);
    // Head and horn.
    ball(cr, darken(m, 0.1), -38, -22, 14, 12);
    horn(cr, l.second, -46, -28, 28, -60, 40, 9);
    eye(cr, -44, -20, 3, l.eye, 1);
    double mand[] = {-50, -14, -60, -10, -50, -8};
    path_poly(cr, mand, 3);
    fill_flat(cr, rgb8(220, 210, 200), g_lw * 0.6);
}
