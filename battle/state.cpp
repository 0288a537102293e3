// The play's global records.
#include "battle/state.h"

#include "battle/stages.h"

// Holds the play's shared records; current_stage reads normal_round in normal mode and
// practice_round in every other mode, training included.
BattleSession session;
HeroState hero;
HeroState hero_saved;
int32_t skill_mode = 0;
int32_t effects_on = 1;

void scene_change(Scene next) { session.scene = next; }

int32_t current_stage() {
    return stage_of_round(session.mode,
                          session.mode == MODE_NORMAL ? session.normal_round : session.practice_round);
}
