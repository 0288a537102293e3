// Drawing of the battle field and its status displays.
#pragma once
#include <cstdint>

#include "battle/enemy_turn.h"
#include "battle/state.h"

// Draws a number with a digit sheet, `step` pixels per character; a minus sign leaves its gap.
void draw_digits(int32_t value, const int32_t* digits, int32_t x, int32_t y, int32_t step);

void draw_battle_background();
// The background (index into `backgrounds`) round `index` of a mode shows, -1 for none.
int32_t round_background(GameMode mode, int32_t index);
// Tells the platform that round's background will be drawn soon, so it is decoded ahead.
void prepare_round_background(GameMode mode, int32_t index);
void draw_enemies();
// The burst copies of the members enemy_bursts_step has just moved on.
void draw_enemy_bursts();
void draw_threat_labels();
void draw_hit_pips();
// The overlay that covers the time gone from the attack phase, growing from the right.
void draw_attack_timer_bar(int32_t image);
// The attack phase's timer bar: t_gauge2.png while the attack is a skill, else t_gauge.png.
void draw_attack_timer();
void draw_round_label();
void draw_practice_keyboard();
// Top-left corner of the practice keyboard's key at position `key` (0..25 in keyboard_keys
// order), and the position of the key that types a letter on the player's layout (-1 for none).
// Side of a practice keyboard key's square, pixels.
constexpr int32_t KEY_SIZE = 64;
void practice_key_origin(int32_t key, int32_t* x, int32_t* y);
int32_t practice_key_of_letter(int32_t letter);

// Hits of `divisor` damage needed to take `hp` to 0 or below; 0 for a divisor of 0 (no number of
// such hits will do).
int32_t hits_needed(double hp, double divisor);
// The share of `hp_max` one hit of `damage` takes, in whole percent cut toward zero; 0 when the
// hit does no damage.
int32_t threat_percent(double damage, double hp_max);
