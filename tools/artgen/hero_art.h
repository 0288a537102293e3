// What the hero's files share: the pose record, his proportions and colours, the skeleton a pose
// builds, and the steps from a cell's pose to its drawing.
#pragma once
#include <cairo/cairo.h>

#include <cmath>

#include "art_common.h"
#include "char_draw.h"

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

inline const Rgb STEEL = rgb8(186, 196, 214);
inline const Rgb STEEL_DARK = rgb8(118, 128, 156);
inline const Rgb GOLD = rgb8(236, 190, 72);
inline const Rgb CAPE = rgb8(178, 34, 42);
inline const Rgb CAPE_IN = rgb8(104, 20, 36);
inline const Rgb PLUME = rgb8(226, 52, 48);
inline const Rgb TUNIC = rgb8(48, 70, 140);
inline const Rgb LEATHER = rgb8(112, 74, 44);
inline const Rgb SKIN = rgb8(238, 190, 150);
inline const Rgb BLADE_C = rgb8(222, 232, 246);
inline const Rgb SHIELD = rgb8(44, 76, 150);
inline const Rgb DARK = rgb8(26, 24, 40);

inline Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt scale(Pt a, double s) { return {a.x * s, a.y * s}; }
inline Pt limb_dir(double a) { return {std::sin(deg(a)), std::cos(deg(a))}; }   // 0 = down
inline Pt up_dir(double a) { return {std::sin(deg(a)), -std::cos(deg(a))}; }    // 0 = up
inline Pt rotate(Pt p, Pt c, double a) {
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

// The joints of pose p (hero_figure.cpp).
Skeleton build_skeleton(const Pose& p);

// The sword's trail behind the swing of pose p (hero_trails.cpp).
void draw_sword_trail(cairo_t* cr, const Pose& p, const Skeleton& k);

// Draws the hero in the cell whose top-left is (ox, oy) (hero_figure.cpp). `face_left` mirrors
// him so the file holds him facing left; the walk home is stored facing right.
void draw_hero(cairo_t* cr, const Pose& p, double ox, double oy, bool face_left, double phase,
               bool shield, double power);

// The groups of four cells the sheets are made of (hero_poses.cpp).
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

// How one cell looks: the pose, which way he faces and how strongly he glows with power.
struct CellLook {
    Pose pose;
    bool face_left;
    double power;
};

// Cell i (0..3) of a group.
CellLook group_cell(int group, int i);
