// The three battle frames that are fixed sequences of drawing, hero, ring, effect and enemy steps.
#include "app/app.h"
#include "assets/images.h"
#include "battle/draw.h"
#include "battle/effects.h"
#include "battle/enemy_turn.h"
#include "battle/hero.h"
#include "battle/practice_guide.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "battle/typing_stats.h"

void attack_frame() {
    draw_battle_background();
    // Practice and training show the keyboard with its guidance.
    if (session.mode != MODE_NORMAL) draw_practice_keyboard();
    draw_attack_timer_bar(skill_mode == 1 ? images.t_gauge2 : images.t_gauge);
    attack_timer_step();
    draw_enemies();
    hero_animate_step();
    hero_draw();
    draw_effects();
    effects_step_all();
    hero_command_step();
    draw_enemy_bursts(enemy_bursts_step());
    // Above every sprite and effect, below the ring letters, so the key to type is never hidden.
    if (session.mode != MODE_NORMAL) draw_practice_key_marker();
    rings_draw();
    typing_stats_before_keys();
    rings_judge_keys();
    typing_stats_after_keys();
    rings_turn_step();
    enemies_react_step();
    draw_round_label();
    hero_time_up_step();
}

void enemy_turn_frame() {
    draw_battle_background();
    draw_enemies();
    hero_animate_step();
    hero_draw();
    draw_round_label();
    draw_effects();
    effects_step_all();
    draw_threat_labels();
    draw_hit_pips();
    enemy_turn_step();
}

void effect_wait_frame() {
    draw_battle_background();
    draw_enemies();
    hero_animate_step();
    hero_draw();
    draw_round_label();
    draw_effects();
    effects_wait_step();
    draw_threat_labels();
    draw_hit_pips();
}
