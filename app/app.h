// Start-up, the 60-frames-per-second loop and its scene dispatch.
#pragma once
#include <cstdint>

#include "app/launch.h"
#include "battle/state.h"

// Frame-rate meter.
extern int32_t fps_frames;
extern int32_t fps_t0;
extern float fps;

// Everything before the first frame: the full-screen question, the screen, every asset and data
// file, the music. Returns 0 when the loop may run, otherwise the exit status (no display, or a
// broken data file, reported on stderr and in a message box).
// `screen` is the command line's answer to the question (-f, -w), for this start only.
int32_t app_startup(LaunchScreen screen = LAUNCH_ASK);
// One frame of the loop; false once the loop ends (window closed, F12, Esc on the title).
bool app_frame();
void app_shutdown();
// The whole program after the command line: finding the game's files (status 1 with a message
// when they are nowhere), start-up, the loop, shutdown. Returns the exit status.
int32_t app_main(const LaunchOptions& options);
