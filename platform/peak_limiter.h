// The limiter on the mixer's output: the sum of music, effects and cries is brought up to its
// playing level and held under a true-peak ceiling (peaks between samples included, found at
// four times the sample rate), so stacked effects never clip. Plain C++ on fixed arrays: it runs
// in the audio callback, allocates nothing and costs a few milliseconds a second of sound.
#pragma once
#include <cstdint>

constexpr int32_t LIMITER_MAX_CHANNELS = 8;
constexpr int32_t LIMITER_MAX_LOOKAHEAD = 1024;   // frames: 2 ms up to 384 kHz
constexpr int32_t LIMITER_TAPS = 12;              // interpolation taps per point between samples
constexpr int32_t LIMITER_PHASES = 4;             // points looked at per sample interval

struct PeakLimiter {
    int32_t channels, lookahead;   // frames the gain takes to come down before a peak
    float ceiling;                 // highest true peak let through, full scale 1
    float release;                 // share of the way back to unity gain per frame
    float taps[LIMITER_PHASES][LIMITER_TAPS];
    // The newest LIMITER_TAPS frames, written twice over so every read is one straight run.
    float history[LIMITER_MAX_CHANNELS][2 * LIMITER_TAPS];
    int32_t history_at;
    // The frames waiting for their gain, and the gains still averaged into the next one.
    float delayed[LIMITER_MAX_CHANNELS][LIMITER_MAX_LOOKAHEAD + LIMITER_TAPS];
    int32_t delayed_at, delay;
    float held[LIMITER_MAX_LOOKAHEAD];   // gains after the release, averaged over the look-ahead
    double held_sum;
    int32_t held_at;
    // The gains each frame needs, as a queue of rising values: its front is the window's lowest.
    float need[LIMITER_MAX_LOOKAHEAD];
    int64_t need_frame[LIMITER_MAX_LOOKAHEAD];
    int32_t need_front, need_count;
    int64_t frame;
    float last_gain;
    float lowest_gain;   // the deepest gain reduction since limiter_take_lowest_gain
    int64_t clipped_in;  // frames that reached full scale on their way in (the mix clipped)
};

// Sets up for `channels` at `rate` Hz: look-ahead 2 ms, release 80 ms, ceiling in dBTP.
void limiter_reset(PeakLimiter& l, int32_t channels, int32_t rate, float ceiling_db);

// Limits `frames` interleaved 16-bit frames in place: each sample is multiplied by `in_gain`,
// limited, then multiplied by `out_gain` (the player's volume, after the limiter so the mix is
// the same at every volume). The output is the input of a moment before (the look-ahead).
void limiter_run(PeakLimiter& l, int16_t* samples, int32_t frames, float in_gain, float out_gain);

// The lowest gain applied since the last call (1 when nothing was limited); resets it.
float limiter_take_lowest_gain(PeakLimiter& l);
