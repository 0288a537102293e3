// The standing figure: its frame, worked out from the look, drawn back to front.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"
#include "enemy_humanoid.h"

namespace {

// Elbow, hand and weapon angle (degrees) of the near arm, by the weapon it holds.
struct ArmPose {
    // Points are in figure space, where negative x is forward and negative y is up.
    Pt el, ha;
    // The angle is in degrees. humanoid_hand_effects turns it into a blade direction of (sin,
    // -cos), so 0 points straight up and negative values lean forward.
    double wang;
};

ArmPose near_arm_pose(Weapon w, Pt nsh, double L, double head_r) {
    Pt nel, nha;
    // The -30 default stays in force for claws and fists, because their cases do not set an angle.
    double wang = -30;
    switch (w) {
    case WEAPON_STAFF:
        // Offsets mix plain pixels with multiples of the limb scale L. With L = 1 and nsh = (-10,
        // -60), the staff puts the elbow at (-18, -44) and the hand at (-26, -40).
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

Figure humanoid_figure(const Look& l) {
    // The ground is y = 0 and y grows downward, so every height is negative. For H = B = L = 1
    // with a goblin head and no hunch or float: leg = 28.5, hip_y = -31.5, sh_y = -65.5 and head_r
    // = 13.75.
    double H = l.height, B = l.bulk, L = l.limbs;
    bool floats = has(l, X_FLOAT), robe = l.garb == GARB_ROBE || l.garb == GARB_CLOAK;
    bool bony = l.garb == GARB_BONES;
    double leg = 38 * H * (l.head == HEAD_GOBLIN || l.head == HEAD_IMP ? 0.75 : 1.0);
    // A floating figure is lifted a further 14 above its hips.
    double hip_y = -leg - 3 - (floats ? 14 : 0);
    double torso = 34 * H;
    double hunch = has(l, X_HUNCH) ? 8 : 0;
    // A hunch lowers the shoulders by half its size and, through sx, moves them 8 forward.
    double sh_y = hip_y - torso + hunch * 0.5;
    double tw = 26 * B;
    double head_r = 11 * H * (l.head == HEAD_GOBLIN || l.head == HEAD_IMP ? 1.25 : 1.0) *
                    (l.head == HEAD_GOLEM ? 0.85 : 1.0) * (B > 1.5 ? 1.1 : 1.0);
    double sx = -hunch;  // shoulders lean forward when hunched
    Pt neck = {sx - 2, sh_y};
    // This enlargement is applied on top of the goblin, golem and bulk factors.
    if (l.head == HEAD_BRUTE || l.head == HEAD_BULL || l.head == HEAD_GARGOYLE) head_r *= 1.25;
    Pt head_c = {neck.x - hunch * 0.6 - 1 - (B > 1.5 ? tw * 0.12 : 0),
                 sh_y - head_r * (B > 1.3 && !hunch ? 0.95 : 0.8) + hunch * 0.6};
    // The golem head drops by half its radius so it sits sunk between the shoulders.
    if (l.head == HEAD_GOLEM) head_c.y += head_r * 0.5;
    Rgb skin = l.main;
    Rgb cloth = l.second;
    Rgb limb_c = bony ? skin : (l.garb == GARB_ARMOUR || l.garb == GARB_STONE ? cloth : skin);
    if (l.garb == GARB_ARMOUR) limb_c = l.head == HEAD_SKULL ? cloth : l.second;
    // A helm head is checked last, so it overrides every garb rule above.
    if (l.head == HEAD_HELM) limb_c = l.main;
    // Bony figures get fixed thin limbs. Other figures scale with bulk, so B = 1 gives an arm
    // radius of 4.8 and a leg radius of 5.6.
    double arm_r = bony ? 2.6 : 6.0 * B * 0.8;
    double leg_r = bony ? 3.0 : 7.0 * B * 0.8;

    // Far arm (behind the torso).
    Pt fsh = {sx + tw * 0.38, sh_y + 5};
    Pt fel = {fsh.x + 6, fsh.y + 20 * L};
    Pt fha = {fel.x - 4, fel.y + 17 * L};
    // Claws bend the far arm forward. A shield is checked afterwards and overrides that.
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
    // A dagger is a fixed 0.9 in size whatever the figure's height.
    double wsize = l.weapon == WEAPON_DAGGER ? 0.9 : H * (B > 1.5 ? 1.05 : 0.9);
    // Club and axe poses hold the weapon raised over the shoulder. The far-arm pass draws it,
    // before the torso, so the body covers its lower part.
    bool behind = l.weapon == WEAPON_CLUB || l.weapon == WEAPON_AXE;
    double waist = tw * 0.4, hipw = tw * 0.44;
    // Aggregate initialisation is positional, so this order must follow the field order of Figure
    // exactly.
    return Figure{H,   B,   L,      floats, robe,   bony,   leg,   hip_y, torso, hunch, sh_y,
                  tw,  head_r, sx,  neck,   head_c, skin,   cloth, limb_c, arm_r, leg_r, fsh,
                  fel, fha, nsh,    nel,    nha,    wang,   wsize, behind, waist, hipw};
}

// Aura, wings, cape and tail, behind the body.
void humanoid_back(cairo_t* cr, const Look& l, const Figure& f) {
    // Aura behind everything.
    if (has(l, X_AURA)) {
        // The aura is centred on x = 0, low in the torso, with a radius that grows with height.
        halo(cr, 0, f.hip_y - f.torso * 0.3, 50 * f.H, l.eye, 0.32);
    }
    // Wings.
    if (has(l, X_BAT_WINGS)) {
        double span = (l.head == HEAD_IMP ? 30 : 62) * f.H * (f.B > 1.3 ? 1.15 : 1.0);
        // A near-black second colour (channel sum under 0.3, such as 0.1 + 0.1 + 0.05) would
        // vanish, so darkened main is used instead. The two wings differ in their shoulder offset
        // and their final flag.
        bat_wing(cr, l.second.r + l.second.g + l.second.b < 0.3 ? darken(l.main, 0.4) : l.second,
                 f.sx + f.tw * 0.25, f.sh_y + 6, span, 1.0, true);
        bat_wing(cr, l.second.r + l.second.g + l.second.b < 0.3 ? darken(l.main, 0.4) : l.second,
                 f.sx + f.tw * 0.3, f.sh_y + 6, span, 1.0, false);
    }
    if (has(l, X_FEATHER_WINGS)) {
        // Angel wings are a fixed dark tone, not the main colour. The far wing is 62 high and the
        // near wing 66, both scaled by H.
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
        // The hem zigzags back toward the body. With tw = 26 its points are at x = 31.2, 22.1, 13
        // and 3.9, with y alternating between -2 and -10.
        for (int i = 0; i < 4; i++) cairo_line_to(cr, f.tw * (1.2 - i * 0.35), i % 2 ? -10 : -2);
        cairo_line_to(cr, f.sx + f.tw * 0.1, f.hip_y);
        cairo_close_path(cr);
        shape_fill(cr, cc, f.sx, f.sh_y, f.tw, 0);
    }
    // Tail.
    if (has(l, X_TAIL)) {
        bool spade = l.head == HEAD_DEMON || l.head == HEAD_IMP;
        Rgb tc = l.head == HEAD_LIZARD ? l.main : darken(l.main, 0.1);
        // The tail goes from the hip, through a point behind and below it, to a raised tip. A
        // lizard tail is twice as thick, and only demons and imps get the spade flag.
        tail(cr, tc, {f.tw * 0.3, f.hip_y + 4}, {f.tw * 1.4, f.hip_y + 18}, {f.tw * 1.5 + 18 * f.H, f.hip_y - 10 * f.H},
             (l.head == HEAD_LIZARD ? 7 : 3.5) * f.B, spade ? 1 : 0);
    }
}

// The far arm, and a shouldered weapon behind the body.
void humanoid_far_arm(cairo_t* cr, const Look& l, const Figure& f) {
    // A shield forces a plain arm even on a robed figure, so the shield has a hand to hang from.
    // Both parts are darkened by 0.25 to read as farther away.
    if (!f.robe || has(l, X_SHIELD)) {
        limb(cr, darken(f.limb_c, 0.25), f.fsh, f.arm_r, f.fel, f.arm_r * 0.85);
        limb(cr, darken(f.skin, 0.25), f.fel, f.arm_r * 0.85, f.fha, f.arm_r * 0.8);
    } else {
        // Wide sleeve.
        limb(cr, darken(f.cloth, 0.25), f.fsh, f.arm_r * 1.2, f.fel, f.arm_r * 1.5);
        limb(cr, darken(f.skin, 0.25), f.fel, f.arm_r * 0.6, f.fha, f.arm_r * 0.6);
    }
    // The weapon is placed at the near hand even though it is drawn in this early pass.
    if (f.behind) weapon(cr, l.weapon, f.nha, f.wang, f.wsize, l.accent);
}

// Legs with their feet or boots, clawed for beasts.
void humanoid_legs(cairo_t* cr, const Look& l, const Figure& f) {
    // Floating and robed figures show no legs at all.
    if (!f.floats && !f.robe) {
        // The far leg (side = 1) is drawn first, so the near leg paints over it. For the far leg
        // the knee sits 1 behind the hip; for the near leg it sits 7 forward.
        for (int side = 1; side >= -1; side -= 2) {
            bool far = side == 1;
            Pt hp = {side * f.tw * 0.2, f.hip_y};
            Pt kn = {hp.x - 4 - (far ? -3 : 3), f.hip_y + f.leg * 0.5};
            // Ankles are fixed at y = -4, just above the ground.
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
            // The foot reaches forward by 2.2 leg radii from the ankle, and its sole sits at an.y
            // + 4.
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
                // Two claws are placed at the toe, 4 apart.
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

// The head and a crown on it.
void humanoid_head(cairo_t* cr, const Look& l, const Figure& f) {
    head(cr, l, f.head_c.x, f.head_c.y, f.head_r);
    if (has(l, X_CROWN) && l.head != HEAD_DEMON) {
        // The crown sits three quarters of a radius above the head centre and spans 1.6 head
        // radii, with three peaks.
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
        // The shield is centred on the far hand and drawn after the head, so it covers the torso
        // in front.
        Pt c = {f.fha.x - 2, f.fha.y};
        // A skull head gets a round wooden buckler with a metal boss. Any other head gets a
        // pointed shield with a vertical accent stripe.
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
    // Robed figures, unless bony, get a flaring sleeve and a thin forearm. Hooded figures get dark
    // hands in a cloak and pale bone hands with a scythe.
    if (f.robe && !f.bony) {
        limb(cr, l.garb == GARB_CLOAK ? l.main : f.cloth, f.nsh, f.arm_r * 1.2, f.nel, f.arm_r * 1.5);
        Rgb hand = l.head == HEAD_HOOD && l.garb == GARB_CLOAK ? rgb8(40, 36, 48) : f.skin;
        if (l.head == HEAD_HOOD && l.weapon == WEAPON_SCYTHE) hand = rgb8(220, 214, 196);
        limb(cr, hand, f.nel, f.arm_r * 0.55, f.nha, f.arm_r * 0.5);
    } else {
        limb(cr, f.limb_c, f.nsh, f.arm_r, f.nel, f.arm_r * 0.85);
        limb(cr, l.garb == GARB_ARMOUR ? f.limb_c : f.skin, f.nel, f.arm_r * 0.85, f.nha, f.arm_r * 0.8);
        // A shoulder guard ball is placed at the near shoulder, lightened by 0.15.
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
        // Claws are added to both hands here, after every body part is drawn. Each hand gets
        // three, at -150, -120 and -90 degrees: -90 points straight up and -150 up and forward.
        // Each claw reaches 2.4 hand radii and dips 3 lower.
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
        // The fire runs along the blade from 10 to 64 units out from the hand, scaled by wsize.
        // With wang = -10, b1 is about the hand plus (-11.1, -63.0) times wsize.
        Pt b0 = {f.nha.x + std::sin(a) * 10 * f.wsize, f.nha.y - std::cos(a) * 10 * f.wsize};
        Pt b1 = {f.nha.x + std::sin(a) * 64 * f.wsize, f.nha.y - std::cos(a) * 64 * f.wsize};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        double widths[] = {12, 7, 3};
        Rgb cols[] = {rgb8(255, 90, 20), rgb8(255, 170, 50), rgb8(255, 240, 170)};
        double alphas[] = {0.35, 0.55, 0.8};
        // Three strokes go down the same line, from wide, dim orange to narrow, bright yellow,
        // which builds a glowing core.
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

}  // namespace

void draw_humanoid(cairo_t* cr, const Look& l, int id) {
    // The figure is worked out once and shared by every stage. The stages run back to front: later
    // calls paint over earlier ones, so reordering them changes what covers what.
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
