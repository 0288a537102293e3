// Enemy turn (to be filled in).
#include "battle/enemy_turn.h"

void enemy_turn_step() {}
void enemy_act_step(int32_t) {}
void enemies_react_step() {}
void enemy_fall(int32_t) {}
