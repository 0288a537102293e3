// The enemy data readers and the check of bad files on small fixtures, and our own enemy.dat and
// enemy_group.dat: they pass the check, follow the roster, and keep every lineup on screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "assets/sounds.h"
#include "battle/draw.h"
#include "battle/enemy_turn.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/battle_fixture.h"
#include "tests/unit/test_support.h"
#include "tools/artgen/enemy_roster.h"

namespace {

// The fixtures are read from the source tree through the VALDRIM_SOURCE_DIR string set at build
// time; the REAL_* paths are the game's own data.
const std::string FIXTURE_DIR = VALDRIM_SOURCE_DIR "/tests/fixtures/enemy/";
const std::string BASE_ENEMY = FIXTURE_DIR + "enemy.dat";
const std::string BASE_GROUP = FIXTURE_DIR + "enemy_group.dat";
const std::string REAL_ENEMY = VALDRIM_SOURCE_DIR "/data/enemy/enemy.dat";
const std::string REAL_GROUP = VALDRIM_SOURCE_DIR "/data/enemy/enemy_group.dat";

// Line numbers (from 1) of the fixture files. Fixture enemy k has keyword k % 7 + 1, hit points
// 100.5 + k, attack 200 + k, magic attack 300 + k, defence 10 + k. Fixture group g has g % 5 + 1
// members; member j is enemy (g + j) % 47 at x 400 + 10j + g, y 200.25 + j, FRONT when j is even.
enum EnemyLine { E_NAME, E_ID, E_KEYWORD, E_HP, E_ATTACK, E_MAGIC, E_DEFENCE, E_IMAGE };
// Offsets within a group header; a group's members start right after its G_COUNT line.
enum GroupLine { G_NAME, G_ID, G_COUNT };
// Offsets within one member's six lines, in file order.
enum MemberLine { M_NAME, M_ENEMY, M_SLOT, M_ROW, M_X, M_Y };

// Each enemy record is 8 lines, so enemy 2's image line is 8 * 2 + 1 + 7 = 24.
int enemy_line(int k, EnemyLine f) { return 8 * k + 1 + f; }
int fixture_members(int g) { return g % 5 + 1; }
// Adds a 3-line header and 6 lines per member for every earlier group. Group 2 starts at 1 + 9 +
// 15 = 25, after groups of one and two members.
int group_line(int g, GroupLine f) {
    int line = 1;
    for (int h = 0; h < g; h++) line += 3 + 6 * fixture_members(h);
    return line + f;
}
// Member j's lines begin 3 lines after its group's name line, plus 6 lines per earlier member.
int member_line(int g, int j, MemberLine f) { return group_line(g, G_NAME) + 3 + 6 * j + f; }
// 47 records of 8 lines each.
constexpr int ENEMY_FILE_LINES = 8 * 47;

// One change to a fixture line: new text, or removal when text is null.
struct Edit {
    int line;
    // Null text removes the line instead of replacing it.
    const char* text;
};

// Reads in binary and splits on LF only, so a CR before the LF stays on the line. A file that
// cannot be opened gives no lines.
std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The suite and test names plus the tag give each test's files their own names. A slash would
// start a folder, so it is replaced.
std::string temp_path(const std::string& tag) {
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(t->test_suite_name()) + "_" + t->name() + "_" + tag;
    std::replace(name.begin(), name.end(), '/', '_');
    return test_scratch_path(name);
}

// A default Variant writes the fixture back unchanged with LF line ends.
struct Variant {
    std::vector<Edit> edits;
    int keep_lines = -1;  // cut the file after this many lines
    const char* eol = "\n";
    bool final_eol = true;
    std::string append;  // raw bytes after the last line
};

Variant with(std::vector<Edit> edits) {
    Variant v;
    v.edits = std::move(edits);
    return v;
}
Variant cut(int keep_lines) {
    Variant v;
    v.keep_lines = keep_lines;
    return v;
}

// Writes a changed copy of a fixture and returns its path.
std::string write_variant(const std::string& base, const std::string& tag, const Variant& v) {
    std::vector<std::string> lines = lines_of(base);
    std::vector<Edit> edits = v.edits;
    std::sort(edits.begin(), edits.end(),
              [](const Edit& a, const Edit& b) { return a.line > b.line; });
    for (const Edit& e : edits) {
        if (e.text)
            lines[size_t(e.line - 1)] = e.text;
        else
            lines.erase(lines.begin() + (e.line - 1));
    }
    // Cuts only a file longer than keep_lines; -1 keeps every line.
    if (v.keep_lines >= 0 && size_t(v.keep_lines) < lines.size())
        lines.resize(size_t(v.keep_lines));
    std::string text;
    for (size_t i = 0; i < lines.size(); i++) {
        text += lines[i];
        // Every line but the last gets a line end; the last gets one only when final_eol is set.
        if (i + 1 < lines.size() || v.final_eol) text += v.eol;
    }
    text += v.append;
    const std::string path = temp_path(tag);
    // The temporary stream writes the bytes and closes the file at the end of this statement,
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Loads both files with a 512-byte message buffer first filled with x, so a success that leaves
// text behind reads as "ok, but with a message" instead of "ok". On failure the message itself is
// returned, and the tests compare it whole.
std::string check(const std::string& enemy, const std::string& group) {
    char message[512];
    std::memset(message, 'x', sizeof message);
    const bool ok = enemy_data_load_files(enemy.c_str(), group.c_str(), message, sizeof message);
    if (ok) return message[0] == '\0' ? "ok" : std::string("ok, but with a message: ") + message;
    return message;
}

// Compares every byte of the unit, padding included, so an untouched table slot must be all zero
// bytes.
bool all_zero(const EnemyUnit& m) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&m);
    return std::all_of(p, p + sizeof m, [](unsigned char c) { return c == 0; });
}

constexpr int32_t FAKE_SOUND_BASE = 500;  // sounds[slot] = 500 + slot during these tests

// Each sound slot holds its own number, 500 plus the slot, so a test can tell which slot an
// enemy's attack sound came from. Every file written through variant is removed after the test.
class EnemyData : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(1);
        for (int32_t slot = 0; slot < SOUND_SLOTS; slot++) sounds[slot] = FAKE_SOUND_BASE + slot;
    }
    void TearDown() override {
        for (const std::string& p : written) std::remove(p.c_str());
    }
    std::string variant(const std::string& base, const Variant& v) {
        // The tag is the count of files written so far, so each variant in one test gets its own
        // file.
        written.push_back(write_variant(base, std::to_string(written.size()), v));
        return written.back();
    }
    std::string enemy_with(std::vector<Edit> edits) {
        return variant(BASE_ENEMY, with(std::move(edits)));
    }
    std::string group_with(std::vector<Edit> edits) {
        return variant(BASE_GROUP, with(std::move(edits)));
    }
    std::vector<std::string> written;
};

