// The training screen: a list of lessons to choose with Up and Down, the chosen one's letters
// (unlocked bright, locked dimmed, the focus framed), the pace (P), the target speed (Left and
// Right), and every lesson file that could not be used with its reason. Space starts.
#include "menus/training_screen.h"

#include <cstdio>
#include <cstring>

#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/keys.h"
#include "battle/records.h"
#include "battle/training_play.h"
#include "menus/menu_parts.h"
#include "platform/platform.h"

namespace {

constexpr int32_t LEFT = 20;
constexpr int32_t LINE = 18;
constexpr int32_t LIST_TOP = 44;
constexpr int32_t LIST_ROWS = 7;
// Rows stack from these values: CAPS_TOP is 44 + 7 * 18 + 8 = 178, INFO_TOP 210 and SKIPPED_TOP
// 290.
constexpr int32_t CAPS_TOP = LIST_TOP + LIST_ROWS * LINE + 8;
constexpr int32_t CAP = 24;
constexpr int32_t INFO_TOP = CAPS_TOP + CAP + 8;
// Four lines of room: the LETTERS line and the three of draw_choices.
constexpr int32_t SKIPPED_TOP = INFO_TOP + 4 * LINE + 8;
constexpr int32_t BOX_BOTTOM = 406;          // above the Esc prompt
constexpr int32_t TEXT_COLUMNS = 50;         // 12 pixels a character
// Values start nine character widths in, at x 128, clear of labels such as TARGET.
constexpr int32_t VALUE_X = LEFT + 9 * 12;

uint32_t label_colour() { return gfx_colour(176, 196, 230); }
uint32_t value_colour() { return gfx_colour(255, 255, 255); }
uint32_t title_colour() { return gfx_colour(255, 214, 64); }
uint32_t warn_colour() { return gfx_colour(255, 150, 110); }

// A pace out of range falls back to PACE_NORMAL, because the result indexes the per-pace letter
// averages in the records.
int32_t pace_index() {
    return player_choices.pace >= 0 && player_choices.pace < PACE_COUNT ? player_choices.pace
                                                                         : int32_t(PACE_NORMAL);
}

// The lessons, a window of rows around the cursor; each with its letters unlocked at this pace.
void draw_lessons() {
    const int32_t count = lesson_list.count;
    int32_t first = training.cursor - LIST_ROWS / 2;
    // The window centres the cursor, is pulled back so the last row stays filled, then is clamped
    // to 0 for short lists: with 10 lessons and the cursor on 9, first goes 6 then 3 and rows 3..9
    // show; with 4 lessons it ends at 0.
    if (first > count - LIST_ROWS) first = count - LIST_ROWS;
    if (first < 0) first = 0;
    for (int32_t row = 0; row < LIST_ROWS && first + row < count; row++) {
        const int32_t i = first + row;
        const Lesson& lesson = lesson_list.lessons[i];
        const int32_t y = LIST_TOP + row * LINE;
        const bool chosen = i == training.cursor;
        if (chosen) {
            gfx_blend(1, 96);
            gfx_rect(LEFT - 6, y - 2, 620, y + 16, gfx_colour(255, 214, 64), 1);
            gfx_blend(0, 0);
        }
        const LessonProgress p = training_progress_now(lesson);
        gfx_text(LEFT, y, chosen ? title_colour() : value_colour(), "%s %s", chosen ? ">" : " ",
                 lesson.name);
        // Unlocked over total letters, 28 characters in; a lesson whose shipped flag is false adds
        // "yours".
        gfx_text(LEFT + 28 * 12, y, label_colour(), "%2d/%-2d %s", int(std::strlen(p.unlocked)),
                 int(std::strlen(lesson.order)), lesson.shipped ? "" : "yours");
    }
    if (count == 0) gfx_text(LEFT, LIST_TOP, warn_colour(), "No lesson could be read.");
}

// The chosen lesson's letters in their order: unlocked bright, locked dimmed, the focus framed.
void draw_letters(const Lesson& lesson) {
    const LessonProgress p = training_progress_now(lesson);
    const LetterAverage* averages = records.training.average[pace_index()];
    // The focus comes from this pace's letter averages and the target speed; when it is negative
    // the info line shows '-'.
    const int32_t focus = progress_focus(p, averages, player_choices.target_wpm);
    int32_t x = LEFT - 12;
    for (const char* c = lesson.order; *c; c++, x += CAP) {
        // The order's characters are taken as capitals, each picking its key icon by its distance
        // from 'A'.
        const int32_t letter = *c - 'A';
        gfx_draw(x, CAPS_TOP, key_icons[letter], 1);
        // Locked letters are darkened with half-transparent black; only an unlocked letter can get
        // the focus frame, whose two nested outlines make a two-pixel border.
        if (!letters_hold(p.unlocked, letter)) {
            gfx_blend(1, 150);
            gfx_rect(x, CAPS_TOP, x + CAP, CAPS_TOP + CAP, gfx_colour(0, 0, 0), 1);
            gfx_blend(0, 0);
        } else if (letter == focus) {
            gfx_rect(x - 2, CAPS_TOP - 2, x + CAP + 2, CAPS_TOP + CAP + 2, title_colour(), 0);
            gfx_rect(x - 1, CAPS_TOP - 1, x + CAP + 1, CAPS_TOP + CAP + 1, title_colour(), 0);
        }
    }
    const char focus_text[2] = {focus >= 0 ? char('A' + focus) : '-', 0};
    gfx_text(LEFT, INFO_TOP, label_colour(), "LETTERS");
    gfx_text(VALUE_X, INFO_TOP, value_colour(), "%d of %d unlocked   focus %s",
             int(std::strlen(p.unlocked)), int(std::strlen(lesson.order)), focus_text);
}

void draw_choices() {
    int32_t y = INFO_TOP + LINE;
    gfx_text(LEFT, y, label_colour(), "PACE");
    gfx_text(VALUE_X, y, value_colour(), "%-8s P: change", pace_rule(player_choices.pace).shown);
    y += LINE;
    gfx_text(LEFT, y, label_colour(), "TARGET");
    gfx_text(VALUE_X, y, value_colour(), "%d WPM   Left/Right: change", int(player_choices.target_wpm));
    y += LINE;
    gfx_text(LEFT, y, title_colour(), "Up/Down: lesson   Space: start");
}

// One line of a long text cut at a blank so it fits the columns; returns where the next starts.
const char* draw_wrapped_line(int32_t x, int32_t y, uint32_t colour, const char* text, int32_t columns) {
    int32_t n = int32_t(std::strlen(text));
    if (n > columns) {
        // Backs up from the limit to a blank, but not below half the columns; with no blank there
        // the cut falls at the limit. With 50 columns, 60 characters and a blank at 45 print 45,
        // while a blank only at 20 gives a hard cut at 50.
        n = columns;
        while (n > columns / 2 && text[n] != ' ') n--;
        if (text[n] != ' ') n = columns;
    }
    gfx_text(x, y, colour, "%.*s", int(n), text);
    // Blanks at the cut are skipped so the next line never starts with one.
    text += n;
    while (*text == ' ') text++;
    return text;
}

// Every file that is not a usable lesson, with its reason, as far as the box has room.
void draw_skipped() {
    // skipped_more counts files beyond those kept in the skipped array, so they only add to the
    // totals.
    const int32_t total = lesson_list.skipped_count + lesson_list.skipped_more;
    if (total == 0) return;
    int32_t y = SKIPPED_TOP;
    gfx_text(LEFT, y, warn_colour(), "%d file%s skipped:", int(total), total == 1 ? "" : "s");
    y += LINE;
    int32_t shown = 0;
    for (; shown < lesson_list.skipped_count; shown++) {
        const SkippedLesson& s = lesson_list.skipped[shown];
        char line[LESSON_FILE_SHOWN_MAX + LESSON_REASON_MAX + 4];
        std::snprintf(line, sizeof line, "%s %s", s.file, s.reason);
        // An entry takes the lines it needs; one that no longer fits waits for the count below.
        const int32_t lines = int32_t(std::strlen(line) + TEXT_COLUMNS - 1) / TEXT_COLUMNS;
        // The extra line is kept free for the closing count: an entry of 70 characters, estimated
        // at two lines, needs 48 pixels above BOX_BOTTOM.
        if (y + (lines + 1) * 16 > BOX_BOTTOM) break;
        const char* rest = draw_wrapped_line(LEFT, y, value_colour(), line, TEXT_COLUMNS);
        y += 16;
        while (*rest) {
            // Continuation lines are indented two characters, so they wrap two columns sooner.
            rest = draw_wrapped_line(LEFT + 24, y, label_colour(), rest, TEXT_COLUMNS - 2);
            y += 16;
        }
    }
    if (shown < total)
        gfx_text(LEFT, y, label_colour(), "and %d more: see the warnings", int(total - shown));
}

}  // namespace

