// The records file: its text round trip and version line, a version-1 file upgraded, every kind
// of damage kept aside with one warning, the atomic replace under a crash, two games merging
// into one file (training too), and a home where nothing can be saved. Each test keeps its files
// in a temporary folder of its own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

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

void sleep_ms(int32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A record with something in every kind of line.
Records sample() {
    Records r{};
    r.best[PACE_NORMAL][1][0] = {83456, 1713, 952};
    r.best[PACE_NORMAL][1][3] = {0, 0, 1000};
    r.best[PACE_NORMAL][0][2] = {123000, 999999, 1};
    r.best[PACE_GENTLE][1][0] = {99000, 900, 990};
    r.letters[0] = {120, 5, 40000};
    r.letters[25] = {1, 1, 0};
    r.letters[16] = {1000000000000000LL, 0, 1000000000000000LL};
    r.training.average[PACE_NORMAL]['K' - 'A'] = {214, 412, 230, 913};
    r.training.average[PACE_BRISK][0] = {1000000000, 1000000000, 1000000000, 1000};
    LessonProgress* home = training_progress(&r.training, "1-home-row", PACE_NORMAL, true);
    std::memcpy(home->unlocked, "FJDKS", 5);
    home->focus = 'K' - 'A';
    LessonProgress* mine = training_progress(&r.training, "My_Class-3", PACE_GENTLE, true);
    std::memcpy(mine->unlocked, "Q", 1);
    return r;
}

bool same(const Records& a, const Records& b) { return records_same(a, b); }

TypingTally one_letter(int32_t letter, int32_t presses, int32_t misses, int32_t frames) {
    TypingTally t{};
    t.letters[letter] = {presses, misses, frames};
    return t;
}

// A training round of the home row with one letter typed.
TrainingRound training_round(int32_t letter, int32_t presses, int32_t misses, int32_t frames,
                             int32_t pace = PACE_NORMAL) {
    TrainingRound r{};
    std::strcpy(r.lesson, "1-home-row");
    std::strcpy(r.order, "FJDKSLAGH");
    r.start = 4;
    r.pace = pace;
    r.target_wpm = 35;
    r.letters[letter] = {presses, misses, frames};
    return r;
}

// Another game in the middle of a save: it holds the records lock for as long as this lives.
struct OtherGameSaving {
    int lock;
    explicit OtherGameSaving(const fs::path& records) {
        fs::create_directories(records.parent_path());
        lock = test_hold_lock(records.string() + ".lock");
        EXPECT_GE(lock, 0);
    }
    ~OtherGameSaving() { test_release_lock(lock); }
    OtherGameSaving(const OtherGameSaving&) = delete;
    OtherGameSaving& operator=(const OtherGameSaving&) = delete;
};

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
    EXPECT_EQ(s.rfind("valdrim records 2\n", 0), 0u) << s;
    EXPECT_NE(s.find("best normal 1 normal 83456 171.3 95.2\n"), std::string::npos) << s;
    EXPECT_NE(s.find("best normal 1 gentle 99000 90.0 99.0\n"), std::string::npos) << s;
    EXPECT_NE(s.find("letter A 120 5 40000\n"), std::string::npos) << s;
    EXPECT_NE(s.find("average normal K 214 412 230 91.3\n"), std::string::npos) << s;
    EXPECT_NE(s.find("lesson normal 1-home-row FJDKS K\n"), std::string::npos) << s;
    EXPECT_NE(s.find("lesson gentle My_Class-3 Q -\n"), std::string::npos) << s;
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
    const char odd[] = "valdrim records 2\nletter Z 0 0 1\nend\n";
    Records read;
    ASSERT_EQ(records_parse(odd, int32_t(sizeof odd - 1), &read), RECORDS_READ_OK);
    ASSERT_EQ(records_parse(text, records_format(read, text, sizeof text), &back), RECORDS_READ_OK);
    EXPECT_TRUE(same(back, read));
}

