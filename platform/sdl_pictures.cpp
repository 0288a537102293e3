// SDL2 implementation of the pictures: loading, sheets (packed and trimmed),
// textures, panels, and drawing a handle plain, stretched or mirrored.
#include "platform/platform.h"
#include "platform/sdl_backgrounds.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_picture_files.h"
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
SheetHints next_sheet{SHEET_ALL_CELLS, false};

int32_t add_image(int32_t texture, SDL_Rect src) {
    if (image_count >= MAX_IMAGES) return INVALID_HANDLE;
    image_table[image_count] = SdlImage{texture, src, 0, false, 0, 0, 0, 0, src.w, src.h};
    return ++image_count;   // handles start at 1
}

namespace {

// The picture at path as ARGB8888 with the key in force now.
ReadyPicture take_picture(const char* path) { return decode_picture(path, colour_key); }

// Makes a texture of a decoded picture. Returns its index, or -1.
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

constexpr int32_t MAX_SHEET_ROWS = 64;

// Whether cell row r (a band cell_h high, the picture's full width) is one see-through colour.
bool band_is_blank(const SDL_Surface* s, int32_t r, int32_t cell_h, uint32_t* colour) {
    const auto* first = static_cast<const uint8_t*>(s->pixels) + size_t(r) * cell_h * s->pitch;
    const uint32_t c = *reinterpret_cast<const uint32_t*>(first);
    if ((c >> 24) != 0) return false;
    for (int32_t y = 0; y < cell_h; y++) {
        const auto* row = reinterpret_cast<const uint32_t*>(first + size_t(y) * s->pitch);
        for (int32_t x = 0; x < s->w; x++)
            if (row[x] != c) return false;
    }
    *colour = c & 0x00FFFFFF;
    return true;
}

// The sheet without its blank rows; band_top[r] becomes the row's top in the packed picture
// (-1 for a blank row, whose colour goes to blank_rgb[r]). Returns the sheet itself when no row
// is blank, null when packing failed.
SDL_Surface* pack_sheet(SDL_Surface* s, int32_t rows, int32_t cell_h, int32_t* band_top,
                        uint32_t* blank_rgb) {
    int32_t blank = 0;
    for (int32_t r = 0; r < rows; r++) {
        band_top[r] = r * cell_h;
        blank_rgb[r] = 0;
        if ((r + 1) * cell_h <= s->h && band_is_blank(s, r, cell_h, &blank_rgb[r])) {
            band_top[r] = -1;
            blank++;
        } else {
            band_top[r] -= blank * cell_h;
        }
    }
    if (blank == 0) return s;
    SDL_Surface* packed =
        SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h - blank * cell_h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!packed) return nullptr;
    int32_t to = 0;
    for (int32_t y = 0; y < s->h; y++) {
        const int32_t r = y / cell_h;
        if (r < rows && band_top[r] < 0) continue;
        std::memcpy(static_cast<uint8_t*>(packed->pixels) + size_t(to++) * packed->pitch,
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    }
    return packed;
}

// Sheets of cells at least this wide (the hero's and the effects') are trimmed: their sprites
// fill a fraction of each cell. Smaller cells (digits, letters, icons) are left whole, as is a
// sheet whose cells are drawn stretched (the skill icon, 120 wide), so stretching stays exact.
constexpr int32_t TRIM_FROM_CELL_W = 128;
constexpr int32_t MAX_TRIMMED_CELLS = 64;

struct CellPlace {
    SDL_Rect src;          // in the packed picture; w 0 for a blank cell
    int32_t off_x, off_y;  // of src in the cell
    uint32_t margin;       // the see-through colour around it, 0xAARRGGBB
};

// The rectangle of the w x h cell at (x0, y0) outside which every pixel is the see-through colour
// of its top-left corner; the whole cell when that corner is not see-through.
CellPlace visible_part(const SDL_Surface* s, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const auto row = [s](int32_t y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 size_t(y) * size_t(s->pitch));
    };
    const uint32_t m = row(y0)[x0];
    if ((m >> 24) != 0) return CellPlace{SDL_Rect{0, 0, w, h}, 0, 0, m};
    int32_t left = w, right = -1, top = h, bottom = -1;
    for (int32_t y = 0; y < h; y++) {
        const uint32_t* line = row(y0 + y) + x0;
        for (int32_t x = 0; x < w; x++) {
            if (line[x] == m) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return CellPlace{SDL_Rect{0, 0, 0, 0}, 0, 0, m};
    return CellPlace{SDL_Rect{0, 0, right - left + 1, bottom - top + 1}, left, top, m};
}

// Places the visible parts (src w, h; none where w is 0) on shelves no wider than max_w, in cell
// order or the tallest first, each in the first shelf with room. Sets src x, y and the
// texture's size (0 x 0 for none).
void pack_on_shelves(CellPlace* place, int32_t n, int32_t max_w, bool tallest_first,
                     int32_t* width, int32_t* height) {
    int32_t order[MAX_TRIMMED_CELLS];
    int32_t count = 0;
    for (int32_t i = 0; i < n; i++) {
        if (place[i].src.w == 0) continue;
        int32_t k = count++;
        for (; tallest_first && k > 0 && place[order[k - 1]].src.h < place[i].src.h; k--)
            order[k] = order[k - 1];
        order[k] = i;
    }
    int32_t shelf_y[MAX_TRIMMED_CELLS], shelf_h[MAX_TRIMMED_CELLS], shelf_used[MAX_TRIMMED_CELLS];
    int32_t shelves = 0;
    *width = *height = 0;
    for (int32_t k = 0; k < count; k++) {
        SDL_Rect& r = place[order[k]].src;
        int32_t f = 0;
        while (f < shelves && (shelf_used[f] + r.w > max_w || r.h > shelf_h[f])) f++;
        if (f == shelves) {
            shelf_y[shelves] = *height;
            shelf_h[shelves] = r.h;
            shelf_used[shelves++] = 0;
            *height += r.h;
        }
        r.x = shelf_used[f];
        r.y = shelf_y[f];
        shelf_used[f] += r.w;
        *width = std::max(*width, shelf_used[f]);
    }
}

// Places the visible parts in the smallest texture the shelves give, trying both orders and
// widths from the sheet's own down to the widest part, never taller than the sheet's larger side
// (a texture any renderer that took the sheet takes): in cell order at the sheet's width alone,
// a fifth of an effect sheet's texture was gaps between parts of unequal height.
void pack_smallest(CellPlace* place, int32_t n, int32_t sheet_w, int32_t sheet_h, int32_t* width,
                   int32_t* height) {
    constexpr int32_t WIDTH_STEP = 16;
    int32_t widest = 0;
    for (int32_t i = 0; i < n; i++) widest = std::max(widest, place[i].src.w);
    int64_t best = INT64_MAX;
    int32_t best_w = sheet_w;
    bool best_tallest = false;
    for (const bool tallest_first : {false, true})
        for (int32_t max_w = sheet_w; max_w >= widest && widest > 0; max_w -= WIDTH_STEP) {
            pack_on_shelves(place, n, max_w, tallest_first, width, height);
            if (*height <= std::max(sheet_w, sheet_h) && int64_t(*width) * *height < best) {
                best = int64_t(*width) * *height;
                best_w = max_w;
                best_tallest = tallest_first;
            }
        }
    pack_on_shelves(place, n, best_w, best_tallest, width, height);
}

// The visible parts of the first n cells packed into a texture no wider than the sheet
// (place[i].src says where), copied there straight from the sheet without a packed copy between;
// -1 when every cell is blank or no texture could be made. A cell whose own_space is false gets
// no place (src w 0).
int32_t trim_sheet(const SDL_Surface* s, int32_t n, int32_t cols, int32_t cell_w, int32_t cell_h,
                   bool has_alpha, const bool* own_space, CellPlace* place) {
    for (int32_t i = 0; i < n; i++)
        place[i] = own_space[i] ? visible_part(s, (i % cols) * cell_w, (i / cols) * cell_h,
                                               cell_w, cell_h)
                                : CellPlace{SDL_Rect{0, 0, 0, 0}, 0, 0, 0};
    int32_t width = 0, height = 0;
    pack_smallest(place, n, s->w, s->h, &width, &height);
    if (height == 0 || texture_count >= MAX_TEXTURES) return -1;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, width, height);
    if (!tex) return -1;
    // What no cell covers is never drawn: every draw's source is one cell's rectangle.
    for (int32_t i = 0; i < n; i++) {
        const CellPlace& c = place[i];
        if (c.src.w == 0) continue;
        const size_t from_y = size_t((i / cols) * cell_h + c.off_y);
        const size_t from_x = size_t((i % cols) * cell_w + c.off_x);
        const uint8_t* from = static_cast<const uint8_t*>(s->pixels) +
                              from_y * size_t(s->pitch) + from_x * 4;
        if (update_texture(tex, &c.src, from, s->pitch) != 0) {
            SDL_DestroyTexture(tex);
            return -1;
        }
    }
    textures[texture_count] = SdlTexture{tex, has_alpha, width, height};
    return texture_count++;
}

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

bool cell_drawn(const SheetHints& h, int32_t i) {
    return i >= 64 || ((h.drawn_cells >> i) & 1) != 0;
}

// A trimmed sheet's decoded picture and cells, kept from its load to its twin's (the next sheet
// loaded), which is checked against it.
struct HeldSheet {
    SDL_Surface* surface;
    int32_t n, cols, cell_w, cell_h;
    int32_t cells[MAX_TRIMMED_CELLS];
};
HeldSheet held{};

void let_go_held_sheet() {
    if (held.surface) SDL_FreeSurface(held.surface);
    held.surface = nullptr;
}

const uint32_t* pixel_row(const SDL_Surface* s, int32_t y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             size_t(y) * size_t(s->pitch));
}

