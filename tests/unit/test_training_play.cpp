// Training in the real frame loop: T opens it from the title and the title's mode comes back
// after; the training screen's keys; a training round drawing only the lesson's unlocked
// letters, its panel line, and the next round after it; the pace in every mode, and the bests
// of other paces kept apart.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/comforts.h"
#include "app/play_state.h"
#include "battle/enemy_turn.h"
#include "battle/keys.h"
#include "battle/records.h"
#include "battle/round_flow.h"
#include "battle/rings.h"
#include "battle/training_play.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "menus/title_records.h"
#include "platform/recording.h"
#include "tests/unit/battle_fixture.h"
#include "tests/unit/lettering_reader.h"

namespace {

class TrainingPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(4);
        rec_set_yes_no_answer(0);
        ASSERT_EQ(app_startup(), 0);
    }
    void TearDown() override {
        app_shutdown();
        records_reset();
    }
    bool frame(const std::vector<int32_t>& down = {}) {
        rec_clear_log();
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        return app_frame();
    }
    // Frames with nothing pressed until the scene is reached; false if it never came.
    bool until(Scene scene, int32_t limit = 600) {
        for (int32_t i = 0; i < limit && session.scene != scene; i++) frame();
        return session.scene == scene;
    }
    bool text_drawn(const std::string& part) {
        for (int32_t i = 0; i < rec_log.count; i++)
            if (rec_log.events[i].kind == REC_TEXT &&
                std::string(rec_log.events[i].text).find(part) != std::string::npos)
                return true;
        return false;
    }
    // From the title into a training round's attack phase, on the lesson at `lesson`.
    void into_attack(int32_t lesson) {
        ASSERT_TRUE(frame({KEY_T}));
        for (int32_t i = 0; i < lesson; i++) {
            frame();
            frame({KEY_DOWN});
        }
        frame();
        frame({KEY_SPACE});
        ASSERT_TRUE(until(SCENE_COMMAND));
        for (int32_t i = 0; i < 10; i++) frame();
        current_group.members[0].hp = 5000;  // a round long enough to see the letters
        frame({KEY_F});
        ASSERT_TRUE(until(SCENE_ATTACK));
    }
    // Types the ring's target as it comes round until the round is won or the phase ends;
    // returns the letters the ring put up.
    std::string type_round() {
        std::string shown;
        int32_t seen_cursor = -1;
        bool was_waiting = false;
        for (int32_t i = 0; i < 3000 && session.scene != SCENE_ROUND_CLEAR; i++) {
            const bool waiting = session.scene == SCENE_ATTACK && rings[0].state == RING_WAIT;
            if (waiting && (!was_waiting || rings[0].cursor != seen_cursor))
                shown += char('A' + ring_target_letter(0));
            was_waiting = waiting;
            seen_cursor = rings[0].cursor;
            if (session.scene == SCENE_COMMAND && hero.anim == HERO_IDLE) {
                frame({KEY_F});
            } else if (waiting && i % 2 == 0) {
                frame({letter_scan_code(ring_target_letter(0))});
            } else {
                frame();
            }
        }
        return shown;
    }
};

TEST_F(TrainingPlayTest, TOpensTrainingAndTheTitlesModeComesBackAfter) {
    session.mode = MODE_PRACTICE;
    ASSERT_TRUE(frame());
    EXPECT_TRUE(text_drawn("TRAINING")) << "the title shows its way in";
    EXPECT_TRUE(text_drawn("NORMAL")) << "and the pace";
    ASSERT_TRUE(frame({KEY_T}));
    EXPECT_EQ(session.scene, SCENE_TRAINING);
    EXPECT_EQ(lesson_list.count, 6) << "read at start-up";
    ASSERT_TRUE(frame());
    EXPECT_TRUE(text_drawn("Home row"));
    EXPECT_TRUE(text_drawn("35 WPM"));
    frame({KEY_SPACE});
    EXPECT_EQ(session.mode, MODE_TRAINING);
    EXPECT_EQ(session.scene, SCENE_ROUND_SETUP);
    EXPECT_STREQ(player_choices.lesson, "1-home-row");
    ASSERT_TRUE(until(SCENE_COMMAND));
    frame({KEY_ESC});
    EXPECT_EQ(session.scene, SCENE_TITLE);
    frame();
    EXPECT_EQ(session.mode, MODE_PRACTICE);
    EXPECT_FALSE(frame({KEY_ESC})) << "Esc on the title still quits";
}

