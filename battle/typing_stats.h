// The player's typing, counted in the attack phases: letter presses, strikes, presses that struck
// nothing and how long each target stood before it was struck; per try, per stage, and the
// summary the round-clear and defeat screens show. Counting changes nothing in play.
#pragma once
#include <cstdint>

#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/state.h"

constexpr int32_t COSTLY_SHOWN = 3;

struct LetterTally {
    int32_t presses;        // presses meant for this letter: its strikes and its misses
    int32_t misses;         // presses meant for it that struck nothing
    int32_t strike_frames;  // frames its targets stood being typed before they were struck
};

struct TypingTally {
    int32_t presses;        // letter keys pressed while a ring was up
    int32_t strikes;        // presses that struck at least one ring
    int32_t misses;         // presses that struck nothing
    int32_t attack_frames;  // frames with a ring up
    LetterTally letters[LETTER_COUNT];
};

// What the end-of-round screens show; made once when a try ends.
struct TrySummary {
    int32_t ready;                  // 1 once a try has ended and the panel has something to show
    int32_t speed_x10;              // strikes a minute of attack time, tenths; -1 with no time
    int32_t accuracy_x10;           // strikes per press, tenths of a percent; -1 with no press
    int32_t costly[COSTLY_SHOWN];   // the letters that cost most, worst first
    int32_t costly_count;
    int32_t stage_end;              // 1 when this try cleared the stage's last round
    int32_t stage_ms;               // the stage's clear time
    int32_t stage_speed_x10, stage_accuracy_x10;
    int32_t best_ms, best_speed_x10, best_accuracy_x10;  // personal bests before; 0 = none
    int32_t new_best_time, new_best_speed, new_best_accuracy;
};

// What the counting knows of the rings and the frames between one frame and the next.
struct TypingWatch {
    static constexpr int32_t NONE = -1;
    RingState seen_state[RING_COUNT] = {};   // state after the last judgement seen
    int32_t seen_cursor[RING_COUNT] = {};
    int32_t shown_at[RING_COUNT] = {};       // frame the current target was first there to type
    RingState before_state[RING_COUNT] = {}; // this frame, before the judgement
    int32_t before_letter[RING_COUNT] = {};
    int32_t rings_up = 0;                    // a ring was up this frame
    int32_t last_strike = NONE;              // frame of the last strike of the phase
    int32_t focus = NONE;                    // ring last struck: the one being typed
    int32_t last_attack_frame = -2;          // none yet
    int32_t frame_count = 0;                 // frames of play since program start
    Scene ended_scene = SCENE_TITLE;         // the scene the last frame left
};

extern TypingTally try_tally;       // the try in play; every try starts afresh
extern TypingTally stage_tally;     // every try of the stage so far
extern int32_t stage_play_frames;   // frames of play in the stage, end-of-round screens left out
extern TrySummary try_summary;
extern TypingWatch typing_watch;

// Called by round set-up: a fresh try, and a fresh stage at a stage's first round.
void typing_stats_new_try();
// Around the ring judgement of an attack frame: what the rings waited for, then what was struck.
void typing_stats_before_keys();
void typing_stats_after_keys();
// After every frame is shown: play time, and the end of a try when a round has just ended.
// `scene_ran` is false for a paused frame, which ran no step: no time of play passes in it.
void typing_stats_end_frame(bool scene_ran);

// Strikes a minute in tenths; -1 when no attack time passed.
int32_t tally_speed_x10(const TypingTally& t);
// Words a minute at five keys a word, in tenths, from a speed in tenths.
inline int32_t words_per_minute_x10(int32_t speed_x10) { return speed_x10 < 0 ? -1 : speed_x10 / 5; }
// Strikes per letter press in tenths of a percent; -1 when nothing was pressed.
int32_t tally_accuracy_x10(const TypingTally& t);
// The letters that cost most in a tally (misses, and time beyond the try's mean per strike),
// worst first; only letters that cost more than the mean. Returns how many went into out.
int32_t tally_costly_letters(const TypingTally& t, int32_t* out, int32_t cap);
// Milliseconds of n frames at 60 a second.
inline int32_t frames_to_ms(int64_t n) { return int32_t(n * 1000 / 60); }
