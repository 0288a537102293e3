// The hit effect sheets: sword slashes, hammer blows, fire, ice, thunder and the great
// explosion, each a row of 192x192 frames that builds up, peaks and fades.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art_common.h"
#include "char_draw.h"

namespace {

constexpr int CELL = 192;
constexpr double MID = CELL / 2.0;

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
double smooth(double e0, double e1, double v) {
    double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

void add_mode(cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_ADD); }
void over_mode(cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_OVER); }

// A short glowing streak, for sparks and speed lines.
void spark(cairo_t* cr, double x, double y, double angle, double len, Rgb c, double alpha,
           double width) {
    if (alpha <= 0) return;
    double dx = std::cos(angle) * len, dy = std::sin(angle) * len;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x - dx, y - dy);
    cairo_line_to(cr, x, y);
    set_rgb(cr, c, alpha * 0.45);
    cairo_set_line_width(cr, width * 2.6);
    cairo_stroke(cr);
    cairo_move_to(cr, x - dx * 0.8, y - dy * 0.8);
    cairo_line_to(cr, x, y);
    set_rgb(cr, lighten(c, 0.7), alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// A four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    if (alpha <= 0 || r <= 0) return;
    glow(cr, x, y, r * 0.9, c, alpha * 0.6);
    for (int i = 0; i < 4; i++) {
        double a = i * CHAR_PI / 2;
        double pts[] = {x,
                        y,
                        x + std::cos(a - 0.22) * r * 0.22,
                        y + std::sin(a - 0.22) * r * 0.22,
                        x + std::cos(a) * r,
                        y + std::sin(a) * r,
                        x + std::cos(a + 0.22) * r * 0.22,
                        y + std::sin(a + 0.22) * r * 0.22};
        path_poly(cr, pts, 4);
        set_rgb(cr, lighten(c, 0.75), alpha);
        cairo_fill(cr);
    }
}

// A crescent cut along the arc of a circle centred (ccx, ccy), radius R, from angle a0 to a1
// (radians). Only the part between u_tail and u_head (0..1 along the arc) shows; it is thickest
// in its middle and sharp at both ends.
void crescent(cairo_t* cr, double ccx, double ccy, double R, double a0, double a1, double u_tail,
              double u_head, double thick, Rgb c, double alpha) {
    if (u_head <= u_tail || alpha <= 0) return;
    const int N = 40;
    auto build = [&](double th_scale) {
        cairo_new_path(cr);
        for (int i = 0; i <= N; i++) {
            double u = u_tail + (u_head - u_tail) * i / N;
            double a = a0 + (a1 - a0) * u;
            cairo_line_to(cr, ccx + std::cos(a) * R, ccy + std::sin(a) * R);
        }
        for (int i = N; i >= 0; i--) {
            double v = double(i) / N;
            double u = u_tail + (u_head - u_tail) * v;
            double a = a0 + (a1 - a0) * u;
            // Swelling shape, leaning towards the head of the cut.
            double th = thick * th_scale * std::pow(std::sin(CHAR_PI * std::pow(v, 0.8)), 0.8);
            cairo_line_to(cr, ccx + std::cos(a) * (R - th), ccy + std::sin(a) * (R - th));
        }
        cairo_close_path(cr);
    };
    // Body and white-hot core, fading towards the tail; the bloom pass adds the halo.
    double at = a0 + (a1 - a0) * u_tail, ah = a0 + (a1 - a0) * u_head;
    double tx = ccx + std::cos(at) * R, ty = ccy + std::sin(at) * R;
    double hx = ccx + std::cos(ah) * R, hy = ccy + std::sin(ah) * R;
    auto paint = [&](Rgb col, double a) {
        cairo_pattern_t* p = cairo_pattern_create_linear(tx, ty, hx, hy);
        cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, a * 0.15);
        cairo_pattern_add_color_stop_rgba(p, 0.6, col.r, col.g, col.b, a * 0.8);
        cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, a);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
    build(1.0);
    paint(c, alpha * 0.85);
    build(0.45);
    paint(lighten(c, 0.85), alpha);
}

// A glowing ring (shock wave), optionally squashed into an ellipse.
void ring(cairo_t* cr, double x, double y, double r, double squash, double width, Rgb c,
          double alpha) {
    if (alpha <= 0 || r <= 0) return;
    for (int pass = 0; pass < 3; pass++) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, squash);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r, 0, 2 * CHAR_PI);
        cairo_restore(cr);
        double w[] = {width * 3, width * 1.5, width * 0.5};
        double a[] = {0.18, 0.35, 0.9};
        set_rgb(cr, pass == 2 ? lighten(c, 0.7) : c, alpha * a[pass]);
        cairo_set_line_width(cr, w[pass]);
        cairo_stroke(cr);
    }
}

