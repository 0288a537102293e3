// Tests of the simulator's own parts: key scripts and the bot's typing, reactions and choices;
// and whole scripted runs compared by their traces.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "battle/keys.h"
#include "app/play_state.h"
#include "app/scenes.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "menus/title.h"
#include "platform/recording.h"
#include "tools/sim/sim_bot.h"
#include "tools/sim/sim_keys.h"
#include "tools/sim/sim_trace.h"

namespace {

// --- key scripts --------------------------------------------------------------------------------

TEST(KeyScript, ReadsPressesCommentsAndDurations) {
    std::vector<KeyPress> p;
    std::string error;
    ASSERT_TRUE(parse_key_script("# a title run\n"
                                 "\n"
                                 "12 space\n"
                                 "12 M 3   # same frame as Space\n"
                                 "  40\tReturn 2\r\n"
                                 "50 esc\n"
                                 "60 F12 1\n"
                                 "61 Left\n"
                                 "62 right\n"
                                 "63 z\n",
                                 &p, &error))
        << error;
    const KeyPress expected[] = {{12, 0x39, 1}, {12, 0x32, 3}, {40, 0x1C, 2}, {50, 0x01, 1},
                                 {60, 0x58, 1}, {61, 0xCB, 1}, {62, 0xCD, 1}, {63, 0x2C, 1}};
    ASSERT_EQ(p.size(), std::size(expected));
    for (size_t i = 0; i < p.size(); i++) {
        EXPECT_EQ(p[i].frame, expected[i].frame) << i;
        EXPECT_EQ(p[i].code, expected[i].code) << i;
        EXPECT_EQ(p[i].frames, expected[i].frames) << i;
    }
}

TEST(KeyScript, RejectsMalformedLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"10 Q\n20 Shift\n", "line 2: unknown key 'Shift'"},
        {"10\n", "line 1: a key name must follow the frame"},
        {"-5 Q\n", "line 1: frame '-5' is not a whole number"},
        {"5x Q\n", "line 1: frame '5x' is not a whole number"},
        {"5 Q 0\n", "line 1: duration '0' is not a positive whole number"},
        {"5 Q 2 7\n", "line 1: expected FRAME KEY [FRAMES], found extra words"},
        {"# ok\n\n3 QQ\n", "line 3: unknown key 'QQ'"},
        {"99999999999 Q\n", "line 1: frame '99999999999' is not a whole number"},
    };
    for (const Case& c : cases) {
        std::vector<KeyPress> p;
        std::string error;
        EXPECT_FALSE(parse_key_script(c.text, &p, &error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(KeyScript, EveryLetterMapsToTheRingScanCode) {
    for (int32_t letter = 0; letter < 26; letter++) {
        const char name[2] = {char('A' + letter), 0};
        EXPECT_EQ(key_code_of_name(name), letter_scan_code(letter)) << name;
        EXPECT_EQ(scan_code_of_letter(letter), letter_scan_code(letter)) << name;
        EXPECT_STREQ(key_name_of_code(letter_scan_code(letter)), name);
    }
    EXPECT_EQ(key_code_of_name("Return"), KEY_RETURN);
    EXPECT_EQ(key_code_of_name("SPACE"), KEY_SPACE);
    EXPECT_EQ(key_name_of_code(0x2A), nullptr);  // left shift has no script name
}

TEST(KeyScript, PlaybackHoldsOverlappingPressesAsOneAndSortsLines) {
    ScriptPlayer player;
    // Out of order on purpose; the two F presses overlap on frames 4 and 5.
    player.load({{6, KEY_J, 1}, {2, KEY_F, 4}, {4, KEY_F, 3}});
    std::string down_f, down_j;
    for (int64_t f = 0; f < 9; f++) {
        uint8_t down[256] = {0};
        player.keys(f, down);
        down_f += down[KEY_F] ? 'F' : '.';
        down_j += down[KEY_J] ? 'J' : '.';
    }
    EXPECT_EQ(down_f, "..FFFFF..");
    EXPECT_EQ(down_j, "......J..");
    EXPECT_EQ(player.end_frame(), 7);
}

TEST(KeyScript, WrittenScriptReadsBackTheSamePresses) {
    const std::vector<KeyPress> presses = {{30, KEY_SPACE, 5}, {7, 0x10, 1}, {7, KEY_F12, 2}};
    char* buf = nullptr;
    size_t size = 0;
    FILE* f = open_memstream(&buf, &size);
    write_key_script(f, presses, "made by a test");
    std::fclose(f);
    const std::string text(buf, size);
    free(buf);
    EXPECT_EQ(text, "# made by a test\n7 Q\n7 F12 2\n30 Space 5\n");
    std::vector<KeyPress> back;
    std::string error;
    ASSERT_TRUE(parse_key_script(text, &back, &error)) << error;
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].code, KEY_SPACE);
    EXPECT_EQ(back[2].frames, 5);
}

// --- the bot ------------------------------------------------------------------------------------

// An attack phase without end against one enemy that never falls: the real rings judge the keys
// the bot holds, so every strike turns the ring and brings a new target.
class BotAtTheRing : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(3);
        play_state_reset();
        session.scene = SCENE_ATTACK;
        session.mode = MODE_NORMAL;
        current_group = EnemyGroup{};
        current_group.member_count = 1;
        current_group.front_count = 1;
        EnemyUnit& m = current_group.members[0];
        m.state = ENEMY_READY;
        m.row = ROW_FRONT;
        m.hp = 1e12;
        m.defence = 1e9;  // strikes do no damage
        rings_all_off();
        ring_setup(0, 360, 240);
    }

    struct Tally {
        int32_t presses = 0, strikes = 0, first_press = -1;
    };

    Tally run(const BotParams& p, int32_t frames) {
        bot_start(p, BotTitleGoal{});
        Tally t;
        uint8_t before[256] = {0};
        for (int32_t f = 0; f < frames; f++) {
            uint8_t down[256] = {0};
            bot_keys(f, down);
            rec_release_all_keys();
            for (int32_t c = 0; c < 256; c++) {
                if (down[c]) rec_set_key(c, true);
                if (down[c] && !before[c]) {
                    t.presses++;
                    if (t.first_press < 0) t.first_press = f;
                }
            }
            std::memcpy(before, down, sizeof before);
            keys_refresh();
            const int32_t cursor = rings[0].cursor;
            rings_judge_keys();
            rings_turn_step();
            t.strikes += rings[0].cursor != cursor;
        }
        return t;
    }
};

