// The hero's eight animation sheets: an armoured swordsman posed on a small skeleton, one pose per
// 144x96 cell. The game mirrors every cell, so he is drawn facing left in the files.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "char_draw.h"

namespace {

// One pose. Angles in degrees. Limbs hang at 0 and swing forward (towards the foe) with positive
// angles; elbows and knees are relative to the upper bone. The sword angle is absolute: 0 points
// up, 90 forward, 180 down. `lift` raises him off the ground, `rot` tips the whole body forward
// (negative falls backwards), `dx` shifts him forward, `cape` from hanging (0) to streaming (1).
// The trail is the sword's motion: kind 0 none, 1 an arc about the shoulder between two sword
// angles, 2 a flat horizontal sweep, 3 a straight thrust streak, 4 a full circle.
struct Pose {
    double lean, head;
    double arm_s, arm_e;    // sword arm (near side)
    double farm_s, farm_e;  // shield arm (far side)
    double nleg_h, nleg_k;  // near leg
    double fleg_h, fleg_k;  // far leg
    double sword;
    double lift, rot, dx, cape;
    int trail;
    double trail_from, trail_to, trail_alpha;
};

// Figure proportions in pixels.
constexpr double THIGH = 13.5, SHIN = 13.5, TORSO = 18.0, UPPER_ARM = 10.5, FOREARM = 9.5;
constexpr double HEAD_R = 6.3, BLADE = 27.0;
// Drawn slightly reduced so that raised blades stay inside the 96-pixel cell.
constexpr double HERO_SCALE = 0.92, LINE_W = 1.15 / HERO_SCALE;

const Rgb STEEL = rgb8(186, 196, 214);
const Rgb STEEL_DARK = rgb8(118, 128, 156);
const Rgb GOLD = rgb8(236, 190, 72);
const Rgb CAPE = rgb8(178, 34, 42);
const Rgb CAPE_IN = rgb8(104, 20, 36);
const Rgb PLUME = rgb8(226, 52, 48);
const Rgb TUNIC = rgb8(48, 70, 140);
const Rgb LEATHER = rgb8(112, 74, 44);
const Rgb SKIN = rgb8(238, 190, 150);
const Rgb BLADE_C = rgb8(222, 232, 246);
const Rgb SHIELD = rgb8(44, 76, 150);
const Rgb DARK = rgb8(26, 24, 40);

Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt scale(Pt a, double s) { return {a.x * s, a.y * s}; }
Pt limb_dir(double a) { return {std::sin(deg(a)), std::cos(deg(a))}; }   // 0 = down
Pt up_dir(double a) { return {std::sin(deg(a)), -std::cos(deg(a))}; }    // 0 = up
Pt rotate(Pt p, Pt c, double a) {
    double s = std::sin(deg(a)), co = std::cos(deg(a));
    double x = p.x - c.x, y = p.y - c.y;
    return {c.x + x * co - y * s, c.y + x * s + y * co};
}

// Joint positions of a pose, with the feet on the ground line y = 0 unless lifted.
struct Skeleton {
    Pt hip, neck, shoulder, fshoulder, head;
    Pt elbow, hand, felbow, fhand;
    Pt knee, ankle, toe, fknee, fankle, ftoe;
    double up;  // torso angle after the whole-body rotation (0 = upright)
};

Skeleton build(const Pose& p) {
    Skeleton k{};
    k.hip = {0, 0};
    Pt t = up_dir(p.lean);
    k.neck = add(k.hip, scale(t, TORSO));
    k.shoulder = add(k.hip, scale(t, TORSO - 2.5));
    k.fshoulder = add(k.shoulder, {-1.5, -0.5});
    k.head = add(k.neck, scale(up_dir(p.lean + p.head), HEAD_R + 1.5));
    k.elbow = add(k.shoulder, scale(limb_dir(p.arm_s), UPPER_ARM));
    k.hand = add(k.elbow, scale(limb_dir(p.arm_s + p.arm_e), FOREARM));
    k.felbow = add(k.fshoulder, scale(limb_dir(p.farm_s), UPPER_ARM));
    k.fhand = add(k.felbow, scale(limb_dir(p.farm_s + p.farm_e), FOREARM));
    k.knee = add(k.hip, scale(limb_dir(p.nleg_h), THIGH));
    k.ankle = add(k.knee, scale(limb_dir(p.nleg_h + p.nleg_k), SHIN));
    k.fknee = add(k.hip, scale(limb_dir(p.fleg_h), THIGH));
    k.fankle = add(k.fknee, scale(limb_dir(p.fleg_h + p.fleg_k), SHIN));
    k.toe = add(k.ankle, {6.5, 0});
    k.ftoe = add(k.fankle, {6.5, 0});
    Pt* all[] = {&k.hip,   &k.neck,  &k.shoulder, &k.fshoulder, &k.head,   &k.elbow,
                 &k.hand,  &k.felbow, &k.fhand,   &k.knee,      &k.ankle,  &k.toe,
                 &k.fknee, &k.fankle, &k.ftoe};
    for (Pt* q : all) *q = rotate(*q, k.hip, p.rot);
    k.up = p.lean + p.rot;
    // Ground him: the lowest contact point rests on y = 0.
    double low = -1e9;
    Pt feet[] = {k.ankle, k.fankle, k.toe, k.ftoe};
    for (Pt q : feet) low = std::max(low, q.y + 2.5);
    Pt body[] = {k.head, k.neck, k.hip, k.knee, k.fknee, k.shoulder};
    double body_r[] = {HEAD_R, 5, 5, 3.5, 3.5, 5};
    for (int i = 0; i < 6; i++) low = std::max(low, body[i].y + body_r[i]);
    Pt shift = {p.dx, -low - p.lift};
    for (Pt* q : all) *q = add(*q, shift);
    return k;
}

// Crescent swept by the blade about the shoulder; brightest at the leading edge.
void trail_crescent(cairo_t* cr, const Pose& p, const Skeleton& k, double a) {
    double r_out = UPPER_ARM + FOREARM + BLADE + 2, r_in = UPPER_ARM + 6;
    double a0 = deg(p.trail_from - 90), a1 = deg(p.trail_to - 90);
    int steps = 24;
    for (int i = 0; i < steps; i++) {
        double t0 = double(i) / steps, t1 = double(i + 1) / steps;
        double b0 = a0 + (a1 - a0) * t0, b1 = a0 + (a1 - a0) * t1;
        double w = 0.15 + 0.85 * t1;  // fades towards the tail
        double ri = r_in + (r_out - r_in) * (1 - w) * 0.7;
        cairo_new_path(cr);
        if (a1 > a0) {
            cairo_arc(cr, k.shoulder.x, k.shoulder.y, r_out, b0, b1 + 0.01);
            cairo_arc_negative(cr, k.shoulder.x, k.shoulder.y, ri, b1 + 0.01, b0);
        } else {
            cairo_arc_negative(cr, k.shoulder.x, k.shoulder.y, r_out, b0, b1 - 0.01);
            cairo_arc(cr, k.shoulder.x, k.shoulder.y, ri, b1 - 0.01, b0);
        }
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.75, 0.9, 1.0, a * w * w * 0.55);
        cairo_fill(cr);
    }
    // Bright rim along the tip's path.
    cairo_new_path(cr);
    if (a1 > a0)
        cairo_arc(cr, k.shoulder.x, k.shoulder.y, r_out - 1, a0 + (a1 - a0) * 0.35, a1);
    else
        cairo_arc_negative(cr, k.shoulder.x, k.shoulder.y, r_out - 1, a0 + (a1 - a0) * 0.35,
                           a1);
    cairo_set_source_rgba(cr, 1, 1, 1, a * 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Flat sweep (an ellipse seen edge-on) or a full spin about the body.
void trail_sweep(cairo_t* cr, const Pose& p, const Skeleton& k, double a) {
    double cx = p.trail == 2 ? k.shoulder.x + 6 : k.hip.x;
    double cy = p.trail == 2 ? k.hand.y : k.hip.y - 8;
    double rx = p.trail == 2 ? 40 : 44, ry = p.trail == 2 ? 9 : 26;
    for (int ring = 0; ring < 3; ring++) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx - ring * 3, ry - ring * 2.5);
        cairo_new_path(cr);
        double from = p.trail == 2 ? deg(200) : 0, to = p.trail == 2 ? deg(380) : 2 * CHAR_PI;
        cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.8, 0.92, 1.0, a * (0.55 - ring * 0.15));
        cairo_set_line_width(cr, 3.2 - ring * 0.8);
        cairo_stroke(cr);
    }
}

