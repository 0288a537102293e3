// The sounds of the game, one function per file. Every function is deterministic: its noise
// comes from fixed seeds, so the same build writes the same samples on every run.
#pragma once
#include "audio_io.h"

// Effects (mono), by the slot that plays them.
Clip effect_light_slash();      // 0: the hero's quick sword slash
Clip effect_power_up();         // 1: the skill is chosen
Clip effect_lightning();        // 2: skill strike, menu choices
Clip effect_small_burst();      // 3: a dying enemy's burst, twelve times in a row
Clip effect_enemy_slash();      // 4: enemy blade
Clip effect_blunt_strike();     // 5: enemy club or fist
Clip effect_heavy_strike();     // 6: enemy heavy blow
Clip effect_fire();             // 7: enemy fire
Clip effect_freeze();           // 8: enemy ice
Clip effect_thunder();          // 9: enemy thunder
Clip effect_boss_blast();       // 10: the last boss's charged blast

// The hero's cries (mono): a short grunt, a pained cry, and the long falling cry of defeat.
Clip cry_grunt();
Clip cry_pained();
Clip cry_falling();

// The looping battle theme (stereo); its last sample runs straight into its first.
Clip battle_theme();
// Length of one pass of the theme, in frames at 44100 Hz.
size_t battle_theme_frames();
