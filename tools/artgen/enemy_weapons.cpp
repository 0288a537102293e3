// The weapons enemies hold: blades, clubs, axes, staves, scythes and polearms.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

// A weapon held at `hand`, pointing along `angle` degrees (0 up, negative tilted forward/left).
void weapon(cairo_t* cr, Weapon w, Pt hand, double angle, double size, Rgb accent) {
    double a = deg(angle);
    Pt d = {std::sin(a), -std::cos(a)};
    Pt n = {-d.y, d.x};
    auto at = [&](double along, double across) {
        return Pt{hand.x + d.x * along * size + n.x * across * size,
                  hand.y + d.y * along * size + n.y * across * size};
    };
    auto poly = [&](std::initializer_list<double> la, Rgb c) {
        double pts[32];
        int k = 0;
        for (auto it = la.begin(); it != la.end(); it += 2) {
            Pt p = at(*it, *(it + 1));
            pts[k++] = p.x;
            pts[k++] = p.y;
        }
        path_poly(cr, pts, k / 2);
        Pt p0 = at(0, -3), p1 = at(0, 3);
        shape_fill(cr, c, p0.x, p0.y, p1.x, p1.y);
    };
    Rgb steel = rgb8(200, 208, 222), wood = rgb8(120, 80, 46), dark = rgb8(70, 60, 70);
    switch (w) {
    case WEAPON_DAGGER:
        poly({-6, -1.2, 2, -1.2, 2, 1.2, -6, 1.2}, wood);
        poly({2, -3.5, 4, -3.5, 4, 3.5, 2, 3.5}, accent);
        poly({4, -2, 20, -1, 24, 0, 20, 1, 4, 2}, steel);
        break;
    case WEAPON_SWORD:
        poly({-8, -1.4, 3, -1.4, 3, 1.4, -8, 1.4}, wood);
        poly({3, -6, 6, -6, 6, 6, 3, 6}, accent);
        poly({6, -2.6, 38, -2.2, 44, 0, 38, 2.2, 6, 2.6}, steel);
        break;
    case WEAPON_GREATSWORD:
        poly({-14, -1.8, 4, -1.8, 4, 1.8, -14, 1.8}, dark);
        poly({4, -10, 8, -9, 8, 9, 4, 10}, accent);
        poly({8, -4.5, 58, -3.8, 68, 0, 58, 3.8, 8, 4.5}, steel);
        {
            Pt r0 = at(10, 0), r1 = at(60, 0);
            cairo_move_to(cr, r0.x, r0.y);
            cairo_line_to(cr, r1.x, r1.y);
            set_rgb(cr, accent, 0.8);
            cairo_set_line_width(cr, 1.6 * size);
            cairo_stroke(cr);
        }
        break;
    case WEAPON_CLUB:
        poly({-10, -2, 10, -3.5, 30, -7, 38, -5, 40, 0, 38, 5, 30, 7, 10, 3.5, -10, 2}, wood);
        for (int i = 0; i < 3; i++) {
            Pt s = at(24 + i * 5, (i % 2 ? -6 : 6));
            Pt e = at(26 + i * 5, (i % 2 ? -10 : 10));
            double pts[] = {s.x, s.y, e.x, e.y, at(28 + i * 5, i % 2 ? -6 : 6).x,
                            at(28 + i * 5, i % 2 ? -6 : 6).y};
            path_poly(cr, pts, 3);
            shape_fill(cr, steel, s.x, s.y, e.x, e.y);
        }
        break;
    case WEAPON_AXE:
        poly({-16, -2, 44, -2, 44, 2, -16, 2}, wood);
        poly({28, 0, 24, -16, 34, -22, 44, -18, 42, 0}, steel);
        poly({28, 0, 24, 14, 32, 18, 40, 14, 42, 0}, steel);
        break;
    case WEAPON_STAFF:
        poly({-30, -1.8, 40, -1.8, 40, 1.8, -30, 1.8}, wood);
        {
            Pt o = at(46, 0);
            halo(cr, o.x, o.y, 14 * size, accent, 0.7);
            path_ellipse(cr, o.x, o.y, 6 * size, 6 * size);
            fill_shaded_radial(cr, lighten(accent, 0.2), o.x - 2 * size, o.y - 2 * size, 8 * size,
                               g_lw);
            poly({38, -5, 44, -3, 40, 0, 44, 3, 38, 5, 36, 0}, rgb8(220, 180, 70));
        }
        break;
    case WEAPON_SCYTHE:
        poly({-30, -1.8, 46, -1.8, 46, 1.8, -30, 1.8}, dark);
        {
            // The blade curls forward from the top of the shaft.
            Pt b0 = at(46, 0), b1 = at(40, -8), tip = at(26, -44), b2 = at(48, -30), b3 = at(50, 2);
            cairo_new_path(cr);
            cairo_move_to(cr, b0.x, b0.y);
            cairo_curve_to(cr, b1.x, b1.y, at(38, -30).x, at(38, -30).y, tip.x, tip.y);
            cairo_curve_to(cr, at(44, -36).x, at(44, -36).y, b2.x, b2.y, b3.x, b3.y);
            cairo_close_path(cr);
            shape_fill(cr, rgb8(214, 220, 232), b1.x, b1.y, b2.x, b2.y);
        }
        break;
    case WEAPON_SPEAR:
        poly({-30, -1.6, 44, -1.6, 44, 1.6, -30, 1.6}, wood);
        poly({44, -4, 58, 0, 44, 4, 42, 0}, steel);
        poly({40, -2.5, 44, -2.5, 44, 2.5, 40, 2.5}, accent);
        break;
    case WEAPON_TRIDENT:
        poly({-24, -1.5, 36, -1.5, 36, 1.5, -24, 1.5}, dark);
        poly({34, -9, 37, -9, 37, 9, 34, 9}, accent);
        for (double k = -1; k <= 1; k++) poly({37, k * 7.0 - 1.3, 50 - std::fabs(k) * 4, k * 7.0 - 1.3, 54 - std::fabs(k) * 4, k * 7.0, 50 - std::fabs(k) * 4, k * 7.0 + 1.3, 37, k * 7.0 + 1.3}, accent);
        break;
    default: break;
    }
}
