// The hero: command screen, run to the attack spot, advance, walk home, animation and HP bar.
#pragma once
#include <cstdint>

extern double skill_icon_frame;

constexpr int32_t HERO_HOME_X = 64;  // where the hero stands while the front row stands

// The hero's animation moves on a quarter cell (ending swings and hurts), then he is drawn with
// his HP bar and gauge figure where the scene shows them; called back to back.
void hero_animate_step();
void hero_draw();
void hero_command_step();
// The command screen's prompt: the F and J keys with the skill icon (dimmed while the gauge
// cannot pay for it) and the skill's cost.
void draw_command_prompt();
// The command screen's step: the skill icon's animation, the command keys and the run-in, and
// the attack time set anew.
void command_step();
// One frame of the attack phase's time passes; called right after its bar is drawn.
void attack_timer_step();
void hero_time_up_step();
