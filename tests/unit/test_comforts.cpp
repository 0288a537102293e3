// Player comforts through the real frame loop: pause in battle, volume steps and mute, the
// full-screen keys, and the on-screen keyboards on other layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/comforts.h"
#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/draw.h"
#include "battle/key_layout.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "menus/title.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "test_support.h"

namespace {

class Comfort : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(5);
        rec_set_yes_no_answer(0);
        ASSERT_EQ(app_startup(), 0);
        rec_clear_log();
    }
    bool frame(std::initializer_list<int32_t> down = {}) {
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        return app_frame();
    }
    // From the title into the attack phase of the first round.
    void to_attack() {
        frame({KEY_SPACE});
        for (int32_t i = 0; i < 600 && session.scene != SCENE_COMMAND; i++) frame();
        ASSERT_EQ(session.scene, SCENE_COMMAND);
        frame({KEY_F});
        for (int32_t i = 0; i < 600 && session.scene != SCENE_ATTACK; i++) frame();
        ASSERT_EQ(session.scene, SCENE_ATTACK);
        for (int32_t i = 0; i < 5; i++) frame();
    }
    int32_t texts_with(const char* part) {
        int32_t n = 0;
        for (int32_t i = 0; i < rec_log.count; i++)
            n += rec_log.events[i].kind == REC_TEXT && std::strstr(rec_log.events[i].text, part);
        return n;
    }
};

// The picture a frame drew, the frame-rate text left out (it may change while nothing else does).
std::vector<std::string> frame_picture() {
    std::vector<std::string> picture;
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        const bool drawn = e.kind == REC_DRAW || e.kind == REC_DRAW_STRETCHED ||
                           e.kind == REC_DRAW_MIRRORED || e.kind == REC_RECT || e.kind == REC_TEXT;
        if (!drawn || (e.kind == REC_TEXT && std::strncmp(e.text, "fps:", 4) == 0)) continue;
        picture.push_back(std::to_string(e.kind) + " " + std::to_string(e.handle) + " " +
                          std::to_string(e.x1) + "," + std::to_string(e.y1) + " " +
                          std::to_string(e.x2) + "," + std::to_string(e.y2) + " " +
                          std::to_string(e.colour) + " " + std::to_string(e.blend_alpha) + " " +
                          e.text);
    }
    return picture;
}

TEST_F(Comfort, PauseStopsTheBattleAndGoesOnWhereItStood) {
    to_attack();
    frame({KEY_TAB});   // this frame still runs; the pause begins after it
    const int32_t timer = session.attack_timer;
    const HeroState hero_then = hero;
    EXPECT_EQ(comforts.paused, 1);
    EXPECT_TRUE(rec_sound_paused());
    int32_t clock = clock_ms();
    std::vector<std::string> first;
    for (int32_t i = 0; i < 120; i++) {
        rec_clear_log();
        frame();
        // Paced as ever: 16 or 17 ms a frame, so nothing is owed when the game goes on.
        EXPECT_GE(clock_ms() - clock, 16);
        EXPECT_LE(clock_ms() - clock, 17);
        clock = clock_ms();
        // Every paused frame draws the battle again, the same picture each time, under the band.
        const std::vector<std::string> picture = frame_picture();
        if (i == 0) first = picture;
        EXPECT_EQ(picture, first) << "paused frame " << i;
        EXPECT_EQ(rec_count_draws_of(backgrounds[session.normal_round]), 1);
        EXPECT_EQ(texts_with("P A U S E D"), 1);
        EXPECT_EQ(rec_count(REC_PLAY), 0);
        EXPECT_EQ(rec_count(REC_PRESENT), 1);
    }
    EXPECT_EQ(session.attack_timer, timer);
    EXPECT_EQ(session.scene, SCENE_ATTACK);
    EXPECT_EQ(hero.anim_frame, hero_then.anim_frame);

    frame({KEY_PAUSE});   // the resuming frame still stands
    EXPECT_EQ(comforts.paused, 0);
    EXPECT_FALSE(rec_sound_paused());
    EXPECT_EQ(session.attack_timer, timer);
    for (int32_t i = 0; i < 10; i++) {
        frame();
        EXPECT_GE(clock_ms() - clock, 16);
        clock = clock_ms();
    }
    EXPECT_EQ(session.attack_timer, timer - 10);
}

TEST_F(Comfort, KeysPressedWhilePausedAreForgotten) {
    frame({KEY_SPACE});
    for (int32_t i = 0; i < 600 && session.scene != SCENE_COMMAND; i++) frame();
    ASSERT_EQ(session.scene, SCENE_COMMAND);
    // F held down through the pause, then F pressed in the very frame that resumes.
    frame({KEY_TAB});
    frame({KEY_F});
    frame({KEY_F});
    frame({KEY_F, KEY_TAB});   // resumes with F still held
    for (int32_t i = 0; i < 10; i++) frame({KEY_F});
    EXPECT_EQ(hero.anim, HERO_IDLE);
    frame({KEY_PAUSE});
    frame();
    frame({KEY_F, KEY_PAUSE});   // F first pressed in the resuming frame
    for (int32_t i = 0; i < 10; i++) frame({KEY_F});
    EXPECT_EQ(hero.anim, HERO_IDLE);
    EXPECT_EQ(session.scene, SCENE_COMMAND);
    frame();
    frame({KEY_F});            // a fresh press after the pause counts
    EXPECT_EQ(hero.anim, HERO_RUN);
}

