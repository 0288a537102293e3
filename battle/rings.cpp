// The letter rings around the front-row enemies: set-up from the stage's letters, drawing, the
// typing judgement with everything a strike does, and the 45-degree turn after each strike.
#include "battle/rings.h"

#include <cmath>

#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/effects.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/platform.h"

LetterRing rings[RING_COUNT];
const int32_t cursor_slot[RING_SLOTS] = {3, 4, 5, 6, 7, 0, 1, 2};
int32_t guide_letter = 0;

namespace {

constexpr double QUARTER_PI = 0.7853981633974483;   // set-up spacing of the slots, 45 degrees
constexpr double TURN_STEP = 0.2617993877991494;    // one turning step, 15 degrees
constexpr double SLOT_REACH = 32.0;                 // slot offset (32, 32) before turning
constexpr int32_t TURN_STEPS = 3;
constexpr int32_t LETTER_HALF_W = 7;                // letters are 14 by 22
constexpr int32_t LETTER_HALF_H = 11;
constexpr int32_t PLAIN_LOOK = 26;                  // second row of the letter sheet
constexpr int32_t GAUGE_MAX = 300;
constexpr int32_t SWING_COUNT = 8;

int32_t letter_of_pick(int32_t pick) { return stage_letter(current_stage(), pick); }

// Picks a fresh letter at random for slot j: pick, key and the plain look. Returns the letter.
int32_t pick_letter(LetterRing& ring, int32_t j) {
    const int32_t stage = current_stage();
    const int32_t pick = rand_upto(stage_letter_count(stage) - 1);
    const int32_t letter = stage_letter(stage, pick);
    ring.pick[j] = pick;
    ring.key[j] = letter_scan_code(letter);
    ring.image[j] = letter_cells[PLAIN_LOOK + letter];
    return letter;
}

void place_slot(LetterRing& ring, int32_t j) {
    ring_point(ring.centre_x, ring.centre_y, SLOT_REACH, ring.slot_angle[j], &ring.slot_x[j],
               &ring.slot_y[j]);
}

// Everything a strike on member k does, in its order; the ring's own bookkeeping follows.
void strike(int32_t k) {
    hero.gauge += stage_of(current_stage()).gauge_per_strike;
    if (hero.gauge > GAUGE_MAX) hero.gauge = GAUGE_MAX;

    if (hero.swing_count > SWING_COUNT - 1) hero.swing_count = 0;
    hero.anim = HeroAnim(HERO_SWING1 + hero.swing_count);
    hero.swing_pending = 1;
    hero.swing_count += 1;

    enemy_struck(k);

    EnemyUnit& m = current_group.members[k];
    int32_t sound;
    if (skill_mode == 1) {
        if (effects_on != 0) effect_spawn(m.x, m.y, EFFECT_HERO_SKILL);
        sound = SE_LIGHTNING;
    } else {
        if (effects_on != 0) effect_spawn(m.x, m.y, EFFECT_HERO_NORMAL);
        sound = SE_SLASH;
    }
    m.hp -= strike_damage(m, skill_mode);
    play_slot(sound);
}

}  // namespace

void ring_point(double cx, double cy, double reach, double angle, double* x, double* y) {
    *x = cx + reach * std::cos(angle) - reach * std::sin(angle);
    *y = cy + reach * std::sin(angle) + reach * std::cos(angle);
}

void ring_turn(double cx, double cy, double reach, double step, int32_t count, double* angles,
               double* xs, double* ys) {
    for (int32_t i = 0; i < count; i++) {
        angles[i] -= step;  // never wrapped
        ring_point(cx, cy, reach, angles[i], &xs[i], &ys[i]);
    }
}

void ring_setup(int32_t k, double cx, double cy) {
    if (k < 0 || k >= RING_COUNT) return;
    LetterRing& ring = rings[k];
    ring.centre_x = cx;
    ring.centre_y = cy;
    for (int32_t j = 0; j < RING_SLOTS; j++) {
        const int32_t letter = pick_letter(ring, j);
        if (j == cursor_slot[0]) {
            ring.image[j] = letter_cells[letter];
            guide_letter = letter;
        }
        ring.slot_angle[j] = j * QUARTER_PI;
        place_slot(ring, j);
    }
    ring.cursor = 0;
    ring.turn_frames = 0;
    ring.state = RING_WAIT;
}

void rings_setup_front() {
    for (const EnemyUnit& m : current_group.members) {
        if (m.state == ENEMY_GONE || m.state == ENEMY_DYING || m.row != ROW_FRONT) continue;
        ring_setup(m.slot, trunc_i32(m.x), trunc_i32(m.y));
    }
}

void rings_all_off() {
    for (LetterRing& ring : rings) ring.state = RING_OFF;
}

void rings_draw() {
    for (const LetterRing& ring : rings) {
        if (ring.state == RING_OFF) continue;
        for (int32_t j = 0; j < RING_SLOTS; j++)
            gfx_draw(trunc_i32(ring.slot_x[j] - LETTER_HALF_W) - session.scroll_x,
                     trunc_i32(ring.slot_y[j] - LETTER_HALF_H), ring.image[j], 1);
    }
}

void rings_judge_keys() {
    for (int32_t k = 0; k < RING_COUNT; k++) {
        LetterRing& ring = rings[k];
        if (ring.state != RING_WAIT) continue;
        const int32_t s = cursor_slot[ring.cursor];
        // Only the first frame of a press strikes; a key held through the turn is spent.
        if (key_table.hold[ring.key[s] & 255] != 1) continue;
        strike(k);
        ring.cursor = (ring.cursor + 1) % RING_SLOTS;
        pick_letter(ring, s);
        ring.state = RING_TURN;
    }
}

void rings_turn_step() {
    for (int32_t k = 0; k < RING_COUNT; k++) {
        LetterRing& ring = rings[k];
        if (ring.state != RING_TURN) continue;
        ring_turn(ring.centre_x, ring.centre_y, SLOT_REACH, TURN_STEP, RING_SLOTS, ring.slot_angle,
                  ring.slot_x, ring.slot_y);
        ring.turn_frames += 1;
        if (ring.turn_frames > TURN_STEPS - 1) {
            ring.turn_frames = 0;
            ring.state = RING_WAIT;
            const int32_t letter = letter_of_pick(ring.pick[cursor_slot[ring.cursor]]);
            ring.image[cursor_slot[ring.cursor]] = letter_cells[letter];
            // The practice keyboard follows ring 0, the only ring a practice round has.
            if (k == 0) guide_letter = letter;
        }
    }
}

double strike_damage(const EnemyUnit& m, int32_t skill) {
    if (skill == 1) return hero.attack;  // the skill ignores defence
    return hero.attack > m.defence ? hero.attack - m.defence : 0.0;
}

void enemy_struck(int32_t k) {
    if (k < 0 || k >= GROUP_MAX_MEMBERS) return;
    EnemyUnit& m = current_group.members[k];
    m.state = ENEMY_STRUCK;
    // Idle slots all start together; running ones go on, so a strike never restarts a shake.
    for (int32_t j = 0; j < REACT_SLOTS; j++) {
        if (m.react_active[j] != 0) continue;
        m.react_active[j] = 1;
        m.react_angle[j] = 0.0;
    }
}

int32_t ring_target_letter(int32_t k) {
    if (k < 0 || k >= RING_COUNT) return 0;
    const LetterRing& ring = rings[k];
    return letter_of_pick(ring.pick[cursor_slot[ring.cursor]]);
}
