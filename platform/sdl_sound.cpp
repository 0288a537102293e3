// SDL2 implementation of the sound: the mixer opened when there is a device, effects decoded
// into memory and played on rotating channels, the music streamed, the limiter on the mix, the
// volume and the pause.
#include "platform/platform.h"
#include "platform/peak_limiter.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_test_hooks.h"
#include "platform/os_files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace valdrim_sdl {

// --- sound ---------------------------------------------------------------------------------------
SdlSound sound_table[MAX_SOUNDS];
int32_t sound_count = 0;

bool sound_held = false;                   // snd_pause_all(1): stays stopped after a focus loss

namespace {

// snd_set_volume's percent, read by the audio thread at every mix.
std::atomic<int32_t> master_percent{100};
PeakLimiter limiter;   // touched only by the audio thread once the mix runs
// Mixes run so far, the frames they made, the frames the mixer's sum clipped and the deepest
// gain the limiter took since last asked, kept by the audio thread for the tests.
std::atomic<int64_t> mixes{0}, mixed_frames{0}, mix_clipped{0};
std::atomic<float> deepest_gain{1.0f};

// The mix's last stage: the sum brought up to its playing level, held under the ceiling, then
// the player's volume.
void output_stage(PeakLimiter& l, int16_t* samples, int32_t frames) {
    const float volume = float(master_percent.load(std::memory_order_relaxed)) / 100.0f;
    limiter_run(l, samples, frames, MIX_MAKEUP, volume);
}

void SDLCALL limit_mix(void*, Uint8* stream, int len) {
    const int32_t frames = len / int(sizeof(int16_t)) / limiter.channels;
    output_stage(limiter, reinterpret_cast<int16_t*>(stream), frames);
    mixed_frames.fetch_add(frames, std::memory_order_relaxed);
    mix_clipped.store(limiter.clipped_in, std::memory_order_relaxed);
    const float g = limiter_take_lowest_gain(limiter);
    float was = deepest_gain.load(std::memory_order_relaxed);
    while (g < was && !deepest_gain.compare_exchange_weak(was, g, std::memory_order_relaxed)) {
    }
    mixes.fetch_add(1, std::memory_order_release);
}

}  // namespace

// Sound is optional: without a device the game runs silent.
void open_audio() {
    audio_up = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // The mixer may have taken another rate or channel count from the device; its samples stay
    // 16-bit, as asked.
    int rate = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(&rate, &format, &channels);
    limiter_reset(limiter, channels, rate, LIMIT_CEILING_DB);
    Mix_SetPostMix(limit_mix, nullptr);
    Mix_AllocateChannels(0);
    audio_up = true;
    Mix_VolumeMusic(MUSIC_LEVEL);
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

// --- sound ---------------------------------------------------------------------------------------

// The sound file at path, opened only when it is a regular file (a FIFO would never answer), as
// an SDL stream that closes the file; its size in *bytes. Null with a warning otherwise, except
// for a missing file, which is simply silent.
SDL_RWops* open_sound_file(const char* path, long* bytes) {
    char why[160];
    std::FILE* f = open_regular_file(path, why, sizeof why);
    if (!f) {
        if (errno != ENOENT) std::fprintf(stderr, "VALDRIM: %s: %s; it stays silent\n", path, why);
        return nullptr;
    }
    std::fseek(f, 0, SEEK_END);
    *bytes = std::ftell(f);
    std::rewind(f);
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) std::fclose(f);
    return rw;
}

