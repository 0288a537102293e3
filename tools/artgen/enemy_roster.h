// The enemies of VALDRIM: name, stage, attack keyword and sprite size. The sprite of enemy n is
// "./Material/Graph/enemy/enemy%02d.png"; enemy.dat lists the same names in the same order.
#pragma once
#include <iterator>

#include "enemies/enemy.h"

struct RosterEntry {
    const char* name;
    int stage;            // 1..4
    const char* attack;   // attack keyword of enemy.dat
    int w, h;             // sprite size in pixels
};

inline constexpr RosterEntry ENEMY_ROSTER[] = {
    // Stage 1: meadow and forest critters
    {"Green Slime", 1, "E_AT_STRIKE", 72, 56},
    {"Cave Bat", 1, "E_AT_SLASH", 80, 56},
    {"Field Rat", 1, "E_AT_SLASH", 72, 56},
    {"Blue Slime", 1, "E_AT_ICE", 72, 56},
    {"Horned Rabbit", 1, "E_AT_STRIKE", 72, 72},
    {"Goblin Scout", 1, "E_AT_SLASH", 72, 96},
    {"Mushroom Imp", 1, "E_AT_STRIKE", 72, 88},
    {"Wild Boar", 1, "E_AT_STRIKE2", 104, 80},
    {"Fire Wisp", 1, "E_AT_FIRE", 64, 80},
    {"Grey Wolf", 1, "E_AT_SLASH", 104, 80},
    {"Goblin Chief", 1, "E_AT_STRIKE2", 128, 144},
    // Stage 2: caves, bandits and the restless dead
    {"Skeleton", 2, "E_AT_SLASH", 72, 112},
    {"Zombie", 2, "E_AT_STRIKE", 80, 112},
    {"Giant Spider", 2, "E_AT_SLASH", 112, 72},
    {"Cave Troll", 2, "E_AT_STRIKE2", 112, 128},
    {"Bandit", 2, "E_AT_SLASH", 80, 112},
    {"Ghost", 2, "E_AT_ICE", 80, 96},
    {"Dark Mage", 2, "E_AT_FIRE", 80, 112},
    {"Mimic", 2, "E_AT_STRIKE", 96, 80},
    {"Stone Gargoyle", 2, "E_AT_STRIKE2", 104, 104},
    {"Wraith", 2, "E_AT_THUN", 88, 112},
    {"Bone Knight", 2, "E_AT_SLASH", 136, 160},
    // Stage 3: elementals and beasts of the high passes
    {"Ice Golem", 3, "E_AT_ICE", 112, 128},
    {"Flame Salamander", 3, "E_AT_FIRE", 120, 80},
    {"Storm Harpy", 3, "E_AT_THUN", 104, 104},
    {"Iron Golem", 3, "E_AT_STRIKE2", 112, 136},
    {"Frost Wolf", 3, "E_AT_ICE", 112, 88},
    {"Lizardman", 3, "E_AT_SLASH", 88, 120},
    {"Thunder Bird", 3, "E_AT_THUN", 120, 96},
    {"Ogre", 3, "E_AT_STRIKE2", 120, 140},
    {"Lava Slime", 3, "E_AT_FIRE", 88, 72},
    {"Crystal Beetle", 3, "E_AT_STRIKE", 104, 80},
    {"Wyvern", 3, "E_AT_SLASH", 128, 112},
    {"Sea Serpent", 3, "E_AT_ICE", 112, 136},
    {"Minotaur", 3, "E_AT_STRIKE2", 140, 176},
    // Stage 4: demons and dragons of the dark castle
    {"Imp", 4, "E_AT_FIRE", 72, 80},
    {"Hellhound", 4, "E_AT_FIRE", 112, 88},
    {"Dark Knight", 4, "E_AT_SLASH", 96, 136},
    {"Lich", 4, "E_AT_ICE", 96, 136},
    {"Demon", 4, "E_AT_THUN", 112, 136},
    {"Chimera", 4, "E_AT_FIRE", 136, 112},
    {"Death Reaper", 4, "E_AT_SLASH", 104, 144},
    {"Behemoth", 4, "E_AT_STRIKE2", 140, 128},
    {"Archdemon", 4, "E_AT_THUN", 120, 152},
    {"Black Dragon", 4, "E_AT_FIRE", 160, 144},
    {"Fallen Angel", 4, "E_AT_THUN", 120, 152},
    {"Demon Lord", 4, "E_AT_L_BOSS", 140, 200},
};

// One entry for every enemy the game has, each in the stage whose practice rounds play it.
constexpr bool roster_follows_the_stages() {
    if (std::size(ENEMY_ROSTER) != size_t(ENEMY_DEF_COUNT)) return false;
    for (int32_t k = 0; k < ENEMY_DEF_COUNT; k++)
        if (ENEMY_ROSTER[k].stage != stage_of_mode_round(&Stage::practice, k)) return false;
    return true;
}
static_assert(roster_follows_the_stages());
