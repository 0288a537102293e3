// The command line, the search for the game's files in its order, and -f/-w answering the
// start-up question in advance.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/launch.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace {

namespace fs = std::filesystem;

struct ParseCase {
    std::vector<const char*> args;
    LaunchAction action;
    LaunchScreen screen;
    const char* data_dir;
};

TEST(Launch, CommandLines) {
    const ParseCase cases[] = {
        {{}, LAUNCH_PLAY, LAUNCH_ASK, nullptr},
        {{"-w"}, LAUNCH_PLAY, LAUNCH_WINDOW, nullptr},
        {{"--fullscreen"}, LAUNCH_PLAY, LAUNCH_FULLSCREEN, nullptr},
        {{"-w", "-f"}, LAUNCH_PLAY, LAUNCH_FULLSCREEN, nullptr},  // the last one counts
        {{"--data-dir", "/games/v"}, LAUNCH_PLAY, LAUNCH_ASK, "/games/v"},
        {{"--data-dir=/games/v", "--window"}, LAUNCH_PLAY, LAUNCH_WINDOW, "/games/v"},
        {{"-h"}, LAUNCH_HELP, LAUNCH_ASK, nullptr},
        {{"-w", "--help"}, LAUNCH_HELP, LAUNCH_WINDOW, nullptr},
        {{"--version"}, LAUNCH_VERSION, LAUNCH_ASK, nullptr},
        {{"--bogus"}, LAUNCH_BAD_USAGE, LAUNCH_ASK, nullptr},
        {{"-x"}, LAUNCH_BAD_USAGE, LAUNCH_ASK, nullptr},
        {{"stray"}, LAUNCH_BAD_USAGE, LAUNCH_ASK, nullptr},
        {{"-w", "stray"}, LAUNCH_BAD_USAGE, LAUNCH_WINDOW, nullptr},
        {{"--data-dir"}, LAUNCH_BAD_USAGE, LAUNCH_ASK, nullptr},  // its folder is missing
        {{"-d", "/games/v"}, LAUNCH_BAD_USAGE, LAUNCH_ASK, nullptr},  // no short form
    };
    for (const ParseCase& c : cases) {
        std::vector<char*> argv = {const_cast<char*>("valdrim")};
        std::string shown;
        for (const char* a : c.args) {
            argv.push_back(const_cast<char*>(a));
            shown += std::string(" ") + a;
        }
        argv.push_back(nullptr);
        LaunchOptions options;
        ::testing::internal::CaptureStderr();
        const LaunchAction action = launch_parse(int(argv.size()) - 1, argv.data(), &options);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(action, c.action) << "valdrim" << shown;
        if (action == LAUNCH_BAD_USAGE) {
            EXPECT_FALSE(err.empty()) << "valdrim" << shown;
        }
        if (action != LAUNCH_PLAY) continue;
        EXPECT_EQ(options.screen, c.screen) << "valdrim" << shown;
        EXPECT_STREQ(options.data_dir, c.data_dir) << "valdrim" << shown;
    }
}

// A scratch tree with a folder for each place the game looks in, the working folder moved to an
// empty one; each case gives some of them data/ and Material/.
class GameDirSearch : public ::testing::Test {
protected:
    fs::path root, home;
    void SetUp() override {
        root = test_scratch_path("search");
        fs::remove_all(root);
        for (const char* d : {"option", "env", "here", "prefix/games", "prefix/share/games/valdrim"})
            fs::create_directories(root / d);
        home = fs::current_path();
        fs::current_path(root / "here");
        rec_set_exe_dir((root / "prefix/games").generic_string().c_str());
    }
    void TearDown() override {
        fs::current_path(home);
        rec_set_exe_dir("");
        fs::remove_all(root);
    }
    // Takes data/ and Material/ away from every place again.
    void clear_files() {
        for (const char* d : {"option", "env", "here", "prefix/games", "prefix/share/games/valdrim"}) {
            fs::remove_all(root / d / "data");
            fs::remove_all(root / d / "Material");
        }
        rec_set_exe_dir((root / "prefix/games").generic_string().c_str());
    }
    void give_files(const char* dir, bool material = true) {
        fs::create_directories(root / dir / "data");
        if (material) fs::create_directories(root / dir / "Material");
    }
    int32_t search(char* message, int32_t size) {
        const std::string option = (root / "option").generic_string(), env = (root / "env").generic_string();
        const LaunchOptions options{LAUNCH_ASK, option.c_str(), env.c_str()};
        return launch_find_game_dir(options, message, size);
    }
};

