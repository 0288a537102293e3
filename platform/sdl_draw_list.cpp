// The frame's draws kept as a list when the software renderer draws straight into the window: at
// the present only the places where this frame's list differs from the last one are drawn again
// and sent to the screen. Every pixel comes out as a whole redraw would make it.
#include "platform/sdl_internal.h"

#include <SDL2/SDL.h>

#include <cstdint>

namespace valdrim_sdl {

namespace {

enum DrawKind : uint8_t { DRAW_CLEAR, DRAW_COPY, DRAW_COPY_FLIPPED, DRAW_FILL, DRAW_OUTLINE };

// One draw with everything that decides its pixels. `whole` draws come out differently when
// clipped (SDL scales a clipped stretched copy from a rounded part of its source), so they are
// drawn entirely or not at all.
struct DrawOp {
    SDL_Texture* texture;
    SDL_Rect src, dst;
    SDL_Rect bounds;   // the pixels it may change, within the screen
    uint32_t colour;   // draw colour, or a copy's colour modulation, as 0xRRGGBBAA
    uint8_t kind, blend, flip;
    bool whole;
};

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool same_op(const DrawOp& a, const DrawOp& b) {
    return a.kind == b.kind && a.texture == b.texture && a.colour == b.colour &&
           a.blend == b.blend && a.flip == b.flip && same_rect(a.src, b.src) &&
           same_rect(a.dst, b.dst);
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect united(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect r;
    SDL_UnionRect(&a, &b, &r);
    return r;
}

SDL_Rect on_screen(const SDL_Rect& r) {
    static const SDL_Rect SCREEN{0, 0, SCREEN_W, SCREEN_H};
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&r, &SCREEN, &out);
    return out;
}

// Room for a battle frame's draws (the hero's mirrored swing alone is some 200 strips); a frame
// with more is drawn whole, as it comes. 64 bytes a draw, two lists.
constexpr int32_t MAX_DRAWS = 4096;
DrawOp lists[2][MAX_DRAWS];
int32_t counts[2] = {0, 0};
int32_t now_list = 0;           // this frame's list; the other is the last presented frame's
bool last_list_valid = false;   // the window shows exactly what the other list draws
bool drawing_at_once = true;    // this frame's draws go to the renderer as they come

// Regions drawn again: each a few rectangles, merged where they meet. `changed` are the places
// where the lists differ; `uncut` hold the clip-sensitive draws that touch them, each wholly, and
// are drawn after, so whatever a cut draw left in a changed place is drawn again exactly.
constexpr int32_t MAX_DAMAGE = 32;
constexpr int32_t RESYNC_LOOKAHEAD = 48;
struct RectSet {
    SDL_Rect r[MAX_DAMAGE];
    int32_t count;
};
RectSet changed{}, uncut{};
bool too_many_regions = false;
SDL_Rect shown[2 * MAX_DAMAGE];

bool test_force_whole = false;   // gfx_test_whole_frames
bool test_verify = false;        // gfx_test_verify_frames
int64_t test_pixels_differing = 0;
int32_t frames_partial = 0, frames_whole = 0, frames_unchanged = 0;

void set_texture_state(const DrawOp& op) {
    SDL_SetTextureBlendMode(op.texture, SDL_BlendMode(op.blend));
    SDL_SetTextureColorMod(op.texture, Uint8(op.colour >> 24), Uint8(op.colour >> 16),
                           Uint8(op.colour >> 8));
    SDL_SetTextureAlphaMod(op.texture, Uint8(op.colour));
}

void set_draw_state(const DrawOp& op) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BlendMode(op.blend));
    SDL_SetRenderDrawColor(renderer, Uint8(op.colour >> 24), Uint8(op.colour >> 16),
                           Uint8(op.colour >> 8), Uint8(op.colour));
}

// Sends one draw to the renderer; within `clip` when given (the clear then fills only that).
void issue(const DrawOp& op, const SDL_Rect* clip) {
    switch (op.kind) {
    case DRAW_CLEAR:
        set_draw_state(op);
        if (clip)
            SDL_RenderFillRect(renderer, clip);
        else
            SDL_RenderClear(renderer);
        break;
    case DRAW_COPY:
        set_texture_state(op);
        SDL_RenderCopy(renderer, op.texture, &op.src, &op.dst);
        break;
    case DRAW_COPY_FLIPPED:
        set_texture_state(op);
        SDL_RenderCopyEx(renderer, op.texture, &op.src, &op.dst, 0.0, nullptr,
                         SDL_RendererFlip(op.flip));
        break;
    case DRAW_FILL:
        set_draw_state(op);
        SDL_RenderFillRect(renderer, &op.dst);
        break;
    case DRAW_OUTLINE:
        set_draw_state(op);
        SDL_RenderDrawRect(renderer, &op.dst);
        break;
    default:
        break;
    }
}