int32_t snd_load(const char* path) {
    if (!audio_up || !path || sound_count >= MAX_SOUNDS || quit_signal) return INVALID_HANDLE;
    long bytes = 0;
    SDL_RWops* rw = open_sound_file(path, &bytes);
    if (!rw) return INVALID_HANDLE;
    if (bytes > EFFECT_MAX_FILE_BYTES) {
        std::fprintf(stderr, "VALDRIM: %s: %ld bytes, more than the %ld a sound effect may have; "
                     "it stays silent\n", path, bytes, EFFECT_MAX_FILE_BYTES);
        SDL_RWclose(rw);
        return INVALID_HANDLE;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return INVALID_HANDLE;
    if (chunk->alen > EFFECT_MAX_DECODED_BYTES) {
        std::fprintf(stderr, "VALDRIM: %s: %u bytes decoded, more than the %u a sound effect may "
                     "take; it stays silent\n", path, unsigned(chunk->alen),
                     unsigned(EFFECT_MAX_DECODED_BYTES));
        Mix_FreeChunk(chunk);
        return INVALID_HANDLE;
    }
    // The mixer converts into a buffer sized for its widest step, twice what the sound keeps
    // (mono to stereo); the rest goes back to the heap for the pictures and sounds loaded next.
    if (chunk->allocated)
        if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
            chunk->abuf = static_cast<Uint8*>(fitted);
    // Three channels of its own, so up to three plays of one sound overlap.
    const int32_t first = sound_count * PLAY_BUFFERS;
    if (Mix_AllocateChannels(first + PLAY_BUFFERS) < first + PLAY_BUFFERS) {
        Mix_FreeChunk(chunk);
        return INVALID_HANDLE;
    }
    sound_table[sound_count] = SdlSound{chunk, nullptr, first, 0};
    return ++sound_count;
}

int32_t snd_load_music(const char* path) {
    if (!audio_up || !path || sound_count >= MAX_SOUNDS || quit_signal) return INVALID_HANDLE;
    long bytes = 0;
    SDL_RWops* rw = open_sound_file(path, &bytes);
    if (!rw) return INVALID_HANDLE;
    Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (!music) return INVALID_HANDLE;
    sound_table[sound_count] = SdlSound{nullptr, music, -1, 0};
    return ++sound_count;
}

void snd_play(int32_t handle, int32_t type, int32_t) {
    if (!audio_up || handle < 1 || handle > sound_count) return;
    SdlSound& s = sound_table[handle - 1];
    if (s.music) {
        Mix_PlayMusic(s.music, type == 3 ? -1 : 1);
        return;
    }
    const int64_t mix = mixes.load(std::memory_order_acquire);
    s.plays_together = s.together_before_mix == mix ? s.plays_together + 1 : 1;
    s.together_before_mix = mix;
    const int32_t together = s.plays_together < PLAY_BUFFERS ? s.plays_together : PLAY_BUFFERS;
    const int32_t channel = s.first_channel + s.next_buffer;
    // This buffer and the ones restarted just before it, since the last mix, sound in step.
    for (int32_t back = 0; back < together; back++)
        Mix_Volume(s.first_channel + (s.next_buffer + PLAY_BUFFERS - back) % PLAY_BUFFERS,
                   TOGETHER_LEVEL[together]);
    s.next_buffer = (s.next_buffer + 1) % PLAY_BUFFERS;
    // Playing on a busy channel restarts it from the top.
    Mix_PlayChannel(channel, s.chunk, type == 3 ? -1 : 0);
}

// --- test hooks ----------------------------------------------------------------------------------
int32_t snd_channel_of(int32_t handle, int32_t buffer) {
    if (!audio_up || handle < 1 || handle > sound_count || buffer < 0 || buffer >= PLAY_BUFFERS)
        return -1;
    const SdlSound& s = sound_table[handle - 1];
    return s.music ? -1 : s.first_channel + buffer;
}

bool snd_is_streamed(int32_t handle) {
    return audio_up && handle >= 1 && handle <= sound_count && sound_table[handle - 1].music;
}

bool snd_buffer_playing(int32_t handle, int32_t buffer) {
    if (snd_is_streamed(handle)) return Mix_PlayingMusic() != 0;
    const int32_t ch = snd_channel_of(handle, buffer);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

bool snd_audio_open() { return audio_up; }

int64_t snd_mix_clipped_frames() { return mix_clipped.load(std::memory_order_relaxed); }

int64_t snd_mixed_frames() { return mixed_frames.load(std::memory_order_relaxed); }

int64_t snd_mixes() { return mixes.load(std::memory_order_acquire); }

float snd_limiter_lowest_gain() { return deepest_gain.exchange(1.0f, std::memory_order_relaxed); }

void snd_test_output_stage(int16_t* samples, int32_t frames, int32_t channels, int32_t rate) {
    static PeakLimiter fresh;
    limiter_reset(fresh, channels, rate, LIMIT_CEILING_DB);
    output_stage(fresh, samples, frames);
}

// --- player comforts -----------------------------------------------------------------------------

// The volume scales the finished mix, so the balance and the limiting are the same at every step.
void snd_set_volume(int32_t percent) {
    master_percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
}

void snd_pause_all(int32_t on) {
    sound_held = on != 0;
    if (!audio_up) return;
    if (sound_held) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}
