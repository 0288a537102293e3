// Every sound file of the game with the loudness it is made to: the one table the generator
// levels its files by and its tests check them against.
#pragma once
#include <cstddef>
#include <cstdint>

#include "audio_io.h"

// How a sound's loudness is read: a one-shot by its loudest 400 ms (EBU R 128 momentary, as it
// sounds while it sounds), the looping music by its integrated loudness.
enum LoudnessBy { BY_LOUDEST_400MS, BY_INTEGRATED };

struct SoundFile {
    const int32_t* slot;   // the slot the game loads it into; its path is that row of the asset table
    Clip (*make)();
    double target_lufs;    // as played on both sides of the game's stereo mix, before the mix's levels
    LoudnessBy by;
    float ogg_quality;     // WAV when 0
};

// In the order written: each Ogg file's stream serial is its place here.
extern const SoundFile SOUND_FILES[];
extern const size_t SOUND_FILE_COUNT;

// No file's true peak passes this, as decoded (dBTP).
constexpr double FILE_TRUE_PEAK_DB = -1.0;
// How near its target a file must come (LU).
constexpr double LOUDNESS_TOLERANCE = 0.3;

// The loudness of a clip, read the way the row says.
double loudness_of(const Clip& clip, LoudnessBy by);

// Brings a clip to `target_lufs`, read by `by`, with every sample held under `ceiling_db`:
// limiting takes a little loudness back, so gain and limiter take turns until it settles.
void bring_to_loudness(Clip& clip, double target_lufs, LoudnessBy by, double ceiling_db);