// A clear that the next draw, an opaque copy over all of area, paints over anyway (a background
// picture): a whole screen of memory written for nothing.
bool hidden_by_next(const DrawOp* ops, int32_t n, int32_t i, const SDL_Rect& area) {
    if (ops[i].kind != DRAW_CLEAR || i + 1 >= n) return false;
    const DrawOp& next = ops[i + 1];
    return next.kind == DRAW_COPY && !next.whole && next.blend == SDL_BLENDMODE_NONE &&
           contains(next.bounds, area);
}

// From here on this frame draws as it goes (a full list, or a read of the picture mid-frame):
// what was kept so far is drawn now.
void draw_kept_now() {
    if (drawing_at_once || counts[now_list] == 0) return;
    drawing_at_once = true;
    const DrawOp* ops = lists[now_list];
    static const SDL_Rect SCREEN{0, 0, SCREEN_W, SCREEN_H};
    for (int32_t i = 0; i < counts[now_list]; i++)
        if (!hidden_by_next(ops, counts[now_list], i, SCREEN)) issue(ops[i], nullptr);
}

void keep(const DrawOp& op) {
    if (counts[now_list] >= MAX_DRAWS) {
        draw_kept_now();
        last_list_valid = false;   // this frame's list is incomplete: the next is drawn whole
        issue(op, nullptr);
        return;
    }
    lists[now_list][counts[now_list]++] = op;
    if (drawing_at_once) issue(op, nullptr);
}

int64_t area_of(const RectSet& set) {
    int64_t area = 0;
    for (int32_t i = 0; i < set.count; i++) area += int64_t(set.r[i].w) * set.r[i].h;
    return area;
}

// Takes set's rectangles that r meets into r (and out of the set), until it meets none.
SDL_Rect take_overlapping(RectSet& set, SDL_Rect r) {
    for (bool merged = true; merged;) {
        merged = false;
        for (int32_t i = 0; i < set.count; i++) {
            if (!overlap(r, set.r[i])) continue;
            r = united(r, set.r[i]);
            set.r[i] = set.r[--set.count];
            merged = true;
            break;
        }
    }
    return r;
}

void add_damage(SDL_Rect r) {
    r = on_screen(r);
    if (r.w <= 0 || r.h <= 0) return;
    r = take_overlapping(changed, r);
    if (changed.count == MAX_DAMAGE) {
        // Full: into the rectangle it grows least.
        int32_t best = 0;
        int64_t best_growth = INT64_MAX;
        for (int32_t i = 0; i < changed.count; i++) {
            const SDL_Rect u = united(r, changed.r[i]);
            const int64_t growth = int64_t(u.w) * u.h - int64_t(changed.r[i].w) * changed.r[i].h;
            if (growth < best_growth) best = i, best_growth = growth;
        }
        r = united(r, changed.r[best]);
        changed.r[best] = changed.r[--changed.count];
        add_damage(r);
        return;
    }
    changed.r[changed.count++] = r;
}

// A region around a clip-sensitive draw, grown until every such draw it meets lies inside it.
void add_uncut(const DrawOp* ops, int32_t n, SDL_Rect r) {
    for (bool grown = true; grown;) {
        grown = false;
        r = take_overlapping(uncut, r);
        for (int32_t i = 0; i < n; i++) {
            if (!ops[i].whole || !overlap(ops[i].bounds, r) || contains(r, ops[i].bounds))
                continue;
            r = united(r, ops[i].bounds);
            grown = true;
        }
    }
    if (uncut.count == MAX_DAMAGE) {
        too_many_regions = true;
        return;
    }
    uncut.r[uncut.count++] = r;
}

// The same colour filled the same way, over another rectangle: where both cover, the pixel gets
// the same either way (the timer bar shrinking by a pixel changes a strip, not the whole bar).
bool same_fill(const DrawOp& a, const DrawOp& b) {
    return a.kind == DRAW_FILL && b.kind == DRAW_FILL && a.colour == b.colour &&
           a.blend == b.blend;
}

bool pairable(const DrawOp& a, const DrawOp& b) { return same_op(a, b) || same_fill(a, b); }

// The part of a that b does not cover, as up to four rectangles: the bands above and below b,
// then left and right of it.
void add_difference(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    if (!SDL_IntersectRect(&a, &b, &both)) {
        add_damage(a);
        return;
    }
    add_damage(SDL_Rect{a.x, a.y, a.w, both.y - a.y});
    add_damage(SDL_Rect{a.x, both.y + both.h, a.w, a.y + a.h - both.y - both.h});
    add_damage(SDL_Rect{a.x, both.y, both.x - a.x, both.h});
    add_damage(SDL_Rect{both.x + both.w, both.y, a.x + a.w - both.x - both.w, both.h});
}