// Whether cell i of the twin s is cell i of the held sheet mirrored left to right, pixel for
// pixel, and trimmed alike: both top-left corners the same colour (the colour trimmed away), or
// both not see-through (both kept whole). Its trimmed part is then the held cell's, mirrored, at
// the mirrored place.
bool mirrors_held_cell(const SDL_Surface* s, int32_t i) {
    const int32_t w = held.cell_w, x0 = (i % held.cols) * w, y0 = (i / held.cols) * held.cell_h;
    const uint32_t corner = pixel_row(s, y0)[x0], held_corner = pixel_row(held.surface, y0)[x0];
    if (corner != held_corner && ((corner >> 24) == 0 || (held_corner >> 24) == 0)) return false;
    for (int32_t y = y0; y < y0 + held.cell_h; y++) {
        const uint32_t* twin = pixel_row(s, y) + x0;
        const uint32_t* original = pixel_row(held.surface, y) + x0;
        for (int32_t x = 0; x < w; x++)
            if (twin[x] != original[w - 1 - x]) return false;
    }
    return true;
}

// The held sheet's cell (its handle) that cell i of this sheet mirrors, or 0.
int32_t held_cell_mirrored(const ReadyPicture& p, int32_t n, int32_t cols, int32_t cell_w,
                           int32_t cell_h, int32_t i) {
    if (!held.surface || held.n != n || held.cols != cols || held.cell_w != cell_w ||
        held.cell_h != cell_h || held.surface->w < p.surface->w || held.surface->h < p.surface->h)
        return 0;
    const int32_t original = held.cells[i];
    if (original == INVALID_HANDLE || image_table[original - 1].undrawn) return 0;
    return mirrors_held_cell(p.surface, i) ? original : 0;
}

