// Round flow: every round's set-up (stage reset or regeneration, the Retry snapshot, a fresh
// lineup), the entry slide, and the round-clear and defeat screens with Next and Retry.
#include "battle/round_flow.h"

#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/draw.h"
#include "battle/effects.h"
#include "battle/enemy_turn.h"
#include "battle/hero.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "battle/typing_panel.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "platform/platform.h"

int32_t end_screen_frames = 0;

namespace {

int32_t& round_index() {
    return session.mode == MODE_NORMAL ? session.normal_round : session.practice_round;
}

// The round index that Next has just produced ends the stage.
bool index_ends_stage(int32_t index) { return round_starts_stage(session.mode, index); }

constexpr double HERO_HP = 200.0;
constexpr double HERO_REGEN_HP = 40.0;

// Counts one more frame of the round-clear or defeat screen; true once it has settled. Keys
// still on their way from typing at the rings (F and J are ring letters too) would otherwise
// retry a round just won, or retry before the defeat has been seen. Key actions fire on a
// press's first frame only, so a key held from the attack phase, or pressed while the screen
// settled, does nothing: only a press that begins after the settling counts.
bool end_screen_settled() {
    if (end_screen_frames <= END_SCREEN_SETTLE_FRAMES) end_screen_frames += 1;
    return end_screen_frames > END_SCREEN_SETTLE_FRAMES;
}

}  // namespace

bool round_is_first_of_stage() { return round_starts_stage(session.mode, round_index()); }

bool round_is_last_of_stage() { return round_starts_stage(session.mode, round_index() + 1); }

bool front_row_standing() {
    return session.enemies_alive > current_group.member_count - current_group.front_count;
}

void round_setup() {
    if (round_is_first_of_stage()) {
        hero.hp = HERO_HP;
        hero.hp_max = HERO_HP;
        hero.attack = 255.0;
        hero.defence = 128.0;
        hero.magic_defence = 96.0;
        hero.gauge = 100;
    } else {
        hero.hp += HERO_REGEN_HP;
        if (hero.hp > HERO_HP) hero.hp = HERO_HP;
    }
    hero.x = HERO_HOME_X;
    hero.y = 240.0;
    hero.entry_offset = -500.0;
    hero.anim = HERO_IDLE;
    hero.anim_frame = 0.0;
    hero.swing_pending = 0;
    hero.swing_count = 0;

    // Every try of a round starts from the hero of its first try.
    if (session.retry_count == 0)
        hero_saved = hero;
    else
        hero = hero_saved;

    effects_clear();
    rings_all_off();
    session.attack_timer = ATTACK_FRAMES;
    session.scroll_x = 0;

    current_group = session.mode == MODE_NORMAL ? normal_groups[session.normal_round]
                                                : practice_groups[session.practice_round];
    session.enemies_alive = current_group.member_count;
    session.front_alive = current_group.front_count;
    for (EnemyUnit& m : current_group.members) m.slide = 500.0;

    // The pictures this round can lead to: the title's (the end of the stage, or Esc at any
    // time), its own background and the next round's (Next). In that order: the one asked for
    // longest ago gives up its place first, and the title's or this round's may already be held.
    gfx_prepare(backgrounds[BACKGROUND_TITLE]);
    prepare_round_background(session.mode, round_index());
    if (!index_ends_stage(round_index() + 1))
        prepare_round_background(session.mode, round_index() + 1);

    session.turn_index = 0;
    end_screen_frames = 0;
    bursts_drawn = BurstFrame{};
    scene_change(SCENE_ENEMY_ENTRY);
    play_slot(SE_LIGHTNING);
    typing_stats_new_try();
}

void entry_slide_step() {
    // Enemies slide in from the right while the hero comes in from the left: 10 frames.
    for (EnemyUnit& m : current_group.members) m.slide -= 50.0;
    hero.entry_offset += 50.0;
    if (hero.entry_offset >= 0.0) {
        hero.entry_offset = 0.0;
        for (EnemyUnit& m : current_group.members) m.slide = 0.0;
        scene_change(SCENE_COMMAND);
    }
}

void draw_round_clear_band() { gfx_draw(20, 180, message_bands[7], 1); }

void draw_round_clear_prompts() {
    gfx_draw(16, 32, key_icons[ICON_KEY_J], 1);
    gfx_draw(48, 32, round_is_last_of_stage() ? images.end_of_stage : images.next, 1);
    gfx_draw(16, 64, key_icons[ICON_KEY_F], 1);
    gfx_draw(48, 64, images.retry, 1);
    draw_typing_panel();
}

void round_clear_keys() {
    if (!end_screen_settled()) return;
    const bool next = key_pressed(KEY_J) || key_pressed(KEY_SPACE) || key_pressed(KEY_RETURN) ||
                      key_pressed(KEY_RIGHT);
    if (next) {
        play_slot(SE_LIGHTNING);
        int32_t& index = round_index();
        index += 1;
        session.round_number += 1;
        session.retry_count = 0;
        if (index_ends_stage(index))
            scene_change(SCENE_TITLE);
        else
            round_setup();
    } else if (key_pressed(KEY_F) || key_pressed(KEY_LEFT)) {
        session.retry_count += 1;
        play_slot(SE_LIGHTNING);
        round_setup();
    }
}

void draw_defeat_band() { gfx_draw(20, 180, message_bands[8], 1); }

void defeat_drift_step() {
    // The fallen hero drifts right until the floor of the scroll.
    session.scroll_x -= 9;
    const int32_t floor = front_row_standing() ? -256 : -116;
    if (session.scroll_x < floor) session.scroll_x = floor;
}

void draw_defeat_prompts() {
    gfx_draw(16, 32, key_icons[ICON_KEY_F], 1);
    gfx_draw(48, 32, images.retry, 1);
    draw_typing_panel();
}

void defeat_keys() {
    // Right does nothing here; Left, unlike Right, retries.
    if (!end_screen_settled()) return;
    if (key_pressed(KEY_F) || key_pressed(KEY_J) || key_pressed(KEY_SPACE) ||
        key_pressed(KEY_RETURN) || key_pressed(KEY_LEFT)) {
        session.retry_count += 1;
        play_slot(SE_LIGHTNING);
        round_setup();
    }
}
