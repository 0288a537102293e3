// Image loading: every picture row of the asset table in order, each under its own colour key.
#include "assets/images.h"

#include "assets/asset_table.h"
#include "platform/platform.h"

namespace {

void use_key(uint32_t key) {
    gfx_colour_key(int32_t(key >> 16), int32_t((key >> 8) & 255), int32_t(key & 255));
}

void load_row(const ImageRow& r) {
    if (!r.path) {
        *r.out = INVALID_HANDLE;
    } else if (r.total > 0) {
        gfx_next_sheet(r.drawn_cells, r.twin_follows ? 1 : 0);
        gfx_load_sheet(r.path, r.total, r.cols, r.rows, r.cell_w, r.cell_h, r.out);
    } else {
        *r.out = gfx_load(r.path);
    }
}

}  // namespace

void images_load() {
    for (const ImageRow& r : image_rows()) {
        use_key(r.key);
        gfx_load_later(r.later);
        load_row(r);
    }
    gfx_load_later(0);
    use_key(COLOUR_KEY_BLACK);
}
