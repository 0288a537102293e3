// The letter rings around front-row enemies and the typing judgement.
#pragma once
#include <cstdint>

enum RingState : int32_t { RING_OFF = 0, RING_WAIT = 1, RING_TURN = 2 };

constexpr int32_t RING_COUNT = 5;
constexpr int32_t RING_SLOTS = 8;

struct LetterRing {
    double centre_x, centre_y;
    int32_t pick[RING_SLOTS];   // index drawn into the stage's letters
    int32_t key[RING_SLOTS];    // scan code to press for each slot
    int32_t cursor;             // 0..7; the target is slot cursor_slot[cursor]
    int32_t turn_frames;        // 0..2
    RingState state;
    double slot_x[RING_SLOTS], slot_y[RING_SLOTS];
    double slot_angle[RING_SLOTS];  // radians
    int32_t image[RING_SLOTS];
};

extern LetterRing rings[RING_COUNT];
extern const int32_t cursor_slot[RING_SLOTS];

// The letter the practice keyboard highlights (0 = A .. 25 = Z).
extern int32_t guide_letter;

// The point (reach, reach) turned by `angle` about (cx, cy): where a ring places each letter,
// in the battle and on the title alike.
void ring_point(double cx, double cy, double reach, double angle, double* x, double* y);
// Turns `count` letters of a ring back by `step` radians each and places them again.
void ring_turn(double cx, double cy, double reach, double step, int32_t count, double* angles,
               double* xs, double* ys);

void ring_setup(int32_t k, double cx, double cy);
void rings_setup_front();
void rings_all_off();
void rings_draw();
void rings_judge_keys();
void rings_turn_step();
void enemy_struck(int32_t k);

struct EnemyUnit;
// What one strike takes from the member: the hero's whole attack with the skill, otherwise his
// attack less the member's defence, or nothing when the defence is as strong. The strikes, the
// hit pips and the simulator's player all count by it.
double strike_damage(const EnemyUnit& m, int32_t skill);

// The letter (0..25) of the slot a ring is waiting for; what the player sees as the target.
int32_t ring_target_letter(int32_t k);