TEST_F(BotAtTheRing, TypesAtTheAskedSpeedWithTheAskedAccuracy) {
    struct Case {
        double kps, accuracy;
    };
    const Case cases[] = {{2.0, 0.95}, {3.0, 0.95}, {4.0, 0.8}, {6.0, 0.95}, {8.0, 1.0}};
    const int32_t frames = 60 * 600;  // ten minutes of typing
    for (const Case& c : cases) {
        SetUp();
        BotParams p;
        p.keys_per_second = c.kps;
        p.accuracy = c.accuracy;
        p.seed = 11;
        const Tally t = run(p, frames);
        const double rate = t.presses / (frames / 60.0);
        // Waiting for the ring to finish turning costs a little, never more than a tenth.
        EXPECT_GT(rate, c.kps * 0.9) << c.kps;
        EXPECT_LT(rate, c.kps * 1.03) << c.kps;
        const double hit_share = double(t.strikes) / t.presses;
        EXPECT_NEAR(hit_share, c.accuracy, 0.025) << c.kps;
    }
}

TEST_F(BotAtTheRing, FirstPressAtANewRingWaitsForTheReaction) {
    struct Case {
        double reaction_ms;
    };
    for (const Case c : {Case{0}, Case{250}, Case{600}}) {
        double sum = 0;
        int32_t earliest = 1 << 30;
        const int32_t runs = 100;
        for (int32_t i = 0; i < runs; i++) {
            SetUp();
            BotParams p;
            p.keys_per_second = 20;  // the rhythm never holds it back
            p.accuracy = 1;
            p.reaction_ms = c.reaction_ms;
            p.seed = uint64_t(100 + i);
            const Tally t = run(p, 120);
            ASSERT_GE(t.first_press, 0);
            sum += t.first_press;
            earliest = std::min(earliest, t.first_press);
        }
        const double expected = c.reaction_ms * 0.06;
        EXPECT_NEAR(sum / runs, expected, 1.0 + expected * 0.1) << c.reaction_ms;
        EXPECT_GE(earliest, expected * 0.5) << c.reaction_ms;
    }
}

