// Training in play: opening the training screen, starting a lesson, each round's letters drawn
// from the lesson's progress, and each try's typing kept in the records.
#include "battle/training_play.h"

#include <cstring>

#include "battle/records.h"
#include "platform/platform.h"

TrainingPlay training = TRAINING_AT_FIRST;

const Lesson* training_lesson() {
    if (training.lesson < 0 || training.lesson >= lesson_list.count) return nullptr;
    return &lesson_list.lessons[training.lesson];
}

// Works on a copy, and `make` is false, so the records are never changed here. A lesson never
// trained at this pace starts from a zeroed progress, and settling then unlocks its first `start`
// letters.
LessonProgress training_progress_now(const Lesson& lesson) {
    LessonProgress p{};
    const LessonProgress* kept =
        training_progress(&records.training, lesson.key, player_choices.pace, false);
    if (kept) p = *kept;
    progress_settle(&p, lesson.order, lesson.start);
    return p;
}

void training_open() {
    // Reopening the screen while already in training keeps the title mode saved before, so
    // MODE_TRAINING is never stored as the title's mode.
    training.title_mode = session.mode == MODE_TRAINING ? training.title_mode : session.mode;
    const int32_t last = lesson_find(lesson_list, player_choices.lesson);
    // When the last lesson isn't in the list, lesson_find's negative result puts the cursor on the
    // first lesson.
    training.cursor = last >= 0 ? last : 0;
    scene_change(SCENE_TRAINING);
}

void training_start() {
    if (training.cursor < 0 || training.cursor >= lesson_list.count) return;
    training.lesson = training.cursor;
    // Until a round of this training ends, change_ready stays 0 and the change holds no letters.
    training.change = TrainingChange{-1, -1, -1, 0};
    training.change_ready = 0;
    session.mode = MODE_TRAINING;
    session.practice_round = 0;
    session.round_number = 0;
    session.retry_count = 0;
    scene_change(SCENE_ROUND_SETUP);
}

void training_round_setup() {
    const Lesson* lesson = training_lesson();
    if (!lesson) return;
    training.progress = training_progress_now(*lesson);
    // The pace indexes the averages array, so a pace outside 0..PACE_COUNT-1 falls back to normal.
    const int32_t pace = player_choices.pace >= 0 && player_choices.pace < PACE_COUNT
                             ? player_choices.pace
                             : int32_t(PACE_NORMAL);
    letter_draw_make(&training.draw, training.progress, records.training.average[pace],
                     player_choices.target_wpm);
}

int32_t training_ring_letter() { return letter_draw(training.draw); }

void training_try_ended(const TypingTally& t) {
    const Lesson* lesson = training_lesson();
    if (!lesson) return;
    TrainingRound round{};
    std::memcpy(round.lesson, lesson->key, sizeof round.lesson);
    std::memcpy(round.order, lesson->order, sizeof round.order);
    round.start = lesson->start;
    round.pace = player_choices.pace;
    round.target_wpm = player_choices.target_wpm;
    for (int32_t l = 0; l < LETTER_COUNT; l++) {
        round.letters[l] = t.letters[l];
        // Fields go presses, misses, strike_frames. Each opening strike counts as a press with no
        // miss.
        round.openings[l] = LetterTally{t.opening_strikes[l], 0, t.opening_frames[l]};
    }
    // records_add_training fills training.change; only after that does change_ready say it can be
    // read.
    records_add_training(round, &training.change);
    training.change_ready = 1;
}
