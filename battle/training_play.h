// Training in play: the lesson chosen, the letters this round's rings draw, what the last round
// changed, and the hooks the round flow, the rings and the typing count call while the mode is
// MODE_TRAINING. Nothing here runs in normal or practice play.
#pragma once
#include <cstdint>

#include "battle/lessons.h"
#include "battle/state.h"
#include "battle/training.h"

// Training's rounds are the first practice stage's one-enemy lineups, in turn, round after round.
constexpr int32_t TRAINING_LINEUPS = 11;

struct TrainingPlay {
    int32_t cursor;             // the lesson the training screen points at, in lesson_list
    int32_t lesson;             // the lesson in training, in lesson_list
    GameMode title_mode;        // the title's mode, given back when the title shows again
    LessonProgress progress;    // the lesson's progress as this round began
    LetterDraw draw;            // the letters this round's rings draw, with their weights
    TrainingChange change;      // what the last round changed
    int32_t change_ready;       // 1 once a round of this training has ended
};

extern TrainingPlay training;
inline constexpr TrainingPlay TRAINING_AT_FIRST = {0, 0, MODE_NORMAL, {}, {}, {-1, -1, -1, 0}, 0};

// The lesson in training; null while there is none.
const Lesson* training_lesson();
// The lesson's progress at the pace in force, as the records have it (settled to the lesson).
LessonProgress training_progress_now(const Lesson& lesson);

// Title: remembers the title's mode and opens the training screen on the lesson trained last.
void training_open();
// Training screen: starts the lesson at the cursor.
void training_start();
// Round set-up: the lesson's progress and this round's draw.
void training_round_setup();
// A ring's new letter (0..25) in training.
int32_t training_ring_letter();
// A try has ended: its typing goes into the averages and the lesson's progress.
void training_try_ended(const TypingTally& t);
