// The title's view of the records: the stage's bests, and the keyboard guide tinted by accuracy
// on a blue-to-orange scale that colour-blind players can tell apart, with a frame on the three
// weakest keys.
#include "menus/title_records.h"

#include <cstdio>

#include "battle/records.h"
#include "battle/state.h"
#include "battle/typing_panel.h"
#include "menus/title.h"
#include "platform/platform.h"

namespace {

struct TintStep {
    int32_t from_x10;  // lowest accuracy of the step, tenths of a percent
    int32_t r, g, b;
    const char* label;
};
// Blue for sure keys through sky blue and orange to vermilion for weak ones.
const TintStep TINT_STEPS[4] = {
    {980, 0, 114, 178, "98+"},
    {950, 86, 180, 233, "95+"},
    {900, 230, 159, 0, "90+"},
    {0, 213, 94, 0, "<90"},
};

constexpr int32_t KEY = GUIDE_KEY_SIZE;
constexpr int32_t WEAK_MARKS = 3;
constexpr int32_t BESTS_X = 452;
constexpr int32_t BESTS_Y = 344;
constexpr int32_t LEGEND_X = 16;
constexpr int32_t LEGEND_Y = 344;

uint32_t step_colour(int32_t step) {
    const TintStep& s = TINT_STEPS[step];
    return gfx_colour(s.r, s.g, s.b);
}

int32_t tinted_accuracy(int32_t letter) {
    const LetterRecord& l = records.letters[letter];
    if (l.presses < TINT_MIN_PRESSES) return -1;
    return letter_accuracy_x10(l);
}

// Slower letters are weaker among equals: mean time to strike, ms.
int64_t mean_strike_ms(int32_t letter) {
    const LetterRecord& l = records.letters[letter];
    const int64_t strikes = l.presses - l.misses;
    return strikes > 0 ? l.strike_ms / strikes : 0;
}

bool weaker(int32_t a, int32_t b) {
    const int32_t acc_a = tinted_accuracy(a), acc_b = tinted_accuracy(b);
    if (acc_a != acc_b) return acc_a < acc_b;
    return mean_strike_ms(a) > mean_strike_ms(b);
}

bool any_tint() {
    for (int32_t l = 0; l < RECORD_LETTERS; l++)
        if (tinted_accuracy(l) >= 0) return true;
    return false;
}

void dark_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    gfx_blend(1, 160);
    gfx_rect(x1, y1, x2, y2, gfx_colour(8, 10, 24), 1);
    gfx_blend(0, 0);
}

}  // namespace

int32_t tint_step(int32_t accuracy_x10) {
    if (accuracy_x10 < 0) return -1;
    for (int32_t s = 0; s < 4; s++)
        if (accuracy_x10 >= TINT_STEPS[s].from_x10) return s;
    return 3;
}

bool letter_is_weakest(int32_t letter) {
    if (letter < 0 || letter >= RECORD_LETTERS) return false;
    const int32_t acc = tinted_accuracy(letter);
    if (acc < 0 || acc >= 1000) return false;  // a letter never missed is not weak
    int32_t weaker_count = 0;
    for (int32_t l = 0; l < RECORD_LETTERS; l++) {
        if (l == letter || tinted_accuracy(l) < 0) continue;
        if (weaker(l, letter) || (!weaker(letter, l) && l < letter)) weaker_count += 1;
    }
    return weaker_count < WEAK_MARKS;
}

void title_tint_key(int32_t x, int32_t y, int32_t letter) {
    if (letter < 0 || letter >= RECORD_LETTERS) return;
    const int32_t step = tint_step(tinted_accuracy(letter));
    if (step < 0) return;
    // A bar along the cap's lower edge keeps the letter and the stage mark readable.
    gfx_rect(x + 2, y + KEY - 5, x + KEY - 2, y + KEY - 1, step_colour(step), 1);
    if (letter_is_weakest(letter)) {
        gfx_rect(x - 1, y - 1, x + KEY + 1, y + KEY + 1, gfx_colour(255, 255, 255), 0);
        gfx_rect(x, y, x + KEY, y + KEY, gfx_colour(0, 0, 0), 0);
    }
}

void title_tint_legend() {
    if (!any_tint()) return;
    dark_box(LEGEND_X - 4, LEGEND_Y - 4, LEGEND_X + 148, LEGEND_Y + 66);
    gfx_text(LEGEND_X, LEGEND_Y, gfx_colour(255, 255, 255), "KEY ACCURACY");
    for (int32_t s = 0; s < 4; s++) {
        const int32_t x = LEGEND_X + 72 * (s % 2);
        const int32_t y = LEGEND_Y + 17 + 16 * (s / 2);
        gfx_rect(x, y + 5, x + 16, y + 10, step_colour(s), 1);
        gfx_text(x + 20, y, gfx_colour(255, 255, 255), "%s", TINT_STEPS[s].label);
    }
    const int32_t y = LEGEND_Y + 49;
    gfx_rect(LEGEND_X - 1, y - 1, LEGEND_X + 17, y + 13, gfx_colour(255, 255, 255), 0);
    gfx_rect(LEGEND_X, y, LEGEND_X + 16, y + 12, gfx_colour(0, 0, 0), 0);
    gfx_text(LEGEND_X + 20, y, gfx_colour(255, 255, 255), "WEAKEST");
}

void title_draw_bests() {
    const StageBest b = records_stage_best(session.mode, title_stage + 1);
    if (b.clear_ms == 0 && b.speed_x10 == 0 && b.accuracy_x10 == 0) return;
    // Every best the records file can hold fits the box, 15 characters wide: a time of an hour
    // or more is shown as h:mm:ss (at most 596:31:23), a speed as at most 99999/min.
    char time[16];
    if (b.clear_ms < 3600000) {
        format_clear_time(b.clear_ms, time, sizeof time);
    } else {
        const int32_t s = b.clear_ms / 1000;
        std::snprintf(time, sizeof time, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    }
    const int32_t speed = (b.speed_x10 + 5) / 10;
    dark_box(BESTS_X - 4, BESTS_Y - 4, BESTS_X + 184, BESTS_Y + 64);
    gfx_text(BESTS_X, BESTS_Y, gfx_colour(255, 214, 64), "STAGE BESTS");
    gfx_text(BESTS_X, BESTS_Y + 16, gfx_colour(255, 255, 255), "TIME  %s", time);
    gfx_text(BESTS_X, BESTS_Y + 32, gfx_colour(255, 255, 255), "SPEED %d/min",
             speed < 99999 ? speed : 99999);
    gfx_text(BESTS_X, BESTS_Y + 48, gfx_colour(255, 255, 255), "ACC.  %d.%d%%",
             b.accuracy_x10 / 10, b.accuracy_x10 % 10);
}
