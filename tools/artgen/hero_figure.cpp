// The hero's figure: the skeleton of a pose, and the armoured swordsman drawn on it part by
// part, back to front.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "char_draw.h"
#include "hero_art.h"

// Builds the joints outward from the hip at the origin, with +x forward and +y down. The torso
// runs along up_dir(lean), and each elbow or knee angle is added to its upper bone's angle. The
// whole set is then turned about the hip by rot and shifted so that it stands on the ground. With
// lean 0 the neck sits at (0, -18), the shoulder at (0, -15.5) and the head centre at (0, -25.8).
Skeleton build_skeleton(const Pose& p) {
    Skeleton k{};
    k.hip = {0, 0};
    Pt t = up_dir(p.lean);
    k.neck = add(k.hip, scale(t, TORSO));
    k.shoulder = add(k.hip, scale(t, TORSO - 2.5));
    k.fshoulder = add(k.shoulder, {-1.5, -0.5});
    k.head = add(k.neck, scale(up_dir(p.lean + p.head), HEAD_R + 1.5));
    // limb_dir(0) points straight down and limb_dir(90) is (1, 0), so arm_s 90 with arm_e 0 puts
    // the elbow 10.5 in front of the shoulder and the hand 9.5 beyond it.
    k.elbow = add(k.shoulder, scale(limb_dir(p.arm_s), UPPER_ARM));
    k.hand = add(k.elbow, scale(limb_dir(p.arm_s + p.arm_e), FOREARM));
    k.felbow = add(k.fshoulder, scale(limb_dir(p.farm_s), UPPER_ARM));
    k.fhand = add(k.felbow, scale(limb_dir(p.farm_s + p.farm_e), FOREARM));
    k.knee = add(k.hip, scale(limb_dir(p.nleg_h), THIGH));
    k.ankle = add(k.knee, scale(limb_dir(p.nleg_h + p.nleg_k), SHIN));
    k.fknee = add(k.hip, scale(limb_dir(p.fleg_h), THIGH));
    k.fankle = add(k.fknee, scale(limb_dir(p.fleg_h + p.fleg_k), SHIN));
    // Toes stick out 6.5 forward before the body rotation, so a tipped pose tips its feet with it.
    k.toe = add(k.ankle, {6.5, 0});
    k.ftoe = add(k.fankle, {6.5, 0});
    // Lists all fifteen Pt joints of the skeleton. A joint left out here would be neither rotated
    // nor grounded with the rest.
    Pt* all[] = {&k.hip,   &k.neck,  &k.shoulder, &k.fshoulder, &k.head,   &k.elbow,
                 &k.hand,  &k.felbow, &k.fhand,   &k.knee,      &k.ankle,  &k.toe,
                 &k.fknee, &k.fankle, &k.ftoe};
    // A positive angle turns points forward in these y-down coordinates: rot 90 moves the neck
    // from (0, -18) to (18, 0).
    for (Pt* q : all) *q = rotate(*q, k.hip, p.rot);
    // The torso angle after rotation, which the torso, head and cape drawing all rotate by.
    k.up = p.lean + p.rot;
    // Ground him: the lowest contact point rests on y = 0.
    double low = -1e9;
    // Soles get 2.5 of thickness below the ankle and toe points. In the upright rest pose the
    // ankles reach y 27, so low becomes 29.5.
    Pt feet[] = {k.ankle, k.fankle, k.toe, k.ftoe};
    for (Pt q : feet) low = std::max(low, q.y + 2.5);
    // Head, torso and knees also count with their drawn radii, so a pose lying on its back or side
    // rests its body, not its feet, on the ground line.
    Pt body[] = {k.head, k.neck, k.hip, k.knee, k.fknee, k.shoulder};
    double body_r[] = {HEAD_R, 5, 5, 3.5, 3.5, 5};
    for (int i = 0; i < 6; i++) low = std::max(low, body[i].y + body_r[i]);
    // After this shift the lowest point sits at y = 0 minus lift. Upright, the hip ends at y -29.5
    // and the ankles at -2.5. dx moves him forward.
    Pt shift = {p.dx, -low - p.lift};
    for (Pt* q : all) *q = add(*q, shift);
    return k;
}

