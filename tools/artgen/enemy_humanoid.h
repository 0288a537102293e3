// The standing figure's frame and the torso steps, shared by enemy_humanoid.cpp and
// enemy_torso.cpp.
#pragma once
#include <cairo/cairo.h>

#include "enemy_art.h"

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

// The torso, and the shoulder pads, frost and glowing cracks over it (enemy_torso.cpp).
void humanoid_torso(cairo_t* cr, const Look& l, const Figure& f, int id);
void humanoid_trim(cairo_t* cr, const Look& l, const Figure& f);