// A soft flame puff: white-yellow when `heat` is 1, deep red near 0.
void flame(cairo_t* cr, double x, double y, double r, double heat, double alpha) {
    if (alpha <= 0 || r <= 0) return;
    Rgb hot = {1.0, 0.95, 0.7}, mid = {1.0, 0.6, 0.15}, cool = {0.75, 0.12, 0.05};
    Rgb c = heat > 0.5 ? mix(mid, hot, (heat - 0.5) * 2) : mix(cool, mid, heat * 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y - r * 0.15, 0, x, y, r);
    Rgb core = lighten(c, 0.5 * heat);
    cairo_pattern_add_color_stop_rgba(p, 0, core.r, core.g, core.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r * 0.6, c.g * 0.3, c.b * 0.2, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * CHAR_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A grey smoke puff drawn over (not added), so it darkens what is behind it.
void smoke(cairo_t* cr, double x, double y, double r, double shade, double alpha) {
    if (alpha <= 0 || r <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.2, y - r * 0.3, 0, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, shade + 0.12, shade + 0.1, shade + 0.1, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, shade, shade * 0.95, shade * 0.95, alpha * 0.7);
    cairo_pattern_add_color_stop_rgba(p, 1, shade * 0.8, shade * 0.8, shade * 0.8, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * CHAR_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A jagged lightning bolt between two points, by midpoint displacement.
void bolt(cairo_t* cr, ArtRng& rng, double x0, double y0, double x1, double y1, double jag,
          double width, Rgb c, double alpha, int branches) {
    double xs[65], ys[65];
    const int N = 64;
    xs[0] = x0, ys[0] = y0, xs[N] = x1, ys[N] = y1;
    for (int step = N; step > 1; step /= 2) {
        for (int i = 0; i < N; i += step) {
            int m = i + step / 2;
            double len = std::hypot(xs[i + step] - xs[i], ys[i + step] - ys[i]);
            double nx = -(ys[i + step] - ys[i]) / std::max(len, 1e-6);
            double ny = (xs[i + step] - xs[i]) / std::max(len, 1e-6);
            double off = rng.range(-1, 1) * jag * len / 64.0;
            xs[m] = (xs[i] + xs[i + step]) / 2 + nx * off;
            ys[m] = (ys[i] + ys[i + step]) / 2 + ny * off;
        }
    }
    auto path = [&]() {
        cairo_new_path(cr);
        for (int i = 0; i <= N; i++) cairo_line_to(cr, xs[i], ys[i]);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    double widths[] = {width * 6, width * 2.6, width};
    double alphas[] = {0.15, 0.45, 1.0};
    for (int pass = 0; pass < 3; pass++) {
        path();
        set_rgb(cr, pass == 2 ? lighten(c, 0.85) : c, alpha * alphas[pass]);
        cairo_set_line_width(cr, widths[pass]);
        cairo_stroke(cr);
    }
    for (int b = 0; b < branches; b++) {
        int at = 8 + int(rng.uniform() * 44);
        double ang = std::atan2(y1 - y0, x1 - x0) + rng.range(-1.1, 1.1);
        double len = rng.range(14, 34);
        bolt(cr, rng, xs[at], ys[at], xs[at] + std::cos(ang) * len, ys[at] + std::sin(ang) * len,
             jag * 0.8, width * 0.55, c, alpha * 0.8, 0);
    }
}

// A faceted ice crystal pointing along `angle`, `len` long.
void crystal(cairo_t* cr, double x, double y, double angle, double len, double wid, double alpha) {
    if (alpha <= 0 || len <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    double body[] = {0, -wid * 0.5, len * 0.75, -wid * 0.5, len, 0, len * 0.75, wid * 0.5, 0,
                     wid * 0.5, -len * 0.12, 0};
    path_poly(cr, body, 6);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -wid / 2, 0, wid / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.92, 0.98, 1.0, alpha * 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.55, 0.8, 1.0, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.25, 0.45, 0.85, alpha * 0.85);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, alpha);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, alpha * 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---------------------------------------------------------------------------------------------
// Slashes

// One slash of a row at frame f (0..4): the cut sweeps in, blazes, and thins away. The cut runs
// left to right before the row's rotation.
void slash_frame(cairo_t* cr, int f, double rot, double R, double thick, Rgb c, uint64_t seed,
                 double spread) {
    static const double HEAD[5] = {0.4, 0.85, 1.0, 1.0, 1.0};
    static const double TAIL[5] = {0.0, 0.0, 0.22, 0.55, 0.82};
    static const double ALPHA[5] = {0.85, 1.0, 1.0, 0.7, 0.38};
    static const double THICK[5] = {0.55, 1.0, 1.0, 0.75, 0.5};
    cairo_save(cr);
    cairo_translate(cr, MID, MID);
    cairo_rotate(cr, rot);
    double half = deg(spread);
    crescent(cr, 0, R * 0.78, R, -CHAR_PI / 2 - half, -CHAR_PI / 2 + half, TAIL[f], HEAD[f],
             thick * THICK[f], c, ALPHA[f]);
    // Flash at the point of impact and sparks thrown off the cut.
    if (f == 1 || f == 2) twinkle(cr, 0, -R * 0.2, f == 1 ? 26 : 34, c, f == 1 ? 0.7 : 0.9);
    ArtRng rng(seed);
    if (f >= 1) {
        for (int i = 0; i < 12; i++) {
            double a = rng.range(-CHAR_PI, 0.2), v = rng.range(0.5, 1.0);
            double d = (f - 0.5) * 16 * v + 6;
            double fade = f == 4 ? 0.35 : 1.0;
            spark(cr, std::cos(a) * d + rng.range(-14, 14), -R * 0.2 + std::sin(a) * d, a, 6 * v,
                  c, 0.9 * fade, 1.1);
        }
    }
    cairo_restore(cr);
}

// The hero's normal strike: four cuts (down-right, up-right, level, straight down).
void draw_hero_slash(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    static const double ROT[4] = {deg(35), deg(-35), deg(0), deg(90)};
    Rgb c = rgb8(150, 210, 255);
    slash_frame(cr, f, ROT[row], 120, 19, c, 100 + cell, 44);
}

// The hero's skill strike: wider, golden, doubled cuts with a burst of light.
void draw_skill_slash(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    Rgb gold = rgb8(255, 200, 90), blue = rgb8(120, 190, 255);
    double burst = f == 2 ? 1.0 : f == 3 ? 0.6 : f == 1 ? 0.45 : f == 4 ? 0.2 : 0.0;
    switch (row) {
    case 0:  // crossing cuts, the second a frame behind
        slash_frame(cr, f, deg(40), 122, 20, gold, 200 + cell, 44);
        if (f >= 1) slash_frame(cr, f - 1, deg(-40), 122, 20, blue, 300 + cell, 44);
        break;
    case 1:  // one great diagonal cleave with a shock ring
        slash_frame(cr, f, deg(50), 140, 28, gold, 200 + cell, 48);
        ring(cr, MID, MID, 20 + f * 16, 1.0, 3, gold, burst * 0.8);
        break;
    case 2:  // three level cuts, one above the other
        for (int k = 0; k < 3; k++) {
            int ff = f - (k == 1 ? 0 : 1);
            if (ff < 0) continue;
            cairo_save(cr);
            cairo_translate(cr, 0, (k - 1) * 24);
            slash_frame(cr, ff, 0, 120, 16,
                        k == 1 ? gold : blue, 400 + cell * 3 + k, 40);
            cairo_restore(cr);
        }
        break;
    default:  // a falling cleave with a pillar of light
        slash_frame(cr, f, deg(90), 130, 24, gold, 200 + cell, 46);
        if (burst > 0) {
            cairo_pattern_t* p = cairo_pattern_create_linear(MID - 16, 0, MID + 16, 0);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.4, 0);
            cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 0.95, 0.8, 0.6 * burst);
            cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.4, 0);
            cairo_set_source(cr, p);
            cairo_rectangle(cr, MID - 16, 6, 32, CELL - 12);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
        }
        break;
    }
    glow(cr, MID, MID, 60 + f * 6, gold, 0.35 * burst);
    ArtRng rng(900 + cell);
    for (int i = 0; i < 10; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, d = rng.range(20, 70) * (0.6 + f * 0.15);
        twinkle(cr, MID + std::cos(a) * d, MID + std::sin(a) * d, rng.range(4, 9), gold,
                burst * rng.range(0.5, 1.0));
    }
}

// The enemies' slashes: red-orange cuts. Row 0 one cut, row 1 crossed cuts, row 2 (the one the
// game plays) three claw marks raking down across the hero.
void draw_enemy_slash(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    Rgb c = rgb8(255, 110, 70);
    if (row == 0) {
        slash_frame(cr, f, deg(-30), 110, 14, c, 500 + cell, 40);
    } else if (row == 1) {
        slash_frame(cr, f, deg(30), 110, 12, c, 500 + cell, 40);
        if (f >= 1) slash_frame(cr, f - 1, deg(-30), 110, 12, c, 600 + cell, 40);
    } else {
        for (int k = 0; k < 3; k++) {
            int ff = std::min(4, f + (k == 1 ? 1 : 0));
            if (f == 0 && k != 1) continue;
            cairo_save(cr);
            cairo_translate(cr, (k - 1) * 15, (k - 1) * -6);
            slash_frame(cr, ff, deg(62), 100, 10, c, 700 + cell * 3 + k, 36);
            cairo_restore(cr);
        }
        glow(cr, MID, MID, 50, rgb8(255, 60, 40), f == 2 ? 0.35 : f == 1 ? 0.25 : 0.08);
    }
}

// ---------------------------------------------------------------------------------------------
// Blows, fire, ice, thunder, explosion

// A blunt impact. `heavy` adds cracks, a second ring and more debris.
// One frame of a blow: frame f, heavy or not, its size, colour and where it lands.
struct Blow {
    int f;
    bool heavy;
    double s;
    Rgb c;
    double cx, cy;
};

// Speed lines closing in before the hit.
void blow_speed_lines(cairo_t* cr, const Blow& b, ArtRng& rng) {
    const double s = b.s, cx = b.cx, cy = b.cy;
    const Rgb c = b.c;
    for (int i = 0; i < 14; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, d = rng.range(30, 70) * s;
        spark(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, a + CHAR_PI, 16 * s, c, 0.7, 1.4);
    }
    glow(cr, cx, cy, 18 * s, c, 0.8);
}

// The star flash, fading over the frames.
void blow_star(cairo_t* cr, const Blow& b) {
    const int f = b.f;
    const bool heavy = b.heavy;
    const double s = b.s, cx = b.cx, cy = b.cy;
    const Rgb c = b.c;
    static const double STAR[5] = {0, 1.0, 0.65, 0.3, 0.08};
    double st = STAR[f];
    if (st > 0) {
        glow(cr, cx, cy, 70 * s * (0.6 + 0.4 * st), c, 0.55 * st);
        cairo_new_path(cr);
        int pts = heavy ? 10 : 8;
        for (int i = 0; i < pts * 2; i++) {
            double a = i * CHAR_PI / pts + 0.2;
            double r = (i % 2 ? 10 : (i % 4 ? 44 : 32)) * s * (0.7 + 0.3 * st);
            cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
        }
        cairo_close_path(cr);
        set_rgb(cr, lighten(c, 0.6), 0.9 * st);
        cairo_fill(cr);
        glow(cr, cx, cy, 18 * s, {1, 1, 1}, st);
    }
}

// Cracks of the heavy blow.
void blow_cracks(cairo_t* cr, const Blow& b, ArtRng& rng) {
    const int f = b.f;
    const double cx = b.cx, cy = b.cy;
    over_mode(cr);
    for (int i = 0; i < 6; i++) {
        double a = deg(200 + i * 28 + rng.range(-8, 8));
        double len = std::min(1.0, f / 2.0) * rng.range(40, 70);
        double x = cx, y = cy + 4;
        cairo_move_to(cr, x, y);
        for (int k = 1; k <= 4; k++) {
            double aa = a + rng.range(-0.4, 0.4);
            x += std::cos(aa) * len / 4;
            y -= std::sin(aa) * len / 4 * 0.5;
            cairo_line_to(cr, x, y);
        }
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.05, 0.75 * (1 - f * 0.18));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
    }
    add_mode(cr);
}

// Debris chips flung up and falling.
void blow_debris(cairo_t* cr, const Blow& b, ArtRng& rng) {
    const int f = b.f;
    const bool heavy = b.heavy;
    const double s = b.s, cx = b.cx, cy = b.cy;
    int chips = heavy ? 16 : 9;
    for (int i = 0; i < chips; i++) {
        double a = rng.range(-CHAR_PI * 0.95, -CHAR_PI * 0.05), v = rng.range(0.5, 1.0);
        double d = f * 18 * v * s;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + f * f * 2.2;
        double sz = rng.range(3, 6) * s;
        over_mode(cr);
        double rock[] = {x - sz, y, x, y - sz * 0.8, x + sz, y + sz * 0.2, x + sz * 0.2, y + sz};
        path_poly(cr, rock, 4);
        Rgb rc = heavy ? rgb8(140, 100, 70) : rgb8(190, 170, 140);
        set_rgb(cr, rc, 1.0 - f * 0.2);
        cairo_fill(cr);
        add_mode(cr);
    }
}

// Dust rising from the third frame on.
void blow_dust(cairo_t* cr, const Blow& b) {
    const int f = b.f;
    const bool heavy = b.heavy;
    const double s = b.s, cx = b.cx, cy = b.cy;
    over_mode(cr);
    for (int i = 0; i < (heavy ? 7 : 4); i++) {
        double x = cx + (i - (heavy ? 3 : 1.5)) * 16 * s;
        smoke(cr, x, cy + 22 - f * 3, (10 + f * 5) * s * 0.8, 0.62, 0.35 * (1 - (f - 2) * 0.3));
    }
    add_mode(cr);
}

void draw_blow(cairo_t* cr, int f, bool heavy, uint64_t seed) {
    double s = heavy ? 1.22 : 1.0;
    Rgb c = heavy ? rgb8(255, 170, 80) : rgb8(255, 230, 150);
    double cx = MID, cy = MID + 6;
    ArtRng rng(seed);
    const Blow b = {f, heavy, s, c, cx, cy};
    if (f == 0) {
        blow_speed_lines(cr, b, rng);
        return;
    }
    blow_star(cr, b);
    // Shock rings.
    ring(cr, cx, cy, (14 + f * 13) * s, 0.85, 2.5 * s, c, 1.0 - f * 0.22);
    if (heavy) ring(cr, cx, cy + 20, (8 + f * 20), 0.3, 3, c, 0.9 - f * 0.18);
    if (heavy) blow_cracks(cr, b, rng);
    blow_debris(cr, b, rng);
    if (f >= 2) blow_dust(cr, b);
}

void draw_hammer(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    // Rows 0 and 1 a blow and its variant; rows 2 and 3 the heavy blow and its variant.
    bool heavy = row >= 2;
    cairo_save(cr);
    if (row % 2 == 1) {
        cairo_translate(cr, MID, MID);
        cairo_rotate(cr, deg(row == 1 ? 25 : -20));
        cairo_translate(cr, -MID, -MID);
    }
    draw_blow(cr, f, heavy, 1000 + cell);
    cairo_restore(cr);
}

// A tongue of flame standing on (x, y): `h` tall, `w` wide, its tip bent by `sway`. Yellow-white
// at the root through orange to a dark red tip that fades out.
void flame_tongue(cairo_t* cr, double x, double y, double h, double w, double sway, double heat,
                  double alpha) {
    if (alpha <= 0 || h <= 1) return;
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2, y);
    cairo_curve_to(cr, x - w * 0.6, y - h * 0.45, x + sway * 0.2 - w * 0.15, y - h * 0.7, x + sway,
                   y - h);
    cairo_curve_to(cr, x + sway * 0.3 + w * 0.25, y - h * 0.65, x + w * 0.65, y - h * 0.4, x + w / 2,
                   y);
    cairo_arc(cr, x, y, w / 2, 0, CHAR_PI);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y + w / 2, x + sway, y - h);
    double a = alpha;
    cairo_pattern_add_color_stop_rgba(p, 0.0, 1.0, 0.97, 0.75 * heat + 0.2, a);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1.0, 0.75 * heat + 0.2, 0.15, a * 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.9, 0.25 + 0.15 * heat, 0.05, a * 0.75);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0.55, 0.06, 0.03, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A fire burst over fifteen frames (t from 0 to 1): a spark catches, a ball of flame bursts and
