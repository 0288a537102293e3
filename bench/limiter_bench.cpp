// Cost of the limiter on the mixer's output, per second of sound: the audio thread runs it on
// every buffer of 1024 frames. A quiet mix (the limiter only watches) and a loud one (stacked
// bursts held down by up to 12 dB) cost the same work; both are measured.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/peak_limiter.h"

namespace {

constexpr int32_t RATE = 44100, BLOCK = 1024;
PeakLimiter limiter;

// One second of stereo: a bass line and a chord, with a noise burst every half second.
std::vector<int16_t> mix_second(double level) {
    std::vector<int16_t> s(size_t(RATE) * 2);
    uint32_t noise = 1;
    for (int32_t i = 0; i < RATE; i++) {
        noise = noise * 1664525u + 1013904223u;
        const double burst = i % (RATE / 2) < 4000 ? std::exp(-(i % (RATE / 2)) / 1500.0) * (int32_t(noise >> 16) - 32768) / 32768.0 : 0;
        const double v = 0.2 * std::sin(2 * M_PI * 55 * i / RATE) + 0.1 * std::sin(2 * M_PI * 440 * i / RATE) + 0.6 * burst;
        for (int32_t c = 0; c < 2; c++) s[size_t(i) * 2 + size_t(c)] = int16_t(std::lround(level * v * 32767));
    }
    return s;
}

void BM_LimiterSecond(benchmark::State& state) {
    const std::vector<int16_t> second = mix_second(state.range(0) ? 1.0 : 0.2);
    std::vector<int16_t> work(second.size());
    limiter_reset(limiter, 2, RATE, -1.5f);
    for (auto _ : state) {
        work = second;
        for (int32_t at = 0; at < RATE; at += BLOCK)
            limiter_run(limiter, work.data() + size_t(at) * 2, std::min(BLOCK, RATE - at), 2.0f, 1.0f);
        benchmark::DoNotOptimize(work.data());
    }
    state.SetLabel(state.range(0) ? "loud: held down" : "quiet: watched");
}

}  // namespace

BENCHMARK(BM_LimiterSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
