// Loads left for after the first frame: pictures the title never draws (the battle's sheets, the
// enemies) get their handles and sizes at start-up and their pixels once the title is shown.
#include "platform/platform.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_picture_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace valdrim_sdl {

bool loading_later = false;

namespace {

constexpr int32_t MAX_PENDING = 128;
// More cells than any sheet the game leaves for later; a larger one is loaded at once.
constexpr int32_t MAX_PENDING_CELLS = 512;

struct PendingLoad {
    char path[192];
    uint32_t key;
    int32_t total, cols, rows, cell_w, cell_h;   // total 0: one picture
    bool sprite;                                 // one picture, loaded by gfx_load_sprite
    SheetHints hints;                            // a sheet's, as gfx_next_sheet gave them
    int32_t first_handle, handles;
    int64_t decoded_bytes;                       // its picture's, decoded
};

PendingLoad pending[MAX_PENDING];
int32_t pending_count = 0;

// A place for one more load, with the colour key in force now; null when there is none.
PendingLoad* new_pending(const char* path, int32_t handles, int64_t decoded_bytes) {
    if (pending_count >= MAX_PENDING || std::strlen(path) >= sizeof pending[0].path) return nullptr;
    if (handles < 1 || image_count + handles > MAX_IMAGES) return nullptr;
    PendingLoad& p = pending[pending_count];
    std::snprintf(p.path, sizeof p.path, "%s", path);
    p.decoded_bytes = decoded_bytes;
    p.key = colour_key;
    p.total = p.cols = p.rows = p.cell_w = p.cell_h = 0;
    p.sprite = false;
    p.hints = SheetHints{SHEET_ALL_CELLS, false};
    p.handles = handles;
    return &p;
}

// Hands out the load's handles, each measuring w x h and drawing nothing until loaded.
void reserve_handles(PendingLoad& p, int32_t w, int32_t h, int32_t* out) {
    for (int32_t i = 0; i < p.handles; i++) {
        out[i] = add_image(-1, SDL_Rect{0, 0, 0, 0});
        SdlImage& im = image_table[out[i] - 1];
        im.full_w = w;
        im.full_h = h;
        im.pending = true;
    }
    p.first_handle = out[0];
    pending_count++;
}

// Does the load now into the handles it gave out: the loaders number handles in order, so they
// start again from the first reserved one and give the same numbers. A picture that cannot be
// loaded leaves its handles drawing nothing and measuring 0 x 0, as a failed load's would.
void finish(const PendingLoad& p) {
    const int32_t count_after = image_count;
    const uint32_t key_after = colour_key;
    image_count = p.first_handle - 1;
    colour_key = p.key;
    next_sheet = p.hints;
    int32_t out[MAX_PENDING_CELLS];
    if (p.total == 0 && p.sprite)
        load_sprite_now(p.path);
    else if (p.total == 0)
        load_picture_now(p.path);
    else
        load_sheet_now(p.path, p.total, p.cols, p.rows, p.cell_w, p.cell_h, out);
    for (int32_t h = p.first_handle; h < p.first_handle + p.handles; h++) {
        SdlImage& im = image_table[h - 1];
        if (!im.pending) continue;
        im = SdlImage{-1, SDL_Rect{0, 0, 0, 0}, 0, false, 0, 0, 0, 0, 0, 0};
    }
    image_count = count_after;
    colour_key = key_after;
}

// Whether load i is a sheet whose mirrored twin, loaded next, must follow it at once.
bool twin_follows(int32_t i) { return pending[i].hints.twin_follows && i + 1 < pending_count; }

// The order the loads are done in: from the largest decoding down, a sheet and its twin together
// (the original's picture is kept for the twin). Each decoding sits beside the textures made
// before it, so the largest meet the fewest: the peak is some 2 MB lower than in the table's
// order, which has the boss's explosion last.
int32_t load_order(int32_t* order) {
    int64_t bytes[MAX_PENDING];
    int32_t units = 0;
    for (int32_t i = 0; i < pending_count; i++) {
        bytes[i] = pending[i].decoded_bytes;
        order[units++] = i;
        if (twin_follows(i)) {
            bytes[i] += pending[i + 1].decoded_bytes;
            i++;
        }
    }
    std::stable_sort(order, order + units,
                     [&bytes](int32_t a, int32_t b) { return bytes[a] > bytes[b]; });
    return units;
}

}  // namespace

bool leave_picture_for_later(const char* path, int32_t* handle, bool sprite) {
    uint32_t w = 0, h = 0;
    // Backgrounds have slots of their own; a picture whose size can't be read is loaded now,
    // so its failure is known at once.
    if (!picture_header_size(path, &w, &h) || picture_is_background(path, &w, &h)) return false;
    PendingLoad* p = new_pending(path, 1, int64_t(w) * h * 4);
    if (!p) return false;
    p->sprite = sprite;
    reserve_handles(*p, int32_t(w), int32_t(h), handle);
    return true;
}

bool leave_sheet_for_later(const char* path, int32_t total, int32_t cols, int32_t rows,
                           int32_t cell_w, int32_t cell_h, int32_t* out) {
    const int32_t cells = std::min(total, cols * rows);
    if (cells > MAX_PENDING_CELLS) return false;
    // A sheet's picture is at least its cells: the game's are exactly that.
    PendingLoad* p = new_pending(path, cells, int64_t(cols) * cell_w * rows * cell_h * 4);
    if (!p) return false;
    p->total = total;
    p->cols = cols;
    p->rows = rows;
    p->cell_w = cell_w;
    p->cell_h = cell_h;
    p->hints = std::exchange(next_sheet, SheetHints{SHEET_ALL_CELLS, false});
    for (int32_t i = cells; i < total; i++) out[i] = INVALID_HANDLE;
    reserve_handles(*p, cell_w, cell_h, out);
    return true;
}

void finish_pending_loads() {
    loading_later = false;
    int32_t order[MAX_PENDING];
    const int32_t units = load_order(order);
    for (int32_t u = 0; u < units; u++) {
        const int32_t first = order[u];
        finish(pending[first]);
        if (twin_follows(first)) finish(pending[first + 1]);
    }
    pending_count = 0;
}

void pending_loads_forget() {
    loading_later = false;
    pending_count = 0;
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

void gfx_load_later(int32_t on) { loading_later = on != 0 && renderer != nullptr; }

void gfx_finish_loads() { finish_pending_loads(); }