TEST(RecordsText, MergeSumsLettersAndKeepsEachBest) {
    Records a{}, b{};
    a.best[PACE_NORMAL][1][0] = {90000, 1500, 960};
    b.best[PACE_NORMAL][1][0] = {80000, 1400, 970};
    b.best[PACE_NORMAL][1][1] = {70000, 1000, 900};
    b.best[PACE_BRISK][1][0] = {50000, 3000, 999};
    a.letters[3] = {10, 2, 1000};
    b.letters[3] = {5, 1, 500};
    b.letters[4] = {1000000000000000LL, 3, 7};
    a.letters[4] = {1, 1, 1};
    records_merge(&a, b);
    EXPECT_EQ(a.best[PACE_NORMAL][1][0].clear_ms, 80000);
    EXPECT_EQ(a.best[PACE_NORMAL][1][0].speed_x10, 1500);
    EXPECT_EQ(a.best[PACE_NORMAL][1][0].accuracy_x10, 970);
    EXPECT_EQ(a.best[PACE_NORMAL][1][1].clear_ms, 70000) << "no time yet takes the other's";
    EXPECT_EQ(a.best[PACE_BRISK][1][0].clear_ms, 50000) << "each pace's bests stay its own";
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
    records_add_stage(PACE_NORMAL, 1, 2, StageBest{61000, 1700, 951});
    records_save();
    ASSERT_TRUE(fs::exists(file));

    records_reset();  // a new run
    records_load();
    EXPECT_EQ(records.letters[0].presses, 12);
    EXPECT_EQ(records.letters[0].misses, 2);
    EXPECT_EQ(records.letters[0].strike_ms, 1000);
    EXPECT_EQ(records_stage_best(PACE_NORMAL, 1, 2).clear_ms, 61000);
    EXPECT_EQ(records_stage_best(PACE_NORMAL, 1, 2).accuracy_x10, 951);
    EXPECT_EQ(records_stage_best(PACE_GENTLE, 1, 2).clear_ms, 0) << "not a best at another pace";
    EXPECT_EQ(rec_warning_count(), 0);
}

// Every figure a version-1 file can hold, at its limits: read, then written back as version 2.
TEST_F(RecordsFile, AVersion1FileIsUpgradedWithEveryFigureKept) {
    const std::string v1 =
        "valdrim records 1\n"
        "# best MODE STAGE CLEAR_MS SPEED ACCURACY: ...\n"
        "best normal 1 83456 171.3 95.2\n"
        "best normal 4 2147483647 99999.9 100.0\n"
        "best practice 3 0 0.0 0.1\n"
        "letter A 120 5 40000\n"
        "letter Q 1000000000000000 1000000000000000 1000000000000000\n"
        "letter Z 0 0 1\n"
        "end\n";
    put_file(v1);
    records_load();
    EXPECT_EQ(rec_warning_count(), 0);
    Records expected{};
    expected.best[PACE_NORMAL][1][0] = {83456, 1713, 952};
    expected.best[PACE_NORMAL][1][3] = {2147483647, 999999, 1000};
    expected.best[PACE_NORMAL][0][2] = {0, 0, 1};
    expected.letters[0] = {120, 5, 40000};
    expected.letters[16] = {1000000000000000LL, 1000000000000000LL, 1000000000000000LL};
    expected.letters[25] = {0, 0, 1};
    EXPECT_TRUE(same(records, expected)) << "the bests are the normal pace's";

    // A run with nothing to keep writes nothing; the first save with play writes version 2.
    records_save();
    EXPECT_EQ(read_text(file), v1);
    records_add_try(one_letter(25, 1, 0, 6));
    expected.letters[25] = {1, 0, 101};
    records_save();
    const std::string v2 = read_text(file);
    EXPECT_EQ(v2.rfind("valdrim records 2\n", 0), 0u) << v2;
    EXPECT_NE(v2.find("best normal 4 normal 2147483647 99999.9 100.0\n"), std::string::npos) << v2;
    EXPECT_TRUE(same(on_disk(), expected)) << v2;
    EXPECT_FALSE(fs::exists(file.string() + ".bad")) << "an upgrade is not damage";

    // Play after the upgrade adds to every figure kept.
    records_reset();
    records_load();
    records_add_try(one_letter(0, 10, 1, 60));
    records_save();
    EXPECT_EQ(on_disk().letters[0].presses, 130);
    EXPECT_EQ(on_disk().best[PACE_NORMAL][1][3].clear_ms, 2147483647);
}

