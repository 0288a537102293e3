// The command line and the search for the folder that holds the game's files (data/ and
// Material/), both settled before start-up.
#pragma once
#include <cstdint>

enum LaunchScreen : int32_t {
    LAUNCH_ASK = 0,         // the start-up question decides
    LAUNCH_FULLSCREEN = 1,  // -f: full screen, no question
    LAUNCH_WINDOW = 2,      // -w: a window, no question
};

enum LaunchAction : int32_t {
    LAUNCH_PLAY = 0,
    LAUNCH_HELP = 1,         // -h: the usage on standard output, status 0
    LAUNCH_VERSION = 2,      // -V: the version on standard output, status 0
    LAUNCH_BAD_USAGE = 3,    // unknown option, stray argument or empty --data-dir: usage on
                             // standard error, status 2
};

struct LaunchOptions {
    LaunchScreen screen;
    const char* data_dir;      // --data-dir (never empty), or nullptr
    const char* env_data_dir;  // $VALDRIM_DATA_DIR, or nullptr
};

// Reads argv with getopt_long; an error is already described on standard error when it returns
// LAUNCH_BAD_USAGE.
LaunchAction launch_parse(int argc, char** argv, LaunchOptions* out);
const char* launch_usage();      // the --help text
const char* launch_version();    // "valdrim 1.0.0"

// With --data-dir, that folder alone: it becomes the working folder when it holds both data/
// and Material/; otherwise `message` names it and 1 is returned. Without it, tries in order
// $VALDRIM_DATA_DIR, the working folder, the program's own folder and the installed data folder
// beside it; the first holding both becomes the working folder. Returns 0 then. Otherwise returns
// 1 with `message` listing every place looked at and naming --data-dir.
int32_t launch_find_game_dir(const LaunchOptions& options, char* message, int32_t size);
