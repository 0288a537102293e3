// Backgrounds held a few at a time: every picture at least as large as the screen gets a handle at
// load without being decoded; gfx_prepare (or, late, its first draw) has it decoded on a worker
// thread and copied into one of a few textures made once and reused.
#include "platform/sdl_backgrounds.h"

#include "platform/platform.h"
#include "platform/sdl_heap.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_read_ahead.h"
#include "platform/sdl_test_hooks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace valdrim_sdl {
namespace {

// Some twenty of the game's pictures are this large; a file beyond this many is loaded whole.
constexpr int32_t MAX_BACKGROUNDS = 64;

struct Background {
    char path[192];
    uint32_t key;
    int32_t texture;   // its entry in textures[], which points at its slot's texture while it has one
    int32_t slot;      // -1 while it has none
    bool held;         // its slot holds its pixels (kept by the main thread alone)
    bool failed;       // its file could not be decoded: it draws nothing from then on
    uint32_t used;     // when it was last prepared or drawn, for choosing the slot to reuse
};

enum SlotState { SLOT_EMPTY, SLOT_QUEUED, SLOT_DECODING, SLOT_DECODED, SLOT_HELD };

// A slot's owner is fixed from QUEUED to HELD; only the main thread changes it. The worker takes
// QUEUED slots to DECODED, the main thread DECODED ones to HELD.
struct Slot {
    SDL_Texture* texture;   // made with the first background's load, reused for every picture
    int32_t w, h;
    int32_t owner;          // the background it holds or is getting, -1 for none
    SlotState state;
    SDL_Surface* decoded;   // while DECODED: the picture, ARGB8888, colour key applied
    bool has_alpha;
    uint32_t queued_at;     // pictures are decoded in the order they were asked for
    SDL_Surface* spent;     // copied into the texture; the worker frees it, not the frame
};

Background backgrounds[MAX_BACKGROUNDS];
int32_t background_count = 0;
Slot slots[BACKGROUND_SLOTS];
uint32_t use_clock = 0;
int32_t finished_at_draw = 0;   // pictures a draw had to finish itself (the test hook counts them)

SDL_mutex* lock = nullptr;
SDL_cond* changed = nullptr;   // a slot was queued or decoded, or the worker must stop
SDL_Thread* worker = nullptr;
bool stopping = false;
SDL_atomic_t decoded_waiting;   // slots DECODED and not yet settled: lets settle skip the lock

void reset_slots() {
    for (Slot& s : slots) s = Slot{nullptr, 0, 0, -1, SLOT_EMPTY, nullptr, false, 0, nullptr};
}

bool slots_have_spent() {
    for (const Slot& s : slots)
        if (s.spent) return true;
    return false;
}

// Decodes the slot's picture; called without the lock, with the slot DECODING. A picture of
// three bytes a pixel (a JPEG) stays so until it is copied into the slot, a row at a time: made
// four bytes a pixel here, it would sit decoded twice over (2.2 MB instead of 0.9 for a screen).
void decode_into(Slot& s) {
    const Background& b = backgrounds[s.owner];
    SDL_Surface* raw = load_picture_file(b.path);
    const ReadyPicture p = raw && raw->format->format == SDL_PIXELFORMAT_RGB24
                               ? ReadyPicture{raw, false}
                               : ready_picture(raw, b.key);
    SDL_LockMutex(lock);
    s.decoded = p.surface;
    s.has_alpha = p.has_alpha;
    s.state = SLOT_DECODED;
    SDL_AtomicAdd(&decoded_waiting, 1);
    SDL_CondBroadcast(changed);
    SDL_UnlockMutex(lock);
}

// Frees the pictures the main thread has copied, outside the lock. Called with the lock held.
void free_spent_locked() {
    SDL_Surface* spent[BACKGROUND_SLOTS];
    int32_t n = 0;
    for (Slot& s : slots)
        if (s.spent) {
            spent[n++] = s.spent;
            s.spent = nullptr;
        }
    if (n == 0) return;
    SDL_UnlockMutex(lock);
    for (int32_t i = 0; i < n; i++) SDL_FreeSurface(spent[i]);
    // The decoding's pages go back too, or a battle would keep them resident beside the slots.
    heap_give_back();
    SDL_LockMutex(lock);
}

int worker_main(void*) {
    SDL_LockMutex(lock);
    for (;;) {
        free_spent_locked();
        if (stopping) break;
        Slot* next = nullptr;
        bool waiting = false;
        for (Slot& s : slots) {
            waiting = waiting || s.state == SLOT_DECODED;
            if (s.state == SLOT_QUEUED && (!next || s.queued_at < next->queued_at)) next = &s;
        }
        // One decoded picture at a time: the next waits until the last is in its texture and
        // freed, so a round's two backgrounds never sit decoded side by side (2 MB each).
        if (!next || waiting) {
            if (slots_have_spent()) continue;
            SDL_CondWait(changed, lock);
            continue;
        }
        next->state = SLOT_DECODING;
        SDL_UnlockMutex(lock);
        decode_into(*next);
        SDL_LockMutex(lock);
    }
    SDL_UnlockMutex(lock);
    return 0;
}

bool start_worker() {
    if (worker) return true;
    reset_slots();
    if (!lock) lock = SDL_CreateMutex();
    if (!changed) changed = SDL_CreateCond();
    if (!lock || !changed) return false;
    stopping = false;
    worker = SDL_CreateThread(worker_main, "background reader", nullptr);
    return worker != nullptr;
}

// Copies a decoded picture into a texture of its size: a picture of four bytes a pixel (ready,
// keyed) whole, one of three a row at a time, widened and keyed on the way. 0, or -1 when SDL
// refuses; has_alpha is set for a picture of three bytes a pixel.
int copy_into(SDL_Texture* texture, const SDL_Surface* p, uint32_t key, bool* has_alpha) {
    const SDL_Rect whole{0, 0, p->w, p->h};
    if (p->format->format != SDL_PIXELFORMAT_RGB24)
        return update_texture(texture, &whole, p->pixels, p->pitch);
    static uint32_t row[MAX_PICTURE_SIDE];
    if (p->w > int32_t(MAX_PICTURE_SIDE)) return -1;
    *has_alpha = false;
    for (int32_t y = 0; y < p->h; y++) {
        const uint8_t* from = static_cast<const uint8_t*>(p->pixels) + size_t(y) * size_t(p->pitch);
        for (int32_t x = 0; x < p->w; x++, from += 3)
            row[x] = 0xFF000000u | uint32_t(from[0]) << 16 | uint32_t(from[1]) << 8 | from[2];
        *has_alpha = apply_colour_key(reinterpret_cast<uint8_t*>(row), p->w * 4, p->w, 1, key) ||
                     *has_alpha;
        const SDL_Rect line{0, y, p->w, 1};
        if (update_texture(texture, &line, row, p->w * 4) != 0) return -1;
    }
    return 0;
}

// Gives a decoded slot its texture, the picture in its top-left part. The texture is made again
// only for a picture larger than it, which the game never has (see make_slot_textures).
// Called on the main thread with the lock held.
void settle(Slot& s) {
    Background& b = backgrounds[s.owner];
    SDL_AtomicAdd(&decoded_waiting, -1);
    SDL_Surface* p = s.decoded;
    s.decoded = nullptr;
    if (p && (!s.texture || s.w < p->w || s.h < p->h)) {
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, p->w, p->h);
        s.w = s.texture ? p->w : 0;
        s.h = s.texture ? p->h : 0;
    }
    if (!p || !s.texture || copy_into(s.texture, p, b.key, &s.has_alpha) != 0) {
        b.failed = true;
        b.slot = -1;
        s.owner = -1;
        s.state = SLOT_EMPTY;
    } else {
        SdlTexture& t = textures[b.texture];
        t.texture = s.texture;
        t.has_alpha = s.has_alpha;
        s.state = SLOT_HELD;
        b.held = true;
    }
    // Freeing is left to the worker, so a frame's start gives nothing back to the heap; only a
    // picture settled twice before the worker woke (both finished at their draw) is freed here.
    if (s.spent) SDL_FreeSurface(s.spent);
    s.spent = p;
    SDL_CondBroadcast(changed);
}

