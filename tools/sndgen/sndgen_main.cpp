// valdrim_sndgen: writes every sound file of the game under a game directory and reports the
// level of each. Usage: valdrim_sndgen --game-dir DIR [--report FILE]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "dsp.h"
#include "sndgen.h"

namespace {

// Every sound file of the game. The paths are the ones the sound catalogue loads; the catalogue's
// test checks that each of them exists after generation.
struct SoundFile {
    const char* path;
    Clip (*make)();
    double loud_db;     // loudness of its loudest 400 ms (RMS dBFS); 0 keeps the music's own level
    float ogg_quality;  // WAV when 0
};

const SoundFile FILES[] = {
    {"./Material/SE/kel/fx3_slash000.wav", effect_light_slash, -12.0, 0},
    {"./Material/SE/qox/PLUMO効果音素材集013回復・パワーアップ_パワーアップ熱血.wav", effect_power_up, -12.0, 0},
    {"./Material/SE/kel/fx3_lightning000.wav", effect_lightning, -12.0, 0},
    {"./Material/SE/kel/fx3_bom004.wav", effect_small_burst, -14.0, 0},
    {"./Material/SE/kel/fx3_slash003.wav", effect_enemy_slash, -11.0, 0},
    {"./Material/SE/kel/don14.wav", effect_blunt_strike, -11.0, 0},
    {"./Material/SE/kel/hit_p01_a.wav", effect_heavy_strike, -10.0, 0},
    {"./Material/SE/kel/fire02.wav", effect_fire, -11.0, 0},
    {"./Material/SE/kel/freeze07.wav", effect_freeze, -12.0, 0},
    {"./Material/SE/kel/don03.wav", effect_thunder, -10.0, 0},
    {"./Material/SE/qox/PLUMO効果音素材集009戦闘武器サンダー_雷撃殲滅砲.wav", effect_boss_blast, -9.0, 0},
    {"./Material/CV/「ぐっ！」.ogg", cry_grunt, -12.0, 0.5f},
    {"./Material/CV/「ぐああっ！」.ogg", cry_pained, -12.0, 0.5f},
    {"./Material/CV/「ぐああーーっ！」.ogg", cry_falling, -12.0, 0.5f},
    {"./Material/BGM/tavo_Thread.ogg", battle_theme, 0, 0.4f},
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
        const std::string out = full_path(game_dir, f.path);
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
        std::snprintf(line, sizeof line, "%s | %d | %.3f | %.2f | %.2f | %.2f | %.0f\n", f.path, lv.channels,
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
