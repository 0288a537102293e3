// Creatures drawn in one piece: slimes, the bat, the mushroom imp, the mimic and the storm bird.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"

// A round blob: body, shine, face. Lava slimes carry glowing cracks.
void draw_slime(cairo_t* cr, const Look& l, int id) {
    // Width scales with l.bulk while height stays 36, so a bulk of 1.5 gives w = 69 and a wider
    // but not taller blob. The origin is the base centre and the body rises into negative y.
    double w = 46 * l.bulk, h = 36;
    cairo_new_path(cr);
    // The outline runs from the left base up over the crown, where a small peak near x = 0.25w
    // reaches 1.35h. It then comes down the right side and returns along a bottom that sags to y =
    // 2.
    cairo_move_to(cr, -w, -2);
    cairo_curve_to(cr, -w * 1.05, -h * 0.7, -w * 0.45, -h * 1.1, w * 0.05, -h * 1.05);
    cairo_curve_to(cr, w * 0.25, -h * 1.35, w * 0.4, -h * 1.2, w * 0.3, -h * 1.0);
    cairo_curve_to(cr, w * 0.8, -h * 0.85, w * 1.05, -h * 0.5, w, -2);
    cairo_curve_to(cr, w * 0.5, 2, -w * 0.5, 2, -w, -2);
    cairo_close_path(cr);
    // Radial gradient from a radius-2 circle at the upper left to a radius-1.2w circle centred
    // halfway up. With the stops below, the blob is pale near that upper-left point, main-coloured
    // around 45% out and dark at the rim.
    cairo_pattern_t* p = cairo_pattern_create_radial(-w * 0.35, -h * 0.75, 2, 0, -h * 0.5, w * 1.2);
    Rgb hi = lighten(l.main, 0.45), lo = darken(l.main, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, l.main.r, l.main.g, l.main.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    // The fill keeps the path so the same outline can be stroked next. The pattern can be released
    // here because the source has already been set on cr.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_rgb(cr, outline_of(l.main));
    cairo_set_line_width(cr, g_lw * 1.2);
    cairo_stroke(cr);
    if (has(l, X_GLOW_CRACKS)) {
        // Seeded from 8000 + id, so the crack layout follows the id passed in.
        ArtRng rng(8000 + id);
        for (int i = 0; i < 7; i++) {
            // Kept off the face on the front half.
            double x = rng.range(w * 0.05, w * 0.85), y = rng.range(-h * 0.85, -6);
            // For i = 2 and 5, the position drawn above is discarded and replaced with one low on
            // the left (front) half. The other five cracks stay on the right half.
            if (i % 3 == 2) x = rng.range(-w * 0.85, -w * 0.3), y = rng.range(-h * 0.15, -4);
            cairo_move_to(cr, x, y);
            // Each crack is three random relative segments, each at most 8 across and 5 up or
            // down. All seven cracks share one path, so the two strokes below draw them all.
            for (int k = 0; k < 3; k++) cairo_rel_line_to(cr, rng.range(-8, 8), rng.range(-5, 5));
        }
        // A wide, half-transparent orange stroke, then a thin pale-yellow stroke over the same
        // preserved path, gives each crack a glow with a bright core.
        set_rgb(cr, {1, 0.55, 0.1}, 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        set_rgb(cr, {1, 0.9, 0.4});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Flames rise from the crown. Their seed also depends on id, but on a different base than
        // the cracks.
        flames(cr, w * 0.1, -h * 1.0, 14, 16, 3, 900 + id);
    } else {
        // Glossy highlights.
        path_ellipse(cr, -w * 0.45, -h * 0.7, w * 0.16, h * 0.1, deg(-30));
        // White highlights sit near the gradient's bright point at the upper left: a large ellipse
        // tilted by -30°, then a small dot.
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
        path_ellipse(cr, -w * 0.22, -h * 0.86, w * 0.05, h * 0.05);
        // Reuses the white source set above.
        cairo_fill(cr);
    }
    // Lava slimes get larger eyes. The eye radius is er * 0.8, so 6 instead of 4.4, and they pass
    // 2 instead of 0 as the last argument.
    double er = has(l, X_GLOW_CRACKS) ? 7.5 : 5.5;
    eye(cr, -w * 0.5, -h * 0.42, er * 0.8, l.eye, has(l, X_GLOW_CRACKS) ? 2 : 0);
    eye(cr, -w * 0.12, -h * 0.45, er * 0.8, l.eye, has(l, X_GLOW_CRACKS) ? 2 : 0);
    // The smile spans the two eyes' x positions (-0.45w to -0.12w) and dips a little below its
    // ends.
    cairo_move_to(cr, -w * 0.45, -h * 0.2);
    cairo_curve_to(cr, -w * 0.35, -h * 0.08, -w * 0.2, -h * 0.08, -w * 0.12, -h * 0.2);
    set_rgb(cr, outline_of(l.main));
    cairo_set_line_width(cr, g_lw * 1.2);
    cairo_stroke(cr);
    if (has(l, X_FROST)) {
        // A cold droplet on its crown.
        path_ellipse(cr, w * 0.55, -h * 0.9, 4, 5.5);
        // The droplet sits on the upper right, away from the face, in a lighter tint of the body
        // colour.
        shape_fill(cr, lighten(l.main, 0.4), w * 0.5, -h, w * 0.6, -h * 0.8);
    }
}

// A bat: furry body, huge wings, ears and fangs.
void draw_bat(cairo_t* cr, const Look& l, int) {
    // Both wings are drawn before the body so the body hides their roots. They differ only in
    // anchor x (2 vs -2), shade and the last flag.
    bat_wing(cr, l.main, 2, -40, 46, 0.7, false);
    bat_wing(cr, darken(l.main, 0.1), -2, -40, 46, 0.7, true);
    double ear1[] = {-10, -50, -14, -66, -3, -54};
    double ear2[] = {-2, -52, 2, -67, 6, -52};
    // The darker right ear goes first so the left ear overlaps it, and the head ball drawn next
    // covers both ear bases.
    path_poly(cr, ear2, 3);
    shape_fill(cr, darken(l.main, 0.2), -2, -66, 6, -52);
    path_poly(cr, ear1, 3);
    shape_fill(cr, l.main, -14, -66, -3, -52);
    ball(cr, l.main, -2, -38, 15, 16);
    // A belly patch in the second colour sits over the lower half of the body ball.
    path_ellipse(cr, -5, -32, 8, 9);
    shape_fill(cr, l.second, -10, -40, 0, -24);
    eye(cr, -10, -44, 3.5, l.eye, 1);
    eye(cr, -1, -45, 3.2, l.eye, 1);
    fangs(cr, -11, -3, -35, 2, 5);
    // Little feet hanging below.
    limb(cr, darken(l.main, 0.3), {-5, -24}, 1.5, {-6, -14}, 1.2);
    limb(cr, darken(l.main, 0.3), {2, -24}, 1.5, {3, -14}, 1.2);
}

// A mushroom imp: spotted cap, stubby body, little arms and feet.
void draw_mushroom(cairo_t* cr, const Look& l, int) {
    Rgb stem = l.second;
    // The right leg is darker and drawn first, so the left leg and the stem overlap it. The feet
    // follow in brown.
    limb(cr, darken(stem, 0.2), {4, -14}, 5, {6, -3}, 5);
    limb(cr, stem, {-6, -14}, 5, {-8, -3}, 5);
    path_ellipse(cr, -9, -2, 7, 3.5);
    shape_fill(cr, rgb8(120, 80, 50), -16, -5, -2, 1);
    path_ellipse(cr, 7, -2, 7, 3.5);
    shape_fill(cr, darken(rgb8(120, 80, 50), 0.2), 0, -5, 14, 1);
    // The stem body runs from y = -12 up to a flat top at -48, which the cap drawn later hides.
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -12);
    cairo_curve_to(cr, -18, -30, -14, -42, -10, -48);
    cairo_line_to(cr, 12, -48);
    cairo_curve_to(cr, 16, -40, 18, -26, 14, -12);
    cairo_curve_to(cr, 6, -8, -6, -8, -14, -12);
    cairo_close_path(cr);
    shape_fill(cr, stem, -16, -48, 16, -10);
    // A single arm on the left, ending in a small ball for a hand.
    limb(cr, stem, {-12, -30}, 3.5, {-24, -24}, 3);
    ball(cr, stem, -25, -24, 4, 4);
    eye(cr, -8, -32, 4.5, l.eye, 0);
    eye(cr, 3, -33, 4.2, l.eye, 0);
    cairo_move_to(cr, -8, -22);
    cairo_curve_to(cr, -5, -18, 0, -18, 2, -22);
    set_rgb(cr, outline_of(stem));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Cap with white spots.
    cairo_new_path(cr);
    cairo_move_to(cr, -40, -44);
    cairo_curve_to(cr, -38, -78, 34, -82, 38, -46);
    cairo_curve_to(cr, 20, -38, -20, -36, -40, -44);
    cairo_close_path(cr);
    shape_fill(cr, l.main, -20, -80, 20, -40);
    // Each entry is x, y and radius; every spot is drawn 0.8 times as tall as it is wide.
    static const double SPOTS[][3] = {{-22, -58, 6}, {0, -68, 7}, {20, -56, 5}, {-6, -50, 4}, {30, -48, 3.5}, {-32, -48, 3.5}};
    for (const auto& s : SPOTS) {
        path_ellipse(cr, s[0], s[1], s[2], s[2] * 0.8);
        set_rgb(cr, l.accent, 0.92);
        cairo_fill(cr);
    }
}

// A mimic: a treasure chest whose lid is a mouth.
void draw_mimic(cairo_t* cr, const Look& l, int) {
    // The box is 88 wide and 30 tall, from y = -30 to the ground at 0.
    double w = 44, h = 30;
    // Lower box.
    cairo_rectangle(cr, -w, -h, 2 * w, h);
    shape_fill(cr, l.main, -w, -h, w, 0);
    // Two bands at x = ±0.55w, about ±24, each 8 wide.
    for (int i = -1; i <= 1; i += 2) {
        cairo_rectangle(cr, i * w * 0.55 - 4, -h, 8, h);
        shape_fill(cr, l.second, i * w * 0.55 - 4, -h, i * w * 0.55 + 4, 0);
    }
    // Gaping mouth inside.
    // The dark maw between box and lid (the lid opens about its back hinge).
    double lid_x = w - 2 * w * std::cos(deg(38)), lid_y = -h - 2 * w * std::sin(deg(38));
    cairo_new_path(cr);
    // The dark maw is a triangle from the box rim to just inside the lid's front corner. It is
    // painted before the lid so the lid covers its upper edge.
    cairo_move_to(cr, -w + 2, -h);
    cairo_line_to(cr, w - 2, -h);
    cairo_line_to(cr, lid_x + 4, lid_y + 4);
    cairo_close_path(cr);
    set_rgb(cr, rgb8(70, 10, 30));
    cairo_fill(cr);
    fangs(cr, -w + 4, w - 4, -h, 8, 8, true);
    // Tongue lolling out.
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -h - 4);
    cairo_curve_to(cr, -30, -h - 8, -50, -h + 6, -52, -h + 22);
    cairo_curve_to(cr, -44, -h + 14, -34, -h + 6, -8, -h + 2);
    cairo_close_path(cr);
    shape_fill(cr, l.accent, -50, -h - 8, -10, -h + 20);
    // Lid tilted open with teeth along its rim.
    cairo_save(cr);
    cairo_translate(cr, w, -h);
    cairo_rotate(cr, deg(38));
    cairo_new_path(cr);
    cairo_move_to(cr, -2 * w, 0);
    cairo_curve_to(cr, -2 * w, -22, 0, -22, 0, 0);
    cairo_close_path(cr);
    shape_fill(cr, l.main, -2 * w, -20, 0, 0);
    // Bands at -w ± 0.55w line up with the box bands when the lid is closed.
    for (int i = -1; i <= 1; i += 2) {
        cairo_rectangle(cr, -w + i * w * 0.55 - 4, -17, 8, 17);
        shape_fill(cr, l.second, -w + i * w * 0.55 - 4, -17, -w + i * w * 0.55 + 4, 0);
    }
    fangs(cr, -2 * w + 4, -4, 0, 8, 8);
    cairo_restore(cr);
    // Keyhole eye.
    eye(cr, 0, -h * 0.5, 6, l.eye, 1);
}

