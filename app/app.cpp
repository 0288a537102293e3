// Start-up sequence, the frame loop with its pacing and frame-rate meter, and scene dispatch.
#include "app/app.h"

#include <cstdio>

#include "battle/keys.h"
#include "app/launch.h"
#include "app/play_state.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/round_flow.h"
#include "battle/hero.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "menus/credits.h"
#include "menus/title.h"
#include "platform/platform.h"

int32_t fps_frames = 0;
int32_t fps_t0 = 0;
float fps = 0.0f;

namespace {

using SceneHandler = void (*)();

// One handler per scene value, run once per frame.
const SceneHandler SCENE_HANDLERS[SCENE_COUNT] = {
    round_setup,        // SCENE_ROUND_SETUP
    title_screen,       // SCENE_TITLE
    enemy_entry_step,   // SCENE_ENEMY_ENTRY
    command_screen,     // SCENE_COMMAND
    attack_frame,       // SCENE_ATTACK
    enemy_turn_frame,   // SCENE_ENEMY_TURN
    effect_wait_frame,  // SCENE_EFFECT_WAIT
    round_clear_screen, // SCENE_ROUND_CLEAR
    defeat_screen,      // SCENE_DEFEAT
    credits_screen,     // SCENE_CREDITS
};

// How the command line answered the start-up question (-f, -w), or that it did not.
LaunchScreen launch_screen = LAUNCH_ASK;

// 1 for full screen, 0 for a window, -1 when no question could be shown.
int32_t fullscreen_answer() {
    if (launch_screen == LAUNCH_FULLSCREEN) return 1;
    if (launch_screen == LAUNCH_WINDOW) return 0;
    return sys_ask_yes_no("Start in fullscreen mode?", "Screen settings");
}

}  // namespace

int32_t app_startup() {
    // Every start is a fresh play, also when a test or the simulator starts the game again.
    play_state_reset();
    sys_set_title("VALDRIM");
    sys_set_icon(101);
    // Name every picture first, so the platform can decode them on other cores while the
    // player answers the question and the screen opens.
    gfx_read_ahead_begin();
    images_load();
    text_images_load();
    gfx_read_ahead_end();
    if (fullscreen_answer() == 0) sys_set_windowed(1);
    if (sys_init() != 0) {
        std::fprintf(stderr, "VALDRIM: no display could be opened; the game needs a screen.\n");
        return 1;
    }
    gfx_screen_mode(SCREEN_W, SCREEN_H, 32, 60);
    gfx_target_back();

    images_load();
    text_images_load();
    sounds_load();
    char message[512];
    if (!enemy_data_load(message, sizeof message)) {
        std::fprintf(stderr, "VALDRIM: %s\n", message);
        sys_show_message("VALDRIM", message);
        sys_end();
        return 1;
    }

    snd_play(bgm, 3, 1);
    session.mode = MODE_NORMAL;
    scene_change(SCENE_TITLE);
    title_ring_init();
    credits_load();
    return 0;
}

bool app_frame() {
    if (gfx_clear() != 0) return false;
    keys_refresh();
    if (key_held(KEY_F12)) return false;

    if (fps_frames == 0) fps_t0 = clock_ms();
    if (fps_frames == 60) {
        const int32_t now = clock_ms();
        fps = 1000.0f / (float(now - fps_t0) / 60.0f);
        fps_t0 = now;
        fps_frames = 0;
    }
    fps_frames += 1;

    if (session.scene >= 0 && session.scene < SCENE_COUNT) SCENE_HANDLERS[session.scene]();

    if (session.scene == SCENE_TITLE) {
        gfx_draw(576, 408, images.esc_key, 1);
        gfx_draw(576, 440, images.end, 1);
        if (key_pressed(KEY_ESC)) {
            play_slot(SE_LIGHTNING);
            return false;
        }
    } else {
        gfx_draw(576, 416, images.esc_key, 1);
        gfx_draw(480, 448, images.back_to_title, 1);
        if (key_pressed(KEY_ESC)) {
            play_slot(SE_LIGHTNING);
            scene_change(SCENE_TITLE);
        }
    }

    gfx_text(0, 0, gfx_colour(255, 255, 255), "fps:%.1f", double(fps));
    gfx_present();

    // Frame k of the window is due at fps_t0 + 1000k/60 ms. A clock that wrapped or jumped
    // backwards gives a negative elapsed time; treat it as on time rather than sleeping long.
    int32_t elapsed = clock_ms() - fps_t0;
    if (elapsed < 0) elapsed = 0;
    const int32_t wait = fps_frames * 1000 / 60 - elapsed;
    if (wait > 0) sys_sleep_ms(wait);

    return sys_pump() == 0;
}

void app_shutdown() { sys_end(); }

int32_t app_main(const LaunchOptions& options) {
    char message[1024];
    if (launch_find_game_dir(options, message, sizeof message) != 0) {
        std::fprintf(stderr, "VALDRIM: %s\n", message);
        sys_show_message("VALDRIM", message);
        return 1;
    }
    launch_screen = options.screen;
    const int32_t status = app_startup();
    if (status != 0) return status;
    if (sys_pump() == 0)
        while (app_frame()) {
        }
    app_shutdown();
    return 0;
}
