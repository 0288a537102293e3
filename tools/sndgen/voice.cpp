// The hero's voice: a glottal pulse with jitter, shimmer and vibrato, shaped by five formant
// resonators that glide from the "g" through "u" into "a", with breath noise and a pitch contour.
#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "sndgen.h"

namespace {

// One point of a cry's contour; values between points are interpolated linearly.
struct VoiceKey {
    double t;       // seconds
    double f0;      // pitch, Hz
    double vowel;   // 0 = "g" closure, 1 = "u", 2 = "a"
    double amp;     // loudness of the voiced sound, 0..1
    double breath;  // share of breath noise, 0..1
};

struct CryPlan {
    uint64_t seed;
    double seconds;
    const VoiceKey* keys;
    int key_count;
    double burst_at;   // release of the "g", seconds
    double jitter;     // random pitch change per period (fraction)
    double shimmer;    // random loudness change per period (fraction)
    double rough;      // alternate-period loudness difference: strain
    double vibrato;    // depth in semitones
    double tension;    // 0 relaxed .. 1 pressed: shorter open phase, brighter
};

// Formants of the hero's vowels (Hz): the closure of "g", a short unrounded "u" and an open "a".
struct Formants {
    double f[5], bw[5];
};
constexpr Formants VOWELS[3] = {
    {{260, 1750, 2150, 3300, 3800}, {90, 120, 150, 200, 250}},  // g
    {{360, 1300, 2350, 3300, 3800}, {70, 100, 140, 200, 250}},  // u
    {{780, 1230, 2550, 3400, 3900}, {90, 110, 150, 220, 280}},  // a
};

VoiceKey contour_at(const CryPlan& plan, double t) {
    if (t <= plan.keys[0].t) return plan.keys[0];
    for (int i = 1; i < plan.key_count; i++) {
        const VoiceKey& a = plan.keys[i - 1];
        const VoiceKey& b = plan.keys[i];
        if (t <= b.t) {
            const double u = (t - a.t) / (b.t - a.t);
            return {t, a.f0 * std::pow(b.f0 / a.f0, u), lerp(a.vowel, b.vowel, u), lerp(a.amp, b.amp, u),
                    lerp(a.breath, b.breath, u)};
        }
    }
    return plan.keys[plan.key_count - 1];
}

Formants formants_at(double vowel) {
    const int lo = std::clamp(int(vowel), 0, 1);
    const double u = std::clamp(vowel - lo, 0.0, 1.0);
    Formants out;
    for (int k = 0; k < 5; k++) {
        out.f[k] = lerp(VOWELS[lo].f[k], VOWELS[lo + 1].f[k], u);
        out.bw[k] = lerp(VOWELS[lo].bw[k], VOWELS[lo + 1].bw[k], u);
    }
    return out;
}

// Glottal flow over one period (phase 0..1): a smooth opening, a quicker closing, then closed.
double glottal_flow(double phase, double open, double closing) {
    if (phase < open) return 0.5 * (1.0 - std::cos(PI * phase / open));
    if (phase < open + closing) return std::cos(0.5 * PI * (phase - open) / closing);
    return 0.0;
}

Clip synthesize_cry(const CryPlan& plan) {
    Clip c = make_clip(1, plan.seconds);
    Rng rng(plan.seed);
    Resonator tract[5];
    Svf aspiration, burst_band, edge;
    OnePole tilt, presence;
    tilt.set(2500.0 + 3500.0 * plan.tension);
    presence.set(1500.0);
    double phase = 0, prev_flow = 0;
    double period_scale = 1.0, period_amp = 1.0;
    int period_index = 0;
    const double open = 0.45 - 0.15 * plan.tension;
    const double closing = 0.18 - 0.06 * plan.tension;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const VoiceKey k = contour_at(plan, t);
        const double vib = plan.vibrato * std::sin(TWO_PI * 5.5 * t) * smoothstep(t / 0.25);
        const double f0 = k.f0 * std::pow(2.0, vib / 12.0) * period_scale;
        phase += f0 / SAMPLE_RATE;
        if (phase >= 1.0) {
            // A new vocal-fold period: draw its jitter and shimmer.
            phase -= 1.0;
            period_index++;
            period_scale = 1.0 + plan.jitter * rng.noise();
            period_amp = (1.0 + plan.shimmer * rng.noise()) * (period_index % 2 ? 1.0 - plan.rough : 1.0);
        }
        const double flow = glottal_flow(phase, open, closing);
        // The lips radiate the flow's slope, not the flow itself.
        const double pulse = (flow - prev_flow) * SAMPLE_RATE / (f0 * 4.0);
        prev_flow = flow;
        const double voiced = tilt.low(pulse) * period_amp;
        // Breath rides on the open phase of the folds, plus a steady hiss when the cry tires.
        aspiration.set(2800, 0.5);
        aspiration.tick(rng.noise());
        const double breath = aspiration.band * (0.3 + 0.7 * flow);
        const double source = k.amp * ((1.0 - k.breath) * voiced + k.breath * 1.6 * breath);
        const Formants fm = formants_at(k.vowel);
        double y = source;
        for (int r = 0; r < 5; r++) {
            // Louder cries widen the formants a little.
            tract[r].set(fm.f[r], fm.bw[r] * (1.0 + 0.3 * plan.tension));
            y = tract[r].tick(y);
        }
        // Above the fifth formant the cascade leaves almost nothing; a parallel band of the source
        // gives back the edge and breath a strained voice has around 4 to 8 kHz, most on the open "a".
        edge.set(4000, 0.6);
        edge.tick(source);
        y += (1.0 + 1.2 * plan.tension) * (0.1 + 0.45 * k.vowel) * edge.band;
        // The release of "g": a short burst of noise near the velar pinch.
        const double u = t - plan.burst_at;
        burst_band.set(1900, 2.0);
        burst_band.tick(rng.noise());
        const double burst = u >= 0 ? burst_band.band * std::exp(-u / 0.006) * 0.6 : 0.0;
        // The cascade rolls the top off too steeply for a shout; lift the edge back above 1.5 kHz.
        c.samples[i] = float(y + (3.0 + 5.0 * plan.tension) * presence.high(y) + burst);
    }
    remove_dc(c);
    fade_ends(c, 2.0, 8.0);
    return c;
}

