// Letter rings (to be filled in).
#include "battle/rings.h"

LetterRing rings[RING_COUNT];
const int32_t cursor_slot[RING_SLOTS] = {3, 4, 5, 6, 7, 0, 1, 2};
int32_t guide_letter = 0;

void ring_setup(int32_t, double, double) {}
void rings_setup_front() {}
void rings_all_off() {}
void rings_draw() {}
void rings_judge_keys() {}
void rings_turn_step() {}
void enemy_struck(int32_t) {}
int32_t ring_target_letter(int32_t) { return 0; }
int32_t letter_scan_code(int32_t) { return 0; }
