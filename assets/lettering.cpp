// The interface lettering: lines of text laid out by the glyphs' own steps and drawn a cell each.
#include "assets/lettering.h"

#include "assets/images.h"
#include "platform/platform.h"

// Sums each glyph's advance, so a character the sheet lacks counts as the blank's 6 pixels; "AB"
// gives 12 + 12 = 24.
int32_t lettering_width(const char* text) {
    int32_t w = 0;
    for (const char* p = text; *p; p++) w += LETTERING_ADVANCE[lettering_glyph(*p)];
    return w;
}

int32_t lettering_draw(int32_t x, int32_t y, LetteringColour colour, const char* text) {
    for (const char* p = text; *p; p++) {
        const int32_t glyph = lettering_glyph(*p);
        // Glyph 0 is the blank: nothing is drawn, but the pen still moves on.
        if (glyph != 0) {
            // The cell is picked from the colour's band of 64 glyphs; drawing LETTERING_ORIGIN_X
            // pixels left puts the glyph's pen origin at x.
            gfx_draw(x - LETTERING_ORIGIN_X, y, lettering_cells[colour * LETTERING_GLYPHS + glyph],
                     1);
        }
        x += LETTERING_ADVANCE[glyph];
    }
    return x;
}

void lettering_board(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The fill comes first, so both rims drawn after it stay visible on top.
    gfx_rect(x1, y1, x2, y2, gfx_colour(12, 14, 34), 1);
    gfx_rect(x1, y1, x2, y2, gfx_colour(16, 12, 40), 0);
    gfx_rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, gfx_colour(214, 170, 84), 0);
}

void lettering_draw_centred(int32_t cx, int32_t y, LetteringColour colour, const char* text) {
    lettering_draw(cx - lettering_width(text) / 2, y, colour, text);
}
