// Start-up sequence, the frame loop with its pacing and frame-rate meter, and scene dispatch.
#include "app/app.h"

#include <cstdio>

#include "app/comforts.h"
#include "battle/keys.h"
#include "app/launch.h"
#include "app/play_state.h"
#include "app/scenes.h"
#include "app/settings.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/round_flow.h"
#include "battle/hero.h"
#include "battle/records.h"
#include "battle/state.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "menus/credits.h"
#include "menus/title.h"
#include "platform/platform.h"

int32_t fps_frames = 0;
int32_t fps_t0 = 0;
float fps = 0.0f;

namespace {

// 1 for full screen, 0 for a window: the command line's answer (-f, -w), else the player's, else
// (no box could be shown) the default the settings give.
int32_t fullscreen_answer(LaunchScreen screen) {
    if (screen == LAUNCH_FULLSCREEN) return 1;
    if (screen == LAUNCH_WINDOW) return 0;
    // The question stays; Return gives the answer the player chose last time.
    sys_set_question_default(comforts.fullscreen);
    const int32_t answer = sys_ask_yes_no("Start in fullscreen mode?", "Screen settings");
    // With no box to ask in, the default answer stands.
    return answer < 0 ? comforts.fullscreen : answer;
}

// Asked to end by a signal: close what is open and give the status a shell shows for it.
int32_t ended_by_signal() {
    sys_end();
    return 128 + sys_quit_requested();
}

}  // namespace

int32_t app_startup(LaunchScreen screen) {
    // Every start is a fresh play, also when a test or the simulator starts the game again.
    play_state_reset();
    sys_set_title("VALDRIM");
    sys_set_icon(101);
    settings_load(&comforts);
    const int32_t fullscreen = fullscreen_answer(screen);
    if (fullscreen == 0) sys_set_windowed(1);
    if (sys_quit_requested()) return ended_by_signal();
    // The player's answer is the next start's default; -f and -w on the command line are not.
    if (screen == LAUNCH_ASK && fullscreen != comforts.fullscreen) {
        comforts.fullscreen = fullscreen;
        comforts.save_in = 1;
    }
    if (sys_init() != 0) {
        std::fprintf(stderr, "VALDRIM: no display could be opened; the game needs a screen.\n");
        return 1;
    }
    gfx_screen_mode(SCREEN_W, SCREEN_H, 32, 60);
    gfx_target_back();
    comforts_apply();

    images_load();
    // The first frame's background is decoded beside the rest of the start-up.
    title_prepare_pictures();
    sounds_load();
    if (sys_quit_requested()) return ended_by_signal();
    char message[512];
    // The enemies' pictures are drawn in battles only: they load once the title is shown.
    gfx_load_later(1);
    const bool enemies_read = enemy_data_load(message, sizeof message);
    gfx_load_later(0);
    if (!enemies_read) {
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
    records_load();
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

    comforts_keys();
    // A paused battle only draws its picture again: no step runs, so nothing moves.
    const bool paused = comforts.paused != 0;
    if (paused)
        scene_redraw(session.scene);
    else
        scene_frame(session.scene);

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
            comforts_resume();
            play_slot(SE_LIGHTNING);
            scene_change(SCENE_TITLE);
        }
    }

    gfx_text(0, 0, gfx_colour(255, 255, 255), "fps:%.1f", double(fps));
    comforts_pause_step();
    comforts_draw();
    gfx_present();
    // Between frames: the end of a try is counted and its records saved here (or a save that
    // another game's lock put off is tried again), and changed settings are saved.
    typing_stats_end_frame(!paused);
    records_save_step();
    comforts_save_step();

    // Frame k of the window is due at fps_t0 + 1000k/60 ms. A clock that wrapped or jumped
    // backwards gives a negative elapsed time; treat it as on time rather than sleeping long.
    int32_t elapsed = clock_ms() - fps_t0;
    if (elapsed < 0) elapsed = 0;
    const int32_t wait = fps_frames * 1000 / 60 - elapsed;
    if (wait > 0) sys_sleep_ms(wait);

    return sys_pump() == 0;
}

void app_shutdown() {
    comforts_save_now();
    records_save_at_exit();
    sys_end();
}

int32_t app_main(const LaunchOptions& options) {
    char message[4096];
    if (launch_find_game_dir(options, message, sizeof message) != 0) {
        std::fprintf(stderr, "VALDRIM: %s\n", message);
        sys_show_message("VALDRIM", message);
        return 1;
    }
    records_use_file(true);  // tests and the simulator choose for themselves
    const int32_t status = app_startup(options.screen);
    if (status != 0) return status;
    // The title shows first; what only battles draw is loaded right after its first frame.
    if (sys_pump() == 0 && app_frame()) {
        gfx_finish_loads();
        fps_frames = 0;   // the frames keep their pace from here, not hurry to catch up the load
        while (app_frame()) {
        }
    }
    app_shutdown();
    return sys_quit_requested() ? 128 + sys_quit_requested() : 0;
}
