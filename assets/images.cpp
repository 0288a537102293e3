// Image catalogue: paths, sheet cutting and colour keys of every picture, in load order.
#include "assets/images.h"

#include <cstdio>

#include "platform/platform.h"

int32_t hero_cells[HERO_CELL_COUNT];
int32_t backgrounds[22];
int32_t skill_icon_cells[10];
int32_t gauge_digits[13];
int32_t threat_digits[13];
int32_t page_digits[13];
int32_t letter_cells[52];
int32_t key_icons[30];
int32_t message_bands[15];
int32_t emotion_cells[270];
int32_t effect_normal_cells[40];
int32_t effect_skill_cells[40];
int32_t effect_slash_cells[15];
int32_t effect_hammer_cells[20];
int32_t effect_fire_cells[25];
int32_t effect_ice_cells[15];
int32_t effect_thunder_cells[20];
int32_t effect_explosion_cells[25];
int32_t stage_images[4];
int32_t effect_toggle_images[2];
int32_t battle_digits[10];
int32_t credit_categories[7];
int32_t credit_subcategories[7];
int32_t credit_names[12];
int32_t credit_urls[12];
int32_t banners[2];
SingleImages images;

namespace {

struct SheetEntry {
    const char* path;
    int32_t total, cols, rows, cell_w, cell_h;
    int32_t* out;
};

struct SingleEntry {
    const char* path;
    int32_t* out;
};

const char* const HERO_SHEETS[8] = {
    "./Material/Graph/hero/$Fighter_1.png",  "./Material/Graph/hero/$Fighter_2.png",
    "./Material/Graph/hero/$Fighter_3.png",  "./Material/Graph/hero/$Fighter_4.png",
    "./Material/Graph/hero/$Fighter_10.png", "./Material/Graph/hero/$Fighter_11.png",
    "./Material/Graph/hero/$Fighter_20.png", "./Material/Graph/hero/$Fighter_40.png",
};

constexpr const char* TITLE_DIR = "./Material/Graph/font/ORVEL/title/";
constexpr const char* BATTLE_DIR = "./Material/Graph/font/ORVEL/battle/";
constexpr const char* CREDIT_DIR = "./Material/Graph/font/ORVEL/credit/";

const char* const CATEGORY_FILES[7] = {"Game Design.bmp", "Program.bmp",     "Graphic Material.bmp",
                                       "BGM Material.bmp", "SE Material.bmp", "CV Material.bmp",
                                       "Special Thanks.bmp"};
const char* const SUBCATEGORY_FILES[7] = {"Library.bmp", "Hero.bmp", "Monster.bmp",    "Effect.bmp",
                                          "Icon.bmp",    "Font.bmp", "Background.bmp"};

}  // namespace

// The twelve credited names; the link image of name n is "URL_" + its file name.
// Names 0, 9 and 11 have no link image.
const char* const CREDIT_NAME_FILES[12] = {
    "VALDRIM Developers.bmp", "SDL.bmp",      "SDL_image.bmp",   "SDL_mixer.bmp",
    "Cairo.bmp",              "DejaVu.bmp",   "Xiph.bmp",        "libjpeg-turbo.bmp",
    "libpng.bmp",             "Our Tools.bmp", "CMake.bmp",      "You.bmp",
};
const bool CREDIT_NAME_HAS_URL[12] = {false, true, true, true, true, true,
                                      true,  true, true, false, true, false};

static void load_single(const char* dir, const char* file, int32_t* out) {
    char path[256];
    std::snprintf(path, sizeof path, "%s%s", dir, file);
    *out = gfx_load(path);
}

