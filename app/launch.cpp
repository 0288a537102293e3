// Command-line options and the search for the game's files, done once before start-up.
#include "app/launch.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "assets/data_text.h"
#include "platform/platform.h"

#ifndef VALDRIM_VERSION
#define VALDRIM_VERSION "0.0.0"
#endif
// The installed data folder as seen from the installed program's folder, so that a whole
// installed tree can be moved and still run.
#ifndef VALDRIM_DATA_FROM_BIN
#define VALDRIM_DATA_FROM_BIN "../share/games/valdrim"
#endif

namespace {

constexpr int32_t PATH_SIZE = 1024;

const option LONG_OPTIONS[] = {
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {"fullscreen", no_argument, nullptr, 'f'},
    {"window", no_argument, nullptr, 'w'},
    {"data-dir", required_argument, nullptr, 'd'},
    {nullptr, 0, nullptr, 0},
};

struct Place {
    char path[PATH_SIZE];       // as tried; "" when too long to try
    char shown[PATH_SIZE * 4];  // as listed to the player: tidied, and escaped
    const char* why;
};

// The path with "." segments dropped and "name/.." pairs folded, for the list shown to the
// player; the folders themselves are tried as given.
void tidy_path(const char* path, char* out) {
    char copy[PATH_SIZE];
    std::snprintf(copy, sizeof copy, "%.*s", PATH_SIZE - 1, path);
    const bool absolute = copy[0] == '/';
    const char* kept[PATH_SIZE / 2];
    int32_t count = 0;
    char* save = nullptr;
    for (char* seg = strtok_r(copy, "/", &save); seg; seg = strtok_r(nullptr, "/", &save)) {
        const bool up = std::strcmp(seg, "..") == 0;
        if (std::strcmp(seg, ".") == 0 || (up && count == 0 && absolute)) continue;
        if (up && count > 0 && std::strcmp(kept[count - 1], "..") != 0) {
            count--;
            continue;
        }
        kept[count++] = seg;
    }
    int32_t len = std::snprintf(out, PATH_SIZE, "%s", absolute ? "/" : "");
    for (int32_t i = 0; i < count && len < PATH_SIZE; i++)
        len += std::snprintf(out + len, size_t(PATH_SIZE - len), "%s%s", i > 0 ? "/" : "", kept[i]);
    if (len == 0) std::snprintf(out, PATH_SIZE, ".");
}

bool holds_game_files(const char* dir) {
    char sub[PATH_SIZE + 16];
    for (const char* folder : {"data", "Material"}) {
        const int len = std::snprintf(sub, sizeof sub, "%s/%s", dir, folder);
        if (len < 0 || len >= int(sizeof sub) || !sys_is_dir(sub)) return false;
    }
    return true;
}

// Fills the list of places in the order they are tried; returns how many.
int32_t list_places(const LaunchOptions& options, Place* places) {
    int32_t n = 0;
    auto add = [&](const char* path, const char* tail, const char* why) {
        const int len =
            std::snprintf(places[n].path, PATH_SIZE, "%s%s%s", path, tail[0] ? "/" : "", tail);
        char tidy[PATH_SIZE];
        tidy_path(places[n].path, tidy);
        escape_for_message(tidy, places[n].shown, sizeof places[n].shown);
        if (len < 0 || len >= PATH_SIZE) places[n].path[0] = '\0';
        places[n].why = why;
        n++;
    };
    if (options.data_dir) add(options.data_dir, "", "--data-dir");
    if (options.env_data_dir && options.env_data_dir[0])
        add(options.env_data_dir, "", "$VALDRIM_DATA_DIR");
    char dir[PATH_SIZE];
    add(sys_current_dir(dir, PATH_SIZE) == 0 ? dir : ".", "", "the current folder");
    if (sys_exe_dir(dir, PATH_SIZE) == 0) {
        add(dir, "", "the program's own folder");
        add(dir, VALDRIM_DATA_FROM_BIN, "the installed data folder");
    }
    return n;
}

// Names what is wrong on the command line, on standard error with the program's name; the words
// the player typed are escaped.
LaunchAction bad_usage(char** argv, const char* format, const char* word) {
    char program[PATH_SIZE], shown[PATH_SIZE];
    escape_for_message(argv[0] ? argv[0] : "valdrim", program, sizeof program);
    escape_for_message(word, shown, sizeof shown);
    std::fprintf(stderr, "%s: ", program);
    std::fprintf(stderr, format, shown);
    std::fputc('\n', stderr);
    return LAUNCH_BAD_USAGE;
}

}  // namespace

