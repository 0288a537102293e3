// valdrim_artgen: draws every picture of the game into the game directory, family by family in
// a fixed order, and a contact sheet per family for looking them over.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "art_common.h"

namespace {

struct Family {
    const char* name;
    void (*generate)();
};

// Fixed order: the output must not depend on anything but this program.
constexpr Family FAMILIES[] = {
    {"hero", gen_hero},
    {"effects", gen_effects},
    {"enemies", gen_enemies},
    {"backgrounds", gen_backgrounds},
    {"interface", gen_interface},
    {"text images", gen_text_images},
    {"credit images", gen_credit_images},
    {"lettering", gen_lettering},
    {"window icon", gen_window_icon},
};

int usage() {
    std::fprintf(stderr, "usage: valdrim_artgen --game-dir DIR --sheet-dir DIR [--icon-dir DIR] [--quiet]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game_dir, sheet_dir, icon_dir;
    bool quiet = false;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--game-dir") == 0 && i + 1 < argc) game_dir = argv[++i];
        else if (std::strcmp(argv[i], "--sheet-dir") == 0 && i + 1 < argc) sheet_dir = argv[++i];
        else if (std::strcmp(argv[i], "--icon-dir") == 0 && i + 1 < argc) icon_dir = argv[++i];
        else if (std::strcmp(argv[i], "--quiet") == 0) quiet = true;
        else return usage();
    }
    if (game_dir.empty() || sheet_dir.empty()) return usage();
    art_set_game_dir(game_dir);
    art_set_sheet_dir(sheet_dir);
    for (const Family& f : FAMILIES) {
        auto start = std::chrono::steady_clock::now();
        f.generate();
        art_sheet_flush();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                              start).count();
        if (!quiet) std::printf("valdrim_artgen: %-14s %7.0f ms\n", f.name, ms);
    }
    if (!icon_dir.empty()) gen_desktop_icons(icon_dir);
    return 0;
}
