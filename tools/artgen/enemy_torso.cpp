// The standing figure's torso in skin, bones, stone, armour, leather, rags, a robe or a loincloth,
// and the trim over it.
#include <algorithm>
#include <cmath>

#include "char_draw.h"
#include "enemy_art.h"
#include "enemy_humanoid.h"

namespace {

// Spine, ribs and pelvis of a skeleton.
void torso_bones(cairo_t* cr, const Figure& f) {
    // Spine, ribs and pelvis.
    cairo_move_to(cr, f.neck.x, f.neck.y);
    // The spine starts at the neck and ends at x = 0 on the hip line, so the pelvis drawn below
    // sits centred under it. Its control points lean it right near the top and back to centre near
    // the hips.
    cairo_curve_to(cr, f.neck.x + 3, f.neck.y + f.torso * 0.4, 2, f.hip_y - f.torso * 0.3, 0, f.hip_y);
    // Each bone is stroked twice on the same path: first wide in the outline colour, then narrower
    // in skin. Reversing the order would bury the bone under its own outline.
    set_rgb(cr, outline_of(f.skin));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    set_rgb(cr, f.skin);
    cairo_set_line_width(cr, 2.8);
    cairo_stroke(cr);
    for (int i = 0; i < 4; i++) {
        // Ribs start 5 below the shoulder line and are 5.5 apart. Their half-widths shrink from
        // 0.48 to 0.43, 0.38 and 0.33 of f.tw, and their centres slide from f.sx toward 0 (factors
        // 1, 0.75, 0.5, 0.25), so they follow the slanting spine.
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
    // Equal x values make the shading run straight down across the pelvis's 8 units of height.
    shape_fill(cr, f.skin, 0, f.hip_y - 4, 0, f.hip_y + 4);
    // Tattered loin rag.
    double rag[] = {-f.tw * 0.35, f.hip_y, f.tw * 0.35, f.hip_y, f.tw * 0.3, f.hip_y + 12, f.tw * 0.05, f.hip_y + 8,
                    -f.tw * 0.15, f.hip_y + 14, -f.tw * 0.35, f.hip_y + 9};
    // Six points: the two on the hip line and four ragged ones hanging 8 to 14 below it.
    path_poly(cr, rag, 6);
    shape_fill(cr, f.cloth, 0, f.hip_y, 0, f.hip_y + 14);
}

// A robe or cloak from the shoulders down.
void torso_robe(cairo_t* cr, const Look& l, const Figure& f) {
    // A long robe from the shoulders to the ground (or to a ragged point when floating).
    double hem_y = f.floats ? f.hip_y + 26 : -1;
    // Half-width at the hem is 0.95 of f.tw for a cloak and 0.8 for a robe. A standing robe hems
    // at the fixed y = -1, a floating one 26 below the hips.
    double hw = f.tw * (l.garb == GARB_CLOAK ? 0.95 : 0.8);
    cairo_new_path(cr);
    cairo_move_to(cr, f.sx - f.tw * 0.5, f.sh_y);
    // Left side: from the left shoulder corner it bulges out to 1.1 times the hem half-width, 20
    // above the hem, then comes in to (-hw, hem_y).
    cairo_curve_to(cr, f.sx - f.tw * 0.65, f.sh_y + f.torso * 0.6, -hw * 1.1, hem_y - 20, -hw, hem_y);
    // A cloak gets 6 teeth and a robe 1, which is a straight line to (hw, hem_y). For the cloak,
    // odd teeth drop below the hem and even ones rise above it, scaled by 1 - |t - 0.5|. At i = 3
    // (t = 0.5) the point is 10 below the hem; at i = 6 (t = 1) it is 1 above.
    int teeth = l.garb == GARB_CLOAK ? 6 : 1;
    for (int i = 1; i <= teeth; i++) {
        double t = double(i) / teeth;
        double x = -hw + 2 * hw * t;
        double y = hem_y + (teeth > 1 ? (i % 2 ? 10 : -2) * (1 - std::fabs(t - 0.5)) : 0);
        cairo_line_to(cr, x, y);
    }
    // The right side mirrors the left back up to the right shoulder, and close_path joins the two
    // shoulder corners.
    cairo_curve_to(cr, hw * 1.1, hem_y - 20, f.sx + f.tw * 0.65, f.sh_y + f.torso * 0.6, f.sx + f.tw * 0.5, f.sh_y);
    cairo_close_path(cr);
    shape_fill(cr, l.garb == GARB_CLOAK ? l.main : f.cloth, -hw, f.sh_y, hw, hem_y);
    // Only robes get the trim and sash. The glow below the hem is reached only by floating cloaks,
    // since floating robes take the first branch.
    if (l.garb == GARB_ROBE) {
        // Trim down the front and a sash.
        cairo_move_to(cr, f.sx - f.tw * 0.15, f.sh_y + 2);
        cairo_curve_to(cr, -f.tw * 0.2, f.hip_y, -f.tw * 0.25, hem_y - 10, -f.tw * 0.2, hem_y);
        set_rgb(cr, l.accent);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The sash reaches 1 past f.waist on each side and sits in the 4 units just above the hip
        // line.
        cairo_rectangle(cr, -f.waist - 1, f.hip_y - 4, f.waist * 2 + 2, 4);
        shape_fill(cr, l.accent, 0, f.hip_y - 4, 0, f.hip_y);
    } else if (f.floats) {
        halo(cr, 0, hem_y + 4, f.tw, l.accent, 0.35);
    }
}

// Rounded shoulders over a chest that narrows to the waist, widened for a belly.
void torso_path(cairo_t* cr, const Figure& f, double widen) {
    // widen scales the shoulder half-width, waist and hips together; with a belly (1.15) and f.tw
    // = 20, w2 is 11.5.
    double w2 = f.tw * 0.5 * widen;
    cairo_new_path(cr);
    // The outline runs from the left hip, 3 below the hip line, up to the left shoulder, over a
    // rounded top, and down to the right hip; close_path then closes it along the bottom. The
    // shoulders are centred on f.sx and the hips on 0.
    cairo_move_to(cr, -f.hipw * widen, f.hip_y + 3);
    cairo_curve_to(cr, -f.waist * widen, f.hip_y - f.torso * 0.25, f.sx - w2 * 1.12, f.sh_y + f.torso * 0.45,
                   f.sx - w2, f.sh_y + f.torso * 0.12);
    // The top of the shoulders peaks 4 to 5 above f.sh_y.
    cairo_curve_to(cr, f.sx - w2 * 0.9, f.sh_y - 4, f.sx - w2 * 0.3, f.sh_y - 5, f.sx, f.sh_y - 4);
    cairo_curve_to(cr, f.sx + w2 * 0.4, f.sh_y - 5, f.sx + w2 * 0.95, f.sh_y - 3, f.sx + w2, f.sh_y + f.torso * 0.15);
    cairo_curve_to(cr, f.sx + w2 * 1.1, f.sh_y + f.torso * 0.5, f.waist * widen, f.hip_y - f.torso * 0.25,
                   f.hipw * widen, f.hip_y + 3);
    cairo_close_path(cr);
}

// Cracks and chips in stone or ice.
void stone_cracks(cairo_t* cr, const Figure& f, int id) {
    // Seeded with 7000 + id, so each enemy id draws from its own seed.
    ArtRng rng(7000 + id);
    // Five cracks, each a two-segment line from a random start within 0.4 of f.tw either side of
    // centre. Each runs down 3 to 8 and then 8 to 14, jittered up to 6 sideways. All five are
    // stroked in a single pass afterwards.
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
    // Three tassets start at -1, -0.3 and 0.4 times f.hipw and are 0.65 f.hipw wide at the top.
    // With f.hipw = 10 they span -10 to -3.5, -3 to 3.5 and 4 to 10.5, each 12 deep.
    for (int i = 0; i < 3; i++) {
        double x0 = -f.hipw + i * f.hipw * 0.7;
        double pts[] = {x0, f.hip_y, x0 + f.hipw * 0.65, f.hip_y, x0 + f.hipw * 0.6, f.hip_y + 12, x0 + 2, f.hip_y + 12};
        path_poly(cr, pts, 4);
        shape_fill(cr, darken(tc, 0.1), x0, f.hip_y, x0 + 10, f.hip_y + 12);
    }
    // The belt is drawn after the tassets so it covers their tops.
    cairo_rectangle(cr, -f.hipw, f.hip_y - 4, f.hipw * 2, 5);
    shape_fill(cr, l.accent, 0, f.hip_y - 4, 0, f.hip_y + 1);
}

// A jagged kilt and belt, with a strap across the chest for leather.
void leather_kilt(cairo_t* cr, const Look& l, const Figure& f) {
    // Rags hang 14 below the hips and leather 9.
    double hem = l.garb == GARB_RAGS ? 14 : 9;
    cairo_new_path(cr);
    cairo_move_to(cr, -f.hipw - 1, f.hip_y - 3);
    // Seven points run across the hips, 1 wider on each side, alternating half and full hem depth;
    // for leather the depths are 4.5, 9, 4.5 and so on.
    for (int i = 0; i <= 6; i++) {
        double x = -f.hipw - 1 + (2 * f.hipw + 2) * i / 6.0;
        cairo_line_to(cr, x, f.hip_y + (i % 2 ? hem : hem * 0.5));
    }
    // The top edge at f.hip_y - 3 falls under the belt drawn next, which spans f.hip_y - 5 to
    // f.hip_y - 1.
    cairo_line_to(cr, f.hipw + 1, f.hip_y - 3);
    cairo_close_path(cr);
    shape_fill(cr, f.cloth, 0, f.hip_y, 0, f.hip_y + hem);
    cairo_rectangle(cr, -f.hipw, f.hip_y - 5, f.hipw * 2, 4);
    shape_fill(cr, darken(f.cloth, 0.3), 0, f.hip_y - 5, 0, f.hip_y - 1);
    if (l.garb == GARB_LEATHER) {
        cairo_move_to(cr, f.sx - f.tw * 0.45, f.sh_y + 2);
        // Only leather gets the strap, running from the left shoulder down to the right side just
        // above the belt.
        cairo_line_to(cr, f.tw * 0.3, f.hip_y - 5);
        set_rgb(cr, darken(f.cloth, 0.35));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A loincloth under a belt.
void loincloth(cairo_t* cr, const Figure& f) {
    // The cloth tapers from the belt's full width to one point, 18 below the hips and slightly
    // left of centre.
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
    // Torso colour: skin for bare, loincloth and stone torsos. For armour it is f.cloth under a
    // skull (Bone Knight), l.main under a helm (Dark Knight), and l.second otherwise. Every other
    // garb uses f.cloth.
    Rgb tc = l.garb == GARB_NONE || l.garb == GARB_LOIN ? f.skin
             : l.garb == GARB_STONE                    ? f.skin
             : l.garb == GARB_ARMOUR                   ? (l.head == HEAD_SKULL ? f.cloth : (l.head == HEAD_HELM ? l.main : l.second))
                                                       : f.cloth;
    // An angel head overrides the colour for any garb.
    if (l.head == HEAD_ANGEL) tc = l.second;
    torso_path(cr, f, belly ? 1.15 : 1.0);
    shape_fill(cr, tc, f.sx - f.tw * 0.5, f.sh_y, f.tw * 0.5, f.hip_y);
    if (belly) {
        // The belly is painted in lightened skin even over a clothed torso. It is centred slightly
        // left, 0.28 of the torso height above the hips.
        path_ellipse(cr, -f.tw * 0.12, f.hip_y - f.torso * 0.28, f.tw * 0.42, f.torso * 0.3);
        shape_fill(cr, lighten(f.skin, 0.12), -f.tw * 0.4, f.hip_y - f.torso * 0.5, f.tw * 0.2, f.hip_y);
    }
    // Muscle lines appear only where the torso shows skin or stone.
    if (l.garb == GARB_NONE || l.garb == GARB_LOIN || l.garb == GARB_STONE) {
        // Muscle lines.
        cairo_move_to(cr, f.sx - f.tw * 0.35, f.sh_y + f.torso * 0.3);
        cairo_curve_to(cr, f.sx - f.tw * 0.1, f.sh_y + f.torso * 0.42, f.sx + f.tw * 0.05, f.sh_y + f.torso * 0.35,
                       f.sx + f.tw * 0.1, f.sh_y + f.torso * 0.25);
        set_rgb(cr, darken(f.skin, 0.35), 0.7);
        cairo_set_line_width(cr, g_lw);
        cairo_stroke(cr);
    }
    // Each garb gets at most one overlay; leather and rags share the kilt, and GARB_NONE gets
    // none.
    if (l.garb == GARB_STONE) stone_cracks(cr, f, id);
    if (l.garb == GARB_ARMOUR) armour_plates(cr, l, f, tc);
    if (l.garb == GARB_LEATHER || l.garb == GARB_RAGS) leather_kilt(cr, l, f);
    if (l.garb == GARB_LOIN) loincloth(cr, f);
}

}  // namespace

void humanoid_torso(cairo_t* cr, const Look& l, const Figure& f, int id) {
    // Bones, robes and cloaks replace the whole torso shape. Every other garb, including none,
    // takes the outlined, shaded torso.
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
        // The pad takes the accent colour for an angel, l.main under a helm, or l.second for other
        // armour. A golem without armour uses skin; the Ice Golem in stone is one such case.
        Rgb pc = l.garb == GARB_ARMOUR ? (l.head == HEAD_ANGEL ? l.accent : darken(l.head == HEAD_HELM ? l.main : l.second, -0.0)) : f.skin;
        // A single pad is drawn, on the left shoulder, lightened by 10%.
        ball(cr, lighten(pc, 0.1), f.sx - f.tw * 0.45, f.sh_y + 4, f.tw * 0.28, f.tw * 0.22);
        if (has(l, X_SPIKES)) crystals(cr, f.sx - f.tw * 0.45, f.sh_y, f.tw * 0.5, 60, 3, lighten(f.skin, 0.3));
    }
    // Frost crystals go on the right shoulder, and only for golems.
    if (has(l, X_FROST) && l.head == HEAD_GOLEM) crystals(cr, f.sx + f.tw * 0.3, f.sh_y, f.tw * 0.6, 80, 4, lighten(f.skin, 0.35));
    if (has(l, X_GLOW_CRACKS)) {
        // The glowing core sits 45% of the way down the torso: a glow of half f.tw around a ball
        // of 0.12 f.tw, both in the eye colour.
        halo(cr, -f.tw * 0.05, f.sh_y + f.torso * 0.45, f.tw * 0.5, l.eye, 0.8);
        ball(cr, lighten(l.eye, 0.3), -f.tw * 0.05, f.sh_y + f.torso * 0.45, f.tw * 0.12, f.tw * 0.12);
        // Rivets.
        for (int i = 0; i < 4; i++) {
            // Four rivets sit 7 above the hips at -0.35, -0.13, 0.09 and 0.31 times f.tw.
            path_ellipse(cr, -f.tw * 0.35 + i * f.tw * 0.22, f.hip_y - 7, 1.4, 1.4);
            set_rgb(cr, lighten(f.skin, 0.4));
            cairo_fill(cr);
        }
    }
}
