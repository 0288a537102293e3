// Enemy and lineup records, their tables, and the reader of enemy.dat and enemy_group.dat.
#pragma once
#include <cstddef>
#include <cstdint>

#include "assets/images.h"
#include "assets/sounds.h"
#include "enemies/stage_table.h"

enum EnemyAttackType : int32_t {
    E_AT_NONE = 0,  // no keyword matched
    E_AT_SLASH = 1,
    E_AT_STRIKE = 2,
    E_AT_STRIKE2 = 3,
    E_AT_FIRE = 4,
    E_AT_ICE = 5,
    E_AT_THUN = 6,
    E_AT_L_BOSS = 7,
};

// The kinds of enemy attack, one row each: the keyword enemy.dat names it by; whether it is magic
// (the enemy's magic_attack against the hero's magic_defence, with the magic icon on its threat
// label) or physical (attack against defence, the weapon icon); the effect its hit shows on the
// hero and the sound slot it plays. The enemy file's reader, the enemy turn and the threat labels
// all go by it.
struct AttackKind {
    EnemyAttackType type;
    const char* keyword;                  // compared whole and case-sensitively
    bool magic;
    EffectKind effect;
    int32_t sound;                        // slot of `sounds`
    int32_t SingleImages::*threat_icon;   // the threat label's icon
};
inline constexpr AttackKind ATTACK_KINDS[] = {
    {E_AT_SLASH, "E_AT_SLASH", false, EFFECT_SLASH, SE_ENEMY_FIRST + 0, &SingleImages::threat_weapon},
    {E_AT_STRIKE, "E_AT_STRIKE", false, EFFECT_STRIKE, SE_ENEMY_FIRST + 1, &SingleImages::threat_weapon},
    {E_AT_STRIKE2, "E_AT_STRIKE2", false, EFFECT_STRIKE2, SE_ENEMY_FIRST + 2, &SingleImages::threat_weapon},
    {E_AT_FIRE, "E_AT_FIRE", true, EFFECT_FIRE, SE_ENEMY_FIRST + 3, &SingleImages::threat_magic},
    {E_AT_ICE, "E_AT_ICE", true, EFFECT_ICE, SE_ENEMY_FIRST + 4, &SingleImages::threat_magic},
    {E_AT_THUN, "E_AT_THUN", true, EFFECT_THUN, SE_ENEMY_FIRST + 5, &SingleImages::threat_magic},
    {E_AT_L_BOSS, "E_AT_L_BOSS", true, EFFECT_L_BOSS, SE_ENEMY_FIRST + 6, &SingleImages::threat_magic},
};

// The row of an attack type; null for a type no keyword gives (E_AT_NONE, or any other value).
constexpr const AttackKind* attack_kind_of(int32_t type) {
    for (const AttackKind& kind : ATTACK_KINDS)
        if (kind.type == type) return &kind;
    return nullptr;
}

enum EnemyState : int32_t {
    ENEMY_GONE = 0,
    ENEMY_READY = 1,
    ENEMY_STRUCK = 2,
    ENEMY_DYING = 3,
    ENEMY_ACTING = 4,
};

enum EnemyRow : int32_t { ROW_NONE = 0, ROW_FRONT = 1, ROW_BACK = 2 };

// Normal mode plays the lineups of enemy_group.dat and practice mode every enemy of enemy.dat
// once, both stage by stage.
constexpr int32_t NORMAL_GROUP_COUNT = rounds_of_mode(&Stage::normal);
constexpr int32_t PRACTICE_GROUP_COUNT = rounds_of_mode(&Stage::practice);
constexpr int32_t ENEMY_DEF_COUNT = PRACTICE_GROUP_COUNT;
constexpr int32_t GROUP_MAX_MEMBERS = 5;
constexpr int32_t REACT_SLOTS = 32;
constexpr int32_t BURST_COPIES = 24;

struct EnemyUnit {
    int32_t id;
    int32_t slot;              // position in the lineup, also the index of its letter ring
    EnemyRow row;
    EnemyAttackType attack_type;
    double hp;
    double attack;
    double magic_attack;
    double defence;
    double x;                  // sprite centre, battle-field pixels
    double y;                  // sprite centre, screen pixels
    double slide;              // horizontal drawing offset: entry slide, lunge, hit shake
    EnemyState state;
    double react_offset[REACT_SLOTS];
    double react_angle[REACT_SLOTS];   // radians
    int32_t react_active[REACT_SLOTS];
    int32_t react_count[REACT_SLOTS];
    double burst_offset[BURST_COPIES];
    double burst_t;
    double burst_copies;
    int32_t image;
    int32_t image_w;
    int32_t image_h;
    int32_t attack_sound;
    int32_t background;        // practice lineups: background index; normal lineups: -1
};

struct EnemyGroup {
    int32_t id;
    int32_t member_count;
    int32_t front_count;
    EnemyUnit members[GROUP_MAX_MEMBERS];
};

extern EnemyUnit enemy_defs[ENEMY_DEF_COUNT];
extern EnemyGroup normal_groups[NORMAL_GROUP_COUNT];
extern EnemyGroup practice_groups[PRACTICE_GROUP_COUNT];
extern EnemyGroup current_group;
extern const int32_t practice_backgrounds[PRACTICE_GROUP_COUNT];

constexpr const char* ENEMY_DAT_PATH = "./data/enemy/enemy.dat";
constexpr const char* ENEMY_GROUP_DAT_PATH = "./data/enemy/enemy_group.dat";

// Reads both files in one pass and builds the practice lineups; the sound table must be loaded
// first. Every line is checked as it is read: true when both files are whole and well formed,
// otherwise false with a message naming the file, the line and what was expected, and the
// tables left empty.
bool enemy_data_load(char* message, size_t size);
bool enemy_data_load_files(const char* enemy_path, const char* group_path,
                           char* message = nullptr, size_t size = 0);
