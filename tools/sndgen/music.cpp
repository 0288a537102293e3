// The battle theme: 36 bars at 140 beats a minute in E minor (about 62 s) for drums, bass, lead,
// pad and arpeggio. Every note is written into a ring the length of one pass, so a note ringing
// past the end wraps to the start; the echo and the room run over the ring twice and keep the
// second pass, so their tails wrap too. The last sample therefore runs straight into the first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "dsp.h"
#include "sndgen.h"

namespace {

constexpr size_t BAR = 75600;       // frames per bar: 4 beats at 140 bpm, 44100 Hz
constexpr size_t STEP = BAR / 16;   // frames per sixteenth note
constexpr int BARS = 36;
constexpr size_t LOOP = BAR * BARS;

// --- the score ------------------------------------------------------------------------------

enum Section : int { SEC_MAIN, SEC_RISE, SEC_BRIDGE, SEC_MAIN_FULL, SEC_TURN };

struct ChordDef {
    int bass;      // MIDI note of the bass root
    int tones[3];  // pad and arpeggio voicing around middle C
};
// Em, C, G, D, Am, B: the harmonic-minor B pulls every phrase back home to E.
constexpr ChordDef EM = {40, {64, 67, 71}};
constexpr ChordDef CM = {36, {60, 64, 67}};
constexpr ChordDef GM = {43, {62, 67, 71}};
constexpr ChordDef DM = {38, {62, 66, 69}};
constexpr ChordDef AM = {45, {60, 64, 69}};
constexpr ChordDef BM = {35, {63, 66, 71}};

struct BarDef {
    int section;
    ChordDef chord;
    const char* melody;  // notes with lengths in sixteenths, 16 to the bar; "r" rests
};

constexpr BarDef SCORE[BARS] = {
    // The main motif: a repeated note, a drop of a fourth and a climb to the third.
    {SEC_MAIN, EM, "E5:3 E5:1 B4:2 E5:2 G5:4 F#5:2 E5:2"},
    {SEC_MAIN, CM, "G5:3 A5:1 G5:2 E5:2 C5:6 r:2"},
    {SEC_MAIN, GM, "D5:3 D5:1 B4:2 D5:2 G5:4 A5:2 B5:2"},
    {SEC_MAIN, DM, "A5:6 F#5:2 D5:6 r:2"},
    {SEC_MAIN, EM, "E5:3 E5:1 B4:2 E5:2 G5:4 F#5:2 E5:2"},
    {SEC_MAIN, CM, "G5:3 A5:1 B5:2 C6:2 B5:4 G5:2 E5:2"},
    {SEC_MAIN, DM, "F#5:4 A5:4 D6:4 C6:2 A5:2"},
    {SEC_MAIN, BM, "B5:8 A5:2 G5:2 F#5:2 D#5:2"},
    // Rising answer over A minor.
    {SEC_RISE, AM, "A5:4 C6:2 B5:2 A5:4 E5:4"},
    {SEC_RISE, EM, "G5:4 F#5:2 E5:2 B4:8"},
    {SEC_RISE, CM, "C5:2 E5:2 G5:2 C6:2 B5:4 G5:4"},
    {SEC_RISE, BM, "F#5:6 D#5:2 B4:8"},
    {SEC_RISE, AM, "A5:4 C6:2 B5:2 A5:4 E6:4"},
    {SEC_RISE, EM, "D6:4 B5:2 G5:2 E5:8"},
    {SEC_RISE, CM, "E5:2 G5:2 C6:2 E6:2 D6:4 C6:4"},
    {SEC_RISE, BM, "B5:12 r:4"},
    // Bridge: half-time drums, long notes over the pad.
    {SEC_BRIDGE, CM, "G5:8 E5:8"},
    {SEC_BRIDGE, DM, "F#5:8 A5:8"},
    {SEC_BRIDGE, EM, "B5:16"},
    {SEC_BRIDGE, EM, "r:8 E5:4 G5:4"},
    {SEC_BRIDGE, CM, "G5:8 C6:8"},
    {SEC_BRIDGE, DM, "A5:8 F#5:8"},
    {SEC_BRIDGE, BM, "D#6:16"},
    {SEC_BRIDGE, BM, "r:8 B5:4 F#5:4"},
    // The motif again with everything playing.
    {SEC_MAIN_FULL, EM, "E5:3 E5:1 B4:2 E5:2 G5:4 F#5:2 E5:2"},
    {SEC_MAIN_FULL, CM, "G5:3 A5:1 G5:2 E5:2 C5:6 r:2"},
    {SEC_MAIN_FULL, GM, "D5:3 D5:1 B4:2 D5:2 G5:4 A5:2 B5:2"},
    {SEC_MAIN_FULL, DM, "A5:6 F#5:2 D5:6 r:2"},
    {SEC_MAIN_FULL, EM, "E5:3 E5:1 B4:2 E5:2 G5:4 F#5:2 E5:2"},
    {SEC_MAIN_FULL, CM, "G5:3 A5:1 B5:2 C6:2 B5:4 G5:2 E5:2"},
    {SEC_MAIN_FULL, DM, "F#5:4 A5:4 D6:4 C6:2 A5:2"},
    {SEC_MAIN_FULL, BM, "B5:8 A5:2 G5:2 F#5:2 D#5:2"},
    // Turnaround that climbs back into the first bar.
    {SEC_TURN, AM, "E5:4 A5:4 C6:4 A5:4"},
    {SEC_TURN, BM, "D#5:4 F#5:4 B5:4 F#5:4"},
    {SEC_TURN, AM, "C6:4 B5:4 A5:4 G5:4"},
    {SEC_TURN, BM, "F#5:4 D#5:4 B4:8"},
};

// Drum patterns, one character per sixteenth: X accent, x normal, g ghost, o open hat, . rest.
struct DrumBar {
    const char* kick;
    const char* snare;
    const char* hat;
};
constexpr DrumBar DRIVE = {"X.....x.X.x...x.", "....X..g....X...", "x.X.x.X.x.X.x.Xo"};
constexpr DrumBar DRIVE_FILL = {"X.....x.X.x.....", "....X...x.xxXXXX", "x.X.x.X.x.X....."};
constexpr DrumBar HALF_TIME = {"X.........x.....", "........X.......", "x...x...x...x.o."};
constexpr DrumBar HALF_FILL = {"X.........x.....", "........X.x.xxXX", "x...x...x......."};

const DrumBar& drums_of(int bar) {
    const bool last_of_phrase = bar % 8 == 7 || bar == BARS - 1;
    if (SCORE[bar].section == SEC_BRIDGE) return last_of_phrase ? HALF_FILL : HALF_TIME;
    return last_of_phrase ? DRIVE_FILL : DRIVE;
}

double hit_velocity(char c) {
    switch (c) {
        case 'X': return 1.0;
        case 'x': return 0.75;
        case 'g': return 0.3;
        case 'o': return 0.8;
        default: return 0.0;
    }
}

struct Note {
    int midi;   // -1 for a rest
    int steps;  // length in sixteenths
};

// Reads "E5:3 F#5:1 r:2" into notes; a score typo is a generator bug, so it stops the program.
int parse_melody(const char* text, Note* out, int capacity) {
    int count = 0, total = 0;
    const char* p = text;
    while (*p) {
        while (*p == ' ') p++;
        if (!*p) break;
        Note n{-1, 0};
        if (*p != 'r') {
            static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            int s = semitone[*p - 'A'];
            p++;
            if (*p == '#') s++, p++;
            if (*p == 'b') s--, p++;
            const int octave = *p++ - '0';
            n.midi = 12 * (octave + 1) + s;
        } else {
            p++;
        }
        if (*p++ != ':') break;
        n.steps = int(std::strtol(p, const_cast<char**>(&p), 10));
        total += n.steps;
        if (count < capacity) out[count++] = n;
    }
    if (total != 16) {
        std::fprintf(stderr, "sndgen: a bar of the theme has %d sixteenths: %s\n", total, text);
        std::exit(2);
    }
    return count;
}

// --- the mixing ring ------------------------------------------------------------------------

struct Bus {
    std::vector<float> left, right;  // dry stereo
    std::vector<float> room;         // send to the reverb (mono)
    std::vector<float> echo;         // send to the ping-pong echo (mono)
    Bus() : left(LOOP), right(LOOP), room(LOOP), echo(LOOP) {}
};

// Adds a rendered note at `start`, wrapping past the end of the pass; pan -1 left .. 1 right.
void place(Bus& bus, size_t start, const std::vector<float>& note, double gain, double pan, double room,
           double echo) {
    const double angle = (pan + 1.0) * PI / 4.0;
    const float gl = float(gain * std::cos(angle) * std::sqrt(2.0));
    const float gr = float(gain * std::sin(angle) * std::sqrt(2.0));
    for (size_t i = 0; i < note.size(); i++) {
        const size_t at = (start + i) % LOOP;
        bus.left[at] += gl * note[i];
        bus.right[at] += gr * note[i];
        bus.room[at] += float(gain * room) * note[i];
        bus.echo[at] += float(gain * echo) * note[i];
    }
}

// --- the instruments (each renders one note into a mono buffer) -----------------------------

std::vector<float> kick(double vel) {
    std::vector<float> out(size_t(0.35 * SAMPLE_RATE));
    Osc body;
    Rng rng(11);
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        body.advance(48.0 + 110.0 * std::exp(-t / 0.035));
        const double s = body.sine() * env_hit(t, 0.001, 0.16) + 0.25 * rng.noise() * std::exp(-t / 0.003);
        out[i] = float(vel * std::tanh(1.6 * s));
    }
    return out;
}

