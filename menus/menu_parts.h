// Pieces the title and the credits share: a choice that wraps around, and the blinking arrows.
#pragma once
#include <cstdint>

// Moves `value` one step (`delta` of +1 or -1) through 0..count-1, wrapping at either end.
void step_wrapped(int32_t& value, int32_t delta, int32_t count);

// The left and right arrows, in the blink cell `frame` shows.
void draw_blinking_arrows(double frame, int32_t left_x, int32_t right_x, int32_t y);
// Moves the arrows' blink on by one frame; a blink lasts 40 frames.
void blinking_arrows_step(double& frame);
