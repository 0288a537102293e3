// The title screen: the turning letter ring, the hit-effect, mode and stage choices with the
// small keyboard of the stage's letters, and the keys that start a play or open the credits.
#include "menus/title.h"

#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/draw.h"
#include "battle/key_layout.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "menus/menu_parts.h"
#include "menus/title_records.h"
#include "platform/platform.h"

int32_t title_stage = 0;
double title_arrow_frame = 0.0;
TitleRing title_ring;

namespace {

constexpr double RING_SPACING = 0.241660973353061;     // 2*pi/26 radians between letters
constexpr double RING_STEP = 0.007551905417283156;     // 2*pi/832 radians per title frame
constexpr double RING_OFFSET = 120.0;                  // the point (120, 120) turned by the angle

// Keys marked on the guide per stage, as keyboard positions (QWERTY order); the last stage
// marks all 26.
struct StageKeys {
    int32_t count;
    int32_t positions[26];
};
const StageKeys STAGE_KEYS[3] = {
    {9, {0, 1, 2, 10, 11, 12, 19, 20, 21}},   // Q W E  A S D  Z X C
    {8, {6, 7, 8, 9, 16, 17, 18, 25}},        // U I O P  J K L  M
    {9, {3, 4, 5, 13, 14, 15, 22, 23, 24}},   // R T Y  F G H  V B N
};

// First round of each stage in practice mode.
const int32_t PRACTICE_STAGE_START[4] = {0, 11, 22, 35};

// Keyboard rows: first position, left edge and top edge of the row.
struct GuideRow {
    int32_t first;
    int32_t left;
    int32_t top;
};
const GuideRow GUIDE_ROWS[3] = {{0, 200, 344}, {10, 212, 368}, {19, 224, 392}};

// Where the guide shows the letter a stage's QWERTY position names: the stage marks letters,
// wherever the layout puts them.
int32_t marked_position(const int32_t shown[26], int32_t qwerty_position) {
    const int32_t p = layout_position_of(shown, keyboard_letters[qwerty_position]);
    return p < 0 ? qwerty_position : p;
}

int32_t width_of(int32_t image) {
    int32_t w = 0, h = 0;
    gfx_size(image, &w, &h);
    return w;
}

int32_t height_of(int32_t image) {
    int32_t w = 0, h = 0;
    gfx_size(image, &w, &h);
    return h;
}

// Left edge that centres an image of this width on the screen.
int32_t centred_x(int32_t image) { return (SCREEN_W - width_of(image)) >> 1; }

void place_letter(int32_t i) {
    ring_point(title_ring.centre_x, title_ring.centre_y, RING_OFFSET, title_ring.letter_angle[i],
               &title_ring.letter_x[i], &title_ring.letter_y[i]);
}

}  // namespace

void title_ring_init() {
    title_ring.centre_x = 320.0;
    title_ring.centre_y = 240.0;
    double a = 0.0;
    for (int32_t i = 0; i < 26; i++) {
        title_ring.letter_angle[i] = a;
        place_letter(i);
        a += RING_SPACING;
    }
}

void title_ring_rotate() {
    ring_turn(title_ring.centre_x, title_ring.centre_y, RING_OFFSET, RING_STEP, 26,
              title_ring.letter_angle, title_ring.letter_x, title_ring.letter_y);
}

void title_keyboard_guide() {
    int32_t key_x[26];
    int32_t key_row_offset[26];  // 0, 24 or 48 below the first row
    int32_t shown[26];           // each position's letter on the player's layout
    layout_letters(shown);
    for (int32_t r = 0; r < 3; r++) {
        const int32_t end = r < 2 ? GUIDE_ROWS[r + 1].first : 26;
        for (int32_t p = GUIDE_ROWS[r].first; p < end; p++) {
            const int32_t x = GUIDE_ROWS[r].left + 24 * (p - GUIDE_ROWS[r].first);
            gfx_draw(x, GUIDE_ROWS[r].top, key_icons[shown[p]], 1);
            key_x[p] = x;
            key_row_offset[p] = GUIDE_ROWS[r].top - GUIDE_ROWS[0].top;
        }
    }

    gfx_blend(1, 128);
    if (title_stage >= 0 && title_stage < 3) {
        const StageKeys& keys = STAGE_KEYS[title_stage];
        for (int32_t k = 0; k < keys.count; k++) {
            const int32_t p = marked_position(shown, keys.positions[k]);
            gfx_draw(key_x[p], 344 + key_row_offset[p], images.t_gauge2, 1);
        }
    } else {
        for (int32_t p = 0; p < 26; p++) gfx_draw(key_x[p], 344 + key_row_offset[p], images.t_gauge2, 1);
    }
    gfx_blend(0, 0);
    // The tint goes with the letter the key shows, so it follows the player's layout too.
    for (int32_t p = 0; p < 26; p++) title_tint_key(key_x[p], 344 + key_row_offset[p], shown[p]);
    title_tint_legend();
}

