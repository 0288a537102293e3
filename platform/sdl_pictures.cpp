// SDL2 implementation of the pictures: loading, sprites trimmed to their visible part,
// textures, panels, and drawing a handle plain, stretched or mirrored.
#include "platform/platform.h"
#include "platform/sdl_backgrounds.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_picture_files.h"
#include "platform/sdl_sheets.h"
#include "platform/sdl_test_hooks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>

namespace valdrim_sdl {

// --- tables --------------------------------------------------------------------------------------

SdlTexture textures[MAX_TEXTURES];
int32_t texture_count = 0;
SdlImage image_table[MAX_IMAGES];
int32_t image_count = 0;

uint32_t colour_key = 0x000000;   // 0xRRGGBB for pictures loaded next

int32_t add_image(int32_t texture, SDL_Rect src) {
    if (image_count >= MAX_IMAGES) return INVALID_HANDLE;
    image_table[image_count] = SdlImage{texture, src, 0, false, 0, 0, 0, 0, src.w, src.h};
    return ++image_count;   // handles start at 1
}

int32_t make_texture(SDL_Surface* s, bool has_alpha) {
    if (!s || texture_count >= MAX_TEXTURES) return -1;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (tex && update_texture(tex, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    if (!tex) return -1;
    textures[texture_count] = SdlTexture{tex, has_alpha, s->w, s->h};
    return texture_count++;
}

namespace {

// Whether a decoded picture is a panel: at least 3 x 3, its outermost pixels one colour, all the
// others one colour.
bool find_panel(const SDL_Surface* s, uint32_t* frame, uint32_t* fill) {
    if (!s || s->w < 3 || s->h < 3) return false;
    const auto pixel = [s](int32_t x, int32_t y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 size_t(y) * size_t(s->pitch))[x];
    };
    *frame = pixel(0, 0);
    *fill = pixel(1, 1);
    for (int32_t y = 0; y < s->h; y++)
        for (int32_t x = 0; x < s->w; x++) {
            const bool edge = x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1;
            if (pixel(x, y) != (edge ? *frame : *fill)) return false;
        }
    return true;
}

const SdlImage* image_of(int32_t handle) {
    if (handle < 1 || handle > image_count || !renderer) return nullptr;
    return &image_table[handle - 1];
}

// The texture of a draw, with this draw's blending set on it. Without gfx_blend an opaque draw
// copies every pixel, key colour and all. Under gfx_blend every draw fades by the blend alpha
// and key pixels stay see-through even in an opaque draw (the game blends only see-through
// draws).
SDL_Texture* prepare_draw(const SdlImage& im, int32_t transparent) {
    if (im.texture < 0) return nullptr;
    const SdlTexture& t = textures[im.texture];
    SDL_Texture* tex = t.texture;
    if (blending) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(tex, Uint8(blend_alpha));
    } else {
        SDL_SetTextureBlendMode(tex, transparent && t.has_alpha ? SDL_BLENDMODE_BLEND
                                                                : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    return tex;
}

// A left-right mirrored copy as one strip per source column. SDL's software renderer would
// otherwise build two temporary pictures for every flipped draw (the hero, every frame).
void copy_mirrored_in_strips(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    for (int32_t i = 0; i < src.w; i++) {
        const int32_t m = src.w - 1 - i;   // the column's place in the mirrored picture
        const int32_t x0 = dst.x + m * dst.w / src.w;
        const int32_t x1 = dst.x + (m + 1) * dst.w / src.w;
        if (x1 <= x0) continue;
        const SDL_Rect s{src.x + i, src.y, 1, src.h};
        const SDL_Rect d{x0, dst.y, x1 - x0, dst.h};
        draw_copy(tex, s, d);
    }
}

// Rectangles of one picture colour, blended as a copy of that colour's pixels would be: the
// texture's blend mode and alpha, the blend alpha applied as the copy applies it.
void fill_as_picture(const SDL_Rect* rects, int32_t count, uint32_t argb, SDL_BlendMode mode) {
    const uint32_t a = (argb >> 24) * uint32_t(blending ? blend_alpha : 255) / 255;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(a));
    draw_fills(rects, count);
}

// A panel: its fill over the inside, its frame one pixel wide around it.
void draw_panel(const SdlImage& im, const SDL_Rect& dst, int32_t transparent) {
    SDL_Texture* tex = prepare_draw(im, transparent);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    if (dst.w <= 2 || dst.h <= 2) {
        fill_as_picture(&dst, 1, im.frame_argb, mode);
        return;
    }
    const SDL_Rect inside{dst.x + 1, dst.y + 1, dst.w - 2, dst.h - 2};
    const SDL_Rect frame[4] = {
        {dst.x, dst.y, dst.w, 1},
        {dst.x, dst.y + dst.h - 1, dst.w, 1},
        {dst.x, dst.y + 1, 1, dst.h - 2},
        {dst.x + dst.w - 1, dst.y + 1, 1, dst.h - 2},
    };
    fill_as_picture(&inside, 1, im.fill_argb, mode);
    fill_as_picture(frame, 4, im.frame_argb, mode);
}

// Where a trimmed cell's visible part goes when the whole cell is drawn into dst (flipped as
// asked): exact at the cell's own size, in proportion when stretched.
SDL_Rect visible_part_of(const SdlImage& im, const SDL_Rect& dst, int flip) {
    const int32_t ox = (flip & SDL_FLIP_HORIZONTAL) ? im.full_w - im.off_x - im.src.w : im.off_x;
    const int32_t oy = (flip & SDL_FLIP_VERTICAL) ? im.full_h - im.off_y - im.src.h : im.off_y;
    const int32_t x0 = dst.x + ox * dst.w / im.full_w;
    const int32_t x1 = dst.x + (ox + im.src.w) * dst.w / im.full_w;
    const int32_t y0 = dst.y + oy * dst.h / im.full_h;
    const int32_t y1 = dst.y + (oy + im.src.h) * dst.h / im.full_h;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void draw_image(int32_t handle, SDL_Rect dst, int32_t transparent, int flip) {
    const SdlImage* im = image_of(handle);
    if (!im) return;
    // Drawn before the loads left for later were finished: finish them now, late but right.
    if (im->pending) finish_pending_loads();
    if (im->undrawn || im->full_w == 0) return;   // full_w 0: left for later, then undecodable
    const int32_t background = im->texture >= 0 ? textures[im->texture].background : -1;
    if (background >= 0 && !background_ready(background)) return;
    // At its own size a panel is copied like any picture: SDL blends unscaled copies with its
    // own rounding, which a fill would miss by one in a channel.
    if (im->panel && im->texture >= 0 && (dst.w != im->src.w || dst.h != im->src.h)) {
        draw_panel(*im, dst, transparent);   // the same either way round
        return;
    }
    SDL_Texture* tex = prepare_draw(*im, transparent);
    const bool trimmed = im->src.w != im->full_w || im->src.h != im->full_h;
    if (!tex || trimmed) {
        // A blank cell or a trimmed margin: see-through, so only an opaque, unblended draw
        // shows it.
        if (!transparent && !blending) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, Uint8(im->blank_rgb >> 16), Uint8(im->blank_rgb >> 8),
                                   Uint8(im->blank_rgb), 255);
            draw_fills(&dst, 1);
        }
        if (!tex) return;
        dst = visible_part_of(*im, dst, flip);
    }
    if (im->mirrored) flip ^= SDL_FLIP_HORIZONTAL;
    if (flip == SDL_FLIP_NONE)
        draw_copy(tex, im->src, dst);
    else if (flip == SDL_FLIP_HORIZONTAL && software_renderer)
        copy_mirrored_in_strips(tex, im->src, dst);
    else
        draw_copy_flipped(tex, im->src, dst, flip);
}

}  // namespace

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

// --- pictures ------------------------------------------------------------------------------------
namespace valdrim_sdl {

int32_t load_picture_now(const char* path) {
    if (!renderer || !path || quit_signal) return INVALID_HANDLE;
    let_go_held_sheet();
    if (const int32_t background = background_load(path, colour_key)) return background;
    const ReadyPicture p = decode_picture(path, colour_key);
    uint32_t frame = 0, fill = 0;
    const bool panel = find_panel(p.surface, &frame, &fill);
    const int32_t t = make_texture(p.surface, p.has_alpha);
    SDL_FreeSurface(p.surface);
    if (t < 0) return INVALID_HANDLE;
    const int32_t handle = add_image(t, SDL_Rect{0, 0, textures[t].w, textures[t].h});
    if (handle != INVALID_HANDLE && panel) {
        SdlImage& im = image_table[handle - 1];
        im.panel = true;
        im.frame_argb = frame;
        im.fill_argb = fill;
    }
    return handle;
}

// A sprite is a one-cell sheet trimmed whatever its width: it is never drawn stretched. A panel,
// a picture as large as the screen or one of nothing but see-through pixels loads whole.
int32_t load_sprite_now(const char* path) {
    if (!renderer || !path || quit_signal) return INVALID_HANDLE;
    uint32_t w = 0, h = 0;
    if (picture_is_background(path, &w, &h)) return load_picture_now(path);
    let_go_held_sheet();
    const ReadyPicture p = decode_picture(path, colour_key);
    if (!p.surface) return INVALID_HANDLE;
    uint32_t frame = 0, fill = 0;
    int32_t handle = INVALID_HANDLE;
    // A trim that gives no picture (every pixel see-through) makes no handle either.
    if (!find_panel(p.surface, &frame, &fill) &&
        load_trimmed_sheet(p, 1, 1, 1, p.surface->w, p.surface->h,
                           SheetHints{SHEET_ALL_CELLS, false}, &handle, 1) &&
        handle != INVALID_HANDLE) {
        SDL_FreeSurface(p.surface);
        return handle;
    }
    const int32_t t = make_texture(p.surface, p.has_alpha);
    SDL_FreeSurface(p.surface);
    return t < 0 ? INVALID_HANDLE : add_image(t, SDL_Rect{0, 0, textures[t].w, textures[t].h});
}


}  // namespace valdrim_sdl

int32_t gfx_load(const char* path) {
    int32_t handle = INVALID_HANDLE;
    if (loading_later && renderer && path && !quit_signal && leave_picture_for_later(path, &handle))
        return handle;
    return load_picture_now(path);
}

int32_t gfx_load_sprite(const char* path) {
    int32_t handle = INVALID_HANDLE;
    if (loading_later && renderer && path && !quit_signal &&
        leave_picture_for_later(path, &handle, true))
        return handle;
    return load_sprite_now(path);
}

int32_t gfx_load_sheet(const char* path, int32_t total, int32_t cols, int32_t rows,
                       int32_t cell_w, int32_t cell_h, int32_t* out) {
    if (loading_later && renderer && path && !quit_signal && total > 0 && cols > 0 && rows > 0 &&
        cell_w > 0 && cell_h > 0 &&
        leave_sheet_for_later(path, total, cols, rows, cell_w, cell_h, out))
        return 0;
    return load_sheet_now(path, total, cols, rows, cell_w, cell_h, out);
}

void gfx_colour_key(int32_t r, int32_t g, int32_t b) {
    colour_key = (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

void gfx_size(int32_t handle, int32_t* w, int32_t* h) {
    const SdlImage* im = image_of(handle);
    *w = im ? im->full_w : 0;
    *h = im ? im->full_h : 0;
}

void gfx_draw(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    const SdlImage* im = image_of(handle);
    if (im) draw_image(handle, SDL_Rect{x, y, im->full_w, im->full_h}, transparent, SDL_FLIP_NONE);
}

void gfx_draw_stretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t handle,
                        int32_t transparent) {
    // Reversed corners draw the picture flipped along that axis.
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    if (x2 == x1 || y2 == y1) return;
    draw_image(handle, SDL_Rect{x1, y1, x2 - x1, y2 - y1}, transparent, flip);
}

void gfx_draw_mirrored(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    const SdlImage* im = image_of(handle);
    if (im)
        draw_image(handle, SDL_Rect{x, y, im->full_w, im->full_h}, transparent,
                   SDL_FLIP_HORIZONTAL);
}

// --- test hooks ----------------------------------------------------------------------------------
int64_t gfx_texture_bytes() {
    int64_t bytes = backgrounds_texture_bytes();
    for (int32_t i = 0; i < texture_count; i++)
        if (textures[i].background < 0) bytes += int64_t(textures[i].w) * textures[i].h * 4;
    return bytes;
}