TEST_F(TrainingPlayTest, TheTrainingScreensKeys) {
    struct Case {
        const char* what;
        std::vector<int32_t> keys;
        int32_t presses;
        int32_t cursor, target_wpm, pace;
    };
    const Case cases[] = {
        {"Down", {KEY_DOWN}, 2, 2, 35, PACE_NORMAL},
        {"Up from the first wraps to the last", {KEY_UP}, 1, 5, 35, PACE_NORMAL},
        {"Down from the last wraps to the first", {KEY_DOWN}, 7, 1, 35, PACE_NORMAL},
        {"Right raises the target by 5", {KEY_RIGHT}, 3, 0, 50, PACE_NORMAL},
        {"the target stops at 120", {KEY_RIGHT}, 30, 0, 120, PACE_NORMAL},
        {"and at 10", {KEY_LEFT}, 30, 0, 10, PACE_NORMAL},
        {"P: brisk, then gentle", {KEY_P}, 2, 0, 35, PACE_GENTLE},
        {"P thrice is back to normal", {KEY_P}, 3, 0, 35, PACE_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player_choices = PLAYER_CHOICES_AT_FIRST;
        session.scene = SCENE_TITLE;
        ASSERT_TRUE(frame({KEY_T}));
        for (int32_t i = 0; i < c.presses; i++) {
            frame();
            frame(c.keys);
        }
        EXPECT_EQ(training.cursor, c.cursor);
        EXPECT_EQ(player_choices.target_wpm, c.target_wpm);
        EXPECT_EQ(player_choices.pace, c.pace);
        EXPECT_EQ(session.scene, SCENE_TRAINING);
    }
}

TEST_F(TrainingPlayTest, RoundsDrawOnlyUnlockedLettersSayWhatChangedAndGoOn) {
    into_attack(0);
    const std::string shown = type_round();
    ASSERT_EQ(session.scene, SCENE_ROUND_CLEAR);
    ASSERT_GT(shown.size(), 8u);
    EXPECT_EQ(shown.find_first_not_of("FJDK"), std::string::npos) << shown;
    for (char c : std::string("FJDK")) EXPECT_NE(shown.find(c), std::string::npos) << c << " " << shown;

    const LessonProgress* p = training_progress(&records.training, "1-home-row", PACE_NORMAL, false);
    ASSERT_NE(p, nullptr) << "the round is in the records";
    EXPECT_STREQ(p->unlocked, "FJDK");
    EXPECT_EQ(training.change.focus, p->focus);
    EXPECT_GT(records.training.average[PACE_NORMAL]['F' - 'A'].strikes, 0);
    frame();
    const std::vector<LetteredLine> panel = lettered_lines();
    EXPECT_NE(find_lettered(panel, "FOCUS"), nullptr);
    EXPECT_NE(find_lettered(panel, "35 WPM  4/9 LETTERS"), nullptr);

    // Next: the next lineup, the hero afresh, never the end of a stage.
    for (int32_t i = 0; i < 30; i++) frame();
    frame({KEY_J});
    EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
    EXPECT_EQ(session.practice_round, 1);
    EXPECT_EQ(session.round_number, 1);
    EXPECT_EQ(hero.hp, 200);
    EXPECT_EQ(hero.gauge, 100);

    // After the last of the training lineups comes the first again.
    session.practice_round = TRAINING_LINEUPS - 1;
    ASSERT_TRUE(until(SCENE_COMMAND));
    type_round();
    ASSERT_EQ(session.scene, SCENE_ROUND_CLEAR);
    for (int32_t i = 0; i < 30; i++) frame();
    frame({KEY_RETURN});
    EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
    EXPECT_EQ(session.practice_round, 0);
}

// A lesson with every letter unlocked from the start draws every one.
TEST_F(TrainingPlayTest, ALessonThatStartsWithEveryLetter) {
    frame({KEY_T});
    Lesson& all = lesson_list.lessons[5];
    all.start = 26;
    frame();
    frame({KEY_UP});
    frame();
    frame({KEY_SPACE});
    ASSERT_TRUE(until(SCENE_COMMAND));
    EXPECT_EQ(training.draw.count, 26);
    EXPECT_STREQ(training.progress.unlocked, TOUCH_TYPING_ORDER);
}

TEST_F(TrainingPlayTest, ThePaceSetsTheAttackPhaseAndTheBlowsInEveryMode) {
    struct Case {
        int32_t pace;
        GameMode mode;
        int32_t attack_frames;
        double hp_after_blow;  // a blow of 22 from a slash of 150 against defence 128
    };
    const Case cases[] = {
        {PACE_NORMAL, MODE_NORMAL, 600, 178},   {PACE_GENTLE, MODE_NORMAL, 900, 189},
        {PACE_BRISK, MODE_NORMAL, 450, 178},    {PACE_GENTLE, MODE_PRACTICE, 900, 189},
        {PACE_GENTLE, MODE_TRAINING, 900, 189}, {PACE_BRISK, MODE_TRAINING, 450, 178},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(paces[c.pace].name) + " mode " + std::to_string(c.mode));
        battle_test::battle_reset(1);
        player_choices.pace = c.pace;
        session.mode = c.mode;
        session.normal_round = session.practice_round = 0;
        training.lesson = 0;
        round_setup();
        EXPECT_EQ(session.attack_timer, c.attack_frames);
        battle_test::set_group({{0, ROW_FRONT, 100, E_AT_SLASH, 150}});
        session.scene = SCENE_ENEMY_TURN;
        hero.hp = 200;
        for (int32_t step = 0; step < 8; step++) enemy_turn_step();
        EXPECT_EQ(hero.hp, c.hp_after_blow);
    }
}

// A stage cleared at the gentle pace is a gentle best; the title shows each pace's own.
TEST_F(TrainingPlayTest, BestsAtAnotherPaceAreKeptApart) {
    player_choices.pace = PACE_GENTLE;
    records_add_stage(player_choices.pace, MODE_NORMAL, 1, StageBest{90000, 1200, 990});
    EXPECT_EQ(records_stage_best(PACE_NORMAL, MODE_NORMAL, 1).clear_ms, 0);
    session.mode = MODE_NORMAL;
    title_stage = 0;
    frame();
    EXPECT_TRUE(text_drawn("BESTS GENTLE"));
    EXPECT_TRUE(text_drawn("GENTLE")) << "the pace beside P";
    player_choices.pace = PACE_NORMAL;
    frame();
    EXPECT_FALSE(text_drawn("BESTS")) << "no best yet at the game's own pace";
}

}  // namespace
