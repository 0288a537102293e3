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
#include "assets/data_text.h"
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
        {{"--data-dir="}, LAUNCH_BAD_USAGE, LAUNCH_ASK, nullptr},  // or empty
        {{"--data-dir", ""}, LAUNCH_BAD_USAGE, LAUNCH_ASK, nullptr},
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

// What a terminal would act on never reaches it from a path or an argument: control bytes, C1
// controls written in UTF-8 and bytes that are not UTF-8 come out as \xNN, a backslash doubled;
// printable text, UTF-8 letters included, stays as it is.
TEST(Launch, TextFromOutsideIsEscapedForMessages) {
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"/home/anna/Spiele", "/home/anna/Spiele"},
        {"/tmp/\x1b]0;owned\a\x1b[2J", "/tmp/\\x1B]0;owned\\x07\\x1B[2J"},
        {"/tmp/csi\xc2\x9b" "31m", "/tmp/csi\\xC2\\x9B31m"},
        {"/tmp/caf\xc3\xa9/\xff\x7f", "/tmp/caf\xc3\xa9/\\xFF\\x7F"},
        {"C:\\games \"v\"\n", "C:\\\\games \"v\"\\x0A"},
    };
    for (const auto& c : cases) {
        char out[128];
        EXPECT_STREQ(escape_for_message(c.text, out, sizeof out), c.shown);
    }
    char small[8];
    EXPECT_STREQ(escape_for_message("/a/b/c/d/e", small, sizeof small), "/a/b/c/");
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
    // Searches with $VALDRIM_DATA_DIR set to env/, and --data-dir naming option/ when asked.
    int32_t search(char* message, int32_t size, bool data_dir_option = true) {
        const std::string option = (root / "option").generic_string();
        const std::string env = (root / "env").generic_string();
        const LaunchOptions options{LAUNCH_ASK, data_dir_option ? option.c_str() : nullptr,
                                    env.c_str()};
        return launch_find_game_dir(options, message, size);
    }
};

// --data-dir's folder is the one meant; without it each place wins over every later one, and a
// folder without Material/ does not count.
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
        const bool option = std::string(c.chosen) == "option";
        EXPECT_EQ(search(message, sizeof message, option), 0) << c.chosen << ": " << message;
        const std::string expected = c.chosen[0] ? (root / c.chosen).generic_string() : "";
        EXPECT_EQ(rec_changed_dir(), expected);
    }
}

// A folder named with --data-dir that lacks the files is an error that names it, even when
// another place holds them: the game never starts from a folder the player did not mean.
TEST_F(GameDirSearch, ANamedFolderWithoutTheFilesIsAnErrorNamingIt) {
    const struct {
        const char* what;
        bool made, data, material;
        const char* says;
    } cases[] = {
        {"missing", false, false, false, "is not a folder holding"},
        {"empty", true, false, false, "does not hold"},
        {"without Material/", true, true, false, "does not hold"},
    };
    for (const auto& c : cases) {
        clear_files();
        fs::remove_all(root / "option");
        if (c.made) fs::create_directories(root / "option");
        if (c.data) give_files("option", c.material);
        give_files("env");
        give_files("here");
        char message[2048];
        ASSERT_EQ(search(message, sizeof message), 1) << c.what;
        const std::string text = message;
        EXPECT_NE(text.find("--data-dir, " + (root / "option").generic_string() + ", " + c.says),
                  std::string::npos) << c.what << ": " << text;
        EXPECT_STREQ(rec_changed_dir(), "") << c.what;
    }
}

TEST_F(GameDirSearch, NoFolderListsEveryPlaceInOrderAndNamesTheOption) {
    give_files("here", false);
    char message[2048];
    ASSERT_EQ(search(message, sizeof message, false), 1);
    const std::string text = message;
    EXPECT_EQ(text.find("(--data-dir)"), std::string::npos) << text;
    const std::string places[] = {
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

// The paths in the list of places looked in, and the words of a bad command line, reach standard
// error escaped.
TEST_F(GameDirSearch, PathsAndArgumentsInMessagesAreEscaped) {
    const char* hostile = "/tmp/\x1b]0;owned\a\x1b[2J";
    const LaunchOptions options{LAUNCH_ASK, hostile, hostile};
    char message[4096];
    ASSERT_EQ(launch_find_game_dir(options, message, sizeof message), 1);
    std::string text = message;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_NE(text.find("--data-dir, /tmp/\\x1B]0;owned\\x07\\x1B[2J, "), std::string::npos) << text;
    const LaunchOptions from_env{LAUNCH_ASK, nullptr, hostile};
    ASSERT_EQ(launch_find_game_dir(from_env, message, sizeof message), 1);
    text = message;
    EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
    EXPECT_NE(text.find("/tmp/\\x1B]0;owned\\x07\\x1B[2J ($VALDRIM_DATA_DIR)"), std::string::npos)
        << text;

    for (const char* word : {"--\x1b[2Jx", "-\x1b", "\x1b[2J"}) {
        char* argv[] = {const_cast<char*>("valdrim"), const_cast<char*>(word), nullptr};
        LaunchOptions parsed;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(launch_parse(2, argv, &parsed), LAUNCH_BAD_USAGE);
        text = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
        EXPECT_NE(text.find("\\x1B"), std::string::npos) << text;
    }
}

// A message buffer too small for the list ends cut short but terminated.
TEST_F(GameDirSearch, ASmallMessageBufferIsCutSafely) {
    for (const bool option : {true, false}) {
        char message[40];
        std::memset(message, 'x', sizeof message);
        ASSERT_EQ(search(message, sizeof message, option), 1);
        EXPECT_LT(std::strlen(message), sizeof message);
    }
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
