// The enemies' side of the battle: their turn of lunges, the hit shake, and their falls.
#pragma once
#include <cstdint>

#include "enemies/enemy.h"

// The members whose death burst is drawn this frame; none in a burst's first frame.
struct BurstFrame {
    bool shown[GROUP_MAX_MEMBERS];
};

void enemy_turn_step();
void enemy_act_step(int32_t m);
void enemies_react_step();
void enemy_fall(int32_t k);
// One frame of every death burst: its sound every other frame, the copies flying apart, and the
// member gone after sixty frames. Followed at once by draw_enemy_bursts.
BurstFrame enemy_bursts_step();
