// The sound catalogue against the generated sound files: load order and slots, the empty slot 11,
// the three play buffers, silence when the files are missing, the enemy attack sounds, and the
// files themselves being audio the mixer can open (format, rate, lengths).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "assets/sounds.h"
#include "enemies/enemy.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace {

constexpr int32_t EMPTY_SLOT = 11;

bool sounds_generated() { return std::filesystem::exists(std::string(VALDRIM_GAME_DIR) + "/Material/BGM"); }

// The sound table as the program starts with it, whatever tests before this one in the same
// process (as on Windows, where the whole binary is one run) put in it.
void clear_sound_table() {
    std::fill(std::begin(sounds), std::end(sounds), 0);
    bgm = 0;
}

std::vector<RecEvent> plays() {
    std::vector<RecEvent> out;
    for (int32_t i = 0; i < rec_log.count; i++)
        if (rec_log.events[i].kind == REC_PLAY) out.push_back(rec_log.events[i]);
    return out;
}

class SoundCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, chdir(VALDRIM_GAME_DIR));
        if (!sounds_generated()) GTEST_SKIP() << "no generated sounds in " << VALDRIM_GAME_DIR;
        rec_reset(1);
        clear_sound_table();
        sounds_load();
        rec_clear_log();
    }
};

TEST_F(SoundCatalogue, LoadsEffectsThenVoicesThenMusicEachIntoItsSlot) {
    const std::span<const SoundRow> rows = sound_rows();
    ASSERT_EQ(rec_sound_count(), int32_t(rows.size()));
    for (size_t i = 0; i < rows.size(); i++) {
        SCOPED_TRACE(rows[i].path);
        // Handles are handed out in load order, so handle i + 1 is the (i + 1)-th file loaded.
        EXPECT_STREQ(rec_sound_path(int32_t(i) + 1), rows[i].path);
        EXPECT_EQ(*rows[i].out, int32_t(i) + 1);
    }
    // The rows fill the slots in slot order, each but slot 11 once, then the music.
    int32_t slot = 0;
    for (size_t i = 0; i + 1 < rows.size(); i++, slot++) {
        if (slot == EMPTY_SLOT) slot++;
        EXPECT_EQ(rows[i].out, &sounds[slot]) << rows[i].path;
        EXPECT_EQ(rows[i].kind, SOUND_EFFECT) << rows[i].path;
    }
    EXPECT_EQ(slot, SOUND_SLOTS);
    EXPECT_EQ(rows.back().out, &bgm);
    EXPECT_EQ(rows.back().kind, SOUND_MUSIC);
}

TEST_F(SoundCatalogue, SlotElevenIsNeverLoadedNorPlayed) {
    EXPECT_EQ(sound_row_for(&sounds[EMPTY_SLOT]), nullptr);
    EXPECT_EQ(sounds[EMPTY_SLOT], 0);
    // Every slot around it holds a real sound after generation.
    for (int32_t slot = 0; slot < SOUND_SLOTS; slot++) {
        if (slot != EMPTY_SLOT) {
            EXPECT_GT(sounds[slot], 0) << "slot " << slot;
        }
    }
    EXPECT_GT(bgm, 0);
    play_slot(EMPTY_SLOT);
    EXPECT_EQ(rec_count(REC_PLAY), 0);
}

TEST_F(SoundCatalogue, SlotsOutsideTheTablePlayNothing) {
    for (int32_t slot : {-1, SOUND_SLOTS, 1000}) play_slot(slot);
    EXPECT_EQ(rec_count(REC_PLAY), 0);
}

TEST_F(SoundCatalogue, FourPlaysOfOneSoundCycleThroughThreeBuffers) {
    for (int32_t i = 0; i < 4; i++) play_slot(SE_SLASH);
    const std::vector<RecEvent> p = plays();
    ASSERT_EQ(p.size(), 4u);
    const int32_t buffers[4] = {0, 1, 2, 0};  // the fourth restarts the first
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(p[i].handle, sounds[SE_SLASH]);
        EXPECT_EQ(p[i].type, 1) << "effects play once";
        EXPECT_EQ(p[i].buffer, buffers[i]);
    }
}

TEST_F(SoundCatalogue, EachSoundKeepsItsOwnBufferTurn) {
    play_slot(SE_SLASH);
    play_slot(SE_SLASH);
    play_slot(SE_BURST);
    snd_play(bgm, 3, 1);
    play_slot(SE_SLASH);
    const std::vector<RecEvent> p = plays();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[2].buffer, 0) << "a different sound starts on its own first buffer";
    EXPECT_EQ(p[3].handle, bgm);
    EXPECT_EQ(p[3].type, 3) << "the music loops";
    EXPECT_EQ(p[3].buffer, 0);
    EXPECT_EQ(p[4].buffer, 2);
}

// An enemy's attack sound is slot 4 + (attack type - 1): every attack type has a file of its own.
TEST_F(SoundCatalogue, EveryEnemyAttackTypeHasItsSound) {
    std::set<std::string> files;
    for (int32_t type = E_AT_SLASH; type <= E_AT_L_BOSS; type++) {
        const int32_t slot = SE_ENEMY_FIRST + type - 1;
        const SoundRow* row = sound_row_for(&sounds[slot]);
        ASSERT_NE(row, nullptr) << "attack type " << type;
        EXPECT_STREQ(rec_sound_path(sounds[slot]), row->path) << "attack type " << type;
        files.insert(row->path);
    }
    EXPECT_EQ(files.size(), size_t(E_AT_L_BOSS - E_AT_SLASH + 1));
}

