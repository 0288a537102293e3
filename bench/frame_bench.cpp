// Cost of one frame of every scene. Built twice: on the recording platform with recording
// switched off (valdrim_bench: the game's own work alone), and on the SDL platform drawing with
// the software renderer on SDL's offscreen video driver (valdrim_render_bench: the real frame,
// drawing and presenting included, without the X server's share). Each benchmark holds the game
// in its scene; the frame's pacing sleep is skipped. The render build also times a floor frame:
// one 640x480 background and 200 alpha-blended 32x32 sprites through the same platform.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "battle/keys.h"
#include "battle/rings.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/letter_keys.h"
#include "platform/platform.h"
#ifdef VALDRIM_RENDER_BENCH
#include "platform/sdl_test_hooks.h"
#endif
#ifdef VALDRIM_RENDER_BENCH
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#else
#include "platform/recording.h"
#endif

namespace {

bool started = false;

#ifdef VALDRIM_RENDER_BENCH
// A tap: the platform latches it at the end of this frame, and the next frame reads it down.
void press_key(int32_t dik) {
    for (int32_t l = 0; l < 26; l++)
        if (US_LETTER_SCAN_CODES[l] == dik) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.scancode = SDL_Scancode(SDL_SCANCODE_A + l);
            e.key.keysym.sym = SDLK_a + l;
            SDL_PushEvent(&e);
        }
}
void release_keys() {}

// A 640 x 480 window on SDL's offscreen driver, as a player who answers "No" to the start-up
// question gets (there is no box to ask in). VALDRIM_BENCH_X11=1 draws on the X display
// (DISPLAY) instead, the X client's share of showing each frame included: the start-up question
// then shows, and its answer (by the caller) decides between a window and full screen.
void prepare_platform() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (std::getenv("VALDRIM_BENCH_X11")) return;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    sys_set_windowed(1);
}
#else
void press_key(int32_t dik) { rec_set_key(dik, true); }
void release_keys() { rec_release_all_keys(); }

void prepare_platform() {
    rec_reset(1);
    rec_set_recording(false);
}
#endif

void start_game() {
    if (started) return;
    started = true;
    if (chdir(VALDRIM_GAME_DIR) != 0) std::perror("chdir");
    prepare_platform();
    if (app_startup() != 0) std::exit(1);
}

// The frame loop's pacing would sleep out the rest of each 1/60 s; the benchmark wants the work.
void skip_pacing() {
    fps_frames = 1;
    fps_t0 = clock_ms() - 1000;
}

// Runs frames with no key down until the scene is reached (or a limit passes).
void run_until(Scene scene, int32_t limit = 400) {
    release_keys();
    for (int32_t i = 0; i < limit && session.scene != scene; i++) {
        skip_pacing();
        app_frame();
    }
}

void start_round(GameMode mode) {
    session.mode = mode;
    session.normal_round = 0;
    session.practice_round = 0;
    session.retry_count = 0;
    session.round_number = 0;
    session.scene = SCENE_ROUND_SETUP;
    app_frame();
}

void reach_attack(GameMode mode) {
    start_round(mode);
    run_until(SCENE_COMMAND);
    press_key(KEY_F);
    skip_pacing();
    app_frame();
#ifdef VALDRIM_RENDER_BENCH
    skip_pacing();
    app_frame();   // the platform reads the tap one frame later
#endif
    run_until(SCENE_ATTACK);
}

// Enemies that cannot fall and a hero who cannot, so a scene can run for ever.
void make_everyone_endure() {
    hero.hp = 1e9;
    for (EnemyUnit& m : current_group.members)
        if (m.state != ENEMY_GONE) m.hp = 1e12;
}

__attribute__((noinline)) void frame_loop(benchmark::State& state, void (*keep)(int64_t)) {
    int64_t n = 0;
    for (auto _ : state) {
        keep(n++);
        skip_pacing();
        app_frame();
    }
}

void BM_Title(benchmark::State& state) {
    start_game();
    session.scene = SCENE_TITLE;
    frame_loop(state, [](int64_t) { session.scene = SCENE_TITLE; });
}

