// The scene table: every scene's frame as the ordered list of its calls, each a draw (pictures
// only, no state written) or a step (keys, timers, state). A new scene is one more row.
#pragma once
#include <cstdint>

#include "battle/state.h"

// One frame of the scene: every call of its row, in order. A value outside the table runs
// nothing.
void scene_frame(int32_t scene);
// The scene's picture drawn again from the state as it stands: the row's draws alone, in order
// (what a paused frame shows).
void scene_redraw(int32_t scene);
// Whether a scene may be paused: the battle's scenes, not the title's nor the credits'.
bool scene_pausable(int32_t scene);
