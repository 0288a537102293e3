// The enemies' side of the battle: their turn of lunges, the hit shake, and their falls.
#pragma once
#include <cstdint>

#include "enemies/enemy.h"

// The members whose death burst is drawn this frame; none in a burst's first frame.
struct BurstFrame {
    bool shown[GROUP_MAX_MEMBERS];
};
// What the last burst step moved on, for draw_enemy_bursts; emptied when an attack phase ends
// and at every round's set-up, so a picture drawn before the next step shows no burst of old.
extern BurstFrame bursts_drawn;

void enemy_turn_step();
// What the member's next hit takes from the hero: its strength of its attack kind less the
// hero's matching defence, never below 0; 0 for an attack of no known kind.
double enemy_hit_damage(const EnemyUnit& m);
void enemy_act_step(int32_t m);
void enemies_react_step();
void enemy_fall(int32_t k);
// One frame of every death burst: its sound every other frame, the copies flying apart, and the
// member gone after sixty frames. Followed at once by draw_enemy_bursts.
void enemy_bursts_step();
