// The asset table's rows, and the handle tables they fill (the loaders in images.cpp and
// sounds.cpp fill them; the generators only read the paths).
#include "assets/asset_table.h"

#include <iterator>

// Eight hero sheets of 16 cells write here at offsets 0, 16, up to 112, so cell c of sheet k is
// hero_cells[16 * k + c]. For example, cell 4 of the third sheet is hero_cells[36].
int32_t hero_cells[HERO_CELL_COUNT];
// The twenty battle fields fill indexes 0 to 19 in file order. The title's and the credits'
// pictures are written at BACKGROUND_TITLE and BACKGROUND_CREDITS.
int32_t backgrounds[BATTLE_BACKGROUND_COUNT + 2];
// Filled by one sheet of 10 cells, each 120 by 120. Every sheet's array must hold at least its
// row's total, because the loader writes out[0] through out[total - 1].
int32_t skill_icon_cells[10];
// Thirteen 8-by-16 cells cut from one strip, left to right.
int32_t gauge_digits[13];
// Thirteen 8-by-16 cells cut from a second strip of the same shape.
int32_t threat_digits[13];
// Thirteen cells, each 16 by 32, from a third strip.
int32_t page_digits[13];
// 26 cells across and 2 down, so cell 26 starts the second line.
int32_t letter_cells[52];
// Each handle comes from its own single picture, icon110 through icon139 in order.
int32_t key_icons[30];
// Fifteen 600-by-60 bands stacked in one column. Their drawn mask keeps only cells 7 and 8, so the
// other thirteen take no picture memory.
int32_t message_bands[15];
int32_t emotion_cells[270];
// Cells 0 to 19 come from the sword sheet and cells 20 to 39 from its mirrored twin, the next row.
// The mirror of cell i is therefore cell i + 20.
int32_t effect_normal_cells[40];
// Laid out the same way: a sheet of 20 cells followed by its twin at + 20.
int32_t effect_skill_cells[40];
// Fifteen cells, 5 across by 3 down; only cells 10 to 14 are kept.
int32_t effect_slash_cells[15];
// Twenty cells, 5 by 4; cells 0 to 4 and 10 to 14 are kept.
int32_t effect_hammer_cells[20];
// Twenty-five cells, 5 by 5; cells 0 to 14 are kept.
int32_t effect_fire_cells[25];
// Fifteen cells, 5 by 3; cells 5 to 14 are kept.
int32_t effect_ice_cells[15];
// Twenty cells, 5 by 4; only the last line, cells 15 to 19, is kept.
int32_t effect_thunder_cells[20];
// Twenty-five cells, 5 by 5, all of them kept.
int32_t effect_explosion_cells[25];
// STAGE1 through STAGE4 land at indexes 0 to 3.
int32_t stage_images[4];
// The row order puts the "off" picture at index 0 and the "on" picture at index 1.
int32_t effect_toggle_images[2];
// The picture of digit d is at battle_digits[d].
int32_t battle_digits[10];
// The seven category pictures, in the order the credit rows list them.
int32_t credit_categories[7];
// The seven sub-category pictures, in row order.
int32_t credit_subcategories[7];
// Lines up by index with credit_urls, so a name and its address share an index.
int32_t credit_names[12];
// Indexes 0, 9 and 11 come from no_picture rows, so those handles are INVALID_HANDLE.
int32_t credit_urls[12];
// Two banner pictures, one handle each.
int32_t banners[2];
// Filled by the last image row: a sheet LETTERING_COLS across and LETTERING_COLOURS *
// LETTERING_ROWS down. Its total, LETTERING_CELLS, is also this array's size.
int32_t lettering_cells[LETTERING_CELLS];
// The single pictures that rows reach by name through &images.field.
SingleImages images;

// Each sound-effect row writes the slot named by its constant, not the next free slot.
int32_t sounds[SOUND_SLOTS];
// Filled by the one SOUND_MUSIC row.
int32_t bgm;