TEST_F(BotAtTheRing, SameSeedSameKeysOtherSeedOtherKeys) {
    BotParams p;
    p.seed = 5;
    auto keys_of = [&](uint64_t seed) {
        SetUp();
        p.seed = seed;
        bot_start(p, BotTitleGoal{});
        std::string s;
        for (int32_t f = 0; f < 600; f++) {
            uint8_t down[256] = {0};
            bot_keys(f, down);
            for (int32_t c = 0; c < 256; c++)
                if (down[c]) s += std::to_string(f) + ":" + std::to_string(c) + " ";
        }
        return s;
    };
    const std::string a = keys_of(5);
    EXPECT_EQ(a, keys_of(5));
    EXPECT_NE(a, keys_of(6));
}

// The ring the bot types at first: the one whose enemy needs the fewest strikes as the hit pips
// show them, an enemy the normal strike cannot hurt (defence as strong as the attack: no pips)
// last. Hero attack 255, normal strikes.
TEST(BotFocus, TypesFirstWhereThePipsShowTheFewestStrikes) {
    struct Member {
        double hp, defence;
    };
    struct Case {
        const char* what;
        std::vector<Member> members;
        int32_t focus;
    };
    const Case cases[] = {
        {"the hurt one before the immune one", {{100, 255}, {2000, 55}}, 1},
        {"two strikes before three", {{600, 55}, {400, 55}}, 1},
        {"one strike exactly before two", {{201, 55}, {200, 55}}, 1},
        {"an immune one is still typed at alone", {{100, 300}}, 0},
    };
    for (const Case& c : cases) {
        rec_reset(3);
        play_state_reset();
        session.scene = SCENE_ATTACK;
        session.mode = MODE_NORMAL;
        hero.attack = 255;
        for (size_t i = 0; i < c.members.size(); i++) {
            EnemyUnit& m = current_group.members[i];
            m.state = ENEMY_READY;
            m.row = ROW_FRONT;
            m.hp = c.members[i].hp;
            m.defence = c.members[i].defence;
            ring_setup(int32_t(i), 360 + 100 * int32_t(i), 240);
        }
        // Every ring waits for a letter of its own, so the key tells the ring.
        while (c.members.size() > 1 && ring_target_letter(1) == ring_target_letter(0))
            ring_setup(1, 460, 240);
        BotParams p;
        p.keys_per_second = 20;
        p.accuracy = 1;
        p.reaction_ms = 0;
        bot_start(p, BotTitleGoal{});
        int32_t pressed = -1;
        for (int32_t f = 0; f < 60 && pressed < 0; f++) {
            uint8_t down[256] = {0};
            bot_keys(f, down);
            for (int32_t k = 0; k < 256; k++)
                if (down[k]) pressed = k;
        }
        EXPECT_EQ(pressed, scan_code_of_letter(ring_target_letter(c.focus))) << c.what;
    }
}

