// Round flow: stage-start reset and regeneration, the Retry snapshot, the entry slide, Next and
// Retry on the round-clear screen, and the defeat screen's drift and keys.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/app.h"
#include "app/scenes.h"
#include "battle/keys.h"
#include "app/play_state.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/round_flow.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/recording.h"
#include "test_support.h"

namespace {

// Front-row members come first, then back-row ones; each has hp of 100 plus its index and sits 100
// pixels right of the one before, starting at x 450.
EnemyGroup make_group(int32_t id, int32_t front, int32_t back) {
    EnemyGroup g{};
    g.id = id;
    g.member_count = front + back;
    g.front_count = front;
    for (int32_t j = 0; j < front + back; j++) {
        EnemyUnit& m = g.members[j];
        m.slot = j;
        m.row = j < front ? ROW_FRONT : ROW_BACK;
        m.hp = 100.0 + j;
        m.x = 450.0 + 100.0 * j;
        m.y = 240.0;
        m.state = ENEMY_READY;
        m.background = -1;
    }
    return g;
}

class RoundFlow : public ::testing::Test {
protected:
    // Handle of the sound loaded into the SE_LIGHTNING slot, the only nonzero entry in sounds, so
    // counting its plays counts every sound the code plays.
    int32_t sound2 = -1;
    void SetUp() override {
        rec_reset(7);
        play_state_reset();
        // Every normal round has two front-row members and one back-row member, and every practice
        // round has one front-row member.
        for (int32_t r = 0; r < NORMAL_GROUP_COUNT; r++) normal_groups[r] = make_group(r, 2, 1);
        for (int32_t r = 0; r < PRACTICE_GROUP_COUNT; r++) practice_groups[r] = make_group(r, 1, 0);
        // An empty scratch file gives snd_load a file to open.
        std::FILE* f = std::fopen(test_scratch_path("sound.wav").c_str(), "wb");
        std::fclose(f);
        for (int32_t& s : sounds) s = 0;
        sound2 = sounds[SE_LIGHTNING] = snd_load(test_scratch_path("sound.wav").c_str());
        session.mode = MODE_NORMAL;
        session.scene = SCENE_ROUND_SETUP;
    }
    // Keys are released and set afresh before the refresh, so whether a key counts as a new press
    // depends only on the previous call.
    void press(std::initializer_list<int32_t> down) {
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        keys_refresh();
    }
    // The end screen freshly shown in the given scene, run through its settling time with no
    // key down; its next frame takes keys.
    void settle(Scene scene) {
        session.scene = scene;
        end_screen_frames = 0;
        press({});
        for (int32_t f = 0; f < END_SCREEN_SETTLE_FRAMES; f++)
            scene_frame(scene);
    }
};

TEST_F(RoundFlow, StageStartResetsTheHeroOtherRoundsRegenerate) {
    struct Case {
        GameMode mode;
        int32_t index;
        bool first;
    };
    const Case cases[] = {
        {MODE_NORMAL, 0, true},    {MODE_NORMAL, 5, true},     {MODE_NORMAL, 15, true},
        {MODE_NORMAL, 1, false},   {MODE_NORMAL, 19, false},   {MODE_PRACTICE, 0, true},
        {MODE_PRACTICE, 11, true}, {MODE_PRACTICE, 22, true},  {MODE_PRACTICE, 35, true},
        {MODE_PRACTICE, 10, false}, {MODE_PRACTICE, 34, false}, {MODE_PRACTICE, 46, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " index " << c.index);
        session.mode = c.mode;
        (c.mode == MODE_NORMAL ? session.normal_round : session.practice_round) = c.index;
        session.retry_count = 0;
        hero.hp = 50.0;
        hero.hp_max = 200.0;
        hero.gauge = 250;
        round_setup();
        // Stage-start indexes reset hp to hp_max, 200 here, and the gauge to 100; other rounds add
        // 40 hp, 50 to 90, and leave the gauge as it was.
        EXPECT_DOUBLE_EQ(hero.hp, c.first ? 200.0 : 90.0);
        EXPECT_EQ(hero.gauge, c.first ? 100 : 250);
        EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
    }
    // Regeneration stops at 200, the constant, whatever hp_max says.
    session.mode = MODE_NORMAL;
    session.normal_round = 3;
    hero.hp = 180.0;
    hero.hp_max = 500.0;
    // 180 + 40 = 220 is cut to 200 even though hp_max is 500.
    round_setup();
    EXPECT_DOUBLE_EQ(hero.hp, 200.0);
}

TEST_F(RoundFlow, SetupCopiesTheLineupAndStartsTheSlide) {
    session.normal_round = 7;
    session.scroll_x = 140;
    session.attack_timer = -3;
    round_setup();
    EXPECT_EQ(current_group.id, 7);
    // Three members alive, two of them front row, as make_group built them.
    EXPECT_EQ(session.enemies_alive, 3);
    EXPECT_EQ(session.front_alive, 2);
    EXPECT_EQ(session.scroll_x, 0);
    EXPECT_EQ(session.attack_timer, 600);
    for (const EnemyUnit& m : current_group.members) EXPECT_DOUBLE_EQ(m.slide, 500.0);
    EXPECT_DOUBLE_EQ(hero.x, 64.0);
    EXPECT_DOUBLE_EQ(hero.entry_offset, -500.0);
    EXPECT_EQ(hero.anim, HERO_IDLE);
    // Set-up itself plays the SE_LIGHTNING sound once.
    EXPECT_EQ(rec_count_plays(sound2), 1);

    // Exactly ten frames of slide reach the command screen.
    for (int32_t i = 0; i < 9; i++) {
        scene_frame(SCENE_ENEMY_ENTRY);
        ASSERT_EQ(session.scene, SCENE_ENEMY_ENTRY) << "frame " << i + 1;
    }
    scene_frame(SCENE_ENEMY_ENTRY);
    EXPECT_EQ(session.scene, SCENE_COMMAND);
    EXPECT_DOUBLE_EQ(hero.entry_offset, 0.0);
    for (const EnemyUnit& m : current_group.members) EXPECT_DOUBLE_EQ(m.slide, 0.0);
}

TEST_F(RoundFlow, RetryRestoresTheFirstTryUntilNextTakesANewSnapshot) {
    session.normal_round = 1;
    hero.hp = 100.0;
    hero.hp_max = 200.0;
    hero.gauge = 150;
    round_setup();
    // Round 1 is no stage start, so set-up adds 40 to 100 and stores that hero as the Retry
    // snapshot.
    ASSERT_DOUBLE_EQ(hero.hp, 140.0);

    // Each retry restores the same snapshot, whatever the hero's state was at defeat, and counts
    // one more retry.
    for (int32_t attempt = 1; attempt <= 3; attempt++) {
        hero.hp = 0.0;
        hero.gauge = 3 * attempt;
        hero.anim = HERO_DOWN;
        settle(SCENE_DEFEAT);
        press({KEY_F});
        scene_frame(SCENE_DEFEAT);
        EXPECT_EQ(session.retry_count, attempt);
        EXPECT_DOUBLE_EQ(hero.hp, 140.0);
        EXPECT_EQ(hero.gauge, 150);
        EXPECT_EQ(hero.anim, HERO_IDLE);
        EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
        // Releasing F keeps the next attempt's press fresh.
        press({});
    }

    // Next after a clear: a fresh snapshot of the regenerated hero.
    hero.hp = 20.0;
    hero.gauge = 40;
    settle(SCENE_ROUND_CLEAR);
    press({KEY_J});
    scene_frame(SCENE_ROUND_CLEAR);
    EXPECT_EQ(session.normal_round, 2);
    EXPECT_EQ(session.round_number, 1);
    EXPECT_EQ(session.retry_count, 0);
    // Next regenerates first, 20 + 40 = 60, and then snapshots, so the saved gauge is the 40 the
    // hero had.
    EXPECT_DOUBLE_EQ(hero_saved.hp, 60.0);
    EXPECT_EQ(hero_saved.gauge, 40);
}

TEST_F(RoundFlow, RoundClearKeys) {
    struct Case {
        const char* name;
        std::initializer_list<int32_t> keys;
        int32_t round_after, retries_after, plays;
    };
    const Case cases[] = {
        {"J is Next", {KEY_J}, 2, 0, 2},
        {"Space is Next", {KEY_SPACE}, 2, 0, 2},
        {"Return is Next", {KEY_RETURN}, 2, 0, 2},
        {"Right is Next", {KEY_RIGHT}, 2, 0, 2},
        {"J and F together go on", {KEY_J, KEY_F}, 2, 0, 2},
        {"F is Retry", {KEY_F}, 1, 1, 2},
        {"Left is Retry", {KEY_LEFT}, 1, 1, 2},
        {"other keys do nothing", {KEY_E, KEY_M}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.normal_round = 1;
        session.retry_count = 0;
        session.round_number = 0;
        settle(SCENE_ROUND_CLEAR);
        rec_clear_log();
        rec_release_all_keys();
        for (int32_t k : c.keys) rec_set_key(k, true);
        // Keys are reset before the refresh so the case's keys are judged without state left over
        // from the previous case.
        keys_reset();
        keys_refresh();
        scene_frame(SCENE_ROUND_CLEAR);
        EXPECT_EQ(session.normal_round, c.round_after);
        EXPECT_EQ(session.retry_count, c.retries_after);
        // Next and Retry both sound twice in the frame: the choice, then the new round.
        EXPECT_EQ(rec_count_plays(sound2), c.plays);
    }
}

TEST_F(RoundFlow, NextAfterAStagesLastRoundReturnsToTheTitle) {
    images.next = test_image(40, 20);
    images.end_of_stage = test_image(60, 20);
    struct Case {
        GameMode mode;
        int32_t index, after;
    };
    // Each case is the last round of a stage; after it Next advances the index one past it and
    // returns to the title.
    const Case cases[] = {{MODE_NORMAL, 4, 5},     {MODE_NORMAL, 19, 20},   {MODE_PRACTICE, 10, 11},
                          {MODE_PRACTICE, 21, 22}, {MODE_PRACTICE, 34, 35}, {MODE_PRACTICE, 46, 47}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " index " << c.index);
        session.mode = c.mode;
        int32_t& index = c.mode == MODE_NORMAL ? session.normal_round : session.practice_round;
        index = c.index;
        settle(SCENE_ROUND_CLEAR);
        rec_clear_log();
        press({});
        scene_frame(SCENE_ROUND_CLEAR);
        // On a stage's last round the end-of-stage image takes the place of Next.
        EXPECT_EQ(rec_count_draws_of(images.end_of_stage), 1);
        EXPECT_EQ(rec_count_draws_of(images.next), 0);
        press({KEY_RETURN});
        scene_frame(SCENE_ROUND_CLEAR);
        EXPECT_EQ(session.scene, SCENE_TITLE);
        EXPECT_EQ(index, c.after);
    }
    session.mode = MODE_NORMAL;
    session.normal_round = 3;
    settle(SCENE_ROUND_CLEAR);
    rec_clear_log();
    press({});
    scene_frame(SCENE_ROUND_CLEAR);
    // Round 3 does not end a stage, so the Next image is drawn.
    EXPECT_EQ(rec_count_draws_of(images.next), 1);
}

TEST_F(RoundFlow, DefeatDriftStopsExactlyOnTheFloor) {
    // Front row fallen (only the back-row member lives): floor -116.
    round_setup();
    // One living member out of one back-row and two front-row members means the front row has
    // fallen.
    session.enemies_alive = 1;
    session.scene = SCENE_DEFEAT;
    press({});
    for (int32_t frame = 1; frame <= 12; frame++) {
        scene_frame(SCENE_DEFEAT);
        // The scroll drifts 9 pixels left per frame, reaching -108 after twelve frames.
        EXPECT_EQ(session.scroll_x, -9 * frame);
    }
    scene_frame(SCENE_DEFEAT);
    // The thirteenth step would reach -117, so it is cut to the floor of -116.
    EXPECT_EQ(session.scroll_x, -116);
    scene_frame(SCENE_DEFEAT);
    EXPECT_EQ(session.scroll_x, -116);

    // While the front row stands the floor is -256.
    session.enemies_alive = 3;
    // From -116, sixteen frames of 9 would reach the -256 floor, so forty frames are more than
    // enough for the clamp to hold.
    for (int32_t i = 0; i < 40; i++) scene_frame(SCENE_DEFEAT);
    EXPECT_EQ(session.scroll_x, -256);
}

// F, J, Space, Return and Left retry on the defeat screen, unlike on round clear where J, Space
// and Return mean Next; Right and other keys do nothing.
TEST_F(RoundFlow, DefeatKeys) {
    struct Case {
        int32_t key;
        bool retries;
    };
    const Case cases[] = {{KEY_F, true},      {KEY_J, true},     {KEY_SPACE, true},
                          {KEY_RETURN, true}, {KEY_LEFT, true},  {KEY_RIGHT, false},
                          {KEY_M, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        session.retry_count = 0;
        settle(SCENE_DEFEAT);
        press({c.key});
        scene_frame(SCENE_DEFEAT);
        EXPECT_EQ(session.retry_count, c.retries ? 1 : 0);
        EXPECT_EQ(session.scene, c.retries ? SCENE_ENEMY_ENTRY : SCENE_DEFEAT);
    }
}

// A won or lost round's screen takes no keys in its first frames, and none from a key held since
// before it appeared (a letter still down from the rings): only a press that begins after the
// settling time chooses.
TEST_F(RoundFlow, EndScreensTakeOnlyFreshPressesAfterTheySettle) {
    struct Case {
        const char* what;
        Scene scene;
        int32_t key;
        int32_t retries_after;  // when the fresh press acts
        int32_t round_after;
    };
    const Case cases[] = {
        {"round clear, J for Next", SCENE_ROUND_CLEAR, KEY_J, 0, 2},
        {"round clear, F for Retry", SCENE_ROUND_CLEAR, KEY_F, 1, 1},
        {"defeat, F for Retry", SCENE_DEFEAT, KEY_F, 1, 1},
        {"defeat, J for Retry", SCENE_DEFEAT, KEY_J, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each check counts as unchanged only if the scene, the retry count and the round all stay
        // put and no sound plays.
        auto screen = [&] { scene_frame(c.scene); };
        auto unchanged = [&] {
            return session.scene == c.scene && session.retry_count == 0 &&
                   session.normal_round == 1 && rec_count_plays(sound2) == 0;
        };
        session.normal_round = 1;
        session.retry_count = 0;
        round_setup();

        // Held from the attack phase: down before the screen appears and for a second after.
        press({c.key});
        // The scene is entered directly after the key went down, which mirrors a letter still held
        // from the rings.
        session.scene = c.scene;
        rec_clear_log();
        for (int32_t f = 0; f < 60; f++) {
            press({c.key});
            screen();
            ASSERT_TRUE(unchanged()) << "held, frame " << f + 1;
        }

        // Taps in the settling time, the last of them still held when it is over.
        round_setup();
        session.scene = c.scene;
        rec_clear_log();
        for (int32_t f = 0; f < END_SCREEN_SETTLE_FRAMES; f++) {
            // Even frames press and odd frames release, and the last settling frame presses too,
            // so that press is still down when settling ends.
            if (f % 2 == 0 || f == END_SCREEN_SETTLE_FRAMES - 1)
                press({c.key});
            else
                press({});
            screen();
            ASSERT_TRUE(unchanged()) << "tap, frame " << f + 1;
        }
        // The tap held past the settling began inside it, so it is still not a fresh press.
        press({c.key});
        screen();
        ASSERT_TRUE(unchanged()) << "the tap held past the settling";

        // A fresh press once the screen has settled chooses.
        press({});
        screen();
        press({c.key});
        screen();
        EXPECT_EQ(session.scene, SCENE_ENEMY_ENTRY);
        EXPECT_EQ(session.retry_count, c.retries_after);
        EXPECT_EQ(session.normal_round, c.round_after);
    }
}

// The front row stands only while more members are alive than the back row holds: with two
// back-row members, 3 alive means true and 2 means false.
TEST_F(RoundFlow, FrontRowStandingCountsBackRowMembers) {
    current_group = make_group(0, 2, 2);
    session.enemies_alive = 3;
    EXPECT_TRUE(front_row_standing());
    session.enemies_alive = 2;
    EXPECT_FALSE(front_row_standing());
}

}  // namespace