void settle_all_locked() {
    for (Slot& s : slots)
        if (s.state == SLOT_DECODED) settle(s);
}

// The slot to give a new picture: an empty one, else the held one used longest ago; -1 when every
// slot is being decoded. Called with the lock held.
int32_t slot_to_reuse() {
    int32_t best = -1;
    for (int32_t i = 0; i < BACKGROUND_SLOTS; i++) {
        const Slot& s = slots[i];
        if (s.state == SLOT_EMPTY) return i;
        if (s.state != SLOT_HELD) continue;
        if (best < 0 || backgrounds[s.owner].used < backgrounds[slots[best].owner].used) best = i;
    }
    return best;
}

// Queues background `index` into a slot; the slot's earlier picture gives up its texture.
// Called with the lock held; false when no slot is free of a decoding.
bool queue(int32_t index) {
    const int32_t i = slot_to_reuse();
    if (i < 0) return false;
    Slot& s = slots[i];
    if (s.owner >= 0) {
        Background& old = backgrounds[s.owner];
        textures[old.texture].texture = nullptr;
        old.slot = -1;
        old.held = false;
    }
    s.owner = index;
    s.state = SLOT_QUEUED;
    s.queued_at = use_clock;
    backgrounds[index].slot = i;
    SDL_CondBroadcast(changed);
    return true;
}

bool valid(int32_t index) { return index >= 0 && index < background_count && lock; }