// The skill choice against front rows as the hit pips show them; hero attack 255.
TEST(BotSkillChoice, SpendsTheGaugeWhereNormalStrikesAreWeak) {
    struct Member {
        double hp, defence;
        EnemyRow row;
    };
    struct Case {
        const char* what;
        int32_t gauge;
        std::vector<Member> members;
        bool skill;
    };
    const Case cases[] = {
        {"no defence: both strikes alike", 300, {{500, 0, ROW_FRONT}}, false},
        {"gauge below 100", 99, {{500, 250, ROW_FRONT}}, false},
        {"defence 128 doubles the strikes", 100, {{1000, 128, ROW_FRONT}}, true},
        {"immune to normal strikes", 100, {{100, 255, ROW_FRONT}}, true},
        {"a little defence, gauge to spare", 200, {{1000, 30, ROW_FRONT}}, true},
        {"a little defence, one skill only", 150, {{1000, 30, ROW_FRONT}}, false},
        {"the tough one stands in the back", 100, {{300, 0, ROW_FRONT}, {900, 200, ROW_BACK}}, false},
        {"a dead front member does not count", 100, {{0, 250, ROW_FRONT}, {300, 0, ROW_FRONT}}, false},
    };
    for (const Case& c : cases) {
        hero = HeroState{};
        hero.attack = 255;
        hero.gauge = c.gauge;
        current_group = EnemyGroup{};
        for (size_t i = 0; i < c.members.size(); i++) {
            EnemyUnit& m = current_group.members[i];
            m.state = ENEMY_READY;
            m.hp = c.members[i].hp;
            m.defence = c.members[i].defence;
            m.row = c.members[i].row;
        }
        EXPECT_EQ(bot_wants_skill(), c.skill) << c.what;
    }
}

// --- whole runs ---------------------------------------------------------------------------------

// The game started on the recording platform and driven by a key script, as the simulator runs
// it; `after_frame(frame, down)` runs after each frame with that frame's log.
template <class AfterFrame>
void run_script(uint32_t seed, const char* script, int64_t frames, AfterFrame after_frame) {
    std::vector<KeyPress> presses;
    std::string error;
    ASSERT_TRUE(parse_key_script(script, &presses, &error)) << error;
    ScriptPlayer player;
    player.load(presses);
    rec_reset(seed);
    rec_set_yes_no_answer(0);
    ASSERT_EQ(app_startup(), 0);
    for (int64_t f = 0; f < frames; f++) {
        uint8_t down[256] = {0};
        player.keys(f, down);
        rec_release_all_keys();
        for (int32_t c = 0; c < 256; c++)
            if (down[c]) rec_set_key(c, true);
        rec_set_recording(true);
        rec_clear_log();
        if (!app_frame()) break;
        after_frame(f, down);
    }
    app_shutdown();
}

// The trace of a scripted run with every draw, one line per frame.
std::vector<std::string> scripted_run(uint32_t seed, const char* script, int64_t frames) {
    std::vector<std::string> lines;
    run_script(seed, script, frames, [&](int64_t f, const uint8_t down[256]) {
        std::string line;
        trace_frame_line(&line, f, down, true);
        lines.push_back(line);
    });
    return lines;
}

// A first round of stage 1 won by typing: the command screen's skill icon turns, rings, effects
// and the lineup are in use when the run ends, and the next start must not see any of it.
constexpr const char* FIRST_ROUND_WON =
    "5 Space\n18 F\n45 D\n49 X\n53 W\n80 A\n84 W\n628 C\n";

TEST(WholeRun, TwoIdenticalRunsInOneProcessGiveTheSameTrace) {
    const std::vector<std::string> first = scripted_run(1, FIRST_ROUND_WON, 660);
    const std::vector<std::string> second = scripted_run(1, FIRST_ROUND_WON, 660);
    ASSERT_EQ(first.size(), second.size());
    for (size_t f = 0; f < first.size(); f++) {
        if (first[f] == second[f]) continue;
        size_t at = 0;
        while (at < first[f].size() && first[f][at] == second[f][at]) at++;
        const size_t from = at > 60 ? at - 60 : 0;
        FAIL() << "the runs part at frame " << f << ":\n  first:  ..." << first[f].substr(from, 120)
               << "\n  second: ..." << second[f].substr(from, 120);
    }
    EXPECT_EQ(session.scene, SCENE_ROUND_CLEAR);  // the script still wins the round
}

