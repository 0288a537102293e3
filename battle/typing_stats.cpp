// Counting the player's typing in the attack phases, per try and per stage, and the summary of
// each try for the end-of-round screens. Everything here only watches the rings and the keys.
#include "battle/typing_stats.h"

#include "battle/keys.h"
#include "battle/records.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/round_flow.h"
#include "battle/state.h"

TypingTally try_tally;
TypingTally stage_tally;
int32_t stage_play_frames = 0;
TrySummary try_summary;
TypingWatch typing_watch;

namespace {

constexpr int32_t NONE = TypingWatch::NONE;

void clear_watch() {
    TypingWatch& w = typing_watch;
    for (int32_t k = 0; k < RING_COUNT; k++) {
        w.seen_state[k] = RING_OFF;
        w.seen_cursor[k] = 0;
        w.shown_at[k] = 0;
    }
    w.last_strike = NONE;
    w.focus = NONE;
}

// The letter a press that struck nothing was meant for: the target of the ring being typed, or
// of the first ring up when none has been struck yet.
int32_t meant_letter() {
    TypingWatch& w = typing_watch;
    int32_t k = w.focus;
    if (k == NONE || w.before_state[k] == RING_OFF) {
        k = NONE;
        for (int32_t j = 0; j < RING_COUNT && k == NONE; j++)
            if (w.before_state[j] != RING_OFF) k = j;
    }
    return k == NONE ? NONE : w.before_letter[k];
}

void add_tally(TypingTally& into, const TypingTally& t) {
    into.presses += t.presses;
    into.strikes += t.strikes;
    into.misses += t.misses;
    into.attack_frames += t.attack_frames;
    for (int32_t l = 0; l < LETTER_COUNT; l++) {
        into.letters[l].presses += t.letters[l].presses;
        into.letters[l].misses += t.letters[l].misses;
        into.letters[l].strike_frames += t.letters[l].strike_frames;
    }
}

// The stage part of the summary: its totals, its clear time and the bests they beat.
void summarise_stage() {
    TrySummary& s = try_summary;
    s.stage_end = 1;
    s.stage_ms = frames_to_ms(stage_play_frames);
    s.stage_speed_x10 = tally_speed_x10(stage_tally);
    s.stage_accuracy_x10 = tally_accuracy_x10(stage_tally);
    const StageBest before = records_stage_best(session.mode, current_stage());
    s.best_ms = before.clear_ms;
    s.best_speed_x10 = before.speed_x10;
    s.best_accuracy_x10 = before.accuracy_x10;
    s.new_best_time = before.clear_ms == 0 || s.stage_ms < before.clear_ms;
    s.new_best_speed = s.stage_speed_x10 > before.speed_x10;
    s.new_best_accuracy = s.stage_accuracy_x10 > before.accuracy_x10;
    records_add_stage(session.mode, current_stage(),
                      StageBest{s.stage_ms, s.stage_speed_x10 < 0 ? 0 : s.stage_speed_x10,
                                s.stage_accuracy_x10 < 0 ? 0 : s.stage_accuracy_x10});
}

// A round has just ended, cleared or lost: the try goes into the stage and the records.
void end_try(bool cleared) {
    add_tally(stage_tally, try_tally);
    TrySummary& s = try_summary;
    s = TrySummary{};
    s.ready = 1;
    s.speed_x10 = tally_speed_x10(try_tally);
    s.accuracy_x10 = tally_accuracy_x10(try_tally);
    s.costly_count = tally_costly_letters(try_tally, s.costly, COSTLY_SHOWN);
    records_add_try(try_tally);
    if (cleared && round_is_last_of_stage()) summarise_stage();
    records_save();
}

}  // namespace

void typing_stats_new_try() {
    try_tally = TypingTally{};
    if (session.retry_count == 0 && round_is_first_of_stage()) {
        stage_tally = TypingTally{};
        stage_play_frames = 0;
    }
    try_summary.ready = 0;
    clear_watch();
}

void typing_stats_before_keys() {
    TypingWatch& w = typing_watch;
    // The first frame of an attack phase: no ring has been seen yet.
    if (w.last_attack_frame != w.frame_count - 1) clear_watch();
    w.last_attack_frame = w.frame_count;
    w.rings_up = 0;
    for (int32_t k = 0; k < RING_COUNT; k++) {
        const LetterRing& ring = rings[k];
        if (ring.state != RING_OFF) w.rings_up = 1;
        // A target is there to be typed from the first frame its ring waits with it.
        if (ring.state == RING_WAIT &&
            (w.seen_state[k] != RING_WAIT || w.seen_cursor[k] != ring.cursor))
            w.shown_at[k] = w.frame_count;
        w.before_state[k] = ring.state;
        w.before_letter[k] = ring_target_letter(k);
    }
    if (w.rings_up) try_tally.attack_frames += 1;
}

