// Letters of the on-screen keyboards placed by the player's layout, through kbd_letter_key.
#include "battle/key_layout.h"

#include "battle/stages.h"
#include "platform/platform.h"

namespace {

// Where a key sits, in half key widths so that the half-key shift of each row down stays whole.
bool spot_of(int32_t code, int32_t* x2, int32_t* y) {
    int32_t column = 0;
    if (!keyboard_spot(code, y, &column)) return false;
    *x2 = 2 * column + *y;
    return true;
}

int32_t letter_key_at(int32_t position) { return letter_scan_code(keyboard_letter(position)); }

// The free position nearest the key, or the first free one for a key of unknown place.
int32_t nearest_free(const int32_t shown[26], int32_t code) {
    int32_t kx2 = 0, ky = 0;
    const bool known = spot_of(code, &kx2, &ky);
    int32_t best = -1, best_d = 0;
    for (int32_t p = 0; p < 26; p++) {
        if (shown[p] >= 0) continue;
        if (!known) return p;
        const int32_t y = keyboard_row_of(p), x2 = 2 * (p - keyboard_rows[y].first) + y;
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
            if (shown[p] < 0 && letter_key_at(p) == key_of[l]) {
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