TEST_F(Comfort, EscWhilePausedGoesToTheTitleAndF12StillQuits) {
    to_attack();
    frame({KEY_PAUSE});
    rec_clear_log();
    EXPECT_TRUE(frame({KEY_ESC}));
    EXPECT_EQ(session.scene, SCENE_TITLE);
    EXPECT_EQ(comforts.paused, 0);
    EXPECT_FALSE(rec_sound_paused());
    if (sounds[SE_LIGHTNING] > 0) {
        EXPECT_EQ(rec_count_plays(sounds[SE_LIGHTNING]), 1);
    }

    to_attack();
    frame({KEY_TAB});
    EXPECT_FALSE(frame({KEY_F12}));
}

TEST_F(Comfort, TitleAndCreditsDoNotPause) {
    for (Scene scene : {SCENE_TITLE, SCENE_CREDITS}) {
        session.scene = scene;
        frame({KEY_TAB});
        frame({KEY_PAUSE});
        EXPECT_EQ(comforts.paused, 0) << scene;
        EXPECT_FALSE(rec_sound_paused());
    }
    // Nor the frame that leaves the title for a play, which is not set up yet.
    session.scene = SCENE_TITLE;
    frame({KEY_SPACE, KEY_TAB});
    EXPECT_EQ(session.scene, SCENE_ROUND_SETUP);
    EXPECT_EQ(comforts.paused, 0);
}

TEST_F(Comfort, VolumeStepsInTenAndMuteKeepsTheLevel) {
    EXPECT_EQ(rec_volume(), 100);
    const struct {
        int32_t key;
        int32_t step;   // expected step after the press
        int32_t percent;
    } presses[] = {
        {KEY_MINUS, 9, 90},       {KEY_PAD_MINUS, 8, 80}, {KEY_VOLUME_DOWN, 7, 70},
        {KEY_EQUALS, 8, 80},      {KEY_PAD_PLUS, 9, 90},  {KEY_VOLUME_UP, 10, 100},
        {KEY_EQUALS, 10, 100},    // stays at the top
    };
    for (const auto& p : presses) {
        frame({p.key});
        frame();
        EXPECT_EQ(comforts.volume, p.step) << p.key;
        EXPECT_EQ(rec_volume(), p.percent) << p.key;
    }
    for (int32_t i = 0; i < 12; i++) {
        frame({KEY_MINUS});
        frame();
    }
    EXPECT_EQ(comforts.volume, 0);
    EXPECT_EQ(rec_volume(), 0);
    frame({KEY_EQUALS});
    frame();
    frame({KEY_EQUALS, KEY_MINUS});   // both in one frame: no change
    EXPECT_EQ(comforts.volume, 1);
    EXPECT_EQ(rec_volume(), 10);

    frame({KEY_0});
    EXPECT_EQ(rec_volume(), 0);
    EXPECT_EQ(comforts.muted, 1);
    frame();
    frame({KEY_MUTE});
    EXPECT_EQ(rec_volume(), 10);
    frame({KEY_0});
    frame();
    frame({KEY_EQUALS});   // a step unmutes
    EXPECT_EQ(comforts.muted, 0);
    EXPECT_EQ(comforts.volume, 2);
    EXPECT_EQ(rec_volume(), 20);
}

TEST_F(Comfort, VolumeShowsBrieflyAndOnlyAfterAChange) {
    for (int32_t i = 0; i < 100; i++) frame();
    EXPECT_EQ(texts_with("VOL"), 0);
    frame({KEY_MINUS});
    EXPECT_EQ(texts_with("VOL"), 1);
    rec_clear_log();
    for (int32_t i = 0; i < 200; i++) frame();
    EXPECT_EQ(texts_with("VOL"), 88);   // 1.5 s in all
    session.scene = SCENE_CREDITS;
    frame({KEY_0});
    EXPECT_EQ(texts_with("VOLUME MUTED"), 1);
}