namespace {

// Total 0 means a single picture into *out, with a black key by default. The members after out
// keep their defaults: every cell drawn, no twin, and not loaded later.
constexpr ImageRow picture(const char* path, int32_t* out, uint32_t key = COLOUR_KEY_BLACK) {
    return ImageRow{path, key, 0, 0, 0, 0, 0, out};
}

// Always uses the black key, and every cell counts as drawn.
constexpr ImageRow sheet(const char* path, int32_t total, int32_t cols, int32_t rows,
                         int32_t cell_w, int32_t cell_h, int32_t* out) {
    return ImageRow{path, COLOUR_KEY_BLACK, total, cols, rows, cell_w, cell_h, out};
}

// A sheet of which the game draws only some cells.
constexpr ImageRow sheet_drawing(uint64_t drawn, const char* path, int32_t total, int32_t cols,
                                 int32_t rows, int32_t cell_w, int32_t cell_h, int32_t* out) {
    // drawn goes into drawn_cells. For example, cells_drawn(7, 8) is 0x180, which keeps only cells
    // 7 and 8.
    return ImageRow{path, COLOUR_KEY_BLACK, total, cols, rows, cell_w, cell_h, out, drawn};
}

// A battle's large sheet: the title never draws it, so it loads after the title is shown.
constexpr ImageRow battle_only(ImageRow r) {
    // Takes the row by value and returns a changed copy, so it can wrap any constructor above,
    // even inside the constexpr table.
    r.later = true;
    return r;
}

// A sheet whose mirrored twin is the next row.
constexpr ImageRow with_twin(ImageRow r) {
    // The next row's cells are this sheet's mirrored cell by cell, so the pair must stay adjacent
    // in the table.
    r.twin_follows = true;
    return r;
}

// The texts drawn from pictures: the title's and battle's on yellow, the credits on green.
constexpr ImageRow on_yellow(const char* path, int32_t* out) {
    // A single picture whose yellow pixels are see-through.
    return picture(path, out, COLOUR_KEY_YELLOW);
}

constexpr ImageRow on_green(const char* path, int32_t* out) {
    // A single picture whose green pixels are see-through.
    return picture(path, out, COLOUR_KEY_GREEN);
}

// A handle the loader sets to INVALID_HANDLE: a place in a table with no picture.
constexpr ImageRow no_picture(int32_t* out, uint32_t key) {
    // The nullptr path still takes a row, which keeps credit_urls lined up by index with
    // credit_names.
    return ImageRow{nullptr, key, 0, 0, 0, 0, 0, out};
}

// In load order: the order hands out the handles, so the replays depend on it.
constexpr ImageRow IMAGE_ROWS[] = {
    // The hero's eight sheets of 16 cells; his animations (battle/hero.cpp) draw cells 8-15,
    // 32-39, 44-47 and 64-99 only.
    battle_only(sheet_drawing(cells_drawn(8, 15), "./Material/Graph/hero/$Fighter_1.png",
            16, 4, 4, 144, 96, hero_cells + 0)),
    battle_only(sheet_drawing(NO_CELLS_DRAWN, "./Material/Graph/hero/$Fighter_2.png",
            16, 4, 4, 144, 96, hero_cells + 16)),
    battle_only(sheet_drawing(cells_drawn(0, 7) | cells_drawn(12, 15),
            "./Material/Graph/hero/$Fighter_3.png",
            16, 4, 4, 144, 96, hero_cells + 32)),
    battle_only(sheet_drawing(NO_CELLS_DRAWN, "./Material/Graph/hero/$Fighter_4.png",
            16, 4, 4, 144, 96, hero_cells + 48)),
    battle_only(sheet("./Material/Graph/hero/$Fighter_10.png", 16, 4, 4, 144, 96, hero_cells + 64)),
    battle_only(sheet("./Material/Graph/hero/$Fighter_11.png", 16, 4, 4, 144, 96, hero_cells + 80)),
    battle_only(sheet_drawing(cells_drawn(0, 3), "./Material/Graph/hero/$Fighter_20.png",
            16, 4, 4, 144, 96, hero_cells + 96)),
    battle_only(sheet_drawing(NO_CELLS_DRAWN, "./Material/Graph/hero/$Fighter_40.png",
            16, 4, 4, 144, 96, hero_cells + 112)),
    // The battle interface.
    picture("./Material/Graph/icon/icon002_.png", &images.command_marker),
    sheet("./Material/Graph/icon/zumi-btleffect103a.png", 10, 10, 1, 120, 120, skill_icon_cells),
    sheet("./Material/Graph/font/zumi/suuji8x16_03.png", 13, 13, 1, 8, 16, gauge_digits),
    sheet("./Material/Graph/ORVEL/alphabet.png", 52, 26, 2, 14, 22, letter_cells),
    picture("./Material/Graph/key/icon110.png", &key_icons[0]),
    picture("./Material/Graph/key/icon111.png", &key_icons[1]),
    picture("./Material/Graph/key/icon112.png", &key_icons[2]),
    picture("./Material/Graph/key/icon113.png", &key_icons[3]),
    picture("./Material/Graph/key/icon114.png", &key_icons[4]),
    picture("./Material/Graph/key/icon115.png", &key_icons[5]),
    picture("./Material/Graph/key/icon116.png", &key_icons[6]),
    picture("./Material/Graph/key/icon117.png", &key_icons[7]),
    picture("./Material/Graph/key/icon118.png", &key_icons[8]),
    picture("./Material/Graph/key/icon119.png", &key_icons[9]),
    picture("./Material/Graph/key/icon120.png", &key_icons[10]),
    picture("./Material/Graph/key/icon121.png", &key_icons[11]),
    picture("./Material/Graph/key/icon122.png", &key_icons[12]),
    picture("./Material/Graph/key/icon123.png", &key_icons[13]),
    picture("./Material/Graph/key/icon124.png", &key_icons[14]),
    picture("./Material/Graph/key/icon125.png", &key_icons[15]),
    picture("./Material/Graph/key/icon126.png", &key_icons[16]),
    picture("./Material/Graph/key/icon127.png", &key_icons[17]),
    picture("./Material/Graph/key/icon128.png", &key_icons[18]),
    picture("./Material/Graph/key/icon129.png", &key_icons[19]),
    picture("./Material/Graph/key/icon130.png", &key_icons[20]),
    picture("./Material/Graph/key/icon131.png", &key_icons[21]),
    picture("./Material/Graph/key/icon132.png", &key_icons[22]),
    picture("./Material/Graph/key/icon133.png", &key_icons[23]),
    picture("./Material/Graph/key/icon134.png", &key_icons[24]),
    picture("./Material/Graph/key/icon135.png", &key_icons[25]),
    picture("./Material/Graph/key/icon136.png", &key_icons[26]),
    picture("./Material/Graph/key/icon137.png", &key_icons[27]),
    picture("./Material/Graph/key/icon138.png", &key_icons[28]),
    picture("./Material/Graph/key/icon139.png", &key_icons[29]),
    picture("./Material/Graph/key/icon141.png", &images.esc_key),
    picture("./Material/Graph/key/icon142.png", &images.start_key),
    picture("./Material/Graph/ORVEL/hp_bar.png", &images.hp_bar),
    picture("./Material/Graph/ORVEL/hp_bar2.png", &images.hp_bar2),
    picture("./Material/Graph/icon/icon002.png", &images.threat_weapon),
    picture("./Material/Graph/icon/icon006.png", &images.threat_magic),
    sheet("./Material/Graph/font/zumi/suuji8x16_06.png", 13, 13, 1, 8, 16, threat_digits),
    sheet("./Material/Graph/font/zumi/suuji16x32_03.png", 13, 13, 1, 16, 32, page_digits),
    // Of the fifteen bands only the round-clear and defeat ones are shown (battle/round_flow.cpp).
    battle_only(sheet_drawing(cells_drawn(7, 8),
            "./Material/Graph/font/Fontaria/mes01_f01_d01_c01_10.png", 15, 1, 15, 600, 60,
            message_bands)),
    picture("./Material/Graph/ORVEL/t_gauge.png", &images.t_gauge),
    picture("./Material/Graph/ORVEL/t_gauge2.png", &images.t_gauge2),
    // Effects; each sword sheet has a mirrored twin.
    battle_only(with_twin(sheet("./Material/Graph/Effect/animation_weapon002sword2.png",
            20, 5, 4, 192, 192, effect_normal_cells))),
    battle_only(sheet("./Material/Graph/Effect/animation_weapon002sword2r.png",
            20, 5, 4, 192, 192, effect_normal_cells + 20)),
    battle_only(with_twin(sheet("./Material/Graph/Effect/animation_weapon016sword.png",
            20, 5, 4, 192, 192, effect_skill_cells))),
    battle_only(sheet("./Material/Graph/Effect/animation_weapon016sword_r.png",
            20, 5, 4, 192, 192, effect_skill_cells + 20)),
    // The other effects play only some of their cells (battle/effects.cpp).
    battle_only(sheet_drawing(cells_drawn(10, 14),
            "./Material/Graph/Effect/animation_weapon001sword1.png",
            15, 5, 3, 192, 192, effect_slash_cells)),
    battle_only(sheet_drawing(cells_drawn(0, 4) | cells_drawn(10, 14),
            "./Material/Graph/Effect/animation_weapon007hammer.png",
            20, 5, 4, 192, 192, effect_hammer_cells)),
    battle_only(sheet_drawing(cells_drawn(0, 14), "./Material/Graph/Effect/animation_fire003.png",
            25, 5, 5, 192, 192, effect_fire_cells)),
    battle_only(sheet_drawing(cells_drawn(5, 14), "./Material/Graph/Effect/animation_ice005.png",
            15, 5, 3, 192, 192, effect_ice_cells)),
    battle_only(sheet_drawing(cells_drawn(15, 19),
            "./Material/Graph/Effect/animation_thunder006.png",
            20, 5, 4, 192, 192, effect_thunder_cells)),
    battle_only(sheet("./Material/Graph/Effect/animation_explosion009.png",
            25, 5, 5, 192, 192, effect_explosion_cells)),
    // Backgrounds: twenty battle fields, the title and the credits.
    picture("./Material/Graph/bg/zumi-battlebg001.jpg", &backgrounds[0]),
    picture("./Material/Graph/bg/zumi-battlebg002.jpg", &backgrounds[1]),
    picture("./Material/Graph/bg/zumi-battlebg003.jpg", &backgrounds[2]),
    picture("./Material/Graph/bg/zumi-battlebg004.jpg", &backgrounds[3]),
    picture("./Material/Graph/bg/zumi-battlebg005.jpg", &backgrounds[4]),
    picture("./Material/Graph/bg/zumi-battlebg006.jpg", &backgrounds[5]),
    picture("./Material/Graph/bg/zumi-battlebg007.jpg", &backgrounds[6]),
    picture("./Material/Graph/bg/zumi-battlebg008.jpg", &backgrounds[7]),
    picture("./Material/Graph/bg/zumi-battlebg009.jpg", &backgrounds[8]),
    picture("./Material/Graph/bg/zumi-battlebg010.jpg", &backgrounds[9]),
    picture("./Material/Graph/bg/zumi-battlebg011.jpg", &backgrounds[10]),
    picture("./Material/Graph/bg/zumi-battlebg012.jpg", &backgrounds[11]),
    picture("./Material/Graph/bg/zumi-battlebg013.jpg", &backgrounds[12]),
    picture("./Material/Graph/bg/zumi-battlebg014.jpg", &backgrounds[13]),
    picture("./Material/Graph/bg/zumi-battlebg015.jpg", &backgrounds[14]),
    picture("./Material/Graph/bg/zumi-battlebg016.jpg", &backgrounds[15]),
    picture("./Material/Graph/bg/zumi-battlebg017.jpg", &backgrounds[16]),
    picture("./Material/Graph/bg/zumi-battlebg018.jpg", &backgrounds[17]),
    picture("./Material/Graph/bg/zumi-battlebg019.jpg", &backgrounds[18]),
    picture("./Material/Graph/bg/zumi-battlebg020.jpg", &backgrounds[19]),
    picture("./Material/Graph/bg/zumi-pic002.jpg", &backgrounds[BACKGROUND_TITLE]),
    picture("./Material/Graph/bg/zumi-pic002b.jpg", &backgrounds[BACKGROUND_CREDITS]),
    sheet("./Material/Graph/icon/zumi-emotion2.png", 270, 30, 9, 32, 32, emotion_cells),
    picture("./Material/Graph/banner/bana.png", &banners[0]),
    picture("./Material/Graph/banner/tavob2.png", &banners[1]),
    // The title's texts, on yellow.
    on_yellow("./Material/Graph/font/ORVEL/title/NOTICE.bmp", &images.notice),
    on_yellow("./Material/Graph/font/ORVEL/title/VALDRIM.bmp", &images.logo),
    on_yellow("./Material/Graph/font/ORVEL/title/STAGE1.bmp", &stage_images[0]),
    on_yellow("./Material/Graph/font/ORVEL/title/STAGE2.bmp", &stage_images[1]),
    on_yellow("./Material/Graph/font/ORVEL/title/STAGE3.bmp", &stage_images[2]),
    on_yellow("./Material/Graph/font/ORVEL/title/STAGE4.bmp", &stage_images[3]),
    on_yellow("./Material/Graph/font/ORVEL/title/START.bmp", &images.start),
    on_yellow("./Material/Graph/font/ORVEL/title/Select Stage.bmp", &images.select_stage),
    on_yellow("./Material/Graph/font/ORVEL/title/Credit.bmp", &images.credit),
    on_yellow("./Material/Graph/font/ORVEL/title/END.bmp", &images.end),
    on_yellow("./Material/Graph/font/ORVEL/title/MODE.bmp", &images.mode),
    on_yellow("./Material/Graph/font/ORVEL/title/NOMAL.bmp", &images.nomal),
    on_yellow("./Material/Graph/font/ORVEL/title/PRACTICE.bmp", &images.practice),
    on_yellow("./Material/Graph/font/ORVEL/title/EFFECT_OFF.bmp", &effect_toggle_images[0]),
    on_yellow("./Material/Graph/font/ORVEL/title/EFFECT_ON.bmp", &effect_toggle_images[1]),
    // The battle's texts, on yellow.
    on_yellow("./Material/Graph/font/ORVEL/battle/0.bmp", &battle_digits[0]),
    on_yellow("./Material/Graph/font/ORVEL/battle/1.bmp", &battle_digits[1]),
    on_yellow("./Material/Graph/font/ORVEL/battle/2.bmp", &battle_digits[2]),
    on_yellow("./Material/Graph/font/ORVEL/battle/3.bmp", &battle_digits[3]),
    on_yellow("./Material/Graph/font/ORVEL/battle/4.bmp", &battle_digits[4]),
    on_yellow("./Material/Graph/font/ORVEL/battle/5.bmp", &battle_digits[5]),
    on_yellow("./Material/Graph/font/ORVEL/battle/6.bmp", &battle_digits[6]),
    on_yellow("./Material/Graph/font/ORVEL/battle/7.bmp", &battle_digits[7]),
    on_yellow("./Material/Graph/font/ORVEL/battle/8.bmp", &battle_digits[8]),
    on_yellow("./Material/Graph/font/ORVEL/battle/9.bmp", &battle_digits[9]),
    on_yellow("./Material/Graph/font/ORVEL/battle/ROUND.bmp", &images.round),
    on_yellow("./Material/Graph/font/ORVEL/battle/Next.bmp", &images.next),
    on_yellow("./Material/Graph/font/ORVEL/battle/Retry.bmp", &images.retry),
    on_yellow("./Material/Graph/font/ORVEL/battle/End Of Stage.bmp", &images.end_of_stage),
    on_yellow("./Material/Graph/font/ORVEL/battle/Back To Title.bmp", &images.back_to_title),
    // The credits, on green.
    on_green("./Material/Graph/font/ORVEL/credit/category/Game Design.bmp", &credit_categories[0]),
    on_green("./Material/Graph/font/ORVEL/credit/category/Program.bmp", &credit_categories[1]),
    on_green("./Material/Graph/font/ORVEL/credit/category/Graphic Material.bmp",
            &credit_categories[2]),
    on_green("./Material/Graph/font/ORVEL/credit/category/BGM Material.bmp", &credit_categories[3]),
    on_green("./Material/Graph/font/ORVEL/credit/category/SE Material.bmp", &credit_categories[4]),
    on_green("./Material/Graph/font/ORVEL/credit/category/CV Material.bmp", &credit_categories[5]),
    on_green("./Material/Graph/font/ORVEL/credit/category/Special Thanks.bmp",
            &credit_categories[6]),
    on_green("./Material/Graph/font/ORVEL/credit/sub_category/Library.bmp",
            &credit_subcategories[0]),
    on_green("./Material/Graph/font/ORVEL/credit/sub_category/Hero.bmp", &credit_subcategories[1]),
    on_green("./Material/Graph/font/ORVEL/credit/sub_category/Monster.bmp",
            &credit_subcategories[2]),
    on_green("./Material/Graph/font/ORVEL/credit/sub_category/Effect.bmp",
            &credit_subcategories[3]),
    on_green("./Material/Graph/font/ORVEL/credit/sub_category/Icon.bmp", &credit_subcategories[4]),
    on_green("./Material/Graph/font/ORVEL/credit/sub_category/Font.bmp", &credit_subcategories[5]),
    on_green("./Material/Graph/font/ORVEL/credit/sub_category/Background.bmp",
            &credit_subcategories[6]),
    on_green("./Material/Graph/font/ORVEL/credit/name/VALDRIM Developers.bmp", &credit_names[0]),
    on_green("./Material/Graph/font/ORVEL/credit/name/SDL.bmp", &credit_names[1]),
    on_green("./Material/Graph/font/ORVEL/credit/name/SDL_image.bmp", &credit_names[2]),
    on_green("./Material/Graph/font/ORVEL/credit/name/SDL_mixer.bmp", &credit_names[3]),
    on_green("./Material/Graph/font/ORVEL/credit/name/Cairo.bmp", &credit_names[4]),
    on_green("./Material/Graph/font/ORVEL/credit/name/DejaVu.bmp", &credit_names[5]),
    on_green("./Material/Graph/font/ORVEL/credit/name/Xiph.bmp", &credit_names[6]),
    on_green("./Material/Graph/font/ORVEL/credit/name/libjpeg-turbo.bmp", &credit_names[7]),
    on_green("./Material/Graph/font/ORVEL/credit/name/libpng.bmp", &credit_names[8]),
    on_green("./Material/Graph/font/ORVEL/credit/name/Our Tools.bmp", &credit_names[9]),
    on_green("./Material/Graph/font/ORVEL/credit/name/CMake.bmp", &credit_names[10]),
    on_green("./Material/Graph/font/ORVEL/credit/name/You.bmp", &credit_names[11]),
    // The web address of each name; the developers, our tools and the player have none.
    no_picture(&credit_urls[0], COLOUR_KEY_GREEN),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_SDL.bmp", &credit_urls[1]),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_SDL_image.bmp", &credit_urls[2]),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_SDL_mixer.bmp", &credit_urls[3]),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_Cairo.bmp", &credit_urls[4]),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_DejaVu.bmp", &credit_urls[5]),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_Xiph.bmp", &credit_urls[6]),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_libjpeg-turbo.bmp", &credit_urls[7]),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_libpng.bmp", &credit_urls[8]),
    no_picture(&credit_urls[9], COLOUR_KEY_GREEN),
    on_green("./Material/Graph/font/ORVEL/credit/url/URL_CMake.bmp", &credit_urls[10]),
    no_picture(&credit_urls[11], COLOUR_KEY_GREEN),
    on_green("./Material/Graph/font/ORVEL/credit/Turn The Page.bmp", &images.turn_the_page),
    // Beyond the texts above: the pause band's word, and the lettering the screens make their
    // own words and figures with (the end-of-round panel, the volume sign, the page count).
    on_yellow("./Material/Graph/font/ORVEL/battle/Paused.bmp", &images.paused),
    sheet("./Material/Graph/font/ORVEL/lettering.png", LETTERING_CELLS, LETTERING_COLS,
          LETTERING_COLOURS * LETTERING_ROWS, LETTERING_CELL_W, LETTERING_CELL_H, lettering_cells),
};
// Adding or removing a row means changing IMAGE_ROW_COUNT in the header to match.
static_assert(std::size(IMAGE_ROWS) == IMAGE_ROW_COUNT, "IMAGE_ROW_COUNT counts the rows");

