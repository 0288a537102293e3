// The interface lettering's layout: each glyph from its colour's band at its pen position, small
// letters as capitals, and characters the sheet lacks (accents, braces, control characters) as
// blanks that still take a step instead of reading outside the sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/lettering.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace {

class Lettering : public ::testing::Test {
protected:
    void SetUp() override {
        rec_reset(1);
        const std::string path = test_scratch_path("lettering.bmp");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(
            0, LETTERING_COLS * LETTERING_CELL_W,
            LETTERING_COLOURS * LETTERING_ROWS * LETTERING_CELL_H, 24, SDL_PIXELFORMAT_RGB24);
        SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
        gfx_load_sheet(path.c_str(), LETTERING_CELLS, LETTERING_COLS,
                       LETTERING_COLOURS * LETTERING_ROWS, LETTERING_CELL_W, LETTERING_CELL_H,
                       lettering_cells);
        rec_clear_log();
    }
};

TEST_F(Lettering, GlyphsFollowThePenCapitalsStandInAndMissingSignsAreBlanks) {
    struct Case {
        const char* text;
        LetteringColour colour;
        const char* glyphs;   // what the sheet shows for each character, ' ' for nothing
    };
    const Case cases[] = {
        {"SPEED 171/min", LETTERING_WHITE, "SPEED 171/MIN"},
        {"Esc: back", LETTERING_GOLD, "ESC: BACK"},
        {"a\xe9{\n}", LETTERING_WHITE, "A    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rec_clear_log();
        const int32_t x0 = 100, y0 = 40;
        const int32_t end = lettering_draw(x0, y0, c.colour, c.text);
        std::vector<RecEvent> drawn;
        for (int32_t i = 0; i < rec_log.count; i++)
            if (rec_log.events[i].kind == REC_DRAW) drawn.push_back(rec_log.events[i]);
        int32_t pen = x0;
        size_t next = 0;
        for (const char* g = c.glyphs; *g; g++) {
            const int32_t glyph = *g - LETTERING_FIRST;
            if (*g != ' ') {
                ASSERT_LT(next, drawn.size()) << "no draw for " << *g;
                EXPECT_EQ(drawn[next].handle, lettering_cells[c.colour * LETTERING_GLYPHS + glyph])
                    << *g;
                EXPECT_EQ(drawn[next].x1, pen - LETTERING_ORIGIN_X) << *g;
                EXPECT_EQ(drawn[next].y1, y0) << *g;
                next++;
            }
            pen += LETTERING_ADVANCE[glyph];
        }
        EXPECT_EQ(next, drawn.size()) << "draws beyond the text's glyphs";
        EXPECT_EQ(end, pen);
        EXPECT_EQ(lettering_width(c.text), pen - x0);
    }
}

}  // namespace