TEST_F(Comfort, FullScreenKeysToggleAndAltReturnIsNoReturn) {
    EXPECT_FALSE(rec_fullscreen());   // answered No
    frame({KEY_F11});
    EXPECT_TRUE(rec_fullscreen());
    EXPECT_EQ(comforts.fullscreen, 1);
    frame({KEY_LEFT_ALT});
    frame({KEY_LEFT_ALT, KEY_RETURN});
    EXPECT_FALSE(rec_fullscreen());
    EXPECT_EQ(session.scene, SCENE_TITLE);   // Return did not start a play
    frame({KEY_RETURN});                     // Alt let go, Return still held: nothing
    EXPECT_EQ(session.scene, SCENE_TITLE);
    frame({KEY_RIGHT_ALT, KEY_RETURN});     // Return had been held: not a new press
    EXPECT_EQ(rec_fullscreen_toggles(), 2);
    frame();
    frame({KEY_RIGHT_ALT, KEY_RETURN});
    EXPECT_EQ(rec_fullscreen_toggles(), 3);
    EXPECT_EQ(session.scene, SCENE_TITLE);
    frame();
    frame({KEY_RETURN});                     // plain Return still starts
    EXPECT_EQ(session.scene, SCENE_ROUND_SETUP);
}

// AZERTY: A and Q, Z and W change places and M sits right of L, where the guides have no key.
void set_azerty() {
    rec_set_letter_key(0, 0x10);    // A on the key where QWERTY has Q
    rec_set_letter_key(16, 0x1E);   // Q where QWERTY has A
    rec_set_letter_key(25, 0x11);   // Z where QWERTY has W
    rec_set_letter_key(22, 0x2C);   // W where QWERTY has Z
    rec_set_letter_key(12, 0x27);   // M on the semicolon key
}

std::string shown_rows() {
    int32_t shown[26];
    layout_letters(shown);
    std::string s;
    for (int32_t p = 0; p < 26; p++) {
        if (p == 10 || p == 19) s += ' ';
        s += char('A' + shown[p]);
    }
    return s;
}

TEST(KeyLayout, GuidesShowEachLetterWhereTheLayoutPutsIt) {
    rec_reset(1);
    EXPECT_EQ(shown_rows(), "QWERTYUIOP ASDFGHJKL ZXCVBNM");
    set_azerty();
    EXPECT_EQ(shown_rows(), "AZERTYUIOP QSDFGHJKL WXCVBNM");
    rec_reset(1);
    rec_set_letter_key(24, 0x2C);   // German: Y and Z change places
    rec_set_letter_key(25, 0x15);
    EXPECT_EQ(shown_rows(), "QWERTZUIOP ASDFGHJKL YXCVBNM");
    rec_reset(1);
    // Dvorak's top row starts ' , . P Y: letters pushed off the 26 keys land on the free ones.
    const char* dvorak = "ANIHDYUJGCVPMLS-XO-KF--BT-";   // the QWERTY key of each letter A..Z
    for (int32_t l = 0; l < 26; l++)
        if (dvorak[l] != '-') rec_set_letter_key(l, letter_scan_code(dvorak[l] - 'A'));
    rec_set_letter_key(18, 0x27);   // S on semicolon, W V Z on comma, period, slash
    rec_set_letter_key(22, 0x33);
    rec_set_letter_key(21, 0x34);
    rec_set_letter_key(25, 0x35);
    const std::string rows = shown_rows();
    std::string sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, "  ABCDEFGHIJKLMNOPQRSTUVWXYZ") << rows;
    EXPECT_EQ(rows.substr(3, 7), "PYFGCRL") << rows;
    EXPECT_EQ(rows.substr(11, 9), "AOEUIDHTN") << rows;
}

TEST(KeyLayout, PracticeKeyboardAndTitleGuideFollowTheLayout) {
    rec_reset(2);
    for (int32_t i = 0; i < 26; i++) key_icons[i] = test_image(24, 24 + i);
    images.t_gauge = test_image(64, 63);
    images.t_gauge2 = test_image(63, 64);
    set_azerty();
    guide_letter = 0;   // A: on AZERTY the top row's first key
    skill_mode = 0;
    rec_clear_log();
    draw_practice_keyboard();
    auto hl = draws_of(images.t_gauge2);
    ASSERT_EQ(hl.size(), 1u);
    EXPECT_EQ(hl[0].x1, 0);
    EXPECT_EQ(hl[0].y1, 144);
    EXPECT_EQ(draws_of(key_icons[0])[0].x1, 0);
    EXPECT_EQ(draws_of(key_icons[12])[0].y1, 272);   // M on the bottom row's last key
    EXPECT_EQ(draws_of(key_icons[12])[0].x1, 64 + 6 * 64);

    title_stage = 0;   // Q W E A S D Z X C, wherever they are
    rec_clear_log();
    title_keyboard_guide();
    std::vector<std::pair<int32_t, int32_t>> marks;
    for (const RecEvent& e : draws_of(images.t_gauge2)) marks.push_back({e.x1, e.y1});
    std::sort(marks.begin(), marks.end());
    std::vector<std::pair<int32_t, int32_t>> expected = {
        {200, 344}, {224, 344}, {248, 344},   // A Z E
        {212, 368}, {236, 368}, {260, 368},   // Q S D
        {224, 392}, {248, 392}, {272, 392},   // W X C
    };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(marks, expected);
    title_stage = 0;
}

}  // namespace
