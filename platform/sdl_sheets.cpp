// SDL2 implementation of the sheets: cells cut from one picture, rows of one see-through colour
// left out, and large cells trimmed to their visible parts and packed together, a mirrored twin's
// cells drawn from its original's texture.
#include "platform/sdl_sheets.h"

#include "platform/platform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

namespace valdrim_sdl {

SheetHints next_sheet{SHEET_ALL_CELLS, false};

namespace {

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

// Places the visible parts (src w, h; none where w is 0) on shelves no wider than max_w, the
// tallest first, each in the first shelf with room. Sets src x, y and the texture's size (0 x 0
// for none).
void pack_on_shelves(CellPlace* place, int32_t n, int32_t max_w, int32_t* width, int32_t* height) {
    int32_t order[MAX_TRIMMED_CELLS];
    int32_t count = 0;
    for (int32_t i = 0; i < n; i++) {
        if (place[i].src.w == 0) continue;
        int32_t k = count++;
        for (; k > 0 && place[order[k - 1]].src.h < place[i].src.h; k--) order[k] = order[k - 1];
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

// Places the visible parts in the smallest texture the shelves give, trying widths from the
// sheet's own down to the widest part, never taller than the sheet's larger side (a texture any
// renderer that took the sheet takes). In cell order at the sheet's width alone the effects'
// textures were half as large again; the tallest first at the sheet's width, 0.8 MB larger.
void pack_smallest(CellPlace* place, int32_t n, int32_t sheet_w, int32_t sheet_h, int32_t* width,
                   int32_t* height) {
    constexpr int32_t WIDTH_STEP = 16;
    int32_t widest = 0;
    for (int32_t i = 0; i < n; i++) widest = std::max(widest, place[i].src.w);
    int64_t best = INT64_MAX;
    int32_t best_w = sheet_w;
    for (int32_t max_w = sheet_w; max_w >= widest && widest > 0; max_w -= WIDTH_STEP) {
        pack_on_shelves(place, n, max_w, width, height);
        if (*height <= std::max(sheet_w, sheet_h) && int64_t(*width) * *height < best) {
            best = int64_t(*width) * *height;
            best_w = max_w;
        }
    }
    pack_on_shelves(place, n, best_w, width, height);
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

}  // namespace

void let_go_held_sheet() {
    if (held.surface) SDL_FreeSurface(held.surface);
    held.surface = nullptr;
}

bool load_trimmed_sheet(const ReadyPicture& p, int32_t total, int32_t cols, int32_t rows,
                        int32_t cell_w, int32_t cell_h, const SheetHints& hints, int32_t* out,
                        int32_t trim_from_w) {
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

void pictures_end() {
    let_go_held_sheet();
    next_sheet = SheetHints{SHEET_ALL_CELLS, false};
}

int32_t load_sheet_now(const char* path, int32_t total, int32_t cols, int32_t rows,
                       int32_t cell_w, int32_t cell_h, int32_t* out) {
    const SheetHints hints = std::exchange(next_sheet, SheetHints{SHEET_ALL_CELLS, false});
    for (int32_t i = 0; i < total; i++) out[i] = INVALID_HANDLE;
    if (cols <= 0 || rows <= 0 || cell_w <= 0 || cell_h <= 0) return -1;
    if (!renderer || !path || quit_signal) return -1;
    const ReadyPicture p = decode_picture(path, colour_key);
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

using namespace valdrim_sdl;

void gfx_next_sheet(uint64_t drawn_cells, int32_t twin_follows) {
    next_sheet = SheetHints{drawn_cells, twin_follows != 0};
}
