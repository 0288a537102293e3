/* A preloaded probe for whole-game measurements: it times the library calls that decode images
 * and sounds, notes when the music starts, and stamps every presented frame, then writes all of
 * it to the file named by VALDRIM_PROBE_OUT when the game exits. The game itself is unchanged. */
#define _GNU_SOURCE
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <dlfcn.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define MAX_PRESENTS 200000

static double t_start;                 /* ms, monotonic, when the probe was loaded */
/* Pictures are decoded and converted on the game's reader threads as well as the main thread, so
 * these are CPU time of the calling thread, summed over threads (they can exceed the wall time). */
static double image_ms, sound_ms;      /* time spent decoding */
static double convert_ms, create_ms;   /* time spent converting pixels and making textures */
static pthread_mutex_t sums_lock = PTHREAD_MUTEX_INITIALIZER;
static double thread_cpu_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}
static void add_to(double* sum, double ms) {
    pthread_mutex_lock(&sums_lock);
    *sum += ms;
    pthread_mutex_unlock(&sums_lock);
}
static double box_ms;                  /* time the start-up question waited for the player */
static double last_sound_end = -1, music_start = -1;
static double image_ms_at_sounds_end;
/* Image decoding up to the music's start and the first frame; after it come the pictures the
 * game loads once the title shows, and the background slots. */
static double image_ms_at_music = -1, image_ms_at_first_present = -1;
static double now_ms(void);
static double box_end = -1;           /* when the start-up question was answered */
static double presents[MAX_PRESENTS];

/* Moments of start-up, to see where the time before the first frame goes. */
enum { MARK_MAIN, MARK_VIDEO, MARK_WINDOW, MARK_RENDERER, MARK_AUDIO, MARK_FIRST_IMAGE,
       MARK_LAST_IMAGE, MARK_LAST_TEXTURE, MARK_COUNT };
static const char* const MARK_NAMES[MARK_COUNT] = {
    "libraries_loaded", "video_up", "window_made", "renderer_made", "audio_open",
    "first_image_start", "last_image_end", "last_texture_filled"};
static double marks[MARK_COUNT];
static pthread_mutex_t marks_lock = PTHREAD_MUTEX_INITIALIZER;
static void mark(int m, int keep_first) {
    pthread_mutex_lock(&marks_lock);
    if (!keep_first || marks[m] == 0) marks[m] = now_ms();
    pthread_mutex_unlock(&marks_lock);
}
static int present_count;
static char usage_at_first_present[160];   /* CPU and page faults of start-up, from /proc */

/* User and system CPU time and minor page faults so far: a start-up spent in the kernel is one
 * spent faulting in fresh memory. */
static void note_usage(char* out, size_t size) {
    FILE* f = fopen("/proc/self/stat", "r");
    if (!f) return;
    char buf[4096];
    size_t n = fread(buf, 1, sizeof buf - 1, f);
    fclose(f);
    buf[n] = 0;
    char* p = strrchr(buf, ')');
    unsigned long long v[16] = {0};
    int field = 2;
    for (; p && *p && field < 15; p++)
        if (*p == ' ') {
            field++;
            if (field >= 10 && field <= 15) v[field] = strtoull(p + 1, NULL, 10);
        }
    const double tick = 1000.0 / sysconf(_SC_CLK_TCK);
    snprintf(out, size, "startup_user_ms %.0f\nstartup_system_ms %.0f\nstartup_minor_faults %llu\n",
             v[14] * tick, v[15] * tick, v[10]);
}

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
    mark(MARK_MAIN, 1);
}

__attribute__((destructor)) static void probe_end(void) {
    const char* out = getenv("VALDRIM_PROBE_OUT");
    if (!out) return;
    FILE* f = fopen(out, "w");
    if (!f) return;
    const double before_first = image_ms_at_first_present >= 0 ? image_ms_at_first_present : image_ms;
    fprintf(f, "image_decode_ms %.3f\n", before_first);
    fprintf(f, "image_decode_after_first_present_ms %.3f\n", image_ms - before_first);
    fprintf(f, "sound_decode_ms %.3f\n", sound_ms);
    fprintf(f, "pixel_convert_ms %.3f\n", convert_ms);
    fprintf(f, "texture_create_ms %.3f\n", create_ms);
    if (last_sound_end >= 0 && music_start >= 0)
        fprintf(f, "data_read_ms %.3f\n",
                (music_start - last_sound_end) - (image_ms_at_music - image_ms_at_sounds_end));
    fprintf(f, "question_ms %.3f\n", box_ms);
    /* Moments after the question have its waiting time taken out. */
    for (int m = 0; m < MARK_COUNT; m++)
        if (marks[m] > 0)
            fprintf(f, "at_%s_ms %.3f\n", MARK_NAMES[m],
                    marks[m] - t_start - (box_end >= 0 && marks[m] >= box_end ? box_ms : 0));
    fputs(usage_at_first_present, f);
    if (present_count) fprintf(f, "first_present_ms %.3f\n", presents[0] - t_start - box_ms);
    for (int i = 0; i < present_count; i++) fprintf(f, "present %.3f\n", presents[i] - t_start);
    fclose(f);
}

