// The sound catalogue: fifteen effect and voice slots and the music, loaded once at start-up.
#pragma once
#include <cstdint>

constexpr int32_t SOUND_SLOTS = 15;

// Slots by event.
enum SoundSlot : int32_t {
    SE_SLASH = 0,        // a normal strike; menu moves
    SE_POWER_UP = 1,     // the skill is chosen
    SE_LIGHTNING = 2,    // a skill strike; menu choices; the normal attack chosen
    SE_BURST = 3,        // a dying enemy's burst
    SE_ENEMY_FIRST = 4,  // 4..10: enemy attacks by attack type
    CV_GRUNT = 12,       // hurt, short
    CV_CRY = 13,         // hurt, long
    CV_FALL = 14,        // the hero falls
};

extern int32_t sounds[SOUND_SLOTS];
extern int32_t bgm;

// Loads every sound row of the asset table, in order (slot 11 is left as it is).
void sounds_load();
// Plays a slot once from the top.
void play_slot(int32_t slot);
