// Typing counters: strikes, misses, same-frame strikes on several rings, presses while no ring is
// up, the time a target stood, Retry's fresh count, the end of a try and the speed and accuracy
// arithmetic at its edges; and the panel the end-of-round screens draw from it.
#include <cstring>
#include <string>

#include "battle/records.h"
#include "battle/round_flow.h"
#include "battle/typing_panel.h"
#include "battle/typing_stats.h"
#include "battle_fixture.h"

namespace {

using namespace battle_test;

constexpr int32_t Q = 16, W = 22, E = 4, A = 0;  // letters

class TypingStats : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();   // the play state's reset empties the counts and the records too
        typing_stats_new_try();
    }
    // Ring k's current target becomes the given stage-1 letter.
    void force_target(int32_t k, int32_t letter) {
        static const int32_t STAGE1[] = {Q, W, E, A, 18, 3, 25, 23, 2};  // Q W E A S D Z X C
        LetterRing& r = rings[k];
        const int32_t s = cursor_slot[r.cursor];
        for (int32_t i = 0; i < 9; i++)
            if (STAGE1[i] == letter) r.pick[s] = i;
        r.key[s] = letter_scan_code(letter);
    }
    // One attack frame of the rings with these letters down (others up), counted.
    void frame(std::initializer_list<int32_t> letters = {}) {
        rec_release_all_keys();
        for (int32_t l : letters) rec_set_key(letter_scan_code(l), true);
        keys_refresh();
        typing_stats_before_keys();
        rings_judge_keys();
        typing_stats_after_keys();
        rings_turn_step();
        typing_stats_end_frame(true);
    }
    void idle(int32_t n) {
        for (int32_t i = 0; i < n; i++) frame();
    }
};

TEST_F(TypingStats, StrikesMissesAndTheTimeATargetStood) {
    set_group({{0, ROW_FRONT, 5000}});
    rings_setup_front();
    force_target(0, Q);
    idle(10);                 // the target stands 10 frames
    frame({Q});               // strike
    idle(3);                  // the turn; the new target waits from the 4th frame
    force_target(0, W);
    frame({E});               // wrong: meant for W
    idle(5);
    frame({W});               // W came in the first frame after the turn, 7 frames ago
    EXPECT_EQ(try_tally.presses, 3);
    EXPECT_EQ(try_tally.strikes, 2);
    EXPECT_EQ(try_tally.misses, 1);
    EXPECT_EQ(try_tally.attack_frames, 10 + 1 + 3 + 1 + 5 + 1);
    EXPECT_EQ(try_tally.letters[Q].presses, 1);
    EXPECT_EQ(try_tally.letters[Q].strike_frames, 10);
    EXPECT_EQ(try_tally.letters[W].presses, 2);
    EXPECT_EQ(try_tally.letters[W].misses, 1);
    EXPECT_EQ(try_tally.letters[W].strike_frames, 7);
    EXPECT_EQ(try_tally.letters[E].presses, 0) << "a wrong key is charged to the letter meant";
}

TEST_F(TypingStats, APressWhileTheRingTurnsStrikesNothing) {
    set_group({{0, ROW_FRONT, 5000}});
    rings_setup_front();
    force_target(0, Q);
    frame({Q});
    force_target(0, W);
    frame({});
    frame({W});  // still turning: lost
    EXPECT_EQ(try_tally.strikes, 1);
    EXPECT_EQ(try_tally.misses, 1);
    EXPECT_EQ(try_tally.letters[W].misses, 1);
}

TEST_F(TypingStats, OnePressStrikingSeveralRingsIsOneStrike) {
    set_group({{0, ROW_FRONT, 5000}, {1, ROW_FRONT, 5000}, {2, ROW_FRONT, 5000}});
    rings_setup_front();
    for (int32_t k = 0; k < 3; k++) force_target(k, Q);
    idle(4);
    frame({Q, E});  // Q strikes all three rings; E, pressed with it, strikes nothing
    for (int32_t k = 0; k < 3; k++) EXPECT_EQ(rings[k].state, RING_TURN) << k;
    EXPECT_EQ(try_tally.presses, 2);
    EXPECT_EQ(try_tally.strikes, 1);
    EXPECT_EQ(try_tally.misses, 1);
    // E was meant for the first ring's Q, like the strike.
    EXPECT_EQ(try_tally.letters[Q].presses, 2);
    EXPECT_EQ(try_tally.letters[Q].misses, 1);
    EXPECT_EQ(try_tally.letters[Q].strike_frames, 4);
}

