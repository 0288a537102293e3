// Four-legged beasts: rats, rabbits, boars, wolves, lions and the behemoth.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

namespace {

// The frame of a four-legged beast, worked out once from its look: proportions, colours, legs
// and where its head sits.
struct Beast {
    // Copies of the look's bulk, limbs and height, kept so the part drawers need not go back to
    // the Look for them.
    double B, L, S;
    // The rabbit and salamander heads change the body, legs, tail and head all through the
    // drawers, so they are worked out once here.
    bool rabbit, sal;
    // body_len and body_h are the half-axes of the body ellipse, leg is the leg length and by is
    // the y of the body centre. Ground is y = 0 and up is negative, so by is always below zero.
    double body_len, body_h, leg, by;
    // Legs on the far side are painted in `far`, a darker copy of the main colour, so they read as
    // being behind the body.
    Rgb m, far;
    // Limb radius, the base thickness of the legs.
    double lr;
    // Centre and radius of the head, shared by the mane, the neck and every head drawer.
    Pt hc;
    double hr;
};

// Works out every shared length once from bulk (B), limbs (L) and height (S); all lengths scale
// with S. For example, a wolf with bulk, limbs and height all 1 gets body_len 46, body_h 20, leg
// 28, by = -28 - 11 = -39, head centre (-43.7, -50), head radius 13 and limb radius 6.
Beast beast_frame(const Look& l) {
    double B = l.bulk, L = l.limbs, S = l.height;
    bool rabbit = l.head == HEAD_RABBIT, sal = l.head == HEAD_SALAMANDER;
    double body_len = (rabbit ? 26 : sal ? 58 : l.head == HEAD_RAT ? 36 : 46) * S;
    double body_h = (rabbit ? 26 : sal ? 18 : 20) * B * S;
    double leg = (rabbit ? 12 : sal ? 34 : 28) * L * S;
    // The centre sits a leg length plus 0.55 body_h above the ground. That puts the body's
    // underside at -leg + 0.45 body_h, so the tops of the legs overlap the body.
    double by = -leg - body_h * 0.55;  // body centre
    Rgb m = l.main, far = darken(l.main, 0.25);
    // Rabbits get legs a fifth thicker, and salamanders get thinner ones.
    double lr = (sal ? 5 : 6) * B * S * (rabbit ? 1.2 : 1.0);
    // The head sits near the front (left, negative x) end of the body. A rabbit's head sits
    // higher, at 0.9 body_h above the centre instead of 0.55.
    Pt hc = {-body_len * 0.95, by - body_h * (rabbit ? 0.9 : 0.55)};
    // Bulky beasts (B above 1.2) get heads 10% larger.
    double hr = (l.head == HEAD_BEHEMOTH ? 17 : l.head == HEAD_LION ? 16 : rabbit ? 15 : sal ? 11 : l.head == HEAD_RAT ? 11 : 13) * S * (B > 1.2 ? 1.1 : 1.0);
    return Beast{B, L, S, rabbit, sal, body_len, body_h, leg, by, m, far, lr, hc, hr};
}

// Bat wings behind the body.
void beast_wings(cairo_t* cr, const Look& l, const Beast& f) {
    // Wings are drawn before everything else so the body covers their roots. The far wing is
    // darker, a little shorter and set further forward.
    if (has(l, X_BAT_WINGS)) {
        bat_wing(cr, darken(rgb8(120, 60, 50), 0.1), f.body_len * 0.05, f.by - f.body_h * 0.6, 60 * f.S, 1.0, true);
        bat_wing(cr, rgb8(140, 70, 56), f.body_len * 0.15, f.by - f.body_h * 0.6, 64 * f.S, 1.0, false);
    }
}

// A snake, flame, puff, bare or bushy tail.
void beast_tail(cairo_t* cr, const Look& l, const Beast& f) {
    // The tail starts at the rear of the body, at positive x, because the beast faces left.
    Pt tail0 = {f.body_len * 0.9, f.by - f.body_h * 0.2};
    // The snake tail ends in a small serpent head with its own slit eye and two fangs, placed at
    // the tail's third point.
    if (has(l, X_SNAKE_TAIL)) {
        tail(cr, l.accent, tail0, {f.body_len * 1.6, f.by + 10}, {f.body_len * 1.5, f.by - f.body_h * 2.2}, 5 * f.S, 0);
        Pt hd = {f.body_len * 1.5, f.by - f.body_h * 2.2};
        ball(cr, l.accent, hd.x - 4, hd.y - 2, 8 * f.S, 6 * f.S);
        eye(cr, hd.x - 8, hd.y - 4, 2 * f.S, rgb8(255, 220, 40), 1);
        fangs(cr, hd.x - 12, hd.x - 6, hd.y + 1, 2, 3);
    } else if (f.sal || has(l, X_FLAME)) {
        tail(cr, f.m, tail0, {f.body_len * 1.5, f.by + 6}, {f.body_len * 1.9, f.by - f.body_h * (f.sal ? 0.6 : 1.6)}, (f.sal ? 7 : 4) * f.S * f.B, 2);
    } else if (f.rabbit) {
        ball(cr, lighten(f.m, 0.3), f.body_len * 0.95, f.by - 4, 7 * f.S, 7 * f.S);
    } else if (l.head == HEAD_RAT) {
        tail(cr, l.accent, tail0, {f.body_len * 1.4, f.by + 12}, {f.body_len * 1.7, f.by - 6}, 2.4 * f.S, 0);
    } else if (l.head == HEAD_BEHEMOTH) {
        tail(cr, f.m, tail0, {f.body_len * 1.4, f.by + 4}, {f.body_len * 1.55, f.by + f.body_h * 0.9}, 7 * f.S, 0);
    } else {
        // Bushy tail.
        cairo_new_path(cr);
        // The bushy tail is one closed shape. It leaves the top of the root, sweeps up and out to
        // a tip below the body centre, and comes back to the bottom of the root.
        cairo_move_to(cr, tail0.x - 2, tail0.y - 6 * f.B);
        cairo_curve_to(cr, f.body_len * 1.4, f.by - f.body_h * 1.2, f.body_len * 1.8, f.by - f.body_h * 0.2, f.body_len * 1.7, f.by + f.body_h * 0.6);
        cairo_curve_to(cr, f.body_len * 1.5, f.by + f.body_h * 0.1, f.body_len * 1.25, f.by + 2, tail0.x - 2, tail0.y + 6 * f.B);
        cairo_close_path(cr);
        shape_fill(cr, f.m, tail0.x, f.by - f.body_h, f.body_len * 1.8, f.by + f.body_h);
    }
}

// One leg at x along the body, far (darker) or near, front or hind; clawed paws for hunters.
void beast_leg(cairo_t* cr, const Look& l, const Beast& f, double x, bool is_far, bool front) {
    Rgb c = is_far ? f.far : f.m;
    Pt top = {x, f.by + f.body_h * 0.2};
    // Front knees bend forward (-3 S) and hind knees bend back (+5 S). Paws stop 3 units above the
    // ground.
    Pt knee = {x + (front ? -3 : 5) * f.S, f.by + f.body_h * 0.5 + f.leg * 0.45};
    Pt paw = {x + (front ? -4 : 1) * f.S, -3};
    // A salamander's legs splay forward and low, with the knee at 0.4 leg height and the paw 12 S
    // forward.
    if (f.sal) knee = {x - 8 * f.S, -f.leg * 0.4}, paw = {x - 12 * f.S, -3};
    limb(cr, c, top, f.lr * 1.3, knee, f.lr * 0.8);
    limb(cr, c, knee, f.lr * 0.8, paw, f.lr * 0.7);
    path_ellipse(cr, paw.x - f.lr * 0.5, paw.y + 0.5, f.lr * 1.1, f.lr * 0.6);
    shape_fill(cr, l.head == HEAD_BOAR ? rgb8(60, 40, 30) : darken(c, 0.15), paw.x - f.lr, paw.y - 2, paw.x + f.lr, paw.y + 3);
    // Only the hunters (wolf, lion, behemoth, salamander) get claws. These are three pale
    // triangles spaced lr * 0.5 apart along the front of the paw.
    if (l.head == HEAD_WOLF || l.head == HEAD_LION || l.head == HEAD_BEHEMOTH || f.sal) {
        for (int k = 0; k < 3; k++) {
            double cx0 = paw.x - f.lr * 1.4 + k * f.lr * 0.5;
            double cl[] = {cx0, paw.y, cx0 - f.lr * 0.5, paw.y + 3, cx0 + f.lr * 0.3, paw.y + 2};
            path_poly(cr, cl, 3);
            fill_flat(cr, rgb8(240, 232, 215), g_lw * 0.5);
        }
    }
}

// The body with its belly, and spikes, crystals or flames along the back.
void beast_body(cairo_t* cr, const Look& l, const Beast& f, int id) {
    // Body.
    path_ellipse(cr, 0, f.by, f.body_len, f.body_h);
    shape_fill(cr, f.m, -f.body_len * 0.5, f.by - f.body_h, f.body_len * 0.5, f.by + f.body_h);
    // The belly is a lower, smaller ellipse in the second colour at 55% alpha laid over the body.
    path_ellipse(cr, -f.body_len * 0.1, f.by + f.body_h * 0.45, f.body_len * 0.7, f.body_h * 0.45);
    set_rgb(cr, l.second, 0.55);
    cairo_fill(cr);
    // Back spikes, bristles, frost crystals.
    if (has(l, X_SPIKES)) {
        int n = 6;
        for (int i = 0; i < n; i++) {
            // Six spikes are spread evenly across the middle 70% of the body. For i = 0, t = 1/12
            // and x = -0.583 body_len.
            double t = (i + 0.5) / n;
            double x = -f.body_len * 0.7 + t * f.body_len * 1.4;
            // y follows the top of the body ellipse, by - body_h * sqrt(1 - (x/body_len)^2). The
            // +2 sinks each base into the body. The max against 0 keeps the root real.
            double y = f.by - f.body_h * std::sqrt(std::max(0.0, 1 - std::pow(x / f.body_len, 2))) + 2;
            if (has(l, X_FROST)) {
                // Frost crystals are tallest near t = 0.4, where 1 - |t - 0.4| peaks.
                crystals(cr, x, y, 12 * f.S * (1 - std::fabs(t - 0.4)), 20, 1, rgb8(180, 230, 255));
            } else if (has(l, X_FLAME) && !f.sal) {
                // fire along the back handled f.by the mane
            } else {
                // A spike's height peaks near the middle of the back, at 12 S for t = 0.45.
                double pts[] = {x - 4 * f.S, y + 2, x + 2 * f.S, y - 12 * f.S * (1 - std::fabs(t - 0.45)), x + 5 * f.S, y + 2};
                path_poly(cr, pts, 3);
                shape_fill(cr, l.head == HEAD_SALAMANDER ? rgb8(255, 200, 60) : l.accent, x - 4, y - 10, x + 4, y);
            }
        }
    }
    // The flame seed is offset by the enemy id, so each enemy gets its own scatter of flames.
    if (has(l, X_FLAME) && f.sal) flames(cr, 0, f.by - f.body_h * 0.7, 16 * f.S, f.body_len * 1.2, 6, 1200 + id);
}

// A mane of tufts, burning for hellhounds.
void beast_mane(cairo_t* cr, const Look& l, const Beast& f, int id) {
    // The mane is drawn after the body and the near legs but before the neck and head, so the head
    // covers the tufts' inner ends.
    if (has(l, X_MANE)) {
        ArtRng rng(1300 + id);
        Rgb mc = has(l, X_FLAME) ? rgb8(255, 110, 30) : (l.head == HEAD_LION ? l.second : darken(f.m, 0.3));
        for (int i = 0; i < 14; i++) {
            // There are 14 tufts, 18 degrees apart from -200 to +34 degrees. Each tuft's tip lies
            // a random 1.4 to 1.9 head radii out. The rng is seeded by id, so the mane is the same
            // on every run.
            double a = deg(-200 + i * 18), rr = f.hr * rng.range(1.4, 1.9);
            // Each tuft is a triangle with its base at 0.6 hr, spanning ±0.25 radians around its
            // angle. It is centred 4 units behind the head centre.
            double pts[] = {f.hc.x + 4 + std::cos(a - 0.25) * f.hr * 0.6, f.hc.y + std::sin(a - 0.25) * f.hr * 0.6,
                            f.hc.x + 4 + std::cos(a) * rr, f.hc.y + std::sin(a) * rr,
                            f.hc.x + 4 + std::cos(a + 0.25) * f.hr * 0.6, f.hc.y + std::sin(a + 0.25) * f.hr * 0.6};
            path_poly(cr, pts, 3);
            shape_fill(cr, mc, f.hc.x - f.hr, f.hc.y - f.hr, f.hc.x + f.hr, f.hc.y + f.hr);
        }
        if (has(l, X_FLAME)) flames(cr, f.hc.x + f.hr, f.hc.y - f.hr * 0.5, 18 * f.S, f.hr * 2.4, 5, 1400 + id);
    }
}

// Rat, wolf and salamander heads: a long snout.
void beast_head_canine(cairo_t* cr, const Look& l, const Beast& f) {
    bool wolf = l.head == HEAD_WOLF;
    // Salamanders get no ear and, further down, no fangs.
    if (!f.sal) {
        double ear[] = {f.hc.x + f.hr * 0.1, f.hc.y - f.hr * 0.6, f.hc.x + f.hr * (wolf ? 0.3 : 0.5), f.hc.y - f.hr * (wolf ? 1.9 : 1.5),
                        f.hc.x + f.hr * 0.9, f.hc.y - f.hr * 0.4};
        path_poly(cr, ear, 3);
        shape_fill(cr, l.head == HEAD_RAT ? l.accent : f.m, f.hc.x, f.hc.y - f.hr * 1.6, f.hc.x + f.hr, f.hc.y);
    }
    ball(cr, f.m, f.hc.x, f.hc.y, f.hr, f.hr * 0.85);
    // The snout is a four-point wedge reaching 2 head radii forward. Its tip gets a dark nose, or
    // an accent-coloured one on rats.
    double snout[] = {f.hc.x - f.hr * 0.4, f.hc.y - f.hr * 0.55, f.hc.x - f.hr * 2.0, f.hc.y + f.hr * 0.05, f.hc.x - f.hr * 1.9,
                      f.hc.y + f.hr * 0.5, f.hc.x - f.hr * 0.3, f.hc.y + f.hr * 0.75};
    path_poly(cr, snout, 4);
    shape_fill(cr, f.m, f.hc.x - f.hr, f.hc.y - f.hr * 0.5, f.hc.x - f.hr, f.hc.y + f.hr * 0.7);
    path_ellipse(cr, f.hc.x - f.hr * 1.95, f.hc.y + f.hr * 0.1, f.hr * 0.2, f.hr * 0.16);
    set_rgb(cr, l.head == HEAD_RAT ? l.accent : rgb8(30, 24, 30));
    cairo_fill(cr);
    if (!f.sal) fangs(cr, f.hc.x - f.hr * 1.8, f.hc.x - f.hr * 0.9, f.hc.y + f.hr * 0.45, 3, f.hr * 0.28);
    // Wolves and salamanders get the glowing slit eye (style 1), and rats get the round eye (style
    // 0).
    eye(cr, f.hc.x - f.hr * 0.45, f.hc.y - f.hr * 0.25, f.hr * 0.2, l.eye, wolf || f.sal ? 1 : 0);
    if (l.head == HEAD_RAT) {
        for (int k = 0; k < 3; k++) {
            // All three whiskers fan out from one point into a single path, which is stroked once.
            cairo_move_to(cr, f.hc.x - f.hr * 1.5, f.hc.y + f.hr * 0.2);
            cairo_line_to(cr, f.hc.x - f.hr * 2.4, f.hc.y + f.hr * (-0.2 + k * 0.3));
        }
        set_rgb(cr, rgb8(60, 50, 50));
        cairo_set_line_width(cr, g_lw * 0.6);
        cairo_stroke(cr);
    }
}

// Long ears, a round face and buck teeth.
void beast_head_rabbit(cairo_t* cr, const Look& l, const Beast& f) {
    // The far ear (e = 1) is drawn first, darker, further back and tilted 10 degrees more, so the
    // near ear overlaps it. Each ear has an inner strip in the second colour.
    for (int e = 1; e >= 0; e--) {
        Rgb ec = e ? darken(f.m, 0.2) : f.m;
        path_ellipse(cr, f.hc.x + f.hr * (0.3 + e * 0.4), f.hc.y - f.hr * 1.5, f.hr * 0.32, f.hr * 1.0, deg(15 + e * 10));
        shape_fill(cr, ec, f.hc.x, f.hc.y - f.hr * 2.4, f.hc.x + f.hr, f.hc.y - f.hr);
        path_ellipse(cr, f.hc.x + f.hr * (0.3 + e * 0.4), f.hc.y - f.hr * 1.45, f.hr * 0.14, f.hr * 0.75, deg(15 + e * 10));
        set_rgb(cr, l.second);
        cairo_fill(cr);
    }
    ball(cr, f.m, f.hc.x, f.hc.y, f.hr, f.hr * 0.9);
    if (has(l, X_HORN_ONE)) horn(cr, l.accent, f.hc.x - f.hr * 0.5, f.hc.y - f.hr * 0.6, f.hr * 1.3, -35, 10, f.hr * 0.45);
    eye(cr, f.hc.x - f.hr * 0.4, f.hc.y - f.hr * 0.1, f.hr * 0.28, l.eye, 2);
    path_ellipse(cr, f.hc.x - f.hr * 0.95, f.hc.y + f.hr * 0.3, f.hr * 0.14, f.hr * 0.1);
    set_rgb(cr, rgb8(230, 120, 140));
    cairo_fill(cr);
    // Here fangs draws two short buck teeth under the nose.
    fangs(cr, f.hc.x - f.hr * 0.95, f.hc.x - f.hr * 0.65, f.hc.y + f.hr * 0.5, 2, f.hr * 0.2);
}

// A blunt snout with tusks.
void beast_head_boar(cairo_t* cr, const Look& l, const Beast& f) {
    double ear[] = {f.hc.x + f.hr * 0.2, f.hc.y - f.hr * 0.6, f.hc.x + f.hr * 0.6, f.hc.y - f.hr * 1.5, f.hc.x + f.hr, f.hc.y - f.hr * 0.4};
    path_poly(cr, ear, 3);
    shape_fill(cr, darken(f.m, 0.1), f.hc.x, f.hc.y - f.hr * 1.5, f.hc.x + f.hr, f.hc.y);
    ball(cr, f.m, f.hc.x, f.hc.y, f.hr * 1.1, f.hr);
    double snout[] = {f.hc.x - f.hr * 0.5, f.hc.y - f.hr * 0.4, f.hc.x - f.hr * 1.8, f.hc.y + f.hr * 0.1, f.hc.x - f.hr * 1.8,
                      f.hc.y + f.hr * 0.8, f.hc.x - f.hr * 0.4, f.hc.y + f.hr * 0.9};
    path_poly(cr, snout, 4);
    shape_fill(cr, f.m, f.hc.x - f.hr, f.hc.y - f.hr * 0.4, f.hc.x - f.hr, f.hc.y + f.hr * 0.9);
    path_ellipse(cr, f.hc.x - f.hr * 1.85, f.hc.y + f.hr * 0.45, f.hr * 0.2, f.hr * 0.38);
    shape_fill(cr, rgb8(200, 140, 130), f.hc.x - f.hr * 2, f.hc.y, f.hc.x - f.hr * 1.7, f.hc.y + f.hr);
    // The tusk is a horn pointing forward (-30 degrees) and curling 60 degrees, rooted low on the
    // snout.
    horn(cr, l.accent, f.hc.x - f.hr * 1.2, f.hc.y + f.hr * 0.8, f.hr * 0.9, -30, 60, f.hr * 0.3);
    eye(cr, f.hc.x - f.hr * 0.5, f.hc.y - f.hr * 0.2, f.hr * 0.18, l.eye, 1);
}

// Lion and behemoth heads: a broad muzzle, fangs and great horns.
void beast_head_lion(cairo_t* cr, const Look& l, const Beast& f) {
    // The far horn is drawn before the head so the head hides its root, and the near horn after
    // the face. Behemoth horns are longer, in the accent colour, and curl further.
    bool beh = l.head == HEAD_BEHEMOTH;
    if (has(l, X_BIG_HORNS)) {
        horn(cr, beh ? l.accent : rgb8(200, 190, 170), f.hc.x + f.hr * 0.5, f.hc.y - f.hr * 0.6, f.hr * (beh ? 2.0 : 1.5), 10, beh ? -150 : -120, f.hr * 0.55);
    }
    ball(cr, f.m, f.hc.x, f.hc.y, f.hr, f.hr * 0.95);
    double muzzle[] = {f.hc.x - f.hr * 0.5, f.hc.y - f.hr * 0.3, f.hc.x - f.hr * 1.5, f.hc.y + f.hr * 0.1, f.hc.x - f.hr * 1.4,
                       f.hc.y + f.hr * 0.9, f.hc.x - f.hr * 0.3, f.hc.y + f.hr * 0.9};
    path_poly(cr, muzzle, 4);
    shape_fill(cr, lighten(f.m, 0.1), f.hc.x - f.hr, f.hc.y, f.hc.x - f.hr, f.hc.y + f.hr);
    path_ellipse(cr, f.hc.x - f.hr * 1.4, f.hc.y + f.hr * 0.15, f.hr * 0.2, f.hr * 0.14);
    set_rgb(cr, rgb8(60, 30, 30));
    cairo_fill(cr);
    cairo_move_to(cr, f.hc.x - f.hr * 1.45, f.hc.y + f.hr * 0.55);
    cairo_line_to(cr, f.hc.x - f.hr * 0.5, f.hc.y + f.hr * 0.6);
    set_rgb(cr, {0.2, 0.05, 0.05});
    cairo_set_line_width(cr, f.hr * 0.14);
    cairo_stroke(cr);
    fangs(cr, f.hc.x - f.hr * 1.35, f.hc.x - f.hr * 0.6, f.hc.y + f.hr * 0.55, 3, f.hr * 0.3);
    // A behemoth also gets one long fang pointing up from the jaw.
    if (beh) fangs(cr, f.hc.x - f.hr * 1.3, f.hc.x - f.hr * 0.9, f.hc.y + f.hr * 0.65, 1, f.hr * 0.7, true);
    eye(cr, f.hc.x - f.hr * 0.5, f.hc.y - f.hr * 0.25, f.hr * 0.2, l.eye, 1);
    if (has(l, X_BIG_HORNS)) {
        horn(cr, beh ? lighten(l.accent, 0.1) : rgb8(220, 210, 190), f.hc.x - f.hr * 0.1, f.hc.y - f.hr * 0.7, f.hr * (beh ? 2.1 : 1.6), -20, beh ? -140 : -110, f.hr * 0.6);
    }
}

}  // namespace