// flames leap up, then they sink into embers and smoke. `pillar` makes a narrow rising column.
void draw_fire_burst(cairo_t* cr, double t, bool pillar, uint64_t seed) {
    double cx = MID, base = MID + 44;
    double grow = smooth(0.0, 0.3, t), fade = 1 - smooth(0.55, 1.0, t);
    double tall = smooth(0.08, 0.4, t) * (1 - smooth(0.5, 0.95, t));
    ArtRng rng(seed);
    // Smoke rising behind as the fire dies.
    over_mode(cr);
    for (int i = 0; i < 12; i++) {
        double x = cx + rng.range(-55, 55) * (pillar ? 0.5 : 1);
        double y = base - 30 - t * 90 * rng.range(0.4, 1.0);
        smoke(cr, x, y, 10 + t * 20 * rng.range(0.7, 1.2), 0.34,
              0.28 * smooth(0.4, 0.65, t) * (1 - smooth(0.8, 1, t)));
    }
    add_mode(cr);
    glow(cr, cx, base - 30, 85 * (0.4 + 0.6 * grow), rgb8(255, 110, 30), 0.4 * grow * fade);
    // The first burst: a ball of flame swelling from the spark.
    double ball = smooth(0.0, 0.25, t) * (1 - smooth(0.25, 0.5, t));
    for (int i = 0; i < 12; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, d = rng.range(0, 26) * grow;
        flame(cr, cx + std::cos(a) * d, base - 26 + std::sin(a) * d * 0.8, 16 * (0.3 + grow), 0.8,
              0.35 * ball);
    }
    // Tongues of flame, back ones darker; they sway from frame to frame.
    over_mode(cr);
    const int N = pillar ? 11 : 17;
    for (int i = 0; i < N; i++) {
        double k = (i + 0.5) / N;
        double spread = pillar ? 22 : 62;
        double x = cx + (k - 0.5) * 2 * spread * (0.5 + 0.5 * grow) + rng.range(-5, 5);
        double centre = 1 - std::fabs(k - 0.5) * 1.6;
        double h = (pillar ? 120 : 84) * tall * (0.4 + 0.6 * centre) * rng.range(0.55, 1.2);
        double w = (pillar ? 16 : 18) * (0.6 + 0.4 * centre) * (0.7 + 0.3 * grow);
        double sway = std::sin(t * 9 + i * 1.7) * h * 0.18 + (k - 0.5) * 14;
        double heat = 0.35 + 0.65 * centre;
        flame_tongue(cr, x, base - rng.range(0, 8), h, w, sway, heat, 0.85 * fade + 0.15 * tall);
    }
    add_mode(cr);
    for (int i = 0; i < 9; i++) {
        double x = cx + rng.range(-28, 28) * (pillar ? 0.6 : 1);
        double h = (pillar ? 70 : 45) * tall * rng.range(0.6, 1.0);
        flame_tongue(cr, x, base - 4, h, 10, std::sin(t * 11 + i) * 5, 1.0, 0.55 * tall);
    }
    // Hot core at the root and embers drifting up.
    glow(cr, cx, base - 12, 26 * grow + 6, {1, 0.92, 0.6}, 0.8 * (1 - smooth(0.35, 0.8, t)));
    for (int i = 0; i < 20; i++) {
        double x0 = cx + rng.range(-50, 50) * (pillar ? 0.5 : 1), v = rng.range(50, 110);
        double born = rng.range(0.1, 0.5);
        double u = clamp01((t - born) / 0.5);
        if (u <= 0) continue;
        double x = x0 + std::sin(u * 5 + i) * 8, y = base - 20 - v * u;
        glow(cr, x, y, 4, rgb8(255, 170, 60), 0.9 * (1 - u));
        twinkle(cr, x, y, 3, rgb8(255, 200, 90), 0.8 * (1 - u));
    }
}

