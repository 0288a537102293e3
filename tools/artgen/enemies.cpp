// The 47 enemy sprites: each is one body plan (slime, beast, humanoid, dragon ...) dressed from a
// table of colours, heads, garb, weapons and extras, drawn facing left and fitted to its box.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "char_draw.h"
#include "enemy_roster.h"

namespace {

enum Body {
    BODY_SLIME,
    BODY_BAT,
    BODY_BEAST,
    BODY_HUMANOID,
    BODY_WISP,
    BODY_MUSHROOM,
    BODY_SPIDER,
    BODY_MIMIC,
    BODY_BIRD,
    BODY_DRAGON,
    BODY_SERPENT,
    BODY_BEETLE,
};

enum Head {
    HEAD_NONE,
    HEAD_GOBLIN,
    HEAD_SKULL,
    HEAD_ZOMBIE,
    HEAD_HOOD,
    HEAD_HELM,
    HEAD_BANDIT,
    HEAD_BRUTE,  // troll and ogre
    HEAD_LIZARD,
    HEAD_BULL,
    HEAD_DEMON,
    HEAD_GOLEM,
    HEAD_IMP,
    HEAD_HARPY,
    HEAD_ANGEL,
    HEAD_GARGOYLE,
    // Beast heads.
    HEAD_RAT,
    HEAD_RABBIT,
    HEAD_BOAR,
    HEAD_WOLF,
    HEAD_LION,
    HEAD_BEHEMOTH,
    HEAD_SALAMANDER,
};

enum Garb {
    GARB_NONE,
    GARB_BONES,
    GARB_ARMOUR,
    GARB_ROBE,
    GARB_RAGS,
    GARB_LOIN,
    GARB_CLOAK,
    GARB_LEATHER,
    GARB_STONE,
};

enum Weapon {
    WEAPON_NONE,
    WEAPON_DAGGER,
    WEAPON_SWORD,
    WEAPON_CLUB,
    WEAPON_AXE,
    WEAPON_STAFF,
    WEAPON_SCYTHE,
    WEAPON_SPEAR,
    WEAPON_GREATSWORD,
    WEAPON_TRIDENT,
    WEAPON_FISTS,   // big bare fists
    WEAPON_CLAWS,   // arms reaching forward with claws
};

// Extras, as bits.
enum : unsigned {
    X_HORNS = 1u << 0,       // small horns
    X_BIG_HORNS = 1u << 1,   // great curling horns
    X_BAT_WINGS = 1u << 2,
    X_FEATHER_WINGS = 1u << 3,
    X_TAIL = 1u << 4,
    X_CROWN = 1u << 5,
    X_AURA = 1u << 6,
    X_FLOAT = 1u << 7,       // hovers, no legs
    X_SHIELD = 1u << 8,
    X_HUNCH = 1u << 9,
    X_CAPE = 1u << 10,
    X_HALO = 1u << 11,
    X_SPIKES = 1u << 12,     // spikes or crystals along the back
    X_FLAME = 1u << 13,      // flames about the body (mane, tail tip)
    X_FROST = 1u << 14,
    X_SPARK = 1u << 15,      // crackling lightning
    X_BELLY = 1u << 16,
    X_MANE = 1u << 17,
    X_SNAKE_TAIL = 1u << 18,
    X_HORN_ONE = 1u << 19,   // a single horn on the brow
    X_GLOW_CRACKS = 1u << 20,
};

// How one enemy looks. The three knobs mean, per body: size, bulk and limb length.
struct Look {
    Body body;
    Rgb main, second, accent, eye;
    Head head;
    Garb garb;
    Weapon weapon;
    unsigned extras;
    double height, bulk, limbs;
};

Rgb hx(unsigned v) { return rgb8((v >> 16) & 255, (v >> 8) & 255, v & 255); }

// clang-format off
const Look LOOKS[47] = {
    // Stage 1: meadow and forest
    {BODY_SLIME, hx(0x58c848), hx(0xa8f070), hx(0x2e8030), hx(0x203018), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_BAT, hx(0x6a4a8a), hx(0xb888c8), hx(0x3a2050), hx(0xffd040), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_BEAST, hx(0x9a8068), hx(0xd8c0a8), hx(0xf0a0a0), hx(0x301010), HEAD_RAT, GARB_NONE, WEAPON_NONE, 0, 0.8, 0.9, 0.6},
    {BODY_SLIME, hx(0x4aa0f0), hx(0xa0e0ff), hx(0x2060b0), hx(0x102040), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_FROST, 1, 1, 1},
    {BODY_BEAST, hx(0xf0e8dc), hx(0xffd0d8), hx(0xf0c050), hx(0x902030), HEAD_RABBIT, GARB_NONE, WEAPON_NONE, X_HORN_ONE, 0.8, 1.1, 0.7},
    {BODY_HUMANOID, hx(0x7ab048), hx(0x8a6038), hx(0xc8c8c8), hx(0xffe040), HEAD_GOBLIN, GARB_LEATHER, WEAPON_DAGGER, 0, 0.8, 0.9, 0.8},
    {BODY_MUSHROOM, hx(0xd83838), hx(0xf4e8d0), hx(0xffffff), hx(0x201010), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_BEAST, hx(0x7a5030), hx(0xb08060), hx(0xf0f0e0), hx(0xff4020), HEAD_BOAR, GARB_NONE, WEAPON_NONE, X_MANE, 1, 1.3, 0.7},
    {BODY_WISP, hx(0xff8020), hx(0xffe070), hx(0xff3010), hx(0xfff8d0), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_FLAME, 1, 1, 1},
    {BODY_BEAST, hx(0x8890a0), hx(0xd0d4dc), hx(0x505868), hx(0xffc020), HEAD_WOLF, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x6a9a3a), hx(0x8a4a28), hx(0xe0b030), hx(0xff3020), HEAD_GOBLIN, GARB_LEATHER, WEAPON_CLUB, X_CROWN | X_CAPE | X_BELLY, 1, 1.4, 1},
    // Stage 2: caves and the dead
    {BODY_HUMANOID, hx(0xe8e0c8), hx(0x706050), hx(0x9a8a70), hx(0xff4030), HEAD_SKULL, GARB_BONES, WEAPON_SWORD, X_SHIELD, 1, 0.8, 1},
    {BODY_HUMANOID, hx(0x8aa080), hx(0x5a5070), hx(0x704040), hx(0xf0f080), HEAD_ZOMBIE, GARB_RAGS, WEAPON_CLAWS, X_HUNCH, 1, 1, 1},
    {BODY_SPIDER, hx(0x3a3048), hx(0x6a5080), hx(0xd03040), hx(0xff3030), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x6a8a98), hx(0x6a5038), hx(0x8a7a60), hx(0xffb020), HEAD_BRUTE, GARB_LOIN, WEAPON_CLUB, X_HUNCH | X_BELLY, 1.1, 1.6, 1.1},
    {BODY_HUMANOID, hx(0xe0b090), hx(0x6a4a30), hx(0xc03030), hx(0x302020), HEAD_BANDIT, GARB_LEATHER, WEAPON_SWORD, X_CAPE, 1, 1, 1},
    {BODY_WISP, hx(0xc8e0f8), hx(0xf0f8ff), hx(0x7090c0), hx(0x203050), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x5a3a8a), hx(0x2a1a48), hx(0xe0b040), hx(0xff60ff), HEAD_HOOD, GARB_ROBE, WEAPON_STAFF, 0, 1, 1, 1},
    {BODY_MIMIC, hx(0x8a5a30), hx(0xc8a040), hx(0xd04060), hx(0xffe040), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 1},
    {BODY_HUMANOID, hx(0x8a8c90), hx(0x6a6c72), hx(0x505258), hx(0xff5020), HEAD_GARGOYLE, GARB_STONE, WEAPON_CLAWS, X_BAT_WINGS | X_HUNCH | X_HORNS | X_TAIL, 0.9, 1.3, 1},
    {BODY_HUMANOID, hx(0x303048), hx(0x1a1a2a), hx(0x80c0ff), hx(0x80e0ff), HEAD_HOOD, GARB_CLOAK, WEAPON_CLAWS, X_FLOAT | X_SPARK, 1, 1, 1.1},
    {BODY_HUMANOID, hx(0xe8e0c8), hx(0x3a3a48), hx(0xa02828), hx(0xff3020), HEAD_SKULL, GARB_ARMOUR, WEAPON_GREATSWORD, X_CAPE | X_HORNS | X_AURA, 1.1, 1.3, 1.1},
    // Stage 3: elementals and beasts
    {BODY_HUMANOID, hx(0x90d0f0), hx(0xd8f4ff), hx(0x4080c0), hx(0x40f0ff), HEAD_GOLEM, GARB_STONE, WEAPON_FISTS, X_SPIKES | X_FROST, 1, 1.7, 1.1},
    {BODY_BEAST, hx(0xe05020), hx(0xf0c040), hx(0x802010), hx(0xfff060), HEAD_SALAMANDER, GARB_NONE, WEAPON_NONE, X_FLAME | X_SPIKES, 1, 0.9, 0.5},
    {BODY_HUMANOID, hx(0x40a0a0), hx(0xe0c8a8), hx(0xf0e040), hx(0xffff80), HEAD_HARPY, GARB_NONE, WEAPON_CLAWS, X_FEATHER_WINGS | X_SPARK, 0.9, 0.9, 0.9},
    {BODY_HUMANOID, hx(0x707880), hx(0x585e66), hx(0xc07030), hx(0xff9020), HEAD_GOLEM, GARB_ARMOUR, WEAPON_FISTS, X_GLOW_CRACKS, 1.1, 1.7, 1.1},
    {BODY_BEAST, hx(0xd8e8f8), hx(0xffffff), hx(0x80b0e0), hx(0x40d0ff), HEAD_WOLF, GARB_NONE, WEAPON_NONE, X_FROST | X_SPIKES, 1, 1.05, 1.05},
    {BODY_HUMANOID, hx(0x4a9a50), hx(0xd8d090), hx(0x906040), hx(0xffd020), HEAD_LIZARD, GARB_LEATHER, WEAPON_SPEAR, X_TAIL | X_SHIELD, 1, 1, 1},
    {BODY_BIRD, hx(0x3050c0), hx(0xf0e040), hx(0xffffff), hx(0xffff80), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_SPARK, 1, 1, 1},
    {BODY_HUMANOID, hx(0xc0906a), hx(0x7a5a38), hx(0x908070), hx(0xff3020), HEAD_BRUTE, GARB_LOIN, WEAPON_CLUB, X_BELLY | X_HORN_ONE, 1.1, 1.8, 1.1},
    {BODY_SLIME, hx(0x702018), hx(0xffa020), hx(0x401010), hx(0xc01810), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_GLOW_CRACKS | X_FLAME, 1, 1.1, 1},
    {BODY_BEETLE, hx(0x402868), hx(0x70f0f0), hx(0xc080ff), hx(0x80ffff), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_SPIKES, 1, 1, 1},
    {BODY_DRAGON, hx(0x4a8a48), hx(0xd8d090), hx(0x2a5030), hx(0xffd020), HEAD_NONE, GARB_NONE, WEAPON_NONE, 0, 1, 1, 0},
    {BODY_SERPENT, hx(0x2a8a98), hx(0xb0e8d0), hx(0x205070), hx(0xffe040), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_SPIKES, 1, 1, 1},
    {BODY_HUMANOID, hx(0x7a4a2a), hx(0x503020), hx(0xd0c8b0), hx(0xff3020), HEAD_BULL, GARB_LOIN, WEAPON_AXE, X_BIG_HORNS | X_AURA, 1.2, 1.7, 1.15},
    // Stage 4: demons and dragons
    {BODY_HUMANOID, hx(0xd83a30), hx(0x401818), hx(0xf0c040), hx(0xffe040), HEAD_IMP, GARB_LOIN, WEAPON_TRIDENT, X_BAT_WINGS | X_TAIL | X_HORNS, 0.7, 0.9, 0.9},
    {BODY_BEAST, hx(0x2a2228), hx(0x4a3a40), hx(0xff5010), hx(0xff4010), HEAD_WOLF, GARB_NONE, WEAPON_NONE, X_FLAME | X_MANE | X_SPIKES, 1, 1.05, 1.05},
    {BODY_HUMANOID, hx(0x2a2a38), hx(0x5a3a80), hx(0x9060c0), hx(0xff40ff), HEAD_HELM, GARB_ARMOUR, WEAPON_SWORD, X_CAPE | X_HORNS | X_SHIELD, 1.1, 1.2, 1},
    {BODY_HUMANOID, hx(0xd8d0b8), hx(0x3a2a58), hx(0xf0c040), hx(0x60ff90), HEAD_SKULL, GARB_ROBE, WEAPON_STAFF, X_CROWN | X_FLOAT | X_AURA, 1.1, 1, 1},
    {BODY_HUMANOID, hx(0x9a2a22), hx(0x5a2020), hx(0x302020), hx(0xffe040), HEAD_DEMON, GARB_LOIN, WEAPON_CLAWS, X_BAT_WINGS | X_HORNS | X_TAIL | X_SPARK, 1.1, 1.4, 1.1},
    {BODY_BEAST, hx(0xc89040), hx(0x8a5020), hx(0x5a8a48), hx(0xff3020), HEAD_LION, GARB_NONE, WEAPON_NONE, X_MANE | X_BAT_WINGS | X_SNAKE_TAIL | X_BIG_HORNS, 1, 1.2, 1},
    {BODY_HUMANOID, hx(0x201c28), hx(0x0e0c14), hx(0xc8c8d8), hx(0xff2020), HEAD_HOOD, GARB_CLOAK, WEAPON_SCYTHE, X_FLOAT | X_AURA, 1.1, 1.1, 1.1},
    {BODY_BEAST, hx(0x6a3a8a), hx(0x9a70b0), hx(0xe8d8b0), hx(0xff4020), HEAD_BEHEMOTH, GARB_NONE, WEAPON_NONE, X_BIG_HORNS | X_SPIKES | X_MANE, 1, 1.5, 0.85},
    {BODY_HUMANOID, hx(0x6a2a7a), hx(0x5a4672), hx(0xf0b030), hx(0xffe060), HEAD_DEMON, GARB_ARMOUR, WEAPON_GREATSWORD, X_BAT_WINGS | X_BIG_HORNS | X_TAIL | X_FLAME | X_SPARK, 1.2, 1.4, 1.1},
    {BODY_DRAGON, hx(0x2a2830), hx(0xb03a28), hx(0x5a5060), hx(0xff4020), HEAD_NONE, GARB_NONE, WEAPON_NONE, X_FLAME | X_HORNS, 1.3, 1.3, 1},
    {BODY_HUMANOID, hx(0xf0dcc8), hx(0x282030), hx(0xc0a050), hx(0xc02040), HEAD_ANGEL, GARB_ARMOUR, WEAPON_SWORD, X_FEATHER_WINGS | X_HALO | X_AURA, 1.1, 1, 1},
    {BODY_HUMANOID, hx(0x8a2030), hx(0x4a3a4c), hx(0xf0c040), hx(0xffe040), HEAD_DEMON, GARB_ARMOUR, WEAPON_GREATSWORD, X_BAT_WINGS | X_BIG_HORNS | X_CROWN | X_CAPE | X_AURA | X_FLAME | X_TAIL, 1.3, 1.6, 1.15},
};
// clang-format on

