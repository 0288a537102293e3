/* A preloaded probe for whole-game measurements: it times the library calls that decode images
 * and sounds, notes when the music starts, and stamps every presented frame, then writes all of
 * it to the file named by VALDRIM_PROBE_OUT when the game exits. The game itself is unchanged. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define MAX_PRESENTS 200000

static double t_start;                 /* ms, monotonic, when the probe was loaded */
static double image_ms, sound_ms;      /* time spent decoding */
static double box_ms;                  /* time the start-up question waited for the player */
static double last_sound_end = -1, music_start = -1;
static double image_ms_at_sounds_end;
static double presents[MAX_PRESENTS];
static int present_count;

/* Boot-time clock: the same base as the process start time in /proc. */
static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* Process start from /proc, so time before the probe loaded counts too. */
static double process_start_ms(void) {
    FILE* f = fopen("/proc/self/stat", "r");
    if (!f) return now_ms();
    unsigned long long start_ticks = 0;
    char buf[4096];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    char* p = strrchr(buf, ')');
    int field = 2;
    for (; p && *p; p++)
        if (*p == ' ' && ++field == 22) {
            start_ticks = strtoull(p + 1, NULL, 10);
            break;
        }
    return start_ticks * 1000.0 / sysconf(_SC_CLK_TCK);
}

__attribute__((constructor)) static void probe_start(void) {
    t_start = process_start_ms();
}

__attribute__((destructor)) static void probe_end(void) {
    const char* out = getenv("VALDRIM_PROBE_OUT");
    if (!out) return;
    FILE* f = fopen(out, "w");
    if (!f) return;
    fprintf(f, "image_decode_ms %.3f\n", image_ms);
    fprintf(f, "sound_decode_ms %.3f\n", sound_ms);
    if (last_sound_end >= 0 && music_start >= 0)
        fprintf(f, "data_read_ms %.3f\n",
                (music_start - last_sound_end) - (image_ms - image_ms_at_sounds_end));
    fprintf(f, "question_ms %.3f\n", box_ms);
    if (present_count) fprintf(f, "first_present_ms %.3f\n", presents[0] - t_start - box_ms);
    for (int i = 0; i < present_count; i++) fprintf(f, "present %.3f\n", presents[i] - t_start);
    fclose(f);
}

#define NEXT(name) static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

int SDL_ShowMessageBox(const SDL_MessageBoxData* data, int* button) {
    NEXT(SDL_ShowMessageBox);
    double t = now_ms();
    int r = real_SDL_ShowMessageBox(data, button);
    box_ms += now_ms() - t;
    return r;
}

SDL_Surface* IMG_Load(const char* file) {
    NEXT(IMG_Load);
    double t = now_ms();
    SDL_Surface* s = real_IMG_Load(file);
    image_ms += now_ms() - t;
    return s;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    NEXT(Mix_LoadWAV_RW);
    double t = now_ms();
    Mix_Chunk* c = real_Mix_LoadWAV_RW(src, freesrc);
    last_sound_end = now_ms();
    sound_ms += last_sound_end - t;
    image_ms_at_sounds_end = image_ms;
    return c;
}

Mix_Music* Mix_LoadMUS(const char* file) {
    NEXT(Mix_LoadMUS);
    double t = now_ms();
    Mix_Music* m = real_Mix_LoadMUS(file);
    last_sound_end = now_ms();
    sound_ms += last_sound_end - t;
    image_ms_at_sounds_end = image_ms;
    return m;
}

int Mix_PlayMusic(Mix_Music* music, int loops) {
    NEXT(Mix_PlayMusic);
    if (music_start < 0) music_start = now_ms();
    return real_Mix_PlayMusic(music, loops);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    NEXT(SDL_RenderPresent);
    real_SDL_RenderPresent(renderer);
    if (present_count < MAX_PRESENTS) presents[present_count++] = now_ms();
}
