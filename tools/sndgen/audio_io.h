// Sound buffers and their files: 16-bit WAV and Ogg Vorbis writers and readers, a peak limiter,
// and peak and RMS measurements.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Interleaved float samples at 44100 Hz, full scale = 1.0.
struct Clip {
    int channels = 1;
    std::vector<float> samples;
    size_t frames() const { return samples.size() / size_t(channels); }
};

Clip make_clip(int channels, double seconds);

// Scales the whole clip so its highest sample sits at `peak_db` dBFS.
void normalise_peak(Clip& clip, double peak_db);
// Gentle fades at both ends (milliseconds) so a one-shot never starts or stops on a click.
void fade_ends(Clip& clip, double in_ms, double out_ms);
// Removes any DC offset with a 20 Hz high-pass.
void remove_dc(Clip& clip);
// Holds every true peak (samples and the points between them) under `ceiling_db` with a
// look-ahead limiter, so nothing clips.
void limit_peaks(Clip& clip, double ceiling_db);

struct Levels {
    int channels = 0;
    double seconds = 0;
    double peak_db = -240;      // highest absolute sample
    double rms_db = -240;       // over the whole file
    double loud_rms_db = -240;  // the loudest 400 ms window: how loud the sound is while it sounds
};
Levels measure(const Clip& clip);

// Writers return false when the file cannot be written. The Ogg stream serial is fixed by the
// caller so the same samples always give the same bytes.
bool write_wav(const std::string& file, const Clip& clip);
bool write_ogg(const std::string& file, const Clip& clip, float quality, int serial);

// Reads back what a writer produced (the 16-bit samples, or the decoded Vorbis stream).
bool read_wav(const std::string& file, Clip* clip);
bool read_ogg(const std::string& file, Clip* clip);
