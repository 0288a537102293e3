// Lesson files: a table of good files and what they give, a table of bad ones and the reason
// each is listed with, file names to record names, the game's own lessons, and a folder of a
// player's files, good and bad, read without a crash and without a silent drop.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "battle/lessons.h"
#include "platform/recording.h"
#include "tests/unit/test_os.h"
#include "tests/unit/test_support.h"

namespace {

namespace fs = std::filesystem;

// Each good case gives the file text and the name, order, start and fixed flag it must yield. The
// key passed in, "class-3", becomes the name of any file that has no name line.
TEST(LessonFile, GoodFilesAndWhatTheyGive) {
    struct Case {
        const char* what;
        std::string text;
        const char* name;
        const char* order;
        // With no start line, the start is 4, capped at the letter count. So qwe starts at 3, and
        // ab with start 9 starts at 2.
        int32_t start;
        int32_t fixed;
    };
    // Unless the order is fixed, letters come out in touch-typing order: q w e gives EWQ and a s d
    // f gives FDSA. A fixed order keeps L K J H as written. Repeats drop, so a, a, b,b gives AB. A
    // non-ASCII character in a name becomes a single '?', and 24 characters is the longest name
    // accepted.
    const Case cases[] = {
        {"letters alone", "letters fjdk\n", "class-3", "FJDK", 4, 0},
        {"touch-typing order, whatever the file's", "name Home\nletters a s d f g h j k l\n",
         "Home", "FJDKSLAGH", 4, 0},
        {"a fixed order as written", "name Mine\nletters L K J H\norder fixed\nstart 2\n", "Mine",
         "LKJH", 2, 0 + 1},
        {"adaptive said aloud", "letters qwe\norder adaptive\n", "class-3", "EWQ", 3, 0},
        {"more to start with than there are letters", "letters ab\nstart 9\n", "class-3", "AB", 2, 0},
        {"repeats and commas", "letters a, a, b,b\n", "class-3", "AB", 2, 0},
        {"comments, blank lines, CRLF, tabs, capitals, a byte-order mark",
         "\xEF\xBB\xBF# for Monday\r\n\r\n  NAME\tMonday  \r\n\tLETTERS  FJ\r\n", "Monday", "FJ", 2, 0},
        {"no line end at the end", "letters fj\nname Last", "Last", "FJ", 2, 0},
        {"a name beyond ASCII, one '?' a character", "name Grundreihe f\xC3\xBCr 3b\nletters asdf\n",
         "Grundreihe f?r 3b", "FDSA", 4, 0},
        {"a name of 24 characters", "name abcdefghijklmnopqrstuvwx\nletters a\n",
         "abcdefghijklmnopqrstuvwx", "A", 1, 0},
    };
    for (const Case& c : cases) {
        Lesson lesson;
        char why[LESSON_REASON_MAX] = "";
        // The text goes in as a pointer and a length, not as a C string, so any byte counts, a NUL
        // included.
        ASSERT_TRUE(lesson_parse(c.text.data(), int32_t(c.text.size()), "class-3", &lesson, why,
                                 sizeof why))
            << c.what << ": " << why;
        EXPECT_STREQ(lesson.name, c.name) << c.what;
        EXPECT_STREQ(lesson.order, c.order) << c.what;
        EXPECT_EQ(lesson.start, c.start) << c.what;
        EXPECT_EQ(lesson.fixed, c.fixed) << c.what;
        EXPECT_STREQ(lesson.key, "class-3") << c.what;
    }
}

// Each reason is the exact text written to why. Faults in one line begin with its 1-based number,
// and faults of the whole file have none.
TEST(LessonFile, BadFilesAndTheReasonEachIsListedWith) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // Literals are split after \x01 and \x7f because b and E are hex digits that would otherwise
    // join the escape. The string with length 11 keeps its final NUL, which construction from a
    // plain char pointer would drop. The escape \? is a plain '?', and each non-printing byte of
    // the binary file shows as one.
    const Case cases[] = {
        {"empty", "", "names no letters (it needs a letters line)"},
        {"a name only", "name Nothing\n", "names no letters (it needs a letters line)"},
        {"letters that are none", "letters , ,\n", "names no letter A to Z"},
        {"a digit among the letters", "letters ab1\n", "line 1: '1' is not a letter A to Z"},
        {"a letter beyond A to Z", "letters \xC3\xA9\n", "line 1: a character that is not a letter A to Z"},
        {"an unknown setting", "# mine\nspeed fast\nletters a\n",
         "line 2: unknown setting 'speed' (a lesson has name, letters, order, start)"},
        {"a setting twice", "letters a\nletters b\n", "line 2: letters is given twice"},
        {"an unknown order", "letters a\norder random\n", "line 2: order is adaptive or fixed, not 'random'"},
        {"start 0", "letters a\nstart 0\n", "line 2: start is a number from 1 to 26, not '0'"},
        {"start 27", "letters a\nstart 27\n", "line 2: start is a number from 1 to 26, not '27'"},
        {"start no number", "letters a\nstart many\n", "line 2: start is a number from 1 to 26, not 'many'"},
        {"an empty name", "name\nletters a\n", "line 1: the name is empty"},
        {"a name too long", "name abcdefghijklmnopqrstuvwxy\nletters a\n",
         "line 1: the name is longer than 24 characters"},
        {"a control character in the name", "name a\x01" "b\nletters a\n",
         "line 1: the name holds a control character"},
        {"a NUL byte", std::string("letters a\n\0", 11), "is not a text file (it holds a NUL byte)"},
        {"a binary file", std::string("\x7f" "ELF\x02\x01\x01", 7),
         "line 1: unknown setting '\?ELF\?\?\?' (a lesson has name, letters, order, start)"},
    };
    // Every case must fail, and the reason must be set, even for an empty file.
    for (const Case& c : cases) {
        Lesson lesson;
        char why[LESSON_REASON_MAX] = "";
        EXPECT_FALSE(lesson_parse(c.text.data(), int32_t(c.text.size()), "x", &lesson, why, sizeof why))
            << c.what;
        EXPECT_STREQ(why, c.reason) << c.what;
    }
}

