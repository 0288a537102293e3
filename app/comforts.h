// Player comforts around the frame loop: master volume and mute, pause in battle, the full-screen
// toggle, and the settings they keep. None of them changes a rule of play.
#pragma once
#include <cstdint>

#include "battle/state.h"

constexpr int32_t VOLUME_STEPS = 10;

// With the program-start values: full volume, full screen, smooth.
struct Comforts {
    int32_t volume = VOLUME_STEPS;  // 0..VOLUME_STEPS
    int32_t muted = 0;              // 1 = silent, the volume kept
    int32_t fullscreen = 1;         // 1 = full screen now (the start-up question's default answer)
    int32_t smooth = 1;             // 1 = linear filtering when enlarged, 0 = nearest neighbour
    int32_t paused = 0;             // 1 = a battle scene stands still
    int32_t shown_frames = 0;       // frames the volume indicator still shows
    int32_t save_in = 0;            // frames until the changed settings are written; 0 = nothing
    // The scene the frame began in: a pause asked for in the frame a play starts from the title
    // would show a play not yet set up, so it needs a battle scene before and after the scene ran.
    int32_t scene_at_start = SCENE_TITLE;
};

extern Comforts comforts;

// Applies volume, mute and scaling to the platform (start-up, after the settings are read).
void comforts_apply();
// Volume, mute and full-screen keys, before the scene runs; takes Alt+Return from the scenes.
void comforts_keys();
// Pause or resume on Pause or Tab, after the scene ran; battle scenes only.
void comforts_pause_step();
// Leaves the pause at once (Esc to the title).
void comforts_resume();
// The pause overlay and the volume indicator, the last things drawn in a frame.
void comforts_draw();
// Writes the settings once they have rested a moment after a change (after the frame is shown).
void comforts_save_step();
void comforts_save_now();         // at exit, when something is still unwritten
// The percent of the full mix each volume step gives: even steps of amplitude, since the
// mixer's 128 volumes leave the quiet end too few values for a curve.
int32_t volume_percent(int32_t step);