void BM_Credits(benchmark::State& state) {
    start_game();
    session.scene = SCENE_CREDITS;
    frame_loop(state, [](int64_t) { session.scene = SCENE_CREDITS; });
}

void BM_EnemyEntry(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    frame_loop(state, [](int64_t) {
        session.scene = SCENE_ENEMY_ENTRY;
        if (hero.entry_offset >= 0.0) hero.entry_offset = -500.0;
    });
}

void BM_Command(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    run_until(SCENE_COMMAND);
    frame_loop(state, [](int64_t) { session.scene = SCENE_COMMAND; });
}

// The attack phase with a strike on ring 0 every fourth frame: effects, shakes, ring turns.
void attack_keep(int64_t n) {
    make_everyone_endure();
    session.scene = SCENE_ATTACK;
    // The timer bar at every width it takes in an attack, full to nearly gone.
    session.attack_timer = 599 - int32_t(n % 590);
    release_keys();
    if (n % 4 == 0 && rings[0].state == RING_WAIT) press_key(rings[0].key[cursor_slot[rings[0].cursor]]);
}

void BM_AttackNormal(benchmark::State& state) {
    start_game();
    reach_attack(MODE_NORMAL);
    frame_loop(state, attack_keep);
}

void BM_AttackPractice(benchmark::State& state) {
    start_game();
    reach_attack(MODE_PRACTICE);
    frame_loop(state, attack_keep);
}

void BM_EnemyTurn(benchmark::State& state) {
    start_game();
    reach_attack(MODE_NORMAL);
    frame_loop(state, [](int64_t) {
        make_everyone_endure();
        if (session.scene != SCENE_ENEMY_TURN) {
            session.scene = SCENE_ENEMY_TURN;
            session.turn_index = 0;
        }
    });
}

void BM_EffectWait(benchmark::State& state) {
    start_game();
    reach_attack(MODE_NORMAL);
    frame_loop(state, [](int64_t) { session.scene = SCENE_EFFECT_WAIT; });
}

void BM_RoundClear(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    run_until(SCENE_COMMAND);
    frame_loop(state, [](int64_t) {
        release_keys();
        session.scene = SCENE_ROUND_CLEAR;
    });
}

void BM_Defeat(benchmark::State& state) {
    start_game();
    start_round(MODE_NORMAL);
    run_until(SCENE_COMMAND);
    frame_loop(state, [](int64_t) {
        release_keys();
        session.scene = SCENE_DEFEAT;
    });
}

#ifdef VALDRIM_RENDER_BENCH
// A picture file of w x h ARGB pixels in the folder dir.
std::string write_png(const char* dir, const char* name, int w, int h,
                      const std::vector<uint32_t>& px) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; y++)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &px[size_t(y) * size_t(w)],
                    size_t(w) * 4);
    const std::string path = std::string(dir) + "/" + name;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

struct FloorSprite {
    int32_t x, y, vx, vy, cell;
};

__attribute__((noinline)) void floor_frames(benchmark::State& state, int32_t background,
                                            const int32_t* cells, FloorSprite* sprites) {
    for (auto _ : state) {
        gfx_clear();
        gfx_draw(0, 0, background, 0);
        for (int32_t i = 0; sprites && i < 200; i++) {
            FloorSprite& s = sprites[i];
            s.x += s.vx;
            s.y += s.vy;
            if (s.x < 0 || s.x > 608) s.vx = -s.vx;
            if (s.y < 0 || s.y > 448) s.vy = -s.vy;
            gfx_draw(s.x, s.y, cells[s.cell], 1);
        }
        gfx_present();
        sys_pump();
    }
}

// The fixed cost of a frame: clearing the back buffer and showing it, nothing drawn.
void BM_EmptyFrame(benchmark::State& state) {
    start_game();
    floor_frames(state, INVALID_HANDLE, nullptr, nullptr);
}