TEST(LessonFile, FileNamesGiveRecordNames) {
    struct Case {
        const char* file;
        const char* key;  // nullptr: not a lesson's name
    };
    const Case cases[] = {
        {"home-row.txt", "home-row"},
        {"Klasse 3b.TXT", "Klasse-3b"},
        {"für_dich.txt", "f--r_dich"},
        {"a-very-long-lesson-name-indeed.txt", "a-very-long-lesson-name-"},
        {"notes.md", nullptr},
        {".txt", nullptr},
        {"txt", nullptr},
    };
    for (const Case& c : cases) {
        char key[LESSON_KEY_MAX] = "";
        // The return says whether a key was made. The buffer is checked only when one was
        // expected.
        EXPECT_EQ(lesson_key_of_file(c.file, key, sizeof key), c.key != nullptr) << c.file;
        if (c.key) {
            EXPECT_STREQ(key, c.key) << c.file;
        }
    }
}

// Only the shipped lessons load here: six, in a set order, each marked shipped and adaptive, with
// nothing skipped and nothing warned.
TEST(LessonList, TheGamesOwnLessonsAllReadInTheirOrder) {
    // Resetting the recording first makes the warning count at the end this load's alone.
    rec_reset(1);
    // Reading the player's folder is a setting that lasts between calls. It is off here so that no
    // file of whoever runs the tests joins the list.
    lessons_use_player_folder(false);
    lessons_load();
    EXPECT_EQ(lesson_list.skipped_count, 0) << lesson_list.skipped[0].file << " "
                                            << lesson_list.skipped[0].reason;
    const char* names[] = {"Home row", "Top row", "Bottom row", "Left hand", "Right hand", "All letters"};
    ASSERT_EQ(lesson_list.count, 6);
    for (int32_t i = 0; i < 6; i++) {
        EXPECT_STREQ(lesson_list.lessons[i].name, names[i]);
        EXPECT_EQ(lesson_list.lessons[i].shipped, 1);
        EXPECT_EQ(lesson_list.lessons[i].fixed, 0);
    }
    EXPECT_STREQ(lesson_list.lessons[0].order, "FJDKSLAGH");
    // The last lesson, All letters, has the whole touch-typing order.
    EXPECT_STREQ(lesson_list.lessons[5].order, TOUCH_TYPING_ORDER);
    EXPECT_EQ(rec_warning_count(), 0);
}