TEST_F(TypingStats, SwitchingRingsTimesFromTheLastStrike) {
    set_group({{0, ROW_FRONT, 5000}, {1, ROW_FRONT, 5000}});
    rings_setup_front();
    force_target(0, Q);
    force_target(1, W);
    idle(20);
    frame({Q});   // ring 0 after 20 frames
    idle(7);
    frame({W});   // ring 1's W stood 28 frames, but the player came to it 8 frames ago
    EXPECT_EQ(try_tally.letters[Q].strike_frames, 20);
    EXPECT_EQ(try_tally.letters[W].strike_frames, 8);
}

TEST_F(TypingStats, PressesWhileNoRingIsUpAreNotCounted) {
    set_group({{0, ROW_FRONT, 5000}});
    frame({Q, W});  // the hero still running in: no ring
    idle(1);
    EXPECT_EQ(try_tally.presses, 0);
    EXPECT_EQ(try_tally.attack_frames, 0);
    rings_setup_front();
    force_target(0, Q);
    frame({Q});
    rings_all_off();  // time is up
    idle(1);
    frame({W});
    EXPECT_EQ(try_tally.presses, 1);
    EXPECT_EQ(try_tally.attack_frames, 1);
}

TEST_F(TypingStats, RetryStartsAFreshCountAndTheStageKeepsEveryTry) {
    for (int32_t r = 0; r < NORMAL_GROUP_COUNT; r++) normal_groups[r] = current_group;
    session.normal_round = 0;
    session.retry_count = 0;
    round_setup();
    try_tally.presses = 7;
    try_tally.strikes = 5;
    session.scene = SCENE_DEFEAT;
    typing_stats_end_frame(true);  // the try ends
    EXPECT_EQ(try_summary.ready, 1);
    EXPECT_EQ(stage_tally.presses, 7);

    session.retry_count = 1;
    round_setup();
    EXPECT_EQ(try_tally.presses, 0) << "Retry is a new try";
    EXPECT_EQ(try_summary.ready, 0);
    EXPECT_EQ(stage_tally.presses, 7) << "the stage keeps the lost try";

    session.retry_count = 0;  // the stage's first round from the title: a new stage
    round_setup();
    EXPECT_EQ(stage_tally.presses, 0);
}

TEST_F(TypingStats, TheLastClearOfAStageSummarisesItAgainstTheBests) {
    session.normal_round = 4;  // normal stage 1's last round
    stage_tally.presses = 100;
    stage_tally.strikes = 90;
    stage_tally.attack_frames = 1800;
    stage_play_frames = 3000;
    try_tally.presses = 10;
    try_tally.strikes = 10;
    try_tally.attack_frames = 600;
    Records before{};
    before.best[MODE_NORMAL][0] = StageBest{60000, 2000, 950};
    records_merge(&records, before);

    session.scene = SCENE_ROUND_CLEAR;
    typing_stats_end_frame(true);
    const TrySummary& s = try_summary;
    ASSERT_TRUE(s.ready && s.stage_end);
    EXPECT_EQ(s.speed_x10, 600);  // 10 strikes in 10 s
    EXPECT_EQ(s.stage_ms, 50000);
    EXPECT_EQ(s.stage_speed_x10, 100 * 36000 / 2400);
    EXPECT_EQ(s.stage_accuracy_x10, 1000 * 100 / 110);
    EXPECT_TRUE(s.new_best_time);
    EXPECT_FALSE(s.new_best_speed);
    EXPECT_FALSE(s.new_best_accuracy);
    EXPECT_EQ(s.best_ms, 60000);
    EXPECT_EQ(records.best[MODE_NORMAL][0].clear_ms, s.stage_ms);
    EXPECT_EQ(records.best[MODE_NORMAL][0].speed_x10, 2000);
}

TEST_F(TypingStats, SpeedAndAccuracyAtTheirEdges) {
    struct Case {
        const char* what;
        int32_t presses, strikes, frames;
        int32_t speed_x10, accuracy_x10;
    };
    const Case cases[] = {
        {"nothing pressed, no time", 0, 0, 0, -1, -1},
        {"time but no press", 0, 0, 600, 0, -1},
        {"all wrong", 12, 0, 600, 0, 0},
        {"all right", 12, 12, 600, 720, 1000},
        {"3 keys a second at 95 in 100", 180, 171, 3600, 1710, 950},
        {"one strike in one frame", 1, 1, 1, 36000, 1000},
        {"rounding: 2 of 3", 3, 2, 3600, 20, 667},
    };
    for (const Case& c : cases) {
        TypingTally t{};
        t.presses = c.presses;
        t.strikes = c.strikes;
        t.misses = c.presses - c.strikes;
        t.attack_frames = c.frames;
        EXPECT_EQ(tally_speed_x10(t), c.speed_x10) << c.what;
        EXPECT_EQ(tally_accuracy_x10(t), c.accuracy_x10) << c.what;
    }
    EXPECT_EQ(words_per_minute_x10(1710), 342);
    EXPECT_EQ(words_per_minute_x10(-1), -1);
}

