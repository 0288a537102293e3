// The hero: his animation with the HP bar and gauge figure, the command screen, the run to the
// attack spot, the advance after the front row falls, and the walk home when the time is up.
#include "battle/hero.h"


#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/draw.h"
#include "battle/enemy_turn.h"
#include "battle/rings.h"
#include "battle/round_flow.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/platform.h"

double skill_icon_frame = 0.0;

namespace {

struct CellRange {
    int32_t first;
    int32_t last;
};

// Hero cells by animation state. 0 and 14 are never set; they show the idle cells.
const CellRange HERO_ANIM_CELLS[] = {
    {96, 99},  // 0 (unused)
    {96, 99},  // HERO_IDLE
    {8, 11},   // HERO_RUN
    {64, 67},  // HERO_SWING1
    {68, 71},  {72, 75}, {76, 79}, {80, 83}, {84, 87}, {88, 91},
    {92, 95},  // HERO_SWING8
    {12, 15},  // HERO_RETURN
    {32, 35},  // HERO_HURT1
    {36, 39},  // HERO_HURT2
    {96, 99},  // 14 (unused)
    {44, 47},  // HERO_DOWN
};
constexpr int32_t HERO_ANIM_COUNT = int32_t(sizeof HERO_ANIM_CELLS / sizeof HERO_ANIM_CELLS[0]);
static_assert(HERO_ANIM_COUNT == HERO_DOWN + 1);

constexpr int32_t HOME_X_ADVANCED = 204;   // home once the field has scrolled to the back row
constexpr int32_t SPOT_FRONT = 320;        // attack spot while the front row stands
constexpr int32_t SPOT_BACK = 460;         // attack spot for the back row
constexpr int32_t SCROLL_ADVANCED = 140;
constexpr int32_t RUN_SPEED = 12;          // pixels per frame
constexpr int32_t SKILL_COST = 100;
constexpr int32_t HERO_HALF_W = 72;        // cells are 144 by 96
constexpr int32_t HERO_HALF_H = 48;
constexpr int32_t HP_BAR_WIDTH = 96;

// Draws a whole number with the 8 by 16 gauge digits, transparent.
void draw_gauge_number(int32_t value, int32_t x, int32_t y) {
    draw_digits(value, gauge_digits, x, y, 8);
}

// The cells of an animation state; an unknown state shows the idle cells.
CellRange cells_of(int32_t anim) {
    return HERO_ANIM_CELLS[anim >= 0 && anim < HERO_ANIM_COUNT ? anim : HERO_IDLE];
}

bool is_swing(int32_t anim) { return anim >= HERO_SWING1 && anim <= HERO_SWING8; }

void draw_hp_bar(int32_t dx, int32_t dy) {
    const int32_t x0 = dx - 22;
    const int32_t top = dy + 52;
    const int32_t bottom = dy + 57;
    gfx_rect(x0, top, x0 + HP_BAR_WIDTH, bottom, gfx_colour(255, 64, 64), 1);
    // hp_max is 200 from every round set-up; guard the division all the same.
    const int32_t green =
        hero.hp_max > 0 ? trunc_i32(hero.hp / hero.hp_max * HP_BAR_WIDTH) : 0;
    gfx_rect(x0, top, x0 + green, bottom, gfx_colour(64, 255, 64), 1);
    gfx_rect(x0, top, x0 + HP_BAR_WIDTH, bottom, gfx_colour(20, 20, 20), 0);
}

// The skill icon's animation, a quarter cell a frame over its ten cells.
void skill_icon_step() {
    skill_icon_frame += 0.25;
    if (skill_icon_frame > 9) skill_icon_frame = 0;
}

}  // namespace

void hero_animate_step() {
    const CellRange range = cells_of(hero.anim);
    const double first = range.first;
    const double last = range.last;
    if (hero.anim_frame >= first && hero.anim_frame <= last) {
        hero.anim_frame += 0.25;
        if (is_swing(hero.anim) && hero.swing_pending != 0 && hero.anim_frame > last) {
            hero.anim_frame = 96;
            hero.anim = HERO_IDLE;
            hero.swing_pending = 0;
        } else if ((hero.anim == HERO_HURT1 || hero.anim == HERO_HURT2) &&
                   hero.anim_frame > last) {
            hero.anim_frame = 96;
            hero.anim = HERO_IDLE;
        } else if (hero.anim == HERO_RETURN && session.scene == SCENE_ROUND_CLEAR) {
            hero.anim_frame = 96;
            hero.anim = HERO_IDLE;
        } else if (hero.anim == HERO_DOWN && hero.anim_frame > last) {
            hero.anim_frame = last;  // the fallen hero holds his last cell
        }
    } else {
        // A loop restarts the frame after it passes its last cell; a new state starts here.
        hero.anim_frame = first;
    }
}

