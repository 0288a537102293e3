// The title's view of the records: nothing at all without records, each guide key's accuracy
// tint and the frame on the three weakest keys, and the chosen stage's bests.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/scenes.h"
#include "battle/records.h"
#include "battle/state.h"
#include "menus/title.h"
#include "menus/title_records.h"
#include "platform/platform.h"
#include "platform/recording.h"

namespace {

// Letter indices counted from A, the same indexing as records.letters and the char('A' + letter)
// labels on failure messages.
enum : int32_t { A = 0, D = 3, E = 4, Q = 16, S = 18, W = 22 };

class TitleRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // The recording layer is reset before start-up, and the log is cleared afterwards so that
        // start-up's drawing never counts as title output.
        rec_reset(1);
        ASSERT_EQ(app_startup(), 0);
        rec_clear_log();
    }
    // Records live in a global, so each test resets them; otherwise one test's presses and bests
    // would tint or fill the next test's title.
    void TearDown() override { records_reset(); }
    void title_frame() {
        // Clearing first means every event inspected afterwards came from this one title frame.
        rec_clear_log();
        scene_frame(SCENE_TITLE);
    }
    std::vector<RecEvent> events(int32_t kind) {
        std::vector<RecEvent> out;
        for (int32_t i = 0; i < rec_log.count; i++)
            if (rec_log.events[i].kind == kind) out.push_back(rec_log.events[i]);
        return out;
    }
    bool text_drawn(const char* text) {
        for (const RecEvent& e : events(REC_TEXT))
            if (std::strcmp(e.text, text) == 0) return true;
        return false;
    }
    // Filled rectangles of one colour with their top-left corner at (x, y).
    int32_t rects_at(int32_t x, int32_t y, uint32_t colour, int32_t filled) {
        int32_t n = 0;
        for (const RecEvent& e : events(REC_RECT))
            n += e.x1 == x && e.y1 == y && e.colour == colour && e.filled == filled;
        return n;
    }
};

TEST_F(TitleRecords, WithoutRecordsTheTitleDrawsNothingMore) {
    title_frame();
    EXPECT_TRUE(events(REC_RECT).empty());
    EXPECT_TRUE(events(REC_TEXT).empty());
    // One press short of TINT_MIN_PRESSES still draws nothing, even with five misses.
    records.letters[Q] = {TINT_MIN_PRESSES - 1, 5, 0};  // too few presses to tell
    title_frame();
    EXPECT_TRUE(events(REC_RECT).empty());
    EXPECT_TRUE(events(REC_TEXT).empty());
}

TEST_F(TitleRecords, KeysAreTintedByAccuracyAndTheThreeWeakestFramed) {
    struct Case {
        int32_t letter;
        int64_t presses, misses, strike_ms;
        int32_t x, y;             // the guide key's corner
        int32_t step;             // -1: no tint
        bool weakest;
    };
    // Accuracy is (presses - misses) / presses, e.g. E at 100 presses with 8 misses is 92 %; the
    // step rises as accuracy falls. S has no tint because it has too few presses, so it is also
    // not a candidate for the weakest three. That leaves W, E and A.
    const Case cases[] = {
        {Q, 100, 0, 9000, 200, 344, 0, false},   // 100 %
        {D, 100, 1, 9000, 260, 368, 0, false},   // 99 %
        {W, 100, 3, 9000, 224, 344, 1, true},    // 97 %
        {E, 100, 8, 9000, 248, 344, 2, true},    // 92 %
        {A, 100, 20, 9000, 212, 368, 3, true},   // 80 %
        {S, 9, 9, 0, 236, 368, -1, false},       // too few presses
    };
    for (const Case& c : cases) records.letters[c.letter] = {c.presses, c.misses, c.strike_ms};
    // The scale's four colours, from step 0 (most accurate) to step 3.
    const uint32_t steps[4] = {gfx_colour(0, 114, 178), gfx_colour(86, 180, 233),
                               gfx_colour(230, 159, 0), gfx_colour(213, 94, 0)};
    title_frame();
    for (const Case& c : cases) {
        int32_t bars = 0;
        // The bar sits at (2, 19) from the key's corner. Summing over all four colours checks that
        // exactly one bar exists in any colour; the next check pins which colour it is.
        for (int32_t s = 0; s < 4; s++) bars += rects_at(c.x + 2, c.y + 19, steps[s], 1);
        EXPECT_EQ(bars, c.step < 0 ? 0 : 1) << char('A' + c.letter);
        if (c.step >= 0) {
            EXPECT_EQ(rects_at(c.x + 2, c.y + 19, steps[c.step], 1), 1) << char('A' + c.letter);
        }
        // The weakest frame is an unfilled white rectangle one pixel outside the key's corner.
        EXPECT_EQ(rects_at(c.x - 1, c.y - 1, gfx_colour(255, 255, 255), 0), c.weakest ? 1 : 0)
            << char('A' + c.letter);
        EXPECT_EQ(letter_is_weakest(c.letter), c.weakest) << char('A' + c.letter);
    }
    EXPECT_TRUE(text_drawn("KEY ACCURACY")) << "the scale's legend";
}

