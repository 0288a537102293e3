// The frame loop's order: F12, the Esc rule, the frame-rate text and the pacing schedule.
#include <gtest/gtest.h>

#include <cstring>

#include "app/app.h"
#include "battle/keys.h"
#include "assets/asset_table.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/state.h"
#include "platform/platform.h"
#include "platform/recording.h"

namespace {

class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(1);
        ASSERT_EQ(app_startup(), 0);
        rec_clear_log();
    }
    // Runs one frame with exactly the given keys down.
    bool frame(std::initializer_list<int32_t> down = {}) {
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        return app_frame();
    }
    const RecEvent* last_text() {
        for (int32_t i = rec_log.count - 1; i >= 0; i--)
            if (rec_log.events[i].kind == REC_TEXT) return &rec_log.events[i];
        return nullptr;
    }
};

// The battle's sheets load after the title's first frame; a title that drew one would wait for
// them all in that frame. The title is run through its modes, stages and effect switch.
TEST_F(FrameLoop, TheTitleDrawsNoPictureLeftForAfterItsFirstFrame) {
    for (const int32_t key : {0, +KEY_RIGHT, +KEY_RIGHT, +KEY_LEFT, +KEY_M, +KEY_E, +KEY_RIGHT, +KEY_M}) {
        if (key != 0) {
            ASSERT_TRUE(frame({key}));
        }
        for (int i = 0; i < 40; i++) ASSERT_TRUE(frame());
    }
    int32_t checked = 0;
    for (const ImageRow& r : image_rows()) {
        if (!r.later) continue;
        for (int32_t c = 0; c < r.total; c++, checked++)
            EXPECT_EQ(rec_count_draws_of(r.out[c]), 0) << r.path << " cell " << c;
    }
    EXPECT_GT(checked, 0);
}

TEST_F(FrameLoop, F12QuitsBeforeTheHandlerWithoutSoundOrPresent) {
    EXPECT_FALSE(frame({KEY_F12, KEY_ESC}));
    EXPECT_EQ(rec_count(REC_PLAY), 0);
    EXPECT_EQ(rec_count(REC_PRESENT), 0);
}

TEST_F(FrameLoop, EscOnTheTitlePlaysTheConfirmSoundAndQuitsUnshown) {
    EXPECT_FALSE(frame({KEY_ESC}));
    EXPECT_EQ(rec_count(REC_PRESENT), 0);
    if (sounds[SE_LIGHTNING] > 0) {
        EXPECT_EQ(rec_count_plays(sounds[SE_LIGHTNING]), 1);
    }
}

TEST_F(FrameLoop, EscElsewhereReturnsToTheTitle) {
    session.scene = SCENE_CREDITS;
    EXPECT_TRUE(frame({KEY_ESC}));
    EXPECT_EQ(session.scene, SCENE_TITLE);
    EXPECT_EQ(rec_count(REC_PRESENT), 1);
}

TEST_F(FrameLoop, AnUnknownSceneStillDrawsTheRestOfTheFrame) {
    session.scene = Scene(42);
    EXPECT_TRUE(frame());
    EXPECT_EQ(rec_count(REC_PRESENT), 1);
}

TEST_F(FrameLoop, RateReadsZeroForSixtyFramesThenTheMeasuredRate) {
    for (int32_t i = 0; i < 60; i++) {
        ASSERT_TRUE(frame());
        ASSERT_STREQ(last_text()->text, "fps:0.0");
    }
    ASSERT_TRUE(frame());
    // The manual clock advances only by the pacing sleeps: 60 frames take exactly 1000 ms.
    EXPECT_STREQ(last_text()->text, "fps:60.0");
}

TEST_F(FrameLoop, PacingFollowsTheWindowScheduleAndCatchesUp) {
    // Frame k of a window is due at t0 + 1000k/60 ms: 16, 33, 50, 66 ...
    const int32_t t0 = clock_ms();
    const int32_t expected[] = {16, 33, 50, 66, 83, 100};
    for (int32_t due : expected) {
        ASSERT_TRUE(frame());
        EXPECT_EQ(clock_ms() - t0, due);
    }
    // A late frame does not sleep, and the next ones sleep less until back on schedule.
    rec_set_clock(clock_ms() + 40);  // frame 7 runs 40 ms late
    ASSERT_TRUE(frame());
    EXPECT_EQ(clock_ms() - t0, 140);
    ASSERT_TRUE(frame());
    EXPECT_EQ(clock_ms() - t0, 140);  // due at 133: already late, no sleep
    ASSERT_TRUE(frame());
    EXPECT_EQ(clock_ms() - t0, 150);  // due at 150
}

TEST_F(FrameLoop, ClosedWindowEndsTheLoopAfterTheFrame) {
    rec_set_pump_closed(true);
    EXPECT_FALSE(frame());
    EXPECT_EQ(rec_count(REC_PRESENT), 1);
}

TEST_F(FrameLoop, FailedClearEndsTheLoopAtOnce) {
    rec_set_clear_fails(true);
    EXPECT_FALSE(frame());
    EXPECT_EQ(rec_count(REC_PRESENT), 0);
}

TEST(KeyCounters, EdgeHoldReleaseAndPressAgain) {
    rec_reset(1);
    keys_reset();
    auto step = [](bool down) {
        rec_set_key(KEY_F, down);
        keys_refresh();
        return key_table.hold[KEY_F];
    };
    EXPECT_EQ(step(true), 1);
    EXPECT_TRUE(key_pressed(KEY_F));
    EXPECT_EQ(step(true), 2);
    EXPECT_FALSE(key_pressed(KEY_F));
    EXPECT_TRUE(key_held(KEY_F));
    EXPECT_EQ(step(false), 0);
    EXPECT_FALSE(key_held(KEY_F));
    EXPECT_EQ(step(true), 1);  // released and pressed again in the next frame acts again
    EXPECT_TRUE(key_pressed(KEY_F));
}

TEST(StartUp, SetsTitleIconAndAsksAboutFullScreen) {
    rec_reset(1);
    rec_set_yes_no_answer(0);
    ASSERT_EQ(app_startup(), 0);
    const char* title;
    int32_t icon, windowed;
    ASSERT_TRUE(rec_title_set(&title, &icon, &windowed));
    EXPECT_STREQ(title, "VALDRIM");
    EXPECT_EQ(icon, 101);
    EXPECT_EQ(windowed, 1);
    EXPECT_EQ(session.scene, SCENE_TITLE);
    EXPECT_EQ(session.mode, MODE_NORMAL);

    rec_reset(1);
    rec_set_yes_no_answer(1);
    ASSERT_EQ(app_startup(), 0);
    ASSERT_TRUE(rec_title_set(&title, &icon, &windowed));
    EXPECT_EQ(windowed, 0);
}

TEST(StartUp, NoDisplayIsAnErrorExit) {
    rec_reset(1);
    rec_set_init_fails(true);
    EXPECT_EQ(app_startup(), 1);
}

}  // namespace
