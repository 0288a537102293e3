// The enemies' side of the battle: their turn of lunges and hits on the hero, the shake of a
// struck enemy, and the fall that clears the round or brings the back row forward.
#include "battle/enemy_turn.h"

#include <cmath>

#include "assets/sounds.h"
#include "battle/effects.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/platform.h"

BurstFrame bursts_drawn;

namespace {

constexpr double LUNGE_STEP = 0.3490658503988659;   // 20 degrees a frame
constexpr double LUNGE_REACH = 9.0;                  // pixels per unit of cos
constexpr int32_t LUNGE_HIT_STEP = 4;
constexpr int32_t LUNGE_STEPS = 8;
constexpr double SHAKE_STEP = 0.6981317007977318;   // 40 degrees a frame
constexpr int32_t SHAKE_FRAMES = 18;
constexpr double SHAKE_NORMAL = 1.2;
constexpr double SHAKE_SKILL = 1.6;
constexpr int32_t HURT_DRAW = 1000;                  // hurt pose and cry: rand_upto(1000) vs 500
constexpr int32_t HURT_SPLIT = 500;

// The member after m acts next; after member 4 the turn is over.
void next_member() {
    session.turn_index += 1;
    if (session.turn_index == GROUP_MAX_MEMBERS) {
        session.turn_index = 0;
        scene_change(SCENE_EFFECT_WAIT);
    }
}

// The hit at the lunge's deepest point. Returns false when the hero falls and the turn stops.
bool enemy_hit(EnemyUnit& m, const AttackKind& kind) {
    snd_play(m.attack_sound, 1, 1);
    // The hero's hit shows whatever the title's effect switch says.
    effect_spawn(trunc_i32(hero.x), trunc_i32(hero.y), kind.effect);
    hero.hp -= enemy_hit_damage(m);
    if (hero.hp <= 0) {
        hero.hp = 0;
        play_slot(CV_FALL);
        hero.anim = HERO_DOWN;
        scene_change(SCENE_DEFEAT);
        return false;
    }
    hero.anim = rand_upto(HURT_DRAW) >= HURT_SPLIT ? HERO_HURT2 : HERO_HURT1;
    play_slot(rand_upto(HURT_DRAW) < HURT_SPLIT ? CV_GRUNT : CV_CRY);
    return true;
}

}  // namespace

void enemy_turn_step() {
    const int32_t index = session.turn_index;
    if (index < 0 || index >= GROUP_MAX_MEMBERS) {
        session.turn_index = 0;
        scene_change(SCENE_EFFECT_WAIT);
        return;
    }
    EnemyUnit& m = current_group.members[index];
    // A felled enemy whose burst was cut short by the end of the attack phase leaves now.
    if (m.hp == 0) m.state = ENEMY_GONE;
    if (m.state != ENEMY_GONE) {
        m.state = ENEMY_ACTING;
        enemy_act_step(index);
    } else {
        next_member();
    }
}

void enemy_act_step(int32_t index) {
    if (index < 0 || index >= GROUP_MAX_MEMBERS) return;
    EnemyUnit& m = current_group.members[index];
    if (m.state != ENEMY_ACTING) return;

    // Slot 0 of the reaction arrays carries the lunge: phase, step and offset.
    m.react_angle[0] += LUNGE_STEP;
    m.react_count[0] += 1;
    const int32_t step = m.react_count[0];
    m.react_offset[0] -= LUNGE_REACH * std::cos(m.react_angle[0]);
    m.slide = m.react_offset[0];

    // An attack of no known kind cannot come from checked enemy data; should one appear, the
    // enemy still lunges for its eight frames but its hit does nothing at all: no sound, no
    // damage, no effect, no hurt pose and no random draws.
    const AttackKind* kind = attack_kind_of(m.attack_type);
    if (step == LUNGE_HIT_STEP && kind) {
        if (!enemy_hit(m, *kind)) return;  // the hero fell: m stays mid-lunge, nobody else acts
    }
    if (step == LUNGE_STEPS) {
        m.state = ENEMY_READY;
        m.react_angle[0] = 0.0;
        m.react_count[0] = 0;
        m.react_offset[0] = 0.0;  // back at 0 after the eight steps; drop the rounding residue
        m.slide = 0.0;
        next_member();
    }
}

double enemy_hit_damage(const EnemyUnit& m) {
    const AttackKind* kind = attack_kind_of(m.attack_type);
    if (!kind) return 0.0;
    const double strength = kind->magic ? m.magic_attack : m.attack;
    const double guard = kind->magic ? hero.magic_defence : hero.defence;
    return strength > guard ? strength - guard : 0.0;
}

void enemies_react_step() {
    const double size = skill_mode == 1 ? SHAKE_SKILL : SHAKE_NORMAL;
    for (int32_t k = 0; k < GROUP_MAX_MEMBERS; k++) {
        EnemyUnit& m = current_group.members[k];
        m.slide = 0.0;
        // The slots run in step (a strike starts every idle one), so the shake is 32 times
        // one slot's swing.
        for (int32_t j = 0; j < REACT_SLOTS; j++) {
            if (m.state != ENEMY_STRUCK || m.react_active[j] != 1) continue;
            m.react_angle[j] += SHAKE_STEP;
            m.react_count[j] += 1;
            if (m.react_count[j] == SHAKE_FRAMES) {
                m.react_offset[j] = 0.0;
                m.react_angle[j] = 0.0;
                m.react_count[j] = 0;
                m.react_active[j] = 0;
                if (m.hp <= 0) enemy_fall(k);
            } else {
                m.react_offset[j] += size * std::cos(m.react_angle[j]);
                m.slide += m.react_offset[j];
            }
        }
    }
}

void enemy_fall(int32_t k) {
    if (k < 0 || k >= GROUP_MAX_MEMBERS) return;
    EnemyUnit& m = current_group.members[k];
    session.enemies_alive -= 1;
    m.hp = 0;
    rings[k].state = RING_OFF;
    m.state = ENEMY_DYING;
    if (session.enemies_alive == 0) scene_change(SCENE_ROUND_CLEAR);
    session.front_alive -= 1;
    // The back row comes forward once: front_alive then stays above the enemies left.
    if (session.front_alive == 0 && session.enemies_alive > 0) {
        for (EnemyUnit& member : current_group.members) member.row = ROW_FRONT;
        session.front_alive = GROUP_MAX_MEMBERS;
        hero.anim = HERO_RUN;
    }
}

void enemy_bursts_step() {
    BurstFrame& bursts = bursts_drawn;
    bursts = BurstFrame{};
    for (int32_t k = 0; k < GROUP_MAX_MEMBERS; k++) {
        EnemyUnit& m = current_group.members[k];
        if (m.state != ENEMY_DYING) continue;
        const int32_t n = trunc_i32(m.burst_t);
        if (n >= BURST_COPIES) {
            m.burst_copies = BURST_COPIES;
        } else {
            if (n % 2 == 0) play_slot(SE_BURST);
            m.burst_copies = m.burst_t;
        }
        bursts.shown[k] = n >= 1;  // nothing is drawn in the first frame
        if (bursts.shown[k]) {
            const int32_t copies = trunc_i32(m.burst_copies);
            for (int32_t i = 0; i < copies && i < BURST_COPIES; i++)
                m.burst_offset[i] += 3.3 * m.burst_t + 3.3;
        }
        m.burst_t += 1.0;
        if (m.burst_t >= 60.0) m.state = ENEMY_GONE;
    }
}
