// Training, a mode beside normal and practice: letters unlock a few at a time in touch-typing
// order, each letter's confidence comes from moving averages of its time to strike and its
// accuracy, and the rings draw the weakest unlocked letter (the focus) markedly more often, the
// others by how weak they are, all with the game's own random numbers.
#pragma once
#include <cstdint>

#include "battle/pace.h"
#include "battle/stages.h"
#include "battle/typing_stats.h"

// The order letters unlock in: the home row from the index fingers outward, then the top row,
// then the bottom row, each row's index-finger stretch keys (G H, T Y, B N) last.
inline constexpr char TOUCH_TYPING_ORDER[] = "FJDKSLAGHRUEIWOQPTYVMCXZBN";

struct TrainingRules {
    int32_t target_wpm;                     // the target speed at first
    int32_t target_wpm_min, target_wpm_max;
    int32_t target_wpm_step;                // one press of Left or Right on the training screen
    int32_t start_letters;                  // unlocked when a lesson is first trained
    int32_t memory;                         // presses the old average counts as in a new one
    int32_t min_strikes;                    // strikes before a letter may count as mastered
    int32_t turn_ms;                        // a ring's turn after each strike, 3 frames
    int32_t weight_at_target;               // draw weight of a letter at the target speed
    int32_t weight_unknown;                 // ... of a letter with no confidence at all
    int32_t focus_factor;                   // the focus letter's weight is this times its own
};

// 35 WPM is the speed common typing tutors set as the goal of a touch-typing course; the
// game's own panel shows WPM at five keys a word, so the two read alike.
// The old average counts as 8 presses: a round of the short training battles gives a letter
// 2 to 15 strikes, so a letter the player has got better at comes down to its new speed within
// two or three rounds, while one lucky or unlucky strike moves its average by a ninth at most.
inline constexpr TrainingRules training_rules = {35, 10, 120, 5, 4, 8, 10, 50, 100, 400, 2};

// Capital letters as text, in their order (unlock order, or a lesson's order); 26 at most.
constexpr int32_t LETTER_TEXT_MAX = 28;
// A lesson's name in the records file: its file name, 24 characters at most.
constexpr int32_t LESSON_KEY_MAX = 28;

// The player's choices the settings file keeps: the pace of every mode (normal until another
// is picked), training's target speed and the lesson trained last ("" for none yet).
struct PlayerChoices {
    int32_t pace;
    int32_t target_wpm;
    char lesson[LESSON_KEY_MAX];
};
inline constexpr PlayerChoices PLAYER_CHOICES_AT_FIRST = {PACE_NORMAL, training_rules.target_wpm, ""};
extern PlayerChoices player_choices;
// Lessons whose progress the records file keeps, over every pace.
constexpr int32_t LESSON_PROGRESS_MAX = 96;

// One letter's moving averages at one pace. A new round's figures are averaged with the old,
// the old counting as `memory` presses, so recent play decides and improvement shows.
struct LetterAverage {
    int32_t strikes;       // strikes seen (held at a billion); 0 = no time known
    int32_t strike_ms;     // time to strike, averaged
    int32_t presses;       // presses seen; 0 = no accuracy known
    int32_t accuracy_x10;  // strikes per press, tenths of a percent, averaged
};

// How far a lesson has come at one pace.
struct LessonProgress {
    char lesson[LESSON_KEY_MAX];
    char unlocked[LETTER_TEXT_MAX];  // in the order they unlocked
    int32_t pace;
    int32_t focus;                   // the weakest unlocked letter 0..25, -1 for none
};

struct TrainingRecords {
    LetterAverage average[PACE_COUNT][LETTER_COUNT];
    LessonProgress progress[LESSON_PROGRESS_MAX];
    int32_t progress_count;
};

// One training round as it goes into the records: the lesson as it was played and the typing.
struct TrainingRound {
    char lesson[LESSON_KEY_MAX];
    char order[LETTER_TEXT_MAX];     // the lesson's unlock order
    int32_t start;                   // letters unlocked at first
    int32_t pace;
    int32_t target_wpm;
    LetterTally letters[LETTER_COUNT];
    LetterTally openings[LETTER_COUNT];  // of those, the attack phases' first strikes
};

// What a round changed, for the panel.
struct TrainingChange {
    int32_t unlocked;       // the letter that unlocked, -1 for none
    int32_t focus;          // the focus after the round, -1 for none
    int32_t focus_before;
    int32_t kept;           // 0 when the records had no room for the lesson's progress
};

// A letter's confidence in thousandths: the target's time a key over the letter's time a key,
// where a miss costs a whole keystroke (time / accuracy). 1000 is exactly the target; 0 with no
// strike yet.
int32_t letter_confidence(const LetterAverage& a, int32_t target_wpm);
// At or above the target, over enough strikes to trust it.
bool letter_mastered(const LetterAverage& a, int32_t target_wpm);
// One round's tally of a letter into its averages. The attack phases' first strikes (`openings`,
// presses that all struck) count for accuracy but not for time: their time holds the look for
// the ring as well as the letter.
void average_add(LetterAverage* a, const LetterTally& t, const LetterTally& openings);

// The lesson's progress at the pace; made (when `make` and there is room) if it is not there.
LessonProgress* training_progress(TrainingRecords* r, const char* lesson, int32_t pace, bool make);
// Brings a progress in line with its lesson: unlocked letters the lesson no longer has go, and
// the first `start` letters of the order are always unlocked.
void progress_settle(LessonProgress* p, const char* order, int32_t start);
// The weakest unlocked letter (lowest confidence; the earlier unlocked on a tie), -1 for none.
int32_t progress_focus(const LessonProgress& p, const LetterAverage* averages, int32_t target_wpm);
// Unlocks the next letter of the order when every unlocked letter is mastered. Returns it, or -1.
int32_t progress_unlock(LessonProgress* p, const char* order, const LetterAverage* averages,
                        int32_t target_wpm);
// A round into the records: the pace's averages, then the lesson's unlocking and focus.
void training_apply(TrainingRecords* r, const TrainingRound& round, TrainingChange* change);

// The draw of ring letters for one round: each unlocked letter with its cumulative weight.
struct LetterDraw {
    int32_t letter[LETTER_COUNT];
    int32_t upto[LETTER_COUNT];      // running total of the weights up to this letter
    int32_t count;
    int32_t focus;
};
// Draw weight of a letter by its confidence: weight_unknown down to weight_at_target.
int32_t weakness_weight(int32_t confidence);
void letter_draw_make(LetterDraw* d, const LessonProgress& p, const LetterAverage* averages,
                      int32_t target_wpm);
// One letter 0..25 drawn by rand_upto over the weights.
int32_t letter_draw(const LetterDraw& d);

// Letters and text: whether a text of capitals holds a letter 0..25.
bool letters_hold(const char* text, int32_t letter);
