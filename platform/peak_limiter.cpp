// True-peak limiter: a look-ahead gain that comes down smoothly before every peak that would pass
// the ceiling and eases back up after it. The gain a frame needs is the ceiling over its highest
// point, samples and the points between them alike; the lowest need in the look-ahead window,
// eased back up over the release, is averaged over the window, so the gain is already at or
// under each need when that frame comes out.
#include "platform/peak_limiter.h"

#include <cmath>
#include <cstring>

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int32_t CENTRE = LIMITER_TAPS / 2 - 1;   // the tap on the sample each interval starts at

// Windowed sinc for the point `phase` quarters past sample CENTRE; each phase sums to one.
void make_taps(PeakLimiter& l) {
    for (int32_t p = 0; p < LIMITER_PHASES; p++) {
        double sum = 0;
        for (int32_t k = 0; k < LIMITER_TAPS; k++) {
            const double t = double(k - CENTRE) - double(p) / LIMITER_PHASES;
            const double sinc = t == 0 ? 1.0 : std::sin(PI * t) / (PI * t);
            const double window = 0.5 * (1.0 + std::cos(PI * t / (LIMITER_TAPS / 2 + 0.5)));
            l.taps[p][k] = float(sinc * window);
            sum += sinc * window;
        }
        for (int32_t k = 0; k < LIMITER_TAPS; k++) l.taps[p][k] = float(l.taps[p][k] / sum);
    }
}

// The highest point of the newest interval of every channel (full scale 1).
float highest_point(const PeakLimiter& l) {
    float top = 0;
    for (int32_t c = 0; c < l.channels; c++) {
        const float* h = &l.history[c][l.history_at];
        top = std::fmax(top, std::fabs(h[CENTRE]));
        for (int32_t p = 1; p < LIMITER_PHASES; p++) {
            float v = 0;
            for (int32_t k = 0; k < LIMITER_TAPS; k++) v += l.taps[p][k] * h[k];
            top = std::fmax(top, std::fabs(v));
        }
    }
    return top;
}

// The lowest need of the last `lookahead` frames, with this frame's need added.
float lowest_need(PeakLimiter& l, float need) {
    const int32_t n = l.lookahead;
    if (l.need_count > 0 && l.need_frame[l.need_front] <= l.frame - n) {
        l.need_front = (l.need_front + 1) % n;
        l.need_count--;
    }
    while (l.need_count > 0 && l.need[(l.need_front + l.need_count - 1) % n] >= need) l.need_count--;
    const int32_t back = (l.need_front + l.need_count) % n;
    l.need[back] = need;
    l.need_frame[back] = l.frame;
    l.need_count++;
    return l.need[l.need_front];
}

int16_t to_s16(float v) {
    const float s = v * 32768.0f;
    if (s >= 32767.0f) return 32767;
    if (s <= -32768.0f) return -32768;
    return int16_t(std::lrint(s));
}

}  // namespace

void limiter_reset(PeakLimiter& l, int32_t channels, int32_t rate, float ceiling_db) {
    // Cleared in place: the record is some 40 KB, more than a small stack should carry as a copy.
    std::memset(&l, 0, sizeof l);
    l.channels = channels < 1 ? 1 : channels > LIMITER_MAX_CHANNELS ? LIMITER_MAX_CHANNELS : channels;
    l.lookahead = int32_t(std::lround(rate * 0.002));
    if (l.lookahead < 1) l.lookahead = 1;
    if (l.lookahead > LIMITER_MAX_LOOKAHEAD) l.lookahead = LIMITER_MAX_LOOKAHEAD;
    l.ceiling = float(std::pow(10.0, ceiling_db / 20.0));
    l.release = float(1.0 - std::exp(-1.0 / (0.08 * rate)));
    make_taps(l);
    // A frame leaves once the newest interval ends `LIMITER_TAPS - CENTRE - 1` frames after it
    // and its gain has been averaged over the whole look-ahead.
    l.delay = LIMITER_TAPS - CENTRE - 1 + l.lookahead - 1;
    for (int32_t i = 0; i < l.lookahead; i++) l.held[i] = 1.0f;
    l.held_sum = l.lookahead;
    l.last_gain = 1.0f;
    l.lowest_gain = 1.0f;
}

void limiter_run(PeakLimiter& l, int16_t* samples, int32_t frames, float in_gain, float out_gain) {
    const float scale = in_gain / 32768.0f;
    const int32_t ring = l.delay + 1;
    for (int32_t f = 0; f < frames; f++) {
        int16_t* s = samples + f * l.channels;
        bool clipped = false;
        for (int32_t c = 0; c < l.channels; c++) {
            clipped |= s[c] >= 32767 || s[c] <= -32768;
            const float x = float(s[c]) * scale;
            l.history[c][l.history_at] = x;
            l.history[c][l.history_at + LIMITER_TAPS] = x;
            l.delayed[c][l.delayed_at] = x;
        }
        l.clipped_in += clipped;
        // From history_at on, the next TAPS values are the newest TAPS frames, oldest first.
        l.history_at = (l.history_at + 1) % LIMITER_TAPS;
        const float top = highest_point(l);
        const float need = top > l.ceiling ? l.ceiling / top : 1.0f;
        float g = lowest_need(l, need);
        const float eased = l.last_gain + (1.0f - l.last_gain) * l.release;
        if (eased < g) g = eased;
        l.last_gain = g;
        l.held_sum += double(g) - double(l.held[l.held_at]);
        l.held[l.held_at] = g;
        l.held_at = (l.held_at + 1) % l.lookahead;
        const float gain = float(l.held_sum / l.lookahead);
        if (gain < l.lowest_gain) l.lowest_gain = gain;
        // The frame that has waited out the delay leaves with the averaged gain.
        const int32_t out_at = (l.delayed_at + 1) % ring;
        for (int32_t c = 0; c < l.channels; c++) {
            float y = l.delayed[c][out_at] * gain;
            // Whatever the interpolation missed by a hair is held at the ceiling.
            y = std::fmax(-l.ceiling, std::fmin(l.ceiling, y));
            s[c] = to_s16(y * out_gain);
        }
        l.delayed_at = out_at;
        l.frame++;
    }
}

float limiter_take_lowest_gain(PeakLimiter& l) {
    const float g = l.lowest_gain;
    l.lowest_gain = 1.0f;
    return g;
}
