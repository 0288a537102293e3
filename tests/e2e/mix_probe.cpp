// Plays forty seconds of a battle through the game's own sound catalogue and the SDL platform,
// frame by frame at 60 fps, over the music: command screens with the music alone, attack phases
// of strikes and kills (five enemies falling to one stroke among them), a skill phase, an enemy
// turn of every kind of attack with the hero's cries. Run on SDL's disk audio driver, it reads
// back what was recorded and measures it as a player hears it (EBU R 128, libebur128).
// Exit status 0 when the battle sits at -18 +- 2 LUFS, its true peak at or under -1 dBTP, no
// sample clipped (in the mixer's sum or at the output), and its loudest moment at most 8 LU over
// the music alone; and when, the music stopped, a strike at half the volume is 6 dB under one at
// full volume and a muted one is silent.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "assets/sounds.h"
#include "platform/platform.h"
#include "platform/sdl_test_hooks.h"
#include "tools/loudness/loudness.h"

namespace {

constexpr int32_t RATE = 44100;
constexpr int32_t FPS = 60;
constexpr double MUSIC_FROM_S = 20.0;   // the battle takes the theme's 20 s to 60 s, its loudest

// The battle's loudness and the gap the loudest moment may open over the music.
constexpr double TARGET_LUFS = -18.0, TARGET_TOLERANCE = 2.0;
constexpr double MAX_TRUE_PEAK = -1.0;
constexpr double MAX_OVER_MUSIC = 8.0;

// One play of a slot, `count` times in the same frame.
struct Cue {
    int32_t frame;
    int32_t slot;
    int32_t count;
};
std::vector<Cue> cues;

// Stretches (in frames) where nothing but the music sounds: the command screens.
struct Stretch {
    int32_t from, to;
};
const Stretch MUSIC_ALONE[] = {{0, 240}, {910, 1140}, {1980, 2160}};
constexpr int32_t LAST_FRAME = 2400;
// The player's volume afterwards, one strike at each: full, half (6 dB down), muted.
constexpr int32_t VOLUME_STEPS[] = {100, 50, 0};

// Letters typed in an attack phase: one strike every quarter of a second.
void strikes(int32_t from, int32_t to, int32_t slot) {
    for (int32_t f = from; f < to; f += 15) cues.push_back({f, slot, 1});
}

// One enemy falls: its burst sounds on each even frame from 0 to 22.
void one_enemy_death(int32_t at) {
    for (int32_t n = 0; n <= 22; n += 2) cues.push_back({at + n, SE_BURST, 1});
}

// Five enemies fall to one stroke: three strikes in the same frame, then every dying enemy's
// burst on each even frame from 0 to 22 (three of the five in step, one per play buffer). A Next
// pressed on the round-clear screen while the bursts still run plays the menu choice and the
// round set-up together.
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

void script_battle() {
    cues.push_back({240, SE_LIGHTNING, 1});   // F: the normal attack
    strikes(300, 900, SE_SLASH);
    one_enemy_death(480);
    one_enemy_death(660);
    five_enemy_deaths(840, SE_SLASH, true);   // the round is cleared and Next pressed
    cues.push_back({1140, SE_POWER_UP, 1});   // J: the skill
    strikes(1200, 1800, SE_LIGHTNING);
    one_enemy_death(1380);
    five_enemy_deaths(1560, SE_LIGHTNING, false);
    five_enemy_attacks(1800);
    cues.push_back({2160, SE_LIGHTNING, 1});
    strikes(2220, LAST_FRAME, SE_SLASH);
}

size_t frame_sample(int32_t frame) { return size_t(frame) * RATE / FPS * 2; }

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
    script_battle();

    // Frames are paced by the sound made, not by the clock: the disk driver runs a little slower
    // than real time, and its recording is exactly the frames the mixer made.
    snd_play(bgm, 3, 1);
    Mix_SetMusicPosition(MUSIC_FROM_S);
    const int64_t start = snd_mixed_frames();
    auto wait_for = [start](int64_t frames) {
        while (snd_mixed_frames() - start < frames) sys_sleep_ms(1);
    };
    snd_limiter_lowest_gain();
    for (int32_t frame = 0; frame < LAST_FRAME; frame++) {
        wait_for(int64_t(frame) * RATE / FPS);
        for (const Cue& c : cues)
            if (c.frame == frame)
                for (int32_t i = 0; i < c.count; i++) play_slot(c.slot);
    }
    wait_for(int64_t(LAST_FRAME) * RATE / FPS + 4096);
    const float deepest = snd_limiter_lowest_gain();
    const int64_t mixer_clipped = snd_mix_clipped_frames();
    // Then the player's volume: with the music stopped, one strike at each step, a second apart.
    Mix_HaltMusic();
    const int64_t steps_from = snd_mixed_frames() - start + RATE / 2;
    for (size_t i = 0; i < std::size(VOLUME_STEPS); i++) {
        wait_for(steps_from + int64_t(i) * RATE);
        snd_set_volume(VOLUME_STEPS[i]);
        play_slot(SE_SLASH);
    }
    wait_for(steps_from + int64_t(std::size(VOLUME_STEPS)) * RATE + 4096);
    sys_end();

