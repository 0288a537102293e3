// The title screen: turning letter ring, stage, mode and hit-effect choices, start and credits.
#pragma once
#include <cstdint>

struct TitleRing {
    double centre_x;
    double centre_y;
    double letter_x[26];
    double letter_y[26];
    double letter_angle[26];  // radians
};

extern int32_t title_stage;       // 0..3
extern double title_arrow_frame;
extern TitleRing title_ring;

void title_ring_init();
void title_ring_rotate();
void title_keyboard_guide();
// The title screen's frame: every picture first, then the turning ring, the arrows' blink and
// the keys, which therefore show their choice from the next frame on.
void title_draw();
void title_step();
// The stage 1..4 the title has chosen (stage 1 should the choice be out of range).
int32_t title_stage_number();
// Tells the platform which backgrounds the title can lead to (its own, the credits', the chosen
// stage's first round), so they are decoded before they are drawn.
void title_prepare_pictures();