TEST_F(TitleRecords, AmongEquallyAccurateKeysTheSlowerIsWeaker) {
    const int32_t letters[] = {Q, W, E, A};
    // All four keys are at 90 % accuracy with strike times of 1000 to 4000 ms, so only the time
    // separates them, and Q, the quickest, falls outside the weakest three.
    for (int32_t i = 0; i < 4; i++) records.letters[letters[i]] = {100, 10, 1000 * (i + 1)};
    EXPECT_FALSE(letter_is_weakest(Q)) << "the quickest of four equals";
    for (int32_t l : {W, E, A}) EXPECT_TRUE(letter_is_weakest(l));
    // D would be the fifth key, but with no misses it never counts as weak.
    records.letters[D] = {50, 0, 0};
    EXPECT_FALSE(letter_is_weakest(D)) << "never missed: not weak";
}

TEST_F(TitleRecords, TheChosenStagesBestsInTheChosenMode) {
    // The figures traced to their text: 83456 ms gives 1:23.4 (tenths, cut short); 1713 gives
    // 171/min; 952 gives 95.2%.
    records.best[MODE_NORMAL][1] = {83456, 1713, 952};
    // title_stage 0 is stage 1, whose slot is empty. The best above is stored at index 1 and only
    // appears once title_stage is 1.
    title_stage = 0;
    session.mode = MODE_NORMAL;
    title_frame();
    EXPECT_TRUE(events(REC_TEXT).empty()) << "stage 1 has no bests";
    title_stage = 1;
    title_frame();
    EXPECT_TRUE(text_drawn("STAGE BESTS"));
    EXPECT_TRUE(text_drawn("TIME  1:23.4"));
    EXPECT_TRUE(text_drawn("SPEED 171/min"));
    EXPECT_TRUE(text_drawn("ACC.  95.2%"));
    for (const RecEvent& e : events(REC_TEXT)) {
        // Right of the keyboard guide, clear of the Esc prompt at (576, 408); text is 14 high.
        EXPECT_GE(e.x1, 444);
        EXPECT_LE(e.y1 + 14, 408);
    }
    session.mode = MODE_PRACTICE;
    title_frame();
    EXPECT_TRUE(events(REC_TEXT).empty()) << "practice has its own bests";
}

// The largest bests the records file holds, and ordinary ones: every line stays inside the dark
// box (the font is 12 pixels a character), and the box on the screen.
TEST_F(TitleRecords, EveryBestTheFileCanHoldFitsTheBox) {
    const struct {
        StageBest best;
        const char* time;
        const char* speed;
    } cases[] = {
        {{2147483647, 999999, 1000}, "TIME  596:31:23", "SPEED 99999/min"},
        {{3599999, 99994, 1}, "TIME  59:59.9", "SPEED 9999/min"},
        {{3600000, 1713, 952}, "TIME  1:00:00", "SPEED 171/min"},
    };
    title_stage = 0;
    session.mode = MODE_NORMAL;
    for (const auto& c : cases) {
        records.best[MODE_NORMAL][0] = c.best;
        title_frame();
        EXPECT_TRUE(text_drawn(c.time)) << c.time;
        EXPECT_TRUE(text_drawn(c.speed)) << c.speed;
        const std::vector<RecEvent> boxes = events(REC_RECT);
        // The dark box is the only rectangle drawn, so its right edge bounds every line of text.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_LE(boxes[0].x2, 640);
        for (const RecEvent& e : events(REC_TEXT))
            EXPECT_LE(e.x1 + 12 * int32_t(std::strlen(e.text)), boxes[0].x2) << e.text;
    }
}

}  // namespace