std::vector<float> snare(double vel, uint64_t seed) {
    std::vector<float> out(size_t(0.3 * SAMPLE_RATE));
    Osc a, b;
    Rng rng(seed);
    Svf wires;
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        a.advance(185.0);
        b.advance(330.0);
        wires.set(1800, 0.6);
        wires.tick(rng.noise());
        const double s = 0.5 * (a.sine() + 0.6 * b.sine()) * env_hit(t, 0.001, 0.06) +
                         0.9 * wires.high * env_hit(t, 0.001, 0.11);
        out[i] = float(vel * s);
    }
    return out;
}

std::vector<float> hat(double vel, bool open, uint64_t seed) {
    std::vector<float> out(size_t((open ? 0.35 : 0.08) * SAMPLE_RATE));
    Rng rng(seed);
    Svf hiss, sheen;
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        hiss.set(7000, 0.7);
        hiss.tick(rng.noise());
        sheen.set(10000, 1.5);
        sheen.tick(hiss.high);
        out[i] = float(vel * (0.6 * hiss.high + 0.5 * sheen.band) * env_hit(t, 0.0005, open ? 0.15 : 0.022));
    }
    return out;
}

std::vector<float> crash(uint64_t seed) {
    std::vector<float> out(size_t(2.2 * SAMPLE_RATE));
    Rng rng(seed);
    Svf hiss;
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        hiss.set(4500, 0.6);
        hiss.tick(rng.noise());
        out[i] = float(hiss.high * env_hit(t, 0.001, 0.7));
    }
    return out;
}

