// The player's own files: where they live, whole-file reads that refuse odd files, the atomic
// replace that a crash cannot tear, damaged files kept aside, and the lock two games share.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace fs = std::filesystem;

namespace {

// A temporary home of the test's own, with the XDG variables unset so the home decides; all
// of it put back and removed after.
class PlayerFiles : public ::testing::Test {
protected:
    void SetUp() override { rec_reset(1); }
    void TearDown() override { rec_reset(1); }

    ScopedFolder folder;
    const std::string root = folder.path;
    ScopedEnv home{"HOME", root.c_str()};
    ScopedEnv config{TEST_PLAYER_CONFIG_VAR, nullptr};
    ScopedEnv data{TEST_PLAYER_DATA_VAR, nullptr};

    std::string file(const char* name) const { return root + "/" + name; }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string read(const std::string& path) {
        char buf[256];
        const int32_t n = sys_read_file(path.c_str(), buf, sizeof buf);
        return n < 0 ? "<" + std::to_string(n) + ">" : std::string(buf, size_t(n));
    }

};

TEST_F(PlayerFiles, FoldersFollowXdgWithTheHomeFallbackAndAreMadeOnlyToWriteInto) {
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "XDG folders: POSIX only";
    char out[512];
    ASSERT_EQ(sys_player_dir(PLAYER_DIR_CONFIG, out, sizeof out), 0);
    EXPECT_EQ(std::string(out), root + "/.config/valdrim");
    ASSERT_EQ(sys_player_dir(PLAYER_DIR_DATA, out, sizeof out), 0);
    EXPECT_EQ(std::string(out), root + "/.local/share/valdrim");
    EXPECT_FALSE(fs::exists(root + "/.local")) << "named, not made";
    // A write and a lock make the missing folders, private to the player.
    const std::string data_file = std::string(out) + "/records";
    const int32_t lock = sys_try_lock_file(data_file.c_str());
    EXPECT_GT(lock, 0);
    sys_unlock_file(lock);
    EXPECT_EQ(fs::status(out).permissions() & fs::perms::all, fs::perms::owner_all);
    ASSERT_EQ(sys_player_dir(PLAYER_DIR_CONFIG, out, sizeof out), 0);
    ASSERT_EQ(sys_write_file_atomic((std::string(out) + "/settings.ini").c_str(), "x\n", 2), 0);
    EXPECT_EQ(read(std::string(out) + "/settings.ini"), "x\n");

    test_set_env("XDG_DATA_HOME", file("xdg/data").c_str());
    ASSERT_EQ(sys_player_dir(PLAYER_DIR_DATA, out, sizeof out), 0);
    EXPECT_EQ(std::string(out), root + "/xdg/data/valdrim");
    // A relative XDG path is not a valid one: the home fallback applies.
    test_set_env("XDG_CONFIG_HOME", "relative/conf");
    ASSERT_EQ(sys_player_dir(PLAYER_DIR_CONFIG, out, sizeof out), 0);
    EXPECT_EQ(std::string(out), root + "/.config/valdrim");
}

TEST_F(PlayerFiles, NoHomeOrAnUnwritableOneGivesNoFolder) {
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "XDG folders: POSIX only";
    char out[512];
    test_set_env("HOME", nullptr);
    EXPECT_EQ(sys_player_dir(PLAYER_DIR_CONFIG, out, sizeof out), -1);
    test_set_env("HOME", root.c_str());
    // A file where a folder should be: nothing can be written or locked there.
    write(file(".local"), "in the way");
    ASSERT_EQ(sys_player_dir(PLAYER_DIR_DATA, out, sizeof out), 0);
    const std::string records = std::string(out) + "/records";
    EXPECT_EQ(sys_write_file_atomic(records.c_str(), "x", 1), -1);
    EXPECT_EQ(sys_try_lock_file(records.c_str()), -1);
    char buf[16];
    EXPECT_EQ(sys_read_file(records.c_str(), buf, sizeof buf), -1) << "no such file";
    EXPECT_EQ(sys_player_dir(7, out, sizeof out), -1);
    EXPECT_EQ(sys_player_dir(PLAYER_DIR_DATA, out, 4), -1);  // the path does not fit
}

TEST_F(PlayerFiles, ReadsWholeRegularFilesAndRefusesTheRest) {
    write(file("ok"), "volume=7\n");
    write(file("big"), std::string(257, 'x'));
    fs::create_directory(file("dir"));
    EXPECT_EQ(read(file("ok")), "volume=7\n");
    EXPECT_EQ(read(file("missing")), "<-1>");
    EXPECT_EQ(read(file("big")), "<-2>");   // more than the buffer holds
    EXPECT_EQ(read(file("dir")), "<-2>");
    write(file("empty"), "");
    EXPECT_EQ(read(file("empty")), "");
    if (!TEST_SYSTEM_IS_POSIX) return;   // no FIFOs on Windows
    ASSERT_TRUE(test_make_fifo(file("fifo")));
    EXPECT_EQ(read(file("fifo")), "<-2>");  // and no wait for a writer
}

TEST_F(PlayerFiles, AtomicWriteReplacesWholeAndACrashBeforeTheRenameKeepsTheOldFile) {
    const std::string path = file("settings.ini");
    ASSERT_EQ(sys_write_file_atomic(path.c_str(), "old\n", 4), 0);
    ASSERT_EQ(sys_write_file_atomic(path.c_str(), "new\n", 4), 0);
    EXPECT_EQ(read(path), "new\n");

    rec_set_crash_before_rename(true);
    EXPECT_EQ(sys_write_file_atomic(path.c_str(), "torn", 4), -1);
    EXPECT_EQ(read(path), "new\n");
    rec_set_crash_before_rename(false);
    // The next save after such a crash writes over the leftover temporary file and lands.
    ASSERT_EQ(sys_write_file_atomic(path.c_str(), "later\n", 6), 0);
    EXPECT_EQ(read(path), "later\n");
    for (const auto& e : fs::directory_iterator(root))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

    EXPECT_EQ(sys_write_file_atomic(file("settings.ini/x").c_str(), "x", 1), -1);
}

TEST_F(PlayerFiles, DamagedFilesAreKeptAsideUnderTheFirstFreeName) {
    const std::string path = file("records");
    char kept[512];
    for (const char* want : {"records.bad", "records.bad-2", "records.bad-3"}) {
        write(path, want);
        ASSERT_EQ(sys_keep_aside(path.c_str(), kept, sizeof kept), 0);
        EXPECT_EQ(std::string(kept), file(want));
        EXPECT_EQ(read(kept), want);  // the damaged contents are still there to look at
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(sys_keep_aside(file("missing").c_str(), kept, sizeof kept), -1);
}

TEST_F(PlayerFiles, TheLockIsExclusiveUntilReleasedAndNeverWaitedFor) {
    const std::string path = file("records");
    const int32_t first = sys_try_lock_file(path.c_str());
    ASSERT_GT(first, 0);
    EXPECT_EQ(sys_try_lock_file(path.c_str()), 0);  // busy, said at once: try again later
    sys_unlock_file(first);
    const int32_t again = sys_try_lock_file(path.c_str());
    EXPECT_GT(again, 0);
    sys_unlock_file(again);
    sys_unlock_file(again);  // a second release does nothing
    sys_unlock_file(0);
}

TEST_F(PlayerFiles, WarningsAreKeptForTheTests) {
    sys_warn("settings.ini is damaged");
    EXPECT_EQ(rec_warning_count(), 1);
    EXPECT_STREQ(rec_warning(0), "settings.ini is damaged");
    EXPECT_STREQ(rec_warning(1), "");
}

}  // namespace
