// The four stages and the keyboard they are typed on, each one table: the letters a stage's rings
// draw, its rounds in both modes, and where the on-screen keyboards place every letter key.
#pragma once
#include <cstdint>

#include "battle/state.h"
#include "enemies/stage_table.h"

constexpr int32_t LETTER_COUNT = 26;
constexpr int32_t KEYBOARD_ROW_COUNT = 3;

enum Finger : int32_t {
    FINGER_LEFT_PINKY = 0,
    FINGER_LEFT_RING,
    FINGER_LEFT_MIDDLE,
    FINGER_LEFT_INDEX,
    FINGER_RIGHT_INDEX,
    FINGER_RIGHT_MIDDLE,
    FINGER_RIGHT_RING,
    FINGER_RIGHT_PINKY,
};

// One letter key in the order the on-screen keyboards draw them, Q..P, A..L, Z..M (its
// position): the letter a US-QWERTY keyboard prints there, the finger that types it, and whether
// it is a home key with the bump the fingers rest on.
struct KeyboardKey {
    char letter;
    Finger finger;
    bool home_mark;
};
extern const KeyboardKey keyboard_keys[LETTER_COUNT];

// The keyboard's rows, top first: the position of the first key and the number of keys. Each
// row down sits half a key further right.
struct KeyboardRow {
    int32_t first;
    int32_t count;
};
inline constexpr KeyboardRow keyboard_rows[KEYBOARD_ROW_COUNT] = {{0, 10}, {10, 9}, {19, 7}};

// The stage (1..4) by number; stage 1 for a number out of range.
const Stage& stage_of(int32_t stage);
// The stage (1..4) a round index of the mode belongs to.
int32_t stage_of_round(GameMode mode, int32_t round);
// The rounds of a stage (1..4) in the mode.
StageRounds stage_rounds(int32_t stage, GameMode mode);
// True when a round index of the mode is the first of a stage, or one past the last round.
bool round_starts_stage(GameMode mode, int32_t round);
// Letters in a stage's table (1..4).
int32_t stage_letter_count(int32_t stage);
// The letter (0..25) at a pick of a stage's table; 0 for a pick out of range.
int32_t stage_letter(int32_t stage, int32_t pick);
// Whether a stage's rings draw the letter (0..25).
bool stage_has_letter(int32_t stage, int32_t letter);

// The letter (0..25) printed on a US-QWERTY keyboard at a position (0..25), and the row of one.
int32_t keyboard_letter(int32_t position);
int32_t keyboard_row_of(int32_t position);
// Where a key sits, by its scan code: its row (-1 for the digits, 0 for Q's row) and column
// (counted from the row's first letter key); false for a key of unknown place.
bool keyboard_spot(int32_t scan_code, int32_t* row, int32_t* column);

// Scan code of letter 0..25 on its US-QWERTY key; 0 out of range.
int32_t letter_scan_code(int32_t letter);
