// The eleven battle and menu effects: filtered noise for air and fire, pitch-dropping sines for
// blows, inharmonic partials for metal and ice, layered and shaped by hand-set envelopes.
#include <algorithm>
#include <cmath>

#include "dsp.h"
#include "sndgen.h"

namespace {

// Slowly wandering value in about -1..1: noise through a low-pass of `hz`.
struct Wander {
    Rng rng;
    OnePole a, b;
    Wander(uint64_t seed, double hz) : rng(seed) {
        a.set(hz);
        b.set(hz);
    }
    double next() { return b.low(a.low(rng.noise())) * 6.0; }
};

// A ringing metal or glass partial: frequency, amplitude, decay time (s).
struct Partial {
    double hz, amp, decay;
};

double ring(const Partial* parts, int count, double t) {
    if (t < 0) return 0;
    double s = 0;
    for (int i = 0; i < count; i++)
        s += parts[i].amp * std::sin(TWO_PI * parts[i].hz * t) * env_hit(t, 0.001, parts[i].decay);
    return s;
}

// Soft saturation that thickens a blow without hard clipping.
double drive(double x, double amount) { return std::tanh(x * amount) / std::tanh(amount); }

// Saturates the whole clip by `amount` from full scale, so the same setting bends the same way
// however loud the layers were mixed.
void saturate(Clip& c, double amount) {
    normalise_peak(c, 0.0);
    for (float& s : c.samples) s = float(drive(s, amount));
}

void finish(Clip& c) {
    remove_dc(c);
    fade_ends(c, 0.5, 15.0);
}

}  // namespace

Clip effect_light_slash() {
    Clip c = make_clip(1, 0.45);
    Rng rng(1001);
    Svf air;
    static const Partial ting[] = {
        {2900, 1.0, 0.10}, {2907, 0.5, 0.11}, {4263, 0.6, 0.08},
        {6061, 0.45, 0.06}, {7424, 0.3, 0.045}, {9396, 0.2, 0.035},
    };
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        // The blade's air: a band of noise rising in pitch as the sword passes.
        air.set(900.0 * std::pow(6.0, clamp01(t / 0.12)), 1.4);
        air.tick(rng.noise());
        const double rise = std::pow(clamp01(t / 0.06), 2.0);
        const double whoosh = air.band * rise * (t < 0.06 ? 1.0 : std::exp(-(t - 0.06) / 0.035));
        c.samples[i] = float(1.2 * whoosh + 0.3 * ring(ting, 6, t - 0.07));
    }
    finish(c);
    return c;
}

Clip effect_power_up() {
    Clip c = make_clip(1, 1.3);
    Rng rng(1002);
    static const int arpeggio[] = {72, 76, 79, 84, 88, 91, 96};  // C major climbing three octaves
    Osc notes[7];
    Osc glide, whomp;
    Osc shimmer[5];
    static const double shimmer_hz[5] = {2093.0, 2637.0, 3136.0, 4186.0, 5274.0};
    Svf tone, sparkle, sweep_filter;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        double arp = 0;
        for (int n = 0; n < 7; n++) {
            const double start = 0.065 * n;
            notes[n].advance(note_hz(arpeggio[n]));
            if (t < start) continue;
            const double decay = n == 6 ? 0.45 : 0.22;
            arp += (0.6 * notes[n].pulse(0.25) + 0.6 * notes[n].sine()) * env_hit(t - start, 0.003, decay);
        }
        tone.set(6500, 0.7);
        tone.tick(arp);
        // A sweep underneath that climbs with the notes.
        glide.advance(110.0 * std::pow(8.0, clamp01(t / 0.6)));
        sweep_filter.set(glide.dt * SAMPLE_RATE * 4.0, 0.9);
        sweep_filter.tick(glide.saw());
        const double sweep = sweep_filter.low * env_gate(t, 0.05, 0.25, 0.75);
        // A low push at the start: the hero's spirit rising.
        whomp.advance(70.0 + 90.0 * clamp01(t / 0.3));
        const double push = whomp.sine() * env_hit(t, 0.02, 0.18);
        // Shimmer: high tremolo partials and sparkling noise once the climb is done.
        double shine = 0;
        for (int k = 0; k < 5; k++) {
            shimmer[k].advance(shimmer_hz[k] * (1.0 + 0.002 * k));
            shine += shimmer[k].sine() * (0.5 + 0.5 * std::sin(TWO_PI * (13.0 + 2.5 * k) * t));
        }
        const double shine_env = env_gate(t - 0.3, 0.15, 0.75, 1.0);
        sparkle.set(7000, 0.8);
        sparkle.tick(rng.noise() * (rng.uniform() < 0.08 ? 1.0 : 0.1));
        c.samples[i] = float(0.55 * tone.low + 0.35 * sweep + 0.5 * push +
                             shine_env * (0.07 * shine + 0.25 * sparkle.high));
    }
    finish(c);
    return c;
}