// The floor program's frame through the game's platform: clear, a full-screen opaque
// background, 200 moving alpha-blended 32x32 sprites from an eight-cell sheet, present.
void BM_Floor(benchmark::State& state) {
    start_game();
    std::vector<uint32_t> bg(640 * 480), atlas(256 * 32);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            bg[size_t(y * 640 + x)] = 0xFF000000u | uint32_t((x * 255 / 640) << 16) |
                                      uint32_t((y * 255 / 480) << 8) | uint32_t(((x ^ y) & 63) + 64);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 256; x++) {
            const int c = x / 32;
            const double dx = x % 32 - 15.5, dy = y - 15.5;
            const double d = __builtin_sqrt(dx * dx + dy * dy) / 16.0;
            const double a = (1.0 - d) * 3.0;
            const uint32_t alpha = uint32_t(255 * (a < 0 ? 0 : a > 1 ? 1 : a));
            atlas[size_t(y * 256 + x)] = (alpha << 24) | uint32_t((c * 97 % 256) << 16) |
                                         uint32_t((c * 53 % 256) << 8) | uint32_t(255 - c * 20);
        }
    char dir[] = "/tmp/valdrim_bench_XXXXXX";
    if (!mkdtemp(dir)) std::exit(1);
    const std::string bg_path = write_png(dir, "floor_bg.png", 640, 480, bg);
    const std::string atlas_path = write_png(dir, "floor_atlas.png", 256, 32, atlas);
    gfx_colour_key(1, 2, 3);   // a colour neither picture has
    const int32_t background = gfx_load(bg_path.c_str());
    int32_t cells[8];
    gfx_load_sheet(atlas_path.c_str(), 8, 8, 1, 32, 32, cells);
    gfx_colour_key(0, 0, 0);
    std::remove(bg_path.c_str());
    std::remove(atlas_path.c_str());
    rmdir(dir);
    FloorSprite sprites[200];
    for (int32_t i = 0; i < 200; i++)
        sprites[i] = {(i * 37) % 608, (i * 53) % 448, i % 5 - 2, i % 3 - 1, i % 8};
    floor_frames(state, background, cells, sprites);
}
#endif

}  // namespace

// VALDRIM_BENCH_FRAMES=n runs each benchmark for exactly n frames, once: for counting
// instructions under callgrind, where a timed run would take too long. VALDRIM_BENCH_VERIFY=1
// (drawing bench) draws every frame drawn in parts whole over itself too, and reports how many
// pixels differed and how the frames were drawn; VALDRIM_BENCH_WHOLE=1 draws every frame whole,
// to see what drawing only what changed gains.
int main(int argc, char** argv) {
    struct Entry {
        const char* name;
        void (*run)(benchmark::State&);
    };
    const Entry entries[] = {
#ifdef VALDRIM_RENDER_BENCH
        {"BM_EmptyFrame", BM_EmptyFrame},
        {"BM_Floor", BM_Floor},
#endif
        {"BM_Title", BM_Title},           {"BM_Credits", BM_Credits},
        {"BM_EnemyEntry", BM_EnemyEntry}, {"BM_Command", BM_Command},
        {"BM_AttackNormal", BM_AttackNormal}, {"BM_AttackPractice", BM_AttackPractice},
        {"BM_EnemyTurn", BM_EnemyTurn},   {"BM_EffectWait", BM_EffectWait},
        {"BM_RoundClear", BM_RoundClear}, {"BM_Defeat", BM_Defeat},
    };
    const char* frames = std::getenv("VALDRIM_BENCH_FRAMES");
    for (const Entry& e : entries) {
        auto* b = benchmark::RegisterBenchmark(e.name, e.run);
        if (frames) b->Iterations(std::atoi(frames))->Repetitions(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#ifdef VALDRIM_RENDER_BENCH
    const bool verify = std::getenv("VALDRIM_BENCH_VERIFY") != nullptr;
    gfx_test_verify_frames(verify);
    gfx_test_whole_frames(std::getenv("VALDRIM_BENCH_WHOLE") != nullptr);
#endif
    benchmark::RunSpecifiedBenchmarks();
#ifdef VALDRIM_RENDER_BENCH
    int32_t partial = 0, whole = 0, unchanged = 0;
    gfx_test_frame_counts(&partial, &whole, &unchanged);
    if (verify)
        std::fprintf(stderr, "frames in parts %d, whole %d, unchanged %d; pixels differing %lld\n",
                     int(partial), int(whole), int(unchanged),
                     static_cast<long long>(gfx_test_pixels_differing()));
#endif
    return 0;
}
