// Whole rounds through the real frame loop with scripted keys: a normal round typed to the end
// and Next, a round lost to the enemies and Retry, and a practice round with its keyboard guide.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "app/app.h"
#include "app/comforts.h"
#include "battle/keys.h"
#include "battle/records.h"
#include "battle/effects.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/round_flow.h"
#include "battle/state.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "platform/platform.h"
#include "platform/recording.h"

namespace {

constexpr int32_t FRAME_LIMIT = 40000;

class BattleCycle : public ::testing::Test {
protected:
    int32_t frames = 0;
    int32_t strikes = 0;           // rings waiting for the key the typist pressed
    int32_t attack_phases = 0;
    bool pressed_last_frame = false;
    bool check_guide = false;      // check the practice keyboard's letter after every frame
    int32_t guide_checks = 0;

    void SetUp() override {
        rec_reset(5);
        ASSERT_EQ(app_startup(), 0);
        rec_set_recording(false);  // whole rounds outgrow the log; tests look at state
    }
    void frame(std::initializer_list<int32_t> down = {}) {
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        ASSERT_TRUE(app_frame());
        frames++;
    }
    // A frame with a fresh press: the key is released for one frame first.
    void press(int32_t key) {
        frame();
        frame({key});
    }
    void run_until(int32_t scene) {
        while (session.scene != scene && frames < FRAME_LIMIT) frame();
    }
    // Normal stage 1 typed to its end; the summary of its last clear.
    TrySummary play_stage_one() {
        press(KEY_SPACE);
        TrySummary stage{};
        while (session.scene != SCENE_TITLE && frames < FRAME_LIMIT) {
            type_until(SCENE_ROUND_CLEAR, SCENE_DEFEAT);
            for (int32_t f = 0; f < END_SCREEN_SETTLE_FRAMES; f++) frame();
            if (try_summary.stage_end) stage = try_summary;
            press(session.scene == SCENE_DEFEAT ? KEY_F : KEY_RETURN);
        }
        return stage;
    }
    // Called before each typing frame; a test may take the frame for itself (true).
    std::function<bool()> before_typing;