void training_screen_step() {
    const int32_t count = lesson_list.count;
    // The cursor is put back in range every frame, to 0 when the list is empty or has shrunk under
    // it.
    if (training.cursor < 0 || training.cursor >= count) training.cursor = 0;
    // Down and Up in the same frame play one sound and cancel out.
    if (count > 0 && (key_pressed(KEY_DOWN) || key_pressed(KEY_UP))) {
        play_slot(SE_SLASH);
        if (key_pressed(KEY_DOWN)) step_wrapped(training.cursor, +1, count);
        if (key_pressed(KEY_UP)) step_wrapped(training.cursor, -1, count);
    }
    const TrainingRules& r = training_rules;
    // A step that would pass the limit is refused rather than clamped: with a step of 5 and a
    // maximum of 100, 98 stays 98.
    if (key_pressed(KEY_RIGHT) && player_choices.target_wpm + r.target_wpm_step <= r.target_wpm_max) {
        play_slot(SE_SLASH);
        player_choices.target_wpm += r.target_wpm_step;
    }
    if (key_pressed(KEY_LEFT) && player_choices.target_wpm - r.target_wpm_step >= r.target_wpm_min) {
        play_slot(SE_SLASH);
        player_choices.target_wpm -= r.target_wpm_step;
    }
    if (key_pressed(KEY_P)) {
        play_slot(SE_SLASH);
        player_choices.pace = pace_after(player_choices.pace);
    }
    // count > 0 together with the reset above keeps the index into the lessons valid.
    if (count > 0 && (key_pressed(KEY_SPACE) || key_pressed(KEY_RETURN))) {
        play_slot(SE_LIGHTNING);
        // The whole lesson field is copied, so the chosen key is in the player's choices before
        // training_start runs.
        std::memcpy(player_choices.lesson, lesson_list.lessons[training.cursor].key,
                    sizeof player_choices.lesson);
        training_start();
    }
}

void training_screen_draw() {
    gfx_draw(0, 0, backgrounds[BACKGROUND_TITLE], 0);
    // A dark panel at alpha 200 over the title background holds every line of the screen.
    gfx_blend(1, 200);
    gfx_rect(8, 8, 632, BOX_BOTTOM, gfx_colour(8, 10, 24), 1);
    gfx_blend(0, 0);
    gfx_text(LEFT, 16, title_colour(), "TRAINING");
    gfx_text(LEFT + 10 * 12, 16, label_colour(), "letters a few at a time, weak ones often");
    draw_lessons();
    // Checked here as well, because drawing comes before training_screen_step in a frame and the
    // cursor may not yet be back in range.
    if (training.cursor >= 0 && training.cursor < lesson_list.count)
        draw_letters(lesson_list.lessons[training.cursor]);
    draw_choices();
    draw_skipped();
}