// A twin's cell drawn from its original's texture, mirrored.
void share_mirrored(int32_t handle, int32_t original) {
    SdlImage& im = image_table[handle - 1];
    im = image_table[original - 1];
    im.off_x = im.full_w - im.off_x - im.src.w;
    im.mirrored = !im.mirrored;
}

// Loads a large sheet's cells trimmed; false when it is not one to trim (nothing is loaded).
// Cells never drawn get no texture space, nor do a twin's cells that mirror the held sheet's.
bool load_trimmed_sheet(const ReadyPicture& p, int32_t total, int32_t cols, int32_t rows,
                        int32_t cell_w, int32_t cell_h, const SheetHints& hints, int32_t* out,
                        int32_t trim_from_w = TRIM_FROM_CELL_W) {
    const int32_t n = std::min(total, cols * rows);
    if (cell_w < trim_from_w || n > MAX_TRIMMED_CELLS || cols * cell_w > p.surface->w ||
        rows * cell_h > p.surface->h)
        return false;
    bool own_space[MAX_TRIMMED_CELLS];
    int32_t mirrors[MAX_TRIMMED_CELLS];
    bool shares = false;
    for (int32_t i = 0; i < n; i++) {
        mirrors[i] = cell_drawn(hints, i) ? held_cell_mirrored(p, n, cols, cell_w, cell_h, i) : 0;
        own_space[i] = cell_drawn(hints, i) && mirrors[i] == 0;
        shares = shares || !own_space[i];
    }
    CellPlace place[MAX_TRIMMED_CELLS];
    const int32_t t = trim_sheet(p.surface, n, cols, cell_w, cell_h, p.has_alpha, own_space, place);
    bool placed = false;
    for (int32_t i = 0; i < n; i++) placed = placed || place[i].src.w > 0;
    // No texture: every cell stays -1, as for a failed load (or a sheet of blank cells only).
    if (t < 0 && (placed || !shares)) return true;
    for (int32_t i = 0; i < n; i++) {
        const CellPlace& c = place[i];
        out[i] = add_image(c.src.w > 0 ? t : -1, c.src);
        if (out[i] == INVALID_HANDLE) continue;
        if (mirrors[i] != 0) {
            share_mirrored(out[i], mirrors[i]);
            continue;
        }
        SdlImage& im = image_table[out[i] - 1];
        im.blank_rgb = c.margin & 0x00FFFFFF;
        im.off_x = c.off_x;
        im.off_y = c.off_y;
        im.full_w = cell_w;
        im.full_h = cell_h;
        im.undrawn = !own_space[i];
    }
    return true;
}