void draw_fire(cairo_t* cr, int cell) {
    // The first and last frames still hold a spark and a last wisp.
    if (cell < 15) {
        draw_fire_burst(cr, 0.05 + 0.9 * cell / 14.0, false, 2000);
    } else {
        // A rising pillar of flame over the last two rows.
        draw_fire_burst(cr, 0.05 + 0.9 * (cell - 15) / 9.0, true, 2100);
    }
}

// Ice: cells 0-4 frost gathering, 5-14 the attack (shards converge, a crystal cluster bursts up,
// shatters and leaves a glittering mist).
void draw_ice(cairo_t* cr, int cell) {
    double cx = MID, cy = MID + 10;
    Rgb ice = rgb8(150, 210, 255);
    ArtRng rng(3000);
    if (cell < 5) {
        double t = cell / 4.0;
        glow(cr, cx, cy, 50 + 20 * t, ice, 0.25 + 0.3 * t);
        for (int i = 0; i < 16; i++) {
            double a = rng.uniform() * 2 * CHAR_PI + t * 1.5, d = rng.range(30, 80) * (1 - t * 0.5);
            twinkle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.8, rng.range(4, 8), ice,
                    0.5 + 0.5 * t);
        }
        return;
    }
    double t = (cell - 5) / 9.0;
    double converge = smooth(0.0, 0.3, t), form = smooth(0.18, 0.42, t);
    double shatter = smooth(0.58, 0.9, t), gone = smooth(0.78, 1.0, t);
    glow(cr, cx, cy, 80, ice, 0.25 * (1 - gone));
    // Incoming shards.
    if (converge < 1 || t < 0.35) {
        for (int i = 0; i < 10; i++) {
            double a = i * 2 * CHAR_PI / 10 + 0.3;
            double d = 85 * (1 - converge) + 18;
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8;
            double in = 0.9 * (1 - smooth(0.25, 0.36, t));
            spark(cr, x - std::cos(a) * 6, y - std::sin(a) * 5, a + CHAR_PI, -26, ice, in * 0.6, 2);
            crystal(cr, x, y, a + CHAR_PI, 26, 9, in);
        }
    }
    over_mode(cr);
    // The cluster bursting up from the ground, then breaking.
    if (form > 0 && shatter < 1) {
        static const double SPIKES[9][3] = {{-90, 70, 16}, {-120, 52, 13}, {-60, 56, 13},
                                            {-145, 40, 11}, {-35, 42, 11}, {-105, 34, 10},
                                            {-75, 36, 10},  {-165, 26, 9},  {-15, 28, 9}};
        for (const auto& sp : SPIKES) {
            crystal(cr, cx, cy + 26, deg(sp[0]), sp[1] * form * 1.3, sp[2] * 1.3, 1 - shatter);
        }
    }
    // Flying fragments.
    if (shatter > 0) {
        for (int i = 0; i < 22; i++) {
            double a = rng.range(-CHAR_PI, 0.3), v = rng.range(30, 90);
            double d = v * shatter;
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + shatter * shatter * 30;
            crystal(cr, x, y, a + shatter * rng.range(-4, 4), rng.range(6, 12), rng.range(3, 5),
                    (1 - gone) * 0.95);
        }
    }
    add_mode(cr);
    if (t > 0.4 && t < 0.65) twinkle(cr, cx + 8, cy - 40, 36, ice, 0.8 - std::fabs(t - 0.5) * 4);
    // Mist and glitter at the end.
    for (int i = 0; i < 14; i++) {
        double x = cx + rng.range(-70, 70), y = cy + rng.range(-40, 40) - gone * 20;
        twinkle(cr, x, y, rng.range(3, 7), ice, smooth(0.5, 0.7, t) * (1 - gone * 0.85));
    }
}

