// Heads of the standing figures, one per Head, centred at (x, y) with radius r and facing left.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

namespace {

// Draw order matters throughout this file: each fill paints over what came before, so the ear is
// laid down first and the head ball then covers its root. The nose and mouth come after the ball
// so they sit on the face. Negative x is the front, because every head faces left.
void head_goblin(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // Long pointed ears, big hooked nose, wide grin.
    double earL[] = {x + r * 0.5, y - r * 0.2, x + r * 2.0, y - r * 0.9, x + r * 0.7, y + r * 0.3};
    path_poly(cr, earL, 3);
    shape_fill(cr, darken(skin, 0.1), x, y - r, x + r * 2, y);
    ball(cr, skin, x, y, r, r * 0.95);
    // The nose tip reaches 1.35r in front of the centre, past the ball's left edge at x - r, so it
    // sticks out of the profile.
    double nose[] = {x - r * 0.6, y - r * 0.2, x - r * 1.35, y + r * 0.35, x - r * 0.55, y + r * 0.35};
    path_poly(cr, nose, 3);
    shape_fill(cr, skin, x - r, y - r * 0.2, x - r * 0.5, y + r * 0.4);
    eye(cr, x - r * 0.35, y - r * 0.2, r * 0.28, e, 2);
    // The grin is one open curve that is stroked, not filled. It runs from below the nose back to
    // x + 0.2r, and the fangs then hang from its middle at y + 0.58r.
    cairo_move_to(cr, x - r * 0.85, y + r * 0.5);
    cairo_curve_to(cr, x - r * 0.5, y + r * 0.8, x - r * 0.1, y + r * 0.75, x + r * 0.2, y + r * 0.5);
    set_rgb(cr, outline_of(skin));
    cairo_set_line_width(cr, g_lw);
    cairo_stroke(cr);
    fangs(cr, x - r * 0.7, x - r * 0.1, y + r * 0.58, 3, r * 0.2);
}

void head_skull(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // The skull ball sits 0.1r above the given centre, which leaves room below it for the jaw that
    // is painted over its lower edge.
    ball(cr, skin, x, y - r * 0.1, r, r * 0.9);
    // Jaw.
    double jaw[] = {x - r * 0.85, y + r * 0.35, x + r * 0.3, y + r * 0.45, x + r * 0.2, y + r * 1.05,
                    x - r * 0.75, y + r * 1.0};
    path_poly(cr, jaw, 4);
    shape_fill(cr, skin, x, y + r * 0.4, x, y + r);
    fangs(cr, x - r * 0.8, x + r * 0.1, y + r * 0.45, 5, r * 0.22);
    // Both eye sockets go into one path and take one fill. The front socket is wider (0.3r against
    // 0.22r), which suggests a turned face.
    path_ellipse(cr, x - r * 0.45, y - r * 0.05, r * 0.3, r * 0.33);
    path_ellipse(cr, x + r * 0.2, y - r * 0.05, r * 0.22, r * 0.3);
    set_rgb(cr, {0.12, 0.08, 0.12});
    cairo_fill(cr);
    // There is no new set_rgb before the nose fill, so it reuses the near-black source set for the
    // sockets, because a cairo source stays set until it is changed.
    double nose[] = {x - r * 0.2, y + r * 0.2, x - r * 0.08, y + r * 0.38, x - r * 0.3, y + r * 0.38};
    path_poly(cr, nose, 3);
    cairo_fill(cr);
    // The glows are centred on the sockets and drawn after the dark fill, so the eyes light up out
    // of the holes. The nearer socket gets the larger, stronger halo (0.5r at 0.9 against 0.35r at
    // 0.7).
    halo(cr, x - r * 0.45, y - r * 0.05, r * 0.5, e, 0.9);
    halo(cr, x + r * 0.2, y - r * 0.05, r * 0.35, e, 0.7);
    if (has(l, X_HORNS)) {
        // A horned helm over the skull.
        cairo_new_path(cr);
        // The arc runs from 180 to 360 degrees, and cairo's y axis points down, so this is the
        // upper half of a circle 1.08r across. Closing it makes a dome just larger than the skull
        // top.
        cairo_arc(cr, x, y - r * 0.15, r * 1.08, deg(180), deg(360));
        cairo_close_path(cr);
        shape_fill(cr, l.second, x - r, y - r, x + r, y);
        // The brow band is 2.2r wide, overhanging the dome by 0.1r on each side. It is painted
        // after the dome so it covers the dome's lower edge.
        cairo_rectangle(cr, x - r * 1.1, y - r * 0.3, r * 2.2, r * 0.25);
        shape_fill(cr, l.accent, x, y - r * 0.3, x, y);
        horn(cr, rgb8(230, 220, 200), x - r * 0.5, y - r * 0.7, r * 1.2, -40, 50, r * 0.45);
        horn(cr, rgb8(200, 190, 170), x + r * 0.6, y - r * 0.7, r * 1.1, 30, -40, r * 0.4);
    }
}

void head_zombie(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    ball(cr, skin, x, y, r, r);
    // Lank hair, a stitched scar, one drooping eye.
    for (int i = 0; i < 5; i++) {
        cairo_move_to(cr, x - r * 0.6 + i * r * 0.35, y - r * 0.8);
        cairo_line_to(cr, x - r * 0.4 + i * r * 0.4, y - r * 0.1 + (i % 2) * r * 0.2);
    }
    set_rgb(cr, {0.2, 0.16, 0.14});
    cairo_set_line_width(cr, r * 0.18);
    cairo_stroke(cr);
    // The eye is drawn with 0 as its last argument, where the other heads pass 1 or 2.
    eye(cr, x - r * 0.45, y - r * 0.05, r * 0.26, e, 0);
    path_ellipse(cr, x + r * 0.05, y + r * 0.05, r * 0.18, r * 0.12);
    set_rgb(cr, outline_of(skin));
    cairo_fill(cr);
    path_ellipse(cr, x - r * 0.45, y + r * 0.55, r * 0.3, r * 0.2);
    set_rgb(cr, {0.25, 0.08, 0.1});
    cairo_fill(cr);
    // The scar is a straight line from (0.2r, -0.6r) to (0.6r, 0.3r) relative to the centre.
    cairo_move_to(cr, x + r * 0.2, y - r * 0.6);
    cairo_line_to(cr, x + r * 0.6, y + r * 0.3);
    for (int i = 0; i < 4; i++) {
        // t steps through 0, 1/3, 2/3 and 1, so sx and sy follow the scar line exactly from end to
        // end. Each stitch is a short cross stroke of ±0.12r around that point, and all of them
        // are stroked together with the scar.
        double t = i / 3.0;
        double sx = x + r * (0.2 + 0.4 * t), sy = y + r * (-0.6 + 0.9 * t);
        cairo_move_to(cr, sx - r * 0.12, sy + r * 0.05);
        cairo_line_to(cr, sx + r * 0.12, sy - r * 0.05);
    }
    set_rgb(cr, {0.3, 0.15, 0.15});
    cairo_set_line_width(cr, g_lw * 0.8);
    cairo_stroke(cr);
}

void head_hood(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb e = l.eye;
    // A deep hood with only the eyes glowing in its shadow (or a skull face).
    cairo_new_path(cr);
    // The hood outline is two curves. The second reaches down to x + 1.0r, y + 1.1r, so the cowl
    // drapes down the back while the front edge stops at x - 1.1r.
    cairo_move_to(cr, x - r * 1.1, y + r * 0.9);
    cairo_curve_to(cr, x - r * 1.3, y - r * 0.6, x - r * 0.4, y - r * 1.4, x + r * 0.4,
                   y - r * 1.25);
    cairo_curve_to(cr, x + r * 1.5, y - r * 0.6, x + r * 1.4, y + r * 0.6, x + r * 1.0, y + r * 1.1);
    cairo_close_path(cr);
    shape_fill(cr, l.main, x - r, y - r, x + r, y + r);
    // A dark oval placed forward and low in the hood makes the shadowed opening. Whatever follows
    // is drawn inside it.
    path_ellipse(cr, x - r * 0.35, y + r * 0.15, r * 0.65, r * 0.75);
    set_rgb(cr, {0.05, 0.03, 0.08});
    cairo_fill(cr);
    // Whether the hood shows a face depends on the weapon, not on a Look extra. Any weapon other
    // than the scythe gives only two small eyes.
    if (l.weapon == WEAPON_SCYTHE) {
        // The reaper's skull peers out.
        ball(cr, rgb8(220, 214, 196), x - r * 0.4, y + r * 0.2, r * 0.5, r * 0.55);
        path_ellipse(cr, x - r * 0.58, y + r * 0.1, r * 0.14, r * 0.17);
        path_ellipse(cr, x - r * 0.25, y + r * 0.1, r * 0.12, r * 0.16);
        set_rgb(cr, {0.08, 0.05, 0.08});
        cairo_fill(cr);
        halo(cr, x - r * 0.58, y + r * 0.1, r * 0.3, e, 0.9);
        halo(cr, x - r * 0.25, y + r * 0.1, r * 0.25, e, 0.8);
    } else {
        eye(cr, x - r * 0.6, y + r * 0.1, r * 0.18, e, 1);
        eye(cr, x - r * 0.15, y + r * 0.1, r * 0.16, e, 1);
    }
}

void head_helm(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb e = l.eye;
    // The helm is slightly taller than wide (1.05r against r).
    ball(cr, l.main, x, y, r, r * 1.05);
    // The visor slit runs from the front edge back to x + 0.4r. The halo at x - 0.55r then puts a
    // single glow inside it.
    double visor[] = {x - r * 1.0, y - r * 0.1, x + r * 0.4, y - r * 0.15, x + r * 0.4, y + r * 0.15,
                      x - r * 0.95, y + r * 0.2};
    path_poly(cr, visor, 4);
    set_rgb(cr, {0.06, 0.04, 0.08});
    cairo_fill(cr);
    halo(cr, x - r * 0.55, y + r * 0.02, r * 0.45, e, 0.9);
    // A narrow crest runs from just above the helm top (y - 1.05r) down to its centre, and is
    // filled in the accent colour.
    cairo_rectangle(cr, x - r * 0.1, y - r * 1.05, r * 0.2, r * 1.0);
    shape_fill(cr, l.accent, x, y - r, x, y);
    if (has(l, X_HORNS)) {
        // Two horns of different shades are drawn over the helm: a lighter one at front and a
        // darker one at back.
        horn(cr, rgb8(60, 50, 70), x - r * 0.4, y - r * 0.7, r * 1.3, -30, 60, r * 0.5);
        horn(cr, rgb8(40, 34, 50), x + r * 0.6, y - r * 0.7, r * 1.2, 30, -50, r * 0.45);
    }
}

void head_bandit(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    ball(cr, skin, x, y, r, r);
    // Red bandana over the head with knotted tails, a dark mask over the lower face.
    cairo_new_path(cr);
    // The arc from 185 to 355 degrees covers the top of the head. Its radius of 1.04r puts the
    // bandana edge just outside the head's own outline.
    cairo_arc(cr, x, y, r * 1.04, deg(185), deg(355));
    cairo_close_path(cr);
    shape_fill(cr, l.accent, x, y - r, x, y);
    // The knot sits at positive x, which is the back of the head, and its tails reach to 1.9r. It
    // is a shade darker than the bandana.
    double knot[] = {x + r * 0.9, y - r * 0.3, x + r * 1.9, y - r * 0.1, x + r * 1.7, y + r * 0.4,
                     x + r * 0.9, y};
    path_poly(cr, knot, 4);
    shape_fill(cr, darken(l.accent, 0.15), x + r, y - r * 0.3, x + r * 1.8, y + r * 0.4);
    // The mask covers the face below y + 0.15r, so the eye at y - 0.15r stays visible above it.
    double mask[] = {x - r * 1.02, y + r * 0.15, x + r * 0.7, y + r * 0.2, x + r * 0.6, y + r * 0.85,
                     x - r * 0.7, y + r * 0.75};
    path_poly(cr, mask, 4);
    shape_fill(cr, rgb8(60, 50, 50), x, y, x, y + r);
    eye(cr, x - r * 0.45, y - r * 0.15, r * 0.22, e, 2);
}

void head_brute(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // Round head, jutting underbite with tusks, a big nose and small eyes under a heavy brow.
    ball(cr, skin, x, y, r, r * 0.95);
    // The underbite is a closed shape of two curves whose lower edge bulges to y + 1.15r in front
    // of the jaw. It is slightly darker than the face so it reads as a separate jaw.
    cairo_new_path(cr);
    cairo_move_to(cr, x + r * 0.5, y + r * 0.3);
    cairo_curve_to(cr, x + r * 0.2, y + r * 1.15, x - r * 0.9, y + r * 1.15, x - r * 1.15, y + r * 0.55);
    cairo_curve_to(cr, x - r * 1.0, y + r * 0.3, x - r * 0.2, y + r * 0.35, x + r * 0.5, y + r * 0.3);
    cairo_close_path(cr);
    shape_fill(cr, darken(skin, 0.05), x - r, y + r * 0.3, x, y + r * 1.1);
    // Two tusks span x - 1.05r to x - 0.45r with height 0.42r, about twice the fang height the
    // other heads use.
    fangs(cr, x - r * 1.05, x - r * 0.45, y + r * 0.5, 2, r * 0.42, true);
    cairo_new_path(cr);
    // The heavy brow is an open arc from 200 to 300 degrees around a point forward of the centre.
    // It is stroked thick (0.22r) with round ends and sits above the small eye drawn next.
    cairo_arc(cr, x - r * 0.35, y - r * 0.1, r * 0.7, deg(200), deg(300));
    set_rgb(cr, darken(skin, 0.45));
    cairo_set_line_width(cr, r * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    eye(cr, x - r * 0.55, y - r * 0.05, r * 0.16, e, 1);
    // The nose ball comes after the brow and eye and hangs at the front edge of the face.
    ball(cr, lighten(skin, 0.05), x - r * 0.98, y + r * 0.1, r * 0.3, r * 0.26);
    double ear[] = {x + r * 0.6, y - r * 0.2, x + r * 1.4, y - r * 0.5, x + r * 0.8, y + r * 0.3};
    path_poly(cr, ear, 3);
    shape_fill(cr, skin, x + r * 0.6, y - r * 0.5, x + r * 1.4, y + r * 0.3);
    // The single horn sits near the top centre and is drawn last, so it covers the head outline.
    if (has(l, X_HORN_ONE)) horn(cr, rgb8(220, 210, 180), x - r * 0.1, y - r * 0.85, r * 0.9, -10, 20, r * 0.5);
}

void head_lizard(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // Long snout, slit eye, frill of spines.
    for (int i = 0; i < 4; i++) {
        double a = deg(10 + i * 22);
        double pts[] = {x + r * 0.3, y - r * 0.5 + i * r * 0.3,
                        x + r * 0.5 + std::cos(a) * r * 1.1, y - r * 0.5 + i * r * 0.35 - std::sin(a) * r * 0.9,
                        x + r * 0.7, y - r * 0.2 + i * r * 0.3};
        path_poly(cr, pts, 3);
        shape_fill(cr, l.accent, x, y - r, x + r, y);
    }
    // The skull ball (0.9r by 0.85r) is drawn after the spines, so their roots are hidden behind
    // it.
    ball(cr, skin, x, y, r * 0.9, r * 0.85);
    double snout[] = {x - r * 0.3, y - r * 0.6, x - r * 1.8, y - r * 0.1, x - r * 1.85, y + r * 0.3,
                      x - r * 0.3, y + r * 0.7};
    path_poly(cr, snout, 4);
    shape_fill(cr, skin, x - r, y - r * 0.5, x - r, y + r * 0.6);
    // The mouth is a straight stroked line along the snout, from near its tip back toward the
    // cheek.
    cairo_move_to(cr, x - r * 1.8, y + r * 0.15);
    cairo_line_to(cr, x - r * 0.5, y + r * 0.35);
    set_rgb(cr, outline_of(skin));
    cairo_set_line_width(cr, g_lw);
    cairo_stroke(cr);
    eye(cr, x - r * 0.2, y - r * 0.25, r * 0.22, e, 1);
}

void head_bull(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // The back horn is drawn first, in a darker accent, so the ear and head cover its root. The
    // front horn is drawn last of all and sits over the face.
    horn(cr, darken(l.accent, 0.2), x + r * 0.5, y - r * 0.6, r * 1.5, 60, -100, r * 0.55);
    double ear[] = {x + r * 0.5, y - r * 0.1, x + r * 1.5, y - r * 0.2, x + r * 0.8, y + r * 0.35};
    path_poly(cr, ear, 3);
    shape_fill(cr, skin, x + r * 0.5, y - r * 0.3, x + r * 1.5, y + r * 0.3);
    ball(cr, skin, x, y, r, r);
    // Long face down to a broad pale muzzle.
    limb(cr, skin, {x - r * 0.2, y - r * 0.1}, r * 0.7, {x - r * 0.9, y + r * 0.55}, r * 0.5);
    // The muzzle ellipse is tilted -15 degrees and lightened by 0.3, and both nostrils then go on
    // in one fill.
    path_ellipse(cr, x - r * 1.05, y + r * 0.75, r * 0.6, r * 0.45, deg(-15));
    shape_fill(cr, lighten(skin, 0.3), x - r * 1.5, y + r * 0.4, x - r * 0.6, y + r * 1.2);
    path_ellipse(cr, x - r * 1.35, y + r * 0.65, r * 0.1, r * 0.14);
    path_ellipse(cr, x - r * 1.0, y + r * 0.6, r * 0.08, r * 0.12);
    set_rgb(cr, {0.1, 0.05, 0.05});
    cairo_fill(cr);
    cairo_new_path(cr);
    // The nose ring is an arc from -60 to 240 degrees. That is 300 degrees, so it leaves a gap at
    // the top where it passes through the muzzle.
    cairo_arc(cr, x - r * 1.2, y + r * 1.05, r * 0.22, deg(-60), deg(240));
    set_rgb(cr, l.accent);
    cairo_set_line_width(cr, r * 0.1);
    cairo_stroke(cr);
    eye(cr, x - r * 0.35, y - r * 0.25, r * 0.17, e, 1);
    horn(cr, l.accent, x - r * 0.5, y - r * 0.6, r * 1.7, -70, 110, r * 0.6);
}

void head_demon(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // Ivory horns sweeping up and back, so they stand out against dark wings.
    if (has(l, X_BIG_HORNS)) {
        horn(cr, rgb8(170, 150, 130), x + r * 0.5, y - r * 0.6, r * 2.3, 10, 100, r * 0.75);
        horn(cr, rgb8(214, 196, 170), x - r * 0.3, y - r * 0.75, r * 2.4, -25, 105, r * 0.8);
    } else {
        horn(cr, rgb8(170, 150, 130), x + r * 0.4, y - r * 0.7, r * 1.3, 10, 40, r * 0.5);
        horn(cr, rgb8(214, 196, 170), x - r * 0.4, y - r * 0.75, r * 1.3, -10, 40, r * 0.5);
    }
    ball(cr, skin, x, y, r, r * 1.05);
    double jaw[] = {x - r * 1.0, y + r * 0.1, x + r * 0.4, y + r * 0.5, x - r * 0.1, y + r * 1.2,
                    x - r * 0.8, y + r * 0.95};
    path_poly(cr, jaw, 4);
    shape_fill(cr, skin, x, y, x, y + r);
    // A thick dark stroke forms the open mouth, and the fangs are then hung along it at y + 0.55r.
    cairo_move_to(cr, x - r * 0.95, y + r * 0.55);
    cairo_line_to(cr, x - r * 0.1, y + r * 0.6);
    set_rgb(cr, {0.15, 0.02, 0.04});
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
    fangs(cr, x - r * 0.9, x - r * 0.2, y + r * 0.55, 4, r * 0.25);
    eye(cr, x - r * 0.45, y - r * 0.15, r * 0.22, e, 1);
    eye(cr, x + r * 0.15, y - r * 0.15, r * 0.18, e, 1);
    // The crown is drawn here, inside the demon head. humanoid_head skips its own crown for
    // demons, which avoids drawing it twice.
    if (has(l, X_CROWN)) {
        double cw = r * 1.1;
        // There are eight points: a base corner, then a zigzag of three peaks at y - 1.25r and y -
        // 1.45r, then the far base corner. The jewel is centred on the middle peak's lower span.
        double pts[] = {x - cw, y - r * 0.75, x - cw, y - r * 1.25, x - cw * 0.6, y - r * 1.0,
                        x - cw * 0.2, y - r * 1.45, x + cw * 0.2, y - r * 1.0, x + cw * 0.6,
                        y - r * 1.45, x + cw, y - r * 1.0, x + cw, y - r * 0.65};
        path_poly(cr, pts, 8);
        shape_fill(cr, l.accent, x - cw, y - r * 1.4, x + cw, y - r * 0.7);
        ball(cr, rgb8(200, 30, 60), x - cw * 0.2, y - r * 0.95, r * 0.14, r * 0.14);
    }
}

void head_golem(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // A blocky head sunk between the shoulders, eyes burning in a slit.
    double blk[] = {x - r * 1.0, y - r * 0.8, x + r * 0.8, y - r * 1.0, x + r * 1.0, y + r * 0.7,
                    x - r * 0.9, y + r * 0.9};
    path_poly(cr, blk, 4);
    shape_fill(cr, skin, x - r, y - r, x + r, y + r);
    double slit[] = {x - r * 0.95, y - r * 0.15, x + r * 0.3, y - r * 0.2, x + r * 0.3, y + r * 0.12,
                     x - r * 0.9, y + r * 0.15};
    path_poly(cr, slit, 4);
    set_rgb(cr, {0.06, 0.05, 0.08});
    cairo_fill(cr);
    eye(cr, x - r * 0.6, y - r * 0.02, r * 0.2, e, 1);
    eye(cr, x - r * 0.05, y - r * 0.02, r * 0.18, e, 1);
    // Frost crystals rise from the top of the block, lightened by 0.3 from the skin colour.
    if (has(l, X_FROST)) crystals(cr, x + r * 0.1, y - r * 0.8, r * 1.1, 70, 3, lighten(skin, 0.3));
}

void head_imp(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // The ear and both small horns come before the face ball, so all their roots are covered.
    double ear[] = {x + r * 0.3, y - r * 0.3, x + r * 1.8, y - r * 0.8, x + r * 0.6, y + r * 0.3};
    path_poly(cr, ear, 3);
    shape_fill(cr, skin, x, y - r, x + r * 2, y);
    horn(cr, rgb8(240, 220, 190), x - r * 0.5, y - r * 0.7, r * 0.8, -20, 30, r * 0.35);
    horn(cr, rgb8(210, 190, 160), x + r * 0.3, y - r * 0.8, r * 0.8, 10, 30, r * 0.35);
    ball(cr, skin, x, y, r, r);
    eye(cr, x - r * 0.4, y - r * 0.1, r * 0.3, e, 2);
    // The grin is a dark stroked curve 1.2 times the normal line width, and two fangs hang from
    // its front end.
    cairo_move_to(cr, x - r * 0.9, y + r * 0.35);
    cairo_curve_to(cr, x - r * 0.5, y + r * 0.75, x, y + r * 0.7, x + r * 0.3, y + r * 0.4);
    set_rgb(cr, {0.25, 0.05, 0.05});
    cairo_set_line_width(cr, g_lw * 1.2);
    cairo_stroke(cr);
    fangs(cr, x - r * 0.7, x - r * 0.3, y + r * 0.52, 2, r * 0.2);
}

void head_harpy(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb e = l.eye;
    // Wild feathered crest, sharp face, a hooked beak-like nose.
    for (int i = 0; i < 5; i++) {
        double a = deg(-10 + i * 22);
        double pts[] = {x, y - r * 0.3, x + std::sin(a) * r * 2.6 + r * 0.5, y - std::cos(a) * r * 2.1,
                        x + r * 0.6, y + r * 0.1};
        path_poly(cr, pts, 3);
        shape_fill(cr, i % 2 ? l.main : l.accent, x, y - r, x + r * 2, y);
    }
    // A mane of wild feathers behind the face.
    path_ellipse(cr, x + r * 0.35, y - r * 0.1, r * 1.1, r * 1.2);
    shape_fill(cr, l.main, x - r * 0.6, y - r, x + r * 1.4, y + r);
    ball(cr, l.second, x - r * 0.15, y + r * 0.05, r * 0.75, r * 0.9);
    double nose[] = {x - r * 0.7, y - r * 0.1, x - r * 1.3, y + r * 0.25, x - r * 0.7, y + r * 0.45};
    path_poly(cr, nose, 3);
    shape_fill(cr, rgb8(240, 190, 60), x - r, y, x - r * 0.5, y + r * 0.4);
    eye(cr, x - r * 0.3, y - r * 0.15, r * 0.22, e, 1);
}

void head_angel(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // Pale face framed by long silver hair, dark halo cracked above.
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 0.9, y - r * 0.3);
    cairo_curve_to(cr, x - r * 0.8, y - r * 1.4, x + r * 1.2, y - r * 1.4, x + r * 1.2, y);
    cairo_curve_to(cr, x + r * 1.4, y + r * 1.4, x + r * 1.6, y + r * 2.2, x + r * 1.9, y + r * 2.8);
    cairo_curve_to(cr, x + r * 0.8, y + r * 2.4, x + r * 0.3, y + r * 1.6, x + r * 0.2, y + r * 0.8);
    cairo_close_path(cr);
    shape_fill(cr, rgb8(210, 210, 225), x - r, y - r, x + r, y + r * 2);
    ball(cr, skin, x - r * 0.15, y + r * 0.05, r * 0.8, r * 0.95);
    // A second, lighter hair shape is drawn after the face and covers its top as a fringe.
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 0.95, y - r * 0.2);
    cairo_curve_to(cr, x - r * 0.6, y - r * 1.2, x + r * 0.8, y - r * 1.1, x + r * 0.6, y - r * 0.2);
    cairo_curve_to(cr, x + r * 0.2, y - r * 0.7, x - r * 0.4, y - r * 0.5, x - r * 0.95, y - r * 0.2);
    cairo_close_path(cr);
    shape_fill(cr, rgb8(225, 225, 238), x, y - r, x, y);
    eye(cr, x - r * 0.5, y + r * 0.0, r * 0.2, e, 1);
    // The lips are a short stroked line, not a curve.
    cairo_move_to(cr, x - r * 0.7, y + r * 0.55);
    cairo_line_to(cr, x - r * 0.35, y + r * 0.5);
    set_rgb(cr, {0.4, 0.15, 0.2});
    cairo_set_line_width(cr, g_lw);
    cairo_stroke(cr);
    if (has(l, X_HALO)) {
        // The halo is flattened by scaling y by 0.3 while the arc is added. Restoring before the
        // strokes keeps the line widths unscaled, because cairo strokes use the transform in force
        // at stroke time. The arc from 200 to 520 degrees spans 320 degrees, so a 40-degree gap is
        // left.
        cairo_save(cr);
        cairo_translate(cr, x + r * 0.2, y - r * 1.45);
        cairo_scale(cr, 1, 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 1.0, deg(200), deg(520));
        cairo_restore(cr);
        set_rgb(cr, rgb8(120, 20, 40), 0.9);
        cairo_set_line_width(cr, r * 0.22);
        // Two strokes go over the same path: a wide dark one kept by stroke_preserve, then a
        // narrow bright core.
        cairo_stroke_preserve(cr);
        set_rgb(cr, rgb8(255, 120, 140));
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
    }
}

