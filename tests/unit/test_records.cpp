// The records file: its text round trip and version line, every kind of damage kept aside with
// one warning, the atomic replace under a crash, two games merging into one file, and a home
// where nothing can be saved. Each test keeps its files in a temporary folder of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "battle/records.h"
#include "battle/typing_stats.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void write_text(const fs::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary);
    f << text;
}

// A record with something in every kind of line.
Records sample() {
    Records r{};
    r.best[1][0] = {83456, 1713, 952};
    r.best[1][3] = {0, 0, 1000};
    r.best[0][2] = {123000, 999999, 1};
    r.letters[0] = {120, 5, 40000};
    r.letters[25] = {1, 1, 0};
    r.letters[16] = {1000000000000000LL, 0, 1000000000000000LL};
    return r;
}

bool same(const Records& a, const Records& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TypingTally one_letter(int32_t letter, int32_t presses, int32_t misses, int32_t frames) {
    TypingTally t{};
    t.letters[letter] = {presses, misses, frames};
    return t;
}

class RecordsFile : public ::testing::Test {
protected:
    ScopedFolder folder;
    const fs::path home = folder.path;
    const fs::path file = home / "valdrim" / "records";
    ScopedEnv data{TEST_PLAYER_DATA_VAR, home.string().c_str()};

    void SetUp() override {
        rec_reset(1);
        records_use_file(true);
        records_reset();
    }
    void TearDown() override {
        records_use_file(false);
        records_reset();
        rec_set_crash_before_rename(false);
    }
    void put_file(const std::string& text) {
        fs::create_directories(file.parent_path());
        write_text(file, text);
    }
    Records on_disk() {
        Records r;
        const std::string text = read_text(file);
        EXPECT_EQ(records_parse(text.data(), int32_t(text.size()), &r), RECORDS_READ_OK) << text;
        return r;
    }
};

TEST(RecordsText, RoundTripsEveryKindOfLineUnderItsVersionLine) {
    char text[RECORDS_TEXT_MAX];
    const Records r = sample();
    const int32_t n = records_format(r, text, sizeof text);
    ASSERT_GT(n, 0);
    const std::string s(text, size_t(n));
    EXPECT_EQ(s.rfind("valdrim records 1\n", 0), 0u) << s;
    EXPECT_NE(s.find("best normal 1 83456 171.3 95.2\n"), std::string::npos) << s;
    EXPECT_NE(s.find("letter A 120 5 40000\n"), std::string::npos) << s;
    EXPECT_EQ(s.substr(s.size() - 4), "end\n");
    Records back;
    ASSERT_EQ(records_parse(text, n, &back), RECORDS_READ_OK);
    EXPECT_TRUE(same(back, r));

    Records empty{};
    const int32_t m = records_format(empty, text, sizeof text);
    ASSERT_EQ(records_parse(text, m, &back), RECORDS_READ_OK);
    EXPECT_TRUE(same(back, empty));
    EXPECT_EQ(records_format(r, text, 40), 0) << "a text that does not fit is not cut short";

    // A letter the file gives strike time but no presses (found by fuzzing) is written back too.
    const char odd[] = "valdrim records 1\nletter Z 0 0 1\nend\n";
    Records read;
    ASSERT_EQ(records_parse(odd, int32_t(sizeof odd - 1), &read), RECORDS_READ_OK);
    ASSERT_EQ(records_parse(text, records_format(read, text, sizeof text), &back), RECORDS_READ_OK);
    EXPECT_TRUE(same(back, read));
}

TEST(RecordsText, MergeSumsLettersAndKeepsEachBest) {
    Records a{}, b{};
    a.best[1][0] = {90000, 1500, 960};
    b.best[1][0] = {80000, 1400, 970};
    b.best[1][1] = {70000, 1000, 900};
    a.letters[3] = {10, 2, 1000};
    b.letters[3] = {5, 1, 500};
    b.letters[4] = {1000000000000000LL, 3, 7};
    a.letters[4] = {1, 1, 1};
    records_merge(&a, b);
    EXPECT_EQ(a.best[1][0].clear_ms, 80000);
    EXPECT_EQ(a.best[1][0].speed_x10, 1500);
    EXPECT_EQ(a.best[1][0].accuracy_x10, 970);
    EXPECT_EQ(a.best[1][1].clear_ms, 70000) << "no time yet takes the other's";
    EXPECT_EQ(a.letters[3].presses, 15);
    EXPECT_EQ(a.letters[3].misses, 3);
    EXPECT_EQ(a.letters[3].strike_ms, 1500);
    EXPECT_EQ(a.letters[4].presses, 1000000000000000LL) << "held at the reader's limit";
    char text[RECORDS_TEXT_MAX];
    Records back;
    EXPECT_EQ(records_parse(text, records_format(a, text, sizeof text), &back), RECORDS_READ_OK);
}

TEST_F(RecordsFile, SavedPlayReadsBackInTheNextRun) {
    records_load();
    EXPECT_EQ(rec_warning_count(), 0) << "no file yet is no fault";
    records_add_try(one_letter(0, 12, 2, 60));
    records_add_stage(1, 2, StageBest{61000, 1700, 951});
    records_save();
    ASSERT_TRUE(fs::exists(file));

    records_reset();  // a new run
    records_load();
    EXPECT_EQ(records.letters[0].presses, 12);
    EXPECT_EQ(records.letters[0].misses, 2);
    EXPECT_EQ(records.letters[0].strike_ms, 1000);
    EXPECT_EQ(records_stage_best(1, 2).clear_ms, 61000);
    EXPECT_EQ(records_stage_best(1, 2).accuracy_x10, 951);
    EXPECT_EQ(rec_warning_count(), 0);
}

TEST_F(RecordsFile, EveryKindOfDamageIsKeptAsideWithOneWarning) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const std::string v = "valdrim records 1\n";
    const Case cases[] = {
        {"empty", "", "damaged"},
        {"no version line", "best normal 1 1000 1.0 1.0\nend\n", "damaged"},
        {"unknown version", "valdrim records 2\nsomething new\nend\n", "unknown version"},
        {"a version that is no number", "valdrim records one\nend\n", "damaged"},
        {"cut short before the end line", v + "letter A 5 1 0\n", "damaged"},
        {"cut inside a line", v + "letter A 5 1", "damaged"},
        {"more misses than presses", v + "letter A 5 6 0\nend\n", "damaged"},
        {"a letter twice", v + "letter A 5 1 0\nletter A 5 1 0\nend\n", "damaged"},
        {"a stage that does not exist", v + "best normal 5 1000 1.0 1.0\nend\n", "damaged"},
        {"an unknown mode", v + "best hard 1 1000 1.0 1.0\nend\n", "damaged"},
        {"accuracy over 100", v + "best normal 1 1000 1.0 100.1\nend\n", "damaged"},
        {"a number too big", v + "letter A 99999999999999999999 0 0\nend\n", "damaged"},
        {"a negative number", v + "letter A -5 0 0\nend\n", "damaged"},
        {"a missing field", v + "letter A 5 1\nend\n", "damaged"},
        {"an extra field", v + "letter A 5 1 0 9\nend\n", "damaged"},
        {"an unknown line", v + "colour blue\nend\n", "damaged"},
        {"a line after the end", v + "end\nletter A 1 0 0\n", "damaged"},
        {"a NUL byte", v + std::string("letter A 1 0 0\n\0end\n", 21), "damaged"},
        {"too big to be ours", v + std::string(RECORDS_TEXT_MAX, '#') + "\nend\n", "cannot be read"},
    };
    for (const Case& c : cases) {
        fs::remove_all(home / "valdrim");
        rec_reset(1);
        put_file(c.text);
        records_load();
        ASSERT_EQ(rec_warning_count(), 1) << c.what;
        const std::string warning = rec_warning(0);
        EXPECT_NE(warning.find(c.says), std::string::npos) << c.what << ": " << warning;
        EXPECT_NE(warning.find("kept as"), std::string::npos) << c.what << ": " << warning;
        EXPECT_FALSE(fs::exists(file)) << c.what;
        EXPECT_EQ(read_text(file.string() + ".bad"), c.text) << c.what << ": kept whole";
        EXPECT_TRUE(same(records, Records{})) << c.what << ": a new record starts";

        records_add_try(one_letter(2, 3, 0, 30));
        records_save();
        EXPECT_EQ(on_disk().letters[2].presses, 3) << c.what << ": the new record is saved";
        EXPECT_EQ(rec_warning_count(), 1) << c.what;
    }
}

