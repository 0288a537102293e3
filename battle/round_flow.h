// Round flow: set-up of every round, the entry slide, the round-clear and defeat screens.
#pragma once
#include <cstdint>

// Frames the round's clear or defeat screen has been shown, counted up to the settling time.
extern int32_t end_screen_frames;
// The first third of a second of either screen takes no keys.
constexpr int32_t END_SCREEN_SETTLE_FRAMES = 20;

void round_setup();
void enemy_entry_step();
void round_clear_screen();
void defeat_screen();
bool front_row_standing();

bool round_is_first_of_stage();
bool round_is_last_of_stage();
