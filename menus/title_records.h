// What the title shows of the player's records: the chosen stage's bests beside the keyboard
// guide, and each guide key tinted by the player's accuracy on its letter. Nothing is drawn
// while there are no records.
#pragma once
#include <cstdint>

// Side of a key of the title's keyboard guide, pixels; the keys stand side by side.
constexpr int32_t GUIDE_KEY_SIZE = 24;

// The bests of the chosen stage in the chosen mode, right of the keyboard guide.
void title_draw_bests();
// The accuracy tint of one guide key at (x, y) for a letter 0..25; call for every key.
void title_tint_key(int32_t x, int32_t y, int32_t letter);
// The scale's legend left of the guide, once per frame after the keys.
void title_tint_legend();

// Accuracy steps of the tint, best first; a letter needs this many presses to be tinted.
constexpr int32_t TINT_MIN_PRESSES = 10;
// Step 0..3 of a letter's accuracy (tenths of a percent), -1 when it is not tinted.
int32_t tint_step(int32_t accuracy_x10);
// True for the three weakest tinted letters (lowest accuracy, then slowest).
bool letter_is_weakest(int32_t letter);