bool has(const Look& l, unsigned x) { return (l.extras & x) != 0; }

// Line width of outlines in design units, set per sprite so outlines come out ~1.3 px.
double g_lw = 1.0;
// While measuring a sprite only the inner part of its soft glows counts, so that the figure
// fills the box; the faint rims of the glows may reach the box edge, where they fade out.
bool g_measuring = false;

void halo(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    if (!g_measuring) {
        glow(cr, x, y, r, c, alpha);
        return;
    }
    // Measured by its bright inner part only.
    cairo_arc(cr, x, y, r * 0.7, 0, 2 * CHAR_PI);
    cairo_set_source_rgba(cr, 0, 0, 0, 1);
    cairo_fill(cr);
}

// ---------------------------------------------------------------------------------------------
// Small parts

void shape_fill(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1) {
    fill_shaded(cr, c, x0, y0, x1, y1, g_lw);
}

void ball(cairo_t* cr, Rgb c, double x, double y, double rx, double ry) {
    path_ellipse(cr, x, y, rx, ry);
    fill_shaded_radial(cr, c, x - rx * 0.35, y - ry * 0.4, std::max(rx, ry) * 1.3, g_lw);
}

void limb(cairo_t* cr, Rgb c, Pt a, double ra, Pt b, double rb) {
    draw_limb(cr, c, a.x, a.y, ra, b.x, b.y, rb, g_lw);
}

// Eyes. Style 0 round and bright with a pupil looking left, 1 a glowing slit, 2 an angry eye
// under a slanted brow.
void eye(cairo_t* cr, double x, double y, double r, Rgb c, int style) {
    if (style == 1) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        halo(cr, x, y, r * 2.6, c, 0.55);
        path_ellipse(cr, x, y, r, r * 0.55, deg(-12));
        set_rgb(cr, lighten(c, 0.6));
        cairo_fill(cr);
        cairo_restore(cr);
        return;
    }
    path_ellipse(cr, x, y, r, r * 1.1);
    set_rgb(cr, {0.98, 0.97, 0.92});
    cairo_fill_preserve(cr);
    set_rgb(cr, outline_of(c));
    cairo_set_line_width(cr, g_lw * 0.8);
    cairo_stroke(cr);
    path_ellipse(cr, x - r * 0.3, y + r * 0.05, r * 0.55, r * 0.7);
    set_rgb(cr, c);
    cairo_fill(cr);
    path_ellipse(cr, x - r * 0.45, y - r * 0.3, r * 0.22, r * 0.22);
    set_rgb(cr, {1, 1, 1});
    cairo_fill(cr);
    if (style == 2) {
        cairo_move_to(cr, x - r * 1.3, y - r * 1.3);
        cairo_line_to(cr, x + r * 1.2, y - r * 0.6);
        set_rgb(cr, {0.12, 0.08, 0.1});
        cairo_set_line_width(cr, r * 0.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// A row of fangs hanging from (x0, y) to (x1, y), pointing down (or up when `up`).
void fangs(cairo_t* cr, double x0, double x1, double y, int n, double len, bool up = false) {
    double w = (x1 - x0) / n;
    for (int i = 0; i < n; i++) {
        double a = x0 + i * w, b = a + w;
        double tip = up ? y - len : y + len;
        double pts[] = {a, y, (a + b) / 2, tip, b, y};
        path_poly(cr, pts, 3);
        fill_flat(cr, {0.97, 0.95, 0.86}, g_lw * 0.6);
    }
}

// A horn from (x, y), `len` long, leaving at `angle` degrees (0 up, negative forward/left) and
// bending by `curl` degrees along its length.
void horn(cairo_t* cr, Rgb c, double x, double y, double len, double angle, double curl,
          double base) {
    const int N = 10;
    Pt left[N + 1], right[N + 1];
    double px = x, py = y, a = angle;
    for (int i = 0; i <= N; i++) {
        double t = double(i) / N;
        double w = base * (1 - t) * 0.5 + 0.3;
        double ar = deg(a);
        double nx = std::cos(ar), ny = std::sin(ar);
        left[i] = {px - nx * w, py - ny * w};
        right[i] = {px + nx * w, py + ny * w};
        px += std::sin(ar) * len / N;
        py -= std::cos(ar) * len / N;
        a += curl / N;
    }
    cairo_new_path(cr);
    for (int i = 0; i <= N; i++) cairo_line_to(cr, left[i].x, left[i].y);
    for (int i = N; i >= 0; i--) cairo_line_to(cr, right[i].x, right[i].y);
    cairo_close_path(cr);
    shape_fill(cr, c, x - base, y - len, x + base, y);
    // Growth rings.
    for (int i = 2; i < N - 2; i += 2) {
        cairo_move_to(cr, left[i].x, left[i].y);
        cairo_line_to(cr, right[i].x, right[i].y);
    }
    set_rgb(cr, darken(c, 0.35), 0.6);
    cairo_set_line_width(cr, g_lw * 0.6);
    cairo_stroke(cr);
}

// A bat wing rooted at (x, y), spreading up and back (right) over `span`.
void bat_wing(cairo_t* cr, Rgb c, double x, double y, double span, double lift, bool far) {
    Rgb m = far ? darken(c, 0.3) : c;
    double sx = far ? -0.55 : 1.0;  // the far wing shows forward and smaller
    Pt tip = {x + span * 0.9 * sx, y - span * 0.75 * lift};
    Pt f1 = {x + span * 1.0 * sx, y - span * 0.25 * lift};
    Pt f2 = {x + span * 0.8 * sx, y + span * 0.2};
    Pt f3 = {x + span * 0.4 * sx, y + span * 0.32};
    Pt elbow = {x + span * 0.45 * sx, y - span * 0.55 * lift};
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, elbow.x, elbow.y);
    cairo_line_to(cr, tip.x, tip.y);
    cairo_curve_to(cr, tip.x, tip.y + span * 0.15, f1.x - span * 0.1 * sx, f1.y - span * 0.05,
                   f1.x, f1.y);
    cairo_curve_to(cr, f1.x - span * 0.08 * sx, f1.y + span * 0.12, f2.x, f2.y - span * 0.12, f2.x,
                   f2.y);
    cairo_curve_to(cr, f2.x - span * 0.12 * sx, f2.y - span * 0.08, f3.x + span * 0.1 * sx,
                   f3.y - span * 0.02, f3.x, f3.y);
    cairo_curve_to(cr, f3.x - span * 0.1 * sx, f3.y - span * 0.12, x + span * 0.05 * sx, y + 2, x,
                   y + span * 0.08);
    cairo_close_path(cr);
    shape_fill(cr, m, x, y - span * 0.6, x + span * sx, y + span * 0.3);
    // Finger bones.
    Pt fingers[] = {tip, f1, f2, f3};
    for (Pt f : fingers) {
        cairo_move_to(cr, elbow.x, elbow.y);
        cairo_line_to(cr, f.x, f.y);
    }
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, elbow.x, elbow.y);
    set_rgb(cr, outline_of(m), 0.9);
    cairo_set_line_width(cr, g_lw * 1.3);
    cairo_stroke(cr);
}

// A feathered wing rooted at (x, y), raised up and back: a shaded silhouette with scalloped
// flight feathers and a lighter band of coverts along the leading edge.
void feather_wing(cairo_t* cr, Rgb c, double x, double y, double span, bool far) {
    Rgb m = far ? darken(c, 0.3) : c;
    double sx = far ? -0.55 : 1.0, s = span;
    auto P = [&](double u, double v) { return Pt{x + sx * u * s, y + v * s}; };
    Pt W = P(0.32, -0.72), T = P(1.0, -0.92), C = P(1.05, 0.05), E = P(0.12, 0.32);
    auto trailing = [&](double t, double shrink) {
        double u = 1 - t;
        Pt q = {u * u * T.x + 2 * u * t * C.x + t * t * E.x, u * u * T.y + 2 * u * t * C.y + t * t * E.y};
        // Pull towards the leading edge for the covert band.
        Pt lead = {W.x + (T.x - W.x) * (1 - t), W.y + (T.y - W.y) * (1 - t)};
        return Pt{lead.x + (q.x - lead.x) * shrink, lead.y + (q.y - lead.y) * shrink};
    };
    for (int layer = 0; layer < 2; layer++) {
        double shrink = layer == 0 ? 1.0 : 0.42;
        int n = layer == 0 ? 8 : 6;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, P(0.05, -0.35).x, P(0.05, -0.35).y, P(0.15, -0.65).x, P(0.15, -0.65).y, W.x, W.y);
        cairo_curve_to(cr, P(0.55, -0.85).x, P(0.55, -0.85).y, P(0.8, -0.95).x, P(0.8, -0.95).y, T.x, T.y);
        for (int i = 0; i < n; i++) {
            Pt a = trailing(double(i) / n, shrink), b = trailing(double(i + 1) / n, shrink);
            // Each feather end bulges outwards from the chord between its neighbours.
            double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
            double dx = b.x - a.x, dy = b.y - a.y;
            double bulge = 0.35 * sx;
            cairo_curve_to(cr, a.x + dy * bulge, a.y - dx * bulge, mx + dy * bulge * 1.2, my - dx * bulge * 1.2, b.x, b.y);
        }
        if (layer == 0) cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        Rgb lc = layer == 0 ? m : lighten(m, 0.18);
        shape_fill(cr, lc, W.x, W.y, C.x, C.y);
        if (layer == 0) {
            // Shafts of the flight feathers.
            for (int i = 1; i < n; i++) {
                Pt a = trailing(double(i) / n, 1.0), b = trailing(double(i) / n, 0.45);
                cairo_move_to(cr, b.x, b.y);
                cairo_line_to(cr, a.x + (b.x - a.x) * 0.15, a.y + (b.y - a.y) * 0.15);
            }
            set_rgb(cr, darken(m, 0.4), 0.7);
            cairo_set_line_width(cr, g_lw * 0.8);
            cairo_stroke(cr);
        }
    }
}