// Thunder. Rows 0-2: a charging orb, crackling arcs and a twin strike; row 3 (played) a bolt
// from the sky onto the target.
// One frame of the thunder sheet: frame f of its row, bolts in colour c, flashes in y, the
// target at (cx, cy).
struct Thunder {
    int f;
    Rgb c, y;
    double cx, cy;
};

// A ball of lightning gathering, crackling outwards.
void thunder_gather(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c;
    const double cx = t.cx;
    double k = (f + 1) / 5.0;
    glow(cr, cx, MID, 30 + 30 * k, c, 0.4 + 0.4 * k);
    glow(cr, cx, MID, 12 + 8 * k, {1, 1, 1}, 0.9);
    for (int i = 0; i < 3 + f; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, d = 22 + 18 * k;
        bolt(cr, rng, cx, MID, cx + std::cos(a) * d, MID + std::sin(a) * d, 14, 1.2, c, 0.9, 0);
    }
}

// Arcs leaping round a ring.
void thunder_arcs(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c;
    const double cx = t.cx;
    glow(cr, cx, MID, 50, c, 0.3);
    for (int i = 0; i < 4; i++) {
        double a0 = rng.uniform() * 2 * CHAR_PI, a1 = a0 + rng.range(1, 2.5);
        bolt(cr, rng, cx + std::cos(a0) * 60, MID + std::sin(a0) * 60, cx + std::cos(a1) * 60,
             MID + std::sin(a1) * 60, 18, 1.3, c, 0.9 - f * 0.12, 1);
    }
}