// Four streaks behind the point of a thrust.
void trail_thrust(cairo_t* cr, const Pose& p, const Skeleton& k, double a) {
    Pt d = up_dir(p.sword);
    Pt tip = add(k.hand, scale(d, BLADE + 6));
    for (int i = 0; i < 4; i++) {
        double off = (i - 1.5) * 3.2;
        Pt n = {-d.y * off, d.x * off};
        cairo_move_to(cr, tip.x + n.x - d.x * (30 + i * 5), tip.y + n.y - d.y * (30 + i * 5));
        cairo_line_to(cr, tip.x + n.x * 0.3, tip.y + n.y * 0.3);
        cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, a * (i == 1 || i == 2 ? 0.8 : 0.4));
        cairo_set_line_width(cr, i == 1 || i == 2 ? 1.6 : 1.0);
        cairo_stroke(cr);
    }
}

void draw_sword_trail(cairo_t* cr, const Pose& p, const Skeleton& k) {
    if (p.trail == 0 || p.trail_alpha <= 0) return;
    cairo_save(cr);
    cairo_push_group(cr);
    double a = p.trail_alpha;
    if (p.trail == 1) trail_crescent(cr, p, k, a);
    else if (p.trail == 2 || p.trail == 4) trail_sweep(cr, p, k, a);
    else if (p.trail == 3) trail_thrust(cr, p, k, a);
    // Fade the trail out towards the top edge of the cell rather than cutting it off.
    cairo_pop_group_to_source(cr);
    double top = -80 / HERO_SCALE;
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, top, 0, top + 16);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 1);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
}

