// The typing panel over the top right of the end-of-round screens, between the Next and Retry
// prompts and the message band: text on a dark translucent box, costly letters as key caps.
#include "battle/typing_panel.h"

#include <cstdio>
#include <cstring>

#include "assets/images.h"
#include "battle/records.h"
#include "battle/state.h"
#include "battle/training_play.h"
#include "battle/typing_stats.h"
#include "platform/platform.h"

namespace {

constexpr int32_t PANEL_LEFT = 224;
constexpr int32_t PANEL_RIGHT = 632;
constexpr int32_t PANEL_TOP = 22;
constexpr int32_t PAD = 8;
constexpr int32_t LINE = 18;         // the text is 14 pixels high
constexpr int32_t KEY_LINE = 26;     // a row of 24-pixel key caps
constexpr int32_t VALUE_X = PANEL_LEFT + PAD + 10 * 12;  // values line up after the labels
constexpr int32_t BEST_X = PANEL_LEFT + PAD + 20 * 12;
constexpr int32_t BOX_ALPHA = 176;

uint32_t label_colour() { return gfx_colour(176, 196, 230); }
uint32_t value_colour() { return gfx_colour(255, 255, 255); }
uint32_t best_colour() { return gfx_colour(255, 214, 64); }

bool training_part_shown() { return session.mode == MODE_TRAINING && training.change_ready; }

int32_t panel_height(const TrySummary& s) {
    int32_t h = PAD + 2 * LINE + (s.costly_count > 0 ? KEY_LINE : 0);
    if (s.stage_end) h += 6 + 4 * LINE;
    if (training_part_shown()) h += KEY_LINE + LINE;
    return h + PAD - 2;
}

// "171/min  34 WPM" from tenths; "--" with no attack time.
void speed_text(int32_t speed_x10, char* out, int32_t cap) {
    if (speed_x10 < 0) {
        std::snprintf(out, size_t(cap), "--");
        return;
    }
    std::snprintf(out, size_t(cap), "%d/min  %d WPM", (speed_x10 + 5) / 10,
                  (words_per_minute_x10(speed_x10) + 5) / 10);
}

void accuracy_text(int32_t accuracy_x10, char* out, int32_t cap) {
    if (accuracy_x10 < 0)
        std::snprintf(out, size_t(cap), "--");
    else
        std::snprintf(out, size_t(cap), "%d.%d%%", accuracy_x10 / 10, accuracy_x10 % 10);
}

// The personal best beside a stage figure: called out when beaten, else shown for comparison.
void best_text(bool beaten, bool had_best, const char* best, int32_t y) {
    if (beaten)
        gfx_text(BEST_X, y, best_colour(), "NEW BEST!");
    else if (had_best)
        gfx_text(BEST_X, y, label_colour(), "BEST %s", best);
}

void draw_stage_part(const TrySummary& s, int32_t y) {
    const int32_t x = PANEL_LEFT + PAD;
    // Bests at another pace than the game's own are kept apart, and say so.
    const PaceRule& pace = pace_in_force();
    const bool own_pace = &pace == &paces[PACE_NORMAL];
    gfx_text(x, y, best_colour(), "STAGE %d %s CLEARED%s%s", current_stage(),
             session.mode == MODE_NORMAL ? "NORMAL" : "PRACTICE", own_pace ? "" : " ",
             own_pace ? "" : pace.shown);
    y += LINE;

    char value[32], best[32];
    format_clear_time(s.stage_ms, value, sizeof value);
    format_clear_time(s.best_ms, best, sizeof best);
    gfx_text(x, y, label_colour(), "TIME");
    gfx_text(VALUE_X, y, value_colour(), "%s", value);
    best_text(s.new_best_time, s.best_ms > 0, best, y);
    y += LINE;

    std::snprintf(value, sizeof value, "%d/min", (s.stage_speed_x10 + 5) / 10);
    std::snprintf(best, sizeof best, "%d", (s.best_speed_x10 + 5) / 10);
    gfx_text(x, y, label_colour(), "SPEED");
    gfx_text(VALUE_X, y, value_colour(), "%s", s.stage_speed_x10 < 0 ? "--" : value);
    best_text(s.new_best_speed, s.best_speed_x10 > 0, best, y);
    y += LINE;

    accuracy_text(s.stage_accuracy_x10, value, sizeof value);
    accuracy_text(s.best_accuracy_x10, best, sizeof best);
    gfx_text(x, y, label_colour(), "ACCURACY");
    gfx_text(VALUE_X, y, value_colour(), "%s", value);
    best_text(s.new_best_accuracy, s.best_accuracy_x10 > 0, best, y);
}

// What training made of the round: the focus letter, a letter just unlocked, and the target.
void draw_training_part(int32_t y) {
    const int32_t x = PANEL_LEFT + PAD;
    const TrainingChange& c = training.change;
    gfx_text(x, y + 6, label_colour(), "FOCUS");
    if (c.focus >= 0) gfx_draw(VALUE_X, y + 1, key_icons[c.focus], 1);
    if (c.unlocked >= 0) {
        gfx_text(VALUE_X + 40, y + 6, best_colour(), "NEW LETTER");
        gfx_draw(VALUE_X + 40 + 11 * 12, y + 1, key_icons[c.unlocked], 1);
    } else if (c.focus >= 0 && c.focus != c.focus_before && c.focus_before >= 0) {
        gfx_text(VALUE_X + 40, y + 6, value_colour(), "was");
        gfx_draw(VALUE_X + 40 + 4 * 12, y + 1, key_icons[c.focus_before], 1);
    }
    y += KEY_LINE;
    const Lesson* lesson = training_lesson();
    const LessonProgress* p =
        lesson ? training_progress(&records.training, lesson->key, player_choices.pace, false) : nullptr;
    gfx_text(x, y, label_colour(), "TARGET");
    if (p && lesson)
        gfx_text(VALUE_X, y, value_colour(), "%d WPM  %d/%d letters", int(player_choices.target_wpm),
                 int(std::strlen(p->unlocked)), int(std::strlen(lesson->order)));
    else
        gfx_text(VALUE_X, y, value_colour(), "%d WPM", int(player_choices.target_wpm));
}

}  // namespace