// Two bolts converging on the target.
void thunder_pair(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c, y = t.y;
    const double cx = t.cx, cy = t.cy;
    static const double A[5] = {0.4, 1.0, 0.8, 0.45, 0.15};
    for (int k = -1; k <= 1; k += 2)
        bolt(cr, rng, cx + k * 40, 4, cx + k * 20, cy + 30, 22, 2.2, c, A[f], 2);
    glow(cr, cx, cy + 30, 60, y, 0.5 * A[f]);
}

// The full strike.
void thunder_strike(cairo_t* cr, ArtRng& rng, const Thunder& t) {
    const int f = t.f;
    const Rgb c = t.c, y = t.y;
    const double cx = t.cx, cy = t.cy;
    // Gathering glow, strike with a white flash, the strike again with branches, flicker,
    // afterglow.
    static const double BOLT[5] = {0.0, 1.0, 0.9, 0.5, 0.0};
    static const double FLASH[5] = {0.2, 1.0, 0.6, 0.3, 0.12};
    glow(cr, cx, 10, 40, c, 0.6 * (f <= 2 ? 1 : 0.4));
    glow(cr, cx, cy, 95, c, 0.45 * FLASH[f]);
    if (BOLT[f] > 0) {
        bolt(cr, rng, cx + rng.range(-20, 20), 2, cx, cy, 24, f == 1 ? 3.4 : 2.6, c, BOLT[f],
             f == 2 ? 4 : 2);
    }
    if (f >= 1) {
        glow(cr, cx, cy, 30 * FLASH[f] + 8, y, 0.75 * FLASH[f]);
        ring(cr, cx, cy + 6, 12 + f * 12, 0.35, 2, c, 0.8 - f * 0.18);
        for (int i = 0; i < 14; i++) {
            double a = rng.uniform() * 2 * CHAR_PI, d = 10 + f * 14 * rng.range(0.5, 1.0);
            spark(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7, a, 7, y,
                  1.0 - f * 0.2, 1.2);
        }
    } else {
        // A faint leader reaching down from the sky, and the target crackling.
        bolt(cr, rng, cx + 10, 2, cx - 6, cy - 40, 26, 1.2, c, 0.45, 1);
        for (int i = 0; i < 6; i++) {
            double a = rng.uniform() * 2 * CHAR_PI;
            bolt(cr, rng, cx, cy, cx + std::cos(a) * 16, cy + std::sin(a) * 16, 10, 1, c, 0.8, 0);
        }
    }
}

