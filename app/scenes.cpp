// The scene table. Where a battle frame interleaves drawing and stepping (the attack, the enemy
// turn, the effect wait, the end screens), its row keeps that order call by call: a step's effect
// shows in the draws that follow it in the same frame and not in those before.
#include "app/scenes.h"

#include "battle/draw.h"
#include "battle/effects.h"
#include "battle/enemy_turn.h"
#include "battle/hero.h"
#include "battle/practice_guide.h"
#include "battle/rings.h"
#include "battle/round_flow.h"
#include "battle/typing_stats.h"
#include "menus/credits.h"
#include "menus/title.h"

namespace {

enum SceneCallKind : int32_t { CALL_NONE = 0, CALL_DRAW, CALL_STEP };

struct SceneCall {
    SceneCallKind kind;
    void (*run)();
    bool (*when)();   // the call is made only while this holds; null: always
};

constexpr SceneCall draw(void (*run)(), bool (*when)() = nullptr) {
    return {CALL_DRAW, run, when};
}
constexpr SceneCall step(void (*run)(), bool (*when)() = nullptr) {
    return {CALL_STEP, run, when};
}

bool practice_mode() { return session.mode == MODE_PRACTICE; }
bool hero_idle() { return hero.anim == HERO_IDLE; }

constexpr int32_t SCENE_CALLS_MAX = 24;

struct SceneRow {
    Scene scene;
    bool pausable;
    SceneCall calls[SCENE_CALLS_MAX];   // in order; the first empty call ends the row
};

constexpr SceneRow SCENES[] = {
    {SCENE_ROUND_SETUP, true, {step(round_setup)}},
    {SCENE_TITLE, false, {draw(title_draw), step(title_step)}},
    {SCENE_ENEMY_ENTRY, true,
     {draw(draw_battle_background), draw(draw_enemies), step(hero_animate_step), draw(hero_draw),
      draw(draw_round_label), step(entry_slide_step)}},
    {SCENE_COMMAND, true,
     {draw(draw_battle_background), draw(draw_enemies), step(hero_animate_step), draw(hero_draw),
      draw(draw_threat_labels, hero_idle), draw(draw_hit_pips, hero_idle),
      draw(draw_command_prompt), draw(draw_round_label), step(command_step)}},
    {SCENE_ATTACK, true,
     {draw(draw_battle_background), draw(draw_practice_keyboard, practice_mode),
      draw(draw_attack_timer), step(attack_timer_step), draw(draw_enemies),
      step(hero_animate_step), draw(hero_draw), draw(draw_effects), step(effects_step_all),
      step(hero_command_step), step(enemy_bursts_step), draw(draw_enemy_bursts),
      // Above every sprite and effect, below the ring letters, so the key to type is never hidden.
      draw(draw_practice_key_marker, practice_mode), draw(rings_draw),
      step(typing_stats_before_keys), step(rings_judge_keys), step(typing_stats_after_keys),
      step(rings_turn_step), step(enemies_react_step), draw(draw_round_label),
      step(hero_time_up_step)}},
    {SCENE_ENEMY_TURN, true,
     {draw(draw_battle_background), draw(draw_enemies), step(hero_animate_step), draw(hero_draw),
      draw(draw_round_label), draw(draw_effects), step(effects_step_all),
      draw(draw_threat_labels), draw(draw_hit_pips), step(enemy_turn_step)}},
    {SCENE_EFFECT_WAIT, true,
     {draw(draw_battle_background), draw(draw_enemies), step(hero_animate_step), draw(hero_draw),
      draw(draw_round_label), draw(draw_effects), step(effects_wait_step),
      draw(draw_threat_labels), draw(draw_hit_pips)}},
    // The field keeps playing out under the band.
    {SCENE_ROUND_CLEAR, true,
     {draw(draw_battle_background), draw(draw_round_clear_band), draw(draw_enemies),
      step(hero_animate_step), draw(hero_draw), draw(draw_round_label), draw(draw_effects),
      step(effects_step_all), step(enemy_bursts_step), draw(draw_enemy_bursts),
      step(enemies_react_step), draw(draw_round_clear_prompts), step(round_clear_keys)}},
    // No background: the band and the fallen hero over the cleared screen.
    {SCENE_DEFEAT, true,
     {draw(draw_defeat_band), step(hero_animate_step), draw(hero_draw), draw(draw_effects),
      step(effects_step_all), step(defeat_drift_step), draw(draw_defeat_prompts),
      step(defeat_keys)}},
    {SCENE_CREDITS, false,
     {draw(credits_draw), step(credits_step), draw(credits_draw_page_number)}},
};

// One row per scene, each at its scene's place, so a scene value finds its row directly.
constexpr bool rows_in_scene_order() {
    int32_t i = 0;
    for (const SceneRow& row : SCENES)
        if (row.scene != i++) return false;
    return i == SCENE_COUNT;
}
static_assert(rows_in_scene_order());

const SceneRow* row_of(int32_t scene) {
    return scene >= 0 && scene < SCENE_COUNT ? &SCENES[scene] : nullptr;
}

void run_calls(int32_t scene, bool draws_only) {
    const SceneRow* row = row_of(scene);
    if (!row) return;
    for (const SceneCall& call : row->calls) {
        if (call.kind == CALL_NONE) break;
        if (draws_only && call.kind != CALL_DRAW) continue;
        if (call.when && !call.when()) continue;
        call.run();
    }
}

}  // namespace

void scene_frame(int32_t scene) { run_calls(scene, false); }

void scene_redraw(int32_t scene) { run_calls(scene, true); }

bool scene_pausable(int32_t scene) {
    const SceneRow* row = row_of(scene);
    return row && row->pausable;
}
