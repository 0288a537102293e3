// Cost of one frame of every scene, on the recording platform with recording switched off, so
// only the game's own work is timed. Each benchmark holds the game in its scene.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "battle/keys.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/recording.h"

namespace {

bool started = false;

void start_game() {
    if (started) return;
    started = true;
    if (chdir(VALDRIM_GAME_DIR) != 0) std::perror("chdir");
    rec_reset(1);
    rec_set_recording(false);
    if (app_startup() != 0) std::exit(1);
}

// Runs frames with no key down until the scene is reached (or a limit passes).
void run_until(Scene scene, int32_t limit = 400) {
    rec_release_all_keys();
    for (int32_t i = 0; i < limit && session.scene != scene; i++) app_frame();
}

void start_round(GameMode mode) {
    session.mode = mode;
    session.normal_round = 0;
    session.practice_round = 0;
    session.retry_count = 0;
    session.round_number = 0;
    session.scene = SCENE_ROUND_SETUP;
    app_frame();
}

void reach_attack(GameMode mode) {
    start_round(mode);
    run_until(SCENE_COMMAND);
    rec_set_key(KEY_F, true);
    app_frame();
    run_until(SCENE_ATTACK);
}

// Enemies that cannot fall and a hero who cannot, so a scene can run for ever.
void make_everyone_endure() {
    hero.hp = 1e9;
    for (EnemyUnit& m : current_group.members)
        if (m.state != ENEMY_GONE) m.hp = 1e12;
}

void frame_loop(benchmark::State& state, void (*keep)(int64_t)) {
    int64_t n = 0;
    for (auto _ : state) {
        keep(n++);
        app_frame();
    }
}

void BM_Title(benchmark::State& state) {
    start_game();
    session.scene = SCENE_TITLE;
    frame_loop(state, [](int64_t) { session.scene = SCENE_TITLE; });
}

void BM_Credits(benchmark::State& state) {
    start_game();
    session.scene = SCENE_CREDITS;
    frame_loop(state, [](int64_t) { session.scene = SCENE_CREDITS; });
}

void BM_EnemyEntry(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    frame_loop(state, [](int64_t) {
        session.scene = SCENE_ENEMY_ENTRY;
        if (hero.entry_offset >= 0.0) hero.entry_offset = -500.0;
    });
}

void BM_Command(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    run_until(SCENE_COMMAND);
    frame_loop(state, [](int64_t) { session.scene = SCENE_COMMAND; });
}

// The attack phase with a strike on ring 0 every fourth frame: effects, shakes, ring turns.
void attack_keep(int64_t n) {
    make_everyone_endure();
    session.scene = SCENE_ATTACK;
    session.attack_timer = 600;
    rec_release_all_keys();
    if (n % 4 == 0 && rings[0].state == RING_WAIT)
        rec_set_key(rings[0].key[cursor_slot[rings[0].cursor]], true);
}

void BM_AttackNormal(benchmark::State& state) {
    start_game();
    reach_attack(MODE_NORMAL);
    frame_loop(state, attack_keep);
}

void BM_AttackPractice(benchmark::State& state) {
    start_game();
    reach_attack(MODE_PRACTICE);
    frame_loop(state, attack_keep);
}

void BM_EnemyTurn(benchmark::State& state) {
    start_game();
    reach_attack(MODE_NORMAL);
    frame_loop(state, [](int64_t) {
        make_everyone_endure();
        if (session.scene != SCENE_ENEMY_TURN) {
            session.scene = SCENE_ENEMY_TURN;
            session.turn_index = 0;
        }
    });
}

void BM_EffectWait(benchmark::State& state) {
    start_game();
    reach_attack(MODE_NORMAL);
    frame_loop(state, [](int64_t) { session.scene = SCENE_EFFECT_WAIT; });
}

void BM_RoundClear(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    run_until(SCENE_COMMAND);
    frame_loop(state, [](int64_t) {
        rec_release_all_keys();
        session.scene = SCENE_ROUND_CLEAR;
    });
}

void BM_Defeat(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    run_until(SCENE_COMMAND);
    frame_loop(state, [](int64_t) {
        rec_release_all_keys();
        session.scene = SCENE_DEFEAT;
    });
}

}  // namespace

BENCHMARK(BM_Title);
BENCHMARK(BM_Credits);
BENCHMARK(BM_EnemyEntry);
BENCHMARK(BM_Command);
BENCHMARK(BM_AttackNormal);
BENCHMARK(BM_AttackPractice);
BENCHMARK(BM_EnemyTurn);
BENCHMARK(BM_EffectWait);
BENCHMARK(BM_RoundClear);
BENCHMARK(BM_Defeat);

BENCHMARK_MAIN();