TEST_F(RecordsFile, AFileDamagedWhileTheGameRunsIsKeptAsideAtTheNextSave) {
    records_load();
    records_add_try(one_letter(0, 4, 0, 0));
    records_save();
    write_text(file.string() + ".bad", "kept from an earlier run\n");
    put_file("more garbage\n");
    records_add_try(one_letter(0, 1, 0, 0));
    records_save();
    ASSERT_EQ(rec_warning_count(), 1);
    EXPECT_NE(std::string(rec_warning(0)).find("records.bad-2"), std::string::npos) << rec_warning(0);
    EXPECT_EQ(read_text(file.string() + ".bad-2"), "more garbage\n");
    EXPECT_EQ(read_text(file.string() + ".bad"), "kept from an earlier run\n");
    EXPECT_EQ(on_disk().letters[0].presses, 5) << "what this game knew is written again";
}

TEST_F(RecordsFile, ACrashBeforeTheRenameLeavesTheOldFileWhole) {
    records_load();
    records_add_try(one_letter(0, 10, 1, 60));
    records_save();
    const std::string before = read_text(file);

    records_add_try(one_letter(1, 7, 0, 60));
    rec_set_crash_before_rename(true);
    records_save();
    EXPECT_EQ(read_text(file), before) << "the old file, whole";
    EXPECT_EQ(records.letters[1].presses, 7) << "the title still shows the play";
    EXPECT_EQ(rec_warning_count(), 1);

    rec_set_crash_before_rename(false);
    records_add_try(one_letter(1, 1, 0, 0));
    records_save();
    const Records r = on_disk();
    EXPECT_EQ(r.letters[0].presses, 10);
    EXPECT_EQ(r.letters[1].presses, 8) << "the unsaved try goes in with the next save";
    EXPECT_EQ(rec_warning_count(), 1) << "one warning for the run";
}

