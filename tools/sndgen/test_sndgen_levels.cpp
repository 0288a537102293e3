// The generated sounds as a player hears them: each on its stated loudness with its peaks safe,
// and the theme looping without a click. Runs the real generator into a scratch folder and
// decodes what it wrote.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "audio_io.h"
#include "dsp.h"
#include "sndgen.h"
#include "sound_files.h"
#include "tools/loudness/loudness.h"

namespace {

// A game path ("./Material/...") as a path under the game folder.
std::string under_game_dir(const char* game_path) { return std::string(game_path).substr(2); }

const std::string MUSIC = under_game_dir(sound_row_for(&bgm)->path);

class GeneratedSounds : public ::testing::Test {
protected:
    static std::string dir;
    static void SetUpTestSuite() {
        dir = std::filesystem::temp_directory_path() / ("valdrim_sndgen_levels_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        const std::string cmd = std::string(SNDGEN_TOOL) + " --game-dir '" + dir + "' > /dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir); }

    static Clip load(const std::string& rel) {
        Clip c;
        const std::string path = dir + "/" + rel;
        const bool ok = rel.size() > 4 && rel.compare(rel.size() - 4, 4, ".ogg") == 0 ? read_ogg(path, &c)
                                                                                       : read_wav(path, &c);
        EXPECT_TRUE(ok) << rel;
        return c;
    }
    static std::vector<std::string> all_files() {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir))
            if (e.is_regular_file()) out.push_back(std::filesystem::relative(e.path(), dir).string());
        std::sort(out.begin(), out.end());
        return out;
    }
};
std::string GeneratedSounds::dir;

// Each file decoded as the game decodes it: on the loudness its row states, read its row's way,
// its true peak under the limit; and the generator writes exactly the files the game loads.
TEST_F(GeneratedSounds, EveryFileIsOnItsStatedLoudnessWithItsPeaksSafe) {
    const std::vector<std::string> files = all_files();
    std::vector<std::string> game_files;
    for (const SoundRow& r : sound_rows()) game_files.push_back(under_game_dir(r.path));
    std::sort(game_files.begin(), game_files.end());
    ASSERT_EQ(files, game_files);
    ASSERT_EQ(SOUND_FILE_COUNT, files.size());
    for (size_t k = 0; k < SOUND_FILE_COUNT; k++) {
        const SoundFile& f = SOUND_FILES[k];
        const std::string rel = under_game_dir(sound_row_for(f.slot)->path);
        SCOPED_TRACE(rel);
        const Clip c = load(rel);
        EXPECT_NEAR(loudness_of(c, f.by), f.target_lufs, LOUDNESS_TOLERANCE);
        const Loudness l = measure_loudness(c.samples.data(), c.frames(), c.channels);
        EXPECT_LE(l.true_peak, FILE_TRUE_PEAK_DB);
        EXPECT_EQ(l.clipped, 0);
        EXPECT_EQ(c.channels, rel == MUSIC ? 2 : 1);
    }
}

// Sample-to-sample steps of one channel: the seam and the 99.9th percentile of the rest.
struct Steps {
    double seam, p999;
};
Steps steps(const Clip& c, int ch) {
    const size_t n = c.frames();
    std::vector<double> d;
    d.reserve(n);
    for (size_t i = 0; i + 1 < n; i++)
        d.push_back(std::fabs(c.samples[(i + 1) * c.channels + ch] - c.samples[i * c.channels + ch]));
    std::nth_element(d.begin(), d.begin() + ptrdiff_t(d.size() * 999 / 1000), d.end());
    return {std::fabs(c.samples[ch] - c.samples[(n - 1) * c.channels + ch]), d[d.size() * 999 / 1000]};
}

TEST_F(GeneratedSounds, TheThemeLoopsOnWholeBarsWithoutAClick) {
    const Clip decoded = load(MUSIC);
    ASSERT_EQ(decoded.channels, 2);
    EXPECT_EQ(decoded.frames(), battle_theme_frames()) << "the codec must not pad or trim the loop";
    EXPECT_EQ(battle_theme_frames() % 75600, 0u) << "whole bars of 140 bpm";
    for (int ch = 0; ch < 2; ch++) {
        const Steps s = steps(decoded, ch);
        EXPECT_LE(s.seam, s.p999) << "channel " << ch << ": the jump from the last sample to the first";
    }
    // No gap either: the music plays right up to the end and from the very start (a fade at
    // either end would pass the step check above and still be heard as a hole).
    const size_t edge = size_t(0.1 * SAMPLE_RATE);
    Clip head, tail;
    head.channels = tail.channels = 2;
    head.samples.assign(decoded.samples.begin(), decoded.samples.begin() + ptrdiff_t(2 * edge));
    tail.samples.assign(decoded.samples.end() - ptrdiff_t(2 * edge), decoded.samples.end());
    const double whole = measure(decoded).rms_db;
    EXPECT_GT(measure(head).rms_db, whole - 10.0);
    EXPECT_GT(measure(tail).rms_db, whole - 10.0);
}

}  // namespace
