// The enemy sprites' shared vocabulary: body plans, heads, garb, weapons and extras, the look of
// each enemy, and the parts and body-plan drawers the enemy files share (facing left, ground y = 0).
#pragma once
#include <cairo/cairo.h>

#include <cstdint>

#include "art_common.h"
#include "enemies/enemy.h"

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

// The looks of the enemies, in roster order; the size makes a missing look an error.
extern const Look LOOKS[ENEMY_DEF_COUNT];

inline bool has(const Look& l, unsigned x) { return (l.extras & x) != 0; }

// Line width of outlines in design units, set per sprite so outlines come out ~1.3 px.
extern double g_lw;
// While measuring a sprite only the inner part of its soft glows counts, so that the figure
// fills the box; the faint rims of the glows may reach the box edge, where they fade out.
extern bool g_measuring;

// A soft glow; while measuring, a solid disc of its bright inner part.
void halo(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

// Small parts (enemy_parts.cpp), outlined at g_lw.
void shape_fill(cairo_t* cr, Rgb c, double x0, double y0, double x1, double y1);
void ball(cairo_t* cr, Rgb c, double x, double y, double rx, double ry);
void limb(cairo_t* cr, Rgb c, Pt a, double ra, Pt b, double rb);
// Eyes. Style 0 round and bright with a pupil looking left, 1 a glowing slit, 2 an angry eye
// under a slanted brow.
void eye(cairo_t* cr, double x, double y, double r, Rgb c, int style);
// A row of fangs hanging from (x0, y) to (x1, y), pointing down (or up when `up`).
void fangs(cairo_t* cr, double x0, double x1, double y, int n, double len, bool up = false);
// A horn from (x, y), `len` long, leaving at `angle` degrees (0 up, negative forward/left) and
// bending by `curl` degrees along its length.
void horn(cairo_t* cr, Rgb c, double x, double y, double len, double angle, double curl,
          double base);
// A tail through three points, tapering from `r0`; the tip is a spade, a flame or plain.
void tail(cairo_t* cr, Rgb c, Pt a, Pt b, Pt d, double r0, int tip);
// A smooth tube through points with radii (necks, serpent bodies).
void tube(cairo_t* cr, const Pt* p, const double* r, int n, Rgb c, Rgb belly);

// Wings (enemy_wings.cpp): rooted at (x, y), spreading up and back; the far one forward and
// smaller.
void bat_wing(cairo_t* cr, Rgb c, double x, double y, double span, double lift, bool far);
void feather_wing(cairo_t* cr, Rgb c, double x, double y, double span, bool far);

// Fire, lightning and ice (enemy_elements.cpp).
void flames(cairo_t* cr, double x, double y, double h, double w, int n, uint64_t seed);
void sparks(cairo_t* cr, double x, double y, double r, Rgb c, int n, uint64_t seed);
void crystals(cairo_t* cr, double x, double y, double len, double spread, int n, Rgb c);

// A weapon held at `hand`, pointing along `angle` degrees (0 up, negative tilted forward/left)
// (enemy_weapons.cpp).
void weapon(cairo_t* cr, Weapon w, Pt hand, double angle, double size, Rgb accent);
// The head of a standing figure centred at (x, y), radius r, facing left (enemy_heads.cpp).
void head(cairo_t* cr, const Look& l, double x, double y, double r);

// The body plans, one per Body; `id` seeds their scatter.
void draw_humanoid(cairo_t* cr, const Look& l, int id);
void draw_beast(cairo_t* cr, const Look& l, int id);
void draw_wisp(cairo_t* cr, const Look& l, int id);
void draw_dragon(cairo_t* cr, const Look& l, int id);
void draw_serpent(cairo_t* cr, const Look& l, int id);
void draw_slime(cairo_t* cr, const Look& l, int id);
void draw_bat(cairo_t* cr, const Look& l, int id);
void draw_mushroom(cairo_t* cr, const Look& l, int id);
void draw_mimic(cairo_t* cr, const Look& l, int id);
void draw_bird(cairo_t* cr, const Look& l, int id);
void draw_spider(cairo_t* cr, const Look& l, int id);
void draw_beetle(cairo_t* cr, const Look& l, int id);
