// Building blocks of the sound generator: seeded noise, oscillators, filters, envelopes and a
// small stereo reverb. Everything is deterministic: the same seed gives the same samples.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

constexpr double SAMPLE_RATE = 44100.0;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

inline double db_to_gain(double db) { return std::pow(10.0, db / 20.0); }
inline double gain_to_db(double g) { return g > 1e-12 ? 20.0 * std::log10(g) : -240.0; }
inline int seconds_to_frames(double s) { return int(std::lround(s * SAMPLE_RATE)); }
// Equal-tempered pitch: MIDI note number to hertz (69 = A4 = 440 Hz).
inline double note_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double clamp01(double x) { return x < 0 ? 0 : (x > 1 ? 1 : x); }
inline double lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double smoothstep(double t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

// xorshift64*: small, fast and identical on every machine.
struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
        if (state == 0) state = 1;
    }
    uint64_t next() {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 0x2545F4914F6CDD1Dull;
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double noise() { return 2.0 * uniform() - 1.0; }                                // [-1, 1)
};

// One-pole low-pass, cutoff in hertz; also gives the high-pass as input minus low.
struct OnePole {
    double z = 0, a = 0;
    void set(double hz) { a = 1.0 - std::exp(-TWO_PI * hz / SAMPLE_RATE); }
    double low(double x) { return z += a * (x - z); }
    double high(double x) { return x - low(x); }
};

// Trapezoidal state-variable filter: stays stable while its cutoff sweeps every sample.
struct Svf {
    double ic1 = 0, ic2 = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    double low = 0, band = 0, high = 0;
    void set(double hz, double q) {
        hz = std::fmin(std::fmax(hz, 10.0), SAMPLE_RATE * 0.45);
        const double g = std::tan(PI * hz / SAMPLE_RATE);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void tick(double v0) {
        const double v3 = v0 - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = v0 - k * v1 - v2;
    }
};

// Two-pole resonator with unit gain at 0 Hz, the formant of a voice (centre and bandwidth in Hz).
struct Resonator {
    double y1 = 0, y2 = 0, a = 0, b = 0, c = 0;
    void set(double hz, double bw) {
        const double r = std::exp(-PI * bw / SAMPLE_RATE);
        c = -r * r;
        b = 2 * r * std::cos(TWO_PI * hz / SAMPLE_RATE);
        a = 1 - b - c;
    }
    double tick(double x) {
        const double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Correction for the step of a band-limited saw or square at phase t (0..1), increment dt.
inline double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase accumulator with band-limited saw and pulse shapes.
struct Osc {
    double phase = 0;
    double dt = 0;
    void advance(double hz) {
        dt = hz / SAMPLE_RATE;
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
    }
    double sine() const { return std::sin(TWO_PI * phase); }
    double saw() const { return 2.0 * phase - 1.0 - poly_blep(phase, dt); }
    double pulse(double width) const {
        double p2 = phase + (1.0 - width);
        if (p2 >= 1.0) p2 -= 1.0;
        const double naive = phase < width ? 1.0 : -1.0;
        return naive + poly_blep(phase, dt) - poly_blep(p2, dt);
    }
};

// Attack then exponential decay; times in seconds.
inline double env_hit(double t, double attack, double decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}
// Rises over `attack`, holds, and falls to zero over `release` ending at `length`.
inline double env_gate(double t, double attack, double release, double length) {
    if (t < 0 || t >= length) return 0;
    double g = attack > 0 ? clamp01(t / attack) : 1.0;
    if (t > length - release) g *= clamp01((length - t) / release);
    return g;
}

// Comb and all-pass lines of the reverb; lengths in samples.
struct CombLine {
    std::vector<double> buf;
    size_t pos = 0;
    double store = 0;
    explicit CombLine(size_t n) : buf(n, 0.0) {}
    double tick(double x, double feedback, double damp) {
        const double out = buf[pos];
        store = out * (1 - damp) + store * damp;
        buf[pos] = x + store * feedback;
        if (++pos == buf.size()) pos = 0;
        return out;
    }
};
struct AllpassLine {
    std::vector<double> buf;
    size_t pos = 0;
    explicit AllpassLine(size_t n) : buf(n, 0.0) {}
    double tick(double x) {
        const double b = buf[pos];
        buf[pos] = x + b * 0.5;
        if (++pos == buf.size()) pos = 0;
        return b - x;
    }
};

// A room for the music: parallel damped combs into series all-passes, one set per side with
// slightly different lengths so the tail spreads across the stereo field.
struct Room {
    std::vector<CombLine> combs[2];
    std::vector<AllpassLine> passes[2];
    double feedback, damp;
    Room(double size, double damping) : feedback(size), damp(damping) {
        static const int comb_len[6] = {1123, 1277, 1361, 1439, 1523, 1609};
        static const int pass_len[3] = {557, 443, 229};
        for (int side = 0; side < 2; side++) {
            for (int n : comb_len) combs[side].emplace_back(size_t(n + side * 29));
            for (int n : pass_len) passes[side].emplace_back(size_t(n + side * 17));
        }
    }
    void tick(double in, double* left, double* right) {
        double out[2];
        for (int side = 0; side < 2; side++) {
            double acc = 0;
            for (CombLine& c : combs[side]) acc += c.tick(in, feedback, damp);
            for (AllpassLine& a : passes[side]) acc = a.tick(acc);
            out[side] = acc;
        }
        *left = out[0];
        *right = out[1];
    }
};