TEST_F(EnemyData, TheFixturesPassAndLoadEveryFieldAsWritten) {
    EXPECT_EQ(check(BASE_ENEMY, BASE_GROUP), "ok");
    enemy_data_load_files(BASE_ENEMY.c_str(), BASE_GROUP.c_str());
    for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++) {
        SCOPED_TRACE(k);
        const EnemyUnit& d = enemy_defs[k];
        const int32_t type = k % 7 + 1;
        EXPECT_EQ(d.id, k);
        EXPECT_EQ(d.attack_type, type);
        // The keyword picks the sound slot: type t takes slot SE_ENEMY_FIRST + t - 1.
        EXPECT_EQ(d.attack_sound, FAKE_SOUND_BASE + SE_ENEMY_FIRST + type - 1);
        EXPECT_EQ(d.hp, 100.5 + k);
        EXPECT_EQ(d.attack, 200.0 + k);
        EXPECT_EQ(d.magic_attack, 300.0 + k);
        EXPECT_EQ(d.defence, 10.0 + k);
        EXPECT_EQ(d.image, INVALID_HANDLE);  // the fixture names no real sprite
        EXPECT_EQ(d.image_w, 0);
        EXPECT_EQ(d.image_h, 0);
        // Battle fields stay zero in a definition.
        EXPECT_EQ(d.slot, 0);
        EXPECT_EQ(d.row, ROW_NONE);
        EXPECT_EQ(d.state, ENEMY_GONE);
        EXPECT_EQ(d.x, 0.0);
        EXPECT_EQ(d.background, 0);
    }
    for (int32_t g = 0; g < NORMAL_GROUP_COUNT; g++) {
        SCOPED_TRACE(g);
        const EnemyGroup& group = normal_groups[g];
        const int32_t n = fixture_members(g);
        EXPECT_EQ(group.id, g);
        EXPECT_EQ(group.member_count, n);
        // Even-numbered members stand in front, so n members give (n + 1) / 2 in front; 3 members
        // give 2.
        EXPECT_EQ(group.front_count, (n + 1) / 2);
        for (int32_t j = 0; j < GROUP_MAX_MEMBERS; j++) {
            SCOPED_TRACE(j);
            const EnemyUnit& m = group.members[j];
            // Slots past the member count stay all zero bytes.
            if (j >= n) {
                EXPECT_TRUE(all_zero(m));
                continue;
            }
            // A member copies enemy (g + j) % 47, then takes its own slot, row and place from the
            // group file.
            const EnemyUnit& d = enemy_defs[(g + j) % 47];
            EXPECT_EQ(m.id, d.id);
            EXPECT_EQ(m.attack_type, d.attack_type);
            EXPECT_EQ(m.attack_sound, d.attack_sound);
            EXPECT_EQ(m.hp, d.hp);
            EXPECT_EQ(m.defence, d.defence);
            EXPECT_EQ(m.slot, j);
            EXPECT_EQ(m.row, j % 2 == 0 ? ROW_FRONT : ROW_BACK);
            EXPECT_EQ(m.x, 400.0 + 10 * j + g);
            EXPECT_EQ(m.y, 200.25 + j);
            EXPECT_EQ(m.state, ENEMY_READY);
            // Lineup members carry -1 as background, while practice lineups carry a real index.
            EXPECT_EQ(m.background, -1);
        }
    }
    // A group of three: members 3 and 4 are empty slots.
    EXPECT_EQ(normal_groups[2].member_count, 3);
    EXPECT_EQ(normal_groups[2].members[3].state, ENEMY_GONE);
    EXPECT_EQ(normal_groups[2].members[4].state, ENEMY_GONE);
}

// The keyword must equal a known name byte for byte, case and blanks included. Anything else reads
// as E_AT_NONE, and that is not an error.
TEST_F(EnemyData, KeywordsMatchTheWholeValueExactly) {
    struct Case {
        const char* value;
        int32_t type;
    };
    const Case cases[] = {
        {"E_AT_SLASH", E_AT_SLASH},   {"E_AT_STRIKE", E_AT_STRIKE}, {"E_AT_STRIKE2", E_AT_STRIKE2},
        {"E_AT_FIRE", E_AT_FIRE},     {"E_AT_ICE", E_AT_ICE},       {"E_AT_THUN", E_AT_THUN},
        {"E_AT_L_BOSS", E_AT_L_BOSS}, {"E_AT_SLASH ", E_AT_NONE},  // trailing blank
        {" E_AT_FIRE", E_AT_NONE},                                 // leading blank
        {"e_at_slash", E_AT_NONE},    {"E_AT_Ice", E_AT_NONE},      {"E_AT_STRIKE3", E_AT_NONE},
        {"E_AT_", E_AT_NONE},         {"E_AT_FIREBALL", E_AT_NONE}, {"E_AT_THUN\t", E_AT_NONE},
        {"BOSS", E_AT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The label is exactly 10 bytes, so the value starts right after the colon.
        const std::string line = std::string("attack   :") + c.value;
        const std::string enemy = enemy_with({{enemy_line(5, E_KEYWORD), line.c_str()}});
        // An unknown keyword is no error: the enemy simply has no attack kind.
        EXPECT_EQ(check(enemy, BASE_GROUP), "ok");
        enemy_data_load_files(enemy.c_str(), BASE_GROUP.c_str());
        EXPECT_EQ(enemy_defs[5].attack_type, c.type);
        // E_AT_NONE takes no sound slot and leaves the sound at 0.
        const int32_t sound = c.type ? FAKE_SOUND_BASE + SE_ENEMY_FIRST + c.type - 1 : 0;
        EXPECT_EQ(enemy_defs[5].attack_sound, sound);
        // The practice lineup for enemy 5 is filled by the same load, so it shows the change too.
        EXPECT_EQ(practice_groups[5].members[0].attack_type, c.type);
    }
}

// Reals are read from the first non-blank byte for as long as the bytes can continue a decimal
// number: sign, digits, one point, and an exponent only when its digits follow. Hex, inf and nan
// read as 0, "3e" reads as 3 and "1,5" as 1, and none of these is an error.
TEST_F(EnemyData, NumbersReadUpToTheFirstCharacterThatCannotContinueThem) {
    struct RealCase {
        const char* value;
        double expected;
    };
    const RealCase reals[] = {
        {"120.5 apples", 120.5},
        {"apples", 0.0},
        {"  -7", -7.0},
        {"+42.25x", 42.25},
        {"1e3", 1000.0},
        {"2.5E-1", 0.25},
        {".5", 0.5},
        {"7.", 7.0},
        {"3e", 3.0},
        {"4e+", 4.0},
        {"- 5", 0.0},
        {"0x10", 0.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"\t 12", 12.0},
        {"1,5", 1.0},
    };
    for (const RealCase& c : reals) {
        SCOPED_TRACE(c.value);
        const std::string line = std::string("phys atk :") + c.value;
        const std::string enemy = enemy_with({{enemy_line(3, E_ATTACK), line.c_str()}});
        EXPECT_EQ(check(enemy, BASE_GROUP), "ok");
        EXPECT_EQ(enemy_defs[3].attack, c.expected);
    }
    // Integers, on a member's enemy id: a value outside 0 to 46 is refused, as read.
    struct IntCase {
        const char* value;
        int32_t expected;  // -1: refused
    };
    // Integers stop at the first byte that is not a digit, so 2.9 gives 2 and 0007 gives 7.
    // Eleven-digit values are refused with the range message.
    const IntCase ints[] = {
        {" 3", 3},   {"+4x", 4},          {"abc", 0},          {"2.9", 2},
        {"0007", 7}, {"-0", 0},           {"99999999999", -1}, {"-99999999999", -1},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.value);
        const std::string line = std::string("enemy    :") + c.value;
        const std::string group = group_with({{member_line(3, 0, M_ENEMY), line.c_str()}});
        // A refused value is checked only for the range wording in its message.
        if (c.expected < 0) {
            EXPECT_NE(check(BASE_ENEMY, group).find("from 0 to 46"), std::string::npos);
            continue;
        }
        EXPECT_EQ(check(BASE_ENEMY, group), "ok");
        EXPECT_EQ(normal_groups[3].members[0].id, c.expected);
    }
}