// Keeps a trimmed sheet's decoded picture for its twin, loaded next.
void hold_sheet(const ReadyPicture& p, int32_t total, int32_t cols, int32_t rows, int32_t cell_w,
                int32_t cell_h, const int32_t* out) {
    held.surface = p.surface;
    held.n = std::min(total, cols * rows);
    held.cols = cols;
    held.cell_w = cell_w;
    held.cell_h = cell_h;
    for (int32_t i = 0; i < held.n; i++) held.cells[i] = out[i];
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

void pictures_end() {
    let_go_held_sheet();
    next_sheet = SheetHints{SHEET_ALL_CELLS, false};
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

// --- pictures ------------------------------------------------------------------------------------
namespace valdrim_sdl {

int32_t load_picture_now(const char* path) {
    if (!renderer || !path || quit_signal) return INVALID_HANDLE;
    let_go_held_sheet();
    if (const int32_t background = background_load(path, colour_key)) return background;
    const ReadyPicture p = take_picture(path);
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
    const ReadyPicture p = take_picture(path);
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

int32_t load_sheet_now(const char* path, int32_t total, int32_t cols, int32_t rows,
                       int32_t cell_w, int32_t cell_h, int32_t* out) {
    const SheetHints hints = std::exchange(next_sheet, SheetHints{SHEET_ALL_CELLS, false});
    for (int32_t i = 0; i < total; i++) out[i] = INVALID_HANDLE;
    if (cols <= 0 || rows <= 0 || cell_w <= 0 || cell_h <= 0) return -1;
    if (!renderer || !path || quit_signal) return -1;
    const ReadyPicture p = take_picture(path);
    if (!p.surface) return -1;
    const bool trimmed = load_trimmed_sheet(p, total, cols, rows, cell_w, cell_h, hints, out);
    let_go_held_sheet();
    if (trimmed) {
        if (hints.twin_follows)
            hold_sheet(p, total, cols, rows, cell_w, cell_h, out);
        else
            SDL_FreeSurface(p.surface);
        return out[0] == INVALID_HANDLE && total > 0 ? -1 : 0;
    }
    int32_t band_top[MAX_SHEET_ROWS];
    uint32_t blank_rgb[MAX_SHEET_ROWS];
    const bool packable = rows <= MAX_SHEET_ROWS;
    SDL_Surface* packed =
        packable ? pack_sheet(p.surface, rows, cell_h, band_top, blank_rgb) : p.surface;
    const int32_t t = make_texture(packed, p.has_alpha);
    if (packed != p.surface) SDL_FreeSurface(packed);
    SDL_FreeSurface(p.surface);
    if (t < 0) return -1;
    // Every cell is a rectangle of the one texture.
    for (int32_t i = 0; i < total && i < cols * rows; i++) {
        const int32_t r = i / cols;
        const int32_t top = packable ? band_top[r] : r * cell_h;
        const SDL_Rect src{(i % cols) * cell_w, top < 0 ? r * cell_h : top, cell_w, cell_h};
        out[i] = add_image(top < 0 ? -1 : t, src);
        if (top < 0 && out[i] != INVALID_HANDLE) image_table[out[i] - 1].blank_rgb = blank_rgb[r];
    }
    return 0;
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

void gfx_next_sheet(uint64_t drawn_cells, int32_t twin_follows) {
    next_sheet = SheetHints{drawn_cells, twin_follows != 0};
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