namespace {

// The crack of a bolt: a dense cluster of clicks under a burst of hissing noise.
struct Crack {
    Rng rng;
    Svf hiss;
    Osc zap;
    double spark = 0;
    explicit Crack(uint64_t seed) : rng(seed) {}
    double next(double t, double length) {
        if (t < 0) return 0;
        const double density = std::exp(-t / (length * 0.5));
        if (rng.uniform() < 0.25 * density) spark = rng.noise();
        spark *= 0.7;
        hiss.set(1200, 0.6);
        hiss.tick(rng.noise());
        // The electric buzz falls in pitch through the crack.
        zap.advance(200.0 + 1600.0 * std::exp(-t / 0.03) + 300.0 * rng.noise());
        const double burst = env_hit(t, 0.0005, length * 0.25);
        return 1.6 * spark * density + 0.9 * hiss.high * burst + 0.25 * zap.saw() * env_hit(t, 0.001, 0.04);
    }
};

// The rumble after a strike: low noise rolling in slow waves.
struct Rumble {
    Rng rng;
    Svf low;
    Wander roll;
    Rumble(uint64_t seed, double roll_hz) : rng(seed), roll(seed + 7, roll_hz) {}
    double next(double cutoff) {
        low.set(cutoff, 0.8);
        low.tick(rng.noise());
        return low.low * (0.65 + 0.35 * std::clamp(roll.next(), -1.0, 1.0));
    }
};

}  // namespace

Clip effect_lightning() {
    Clip c = make_clip(1, 0.85);
    Crack crack(1003);
    Rumble rumble(2003, 7.0);
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const double tail = rumble.next(220.0) * env_hit(t, 0.02, 0.22);
        c.samples[i] = float(0.8 * crack.next(t, 0.12) + 3.2 * tail);
    }
    finish(c);
    saturate(c, 1.5);
    return c;
}

Clip effect_small_burst() {
    Clip c = make_clip(1, 0.32);
    Rng rng(1004);
    Osc pop;
    Svf dust;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        pop.advance(70.0 + 200.0 * std::exp(-t / 0.02));
        dust.set(400.0 + 5000.0 * std::exp(-t / 0.05), 0.7);
        dust.tick(rng.noise());
        c.samples[i] = float(0.8 * pop.sine() * env_hit(t, 0.001, 0.06) +
                             0.9 * dust.low * env_hit(t, 0.001, 0.075));
    }
    finish(c);
    saturate(c, 1.8);
    return c;
}

Clip effect_enemy_slash() {
    Clip c = make_clip(1, 0.6);
    Rng rng(1005);
    Svf air, weight, scrape;
    static const Partial blade[] = {{1820, 0.8, 0.07}, {2650, 0.5, 0.06}, {3910, 0.3, 0.045}};
    const double cut = 0.15;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const double n = rng.noise();
        // A broad, slower blade: the band climbs from low to mid as it swings through.
        air.set(350.0 * std::pow(8.0, clamp01(t / 0.2)), 1.0);
        air.tick(n);
        weight.set(300, 0.7);
        weight.tick(n);
        const double swing = std::pow(clamp01(t / cut), 2.0) * (t < cut ? 1.0 : std::exp(-(t - cut) / 0.05));
        // The cut itself: a hard transient and a short scrape of steel.
        const double u = t - cut;
        scrape.set(3500, 4.0);
        scrape.tick(n);
        double bite = 0;
        if (u >= 0)
            bite = 1.2 * n * std::exp(-u / 0.008) + 1.5 * scrape.band * std::exp(-u / 0.08) +
                   0.35 * ring(blade, 3, u);
        c.samples[i] = float(1.3 * air.band * swing + 1.2 * weight.low * swing + bite);
    }
    finish(c);
    return c;
}