void typing_stats_after_keys() {
    TypingWatch& w = typing_watch;
    // Per letter, the quickest ring it struck this frame (one press may strike several).
    int32_t struck_time[LETTER_COUNT];
    for (int32_t& t : struck_time) t = NONE;
    int32_t last_struck = NONE;
    for (int32_t k = 0; k < RING_COUNT; k++) {
        const LetterRing& ring = rings[k];
        const bool struck = w.before_state[k] == RING_WAIT && ring.state == RING_TURN;
        w.seen_state[k] = ring.state;
        w.seen_cursor[k] = ring.cursor;
        if (!struck) continue;
        const int32_t letter = w.before_letter[k];
        if (letter < 0 || letter >= LETTER_COUNT) continue;
        int32_t from = w.shown_at[k];
        if (w.last_strike > from) from = w.last_strike;  // the eyes were elsewhere
        const int32_t t = w.frame_count - from;
        if (struck_time[letter] == NONE || t < struck_time[letter]) struck_time[letter] = t;
        last_struck = k;
    }
    if (!w.rings_up) return;  // presses while no ring is up are not typing

    const int32_t meant = meant_letter();
    for (int32_t letter = 0; letter < LETTER_COUNT; letter++) {
        if (!key_pressed(letter_scan_code(letter))) continue;
        try_tally.presses += 1;
        if (struck_time[letter] != NONE) {
            try_tally.strikes += 1;
            try_tally.letters[letter].presses += 1;
            try_tally.letters[letter].strike_frames += struck_time[letter];
        } else {
            try_tally.misses += 1;
            if (meant != NONE) {
                try_tally.letters[meant].presses += 1;
                try_tally.letters[meant].misses += 1;
            }
        }
    }
    if (last_struck != NONE) {
        w.focus = last_struck;
        w.last_strike = w.frame_count;
    }
}

void typing_stats_end_frame(bool scene_ran) {
    TypingWatch& w = typing_watch;
    // Time spent paused is no time of play: neither the stage's clock nor a standing target's
    // counts it, and the watch of the rings goes on after it as if it had not been.
    if (!scene_ran) {
        w.ended_scene = session.scene;
        return;
    }
    // The scene that ran this frame was the one the last frame left.
    if (w.ended_scene >= SCENE_ENEMY_ENTRY && w.ended_scene <= SCENE_EFFECT_WAIT) stage_play_frames += 1;
    const Scene scene = session.scene;
    if ((scene == SCENE_ROUND_CLEAR || scene == SCENE_DEFEAT) && w.ended_scene != scene)
        end_try(scene == SCENE_ROUND_CLEAR);
    w.ended_scene = scene;
    w.frame_count += 1;
}

int32_t tally_speed_x10(const TypingTally& t) {
    if (t.attack_frames <= 0) return -1;
    // strikes / (frames / 3600) a minute, in tenths, rounded.
    return int32_t((int64_t(t.strikes) * 36000 + t.attack_frames / 2) / t.attack_frames);
}

int32_t tally_accuracy_x10(const TypingTally& t) {
    if (t.presses <= 0) return -1;
    return int32_t((int64_t(t.strikes) * 1000 + t.presses / 2) / t.presses);
}

int32_t tally_costly_letters(const TypingTally& t, int32_t* out, int32_t cap) {
    int64_t strikes = 0, frames = 0;
    for (const LetterTally& l : t.letters) {
        strikes += l.presses - l.misses;
        frames += l.strike_frames;
    }
    // A miss costs about one mean keystroke; with no strike at all, misses alone decide.
    const double mean = strikes > 0 ? double(frames) / double(strikes) : 1.0;
    double cost[LETTER_COUNT];
    for (int32_t i = 0; i < LETTER_COUNT; i++) {
        const LetterTally& l = t.letters[i];
        const double struck = double(l.presses - l.misses);
        cost[i] = double(l.strike_frames) - struck * mean + double(l.misses) * mean;
    }
    int32_t n = 0;
    while (n < cap) {
        int32_t worst = NONE;
        for (int32_t i = 0; i < LETTER_COUNT; i++) {
            bool taken = false;
            for (int32_t j = 0; j < n; j++) taken = taken || out[j] == i;
            if (taken || t.letters[i].presses == 0 || cost[i] <= 0.0) continue;
            if (worst == NONE || cost[i] > cost[worst]) worst = i;
        }
        if (worst == NONE) break;
        out[n++] = worst;
    }
    return n;
}