// This is painter's order: wings, tail, far legs, body, near legs, mane, neck, then head. Moving a
// call changes what overlaps what.
void draw_beast(cairo_t* cr, const Look& l, int id) {
    const Beast f = beast_frame(l);
    beast_wings(cr, l, f);
    beast_tail(cr, l, f);
    // The far pair of legs sits slightly inward of the near pair (-0.45/0.55 against -0.6/0.45),
    // so both pairs show.
    beast_leg(cr, l, f, -f.body_len * 0.45, true, true);
    beast_leg(cr, l, f, f.body_len * 0.55, true, false);
    beast_body(cr, l, f, id);
    beast_leg(cr, l, f, -f.body_len * 0.6, false, true);
    beast_leg(cr, l, f, f.body_len * 0.45, false, false);
    beast_mane(cr, l, f, id);
    // The neck is a limb from the front top of the body to the head centre. It tapers from 0.7
    // body_h to 0.8 head radius.
    limb(cr, f.m, {-f.body_len * 0.55, f.by - f.body_h * 0.2}, f.body_h * 0.7, {f.hc.x + f.hr * 0.3, f.hc.y}, f.hr * 0.8);
    switch (l.head) {
    case HEAD_RAT:
    case HEAD_WOLF:
    case HEAD_SALAMANDER: beast_head_canine(cr, l, f); break;
    case HEAD_RABBIT: beast_head_rabbit(cr, l, f); break;
    case HEAD_BOAR: beast_head_boar(cr, l, f); break;
    case HEAD_LION:
    case HEAD_BEHEMOTH: beast_head_lion(cr, l, f); break;
    // Any other head gets only the neck.
    default: break;
    }
    // The halo is twice the head radius. While measuring, it counts as a solid disc of its inner
    // part, so it takes part in fitting the sprite to its box.
    if (f.sal) {
        // A low frill of flame along the salamander's throat.
        halo(cr, f.hc.x, f.hc.y, f.hr * 2, rgb8(255, 140, 40), 0.3);
    }
}
