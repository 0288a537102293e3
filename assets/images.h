// The image catalogue: the handle tables every picture of the game is loaded into once at
// start-up; which file fills which handle is a row of the asset table (asset_table.h).
#pragma once
#include <cstdint>

constexpr int32_t HERO_CELL_COUNT = 128;
extern int32_t hero_cells[HERO_CELL_COUNT];  // the hero's eight sheets of 16 cells
// Backgrounds: one per battle place, then the title's and the credits'.
constexpr int32_t BATTLE_BACKGROUND_COUNT = 20;
constexpr int32_t BACKGROUND_TITLE = BATTLE_BACKGROUND_COUNT;
constexpr int32_t BACKGROUND_CREDITS = BATTLE_BACKGROUND_COUNT + 1;
extern int32_t backgrounds[BATTLE_BACKGROUND_COUNT + 2];
extern int32_t skill_icon_cells[10];
extern int32_t gauge_digits[13];
extern int32_t threat_digits[13];
extern int32_t page_digits[13];
extern int32_t letter_cells[52];          // L: target look of letter L, 26 + L: plain look
extern int32_t key_icons[30];             // n < 26: the key of letter n
extern int32_t message_bands[15];
extern int32_t emotion_cells[270];
extern int32_t effect_normal_cells[40];   // sword slashes, then their mirrored twins
extern int32_t effect_skill_cells[40];
extern int32_t effect_slash_cells[15];
extern int32_t effect_hammer_cells[20];
extern int32_t effect_fire_cells[25];
extern int32_t effect_ice_cells[15];
extern int32_t effect_thunder_cells[20];
extern int32_t effect_explosion_cells[25];
// The hit animations by kind: the hero's two strikes, then one for each kind of enemy attack
// (enemies/enemy.h). Which sheet and cells each plays is the effect pool's table.
enum EffectKind : int32_t {
    EFFECT_HERO_NORMAL = 1,
    EFFECT_HERO_SKILL = 2,
    EFFECT_SLASH = 3,
    EFFECT_STRIKE = 4,
    EFFECT_STRIKE2 = 5,
    EFFECT_FIRE = 6,
    EFFECT_ICE = 7,
    EFFECT_THUN = 8,
    EFFECT_L_BOSS = 9,
};
extern int32_t stage_images[4];
extern int32_t effect_toggle_images[2];   // by effects_on: 0 off, 1 on
extern int32_t battle_digits[10];
extern int32_t credit_categories[7];
extern int32_t credit_subcategories[7];
extern int32_t credit_names[12];
extern int32_t credit_urls[12];
extern int32_t banners[2];

// Images with a handle of their own, by role.
struct SingleImages {
    int32_t command_marker;   // icon002_.png
    int32_t esc_key;          // icon141.png
    int32_t start_key;        // icon142.png
    int32_t hp_bar;           // hit pip of a normal strike
    int32_t hp_bar2;          // hit pip of a skill strike
    int32_t threat_weapon;    // icon002.png
    int32_t threat_magic;     // icon006.png
    int32_t t_gauge;
    int32_t t_gauge2;
    // title texts
    int32_t notice, logo, start, select_stage, credit, end, mode, nomal, practice;
    // battle texts
    int32_t round, next, retry, end_of_stage, back_to_title;
    // credits
    int32_t turn_the_page;
};

extern SingleImages images;

// Key caps with fixed roles.
enum KeyIcon : int32_t { ICON_KEY_C = 2, ICON_KEY_E = 4, ICON_KEY_F = 5, ICON_KEY_J = 9, ICON_KEY_M = 12 };

// Loads every picture row of the asset table, in order; the colour key is black afterwards.
void images_load();
