// The limiter on the mixer's output, fed the kinds of sums a battle makes and checked with an
// independent meter (libebur128's true peak): nothing passes the ceiling, between samples
// included; what stays under it comes out untouched; the gain comes back after a peak; blocks of
// any size give the same sound; and the audio callback's work allocates nothing.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/peak_limiter.h"
#include "tools/loudness/loudness.h"

// Every allocation of this test program is counted, so a limiter that allocated would show.
namespace {
std::atomic<int64_t> allocations{0};
}
void* operator new(size_t n) {
    allocations++;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr int32_t RATE = 44100;
constexpr float CEILING_DB = -1.5f;
PeakLimiter limiter;   // some 40 KB: kept off the stack, as the game keeps it

// Interleaved 16-bit frames of `channels` from a function of (frame, channel), in -1..1.
template <typename F>
std::vector<int16_t> make(int32_t frames, int32_t channels, F f) {
    std::vector<int16_t> s(size_t(frames) * size_t(channels));
    for (int32_t i = 0; i < frames; i++)
        for (int32_t c = 0; c < channels; c++) {
            const double v = std::fmax(-1.0, std::fmin(32767.0 / 32768.0, f(i, c)));
            s[size_t(i) * size_t(channels) + size_t(c)] = int16_t(std::lround(v * 32768.0));
        }
    return s;
}

std::vector<int16_t> run(std::vector<int16_t> s, int32_t channels, float in_gain, float out_gain = 1.0f,
                         int32_t block = 1024, int32_t rate = RATE) {
    limiter_reset(limiter, channels, rate, CEILING_DB);
    const int32_t frames = int32_t(s.size()) / channels;
    for (int32_t at = 0; at < frames; at += block)
        limiter_run(limiter, s.data() + size_t(at) * size_t(channels), std::min(block, frames - at), in_gain,
                    out_gain);
    return s;
}

Loudness meter(const std::vector<int16_t>& s, int32_t channels) {
    return measure_loudness_s16(s.data(), s.size() / size_t(channels), channels);
}

double tone(int32_t i, double hz, double phase = 0) { return std::sin(2 * M_PI * hz * i / RATE + phase); }

// The sums the mixer hands over, at make-up gains that push them well past the ceiling.
struct LoudCase {
    const char* what;
    float in_gain;
    double (*signal)(int32_t frame, int32_t channel);
};
const LoudCase LOUD[] = {
    // Samples at 0.8 of full scale whose peaks between them reach 1.13 (a quarter of the rate,
    // 45 degrees off): a sample-peak limiter would let them through.
    {"peaks between samples", 1.0f, [](int32_t i, int32_t) { return 0.8 * std::sqrt(2.0) * tone(i, RATE / 4.0, M_PI / 4); }},
    // Three strikes and three bursts in step: noise bursts with sharp fronts over a bass line.
    {"stacked bursts", 4.0f,
     [](int32_t i, int32_t c) {
         const int32_t in_burst = i % 22050;
         const double burst = in_burst < 6000 ? std::exp(-in_burst / 2000.0) * ((i * 7919 + c * 104729) % 2001 - 1000) / 1000.0 : 0;
         return 0.15 * tone(i, 55) + 0.5 * burst;
     }},
    // A single click after silence: the gain must be down before it arrives.
    {"lone click", 4.0f, [](int32_t i, int32_t) { return i == 30000 ? 0.9 : i == 30001 ? -0.9 : 0.0; }},
    // Full scale on one side only: both sides take the same gain.
    {"one side", 3.0f, [](int32_t i, int32_t c) { return c == 0 ? 0.9 * tone(i, 997) : 0.1 * tone(i, 300); }},
};

TEST(PeakLimiter, NothingPassesTheCeilingBetweenSamplesIncluded) {
    for (const LoudCase& lc : LOUD) {
        SCOPED_TRACE(lc.what);
        const std::vector<int16_t> in = make(RATE * 2, 2, lc.signal);
        const Loudness out = meter(run(in, 2, lc.in_gain), 2);
        EXPECT_LE(out.true_peak, CEILING_DB + 0.5) << "dBTP";
        EXPECT_EQ(out.clipped, 0);
        // Held down, not silenced.
        EXPECT_GT(out.sample_peak, CEILING_DB - 6.0);
    }
}

TEST(PeakLimiter, WhatStaysUnderTheCeilingComesOutUntouchedAfterTheLookAhead) {
    const std::vector<int16_t> in = make(RATE, 2, [](int32_t i, int32_t c) { return 0.2 * tone(i, 440 + 110 * c); });
    const std::vector<int16_t> out = run(in, 2, 2.0f);
    const int32_t delay = RATE / 500 + LIMITER_TAPS / 2 - 1;   // 2 ms and half the interpolation
    int worst = 0;
    for (size_t i = size_t(delay) * 2; i < in.size(); i++)
        worst = std::max(worst, std::abs(out[i] - 2 * in[i - size_t(delay) * 2]));
    EXPECT_LE(worst, 1);
    EXPECT_FLOAT_EQ(limiter_take_lowest_gain(limiter), 1.0f);
}

TEST(PeakLimiter, TheGainComesBackAfterAPeakAndTheDeepestIsReported) {
    // A quiet tone with 50 ms at 12 dB over the ceiling in its middle.
    const std::vector<int16_t> in = make(RATE * 2, 2, [](int32_t i, int32_t) {
        return (i >= RATE && i < RATE + RATE / 20 ? 0.9 : 0.1) * tone(i, 440);
    });
    const std::vector<int16_t> out = run(in, 2, 4.0f);
    const float lowest = limiter_take_lowest_gain(limiter);
    EXPECT_LT(lowest, 0.3f);
    EXPECT_FLOAT_EQ(limiter_take_lowest_gain(limiter), 1.0f) << "reported once";
    // Half a second after the peak, the quiet tone is back within 0.1 dB.
    const size_t at = size_t(RATE + RATE / 20 + RATE / 2) * 2;
    auto peak = [](const std::vector<int16_t>& s, size_t from, size_t n, int scale) {
        int p = 0;
        for (size_t i = from; i < from + n; i++) p = std::max(p, std::abs(int(s[i])) * scale);
        return p;
    };
    const double ratio = double(peak(out, at, 2000, 1)) / peak(in, at, 2000, 4);
    EXPECT_NEAR(20 * std::log10(ratio), 0.0, 0.1);
}

TEST(PeakLimiter, BlocksOfAnySizeSoundTheSameAndTheVolumeScalesTheResult) {
    const std::vector<int16_t> in = make(RATE, 2, LOUD[1].signal);
    const std::vector<int16_t> whole = run(in, 2, 4.0f, 1.0f, RATE);
    for (int32_t block : {1, 7, 333, 1024, 4096}) EXPECT_EQ(run(in, 2, 4.0f, 1.0f, block), whole) << block;
    const std::vector<int16_t> half = run(in, 2, 4.0f, 0.5f);
    int worst = 0;
    for (size_t i = 0; i < in.size(); i++) worst = std::max(worst, std::abs(2 * half[i] - whole[i]));
    EXPECT_LE(worst, 2);
    for (int16_t v : run(in, 2, 4.0f, 0.0f)) ASSERT_EQ(v, 0);
}

// The mixer may open with another channel count or rate than asked: the limiter follows it.
TEST(PeakLimiter, OtherChannelCountsAndRatesKeepTheirLayout) {
    const struct {
        int32_t channels, rate;
    } layouts[] = {{1, 44100}, {2, 48000}, {6, 48000}, {8, 22050}};
    for (const auto& lay : layouts) {
        SCOPED_TRACE(testing::Message() << lay.channels << " channels at " << lay.rate);
        // Loud on the last channel only.
        const int32_t last = lay.channels - 1;
        const std::vector<int16_t> in = make(lay.rate, lay.channels, [&](int32_t i, int32_t c) {
            return c == last ? 0.9 * std::sin(2 * M_PI * 500 * i / lay.rate) : 0.0;
        });
        const std::vector<int16_t> out = run(in, lay.channels, 3.0f, 1.0f, 1024, lay.rate);
        int top = 0;
        for (size_t i = 0; i < out.size(); i++) {
            if (int32_t(i % size_t(lay.channels)) != last) {
                ASSERT_EQ(out[i], 0) << i;
            }
            top = std::max(top, std::abs(int(out[i])));
        }
        EXPECT_LE(top, int(32768 * std::pow(10.0, CEILING_DB / 20.0)) + 1);
        EXPECT_GT(top, 16000);
    }
}

TEST(PeakLimiter, CountsFramesTheMixerClippedAndAllocatesNothing) {
    std::vector<int16_t> in = make(RATE, 2, [](int32_t i, int32_t c) { return 0.3 * tone(i, 200 + c); });
    for (size_t i = 1000; i < 1010; i++) in[i * 2] = 32767;
    in[3000 * 2 + 1] = -32768;
    limiter_reset(limiter, 2, RATE, CEILING_DB);
    const int64_t before = allocations;
    for (size_t at = 0; at < in.size() / 2; at += 1024)
        limiter_run(limiter, in.data() + at * 2, int32_t(std::min<size_t>(1024, in.size() / 2 - at)), 4.0f, 1.0f);
    EXPECT_EQ(allocations - before, 0);
    EXPECT_EQ(limiter.clipped_in, 11);
}

}  // namespace