void head_gargoyle(cairo_t* cr, const Look& l, double x, double y, double r) {
    Rgb skin = l.main;
    const Rgb e = l.eye;
    // The back horn takes the skin darkened before skin is reassigned. Everything after that line,
    // including the front horn, uses the lightened value.
    horn(cr, darken(skin, 0.2), x + r * 0.3, y - r * 0.6, r * 1.4, 40, -50, r * 0.5);
    skin = lighten(skin, 0.15);
    ball(cr, skin, x, y, r, r * 0.9);
    double snout[] = {x - r * 0.5, y - r * 0.3, x - r * 1.6, y + r * 0.3, x - r * 1.2, y + r * 0.8,
                      x - r * 0.3, y + r * 0.8};
    path_poly(cr, snout, 4);
    shape_fill(cr, skin, x - r, y - r * 0.3, x - r, y + r * 0.8);
    fangs(cr, x - r * 1.2, x - r * 0.5, y + r * 0.62, 3, r * 0.25);
    eye(cr, x - r * 0.4, y - r * 0.2, r * 0.2, e, 1);
    horn(cr, skin, x - r * 0.3, y - r * 0.7, r * 1.4, -20, -50, r * 0.5);
}

using HeadDraw = void (*)(cairo_t*, const Look&, double, double, double);
// The heads of standing figures by Head; beast heads belong to the beast body.
const HeadDraw HEAD_DRAWS[] = {
    nullptr,    head_goblin, head_skull, head_zombie, head_hood,  head_helm,  head_bandit,
    head_brute, head_lizard, head_bull,  head_demon,  head_golem, head_imp,   head_harpy,
    head_angel, head_gargoyle,
};
// HEAD_DRAWS is indexed by the Head value, so its entries must follow the enum's order, with a
// null entry for HEAD_NONE at 0. The assert stops the build if the table length stops matching
// HEAD_GARGOYLE + 1.
static_assert(sizeof HEAD_DRAWS / sizeof HEAD_DRAWS[0] == HEAD_GARGOYLE + 1);
}  // namespace

void head(cairo_t* cr, const Look& l, double x, double y, double r) {
    // Only values strictly above HEAD_NONE and up to HEAD_GARGOYLE are looked up. Anything else
    // draws nothing, which also keeps the index inside the table.
    if (l.head > HEAD_NONE && l.head <= HEAD_GARGOYLE) HEAD_DRAWS[l.head](cr, l, x, y, r);
}