// Each place wins over every later one, and a folder without Material/ does not count.
TEST_F(GameDirSearch, TheFirstFolderHoldingBothWins) {
    struct Case {
        std::vector<const char*> with_files;
        const char* without_material;
        const char* chosen;  // "" for the working folder, which needs no change
    };
    const Case cases[] = {
        {{"option", "env", "here", "prefix/games"}, nullptr, "option"},
        {{"env", "here", "prefix/games"}, "option", "env"},
        {{"here", "prefix/games", "prefix/share/games/valdrim"}, "env", ""},
        {{"prefix/games", "prefix/share/games/valdrim"}, "here", "prefix/games"},
        {{"prefix/share/games/valdrim"}, "prefix/games", "prefix/games/../share/games/valdrim"},
    };
    for (const Case& c : cases) {
        clear_files();
        for (const char* d : c.with_files) give_files(d);
        if (c.without_material) give_files(c.without_material, false);
        char message[2048] = "";
        EXPECT_EQ(search(message, sizeof message), 0) << c.chosen << ": " << message;
        const std::string expected = c.chosen[0] ? (root / c.chosen).generic_string() : "";
        EXPECT_EQ(rec_changed_dir(), expected);
    }
}

TEST_F(GameDirSearch, NoFolderListsEveryPlaceInOrderAndNamesTheOption) {
    give_files("here", false);
    char message[2048];
    ASSERT_EQ(search(message, sizeof message), 1);
    const std::string text = message;
    const std::string places[] = {
        (root / "option").generic_string() + " (--data-dir)",
        (root / "env").generic_string() + " ($VALDRIM_DATA_DIR)",
        (root / "here").generic_string() + " (the current folder)",
        (root / "prefix/games").generic_string() + " (the program's own folder)",
        (root / "prefix/share/games/valdrim").generic_string() + " (the installed data folder)",
    };
    size_t at = 0;
    for (const std::string& p : places) {
        const size_t found = text.find(p, at);
        EXPECT_NE(found, std::string::npos) << p << " missing or out of order in:\n" << text;
        if (found != std::string::npos) at = found;
    }
    EXPECT_NE(text.find("--data-dir DIR"), std::string::npos) << text;
    EXPECT_STREQ(rec_changed_dir(), "");
}

// An unset or empty $VALDRIM_DATA_DIR is no place; without the program's folder the two places
// found from it are left out, and the search still ends in a message.
TEST_F(GameDirSearch, AbsentPlacesAreNotListed) {
    rec_set_exe_dir("");
    const LaunchOptions options{LAUNCH_ASK, nullptr, ""};
    char message[2048];
    ASSERT_EQ(launch_find_game_dir(options, message, sizeof message), 1);
    const std::string text = message;
    EXPECT_EQ(text.find("VALDRIM_DATA_DIR"), std::string::npos) << text;
    EXPECT_EQ(text.find("(--data-dir)"), std::string::npos) << text;
    EXPECT_EQ(text.find("own folder"), std::string::npos) << text;
    EXPECT_NE(text.find("(the current folder)"), std::string::npos) << text;
}

// A message buffer too small for the list ends cut short but terminated.
TEST_F(GameDirSearch, ASmallMessageBufferIsCutSafely) {
    char message[40];
    std::memset(message, 'x', sizeof message);
    ASSERT_EQ(search(message, sizeof message), 1);
    EXPECT_LT(std::strlen(message), sizeof message);
}

// -f and -w settle the screen without the question's answer; without them the answer decides.
TEST(Launch, ScreenOptionsAnswerTheStartUpQuestion) {
    struct Case {
        LaunchScreen screen;
        int32_t answer;  // what the question would say
        int32_t windowed;
    };
    const Case cases[] = {
        {LAUNCH_ASK, 1, 0},
        {LAUNCH_ASK, 0, 1},
        {LAUNCH_WINDOW, 1, 1},
        {LAUNCH_FULLSCREEN, 0, 0},
    };
    for (const Case& c : cases) {
        rec_reset(1);
        rec_set_yes_no_answer(c.answer);
        rec_set_pump_closed(true);  // start-up only, no frames
        const LaunchOptions options{c.screen, nullptr, nullptr};
        ASSERT_EQ(app_main(options), 0);
        const char* title;
        int32_t icon, windowed;
        ASSERT_TRUE(rec_title_set(&title, &icon, &windowed));
        EXPECT_EQ(windowed, c.windowed) << "screen option " << c.screen << ", answer " << c.answer;
    }
}

}  // namespace
