// EBU R 128 figures through libebur128, fed in steps of 100 ms, as loudness meters update (and
// ffmpeg's ebur128 filter), or of 10 ms in a sound of up to three seconds, where the loudest
// 400 ms of a short effect must not fall between two looks.
#include "tools/loudness/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every input is taken to be 44.1 kHz.
constexpr unsigned RATE = 44100;
// SHORT_STEP is 441 frames (10 ms), LONG_STEP is 4410 frames (100 ms), and SHORT_SOUND is 132300
// frames.
constexpr size_t SHORT_STEP = RATE / 100, LONG_STEP = RATE / 10;
constexpr size_t SHORT_SOUND = 3 * RATE;

// Converts a linear peak to decibels, so 0.5 gives about -6.02. Zero or below maps to the -200
// floor.
double to_db(double v) { return v > 0 ? 20.0 * std::log10(v) : -200.0; }
// libebur128 reports minus infinity for silence; that becomes the given floor.
double finite_or(double v, double floor) { return std::isfinite(v) ? v : floor; }

// Short-term loudness is not named here. In libebur128 the loudness-range flag includes it, which
// is what the short-term check below relies on.
constexpr int EVERYTHING = EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK;

// The figures libebur128's `mode` gives; the others keep their defaults.
template <typename Sample, typename Add>
Loudness measure(const Sample* s, size_t frames, int channels, double full_scale, int mode, Add add) {
    Loudness out;
    ebur128_state* st = ebur128_init(unsigned(channels), RATE, mode);
    if (!st) return out;
    if (channels == 1) ebur128_set_channel(st, 0, EBUR128_DUAL_MONO);
    double m = 0, sh = 0;
    // Worked example: a 2 s sound is 88200 frames, at most SHORT_SOUND, so it is read in 441-frame
    // steps.
    const size_t step = frames <= SHORT_SOUND ? SHORT_STEP : LONG_STEP;
    for (size_t at = 0; at < frames; at += step) {
        // The last chunk may be shorter than a step.
        const size_t n = std::min(step, frames - at);
        // The pointer advances in samples, which is frames times channels.
        add(st, s + at * size_t(channels), n);
        if (ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS)
            out.momentary_max = std::max(out.momentary_max, finite_or(m, -200));
        if ((mode & EBUR128_MODE_S) == EBUR128_MODE_S && ebur128_loudness_shortterm(st, &sh) == EBUR128_SUCCESS)
            out.short_term_max = std::max(out.short_term_max, finite_or(sh, -200));
    }
    double v = 0;
    // Integrated loudness, range and peaks are read before the silent tail is fed, so the tail
    // never enters them.
    if (mode == EVERYTHING) {
        if (ebur128_loudness_global(st, &v) == EBUR128_SUCCESS) out.integrated = finite_or(v, -200);
        if (ebur128_loudness_range(st, &v) == EBUR128_SUCCESS) out.range = finite_or(v, 0);
    }
    for (int ch = 0; ch < channels && mode == EVERYTHING; ch++) {
        if (ebur128_true_peak(st, unsigned(ch), &v) == EBUR128_SUCCESS)
            out.true_peak = std::max(out.true_peak, to_db(v));
        if (ebur128_sample_peak(st, unsigned(ch), &v) == EBUR128_SUCCESS)
            out.sample_peak = std::max(out.sample_peak, to_db(v));
    }
    // The momentary window slides on over silence: a short sound counts whole.
    const std::vector<Sample> quiet(step * size_t(channels), Sample(0));
    // Either 40 steps of 10 ms or 4 steps of 100 ms; both make 400 ms of silence.
    for (size_t i = 0; i < 4 * LONG_STEP / step; i++) {
        add(st, quiet.data(), step);
        if (ebur128_loudness_momentary(st, &m) == EBUR128_SUCCESS)
            out.momentary_max = std::max(out.momentary_max, finite_or(m, -200));
    }
    ebur128_destroy(&st);
    // With full_scale 1.0 the threshold is about 0.99997. With 32768 it is 32767, so int16 samples
    // of 32767 or -32768 count as clipped.
    const double clip = 32767.0 / 32768.0 * full_scale;
    // Only the caller's samples are counted, not the silent tail.
    for (size_t i = 0; i < frames * size_t(channels); i++) out.clipped += std::fabs(double(s[i])) >= clip;
    return out;
}

// Adapts the float entry point to the `add` callback; the 16-bit path passes a lambda instead.
void add_float(ebur128_state* st, const float* p, size_t n) { ebur128_add_frames_float(st, p, n); }

}  // namespace

Loudness measure_loudness(const float* interleaved, size_t frames, int channels) {
    return measure(interleaved, frames, channels, 1.0, EVERYTHING, add_float);
}

double loudest_400ms(const float* interleaved, size_t frames, int channels) {
    // Momentary mode alone: no short-term, integrated, range or peak figures are computed.
    return measure(interleaved, frames, channels, 1.0, EBUR128_MODE_M, add_float).momentary_max;
}

Loudness measure_loudness_s16(const int16_t* interleaved, size_t frames, int channels) {
    return measure(interleaved, frames, channels, 32768.0, EVERYTHING,
                   [](ebur128_state* st, const int16_t* p, size_t n) { ebur128_add_frames_short(st, p, n); });
}

// Feeds all frames in one call, with no stepping and no silent tail. Any failure, or silence,
// yields -200.
double integrated_loudness(const float* interleaved, size_t frames, int channels) {
    ebur128_state* st = ebur128_init(unsigned(channels), RATE, EBUR128_MODE_I);
    if (!st) return -200;
    if (channels == 1) ebur128_set_channel(st, 0, EBUR128_DUAL_MONO);
    ebur128_add_frames_float(st, interleaved, frames);
    double v = -200;
    if (ebur128_loudness_global(st, &v) != EBUR128_SUCCESS) v = -200;
    ebur128_destroy(&st);
    return finite_or(v, -200);
}
