// Master volume and mute, pause in battle, the full-screen toggle, their on-screen signs, and
// when their settings are written.
#include "app/comforts.h"

#include <cstring>

#include "app/app.h"
#include "app/scenes.h"
#include "battle/keys.h"
#include "app/settings.h"
#include "battle/state.h"
#include "platform/platform.h"

Comforts comforts;

namespace {

constexpr int32_t SHOW_FRAMES = 90;   // the volume indicator stays 1.5 s after a change
constexpr int32_t SAVE_AFTER = 60;    // settings rest 1 s before they are written

// The volume indicator, in the bottom-left corner under the title's and the credits' F and J
// prompts (which end at y 456); the battle leaves that corner to the field.
constexpr int32_t INDICATOR_X = 0, INDICATOR_Y = 458, INDICATOR_W = 168, INDICATOR_H = 22;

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
    gfx_blend(1, 160);
    gfx_rect(INDICATOR_X, INDICATOR_Y, INDICATOR_X + INDICATOR_W, INDICATOR_Y + INDICATOR_H,
             gfx_colour(0, 0, 0), 1);
    gfx_blend(0, 0);
    const uint32_t white = gfx_colour(255, 255, 255);
    if (comforts.muted) {
        gfx_text(INDICATOR_X + 6, INDICATOR_Y + 3, white, "VOLUME MUTED");
        return;
    }
    gfx_text(INDICATOR_X + 6, INDICATOR_Y + 3, white, "VOL");
    // Ten steps as ten small bars, lit up to the level.
    for (int32_t i = 0; i < VOLUME_STEPS; i++) {
        const int32_t x = INDICATOR_X + 48 + 11 * i;
        const bool lit = i < comforts.volume;
        gfx_rect(x, INDICATOR_Y + 4, x + 8, INDICATOR_Y + 18,
                 lit ? gfx_colour(255, 220, 90) : gfx_colour(90, 90, 90), 1);
    }
}

// One line of the platform's text (12 pixels a character) centred on the screen.
void centred_text(int32_t y, uint32_t colour, const char* text) {
    gfx_text(320 - 6 * int32_t(std::strlen(text)), y, colour, "%s", text);
}

// A dark band across the still picture, with the word and the keys that go on from here.
void draw_pause_overlay() {
    gfx_blend(1, 170);
    gfx_rect(0, 184, 640, 296, gfx_colour(0, 0, 0), 1);
    gfx_blend(0, 0);
    centred_text(200, gfx_colour(255, 255, 255), "P A U S E D");
    centred_text(236, gfx_colour(255, 220, 90), "Pause or Tab: resume");
    centred_text(264, gfx_colour(255, 255, 255), "Esc: back to the title");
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
