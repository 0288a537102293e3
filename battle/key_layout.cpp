// Letters of the on-screen keyboards placed by the player's layout, through kbd_letter_key.
#include "battle/key_layout.h"

#include "battle/draw.h"
#include "platform/platform.h"

const int32_t US_LETTER_KEYS[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

namespace {

// Where a key sits on the keyboard, in key widths: row 0 is Q's row, columns count from Q, A
// and Z; a row down shifts half a key right, as on a real keyboard.
struct KeySpot {
    int32_t code;
    int32_t row, column;
};
const KeySpot OTHER_KEYS[] = {
    {0x02, -1, 0},  {0x03, -1, 1},  {0x04, -1, 2},  {0x05, -1, 3},  {0x06, -1, 4},
    {0x07, -1, 5},  {0x08, -1, 6},  {0x09, -1, 7},  {0x0A, -1, 8},  {0x0B, -1, 9},
    {0x0C, -1, 10}, {0x0D, -1, 11}, {0x1A, 0, 10},  {0x1B, 0, 11},  {0x27, 1, 9},
    {0x28, 1, 10},  {0x2B, 1, 11},  {0x29, -1, -1}, {0x56, 2, -1},  {0x33, 2, 7},
    {0x34, 2, 8},   {0x35, 2, 9},
};

constexpr int32_t ROW_START[3] = {0, 10, 19};

int32_t row_of(int32_t position) { return position < 10 ? 0 : position < 19 ? 1 : 2; }

// The spot of a key, in half key widths so that the row shift stays whole; false if unknown.
bool spot_of(int32_t code, int32_t* x2, int32_t* y) {
    for (int32_t p = 0; p < 26; p++)
        if (US_LETTER_KEYS[keyboard_letters[p]] == code) {
            *y = row_of(p);
            *x2 = 2 * (p - ROW_START[*y]) + *y;
            return true;
        }
    for (const KeySpot& k : OTHER_KEYS)
        if (k.code == code) {
            *y = k.row;
            *x2 = 2 * k.column + k.row;
            return true;
        }
    return false;
}

// The free position nearest the key, or the first free one for a key of unknown place.
int32_t nearest_free(const int32_t shown[26], int32_t code) {
    int32_t kx2 = 0, ky = 0;
    const bool known = spot_of(code, &kx2, &ky);
    int32_t best = -1, best_d = 0;
    for (int32_t p = 0; p < 26; p++) {
        if (shown[p] >= 0) continue;
        if (!known) return p;
        const int32_t y = row_of(p), x2 = 2 * (p - ROW_START[y]) + y;
        const int32_t d = (x2 - kx2) * (x2 - kx2) + 4 * (y - ky) * (y - ky);
        if (best < 0 || d < best_d) {
            best = p;
            best_d = d;
        }
    }
    return best;
}

}  // namespace

void layout_letters(int32_t shown[26]) {
    int32_t key_of[26];
    for (int32_t l = 0; l < 26; l++) key_of[l] = kbd_letter_key(l);
    for (int32_t p = 0; p < 26; p++) shown[p] = -1;
    bool placed[26] = {};
    for (int32_t l = 0; l < 26; l++)
        for (int32_t p = 0; p < 26; p++)
            if (shown[p] < 0 && US_LETTER_KEYS[keyboard_letters[p]] == key_of[l]) {
                shown[p] = l;
                placed[l] = true;
                break;
            }
    for (int32_t l = 0; l < 26; l++)
        if (!placed[l]) shown[nearest_free(shown, key_of[l])] = l;
}

int32_t layout_position_of(const int32_t shown[26], int32_t letter) {
    for (int32_t p = 0; p < 26; p++)
        if (shown[p] == letter) return p;
    return -1;
}
