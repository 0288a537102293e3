// Long-necked scaled beasts: the wyvern and the black dragon, and the sea serpent.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

namespace {

// A leg at x, scaled by S: thigh, shin, a long foot and three claws; the far ones darker.
void dragon_leg(cairo_t* cr, Rgb m, double S, double x, bool far) {
    Rgb c = far ? darken(m, 0.3) : m;
    limb(cr, c, {x, -40 * S}, 12 * S, {x + 10 * S, -22 * S}, 8 * S);
    limb(cr, c, {x + 10 * S, -22 * S}, 7 * S, {x + 2 * S, -4 * S}, 5 * S);
    path_ellipse(cr, x - 4 * S, -3 * S, 9 * S, 4 * S);
    shape_fill(cr, c, x - 12 * S, -6 * S, x + 4 * S, 0);
    for (int k = 0; k < 3; k++) {
        double cx0 = x - 12 * S + k * 4 * S;
        double cl[] = {cx0, -2 * S, cx0 - 4 * S, 1, cx0 + 2 * S, 0};
        path_poly(cr, cl, 3);
        fill_flat(cr, rgb8(235, 225, 210), g_lw * 0.5);
    }
}

// The body with its pale belly and a row of spines along the back.
void dragon_body(cairo_t* cr, const Look& l, double S) {
    path_ellipse(cr, 0, -44 * S, 36 * S, 22 * S, deg(-12));
    shape_fill(cr, l.main, -30 * S, -66 * S, 30 * S, -22 * S);
    path_ellipse(cr, -8 * S, -34 * S, 24 * S, 11 * S, deg(-18));
    shape_fill(cr, l.second, -30 * S, -44 * S, 10 * S, -24 * S);
    for (int i = 0; i < 6; i++) {
        double x = -24 * S + i * 9 * S, y = -62 * S + i * 3 * S;
        double pts[] = {x - 3 * S, y + 2 * S, x + 1 * S, y - 9 * S, x + 5 * S, y + 3 * S};
        path_poly(cr, pts, 3);
        shape_fill(cr, l.accent, x - 3 * S, y - 9 * S, x + 5 * S, y + 3 * S);
    }
}

// The neck rising from the shoulders to the head at h, arching a little.
void dragon_neck(cairo_t* cr, const Look& l, double S, Pt h) {
    Pt np[7];
    double nr[7];
    for (int i = 0; i < 7; i++) {
        double t = i / 6.0;
        np[i] = {-22 * S + (h.x + 14 * S + 22 * S) * t,
                 -56 * S + (h.y + 14 * S + 56 * S) * t - std::sin(t * PI) * 6 * S};
        nr[i] = (12 - t * 4) * S;
    }
    tube(cr, np, nr, 7, l.main, l.second);
}

// The head at h: horns, long jaw, teeth, burning eye and a nostril.
void dragon_head(cairo_t* cr, const Look& l, double S, Pt h) {
    Rgb m = l.main;
    horn(cr, rgb8(220, 210, 190), h.x + 10 * S, h.y - 6 * S, 22 * S, 50, -30, 6 * S);
    horn(cr, rgb8(200, 190, 170), h.x + 4 * S, h.y - 8 * S, 20 * S, 30, -20, 6 * S);
    ball(cr, m, h.x, h.y, 14 * S, 11 * S);
    double snout[] = {h.x - 6 * S, h.y - 9 * S, h.x - 32 * S, h.y - 2 * S, h.x - 32 * S, h.y + 4 * S, h.x - 4 * S, h.y + 6 * S};
    path_poly(cr, snout, 4);
    shape_fill(cr, m, h.x - 30 * S, h.y - 9 * S, h.x, h.y + 6 * S);
    double jaw[] = {h.x - 2 * S, h.y + 6 * S, h.x - 28 * S, h.y + 8 * S, h.x - 24 * S, h.y + 14 * S, h.x + 2 * S, h.y + 11 * S};
    path_poly(cr, jaw, 4);
    shape_fill(cr, l.second, h.x - 28 * S, h.y + 6 * S, h.x, h.y + 14 * S);
    fangs(cr, h.x - 28 * S, h.x - 8 * S, h.y + 5 * S, 4, 3.5 * S);
    eye(cr, h.x - 6 * S, h.y - 4 * S, 3.2 * S, l.eye, 1);
    path_ellipse(cr, h.x - 29 * S, h.y - 3 * S, 1.5 * S, 1.2 * S);
    set_rgb(cr, {0.1, 0.05, 0.05});
    cairo_fill(cr);
}

// Fire curling from the jaws of the head at h.
void dragon_breath(cairo_t* cr, double S, Pt h, int id) {
    halo(cr, h.x - 36 * S, h.y + 8 * S, 18 * S, rgb8(255, 140, 40), 0.8);
    cairo_save(cr);
    cairo_translate(cr, h.x - 34 * S, h.y + 10 * S);
    cairo_rotate(cr, deg(-70));
    flames(cr, 0, 0, 20 * S, 12 * S, 3, 1800 + id);
    cairo_restore(cr);
}

// Back coil humps behind the neck, finned along their crests.
void serpent_coils(cairo_t* cr, const Look& l) {
    for (int k = 0; k < 2; k++) {
        double cx = 30 + k * 34, r = 18 - k * 4;
        cairo_new_path(cr);
        cairo_arc(cr, cx, -10, r, deg(180), deg(360));
        cairo_arc_negative(cr, cx, -10, r - 12 + k * 2, deg(360), deg(180));
        cairo_close_path(cr);
        shape_fill(cr, darken(l.main, 0.15 * (k + 1)), cx - r, -10 - r, cx + r, -10);
        for (int s = 0; s < 3; s++) {
            double a = deg(220 + s * 40);
            double pts[] = {cx + std::cos(a) * r, -10 + std::sin(a) * r, cx + std::cos(a + 0.15) * (r + 8), -10 + std::sin(a + 0.15) * (r + 8), cx + std::cos(a + 0.3) * r, -10 + std::sin(a + 0.3) * r};
            path_poly(cr, pts, 3);
            shape_fill(cr, l.accent, cx - r, -10 - r - 8, cx + r, -10);
        }
    }
}

// The rising neck as a thick S curve: NECK_N + 1 points along it with their radii.
constexpr int NECK_N = 16;
struct SerpentNeck {
    Pt p[NECK_N + 1];
    double r[NECK_N + 1];
};

SerpentNeck serpent_neck(Pt a, Pt b, Pt c, Pt d) {
    const int N = NECK_N;
    SerpentNeck s;
    for (int i = 0; i <= N; i++) {
        double t = double(i) / N, u = 1 - t;
        s.p[i] = {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                  u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
        s.r[i] = 15 - t * 5;
    }
    return s;
}

// Fin spines along the neck's back, behind the body.
void serpent_spines(cairo_t* cr, const Look& l, const SerpentNeck& s) {
    for (int i = 2; i < NECK_N; i += 3) {
        Pt q = s.p[i];
        double r = s.r[i];
        double pts[] = {q.x + r * 0.4, q.y - r * 0.7, q.x + r * 1.7, q.y - r * 0.3, q.x + r * 0.6, q.y + r * 0.6};
        path_poly(cr, pts, 3);
        shape_fill(cr, l.accent, q.x, q.y - r, q.x + r * 1.7, q.y + r);
    }
}

// The head at h with fins and a fanged jaw.
void serpent_head(cairo_t* cr, const Look& l, Pt h) {
    Rgb m = l.main;
    double fin[] = {h.x + 6, h.y - 4, h.x + 24, h.y - 18, h.x + 20, h.y + 2, h.x + 26, h.y + 8, h.x + 8, h.y + 6};
    path_poly(cr, fin, 5);
    shape_fill(cr, l.accent, h.x, h.y - 18, h.x + 26, h.y + 8);
    ball(cr, m, h.x, h.y, 13, 11);
    double snout[] = {h.x - 6, h.y - 8, h.x - 30, h.y - 2, h.x - 30, h.y + 4, h.x - 4, h.y + 8};
    path_poly(cr, snout, 4);
    shape_fill(cr, m, h.x - 30, h.y - 8, h.x, h.y + 8);
    double jaw[] = {h.x - 4, h.y + 8, h.x - 26, h.y + 12, h.x - 22, h.y + 17, h.x, h.y + 14};
    path_poly(cr, jaw, 4);
    shape_fill(cr, l.second, h.x - 26, h.y + 8, h.x, h.y + 17);
    fangs(cr, h.x - 26, h.x - 8, h.y + 6, 4, 4);
    eye(cr, h.x - 6, h.y - 3, 3.5, l.eye, 1);
}

// Waves about its base, paler towards the front.
void serpent_waves(cairo_t* cr) {
    for (int k = 0; k < 3; k++) {
        double y = -4 + k * 1.5;
        cairo_new_path(cr);
        cairo_move_to(cr, -48 + k * 6, 0);
        for (int i = 0; i < 6; i++) {
            double x = -48 + k * 6 + i * 22;
            cairo_curve_to(cr, x + 5, y - 9, x + 14, y - 9, x + 22, y);
        }
        cairo_line_to(cr, 84, 0);
        cairo_close_path(cr);
        Rgb wc = mix(rgb8(60, 130, 200), rgb8(200, 240, 255), k * 0.4);
        shape_fill(cr, wc, 0, y - 9, 0, 0);
    }
}

}  // namespace

// Dragons: the wyvern stands on two legs with wing-arms; the black dragon on four.
void draw_dragon(cairo_t* cr, const Look& l, int id) {
    bool four = l.limbs > 0.5;
    double S = l.height;
    bat_wing(cr, darken(l.accent, 0.1), 8 * S, -74 * S, 66 * S, 1.1, true);
    // Tail sweeping back.
    tail(cr, l.main, {20 * S, -34 * S}, {70 * S, -10 * S}, {96 * S, -36 * S}, 11 * S, 1);
    dragon_leg(cr, l.main, S, 10 * S, true);
    if (four) dragon_leg(cr, l.main, S, -34 * S, true);
    dragon_body(cr, l, S);
    dragon_leg(cr, l.main, S, 20 * S, false);
    if (four) dragon_leg(cr, l.main, S, -26 * S, false);
    const Pt h = {-54 * S, -92 * S};
    dragon_neck(cr, l, S, h);
    dragon_head(cr, l, S, h);
    if (has(l, X_FLAME)) dragon_breath(cr, S, h, id);
    // Near wing.
    bat_wing(cr, l.accent, 14 * S, -66 * S, 74 * S, 1.1, false);
}

// A sea serpent rising in coils from the waves.
void draw_serpent(cairo_t* cr, const Look& l, int) {
    serpent_coils(cr, l);
    const Pt head_at = {-34, -116};
    const SerpentNeck neck = serpent_neck({-4, -6}, {18, -60}, {-26, -96}, head_at);
    if (has(l, X_SPIKES)) serpent_spines(cr, l, neck);
    tube(cr, neck.p, neck.r, NECK_N + 1, l.main, l.second);
    serpent_head(cr, l, head_at);
    serpent_waves(cr);
}