// Bass: saw with a sub octave, a plucked filter and a little grit.
std::vector<float> bass(int midi, size_t frames, double vel) {
    const double release = 0.02;
    const double length = double(frames) / SAMPLE_RATE;
    std::vector<float> out(frames + size_t(release * SAMPLE_RATE));
    Osc saw, sub;
    Svf filter;
    const double hz = note_hz(midi);
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        saw.advance(hz);
        sub.advance(hz * 0.5);
        filter.set(220.0 + 1500.0 * std::exp(-t / 0.07), 1.3);
        filter.tick(saw.saw());
        const double s = std::tanh(1.8 * (filter.low + 0.5 * sub.sine()));
        out[i] = float(vel * s * env_gate(t, 0.003, release, length + release));
    }
    return out;
}

// Lead: two detuned saws and a soft square an octave down; the vibrato wakes after the attack.
std::vector<float> lead(int midi, size_t frames) {
    const double release = 0.08;
    const double length = double(frames) / SAMPLE_RATE;
    std::vector<float> out(frames + size_t(release * SAMPLE_RATE));
    Osc a, b, c;
    Svf filter;
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        const double vib = 0.18 * std::sin(TWO_PI * 5.8 * t) * smoothstep((t - 0.12) / 0.2);
        const double hz = note_hz(midi + vib);
        a.advance(hz * 1.004);
        b.advance(hz * 0.996);
        c.advance(hz * 0.5);
        filter.set(2300.0 + 3000.0 * std::exp(-t / 0.15), 1.1);
        filter.tick(0.5 * (a.saw() + b.saw()) + 0.3 * c.pulse(0.5));
        out[i] = float(filter.low * env_gate(t, 0.008, release, length + release));
    }
    return out;
}