TEST(LessonList, APlayersFolderOfGoodAndBadFilesListsEveryBadOneWithItsReason) {
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "names with control bytes and a FIFO are POSIX's";
    ScopedFolder home;
    // With XDG_DATA_HOME at the scratch home, lessons_load looks in home/valdrim/lessons.
    ScopedEnv data{"XDG_DATA_HOME", home.path.c_str()};
    const fs::path dir = fs::path(home.path) / "valdrim" / "lessons";
    fs::create_directories(dir);
    auto put = [&](const char* name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    };
    put("class 3.txt", "name Class 3\nletters fjdkgh\n");
    put("broken.txt", "name Broken\nletters fj\nspeed 40\n");
    // The 10 bytes of "letters a\n" plus LESSON_FILE_MAX '#' make the 4106 bytes in the reason
    // below.
    put("huge.txt", "letters a\n" + std::string(LESSON_FILE_MAX, '#'));
    put("1-home-row.txt", "letters a\n");   // the name of one the game ships
    put("readme.md", "not a lesson\n");
    put("\x1b]0;title\x07\xff.md", "a name to trouble a terminal\n");
    // A name beginning with a dot appears nowhere: it is neither listed nor skipped.
    put(".class 3.txt.swp", "an editor's\n");
    fs::create_directories(dir / "folder.txt");
    // A FIFO named .txt has to be refused by its type, since opening it to read could wait for a
    // writer.
    ASSERT_TRUE(test_make_fifo((dir / "pipe.txt").string()));

    rec_reset(1);
    lessons_use_player_folder(true);
    lessons_load();
    // The setting is put back at once, so later tests read the shipped lessons only.
    lessons_use_player_folder(false);
    // The count is six shipped lessons plus class 3.txt. That file comes last, with its key built
    // from the file name.
    ASSERT_EQ(lesson_list.count, 7);
    EXPECT_EQ(lesson_list.user_folder_found, 1);
    const Lesson& mine = lesson_list.lessons[6];
    EXPECT_STREQ(mine.name, "Class 3");
    EXPECT_STREQ(mine.key, "class-3");
    EXPECT_EQ(mine.shipped, 0);

    struct Expected {
        const char* file;
        const char* reason;
    };
    // Skips come in the byte order of the names here, and the escape byte sorts before '1'.
    // 1-home-row.txt is refused because a shipped lesson already holds that key.
    const Expected expected[] = {
        {"?]0;title??.md", "is not a lesson: a lesson file's name ends in .txt"},
        {"1-home-row.txt", "has the same name as the lesson 1-home-row already listed"},
        {"broken.txt", "line 3: unknown setting 'speed' (a lesson has name, letters, order, start)"},
        {"folder.txt", "is not a plain file"},
        {"huge.txt", "is too large: 4106 bytes (a lesson holds at most 4096)"},
        {"pipe.txt", "is not a plain file"},
        {"readme.md", "is not a lesson: a lesson file's name ends in .txt"},
    };
    ASSERT_EQ(lesson_list.skipped_count, int32_t(std::size(expected)));
    for (int32_t i = 0; i < lesson_list.skipped_count; i++) {
        EXPECT_STREQ(lesson_list.skipped[i].file, expected[i].file);
        EXPECT_STREQ(lesson_list.skipped[i].reason, expected[i].reason) << expected[i].file;
    }
    EXPECT_EQ(rec_warning_count(), int32_t(std::size(expected))) << "one warning each";
    // Warnings follow the skipped list's order, so broken.txt's warning is the third.
    EXPECT_NE(std::string(rec_warning(2)).find("broken.txt"), std::string::npos) << rec_warning(2);
    // The name reaches standard error escaped, never as the bytes that would drive a terminal.
    EXPECT_NE(std::string(rec_warning(0)).find("\\x1B]0;title\\x07\\xFF.md"), std::string::npos)
        << rec_warning(0);

    // Without a folder of the player's, the game's own lessons alone.
    fs::remove_all(dir);
    // With the folder gone, a reload gives the six shipped lessons and no warning, since a missing
    // folder is not a fault.
    rec_reset(1);
    lessons_use_player_folder(true);
    lessons_load();
    lessons_use_player_folder(false);
    EXPECT_EQ(lesson_list.count, 6);
    EXPECT_EQ(lesson_list.user_folder_found, 0);
    EXPECT_EQ(rec_warning_count(), 0);
}

TEST(LessonList, AFolderOfMoreFilesThanTheListHoldsSaysSo) {
    ScopedFolder dir;
    for (int32_t i = 0; i < 70; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "l%02d.txt", int(i));
        std::ofstream(fs::path(dir.path) / name) << "letters a\n";
    }
    rec_reset(1);
    // A zeroed list is read straight from one folder, without lessons_load, so no shipped lesson
    // takes a place.
    LessonList list{};
    lessons_read_folder(&list, dir.path.c_str(), 0);
    // The count stops at LESSONS_MAX, and later lessons are skipped.
    EXPECT_EQ(list.count, LESSONS_MAX);
    // Of the 64 files read, 32 are lessons and 32 are one too many; then the folder's note.
    EXPECT_EQ(list.skipped_count + list.skipped_more, 64 - LESSONS_MAX + 1);
    EXPECT_STREQ(list.skipped[0].reason, "is one lesson more than the 32 offered");
    // Each skip warns, including any counted only in skipped_more.
    EXPECT_EQ(rec_warning_count(), 64 - LESSONS_MAX + 1);
}

}  // namespace