// "gu!": short, low and pressed; the glottis snaps shut at the end.
constexpr VoiceKey GRUNT_KEYS[] = {
    {0.000, 125, 0.0, 0.00, 0.00}, {0.035, 130, 0.0, 0.08, 0.00}, {0.045, 150, 0.3, 0.70, 0.05},
    {0.080, 165, 1.0, 1.00, 0.05}, {0.180, 150, 1.0, 0.90, 0.10}, {0.200, 140, 1.0, 0.00, 0.30},
    {0.280, 140, 1.0, 0.00, 0.00},
};
// "guaah!": a short "u" bursting into a strained "a" that peaks and stops hard.
constexpr VoiceKey CRY_KEYS[] = {
    {0.000, 150, 0.0, 0.00, 0.00}, {0.030, 155, 0.0, 0.08, 0.00}, {0.040, 175, 0.3, 0.70, 0.05},
    {0.090, 200, 1.0, 0.90, 0.05}, {0.150, 250, 2.0, 1.00, 0.05}, {0.350, 265, 2.0, 1.00, 0.08},
    {0.500, 235, 2.0, 0.85, 0.15}, {0.540, 225, 2.0, 0.00, 0.40}, {0.700, 200, 2.0, 0.00, 0.00},
};
// "guaaaah...": the long cry of a fall, rising once and then sinking as the strength goes.
constexpr VoiceKey FALL_KEYS[] = {
    {0.000, 170, 0.0, 0.00, 0.00}, {0.030, 175, 0.0, 0.08, 0.00}, {0.040, 200, 0.3, 0.70, 0.05},
    {0.100, 240, 1.0, 0.90, 0.05}, {0.180, 285, 2.0, 1.00, 0.05}, {0.400, 270, 2.0, 0.95, 0.08},
    {0.800, 190, 1.9, 0.75, 0.15}, {1.200, 130, 1.8, 0.50, 0.30}, {1.400, 105, 1.7, 0.30, 0.45},
    {1.440, 100, 1.7, 0.00, 0.50}, {1.500, 100, 1.7, 0.00, 0.00},
};

}  // namespace

Clip cry_grunt() {
    const CryPlan plan = {2001, 0.28, GRUNT_KEYS, int(std::size(GRUNT_KEYS)), 0.036, 0.012, 0.06, 0.05,
                          0.0, 0.8};
    return synthesize_cry(plan);
}

Clip cry_pained() {
    const CryPlan plan = {2002, 0.70, CRY_KEYS, int(std::size(CRY_KEYS)), 0.031, 0.02, 0.10, 0.15, 0.3, 0.9};
    return synthesize_cry(plan);
}

Clip cry_falling() {
    const CryPlan plan = {2003, 1.50, FALL_KEYS, int(std::size(FALL_KEYS)), 0.031, 0.025, 0.12, 0.12, 0.5,
                          0.7};
    return synthesize_cry(plan);
}
