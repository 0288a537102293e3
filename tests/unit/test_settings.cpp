// The settings file: a round trip through the game's start-up, every kind of damage giving the
// defaults with one warning and the bad file kept, the atomic replace, and a folder that cannot
// be had or written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app.h"
#include "app/comforts.h"
#include "battle/keys.h"
#include "app/settings.h"
#include "battle/records.h"
#include "battle/training.h"
#include "battle/typing_stats.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace fs = std::filesystem;

namespace {

// A config folder of the test's own in XDG_CONFIG_HOME (APPDATA on Windows), put back and
// removed after.
class Settings : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(1);
        settings_use_files(true);
    }
    void TearDown() override {
        settings_use_files(false);
        rec_reset(1);
    }

    ScopedFolder folder;
    const std::string root = folder.path;
    ScopedEnv config{TEST_PLAYER_CONFIG_VAR, root.c_str()};

    std::string path() const { return root + "/valdrim/settings.ini"; }
    void write(const std::string& text) {
        fs::create_directories(root + "/valdrim");
        std::ofstream(path(), std::ios::binary) << text;
    }
    std::string read() const {
        std::ifstream f(path(), std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Starts the game, answering the start-up question with Return (its default answer).
    void start() {
        rec_set_yes_no_answer(-2);   // not 0 or 1: the default stands, as Return gives it
        ASSERT_EQ(app_startup(), 0);
    }
    bool frame(std::initializer_list<int32_t> down = {}) {
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        return app_frame();
    }

};

const char* const GOOD = "volume=4\nmute=1\nfullscreen=0\nscaling=sharp\n";

TEST_F(Settings, ChangesAreKeptAndComeBackAtTheNextStart) {
    start();
    EXPECT_FALSE(fs::exists(path()));   // nothing changed, nothing written
    EXPECT_EQ(rec_question_default(), 1);
    frame({KEY_MINUS});
    frame();
    frame({KEY_0});
    frame({KEY_F11});   // to a window
    frame({KEY_F3});    // the frame rate hidden
    EXPECT_FALSE(fs::exists(path())) << "written in the frame of the change";
    for (int32_t i = 0; i < 70; i++) frame();
    EXPECT_EQ(read(), "# VALDRIM settings, written by the game.\n"
                      "volume=9\nmute=1\nfullscreen=0\nscaling=smooth\nfps=0\n"
                      "pace=normal\ntarget_wpm=35\nlesson=\n");
    app_shutdown();
    rec_reset(1);
    start();
    EXPECT_EQ(comforts.show_fps, 0);
    app_shutdown();

    // A file from before the frame-rate setting reads with the frame rate shown.
    rec_reset(1);
    write(GOOD);
    start();
    EXPECT_EQ(comforts.show_fps, 1);
    EXPECT_EQ(comforts.volume, 4);
    EXPECT_EQ(comforts.muted, 1);
    EXPECT_EQ(comforts.smooth, 0);
    EXPECT_EQ(rec_question_default(), 0);   // Return now answers No
    EXPECT_FALSE(rec_fullscreen());
    EXPECT_EQ(rec_volume(), 0);
    EXPECT_FALSE(rec_smooth_scaling());
    EXPECT_EQ(rec_warning_count(), 0);
    EXPECT_EQ(player_choices.pace, PACE_NORMAL) << "a file from before the pace: the game's own";
    EXPECT_EQ(player_choices.target_wpm, training_rules.target_wpm);
    app_shutdown();
    EXPECT_EQ(read(), GOOD) << "nothing changed, so nothing was written";

    // The pace and training's choices come back too.
    rec_reset(1);
    write(std::string(GOOD) + "pace=gentle\ntarget_wpm=20\nlesson=my_class-3\n");
    start();
    EXPECT_EQ(player_choices.pace, PACE_GENTLE);
    EXPECT_EQ(player_choices.target_wpm, 20);
    EXPECT_STREQ(player_choices.lesson, "my_class-3");
    EXPECT_EQ(rec_warning_count(), 0);
    app_shutdown();
}

// A run that changes nothing writes nothing: no settings folder, no records folder, no lock file,
// also after a battle left with Esc.
TEST_F(Settings, ARunThatChangesNothingLeavesNothingBehind) {
    const ScopedEnv data{"XDG_DATA_HOME", (root + "/data").c_str()};
    records_use_file(true);
    start();
    for (int32_t i = 0; i < 60; i++) frame();
    frame({KEY_SPACE});
    for (int32_t i = 0; i < 240; i++) frame();
    frame({KEY_ESC});
    for (int32_t i = 0; i < 60; i++) frame();
    app_shutdown();
    records_use_file(false);
    records_reset();
    EXPECT_TRUE(fs::is_empty(root)) << fs::begin(fs::recursive_directory_iterator(root))->path();
}

TEST_F(Settings, EveryKindOfDamageGivesTheDefaultsOneWarningAndKeepsTheFile) {
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"garbage", std::string("\x7f" "ELF\x01\x02\0\0 binary", 16)},
        {"truncated mid-line", "volume=4\nmute=1\nfullscreen=0\nscal"},
        {"a setting missing", "volume=4\nmute=1\nfullscreen=0\n"},
        {"empty", ""},
        {"value out of range", "volume=11\nmute=1\nfullscreen=0\nscaling=sharp\n"},
        {"value not a number", "volume=ten\nmute=1\nfullscreen=0\nscaling=sharp\n"},
        {"unknown scaling", "volume=4\nmute=1\nfullscreen=0\nscaling=blurry\n"},
        {"unknown setting", "volume=4\nmute=1\nfullscreen=0\nscaling=sharp\ncolour=red\n"},
        {"frame rate neither shown nor hidden", std::string(GOOD) + "fps=2\n"},
        {"too large", std::string(5000, '#') + "\n"},
        {"unknown pace", std::string(GOOD) + "pace=fast\n"},
        {"target below the least", std::string(GOOD) + "target_wpm=5\n"},
        {"target above the most", std::string(GOOD) + "target_wpm=121\n"},
        {"a lesson name no file has", std::string(GOOD) + "lesson=../x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rec_reset(1);
        fs::remove_all(root + "/valdrim");
        write(c.text);
        start();
        EXPECT_EQ(comforts.volume, VOLUME_STEPS);
        EXPECT_EQ(comforts.muted, 0);
        EXPECT_EQ(comforts.fullscreen, 1);
        EXPECT_EQ(comforts.smooth, 1);
        EXPECT_EQ(comforts.show_fps, 1);
        EXPECT_EQ(player_choices.pace, PACE_NORMAL);
        EXPECT_EQ(player_choices.target_wpm, training_rules.target_wpm);
        EXPECT_EQ(rec_warning_count(), 1);
        EXPECT_NE(std::string(rec_warning(0)).find("kept as"), std::string::npos) << rec_warning(0);
        EXPECT_FALSE(fs::exists(path()));
        std::ifstream kept(path() + ".bad", std::ios::binary);
        std::stringstream s;
        s << kept.rdbuf();
        EXPECT_EQ(s.str(), c.text) << "the damaged file is kept whole";
        EXPECT_TRUE(frame());   // the game plays
        app_shutdown();
    }
    // Windows line ends and comments are fine.
    rec_reset(1);
    fs::remove_all(root + "/valdrim");
    write("# mine\r\nvolume=4\r\nmute=0\r\n\r\nfullscreen=1\r\nscaling=smooth\r\n");
    start();
    EXPECT_EQ(comforts.volume, 4);
    EXPECT_EQ(rec_warning_count(), 0);
}

