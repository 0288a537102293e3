// The title screen through the real frame loop: keys pressed together in one frame, the stage
// wrap, the round each mode and stage starts, pictures that follow a choice a frame later, the
// keyboard guide's marks and the letter ring that turns on title frames only.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/app.h"
#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/state.h"
#include "menus/title.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace {

// A plain picture of the given size loaded through the platform: the title only cares about an
// image's handle and size, so the tests do not depend on the generated artwork.
int32_t plain_image(int32_t w, int32_t h) {
    const std::filesystem::path dir = test_scratch_dir();
    const std::string path = (dir / (std::to_string(w) + "x" + std::to_string(h) + ".bmp")).string();
    if (!std::filesystem::exists(path)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
    }
    return gfx_load(path.c_str());
}

// The recording platform only checks that a sound file exists; any file gives a handle.
int32_t stand_in_sound() { return snd_load(VALDRIM_SOURCE_DIR "/data/credit/credit.dat"); }

constexpr double RING_STEP = 2.0 * M_PI / 832.0;

class Title : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(1);
        ASSERT_EQ(app_startup(), 0);
        sounds[SE_SLASH] = stand_in_sound();
        sounds[SE_LIGHTNING] = stand_in_sound();
        effect_toggle_images[0] = plain_image(96, 24);
        effect_toggle_images[1] = plain_image(96, 24);
        for (int32_t& s : stage_images) s = plain_image(120, 32);
        images.nomal = plain_image(100, 30);
        images.practice = plain_image(140, 30);
        images.t_gauge2 = plain_image(24, 24);
        for (int32_t i = 0; i < 26; i++) letter_cells[i] = plain_image(14, 22);
        for (int32_t i = 0; i < 26; i++) key_icons[i] = plain_image(24, 24);
        rec_clear_log();
    }

    bool frame(const std::vector<int32_t>& down = {}) {
        rec_clear_log();
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        return app_frame();
    }

    int32_t plays(int32_t slot) { return rec_count_plays(sounds[slot]); }
};

TEST_F(Title, StageKeysAloneTogetherAndWrapping) {
    struct Case {
        const char* what;
        std::vector<int32_t> keys;
        int32_t from, to, sounds;
    };
    const Case cases[] = {
        {"J", {KEY_J}, 1, 2, 1},
        {"Right", {KEY_RIGHT}, 1, 2, 1},
        {"F", {KEY_F}, 1, 0, 1},
        {"Left", {KEY_LEFT}, 1, 0, 1},
        {"J and Right are one step", {KEY_J, KEY_RIGHT}, 1, 2, 1},
        {"F and Left are one step", {KEY_F, KEY_LEFT}, 2, 1, 1},
        {"J and F: two sounds, no change", {KEY_J, KEY_F}, 1, 1, 2},
        {"Right and Left: two sounds, no change", {KEY_RIGHT, KEY_LEFT}, 1, 1, 2},
        {"J and F at the last stage wrap forward and back", {KEY_J, KEY_F}, 3, 3, 2},
        {"J wraps from stage 4 to 1", {KEY_J}, 3, 0, 1},
        {"Right wraps from stage 4 to 1", {KEY_RIGHT}, 3, 0, 1},
        {"F wraps from stage 1 to 4", {KEY_F}, 0, 3, 1},
        {"Left wraps from stage 1 to 4", {KEY_LEFT}, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        title_stage = c.from;
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame(c.keys));
        EXPECT_EQ(title_stage, c.to);
        EXPECT_EQ(plays(SE_SLASH), c.sounds);
        EXPECT_EQ(session.scene, SCENE_TITLE);
        ASSERT_TRUE(frame(c.keys));  // held keys do not repeat
        EXPECT_EQ(title_stage, c.to);
    }
}

TEST_F(Title, StartSetsTheFirstRoundOfTheChosenModeAndStage) {
    struct Case {
        GameMode mode;
        int32_t stage, key;
        int32_t normal_round, practice_round;  // -1: left as it was
    };
    const Case cases[] = {
        {MODE_NORMAL, 0, KEY_SPACE, 0, -1},      {MODE_NORMAL, 1, KEY_RETURN, 5, -1},
        {MODE_NORMAL, 2, KEY_SPACE, 10, -1},     {MODE_NORMAL, 3, KEY_RETURN, 15, -1},
        {MODE_PRACTICE, 0, KEY_RETURN, -1, 0},   {MODE_PRACTICE, 1, KEY_SPACE, -1, 11},
        {MODE_PRACTICE, 2, KEY_RETURN, -1, 22},  {MODE_PRACTICE, 3, KEY_SPACE, -1, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " stage " + std::to_string(c.stage));
        session.scene = SCENE_TITLE;
        session.mode = c.mode;
        title_stage = c.stage;
        session.normal_round = -1;
        session.practice_round = -1;
        session.round_number = 7;  // left over from an earlier play
        session.retry_count = 3;
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame({c.key}));
        EXPECT_EQ(session.scene, SCENE_ROUND_SETUP);
        EXPECT_EQ(session.normal_round, c.normal_round);
        EXPECT_EQ(session.practice_round, c.practice_round);
        EXPECT_EQ(session.round_number, 0);
        EXPECT_EQ(session.retry_count, 0);
        EXPECT_EQ(plays(SE_LIGHTNING), 1);
        EXPECT_EQ(session.mode, c.mode);
    }
}

