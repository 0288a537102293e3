// Controls of the recording platform, for tests and the simulator: scripted keys, a manual clock
// that sys_sleep_ms advances, a seeded rand_upto, and a log of every draw, text, sound and present.
#pragma once
#include <cstdint>

enum RecKind : int32_t {
    REC_CLEAR = 1,
    REC_PRESENT,
    REC_DRAW,            // x1, y1, handle, transparent
    REC_DRAW_STRETCHED,  // x1, y1 .. x2, y2
    REC_DRAW_MIRRORED,
    REC_RECT,            // x1, y1 .. x2, y2, colour, filled
    REC_TEXT,            // x1, y1, colour, text
    REC_PLAY,            // handle, type, buffer (0..2)
    REC_BLEND,           // blend_mode, blend_alpha
};

struct RecEvent {
    int32_t kind;
    int32_t handle;
    int32_t x1, y1, x2, y2;
    int32_t transparent;
    int32_t blend_mode, blend_alpha;  // blend in force when the event happened
    uint32_t colour;
    int32_t filled;
    int32_t type;                     // play type
    int32_t buffer;                   // play buffer used
    char text[48];
};

constexpr int32_t REC_CAPACITY = 1 << 15;

struct RecLog {
    RecEvent events[REC_CAPACITY];
    int32_t count;
    int32_t dropped;                  // events past the capacity
};

extern RecLog rec_log;

// Forget every image, sound, key, log entry and setting; seed the random source.
void rec_reset(uint32_t seed);
void rec_clear_log();
void rec_set_recording(bool on);      // off: operations still work, nothing is logged
// Off: gfx_load and snd_load open no file; every image is a 64x64 handle and every sound valid.
// For fuzzing, where a data file may name any path.
void rec_set_open_files(bool on);
void rec_set_key(int32_t code, bool down);
void rec_release_all_keys();
void rec_set_clock(int32_t ms);
void rec_set_yes_no_answer(int32_t answer);
void rec_set_pump_closed(bool closed);
void rec_set_clear_fails(bool fails);
void rec_set_init_fails(bool fails);
// Warnings the game gave through sys_warn since the last reset, first ones kept.
int32_t rec_warning_count();
const char* rec_warning(int32_t i);           // "" past the count
// While on, sys_write_file_atomic flushes its temporary file, then fails without renaming it,
// as a crash at that moment would leave things.
void rec_set_crash_before_rename(bool on);

// What a handle stands for.
const char* rec_image_path(int32_t handle);   // "" for an unknown handle
int32_t rec_image_cell(int32_t handle);       // cell of its sheet, -1 for a single image
uint32_t rec_image_key(int32_t handle);       // colour key in force at load, 0xRRGGBB
const char* rec_sound_path(int32_t handle);
uint32_t rec_colour_key();                    // the key for the next load, 0xRRGGBB
int32_t rec_image_count();                    // images and cells handed out so far
int32_t rec_sound_count();
bool rec_title_set(const char** title, int32_t* icon, int32_t* windowed);
// rand_upto calls since rec_reset.
int64_t rec_random_draws();

// Log queries used by many tests.
int32_t rec_count(int32_t kind);
int32_t rec_count_plays(int32_t handle);
int32_t rec_count_draws_of(int32_t handle);   // REC_DRAW, stretched and mirrored
// Draws of pictures at least 640 x 480 (backgrounds) that gfx_prepare had not asked for before
// the first frame or a whole frame ahead: each would be decoded inside its frame by the SDL
// platform. Counted whether recording is on or off.
int32_t rec_late_background_draws();
// Draws of sheet cells that gfx_next_sheet said are never drawn (the SDL platform gives
// them no picture memory and draws nothing). Counted whether recording is on or off.
int32_t rec_undrawn_cell_draws();
// Stretched draws of pictures loaded with gfx_load_sprite (which the SDL platform may trim).
int32_t rec_stretched_sprite_draws();
const RecEvent* rec_find_draw(int32_t handle); // first draw of the handle, or nullptr

// Player comforts: what the game last asked of the volume, pause, full-screen, scaling and
// layout operations. None of them is written to the log.
int32_t rec_volume();                  // snd_set_volume's percent; 100 after rec_reset
int32_t rec_question_default();        // sys_set_question_default; 1 after rec_reset
bool rec_sound_paused();               // snd_pause_all(1) in force
bool rec_fullscreen();                 // full screen: !windowed at sys_init, then each toggle
int32_t rec_fullscreen_toggles();      // sys_toggle_fullscreen calls since rec_reset
bool rec_smooth_scaling();             // gfx_smooth_scaling; true after rec_reset
// The layout: the key (DirectInput scan code) that types a letter; every letter back on its
// US-QWERTY key at rec_reset.
void rec_set_letter_key(int32_t letter, int32_t code);
// Folders: the real file system answers sys_is_dir and sys_current_dir; the program's own folder
// is whatever the test sets ("" fails), and sys_change_dir is only recorded, so a test's
// working folder never moves.
void rec_set_exe_dir(const char* dir);
const char* rec_changed_dir();                // the last folder asked for, "" when none
