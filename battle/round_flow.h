// Round flow: set-up of every round, the entry slide, the round-clear and defeat screens.
#pragma once
#include <cstdint>

// Frames the round's clear or defeat screen has been shown, counted up to the settling time.
extern int32_t end_screen_frames;
// The first third of a second of either screen takes no keys.
constexpr int32_t END_SCREEN_SETTLE_FRAMES = 20;

// The round's set-up: the handler of SCENE_ROUND_SETUP, also run at once by Next and Retry.
void round_setup();
// The enemy entry's step: the enemies slide in from the right, the hero from the left.
void entry_slide_step();
// The round-clear screen: its band, its Next and Retry prompts with the typing panel, its keys.
void draw_round_clear_band();
void draw_round_clear_prompts();
void round_clear_keys();
// The defeat screen: its band, the fallen hero's drift, its Retry prompt, its keys.
void draw_defeat_band();
void defeat_drift_step();
void draw_defeat_prompts();
void defeat_keys();
bool front_row_standing();

bool round_is_first_of_stage();
bool round_is_last_of_stage();