void draw_sword(cairo_t* cr, const Pose& p, Pt hand) {
    Pt d = up_dir(p.sword);
    Pt n = {-d.y, d.x};
    auto at = [&](double along, double across) {
        return Pt{hand.x + d.x * along + n.x * across, hand.y + d.y * along + n.y * across};
    };
    // Blade with a bright ridge.
    Pt b0 = at(4.5, 1.6), b1 = at(BLADE + 1, 1.3), tip = at(BLADE + 5, 0), b2 = at(BLADE + 1, -1.3),
       b3 = at(4.5, -1.6);
    double blade[] = {b0.x, b0.y, b1.x, b1.y, tip.x, tip.y, b2.x, b2.y, b3.x, b3.y};
    path_poly(cr, blade, 5);
    fill_shaded(cr, BLADE_C, b0.x, b0.y, b3.x, b3.y, LINE_W * 0.9);
    Pt r0 = at(5, 0), r1 = at(BLADE + 2, 0);
    cairo_move_to(cr, r0.x, r0.y);
    cairo_line_to(cr, r1.x, r1.y);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    // Grip, guard and pommel.
    Pt g0 = at(-4, 0), g1 = at(3, 0);
    draw_limb(cr, LEATHER, g0.x, g0.y, 1.3, g1.x, g1.y, 1.3, LINE_W * 0.8);
    Pt q0 = at(3.8, 4.2), q1 = at(3.8, -4.2);
    draw_limb(cr, GOLD, q0.x, q0.y, 1.3, q1.x, q1.y, 1.3, LINE_W * 0.8);
    Pt pm = at(-5, 0);
    path_ellipse(cr, pm.x, pm.y, 1.8, 1.8);
    fill_shaded_radial(cr, GOLD, pm.x - 0.6, pm.y - 0.6, 2.2, LINE_W * 0.8);
}

