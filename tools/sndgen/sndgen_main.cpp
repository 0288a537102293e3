// valdrim_sndgen: writes every sound file of the game under a game directory and reports the
// level of each. Usage: valdrim_sndgen --game-dir DIR [--report FILE]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <span>
#include <string>

#include "assets/asset_table.h"
#include "dsp.h"
#include "sound_files.h"
#include "tools/loudness/loudness.h"

namespace {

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
        "# file | channels | seconds | target LUFS | LUFS | loudest 400 ms LUFS | integrated LUFS | "
        "true peak dBTP | sample peak dBFS | ms to make\n";
    int index = 0;
    for (const SoundFile& f : std::span(SOUND_FILES, SOUND_FILE_COUNT)) {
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
        const Clip made = f.make();
        // Levelled, written, and measured as a player hears it: the file decoded again. The codec
        // and the 16 bits move the loudness and the peaks a little; the aim and the ceiling are
        // corrected by what they moved until the decoded file is on its target, under its peak.
        double aim = f.target_lufs, ceiling = FILE_TRUE_PEAK_DB - 0.3;
        Clip back;
        Loudness l;
        for (int round = 0;; round++) {
            Clip clip = made;
            bring_to_loudness(clip, aim, f.by, ceiling);
            const bool written = ogg ? write_ogg(out, clip, f.ogg_quality, OGG_SERIAL_BASE * 256 + index)
                                     : write_wav(out, clip);
            if (!written) {
                std::fprintf(stderr, "valdrim_sndgen: cannot write %s\n", out.c_str());
                return 1;
            }
            if (!(ogg ? read_ogg(out, &back) : read_wav(out, &back))) {
                std::fprintf(stderr, "valdrim_sndgen: cannot read back %s\n", out.c_str());
                return 1;
            }
            l = measure_loudness(back.samples.data(), back.frames(), back.channels);
            const double got = f.by == BY_INTEGRATED ? l.integrated : l.momentary_max;
            const bool on_target = std::fabs(got - f.target_lufs) <= LOUDNESS_TOLERANCE / 3;
            if ((on_target && l.true_peak <= FILE_TRUE_PEAK_DB) || round == 4) break;
            aim += f.target_lufs - got;
            if (l.true_peak > FILE_TRUE_PEAK_DB) ceiling -= l.true_peak - FILE_TRUE_PEAK_DB + 0.1;
        }
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // A sound shorter than one 400 ms block has no integrated loudness.
        char integrated[16] = "-";
        if (l.integrated > -199) std::snprintf(integrated, sizeof integrated, "%.2f", l.integrated);
        char line[512];
        std::snprintf(line, sizeof line, "%s | %d | %.3f | %.1f | %.2f | %.2f | %s | %.2f | %.2f | %.0f\n",
                      row->path, back.channels, double(back.frames()) / SAMPLE_RATE, f.target_lufs,
                      f.by == BY_INTEGRATED ? l.integrated : l.momentary_max, l.momentary_max, integrated,
                      l.true_peak, l.sample_peak, ms);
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
