// What the interface lettering wrote, read back from the recording platform's draw log: each line
// of text as drawn (glyphs that follow one another at the pen's steps, in one colour), with where
// it starts. Blanks between words are read back from the gap they left.
#pragma once
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/images.h"
#include "assets/lettering.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

struct LetteredLine {
    int32_t x, y;              // the pen's start and the top of the line
    LetteringColour colour;
    std::string text;          // in capitals, as the sheet shows it
    int32_t end;               // the pen after the last glyph
};

// From event `from` of the log on.
inline std::vector<LetteredLine> lettered_lines(int32_t from = 0) {
    std::vector<LetteredLine> lines;
    for (int32_t i = from; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if (e.kind != REC_DRAW) continue;
        int32_t cell = -1;
        for (int32_t c = 0; c < LETTERING_CELLS && cell < 0; c++)
            if (lettering_cells[c] == e.handle) cell = c;
        if (cell < 0) continue;
        const auto colour = LetteringColour(cell / LETTERING_GLYPHS);
        const int32_t glyph = cell % LETTERING_GLYPHS;
        const int32_t pen = e.x1 + LETTERING_ORIGIN_X;
        LetteredLine* line = lines.empty() ? nullptr : &lines.back();
        const int32_t gap = line ? pen - line->end : -1;
        if (line && line->y == e.y1 && line->colour == colour && gap >= 0 &&
            gap % LETTERING_ADVANCE[0] == 0) {
            line->text.append(size_t(gap / LETTERING_ADVANCE[0]), ' ');
        } else {
            lines.push_back({pen, e.y1, colour, "", pen});
            line = &lines.back();
        }
        line->text += char(LETTERING_FIRST + glyph);
        line->end = pen + LETTERING_ADVANCE[glyph];
    }
    return lines;
}

// The line that holds `text`, or null.
inline const LetteredLine* find_lettered(const std::vector<LetteredLine>& lines,
                                         const std::string& text) {
    for (const LetteredLine& l : lines)
        if (l.text.find(text) != std::string::npos) return &l;
    return nullptr;
}

// Plain stand-ins for the lettering's cells, one picture each, so a test reads the lettering back
// whether or not the generated pictures are there.
inline void stand_in_lettering() {
    const std::string path = test_scratch_path("lettering_cell.bmp");
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, LETTERING_CELL_W, LETTERING_CELL_H, 24,
                                                    SDL_PIXELFORMAT_RGB24);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
    for (int32_t& cell : lettering_cells) cell = gfx_load(path.c_str());
}