// A tail through three points, tapering from `r0`; the tip is a spade, a flame or plain.
void tail(cairo_t* cr, Rgb c, Pt a, Pt b, Pt d, double r0, int tip) {
    const int N = 14;
    Pt prev = a;
    for (int i = 1; i <= N; i++) {
        double t = double(i) / N, u = 1 - t;
        Pt p = {u * u * a.x + 2 * u * t * b.x + t * t * d.x, u * u * a.y + 2 * u * t * b.y + t * t * d.y};
        double ra = r0 * (1 - (t - 1.0 / N) * 0.8), rb = r0 * (1 - t * 0.8);
        path_capsule(cr, prev.x, prev.y, ra, p.x, p.y, rb);
        prev = p;
    }
    set_rgb(cr, outline_of(c));
    cairo_set_line_width(cr, g_lw * 2);
    cairo_stroke_preserve(cr);
    set_rgb(cr, c);
    cairo_fill(cr);
    if (tip == 1) {
        double pts[] = {d.x - 1, d.y + 4, d.x + 5, d.y - 4, d.x + 12, d.y + 1, d.x + 4, d.y + 6};
        path_poly(cr, pts, 4);
        shape_fill(cr, c, d.x, d.y - 4, d.x + 12, d.y + 6);
    } else if (tip == 2) {
        cairo_save(cr);
        halo(cr, d.x, d.y - 4, 14, {1, 0.6, 0.1}, 0.8);
        cairo_new_path(cr);
        cairo_move_to(cr, d.x - 5, d.y);
        cairo_curve_to(cr, d.x - 6, d.y - 8, d.x + 2, d.y - 10, d.x + 2, d.y - 18);
        cairo_curve_to(cr, d.x + 6, d.y - 10, d.x + 8, d.y - 5, d.x + 5, d.y + 1);
        cairo_close_path(cr);
        set_rgb(cr, {1, 0.75, 0.2});
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// A smooth tube through points with radii (necks, serpent bodies): one outline round the whole
// tube, a shading across it and a paler belly stripe along its front (left) side.
void tube(cairo_t* cr, const Pt* p, const double* r, int n, Rgb c, Rgb belly) {
    auto shape = [&](double scale, double shift) {
        cairo_new_path(cr);
        for (int i = 0; i + 1 < n; i++) {
            path_capsule(cr, p[i].x + shift * r[i], p[i].y, r[i] * scale, p[i + 1].x + shift * r[i + 1],
                         p[i + 1].y, r[i + 1] * scale);
        }
    };
    double x0 = 1e9, x1 = -1e9;
    for (int i = 0; i < n; i++) x0 = std::min(x0, p[i].x - r[i]), x1 = std::max(x1, p[i].x + r[i]);
    shape(1.0, 0);
    set_rgb(cr, outline_of(c));
    cairo_set_line_width(cr, g_lw * 2);
    cairo_stroke(cr);
    shape(1.0, 0);
    cairo_pattern_t* pat = cairo_pattern_create_linear(x0, 0, x1, 0);
    Rgb hi = lighten(c, 0.25), lo = darken(c, 0.35);
    cairo_pattern_add_color_stop_rgb(pat, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(pat, 0.5, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(pat, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, pat);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr);
    cairo_pattern_destroy(pat);
    shape(0.5, -0.45);
    set_rgb(cr, belly, 0.9);
    cairo_fill(cr);
    // Scale bands across the belly.
    for (int i = 1; i + 1 < n; i++) {
        cairo_move_to(cr, p[i].x - r[i] * 0.95, p[i].y);
        cairo_line_to(cr, p[i].x - r[i] * 0.05, p[i].y);
    }
    set_rgb(cr, darken(belly, 0.3), 0.7);
    cairo_set_line_width(cr, g_lw * 0.7);
    cairo_stroke(cr);
}

// Flames licking up from (x, y).
void flames(cairo_t* cr, double x, double y, double h, double w, int n, uint64_t seed) {
    ArtRng rng(seed);
    for (int pass = 0; pass < 2; pass++) {
        for (int i = 0; i < n; i++) {
            double fx = x + (i + 0.5 - n / 2.0) * w / n + rng.range(-2, 2);
            double fh = h * rng.range(0.6, 1.0) * (pass ? 0.55 : 1);
            double fw = w / n * 1.4 * (pass ? 0.6 : 1);
            cairo_new_path(cr);
            cairo_move_to(cr, fx - fw / 2, y);
            cairo_curve_to(cr, fx - fw / 2, y - fh * 0.5, fx + rng.range(-3, 3), y - fh * 0.7,
                           fx + rng.range(-4, 4), y - fh);
            cairo_curve_to(cr, fx + fw * 0.2, y - fh * 0.6, fx + fw / 2, y - fh * 0.4, fx + fw / 2,
                           y);
            cairo_close_path(cr);
            if (pass == 0) set_rgb(cr, {1.0, 0.45, 0.08}, 0.92);
            else set_rgb(cr, {1.0, 0.9, 0.45}, 0.95);
            cairo_fill(cr);
        }
    }
}

// Crackling sparks about a point.
void sparks(cairo_t* cr, double x, double y, double r, Rgb c, int n, uint64_t seed) {
    ArtRng rng(seed);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < n; i++) {
        double a = rng.uniform() * 2 * CHAR_PI;
        double px = x + std::cos(a) * r * rng.range(0.6, 1.0), py = y + std::sin(a) * r * rng.range(0.6, 1.0);
        cairo_move_to(cr, px, py);
        for (int k = 0; k < 4; k++) {
            px += std::cos(a) * r * 0.12 + rng.range(-3, 3);
            py += std::sin(a) * r * 0.12 + rng.range(-3, 3);
            cairo_line_to(cr, px, py);
        }
        set_rgb(cr, c, 0.5);
        cairo_set_line_width(cr, g_lw * 3);
        cairo_stroke_preserve(cr);
        set_rgb(cr, lighten(c, 0.7));
        cairo_set_line_width(cr, g_lw);
        cairo_stroke(cr);
    }
}

// Ice crystals jutting from (x, y) in a fan.
void crystals(cairo_t* cr, double x, double y, double len, double spread, int n, Rgb c) {
    for (int i = 0; i < n; i++) {
        double a = deg(-spread / 2 + spread * (n == 1 ? 0.5 : double(i) / (n - 1)));
        double l = len * (i % 2 ? 0.7 : 1.0);
        double w = l * 0.28;
        double dx = std::sin(a), dy = -std::cos(a), nx = -dy, ny = dx;
        double pts[] = {x + nx * w, y + ny * w, x + dx * l * 0.75 + nx * w * 0.8,
                        y + dy * l * 0.75 + ny * w * 0.8, x + dx * l, y + dy * l,
                        x + dx * l * 0.75 - nx * w * 0.8, y + dy * l * 0.75 - ny * w * 0.8,
                        x - nx * w, y - ny * w};
        path_poly(cr, pts, 5);
        shape_fill(cr, c, x + nx * w, y + ny * w, x - nx * w, y - ny * w);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + dx * l * 0.9, y + dy * l * 0.9);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
        cairo_set_line_width(cr, g_lw * 0.8);
        cairo_stroke(cr);
    }
}

// A weapon held at `hand`, pointing along `angle` degrees (0 up, negative tilted forward/left).
void weapon(cairo_t* cr, Weapon w, Pt hand, double angle, double size, Rgb accent) {
    double a = deg(angle);
    Pt d = {std::sin(a), -std::cos(a)};
    Pt n = {-d.y, d.x};
    auto at = [&](double along, double across) {
        return Pt{hand.x + d.x * along * size + n.x * across * size,
                  hand.y + d.y * along * size + n.y * across * size};
    };
    auto poly = [&](std::initializer_list<double> la, Rgb c) {
        double pts[32];
        int k = 0;
        for (auto it = la.begin(); it != la.end(); it += 2) {
            Pt p = at(*it, *(it + 1));
            pts[k++] = p.x;
            pts[k++] = p.y;
        }
        path_poly(cr, pts, k / 2);
        Pt p0 = at(0, -3), p1 = at(0, 3);
        shape_fill(cr, c, p0.x, p0.y, p1.x, p1.y);
    };
    Rgb steel = rgb8(200, 208, 222), wood = rgb8(120, 80, 46), dark = rgb8(70, 60, 70);
    switch (w) {
    case WEAPON_DAGGER:
        poly({-6, -1.2, 2, -1.2, 2, 1.2, -6, 1.2}, wood);
        poly({2, -3.5, 4, -3.5, 4, 3.5, 2, 3.5}, accent);
        poly({4, -2, 20, -1, 24, 0, 20, 1, 4, 2}, steel);
        break;
    case WEAPON_SWORD:
        poly({-8, -1.4, 3, -1.4, 3, 1.4, -8, 1.4}, wood);
        poly({3, -6, 6, -6, 6, 6, 3, 6}, accent);
        poly({6, -2.6, 38, -2.2, 44, 0, 38, 2.2, 6, 2.6}, steel);
        break;
    case WEAPON_GREATSWORD:
        poly({-14, -1.8, 4, -1.8, 4, 1.8, -14, 1.8}, dark);
        poly({4, -10, 8, -9, 8, 9, 4, 10}, accent);
        poly({8, -4.5, 58, -3.8, 68, 0, 58, 3.8, 8, 4.5}, steel);
        {
            Pt r0 = at(10, 0), r1 = at(60, 0);
            cairo_move_to(cr, r0.x, r0.y);
            cairo_line_to(cr, r1.x, r1.y);
            set_rgb(cr, accent, 0.8);
            cairo_set_line_width(cr, 1.6 * size);
            cairo_stroke(cr);
        }
        break;
    case WEAPON_CLUB:
        poly({-10, -2, 10, -3.5, 30, -7, 38, -5, 40, 0, 38, 5, 30, 7, 10, 3.5, -10, 2}, wood);
        for (int i = 0; i < 3; i++) {
            Pt s = at(24 + i * 5, (i % 2 ? -6 : 6));
            Pt e = at(26 + i * 5, (i % 2 ? -10 : 10));
            double pts[] = {s.x, s.y, e.x, e.y, at(28 + i * 5, i % 2 ? -6 : 6).x,
                            at(28 + i * 5, i % 2 ? -6 : 6).y};
            path_poly(cr, pts, 3);
            shape_fill(cr, steel, s.x, s.y, e.x, e.y);
        }
        break;
    case WEAPON_AXE:
        poly({-16, -2, 44, -2, 44, 2, -16, 2}, wood);
        poly({28, 0, 24, -16, 34, -22, 44, -18, 42, 0}, steel);
        poly({28, 0, 24, 14, 32, 18, 40, 14, 42, 0}, steel);
        break;
    case WEAPON_STAFF:
        poly({-30, -1.8, 40, -1.8, 40, 1.8, -30, 1.8}, wood);
        {
            Pt o = at(46, 0);
            halo(cr, o.x, o.y, 14 * size, accent, 0.7);
            path_ellipse(cr, o.x, o.y, 6 * size, 6 * size);
            fill_shaded_radial(cr, lighten(accent, 0.2), o.x - 2 * size, o.y - 2 * size, 8 * size,
                               g_lw);
            poly({38, -5, 44, -3, 40, 0, 44, 3, 38, 5, 36, 0}, rgb8(220, 180, 70));
        }
        break;
    case WEAPON_SCYTHE:
        poly({-30, -1.8, 46, -1.8, 46, 1.8, -30, 1.8}, dark);
        {
            // The blade curls forward from the top of the shaft.
            Pt b0 = at(46, 0), b1 = at(40, -8), tip = at(26, -44), b2 = at(48, -30), b3 = at(50, 2);
            cairo_new_path(cr);
            cairo_move_to(cr, b0.x, b0.y);
            cairo_curve_to(cr, b1.x, b1.y, at(38, -30).x, at(38, -30).y, tip.x, tip.y);
            cairo_curve_to(cr, at(44, -36).x, at(44, -36).y, b2.x, b2.y, b3.x, b3.y);
            cairo_close_path(cr);
            shape_fill(cr, rgb8(214, 220, 232), b1.x, b1.y, b2.x, b2.y);
        }
        break;
    case WEAPON_SPEAR:
        poly({-30, -1.6, 44, -1.6, 44, 1.6, -30, 1.6}, wood);
        poly({44, -4, 58, 0, 44, 4, 42, 0}, steel);
        poly({40, -2.5, 44, -2.5, 44, 2.5, 40, 2.5}, accent);
        break;
    case WEAPON_TRIDENT:
        poly({-24, -1.5, 36, -1.5, 36, 1.5, -24, 1.5}, dark);
        poly({34, -9, 37, -9, 37, 9, 34, 9}, accent);
        for (double k = -1; k <= 1; k++) poly({37, k * 7.0 - 1.3, 50 - std::fabs(k) * 4, k * 7.0 - 1.3, 54 - std::fabs(k) * 4, k * 7.0, 50 - std::fabs(k) * 4, k * 7.0 + 1.3, 37, k * 7.0 + 1.3}, accent);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Heads for the humanoid plan: centred at (x, y), radius r, facing left.

void head_goblin(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    // Long pointed ears, big hooked nose, wide grin.
    double earL[] = {x + r * 0.5, y - r * 0.2, x + r * 2.0, y - r * 0.9, x + r * 0.7, y + r * 0.3};
    path_poly(cr, earL, 3);
    shape_fill(cr, darken(skin, 0.1), x, y - r, x + r * 2, y);
    ball(cr, skin, x, y, r, r * 0.95);
    double nose[] = {x - r * 0.6, y - r * 0.2, x - r * 1.35, y + r * 0.35, x - r * 0.55, y + r * 0.35};
    path_poly(cr, nose, 3);
    shape_fill(cr, skin, x - r, y - r * 0.2, x - r * 0.5, y + r * 0.4);
    eye(cr, x - r * 0.35, y - r * 0.2, r * 0.28, e, 2);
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
    ball(cr, skin, x, y - r * 0.1, r, r * 0.9);
    // Jaw.
    double jaw[] = {x - r * 0.85, y + r * 0.35, x + r * 0.3, y + r * 0.45, x + r * 0.2, y + r * 1.05,
                    x - r * 0.75, y + r * 1.0};
    path_poly(cr, jaw, 4);
    shape_fill(cr, skin, x, y + r * 0.4, x, y + r);
    fangs(cr, x - r * 0.8, x + r * 0.1, y + r * 0.45, 5, r * 0.22);
    path_ellipse(cr, x - r * 0.45, y - r * 0.05, r * 0.3, r * 0.33);
    path_ellipse(cr, x + r * 0.2, y - r * 0.05, r * 0.22, r * 0.3);
    set_rgb(cr, {0.12, 0.08, 0.12});
    cairo_fill(cr);
    double nose[] = {x - r * 0.2, y + r * 0.2, x - r * 0.08, y + r * 0.38, x - r * 0.3, y + r * 0.38};
    path_poly(cr, nose, 3);
    cairo_fill(cr);
    halo(cr, x - r * 0.45, y - r * 0.05, r * 0.5, e, 0.9);
    halo(cr, x + r * 0.2, y - r * 0.05, r * 0.35, e, 0.7);
    if (has(l, X_HORNS)) {
        // A horned helm over the skull.
        cairo_new_path(cr);
        cairo_arc(cr, x, y - r * 0.15, r * 1.08, deg(180), deg(360));
        cairo_close_path(cr);
        shape_fill(cr, l.second, x - r, y - r, x + r, y);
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
    eye(cr, x - r * 0.45, y - r * 0.05, r * 0.26, e, 0);
    path_ellipse(cr, x + r * 0.05, y + r * 0.05, r * 0.18, r * 0.12);
    set_rgb(cr, outline_of(skin));
    cairo_fill(cr);
    path_ellipse(cr, x - r * 0.45, y + r * 0.55, r * 0.3, r * 0.2);
    set_rgb(cr, {0.25, 0.08, 0.1});
    cairo_fill(cr);
    cairo_move_to(cr, x + r * 0.2, y - r * 0.6);
    cairo_line_to(cr, x + r * 0.6, y + r * 0.3);
    for (int i = 0; i < 4; i++) {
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
    cairo_move_to(cr, x - r * 1.1, y + r * 0.9);
    cairo_curve_to(cr, x - r * 1.3, y - r * 0.6, x - r * 0.4, y - r * 1.4, x + r * 0.4,
                   y - r * 1.25);
    cairo_curve_to(cr, x + r * 1.5, y - r * 0.6, x + r * 1.4, y + r * 0.6, x + r * 1.0, y + r * 1.1);
    cairo_close_path(cr);
    shape_fill(cr, l.main, x - r, y - r, x + r, y + r);
    path_ellipse(cr, x - r * 0.35, y + r * 0.15, r * 0.65, r * 0.75);
    set_rgb(cr, {0.05, 0.03, 0.08});
    cairo_fill(cr);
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
    ball(cr, l.main, x, y, r, r * 1.05);
    double visor[] = {x - r * 1.0, y - r * 0.1, x + r * 0.4, y - r * 0.15, x + r * 0.4, y + r * 0.15,
                      x - r * 0.95, y + r * 0.2};
    path_poly(cr, visor, 4);
    set_rgb(cr, {0.06, 0.04, 0.08});
    cairo_fill(cr);
    halo(cr, x - r * 0.55, y + r * 0.02, r * 0.45, e, 0.9);
    cairo_rectangle(cr, x - r * 0.1, y - r * 1.05, r * 0.2, r * 1.0);
    shape_fill(cr, l.accent, x, y - r, x, y);
    if (has(l, X_HORNS)) {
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
    cairo_arc(cr, x, y, r * 1.04, deg(185), deg(355));
    cairo_close_path(cr);
    shape_fill(cr, l.accent, x, y - r, x, y);
    double knot[] = {x + r * 0.9, y - r * 0.3, x + r * 1.9, y - r * 0.1, x + r * 1.7, y + r * 0.4,
                     x + r * 0.9, y};
    path_poly(cr, knot, 4);
    shape_fill(cr, darken(l.accent, 0.15), x + r, y - r * 0.3, x + r * 1.8, y + r * 0.4);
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
    cairo_new_path(cr);
    cairo_move_to(cr, x + r * 0.5, y + r * 0.3);
    cairo_curve_to(cr, x + r * 0.2, y + r * 1.15, x - r * 0.9, y + r * 1.15, x - r * 1.15, y + r * 0.55);
    cairo_curve_to(cr, x - r * 1.0, y + r * 0.3, x - r * 0.2, y + r * 0.35, x + r * 0.5, y + r * 0.3);
    cairo_close_path(cr);
    shape_fill(cr, darken(skin, 0.05), x - r, y + r * 0.3, x, y + r * 1.1);
    fangs(cr, x - r * 1.05, x - r * 0.45, y + r * 0.5, 2, r * 0.42, true);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.35, y - r * 0.1, r * 0.7, deg(200), deg(300));
    set_rgb(cr, darken(skin, 0.45));
    cairo_set_line_width(cr, r * 0.22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    eye(cr, x - r * 0.55, y - r * 0.05, r * 0.16, e, 1);
    ball(cr, lighten(skin, 0.05), x - r * 0.98, y + r * 0.1, r * 0.3, r * 0.26);
    double ear[] = {x + r * 0.6, y - r * 0.2, x + r * 1.4, y - r * 0.5, x + r * 0.8, y + r * 0.3};
    path_poly(cr, ear, 3);
    shape_fill(cr, skin, x + r * 0.6, y - r * 0.5, x + r * 1.4, y + r * 0.3);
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
    ball(cr, skin, x, y, r * 0.9, r * 0.85);
    double snout[] = {x - r * 0.3, y - r * 0.6, x - r * 1.8, y - r * 0.1, x - r * 1.85, y + r * 0.3,
                      x - r * 0.3, y + r * 0.7};
    path_poly(cr, snout, 4);
    shape_fill(cr, skin, x - r, y - r * 0.5, x - r, y + r * 0.6);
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
    horn(cr, darken(l.accent, 0.2), x + r * 0.5, y - r * 0.6, r * 1.5, 60, -100, r * 0.55);
    double ear[] = {x + r * 0.5, y - r * 0.1, x + r * 1.5, y - r * 0.2, x + r * 0.8, y + r * 0.35};
    path_poly(cr, ear, 3);
    shape_fill(cr, skin, x + r * 0.5, y - r * 0.3, x + r * 1.5, y + r * 0.3);
    ball(cr, skin, x, y, r, r);
    // Long face down to a broad pale muzzle.
    limb(cr, skin, {x - r * 0.2, y - r * 0.1}, r * 0.7, {x - r * 0.9, y + r * 0.55}, r * 0.5);
    path_ellipse(cr, x - r * 1.05, y + r * 0.75, r * 0.6, r * 0.45, deg(-15));
    shape_fill(cr, lighten(skin, 0.3), x - r * 1.5, y + r * 0.4, x - r * 0.6, y + r * 1.2);
    path_ellipse(cr, x - r * 1.35, y + r * 0.65, r * 0.1, r * 0.14);
    path_ellipse(cr, x - r * 1.0, y + r * 0.6, r * 0.08, r * 0.12);
    set_rgb(cr, {0.1, 0.05, 0.05});
    cairo_fill(cr);
    cairo_new_path(cr);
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
    cairo_move_to(cr, x - r * 0.95, y + r * 0.55);
    cairo_line_to(cr, x - r * 0.1, y + r * 0.6);
    set_rgb(cr, {0.15, 0.02, 0.04});
    cairo_set_line_width(cr, r * 0.16);
    cairo_stroke(cr);
    fangs(cr, x - r * 0.9, x - r * 0.2, y + r * 0.55, 4, r * 0.25);
    eye(cr, x - r * 0.45, y - r * 0.15, r * 0.22, e, 1);
    eye(cr, x + r * 0.15, y - r * 0.15, r * 0.18, e, 1);
    if (has(l, X_CROWN)) {
        double cw = r * 1.1;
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
    if (has(l, X_FROST)) crystals(cr, x + r * 0.1, y - r * 0.8, r * 1.1, 70, 3, lighten(skin, 0.3));
}

void head_imp(cairo_t* cr, const Look& l, double x, double y, double r) {
    const Rgb skin = l.main;
    const Rgb e = l.eye;
    double ear[] = {x + r * 0.3, y - r * 0.3, x + r * 1.8, y - r * 0.8, x + r * 0.6, y + r * 0.3};
    path_poly(cr, ear, 3);
    shape_fill(cr, skin, x, y - r, x + r * 2, y);
    horn(cr, rgb8(240, 220, 190), x - r * 0.5, y - r * 0.7, r * 0.8, -20, 30, r * 0.35);
    horn(cr, rgb8(210, 190, 160), x + r * 0.3, y - r * 0.8, r * 0.8, 10, 30, r * 0.35);
    ball(cr, skin, x, y, r, r);
    eye(cr, x - r * 0.4, y - r * 0.1, r * 0.3, e, 2);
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
    cairo_new_path(cr);
    cairo_move_to(cr, x - r * 0.95, y - r * 0.2);
    cairo_curve_to(cr, x - r * 0.6, y - r * 1.2, x + r * 0.8, y - r * 1.1, x + r * 0.6, y - r * 0.2);
    cairo_curve_to(cr, x + r * 0.2, y - r * 0.7, x - r * 0.4, y - r * 0.5, x - r * 0.95, y - r * 0.2);
    cairo_close_path(cr);
    shape_fill(cr, rgb8(225, 225, 238), x, y - r, x, y);
    eye(cr, x - r * 0.5, y + r * 0.0, r * 0.2, e, 1);
    cairo_move_to(cr, x - r * 0.7, y + r * 0.55);
    cairo_line_to(cr, x - r * 0.35, y + r * 0.5);
    set_rgb(cr, {0.4, 0.15, 0.2});
    cairo_set_line_width(cr, g_lw);
    cairo_stroke(cr);
    if (has(l, X_HALO)) {
        cairo_save(cr);
        cairo_translate(cr, x + r * 0.2, y - r * 1.45);
        cairo_scale(cr, 1, 0.3);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, r * 1.0, deg(200), deg(520));
        cairo_restore(cr);
        set_rgb(cr, rgb8(120, 20, 40), 0.9);
        cairo_set_line_width(cr, r * 0.22);
        cairo_stroke_preserve(cr);
        set_rgb(cr, rgb8(255, 120, 140));
        cairo_set_line_width(cr, r * 0.08);
        cairo_stroke(cr);
    }
}

void head_gargoyle(cairo_t* cr, const Look& l, double x, double y, double r) {
    Rgb skin = l.main;
    const Rgb e = l.eye;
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
static_assert(sizeof HEAD_DRAWS / sizeof HEAD_DRAWS[0] == HEAD_GARGOYLE + 1);

void head(cairo_t* cr, const Look& l, double x, double y, double r) {
    if (l.head > HEAD_NONE && l.head <= HEAD_GARGOYLE) HEAD_DRAWS[l.head](cr, l, x, y, r);
}

// ---------------------------------------------------------------------------------------------
// Body plans. Each draws in design units with the ground at y = 0, facing left.

// Elbow, hand and weapon angle (degrees) of the near arm, by the weapon it holds.
struct ArmPose {
    Pt el, ha;
    double wang;
};

ArmPose near_arm_pose(Weapon w, Pt nsh, double L, double head_r) {
    Pt nel, nha;
    double wang = -30;
    switch (w) {
    case WEAPON_STAFF:
        nel = {nsh.x - 8, nsh.y + 16 * L};
        nha = {nel.x - 8, nel.y + 4};
        wang = -4;
        break;
    case WEAPON_SCYTHE:
        nel = {nsh.x - 12, nsh.y + 12 * L};
        nha = {nel.x - 10, nel.y - 4};
        wang = 18;
        break;
    case WEAPON_SPEAR:
    case WEAPON_TRIDENT:
        nel = {nsh.x - 10, nsh.y + 14 * L};
        nha = {nel.x - 10, nel.y - 2};
        wang = -28;
        break;
    case WEAPON_CLAWS:
        nel = {nsh.x - 14 * L, nsh.y + 8 * L};
        nha = {nel.x - 18 * L, nel.y + 2};
        break;
    case WEAPON_FISTS:
        nel = {nsh.x - 8, nsh.y + 18 * L};
        nha = {nel.x - 6, nel.y + 16 * L};
        break;
    case WEAPON_CLUB:
    case WEAPON_AXE:
        // Raised high, ready to come down.
        nel = {nsh.x - 12 - head_r * 0.5, nsh.y + 6};
        nha = {nel.x - 5, nel.y - 15 * L};
        wang = w == WEAPON_AXE ? 8 : 18;
        break;
    default:
        nel = {nsh.x - 10, nsh.y + 16 * L};
        nha = {nel.x - 14, nel.y - 2};
        wang = w == WEAPON_GREATSWORD ? -10 : -35;
        break;
    }
    return ArmPose{nel, nha, wang};
}

// The frame of a standing figure, worked out once from its look and shared by the steps that
// draw it: proportions, joints, colours and the near arm's weapon pose.
struct Figure {
    double H, B, L;
    bool floats, robe, bony;
    double leg, hip_y, torso, hunch, sh_y, tw, head_r, sx;
    Pt neck, head_c;
    Rgb skin, cloth, limb_c;
    double arm_r, leg_r;
    Pt fsh, fel, fha, nsh, nel, nha;
    double wang, wsize;
    bool behind;
    double waist, hipw;
};

Figure humanoid_figure(const Look& l) {
    double H = l.height, B = l.bulk, L = l.limbs;
    bool floats = has(l, X_FLOAT), robe = l.garb == GARB_ROBE || l.garb == GARB_CLOAK;
    bool bony = l.garb == GARB_BONES;
    double leg = 38 * H * (l.head == HEAD_GOBLIN || l.head == HEAD_IMP ? 0.75 : 1.0);
    double hip_y = -leg - 3 - (floats ? 14 : 0);
    double torso = 34 * H;
    double hunch = has(l, X_HUNCH) ? 8 : 0;
    double sh_y = hip_y - torso + hunch * 0.5;
    double tw = 26 * B;
    double head_r = 11 * H * (l.head == HEAD_GOBLIN || l.head == HEAD_IMP ? 1.25 : 1.0) *
                    (l.head == HEAD_GOLEM ? 0.85 : 1.0) * (B > 1.5 ? 1.1 : 1.0);
    double sx = -hunch;  // shoulders lean forward when hunched
    Pt neck = {sx - 2, sh_y};
    if (l.head == HEAD_BRUTE || l.head == HEAD_BULL || l.head == HEAD_GARGOYLE) head_r *= 1.25;
    Pt head_c = {neck.x - hunch * 0.6 - 1 - (B > 1.5 ? tw * 0.12 : 0),
                 sh_y - head_r * (B > 1.3 && !hunch ? 0.95 : 0.8) + hunch * 0.6};
    if (l.head == HEAD_GOLEM) head_c.y += head_r * 0.5;
    Rgb skin = l.main;
    Rgb cloth = l.second;
    Rgb limb_c = bony ? skin : (l.garb == GARB_ARMOUR || l.garb == GARB_STONE ? cloth : skin);
    if (l.garb == GARB_ARMOUR) limb_c = l.head == HEAD_SKULL ? cloth : l.second;
    if (l.head == HEAD_HELM) limb_c = l.main;
    double arm_r = bony ? 2.6 : 6.0 * B * 0.8;
    double leg_r = bony ? 3.0 : 7.0 * B * 0.8;

    // Far arm (behind the torso).
    Pt fsh = {sx + tw * 0.38, sh_y + 5};
    Pt fel = {fsh.x + 6, fsh.y + 20 * L};
    Pt fha = {fel.x - 4, fel.y + 17 * L};
    if (l.weapon == WEAPON_CLAWS) {
        fel = {fsh.x - 14 * L, fsh.y + 10 * L};
        fha = {fel.x - 18 * L, fel.y - 2};
    }
    if (has(l, X_SHIELD)) {
        fel = {fsh.x - 6, fsh.y + 18 * L};
        fha = {fel.x - 14, fel.y};
    }
    // Near arm pose and its weapon; a shouldered weapon is drawn behind the body.
    Pt nsh = {sx - tw * 0.42, sh_y + 5};
    const ArmPose pose = near_arm_pose(l.weapon, nsh, L, head_r);
    Pt nel = pose.el, nha = pose.ha;
    double wang = pose.wang;
    double wsize = l.weapon == WEAPON_DAGGER ? 0.9 : H * (B > 1.5 ? 1.05 : 0.9);
    bool behind = l.weapon == WEAPON_CLUB || l.weapon == WEAPON_AXE;
    double waist = tw * 0.4, hipw = tw * 0.44;
    return Figure{H,   B,   L,      floats, robe,   bony,   leg,   hip_y, torso, hunch, sh_y,
                  tw,  head_r, sx,  neck,   head_c, skin,   cloth, limb_c, arm_r, leg_r, fsh,
                  fel, fha, nsh,    nel,    nha,    wang,   wsize, behind, waist, hipw};
}

// Aura, wings, cape and tail, behind the body.
void humanoid_back(cairo_t* cr, const Look& l, const Figure& f) {
    // Aura behind everything.
    if (has(l, X_AURA)) {
        halo(cr, 0, f.hip_y - f.torso * 0.3, 50 * f.H, l.eye, 0.32);
    }
    // Wings.
    if (has(l, X_BAT_WINGS)) {
        double span = (l.head == HEAD_IMP ? 30 : 62) * f.H * (f.B > 1.3 ? 1.15 : 1.0);
        bat_wing(cr, l.second.r + l.second.g + l.second.b < 0.3 ? darken(l.main, 0.4) : l.second,
                 f.sx + f.tw * 0.25, f.sh_y + 6, span, 1.0, true);
        bat_wing(cr, l.second.r + l.second.g + l.second.b < 0.3 ? darken(l.main, 0.4) : l.second,
                 f.sx + f.tw * 0.3, f.sh_y + 6, span, 1.0, false);
    }
    if (has(l, X_FEATHER_WINGS)) {
        Rgb wc = l.head == HEAD_ANGEL ? rgb8(40, 36, 52) : l.main;
        feather_wing(cr, wc, f.sx + f.tw * 0.2, f.sh_y + 6, 62 * f.H, true);
        feather_wing(cr, wc, f.sx + f.tw * 0.3, f.sh_y + 6, 66 * f.H, false);
    }
    // Cape behind the body.
    if (has(l, X_CAPE)) {
        Rgb cc = l.head == HEAD_BANDIT ? rgb8(90, 70, 50) : (l.head == HEAD_GOBLIN ? rgb8(150, 110, 70) : rgb8(140, 24, 40));
        cairo_new_path(cr);
        cairo_move_to(cr, f.sx - f.tw * 0.3, f.sh_y);
        cairo_curve_to(cr, f.sx + f.tw * 0.6, f.sh_y + 10, f.tw * 1.1, -f.torso * 0.4, f.tw * 1.2, -4);
        for (int i = 0; i < 4; i++) cairo_line_to(cr, f.tw * (1.2 - i * 0.35), i % 2 ? -10 : -2);
        cairo_line_to(cr, f.sx + f.tw * 0.1, f.hip_y);
        cairo_close_path(cr);
        shape_fill(cr, cc, f.sx, f.sh_y, f.tw, 0);
    }
    // Tail.
    if (has(l, X_TAIL)) {
        bool spade = l.head == HEAD_DEMON || l.head == HEAD_IMP;
        Rgb tc = l.head == HEAD_LIZARD ? l.main : darken(l.main, 0.1);
        tail(cr, tc, {f.tw * 0.3, f.hip_y + 4}, {f.tw * 1.4, f.hip_y + 18}, {f.tw * 1.5 + 18 * f.H, f.hip_y - 10 * f.H},
             (l.head == HEAD_LIZARD ? 7 : 3.5) * f.B, spade ? 1 : 0);
    }
}

// The far arm, and a shouldered weapon behind the body.
void humanoid_far_arm(cairo_t* cr, const Look& l, const Figure& f) {
    if (!f.robe || has(l, X_SHIELD)) {
        limb(cr, darken(f.limb_c, 0.25), f.fsh, f.arm_r, f.fel, f.arm_r * 0.85);
        limb(cr, darken(f.skin, 0.25), f.fel, f.arm_r * 0.85, f.fha, f.arm_r * 0.8);
    } else {
        // Wide sleeve.
        limb(cr, darken(f.cloth, 0.25), f.fsh, f.arm_r * 1.2, f.fel, f.arm_r * 1.5);
        limb(cr, darken(f.skin, 0.25), f.fel, f.arm_r * 0.6, f.fha, f.arm_r * 0.6);
    }
    if (f.behind) weapon(cr, l.weapon, f.nha, f.wang, f.wsize, l.accent);
}

// Legs with their feet or boots, clawed for beasts.
void humanoid_legs(cairo_t* cr, const Look& l, const Figure& f) {
    if (!f.floats && !f.robe) {
        for (int side = 1; side >= -1; side -= 2) {
            bool far = side == 1;
            Pt hp = {side * f.tw * 0.2, f.hip_y};
            Pt kn = {hp.x - 4 - (far ? -3 : 3), f.hip_y + f.leg * 0.5};
            Pt an = {hp.x + (far ? 4 : -6), -4};
            Rgb lc = far ? darken(f.limb_c, 0.25) : f.limb_c;
            Rgb sc = far ? darken(f.skin, 0.25) : f.skin;
            bool bare = l.garb == GARB_LOIN || l.garb == GARB_NONE || f.bony;
            limb(cr, bare ? sc : lc, hp, f.leg_r, kn, f.leg_r * 0.85);
            limb(cr, bare ? sc : lc, kn, f.leg_r * 0.85, an, f.leg_r * 0.75);
            if (f.bony) ball(cr, sc, kn.x, kn.y, f.leg_r * 0.9, f.leg_r * 0.9);
            // Foot or boot, clawed for beasts.
            Rgb fc = (l.garb == GARB_LEATHER || l.garb == GARB_RAGS)
                         ? (far ? darken(rgb8(90, 60, 40), 0.25) : rgb8(90, 60, 40))
                         : (l.garb == GARB_ARMOUR ? lc : sc);
            double fl = f.leg_r * 2.2, fr = f.leg_r * 0.75;
            cairo_new_path(cr);
            cairo_move_to(cr, an.x + fr * 1.1, an.y + 4);
            cairo_curve_to(cr, an.x + fr * 1.3, an.y - fr * 0.4, an.x + fr * 0.6, an.y - fr * 1.1, an.x - fr * 0.2,
                           an.y - fr * 1.0);
            cairo_curve_to(cr, an.x - fl * 0.6, an.y - fr * 0.9, an.x - fl * 1.05, an.y - fr * 0.2, an.x - fl,
                           an.y + 4);
            cairo_close_path(cr);
            shape_fill(cr, fc, an.x, an.y - fr, an.x, an.y + 4);
            if (l.head == HEAD_DEMON || l.head == HEAD_LIZARD || l.head == HEAD_HARPY ||
                l.head == HEAD_GARGOYLE || l.head == HEAD_BULL) {
                for (int c = 0; c < 2; c++) {
                    double cx0 = an.x - fl + c * 4;
                    double cl[] = {cx0, an.y + 1, cx0 - 4, an.y + 4, cx0 + 2, an.y + 4};
                    path_poly(cr, cl, 3);
                    fill_flat(cr, rgb8(240, 230, 210), g_lw * 0.6);
                }
            }
        }
    }
}

// Spine, ribs and pelvis of a skeleton.
void torso_bones(cairo_t* cr, const Figure& f) {
    // Spine, ribs and pelvis.
    cairo_move_to(cr, f.neck.x, f.neck.y);
    cairo_curve_to(cr, f.neck.x + 3, f.neck.y + f.torso * 0.4, 2, f.hip_y - f.torso * 0.3, 0, f.hip_y);
    set_rgb(cr, outline_of(f.skin));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    set_rgb(cr, f.skin);
    cairo_set_line_width(cr, 2.8);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
        double y = f.sh_y + 5 + i * 5.5, w = f.tw * (0.48 - i * 0.05);
        path_ellipse(cr, f.sx * (1 - i * 0.25) - 1, y, w, 2.8);
        set_rgb(cr, outline_of(f.skin));
        cairo_set_line_width(cr, 3.6);
        cairo_stroke_preserve(cr);
        set_rgb(cr, f.skin);
        cairo_set_line_width(cr, 1.9);
        cairo_stroke(cr);
    }
    path_ellipse(cr, 0, f.hip_y, f.tw * 0.35, 4.5);
    shape_fill(cr, f.skin, 0, f.hip_y - 4, 0, f.hip_y + 4);
    // Tattered loin rag.
    double rag[] = {-f.tw * 0.35, f.hip_y, f.tw * 0.35, f.hip_y, f.tw * 0.3, f.hip_y + 12, f.tw * 0.05, f.hip_y + 8,
                    -f.tw * 0.15, f.hip_y + 14, -f.tw * 0.35, f.hip_y + 9};
    path_poly(cr, rag, 6);
    shape_fill(cr, f.cloth, 0, f.hip_y, 0, f.hip_y + 14);
}

// A robe or cloak from the shoulders down.
void torso_robe(cairo_t* cr, const Look& l, const Figure& f) {
    // A long robe from the shoulders to the ground (or to a ragged point when floating).
    double hem_y = f.floats ? f.hip_y + 26 : -1;
    double hw = f.tw * (l.garb == GARB_CLOAK ? 0.95 : 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, f.sx - f.tw * 0.5, f.sh_y);
    cairo_curve_to(cr, f.sx - f.tw * 0.65, f.sh_y + f.torso * 0.6, -hw * 1.1, hem_y - 20, -hw, hem_y);
    int teeth = l.garb == GARB_CLOAK ? 6 : 1;
    for (int i = 1; i <= teeth; i++) {
        double t = double(i) / teeth;
        double x = -hw + 2 * hw * t;
        double y = hem_y + (teeth > 1 ? (i % 2 ? 10 : -2) * (1 - std::fabs(t - 0.5)) : 0);
        cairo_line_to(cr, x, y);
    }
    cairo_curve_to(cr, hw * 1.1, hem_y - 20, f.sx + f.tw * 0.65, f.sh_y + f.torso * 0.6, f.sx + f.tw * 0.5, f.sh_y);
    cairo_close_path(cr);
    shape_fill(cr, l.garb == GARB_CLOAK ? l.main : f.cloth, -hw, f.sh_y, hw, hem_y);
    if (l.garb == GARB_ROBE) {
        // Trim down the front and a sash.
        cairo_move_to(cr, f.sx - f.tw * 0.15, f.sh_y + 2);
        cairo_curve_to(cr, -f.tw * 0.2, f.hip_y, -f.tw * 0.25, hem_y - 10, -f.tw * 0.2, hem_y);
        set_rgb(cr, l.accent);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, -f.waist - 1, f.hip_y - 4, f.waist * 2 + 2, 4);
        shape_fill(cr, l.accent, 0, f.hip_y - 4, 0, f.hip_y);
    } else if (f.floats) {
        halo(cr, 0, hem_y + 4, f.tw, l.accent, 0.35);
    }
}

// Rounded shoulders over a chest that narrows to the waist, widened for a belly.
void torso_path(cairo_t* cr, const Figure& f, double widen) {
    double w2 = f.tw * 0.5 * widen;
    cairo_new_path(cr);
    cairo_move_to(cr, -f.hipw * widen, f.hip_y + 3);
    cairo_curve_to(cr, -f.waist * widen, f.hip_y - f.torso * 0.25, f.sx - w2 * 1.12, f.sh_y + f.torso * 0.45,
                   f.sx - w2, f.sh_y + f.torso * 0.12);
    cairo_curve_to(cr, f.sx - w2 * 0.9, f.sh_y - 4, f.sx - w2 * 0.3, f.sh_y - 5, f.sx, f.sh_y - 4);
    cairo_curve_to(cr, f.sx + w2 * 0.4, f.sh_y - 5, f.sx + w2 * 0.95, f.sh_y - 3, f.sx + w2, f.sh_y + f.torso * 0.15);
    cairo_curve_to(cr, f.sx + w2 * 1.1, f.sh_y + f.torso * 0.5, f.waist * widen, f.hip_y - f.torso * 0.25,
                   f.hipw * widen, f.hip_y + 3);
    cairo_close_path(cr);
}

// Cracks and chips in stone or ice.
void stone_cracks(cairo_t* cr, const Figure& f, int id) {
    ArtRng rng(7000 + id);
    for (int i = 0; i < 5; i++) {
        double x = rng.range(-f.tw * 0.4, f.tw * 0.4), y = rng.range(f.sh_y + 4, f.hip_y - 2);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + rng.range(-6, 6), y + rng.range(3, 8));
        cairo_line_to(cr, x + rng.range(-6, 6), y + rng.range(8, 14));
    }
    set_rgb(cr, darken(f.skin, 0.45), 0.8);
    cairo_set_line_width(cr, g_lw);
    cairo_stroke(cr);
}

// Breastplate ridge, belt and tassets.
void armour_plates(cairo_t* cr, const Look& l, const Figure& f, Rgb tc) {
    cairo_move_to(cr, f.sx - f.tw * 0.1, f.sh_y + 2);
    cairo_curve_to(cr, f.sx - f.tw * 0.2, f.sh_y + f.torso * 0.4, -f.tw * 0.1, f.hip_y - 8, -f.tw * 0.05, f.hip_y - 3);
    set_rgb(cr, l.accent);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    for (int i = 0; i < 3; i++) {
        double x0 = -f.hipw + i * f.hipw * 0.7;
        double pts[] = {x0, f.hip_y, x0 + f.hipw * 0.65, f.hip_y, x0 + f.hipw * 0.6, f.hip_y + 12, x0 + 2, f.hip_y + 12};
        path_poly(cr, pts, 4);
        shape_fill(cr, darken(tc, 0.1), x0, f.hip_y, x0 + 10, f.hip_y + 12);
    }
    cairo_rectangle(cr, -f.hipw, f.hip_y - 4, f.hipw * 2, 5);
    shape_fill(cr, l.accent, 0, f.hip_y - 4, 0, f.hip_y + 1);
}

// A jagged kilt and belt, with a strap across the chest for leather.
void leather_kilt(cairo_t* cr, const Look& l, const Figure& f) {
    double hem = l.garb == GARB_RAGS ? 14 : 9;
    cairo_new_path(cr);
    cairo_move_to(cr, -f.hipw - 1, f.hip_y - 3);
    for (int i = 0; i <= 6; i++) {
        double x = -f.hipw - 1 + (2 * f.hipw + 2) * i / 6.0;
        cairo_line_to(cr, x, f.hip_y + (i % 2 ? hem : hem * 0.5));
    }
    cairo_line_to(cr, f.hipw + 1, f.hip_y - 3);
    cairo_close_path(cr);
    shape_fill(cr, f.cloth, 0, f.hip_y, 0, f.hip_y + hem);
    cairo_rectangle(cr, -f.hipw, f.hip_y - 5, f.hipw * 2, 4);
    shape_fill(cr, darken(f.cloth, 0.3), 0, f.hip_y - 5, 0, f.hip_y - 1);
    if (l.garb == GARB_LEATHER) {
        cairo_move_to(cr, f.sx - f.tw * 0.45, f.sh_y + 2);
        cairo_line_to(cr, f.tw * 0.3, f.hip_y - 5);
        set_rgb(cr, darken(f.cloth, 0.35));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A loincloth under a belt.
void loincloth(cairo_t* cr, const Figure& f) {
    double pts[] = {-f.hipw, f.hip_y - 2, f.hipw, f.hip_y - 2, f.hipw * 0.5, f.hip_y + 8, -f.hipw * 0.1, f.hip_y + 18,
                    -f.hipw * 0.7, f.hip_y + 8};
    path_poly(cr, pts, 5);
    shape_fill(cr, f.cloth, 0, f.hip_y, 0, f.hip_y + 18);
    cairo_rectangle(cr, -f.hipw, f.hip_y - 5, f.hipw * 2, 4);
    shape_fill(cr, darken(f.cloth, 0.3), 0, f.hip_y - 5, 0, f.hip_y - 1);
}

// A torso in skin, stone, armour, leather, rags or a loincloth.
void torso_clothed(cairo_t* cr, const Look& l, const Figure& f, int id) {
    bool belly = has(l, X_BELLY);
    Rgb tc = l.garb == GARB_NONE || l.garb == GARB_LOIN ? f.skin
             : l.garb == GARB_STONE                    ? f.skin
             : l.garb == GARB_ARMOUR                   ? (l.head == HEAD_SKULL ? f.cloth : (l.head == HEAD_HELM ? l.main : l.second))
                                                       : f.cloth;
    if (l.head == HEAD_ANGEL) tc = l.second;
    torso_path(cr, f, belly ? 1.15 : 1.0);
    shape_fill(cr, tc, f.sx - f.tw * 0.5, f.sh_y, f.tw * 0.5, f.hip_y);
    if (belly) {
        path_ellipse(cr, -f.tw * 0.12, f.hip_y - f.torso * 0.28, f.tw * 0.42, f.torso * 0.3);
        shape_fill(cr, lighten(f.skin, 0.12), -f.tw * 0.4, f.hip_y - f.torso * 0.5, f.tw * 0.2, f.hip_y);
    }
    if (l.garb == GARB_NONE || l.garb == GARB_LOIN || l.garb == GARB_STONE) {
        // Muscle lines.
        cairo_move_to(cr, f.sx - f.tw * 0.35, f.sh_y + f.torso * 0.3);
        cairo_curve_to(cr, f.sx - f.tw * 0.1, f.sh_y + f.torso * 0.42, f.sx + f.tw * 0.05, f.sh_y + f.torso * 0.35,
                       f.sx + f.tw * 0.1, f.sh_y + f.torso * 0.25);
        set_rgb(cr, darken(f.skin, 0.35), 0.7);
        cairo_set_line_width(cr, g_lw);
        cairo_stroke(cr);
    }
    if (l.garb == GARB_STONE) stone_cracks(cr, f, id);
    if (l.garb == GARB_ARMOUR) armour_plates(cr, l, f, tc);
    if (l.garb == GARB_LEATHER || l.garb == GARB_RAGS) leather_kilt(cr, l, f);
    if (l.garb == GARB_LOIN) loincloth(cr, f);
}

void humanoid_torso(cairo_t* cr, const Look& l, const Figure& f, int id) {
    switch (l.garb) {
    case GARB_BONES: torso_bones(cr, f); break;
    case GARB_ROBE:
    case GARB_CLOAK: torso_robe(cr, l, f); break;
    default: torso_clothed(cr, l, f, id); break;
    }
}

// Shoulder pads, frost crystals and glowing cracks over the torso.
void humanoid_trim(cairo_t* cr, const Look& l, const Figure& f) {
    // Shoulder pads.
    if (l.garb == GARB_ARMOUR || l.head == HEAD_GOLEM) {
        Rgb pc = l.garb == GARB_ARMOUR ? (l.head == HEAD_ANGEL ? l.accent : darken(l.head == HEAD_HELM ? l.main : l.second, -0.0)) : f.skin;
        ball(cr, lighten(pc, 0.1), f.sx - f.tw * 0.45, f.sh_y + 4, f.tw * 0.28, f.tw * 0.22);
        if (has(l, X_SPIKES)) crystals(cr, f.sx - f.tw * 0.45, f.sh_y, f.tw * 0.5, 60, 3, lighten(f.skin, 0.3));
    }
    if (has(l, X_FROST) && l.head == HEAD_GOLEM) crystals(cr, f.sx + f.tw * 0.3, f.sh_y, f.tw * 0.6, 80, 4, lighten(f.skin, 0.35));
    if (has(l, X_GLOW_CRACKS)) {
        halo(cr, -f.tw * 0.05, f.sh_y + f.torso * 0.45, f.tw * 0.5, l.eye, 0.8);
        ball(cr, lighten(l.eye, 0.3), -f.tw * 0.05, f.sh_y + f.torso * 0.45, f.tw * 0.12, f.tw * 0.12);
        // Rivets.
        for (int i = 0; i < 4; i++) {
            path_ellipse(cr, -f.tw * 0.35 + i * f.tw * 0.22, f.hip_y - 7, 1.4, 1.4);
            set_rgb(cr, lighten(f.skin, 0.4));
            cairo_fill(cr);
        }
    }
}

// The head and a crown on it.
void humanoid_head(cairo_t* cr, const Look& l, const Figure& f) {
    head(cr, l, f.head_c.x, f.head_c.y, f.head_r);
    if (has(l, X_CROWN) && l.head != HEAD_DEMON) {
        double cw = f.head_r * 0.8, cy = f.head_c.y - f.head_r * 0.75;
        double pts[] = {f.head_c.x - cw, cy + 3, f.head_c.x - cw, cy - 5, f.head_c.x - cw * 0.5, cy - 1,
                        f.head_c.x, cy - 7, f.head_c.x + cw * 0.5, cy - 1, f.head_c.x + cw, cy - 5,
                        f.head_c.x + cw, cy + 3};
        path_poly(cr, pts, 7);
        shape_fill(cr, l.accent, f.head_c.x - cw, cy - 7, f.head_c.x + cw, cy + 3);
    }
}

// A shield on the far arm, in front of the body.
void humanoid_shield(cairo_t* cr, const Look& l, const Figure& f) {
    if (has(l, X_SHIELD)) {
        double r = 15 * f.H;
        Pt c = {f.fha.x - 2, f.fha.y};
        if (l.head == HEAD_SKULL) {
            path_ellipse(cr, c.x, c.y, r * 0.8, r);
            shape_fill(cr, rgb8(120, 90, 60), c.x - r, c.y - r, c.x + r, c.y + r);
            path_ellipse(cr, c.x, c.y, r * 0.25, r * 0.3);
            shape_fill(cr, rgb8(170, 170, 180), c.x - 3, c.y - 3, c.x + 3, c.y + 3);
        } else {
            cairo_new_path(cr);
            cairo_move_to(cr, c.x - r * 0.7, c.y - r);
            cairo_line_to(cr, c.x + r * 0.7, c.y - r);
            cairo_curve_to(cr, c.x + r * 0.7, c.y + r * 0.3, c.x + r * 0.3, c.y + r * 0.8, c.x, c.y + r * 1.1);
            cairo_curve_to(cr, c.x - r * 0.3, c.y + r * 0.8, c.x - r * 0.7, c.y + r * 0.3, c.x - r * 0.7, c.y - r);
            cairo_close_path(cr);
            shape_fill(cr, l.head == HEAD_LIZARD ? rgb8(150, 110, 60) : l.second, c.x - r, c.y - r, c.x + r, c.y + r);
            cairo_move_to(cr, c.x, c.y - r * 0.8);
            cairo_line_to(cr, c.x, c.y + r * 0.8);
            set_rgb(cr, l.accent);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

// The near arm, its weapon and the hands: fists, claws or a grip.
void humanoid_near_arm(cairo_t* cr, const Look& l, const Figure& f) {
    if (f.robe && !f.bony) {
        limb(cr, l.garb == GARB_CLOAK ? l.main : f.cloth, f.nsh, f.arm_r * 1.2, f.nel, f.arm_r * 1.5);
        Rgb hand = l.head == HEAD_HOOD && l.garb == GARB_CLOAK ? rgb8(40, 36, 48) : f.skin;
        if (l.head == HEAD_HOOD && l.weapon == WEAPON_SCYTHE) hand = rgb8(220, 214, 196);
        limb(cr, hand, f.nel, f.arm_r * 0.55, f.nha, f.arm_r * 0.5);
    } else {
        limb(cr, f.limb_c, f.nsh, f.arm_r, f.nel, f.arm_r * 0.85);
        limb(cr, l.garb == GARB_ARMOUR ? f.limb_c : f.skin, f.nel, f.arm_r * 0.85, f.nha, f.arm_r * 0.8);
        if (l.garb == GARB_ARMOUR || l.head == HEAD_GOLEM || has(l, X_CROWN))
            ball(cr, lighten(l.garb == GARB_ARMOUR ? (l.head == HEAD_HELM ? l.main : l.second) : f.skin, 0.15),
                 f.nsh.x, f.nsh.y, f.arm_r * 1.3, f.arm_r * 1.1);
    }
    if (!f.behind) weapon(cr, l.weapon, f.nha, f.wang, f.wsize, l.accent);
    // Hands: fists, claws or a grip.
    double hr = l.weapon == WEAPON_FISTS ? f.arm_r * 1.5 : f.arm_r * 0.75;
    Rgb hc = l.garb == GARB_ARMOUR && l.head != HEAD_SKULL ? f.limb_c : f.skin;
    if (l.head == HEAD_HOOD && l.garb == GARB_CLOAK && l.weapon != WEAPON_SCYTHE) hc = rgb8(60, 56, 70);
    if (l.head == HEAD_HOOD && l.weapon == WEAPON_SCYTHE) hc = rgb8(220, 214, 196);
    ball(cr, hc, f.nha.x, f.nha.y, hr, hr);
    if (l.weapon == WEAPON_CLAWS) {
        for (Pt h : {f.nha, f.fha}) {
            for (int c = 0; c < 3; c++) {
                double a = deg(-150 + c * 30);
                double cl[] = {h.x + std::cos(a + 0.3) * hr * 0.6, h.y + std::sin(a + 0.3) * hr * 0.6,
                               h.x + std::cos(a) * hr * 2.4, h.y + std::sin(a) * hr * 2.4 + 3,
                               h.x + std::cos(a - 0.3) * hr * 0.6, h.y + std::sin(a - 0.3) * hr * 0.6};
                path_poly(cr, cl, 3);
                fill_flat(cr, rgb8(235, 225, 205), g_lw * 0.6);
            }
        }
    }
}

// Sparks from the hand and fire along a burning blade.
void humanoid_hand_effects(cairo_t* cr, const Look& l, const Figure& f, int id) {
    if (has(l, X_SPARK)) {
        sparks(cr, f.nha.x, f.nha.y, 16 * f.H, l.head == HEAD_HARPY ? rgb8(255, 250, 120) : rgb8(150, 200, 255), 5, 100 + id);
    }
    if (has(l, X_FLAME) && l.garb == GARB_ARMOUR) {
        // A burning blade: fire glowing along its length.
        double a = deg(f.wang);
        Pt b0 = {f.nha.x + std::sin(a) * 10 * f.wsize, f.nha.y - std::cos(a) * 10 * f.wsize};
        Pt b1 = {f.nha.x + std::sin(a) * 64 * f.wsize, f.nha.y - std::cos(a) * 64 * f.wsize};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        double widths[] = {12, 7, 3};
        Rgb cols[] = {rgb8(255, 90, 20), rgb8(255, 170, 50), rgb8(255, 240, 170)};
        double alphas[] = {0.35, 0.55, 0.8};
        for (int i = 0; i < 3; i++) {
            cairo_move_to(cr, b0.x, b0.y);
            cairo_line_to(cr, b1.x, b1.y);
            set_rgb(cr, cols[i], alphas[i]);
            cairo_set_line_width(cr, widths[i] * f.wsize);
            cairo_stroke(cr);
        }
        halo(cr, b1.x, b1.y, 14 * f.wsize, rgb8(255, 150, 40), 0.6);
    }
}

void draw_humanoid(cairo_t* cr, const Look& l, int id) {
    const Figure f = humanoid_figure(l);
    humanoid_back(cr, l, f);
    humanoid_far_arm(cr, l, f);
    humanoid_legs(cr, l, f);
    humanoid_torso(cr, l, f, id);
    humanoid_trim(cr, l, f);
    humanoid_head(cr, l, f);
    humanoid_shield(cr, l, f);
    humanoid_near_arm(cr, l, f);
    humanoid_hand_effects(cr, l, f, id);
}

// A round blob: body, shine, face. Lava slimes carry glowing cracks.
void draw_slime(cairo_t* cr, const Look& l, int id) {
    double w = 46 * l.bulk, h = 36;
    cairo_new_path(cr);
    cairo_move_to(cr, -w, -2);
    cairo_curve_to(cr, -w * 1.05, -h * 0.7, -w * 0.45, -h * 1.1, w * 0.05, -h * 1.05);
    cairo_curve_to(cr, w * 0.25, -h * 1.35, w * 0.4, -h * 1.2, w * 0.3, -h * 1.0);
    cairo_curve_to(cr, w * 0.8, -h * 0.85, w * 1.05, -h * 0.5, w, -2);
    cairo_curve_to(cr, w * 0.5, 2, -w * 0.5, 2, -w, -2);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(-w * 0.35, -h * 0.75, 2, 0, -h * 0.5, w * 1.2);
    Rgb hi = lighten(l.main, 0.45), lo = darken(l.main, 0.35);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 0.45, l.main.r, l.main.g, l.main.b);
    cairo_pattern_add_color_stop_rgb(p, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_rgb(cr, outline_of(l.main));
    cairo_set_line_width(cr, g_lw * 1.2);
    cairo_stroke(cr);
    if (has(l, X_GLOW_CRACKS)) {
        ArtRng rng(8000 + id);
        for (int i = 0; i < 7; i++) {
            // Kept off the face on the front half.
            double x = rng.range(w * 0.05, w * 0.85), y = rng.range(-h * 0.85, -6);
            if (i % 3 == 2) x = rng.range(-w * 0.85, -w * 0.3), y = rng.range(-h * 0.15, -4);
            cairo_move_to(cr, x, y);
            for (int k = 0; k < 3; k++) cairo_rel_line_to(cr, rng.range(-8, 8), rng.range(-5, 5));
        }
        set_rgb(cr, {1, 0.55, 0.1}, 0.6);
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        set_rgb(cr, {1, 0.9, 0.4});
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        flames(cr, w * 0.1, -h * 1.0, 14, 16, 3, 900 + id);
    } else {
        // Glossy highlights.
        path_ellipse(cr, -w * 0.45, -h * 0.7, w * 0.16, h * 0.1, deg(-30));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
        path_ellipse(cr, -w * 0.22, -h * 0.86, w * 0.05, h * 0.05);
        cairo_fill(cr);
    }
    double er = has(l, X_GLOW_CRACKS) ? 7.5 : 5.5;
    eye(cr, -w * 0.5, -h * 0.42, er * 0.8, l.eye, has(l, X_GLOW_CRACKS) ? 2 : 0);
    eye(cr, -w * 0.12, -h * 0.45, er * 0.8, l.eye, has(l, X_GLOW_CRACKS) ? 2 : 0);
    cairo_move_to(cr, -w * 0.45, -h * 0.2);
    cairo_curve_to(cr, -w * 0.35, -h * 0.08, -w * 0.2, -h * 0.08, -w * 0.12, -h * 0.2);
    set_rgb(cr, outline_of(l.main));
    cairo_set_line_width(cr, g_lw * 1.2);
    cairo_stroke(cr);
    if (has(l, X_FROST)) {
        // A cold droplet on its crown.
        path_ellipse(cr, w * 0.55, -h * 0.9, 4, 5.5);
        shape_fill(cr, lighten(l.main, 0.4), w * 0.5, -h, w * 0.6, -h * 0.8);
    }
}

// A bat: furry body, huge wings, ears and fangs.
void draw_bat(cairo_t* cr, const Look& l, int) {
    bat_wing(cr, l.main, 2, -40, 46, 0.7, false);
    bat_wing(cr, darken(l.main, 0.1), -2, -40, 46, 0.7, true);
    double ear1[] = {-10, -50, -14, -66, -3, -54};
    double ear2[] = {-2, -52, 2, -67, 6, -52};
    path_poly(cr, ear2, 3);
    shape_fill(cr, darken(l.main, 0.2), -2, -66, 6, -52);
    path_poly(cr, ear1, 3);
    shape_fill(cr, l.main, -14, -66, -3, -52);
    ball(cr, l.main, -2, -38, 15, 16);
    path_ellipse(cr, -5, -32, 8, 9);
    shape_fill(cr, l.second, -10, -40, 0, -24);
    eye(cr, -10, -44, 3.5, l.eye, 1);
    eye(cr, -1, -45, 3.2, l.eye, 1);
    fangs(cr, -11, -3, -35, 2, 5);
    // Little feet hanging below.
    limb(cr, darken(l.main, 0.3), {-5, -24}, 1.5, {-6, -14}, 1.2);
    limb(cr, darken(l.main, 0.3), {2, -24}, 1.5, {3, -14}, 1.2);
}

// Four-legged beasts: rats, rabbits, boars, wolves, lions and the behemoth.
// The frame of a four-legged beast, worked out once from its look: proportions, colours, legs
// and where its head sits.
struct Beast {
    double B, L, S;
    bool rabbit, sal;
    double body_len, body_h, leg, by;
    Rgb m, far;
    double lr;
    Pt hc;
    double hr;
};

Beast beast_frame(const Look& l) {
    double B = l.bulk, L = l.limbs, S = l.height;
    bool rabbit = l.head == HEAD_RABBIT, sal = l.head == HEAD_SALAMANDER;
    double body_len = (rabbit ? 26 : sal ? 58 : l.head == HEAD_RAT ? 36 : 46) * S;
    double body_h = (rabbit ? 26 : sal ? 18 : 20) * B * S;
    double leg = (rabbit ? 12 : sal ? 34 : 28) * L * S;
    double by = -leg - body_h * 0.55;  // body centre
    Rgb m = l.main, far = darken(l.main, 0.25);
    double lr = (sal ? 5 : 6) * B * S * (rabbit ? 1.2 : 1.0);
    Pt hc = {-body_len * 0.95, by - body_h * (rabbit ? 0.9 : 0.55)};
    double hr = (l.head == HEAD_BEHEMOTH ? 17 : l.head == HEAD_LION ? 16 : rabbit ? 15 : sal ? 11 : l.head == HEAD_RAT ? 11 : 13) * S * (B > 1.2 ? 1.1 : 1.0);
    return Beast{B, L, S, rabbit, sal, body_len, body_h, leg, by, m, far, lr, hc, hr};
}

// Bat wings behind the body.
void beast_wings(cairo_t* cr, const Look& l, const Beast& f) {
    if (has(l, X_BAT_WINGS)) {
        bat_wing(cr, darken(rgb8(120, 60, 50), 0.1), f.body_len * 0.05, f.by - f.body_h * 0.6, 60 * f.S, 1.0, true);
        bat_wing(cr, rgb8(140, 70, 56), f.body_len * 0.15, f.by - f.body_h * 0.6, 64 * f.S, 1.0, false);
    }
}

// A snake, flame, puff, bare or bushy tail.
void beast_tail(cairo_t* cr, const Look& l, const Beast& f) {
    Pt tail0 = {f.body_len * 0.9, f.by - f.body_h * 0.2};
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
    Pt knee = {x + (front ? -3 : 5) * f.S, f.by + f.body_h * 0.5 + f.leg * 0.45};
    Pt paw = {x + (front ? -4 : 1) * f.S, -3};
    if (f.sal) knee = {x - 8 * f.S, -f.leg * 0.4}, paw = {x - 12 * f.S, -3};
    limb(cr, c, top, f.lr * 1.3, knee, f.lr * 0.8);
    limb(cr, c, knee, f.lr * 0.8, paw, f.lr * 0.7);
    path_ellipse(cr, paw.x - f.lr * 0.5, paw.y + 0.5, f.lr * 1.1, f.lr * 0.6);
    shape_fill(cr, l.head == HEAD_BOAR ? rgb8(60, 40, 30) : darken(c, 0.15), paw.x - f.lr, paw.y - 2, paw.x + f.lr, paw.y + 3);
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
    path_ellipse(cr, -f.body_len * 0.1, f.by + f.body_h * 0.45, f.body_len * 0.7, f.body_h * 0.45);
    set_rgb(cr, l.second, 0.55);
    cairo_fill(cr);
    // Back spikes, bristles, frost crystals.
    if (has(l, X_SPIKES)) {
        int n = 6;
        for (int i = 0; i < n; i++) {
            double t = (i + 0.5) / n;
            double x = -f.body_len * 0.7 + t * f.body_len * 1.4;
            double y = f.by - f.body_h * std::sqrt(std::max(0.0, 1 - std::pow(x / f.body_len, 2))) + 2;
            if (has(l, X_FROST)) {
                crystals(cr, x, y, 12 * f.S * (1 - std::fabs(t - 0.4)), 20, 1, rgb8(180, 230, 255));
            } else if (has(l, X_FLAME) && !f.sal) {
                // fire along the back handled f.by the mane
            } else {
                double pts[] = {x - 4 * f.S, y + 2, x + 2 * f.S, y - 12 * f.S * (1 - std::fabs(t - 0.45)), x + 5 * f.S, y + 2};
                path_poly(cr, pts, 3);
                shape_fill(cr, l.head == HEAD_SALAMANDER ? rgb8(255, 200, 60) : l.accent, x - 4, y - 10, x + 4, y);
            }
        }
    }
    if (has(l, X_FLAME) && f.sal) flames(cr, 0, f.by - f.body_h * 0.7, 16 * f.S, f.body_len * 1.2, 6, 1200 + id);
}

// A mane of tufts, burning for hellhounds.
void beast_mane(cairo_t* cr, const Look& l, const Beast& f, int id) {
    if (has(l, X_MANE)) {
        ArtRng rng(1300 + id);
        Rgb mc = has(l, X_FLAME) ? rgb8(255, 110, 30) : (l.head == HEAD_LION ? l.second : darken(f.m, 0.3));
        for (int i = 0; i < 14; i++) {
            double a = deg(-200 + i * 18), rr = f.hr * rng.range(1.4, 1.9);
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
    if (!f.sal) {
        double ear[] = {f.hc.x + f.hr * 0.1, f.hc.y - f.hr * 0.6, f.hc.x + f.hr * (wolf ? 0.3 : 0.5), f.hc.y - f.hr * (wolf ? 1.9 : 1.5),
                        f.hc.x + f.hr * 0.9, f.hc.y - f.hr * 0.4};
        path_poly(cr, ear, 3);
        shape_fill(cr, l.head == HEAD_RAT ? l.accent : f.m, f.hc.x, f.hc.y - f.hr * 1.6, f.hc.x + f.hr, f.hc.y);
    }
    ball(cr, f.m, f.hc.x, f.hc.y, f.hr, f.hr * 0.85);
    double snout[] = {f.hc.x - f.hr * 0.4, f.hc.y - f.hr * 0.55, f.hc.x - f.hr * 2.0, f.hc.y + f.hr * 0.05, f.hc.x - f.hr * 1.9,
                      f.hc.y + f.hr * 0.5, f.hc.x - f.hr * 0.3, f.hc.y + f.hr * 0.75};
    path_poly(cr, snout, 4);
    shape_fill(cr, f.m, f.hc.x - f.hr, f.hc.y - f.hr * 0.5, f.hc.x - f.hr, f.hc.y + f.hr * 0.7);
    path_ellipse(cr, f.hc.x - f.hr * 1.95, f.hc.y + f.hr * 0.1, f.hr * 0.2, f.hr * 0.16);
    set_rgb(cr, l.head == HEAD_RAT ? l.accent : rgb8(30, 24, 30));
    cairo_fill(cr);
    if (!f.sal) fangs(cr, f.hc.x - f.hr * 1.8, f.hc.x - f.hr * 0.9, f.hc.y + f.hr * 0.45, 3, f.hr * 0.28);
    eye(cr, f.hc.x - f.hr * 0.45, f.hc.y - f.hr * 0.25, f.hr * 0.2, l.eye, wolf || f.sal ? 1 : 0);
    if (l.head == HEAD_RAT) {
        for (int k = 0; k < 3; k++) {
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
    horn(cr, l.accent, f.hc.x - f.hr * 1.2, f.hc.y + f.hr * 0.8, f.hr * 0.9, -30, 60, f.hr * 0.3);
    eye(cr, f.hc.x - f.hr * 0.5, f.hc.y - f.hr * 0.2, f.hr * 0.18, l.eye, 1);
}

// Lion and behemoth heads: a broad muzzle, fangs and great horns.
void beast_head_lion(cairo_t* cr, const Look& l, const Beast& f) {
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
    if (beh) fangs(cr, f.hc.x - f.hr * 1.3, f.hc.x - f.hr * 0.9, f.hc.y + f.hr * 0.65, 1, f.hr * 0.7, true);
    eye(cr, f.hc.x - f.hr * 0.5, f.hc.y - f.hr * 0.25, f.hr * 0.2, l.eye, 1);
    if (has(l, X_BIG_HORNS)) {
        horn(cr, beh ? lighten(l.accent, 0.1) : rgb8(220, 210, 190), f.hc.x - f.hr * 0.1, f.hc.y - f.hr * 0.7, f.hr * (beh ? 2.1 : 1.6), -20, beh ? -140 : -110, f.hr * 0.6);
    }
}

void draw_beast(cairo_t* cr, const Look& l, int id) {
    const Beast f = beast_frame(l);
    beast_wings(cr, l, f);
    beast_tail(cr, l, f);
    beast_leg(cr, l, f, -f.body_len * 0.45, true, true);
    beast_leg(cr, l, f, f.body_len * 0.55, true, false);
    beast_body(cr, l, f, id);
    beast_leg(cr, l, f, -f.body_len * 0.6, false, true);
    beast_leg(cr, l, f, f.body_len * 0.45, false, false);
    beast_mane(cr, l, f, id);
    limb(cr, f.m, {-f.body_len * 0.55, f.by - f.body_h * 0.2}, f.body_h * 0.7, {f.hc.x + f.hr * 0.3, f.hc.y}, f.hr * 0.8);
    switch (l.head) {
    case HEAD_RAT:
    case HEAD_WOLF:
    case HEAD_SALAMANDER: beast_head_canine(cr, l, f); break;
    case HEAD_RABBIT: beast_head_rabbit(cr, l, f); break;
    case HEAD_BOAR: beast_head_boar(cr, l, f); break;
    case HEAD_LION:
    case HEAD_BEHEMOTH: beast_head_lion(cr, l, f); break;
    default: break;
    }
    if (f.sal) {
        // A low frill of flame along the salamander's throat.
        halo(cr, f.hc.x, f.hc.y, f.hr * 2, rgb8(255, 140, 40), 0.3);
    }
}

// Floating spirits: a fire wisp, a sheeted ghost.
void draw_wisp(cairo_t* cr, const Look& l, int) {
    if (has(l, X_FLAME)) {
        // A living flame: a teardrop of fire with licking tips and a face in its hot heart.
        halo(cr, 0, -34, 40, l.main, 0.5);
        auto body = [&](double k) {
            cairo_new_path(cr);
            cairo_move_to(cr, -18 * k, -26);
            cairo_curve_to(cr, -20 * k, -44 * k - 8, -10 * k, -52 * k - 6, -12 * k, -70 * k);
            cairo_curve_to(cr, -2 * k, -60 * k, 2 * k, -56 * k, 4 * k, -74 * k - 2);
            cairo_curve_to(cr, 10 * k, -60 * k, 16 * k, -52 * k, 20 * k, -62 * k);
            cairo_curve_to(cr, 24 * k, -44 * k, 20 * k, -34, 18 * k, -26);
            cairo_arc(cr, 0, -26, 18 * k, 0, CHAR_PI);
            cairo_close_path(cr);
        };
        body(1.0);
        set_rgb(cr, outline_of(l.accent));
        cairo_set_line_width(cr, g_lw * 1.4);
        cairo_stroke_preserve(cr);
        cairo_pattern_t* p = cairo_pattern_create_radial(0, -24, 2, 0, -36, 46);
        cairo_pattern_add_color_stop_rgb(p, 0, 1, 0.98, 0.8);
        cairo_pattern_add_color_stop_rgb(p, 0.35, l.second.r, l.second.g, l.second.b);
        cairo_pattern_add_color_stop_rgb(p, 0.7, l.main.r, l.main.g, l.main.b);
        cairo_pattern_add_color_stop_rgb(p, 1, l.accent.r, l.accent.g, l.accent.b);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        body(0.6);
        cairo_translate(cr, 0, -10);
        set_rgb(cr, {1, 0.95, 0.7}, 0.55);
        cairo_fill(cr);
        cairo_translate(cr, 0, 10);
        eye(cr, -8, -28, 4, darken(l.accent, 0.5), 0);
        eye(cr, 3, -29, 3.6, darken(l.accent, 0.5), 0);
        cairo_new_path(cr);
        cairo_arc(cr, -3, -20, 3.5, deg(20), deg(160));
        set_rgb(cr, darken(l.accent, 0.5));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        // Sparks drifting off.
        static const double EMBERS[][3] = {{-24, -58, 2.2}, {22, -74, 1.8}, {28, -40, 2.0}, {-28, -36, 1.6}};
        for (const auto& e : EMBERS) {
            halo(cr, e[0], e[1], e[2] * 3, l.main, 0.7);
            path_ellipse(cr, e[0], e[1], e[2], e[2]);
            set_rgb(cr, l.second);
            cairo_fill(cr);
        }
        return;
    }
    // A sheeted ghost with a wavy tail and ghostly arms.
    halo(cr, 0, -44, 46, l.main, 0.35);
    cairo_new_path(cr);
    cairo_move_to(cr, -22, -50);
    cairo_curve_to(cr, -22, -78, 18, -80, 20, -52);
    cairo_curve_to(cr, 24, -30, 30, -18, 40, -4);
    cairo_curve_to(cr, 28, -8, 24, -14, 16, -8);
    cairo_curve_to(cr, 10, -16, 4, -14, 0, -6);
    cairo_curve_to(cr, -6, -14, -12, -18, -18, -12);
    cairo_curve_to(cr, -22, -24, -22, -36, -22, -50);
    cairo_close_path(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -80, 0, -4);
    cairo_pattern_add_color_stop_rgba(p, 0, l.second.r, l.second.g, l.second.b, 0.97);
    cairo_pattern_add_color_stop_rgba(p, 0.6, l.main.r, l.main.g, l.main.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, l.main.r, l.main.g, l.main.b, 0.35);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    set_rgb(cr, l.accent, 0.8);
    cairo_set_line_width(cr, g_lw * 1.2);
    cairo_stroke(cr);
    // Arms reaching forward.
    cairo_new_path(cr);
    cairo_move_to(cr, -17, -48);
    cairo_curve_to(cr, -26, -46, -32, -40, -33, -30);
    cairo_curve_to(cr, -30, -27, -27, -29, -26, -31);
    cairo_curve_to(cr, -24, -27, -21, -28, -20, -32);
    cairo_curve_to(cr, -19, -36, -18, -38, -17, -40);
    cairo_close_path(cr);
    shape_fill(cr, l.main, -33, -48, -17, -28);
    // Hollow eyes and a wailing mouth.
    path_ellipse(cr, -12, -58, 4, 5.5);
    path_ellipse(cr, 0, -59, 3.5, 5);
    path_ellipse(cr, -6, -47, 3.5, 4.5);
    set_rgb(cr, l.eye);
    cairo_fill(cr);
}

// A mushroom imp: spotted cap, stubby body, little arms and feet.
void draw_mushroom(cairo_t* cr, const Look& l, int) {
    Rgb stem = l.second;
    limb(cr, darken(stem, 0.2), {4, -14}, 5, {6, -3}, 5);
    limb(cr, stem, {-6, -14}, 5, {-8, -3}, 5);
    path_ellipse(cr, -9, -2, 7, 3.5);
    shape_fill(cr, rgb8(120, 80, 50), -16, -5, -2, 1);
    path_ellipse(cr, 7, -2, 7, 3.5);
    shape_fill(cr, darken(rgb8(120, 80, 50), 0.2), 0, -5, 14, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -12);
    cairo_curve_to(cr, -18, -30, -14, -42, -10, -48);
    cairo_line_to(cr, 12, -48);
    cairo_curve_to(cr, 16, -40, 18, -26, 14, -12);
    cairo_curve_to(cr, 6, -8, -6, -8, -14, -12);
    cairo_close_path(cr);
    shape_fill(cr, stem, -16, -48, 16, -10);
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
    static const double SPOTS[][3] = {{-22, -58, 6}, {0, -68, 7}, {20, -56, 5}, {-6, -50, 4}, {30, -48, 3.5}, {-32, -48, 3.5}};
    for (const auto& s : SPOTS) {
        path_ellipse(cr, s[0], s[1], s[2], s[2] * 0.8);
        set_rgb(cr, l.accent, 0.92);
        cairo_fill(cr);
    }
}

// A giant spider: eight jointed legs, round abdomen with a mark, many eyes.
void draw_spider(cairo_t* cr, const Look& l, int) {
    auto legs = [&](bool far) {
        for (int i = 0; i < 4; i++) {
            double bx = -14 + i * 8 + (far ? 4 : 0), by = -34;
            double spread = (i - 1.5) * 22;
            Pt knee = {bx + spread * 0.8 - 6, by - 26 + std::fabs(i - 1.5) * 5};
            Pt foot = {bx + spread * 1.6 - 8, -2};
            Rgb c = far ? darken(l.main, 0.3) : l.main;
            limb(cr, c, {bx, by}, 3.5, knee, 3);
            limb(cr, c, knee, 3, foot, 1.6);
            path_ellipse(cr, knee.x, knee.y, 3.4, 3.4);
            set_rgb(cr, l.accent, 0.8);
            cairo_fill(cr);
        }
    };
    legs(true);
    ball(cr, l.main, 26, -40, 28, 22);
    // Hourglass mark and stripes.
    double mark[] = {22, -56, 34, -56, 28, -46, 34, -36, 22, -36, 28, -46};
    path_poly(cr, mark, 6);
    fill_flat(cr, l.accent, g_lw * 0.6);
    legs(false);
    ball(cr, l.second, -14, -34, 15, 12);
    // Eyes in a cluster and fangs.
    static const double EYES[][3] = {{-24, -38, 3}, {-17, -41, 3.4}, {-27, -33, 2}, {-21, -34, 2.2}, {-12, -38, 2}};
    for (const auto& e : EYES) eye(cr, e[0], e[1], e[2], l.eye, 1);
    for (double k = 0; k < 2; k++) {
        double f[] = {-26 + k * 6, -27, -30 + k * 6, -15, -22 + k * 6, -25};
        path_poly(cr, f, 3);
        fill_flat(cr, rgb8(230, 220, 200), g_lw * 0.6);
    }
}

// A mimic: a treasure chest whose lid is a mouth.
void draw_mimic(cairo_t* cr, const Look& l, int) {
    double w = 44, h = 30;
    // Lower box.
    cairo_rectangle(cr, -w, -h, 2 * w, h);
    shape_fill(cr, l.main, -w, -h, w, 0);
    for (int i = -1; i <= 1; i += 2) {
        cairo_rectangle(cr, i * w * 0.55 - 4, -h, 8, h);
        shape_fill(cr, l.second, i * w * 0.55 - 4, -h, i * w * 0.55 + 4, 0);
    }
    // Gaping mouth inside.
    // The dark maw between box and lid (the lid opens about its back hinge).
    double lid_x = w - 2 * w * std::cos(deg(38)), lid_y = -h - 2 * w * std::sin(deg(38));
    cairo_new_path(cr);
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
    feather_wing(cr, darken(l.main, 0.15), 0, -60, 66, true);
    // Tail feathers.
    for (int i = 0; i < 4; i++) {
        double a = deg(100 + i * 12);
        double pts[] = {14, -40, 14 + std::sin(a) * 46 + 6, -40 - std::cos(a) * 46, 14 + std::sin(a) * 46 - 2, -40 - std::cos(a) * 46 + 8};
        path_poly(cr, pts, 3);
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
    for (double i = 0; i < 4; i++) {
        double bx = -22 + i * 6;
        double pts[] = {bx, -80, bx + 6 + i * 2, -98 + i * 4, bx + 3, -90 + i * 3, bx + 10, -80};
        path_poly(cr, pts, 4);
        shape_fill(cr, l.second, bx, -98, bx + 10, -80);
    }
    ball(cr, l.main, -28, -78, 12, 11);
    double beak[] = {-36, -82, -52, -76, -46, -70, -36, -72};
    path_poly(cr, beak, 4);
    shape_fill(cr, rgb8(250, 200, 60), -52, -82, -36, -70);
    eye(cr, -31, -81, 3, l.eye, 1);
    feather_wing(cr, l.main, 8, -60, 74, false);
    if (has(l, X_SPARK)) sparks(cr, 10, -60, 60, rgb8(255, 250, 140), 7, 1700 + id);
}

// Dragons: the wyvern stands on two legs with wing-arms; the black dragon on four.
void draw_dragon(cairo_t* cr, const Look& l, int id) {
    bool four = l.limbs > 0.5;
    double S = l.height;
    Rgb m = l.main, belly = l.second;
    bat_wing(cr, darken(l.accent, 0.1), 8 * S, -74 * S, 66 * S, 1.1, true);
    // Tail sweeping back.
    tail(cr, m, {20 * S, -34 * S}, {70 * S, -10 * S}, {96 * S, -36 * S}, 11 * S, 1);
    // Legs.
    auto hind = [&](double x, bool far) {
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
    };
    hind(10 * S, true);
    if (four) hind(-34 * S, true);
    // Body.
    path_ellipse(cr, 0, -44 * S, 36 * S, 22 * S, deg(-12));
    shape_fill(cr, m, -30 * S, -66 * S, 30 * S, -22 * S);
    path_ellipse(cr, -8 * S, -34 * S, 24 * S, 11 * S, deg(-18));
    shape_fill(cr, belly, -30 * S, -44 * S, 10 * S, -24 * S);
    // Back spines.
    for (int i = 0; i < 6; i++) {
        double x = -24 * S + i * 9 * S, y = -62 * S + i * 3 * S;
        double pts[] = {x - 3 * S, y + 2 * S, x + 1 * S, y - 9 * S, x + 5 * S, y + 3 * S};
        path_poly(cr, pts, 3);
        shape_fill(cr, l.accent, x - 3 * S, y - 9 * S, x + 5 * S, y + 3 * S);
    }
    hind(20 * S, false);
    if (four) hind(-26 * S, false);
    // Neck rising to the head.
    Pt h = {-54 * S, -92 * S};
    {
        Pt np[7];
        double nr[7];
        for (int i = 0; i < 7; i++) {
            double t = i / 6.0;
            np[i] = {-22 * S + (h.x + 14 * S + 22 * S) * t,
                     -56 * S + (h.y + 14 * S + 56 * S) * t - std::sin(t * CHAR_PI) * 6 * S};
            nr[i] = (12 - t * 4) * S;
        }
        tube(cr, np, nr, 7, m, belly);
    }
    // Head: horns, long jaw, teeth, burning eye.
    horn(cr, rgb8(220, 210, 190), h.x + 10 * S, h.y - 6 * S, 22 * S, 50, -30, 6 * S);
    horn(cr, rgb8(200, 190, 170), h.x + 4 * S, h.y - 8 * S, 20 * S, 30, -20, 6 * S);
    ball(cr, m, h.x, h.y, 14 * S, 11 * S);
    double snout[] = {h.x - 6 * S, h.y - 9 * S, h.x - 32 * S, h.y - 2 * S, h.x - 32 * S, h.y + 4 * S, h.x - 4 * S, h.y + 6 * S};
    path_poly(cr, snout, 4);
    shape_fill(cr, m, h.x - 30 * S, h.y - 9 * S, h.x, h.y + 6 * S);
    double jaw[] = {h.x - 2 * S, h.y + 6 * S, h.x - 28 * S, h.y + 8 * S, h.x - 24 * S, h.y + 14 * S, h.x + 2 * S, h.y + 11 * S};
    path_poly(cr, jaw, 4);
    shape_fill(cr, belly, h.x - 28 * S, h.y + 6 * S, h.x, h.y + 14 * S);
    fangs(cr, h.x - 28 * S, h.x - 8 * S, h.y + 5 * S, 4, 3.5 * S);
    eye(cr, h.x - 6 * S, h.y - 4 * S, 3.2 * S, l.eye, 1);
    path_ellipse(cr, h.x - 29 * S, h.y - 3 * S, 1.5 * S, 1.2 * S);
    set_rgb(cr, {0.1, 0.05, 0.05});
    cairo_fill(cr);
    if (has(l, X_FLAME)) {
        // Fire curling from the jaws.
        halo(cr, h.x - 36 * S, h.y + 8 * S, 18 * S, rgb8(255, 140, 40), 0.8);
        cairo_save(cr);
        cairo_translate(cr, h.x - 34 * S, h.y + 10 * S);
        cairo_rotate(cr, deg(-70));
        flames(cr, 0, 0, 20 * S, 12 * S, 3, 1800 + id);
        cairo_restore(cr);
    }
    // Near wing.
    bat_wing(cr, l.accent, 14 * S, -66 * S, 74 * S, 1.1, false);
}

// A sea serpent rising in coils from the waves.
void draw_serpent(cairo_t* cr, const Look& l, int) {
    Rgb m = l.main;
    // Back coil humps behind.
    for (int k = 0; k < 2; k++) {
        double cx = 30 + k * 34, r = 18 - k * 4;
        cairo_new_path(cr);
        cairo_arc(cr, cx, -10, r, deg(180), deg(360));
        cairo_arc_negative(cr, cx, -10, r - 12 + k * 2, deg(360), deg(180));
        cairo_close_path(cr);
        shape_fill(cr, darken(m, 0.15 * (k + 1)), cx - r, -10 - r, cx + r, -10);
        for (int s = 0; s < 3; s++) {
            double a = deg(220 + s * 40);
            double pts[] = {cx + std::cos(a) * r, -10 + std::sin(a) * r, cx + std::cos(a + 0.15) * (r + 8), -10 + std::sin(a + 0.15) * (r + 8), cx + std::cos(a + 0.3) * r, -10 + std::sin(a + 0.3) * r};
            path_poly(cr, pts, 3);
            shape_fill(cr, l.accent, cx - r, -10 - r - 8, cx + r, -10);
        }
    }
    // The rising neck, as a thick S curve.
    Pt a = {-4, -6}, b = {18, -60}, c = {-26, -96}, d = {-34, -116};
    const int N = 16;
    Pt sp[N + 1];
    double sr[N + 1];
    for (int i = 0; i <= N; i++) {
        double t = double(i) / N, u = 1 - t;
        sp[i] = {u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
                 u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
        sr[i] = 15 - t * 5;
    }
    // Fin spines along its back, behind the body.
    if (has(l, X_SPIKES)) {
        for (int i = 2; i < N; i += 3) {
            Pt q = sp[i];
            double r = sr[i];
            double pts[] = {q.x + r * 0.4, q.y - r * 0.7, q.x + r * 1.7, q.y - r * 0.3, q.x + r * 0.6, q.y + r * 0.6};
            path_poly(cr, pts, 3);
            shape_fill(cr, l.accent, q.x, q.y - r, q.x + r * 1.7, q.y + r);
        }
    }
    tube(cr, sp, sr, N + 1, m, l.second);
    // Head with fins and a fanged jaw.
    Pt h = d;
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
    // Waves about its base.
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

// A crystal beetle: armoured shell studded with crystals, horn, six legs.
void draw_beetle(cairo_t* cr, const Look& l, int) {
    Rgb m = l.main;
    auto legs = [&](bool far) {
        for (int i = 0; i < 3; i++) {
            double bx = -18 + i * 18 + (far ? 6 : 0);
            Rgb c = far ? darken(m, 0.35) : darken(m, 0.1);
            limb(cr, c, {bx, -20}, 3, {bx - 8 + i * 4, -12}, 2.5);
            limb(cr, c, {bx - 8 + i * 4, -12}, 2.5, {bx - 12 + i * 6, -2}, 1.8);
        }
    };
    legs(true);
    ball(cr, m, 4, -28, 42, 22);
    // Shell seam and crystals.
    cairo_move_to(cr, -24, -44);
    cairo_curve_to(cr, 0, -36, 20, -30, 44, -26);
    set_rgb(cr, darken(m, 0.4));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    crystals(cr, 0, -42, 24, 50, 3, l.second);
    crystals(cr, 24, -38, 18, 40, 2, lighten(l.accent, 0.2));
    crystals(cr, -18, -40, 14, 30, 2, l.second);
    legs(false);
    // Head and horn.
    ball(cr, darken(m, 0.1), -38, -22, 14, 12);
    horn(cr, l.second, -46, -28, 28, -60, 40, 9);
    eye(cr, -44, -20, 3, l.eye, 1);
    double mand[] = {-50, -14, -60, -10, -50, -8};
    path_poly(cr, mand, 3);
    fill_flat(cr, rgb8(220, 210, 200), g_lw * 0.6);
}

void draw_enemy(cairo_t* cr, int id) {
    const Look& l = LOOKS[id];
    switch (l.body) {
    case BODY_SLIME: draw_slime(cr, l, id); break;
    case BODY_BAT: draw_bat(cr, l, id); break;
    case BODY_BEAST: draw_beast(cr, l, id); break;
    case BODY_HUMANOID: draw_humanoid(cr, l, id); break;
    case BODY_WISP: draw_wisp(cr, l, id); break;
    case BODY_MUSHROOM: draw_mushroom(cr, l, id); break;
    case BODY_SPIDER: draw_spider(cr, l, id); break;
    case BODY_MIMIC: draw_mimic(cr, l, id); break;
    case BODY_BIRD: draw_bird(cr, l, id); break;
    case BODY_DRAGON: draw_dragon(cr, l, id); break;
    case BODY_SERPENT: draw_serpent(cr, l, id); break;
    case BODY_BEETLE: draw_beetle(cr, l, id); break;
    }
}

bool floats(int id) {
    const Look& l = LOOKS[id];
    return l.body == BODY_BAT || l.body == BODY_WISP || l.body == BODY_BIRD || has(l, X_FLOAT);
}

// Records the drawing and measures its ink.
cairo_surface_t* record(int id, double* x, double* y, double* w, double* h) {
    cairo_surface_t* rec = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(rec);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (!floats(id)) {
        // A soft shadow on the ground beneath.
        cairo_save(cr);
        cairo_scale(cr, 1, 0.18);
        halo(cr, 0, 0, 40 * LOOKS[id].bulk * LOOKS[id].height, {0.05, 0.04, 0.08}, 0.35);
        cairo_restore(cr);
    }
    draw_enemy(cr, id);
    cairo_destroy(cr);
    cairo_recording_surface_ink_extents(rec, x, y, w, h);
    return rec;
}

// Glows that reach the edge of the box fade out over its outermost pixels instead of ending in
// a hard line.
void fade_border(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int BORDER = 3;
    art_edit_pixels(s, [&](int x, int y, unsigned char* p) {
        int e = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
        if (e >= BORDER) return;
        double f = (e + 0.5) / BORDER;
        for (int c = 0; c < 4; c++) p[c] = (unsigned char)(p[c] * f + 0.5);
    });
}

}  // namespace

void gen_enemies() {
    art_sheet_begin("enemies");
    for (int id = 0; id < 47; id++) {
        const RosterEntry& r = ENEMY_ROSTER[id];
        // Measure the solid figure twice: at unit outline width, then with outlines that come
        // out about 1.3 pixels wide at the sprite's scale. Then draw it with its glows.
        double x, y, w, h;
        const double margin = 3.0;
        // The battle draws the hit pips over the sprite's bottom 16 rows, left of its centre:
        // the figure stands above them so the pips never land on a face.
        const double pip_room = 16.0;
        const double fit_h = r.h - margin - pip_room;
        g_measuring = true;
        g_lw = 1.0;
        cairo_surface_destroy(record(id, &x, &y, &w, &h));
        double k = std::min((r.w - 2 * margin) / w, fit_h / h);
        g_lw = 1.3 / k;
        cairo_surface_destroy(record(id, &x, &y, &w, &h));
        k = std::min((r.w - 2 * margin) / w, fit_h / h);
        g_measuring = false;
        double gx, gy, gw, gh;
        cairo_surface_t* rec = record(id, &gx, &gy, &gw, &gh);
        cairo_surface_t* s = art_surface(r.w, r.h);
        cairo_t* cr = cairo_create(s);
        // Centred across, standing on the pips' rows (floating ones centred above them).
        double ox = (r.w - w * k) / 2 - x * k;
        double oy = floats(id) ? margin + (fit_h - h * k) / 2 - y * k : r.h - pip_room - (y + h) * k;
        cairo_translate(cr, ox, oy);
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, rec, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(rec);
        fade_border(s);
        char path[64];
        std::snprintf(path, sizeof path, "./Material/Graph/enemy/enemy%02d.png", id);
        art_save_png_keyed(s, path, 0, 0, 255);
        art_sheet_add(s, 0, 0, std::to_string(id) + " " + r.name);
        cairo_surface_destroy(s);
    }
    art_sheet_flush();
}
