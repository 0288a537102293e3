// The play's state shared by the battle and the menus: the session, the hero and his Retry copy.
#pragma once
#include <cstdint>

enum GameMode : int32_t { MODE_PRACTICE = 0, MODE_NORMAL = 1 };

struct BattleSession {
    int32_t scene;           // Scene
    int32_t mode;            // GameMode
    int32_t normal_round;    // 0..19
    int32_t practice_round;  // 0..46
    int32_t round_number;    // rounds advanced by Next since the play started
    int32_t retry_count;
    int32_t scroll_x;        // battle-field scroll, pixels
    int32_t attack_timer;    // frames left in the attack phase
    int32_t turn_index;      // member acting in the enemy turn
    int32_t enemies_alive;
    int32_t front_alive;
};

enum HeroAnim : int32_t {
    HERO_IDLE = 1,
    HERO_RUN = 2,
    HERO_SWING1 = 3,
    HERO_SWING8 = 10,
    HERO_RETURN = 11,
    HERO_HURT1 = 12,
    HERO_HURT2 = 13,
    HERO_DOWN = 15,
};

constexpr int32_t HERO_CELL_COUNT = 128;

struct HeroState {
    double hp;
    double hp_max;
    double attack;
    double defence;           // against slash and strike attacks
    double magic_defence;     // against fire, ice, thunder and the boss's blast
    int32_t gauge;            // skill gauge, 0..300
    int32_t anim;             // HeroAnim
    double x, y;              // centre on the battle field
    double entry_offset;      // added to x when drawn
    int32_t cells[HERO_CELL_COUNT];
    double anim_frame;        // current cell, real-valued
    uint8_t swing_pending;
    int32_t swing_count;      // 0..8, the next swing
};

extern BattleSession session;
extern HeroState hero;
extern HeroState hero_saved;
extern int32_t skill_mode;    // 1 while the current attack is a skill

// Stage 1..4 of the current round in the current mode.
int32_t current_stage();

// Cuts a position or count toward zero for drawing. Values beyond any screen are held at a
// billion (NaN reads 0), so extreme numbers from a data file cannot overflow the conversion.
inline int32_t trunc_i32(double v) {
    if (!(v == v)) return 0;
    if (v > 1e9) return 1000000000;
    if (v < -1e9) return -1000000000;
    return int32_t(v);
}