// Pad: three detuned saws per tone behind a dark filter, swelling in and out over the bar.
std::vector<float> pad(int midi, size_t frames) {
    const double release = 0.4;
    const double length = double(frames) / SAMPLE_RATE;
    std::vector<float> out(frames + size_t(release * SAMPLE_RATE));
    Osc v[3];
    v[1].phase = 0.33;
    v[2].phase = 0.67;
    Svf filter;
    filter.set(1100, 0.7);
    const double hz = note_hz(midi);
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        v[0].advance(hz * 0.994);
        v[1].advance(hz);
        v[2].advance(hz * 1.006);
        filter.tick((v[0].saw() + v[1].saw() + v[2].saw()) / 3.0);
        out[i] = float(filter.low * env_gate(t, 0.3, release, length + release));
    }
    return out;
}

// Arpeggio: a short plucked square.
std::vector<float> pluck(int midi) {
    std::vector<float> out(size_t(0.22 * SAMPLE_RATE));
    Osc o;
    Svf filter;
    for (size_t i = 0; i < out.size(); i++) {
        const double t = double(i) / SAMPLE_RATE;
        o.advance(note_hz(midi));
        filter.set(900.0 + 3500.0 * std::exp(-t / 0.04), 0.9);
        filter.tick(o.pulse(0.3));
        out[i] = float(filter.low * env_hit(t, 0.002, 0.07));
    }
    return out;
}

// --- arranging ------------------------------------------------------------------------------

struct SectionMix {
    double drums, bass, lead, pad, arp;  // linear gains; 0 silences the part
    bool half_time_bass;
};
constexpr SectionMix SECTION_MIX[5] = {
    {1.0, 1.0, 1.0, 0.6, 0.0, false},  // main
    {1.0, 1.0, 1.0, 0.8, 0.7, false},  // rise
    {0.8, 0.9, 0.9, 1.2, 0.9, true},   // bridge
    {1.0, 1.0, 1.0, 0.8, 0.8, false},  // main, full
    {1.0, 1.0, 1.0, 0.9, 0.8, false},  // turnaround
};

// Arpeggio order over the chord's three tones and the root an octave up (index 3).
constexpr int ARP_ORDER[16] = {0, 1, 2, 3, 2, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 1};

void arrange(Bus& bus) {
    const std::vector<float> kick_hit = kick(1.0);
    for (int bar = 0; bar < BARS; bar++) {
        const BarDef& def = SCORE[bar];
        const SectionMix& mix = SECTION_MIX[def.section];
        const size_t bar_start = size_t(bar) * BAR;
        const DrumBar& dr = drums_of(bar);
        const double drums = 0.9 * mix.drums;
        for (int s = 0; s < 16; s++) {
            const size_t at = bar_start + size_t(s) * STEP;
            const uint64_t seed = uint64_t(bar) * 64 + uint64_t(s);
            if (double v = hit_velocity(dr.kick[s])) place(bus, at, kick_hit, drums * v, 0.0, 0.05, 0.0);
            if (double v = hit_velocity(dr.snare[s])) place(bus, at, snare(v, 5000 + seed), drums * 0.8, -0.05, 0.35, 0.0);
            if (double v = hit_velocity(dr.hat[s]))
                place(bus, at, hat(v, dr.hat[s] == 'o', 9000 + seed), drums * 0.25, 0.3, 0.15, 0.0);
        }
        if (bar % 8 == 0) place(bus, bar_start, crash(700 + uint64_t(bar)), drums * 0.3, -0.3, 0.3, 0.0);

        // Bass: driving eighths with an octave kick on the off-beats, or long notes in the bridge.
        const int root = def.chord.bass;
        if (mix.half_time_bass) {
            for (int h = 0; h < 2; h++)
                place(bus, bar_start + size_t(h) * 8 * STEP, bass(root, 8 * STEP - 300, 0.9), 0.42 * mix.bass, 0.0, 0.05, 0.0);
        } else {
            static const int octave_at[8] = {0, 0, 12, 0, 0, 0, 12, 0};
            for (int e = 0; e < 8; e++)
                place(bus, bar_start + size_t(e) * 2 * STEP, bass(root + octave_at[e], 2 * STEP - 600, e % 2 ? 0.8 : 1.0),
                      0.42 * mix.bass, 0.0, 0.05, 0.0);
        }

        // Pad: the chord held across the bar, its tones spread left to right.
        for (int k = 0; k < 3; k++)
            place(bus, bar_start, pad(def.chord.tones[k], BAR - 2000), 0.11 * mix.pad, -0.6 + 0.6 * k, 0.6, 0.0);

        // Arpeggio: sixteenths over the chord, bouncing between the sides.
        if (mix.arp > 0) {
            for (int s = 0; s < 16; s++) {
                const int idx = ARP_ORDER[s];
                const int midi = idx == 3 ? def.chord.tones[0] + 12 : def.chord.tones[idx];
                place(bus, bar_start + size_t(s) * STEP, pluck(midi), 0.12 * mix.arp * (s % 4 == 0 ? 1.0 : 0.75),
                      s % 2 ? 0.45 : -0.45, 0.3, 0.0);
            }
        }

        // Lead: the tune, with an echo and a little room.
        Note notes[16];
        const int count = parse_melody(def.melody, notes, 16);
        size_t at = bar_start;
        for (int n = 0; n < count; n++) {
            const size_t frames = size_t(notes[n].steps) * STEP;
            if (notes[n].midi >= 0) {
                const std::vector<float> note = lead(notes[n].midi, frames - 400);
                place(bus, at, note, 0.45 * mix.lead, 0.05, 0.3, 0.25);
                // When every part plays, an octave below thickens the tune from the left.
                if (def.section == SEC_MAIN_FULL)
                    place(bus, at, lead(notes[n].midi - 12, frames - 400), 0.22 * mix.lead, -0.4, 0.3, 0.0);
            }
            at += frames;
        }
    }
}

