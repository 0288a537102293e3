// Program entry of the real game: the command line, then the game.
#include <cstdio>

#include "app/app.h"
#include "app/launch.h"
#include "app/settings.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
    sys_process_args(&argc, &argv);
    LaunchOptions options;
    switch (launch_parse(argc, argv, &options)) {
    case LAUNCH_HELP: std::fputs(launch_usage(), stdout); return 0;
    case LAUNCH_VERSION: std::printf("%s\n", launch_version()); return 0;
    case LAUNCH_BAD_USAGE: std::fputs(launch_usage(), stderr); return 2;
    case LAUNCH_PLAY: break;
    }
    // launch_parse left this null; an empty value is skipped by the search for the game's files.
    options.env_data_dir = sys_getenv("VALDRIM_DATA_DIR");
    // A run option, which the reset in start-up keeps.
    settings_use_files(true);
    return app_main(options);
}