// The script's last enemy falls during the walk home (its shake ends at frame 645, after the time
// is up): the round-clear screen opens on the field as it stood, and stays there.
TEST(WholeRun, TheWalkHomeStopsWhenTheLastEnemyFalls) {
    struct Shot {
        int32_t scene, scroll_x;
        double hero_x;
    };
    std::vector<Shot> shots;
    run_script(1, FIRST_ROUND_WON, 700, [&](int64_t, const uint8_t*) {
        shots.push_back({session.scene, session.scroll_x, hero.x});
    });
    size_t clear = 0;
    while (clear < shots.size() && shots[clear].scene != SCENE_ROUND_CLEAR) clear++;
    ASSERT_LT(clear, shots.size()) << "the round was never cleared";
    ASSERT_GT(clear, 0u);
    const Shot before = shots[clear - 1];
    EXPECT_EQ(before.scene, SCENE_ATTACK);
    EXPECT_LT(before.hero_x, 320);  // on the way home
    for (size_t f = clear; f < shots.size(); f++) {
        ASSERT_EQ(shots[f].scene, SCENE_ROUND_CLEAR) << f;
        ASSERT_EQ(shots[f].scroll_x, before.scroll_x) << f;
        ASSERT_EQ(shots[f].hero_x, before.hero_x) << f;
    }
}

// Practice stage 3, typed to the end: the last enemy falls at frame 74 and an F (a ring letter
// of this stage, and Retry) is already on its way at frame 77. The round stays won, and a fresh
// Next once the screen has settled goes on to the next round.
TEST(WholeRun, AKeyStillComingFromTypingDoesNotUndoAWonRound) {
    const char* script = "5 M\n10 J\n15 J\n20 Space\n33 J\n57 H\n61 B\n65 T\n69 Y\n73 H\n77 F\n"
                         "110 J\n";
    int64_t cleared_at = -1;
    run_script(1, script, 112, [&](int64_t f, const uint8_t*) {
        if (cleared_at < 0 && session.scene == SCENE_ROUND_CLEAR) cleared_at = f;
        if (f == 109) {
            EXPECT_EQ(session.scene, SCENE_ROUND_CLEAR);
            EXPECT_EQ(session.retry_count, 0);
            EXPECT_EQ(session.practice_round, 22);
        }
    });
    EXPECT_EQ(cleared_at, 74);
    EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
    EXPECT_EQ(session.retry_count, 0);
    EXPECT_EQ(session.practice_round, 23);
}

// --- drawing writes nothing ----------------------------------------------------------------------

// Every entry of the play state's list, byte for byte.
std::string play_state_bytes() {
    std::string bytes;
#define VALDRIM_APPEND_BYTES(name, ...) \
    bytes.append(reinterpret_cast<const char*>(&name), sizeof name);
    PLAY_STATE(VALDRIM_APPEND_BYTES, VALDRIM_APPEND_BYTES)
#undef VALDRIM_APPEND_BYTES
    return bytes;
}

struct ReplayCase {
    std::string name;
    uint32_t seed;
};

// The replays of tests/replay/cases.txt: together they reach every scene, in both modes.
std::vector<ReplayCase> replay_cases() {
    std::vector<ReplayCase> cases;
    std::ifstream file(VALDRIM_SOURCE_DIR "/tests/replay/cases.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        ReplayCase c;
        if (words >> c.name >> c.seed) cases.push_back(c);
    }
    return cases;
}

