// Hero (to be filled in).
#include "battle/hero.h"

double skill_icon_frame = 0.0;

void hero_animate_draw() {}
void hero_command_step() {}
void command_screen() {}
void hero_time_up_step() {}
