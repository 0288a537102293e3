// What the SDL platform's pictures take from its sheets (sdl_sheets.cpp): a picture trimmed to its
// visible part as a one-cell sheet, and the sheet kept for a mirrored twin.
#pragma once
#include "platform/sdl_internal.h"
#include "platform/sdl_picture_files.h"

#include <cstdint>

namespace valdrim_sdl {

// Sheets of cells at least this wide (the hero's and the effects') are trimmed: their sprites
// fill a fraction of each cell. Smaller cells (digits, letters, icons) are left whole, as is a
// sheet whose cells are drawn stretched (the skill icon, 120 wide), so stretching stays exact.
constexpr int32_t TRIM_FROM_CELL_W = 128;

// Loads a sheet's cells, each trimmed to its visible part, from a decoded picture; false when
// its cells are narrower than trim_from_w or it does not fit in the picture (nothing is loaded).
// Cells never drawn get no texture space, nor do a twin's cells that mirror the held sheet's.
bool load_trimmed_sheet(const ReadyPicture& p, int32_t total, int32_t cols, int32_t rows,
                        int32_t cell_w, int32_t cell_h, const SheetHints& hints, int32_t* out,
                        int32_t trim_from_w = TRIM_FROM_CELL_W);
// Frees the picture of a sheet kept for a twin that did not come (another load came first).
void let_go_held_sheet();

}  // namespace valdrim_sdl