// Homes with long paths: settings and records are kept alike under a home of 1,400 bytes, and
// beyond what the system allows a path (4096 bytes) both say the same thing, once each.
TEST_F(Settings, ALongHomeServesSettingsAndRecordsAlike) {
    std::string long_home = root;
    while (long_home.size() < 1400) long_home += "/" + std::string(200, 'd');
    ScopedEnv data{"XDG_DATA_HOME", long_home.c_str()};
    config.set(long_home.c_str());
    records_use_file(true);
    start();
    frame({KEY_MINUS});
    for (int32_t i = 0; i < 70; i++) frame();
    TypingTally tally{};
    tally.letters[0] = {5, 1, 60};
    records_add_try(tally);
    records_save();
    app_shutdown();
    EXPECT_EQ(rec_warning_count(), 0) << rec_warning(0);
    EXPECT_TRUE(fs::exists(long_home + "/valdrim/settings.ini"));
    EXPECT_TRUE(fs::exists(long_home + "/valdrim/records"));

    while (long_home.size() < 4200) long_home += "/" + std::string(200, 'd');
    data.set(long_home.c_str());
    config.set(long_home.c_str());
    rec_reset(1);
    start();
    records_add_try(tally);
    records_save();
    app_shutdown();
    records_use_file(false);
    records_reset();
    ASSERT_EQ(rec_warning_count(), 2);
    for (int32_t i = 0; i < 2; i++)
        EXPECT_NE(std::string(rec_warning(i)).find("(no home folder, or its path is too long)"),
                  std::string::npos) << rec_warning(i);
}