// Only the exact words FRONT and BACK set a row. Any other value leaves ROW_NONE with no error,
// and the member stays ready but does not count as in front.
TEST_F(EnemyData, OnlyExactFrontAndBackSetTheRow) {
    struct Case {
        const char* value;
        int32_t row;
        int32_t front_count;  // of group 2, whose member 1 stays BACK and member 2 FRONT
    };
    // Group 2 has three members, FRONT, BACK and FRONT in the fixture, so member 0's row decides
    // whether the front count is 2 or 1.
    const Case cases[] = {
        {"FRONT", ROW_FRONT, 2}, {"BACK", ROW_BACK, 1},   {"Front", ROW_NONE, 1},
        {"front", ROW_NONE, 1},  {"FRONT ", ROW_NONE, 1}, {"FRONTS", ROW_NONE, 1},
        {" ", ROW_NONE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string line = std::string("row      :") + c.value;
        const std::string group = group_with({{member_line(2, 0, M_ROW), line.c_str()}});
        EXPECT_EQ(check(BASE_ENEMY, group), "ok");
        EXPECT_EQ(normal_groups[2].members[0].row, c.row);
        EXPECT_EQ(normal_groups[2].front_count, c.front_count);
        EXPECT_EQ(normal_groups[2].members[1].row, ROW_BACK);
        EXPECT_EQ(normal_groups[2].members[0].state, ENEMY_READY);
    }
}

// Field-by-field comparison of two units; the image handle is left out.
void expect_same_unit(const EnemyUnit& a, const EnemyUnit& b) {
    EXPECT_EQ(a.id, b.id);
    EXPECT_EQ(a.slot, b.slot);
    EXPECT_EQ(a.row, b.row);
    EXPECT_EQ(a.attack_type, b.attack_type);
    EXPECT_EQ(a.attack_sound, b.attack_sound);
    EXPECT_EQ(a.hp, b.hp);
    EXPECT_EQ(a.attack, b.attack);
    EXPECT_EQ(a.magic_attack, b.magic_attack);
    EXPECT_EQ(a.defence, b.defence);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.image_w, b.image_w);
    EXPECT_EQ(a.image_h, b.image_h);
    EXPECT_EQ(a.background, b.background);
}

// The same data with CR LF line ends must give the same tables, so the CR is dropped before any
// value is read.
TEST_F(EnemyData, CrLfLinesGiveTheSameTablesAsLf) {
    enemy_data_load_files(BASE_ENEMY.c_str(), BASE_GROUP.c_str());
    // Copies of the LF load, taken before the second load overwrites the global tables.
    static EnemyUnit lf_defs[ENEMY_DEF_COUNT];
    static EnemyGroup lf_groups[NORMAL_GROUP_COUNT];
    std::copy(std::begin(enemy_defs), std::end(enemy_defs), lf_defs);
    std::copy(std::begin(normal_groups), std::end(normal_groups), lf_groups);

    Variant crlf;
    crlf.eol = "\r\n";
    const std::string enemy = variant(BASE_ENEMY, crlf);
    const std::string group = variant(BASE_GROUP, crlf);
    EXPECT_EQ(check(enemy, group), "ok");
    enemy_data_load_files(enemy.c_str(), group.c_str());
    for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++) {
        SCOPED_TRACE(k);
        expect_same_unit(enemy_defs[k], lf_defs[k]);
    }
    for (int32_t g = 0; g < NORMAL_GROUP_COUNT; g++) {
        SCOPED_TRACE(g);
        EXPECT_EQ(normal_groups[g].member_count, lf_groups[g].member_count);
        EXPECT_EQ(normal_groups[g].front_count, lf_groups[g].front_count);
        for (int32_t j = 0; j < GROUP_MAX_MEMBERS; j++)
            expect_same_unit(normal_groups[g].members[j], lf_groups[g].members[j]);
    }
    // Enemy 6 has keyword 7, E_AT_L_BOSS. A CR left on the value would fail the exact match and
    // give E_AT_NONE.
    EXPECT_EQ(enemy_defs[6].attack_type, E_AT_L_BOSS);  // the keywords still match whole
}

// Practice round r is enemy r alone in front at (360, 240), with a background that follows the
// enemy's stage. The table pins each stage's first and last enemy: 0 and 10 give 0 and 4, 11 and
// 21 give 5 and 9, 22 and 34 give 10 and 14, 35 and 46 give 15 and 19.
TEST_F(EnemyData, PracticeLineupsHoldTheirDefinitionAloneAtTheCentre) {
    enemy_data_load_files(BASE_ENEMY.c_str(), BASE_GROUP.c_str());
    struct Case {
        int32_t round;
        int32_t background;
    };
    const Case cases[] = {{0, 0},   {10, 4},  {11, 5},  {21, 9},
                          {22, 10}, {34, 14}, {35, 15}, {46, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.round);
        const EnemyGroup& group = practice_groups[c.round];
        EXPECT_EQ(group.id, c.round);
        EXPECT_EQ(group.member_count, 1);
        EXPECT_EQ(group.front_count, 1);
        const EnemyUnit& m = group.members[0];
        EXPECT_EQ(m.id, c.round);
        EXPECT_EQ(m.hp, enemy_defs[c.round].hp);
        EXPECT_EQ(m.attack_type, enemy_defs[c.round].attack_type);
        EXPECT_EQ(m.slot, 0);
        EXPECT_EQ(m.row, ROW_FRONT);
        EXPECT_EQ(m.x, 360.0);
        EXPECT_EQ(m.y, 240.0);
        EXPECT_EQ(m.state, ENEMY_READY);
        EXPECT_EQ(m.background, c.background);
        for (int32_t j = 1; j < GROUP_MAX_MEMBERS; j++) EXPECT_TRUE(all_zero(group.members[j]));
    }
}