TEST_F(RecordsFile, EveryKindOfDamageIsKeptAsideWithOneWarning) {
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const std::string v = "valdrim records 2\n";
    const std::string v1 = "valdrim records 1\n";
    const Case cases[] = {
        {"empty", "", "damaged"},
        {"no version line", "best normal 1 1000 1.0 1.0\nend\n", "damaged"},
        {"unknown version", "valdrim records 3\nsomething new\nend\n", "unknown version"},
        {"version 0", "valdrim records 0\nend\n", "unknown version"},
        {"a version that is no number", "valdrim records one\nend\n", "damaged"},
        {"cut short before the end line", v + "letter A 5 1 0\n", "damaged"},
        {"cut inside a line", v + "letter A 5 1", "damaged"},
        {"more misses than presses", v + "letter A 5 6 0\nend\n", "damaged"},
        {"a letter twice", v + "letter A 5 1 0\nletter A 5 1 0\nend\n", "damaged"},
        {"a stage that does not exist", v + "best normal 5 normal 1000 1.0 1.0\nend\n", "damaged"},
        {"an unknown mode", v + "best hard 1 normal 1000 1.0 1.0\nend\n", "damaged"},
        {"an unknown pace", v + "best normal 1 slow 1000 1.0 1.0\nend\n", "damaged"},
        {"a version-1 best in a version-2 file", v + "best normal 1 1000 1.0 1.0\nend\n", "damaged"},
        {"a version-2 best in a version-1 file", v1 + "best normal 1 normal 1000 1.0 1.0\nend\n",
         "damaged"},
        {"training lines in a version-1 file", v1 + "average normal K 1 1 1 100.0\nend\n", "damaged"},
        {"a best twice at one pace", v + "best normal 1 brisk 1 1.0 1.0\nbest normal 1 brisk 2 1.0 1.0\nend\n",
         "damaged"},
        {"accuracy over 100", v + "best normal 1 normal 1000 1.0 100.1\nend\n", "damaged"},
        {"an average's strikes over its presses", v + "average normal K 5 300 4 90.0\nend\n", "damaged"},
        {"an average of no letter", v + "average normal 7 5 300 5 90.0\nend\n", "damaged"},
        {"an average twice", v + "average gentle A 1 1 1 1.0\naverage gentle A 1 1 1 1.0\nend\n", "damaged"},
        {"an average's accuracy over 100", v + "average normal A 1 1 1 100.5\nend\n", "damaged"},
        {"an average past its limit", v + "average normal A 1 1000000001 1 1.0\nend\n", "damaged"},
        {"a lesson's letter twice", v + "lesson normal home FJF F\nend\n", "damaged"},
        {"a lesson's focus not unlocked", v + "lesson normal home FJ K\nend\n", "damaged"},
        {"a lesson with no letter", v + "lesson normal home - -\nend\n", "damaged"},
        {"a lesson's small letters", v + "lesson normal home fj -\nend\n", "damaged"},
        {"a lesson name with a slash", v + "lesson normal a/b FJ -\nend\n", "damaged"},
        {"a lesson twice at one pace", v + "lesson brisk home FJ -\nlesson brisk home FJ -\nend\n", "damaged"},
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

// A home whose path holds a terminal's escape sequence: the warning shows it escaped.
TEST_F(RecordsFile, ThePathInAWarningIsEscaped) {
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "Windows names hold no control characters";
    const fs::path odd_home = home / "\x1b]0;owned\a\x1b[2J";
    data.set(odd_home.string().c_str());
    fs::create_directories(odd_home / "valdrim");
    write_text(odd_home / "valdrim" / "records", "damaged\n");
    records_load();
    ASSERT_EQ(rec_warning_count(), 1);
    const std::string warning = rec_warning(0);
    EXPECT_EQ(warning.find('\x1b'), std::string::npos) << warning;
    EXPECT_NE(warning.find("\\x1B]0;owned\\x07\\x1B[2J/valdrim/records is damaged"),
              std::string::npos) << warning;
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

// A game killed in the middle of its save (kill -9 after the flush) leaves a whole copy of the
// file as its temporary; the next save removes it, and leaves alone a running process's
// temporary and what is not a temporary of the records.
TEST_F(RecordsFile, AGameKilledInItsSaveLeavesNoTemporaryAfterTheNextSave) {
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "no fork: tests/windows kills a game in its save";
    records_load();
    const int killed = test_fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        records_add_try(one_letter(0, 4, 0, 0));
        rec_set_crash_before_rename(true);
        records_save();
        _exit(0);
    }
    test_child_ended_well(killed);
    const std::string leftover = file.string() + ".tmp-" + std::to_string(killed);
    ASSERT_TRUE(fs::exists(leftover)) << "the killed game's temporary";
    const fs::path kept[] = {
        file.string() + ".tmp-" + std::to_string(test_parent_pid()),  // a process that runs
        file.string() + ".tmp-12x",
        file.string() + ".tmp-",
        home / "valdrim" / ("settings.ini.tmp-" + std::to_string(killed)),
    };
    for (const fs::path& p : kept) write_text(p, "x");

    records_add_try(one_letter(1, 1, 0, 0));
    records_save();
    EXPECT_FALSE(fs::exists(leftover));
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_EQ(on_disk().letters[1].presses, 1);
}

TEST_F(RecordsFile, ASecondGamesSavesAreMergedNotOverwritten) {
    records_load();  // this game starts with no file
    // Meanwhile another game saves its own play and a best.
    Records other{};
    other.letters[0] = {50, 5, 10000};
    other.best[PACE_NORMAL][1][0] = {70000, 1200, 930};
    char text[RECORDS_TEXT_MAX];
    fs::create_directories(file.parent_path());
    ASSERT_EQ(sys_write_file_atomic(file.string().c_str(), text, records_format(other, text, sizeof text)), 0);

    records_add_try(one_letter(0, 10, 1, 60));
    records_add_stage(PACE_NORMAL, 1, 1, StageBest{80000, 1500, 900});
    records_save();
    const Records r = on_disk();
    EXPECT_EQ(r.letters[0].presses, 60);
    EXPECT_EQ(r.letters[0].misses, 6);
    EXPECT_EQ(r.best[PACE_NORMAL][1][0].clear_ms, 70000);
    EXPECT_EQ(r.best[PACE_NORMAL][1][0].speed_x10, 1500);
    EXPECT_EQ(r.best[PACE_NORMAL][1][0].accuracy_x10, 930);
    EXPECT_TRUE(same(records, r)) << "the title now shows both games";
}

// Training's averages are not sums: another game's rounds saved meanwhile are in the file, and
// this game's rounds are played over them, so the file has both games' training in turn.
TEST_F(RecordsFile, ASecondGamesTrainingIsPlayedOverNotOverwritten) {
    records_load();
    const TrainingRound theirs = training_round('F' - 'A', 20, 0, 20 * 9);
    const TrainingRound mine = training_round('F' - 'A', 10, 5, 10 * 30, PACE_NORMAL);
    Records other{};
    training_apply(&other.training, theirs, nullptr);
    char text[RECORDS_TEXT_MAX];
    fs::create_directories(file.parent_path());
    const std::u8string name = file.u8string();
    ASSERT_EQ(sys_write_file_atomic(reinterpret_cast<const char*>(name.c_str()), text,
                                    records_format(other, text, sizeof text)),
              0);

    TrainingChange change;
    records_add_training(mine, &change);
    EXPECT_EQ(change.kept, 1);
    EXPECT_EQ(records.training.average[PACE_NORMAL][5].presses, 10) << "this game's view at once";
    records_save();

    TrainingRecords expected{};
    training_apply(&expected, theirs, nullptr);
    training_apply(&expected, mine, nullptr);
    const Records r = on_disk();
    EXPECT_EQ(std::memcmp(r.training.average, expected.average, sizeof expected.average), 0);
    EXPECT_EQ(r.training.average[PACE_NORMAL][5].presses, 30);
    ASSERT_EQ(r.training.progress_count, 1);
    EXPECT_STREQ(r.training.progress[0].unlocked, "FJDK");
    EXPECT_EQ(r.training.progress[0].focus, 'J' - 'A');
    EXPECT_TRUE(same(records, r)) << "the title and training now know both games";
}

// Saves that fail for longer than the unsaved rounds are kept: the next save that works writes
// all of this game's training, whether the rounds past the buffer joined the newest (one lesson)
// or could not (two lessons in turn, and this game's view is written as it stands).
TEST_F(RecordsFile, ManyUnsavedTrainingRoundsAreWrittenWhenTheFileCanBeAgain) {
    for (const bool two_lessons : {false, true}) {
        records_reset();
        fs::remove_all(file.parent_path());
        records_load();
        const fs::path in_the_way = file.string() + ".tmp-" + std::to_string(getpid());
        fs::create_directories(in_the_way);
        for (int32_t i = 0; i < 21; i++) {
            if (i == 20) fs::remove_all(in_the_way);
            TrainingRound round = training_round('D' - 'A', 3, 1, 90);
            if (two_lessons && i % 2) std::strcpy(round.lesson, "2-home-row-again");
            records_add_training(round, nullptr);
            records_save();
        }
        const Records r = on_disk();
        EXPECT_EQ(r.training.average[PACE_NORMAL]['D' - 'A'].presses, 63) << two_lessons;
        EXPECT_EQ(r.training.progress_count, two_lessons ? 2 : 1);
        EXPECT_TRUE(same(records, r)) << two_lessons;
        EXPECT_EQ(rec_warning_count(), two_lessons ? 2 : 1) << "one unsaved warning a run";
    }
}

// Two processes saving at the same time, one press a save: not one press is lost.
TEST_F(RecordsFile, TwoGamesSavingAtOnceLoseNothing) {
    constexpr int32_t SAVES = 40;
    records_load();
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "no fork: tests/windows runs two games at once";
    const int child = test_fork();
    ASSERT_GE(child, 0);
    const int32_t mine = child == 0 ? 1 : 2;
    const int32_t my_training = child == 0 ? 5 : 9;
    for (int32_t i = 0; i < SAVES; i++) {
        records_add_try(one_letter(mine, 1, 0, 0));
        records_add_training(training_round(my_training, 1, 0, 10), nullptr);
        records_save();
    }
    // A save the other's lock put off lands in one of the frames that follow.
    auto saved = [&] {
        Records r;
        const std::string text = read_text(file);
        return records_parse(text.data(), int32_t(text.size()), &r) == RECORDS_READ_OK &&
               r.letters[mine].presses == SAVES &&
               r.training.average[PACE_NORMAL][my_training].presses == SAVES;
    };
    for (int32_t frame = 0; frame < 2000 && !saved(); frame++) {
        records_save_step();
        sleep_ms(1);
    }
    if (child == 0) _exit(rec_warning_count() == 0 ? 0 : 1);
    EXPECT_TRUE(test_child_ended_well(child));
    const Records r = on_disk();
    EXPECT_EQ(r.letters[1].presses, SAVES);
    EXPECT_EQ(r.letters[2].presses, SAVES);
    EXPECT_EQ(r.training.average[PACE_NORMAL][5].presses, SAVES) << "every training round too";
    EXPECT_EQ(r.training.average[PACE_NORMAL][9].presses, SAVES);
    EXPECT_EQ(r.training.progress_count, 1);
    EXPECT_EQ(rec_warning_count(), 0);
}

// The two games of a lost play: the other game read the file, took the lock and was then held up
// in its save far longer than any wait (its disk stalled). Whatever this game does meanwhile,
// the other's write must not carry away this game's play: it is written only under the lock, at
// a later round's end.
TEST_F(RecordsFile, AGameHeldUpInItsSaveLosesNothingOfTheOther) {
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "no fork: the lock itself is tested in tests/windows";
    records_load();
    records_add_try(one_letter(0, 4, 0, 0));
    records_save();
    const fs::path holding = home / "other-game-holds-the-lock";
    const int child = test_fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const OtherGameSaving other(file);
        Records r;
        const std::string text = read_text(file);
        const bool read = records_parse(text.data(), int32_t(text.size()), &r) == RECORDS_READ_OK;
        write_text(holding, "x");
        sleep_ms(1500);
        r.letters[1].presses += 9;
        char out[RECORDS_TEXT_MAX];
        const int32_t n = records_format(r, out, sizeof out);
        _exit(read && sys_write_file_atomic(file.string().c_str(), out, n) == 0 ? 0 : 1);
    }
    for (int32_t waited = 0; !fs::exists(holding) && waited < 10000; waited += 5) sleep_ms(5);
    ASSERT_TRUE(fs::exists(holding)) << "the other game never took the lock";
    records_add_try(one_letter(0, 10, 1, 60));
    bool ended_well = false;
    // Rounds end every so often while the other game is stuck, and once after.
    for (bool other_done = false; !other_done;) {
        records_save();
        sleep_ms(20);
        other_done = test_child_done(child, &ended_well);
    }
    records_save();
    EXPECT_TRUE(ended_well);
    const Records r = on_disk();
    EXPECT_EQ(r.letters[0].presses, 14) << read_text(file);
    EXPECT_EQ(r.letters[1].presses, 9) << read_text(file);
    EXPECT_EQ(rec_warning_count(), 0) << rec_warning(0);
}

// A save the lock puts off costs no frame and loses nothing: it is tried again between frames
// until it lands. At exit the game waits a while for the lock and, still locked out, says once
// that the play is not saved, leaving the other game's file as it is.
TEST_F(RecordsFile, ASavePutOffByTheLockLandsLaterOrIsReportedAtExit) {
    records_load();
    records_add_try(one_letter(0, 4, 0, 0));
    records_save();
    const std::string saved = read_text(file);
    {
        const OtherGameSaving other(file);
        records_add_try(one_letter(1, 7, 0, 0));
        records_save();
        for (int32_t frame = 0; frame < 120; frame++) records_save_step();
        EXPECT_EQ(read_text(file), saved) << "nothing is written without the lock";
        EXPECT_EQ(records.letters[1].presses, 7) << "the title shows the play at once";
    }
    for (int32_t frame = 0; frame < 15; frame++) records_save_step();
    EXPECT_EQ(on_disk().letters[1].presses, 7) << "a quarter of a second after the lock is free";
    EXPECT_EQ(rec_warning_count(), 0);

    {
        const OtherGameSaving other(file);
        records_add_try(one_letter(2, 3, 0, 0));
        records_save();
        const std::string before_exit = read_text(file);
        const int32_t start = clock_ms();
        records_save_at_exit();
        EXPECT_GT(clock_ms() - start, 500) << "the exit waits for the lock a while";
        EXPECT_EQ(read_text(file), before_exit);
        ASSERT_EQ(rec_warning_count(), 1);
        EXPECT_NE(std::string(rec_warning(0)).find("not saved"), std::string::npos) << rec_warning(0);
    }
    records_save_at_exit();
    EXPECT_EQ(on_disk().letters[2].presses, 3) << "an exit with the lock free saves the play";
    EXPECT_EQ(rec_warning_count(), 1);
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

// A run with nothing to keep makes no folder and no lock file: a round that ended with no press,
// and an exit.
TEST_F(RecordsFile, ARunWithNothingToSaveLeavesNothingBehind) {
    records_load();
    records_add_try(TypingTally{});
    records_save();
    records_save_at_exit();
    EXPECT_FALSE(fs::exists(home / "valdrim"));
    EXPECT_EQ(rec_warning_count(), 0);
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