using ThunderRow = void (*)(cairo_t*, ArtRng&, const Thunder&);
// The drawer of each row of the sheet.
const ThunderRow THUNDER_ROWS[] = {thunder_gather, thunder_arcs, thunder_pair, thunder_strike};

void draw_thunder(cairo_t* cr, int cell) {
    int row = cell / 5, f = cell % 5;
    Rgb c = rgb8(170, 190, 255), y = rgb8(255, 250, 160);
    double cx = MID, cy = MID + 20;
    ArtRng rng(4000 + cell);
    THUNDER_ROWS[std::min(row, 3)](cr, rng, Thunder{f, c, y, cx, cy});
}

// The great explosion over twenty-five frames: white flash, a fireball swelling and cooling, a
// shock ring, flying debris, and smoke rolling away.
void draw_explosion(cairo_t* cr, int cell) {
    double t = cell / 24.0;
    double cx = MID, cy = MID + 8;
    ArtRng rng(5000);
    double ball = 1 - std::pow(1 - smooth(0.0, 0.4, t), 2);
    double cool = smooth(0.1, 0.7, t), fade = 1 - smooth(0.5, 0.95, t);
    double rise = t * 16;
    add_mode(cr);
    glow(cr, cx, cy, 40 + 50 * ball, rgb8(255, 120, 40), 0.45 * fade);
    // Outer billows laid over each other, cooling from orange to a dull red.
    over_mode(cr);
    for (int i = 0; i < 24; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, d = rng.range(26, 60) * ball;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8 - rise;
        double r = rng.range(17, 27) * (0.35 + 0.75 * ball);
        flame(cr, x, y, r, std::max(0.0, 0.55 - cool * 0.6) + rng.range(0, 0.1), 0.9 * fade);
    }
    // White-hot heart, added on.
    add_mode(cr);
    for (int i = 0; i < 14; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, d = rng.range(0, 28) * ball;
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8 - rise;
        flame(cr, x, y, rng.range(14, 22) * (0.4 + 0.7 * ball),
              std::max(0.0, 1 - cool * 1.1), 0.5 * fade);
    }
    // Dark smoke rolling up over the dying fire.
    over_mode(cr);
    double sm = smooth(0.38, 0.62, t) * (1 - smooth(0.8, 1.0, t));
    for (int i = 0; i < 16; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, d = rng.range(10, 55);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.7 - (t - 0.3) * 50;
        smoke(cr, x, y, rng.range(16, 24) * (0.8 + t * 0.6), 0.2 + 0.12 * t, 0.75 * sm);
    }
    add_mode(cr);
    // Initial flash.
    double flash = 1 - smooth(0.0, 0.14, t);
    glow(cr, cx, cy, 85, {1, 1, 0.85}, 0.8 * flash);
    glow(cr, cx, cy, 28, {1, 1, 1}, flash);
    // Shock ring.
    double rr = smooth(0.02, 0.4, t);
    ring(cr, cx, cy, 20 + rr * 66, 0.8, 3.5, rgb8(255, 210, 150), 0.9 * (1 - rr));
    // Debris and embers thrown out and falling.
    for (int i = 0; i < 26; i++) {
        double a = rng.uniform() * 2 * CHAR_PI, v = rng.range(40, 88);
        double d = v * smooth(0.0, 0.7, t);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * 25;
        spark(cr, x, y, a, 8, rgb8(255, 170, 70), (1 - smooth(0.4, 0.9, t)), 1.6);
    }
}

// ---------------------------------------------------------------------------------------------

using CellDraw = void (*)(cairo_t*, int);

struct EffectSheet {
    const char* file;
    int cells;
    CellDraw draw;
    const char* mirror_file;  // the mirrored twin, or null
    unsigned played_rows;     // bit r: the battle plays row r; the other rows stay empty
};

// Box blur of a premultiplied ARGB surface, three passes each way (close to a Gaussian).
void blur(cairo_surface_t* s, int radius) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    std::vector<int> line(std::max(w, h) * 4);
    auto pass = [&](unsigned char* base, int n, int step) {
        for (int i = 0; i < n; i++)
            for (int ch = 0; ch < 4; ch++) line[i * 4 + ch] = base[i * step + ch];
        int span = 2 * radius + 1;
        for (int ch = 0; ch < 4; ch++) {
            int sum = 0;
            for (int i = -radius; i <= radius; i++) sum += line[std::clamp(i, 0, n - 1) * 4 + ch];
            for (int i = 0; i < n; i++) {
                base[i * step + ch] = (unsigned char)(sum / span);
                sum += line[std::min(i + radius + 1, n - 1) * 4 + ch];
                sum -= line[std::max(i - radius, 0) * 4 + ch];
            }
        }
    };
    for (int rep = 0; rep < 3; rep++) {
        for (int y = 0; y < h; y++) pass(d + y * stride, w, 4);
        for (int x = 0; x < w; x++) pass(d + x * 4, h, stride);
    }
    cairo_surface_mark_dirty(s);
}