// Before every frame of every replay, the scene's draws run once more on their own (what a
// paused frame shows): the whole play state stays as it was, byte for byte, and no sound plays
// and no random number is drawn. The frame itself then runs as recorded.
TEST(Drawing, NoSceneDrawWritesPlayState) {
    const std::vector<ReplayCase> cases = replay_cases();
    ASSERT_GE(cases.size(), 5u);
    bool seen[SCENE_COUNT] = {};
    for (const ReplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KeyPress> presses;
        std::string error;
        const std::string path = std::string(VALDRIM_SOURCE_DIR "/tests/replay/") + c.name + ".keys";
        ASSERT_TRUE(read_key_script(path.c_str(), &presses, &error)) << error;
        ScriptPlayer player;
        player.load(presses);
        rec_reset(c.seed);
        rec_set_yes_no_answer(0);
        ASSERT_EQ(app_startup(), 0);
        const int64_t frames = player.end_frame() + 120;
        for (int64_t f = 0; f < frames; f++) {
            uint8_t down[256] = {0};
            player.keys(f, down);
            rec_release_all_keys();
            for (int32_t k = 0; k < 256; k++)
                if (down[k]) rec_set_key(k, true);
            const std::string before = play_state_bytes();
            const int64_t draws_before = rec_random_draws();
            rec_clear_log();
            scene_redraw(session.scene);
            ASSERT_TRUE(play_state_bytes() == before)
                << "drawing scene " << session.scene << " changed the play state, frame " << f;
            ASSERT_EQ(rec_count(REC_PLAY), 0) << "scene " << session.scene << ", frame " << f;
            ASSERT_EQ(rec_random_draws(), draws_before) << "scene " << session.scene << ", frame " << f;
            if (session.scene >= 0 && session.scene < SCENE_COUNT) seen[session.scene] = true;
            if (!app_frame()) break;
        }
        app_shutdown();
    }
    for (int32_t s = 0; s < SCENE_COUNT; s++) EXPECT_TRUE(seen[s]) << "scene " << s << " never drawn";
}

// --- the typing panel against the bot -------------------------------------------------------------

// A whole normal stage from the title, played by the bot in the real game on the recording
// platform; the panel of the stage's last clear, or a summary that is not ready if it never came.
TrySummary stage_panel(int32_t stage, const BotParams& p) {
    rec_reset(uint32_t(p.seed));
    rec_set_yes_no_answer(0);
    rec_set_recording(false);
    EXPECT_EQ(app_startup(), 0);
    BotTitleGoal goal;
    goal.active = true;
    goal.mode = MODE_NORMAL;
    goal.stage = stage - 1;
    bot_start(p, goal);
    TrySummary last{};
    bool started = false;
    for (int64_t f = 0; f < 60 * 60 * 10; f++) {
        uint8_t down[256] = {0};
        bot_keys(f, down);
        rec_release_all_keys();
        for (int32_t c = 0; c < 256; c++)
            if (down[c]) rec_set_key(c, true);
        if (!app_frame()) break;
        if (session.scene == SCENE_ROUND_CLEAR && try_summary.stage_end) last = try_summary;
        started = started || session.scene != SCENE_TITLE;
        if (started && session.scene == SCENE_TITLE) break;
    }
    app_shutdown();
    return last;
}

// A typist already looking at the ring (no reaction time), 3 keys a second, 95 in 100 right:
// the stage's panel reports about 3 x 0.95 x 60 = 171 strikes a minute and 95 %.
TEST(TypingPanel, ReportsTheBotsSpeedAndAccuracyOverAStage) {
    for (int32_t stage = 1; stage <= 3; stage++) {
        BotParams p;
        p.keys_per_second = 3.0;
        p.accuracy = 0.95;
        p.reaction_ms = 0;
        p.seed = uint64_t(stage);
        const TrySummary s = stage_panel(stage, p);
        ASSERT_TRUE(s.stage_end) << "stage " << stage << " was not cleared";
        EXPECT_NEAR(s.stage_speed_x10 / 10.0, 171.0, 171.0 * 0.05) << "stage " << stage;
        EXPECT_NEAR(s.stage_accuracy_x10 / 10.0, 95.0, 2.5) << "stage " << stage;
        // The round's own figures are of the same order (a round is a smaller sample).
        EXPECT_NEAR(s.speed_x10 / 10.0, 171.0, 171.0 * 0.15) << "stage " << stage;
    }
}

}  // namespace