// A great bird of the storm: spread wings, crest, talons.
void draw_bird(cairo_t* cr, const Look& l, int id) {
    // The far wing is darker and drawn first; the near wing is drawn last, over everything else.
    feather_wing(cr, darken(l.main, 0.15), 0, -60, 66, true);
    // Tail feathers.
    for (int i = 0; i < 4; i++) {
        // Angles run 100°, 112°, 124°, 136°. With x along sin and y along -cos, the fan starts
        // pointing right and turns steadily downward. Each tip lies 46 from the root at (14, -40).
        double a = deg(100 + i * 12);
        double pts[] = {14, -40, 14 + std::sin(a) * 46 + 6, -40 - std::cos(a) * 46, 14 + std::sin(a) * 46 - 2, -40 - std::cos(a) * 46 + 8};
        path_poly(cr, pts, 3);
        // Feathers alternate between the main and second colours.
        shape_fill(cr, i % 2 ? l.main : l.second, 14, -40, 60, -10);
    }
    // Talons.
    for (double k = 0; k < 2; k++) {
        limb(cr, rgb8(230, 180, 60), {-4 + k * 10, -36}, 3, {-6 + k * 8, -4}, 2.5);
        for (double c = 0; c < 3; c++) {
            double cl[] = {-6 + k * 8, -6, -14 + k * 8 + c * 5, -1, -8 + k * 8 + c * 5, -4};
            path_poly(cr, cl, 3);
            fill_flat(cr, rgb8(240, 235, 220), g_lw * 0.5);
        }
    }
    ball(cr, l.main, 0, -50, 26, 18);
    path_ellipse(cr, -6, -44, 16, 10);
    set_rgb(cr, l.second, 0.8);
    cairo_fill(cr);
    // Head with a lightning crest and hooked beak.
    limb(cr, l.main, {-14, -60}, 11, {-26, -74}, 10);
    // Four crest spikes, each a four-point zigzag. Tip y = -98 + 4i, so the rearmost spike is
    // tallest and the others shorten towards the front.
    for (double i = 0; i < 4; i++) {
        double bx = -22 + i * 6;
        double pts[] = {bx, -80, bx + 6 + i * 2, -98 + i * 4, bx + 3, -90 + i * 3, bx + 10, -80};
        path_poly(cr, pts, 4);
        shape_fill(cr, l.second, bx, -98, bx + 10, -80);
    }
    // The head ball covers the crest bases and the end of the neck.
    ball(cr, l.main, -28, -78, 12, 11);
    double beak[] = {-36, -82, -52, -76, -46, -70, -36, -72};
    path_poly(cr, beak, 4);
    shape_fill(cr, rgb8(250, 200, 60), -52, -82, -36, -70);
    eye(cr, -31, -81, 3, l.eye, 1);
    feather_wing(cr, l.main, 8, -60, 74, false);
    // Seven sparks scatter within radius 60 of the body, seeded from 1700 + id.
    if (has(l, X_SPARK)) sparks(cr, 10, -60, 60, rgb8(255, 250, 140), 7, 1700 + id);
}