void hero_draw() {
    const int32_t dx = trunc_i32(hero.x + hero.entry_offset) - session.scroll_x;
    const int32_t dy = trunc_i32(hero.y);
    int32_t cell = int32_t(hero.anim_frame);
    if (cell < 0 || cell >= HERO_CELL_COUNT) cell = cells_of(hero.anim).first;
    gfx_draw_mirrored(dx - HERO_HALF_W, dy - HERO_HALF_H, hero_cells[cell], 1);

    const int32_t scene = session.scene;
    if (scene == SCENE_ENEMY_ENTRY || scene == SCENE_COMMAND || scene == SCENE_ENEMY_TURN ||
        scene == SCENE_EFFECT_WAIT)
        draw_hp_bar(dx, dy);
    if (scene >= SCENE_ENEMY_ENTRY && scene <= SCENE_EFFECT_WAIT)
        draw_gauge_number(hero.gauge, dx - 56, dy - 32);
}

void hero_command_step() {
    if (session.scene == SCENE_COMMAND && hero.anim == HERO_IDLE) {
        // Enemies felled in the last attack phase leave the field before the next choice.
        for (EnemyUnit& m : current_group.members)
            if (m.hp <= 0) m.state = ENEMY_GONE;
        if (key_pressed(KEY_F)) {
            play_slot(SE_LIGHTNING);
            hero.anim = HERO_RUN;
            skill_mode = 0;
        } else if (key_pressed(KEY_J) && hero.gauge >= SKILL_COST) {
            play_slot(SE_POWER_UP);
            hero.gauge -= SKILL_COST;
            hero.anim = HERO_RUN;
            skill_mode = 1;
        }
    } else if (session.scene == SCENE_COMMAND && hero.anim == HERO_RUN) {
        // The run-in: stop on the spot in the frame the hero first passes it.
        hero.x += RUN_SPEED;
        const int32_t spot = front_row_standing() ? SPOT_FRONT : SPOT_BACK;
        if (hero.x > spot) {
            scene_change(SCENE_ATTACK);
            hero.x = spot;
            hero.anim = HERO_IDLE;
            rings_setup_front();
        }
    } else if (session.scene == SCENE_ATTACK && hero.anim == HERO_RUN) {
        // The advance to the back row: the field scrolls with the hero, who keeps his place on
        // the screen. If the time runs out first, the walk home takes over.
        hero.x += RUN_SPEED;
        session.scroll_x += RUN_SPEED;
        if (session.attack_timer > 0 && hero.x > SPOT_BACK) {
            session.scroll_x = SCROLL_ADVANCED;
            hero.x = SPOT_BACK;
            hero.anim = HERO_IDLE;
            rings_setup_front();
        }
    }
}

void draw_command_prompt() {
    gfx_draw_mirrored(156, 228, images.command_marker, 1);
    gfx_draw(156, 260, key_icons[ICON_KEY_F], 1);

    // The skill prompt is dimmed while the gauge cannot pay for it.
    const bool dimmed = hero.gauge < SKILL_COST;
    if (dimmed) gfx_blend(1, 128);
    gfx_draw_stretched(208, 196, 272, 260, skill_icon_cells[int32_t(skill_icon_frame)], 1);
    gfx_draw_mirrored(228, 228, images.command_marker, 1);
    gfx_draw(228, 260, key_icons[ICON_KEY_J], 1);
    if (dimmed) gfx_blend(0, 0);

    draw_gauge_number(SKILL_COST, 228, 304);
}

void command_step() {
    skill_icon_step();
    hero_command_step();
    session.attack_timer = ATTACK_FRAMES;
}

void attack_timer_step() { session.attack_timer -= 1; }

void hero_time_up_step() {
    // The last enemy may have fallen earlier in this very frame: the round is won where it
    // stands, and the walk home moves neither the hero nor the field any more.
    if (session.scene != SCENE_ATTACK) return;
    if (session.attack_timer <= 0) {
        hero.anim = HERO_RETURN;
        rings_all_off();
    }
    if (session.attack_timer < 0) {
        // The walk home starts the frame after time-up; the comparison is strict, so a hero
        // landing exactly on his home takes one more step before the clamp.
        hero.x -= RUN_SPEED;
        int32_t home = HERO_HOME_X;
        if (!front_row_standing()) {
            session.scroll_x = SCROLL_ADVANCED;
            home = HOME_X_ADVANCED;
        }
        if (hero.x < home) {
            hero.x = home;
            hero.anim = HERO_IDLE;
            session.turn_index = 0;
            bursts_drawn = BurstFrame{};  // a burst cut short by the time waits for the next phase
            scene_change(SCENE_ENEMY_TURN);
        }
    }
}
