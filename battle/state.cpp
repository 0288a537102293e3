// The play's global records.
#include "battle/state.h"

BattleSession session;
HeroState hero;
HeroState hero_saved;
int32_t skill_mode = 0;
int32_t effects_on = 1;

void scene_change(Scene next) { session.scene = next; }

int32_t current_stage() {
    if (session.mode == MODE_NORMAL) return session.normal_round / 5 + 1;
    const int32_t r = session.practice_round;
    return r < 11 ? 1 : r < 22 ? 2 : r < 35 ? 3 : 4;
}
