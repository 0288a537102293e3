// The enemies' side of the battle: their turn of lunges, the hit shake, and their falls.
#pragma once
#include <cstdint>

void enemy_turn_step();
void enemy_act_step(int32_t m);
void enemies_react_step();
void enemy_fall(int32_t k);
