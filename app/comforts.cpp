// Master volume and mute, pause in battle, the full-screen toggle, showing the frame rate, their
// on-screen signs, and when their settings are written.
#include "app/comforts.h"

#include "app/app.h"
#include "app/scenes.h"
#include "battle/keys.h"
#include "app/settings.h"
#include "assets/images.h"
#include "assets/lettering.h"
#include "battle/state.h"
#include "platform/platform.h"

Comforts comforts;

namespace {

constexpr int32_t SHOW_FRAMES = 90;   // the volume indicator stays 1.5 s after a change
constexpr int32_t SAVE_AFTER = 60;    // settings rest 1 s before they are written

// The volume sign, a small board a margin in from the bottom-left corner: above the title's and
// the credits' F and J prompts (y 432), left of the title's keyboard guide (x 224) and below the
// ring of letters, where the battle has only its ground.
constexpr int32_t SIGN_X = 12, SIGN_Y = 398, SIGN_H = 28, SIGN_PAD = 8;
constexpr int32_t BAR_W = 7, BAR_STEP = 10;   // ten bars rising left to right
// The pause band: below the end-of-round panel and the prompts, above the round label.
constexpr int32_t PAUSE_TOP = 184, PAUSE_BOTTOM = 296;

void volume_changed() {
    comforts_apply();
    comforts.shown_frames = SHOW_FRAMES;
    comforts.save_in = SAVE_AFTER;
}

void step_volume(int32_t by) {
    int32_t v = comforts.volume + by;
    v = v < 0 ? 0 : v > VOLUME_STEPS ? VOLUME_STEPS : v;
    comforts.volume = v;
    comforts.muted = 0;
    volume_changed();
}

void toggle_fullscreen() {
    const int32_t now = sys_toggle_fullscreen();
    if (now < 0) return;
    comforts.fullscreen = now;
    comforts.save_in = SAVE_AFTER;
}

void draw_volume_indicator() {
    const int32_t label_w = lettering_width("VOLUME");
    const int32_t bars_x = SIGN_X + SIGN_PAD + label_w + 8;
    const int32_t bars_w = VOLUME_STEPS * BAR_STEP - (BAR_STEP - BAR_W);
    const int32_t sign_w = bars_x - SIGN_X + bars_w + SIGN_PAD;
    lettering_board(SIGN_X, SIGN_Y, SIGN_X + sign_w, SIGN_Y + SIGN_H);
    lettering_draw(SIGN_X + SIGN_PAD, SIGN_Y + 4, LETTERING_GOLD, "VOLUME");
    if (comforts.muted) {
        lettering_draw(bars_x, SIGN_Y + 4, LETTERING_WHITE, "MUTED");
        return;
    }
    // Ten steps as ten bars, each a little taller, lit up to the level.
    const int32_t base = SIGN_Y + SIGN_H - 7;
    for (int32_t i = 0; i < VOLUME_STEPS; i++) {
        const int32_t x = bars_x + BAR_STEP * i, top = base - 5 - i;
        const bool lit = i < comforts.volume;
        const uint32_t colour = lit ? gfx_colour(255, 214, 96) : gfx_colour(58, 60, 84);
        gfx_rect(x, top, x + BAR_W, base, colour, 1);
    }
}

// A solid band across the middle of the paused picture, with the word and the keys that go on
// from here. Being opaque, it hides whatever lies under it (the hero, the round-clear or defeat
// band, the practice keyboard's middle), so its words meet nothing; everything the battle shows
// elsewhere (prompts, the end-of-round panel above y 184, the round label and the Esc prompt
// below y 296) stays in view.
void draw_pause_overlay() {
    lettering_board(0, PAUSE_TOP, SCREEN_W, PAUSE_BOTTOM);
    int32_t w = 0, h = 0;
    gfx_size(images.paused, &w, &h);
    gfx_draw((SCREEN_W - w) >> 1, PAUSE_TOP + 12, images.paused, 1);
    lettering_draw_centred(SCREEN_W / 2, PAUSE_TOP + 58, LETTERING_GOLD, "Pause or Tab: resume");
    lettering_draw_centred(SCREEN_W / 2, PAUSE_TOP + 80, LETTERING_WHITE, "Esc: back to the title");
}

}  // namespace

int32_t volume_percent(int32_t step) {
    step = step < 0 ? 0 : step > VOLUME_STEPS ? VOLUME_STEPS : step;
    return step * 100 / VOLUME_STEPS;
}

void comforts_apply() {
    snd_set_volume(comforts.muted ? 0 : volume_percent(comforts.volume));
    gfx_smooth_scaling(comforts.smooth);
}

void comforts_keys() {
    comforts.scene_at_start = session.scene;
    if (key_pressed(KEY_MINUS) || key_pressed(KEY_PAD_MINUS) || key_pressed(KEY_VOLUME_DOWN))
        step_volume(-1);
    if (key_pressed(KEY_EQUALS) || key_pressed(KEY_PAD_PLUS) || key_pressed(KEY_VOLUME_UP))
        step_volume(+1);
    if (key_pressed(KEY_0) || key_pressed(KEY_MUTE)) {
        comforts.muted = comforts.muted ? 0 : 1;
        volume_changed();
    }
    const bool alt = key_held(KEY_LEFT_ALT) || key_held(KEY_RIGHT_ALT);
    if (alt && key_pressed(KEY_RETURN)) {
        keys_swallow(KEY_RETURN);
        toggle_fullscreen();
    }
    if (key_pressed(KEY_F11)) toggle_fullscreen();
    if (key_pressed(KEY_F3)) {
        comforts.show_fps = comforts.show_fps ? 0 : 1;
        comforts.save_in = SAVE_AFTER;
    }
    if (comforts.shown_frames > 0) comforts.shown_frames--;
}

void comforts_pause_step() {
    const bool asked = key_pressed(KEY_PAUSE) || key_pressed(KEY_TAB);
    if (comforts.paused) {
        if (asked || !scene_pausable(session.scene)) comforts_resume();
        return;
    }
    if (!asked || !scene_pausable(comforts.scene_at_start) || !scene_pausable(session.scene)) return;
    // From the next frame the scene only draws its picture again, under the overlay, until the
    // game goes on.
    comforts.paused = 1;
    snd_pause_all(1);
}

void comforts_resume() {
    if (!comforts.paused) return;
    comforts.paused = 0;
    snd_pause_all(0);
}

void comforts_draw() {
    if (comforts.paused) draw_pause_overlay();
    if (comforts.shown_frames > 0) draw_volume_indicator();
}

void comforts_save_step() {
    if (comforts.save_in <= 0) return;
    if (--comforts.save_in == 0) settings_save(comforts);
}

void comforts_save_now() {
    if (comforts.save_in <= 0) return;
    comforts.save_in = 0;
    settings_save(comforts);
}
