// Start-up picture reading on worker threads: named pictures are decoded, converted to the
// textures' pixel format and keyed in naming order, a bounded number of megabytes ahead of the
// loads that take them on the main thread.
#include "platform/sdl_read_ahead.h"

#include <SDL2/SDL_image.h>

#include "platform/os_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t MAX_NAMED = 512;
constexpr int32_t MAX_WORKERS = 2;
// Decoded pictures waiting for their load hold at most this much memory (one more may finish
// on top). It bounds the start-up's peak, not its speed: once the question is answered the main
// thread decodes whatever no reader has begun, so no picture waits for the allowance.
constexpr int64_t AHEAD_BYTES = int64_t(8) << 20;
// No picture file of the game comes near these; a file past them is refused before decoding.
constexpr int64_t MAX_PICTURE_FILE_BYTES = int64_t(64) << 20;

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
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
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

// Claims the first picture nobody has begun and decodes it, unless the pictures already waiting
// fill the allowance. Called with the lock held, which it lets go while decoding; false when
// there was nothing it could take.
bool decode_next() {
    const int32_t i = first_unclaimed();
    if (i < 0 || (ahead_count > 0 && ahead_bytes >= AHEAD_BYTES)) return false;
    NamedPicture& p = named[i];
    p.state = PICTURE_DECODING;
    SDL_UnlockMutex(lock);
    uint32_t w = 0, h = 0;
    const bool background = picture_is_background(p.path, &w, &h);
    if (!background) decode(p);
    SDL_LockMutex(lock);
    if (background) {   // decoded into its slot when the game asks for it, not here
        p.state = PICTURE_TAKEN;
        return true;
    }
    p.state = PICTURE_READY;
    ahead_bytes += bytes_of(p.surface);
    ahead_count++;
    SDL_CondBroadcast(changed);
    return true;
}