// Runs the echo and the room around the ring twice, keeping the second pass, and adds them in.
void add_echo_and_room(Bus& bus) {
    const size_t delay = 3 * STEP;  // a dotted eighth
    std::vector<double> dl(delay, 0.0), dr(delay, 0.0);
    size_t pos = 0;
    OnePole damp_l, damp_r;
    damp_l.set(3500);
    damp_r.set(3500);
    Room room(0.83, 0.3);
    std::vector<float> wet_l(LOOP), wet_r(LOOP);
    for (int pass = 0; pass < 2; pass++) {
        for (size_t i = 0; i < LOOP; i++) {
            // Ping-pong: the echo enters on the left and bounces across.
            const double out_l = dl[pos], out_r = dr[pos];
            dl[pos] = bus.echo[i] + 0.4 * damp_r.low(out_r);
            dr[pos] = damp_l.low(out_l);
            if (++pos == delay) pos = 0;
            double rl, rr;
            room.tick(bus.room[i] * 0.08, &rl, &rr);
            if (pass == 1) {
                wet_l[i] = float(out_l * 0.8 + rl);
                wet_r[i] = float(out_r * 0.8 + rr);
            }
        }
    }
    for (size_t i = 0; i < LOOP; i++) {
        bus.left[i] += wet_l[i];
        bus.right[i] += wet_r[i];
    }
}

// A soft ceiling: samples below `knee` pass untouched, louder ones bend smoothly toward `ceiling`.
float soft_limit(float x, double knee, double ceiling) {
    const double a = std::fabs(x);
    if (a <= knee) return x;
    const double room = ceiling - knee;
    const double y = knee + room * std::tanh((a - knee) / room);
    return float(x < 0 ? -y : y);
}

}  // namespace

size_t battle_theme_frames() { return LOOP; }

Clip battle_theme() {
    Bus bus;
    arrange(bus);
    add_echo_and_room(bus);
    Clip c;
    c.channels = 2;
    c.samples.resize(LOOP * 2);
    double sum = 0;
    for (size_t i = 0; i < LOOP; i++) sum += 0.5 * (double(bus.left[i]) * bus.left[i] + double(bus.right[i]) * bus.right[i]);
    // Bend the peaks at a working level of -18 dB RMS, below -1.5 dBFS; the generator then brings
    // the theme to its stated loudness.
    const double gain = db_to_gain(-18.0) / std::sqrt(sum / double(LOOP));
    const double knee = db_to_gain(-6.0), ceiling = db_to_gain(-1.5);
    for (size_t i = 0; i < LOOP; i++) {
        c.samples[2 * i] = soft_limit(float(bus.left[i] * gain), knee, ceiling);
        c.samples[2 * i + 1] = soft_limit(float(bus.right[i] * gain), knee, ceiling);
    }
    return c;
}
