// Battle drawing: background placement, the timer overlay, threat labels, hit pips, the round
// label, death bursts and the practice keyboard, checked against the draw log.
#include <gtest/gtest.h>

#include <cstdio>

#include "app/app.h"
#include "app/play_state.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/draw.h"
#include "battle/hero.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/recording.h"
#include "test_support.h"

namespace {

// Each test starts from a reset recorder and play state, with the hero at 255 attack, 128 defence,
// 96 magic defence and 200 maximum HP. The threat, pip and burst figures below are worked from
// these numbers. Every image gets its own size, so a draw can be matched by handle and width.
class Draw : public ::testing::Test {
protected:
    int32_t sprite = -1;
    void SetUp() override {
        rec_reset(3);
        play_state_reset();
        // With 255 attack, one plain strike takes 255 minus the enemy's defence, and the pip cases
        // rely on this.
        hero.attack = 255.0;
        hero.defence = 128.0;
        hero.magic_defence = 96.0;
        hero.hp_max = 200.0;
        current_group = EnemyGroup{};
        sprite = test_image(64, 48);
        images.threat_weapon = test_image(20, 20);
        images.threat_magic = test_image(22, 22);
        images.hp_bar = test_image(4, 8);
        images.hp_bar2 = test_image(5, 8);
        images.t_gauge = test_image(64, 63);
        images.t_gauge2 = test_image(63, 64);
        images.round = test_image(90, 30);
        // Digit d is 10 + d pixels wide. The threat and battle digits share the same ten handles,
        // so a digit drawn by either label is found under one handle.
        for (int32_t d = 0; d < 10; d++) threat_digits[d] = battle_digits[d] = test_image(10 + d, 16);
        for (int32_t i = 0; i < 26; i++) key_icons[i] = test_image(24, 24 + i);
        for (int32_t i = 0; i < 20; i++) backgrounds[i] = test_image(780, 480 - i);
        // An empty file is enough for snd_load to give SE_BURST a handle whose plays the log can
        // count.
        std::FILE* f = std::fopen(test_scratch_path("sound.wav").c_str(), "wb");
        std::fclose(f);
        sounds[SE_BURST] = snd_load(test_scratch_path("sound.wav").c_str());
        rec_clear_log();
    }
    // Puts member k in the given state at field point (450, 240) with the 64 x 48 sprite, a slash
    // attack and 100 HP, and returns it so the test can change it further.
    EnemyUnit& member(int32_t k, EnemyState state = ENEMY_READY) {
        EnemyUnit& m = current_group.members[k];
        m.state = state;
        m.x = 450.0;
        m.y = 240.0;
        m.image = sprite;
        m.image_w = 64;
        m.image_h = 48;
        m.attack_type = E_AT_SLASH;
        m.hp = 100.0;
        return m;
    }
};

// In normal mode the background is backgrounds[normal_round], stretched opaque from minus the
// scroll to 640. In practice it is drawn unstretched at 0, chosen by the first member's background
// index.
TEST_F(Draw, BackgroundStretchesOverTheFieldOrStandsStillInPractice) {
    session.mode = MODE_NORMAL;
    session.normal_round = 6;
    session.scroll_x = 140;
    draw_battle_background();
    ASSERT_EQ(rec_log.count, 1);
    const RecEvent& e = rec_log.events[0];
    EXPECT_EQ(e.kind, REC_DRAW_STRETCHED);
    EXPECT_EQ(e.handle, backgrounds[6]);
    EXPECT_EQ(e.x1, -140);
    EXPECT_EQ(e.x2, 640);
    EXPECT_EQ(e.transparent, 0);

    rec_clear_log();
    session.mode = MODE_PRACTICE;
    current_group.members[0].background = 13;
    draw_battle_background();
    ASSERT_EQ(rec_log.count, 1);
    EXPECT_EQ(rec_log.events[0].kind, REC_DRAW);
    EXPECT_EQ(rec_log.events[0].handle, backgrounds[13]);
    EXPECT_EQ(rec_log.events[0].x1, 0);
}

// A full timer of 600 draws no bar. Below that, the bar's left edge moves right as the timer
// falls: 300 puts it at 320 and 599 at 1. Each step takes one off the timer.
TEST_F(Draw, TimerBarShrinksTowardTheRightAndCountsDown) {
    session.attack_timer = 600;
    draw_attack_timer_bar(images.t_gauge);
    attack_timer_step();
    EXPECT_EQ(rec_count(REC_DRAW_STRETCHED), 0);
    EXPECT_EQ(session.attack_timer, 599);

    session.attack_timer = 300;
    draw_attack_timer_bar(images.t_gauge);
    attack_timer_step();
    auto bars = draws_of(images.t_gauge);
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_EQ(bars[0].x1, 320);
    EXPECT_EQ(bars[0].y1, 0);
    EXPECT_EQ(bars[0].x2, 640);
    EXPECT_EQ(bars[0].y2, 480);
    EXPECT_EQ(bars[0].blend_alpha, 128);
    EXPECT_EQ(session.attack_timer, 299);
    // The blend is switched off again after the bar.
    EXPECT_EQ(rec_log.events[rec_log.count - 1].kind, REC_BLEND);
    EXPECT_EQ(rec_log.events[rec_log.count - 1].blend_mode, 0);

    session.attack_timer = 599;
    rec_clear_log();
    draw_attack_timer_bar(images.t_gauge2);
    attack_timer_step();
    ASSERT_EQ(draws_of(images.t_gauge2).size(), 1u);
    EXPECT_EQ(draws_of(images.t_gauge2)[0].x1, 1);
}

// The figure is attack minus defence over the hero's 200 maximum HP, as a whole percent cut toward
// zero. Magic kinds use magic attack against the 96 magic defence and show the magic icon; the
// other kinds use attack against the 128 defence.
TEST_F(Draw, ThreatLabelShowsTheShareOfTheHerosHp) {
    struct Case {
        EnemyAttackType type;
        double attack, magic;
        const char* digits;
        bool magic_icon;
    };
    const Case cases[] = {
        {E_AT_SLASH, 200.0, 999.0, "36", false},   // (200 - 128) / 200
        {E_AT_STRIKE2, 100.0, 999.0, "0", false},  // below the defence
        {E_AT_FIRE, 999.0, 146.0, "25", true},     // (146 - 96) / 200
        {E_AT_L_BOSS, 0.0, 596.0, "250", true},    // more than the whole bar
        {E_AT_SLASH, 186.0, 999.0, "29", false},   // 58 / 200: 29, not 28
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        rec_clear_log();
        EnemyUnit& m = member(0);
        m.attack_type = c.type;
        m.attack = c.attack;
        m.magic_attack = c.magic;
        m.slide = 10.7;
        draw_threat_labels();
        // The icon sits at the sprite's top-left corner. The 10.7 slide adds only 10, so x is 450
        // + 10 - 32 = 428 and y is 240 - 24 = 216.
        const int32_t left = 450 + 10 - 32, top = 240 - 24;
        const int32_t icon = c.magic_icon ? images.threat_magic : images.threat_weapon;
        ASSERT_EQ(draws_of(icon).size(), 1u);
        EXPECT_EQ(draws_of(icon)[0].x1, left);
        EXPECT_EQ(draws_of(icon)[0].y1, top);
        for (int32_t i = 0; c.digits[i]; i++) {
            auto d = draws_of(threat_digits[c.digits[i] - '0']);
            ASSERT_FALSE(d.empty());
            bool found = false;
            // Digit i is drawn 24 right of the icon plus 8 per earlier digit. Any draw of that
            // digit's image at that spot counts, since a figure can repeat a digit.
            for (const RecEvent& e : d) found |= e.x1 == left + 24 + 8 * i && e.y1 == top;
            EXPECT_TRUE(found) << "digit " << i;
        }
    }
}

// Exact shares where doubles fall just short of the whole number (58 / 200 * 100 is 28.99...),
// and the edges of the figure.
TEST(ThreatPercent, ExactShareCutTowardZero) {
    // The figure is damage over maximum HP times 100, cut toward zero, so 2/3 gives 66. Damage at
    // or below 0, or a maximum of 0, gives 0. Large results stop at 1000000000; 1e12 over 200
    // would be 5e11.
    struct Case {
        double damage, hp_max;
        int32_t percent;
    };
    const Case cases[] = {
        {58, 200, 29},     {114, 200, 57},   {116, 200, 58},     {226, 200, 113},
        {1, 200, 0},       {2, 200, 1},      {199, 200, 99},     {200, 200, 100},
        {2, 3, 66},        {0, 200, 0},      {-30, 200, 0},      {50, 0, 0},
        {58.5, 117, 50},   {0.5, 200, 0},    {1e9, 1, 1000000000}, {1e12, 200, 1000000000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(threat_percent(c.damage, c.hp_max), c.percent) << c.damage << " / " << c.hp_max;
}

// A dying enemy is left out of draw_enemies but keeps its label. A gone one shows neither, so
// exactly one weapon icon is drawn.
TEST_F(Draw, DyingEnemiesKeepTheirLabelButNotTheirSprite) {
    member(0, ENEMY_DYING);
    member(1, ENEMY_GONE);
    draw_enemies();
    EXPECT_EQ(rec_count_draws_of(sprite), 0);
    draw_threat_labels();
    EXPECT_EQ(rec_count_draws_of(images.threat_weapon), 1);
}

// Normal pips are the hit points over 255 less the defence, rounded up, so 256 / 100 gives 3;
// there are none once the defence reaches 255. Skill pips are the hit points over 255 rounded up,
// whatever the defence, so 600 gives 3.
TEST_F(Draw, HitPipsCountTheStrikesStillNeeded) {
    session.scene = SCENE_COMMAND;
    struct Case {
        double hp, defence;
        size_t normal, skill;
    };
    const Case cases[] = {
        {510.0, 0.0, 2, 2},    // 510 = 2 x 255
        {600.0, 255.0, 0, 3},  // defence equal to the attack: no normal pips
        {256.0, 155.0, 3, 2},  // 100 per normal strike, a remainder needs one more
        {0.0, 0.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        rec_clear_log();
        EnemyUnit& m = member(0);
        m.hp = c.hp;
        m.defence = c.defence;
        draw_hit_pips();
        auto normal = draws_of(images.hp_bar);
        auto skill = draws_of(images.hp_bar2);
        ASSERT_EQ(normal.size(), c.normal);
        ASSERT_EQ(skill.size(), c.skill);
        for (size_t i = 0; i < skill.size(); i++) {
            // Skill pips run leftward 4 pixels apart from x 450. Their tops are 16 above the
            // sprite's bottom edge at 240 + 24, and they are drawn opaque.
            EXPECT_EQ(skill[i].x1, 450 - 4 * int32_t(i));
            EXPECT_EQ(skill[i].y1, 240 + 24 - 16);
            EXPECT_EQ(skill[i].transparent, 0);
        }
    }
    // Pips belong to the command and enemy-turn screens only.
    for (Scene scene : {SCENE_ATTACK, SCENE_EFFECT_WAIT, SCENE_ROUND_CLEAR}) {
        rec_clear_log();
        session.scene = scene;
        draw_hit_pips();
        EXPECT_EQ(rec_log.count, 0);
    }
}

// At 1 damage a strike the count is 1e12, so only pips landing on the 640-wide screen are drawn.
// Stepping left by 4 from x 1000, the first visible pip is at 636 and the last at 0: 160 in all.
TEST_F(Draw, HugeHpDrawsOnlyThePipsThatLandOnScreen) {
    session.scene = SCENE_ENEMY_TURN;
    EnemyUnit& m = member(0);
    m.hp = 1e12;
    m.defence = 254.0;  // 1 damage per normal strike
    m.x = 1000.0;       // starts off the right edge
    draw_hit_pips();
    auto normal = draws_of(images.hp_bar);
    ASSERT_FALSE(normal.empty());
    EXPECT_LE(normal.size(), 170u);
    for (const RecEvent& e : normal) {
        EXPECT_LT(e.x1, 640);
        EXPECT_GT(e.x1 + 4, 0);
        EXPECT_EQ((1000 - e.x1) % 4, 0);
    }
    EXPECT_EQ(normal.front().x1, 636);
    EXPECT_EQ(normal.back().x1, 0);
    // A zero second argument or a negative first one gives no strikes.
    EXPECT_EQ(hits_needed(1e12, 0.0), 0);
    EXPECT_EQ(hits_needed(-5.0, 10.0), 0);
}

// Round 9 shows as 10, but the row is centred for the label plus one digit, with digit 8's width
// of 18 used for every digit. So x0 = (640 - 18 - 90) / 2 = 266, the 1 goes at 356 and the 0 at
// 374.
TEST_F(Draw, RoundLabelIsCentredAsIfItHadOneDigit) {
    session.round_number = 9;  // shows 10
    draw_round_label();
    const int32_t w_round = 90, w_digit = 18;  // digit 8 is 18 wide in this fixture
    const int32_t x0 = (640 - w_digit - w_round) >> 1;
    ASSERT_EQ(draws_of(images.round).size(), 1u);
    EXPECT_EQ(draws_of(images.round)[0].x1, x0);
    EXPECT_EQ(draws_of(images.round)[0].y1, 432);
    ASSERT_EQ(draws_of(battle_digits[1]).size(), 1u);
    EXPECT_EQ(draws_of(battle_digits[1])[0].x1, x0 + w_round);
    ASSERT_EQ(draws_of(battle_digits[0]).size(), 1u);
    EXPECT_EQ(draws_of(battle_digits[0])[0].x1, x0 + w_round + w_digit);
}

// Each call steps and then draws. The sound plays on odd calls up to 23, twelve times in all. The
// sprite is drawn twice per pair shown, and the sixtieth call turns the enemy to gone.
TEST_F(Draw, BurstSoundsTwelveTimesAndEndsAfterSixtyCalls) {
    EnemyUnit& m = member(2, ENEMY_DYING);
    int32_t sounds_heard = 0;
    for (int32_t call = 1; call <= 60; call++) {
        rec_clear_log();
        enemy_bursts_step();
        draw_enemy_bursts();
        const int32_t plays = rec_count_plays(sounds[SE_BURST]);
        EXPECT_EQ(plays, (call % 2 == 1 && call <= 23) ? 1 : 0) << "call " << call;
        sounds_heard += plays;
        // Call 1 draws no pair, call 10 draws 9 pairs (18 draws), and from call 25 on the count
        // stays at 24.
        const int32_t pairs = call == 1 ? 0 : call - 1 >= 24 ? 24 : call - 1;
        EXPECT_EQ(rec_count_draws_of(sprite), 2 * pairs) << "call " << call;
        if (call < 60) {
            EXPECT_EQ(m.state, ENEMY_DYING);
        }
    }
    EXPECT_EQ(sounds_heard, 12);
    EXPECT_EQ(m.state, ENEMY_GONE);
}

// Keys are 64 wide. The top row starts at x 0, the second row starts 32 in at y 208, and the
// bottom row sits at y 272. key_icons are indexed alphabetically. The guide key gets t_gauge2 at
// alpha 200 when skill_mode is 0, and t_gauge when it is 1.
TEST_F(Draw, PracticeKeyboardHighlightsTheGuideLetter) {
    guide_letter = 6;  // G: position 14, second row, fifth key
    skill_mode = 0;
    draw_practice_keyboard();
    auto g = draws_of(key_icons[6]);
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].x1, 32 + 64 * 4);
    EXPECT_EQ(g[0].y1, 208);
    EXPECT_EQ(g[0].x2, 32 + 64 * 5);
    auto hl = draws_of(images.t_gauge2);
    ASSERT_EQ(hl.size(), 1u);
    EXPECT_EQ(hl[0].x1, g[0].x1);
    EXPECT_EQ(hl[0].y1, 208);
    EXPECT_EQ(hl[0].blend_alpha, 200);
    EXPECT_EQ(draws_of(key_icons[16])[0].x1, 0);  // Q at the top left
    EXPECT_EQ(draws_of(key_icons[12])[0].y1, 272);  // M on the bottom row

    rec_clear_log();
    skill_mode = 1;
    draw_practice_keyboard();
    EXPECT_EQ(draws_of(images.t_gauge).size(), 1u);
    EXPECT_EQ(draws_of(images.t_gauge2).size(), 0u);
}

}  // namespace