#define NEXT(name) static __typeof__(name)* real_##name; \
    if (!real_##name) real_##name = (__typeof__(name)*)dlsym(RTLD_NEXT, #name)

/* VALDRIM_PROBE_NO_QUESTION=1 answers the start-up question "No" without showing it, as a game
 * started in a window without the question would go on at once. */
int SDL_ShowMessageBox(const SDL_MessageBoxData* data, int* button) {
    NEXT(SDL_ShowMessageBox);
    const char* skip = getenv("VALDRIM_PROBE_NO_QUESTION");
    if (skip && *skip == '1') {
        *button = 0;
        return 0;
    }
    double t = now_ms();
    int r = real_SDL_ShowMessageBox(data, button);
    box_end = now_ms();
    box_ms += box_end - t;
    return r;
}

int SDL_Init(Uint32 flags) {
    NEXT(SDL_Init);
    int r = real_SDL_Init(flags);
    mark(MARK_VIDEO, 1);
    return r;
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    NEXT(SDL_CreateWindow);
    SDL_Window* win = real_SDL_CreateWindow(title, x, y, w, h, flags);
    mark(MARK_WINDOW, 0);
    return win;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
    NEXT(SDL_CreateRenderer);
    SDL_Renderer* r = real_SDL_CreateRenderer(window, index, flags);
    mark(MARK_RENDERER, 0);
    return r;
}

int SDL_ConvertPixels(int w, int h, Uint32 sf, const void* src, int sp, Uint32 df, void* dst,
                      int dp) {
    NEXT(SDL_ConvertPixels);
    double t = thread_cpu_ms();
    int r = real_SDL_ConvertPixels(w, h, sf, src, sp, df, dst, dp);
    add_to(&convert_ms, thread_cpu_ms() - t);
    return r;
}

SDL_Surface* SDL_ConvertSurfaceFormat(SDL_Surface* src, Uint32 format, Uint32 flags) {
    NEXT(SDL_ConvertSurfaceFormat);
    double t = thread_cpu_ms();
    SDL_Surface* r = real_SDL_ConvertSurfaceFormat(src, format, flags);
    add_to(&convert_ms, thread_cpu_ms() - t);
    return r;
}

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w, int h) {
    NEXT(SDL_CreateTexture);
    double t = thread_cpu_ms();
    SDL_Texture* r = real_SDL_CreateTexture(renderer, format, access, w, h);
    add_to(&create_ms, thread_cpu_ms() - t);
    return r;
}

int SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    NEXT(SDL_UpdateTexture);
    int r = real_SDL_UpdateTexture(texture, rect, pixels, pitch);
    if (present_count == 0) mark(MARK_LAST_TEXTURE, 0);
    return r;
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    NEXT(Mix_OpenAudio);
    int r = real_Mix_OpenAudio(frequency, format, channels, chunksize);
    mark(MARK_AUDIO, 1);
    return r;
}

SDL_Surface* IMG_Load(const char* file) {
    NEXT(IMG_Load);
    mark(MARK_FIRST_IMAGE, 1);
    double t = thread_cpu_ms();
    SDL_Surface* s = real_IMG_Load(file);
    add_to(&image_ms, thread_cpu_ms() - t);
    if (present_count == 0) mark(MARK_LAST_IMAGE, 0);
    return s;
}

/* The game reads each picture file itself and decodes it from memory. */
SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    NEXT(IMG_Load_RW);
    mark(MARK_FIRST_IMAGE, 1);
    double t = thread_cpu_ms();
    SDL_Surface* s = real_IMG_Load_RW(src, freesrc);
    add_to(&image_ms, thread_cpu_ms() - t);
    if (present_count == 0) mark(MARK_LAST_IMAGE, 0);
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
    if (music_start < 0) {
        music_start = now_ms();
        image_ms_at_music = image_ms;
    }
    return real_Mix_PlayMusic(music, loops);
}

static void stamp_present(void) {
    if (present_count == 0) {
        note_usage(usage_at_first_present, sizeof usage_at_first_present);
        image_ms_at_first_present = image_ms;
    }
    if (present_count < MAX_PRESENTS) presents[present_count++] = now_ms();
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
    NEXT(SDL_RenderPresent);
    real_SDL_RenderPresent(renderer);
    stamp_present();
}

/* A frame the game draws in parts ends with SDL_RenderFlush, then, when anything changed,
 * SDL_UpdateWindowSurfaceRects: the frame is stamped at the flush, and the stamp moved to the
 * moment its changed parts reached the screen. */
int SDL_RenderFlush(SDL_Renderer* renderer) {
    NEXT(SDL_RenderFlush);
    const int rc = real_SDL_RenderFlush(renderer);
    stamp_present();
    return rc;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int numrects) {
    NEXT(SDL_UpdateWindowSurfaceRects);
    const int rc = real_SDL_UpdateWindowSurfaceRects(window, rects, numrects);
    if (present_count > 0 && present_count <= MAX_PRESENTS) presents[present_count - 1] = now_ms();
    return rc;
}