Clip effect_blunt_strike() {
    Clip c = make_clip(1, 0.45);
    Rng rng(1006);
    Osc thud;
    Svf click, body;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const double n = rng.noise();
        thud.advance(70.0 + 150.0 * std::exp(-t / 0.025));
        click.set(3000, 0.7);
        click.tick(n);
        body.set(500, 0.9);
        body.tick(n);
        // The thump's pitch drop carries the weight; the band of noise around 500 Hz is the smack
        // that still reads on small speakers.
        const double s = thud.sine() * env_hit(t, 0.001, 0.11) + 0.9 * click.low * std::exp(-t / 0.004) +
                         2.2 * body.band * env_hit(t, 0.001, 0.045);
        c.samples[i] = float(drive(s, 2.0));
    }
    finish(c);
    return c;
}

Clip effect_heavy_strike() {
    Clip c = make_clip(1, 0.7);
    Rng rng(1007);
    Osc thud;
    Svf crunch, body;
    double grain = 0;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const double n = rng.noise();
        thud.advance(36.0 + 80.0 * std::exp(-t / 0.05));
        // Crunch: breaking bits, a new grain of random strength every few milliseconds.
        if (rng.uniform() < 1.0 / 220.0) grain = 0.3 + 0.7 * rng.uniform();
        crunch.set(1200, 0.8);
        crunch.tick(n * grain);
        body.set(320, 0.9);
        body.tick(n);
        const double s = 1.1 * thud.sine() * env_hit(t, 0.001, 0.22) +
                         1.4 * std::tanh(4.0 * crunch.band) * env_hit(t - 0.004, 0.002, 0.07) +
                         2.0 * body.band * env_hit(t, 0.001, 0.08);
        c.samples[i] = float(drive(s, 2.5));
    }
    finish(c);
    return c;
}

Clip effect_fire() {
    Clip c = make_clip(1, 1.2);
    Rng rng(1008);
    Svf roar, base, crackle;
    Wander flicker(3008, 12.0);
    double pop = 0;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const double n = rng.noise();
        // The flame swells, opens bright, then sinks back.
        const double swell = smoothstep(t / 0.25) * (t < 0.55 ? 1.0 : std::exp(-(t - 0.55) / 0.22));
        roar.set(300.0 + 2600.0 * swell, 0.9);
        roar.tick(n);
        base.set(150, 0.8);
        base.tick(n);
        const double flame = (0.75 + 0.25 * std::clamp(flicker.next(), -1.0, 1.0)) * swell;
        // Crackles: sharp little pops scattered through the flame.
        if (rng.uniform() < 60.0 / SAMPLE_RATE) pop = rng.noise() * 1.5;
        crackle.set(2500, 0.7);
        crackle.tick(pop);
        pop *= 0.9;
        c.samples[i] = float(flame * (1.4 * roar.low + 2.0 * base.low) + swell * crackle.high);
    }
    finish(c);
    saturate(c, 1.4);
    return c;
}