TEST_F(RecordsFile, ASecondGamesSavesAreMergedNotOverwritten) {
    records_load();  // this game starts with no file
    // Meanwhile another game saves its own play and a best.
    Records other{};
    other.letters[0] = {50, 5, 10000};
    other.best[1][0] = {70000, 1200, 930};
    char text[RECORDS_TEXT_MAX];
    fs::create_directories(file.parent_path());
    ASSERT_EQ(sys_write_file_atomic(file.string().c_str(), text, records_format(other, text, sizeof text)), 0);

    records_add_try(one_letter(0, 10, 1, 60));
    records_add_stage(1, 1, StageBest{80000, 1500, 900});
    records_save();
    const Records r = on_disk();
    EXPECT_EQ(r.letters[0].presses, 60);
    EXPECT_EQ(r.letters[0].misses, 6);
    EXPECT_EQ(r.best[1][0].clear_ms, 70000);
    EXPECT_EQ(r.best[1][0].speed_x10, 1500);
    EXPECT_EQ(r.best[1][0].accuracy_x10, 930);
    EXPECT_TRUE(same(records, r)) << "the title now shows both games";
}

// Two processes saving at the same time, one press a save: not one press is lost.
TEST_F(RecordsFile, TwoGamesSavingAtOnceLoseNothing) {
    constexpr int32_t SAVES = 40;
    records_load();
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "no fork: tests/windows runs two games at once";
    const int child = test_fork();
    ASSERT_GE(child, 0);
    for (int32_t i = 0; i < SAVES; i++) {
        records_add_try(one_letter(child == 0 ? 1 : 2, 1, 0, 0));
        records_save();
    }
    if (child == 0) _exit(rec_warning_count() == 0 ? 0 : 1);
    EXPECT_TRUE(test_child_ended_well(child));
    const Records r = on_disk();
    EXPECT_EQ(r.letters[1].presses, SAVES);
    EXPECT_EQ(r.letters[2].presses, SAVES);
    EXPECT_EQ(rec_warning_count(), 0);
}

TEST_F(RecordsFile, WithoutAFolderThePlayGoesOnUnsavedWithOneWarning) {
    struct Case {
        const char* what;
        bool home_set;
        std::string xdg;  // empty: unset
    };
    const std::string a_file = (home / "a-file").string();
    const Case cases[] = {
        {"no home at all", false, ""},
        {"the folder cannot be made", true, a_file + "/data"},
    };
    ScopedEnv home_env{"HOME", nullptr};
    write_text(a_file, "in the way\n");
    for (const Case& c : cases) {
        // Windows always has its known folder for the player's files, %APPDATA% or not.
        if (!c.home_set && !TEST_SYSTEM_IS_POSIX) continue;
        rec_reset(1);
        home_env.set(c.home_set ? home_env.was.c_str() : nullptr);
        data.set(c.xdg.empty() ? nullptr : c.xdg.c_str());
        records_load();
        records_add_try(one_letter(0, 3, 1, 0));
        records_save();
        records_save();
        EXPECT_EQ(rec_warning_count(), 1) << c.what;
        EXPECT_NE(std::string(rec_warning(0)).find("not saved"), std::string::npos) << rec_warning(0);
        EXPECT_EQ(records.letters[0].presses, 3) << c.what << ": the title still shows the play";
    }
    EXPECT_FALSE(fs::exists(home / "valdrim"));
}

TEST_F(RecordsFile, AFileThatCannotBeWrittenWarnsOnce) {
    records_load();
    // Something in the way of the temporary file: the write fails every time.
    fs::create_directories(file.string() + ".tmp-" + std::to_string(getpid()));
    for (int32_t i = 0; i < 3; i++) {
        records_add_try(one_letter(0, 1, 0, 0));
        records_save();
    }
    EXPECT_EQ(rec_warning_count(), 1);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(records.letters[0].presses, 3);
}

}  // namespace
