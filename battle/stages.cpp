// The stage table's look-ups, the keyboard's letter keys with their fingers, and the places of
// the other keys a layout may move a letter to.
#include "battle/stages.h"

#include "enemies/enemy.h"
#include "platform/letter_keys.h"

namespace {

constexpr int32_t text_length(const char* s) {
    int32_t n = 0;
    while (s[n] != '\0') n++;
    return n;
}

// The last stage draws every letter.
static_assert(text_length(stages[STAGE_COUNT - 1].letters) == LETTER_COUNT);

// Every stage draws capital letters, each once, so a pick always names a letter cell.
constexpr bool letters_are_distinct_capitals(const char* s) {
    bool seen[LETTER_COUNT] = {};
    for (; *s != '\0'; s++) {
        if (*s < 'A' || *s > 'Z' || seen[*s - 'A']) return false;
        seen[*s - 'A'] = true;
    }
    return true;
}
constexpr bool stage_letters_valid() {
    for (const Stage& s : stages)
        if (text_length(s.letters) == 0 || !letters_are_distinct_capitals(s.letters)) return false;
    return true;
}
static_assert(stage_letters_valid());

constexpr bool rows_follow_on() {
    int32_t next = 0;
    for (const KeyboardRow& r : keyboard_rows) {
        if (r.first != next) return false;
        next += r.count;
    }
    return next == LETTER_COUNT;
}
static_assert(rows_follow_on());

// Keys beyond the letters, where a layout may put a letter (M on AZERTY's semicolon key), in key
// widths: row -1 is the digits, columns count from Q, A and Z.
struct KeySpot {
    int32_t scan_code;
    int32_t row, column;
};
const KeySpot OTHER_KEYS[] = {
    {0x02, -1, 0},  {0x03, -1, 1},  {0x04, -1, 2},  {0x05, -1, 3},  {0x06, -1, 4},
    {0x07, -1, 5},  {0x08, -1, 6},  {0x09, -1, 7},  {0x0A, -1, 8},  {0x0B, -1, 9},
    {0x0C, -1, 10}, {0x0D, -1, 11}, {0x1A, 0, 10},  {0x1B, 0, 11},  {0x27, 1, 9},
    {0x28, 1, 10},  {0x2B, 1, 11},  {0x29, -1, -1}, {0x56, 2, -1},  {0x33, 2, 7},
    {0x34, 2, 8},   {0x35, 2, 9},
};

}  // namespace

// Each hand's index finger also takes the column next to its home key (T G B and Y H N).
const KeyboardKey keyboard_keys[LETTER_COUNT] = {
    {'Q', FINGER_LEFT_PINKY, false},   {'W', FINGER_LEFT_RING, false},
    {'E', FINGER_LEFT_MIDDLE, false},  {'R', FINGER_LEFT_INDEX, false},
    {'T', FINGER_LEFT_INDEX, false},   {'Y', FINGER_RIGHT_INDEX, false},
    {'U', FINGER_RIGHT_INDEX, false},  {'I', FINGER_RIGHT_MIDDLE, false},
    {'O', FINGER_RIGHT_RING, false},   {'P', FINGER_RIGHT_PINKY, false},
    {'A', FINGER_LEFT_PINKY, false},   {'S', FINGER_LEFT_RING, false},
    {'D', FINGER_LEFT_MIDDLE, false},  {'F', FINGER_LEFT_INDEX, true},
    {'G', FINGER_LEFT_INDEX, false},   {'H', FINGER_RIGHT_INDEX, false},
    {'J', FINGER_RIGHT_INDEX, true},   {'K', FINGER_RIGHT_MIDDLE, false},
    {'L', FINGER_RIGHT_RING, false},   {'Z', FINGER_LEFT_PINKY, false},
    {'X', FINGER_LEFT_RING, false},    {'C', FINGER_LEFT_MIDDLE, false},
    {'V', FINGER_LEFT_INDEX, false},   {'B', FINGER_LEFT_INDEX, false},
    {'N', FINGER_RIGHT_INDEX, false},  {'M', FINGER_RIGHT_INDEX, false},
};

const Stage& stage_of(int32_t stage) {
    if (stage < 1 || stage > STAGE_COUNT) stage = 1;  // the round flow keeps the indices in range
    return stages[stage - 1];
}

int32_t stage_of_round(GameMode mode, int32_t round) {
    return stage_of_mode_round(mode == MODE_NORMAL ? &Stage::normal : &Stage::practice, round);
}

StageRounds stage_rounds(int32_t stage, GameMode mode) {
    const Stage& s = stage_of(stage);
    return mode == MODE_NORMAL ? s.normal : s.practice;
}

bool round_starts_stage(GameMode mode, int32_t round) {
    for (int32_t s = 1; s <= STAGE_COUNT; s++)
        if (round == stage_rounds(s, mode).first) return true;
    const StageRounds last = stage_rounds(STAGE_COUNT, mode);
    return round == last.first + last.count;
}

int32_t stage_letter_count(int32_t stage) { return text_length(stage_of(stage).letters); }

int32_t stage_letter(int32_t stage, int32_t pick) {
    if (pick < 0 || pick >= stage_letter_count(stage)) return 0;
    return stage_of(stage).letters[pick] - 'A';
}

bool stage_has_letter(int32_t stage, int32_t letter) {
    for (const char* c = stage_of(stage).letters; *c != '\0'; c++)
        if (*c - 'A' == letter) return true;
    return false;
}

int32_t keyboard_letter(int32_t position) {
    if (position < 0 || position >= LETTER_COUNT) return 0;
    return keyboard_keys[position].letter - 'A';
}

int32_t keyboard_row_of(int32_t position) {
    int32_t row = 0;
    for (int32_t r = 1; r < KEYBOARD_ROW_COUNT; r++)
        if (position >= keyboard_rows[r].first) row = r;
    return row;
}

bool keyboard_spot(int32_t scan_code, int32_t* row, int32_t* column) {
    for (int32_t p = 0; p < LETTER_COUNT; p++)
        if (letter_scan_code(keyboard_letter(p)) == scan_code) {
            *row = keyboard_row_of(p);
            *column = p - keyboard_rows[*row].first;
            return true;
        }
    for (const KeySpot& k : OTHER_KEYS)
        if (k.scan_code == scan_code) {
            *row = k.row;
            *column = k.column;
            return true;
        }
    return false;
}

int32_t letter_scan_code(int32_t letter) {
    if (letter < 0 || letter >= LETTER_COUNT) return 0;
    return US_LETTER_SCAN_CODES[letter];
}
