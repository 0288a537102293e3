// The hero's eight animation sheets: an armoured swordsman posed on a small skeleton, one pose per
// 144x96 cell. The game mirrors every cell, so he is drawn facing left in the files.
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "assets/asset_table.h"
#include "char_draw.h"
#include "hero_art.h"

namespace {

// Which four-cell group each row of each sheet holds, sheet by sheet.
constexpr int SHEET_ROWS[8][4] = {
    {G_READY, G_WALK, G_RUN, G_HOME},              // cells 8-11 run, 12-15 walk home
    {G_VICTORY, G_BLOCK, G_CHARGE, G_SALUTE},
    {G_HURT1, G_HURT2, G_KNEEL, G_DOWN},           // 32-35, 36-39 hurt; 44-47 down
    {G_JUMP, G_REST, G_READY, G_VICTORY},
    {G_SWING1, G_SWING1 + 1, G_SWING1 + 2, G_SWING1 + 3},  // 64-79
    {G_SWING1 + 4, G_SWING1 + 5, G_SWING1 + 6, G_SWING1 + 7},  // 80-95
    {G_IDLE, G_REST, G_BLOCK, G_CHARGE},           // 96-99 idle
    {G_SALUTE, G_WALK, G_KNEEL, G_IDLE},
};

}  // namespace

void gen_hero() {
    art_sheet_begin("hero");
    for (int sheet = 0; sheet < 8; sheet++) {
        cairo_surface_t* s = art_surface(576, 384);
        cairo_t* cr = cairo_create(s);
        for (int cell = 0; cell < 16; cell++) {
            int group = SHEET_ROWS[sheet][cell / 4];
            CellLook c = group_cell(group, cell % 4);
            bool shield = !(group >= G_SWING1 && (group - G_SWING1 == 4));
            draw_hero(cr, c.pose, (cell % 4) * 144.0, (cell / 4) * 96.0,
                      c.face_left, cell * 1.3, shield, c.power);
        }
        cairo_destroy(cr);
        art_save_png(s, art_row_path(&hero_cells[sheet * 16]));
        // One contact-sheet cell per hero cell, labelled with the cell number the game uses.
        for (int cell = 0; cell < 16; cell++) {
            cairo_surface_t* one = art_surface(144, 96);
            cairo_t* oc = cairo_create(one);
            cairo_set_source_surface(oc, s, -(cell % 4) * 144.0, -(cell / 4) * 96.0);
            cairo_paint(oc);
            cairo_destroy(oc);
            art_sheet_add(one, 0, 0, std::to_string(sheet * 16 + cell));
            cairo_surface_destroy(one);
        }
        cairo_surface_destroy(s);
    }
    art_sheet_flush();
}