// Every slot's texture is as large as the largest background loaded, made (or made larger) as
// they load, before any frame: the battle fields are wider than the title's and the credits'
// pictures, which take the top-left part, so no frame makes a texture for them. A slot in use
// keeps its texture; one that fails is made when it is settled.
void make_slot_textures(int32_t w, int32_t h) {
    for (Slot& s : slots) {
        if ((s.texture && s.w >= w && s.h >= h) || s.state != SLOT_EMPTY) continue;
        const int32_t slot_w = std::max(w, s.w), slot_h = std::max(h, s.h);
        if (s.texture) SDL_DestroyTexture(s.texture);
        s.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STATIC, slot_w, slot_h);
        s.w = s.texture ? slot_w : 0;
        s.h = s.texture ? slot_h : 0;
    }
}

}  // namespace

int32_t background_load(const char* path, uint32_t key) {
    if (!path || std::strlen(path) >= sizeof backgrounds[0].path) return 0;
    uint32_t w = 0, h = 0;
    if (!picture_is_background(path, &w, &h)) return 0;
    if (background_count >= MAX_BACKGROUNDS || texture_count >= MAX_TEXTURES ||
        image_count >= MAX_IMAGES || !start_worker())
        return 0;
    make_slot_textures(int32_t(w), int32_t(h));
    const int32_t index = background_count++;
    Background& b = backgrounds[index];
    std::snprintf(b.path, sizeof b.path, "%s", path);
    b.key = key;
    b.texture = texture_count;
    b.slot = -1;
    b.held = false;
    b.failed = false;
    b.used = 0;
    textures[texture_count++] = SdlTexture{nullptr, false, int32_t(w), int32_t(h), index};
    const SDL_Rect whole{0, 0, int32_t(w), int32_t(h)};
    image_table[image_count] =
        SdlImage{b.texture, whole, 0, false, 0, 0, 0, 0, int32_t(w), int32_t(h)};
    return ++image_count;
}

void background_prepare(int32_t index) {
    if (!valid(index)) return;
    Background& b = backgrounds[index];
    b.used = ++use_clock;
    if (b.slot >= 0 || b.failed) return;
    // Nothing is settled here: a slot given up now may hold a picture drawn earlier in this
    // frame, whose draw may still read it; its new pixels go in at the next frame's start.
    SDL_LockMutex(lock);
    queue(index);
    SDL_UnlockMutex(lock);
}

bool background_ready(int32_t index) {
    if (!valid(index)) return false;
    Background& b = backgrounds[index];
    b.used = ++use_clock;
    if (b.held) return true;
    if (b.failed) return false;
    SDL_LockMutex(lock);
    // Every slot busy decoding: wait for one. What is decoded is settled first, as the worker
    // waits for that before it decodes the next.
    while (b.slot < 0 && !b.failed) {
        settle_all_locked();
        if (queue(index)) break;
        SDL_CondWait(changed, lock);
    }
    if (b.slot >= 0 && slots[b.slot].state != SLOT_HELD) {
        Slot& s = slots[b.slot];
        finished_at_draw++;
        if (s.state == SLOT_QUEUED) {
            // The worker has not begun it: decode it here rather than wait behind another.
            s.state = SLOT_DECODING;
            SDL_UnlockMutex(lock);
            decode_into(s);
            SDL_LockMutex(lock);
        }
        while (s.state == SLOT_DECODING) SDL_CondWait(changed, lock);
        if (s.state == SLOT_DECODED) settle(s);
    }
    SDL_UnlockMutex(lock);
    return b.held;
}

void backgrounds_settle() {
    if (!lock || SDL_AtomicGet(&decoded_waiting) == 0) return;
    SDL_LockMutex(lock);
    settle_all_locked();
    SDL_UnlockMutex(lock);
}

void backgrounds_stop() {
    if (worker) {
        SDL_LockMutex(lock);
        stopping = true;
        SDL_CondBroadcast(changed);
        SDL_UnlockMutex(lock);
        SDL_WaitThread(worker, nullptr);
        worker = nullptr;
    }
    for (int32_t i = 0; i < background_count; i++) textures[backgrounds[i].texture].texture = nullptr;
    for (Slot& s : slots) {
        SDL_FreeSurface(s.decoded);
        SDL_FreeSurface(s.spent);
        if (s.texture) SDL_DestroyTexture(s.texture);
    }
    reset_slots();
    background_count = 0;
    SDL_AtomicSet(&decoded_waiting, 0);
}

int64_t backgrounds_texture_bytes() {
    int64_t bytes = 0;
    for (const Slot& s : slots) bytes += s.texture ? int64_t(s.w) * s.h * 4 : 0;
    return bytes;
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

void gfx_prepare(int32_t handle) {
    if (handle < 1 || handle > image_count) return;
    const int32_t t = image_table[handle - 1].texture;
    if (t >= 0 && textures[t].background >= 0) background_prepare(textures[t].background);
}

int32_t gfx_backgrounds_finished_at_draw() { return finished_at_draw; }

int32_t gfx_backgrounds_decoded_waiting() { return SDL_AtomicGet(&decoded_waiting); }

int32_t gfx_backgrounds_held() {
    int32_t held = 0;
    for (int32_t i = 0; i < background_count; i++) held += backgrounds[i].held ? 1 : 0;
    return held;
}
