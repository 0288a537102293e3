// Battle drawing (to be filled in).
#include "battle/draw.h"

const int32_t keyboard_letters[26] = {16, 22, 4,  17, 19, 24, 20, 8,  14, 15, 0,  18, 3,
                                      5,  6,  7,  9,  10, 11, 25, 23, 2,  21, 1,  13, 12};

void draw_battle_background() {}
void draw_enemies() {}
void draw_enemy_bursts() {}
void draw_threat_labels() {}
void draw_hit_pips() {}
void draw_attack_timer_bar(int32_t) {}
void draw_round_label() {}
void draw_practice_keyboard() {}
int32_t hits_needed(double, double) { return 0; }
