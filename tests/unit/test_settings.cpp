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
    EXPECT_FALSE(fs::exists(path())) << "written in the frame of the change";
    for (int32_t i = 0; i < 70; i++) frame();
    EXPECT_EQ(read(), "# VALDRIM settings, written by the game.\n"
                      "volume=9\nmute=1\nfullscreen=0\nscaling=smooth\n");
    app_shutdown();

    rec_reset(1);
    write(GOOD);
    start();
    EXPECT_EQ(comforts.volume, 4);
    EXPECT_EQ(comforts.muted, 1);
    EXPECT_EQ(comforts.smooth, 0);
    EXPECT_EQ(rec_question_default(), 0);   // Return now answers No
    EXPECT_FALSE(rec_fullscreen());
    EXPECT_EQ(rec_volume(), 0);
    EXPECT_FALSE(rec_smooth_scaling());
    EXPECT_EQ(rec_warning_count(), 0);
    app_shutdown();
    EXPECT_EQ(read(), GOOD) << "nothing changed, so nothing was written";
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
        {"too large", std::string(5000, '#') + "\n"},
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
    // A file where the folder should be: no folder can be made.
    std::ofstream(root + "/valdrim") << "not a folder";
    start();
    EXPECT_EQ(rec_warning_count(), 1);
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
    char text[256];
    const int32_t n = settings_format(c, text, sizeof text);
    Comforts back{};
    ASSERT_TRUE(settings_parse(text, n, &back));
    EXPECT_EQ(back.volume, 7);
    EXPECT_EQ(back.muted, 1);
    EXPECT_EQ(back.fullscreen, 0);
    EXPECT_EQ(back.smooth, 1);
}

}  // namespace
