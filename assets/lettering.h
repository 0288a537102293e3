// The interface lettering: words and figures the screens make up as they go (the end-of-round
// panel, the pause band, the volume sign, the credits' page count), drawn glyph by glyph from a
// sheet the picture generator letters in the captions' own face, in capitals, in two colours.
#pragma once
#include <cstdint>

enum LetteringColour : int32_t { LETTERING_WHITE, LETTERING_GOLD, LETTERING_COLOURS };

// The sheet: ASCII from the blank to '_' (figures, capitals and the signs between), a band of
// LETTERING_ROWS rows per colour, each glyph in a cell with its pen origin LETTERING_ORIGIN_X
// pixels in and its baseline LETTERING_BASELINE pixels down. Small letters are drawn as capitals;
// the sheet stays small, as every picture's memory counts.
constexpr int32_t LETTERING_FIRST = 32;
constexpr int32_t LETTERING_GLYPHS = 64;
constexpr int32_t LETTERING_COLS = 16;
constexpr int32_t LETTERING_ROWS = 4;          // per colour
constexpr int32_t LETTERING_CELL_W = 24;
constexpr int32_t LETTERING_CELL_H = 21;
constexpr int32_t LETTERING_ORIGIN_X = 3;
constexpr int32_t LETTERING_BASELINE = 14;
constexpr int32_t LETTERING_CELLS = LETTERING_COLOURS * LETTERING_GLYPHS;
static_assert(LETTERING_COLS * LETTERING_ROWS == LETTERING_GLYPHS);

// How far the pen moves after each glyph: the face's advance at its size, rounded, and one pixel
// more so the outline of a glyph never covers its neighbour's letter. The generator checks it
// against the face.
inline constexpr uint8_t LETTERING_ADVANCE[LETTERING_GLYPHS] = {
    6,  7,  8,  13, 11, 15, 13, 5,  7,  7,  8,  13, 6,  7,  6,  6,
    11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 7,  7,  13, 13, 13, 9,
    15, 12, 12, 11, 13, 11, 11, 12, 13, 6,  6,  12, 10, 15, 13, 13,
    11, 13, 12, 11, 11, 12, 12, 16, 12, 11, 11, 7,  6,  7,  13, 8,
};

// The glyph of character c, 0 to LETTERING_GLYPHS - 1: a small letter's capital, and the blank
// for any character the sheet lacks.
constexpr int32_t lettering_glyph(char c) {
    int32_t code = int32_t(static_cast<unsigned char>(c));
    if (code >= 'a' && code <= 'z') code -= 'a' - 'A';
    const int32_t i = code - LETTERING_FIRST;
    return i >= 0 && i < LETTERING_GLYPHS ? i : 0;
}

// Width in pixels of a line of text.
int32_t lettering_width(const char* text);
// Draws a line of text with its top-left corner at (x, y); returns the x after its last glyph.
int32_t lettering_draw(int32_t x, int32_t y, LetteringColour colour, const char* text);
// Centred on cx.
void lettering_draw_centred(int32_t cx, int32_t y, LetteringColour colour, const char* text);
// The solid board the overlays' lettering stands on, x2 and y2 just outside it: dark cloth in a
// gold rim with a dark edge, opaque, so nothing behind shows through the words.
void lettering_board(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