Clip effect_freeze() {
    Clip c = make_clip(1, 1.3);
    Rng rng(1009);
    // Crystals: high partials that ring out one after another.
    struct Grain {
        double start, hz, amp, decay;
    };
    Grain grains[28];
    for (Grain& g : grains) {
        g.start = 0.6 * rng.uniform() * rng.uniform();
        g.hz = 2500.0 + 6500.0 * rng.uniform();
        g.amp = 0.2 + 0.8 * rng.uniform();
        g.decay = 0.15 + 0.35 * rng.uniform();
    }
    static const Partial glass[] = {{1568, 0.6, 0.6}, {2349, 0.5, 0.5}, {3136, 0.4, 0.45}, {4699, 0.3, 0.35}};
    // Cracks: sharp ticks of ice splitting, thickest at the start.
    double crack_at[14];
    for (int k = 0; k < 14; k++) crack_at[k] = 0.02 + 0.7 * std::pow(rng.uniform(), 1.8);
    Svf frost, crack_filter;
    Resonator ice;
    ice.set(6200, 900);
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        double crystals = 0;
        for (const Grain& g : grains) {
            const double u = t - g.start;
            if (u >= 0) crystals += g.amp * std::sin(TWO_PI * g.hz * u) * env_hit(u, 0.002, g.decay);
        }
        const double chime = ring(glass, 4, t) * (0.8 + 0.2 * std::sin(TWO_PI * 9.0 * t)) * smoothstep(t / 0.05);
        // The cold sweeping in: hiss falling from high to mid.
        frost.set(8000.0 - 5000.0 * clamp01(t / 0.35), 1.2);
        const double n = rng.noise();
        frost.tick(n);
        double tick = 0;
        for (double at : crack_at) {
            const double u = t - at;
            if (u >= 0 && u < 0.006) tick += n * std::exp(-u / 0.0012);
        }
        crack_filter.set(3000, 0.7);
        crack_filter.tick(tick);
        c.samples[i] = float(0.12 * crystals + 0.35 * chime + 0.5 * frost.band * env_gate(t, 0.05, 0.3, 0.5) +
                             0.35 * ice.tick(crack_filter.high) + 0.2 * crack_filter.high);
        c.samples[i] *= float(1.0 - smoothstep((t - 0.8) / 0.5));
    }
    finish(c);
    return c;
}

Clip effect_thunder() {
    Clip c = make_clip(1, 1.5);
    Crack crack(1010);
    Crack after(1110);
    Rumble rumble(2010, 3.0), deep(2110, 2.0);
    Osc boom;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        boom.advance(42.0 + 40.0 * std::exp(-t / 0.08));
        const double strike = crack.next(t, 0.2) + 0.7 * after.next(t - 0.09, 0.15);
        const double roll = rumble.next(260.0) * env_gate(t, 0.05, 0.85, 1.5) * (0.6 + 0.4 * std::exp(-t / 0.4));
        const double under = deep.next(90.0) * env_gate(t, 0.1, 0.95, 1.5);
        c.samples[i] = float(0.9 * strike + 3.0 * roll + 4.0 * under + 0.9 * boom.sine() * env_hit(t, 0.003, 0.4));
    }
    finish(c);
    saturate(c, 1.6);
    return c;
}

Clip effect_boss_blast() {
    Clip c = make_clip(1, 2.5);
    Rng rng(1011);
    Osc charge_a, charge_b, boom;
    Svf charge_filter, charge_hiss, blast_body;
    Rumble rumble(2011, 4.0);
    double trem_phase = 0;
    const double fire_at = 1.2;
    for (size_t i = 0; i < c.frames(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const double n = rng.noise();
        double s = 0;
        if (t < fire_at) {
            // Charging: two detuned saws climbing ever faster, pulsing quicker as power gathers.
            const double p = t / fire_at;
            const double hz = 60.0 * std::pow(20.0, std::pow(p, 1.5));
            charge_a.advance(hz);
            charge_b.advance(hz * 1.012);
            charge_filter.set(hz * 5.0, 1.5);
            charge_filter.tick(charge_a.saw() + charge_b.saw());
            trem_phase += (6.0 + 30.0 * p) / SAMPLE_RATE;
            const double trem = 0.7 + 0.3 * std::sin(TWO_PI * trem_phase);
            charge_hiss.set(500.0 * std::pow(12.0, p), 2.0);
            charge_hiss.tick(n);
            // A breath of silence just before the release makes the blast hit harder.
            const double gate = clamp01((fire_at - 0.03 - t) / 0.01);
            s = gate * p * p * (0.6 * charge_filter.low * trem + 0.8 * charge_hiss.band);
        } else {
            const double u = t - fire_at;
            boom.advance(35.0 + 110.0 * std::exp(-u / 0.06));
            blast_body.set(200.0 + 2000.0 * std::exp(-u / 0.4), 0.7);
            blast_body.tick(n);
            s = 1.6 * n * std::exp(-u / 0.03) + 1.4 * boom.sine() * env_hit(u, 0.001, 0.5) +
                2.0 * blast_body.low * env_hit(u, 0.002, 0.45) + 3.5 * rumble.next(200.0) * env_gate(u, 0.05, 0.8, 1.3);
        }
        c.samples[i] = float(s);
    }
    finish(c);
    saturate(c, 1.8);
    return c;
}