TEST_F(Title, ChoicesMadeInTheStartFrameApplyToThePlay) {
    struct Case {
        const char* what;
        std::vector<int32_t> keys;
        GameMode mode_before;
        int32_t stage_before;
        int32_t scene, mode, normal_round, practice_round, lightning, slash;
    };
    const Case cases[] = {
        {"M and Space start in practice", {KEY_M, KEY_SPACE}, MODE_NORMAL, 2,
         SCENE_ROUND_SETUP, MODE_PRACTICE, -1, 22, 2, 0},
        {"M and Return start in normal", {KEY_M, KEY_RETURN}, MODE_PRACTICE, 1,
         SCENE_ROUND_SETUP, MODE_NORMAL, 5, -1, 2, 0},
        {"J and Space start the next stage", {KEY_J, KEY_SPACE}, MODE_NORMAL, 1,
         SCENE_ROUND_SETUP, MODE_NORMAL, 10, -1, 1, 1},
        {"Left and Return at stage 1 start stage 4", {KEY_LEFT, KEY_RETURN}, MODE_PRACTICE, 0,
         SCENE_ROUND_SETUP, MODE_PRACTICE, -1, 35, 1, 1},
        {"Space and C set the round but open the credits", {KEY_SPACE, KEY_C}, MODE_NORMAL, 3,
         SCENE_CREDITS, MODE_NORMAL, 15, -1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.scene = SCENE_TITLE;
        session.mode = c.mode_before;
        title_stage = c.stage_before;
        session.normal_round = -1;
        session.practice_round = -1;
        session.round_number = 2;
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame(c.keys));
        EXPECT_EQ(session.scene, c.scene);
        EXPECT_EQ(session.mode, c.mode);
        EXPECT_EQ(session.normal_round, c.normal_round);
        EXPECT_EQ(session.practice_round, c.practice_round);
        EXPECT_EQ(session.round_number, 0);
        EXPECT_EQ(plays(SE_LIGHTNING), c.lightning);
        EXPECT_EQ(plays(SE_SLASH), c.slash);
    }
}

TEST_F(Title, COpensTheCreditsWithItsSound) {
    ASSERT_TRUE(frame({KEY_C}));
    EXPECT_EQ(session.scene, SCENE_CREDITS);
    EXPECT_EQ(plays(SE_LIGHTNING), 1);
    EXPECT_EQ(plays(SE_SLASH), 0);
}

// A choice is drawn before its key is handled: the key's frame still shows the old picture.
TEST_F(Title, PicturesFollowAChoiceInTheNextFrame) {
    struct Case {
        const char* what;
        int32_t key;
        const int32_t* before;
        const int32_t* after;
        int32_t slot;
    };
    const Case cases[] = {
        {"E: effects off", KEY_E, &effect_toggle_images[1], &effect_toggle_images[0], SE_SLASH},
        {"E: effects on again", KEY_E, &effect_toggle_images[0], &effect_toggle_images[1], SE_SLASH},
        {"M: practice", KEY_M, &images.nomal, &images.practice, SE_LIGHTNING},
        {"M: normal again", KEY_M, &images.practice, &images.nomal, SE_LIGHTNING},
        {"J: stage 2", KEY_J, &stage_images[0], &stage_images[1], SE_SLASH},
        {"F: stage 1 again", KEY_F, &stage_images[1], &stage_images[0], SE_SLASH},
    };
    int32_t effects_expected = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(frame({c.key}));
        EXPECT_EQ(rec_count_draws_of(*c.before), 1);
        EXPECT_EQ(rec_count_draws_of(*c.after), 0);
        EXPECT_EQ(plays(c.slot), 1);
        ASSERT_TRUE(frame());
        EXPECT_EQ(rec_count_draws_of(*c.before), 0);
        EXPECT_EQ(rec_count_draws_of(*c.after), 1);
        if (c.key == KEY_E) {
            effects_expected = 1 - effects_expected;
            EXPECT_EQ(effects_on, effects_expected);
        }
    }
    EXPECT_EQ(session.mode, MODE_NORMAL);
    EXPECT_EQ(title_stage, 0);
}

