// The hero's poses: his guard, the eight swings, hurt, collapse and kneeling keys, the walking
// and running strides, and the pose of every cell of each group.
#include <algorithm>
#include <cmath>

#include "art_common.h"
#include "char_draw.h"
#include "hero_art.h"

namespace {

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
    c.power = 0.45 + 0.55 * (0.5 + 0.5 * std::sin(ph - PI / 2));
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

}  // namespace

CellLook group_cell(int group, int i) {
    double t = i / 4.0;
    double ph = t * 2 * PI;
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