    // Types the target of the first waiting ring every other frame, the way a quick player
    // would, and chooses F on every command screen, until the scene is one of the two given.
    void type_until(int32_t scene_a, int32_t scene_b) {
        while (session.scene != scene_a && session.scene != scene_b && frames < FRAME_LIMIT) {
            if (before_typing && before_typing()) {
                pressed_last_frame = false;
                continue;
            }
            if (session.scene == SCENE_COMMAND && hero.anim == HERO_IDLE) {
                press(KEY_F);
                attack_phases++;
                continue;
            }
            int32_t key = -1;
            if (session.scene == SCENE_ATTACK && !pressed_last_frame)
                for (int32_t k = 0; k < RING_COUNT && key < 0; k++)
                    if (rings[k].state == RING_WAIT)
                        key = letter_scan_code(ring_target_letter(k));
            if (key >= 0) {
                // One press strikes every waiting ring whose target is that key.
                for (const LetterRing& r : rings)
                    strikes += r.state == RING_WAIT && r.key[cursor_slot[r.cursor]] == key;
                frame({key});
            } else {
                frame();
            }
            pressed_last_frame = key >= 0;
            // Whenever ring 0 waits, the practice keyboard names its target.
            if (check_guide && session.scene == SCENE_ATTACK && rings[0].state == RING_WAIT) {
                EXPECT_EQ(guide_letter, ring_target_letter(0)) << "frame " << frames;
                guide_checks++;
            }
        }
    }
};

TEST_F(BattleCycle, NormalRoundTypedToTheEndThenNext) {
    press(KEY_SPACE);  // stage 1, normal mode; the set-up runs next frame
    EXPECT_EQ(session.scene, SCENE_ROUND_SETUP);
    EXPECT_EQ(session.normal_round, 0);
    run_until(SCENE_COMMAND);
    const int32_t gauge_before = hero.gauge;

    press(KEY_F);
    EXPECT_EQ(hero.anim, HERO_RUN);
    EXPECT_EQ(skill_mode, 0);
    run_until(SCENE_ATTACK);
    EXPECT_EQ(hero.x, 320);
    for (int32_t k = 0; k < current_group.member_count; k++)
        EXPECT_EQ(rings[k].state,
                  current_group.members[k].row == ROW_FRONT ? RING_WAIT : RING_OFF) << k;

    type_until(SCENE_ROUND_CLEAR, SCENE_DEFEAT);
    ASSERT_EQ(session.scene, SCENE_ROUND_CLEAR);
    EXPECT_EQ(session.enemies_alive, 0);
    // Every target press struck once: one gauge point each in stage 1 (no skill was used).
    EXPECT_EQ(hero.gauge, gauge_before + strikes);

    // The field plays out under the band, then Next goes to round 2 of the stage.
    for (int32_t f = 0; f < 70; f++) frame();
    for (const EnemyUnit& m : current_group.members) EXPECT_EQ(m.state, ENEMY_GONE);
    press(KEY_J);
    EXPECT_EQ(session.normal_round, 1);
    EXPECT_EQ(session.round_number, 1);
    EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
}

TEST_F(BattleCycle, EnemiesWinWhenNobodyTypesAndRetryRestoresTheHero) {
    press(KEY_SPACE);
    run_until(SCENE_COMMAND);
    const HeroState start = hero;
    int32_t turns = 0;
    while (session.scene != SCENE_DEFEAT && frames < FRAME_LIMIT) {
        if (session.scene == SCENE_COMMAND && hero.anim == HERO_IDLE) {
            press(KEY_F);
            continue;
        }
        const int32_t scene = session.scene;
        frame();
        if (scene == SCENE_ENEMY_TURN && session.scene == SCENE_EFFECT_WAIT) turns++;
        // Between turns the hero has his home and the enemies their places.
        if (scene == SCENE_EFFECT_WAIT && session.scene == SCENE_COMMAND) {
            EXPECT_EQ(hero.x, 64);
            EXPECT_EQ(effects_running(), 0);
        }
    }
    ASSERT_EQ(session.scene, SCENE_DEFEAT);
    EXPECT_GT(turns, 0);
    EXPECT_EQ(hero.hp, 0);
    EXPECT_EQ(hero.anim, HERO_DOWN);
    for (int32_t f = 0; f < 30; f++) frame();
    EXPECT_EQ(hero.anim_frame, 47);  // holds his last cell

    press(KEY_F);  // Retry
    EXPECT_EQ(session.retry_count, 1);
    EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
    EXPECT_EQ(hero.hp, start.hp);
    EXPECT_EQ(hero.gauge, start.gauge);
    EXPECT_EQ(session.enemies_alive, current_group.member_count);
}

TEST_F(BattleCycle, PracticeRoundWithTheKeyboardGuideOnTheTarget) {
    press(KEY_M);
    ASSERT_EQ(session.mode, MODE_PRACTICE);
    press(KEY_SPACE);
    run_until(SCENE_COMMAND);
    ASSERT_EQ(current_group.member_count, 1);
    check_guide = true;
    type_until(SCENE_ROUND_CLEAR, SCENE_DEFEAT);
    EXPECT_EQ(session.scene, SCENE_ROUND_CLEAR);
    EXPECT_GT(guide_checks, 0);
}

struct StageCase {
    int32_t mode;
    int32_t rounds;
};

// A first stage played to the end with the keyboard alone: every round cleared by typing, Next
// after each, and the stage's last Next back on the title.
TEST_F(BattleCycle, WholeFirstStagesPlayedToTheTitle) {
    for (const StageCase c : {StageCase{MODE_NORMAL, 5}, StageCase{MODE_PRACTICE, 11}}) {
        SCOPED_TRACE(c.mode);
        rec_reset(5);
        ASSERT_EQ(app_startup(), 0);
        rec_set_recording(false);
        frames = 0;
        if (c.mode == MODE_PRACTICE) press(KEY_M);
        press(KEY_SPACE);
        int32_t cleared = 0;
        while (session.scene != SCENE_TITLE && frames < FRAME_LIMIT) {
            type_until(SCENE_ROUND_CLEAR, SCENE_DEFEAT);
            // The end screens take keys once they have settled.
            for (int32_t f = 0; f < END_SCREEN_SETTLE_FRAMES; f++) frame();
            if (session.scene == SCENE_DEFEAT) {
                press(KEY_F);
                continue;
            }
            ASSERT_EQ(session.scene, SCENE_ROUND_CLEAR);
            cleared++;
            press(KEY_RETURN);
        }
        EXPECT_EQ(session.scene, SCENE_TITLE);
        EXPECT_EQ(cleared, c.rounds);
        EXPECT_EQ(session.round_number, c.rounds);
    }
}

// Ten seconds paused in the third round's attack phase: the stage's clear time, its figures and
// the saved best are those of the same play without the pause.
TEST_F(BattleCycle, TimePausedIsNoTimeOfPlay) {
    rec_set_recording(false);
    const TrySummary straight = play_stage_one();
    ASSERT_TRUE(straight.stage_end);

    rec_reset(5);
    ASSERT_EQ(app_startup(), 0);
    rec_set_recording(false);
    frames = 0;
    int32_t attack_frames_seen = 0;
    before_typing = [&] {
        if (session.scene != SCENE_ATTACK || session.normal_round != 2) return false;
        if (attack_frames_seen == 100 || ++attack_frames_seen != 100) return false;
        frame({KEY_TAB});   // runs as a plain frame would; the pause begins after it
        EXPECT_EQ(comforts.paused, 1);
        for (int32_t f = 0; f < 600; f++) frame();
        frame({KEY_TAB});   // the resuming frame runs no step either
        EXPECT_EQ(comforts.paused, 0);
        return true;
    };
    const TrySummary paused = play_stage_one();
    before_typing = nullptr;
    ASSERT_EQ(attack_frames_seen, 100);
    ASSERT_TRUE(paused.stage_end);
    EXPECT_EQ(paused.stage_ms, straight.stage_ms);
    EXPECT_EQ(paused.stage_speed_x10, straight.stage_speed_x10);
    EXPECT_EQ(paused.stage_accuracy_x10, straight.stage_accuracy_x10);
    EXPECT_EQ(paused.costly_count, straight.costly_count);
    EXPECT_EQ(records_stage_best(MODE_NORMAL, 1).clear_ms, straight.stage_ms);
}

}  // namespace