void images_load() {
    for (int32_t s = 0; s < 8; s++)
        gfx_load_sheet(HERO_SHEETS[s], 16, 4, 4, 144, 96, &hero_cells[s * 16]);
    images.command_marker = gfx_load("./Material/Graph/icon/icon002_.png");
    gfx_load_sheet("./Material/Graph/icon/zumi-btleffect103a.png", 10, 10, 1, 120, 120,
                   skill_icon_cells);
    gfx_load_sheet("./Material/Graph/font/zumi/suuji8x16_03.png", 13, 13, 1, 8, 16, gauge_digits);
    gfx_load_sheet("./Material/Graph/ORVEL/alphabet.png", 52, 26, 2, 14, 22, letter_cells);
    for (int32_t n = 110; n <= 139; n++) {
        char path[64];
        std::snprintf(path, sizeof path, "./Material/Graph/key/icon%d.png", n);
        key_icons[n - 110] = gfx_load(path);
    }
    images.esc_key = gfx_load("./Material/Graph/key/icon141.png");
    images.start_key = gfx_load("./Material/Graph/key/icon142.png");
    images.hp_bar = gfx_load("./Material/Graph/ORVEL/hp_bar.png");
    images.hp_bar2 = gfx_load("./Material/Graph/ORVEL/hp_bar2.png");
    images.threat_weapon = gfx_load("./Material/Graph/icon/icon002.png");
    images.threat_magic = gfx_load("./Material/Graph/icon/icon006.png");
    gfx_load_sheet("./Material/Graph/font/zumi/suuji8x16_06.png", 13, 13, 1, 8, 16, threat_digits);
    gfx_load_sheet("./Material/Graph/font/zumi/suuji16x32_03.png", 13, 13, 1, 16, 32, page_digits);
    gfx_load_sheet("./Material/Graph/font/Fontaria/mes01_f01_d01_c01_10.png", 15, 1, 15, 600, 60,
                   message_bands);
    images.t_gauge = gfx_load("./Material/Graph/ORVEL/t_gauge.png");
    images.t_gauge2 = gfx_load("./Material/Graph/ORVEL/t_gauge2.png");

    const SheetEntry effect_sheets[] = {
        {"./Material/Graph/Effect/animation_weapon002sword2.png", 20, 5, 4, 192, 192, effect_normal_cells},
        {"./Material/Graph/Effect/animation_weapon002sword2r.png", 20, 5, 4, 192, 192, effect_normal_cells + 20},
        {"./Material/Graph/Effect/animation_weapon016sword.png", 20, 5, 4, 192, 192, effect_skill_cells},
        {"./Material/Graph/Effect/animation_weapon016sword_r.png", 20, 5, 4, 192, 192, effect_skill_cells + 20},
        {"./Material/Graph/Effect/animation_weapon001sword1.png", 15, 5, 3, 192, 192, effect_slash_cells},
        {"./Material/Graph/Effect/animation_weapon007hammer.png", 20, 5, 4, 192, 192, effect_hammer_cells},
        {"./Material/Graph/Effect/animation_fire003.png", 25, 5, 5, 192, 192, effect_fire_cells},
        {"./Material/Graph/Effect/animation_ice005.png", 15, 5, 3, 192, 192, effect_ice_cells},
        {"./Material/Graph/Effect/animation_thunder006.png", 20, 5, 4, 192, 192, effect_thunder_cells},
        {"./Material/Graph/Effect/animation_explosion009.png", 25, 5, 5, 192, 192, effect_explosion_cells},
    };
    for (const SheetEntry& e : effect_sheets)
        gfx_load_sheet(e.path, e.total, e.cols, e.rows, e.cell_w, e.cell_h, e.out);

    for (int32_t n = 0; n < 20; n++) {
        char path[64];
        std::snprintf(path, sizeof path, "./Material/Graph/bg/zumi-battlebg%03d.jpg", n + 1);
        backgrounds[n] = gfx_load(path);
    }
    backgrounds[20] = gfx_load("./Material/Graph/bg/zumi-pic002.jpg");
    gfx_prepare(backgrounds[20]);   // the first frame's: decoded beside the loads that follow
    backgrounds[21] = gfx_load("./Material/Graph/bg/zumi-pic002b.jpg");
    gfx_load_sheet("./Material/Graph/icon/zumi-emotion2.png", 270, 30, 9, 32, 32, emotion_cells);
    banners[0] = gfx_load("./Material/Graph/banner/bana.png");
    banners[1] = gfx_load("./Material/Graph/banner/tavob2.png");
}

void text_images_load() {
    gfx_colour_key(255, 255, 0);
    const SingleEntry title_images[] = {
        {"NOTICE.bmp", &images.notice},     {"VALDRIM.bmp", &images.logo},
        {"STAGE1.bmp", &stage_images[0]},   {"STAGE2.bmp", &stage_images[1]},
        {"STAGE3.bmp", &stage_images[2]},   {"STAGE4.bmp", &stage_images[3]},
        {"START.bmp", &images.start},       {"Select Stage.bmp", &images.select_stage},
        {"Credit.bmp", &images.credit},     {"END.bmp", &images.end},
        {"MODE.bmp", &images.mode},         {"NOMAL.bmp", &images.nomal},
        {"PRACTICE.bmp", &images.practice}, {"EFFECT_OFF.bmp", &effect_toggle_images[0]},
        {"EFFECT_ON.bmp", &effect_toggle_images[1]},
    };
    for (const SingleEntry& e : title_images) load_single(TITLE_DIR, e.path, e.out);

    for (int32_t d = 0; d < 10; d++) {
        char file[16];
        std::snprintf(file, sizeof file, "%d.bmp", d);
        load_single(BATTLE_DIR, file, &battle_digits[d]);
    }
    const SingleEntry battle_images[] = {
        {"ROUND.bmp", &images.round},
        {"Next.bmp", &images.next},
        {"Retry.bmp", &images.retry},
        {"End Of Stage.bmp", &images.end_of_stage},
        {"Back To Title.bmp", &images.back_to_title},
    };
    for (const SingleEntry& e : battle_images) load_single(BATTLE_DIR, e.path, e.out);

    gfx_colour_key(0, 255, 0);
    char dir[128];
    std::snprintf(dir, sizeof dir, "%scategory/", CREDIT_DIR);
    for (int32_t i = 0; i < 7; i++) load_single(dir, CATEGORY_FILES[i], &credit_categories[i]);
    std::snprintf(dir, sizeof dir, "%ssub_category/", CREDIT_DIR);
    for (int32_t i = 0; i < 7; i++) load_single(dir, SUBCATEGORY_FILES[i], &credit_subcategories[i]);
    std::snprintf(dir, sizeof dir, "%sname/", CREDIT_DIR);
    for (int32_t i = 0; i < 12; i++) load_single(dir, CREDIT_NAME_FILES[i], &credit_names[i]);
    std::snprintf(dir, sizeof dir, "%surl/", CREDIT_DIR);
    for (int32_t i = 0; i < 12; i++) {
        if (!CREDIT_NAME_HAS_URL[i]) {
            credit_urls[i] = INVALID_HANDLE;
            continue;
        }
        char file[96];
        std::snprintf(file, sizeof file, "URL_%s", CREDIT_NAME_FILES[i]);
        load_single(dir, file, &credit_urls[i]);
    }
    load_single(CREDIT_DIR, "Turn The Page.bmp", &images.turn_the_page);
    gfx_colour_key(0, 0, 0);
}
