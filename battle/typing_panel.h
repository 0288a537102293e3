// The typing panel of the round-clear and defeat screens: the try's speed, accuracy and costly
// letters, and on a stage's last clear the stage's totals against the personal bests.
#pragma once
#include <cstdint>

// Draws the panel of the try that has just ended, in the free space above the message band.
void draw_typing_panel();

// Time as "m:ss.s" into out (at least 16 bytes).
void format_clear_time(int32_t ms, char* out, int32_t cap);