namespace {

// at(along, across) maps blade-local coordinates to the figure: along runs hilt to tip from the
// hand, across runs perpendicular. The blade spans 4.5 to BLADE + 5 past the hand, and the pommel
// sits 5 behind it.
void draw_sword(cairo_t* cr, const Pose& p, Pt hand) {
    Pt d = up_dir(p.sword);
    // The normal is d turned a quarter: for sword 90, d is (1, 0) and n is (0, 1).
    Pt n = {-d.y, d.x};
    auto at = [&](double along, double across) {
        return Pt{hand.x + d.x * along + n.x * across, hand.y + d.y * along + n.y * across};
    };
    // Blade with a bright ridge.
    Pt b0 = at(4.5, 1.6), b1 = at(BLADE + 1, 1.3), tip = at(BLADE + 5, 0), b2 = at(BLADE + 1, -1.3),
       b3 = at(4.5, -1.6);
    // Five points: both shoulders of the blade at half-width 1.6, narrowing to 1.3 near the end,
    // then the point.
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

// The cape's neck and shoulder anchor points move with the skeleton. Its hem lies behind him
// (negative x). phase shifts the hem a little from cell to cell, and p.cape blends it from hanging
// to streaming.
void draw_cape(cairo_t* cr, const Pose& p, const Skeleton& k, double phase) {
    // Hangs from the shoulders behind him and streams back the faster he moves.
    Pt top = add(k.neck, {-1, 1});
    Pt s2 = add(k.shoulder, {-3, 1});
    double flow = p.cape;
    double wave = std::sin(phase) * 2.5;
    double len = 24;
    double ang = deg(k.up) - PI / 2 - PI / 2 * 0.25;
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

// The far leg uses darkened tones so it reads as behind the body. The parts are drawn thigh,
// greave, boot, then knee cop, so the cop covers both bone joints.
void draw_leg(cairo_t* cr, Pt hip, Pt knee, Pt ankle, Pt toe, bool far) {
    Rgb tone = far ? darken(TUNIC, 0.25) : TUNIC;
    Rgb steel = far ? darken(STEEL, 0.22) : STEEL;
    Rgb boot = far ? darken(LEATHER, 0.25) : LEATHER;
    draw_limb(cr, tone, hip.x, hip.y, 4.3, knee.x, knee.y, 3.4, LINE_W);
    // Greave over the shin, boot and knee cop.
    draw_limb(cr, steel, knee.x, knee.y, 3.0, ankle.x, ankle.y, 2.6, LINE_W);
    // Boot outline of five points running from the heel's top over the instep to the toe and back
    // under the sole.
    double foot[] = {ankle.x - 2.6, ankle.y - 2.5, ankle.x + 1.5, ankle.y - 2.8,
                     toe.x + 0.5,   toe.y,         toe.x,         toe.y + 2.6,
                     ankle.x - 3,   ankle.y + 2.6};
    path_poly(cr, foot, 5);
    fill_shaded(cr, boot, ankle.x, ankle.y - 3, ankle.x, ankle.y + 3, LINE_W);
    path_ellipse(cr, knee.x, knee.y, 3.0, 3.0);
    fill_shaded_radial(cr, steel, knee.x - 1, knee.y - 1, 3.5, LINE_W);
}

// The upper arm is drawn in tunic cloth and the forearm in steel, ending in a gauntlet ball over
// the hand point.
void draw_arm(cairo_t* cr, Pt sh, Pt el, Pt ha, bool far) {
    Rgb tone = far ? darken(TUNIC, 0.25) : TUNIC;
    Rgb steel = far ? darken(STEEL, 0.22) : STEEL;
    draw_limb(cr, tone, sh.x, sh.y, 3.1, el.x, el.y, 2.6, LINE_W);
    draw_limb(cr, steel, el.x, el.y, 2.9, ha.x, ha.y, 2.6, LINE_W);
    path_ellipse(cr, ha.x, ha.y, 2.5, 2.5);
    fill_shaded_radial(cr, far ? darken(STEEL_DARK, 0.2) : STEEL_DARK, ha.x - 0.8, ha.y - 0.8, 3,
                       LINE_W);
}

// The outline is built under a 0.55 horizontal squash and the transform is restored before
// filling. The shield shows about 10 wide by 22 tall, while its stroke keeps full width.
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

// Drawn in a frame turned by the torso angle about the hip, so local -y runs up the body and +x is
// forward. The neck lies at y = -TORSO.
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

// Turned by torso angle plus head tilt, so the helmet follows a leaning body. The plume sways with
// phase and trails further back as the cape streams.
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

// The ellipse is aligned with the upper arm and nudged 1.5 along it. The far pauldron takes its
// angle from the far arm and is darkened, and only the near pauldron gets the gold edge.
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

}  // namespace

// Draws the hero in the cell whose top-left is (ox, oy). `face_left` mirrors him so the file
// holds him facing left; the walk home is stored facing right.
void draw_hero(cairo_t* cr, const Pose& p, double ox, double oy, bool face_left, double phase,
               bool shield, double power) {
    // Parts are painted back to front: trail, cape, far arm and shield, far leg and pauldron,
    // torso, near leg, head, sword, near arm and pauldron. Moving a call changes what overlaps.
    Skeleton k = build_skeleton(p);
    cairo_save(cr);
    // Clipping to the 144x96 cell keeps a long blade or aura from spilling into neighbouring cells
    // of the sheet.
    cairo_rectangle(cr, ox, oy, 144, 96);
    cairo_clip(cr);
    // The ground line lies 80 down the cell, at its horizontal centre. A negative x scale mirrors
    // the figure for face_left.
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
    // The clip keeps only y < 1, so a sword pointing into the ground is cut at the ground line and
    // looks stuck in it.
    cairo_rectangle(cr, -200, -200, 400, 201);
    cairo_clip(cr);
    draw_sword(cr, p, k.hand);
    cairo_restore(cr);
    // The near arm follows the sword so the gauntlet covers the grip.
    draw_arm(cr, k.shoulder, k.elbow, k.hand, false);
    draw_pauldron(cr, k, false);
    if (power > 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        // The glow sits BLADE + 4 along the sword from the hand, just short of the drawn point at
        // BLADE + 5.
        Pt tip = add(k.hand, scale(up_dir(p.sword), BLADE + 4));
        glow(cr, tip.x, tip.y, 8 + 6 * power, rgb8(255, 240, 170), 0.7 * power);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_restore(cr);
}
