// valdrim_sndgen: writes every sound file of the game under a game directory and reports the
// level of each. Usage: valdrim_sndgen --game-dir DIR [--report FILE]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "assets/asset_table.h"
#include "dsp.h"
#include "sndgen.h"

namespace {

// Every sound file of the game, by the slot the game loads it into: its path is that slot's row
// of the asset table. The order is kept: each file's Ogg serial is its place in this list.
struct SoundFile {
    const int32_t* slot;
    Clip (*make)();
    double loud_db;     // loudness of its loudest 400 ms (RMS dBFS); 0 keeps the music's own level
    float ogg_quality;  // WAV when 0
};

const SoundFile FILES[] = {
    {&sounds[SE_SLASH], effect_light_slash, -12.0, 0},
    {&sounds[SE_POWER_UP], effect_power_up, -12.0, 0},
    {&sounds[SE_LIGHTNING], effect_lightning, -12.0, 0},
    {&sounds[SE_BURST], effect_small_burst, -14.0, 0},
    // The enemies' attacks, by attack type: slash, strike, heavy strike, fire, ice, thunder and
    // the last boss's blast.
    {&sounds[SE_ENEMY_FIRST + 0], effect_enemy_slash, -11.0, 0},
    {&sounds[SE_ENEMY_FIRST + 1], effect_blunt_strike, -11.0, 0},
    {&sounds[SE_ENEMY_FIRST + 2], effect_heavy_strike, -10.0, 0},
    {&sounds[SE_ENEMY_FIRST + 3], effect_fire, -11.0, 0},
    {&sounds[SE_ENEMY_FIRST + 4], effect_freeze, -12.0, 0},
    {&sounds[SE_ENEMY_FIRST + 5], effect_thunder, -10.0, 0},
    {&sounds[SE_ENEMY_FIRST + 6], effect_boss_blast, -9.0, 0},
    {&sounds[CV_GRUNT], cry_grunt, -12.0, 0.5f},
    {&sounds[CV_CRY], cry_pained, -12.0, 0.5f},
    {&sounds[CV_FALL], cry_falling, -12.0, 0.5f},
    {&bgm, battle_theme, 0, 0.4f},
};

// Fixed Ogg stream serial per file: the encoder is otherwise deterministic.
constexpr int OGG_SERIAL_BASE = 0x5641;

std::string full_path(const std::string& game_dir, const char* game_path) {
    std::string rel = game_path;
    if (rel.rfind("./", 0) == 0) rel = rel.substr(2);
    return (std::filesystem::path(game_dir) / std::filesystem::path(rel)).string();
}

int usage() {
    std::fprintf(stderr, "usage: valdrim_sndgen --game-dir DIR [--report FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string game_dir, report_path;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--game-dir") && i + 1 < argc) {
            game_dir = argv[++i];
        } else if (!std::strcmp(argv[i], "--report") && i + 1 < argc) {
            report_path = argv[++i];
        } else {
            return usage();
        }
    }
    if (game_dir.empty()) return usage();

    const auto started = std::chrono::steady_clock::now();
    std::string report =
        "# file | channels | seconds | peak dBFS | RMS dBFS | loudest 400 ms RMS dBFS | ms to make\n";
    int index = 0;
    for (const SoundFile& f : FILES) {
        const auto t0 = std::chrono::steady_clock::now();
        const SoundRow* row = sound_row_for(f.slot);
        if (!row) {
            std::fprintf(stderr, "valdrim_sndgen: the game loads no sound into that slot\n");
            return 1;
        }
        const std::string out = full_path(game_dir, row->path);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
        const bool ogg = f.ogg_quality > 0;
        Clip clip = f.make();
        // Peaks stay under -1.5 dBFS (-2 for the cries: Vorbis adds a little overshoot).
        if (f.loud_db < 0) make_loud(clip, f.loud_db, ogg ? -2.0 : -1.5);
        const bool written = ogg ? write_ogg(out, clip, f.ogg_quality, OGG_SERIAL_BASE * 256 + index)
                                 : write_wav(out, clip);
        if (!written) {
            std::fprintf(stderr, "valdrim_sndgen: cannot write %s\n", out.c_str());
            return 1;
        }
        // Measure what a player hears: the file as written, decoded again.
        Clip back;
        if (!(ogg ? read_ogg(out, &back) : read_wav(out, &back))) {
            std::fprintf(stderr, "valdrim_sndgen: cannot read back %s\n", out.c_str());
            return 1;
        }
        const Levels lv = measure(back);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        char line[512];
        std::snprintf(line, sizeof line, "%s | %d | %.3f | %.2f | %.2f | %.2f | %.0f\n", row->path, lv.channels,
                      lv.seconds, lv.peak_db, lv.rms_db, lv.loud_rms_db, ms);
        report += line;
        index++;
    }
    const double total_ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    char tail[96];
    std::snprintf(tail, sizeof tail, "# %d files in %.0f ms\n", index, total_ms);
    report += tail;

    if (!report_path.empty()) {
        FILE* r = std::fopen(report_path.c_str(), "w");
        if (!r) {
            std::fprintf(stderr, "valdrim_sndgen: cannot write %s\n", report_path.c_str());
            return 1;
        }
        std::fputs(report.c_str(), r);
        std::fclose(r);
    }
    std::printf("valdrim_sndgen: %d sound files under %s in %.0f ms\n", index, game_dir.c_str(), total_ms);
    return 0;
}