LaunchAction launch_parse(int argc, char** argv, LaunchOptions* out) {
    *out = LaunchOptions{LAUNCH_ASK, nullptr, nullptr};
    optind = 0;  // a fresh scan, also when called again in one process
    opterr = 0;  // the bad option is named here, escaped like every text from outside
    for (;;) {
        const int c = getopt_long(argc, argv, ":hVfw", LONG_OPTIONS, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'h': return LAUNCH_HELP;
        case 'V': return LAUNCH_VERSION;
        case 'f': out->screen = LAUNCH_FULLSCREEN; break;
        case 'w': out->screen = LAUNCH_WINDOW; break;
        case 'd':
            if (!optarg[0]) return bad_usage(argv, "option '%s' needs a folder", "--data-dir");
            out->data_dir = optarg;
            break;
        case ':': return bad_usage(argv, "option '%s' needs an argument", argv[optind - 1]);
        default:
            if (optopt != 0) {
                const char option[3] = {'-', char(optopt), '\0'};
                return bad_usage(argv, "unknown option '%s'", option);
            }
            return bad_usage(argv, "unknown option '%s'", argv[optind - 1]);
        }
    }
    if (optind < argc) return bad_usage(argv, "unexpected argument '%s'", argv[optind]);
    return LAUNCH_PLAY;
}

const char* launch_usage() {
    return "Usage: valdrim [OPTION]...\n"
           "A typing battle game: strike each enemy by typing the letter at its ring's left.\n"
           "\n"
           "  -f, --fullscreen    start in full screen without asking\n"
           "  -w, --window        start in a window without asking\n"
           "      --data-dir DIR  read the game's files (data/ and Material/) from DIR\n"
           "  -h, --help          show this help and exit\n"
           "  -V, --version       show the version and exit\n"
           "\n"
           "Without -f or -w the game asks \"Start in fullscreen mode?\" at start-up.\n"
           "Without --data-dir the game's files are looked for in $VALDRIM_DATA_DIR, the\n"
           "current folder, the program's own folder and the installed data folder, in that\n"
           "order.\n"
           "See valdrim(6) for the keys.\n";
}

const char* launch_version() { return "valdrim " VALDRIM_VERSION; }

int32_t launch_find_game_dir(const LaunchOptions& options, char* message, int32_t size) {
    Place places[5];
    const int32_t count = list_places(options, places);
    // A folder the player named is the one meant: without the files there the game says so
    // rather than start from another folder.
    if (options.data_dir) {
        if (places[0].path[0] && holds_game_files(places[0].path) &&
            sys_change_dir(places[0].path) == 0)
            return 0;
        std::snprintf(message, size_t(size),
                      "The folder given with --data-dir, %s, %s the game's files (data/ and "
                      "Material/).",
                      places[0].shown,
                      places[0].path[0] && sys_is_dir(places[0].path) ? "does not hold"
                                                                      : "is not a folder holding");
        return 1;
    }
    for (int32_t i = 0; i < count; i++) {
        if (!places[i].path[0] || !holds_game_files(places[i].path)) continue;
        // The working folder itself needs no change (the game has always run there).
        char here[PATH_SIZE];
        if (sys_current_dir(here, PATH_SIZE) == 0 && std::strcmp(here, places[i].path) == 0)
            return 0;
        if (sys_change_dir(places[i].path) == 0) return 0;
    }
    int32_t len = std::snprintf(message, size_t(size),
                                "The game's files (data/ and Material/) were not found. "
                                "Looked in:\n");
    for (int32_t i = 0; i < count && len < size; i++)
        len += std::snprintf(message + len, size_t(size - len), "  %s (%s)\n", places[i].shown,
                             places[i].why);
    if (len < size)
        std::snprintf(message + len, size_t(size - len),
                      "Start the game with --data-dir DIR to name the folder that holds them.");
    return 1;
}