// Slot order, the music last; slot 11 has no sound.
constexpr SoundRow SOUND_ROWS[] = {
    {"./Material/SE/kel/fx3_slash000.wav", SOUND_EFFECT, &sounds[SE_SLASH]},
    {"./Material/SE/qox/PLUMO効果音素材集013回復・パワーアップ_パワーアップ熱血.wav", SOUND_EFFECT,
     &sounds[SE_POWER_UP]},
    {"./Material/SE/kel/fx3_lightning000.wav", SOUND_EFFECT, &sounds[SE_LIGHTNING]},
    {"./Material/SE/kel/fx3_bom004.wav", SOUND_EFFECT, &sounds[SE_BURST]},
    {"./Material/SE/kel/fx3_slash003.wav", SOUND_EFFECT, &sounds[SE_ENEMY_FIRST + 0]},
    {"./Material/SE/kel/don14.wav", SOUND_EFFECT, &sounds[SE_ENEMY_FIRST + 1]},
    {"./Material/SE/kel/hit_p01_a.wav", SOUND_EFFECT, &sounds[SE_ENEMY_FIRST + 2]},
    {"./Material/SE/kel/fire02.wav", SOUND_EFFECT, &sounds[SE_ENEMY_FIRST + 3]},
    {"./Material/SE/kel/freeze07.wav", SOUND_EFFECT, &sounds[SE_ENEMY_FIRST + 4]},
    {"./Material/SE/kel/don03.wav", SOUND_EFFECT, &sounds[SE_ENEMY_FIRST + 5]},
    {"./Material/SE/qox/PLUMO効果音素材集009戦闘武器サンダー_雷撃殲滅砲.wav", SOUND_EFFECT,
     &sounds[SE_ENEMY_FIRST + 6]},
    {"./Material/CV/「ぐっ！」.ogg", SOUND_EFFECT, &sounds[CV_GRUNT]},
    {"./Material/CV/「ぐああっ！」.ogg", SOUND_EFFECT, &sounds[CV_CRY]},
    {"./Material/CV/「ぐああーーっ！」.ogg", SOUND_EFFECT, &sounds[CV_FALL]},
    {"./Material/BGM/tavo_Thread.ogg", SOUND_MUSIC, &bgm},
};
// Adding or removing a row means changing SOUND_ROW_COUNT in the header to match.
static_assert(std::size(SOUND_ROWS) == SOUND_ROW_COUNT, "SOUND_ROW_COUNT counts the rows");

}  // namespace

// The spans cover arrays of static storage, so they stay valid for the whole run.
std::span<const ImageRow> image_rows() { return IMAGE_ROWS; }
std::span<const SoundRow> sound_rows() { return SOUND_ROWS; }

// A linear search by address. For a sheet, only its first cell matches: hero_cells + 16 finds the
// second hero sheet, but hero_cells + 17 returns null. The first matching row wins.
const ImageRow* image_row_for(const int32_t* handle) {
    for (const ImageRow& r : IMAGE_ROWS)
        if (r.out == handle) return &r;
    return nullptr;
}

// The same search over the sound rows. For example, &bgm finds the music row, and a slot that no
// row fills returns null.
const SoundRow* sound_row_for(const int32_t* handle) {
    for (const SoundRow& r : SOUND_ROWS)
        if (r.out == handle) return &r;
    return nullptr;
}