TEST_F(EnemyData, SpritesLoadUnderTheBlueKeyAndLaterImagesUnderBlack) {
    const std::string sprite = temp_path("sprite.bmp");
    // A 12 x 8 bitmap written at run time gives the loader a real sprite to read.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 8, 24, SDL_PIXELFORMAT_RGB24);
    ASSERT_EQ(SDL_SaveBMP(s, sprite.c_str()), 0);
    SDL_FreeSurface(s);
    written.push_back(sprite);
    const std::string line = "image    :" + sprite;
    const std::string enemy = enemy_with({{enemy_line(7, E_IMAGE), line.c_str()}});
    // An arbitrary key set beforehand shows that loading replaces it.
    gfx_colour_key(10, 20, 30);  // whatever was set before
    enemy_data_load_files(enemy.c_str(), BASE_GROUP.c_str());

    const int32_t handle = enemy_defs[7].image;
    ASSERT_NE(handle, INVALID_HANDLE);
    EXPECT_STREQ(rec_image_path(handle), sprite.c_str());
    // The sprite was loaded with pure blue as its key, and the key left set afterwards is black.
    EXPECT_EQ(rec_image_key(handle), 0x0000FFu);
    EXPECT_EQ(enemy_defs[7].image_w, 12);
    EXPECT_EQ(enemy_defs[7].image_h, 8);
    EXPECT_EQ(rec_colour_key(), 0x000000u);
    // Members are full copies, handle and size included.
    EXPECT_EQ(practice_groups[7].members[0].image, handle);
    // Group 4's member 3 is enemy (4 + 3) % 47 = 7.
    EXPECT_EQ(normal_groups[4].members[3].image, handle);  // group 4 member 3 is enemy 7
    EXPECT_EQ(normal_groups[4].members[3].image_w, 12);

    // The key ends black even when the file cannot be opened.
    gfx_colour_key(10, 20, 30);
    // Files that cannot be opened still leave the key black.
    enemy_data_load_files("/no/such/enemy.dat", "/no/such/enemy_group.dat");
    EXPECT_EQ(rec_colour_key(), 0x000000u);
}

// A keyword the game does not know makes an enemy that stands and lunges but never threatens or
// hurts: no threat label, and in its turn no sound, no damage, no effect and no hurt.
TEST_F(EnemyData, AnEnemyWithAnUnknownKeywordShowsNoThreatAndHitsForNothing) {
    battle_test::battle_reset(3);
    images.threat_weapon = gfx_load(battle_test::stand_in_file());
    images.threat_magic = gfx_load(battle_test::stand_in_file());
    const std::string enemy = enemy_with({{enemy_line(0, E_KEYWORD), "attack   :E_AT_WIND"}});
    ASSERT_EQ(check(enemy, BASE_GROUP), "ok");
    enemy_data_load_files(enemy.c_str(), BASE_GROUP.c_str());
    ASSERT_EQ(enemy_defs[0].attack_type, E_AT_NONE);
    // Enemy 1 has keyword 2, E_AT_STRIKE, and attack 201.
    ASSERT_EQ(enemy_defs[1].attack_type, E_AT_STRIKE);  // 201 attack: 73 damage a hit

    current_group = EnemyGroup{};
    // Two members, both in front and both alive, built from the practice copies of enemies 0 and 1
    // and set 100 pixels apart.
    current_group.member_count = current_group.front_count = 2;
    for (int32_t j = 0; j < 2; j++) {
        current_group.members[j] = practice_groups[j].members[0];
        current_group.members[j].slot = j;
        current_group.members[j].x = 450.0 + 100 * j;
    }
    for (int32_t j = 2; j < GROUP_MAX_MEMBERS; j++) current_group.members[j].background = -1;
    session.enemies_alive = session.front_alive = 2;

    draw_threat_labels();
    // Two members but a single label: the one with no attack kind draws none.
    EXPECT_EQ(rec_count_draws_of(images.threat_weapon) + rec_count_draws_of(images.threat_magic),
              1);

    rec_clear_log();
    session.scene = SCENE_ENEMY_TURN;
    for (int32_t frame = 0; frame < 8; frame++) enemy_turn_step();  // member 0's whole attack
    // After member 0's eight frames the turn moves on to member 1, with the hero untouched.
    EXPECT_EQ(session.turn_index, 1);
    EXPECT_EQ(hero.hp, 200.0);
    EXPECT_EQ(hero.anim, HERO_IDLE);
    EXPECT_EQ(rec_count(REC_PLAY), 0);
    EXPECT_EQ(effects_running(), 0);
    for (int32_t frame = 0; frame < 8; frame++) enemy_turn_step();  // member 1 hits as usual
    EXPECT_EQ(hero.hp, 200.0 - 73.0);
    EXPECT_EQ(rec_count_plays(enemy_defs[1].attack_sound), 1);
}

// One pass checks and fills: a file refused anywhere leaves no half-read table behind, not even
// the enemies read before the line at fault.
TEST_F(EnemyData, ARefusedFileLeavesTheTablesEmpty) {
    ASSERT_EQ(check(BASE_ENEMY, BASE_GROUP), "ok");
    // Group 19 is the last, so every enemy and every earlier group has already been read when its
    // id is refused.
    const std::string group = group_with({{group_line(19, G_ID), "group    :18"}});
    EXPECT_EQ(check(BASE_ENEMY, group),
              group + ":" + std::to_string(group_line(19, G_ID)) +
                  ": expected the id of group 19 to be 19, found \"18\"");
    // Nothing read before the fault stays: every definition is all zero and every lineup is empty.
    for (const EnemyUnit& d : enemy_defs) EXPECT_TRUE(all_zero(d));
    for (const EnemyGroup& g : normal_groups) EXPECT_EQ(g.member_count, 0);
    for (const EnemyGroup& g : practice_groups) EXPECT_EQ(g.member_count, 0);
    EXPECT_EQ(rec_colour_key(), 0x000000u);
}

// A second load must clear the tables first, so members dropped from a group do not linger.
TEST_F(EnemyData, LoadingAgainStartsFromEmptyTables) {
    enemy_data_load_files(BASE_ENEMY.c_str(), BASE_GROUP.c_str());
    // The first load fills all five of group 4's members.
    ASSERT_EQ(normal_groups[4].members[4].state, ENEMY_READY);
    // Group 4 cut down to one member; the other four slots must not keep the earlier lineup.
    Variant v;
    v.edits = {{group_line(4, G_COUNT), "members  :1"}};
    // Removes the 24 lines of members 1 to 4, so the file agrees with the new count of 1.
    for (int line = member_line(4, 1, M_NAME); line <= member_line(4, 4, M_Y); line++)
        v.edits.push_back({line, nullptr});
    const std::string group = variant(BASE_GROUP, v);
    EXPECT_EQ(check(BASE_ENEMY, group), "ok");
    enemy_data_load_files(BASE_ENEMY.c_str(), group.c_str());
    EXPECT_EQ(normal_groups[4].member_count, 1);
    for (int32_t j = 1; j < GROUP_MAX_MEMBERS; j++)
        EXPECT_TRUE(all_zero(normal_groups[4].members[j]));
}

