// The title screen: the turning letter ring, the hit-effect, mode and stage choices with the
// small keyboard of the stage's letters, and the keys that start a play or open the credits.
#include "menus/title.h"

#include <iterator>

#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/draw.h"
#include "battle/key_layout.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "menus/menu_parts.h"
#include "menus/title_records.h"
#include "platform/platform.h"

int32_t title_stage = 0;
double title_arrow_frame = 0.0;
TitleRing title_ring;

// One stage label for every stage the title can choose.
static_assert(std::size(stage_images) == size_t(STAGE_COUNT));

namespace {

constexpr double RING_SPACING = 0.241660973353061;     // 2*pi/26 radians between letters
constexpr double RING_STEP = 0.007551905417283156;     // 2*pi/832 radians per title frame
constexpr double RING_OFFSET = 120.0;                  // the point (120, 120) turned by the angle

// Left edge and top of each row of the guide's keys; a row down sits half a key further right.
struct GuideRow {
    int32_t left;
    int32_t top;
};
const GuideRow GUIDE_ROWS[KEYBOARD_ROW_COUNT] = {{200, 344}, {212, 368}, {224, 392}};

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
    title_ring.centre_x = SCREEN_W / 2.0;
    title_ring.centre_y = SCREEN_H / 2.0;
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
    int32_t key_y[26];
    int32_t shown[26];           // each position's letter on the player's layout
    layout_letters(shown);
    for (int32_t p = 0; p < LETTER_COUNT; p++) {
        const int32_t r = keyboard_row_of(p);
        const int32_t x = GUIDE_ROWS[r].left + GUIDE_KEY_SIZE * (p - keyboard_rows[r].first);
        gfx_draw(x, GUIDE_ROWS[r].top, key_icons[shown[p]], 1);
        key_x[p] = x;
        key_y[p] = GUIDE_ROWS[r].top;
    }

    // The stage marks its letters, wherever the layout puts them; a stage number out of range
    // marks them all.
    const int32_t stage = title_stage >= 0 && title_stage < STAGE_COUNT ? title_stage + 1 : STAGE_COUNT;
    gfx_blend(1, 128);
    for (int32_t p = 0; p < LETTER_COUNT; p++)
        if (stage_has_letter(stage, shown[p])) gfx_draw(key_x[p], key_y[p], images.t_gauge2, 1);
    gfx_blend(0, 0);
    // The tint goes with the letter the key shows, so it follows the player's layout too.
    for (int32_t p = 0; p < LETTER_COUNT; p++) title_tint_key(key_x[p], key_y[p], shown[p]);
    title_tint_legend();
}

int32_t title_stage_number() {
    return title_stage >= 0 && title_stage < STAGE_COUNT ? title_stage + 1 : 1;
}

void title_prepare_pictures() {
    gfx_prepare(backgrounds[BACKGROUND_TITLE]);
    gfx_prepare(backgrounds[BACKGROUND_CREDITS]);
    prepare_round_background(session.mode, stage_rounds(title_stage_number(), session.mode).first);
}

// Every draw comes before the key it shows is handled, so a choice appears in the next frame.
void title_draw() {
    gfx_draw(0, 0, backgrounds[BACKGROUND_TITLE], 0);
    gfx_draw(centred_x(images.notice), 8, images.notice, 1);

    for (int32_t i = 0; i < LETTER_COUNT; i++)
        gfx_draw(int32_t(title_ring.letter_x[i] - 7.0), int32_t(title_ring.letter_y[i] - 11.0),
                 letter_cells[i], 1);

    gfx_draw(centred_x(images.logo), 135, images.logo, 1);

    gfx_draw(8, 8, effect_toggle_images[effects_on ? 1 : 0], 1);
    gfx_draw(8, height_of(effect_toggle_images[0]) + 7, key_icons[ICON_KEY_E], 1);

    title_keyboard_guide();

    const int32_t w4 = width_of(stage_images[STAGE_COUNT - 1]);
    const int32_t sx = (SCREEN_W - w4) >> 1;
    if (title_stage >= 0 && title_stage < STAGE_COUNT) gfx_draw(sx, 300, stage_images[title_stage], 1);
    draw_blinking_arrows(title_arrow_frame, sx - 32, sx + w4, 301);
    title_draw_bests();

    gfx_draw(602, 32, key_icons[ICON_KEY_C], 1);
    gfx_draw(562, 8, images.credit, 1);

    const int32_t mx = (616 - width_of(images.mode)) >> 1;
    gfx_draw(mx, 205, key_icons[ICON_KEY_M], 1);
    gfx_draw(mx + 24, 200, images.mode, 1);
    const int32_t mode_image = session.mode == MODE_NORMAL ? images.nomal : images.practice;
    gfx_draw(centred_x(mode_image), 235, mode_image, 1);

    gfx_draw(16, 432, key_icons[ICON_KEY_F], 1);
    gfx_draw(48, 432, key_icons[ICON_KEY_J], 1);
    gfx_draw(80, 433, images.select_stage, 1);

    gfx_draw(236, 432, images.start_key, 1);
    gfx_draw(centred_x(images.start) + 48, 425, images.start, 1);
}

// The keys are handled in the order E, M, next stage, previous stage, start, credits.
void title_step() {
    title_ring_rotate();
    blinking_arrows_step(title_arrow_frame);

    if (key_pressed(KEY_E)) {
        play_slot(SE_SLASH);
        effects_on = effects_on == 0 ? 1 : 0;
    }
    if (key_pressed(KEY_M)) {
        play_slot(SE_LIGHTNING);
        session.mode = session.mode == MODE_NORMAL ? MODE_PRACTICE : MODE_NORMAL;
    }
    if (key_pressed(KEY_J) || key_pressed(KEY_RIGHT)) {
        play_slot(SE_SLASH);
        step_wrapped(title_stage, +1, STAGE_COUNT);
    }
    if (key_pressed(KEY_F) || key_pressed(KEY_LEFT)) {
        play_slot(SE_SLASH);
        step_wrapped(title_stage, -1, STAGE_COUNT);
    }
    if (key_pressed(KEY_SPACE) || key_pressed(KEY_RETURN)) {
        play_slot(SE_LIGHTNING);
        scene_change(SCENE_ROUND_SETUP);
        const int32_t first = stage_rounds(title_stage_number(), session.mode).first;
        if (session.mode == MODE_NORMAL)
            session.normal_round = first;
        else
            session.practice_round = first;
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