// Cells fade to nothing near their border so that no frame shows a cut edge.
void soften_edges(cairo_surface_t* s) {
    art_edit_pixels(s, [](int x, int y, unsigned char* p) {
        int cxx = x % CELL, cyy = y % CELL;
        int edge = std::min(std::min(cxx, CELL - 1 - cxx), std::min(cyy, CELL - 1 - cyy));
        if (edge >= 12) return;
        double k = smooth(0, 12, edge + 0.5);
        for (int ch = 0; ch < 4; ch++) p[ch] = (unsigned char)(p[ch] * k + 0.5);
    });
}

cairo_surface_t* mirror_cells(cairo_surface_t* s, int cells) {
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_surface_t* m = art_surface(w, h);
    cairo_t* cr = cairo_create(m);
    for (int c = 0; c < cells; c++) {
        int x = (c % 5) * CELL, y = (c / 5) * CELL;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, CELL, CELL);
        cairo_clip(cr);
        cairo_translate(cr, x + CELL, y);
        cairo_scale(cr, -1, 1);
        cairo_set_source_surface(cr, s, -x, -y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return m;
}

// Draws cell c of a sheet at its place on `cr`, then blooms it: a blurred half-size copy
// added beneath gives the soft glow around every bright stroke. `cell` and `halo` are scratch
// surfaces of a cell and half a cell.
void draw_bloomed_cell(cairo_t* cr, const EffectSheet& sh, int c, cairo_surface_t* cell,
                       cairo_surface_t* halo) {
    cairo_t* cc = cairo_create(cell);
    cairo_set_operator(cc, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cc);
    add_mode(cc);
    sh.draw(cc, c);
    cairo_destroy(cc);
    cairo_t* hc = cairo_create(halo);
    cairo_set_operator(hc, CAIRO_OPERATOR_SOURCE);
    cairo_scale(hc, 0.5, 0.5);
    cairo_set_source_surface(hc, cell, 0, 0);
    cairo_paint(hc);
    cairo_destroy(hc);
    blur(halo, 4);
    cairo_save(cr);
    cairo_translate(cr, (c % 5) * CELL, (c / 5) * CELL);
    cairo_rectangle(cr, 0, 0, CELL, CELL);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_scale(cr, 2, 2);
    cairo_set_source_surface(cr, halo, 0, 0);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_restore(cr);
    cairo_set_source_surface(cr, cell, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

void gen_effects() {
    // Rows nobody sees are left empty: an empty row costs the game no texture memory and
    // next to no decoding (the hammer plays cells 0-4 and 10-14, the fire 0-14, the ice 5-14,
    // the thunder 15-19, the enemy slash 10-14; the hero's strikes pick any row).
    static const EffectSheet SHEETS[] = {
        {"animation_weapon002sword2.png", 20, draw_hero_slash, "animation_weapon002sword2r.png",
         0b1111},
        {"animation_weapon016sword.png", 20, draw_skill_slash, "animation_weapon016sword_r.png",
         0b1111},
        {"animation_weapon001sword1.png", 15, draw_enemy_slash, nullptr, 0b100},
        {"animation_weapon007hammer.png", 20, draw_hammer, nullptr, 0b0101},
        {"animation_fire003.png", 25, draw_fire, nullptr, 0b00111},
        {"animation_ice005.png", 15, draw_ice, nullptr, 0b110},
        {"animation_thunder006.png", 20, draw_thunder, nullptr, 0b1000},
        {"animation_explosion009.png", 25, draw_explosion, nullptr, 0b11111},
    };
    const std::string dir = "./Material/Graph/Effect/";
    art_sheet_begin("effects");
    for (const EffectSheet& sh : SHEETS) {
        int rows = (sh.cells + 4) / 5;
        cairo_surface_t* s = art_surface(5 * CELL, rows * CELL);
        cairo_t* cr = cairo_create(s);
        cairo_surface_t* cell = art_surface(CELL, CELL);
        cairo_surface_t* halo = art_surface(CELL / 2, CELL / 2);
        for (int c = 0; c < sh.cells; c++) {
            if (!(sh.played_rows >> (c / 5) & 1u)) continue;
            draw_bloomed_cell(cr, sh, c, cell, halo);
        }
        cairo_surface_destroy(halo);
        cairo_surface_destroy(cell);
        cairo_destroy(cr);
        soften_edges(s);
        art_save_png(s, dir + sh.file);
        art_sheet_add(s, CELL, CELL, sh.file);
        if (sh.mirror_file) {
            cairo_surface_t* m = mirror_cells(s, sh.cells);
            art_save_png(m, dir + sh.mirror_file);
            art_sheet_add(m, CELL, CELL, sh.mirror_file);
            cairo_surface_destroy(m);
        }
        cairo_surface_destroy(s);
    }
    art_sheet_flush();
}