enum Which { ENEMY_FILE, GROUP_FILE };

struct BadCase {
    const char* name;
    Which which;
    Variant variant;
    int line;              // 0: the message names no line
    std::string expected;  // after "path:line: "
};

// The label is 10 bytes, so the line is exactly `bytes` long before its line end: 255 gives 256
// with LF.
std::string long_line(const char* label, size_t bytes) {
    return label + std::string(bytes - 10, 'a');
}

TEST_F(EnemyData, BadFilesStopWithTheFileTheLineAndWhatWasExpected) {
    const std::string too_long = long_line("image    :", 255);  // 256 bytes with its LF
    // A 300-byte name line. Name lines give no value, but their length is still checked.
    const std::string long_name = "#" + std::string(299, 'n');
    const std::string long_crlf = long_line("image    :", 254);  // 256 bytes with CR LF
    Variant crlf_long;
    crlf_long.eol = "\r\n";
    // 254 bytes plus CR LF also come to 256, one byte over the limit.
    crlf_long.edits = {{enemy_line(2, E_IMAGE), long_crlf.c_str()}};

    const BadCase cases[] = {
        {"empty enemy file", ENEMY_FILE, cut(0), 1,
         "expected the name line of enemy 0, found the end of the file"},
        {"enemy file ends inside a record", ENEMY_FILE, cut(enemy_line(46, E_HP) - 1),
         enemy_line(46, E_HP), "expected the hit points of enemy 46, found the end of the file"},
        {"enemy file one record short", ENEMY_FILE, cut(8 * 46), 8 * 46 + 1,
         "expected the name line of enemy 46, found the end of the file"},
        {"line of 256 bytes", ENEMY_FILE, with({{enemy_line(2, E_IMAGE), too_long.c_str()}}),
         enemy_line(2, E_IMAGE),
         "expected at most 255 bytes including the line end, found a longer line (the image "
         "path of enemy 2)"},
        {"line of 256 bytes with CR LF", ENEMY_FILE, crlf_long, enemy_line(2, E_IMAGE),
         "expected at most 255 bytes including the line end, found a longer line (the image "
         "path of enemy 2)"},
        {"ignored line too long", ENEMY_FILE, with({{enemy_line(9, E_NAME), long_name.c_str()}}),
         enemy_line(9, E_NAME),
         "expected at most 255 bytes including the line end, found a longer line (the name "
         "line of enemy 9)"},
        {"label without value", ENEMY_FILE, with({{enemy_line(2, E_HP), "hp       :"}}),
         enemy_line(2, E_HP),
         "expected a value after the 10-byte label (the hit points of enemy 2)"},
        {"short line", ENEMY_FILE, with({{enemy_line(0, E_KEYWORD), "attack"}}),
         enemy_line(0, E_KEYWORD),
         "expected a value after the 10-byte label (the attack keyword of enemy 0)"},
        {"empty value line", ENEMY_FILE, with({{enemy_line(46, E_IMAGE), ""}}),
         enemy_line(46, E_IMAGE),
         "expected a value after the 10-byte label (the image path of enemy 46)"},
        {"enemy id out of place", ENEMY_FILE, with({{enemy_line(3, E_ID), "id       :4"}}),
         enemy_line(3, E_ID), "expected the id of enemy 3 to be 3, found \"4\""},
        {"enemy id not a number", ENEMY_FILE, with({{enemy_line(1, E_ID), "id       :one"}}),
         enemy_line(1, E_ID), "expected the id of enemy 1 to be 1, found \"one\""},
        {"first problem wins", ENEMY_FILE,
         with({{enemy_line(4, E_ID), "id       :9"}, {enemy_line(2, E_MAGIC), "magic"}}),
         enemy_line(2, E_MAGIC),
         "expected a value after the 10-byte label (the magic attack of enemy 2)"},
        {"empty group file", GROUP_FILE, cut(0), 1,
         "expected the name line of group 0, found the end of the file"},
        {"group file ends inside a member", GROUP_FILE, cut(member_line(19, 2, M_SLOT) - 1),
         member_line(19, 2, M_SLOT),
         "expected the slot of member 2 of group 19, found the end of the file"},
        {"group file without its last group", GROUP_FILE, cut(group_line(19, G_NAME) - 1),
         group_line(19, G_NAME), "expected the name line of group 19, found the end of the file"},
        {"group id out of place", GROUP_FILE, with({{group_line(2, G_ID), "group    :3"}}),
         group_line(2, G_ID), "expected the id of group 2 to be 2, found \"3\""},
        {"member count 0", GROUP_FILE, with({{group_line(5, G_COUNT), "members  :0"}}),
         group_line(5, G_COUNT), "expected the member count of group 5 from 1 to 5, found \"0\""},
        {"member count 6", GROUP_FILE, with({{group_line(4, G_COUNT), "members  :6"}}),
         group_line(4, G_COUNT), "expected the member count of group 4 from 1 to 5, found \"6\""},
        {"member count in words", GROUP_FILE, with({{group_line(0, G_COUNT), "members  :one"}}),
         group_line(0, G_COUNT), "expected the member count of group 0 from 1 to 5, found \"one\""},
        {"enemy id 47", GROUP_FILE, with({{member_line(1, 0, M_ENEMY), "enemy    :47"}}),
         member_line(1, 0, M_ENEMY),
         "expected the enemy id of member 0 of group 1 from 0 to 46, found \"47\""},
        {"enemy id -1", GROUP_FILE, with({{member_line(7, 2, M_ENEMY), "enemy    :-1"}}),
         member_line(7, 2, M_ENEMY),
         "expected the enemy id of member 2 of group 7 from 0 to 46, found \"-1\""},
        {"slot out of place", GROUP_FILE, with({{member_line(3, 1, M_SLOT), "slot     :0"}}),
         member_line(3, 1, M_SLOT),
         "expected the slot of member 1 of group 3 to be 1, found \"0\""},
        {"hit points 0", ENEMY_FILE, with({{enemy_line(4, E_HP), "hp       :0"}}),
         enemy_line(4, E_HP), "expected the hit points of enemy 4 above 0, found \"0\""},
        {"hit points below 0", ENEMY_FILE, with({{enemy_line(45, E_HP), "hp       :-0.5"}}),
         enemy_line(45, E_HP), "expected the hit points of enemy 45 above 0, found \"-0.5\""},
        {"hit points without digits", ENEMY_FILE, with({{enemy_line(0, E_HP), "hp       :lots"}}),
         enemy_line(0, E_HP), "expected the hit points of enemy 0 above 0, found \"lots\""},
        {"hit points past a double", ENEMY_FILE, with({{enemy_line(1, E_HP), "hp       :1e999"}}),
         enemy_line(1, E_HP),
         "expected the hit points of enemy 1 to be a number a double holds, found \"1e999\""},
        {"x past a double", GROUP_FILE, with({{member_line(6, 1, M_X), "x        :-9e400"}}),
         member_line(6, 1, M_X),
         "expected the x of member 1 of group 6 to be a number a double holds, found \"-9e400\""},
        {"lineup without a front row", GROUP_FILE,
         with({{member_line(3, 0, M_ROW), "row      :BACK"}, {member_line(3, 2, M_ROW), "row      :Front"}}),
         group_line(3, G_NAME),
         "expected at least one member of group 3 in the FRONT row, found none"},
        {"one-member lineup in the back row", GROUP_FILE,
         with({{member_line(0, 0, M_ROW), "row      :BACK"}}), group_line(0, G_NAME),
         "expected at least one member of group 0 in the FRONT row, found none"},
        {"row without value", GROUP_FILE, with({{member_line(9, 4, M_ROW), "row      :"}}),
         member_line(9, 4, M_ROW),
         "expected a value after the 10-byte label (the row of member 4 of group 9)"},
        {"y without value", GROUP_FILE, with({{member_line(19, 4, M_Y), "y"}}),
         member_line(19, 4, M_Y),
         "expected a value after the 10-byte label (the y of member 4 of group 19)"},
    };
    // Only the file under test is altered; the other stays the fixture, and the message must name
    // the altered file.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string enemy =
            c.which == ENEMY_FILE ? variant(BASE_ENEMY, c.variant) : BASE_ENEMY;
        const std::string group =
            c.which == GROUP_FILE ? variant(BASE_GROUP, c.variant) : BASE_GROUP;
        const std::string& bad = c.which == ENEMY_FILE ? enemy : group;
        EXPECT_EQ(check(enemy, group), bad + ":" + std::to_string(c.line) + ": " + c.expected);
    }
}

