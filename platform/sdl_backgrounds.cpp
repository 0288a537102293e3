// Backgrounds held two at a time: every picture at least as large as the screen gets a handle at
// load without being decoded; its first draw decodes it into one of two textures made once and
// reused, the one whose picture was drawn or asked for (gfx_prepare) longest ago. A 780 x 480
// picture decodes in some 2 ms, once at a scene change.
#include "platform/sdl_backgrounds.h"

#include "platform/platform.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_picture_files.h"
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
    bool failed;       // its file could not be decoded: it draws nothing from then on
    uint32_t used;     // when it was last prepared or drawn, for choosing the slot to reuse
};

struct Slot {
    SDL_Texture* texture;   // made with the backgrounds' loads, reused for every picture
    int32_t w, h;
    int32_t owner = -1;     // the background it holds, -1 for none
};

Background backgrounds[MAX_BACKGROUNDS];
int32_t background_count = 0;
Slot slots[BACKGROUND_SLOTS];
uint32_t use_clock = 0;

void reset_slots() {
    for (Slot& s : slots) s = Slot{nullptr, 0, 0, -1};
}

// Copies a decoded picture into a texture of its size: a picture of four bytes a pixel (ready,
// keyed) whole; one of three (a JPEG) a row at a time, widened and keyed on the way, so it never
// sits in memory twice over (0.9 MB instead of 2.2 for a screen). 0, or -1 when SDL refuses;
// has_alpha is set for a picture of three bytes a pixel.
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

// The slot to give a new picture: an empty one, else the one whose picture was used longest ago.
int32_t slot_to_reuse() {
    int32_t best = 0;
    for (int32_t i = 0; i < BACKGROUND_SLOTS; i++) {
        if (slots[i].owner < 0) return i;
        if (backgrounds[slots[i].owner].used < backgrounds[slots[best].owner].used) best = i;
    }
    return best;
}

// Decodes background `index` into a slot, whose earlier picture gives up its texture.
void hold(int32_t index) {
    Background& b = backgrounds[index];
    SDL_Surface* raw = load_picture_file(b.path);
    const ReadyPicture p = raw && raw->format->format == SDL_PIXELFORMAT_RGB24
                               ? ReadyPicture{raw, false}
                               : ready_picture(raw, b.key);
    Slot& s = slots[slot_to_reuse()];
    if (s.owner >= 0) {
        Background& old = backgrounds[s.owner];
        textures[old.texture].texture = nullptr;
        old.slot = -1;
        s.owner = -1;
    }
    // The slot's old picture may be in this frame's draws so far: they are drawn before its
    // pixels change.
    draw_list_flush();
    bool has_alpha = p.has_alpha;
    if (!p.surface || !s.texture || p.surface->w > s.w || p.surface->h > s.h ||
        copy_into(s.texture, p.surface, b.key, &has_alpha) != 0) {
        b.failed = true;
    } else {
        s.owner = index;
        b.slot = int32_t(&s - slots);
        textures[b.texture].texture = s.texture;
        textures[b.texture].has_alpha = has_alpha;
    }
    SDL_FreeSurface(p.surface);
}

bool valid(int32_t index) { return index >= 0 && index < background_count; }

// Every slot's texture is as large as the largest background loaded, made (or made larger) as
// they load, before any frame: the battle fields are wider than the title's and the credits'
// pictures, which take the top-left part, so no frame makes a texture for them.
void make_slot_textures(int32_t w, int32_t h) {
    for (Slot& s : slots) {
        if (s.texture && s.w >= w && s.h >= h) continue;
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
        image_count >= MAX_IMAGES)
        return 0;
    make_slot_textures(int32_t(w), int32_t(h));
    const int32_t index = background_count++;
    Background& b = backgrounds[index];
    std::snprintf(b.path, sizeof b.path, "%s", path);
    b.key = key;
    b.texture = texture_count;
    b.slot = -1;
    b.failed = false;
    b.used = 0;
    textures[texture_count++] = SdlTexture{nullptr, false, int32_t(w), int32_t(h), index};
    const SDL_Rect whole{0, 0, int32_t(w), int32_t(h)};
    image_table[image_count] =
        SdlImage{b.texture, whole, 0, false, 0, 0, 0, 0, int32_t(w), int32_t(h)};
    return ++image_count;
}

bool background_ready(int32_t index) {
    if (!valid(index)) return false;
    Background& b = backgrounds[index];
    b.used = ++use_clock;
    if (b.slot < 0 && !b.failed) hold(index);
    return b.slot >= 0;
}

void backgrounds_forget() {
    for (int32_t i = 0; i < background_count; i++) textures[backgrounds[i].texture].texture = nullptr;
    for (Slot& s : slots)
        if (s.texture) SDL_DestroyTexture(s.texture);
    reset_slots();
    background_count = 0;
}

int64_t backgrounds_texture_bytes() {
    int64_t bytes = 0;
    for (const Slot& s : slots) bytes += s.texture ? int64_t(s.w) * s.h * 4 : 0;
    return bytes;
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

// A background asked for is kept rather than those used before it.
void gfx_prepare(int32_t handle) {
    if (handle < 1 || handle > image_count) return;
    const int32_t t = image_table[handle - 1].texture;
    if (t >= 0 && textures[t].background >= 0 && valid(textures[t].background))
        backgrounds[textures[t].background].used = ++use_clock;
}

int32_t gfx_backgrounds_held() {
    int32_t held = 0;
    for (int32_t i = 0; i < background_count; i++) held += backgrounds[i].slot >= 0 ? 1 : 0;
    return held;
}
