// The asset table: every picture and sound file of the game, one row each in load order, with its
// colour key, its sheet cutting and the handle it fills. The loaders, the tests and the pictures'
// and sounds' generators all read these rows; nothing here needs a media library.
#pragma once
#include <cstdint>
#include <span>

#include "assets/images.h"
#include "assets/sounds.h"

// Colour keys, 0xRRGGBB: pixels of this colour are see-through.
constexpr uint32_t COLOUR_KEY_BLACK = 0x000000;   // pictures with soft edges of their own
constexpr uint32_t COLOUR_KEY_YELLOW = 0xFFFF00;  // the title and battle texts
constexpr uint32_t COLOUR_KEY_GREEN = 0x00FF00;   // the credits

struct ImageRow {
    const char* path;    // nullptr: no picture; its handle is INVALID_HANDLE
    uint32_t key;
    // Sheet cutting, left to right then top to bottom: the first `total` cells fill out[0..].
    // total 0: one picture, one handle.
    int32_t total, cols, rows, cell_w, cell_h;
    int32_t* out;
    // The cells the game ever draws, bit i for cell i. The others take no picture memory, and
    // the effects' generator leaves them empty. The battle's effect kinds and hero animations
    // are checked against this by tests.
    uint64_t drawn_cells = ~uint64_t(0);
    bool twin_follows = false;   // the next row is this sheet mirrored cell by cell
    // Never drawn on the title: its picture may arrive after the title's first frame.
    bool later = false;
};

// No cell of a row drawn, and bits first..last of a row's drawn_cells.
constexpr uint64_t NO_CELLS_DRAWN = 0;
constexpr uint64_t cells_drawn(int32_t first, int32_t last) {
    return ((uint64_t(2) << last) - 1) & ~((uint64_t(1) << first) - 1);
}

enum SoundKind : int32_t { SOUND_EFFECT = 0, SOUND_MUSIC = 1 };

struct SoundRow {
    const char* path;
    SoundKind kind;   // music is streamed from its file, effects decoded whole
    int32_t* out;
};

// Rows in load order; the count is fixed so start-up can list them in a fixed array.
constexpr int32_t IMAGE_ROW_COUNT = 159;
constexpr int32_t SOUND_ROW_COUNT = 15;
std::span<const ImageRow> image_rows();
std::span<const SoundRow> sound_rows();

// The row whose handle goes to `handle` (a sheet's row for its first cell), or null.
const ImageRow* image_row_for(const int32_t* handle);
const SoundRow* sound_row_for(const int32_t* handle);