void title_prepare_pictures() {
    gfx_prepare(backgrounds[20]);
    gfx_prepare(backgrounds[21]);
    const int32_t stage = title_stage & 3;
    prepare_round_background(session.mode, session.mode == MODE_NORMAL
                                               ? 5 * stage
                                               : PRACTICE_STAGE_START[stage]);
}

// Every draw comes before the key it shows is handled, so a choice appears in the next frame;
// the keys are handled in the order E, M, next stage, previous stage, start, credits.
void title_screen() {
    gfx_draw(0, 0, backgrounds[20], 0);
    gfx_draw(centred_x(images.notice), 8, images.notice, 1);

    for (int32_t i = 0; i < 26; i++)
        gfx_draw(int32_t(title_ring.letter_x[i] - 7.0), int32_t(title_ring.letter_y[i] - 11.0),
                 letter_cells[i], 1);
    title_ring_rotate();

    gfx_draw(centred_x(images.logo), 135, images.logo, 1);

    gfx_draw(8, 8, effect_toggle_images[effects_on ? 1 : 0], 1);
    gfx_draw(8, height_of(effect_toggle_images[0]) + 7, key_icons[ICON_KEY_E], 1);
    if (key_pressed(KEY_E)) {
        play_slot(SE_SLASH);
        effects_on = effects_on == 0 ? 1 : 0;
    }

    title_keyboard_guide();

    const int32_t w4 = width_of(stage_images[3]);
    const int32_t sx = (SCREEN_W - w4) >> 1;
    if (title_stage >= 0 && title_stage < 4) gfx_draw(sx, 300, stage_images[title_stage], 1);
    draw_blinking_arrows(title_arrow_frame, sx - 32, sx + w4, 301);
    blinking_arrows_step(title_arrow_frame);
    title_draw_bests();

    gfx_draw(602, 32, key_icons[ICON_KEY_C], 1);
    gfx_draw(562, 8, images.credit, 1);

    const int32_t mx = (616 - width_of(images.mode)) >> 1;
    gfx_draw(mx, 205, key_icons[ICON_KEY_M], 1);
    gfx_draw(mx + 24, 200, images.mode, 1);
    const int32_t mode_image = session.mode == MODE_NORMAL ? images.nomal : images.practice;
    gfx_draw(centred_x(mode_image), 235, mode_image, 1);
    if (key_pressed(KEY_M)) {
        play_slot(SE_LIGHTNING);
        session.mode = session.mode == MODE_NORMAL ? MODE_PRACTICE : MODE_NORMAL;
    }

    gfx_draw(16, 432, key_icons[ICON_KEY_F], 1);
    gfx_draw(48, 432, key_icons[ICON_KEY_J], 1);
    gfx_draw(80, 433, images.select_stage, 1);
    if (key_pressed(KEY_J) || key_pressed(KEY_RIGHT)) {
        play_slot(SE_SLASH);
        step_wrapped(title_stage, +1, 4);
    }
    if (key_pressed(KEY_F) || key_pressed(KEY_LEFT)) {
        play_slot(SE_SLASH);
        step_wrapped(title_stage, -1, 4);
    }

    gfx_draw(236, 432, images.start_key, 1);
    gfx_draw(centred_x(images.start) + 48, 425, images.start, 1);
    if (key_pressed(KEY_SPACE) || key_pressed(KEY_RETURN)) {
        play_slot(SE_LIGHTNING);
        scene_change(SCENE_ROUND_SETUP);
        if (session.mode == MODE_NORMAL)
            session.normal_round = 5 * title_stage;
        else
            session.practice_round = PRACTICE_STAGE_START[title_stage & 3];
        session.round_number = 0;
        session.retry_count = 0;
    }

    if (key_pressed(KEY_C)) {
        play_slot(SE_LIGHTNING);
        scene_change(SCENE_CREDITS);
    }
    // After the keys, so a stage or mode chosen in this frame is asked for at once.
    title_prepare_pictures();
}
