// Training's first screen: the lessons (the game's and the player's, with any file that is not
// a lesson and why), the chosen lesson's letters as they stand, the pace and the target speed.
#pragma once

// Every picture first, then the keys, which show their choice from the next frame on.
void training_screen_draw();
void training_screen_step();