TEST_F(TypingStats, CostlyLettersAreTheMissedAndTheSlow) {
    TypingTally t{};
    auto letter = [&](int32_t l, int32_t strikes, int32_t misses, int32_t frames) {
        t.letters[l] = {strikes + misses, misses, frames};
    };
    letter(Q, 10, 0, 200);  // 20 a strike
    letter(W, 10, 0, 400);  // slow
    letter(E, 10, 3, 200);  // 20 a strike, but 3 misses
    letter(A, 10, 0, 100);  // quick
    int32_t out[3];
    // The mean strike takes 900 / 40 = 22.5 frames: W costs 175 beyond it, E 3 misses' worth
    // less 25, Q and A less than the mean.
    ASSERT_EQ(tally_costly_letters(t, out, 3), 2);
    EXPECT_EQ(out[0], W);
    EXPECT_EQ(out[1], E);

    TypingTally even{};
    even.letters[Q] = {5, 0, 100};
    even.letters[W] = {5, 0, 100};
    EXPECT_EQ(tally_costly_letters(even, out, 3), 0) << "no letter costs more than another";

    TypingTally all_wrong{};
    all_wrong.letters[Q] = {4, 4, 0};
    all_wrong.letters[W] = {1, 1, 0};
    ASSERT_EQ(tally_costly_letters(all_wrong, out, 3), 2);
    EXPECT_EQ(out[0], Q);
}

// --- the panel ----------------------------------------------------------------------------------

bool text_drawn(const char* needle) {
    for (int32_t i = 0; i < rec_log.count; i++)
        if (rec_log.events[i].kind == REC_TEXT && std::strstr(rec_log.events[i].text, needle))
            return true;
    return false;
}

TEST_F(TypingStats, PanelShowsTheTryAndOnAStagesEndTheBests) {
    draw_typing_panel();
    EXPECT_EQ(rec_log.count, 0) << "nothing before a try has ended";

    try_summary = TrySummary{};
    try_summary.ready = 1;
    try_summary.speed_x10 = 1713;
    try_summary.accuracy_x10 = 952;
    try_summary.costly[0] = W;
    try_summary.costly[1] = E;
    try_summary.costly_count = 2;
    draw_typing_panel();
    EXPECT_TRUE(text_drawn("171/min  34 WPM"));
    EXPECT_TRUE(text_drawn("95.2%"));
    EXPECT_EQ(rec_count_draws_of(key_icons[W]), 1);
    EXPECT_EQ(rec_count_draws_of(key_icons[E]), 1);
    EXPECT_FALSE(text_drawn("CLEARED"));
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if (e.kind != REC_DRAW && e.kind != REC_RECT && e.kind != REC_TEXT) continue;
        // Above the band at y 180, right of the Next and Retry prompts, on the screen.
        EXPECT_GE(e.x1, 224);
        EXPECT_LE(e.kind == REC_RECT ? e.y2 : e.y1 + 24, 180);
        EXPECT_LE(e.kind == REC_RECT ? e.x2 : e.x1, 632);
    }

    rec_clear_log();
    try_summary.stage_end = 1;
    try_summary.stage_ms = 83456;
    try_summary.best_ms = 90000;
    try_summary.new_best_time = 1;
    try_summary.stage_speed_x10 = 1500;
    try_summary.best_speed_x10 = 1600;
    try_summary.stage_accuracy_x10 = 900;
    try_summary.best_accuracy_x10 = 0;
    try_summary.new_best_accuracy = 1;
    draw_typing_panel();
    EXPECT_TRUE(text_drawn("STAGE 1 NORMAL CLEARED"));
    EXPECT_TRUE(text_drawn("1:23.4"));
    EXPECT_TRUE(text_drawn("BEST 160"));
    EXPECT_FALSE(text_drawn("BEST 1:30.0")) << "a beaten best is called out instead";
    int32_t called_out = 0;
    for (int32_t i = 0; i < rec_log.count; i++)
        called_out += rec_log.events[i].kind == REC_TEXT &&
                      std::strcmp(rec_log.events[i].text, "NEW BEST!") == 0;
    EXPECT_EQ(called_out, 2);
    for (int32_t i = 0; i < rec_log.count; i++) {
        if (rec_log.events[i].kind == REC_RECT) {
            EXPECT_LE(rec_log.events[i].y2, 180);
        }
    }
}

TEST(ClearTime, ReadsAsMinutesSecondsAndTenths) {
    char out[16];
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0:00.0"}, {59999, "0:59.9"}, {60000, "1:00.0"}, {83456, "1:23.4"}, {-5, "0:00.0"},
        {3600000, "60:00.0"}};
    for (const auto& [ms, text] : cases) {
        format_clear_time(ms, out, sizeof out);
        EXPECT_STREQ(out, text) << ms;
    }
}

}  // namespace