// A config home whose path holds a terminal's escape sequence: the warning shows it escaped.
TEST_F(Settings, ThePathInAWarningIsEscaped) {
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "Windows names hold no control characters";
    const std::string odd_home = root + "/\x1b]0;owned\a\x1b[2J";
    config.set(odd_home.c_str());
    fs::create_directories(odd_home + "/valdrim");
    std::ofstream(odd_home + "/valdrim/settings.ini") << "damaged\n";
    start();
    ASSERT_EQ(rec_warning_count(), 1);
    const std::string warning = rec_warning(0);
    EXPECT_EQ(warning.find('\x1b'), std::string::npos) << warning;
    EXPECT_NE(warning.find("\\x1B]0;owned\\x07\\x1B[2J/valdrim/settings.ini is damaged"),
              std::string::npos) << warning;
}

// With every name for a kept file taken (settings.ini.bad to .bad-99), a damaged file cannot be
// moved aside: it is then never written over, and one warning says the settings are not kept.
TEST_F(Settings, ADamagedFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    fs::create_directories(root + "/valdrim");
    std::ofstream(path() + ".bad") << "kept 1\n";
    for (int32_t n = 2; n <= 99; n++) std::ofstream(path() + ".bad-" + std::to_string(n)) << "kept\n";
    write("volume=eleven\n");
    start();
    frame({KEY_MINUS});
    for (int32_t i = 0; i < 70; i++) frame();
    app_shutdown();
    EXPECT_EQ(read(), "volume=eleven\n");
    ASSERT_EQ(rec_warning_count(), 1);
    EXPECT_NE(std::string(rec_warning(0)).find("could not be moved aside"), std::string::npos)
        << rec_warning(0);
}

TEST_F(Settings, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    write(GOOD);
    start();
    rec_set_crash_before_rename(true);
    frame({KEY_EQUALS});
    for (int32_t i = 0; i < 70; i++) frame();
    EXPECT_EQ(read(), GOOD);
    rec_set_crash_before_rename(false);
    for (const auto& e : fs::directory_iterator(root + "/valdrim"))
        if (e.path().filename() != "settings.ini") fs::remove(e.path());   // the torn temporary
}

TEST_F(Settings, NoFolderOrAnUnwritableOneStillPlaysWithOneWarning) {
    // A file where the folder should be: no folder can be made, which the first save finds.
    std::ofstream(root + "/valdrim") << "not a folder";
    start();
    frame({KEY_MINUS});
    for (int32_t i = 0; i < 70; i++) EXPECT_TRUE(frame());
    app_shutdown();
    EXPECT_EQ(rec_warning_count(), 1);
    fs::remove(root + "/valdrim");

    // The folder goes away after start-up: the first save fails, once, and the game plays on.
    rec_reset(1);
    start();
    fs::remove_all(root + "/valdrim");
    std::ofstream(root + "/valdrim") << "not a folder";
    for (int32_t k : {KEY_MINUS, KEY_MINUS, KEY_0}) {
        frame({k});
        for (int32_t i = 0; i < 70; i++) EXPECT_TRUE(frame());
    }
    app_shutdown();
    EXPECT_EQ(rec_warning_count(), 1);
    EXPECT_NE(std::string(rec_warning(0)).find("could not be saved"), std::string::npos);
}

TEST(SettingsText, FormatAndParseRoundTrip) {
    Comforts c{};
    c.volume = 7;
    c.muted = 1;
    c.fullscreen = 0;
    c.smooth = 1;
    c.show_fps = 0;
    const PlayerChoices p = {PACE_BRISK, 120, "abcdefghijklmnopqrstuvwx"};
    char text[256];
    const int32_t n = settings_format(c, p, text, sizeof text);
    Comforts back{};
    PlayerChoices chosen = PLAYER_CHOICES_AT_FIRST;
    ASSERT_TRUE(settings_parse(text, n, &back, &chosen)) << text;
    EXPECT_EQ(back.volume, 7);
    EXPECT_EQ(back.muted, 1);
    EXPECT_EQ(back.fullscreen, 0);
    EXPECT_EQ(back.smooth, 1);
    EXPECT_EQ(back.show_fps, 0);
    EXPECT_EQ(chosen.pace, PACE_BRISK);
    EXPECT_EQ(chosen.target_wpm, 120);
    EXPECT_STREQ(chosen.lesson, p.lesson) << "the longest name fits";
}

}  // namespace
