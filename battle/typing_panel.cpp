// The typing panel over the top right of the end-of-round screens, between the Next and Retry
// prompts and the message band: the interface lettering on a solid framed board, costly letters
// as key caps; on a stage's last clear headed STAGE CLEAR, with the stage's totals and bests.
#include "battle/typing_panel.h"

#include <cstdio>

#include "assets/images.h"
#include "assets/lettering.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "battle/typing_stats.h"
#include "platform/platform.h"

namespace {

constexpr int32_t PANEL_LEFT = 224;
constexpr int32_t PANEL_RIGHT = 632;
constexpr int32_t PANEL_TOP = 22;
// A stage's last clear has more to say: the panel starts higher, and still ends above the band's
// cloth at y 186.
constexpr int32_t STAGE_END_TOP = 10;
constexpr int32_t PAD = 8;
constexpr int32_t LINE = 20;         // the lettering's capitals stand 14 pixels with their outline
constexpr int32_t KEY_LINE = 26;     // a row of 24-pixel key caps
constexpr int32_t PART_GAP = 8;      // between the round's lines and the stage's, a rule in it
constexpr int32_t TEXT_X = PANEL_LEFT + PAD;
constexpr int32_t VALUE_X = TEXT_X + 104;   // values line up after the longest label
constexpr int32_t BEST_X = VALUE_X + 150;   // bests after the widest value

int32_t panel_top(const TrySummary& s) { return s.stage_end ? STAGE_END_TOP : PANEL_TOP; }

int32_t panel_height(const TrySummary& s) {
    int32_t h = PAD + 2 * LINE + (s.costly_count > 0 ? KEY_LINE : 0);
    if (s.stage_end) h += LINE + PART_GAP + 3 * LINE;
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

void figure_line(int32_t y, const char* label, const char* value) {
    lettering_draw(TEXT_X, y, LETTERING_GOLD, label);
    lettering_draw(VALUE_X, y, LETTERING_WHITE, value);
}

// The personal best beside a stage figure: called out when beaten, else shown for comparison.
void best_text(bool beaten, bool had_best, const char* best, int32_t y) {
    if (beaten) {
        lettering_draw(BEST_X, y, LETTERING_GOLD, "NEW BEST!");
    } else if (had_best) {
        char text[40];
        std::snprintf(text, sizeof text, "BEST %s", best);
        lettering_draw(BEST_X, y, LETTERING_WHITE, text);
    }
}

void draw_stage_heading(int32_t y) {
    char text[40];
    std::snprintf(text, sizeof text, "STAGE %d %s", current_stage(),
                  session.mode == MODE_NORMAL ? "NORMAL" : "PRACTICE");
    lettering_draw(TEXT_X, y, LETTERING_GOLD, "STAGE CLEAR");
    lettering_draw(PANEL_RIGHT - PAD - lettering_width(text), y, LETTERING_WHITE, text);
}

// The stage's totals against the bests. A first clear had no best to beat: its TIME line says
// so once, rather than every line calling out a new best.
void draw_stage_part(const TrySummary& s, int32_t y) {
    const bool first_clear = s.best_ms <= 0;
    char value[32], best[32];
    format_clear_time(s.stage_ms, value, sizeof value);
    format_clear_time(s.best_ms, best, sizeof best);
    figure_line(y, "TIME", value);
    if (first_clear)
        lettering_draw(BEST_X, y, LETTERING_GOLD, "FIRST CLEAR");
    else
        best_text(s.new_best_time, true, best, y);
    y += LINE;

    std::snprintf(value, sizeof value, "%d/min", (s.stage_speed_x10 + 5) / 10);
    std::snprintf(best, sizeof best, "%d", (s.best_speed_x10 + 5) / 10);
    figure_line(y, "SPEED", s.stage_speed_x10 < 0 ? "--" : value);
    if (!first_clear) best_text(s.new_best_speed, s.best_speed_x10 > 0, best, y);
    y += LINE;

    accuracy_text(s.stage_accuracy_x10, value, sizeof value);
    accuracy_text(s.best_accuracy_x10, best, sizeof best);
    figure_line(y, "ACCURACY", value);
    if (!first_clear) best_text(s.new_best_accuracy, s.best_accuracy_x10 > 0, best, y);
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

    const int32_t top = panel_top(s);
    lettering_board(PANEL_LEFT, top, PANEL_RIGHT, top + panel_height(s));

    int32_t y = top + PAD;
    if (s.stage_end) {
        draw_stage_heading(y);
        y += LINE;
    }
    char text[32];
    speed_text(s.speed_x10, text, sizeof text);
    figure_line(y, "SPEED", text);
    y += LINE;
    accuracy_text(s.accuracy_x10, text, sizeof text);
    figure_line(y, "ACCURACY", text);
    y += LINE;
    if (s.costly_count > 0) {
        lettering_draw(TEXT_X, y + 4, LETTERING_GOLD, "PRACTISE");
        for (int32_t i = 0; i < s.costly_count; i++)
            gfx_draw(VALUE_X + 28 * i, y, key_icons[s.costly[i]], 1);
        y += KEY_LINE;
    }
    if (!s.stage_end) return;
    // A rule between the round's figures and the stage's.
    const int32_t rule_y = y + PART_GAP / 2 - 1;
    gfx_rect(TEXT_X, rule_y, PANEL_RIGHT - PAD, rule_y + 1, gfx_colour(120, 96, 52), 1);
    draw_stage_part(s, y + PART_GAP);
}