int worker_main(void*) {
    // At the main thread's own priority: it may wait for a picture a reader is decoding, and a
    // reader starved by a busy machine would hold it up (it decodes itself what no reader began).
    SDL_LockMutex(lock);
    while (!stopping && first_unclaimed() >= 0) {
        // Wait while the pictures already decoded fill the allowance.
        if (!decode_next()) SDL_CondWait(changed, lock);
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

// --- checked picture files -------------------------------------------------------------------

uint32_t big_endian(const uint8_t* b, int32_t n) {
    uint32_t v = 0;
    for (int32_t i = 0; i < n; i++) v = (v << 8) | b[i];
    return v;
}
uint32_t little_endian(const uint8_t* b, int32_t n) {
    uint32_t v = 0;
    for (int32_t i = n - 1; i >= 0; i--) v = (v << 8) | b[i];
    return v;
}

// The size a JPEG's frame header gives, searched marker by marker; false without one.
bool jpeg_size(const uint8_t* b, size_t n, uint32_t* w, uint32_t* h) {
    size_t at = 2;
    while (at + 4 <= n) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {   // fill byte
            at++;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const size_t length = big_endian(b + at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                           marker != 0xC8 && marker != 0xCC;
        if (frame && at + 9 <= n) {
            *h = big_endian(b + at + 5, 2);
            *w = big_endian(b + at + 7, 2);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// Width and height as the file's header gives them, before any decoding. Null when the file is
// no PNG, JPEG or BMP, or its header is cut short; otherwise the format's name.
const char* header_size(const uint8_t* b, size_t n, uint32_t* w, uint32_t* h) {
    static const uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::memcmp(b, PNG, 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
        *w = big_endian(b + 16, 4);
        *h = big_endian(b + 20, 4);
        return "PNG";
    }
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        const uint32_t header = little_endian(b + 14, 4);
        if (header == 12) {
            *w = little_endian(b + 18, 2);
            *h = little_endian(b + 20, 2);
        } else {
            const auto sw = int32_t(little_endian(b + 18, 4));
            const auto sh = int32_t(little_endian(b + 22, 4));   // negative: stored top down
            *w = sw < 0 ? 0xFFFFFFFFu : uint32_t(sw);
            *h = sh == INT32_MIN ? 0xFFFFFFFFu : uint32_t(sh < 0 ? -sh : sh);
        }
        return "BMP";
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8 && jpeg_size(b, n, w, h)) return "JPEG";
    return nullptr;
}

void warn_picture(const char* path, const char* why) {
    std::fprintf(stderr, "VALDRIM: picture \"%s\" not loaded: %s\n", path, why);
}

// The whole of a regular file, or null (with a warning unless the file is simply missing).
uint8_t* read_picture_file(const char* path, size_t* size) {
    std::FILE* f = open_regular_file(path, nullptr, 0);
    if (!f) {
        const int err = errno;
        if (err == EINVAL) warn_picture(path, "not a regular file");
        else if (err != ENOENT && err != ENOTDIR) warn_picture(path, std::strerror(err));
        return nullptr;
    }
    uint8_t* bytes = nullptr;
    const long length = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        warn_picture(path, "the file cannot be read");
    } else if (length > MAX_PICTURE_FILE_BYTES) {
        warn_picture(path, "the file is larger than any picture of the game");
    } else if ((bytes = static_cast<uint8_t*>(std::malloc(size_t(length) + 1)))) {
        *size = std::fread(bytes, 1, size_t(length), f);
    }
    std::fclose(f);
    return bytes;
}

}  // namespace

SDL_Surface* load_picture_file(const char* path) {
    if (!path) return nullptr;
    size_t size = 0;
    uint8_t* bytes = read_picture_file(path, &size);
    if (!bytes) return nullptr;
    uint32_t w = 0, h = 0;
    const char* format = header_size(bytes, size, &w, &h);
    SDL_Surface* s = nullptr;
    char why[160];
    if (!format) {
        warn_picture(path, "not a PNG, JPEG or BMP picture");
    } else if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
        std::snprintf(why, sizeof why, "its %s header claims %ux%u pixels, more than %dx%d", format,
                      unsigned(w), unsigned(h), int(MAX_PICTURE_SIDE), int(MAX_PICTURE_SIDE));
        warn_picture(path, why);
    } else if (!(s = IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1))) {
        std::snprintf(why, sizeof why, "%s", IMG_GetError());
        warn_picture(path, why);
    } else if (uint32_t(s->w) != w || uint32_t(s->h) != h) {
        // A decoder that read another size than the header gave: trust neither.
        warn_picture(path, "the picture's size differs from its header's");
        SDL_FreeSurface(s);
        s = nullptr;
    }
    std::free(bytes);
    return s;
}

bool picture_header_size(const char* path, uint32_t* w, uint32_t* h) {
    if (!path) return false;
    std::FILE* f = open_regular_file(path, nullptr, 0);
    if (!f) return false;
    // Far more than any header needs; a JPEG's size may come after some metadata.
    uint8_t head[16384];
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got == 0 || !header_size(head, got, w, h)) return false;
    return *w > 0 && *h > 0 && *w <= MAX_PICTURE_SIDE && *h <= MAX_PICTURE_SIDE;
}

bool picture_is_background(const char* path, uint32_t* w, uint32_t* h) {
    return picture_header_size(path, w, h) && uint64_t(*w) * *h >= uint64_t(640 * 480);
}

bool apply_colour_key(uint8_t* pixels, int32_t pitch, int32_t w, int32_t h, uint32_t key) {
    bool has_alpha = false;
    for (int32_t y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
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
    // The main thread decodes too, whatever no reader has begun when it needs it: one reader
    // per other core keeps every core busy without making the main thread share one.
    int32_t readers = SDL_GetCPUCount() - 1;
    if (readers < 1) readers = 1;
    for (int32_t w = 0; w < MAX_WORKERS && w < readers; w++) {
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
    // While a reader finishes this one, decode the next one nobody has begun rather than idle.
    while (!decode_here && p.state == PICTURE_DECODING)
        if (!decode_next()) SDL_CondWait(changed, lock);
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

int32_t read_ahead_rank(const char* path) {
    if (!lock || !path) return -1;
    SDL_LockMutex(lock);
    const int32_t i = find_named(path);
    SDL_UnlockMutex(lock);
    return i;
}

void read_ahead_release(SDL_Surface* surface) { SDL_FreeSurface(surface); }

ReadyPicture decode_picture(const char* path, uint32_t key) {
    return ready_picture(load_picture_file(path), key);
}

ReadyPicture ready_picture(SDL_Surface* raw, uint32_t key) {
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