void draw_cape(cairo_t* cr, const Pose& p, const Skeleton& k, double phase) {
    // Hangs from the shoulders behind him and streams back the faster he moves.
    Pt top = add(k.neck, {-1, 1});
    Pt s2 = add(k.shoulder, {-3, 1});
    double flow = p.cape;
    double wave = std::sin(phase) * 2.5;
    double len = 24;
    double ang = deg(k.up) - CHAR_PI / 2 - CHAR_PI / 2 * 0.25;
    // Hem position: straight down (relative to the body) when hanging, back when streaming.
    double hang_x = top.x - 6 - flow * 15 + std::sin(deg(k.up)) * (-len * (1 - flow));
    double hang_y = top.y + len * (1 - flow * 0.55) * std::cos(deg(k.up));
    (void)ang;
    Pt hem_a = {hang_x - 2 + wave, hang_y + 3 - wave};
    Pt hem_b = {hang_x + 8 + wave * 0.5, hang_y + 1};
    cairo_new_path(cr);
    cairo_move_to(cr, top.x + 2, top.y - 1);
    cairo_curve_to(cr, s2.x - 4 - flow * 4, s2.y + 6, hem_a.x + 2, hem_a.y - 8, hem_a.x, hem_a.y);
    cairo_curve_to(cr, hem_a.x + 3, hem_a.y + 2 + wave, hem_b.x - 3, hem_b.y - 2, hem_b.x,
                   hem_b.y);
    cairo_curve_to(cr, hem_b.x - 1, hem_b.y - 8, s2.x + 4, s2.y + 6, top.x + 3, top.y + 3);
    cairo_close_path(cr);
    fill_shaded(cr, CAPE, top.x + 4, top.y, hem_a.x, hem_a.y, LINE_W);
    // A fold line.
    cairo_move_to(cr, (top.x + hem_a.x) / 2 + 2, (top.y + hem_a.y) / 2);
    cairo_line_to(cr, (hem_a.x + hem_b.x) / 2, (hem_a.y + hem_b.y) / 2 - 1);
    set_rgb(cr, CAPE_IN, 0.7);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void draw_leg(cairo_t* cr, Pt hip, Pt knee, Pt ankle, Pt toe, bool far) {
    Rgb tone = far ? darken(TUNIC, 0.25) : TUNIC;
    Rgb steel = far ? darken(STEEL, 0.22) : STEEL;
    Rgb boot = far ? darken(LEATHER, 0.25) : LEATHER;
    draw_limb(cr, tone, hip.x, hip.y, 4.3, knee.x, knee.y, 3.4, LINE_W);
    // Greave over the shin, boot and knee cop.
    draw_limb(cr, steel, knee.x, knee.y, 3.0, ankle.x, ankle.y, 2.6, LINE_W);
    double foot[] = {ankle.x - 2.6, ankle.y - 2.5, ankle.x + 1.5, ankle.y - 2.8,
                     toe.x + 0.5,   toe.y,         toe.x,         toe.y + 2.6,
                     ankle.x - 3,   ankle.y + 2.6};
    path_poly(cr, foot, 5);
    fill_shaded(cr, boot, ankle.x, ankle.y - 3, ankle.x, ankle.y + 3, LINE_W);
    path_ellipse(cr, knee.x, knee.y, 3.0, 3.0);
    fill_shaded_radial(cr, steel, knee.x - 1, knee.y - 1, 3.5, LINE_W);
}

void draw_arm(cairo_t* cr, Pt sh, Pt el, Pt ha, bool far) {
    Rgb tone = far ? darken(TUNIC, 0.25) : TUNIC;
    Rgb steel = far ? darken(STEEL, 0.22) : STEEL;
    draw_limb(cr, tone, sh.x, sh.y, 3.1, el.x, el.y, 2.6, LINE_W);
    draw_limb(cr, steel, el.x, el.y, 2.9, ha.x, ha.y, 2.6, LINE_W);
    path_ellipse(cr, ha.x, ha.y, 2.5, 2.5);
    fill_shaded_radial(cr, far ? darken(STEEL_DARK, 0.2) : STEEL_DARK, ha.x - 0.8, ha.y - 0.8, 3,
                       LINE_W);
}

void draw_shield(cairo_t* cr, Pt hand) {
    double cx = hand.x + 2.5, cy = hand.y;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 0.55, 1.0);  // seen from the side
    cairo_new_path(cr);
    cairo_move_to(cr, -9, -10);
    cairo_line_to(cr, 9, -10);
    cairo_curve_to(cr, 9, 3, 5, 9, 0, 12);
    cairo_curve_to(cr, -5, 9, -9, 3, -9, -10);
    cairo_close_path(cr);
    cairo_restore(cr);
    fill_shaded(cr, SHIELD, cx - 4, cy - 10, cx + 4, cy + 12, LINE_W);
    // Gold rim cross.
    cairo_move_to(cr, cx, cy - 9);
    cairo_line_to(cr, cx, cy + 10);
    cairo_move_to(cr, cx - 4, cy - 3);
    cairo_line_to(cr, cx + 4, cy - 3);
    set_rgb(cr, GOLD);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

void draw_torso(cairo_t* cr, const Skeleton& k) {
    double a = deg(k.up);
    cairo_save(cr);
    cairo_translate(cr, k.hip.x, k.hip.y);
    cairo_rotate(cr, a);
    // Tunic skirt below the belt.
    double skirt[] = {-5.5, -2, 5.5, -2, 7.5, 6, 0, 7.2, -7.5, 6};
    path_poly(cr, skirt, 5);
    fill_shaded(cr, TUNIC, -6, 0, 6, 6, LINE_W);
    // Breastplate: a rounded chest swelling forward.
    cairo_new_path(cr);
    cairo_move_to(cr, -6.0, -1);
    cairo_curve_to(cr, -8.5, -8, -8.0, -14, -6.5, -TORSO + 0.5);
    cairo_line_to(cr, 4.0, -TORSO + 0.5);
    cairo_curve_to(cr, 10.0, -13, 9.0, -6, 6.0, -1);
    cairo_close_path(cr);
    fill_shaded(cr, STEEL, 4, -TORSO, -6, 0, LINE_W);
    // Highlight on the chest and a gold trim line down its middle.
    path_ellipse(cr, 3.0, -12, 1.6, 3.4, 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
    cairo_move_to(cr, 1.5, -TORSO + 1.5);
    cairo_curve_to(cr, 4.5, -12, 3.5, -6, 2.2, -2);
    set_rgb(cr, GOLD);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    // Belt with buckle.
    cairo_rectangle(cr, -6.2, -3.2, 12.6, 3.2);
    fill_shaded(cr, LEATHER, 0, -3, 0, 0, LINE_W * 0.8);
    cairo_rectangle(cr, 2.2, -3.4, 2.8, 3.6);
    fill_shaded(cr, GOLD, 2.2, -3.4, 5, 0, LINE_W * 0.6);
    cairo_restore(cr);
}

void draw_head(cairo_t* cr, const Pose& p, const Skeleton& k, double phase) {
    double a = deg(k.up + p.head);
    cairo_save(cr);
    cairo_translate(cr, k.head.x, k.head.y);
    cairo_rotate(cr, a);
    // Plume sweeping back from the crest.
    double sway = std::sin(phase) * 1.5 + p.cape * 3;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -HEAD_R - 1);
    cairo_curve_to(cr, -2, -HEAD_R - 9, -10 - sway, -HEAD_R - 7, -15 - sway, -HEAD_R + 1 + sway * 0.3);
    cairo_curve_to(cr, -10 - sway, -HEAD_R - 3, -5, -HEAD_R - 2, -3, -HEAD_R + 1);
    cairo_close_path(cr);
    fill_shaded(cr, PLUME, 0, -HEAD_R - 8, -10, -HEAD_R, LINE_W);
    // Neck guard.
    cairo_rectangle(cr, -4, 3, 6, 4);
    fill_shaded(cr, STEEL_DARK, 0, 3, 0, 7, LINE_W);
    // Helmet dome with a face opening at the front.
    path_ellipse(cr, 0, 0, HEAD_R, HEAD_R + 0.4);
    fill_shaded_radial(cr, STEEL, -1.5, -2.5, HEAD_R * 1.6, LINE_W);
    double face[] = {1.8, -2.0, HEAD_R + 0.6, -2.0, HEAD_R + 0.3, 3.6, 2.4, 4.6};
    path_poly(cr, face, 4);
    fill_shaded(cr, SKIN, 2, -2, 6, 4, LINE_W * 0.8);
    // Eye and brow of the helmet, nasal guard.
    path_ellipse(cr, 4.4, -0.2, 0.9, 1.1);
    set_rgb(cr, DARK);
    cairo_fill(cr);
    cairo_rectangle(cr, 1.0, -3.6, HEAD_R + 0.6, 1.7);
    fill_shaded(cr, GOLD, 1, -3.6, 1, -2, LINE_W * 0.7);
    cairo_rectangle(cr, HEAD_R - 0.6, -2.2, 1.5, 4.0);
    fill_flat(cr, STEEL_DARK, LINE_W * 0.6);
    // Cheek guard and crest ridge.
    double cheek[] = {-1.5, 0.5, 2.6, 0.8, 2.8, 5.5, -1.0, 5.8};
    path_poly(cr, cheek, 4);
    fill_shaded(cr, STEEL, 0, 0, 0, 6, LINE_W * 0.8);
    cairo_arc(cr, 0, 0, HEAD_R - 1.0, deg(-150), deg(-60));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void draw_pauldron(cairo_t* cr, const Skeleton& k, bool far) {
    Pt s = far ? k.fshoulder : k.shoulder;
    Rgb c = far ? darken(STEEL, 0.22) : STEEL;
    double a = std::atan2(k.elbow.y - k.shoulder.y, k.elbow.x - k.shoulder.x);
    if (far) a = std::atan2(k.felbow.y - k.fshoulder.y, k.felbow.x - k.fshoulder.x);
    path_ellipse(cr, s.x + std::cos(a) * 1.5, s.y + std::sin(a) * 1.5, 4.6, 3.6, a);
    fill_shaded_radial(cr, c, s.x - 1.5, s.y - 2, 6, LINE_W);
    if (!far) {
        cairo_arc(cr, s.x + std::cos(a) * 1.5, s.y + std::sin(a) * 1.5, 3.2, a - 1.2, a + 1.2);
        set_rgb(cr, GOLD);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
}

// Draws the hero in the cell whose top-left is (ox, oy). `face_left` mirrors him so the file
// holds him facing left; the walk home is stored facing right.
void draw_hero(cairo_t* cr, const Pose& p, double ox, double oy, bool face_left, double phase,
               bool shield, double power) {
    Skeleton k = build(p);
    cairo_save(cr);
    cairo_rectangle(cr, ox, oy, 144, 96);
    cairo_clip(cr);
    cairo_translate(cr, ox + 72, oy + 80);
    cairo_scale(cr, face_left ? -HERO_SCALE : HERO_SCALE, HERO_SCALE);
    if (power > 0) {
        // Gathering strength: a golden aura about him.
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        glow(cr, k.hip.x, k.hip.y - 12, 34, rgb8(255, 210, 90), 0.35 * power);
        glow(cr, k.hand.x, k.hand.y, 14 + 6 * power, rgb8(255, 250, 200), 0.5 * power);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    // Ground shadow.
    if (p.rot > -60) {
        double sw = 14 - std::min(p.lift, 20.0) * 0.4;
        path_ellipse(cr, k.hip.x + 1, -0.5 + p.lift * 0 + (k.ankle.y > -1 || k.fankle.y > -1 ? 0 : 0), sw, 2.4);
        cairo_set_source_rgba(cr, 0.05, 0.04, 0.1, 0.35);
        cairo_fill(cr);
    }
    draw_sword_trail(cr, p, k);
    draw_cape(cr, p, k, phase);
    // Far side: shield arm, far leg.
    draw_arm(cr, k.fshoulder, k.felbow, k.fhand, true);
    if (shield) draw_shield(cr, k.fhand);
    draw_leg(cr, k.hip, k.fknee, k.fankle, k.ftoe, true);
    draw_pauldron(cr, k, true);
    draw_torso(cr, k);
    draw_leg(cr, k.hip, k.knee, k.ankle, k.toe, false);
    draw_head(cr, p, k, phase);
    // Near side: the sword behind the gripping gauntlet; a blade that reaches the ground is
    // stuck in it.
    cairo_save(cr);
    cairo_rectangle(cr, -200, -200, 400, 201);
    cairo_clip(cr);
    draw_sword(cr, p, k.hand);
    cairo_restore(cr);
    draw_arm(cr, k.shoulder, k.elbow, k.hand, false);
    draw_pauldron(cr, k, false);
    if (power > 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        Pt tip = add(k.hand, scale(up_dir(p.sword), BLADE + 4));
        glow(cr, tip.x, tip.y, 8 + 6 * power, rgb8(255, 240, 170), 0.7 * power);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_restore(cr);
}

// Stance the other poses start from: a ready guard with the sword raised before him.
constexpr Pose GUARD = {6, 0, 25, 65, 40, 45, 18, -14, -16, -6, 35, 0, 0, 0, 0.15, 0, 0, 0, 0};

// The eight swings, four cells each (wind-up, cut, follow-through, recovery).
//  lean head  arm_s arm_e farm_s farm_e nleg_h nleg_k fleg_h fleg_k sword lift rot dx cape trail from to alpha
constexpr Pose SWINGS[8][4] = {
    {   // overhead cleave
        {-6, -4, 160, 70, 20, 60, 14, -8, -22, -4, -75, 0, 0, -2, 0.25, 0, 0, 0, 0},
        {6, 0, 120, 10, 30, 50, 24, -12, -22, -6, 60, 0, 0, 2, 0.6, 1, -75, 60, 0.8},
        {24, 8, 65, 8, 40, 30, 34, -30, -30, -4, 150, 0, 0, 7, 0.8, 1, -75, 150, 1.0},
        {16, 4, 45, 40, 35, 40, 30, -26, -26, -6, 115, 0, 0, 6, 0.5, 1, 60, 150, 0.35}},
    {   // rising cut
        {18, 6, -25, 15, 50, 40, 30, -40, -20, -20, 205, 0, 0, 0, 0.2, 0, 0, 0, 0},
        {10, 0, 55, 15, 40, 40, 26, -24, -20, -10, 125, 0, 0, 3, 0.6, 1, 205, 125, 0.8},
        {-8, -6, 118, 25, 25, 50, 16, -4, -26, -4, 32, 2, 0, 5, 0.8, 1, 205, 32, 1.0},
        {-4, -2, 108, 40, 30, 50, 16, -8, -22, -6, 28, 0, 0, 4, 0.5, 1, 90, 28, 0.35}},
    {   // horizontal sweep
        {0, 0, -40, 70, 60, 30, 20, -12, -20, -6, -95, 0, 0, -1, 0.3, 0, 0, 0, 0},
        {8, 2, 60, 20, 30, 30, 26, -16, -22, -6, 90, 0, 0, 3, 0.6, 2, 0, 0, 0.8},
        {14, 2, 95, 5, 10, 40, 30, -22, -24, -4, 95, 0, 0, 6, 0.8, 2, 0, 0, 1.0},
        {8, 0, 70, 50, 20, 50, 24, -16, -22, -6, 70, 0, 0, 5, 0.5, 2, 0, 0, 0.35}},
    {   // thrust
        {-6, 0, 20, 120, 60, 30, 18, -16, -16, -4, 92, 0, 0, -3, 0.2, 0, 0, 0, 0},
        {14, 2, 75, 20, 10, 50, 34, -30, -30, -2, 90, 0, 0, 6, 0.7, 3, 0, 0, 0.8},
        {20, 2, 88, 2, -10, 40, 40, -38, -34, 0, 90, 0, 0, 11, 0.9, 3, 0, 0, 1.0},
        {12, 0, 60, 40, 20, 40, 30, -26, -28, -4, 80, 0, 0, 8, 0.5, 3, 0, 0, 0.3}},
    {   // spin
        {10, 0, -60, 30, 80, 20, 22, -18, -18, -8, -100, 0, 0, 0, 0.5, 0, 0, 0, 0},
        {0, 0, 90, 5, -40, 30, 20, -10, -24, -6, 90, 2, 0, 2, 1.0, 4, 0, 0, 0.8},
        {0, 0, -80, 10, 90, 30, 24, -14, -20, -8, -90, 2, 0, 3, 1.0, 4, 0, 0, 1.0},
        {12, 0, 80, 30, 30, 40, 26, -20, -22, -6, 95, 0, 0, 4, 0.6, 2, 0, 0, 0.4}},
    {   // diagonal cut downwards
        {-2, -2, 160, 80, 30, 50, 16, -10, -22, -4, -55, 0, 0, -1, 0.25, 0, 0, 0, 0},
        {8, 2, 110, 20, 30, 40, 24, -16, -24, -6, 45, 0, 0, 3, 0.6, 1, -55, 45, 0.8},
        {22, 6, 40, 10, 40, 30, 30, -28, -28, -4, 135, 0, 0, 6, 0.8, 1, -55, 135, 1.0},
        {14, 2, 30, 50, 35, 40, 26, -22, -24, -6, 125, 0, 0, 5, 0.5, 1, 45, 135, 0.35}},
    {   // diagonal cut upwards, backhand
        {20, 4, 70, 10, 20, 40, 30, -30, -26, -10, 145, 0, 0, 2, 0.3, 0, 0, 0, 0},
        {8, 0, 120, 20, 30, 40, 24, -16, -22, -6, 60, 0, 0, 4, 0.6, 1, 145, 60, 0.8},
        {-10, -6, 160, 50, 40, 40, 14, -4, -22, -4, -65, 1, 0, 5, 0.8, 1, 145, -65, 1.0},
        {-4, -2, 150, 60, 40, 40, 16, -8, -20, -6, -60, 0, 0, 4, 0.5, 1, 40, -65, 0.35}},
    {   // leaping strike
        {26, 6, -30, 40, 40, 50, 50, -90, 10, -70, -120, 0, 0, -2, 0.3, 0, 0, 0, 0},
        {-6, -6, 160, 60, 60, 40, 50, -70, -10, -60, -80, 14, 0, 4, 0.9, 0, 0, 0, 0},
        {18, 6, 75, 5, 40, 30, 30, -50, -10, -40, 155, 8, 0, 9, 1.0, 1, -80, 155, 1.0},
        {30, 10, 40, 20, 30, 30, 60, -100, -10, -50, 175, 0, 0, 10, 0.6, 1, 100, 175, 0.4}},
};

// Hurt one: struck in the face, thrown back. Hurt two: blow to the body, doubled over.
constexpr Pose HURT[2][4] = {
    {{-22, -18, 60, 30, 75, 20, 26, -10, -10, -20, 70, 0, 0, -6, 0.6, 0, 0, 0, 0},
     {-28, -22, 70, 20, 85, 10, 30, -8, -14, -26, 80, 0, 0, -9, 0.8, 0, 0, 0, 0},
     {-12, -8, 45, 40, 60, 30, 24, -12, -14, -14, 60, 0, 0, -6, 0.5, 0, 0, 0, 0},
     {0, -2, 30, 60, 45, 40, 20, -14, -16, -8, 45, 0, 0, -2, 0.25, 0, 0, 0, 0}},
    {{30, 18, 10, 60, 10, 70, 34, -40, -10, -40, 120, 0, 0, -4, 0.5, 0, 0, 0, 0},
     {40, 24, 5, 70, 5, 80, 42, -60, -10, -55, 140, 0, 0, -6, 0.6, 0, 0, 0, 0},
     {26, 14, 15, 60, 20, 60, 34, -40, -14, -30, 110, 0, 0, -4, 0.4, 0, 0, 0, 0},
     {12, 4, 25, 60, 35, 50, 22, -18, -16, -10, 50, 0, 0, -2, 0.2, 0, 0, 0, 0}},
};

// Collapse: knees give, down on one knee, toppling backwards, lying on his back.
constexpr Pose DOWN[4] = {
    {24, 14, 10, 40, 10, 40, 40, -60, -10, -50, 130, 0, 0, -2, 0.3, 0, 0, 0, 0},
    {22, 20, 0, 30, 0, 30, 75, -75, -5, -85, 150, 0, 0, 0, 0.2, 0, 0, 0, 0},
    {-40, -15, 40, 20, -40, 10, 80, -60, 70, -50, 110, 0, 0, 4, 0.3, 0, 0, 0, 0},
    {0, -10, 20, 10, 10, 5, 8, -4, -4, -8, 92, 0, -90, 16, 0.1, 0, 0, 0, 0},
};

// Wounded on one knee, leaning on the planted sword.
constexpr Pose KNEEL = {14, 12, 45, 35, 15, 40, 75, -75, -5, -85, 160, 0, 0, 0, 0.1, 0, 0, 0, 0};

double ease(double t) { return t * t * (3 - 2 * t); }

Pose lerp(const Pose& a, const Pose& b, double t) {
    Pose r = a;
    const double* pa = &a.lean;
    const double* pb = &b.lean;
    double* pr = &r.lean;
    for (int i = 0; i < 15; i++) pr[i] = pa[i] + (pb[i] - pa[i]) * t;
    return r;
}

// Walking or running cycle at phase `ph` (radians): `amp` is the stride in degrees.
Pose stride(double ph, double amp, double lean, double cape, double bounce) {
    Pose p = GUARD;
    double s = std::sin(ph), c = std::cos(ph);
    p.lean = lean;
    // Frames alternate between legs spread (contact) and one leg passing under the body with
    // its knee drawn up high.
    p.nleg_h = amp * s + amp * 0.5 * std::max(0.0, c);
    p.fleg_h = -amp * s + amp * 0.5 * std::max(0.0, -c);
    p.nleg_k = -8 - std::max(0.0, c) * amp * 2.0 - std::max(0.0, -s) * amp * 0.6;
    p.fleg_k = -8 - std::max(0.0, -c) * amp * 2.0 - std::max(0.0, s) * amp * 0.6;
    p.farm_s = 30 + amp * 0.6 * s;
    p.farm_e = 45;
    p.arm_s = 15 - amp * 0.4 * s;
    p.arm_e = 55;
    p.sword = 60 + lean;
    p.lift = bounce * std::fabs(std::cos(ph));
    p.cape = cape;
    return p;
}

enum Group {
    G_IDLE,
    G_READY,
    G_WALK,
    G_RUN,
    G_HOME,
    G_VICTORY,
    G_BLOCK,
    G_CHARGE,
    G_SALUTE,
    G_HURT1,
    G_HURT2,
    G_KNEEL,
    G_DOWN,
    G_JUMP,
    G_REST,
    G_SWING1,  // ... to G_SWING1 + 7
};

// Which four-cell group each row of each sheet holds, sheet by sheet.
constexpr int SHEET_ROWS[8][4] = {
    {G_READY, G_WALK, G_RUN, G_HOME},              // cells 8-11 run, 12-15 walk home
    {G_VICTORY, G_BLOCK, G_CHARGE, G_SALUTE},
    {G_HURT1, G_HURT2, G_KNEEL, G_DOWN},           // 32-35, 36-39 hurt; 44-47 down
    {G_JUMP, G_REST, G_READY, G_VICTORY},
    {G_SWING1, G_SWING1 + 1, G_SWING1 + 2, G_SWING1 + 3},  // 64-79
    {G_SWING1 + 4, G_SWING1 + 5, G_SWING1 + 6, G_SWING1 + 7},  // 80-95
    {G_IDLE, G_REST, G_BLOCK, G_CHARGE},           // 96-99 idle
    {G_SALUTE, G_WALK, G_KNEEL, G_IDLE},
};

struct CellLook {
    Pose pose;
    bool face_left;
    double power;
};

// Breathing: the knees give a little and the sword tip dips with each breath.
Pose idle_pose(double ph) {
    Pose p = GUARD;
    double b = std::sin(ph);
    p.nleg_k -= 4 + 4 * b;
    p.fleg_k -= 2 + 3 * b;
    p.nleg_h += 2 + 2 * b;
    p.lean += 1.5 * b;
    p.arm_e += 4 * b;
    p.sword += 3 * b;
    p.farm_e += 3 * b;
    p.cape = 0.15 + 0.05 * b;
    return p;
}

Pose ready_pose(double ph) {
    double b = std::sin(ph);
    Pose p = {12, 2, 40, 40, 50, 30, 24, -24, -22, -10, 70, 0, 0, 0, 0.15, 0, 0, 0, 0};
    p.nleg_k -= 3 * b;
    p.sword += 4 * b;
    return p;
}

// Walking back with the sword lowered.
Pose home_pose(double ph) {
    Pose p = stride(ph, 24, 8, 0.45, 1.0);
    p.sword = 150;
    p.arm_s = 10 - 10 * std::sin(ph);
    p.arm_e = 20;
    return p;
}

// Crouched, gathering power that swells and ebbs.
CellLook charge_cell(double ph) {
    CellLook c{GUARD, true, 0};
    Pose cr = {10, 4, 20, 140, 20, 60, 34, -40, -22, -22, 10, 0, 0, 0, 0.5, 0, 0, 0, 0};
    c.pose = cr;
    c.pose.cape = 0.4 + 0.2 * std::sin(ph);
    c.power = 0.45 + 0.55 * (0.5 + 0.5 * std::sin(ph - CHAR_PI / 2));
    return c;
}

Pose kneel_pose(double ph) {
    Pose p = KNEEL;
    double b = std::sin(ph);
    p.lean += 3 * b;
    p.head += 3 * b;
    return p;
}

// Crouch, take off, the top of the leap, landing.
Pose jump_pose(int i) {
    const Pose keys[4] = {
        {20, 4, 20, 60, 40, 40, 45, -80, 0, -60, 60, 0, 0, 0, 0.3, 0, 0, 0, 0},
        {-4, -4, 110, 30, 50, 40, 30, -20, -30, -10, 60, 10, 0, 2, 0.8, 0, 0, 0, 0},
        {8, 2, 100, 20, 40, 40, 50, -70, -10, -60, 60, 16, 0, 3, 1.0, 0, 0, 0, 0},
        {22, 6, 30, 60, 40, 40, 50, -80, -10, -60, 70, 4, 0, 3, 0.5, 0, 0, 0, 0}};
    return keys[i];
}

// Sword resting on the shoulder, shifting his weight.
Pose rest_pose(double ph) {
    double b = std::sin(ph);
    Pose p = {2, -2, 40, 130, 15, 30, 10, -6, -12, -4, -60, 0, 0, 0, 0.12, 0, 0, 0, 0};
    p.lean += 1.5 * b;
    p.nleg_h += 2 * b;
    return p;
}

CellLook group_cell(int group, int i) {
    double t = i / 4.0;
    double ph = t * 2 * CHAR_PI;
    CellLook c{GUARD, true, 0};
    switch (group) {
    case G_IDLE: c.pose = idle_pose(ph); break;
    case G_READY: c.pose = ready_pose(ph); break;
    case G_WALK: c.pose = stride(ph, 22, 6, 0.35, 1.0); break;
    case G_RUN: c.pose = stride(ph, 40, 16, 0.95, 2.5); break;
    case G_HOME:
        c.pose = home_pose(ph);
        c.face_left = false;
        break;
    case G_VICTORY: {
        double k = ease(std::min(1.0, t * 1.6));
        Pose up = {-4, -10, 95, 35, 20, 40, 12, -4, -12, -4, 45, 0, 0, 0, 0.3, 0, 0, 0, 0};
        c.pose = lerp(GUARD, up, k);
        c.power = i == 3 ? 0.5 : 0;
        break;
    }
    case G_BLOCK: {
        Pose b = {-4, -4, 50, 80, 85, 20, 26, -24, -26, -14, 20, 0, 0, -2, 0.3, 0, 0, 0, 0};
        c.pose = lerp(GUARD, b, ease(std::min(1.0, t * 2)));
        break;
    }
    case G_CHARGE: c = charge_cell(ph); break;
    case G_SALUTE: {
        Pose s = {0, 0, 50, 110, 20, 20, 6, -2, -6, -2, 2, 0, 0, 0, 0.1, 0, 0, 0, 0};
        c.pose = lerp(GUARD, s, ease(std::min(1.0, t * 1.7)));
        break;
    }
    case G_HURT1: c.pose = HURT[0][i]; break;
    case G_HURT2: c.pose = HURT[1][i]; break;
    case G_KNEEL: c.pose = kneel_pose(ph); break;
    case G_DOWN: c.pose = DOWN[i]; break;
    case G_JUMP: c.pose = jump_pose(i); break;
    case G_REST: c.pose = rest_pose(ph); break;
    default: c.pose = SWINGS[group - G_SWING1][i]; break;
    }
    return c;
}

}  // namespace

void gen_hero() {
    static const char* const FILES[8] = {"$Fighter_1.png",  "$Fighter_2.png",  "$Fighter_3.png",
                                         "$Fighter_4.png",  "$Fighter_10.png", "$Fighter_11.png",
                                         "$Fighter_20.png", "$Fighter_40.png"};
    art_sheet_begin("hero");
    for (int sheet = 0; sheet < 8; sheet++) {
        cairo_surface_t* s = art_surface(576, 384);
        cairo_t* cr = cairo_create(s);
        for (int cell = 0; cell < 16; cell++) {
            int group = SHEET_ROWS[sheet][cell / 4];
            CellLook c = group_cell(group, cell % 4);
            bool shield = !(group >= G_SWING1 && (group - G_SWING1 == 4));
            draw_hero(cr, c.pose, (cell % 4) * 144.0, (cell / 4) * 96.0,
                      c.face_left, cell * 1.3, shield, c.power);
        }
        cairo_destroy(cr);
        std::string path = std::string("./Material/Graph/hero/") + FILES[sheet];
        art_save_png(s, path);
        // One contact-sheet cell per hero cell, labelled with the cell number the game uses.
        for (int cell = 0; cell < 16; cell++) {
            cairo_surface_t* one = art_surface(144, 96);
            cairo_t* oc = cairo_create(one);
            cairo_set_source_surface(oc, s, -(cell % 4) * 144.0, -(cell / 4) * 96.0);
            cairo_paint(oc);
            cairo_destroy(oc);
            art_sheet_add(one, 0, 0, std::to_string(sheet * 16 + cell));
            cairo_surface_destroy(one);
        }
        cairo_surface_destroy(s);
    }
    art_sheet_flush();
}
