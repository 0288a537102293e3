// The player's files on Windows: %APPDATA%\valdrim under names that are not ASCII, made only to
// write into, the atomic replace beside a reader that holds the old file open, the temporaries of
// a game killed in its save, the lock (LockFileEx, tried once), and two game processes saving
// their records at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "battle/records.h"
#include "battle/typing_stats.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "platform/win_text.h"
#include "tests/unit/test_support.h"

namespace {

std::wstring wide(const std::string& utf8) {
    wchar_t out[WIN_PATH_CHARS];
    EXPECT_TRUE(to_wide(utf8.c_str(), out, WIN_PATH_CHARS)) << utf8;
    return out;
}

bool is_folder(const std::string& path) {
    const DWORD a = GetFileAttributesW(wide(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool exists(const std::string& path) {
    return GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string read(const std::string& path) {
    char buf[256];
    const int32_t n = sys_read_file(path.c_str(), buf, sizeof buf);
    return n < 0 ? "<" + std::to_string(n) + ">" : std::string(buf, size_t(n));
}

// A handle on a file as another program would hold it while reading: sharing deletion (as the
// game's own reads do) or not (as many editors do).
HANDLE hold_open(const std::string& path, bool share_delete) {
    const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | (share_delete ? FILE_SHARE_DELETE : 0);
    return CreateFileW(wide(path).c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

// A folder of the test's own whose name has letters from outside ASCII and outside the system's
// code page, as a player's user name may.
class WinPlayerFiles : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(1);
        ASSERT_TRUE(CreateDirectoryW(wide(root).c_str(), nullptr));
    }
    void TearDown() override { rec_reset(1); }

    ScopedFolder folder;
    const std::string root = folder.path + "/Jürgen Ørsted 記録";
    ScopedEnv appdata{"APPDATA", root.c_str()};
    std::string file(const char* name) const { return root + "/" + name; }
};

TEST_F(WinPlayerFiles, TheFolderIsAppDataValdrimMadeOnlyToWriteInto) {
    char out[1024];
    for (const int32_t kind : {PLAYER_DIR_CONFIG, PLAYER_DIR_DATA}) {
        ASSERT_EQ(sys_player_dir(kind, out, sizeof out), 0);
        EXPECT_EQ(std::string(out), root + "/valdrim");
        EXPECT_FALSE(exists(out)) << "named, not made";
    }
    // The lock and a write make it.
    const int32_t lock = sys_try_lock_file((std::string(out) + "/records").c_str());
    EXPECT_GT(lock, 0);
    sys_unlock_file(lock);
    EXPECT_TRUE(is_folder(out));
    DeleteFileW(wide(std::string(out) + "/records.lock").c_str());
    RemoveDirectoryW(wide(std::string(out)).c_str());
    ASSERT_FALSE(exists(out));
    ASSERT_EQ(sys_write_file_atomic((std::string(out) + "/settings.ini").c_str(), "x\n", 2), 0);
    EXPECT_EQ(read(std::string(out) + "/settings.ini"), "x\n");

    // A %APPDATA% that is no absolute folder, or none, leaves Windows' own known folder.
    for (const char* value : {"relative\\Roaming", static_cast<const char*>(nullptr)}) {
        appdata.set(value);
        ASSERT_EQ(sys_player_dir(PLAYER_DIR_DATA, out, sizeof out), 0) << (value ? value : "unset");
        const std::string dir = out;
        EXPECT_EQ(dir.find("relative"), std::string::npos) << dir;
        EXPECT_EQ(dir.find('\\'), std::string::npos) << "the game's paths use '/': " << dir;
        EXPECT_EQ(dir.substr(1, 2), ":/") << dir;
        EXPECT_EQ(dir.substr(dir.size() - 8), "/valdrim") << dir;
    }
    // A %APPDATA% under a file can hold no folder: nothing written or locked there, no crash.
    appdata.set(file("a-file").c_str());
    ASSERT_EQ(sys_write_file_atomic(file("a-file").c_str(), "x", 1), 0);
    appdata.set((file("a-file") + "/Roaming").c_str());
    ASSERT_EQ(sys_player_dir(PLAYER_DIR_DATA, out, sizeof out), 0);
    const std::string records = std::string(out) + "/records";
    EXPECT_EQ(sys_write_file_atomic(records.c_str(), "x", 1), -1);
    EXPECT_EQ(sys_try_lock_file(records.c_str()), -1);
    EXPECT_EQ(read(records), "<-1>");
}

TEST_F(WinPlayerFiles, WritesReadsReplacesAndKeepsAsideUnderAnyName) {
    const std::string path = file("設定.ini");
    ASSERT_EQ(sys_write_file_atomic(path.c_str(), "old\n", 4), 0);
    ASSERT_EQ(sys_write_file_atomic(path.c_str(), "new\n", 4), 0);
    EXPECT_EQ(read(path), "new\n");
    EXPECT_EQ(read(file("missing")), "<-1>");
    EXPECT_EQ(read(root), "<-2>") << "a folder is no file to read";
    char kept[1024];
    ASSERT_EQ(sys_keep_aside(path.c_str(), kept, sizeof kept), 0);
    EXPECT_EQ(std::string(kept), path + ".bad");
    EXPECT_EQ(read(kept), "new\n");
    EXPECT_FALSE(exists(path));
}

// A program that holds the old file open while it is replaced (another game reading it, which
// shares deletion, or an editor, which does not) may make Windows refuse the move: then the write
// fails whole, the old file stays as it was and no temporary file is left; once the file is
// let go, the next save lands.
TEST_F(WinPlayerFiles, AReaderHoldingTheOldFileNeverTearsIt) {
    const std::string path = file("records");
    for (const bool share_delete : {true, false}) {
        SCOPED_TRACE(share_delete ? "held sharing deletion" : "held without sharing deletion");
        ASSERT_EQ(sys_write_file_atomic(path.c_str(), "old\n", 4), 0);
        HANDLE reader = hold_open(path, share_delete);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        const int32_t written = sys_write_file_atomic(path.c_str(), "held\n", 5);
        CloseHandle(reader);
        EXPECT_EQ(read(path), written == 0 ? "held\n" : "old\n");
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileW(wide(root + "/*.tmp-*").c_str(), &found);
        EXPECT_EQ(search, INVALID_HANDLE_VALUE) << "a temporary file was left behind";
        if (search != INVALID_HANDLE_VALUE) FindClose(search);
        ASSERT_EQ(sys_write_file_atomic(path.c_str(), "later\n", 6), 0);
        EXPECT_EQ(read(path), "later\n");
    }
}

// Tried once: another holder makes it busy (0) at once, never a wait.
TEST_F(WinPlayerFiles, TheLockIsExclusiveAcrossHandlesUntilReleased) {
    const std::string path = file("records");
    const int32_t first = sys_try_lock_file(path.c_str());
    ASSERT_GT(first, 0);
    EXPECT_TRUE(exists(path + ".lock"));
    const DWORD start = GetTickCount();
    EXPECT_EQ(sys_try_lock_file(path.c_str()), 0);   // LockFileEx holds against a second handle
    EXPECT_LT(GetTickCount() - start, 500u) << "a busy lock is not waited for";
    sys_unlock_file(first);
    const int32_t again = sys_try_lock_file(path.c_str());
    EXPECT_GT(again, 0);
    sys_unlock_file(again);
}

// --- two games saving at once ------------------------------------------------------------------

constexpr int32_t SAVES = 40;
constexpr const char* CHILD_ENV = "VALDRIM_TEST_SAVING_CHILD";

TypingTally one_press(int32_t letter) {
    TypingTally t{};
    t.letters[letter] = {1, 0, 0};
    return t;
}

void save_presses(int32_t letter) {
    for (int32_t i = 0; i < SAVES; i++) {
        records_add_try(one_press(letter));
        records_save();
    }
}

// Waits for the saves the other game's lock put off to land (a round's end or two later).
void land_put_off_saves(int32_t letter) {
    for (int32_t frame = 0; frame < 2000; frame++) {
        char text[RECORDS_TEXT_MAX], dir[1024];
        Records r;
        if (sys_player_dir(PLAYER_DIR_DATA, dir, sizeof dir) != 0) return;
        const std::string path = std::string(dir) + "/records";
        const int32_t n = sys_read_file(path.c_str(), text, sizeof text);
        if (n > 0 && records_parse(text, n, &r) == RECORDS_READ_OK &&
            r.letters[letter].presses == SAVES)
            return;
        records_save_step();
        Sleep(1);
    }
}

// The second game: this program again, running only the test below with CHILD_ENV set, in
// the same %APPDATA% (the environment is inherited).
TEST(WinRecordsChild, SavesItsPresses) {
    if (!std::getenv(CHILD_ENV)) GTEST_SKIP() << "run by TwoGamesSavingAtOnceLoseNothing";
    records_use_file(true);
    records_reset();
    records_load();
    save_presses(1);
    land_put_off_saves(1);
    EXPECT_EQ(rec_warning_count(), 0);
}

// A game killed in its save: this program again, stopped after its temporary is flushed.
TEST(WinRecordsChild, StopsInItsSave) {
    if (!std::getenv(CHILD_ENV)) GTEST_SKIP() << "run by AGameKilledInItsSaveLeavesNoTemporary";
    records_use_file(true);
    records_reset();
    records_load();
    records_add_try(one_press(0));
    rec_set_crash_before_rename(true);
    records_save();
    ExitProcess(0);
}

// This test program again, running only the test named with CHILD_ENV set (flags: e.g.
// CREATE_SUSPENDED for a process that runs and does nothing). Its process handle and number.
HANDLE start_child(const wchar_t* test, DWORD flags, DWORD* pid = nullptr) {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring line = L"\"" + std::wstring(exe) + L"\" --gtest_filter=" + test;
    SetEnvironmentVariableW(L"VALDRIM_TEST_SAVING_CHILD", L"1");
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION child{};
    const BOOL made = CreateProcessW(exe, line.data(), nullptr, nullptr, FALSE, flags, nullptr,
                                     nullptr, &start, &child);
    SetEnvironmentVariableW(L"VALDRIM_TEST_SAVING_CHILD", nullptr);
    if (!made) return nullptr;
    CloseHandle(child.hThread);
    if (pid) *pid = child.dwProcessId;
    return child.hProcess;
}

HANDLE start_second_game() { return start_child(L"WinRecordsChild.SavesItsPresses", 0); }


TEST_F(WinPlayerFiles, TwoGamesSavingAtOnceLoseNothing) {
    records_use_file(true);
    records_reset();
    records_load();
    HANDLE child = start_second_game();
    ASSERT_NE(child, nullptr);
    save_presses(2);
    land_put_off_saves(2);
    ASSERT_EQ(WaitForSingleObject(child, 120000), WAIT_OBJECT_0);
    DWORD status = 1;
    GetExitCodeProcess(child, &status);
    CloseHandle(child);
    EXPECT_EQ(status, 0u) << "the second game's saves went wrong";

    records_reset();
    records_load();
    EXPECT_EQ(records.letters[1].presses, SAVES);
    EXPECT_EQ(records.letters[2].presses, SAVES);
    EXPECT_EQ(rec_warning_count(), 0);
    records_use_file(false);
    records_reset();
}

// The temporary a killed game left is a whole copy no one will rename: the next save removes
// it, and leaves alone a running process's temporary and what is not one of the records'.
TEST_F(WinPlayerFiles, AGameKilledInItsSaveLeavesNoTemporary) {
    records_use_file(true);
    records_reset();
    records_load();
    DWORD killed = 0, running = 0;
    HANDLE child = start_child(L"WinRecordsChild.StopsInItsSave", 0, &killed);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(WaitForSingleObject(child, 120000), WAIT_OBJECT_0);
    CloseHandle(child);
    const std::string records_file = root + "/valdrim/records";
    const std::string leftover = records_file + ".tmp-" + std::to_string(killed);
    ASSERT_TRUE(exists(leftover)) << "the killed game's temporary";
    HANDLE idle = start_child(L"WinRecordsChild.StopsInItsSave", CREATE_SUSPENDED, &running);
    ASSERT_NE(idle, nullptr);
    const std::string kept[] = {
        records_file + ".tmp-" + std::to_string(running),
        records_file + ".tmp-12x",
        records_file + ".tmp-",
        root + "/valdrim/settings.ini.tmp-" + std::to_string(killed),
    };
    for (const std::string& p : kept) ASSERT_EQ(sys_write_file_atomic(p.c_str(), "x", 1), 0) << p;

    records_add_try(one_press(1));
    records_save();
    TerminateProcess(idle, 0);
    CloseHandle(idle);
    EXPECT_FALSE(exists(leftover));
    for (const std::string& p : kept) EXPECT_TRUE(exists(p)) << p;
    EXPECT_EQ(rec_warning_count(), 0);
    records_use_file(false);
    records_reset();
}

}  // namespace
