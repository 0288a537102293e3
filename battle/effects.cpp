// Effect pool (to be filled in).
#include "battle/effects.h"

EffectSlot effects[EFFECT_SLOTS];

void effect_spawn(double, double, int32_t) {}
void effect_step(EffectSlot&) {}
void effects_step_all() {}
void effects_clear() {}
void effects_wait_step() {}
int32_t effects_running() { return 0; }
