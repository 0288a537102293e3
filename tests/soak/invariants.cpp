// The game's invariants after a frame: indices and counts in range, the living members matching
// enemies_alive, the hero's figures in range, the effect pool and rings consistent.
#include "tests/soak/invariants.h"

#include <cstdio>

#include "app/app.h"
#include "battle/effects.h"
#include "battle/pace.h"
#include "battle/training_play.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "menus/credits.h"
#include "menus/title.h"

namespace {

// The title has chosen a round but not set it up yet in SCENE_ROUND_SETUP.
bool in_battle(int32_t scene) {
    return !scene_is_menu(scene) && scene != SCENE_ROUND_SETUP;
}

bool member_alive(const EnemyUnit& m) {
    return m.state == ENEMY_READY || m.state == ENEMY_STRUCK || m.state == ENEMY_ACTING;
}

}  // namespace

#define REQUIRE(cond, ...)                                 \
    do {                                                   \
        if (!(cond)) {                                     \
            std::snprintf(message, size, __VA_ARGS__);     \
            return false;                                  \
        }                                                  \
    } while (0)

bool check_invariants(char* message, size_t size) {
    const BattleSession& s = session;
    REQUIRE(s.scene >= 0 && s.scene < SCENE_COUNT, "scene %d out of range", s.scene);
    REQUIRE(s.mode == MODE_NORMAL || s.mode == MODE_PRACTICE || s.mode == MODE_TRAINING, "mode %d",
            s.mode);
    REQUIRE(title_stage >= 0 && title_stage <= 3, "title_stage %d", title_stage);
    REQUIRE(credit_page >= 0 && credit_page < CREDIT_PAGE_COUNT, "credit_page %d", credit_page);
    REQUIRE(effects_on == 0 || effects_on == 1, "effects_on %d", effects_on);
    REQUIRE(guide_letter >= 0 && guide_letter < 26, "guide_letter %d", guide_letter);

    int32_t running = 0;
    for (const EffectSlot& e : effects) {
        if (!e.active) continue;
        running++;
        REQUIRE(e.cells != nullptr, "running effect without cells");
        REQUIRE(e.frame >= e.first_frame && e.frame <= e.last_frame, "effect frame %g outside %d..%d",
                e.frame, e.first_frame, e.last_frame);
    }
    REQUIRE(running <= EFFECT_SLOTS, "%d effects", running);

    if (!in_battle(s.scene)) return true;

    // Between rounds the indices may point one past a stage; in a battle scene they are in range.
    if (s.mode == MODE_NORMAL)
        REQUIRE(s.normal_round >= 0 && s.normal_round < NORMAL_GROUP_COUNT, "normal_round %d",
                s.normal_round);
    else
        REQUIRE(s.practice_round >= 0 && s.practice_round < PRACTICE_GROUP_COUNT,
                "practice_round %d", s.practice_round);
    REQUIRE(s.turn_index >= 0 && s.turn_index < GROUP_MAX_MEMBERS, "turn_index %d", s.turn_index);
    // The advance may overshoot 140 by one 12-pixel step in the frame the attack time runs out;
    // the walk home sets it back to 140 in the next frame.
    REQUIRE(s.scroll_x >= -256 && s.scroll_x <= 144, "scroll_x %d", s.scroll_x);
    REQUIRE(s.attack_timer <= pace_in_force().attack_frames, "attack_timer %d", s.attack_timer);
    if (s.mode == MODE_TRAINING) {
        REQUIRE(s.practice_round < TRAINING_LINEUPS, "training round %d", s.practice_round);
        // Training's rings draw only the lesson's unlocked letters.
        for (const LetterRing& ring : rings) {
            if (ring.state == RING_OFF) continue;
            for (int32_t j = 0; j < RING_SLOTS; j++)
                REQUIRE(letters_hold(training.progress.unlocked, ring.pick[j]),
                        "ring letter %d not unlocked (%s)", ring.pick[j], training.progress.unlocked);
        }
    }
    REQUIRE(hero.hp >= 0.0 && hero.hp <= 200.0, "hero hp %g", hero.hp);
    REQUIRE(hero.gauge >= 0 && hero.gauge <= 300, "gauge %d", hero.gauge);
    REQUIRE(hero.swing_count >= 0 && hero.swing_count <= 8, "swing_count %d", hero.swing_count);

    const EnemyGroup& g = current_group;
    REQUIRE(g.member_count >= 1 && g.member_count <= GROUP_MAX_MEMBERS, "member_count %d",
            g.member_count);
    int32_t alive = 0;
    for (int32_t k = 0; k < GROUP_MAX_MEMBERS; k++) {
        const EnemyUnit& m = g.members[k];
        REQUIRE(m.state >= ENEMY_GONE && m.state <= ENEMY_ACTING, "member %d state %d", k, m.state);
        if (k >= g.member_count) REQUIRE(m.state == ENEMY_GONE, "empty slot %d has state %d", k, m.state);
        alive += member_alive(m);
        const LetterRing& r = rings[k];
        REQUIRE(r.state >= RING_OFF && r.state <= RING_TURN, "ring %d state %d", k, r.state);
        if (r.state != RING_OFF) {
            REQUIRE(member_alive(m), "ring %d around member in state %d", k, m.state);
            REQUIRE(m.row == ROW_FRONT, "ring %d around a member of row %d", k, m.row);
            REQUIRE(r.cursor >= 0 && r.cursor < RING_SLOTS, "ring %d cursor %d", k, r.cursor);
        }
    }
    // The idle command screen clears members whose hit points are gone; until then a struck
    // enemy at 0 HP counts as alive, as it still has its ring.
    REQUIRE(alive == s.enemies_alive, "%d members alive but enemies_alive is %d", alive,
            s.enemies_alive);
    // With nobody left the round is won: no other scene may follow the last fall.
    REQUIRE(s.enemies_alive > 0 || s.scene == SCENE_ROUND_CLEAR,
            "no enemy left but the scene is %d", s.scene);
    return true;
}
