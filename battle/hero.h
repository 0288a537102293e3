// The hero: command screen, run to the attack spot, advance, walk home, animation and HP bar.
#pragma once

extern double skill_icon_frame;

void hero_animate_draw();
void hero_command_step();
void command_screen();
void hero_time_up_step();