    std::vector<int16_t> s;
    if (FILE* f = std::fopen(out, "rb")) {
        int16_t buf[4096];
        size_t n;
        while ((n = std::fread(buf, sizeof buf[0], 4096, f)) > 0) s.insert(s.end(), buf, buf + n);
        std::fclose(f);
    }
    const size_t first = size_t(start) * 2;
    if (s.size() < first + frame_sample(LAST_FRAME)) {
        std::fprintf(stderr, "mix_probe: only %zu samples were recorded\n", s.size());
        return 1;
    }
    s.erase(s.begin(), s.begin() + ptrdiff_t(first));
    if (s.size() < size_t(steps_from + int64_t(std::size(VOLUME_STEPS)) * RATE) * 2) {
        std::fprintf(stderr, "mix_probe: the volume steps were not recorded\n");
        return 1;
    }
    double step_loudness[std::size(VOLUME_STEPS)], silent_peak = -200;
    for (size_t i = 0; i < std::size(VOLUME_STEPS); i++) {
        const Loudness l = measure_loudness_s16(&s[size_t(steps_from + int64_t(i) * RATE) * 2], RATE, 2);
        step_loudness[i] = l.momentary_max;
        if (VOLUME_STEPS[i] == 0) silent_peak = l.sample_peak;
    }
    s.resize(frame_sample(LAST_FRAME));
    const Loudness battle = measure_loudness_s16(s.data(), s.size() / 2, 2);
    std::vector<int16_t> alone;
    for (const Stretch& st : MUSIC_ALONE)
        alone.insert(alone.end(), s.begin() + ptrdiff_t(frame_sample(st.from)),
                     s.begin() + ptrdiff_t(frame_sample(st.to)));
    const Loudness music = measure_loudness_s16(alone.data(), alone.size() / 2, 2);
    const double over_music = battle.momentary_max - music.integrated;
    std::printf("battle %.1f s: integrated %.1f LUFS, range %.1f LU, momentary max %.1f LUFS, true peak "
                "%.2f dBTP, %lld clipped samples (%lld frames clipped in the mixer), limiter down to %.1f dB; "
                "music alone %.1f LUFS (momentary max %.1f): loudest moment %.1f LU over it\n",
                double(s.size()) / 2 / RATE, battle.integrated, battle.range, battle.momentary_max,
                battle.true_peak, static_cast<long long>(battle.clipped), static_cast<long long>(mixer_clipped),
                20.0 * std::log10(std::max(deepest, 1e-6f)), music.integrated, music.momentary_max, over_music);
    std::printf("a strike at volume 100 %%: %.2f LUFS, at 50 %%: %.2f LUFS (%.2f dB down), muted: peak %.1f dBFS\n",
                step_loudness[0], step_loudness[1], step_loudness[0] - step_loudness[1], silent_peak);
    bool ok = true;
    auto check = [&ok](bool pass, const char* what) {
        if (!pass) std::fprintf(stderr, "mix_probe: %s\n", what);
        ok = ok && pass;
    };
    check(battle.integrated >= TARGET_LUFS - TARGET_TOLERANCE && battle.integrated <= TARGET_LUFS + TARGET_TOLERANCE,
          "the battle's integrated loudness is off -18 +- 2 LUFS");
    check(battle.true_peak <= MAX_TRUE_PEAK, "the true peak passes -1 dBTP");
    check(battle.clipped == 0 && mixer_clipped == 0, "samples clipped");
    check(over_music <= MAX_OVER_MUSIC, "the loudest moment is more than 8 LU over the music");
    check(std::fabs(step_loudness[0] - step_loudness[1] - 6.02) <= 0.2, "half the volume is not 6 dB down");
    check(silent_peak < -90, "the muted strike is heard");
    return ok ? 0 : 1;
}