// Where this frame differs from the last: the lists are paired draw by draw in order, and the
// places of every draw left without an equal partner are drawn again. A pixel outside them
// meets the same draws in the same order.
void find_damage() {
    changed.count = 0;
    uncut.count = 0;
    too_many_regions = false;
    const DrawOp* now = lists[now_list];
    const DrawOp* last = lists[1 - now_list];
    const int32_t n = counts[now_list], m = counts[1 - now_list];
    // Looking ahead costs; a frame where everything moves would look far for nothing.
    int32_t lookahead_left = 64 * RESYNC_LOOKAHEAD;
    int32_t i = 0, j = 0;
    while (i < n && j < m) {
        if (same_op(now[i], last[j])) {
            i++, j++;
            continue;
        }
        if (same_fill(now[i], last[j])) {
            add_difference(now[i++].bounds, last[j].bounds);
            add_difference(last[j++].bounds, now[i - 1].bounds);
            continue;
        }
        // The same picture elsewhere or another cell of it (the hero's next pose): changed in
        // place.
        if (now[i].kind == last[j].kind && now[i].texture == last[j].texture) {
            add_damage(now[i++].bounds);
            add_damage(last[j++].bounds);
            continue;
        }
        // Draws come and go (an effect starts, a letter is typed): the lists meet again a few
        // draws on, and only the draws in between are new or gone.
        int32_t added = 0, gone = 0;
        const int32_t look = lookahead_left < RESYNC_LOOKAHEAD ? lookahead_left : RESYNC_LOOKAHEAD;
        for (int32_t k = 1; k <= look && !added && !gone; k++) {
            if (i + k < n && pairable(now[i + k], last[j])) added = k;
            else if (j + k < m && pairable(now[i], last[j + k])) gone = k;
            lookahead_left--;
        }
        if (!added && !gone) added = gone = 1;   // one draw changed in place
        for (; added > 0; added--) add_damage(now[i++].bounds);
        for (; gone > 0; gone--) add_damage(last[j++].bounds);
    }
    for (; i < n; i++) add_damage(now[i].bounds);
    for (; j < m; j++) add_damage(last[j].bounds);
    for (int32_t k = 0; k < n; k++) {
        if (!now[k].whole) continue;
        for (int32_t d = 0; d < changed.count; d++) {
            if (!overlap(now[k].bounds, changed.r[d]) || contains(changed.r[d], now[k].bounds))
                continue;
            bool inside = false;
            for (int32_t u = 0; u < uncut.count && !inside; u++)
                inside = contains(uncut.r[u], now[k].bounds);
            if (!inside) add_uncut(now, n, now[k].bounds);
            break;
        }
    }
}

// A frame can be drawn in parts only over a known picture, and when it starts by covering the
// whole screen with a clear or an opaque copy, so a region drawn again starts from nothing.
bool can_draw_in_parts() {
    if (test_force_whole || !last_list_valid || bars_dirty || counts[now_list] == 0) return false;
    const DrawOp& first = lists[now_list][0];
    if (first.kind == DRAW_CLEAR) return true;
    return first.kind == DRAW_COPY && first.blend == SDL_BLENDMODE_NONE &&
           first.src.w == first.dst.w && first.src.h == first.dst.h && first.dst.x <= 0 &&
           first.dst.y <= 0 && first.dst.x + first.dst.w >= SCREEN_W &&
           first.dst.y + first.dst.h >= SCREEN_H;
}


void draw_region(const DrawOp* ops, int32_t n, const SDL_Rect& clip) {
    SDL_RenderSetClipRect(renderer, &clip);
    for (int32_t i = 0; i < n; i++)
        if (overlap(ops[i].bounds, clip) && !hidden_by_next(ops, n, i, clip)) issue(ops[i], &clip);
}

// Tests: the picture drawn in parts against the same list drawn whole over it.
void verify_against_whole(const DrawOp* ops, int32_t n) {
    static uint32_t parts[SCREEN_W * SCREEN_H], whole[SCREEN_W * SCREEN_H];
    const SDL_Rect screen{0, 0, SCREEN_W, SCREEN_H};
    SDL_RenderReadPixels(renderer, &screen, SDL_PIXELFORMAT_ARGB8888, parts, SCREEN_W * 4);
    for (int32_t i = 0; i < n; i++) issue(ops[i], nullptr);
    SDL_RenderReadPixels(renderer, &screen, SDL_PIXELFORMAT_ARGB8888, whole, SCREEN_W * 4);
    for (int32_t i = 0; i < SCREEN_W * SCREEN_H; i++)
        test_pixels_differing += (parts[i] & 0xFFFFFF) != (whole[i] & 0xFFFFFF);
}

