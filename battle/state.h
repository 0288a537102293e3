// The play's state shared by the battle and the menus: the session, the hero and his Retry copy.
#pragma once
#include <cstdint>

// The scene that runs this frame; one handler each.
enum Scene : int32_t {
    SCENE_ROUND_SETUP = 0,
    SCENE_TITLE = 1,
    SCENE_ENEMY_ENTRY = 2,
    SCENE_COMMAND = 3,
    SCENE_ATTACK = 4,
    SCENE_ENEMY_TURN = 5,
    SCENE_EFFECT_WAIT = 6,
    SCENE_ROUND_CLEAR = 7,
    SCENE_DEFEAT = 8,
    SCENE_CREDITS = 9,
    SCENE_TRAINING = 10,   // training's first screen: the lessons, the pace and the target
    SCENE_COUNT = 11,
};

constexpr int32_t SCREEN_W = 640;
constexpr int32_t SCREEN_H = 480;
constexpr int32_t ATTACK_FRAMES = 600;  // the attack phase: ten seconds at 60 frames a second

// Training, beside the two modes, plays practice-like rounds on a lesson's letters.
enum GameMode : int32_t { MODE_PRACTICE = 0, MODE_NORMAL = 1, MODE_TRAINING = 2 };

// The session's fields in order. The record below and the simulator's trace are both made from
// this one list, so a field added here is declared and traced alike.
#define BATTLE_SESSION_FIELDS(FIELD)                                                       \
    FIELD(Scene, scene)                                                                    \
    FIELD(GameMode, mode)                                                                  \
    FIELD(int32_t, normal_round)    /* 0..19 */                                            \
    FIELD(int32_t, practice_round)  /* 0..46 */                                            \
    FIELD(int32_t, round_number)    /* rounds advanced by Next since the play started */   \
    FIELD(int32_t, retry_count)                                                            \
    FIELD(int32_t, scroll_x)        /* battle-field scroll, pixels */                      \
    FIELD(int32_t, attack_timer)    /* frames left in the attack phase */                  \
    FIELD(int32_t, turn_index)      /* member acting in the enemy turn */                  \
    FIELD(int32_t, enemies_alive)                                                          \
    FIELD(int32_t, front_alive)

#define VALDRIM_DECLARE_FIELD(type, name) type name;
#define VALDRIM_DECLARE_TABLE(type, name, count) type name[count];

struct BattleSession {
    BATTLE_SESSION_FIELDS(VALDRIM_DECLARE_FIELD)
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

// The hero's fields in order: FIELD for single values, TABLE for arrays. Made into the record
// below and walked by the simulator's trace, like the session's.
#define HERO_STATE_FIELDS(FIELD, TABLE)                                                        \
    FIELD(double, hp)                                                                          \
    FIELD(double, hp_max)                                                                      \
    FIELD(double, attack)                                                                      \
    FIELD(double, defence)          /* against slash and strike attacks */                     \
    FIELD(double, magic_defence)    /* against fire, ice, thunder and the boss's blast */      \
    FIELD(int32_t, gauge)           /* skill gauge, 0..300 */                                  \
    FIELD(HeroAnim, anim)                                                                      \
    FIELD(double, x)                /* centre on the battle field */                           \
    FIELD(double, y)                                                                           \
    FIELD(double, entry_offset)     /* added to x when drawn */                                \
    FIELD(double, anim_frame)       /* current cell, real-valued */                            \
    FIELD(uint8_t, swing_pending)                                                              \
    FIELD(int32_t, swing_count)     /* 0..8, the next swing */

struct HeroState {
    HERO_STATE_FIELDS(VALDRIM_DECLARE_FIELD, VALDRIM_DECLARE_TABLE)
};

extern BattleSession session;
extern HeroState hero;
extern HeroState hero_saved;
extern int32_t skill_mode;    // 1 while the current attack is a skill
extern int32_t effects_on;    // 1 = hero-strike effects shown, switched on the title

// The menus: the title, the credits and the training screen; every other scene is a battle's.
inline bool scene_is_menu(int32_t scene) {
    return scene == SCENE_TITLE || scene == SCENE_CREDITS || scene == SCENE_TRAINING;
}

// Every change of scene goes through here; the new scene's handler runs from the next frame.
void scene_change(Scene next);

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