// With no Material/ tree every handle is -1, and playing them logs nothing.
TEST(SoundCatalogueMissing, MissingFilesLeaveInvalidHandlesAndSilence) {
    const std::string dir = test_scratch_path("no_sounds");
    std::filesystem::create_directories(dir);
    ASSERT_EQ(0, chdir(dir.c_str()));
    rec_reset(1);
    clear_sound_table();
    sounds_load();
    for (int32_t slot = 0; slot < SOUND_SLOTS; slot++)
        EXPECT_EQ(sounds[slot], slot == EMPTY_SLOT ? 0 : INVALID_HANDLE) << "slot " << slot;
    EXPECT_EQ(bgm, INVALID_HANDLE);
    EXPECT_EQ(rec_sound_count(), 0);
    rec_clear_log();
    for (int32_t slot = 0; slot < SOUND_SLOTS; slot++) play_slot(slot);
    snd_play(bgm, 3, 1);
    EXPECT_EQ(rec_count(REC_PLAY), 0);

    ASSERT_EQ(0, chdir(VALDRIM_GAME_DIR));
    std::filesystem::remove(dir);
    // Leave the table as the rest of the suite expects it.
    rec_reset(1);
    sounds_load();
}

// --- the generated files: what the mixer will be handed ----------------------------------------

std::vector<uint8_t> read_file(const std::string& path) {
    std::ifstream f(utf8_path(path), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

struct AudioInfo {
    bool ok = false;
    int32_t channels = 0;
    uint32_t rate = 0;
    double seconds = 0;
};

// 16-bit PCM WAV: the format chunk and the length of the data chunk.
AudioInfo wav_info(const std::vector<uint8_t>& b) {
    AudioInfo info;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return info;
    bool have_format = false;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t size = le32(&b[pos + 4]);
        if (pos + 8 + size > b.size()) return info;
        const uint8_t* body = &b[pos + 8];
        if (!std::memcmp(&b[pos], "fmt ", 4) && size >= 16) {
            if (le16(body) != 1 || le16(body + 14) != 16) return info;  // PCM, 16 bits
            info.channels = le16(body + 2);
            info.rate = le32(body + 4);
            have_format = true;
        } else if (!std::memcmp(&b[pos], "data", 4) && have_format && info.channels > 0 && info.rate > 0) {
            info.seconds = double(size) / (2.0 * info.channels * info.rate);
            info.ok = true;
            return info;
        }
        pos += 8 + size + (size & 1);
    }
    return info;
}

// Ogg Vorbis: the identification header of the first page, and the length from the granule
// position of the last page.
AudioInfo ogg_info(const std::vector<uint8_t>& b) {
    AudioInfo info;
    if (b.size() < 58 || std::memcmp(b.data(), "OggS", 4)) return info;
    const size_t header = 27 + b[26];  // page header plus its segment table
    if (header + 30 > b.size() || b[header] != 1 || std::memcmp(&b[header + 1], "vorbis", 6)) return info;
    info.channels = b[header + 11];
    info.rate = le32(&b[header + 12]);
    for (size_t pos = b.size() - 4; pos-- > 0;) {
        if (!std::memcmp(&b[pos], "OggS", 4) && pos + 14 <= b.size()) {
            uint64_t granule = 0;
            for (int i = 7; i >= 0; i--) granule = granule << 8 | b[pos + 6 + i];
            if (info.rate > 0) info.seconds = double(granule) / info.rate;
            info.ok = true;
            break;
        }
    }
    return info;
}

TEST_F(SoundCatalogue, EveryFileIsAudioOfTheRightFormatAndLength) {
    for (const SoundRow& e : sound_rows()) {
        SCOPED_TRACE(e.path);
        const std::vector<uint8_t> bytes = read_file(e.path);
        const std::string name = e.path;
        const bool ogg = name.size() > 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
        const AudioInfo info = ogg ? ogg_info(bytes) : wav_info(bytes);
        ASSERT_TRUE(info.ok) << (ogg ? "not an Ogg Vorbis stream" : "not a 16-bit PCM WAV");
        EXPECT_EQ(info.rate, 44100u);
        EXPECT_TRUE(info.channels == 1 || info.channels == 2) << info.channels << " channels";
        if (e.kind == SOUND_MUSIC) {
            EXPECT_EQ(info.channels, 2) << "the music is stereo";
            EXPECT_GE(info.seconds, 60.0) << "the loop should not repeat too often";
        } else {
            // Short enough to stay tied to its event; the boss's blast charges a little longer.
            EXPECT_GE(info.seconds, 0.2);
            EXPECT_LE(info.seconds, e.out == &sounds[SE_ENEMY_FIRST + 6] ? 2.5 : 1.5);
        }
    }
}

// The three cries must be told apart by ear: each clearly longer than the one before.
TEST_F(SoundCatalogue, TheThreeCriesGrowLonger) {
    double seconds[3];
    for (int32_t i = 0; i < 3; i++) seconds[i] = ogg_info(read_file(sound_row_for(&sounds[CV_GRUNT + i])->path)).seconds;
    EXPECT_LT(seconds[0] * 1.5, seconds[1]);
    EXPECT_LT(seconds[1] * 1.5, seconds[2]);
}

}  // namespace
