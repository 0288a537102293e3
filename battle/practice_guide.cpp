// Guidance on the practice keyboard: the finger-zone tint, the home-row marks, the veil over the
// other keys and the marker drawn around the key to type.
#include "battle/practice_guide.h"

#include "assets/images.h"
#include "battle/draw.h"
#include "battle/rings.h"
#include "platform/platform.h"

namespace {

struct FingerTint {
    int32_t r, g, b;
};
// One hue per finger, the same on both hands, so a finger's keys read as one zone.
constexpr FingerTint FINGER_TINTS[8] = {
    {204, 121, 167}, {86, 180, 233}, {0, 158, 115}, {230, 120, 0},
    {230, 120, 0},   {0, 158, 115},  {86, 180, 233}, {204, 121, 167},
};
constexpr int32_t CAP_INSET = 3;       // the cap's face inside its KEY_SIZE square
constexpr int32_t VEIL_ALPHA = 96;     // darkens the other keys so the ring letters stand out
constexpr int32_t TINT_ALPHA = 64;

void fill(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour) {
    gfx_rect(x, y, x + w, y + h, colour, 1);
}

// Two bumps on F and J, as on a real keyboard, so the hands find their home row.
void draw_home_mark(int32_t x, int32_t y) {
    const int32_t left = x + KEY_SIZE / 2 - 10, top = y + KEY_SIZE - 14;
    fill(left - 1, top - 1, 22, 6, gfx_colour(20, 20, 28));
    fill(left, top, 20, 4, gfx_colour(255, 255, 255));
}

}  // namespace

Finger finger_of_key(int32_t key) {
    if (key < 0 || key >= 26) return FINGER_LEFT_INDEX;
    return keyboard_keys[key].finger;
}

void draw_practice_guide(int32_t guide_key) {
    const bool guided = guide_key >= 0 && guide_key < 26;
    const Finger finger = finger_of_key(guide_key);
    const FingerTint tint = FINGER_TINTS[finger];
    for (int32_t key = 0; key < 26; key++) {
        if (key == guide_key) continue;
        int32_t x = 0, y = 0;
        practice_key_origin(key, &x, &y);
        const int32_t face = KEY_SIZE - 2 * CAP_INSET;
        if (guided && keyboard_keys[key].finger == finger) {
            gfx_blend(1, TINT_ALPHA);
            fill(x + CAP_INSET, y + CAP_INSET, face, face, gfx_colour(tint.r, tint.g, tint.b));
        } else {
            gfx_blend(1, VEIL_ALPHA);
            fill(x + CAP_INSET, y + CAP_INSET, face, face, gfx_colour(0, 0, 0));
        }
    }
    gfx_blend(0, 0);
    for (int32_t key = 0; key < 26; key++) {
        if (!keyboard_keys[key].home_mark) continue;
        int32_t x = 0, y = 0;
        practice_key_origin(key, &x, &y);
        draw_home_mark(x, y);
    }
}

void draw_practice_key_marker() {
    const int32_t key = practice_key_of_letter(guide_letter);
    if (key < 0) return;
    int32_t x = 0, y = 0;
    practice_key_origin(key, &x, &y);
    // A bright frame between two dark lines reads on light caps, dark sprites and the sky alike.
    const uint32_t dark = gfx_colour(16, 16, 24);
    const uint32_t bright = gfx_colour(255, 236, 64);
    gfx_rect(x - 5, y - 5, x + KEY_SIZE + 5, y + KEY_SIZE + 5, dark, 0);
    for (int32_t i = 1; i <= 4; i++)
        gfx_rect(x - 5 + i, y - 5 + i, x + KEY_SIZE + 5 - i, y + KEY_SIZE + 5 - i, bright, 0);
    gfx_rect(x, y, x + KEY_SIZE, y + KEY_SIZE, dark, 0);
    // A tab on the frame's top edge shows the letter's own key, which a sprite may cover below.
    const int32_t tab_x = x + KEY_SIZE / 2 - 16, tab_y = y - 18;
    fill(tab_x - 1, tab_y - 1, 34, 32, dark);
    fill(tab_x, tab_y, 32, 30, bright);
    gfx_draw(tab_x + 4, tab_y + 3, key_icons[guide_letter], 1);
}
