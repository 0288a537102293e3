// Loudness as players and broadcasters measure it (EBU R 128, through libebur128): integrated
// loudness, loudness range, the loudest 400 ms and 3 s, and true peak, of interleaved samples.
// The sound generator levels its files with it; the mix tests read the game's recordings with it.
#pragma once
#include <cstddef>
#include <cstdint>

struct Loudness {
    double integrated = -200;      // LUFS, gated over the whole stretch
    double range = 0;              // LRA, LU
    double momentary_max = -200;   // LUFS, the loudest 400 ms (looked at every 100 ms; 10 ms up to 3 s)
    double short_term_max = -200;  // LUFS, the loudest 3 s
    double true_peak = -200;       // dBTP, the highest peak between samples on any channel
    double sample_peak = -200;     // dBFS, the highest sample
    int64_t clipped = 0;           // samples at 16-bit full scale (32767 of 32768) or beyond
};

// Full scale is 1.0. A mono sound is measured as the game plays it, on both sides of a stereo
// mix (3 LU louder than one loudspeaker). The momentary figure runs 400 ms past the end, so a
// sound shorter than that is measured whole, against the silence after it.
Loudness measure_loudness(const float* interleaved, size_t frames, int channels);

// The same for 16-bit samples (what SDL's disk audio driver records).
Loudness measure_loudness_s16(const int16_t* interleaved, size_t frames, int channels);

// The integrated loudness alone, and the loudest 400 ms alone (LUFS): a fraction of the work of
// the whole set, for a generator that measures many times over.
double integrated_loudness(const float* interleaved, size_t frames, int channels);
double loudest_400ms(const float* interleaved, size_t frames, int channels);
