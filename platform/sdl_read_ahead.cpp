// Start-up picture reading on worker threads: named pictures are decoded, converted to the
// textures' pixel format and keyed in naming order, a bounded number of megabytes ahead of the
// loads that take them on the main thread.
#include "platform/sdl_read_ahead.h"

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t MAX_NAMED = 512;
constexpr int32_t MAX_WORKERS = 2;
// Decoded pictures waiting for their load hold at most this much memory (one more may finish
// on top): enough to keep the workers busy, little beside the 70 MB the textures take.
constexpr int64_t AHEAD_BYTES = int64_t(16) << 20;

enum PictureState { PICTURE_NAMED, PICTURE_DECODING, PICTURE_READY, PICTURE_TAKEN };

struct NamedPicture {
    char path[192];
    uint32_t key;
    PictureState state;
    SDL_Surface* surface;   // while PICTURE_READY
    bool has_alpha;
};

NamedPicture named[MAX_NAMED];
int32_t named_count = 0;
int32_t next_to_decode = 0;   // no unclaimed picture lies before this index
int32_t take_cursor = 0;      // where the next load's picture usually is
int64_t ahead_bytes = 0;      // decoded, not yet taken
int32_t ahead_count = 0;
bool stopping = false;
bool at_exit_registered = false;

SDL_mutex* lock = nullptr;
SDL_cond* changed = nullptr;   // a picture finished, was taken, or the workers must stop
SDL_Thread* workers[MAX_WORKERS];
int32_t worker_count = 0;

// ABGR8888 to ARGB8888 and back: red and blue trade bytes.
void swap_red_blue(uint8_t* pixels, int32_t pitch, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + y * pitch);
        for (int32_t x = 0; x < w; x++) {
            const uint32_t p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
}

int64_t bytes_of(const SDL_Surface* s) { return s ? int64_t(s->pitch) * s->h : 0; }

// The first picture nobody has claimed, or -1. Called with the lock held.
int32_t first_unclaimed() {
    while (next_to_decode < named_count && named[next_to_decode].state != PICTURE_NAMED)
        next_to_decode++;
    return next_to_decode < named_count ? next_to_decode : -1;
}

void decode(NamedPicture& p) {
    const ReadyPicture r = decode_picture(p.path, p.key);
    p.surface = r.surface;
    p.has_alpha = r.has_alpha;
}

int worker_main(void*) {
    // The main thread opening the screen and making textures goes first when cores are short.
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    SDL_LockMutex(lock);
    for (;;) {
        int32_t i = first_unclaimed();
        // Wait while the pictures already decoded fill the allowance; with none waiting, go on.
        while (!stopping && i >= 0 && ahead_count > 0 && ahead_bytes >= AHEAD_BYTES) {
            SDL_CondWait(changed, lock);
            i = first_unclaimed();
        }
        if (stopping || i < 0) break;
        NamedPicture& p = named[i];
        p.state = PICTURE_DECODING;
        SDL_UnlockMutex(lock);
        decode(p);
        SDL_LockMutex(lock);
        p.state = PICTURE_READY;
        ahead_bytes += bytes_of(p.surface);
        ahead_count++;
        SDL_CondBroadcast(changed);
    }
    SDL_UnlockMutex(lock);
    return 0;
}

// The picture a load of path takes: the next one named for it, searching from the cursor.
int32_t find_named(const char* path) {
    for (int32_t n = 0; n < named_count; n++) {
        const int32_t i = (take_cursor + n) % named_count;
        if (named[i].state != PICTURE_TAKEN && std::strcmp(named[i].path, path) == 0) return i;
    }
    return -1;
}

void stop_at_exit() { read_ahead_stop(); }

}  // namespace

bool apply_colour_key(uint8_t* pixels, int32_t pitch, int32_t w, int32_t h, uint32_t key) {
    bool has_alpha = false;
    for (int32_t y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + y * pitch);
        for (int32_t x = 0; x < w; x++) {
            if ((row[x] & 0x00FFFFFF) == key) row[x] &= 0x00FFFFFF;
            if ((row[x] >> 24) != 0xFF) has_alpha = true;
        }
    }
    return has_alpha;
}