void format_clear_time(int32_t ms, char* out, int32_t cap) {
    if (ms < 0) ms = 0;
    const int32_t tenths = ms / 100;
    std::snprintf(out, size_t(cap), "%d:%02d.%d", tenths / 600, tenths / 10 % 60, tenths % 10);
}

void draw_typing_panel() {
    const TrySummary& s = try_summary;
    if (!s.ready) return;

    gfx_blend(1, BOX_ALPHA);
    gfx_rect(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_TOP + panel_height(s), gfx_colour(8, 10, 24), 1);
    gfx_blend(0, 0);

    const int32_t x = PANEL_LEFT + PAD;
    int32_t y = PANEL_TOP + PAD;
    char text[32];
    speed_text(s.speed_x10, text, sizeof text);
    gfx_text(x, y, label_colour(), "SPEED");
    gfx_text(VALUE_X, y, value_colour(), "%s", text);
    y += LINE;
    accuracy_text(s.accuracy_x10, text, sizeof text);
    gfx_text(x, y, label_colour(), "ACCURACY");
    gfx_text(VALUE_X, y, value_colour(), "%s", text);
    y += LINE;
    if (s.costly_count > 0) {
        gfx_text(x, y + 6, label_colour(), "PRACTISE");
        for (int32_t i = 0; i < s.costly_count; i++)
            gfx_draw(VALUE_X + 28 * i, y + 1, key_icons[s.costly[i]], 1);
        y += KEY_LINE;
    }
    if (training_part_shown()) {
        draw_training_part(y);
        y += KEY_LINE + LINE;
    }
    if (s.stage_end) draw_stage_part(s, y + 6);
}
