// The weapons enemies hold: blades, clubs, axes, staves, scythes and polearms, one drawer per
// Weapon, each laid out along the shaft from the hand.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "char_draw.h"
#include "enemy_art.h"

namespace {

// Where a weapon is held: `d` runs along the shaft from the hand, `n` across it, both in
// weapon units of `size`.
struct Grip {
    cairo_t* cr;
    Pt hand, d, n;
    double size;
    Rgb accent;
};

Rgb steel() { return rgb8(200, 208, 222); }
Rgb wood() { return rgb8(120, 80, 46); }
Rgb dark() { return rgb8(70, 60, 70); }

// The point `along` the shaft and `across` it.
Pt at(const Grip& g, double along, double across) {
    return Pt{g.hand.x + g.d.x * along * g.size + g.n.x * across * g.size,
              g.hand.y + g.d.y * along * g.size + g.n.y * across * g.size};
}

// A shaded polygon through (along, across) pairs, lit across the shaft.
void poly(const Grip& g, std::initializer_list<double> la, Rgb c) {
    double pts[32];
    int k = 0;
    for (auto it = la.begin(); it != la.end(); it += 2) {
        Pt p = at(g, *it, *(it + 1));
        pts[k++] = p.x;
        pts[k++] = p.y;
    }
    path_poly(g.cr, pts, k / 2);
    Pt p0 = at(g, 0, -3), p1 = at(g, 0, 3);
    shape_fill(g.cr, c, p0.x, p0.y, p1.x, p1.y);
}

void dagger(const Grip& g) {
    poly(g, {-6, -1.2, 2, -1.2, 2, 1.2, -6, 1.2}, wood());
    poly(g, {2, -3.5, 4, -3.5, 4, 3.5, 2, 3.5}, g.accent);
    poly(g, {4, -2, 20, -1, 24, 0, 20, 1, 4, 2}, steel());
}

void sword(const Grip& g) {
    poly(g, {-8, -1.4, 3, -1.4, 3, 1.4, -8, 1.4}, wood());
    poly(g, {3, -6, 6, -6, 6, 6, 3, 6}, g.accent);
    poly(g, {6, -2.6, 38, -2.2, 44, 0, 38, 2.2, 6, 2.6}, steel());
}

// A broad blade with a line of the accent colour down its middle.
void greatsword(const Grip& g) {
    poly(g, {-14, -1.8, 4, -1.8, 4, 1.8, -14, 1.8}, dark());
    poly(g, {4, -10, 8, -9, 8, 9, 4, 10}, g.accent);
    poly(g, {8, -4.5, 58, -3.8, 68, 0, 58, 3.8, 8, 4.5}, steel());
    Pt r0 = at(g, 10, 0), r1 = at(g, 60, 0);
    cairo_move_to(g.cr, r0.x, r0.y);
    cairo_line_to(g.cr, r1.x, r1.y);
    set_rgb(g.cr, g.accent, 0.8);
    cairo_set_line_width(g.cr, 1.6 * g.size);
    cairo_stroke(g.cr);
}

// A knotted club studded with three spikes.
void club(const Grip& g) {
    poly(g, {-10, -2, 10, -3.5, 30, -7, 38, -5, 40, 0, 38, 5, 30, 7, 10, 3.5, -10, 2}, wood());
    for (int i = 0; i < 3; i++) {
        Pt s = at(g, 24 + i * 5, (i % 2 ? -6 : 6));
        Pt e = at(g, 26 + i * 5, (i % 2 ? -10 : 10));
        double pts[] = {s.x, s.y, e.x, e.y, at(g, 28 + i * 5, i % 2 ? -6 : 6).x,
                        at(g, 28 + i * 5, i % 2 ? -6 : 6).y};
        path_poly(g.cr, pts, 3);
        shape_fill(g.cr, steel(), s.x, s.y, e.x, e.y);
    }
}

void axe(const Grip& g) {
    poly(g, {-16, -2, 44, -2, 44, 2, -16, 2}, wood());
    poly(g, {28, 0, 24, -16, 34, -22, 44, -18, 42, 0}, steel());
    poly(g, {28, 0, 24, 14, 32, 18, 40, 14, 42, 0}, steel());
}

// A long staff crowned with a glowing orb in a gold claw.
void staff(const Grip& g) {
    poly(g, {-30, -1.8, 40, -1.8, 40, 1.8, -30, 1.8}, wood());
    const double size = g.size;
    Pt o = at(g, 46, 0);
    halo(g.cr, o.x, o.y, 14 * size, g.accent, 0.7);
    path_ellipse(g.cr, o.x, o.y, 6 * size, 6 * size);
    fill_shaded_radial(g.cr, lighten(g.accent, 0.2), o.x - 2 * size, o.y - 2 * size, 8 * size,
                       g_lw);
    poly(g, {38, -5, 44, -3, 40, 0, 44, 3, 38, 5, 36, 0}, rgb8(220, 180, 70));
}

// The blade curls forward from the top of the shaft.
void scythe(const Grip& g) {
    poly(g, {-30, -1.8, 46, -1.8, 46, 1.8, -30, 1.8}, dark());
    Pt b0 = at(g, 46, 0), b1 = at(g, 40, -8), tip = at(g, 26, -44), b2 = at(g, 48, -30),
       b3 = at(g, 50, 2);
    cairo_new_path(g.cr);
    cairo_move_to(g.cr, b0.x, b0.y);
    cairo_curve_to(g.cr, b1.x, b1.y, at(g, 38, -30).x, at(g, 38, -30).y, tip.x, tip.y);
    cairo_curve_to(g.cr, at(g, 44, -36).x, at(g, 44, -36).y, b2.x, b2.y, b3.x, b3.y);
    cairo_close_path(g.cr);
    shape_fill(g.cr, rgb8(214, 220, 232), b1.x, b1.y, b2.x, b2.y);
}

void spear(const Grip& g) {
    poly(g, {-30, -1.6, 44, -1.6, 44, 1.6, -30, 1.6}, wood());
    poly(g, {44, -4, 58, 0, 44, 4, 42, 0}, steel());
    poly(g, {40, -2.5, 44, -2.5, 44, 2.5, 40, 2.5}, g.accent);
}

// Three prongs on a cross-bar, the middle one longest.
void trident(const Grip& g) {
    poly(g, {-24, -1.5, 36, -1.5, 36, 1.5, -24, 1.5}, dark());
    poly(g, {34, -9, 37, -9, 37, 9, 34, 9}, g.accent);
    for (double k = -1; k <= 1; k++) {
        poly(g, {37, k * 7.0 - 1.3, 50 - std::fabs(k) * 4, k * 7.0 - 1.3, 54 - std::fabs(k) * 4,
                 k * 7.0, 50 - std::fabs(k) * 4, k * 7.0 + 1.3, 37, k * 7.0 + 1.3},
             g.accent);
    }
}

using WeaponDraw = void (*)(const Grip&);
// The drawer of each Weapon; bare fists and claws hold nothing.
const WeaponDraw WEAPON_DRAWS[] = {
    nullptr, dagger, sword,      club,    axe,     staff,
    scythe,  spear,  greatsword, trident, nullptr, nullptr,
};
static_assert(sizeof WEAPON_DRAWS / sizeof WEAPON_DRAWS[0] == WEAPON_CLAWS + 1);

}  // namespace

void weapon(cairo_t* cr, Weapon w, Pt hand, double angle, double size, Rgb accent) {
    double a = deg(angle);
    Pt d = {std::sin(a), -std::cos(a)};
    Pt n = {-d.y, d.x};
    if (WEAPON_DRAWS[w]) WEAPON_DRAWS[w](Grip{cr, hand, d, n, size, accent});
}