void read_ahead_name(const char* path, uint32_t key) {
    if (!path || worker_count > 0 || named_count >= MAX_NAMED) return;
    if (std::strlen(path) >= sizeof named[0].path) return;   // too long to keep: loaded in place
    NamedPicture& p = named[named_count++];
    std::snprintf(p.path, sizeof p.path, "%s", path);
    p.key = key;
    p.state = PICTURE_NAMED;
    p.surface = nullptr;
    p.has_alpha = false;
}

void read_ahead_start() {
    if (named_count == 0 || worker_count > 0) return;
    if (!lock) lock = SDL_CreateMutex();
    if (!changed) changed = SDL_CreateCond();
    if (!lock || !changed) return;   // the loads then decode every picture themselves
    // The decoders register themselves on first use; doing it here keeps that off the workers.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    stopping = false;
    if (!at_exit_registered) at_exit_registered = std::atexit(stop_at_exit) == 0;
    int32_t cores = SDL_GetCPUCount();
    if (cores < 1) cores = 1;
    for (int32_t w = 0; w < MAX_WORKERS && w < cores; w++) {
        workers[worker_count] = SDL_CreateThread(worker_main, "picture reader", nullptr);
        if (workers[worker_count]) worker_count++;
    }
}

bool read_ahead_take(const char* path, uint32_t key, ReadyPicture* out) {
    if (!lock || named_count == 0 || !path) return false;
    SDL_LockMutex(lock);
    const int32_t i = find_named(path);
    if (i < 0) {
        SDL_UnlockMutex(lock);
        return false;
    }
    NamedPicture& p = named[i];
    const bool decode_here = p.state == PICTURE_NAMED;
    p.state = decode_here ? PICTURE_DECODING : p.state;
    while (!decode_here && p.state == PICTURE_DECODING) SDL_CondWait(changed, lock);
    if (p.state == PICTURE_READY) {
        ahead_bytes -= bytes_of(p.surface);
        ahead_count--;
    }
    take_cursor = i + 1 < named_count ? i + 1 : 0;
    SDL_UnlockMutex(lock);

    // Not claimed by a worker yet: decode it now rather than wait behind the others.
    if (decode_here && p.key == key) decode(p);
    SDL_Surface* s = decode_here && p.key != key ? nullptr : p.surface;
    const bool usable = p.key == key;
    if (!usable) SDL_FreeSurface(s);
    *out = ReadyPicture{usable ? s : nullptr, usable && p.has_alpha};

    SDL_LockMutex(lock);
    p.state = PICTURE_TAKEN;
    p.surface = nullptr;
    SDL_CondBroadcast(changed);
    SDL_UnlockMutex(lock);
    return usable;
}

void read_ahead_release(SDL_Surface* surface) { SDL_FreeSurface(surface); }

ReadyPicture decode_picture(const char* path, uint32_t key) {
    SDL_Surface* raw = path ? IMG_Load(path) : nullptr;
    if (!raw) return ReadyPicture{nullptr, false};
    SDL_Surface* s = raw;
    if (raw->format->format == SDL_PIXELFORMAT_ABGR8888) {
        // PNGs decode to this order: red and blue trade places where they are, which costs a
        // fraction of a converted copy.
        swap_red_blue(static_cast<uint8_t*>(raw->pixels), raw->pitch, raw->w, raw->h);
    } else if (raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!s) return ReadyPicture{nullptr, false};
    }
    const bool alpha =
        apply_colour_key(static_cast<uint8_t*>(s->pixels), s->pitch, s->w, s->h, key);
    return ReadyPicture{s, alpha};
}

void read_ahead_stop() {
    if (lock) {
        SDL_LockMutex(lock);
        stopping = true;
        SDL_CondBroadcast(changed);
        SDL_UnlockMutex(lock);
    }
    for (int32_t w = 0; w < worker_count; w++) SDL_WaitThread(workers[w], nullptr);
    worker_count = 0;
    for (int32_t i = 0; i < named_count; i++) {
        if (named[i].state == PICTURE_READY) SDL_FreeSurface(named[i].surface);
        named[i].surface = nullptr;
    }
    named_count = 0;
    next_to_decode = 0;
    take_cursor = 0;
    ahead_bytes = 0;
    ahead_count = 0;
}