void start_next_list() {
    now_list = 1 - now_list;
    counts[now_list] = 0;
    drawing_at_once = !draw_direct;
}

}  // namespace

namespace {
DrawOp copy_op(DrawKind kind, SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
    DrawOp op{};
    op.kind = kind;
    op.texture = texture;
    op.src = src;
    op.dst = dst;
    op.bounds = on_screen(dst);
    op.whole = kind != DRAW_COPY || src.w != dst.w || src.h != dst.h;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    op.blend = uint8_t(mode);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    op.colour = uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | a;
    return op;
}
}  // namespace

void draw_copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst) {
    keep(copy_op(DRAW_COPY, texture, src, dst));
}

void draw_copy_flipped(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip) {
    DrawOp op = copy_op(DRAW_COPY_FLIPPED, texture, src, dst);
    op.flip = uint8_t(flip);
    keep(op);
}

namespace {
DrawOp draw_state_op(DrawKind kind, const SDL_Rect& r) {
    DrawOp op{};
    op.kind = kind;
    op.dst = r;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    op.blend = uint8_t(mode);
    Uint8 cr = 0, cg = 0, cb = 0, ca = 255;
    SDL_GetRenderDrawColor(renderer, &cr, &cg, &cb, &ca);
    op.colour = uint32_t(cr) << 24 | uint32_t(cg) << 16 | uint32_t(cb) << 8 | ca;
    return op;
}
}  // namespace

void draw_fills(const SDL_Rect* rects, int32_t count) {
    for (int32_t i = 0; i < count; i++) {
        DrawOp op = draw_state_op(DRAW_FILL, rects[i]);
        op.bounds = on_screen(rects[i]);
        keep(op);
    }
}

void draw_outline(const SDL_Rect& r) {
    DrawOp op = draw_state_op(DRAW_OUTLINE, r);
    op.bounds = on_screen(r);
    op.whole = true;
    keep(op);
}

void draw_clear() {
    DrawOp op = draw_state_op(DRAW_CLEAR, SDL_Rect{0, 0, SCREEN_W, SCREEN_H});
    op.bounds = op.dst;
    keep(op);
}

void draw_list_flush() { draw_kept_now(); }

void draw_list_textures_changed() { last_list_valid = false; }

int update_texture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch) {
    draw_list_textures_changed();
    return SDL_UpdateTexture(texture, rect, pixels, pitch);
}

void draw_list_forget() {
    last_list_valid = false;
    counts[0] = counts[1] = 0;
    drawing_at_once = !draw_direct;
}

void draw_list_present() {
    if (drawing_at_once || !can_draw_in_parts()) {
        draw_kept_now();
        SDL_RenderFlush(renderer);
        hold_present();
        SDL_RenderPresent(renderer);
        frames_whole++;
        last_list_valid = draw_direct && !(counts[now_list] >= MAX_DRAWS);
        bars_dirty = false;
        start_next_list();
        return;
    }
    find_damage();
    const DrawOp* now = lists[now_list];
    const int32_t n = counts[now_list];
    // Mostly changed: one whole frame costs less than many parts.
    if (too_many_regions || (area_of(changed) + area_of(uncut)) * 4 > int64_t(SCREEN_W) * SCREEN_H * 3) {
        changed.count = 1;
        changed.r[0] = SDL_Rect{0, 0, SCREEN_W, SCREEN_H};
        uncut.count = 0;
    }
    int32_t regions = 0;
    for (int32_t d = 0; d < changed.count; d++) draw_region(now, n, shown[regions++] = changed.r[d]);
    for (int32_t d = 0; d < uncut.count; d++) draw_region(now, n, shown[regions++] = uncut.r[d]);
    SDL_RenderSetClipRect(renderer, nullptr);
    // A frame with nothing to show is still done at its moment; the probe of bench/ counts the
    // flush that follows as its present.
    if (regions == 0) hold_present();
    // Runs the queued draws.
    SDL_RenderFlush(renderer);
    if (test_verify) verify_against_whole(now, n);
    if (regions > 0) {
        hold_present();
        SDL_UpdateWindowSurfaceRects(window, shown, regions);
        (area_of(changed) == int64_t(SCREEN_W) * SCREEN_H ? frames_whole : frames_partial)++;
    } else {
        frames_unchanged++;
    }
    last_list_valid = true;
    start_next_list();
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

void gfx_test_whole_frames(bool on) { test_force_whole = on; }

void gfx_test_verify_frames(bool on) { test_verify = on; }

int64_t gfx_test_pixels_differing() { return test_pixels_differing; }

void gfx_test_frame_counts(int32_t* partial, int32_t* whole, int32_t* unchanged) {
    *partial = frames_partial;
    *whole = frames_whole;
    *unchanged = frames_unchanged;
}