// Keys are laid out from the rows Q..P, A..L and Z..M; each stage marks the letters its rings
// use with the highlight at half alpha.
TEST_F(Title, KeyboardGuideMarksTheStagesLetters) {
    struct Row {
        const char* letters;
        int32_t left, top;
    };
    const Row rows[3] = {{"QWERTYUIOP", 200, 344}, {"ASDFGHJKL", 212, 368}, {"ZXCVBNM", 224, 392}};
    auto place_of = [&](char letter, int32_t* x, int32_t* y) {
        for (const Row& r : rows)
            for (int32_t col = 0; r.letters[col]; col++)
                if (r.letters[col] == letter) {
                    *x = r.left + 24 * col;
                    *y = r.top;
                }
    };
    const struct {
        int32_t stage;
        const char* marked;
    } stages[] = {
        {0, "QWEASDZXC"},
        {1, "UIOPJKLM"},
        {2, "RTYFGHVBN"},
        {3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const auto& s : stages) {
        SCOPED_TRACE("stage " + std::to_string(s.stage + 1));
        title_stage = s.stage;
        rec_clear_log();
        title_keyboard_guide();

        // Every key cap at its place.
        for (char letter = 'A'; letter <= 'Z'; letter++) {
            int32_t x = -1, y = -1;
            place_of(letter, &x, &y);
            const RecEvent* e = rec_find_draw(key_icons[letter - 'A']);
            ASSERT_NE(e, nullptr) << letter;
            EXPECT_EQ(e->x1, x) << letter;
            EXPECT_EQ(e->y1, y) << letter;
            EXPECT_EQ(e->blend_mode, 0) << letter;
        }

        // The highlights: exactly the stage's letters, at half alpha, and opaque drawing after.
        std::vector<std::pair<int32_t, int32_t>> expected, drawn;
        for (const char* p = s.marked; *p; p++) {
            int32_t x = -1, y = -1;
            place_of(*p, &x, &y);
            expected.push_back({x, y});
        }
        for (int32_t i = 0; i < rec_log.count; i++) {
            const RecEvent& e = rec_log.events[i];
            if (e.kind != REC_DRAW || e.handle != images.t_gauge2) continue;
            EXPECT_EQ(e.blend_mode, 1);
            EXPECT_EQ(e.blend_alpha, 128);
            drawn.push_back({e.x1, e.y1});
        }
        std::sort(expected.begin(), expected.end());
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, expected);
        const RecEvent& last = rec_log.events[rec_log.count - 1];
        EXPECT_EQ(last.kind, REC_BLEND);
        EXPECT_EQ(last.blend_mode, 0);
    }
}

// A letter at angle a sits at the centre plus (120, 120) turned by a: A starts at the lower right.
TEST_F(Title, RingStartsInPlaceAndTurnsOnTitleFramesOnly) {
    for (int32_t i = 0; i < 26; i++) {
        SCOPED_TRACE(i);
        const double a = i * 2.0 * M_PI / 26.0;
        EXPECT_NEAR(title_ring.letter_angle[i], a, 1e-12);
        EXPECT_NEAR(title_ring.letter_x[i], 320 + 120 * std::cos(a) - 120 * std::sin(a), 1e-9);
        EXPECT_NEAR(title_ring.letter_y[i], 240 + 120 * std::sin(a) + 120 * std::cos(a), 1e-9);
    }

    // The first frame draws the start-up places: A's 14x22 cell centred on (440, 360).
    ASSERT_TRUE(frame());
    const RecEvent* a = rec_find_draw(letter_cells[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x1, 433);
    EXPECT_EQ(a->y1, 349);
    EXPECT_NEAR(title_ring.letter_angle[0], -RING_STEP, 1e-12);

    // Credits frames leave the ring where it is.
    ASSERT_TRUE(frame({KEY_C}));  // still a title frame: it turns, then the credits open
    ASSERT_EQ(session.scene, SCENE_CREDITS);
    const TitleRing before = title_ring;
    for (int32_t f = 0; f < 30; f++) ASSERT_TRUE(frame());
    EXPECT_EQ(std::memcmp(&before, &title_ring, sizeof before), 0);

    // Back on the title it carries on from there; a quarter turn (208 title frames) takes A
    // counter-clockwise on screen from the lower right to the upper right, (440, 120).
    ASSERT_TRUE(frame({KEY_SPACE}));
    ASSERT_EQ(session.scene, SCENE_TITLE);
    for (int32_t f = 2; f < 208; f++) ASSERT_TRUE(frame());
    EXPECT_NEAR(title_ring.letter_angle[0], -M_PI / 2, 1e-9);
    EXPECT_NEAR(title_ring.letter_x[0], 440.0, 1e-6);
    EXPECT_NEAR(title_ring.letter_y[0], 120.0, 1e-6);
    EXPECT_NEAR(title_ring.letter_angle[13], M_PI / 2, 1e-9);
}

}  // namespace