// What a message quotes from the file is escaped: control bytes (a terminal's escape sequences)
// and bytes that are not UTF-8 as \xNN, at most 40 bytes; a NUL inside a line is an error.
TEST_F(EnemyData, MessagesQuoteValuesEscapedAndANulIsAnError) {
    struct Case {
        int line;
        std::string text;
        std::string expected;
    };
    const std::string id1 = std::to_string(enemy_line(1, E_ID));
    // Escape-sequence bytes come out as \x1B and \x07. A whole UTF-8 é stays as it is, while a
    // lone 0xFF and a cut-off 0xC3 are escaped, and quotes and backslashes gain a backslash. Only
    // 40 bytes are quoted, so after 39 a's just é's first byte fits and is escaped before the
    // "...". The NUL is counted from 1: after the 19 bytes of "attack   :E_AT_FIRE" it is byte 20.
    const Case cases[] = {
        {enemy_line(1, E_ID), std::string("id       :\x1b]0;owned\x07\x1b[31m"),
         id1 + ": expected the id of enemy 1 to be 1, found \"\\x1B]0;owned\\x07\\x1B[31m\""},
        {enemy_line(1, E_ID), std::string("id       :caf\xc3\xa9 \xff\xc3 \"q\" \\"),
         id1 + ": expected the id of enemy 1 to be 1, found \"caf\xc3\xa9 \\xFF\\xC3 \\\"q\\\" \\\\\""},
        {enemy_line(1, E_ID), "id       :" + std::string(39, 'a') + "\xc3\xa9zz",
         id1 + ": expected the id of enemy 1 to be 1, found \"" + std::string(39, 'a') +
             "\\xC3\"..."},
        {enemy_line(0, E_KEYWORD), std::string("attack   :E_AT_FIRE\0junk", 24),
         std::to_string(enemy_line(0, E_KEYWORD)) +
             ": expected text, found a NUL byte at byte 20 (the attack keyword of enemy 0)"},
        {enemy_line(5, E_NAME), std::string("# 05\0", 5),
         std::to_string(enemy_line(5, E_NAME)) +
             ": expected text, found a NUL byte at byte 5 (the name line of enemy 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The line is written as raw bytes over a placeholder.
        const std::string enemy = enemy_with({{c.line, "@@"}});
        std::ifstream in(enemy, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        text.replace(text.find("@@"), 2, c.text);
        std::ofstream(enemy, std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(check(enemy, BASE_GROUP), enemy + ":" + c.expected);
    }
}

// Open failures carry the system's error text, and a folder is refused by its kind. The enemy file
// is checked before the group file.
TEST_F(EnemyData, MissingOrUnreadableFilesAreNamed) {
    const std::string missing = FIXTURE_DIR + "no_such_file.dat";
    EXPECT_EQ(check(missing, BASE_GROUP),
              missing + ": cannot open the file: No such file or directory");
    EXPECT_EQ(check(BASE_ENEMY, missing),
              missing + ": cannot open the file: No such file or directory");
    // A folder is no data file.
    EXPECT_EQ(check(FIXTURE_DIR, BASE_GROUP),
              FIXTURE_DIR + ": expected a regular file, found a folder");
    // The enemy file is checked first.
    EXPECT_EQ(check(missing, FIXTURE_DIR),
              missing + ": cannot open the file: No such file or directory");
    // A short message buffer is cut, never overrun; a zero-size one is left alone.
    char small[16];
    EXPECT_FALSE(enemy_data_load_files(missing.c_str(), BASE_GROUP.c_str(), small, sizeof small));
    // 16 bytes take 15 characters and the terminator.
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
    // A null buffer of size 0 still gives the result.
    EXPECT_FALSE(enemy_data_load_files(missing.c_str(), BASE_GROUP.c_str(), nullptr, 0));
}

// Files that would make a reader wait for ever or read without end are refused at once by kind,
// and a line is never read past its 256th byte, however long it is.
TEST_F(EnemyData, SpecialFilesAndEndlessLinesAreRefusedWithoutWaiting) {
    namespace fs = std::filesystem;
    // FIFOs and character devices are made here only on POSIX systems.
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "FIFOs and devices: POSIX only";
    const std::string fifo = temp_path("fifo");
    ASSERT_TRUE(test_make_fifo(fifo));
    written.push_back(fifo);
    const std::string link = temp_path("zero_link");
    // The link is followed, so the report names the kind of /dev/zero: a character device.
    fs::create_symlink("/dev/zero", link);
    written.push_back(link);
    EXPECT_EQ(check(link, BASE_GROUP), link + ": expected a regular file, found a character device");
    EXPECT_EQ(check(BASE_ENEMY, fifo), fifo + ": expected a regular file, found a FIFO");
    // The result is not checked; the call only has to return instead of blocking on the FIFO or
    // reading /dev/zero for ever.
    enemy_data_load_files(fifo.c_str(), link.c_str());  // the readers refuse them as well

    // A first line of 4 GiB and a byte, all but its first bytes a hole in a sparse file: a
    // 32-bit count of its bytes would wrap to 1 and pass it.
    const std::string sparse = temp_path("sparse");
    written.push_back(sparse);
    {
        std::ofstream out(sparse, std::ios::binary);
        out << "# 00";
    }
    // The file grows to 2^32 bytes, and the added bytes read back as zeros. The expected report is
    // still the line's length, so length is judged on this line before any NUL in it.
    fs::resize_file(sparse, (uint64_t(1) << 32));
    {
        std::ofstream out(sparse, std::ios::binary | std::ios::app);
        std::ifstream in(BASE_ENEMY, std::ios::binary);
        std::string line;
        std::getline(in, line);  // the fixture's own name line is replaced by the long one
        // The LF ends the long first line at 2^32 + 1 bytes, and the fixture's remaining lines
        // follow it.
        out << "\n" << in.rdbuf();
    }
    EXPECT_EQ(check(sparse, BASE_GROUP),
              sparse + ":1: expected at most 255 bytes including the line end, found a longer line "
                       "(the name line of enemy 0)");
}

// Limits hold to the byte: 255 bytes counting LF or CR LF pass, and so does a last line of 255
// bytes with no line end. Unknown keywords, ids followed by text, empty name lines, "Front" in a
// group that still has a FRONT member, an x read as 0, and lines after the last record all load
// without error.
TEST_F(EnemyData, OddButWellFormedFilesPass) {
    const std::string longest = long_line("image    :", 254);       // 255 bytes with its LF
    // 255 bytes with no line end, the most a last line may hold.
    const std::string longest_last = long_line("y        :", 255);  // last line, no line end
    Variant no_final_eol;
    no_final_eol.final_eol = false;
    Variant longest_crlf;
    longest_crlf.eol = "\r\n";
    // 253 bytes plus CR LF make 255.
    const std::string longest_for_crlf = long_line("image    :", 253);
    longest_crlf.edits = {{enemy_line(2, E_IMAGE), longest_for_crlf.c_str()}};
    Variant last_line_255;
    last_line_255.final_eol = false;
    last_line_255.edits = {{member_line(19, 4, M_Y), longest_last.c_str()}};
    Variant trailing;
    trailing.append = "\n\n# notes after the last record are not read\n";

    struct Case {
        const char* name;
        Which which;
        Variant variant;
    };
    const Case cases[] = {
        {"unknown keyword", ENEMY_FILE, with({{enemy_line(8, E_KEYWORD), "attack   :E_AT_WIND"}})},
        {"id with text after it", ENEMY_FILE,
         with({{enemy_line(3, E_ID), "id       : 3 (third)"}})},
        {"value of one byte", ENEMY_FILE, with({{enemy_line(3, E_HP), "hp       :9"}})},
        {"name line empty", ENEMY_FILE, with({{enemy_line(12, E_NAME), ""}})},
        {"line of 255 bytes", ENEMY_FILE, with({{enemy_line(2, E_IMAGE), longest.c_str()}})},
        {"line of 255 bytes with CR LF", ENEMY_FILE, longest_crlf},
        {"no line end at the end", ENEMY_FILE, no_final_eol},
        {"lines after the last record", ENEMY_FILE, trailing},
        {"row in other case", GROUP_FILE, with({{member_line(2, 0, M_ROW), "row      :Front"}})},
        {"x without digits", GROUP_FILE, with({{member_line(2, 0, M_X), "x        :left"}})},
        {"last line of 255 bytes without line end", GROUP_FILE, last_line_255},
        {"lines after the last group", GROUP_FILE, trailing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string enemy =
            c.which == ENEMY_FILE ? variant(BASE_ENEMY, c.variant) : BASE_ENEMY;
        const std::string group =
            c.which == GROUP_FILE ? variant(BASE_GROUP, c.variant) : BASE_GROUP;
        EXPECT_EQ(check(enemy, group), "ok");
    }
}

struct StartUp {
    int32_t status;
    std::string err;
};

// Starts the game in a game folder, then removes the folder.
StartUp start_up_in(const std::filesystem::path& dir) {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    ::testing::internal::CaptureStderr();
    StartUp run;
    run.status = app_startup();
    run.err = ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(before);
    std::filesystem::remove_all(dir);
    return run;
}

// Startup returns 1 and prints the path, line and reason, with paths relative as the game opens
// them.
TEST_F(EnemyData, StartUpStopsWithStatusOneOnABrokenEnemyFile) {
    namespace fs = std::filesystem;
    struct Case {
        Which which;
        Variant variant;
        std::string expected;
    };
    // Group 10 has a single member, so putting it in the back row leaves no front member, and the
    // error names the group's name line.
    const Case cases[] = {
        {ENEMY_FILE, with({{enemy_line(2, E_HP), "hp       :"}}),
         "./data/enemy/enemy.dat:" + std::to_string(enemy_line(2, E_HP)) +
             ": expected a value after the 10-byte label (the hit points of enemy 2)"},
        {ENEMY_FILE, with({{enemy_line(9, E_HP), "hp       :none"}}),
         "./data/enemy/enemy.dat:" + std::to_string(enemy_line(9, E_HP)) +
             ": expected the hit points of enemy 9 above 0, found \"none\""},
        {GROUP_FILE, with({{member_line(10, 0, M_ROW), "row      :BACK"}}),
         "./data/enemy/enemy_group.dat:" + std::to_string(group_line(10, G_NAME)) +
             ": expected at least one member of group 10 in the FRONT row, found none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const fs::path dir = temp_path("game");
        fs::create_directories(dir / "data/enemy");
        fs::copy_file(c.which == ENEMY_FILE ? variant(BASE_ENEMY, c.variant) : BASE_ENEMY,
                      dir / "data/enemy/enemy.dat");
        fs::copy_file(c.which == GROUP_FILE ? variant(BASE_GROUP, c.variant) : BASE_GROUP,
                      dir / "data/enemy/enemy_group.dat");
        const StartUp run = start_up_in(dir);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
    // enemy.dat linked to /dev/zero: refused at once, not read for ever.
    if (!TEST_SYSTEM_IS_POSIX) return;   // no devices among Windows' files
    const fs::path dir = temp_path("zero");
    fs::create_directories(dir / "data/enemy");
    // The same device refusal happens at startup.
    fs::create_symlink("/dev/zero", dir / "data/enemy/enemy.dat");
    fs::copy_file(BASE_GROUP, dir / "data/enemy/enemy_group.dat");
    const StartUp run = start_up_in(dir);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("./data/enemy/enemy.dat: expected a regular file, found a character device"),
              std::string::npos)
        << run.err;
}

// --- our own data -------------------------------------------------------------------------

TEST(EnemyRealData, PassesTheCheckAndLoadsFortySevenEnemies) {
    rec_reset(1);
    EXPECT_EQ(check(REAL_ENEMY, REAL_GROUP), "ok");
    enemy_data_load_files(REAL_ENEMY.c_str(), REAL_GROUP.c_str());
    for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++) {
        SCOPED_TRACE(k);
        const EnemyUnit& d = enemy_defs[k];
        EXPECT_EQ(d.id, k);
        EXPECT_GE(d.attack_type, E_AT_SLASH);
        EXPECT_LE(d.attack_type,
                  k == 46 ? E_AT_L_BOSS : E_AT_THUN);  // the boss attack is the last enemy's alone
        EXPECT_GT(d.hp, 0.0);
    }
    EXPECT_EQ(enemy_defs[46].attack_type, E_AT_L_BOSS);
}

// Each record's name line is "# NN name" from the roster, its keyword and image path follow the
// roster, and each labelled line has its colon as its tenth byte.
TEST(EnemyRealData, FollowsTheRoster) {
    rec_reset(1);
    enemy_data_load_files(REAL_ENEMY.c_str(), REAL_GROUP.c_str());
    const std::vector<std::string> lines = lines_of(REAL_ENEMY);
    ASSERT_GE(lines.size(), size_t(ENEMY_FILE_LINES));
    for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++) {
        SCOPED_TRACE(k);
        const RosterEntry& r = ENEMY_ROSTER[k];
        char name[64];
        char image[64];
        std::snprintf(name, sizeof name, "# %02d %s", int(k), r.name);
        std::snprintf(image, sizeof image, "./Material/Graph/enemy/enemy%02d.png", int(k));
        EXPECT_EQ(lines[size_t(enemy_line(k, E_NAME) - 1)], name);
        EXPECT_EQ(lines[size_t(enemy_line(k, E_KEYWORD) - 1)].substr(10), r.attack);
        EXPECT_EQ(lines[size_t(enemy_line(k, E_IMAGE) - 1)].substr(10), image);
        // Ten-byte labels that end in a colon, so the file reads as a table.
        for (int f = E_ID; f <= E_IMAGE; f++)
            EXPECT_EQ(lines[size_t(enemy_line(k, EnemyLine(f)) - 1)][9], ':');
        // Sizes are compared only when the sprite has loaded, since the sprites may be missing
        // from the game directory.
        if (enemy_defs[k].image !=
            INVALID_HANDLE) {  // the sprites are generated into the game directory
            EXPECT_EQ(enemy_defs[k].image_w, r.w);
            EXPECT_EQ(enemy_defs[k].image_h, r.h);
        }
    }
    // Lineups draw from their own stage; the fifth round of a stage brings its boss.
    const int32_t stage_first[5] = {0, 11, 22, 35, 47};
    for (int32_t g = 0; g < NORMAL_GROUP_COUNT; g++) {
        SCOPED_TRACE(g);
        const EnemyGroup& group = normal_groups[g];
        // There are five groups a stage. Group 9 is in stage 1 and draws from enemies 11 to 21; as
        // the fifth group it must hold the boss, 21.
        const int32_t s = g / 5;
        const int32_t boss = stage_first[s + 1] - 1;
        bool has_boss = false;
        EXPECT_GE(group.front_count, 1);  // the hero needs someone to run at
        for (int32_t j = 0; j < group.member_count; j++) {
            const int32_t id = group.members[j].id;
            EXPECT_GE(id, stage_first[s]);
            EXPECT_LT(id, stage_first[s + 1]);
            EXPECT_NE(group.members[j].row, ROW_NONE);
            has_boss |= id == boss;
        }
        EXPECT_EQ(has_boss, g % 5 == 4);
    }
}

// Every lineup member's ring and sprite must fit the 640 x 480 screen at the scroll where they
// show. They must also stand right of the hero's attack spot, stay above the round label, and keep
// 120 from others in the same row.
TEST(EnemyRealData, LineupsKeepSpritesAndRingsOnScreen) {
    rec_reset(1);
    enemy_data_load_files(REAL_ENEMY.c_str(), REAL_GROUP.c_str());
    // A ring's letters lie 32 * sqrt(2) from the centre; a letter is 14 x 22.
    const double reach_x = 32.0 * std::sqrt(2.0) + 7.0;
    const double reach_y = 32.0 * std::sqrt(2.0) + 11.0;
    const double ring_gap = 120.0;       // between centres of rings shown together
    const double hero_right = 320 + 72;  // the hero's sprite at the attack spot, on screen
    const int32_t round_label_y = 432;
    for (int32_t g = 0; g < NORMAL_GROUP_COUNT; g++) {
        const EnemyGroup& group = normal_groups[g];
        for (int32_t j = 0; j < group.member_count; j++) {
            SCOPED_TRACE(::testing::Message() << "group " << g << " member " << j);
            const EnemyUnit& m = group.members[j];
            ASSERT_EQ(m.slot, j);
            // Front-row rings show before the scroll, back-row rings after the 140-pixel scroll.
            const double scroll = m.row == ROW_FRONT ? 0.0 : 140.0;
            // Positions are cut to whole pixels, as the screen places them.
            const double cx = std::trunc(m.x) - scroll;
            const double cy = std::trunc(m.y);
            EXPECT_GE(cx - reach_x, 0.0);
            EXPECT_LE(cx + reach_x, 640.0);
            EXPECT_GE(cy - reach_y, 0.0);
            EXPECT_LE(cy + reach_y, 480.0);
            // Without a loaded sprite, the roster's size is used instead.
            const int32_t w = m.image != INVALID_HANDLE ? m.image_w : ENEMY_ROSTER[m.id].w;
            const int32_t h = m.image != INVALID_HANDLE ? m.image_h : ENEMY_ROSTER[m.id].h;
            // The sprite is centred on the member's point: a 64-wide sprite at x 450 starts at
            // 418.
            const int32_t left = int32_t(cx) - (w >> 1);
            const int32_t top = int32_t(cy) - (h >> 1);
            // At the attack spot the hero's sprite reaches x 392.
            EXPECT_GE(left, hero_right);  // clear of the hero at the attack spot
            EXPECT_LE(left + w, 640);
            EXPECT_GE(top, 0);
            EXPECT_LE(top + h, round_label_y);
            // Before the scroll the back row waits wholly beyond the right edge, so neither its
            // sprite nor its threat label (at the sprite's left) is cut by the edge.
            if (m.row == ROW_BACK) {
                // left + 140 is where a back-row sprite sits before the scroll.
                EXPECT_GE(left + 140, 640);
            }
            for (int32_t i = 0; i < j; i++) {
                const EnemyUnit& o = group.members[i];
                if (o.row != m.row) continue;
                // Distances are taken on the untruncated field points.
                EXPECT_GE(std::hypot(o.x - m.x, o.y - m.y), ring_gap) << "member " << i;
            }
        }
    }
}

}  // namespace
