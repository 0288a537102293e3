// Plays the loudest moments a battle can make through the game's own sound catalogue and the SDL
// platform, frame by frame at 60 fps, over the loudest stretch of the music; run it on SDL's disk
// audio driver, then it reads back what was recorded and reports peak, clipping and loudness.
// Exit status 0 when the peak stays at or below -1 dBFS and the music is still heard.
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/sounds.h"
#include "platform/platform.h"

namespace {

constexpr int32_t RATE = 44100;
constexpr double MUSIC_FROM_S = 43.5;   // the music's loudest peaks fall at 44.1 s and 45.4 s

// One play of a slot, `count` times in the same frame.
struct Cue {
    int32_t frame;
    int32_t slot;
    int32_t count;
};

std::vector<Cue> cues;

// Five enemies fall to one stroke: three strikes in the same frame, then every dying enemy's
// burst sounds on each even frame from 0 to 22. A Next pressed on the round-clear screen while
// the bursts still run plays the menu choice and the round set-up together.
void five_enemy_deaths(int32_t at, int32_t strike_slot, bool next_pressed) {
    cues.push_back({at, strike_slot, 3});
    for (int32_t n = 0; n <= 22; n += 2) cues.push_back({at + n, SE_BURST, 5});
    if (next_pressed) cues.push_back({at + 14, SE_LIGHTNING, 2});
}

// Five enemies strike in turn, eight frames apart, with every kind of attack and a cry each.
void five_enemy_attacks(int32_t at) {
    const int32_t kinds[5] = {10, 9, 7, 8, 6};
    for (int32_t i = 0; i < 5; i++) {
        cues.push_back({at + 8 * i + 7, kinds[i], 1});
        cues.push_back({at + 8 * i + 7, CV_CRY, 1});
    }
}

struct Figures {
    double peak_db;
    int64_t clipped;
    double worst_100ms_clipped;   // share of the samples at full scale in the worst 100 ms
    double loudest_400ms_db;      // RMS of the loudest 400 ms with effects
    double music_db;              // RMS of the music alone at the end
};

double to_db(double v) { return v > 0 ? 20.0 * std::log10(v / 32768.0) : -200.0; }

double rms_of(const std::vector<int16_t>& s, size_t from, size_t n) {
    double sum = 0;
    for (size_t i = from; i < from + n && i < s.size(); i++) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(n));
}

Figures measure(const std::vector<int16_t>& s, size_t effects_end, size_t music_from) {
    Figures f{};
    int32_t peak = 0;
    for (int16_t v : s) {
        const int32_t a = v < 0 ? -int32_t(v) : v;
        if (a > peak) peak = a;
        f.clipped += a >= 32767;
    }
    f.peak_db = to_db(peak);
    const size_t w100 = RATE / 10 * 2, w400 = RATE * 2 / 5 * 2, step = RATE / 100 * 2;
    double loudest = 0;
    for (size_t at = 0; at + w400 <= effects_end; at += step) {
        int64_t c = 0;
        for (size_t i = at; i < at + w100; i++) c += s[i] >= 32767 || s[i] <= -32767;
        f.worst_100ms_clipped = std::max(f.worst_100ms_clipped, double(c) / double(w100));
        loudest = std::max(loudest, rms_of(s, at, w400));
    }
    f.loudest_400ms_db = to_db(loudest);
    f.music_db = to_db(rms_of(s, music_from, s.size() - music_from));
    return f;
}

}  // namespace

int main() {
    const char* out = std::getenv("SDL_DISKAUDIOFILE");
    if (!out) {
        std::fprintf(stderr, "mix_probe: run with SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=file\n");
        return 2;
    }
    sys_set_windowed(1);
    if (sys_init() != 0) return 2;
    sounds_load();
    // Ten seconds of the loudest moments over the music's loudest stretch, then music alone.
    five_enemy_deaths(30, SE_LIGHTNING, false);   // on the peak at 44.1 s
    five_enemy_deaths(108, SE_SLASH, true);       // on the peak at 45.4 s
    five_enemy_attacks(180);
    five_enemy_deaths(420, SE_LIGHTNING, true);
    five_enemy_attacks(520);
    const int32_t effects_end_frame = 620, last_frame = 780;

    snd_play(bgm, 3, 1);
    Mix_SetMusicPosition(MUSIC_FROM_S);
    const int32_t t0 = clock_ms();
    for (int32_t frame = 0; frame <= last_frame; frame++) {
        for (const Cue& c : cues)
            if (c.frame == frame)
                for (int32_t i = 0; i < c.count; i++) play_slot(c.slot);
        const int32_t wait = t0 + (frame + 1) * 1000 / 60 - clock_ms();
        if (wait > 0) sys_sleep_ms(wait);
    }
    sys_end();

    std::vector<int16_t> samples;
    if (FILE* f = std::fopen(out, "rb")) {
        int16_t buf[4096];
        size_t n;
        while ((n = std::fread(buf, sizeof buf[0], 4096, f)) > 0) samples.insert(samples.end(), buf, buf + n);
        std::fclose(f);
    }
    const size_t effects_end = size_t(effects_end_frame) * RATE / 60 * 2;
    const size_t music_from = size_t(last_frame - 90) * RATE / 60 * 2;   // the last 1.5 s
    if (samples.size() < size_t(last_frame) * RATE / 60 * 2 * 9 / 10) {
        std::fprintf(stderr, "mix_probe: only %zu samples were recorded\n", samples.size());
        return 1;
    }
    const Figures f = measure(samples, effects_end, music_from);
    std::printf("recorded %.1f s: peak %.2f dBFS, %lld samples at full scale, worst 100 ms %.2f %% "
                "clipped; loudest 400 ms %.1f dBFS RMS; music alone %.1f dBFS RMS\n",
                double(samples.size()) / 2 / RATE, f.peak_db, static_cast<long long>(f.clipped),
                100.0 * f.worst_100ms_clipped, f.loudest_400ms_db, f.music_db);
    const bool headroom = f.peak_db <= -1.0;
    // The music alone must not fall further than the effects did (it sits near -18 dB RMS on
    // its own and the effects were turned down 16 dB).
    const bool music_heard = f.music_db >= -36.0;
    if (!headroom) std::fprintf(stderr, "mix_probe: the mix peaks above -1 dBFS\n");
    if (!music_heard) std::fprintf(stderr, "mix_probe: the music is lost under the effects\n");
    return headroom && music_heard ? 0 : 1;
}
