// Recording implementation of the media operations: real files are opened for their sizes, but
// nothing is shown or heard; every call the game makes is written to rec_log for inspection.
#include "platform/platform.h"
#include "platform/uniform.h"
#include "platform/recording.h"
#include "platform/letter_keys.h"
#include "platform/player_files.h"
#include "platform/os_files.h"

#include <SDL2/SDL_image.h>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

// Shared with tests through recording.h; rec_clear_log only resets count and dropped, and push
// zeroes each entry as it is reused, so entries past count are stale and are never read by the
// queries below.
RecLog rec_log;

namespace {

// One entry per handle: handle n is images[n - 1], and a sheet cell takes its own entry with the
// cell's size rather than the file's.
struct RecImage {
    char path[160];
    int32_t cell;
    int32_t w, h;
    uint32_t key;
    // Holds the value of frames_begun at the first gfx_prepare, so 0 means asked before the first
    // gfx_clear.
    int32_t asked_in_frame;   // the frame of its first gfx_prepare (0: before any), -1 never
    bool undrawn;             // a sheet cell its loader said is never drawn
    bool sprite;              // loaded as drawn only at its own size
};

// A sound's handle is its index plus one; next_buffer cycles 0, 1, 2 and is reported with each
// play.
struct RecSound {
    char path[200];
    int32_t next_buffer;
};

// When either table is full, loads return INVALID_HANDLE without logging anything.
constexpr int32_t MAX_IMAGES = 4096;
constexpr int32_t MAX_SOUNDS = 64;

RecImage images[MAX_IMAGES];
int32_t image_count = 0;
// Counts every gfx_clear, including failing ones and those made while recording is off, so frame
// arithmetic does not depend on the log.
int32_t frames_begun = 0;       // gfx_clear calls: the frame a draw is in
int32_t late_background_draws = 0;
int32_t undrawn_cell_draws = 0;
int32_t stretched_sprite_draws = 0;
// Consumed by exactly one gfx_load_sheet, which puts it back to SHEET_ALL_CELLS whether or not
// that load succeeds.
uint64_t next_sheet_drawn = SHEET_ALL_CELLS;   // gfx_next_sheet's cells for the next sheet
RecSound sound_table[MAX_SOUNDS];
int32_t sound_count = 0;

uint8_t keys_down[256];
int32_t clock_now = 0;
// Seeded with 1 until the first rec_reset, so draws before it are still repeatable.
std::mt19937 rng(1);
int64_t random_draws = 0;
bool recording = true;
bool open_files = true;
int32_t yes_no_answer = 0;
bool pump_closed = false;
bool clear_fails = false;
bool init_fails = false;
// Copied into each image at load; changing it later does not change handles already handed out.
uint32_t colour_key = 0;
// The blend in force, stamped by push on every event so a draw's record shows how it was blended.
int32_t blend_mode = 0, blend_alpha = 0;
// Only the pointer is kept, so the caller's string must outlive any rec_title_set query.
const char* title = nullptr;
int32_t icon_id = 0;
int32_t windowed = 0;
int32_t volume = 100;
int32_t question_default = 1;
bool sound_paused = false;
bool fullscreen = true;
int32_t fullscreen_toggles = 0;
bool smooth_scaling = true;
// An entry of 0 makes kbd_letter_key fall back to the US-QWERTY code for that letter.
int32_t letter_keys[26];

// warning_count keeps counting past this many, but only the first sixteen texts are stored.
constexpr int32_t MAX_WARNINGS = 16;
char warnings[MAX_WARNINGS][512];   // whole, with a long path or two
int32_t warning_count = 0;

// Returns null both when recording is off and when the log is full; only the full case adds to
// dropped. The memset clears fields a previous event in this slot left behind.
RecEvent* push(int32_t kind) {
    if (!recording) return nullptr;
    if (rec_log.count >= REC_CAPACITY) {
        rec_log.dropped++;
        return nullptr;
    }
    RecEvent* e = &rec_log.events[rec_log.count++];
    std::memset(e, 0, sizeof *e);
    e->kind = kind;
    e->blend_mode = blend_mode;
    e->blend_alpha = blend_alpha;
    return e;
}

// Handles are 1-based, so 0, negatives and INVALID_HANDLE map to null as long as INVALID_HANDLE
// lies outside 1..image_count.
const RecImage* image_of(int32_t handle) {
    if (handle < 1 || handle > image_count) return nullptr;
    return &images[handle - 1];
}

// The whole file is decoded only to learn its size, then freed; with file opening off every
// picture reports 64 x 64 and never fails.
bool read_size(const char* path, int32_t* w, int32_t* h) {
    if (!open_files) {
        *w = *h = 64;
        return true;
    }
    SDL_Surface* s = IMG_Load(path);
    if (!s) return false;
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    return true;
}

// The handle returned is the new image_count, one more than the entry's index.
int32_t add_image(const char* path, int32_t cell, int32_t w, int32_t h) {
    if (image_count >= MAX_IMAGES) return INVALID_HANDLE;
    RecImage& im = images[image_count++];
    std::snprintf(im.path, sizeof im.path, "%s", path);
    im.cell = cell;
    im.w = w;
    im.h = h;
    im.key = colour_key;
    im.asked_in_frame = -1;
    im.undrawn = false;
    im.sprite = false;
    return image_count;
}

// A picture as large as the screen is held in a slot only when asked for ahead: before the first
// frame, or at least one whole frame before the one that draws it first.
void check_asked_ahead(int32_t handle) {
    // Pictures under 640 * 480 pixels are never counted. Example: asked after the third gfx_clear
    // (asked_in_frame 3) and first drawn in frame 5 gives 5 - 3 = 2, ahead; drawn in frame 4 gives
    // 1, late. A picture never asked for (-1) is always late.
    const RecImage& im = images[handle - 1];
    if (int64_t(im.w) * im.h < 640 * 480) return;
    // Every draw of a large picture is checked, not only its first, so one that is never asked
    // ahead for is counted each time it is drawn.
    const bool ahead = im.asked_in_frame == 0 ||
                       (im.asked_in_frame > 0 && frames_begun - im.asked_in_frame >= 2);
    if (!ahead) late_background_draws++;
}

void log_draw(int32_t kind, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t handle,
              int32_t transparent) {
    // Both counters are updated before push, which is why they count whether recording is on or
    // off.
    check_asked_ahead(handle);
    if (images[handle - 1].undrawn) undrawn_cell_draws++;
    if (RecEvent* e = push(kind)) {
        e->handle = handle;
        e->x1 = x1;
        e->y1 = y1;
        e->x2 = x2;
        e->y2 = y2;
        e->transparent = transparent;
    }
}

}  // namespace

// --- controls ---------------------------------------------------------------------------------
void rec_reset(uint32_t seed) {
    // Old entries of the image and sound tables are not wiped; resetting the counts makes every
    // later load overwrite them in order.
    image_count = 0;
    frames_begun = 0;
    late_background_draws = 0;
    undrawn_cell_draws = 0;
    stretched_sprite_draws = 0;
    next_sheet_drawn = SHEET_ALL_CELLS;
    sound_count = 0;
    std::memset(keys_down, 0, sizeof keys_down);
    clock_now = 0;
    rng.seed(seed);
    random_draws = 0;
    // Recording and file opening are turned back on, so a test that switched them off cannot leak
    // that into the next one.
    recording = true;
    open_files = true;
    yes_no_answer = 0;
    pump_closed = false;
    clear_fails = false;
    init_fails = false;
    colour_key = 0;
    blend_mode = blend_alpha = 0;
    title = nullptr;
    icon_id = 0;
    windowed = 0;
    volume = 100;
    question_default = 1;
    sound_paused = false;
    fullscreen = true;
    fullscreen_toggles = 0;
    smooth_scaling = true;
    // Restores the US layout for all 26 letters, undoing any rec_set_letter_key.
    for (int32_t l = 0; l < 26; l++) letter_keys[l] = US_LETTER_SCAN_CODES[l];
    warning_count = 0;
    // Turns off the crash-before-rename switch so a test that set it leaves no failing writes
    // behind.
    player_files_crash_before_rename(false);
    rec_clear_log();
}
void rec_clear_log() {
    rec_log.count = 0;
    rec_log.dropped = 0;
}
void rec_set_recording(bool on) { recording = on; }
void rec_set_open_files(bool on) { open_files = on; }
// Codes outside 0..255 are ignored rather than written past keys_down.
void rec_set_key(int32_t code, bool down) {
    if (code >= 0 && code < 256) keys_down[code] = down ? 1 : 0;
}
void rec_release_all_keys() { std::memset(keys_down, 0, sizeof keys_down); }
void rec_set_clock(int32_t ms) { clock_now = ms; }
void rec_set_yes_no_answer(int32_t answer) { yes_no_answer = answer; }
void rec_set_pump_closed(bool closed) { pump_closed = closed; }
void rec_set_clear_fails(bool fails) { clear_fails = fails; }
void rec_set_init_fails(bool fails) { init_fails = fails; }

const char* rec_image_path(int32_t handle) {
    const RecImage* im = image_of(handle);
    return im ? im->path : "";
}
int32_t rec_image_cell(int32_t handle) {
    const RecImage* im = image_of(handle);
    return im ? im->cell : -1;
}
uint32_t rec_image_key(int32_t handle) {
    const RecImage* im = image_of(handle);
    return im ? im->key : 0;
}
const char* rec_sound_path(int32_t handle) {
    if (handle < 1 || handle > sound_count) return "";
    return sound_table[handle - 1].path;
}
uint32_t rec_colour_key() { return colour_key; }
int32_t rec_image_count() { return image_count; }
int32_t rec_sound_count() { return sound_count; }
// Reports false until sys_set_title has been given a non-null text; the outputs are written either
// way.
bool rec_title_set(const char** t, int32_t* icon, int32_t* win) {
    *t = title;
    *icon = icon_id;
    *win = windowed;
    return title != nullptr;
}

// Scans only the logged events, so anything counted in dropped or made while recording was off is
// not seen.
int32_t rec_count(int32_t kind) {
    int32_t n = 0;
    for (int32_t i = 0; i < rec_log.count; i++) n += rec_log.events[i].kind == kind;
    return n;
}
int32_t rec_count_plays(int32_t handle) {
    int32_t n = 0;
    for (int32_t i = 0; i < rec_log.count; i++)
        n += rec_log.events[i].kind == REC_PLAY && rec_log.events[i].handle == handle;
    return n;
}
static bool is_draw(int32_t kind) {
    return kind == REC_DRAW || kind == REC_DRAW_STRETCHED || kind == REC_DRAW_MIRRORED;
}
int32_t rec_late_background_draws() { return late_background_draws; }
int32_t rec_undrawn_cell_draws() { return undrawn_cell_draws; }
int32_t rec_stretched_sprite_draws() { return stretched_sprite_draws; }

int32_t rec_count_draws_of(int32_t handle) {
    int32_t n = 0;
    for (int32_t i = 0; i < rec_log.count; i++)
        n += is_draw(rec_log.events[i].kind) && rec_log.events[i].handle == handle;
    return n;
}
// The pointer is into rec_log and shows another event once the log is cleared and refilled.
const RecEvent* rec_find_draw(int32_t handle) {
    for (int32_t i = 0; i < rec_log.count; i++)
        if (is_draw(rec_log.events[i].kind) && rec_log.events[i].handle == handle)
            return &rec_log.events[i];
    return nullptr;
}

// --- platform operations ------------------------------------------------------------------------
void sys_set_title(const char* text) { title = text; }
void sys_set_icon(int32_t id) { icon_id = id; }
void sys_set_windowed(int32_t on) { windowed = on; }
// The question and its title are ignored; the scripted answer, 0 after rec_reset, is returned
// every time.
int32_t sys_ask_yes_no(const char*, const char*) { return yes_no_answer; }
int32_t sys_init() {
    // Full screen follows the windowed setting at this moment, so sys_set_windowed must come
    // before sys_init to matter.
    fullscreen = windowed == 0;
    return init_fails ? 1 : 0;
}
int32_t sys_pump() { return pump_closed ? 1 : 0; }
// The clock moves only here and through rec_set_clock; zero and negative waits leave it unchanged.
void sys_sleep_ms(int32_t ms) {
    if (ms > 0) clock_now += ms;
}
void sys_end() {}
void sys_show_message(const char*, const char*) {}
// A null text is kept as an empty warning, and it is still counted.
void sys_warn(const char* text) {
    if (warning_count < MAX_WARNINGS)
        std::snprintf(warnings[warning_count], sizeof warnings[0], "%s", text ? text : "");
    warning_count++;
}
int32_t sys_quit_requested() { return 0; }
std::FILE* sys_open_data(const char* path, char* why, size_t why_size) {
    return open_regular_file(path, why, why_size);
}

void gfx_screen_mode(int32_t, int32_t, int32_t, int32_t) {}
void gfx_target_back() {}
// The frame is counted before the failure is reported, so a failing clear still begins a frame for
// check_asked_ahead.
int32_t gfx_clear() {
    frames_begun++;
    push(REC_CLEAR);
    return clear_fails ? 1 : 0;
}
void gfx_present() { push(REC_PRESENT); }

int32_t gfx_load(const char* path) {
    int32_t w = 0, h = 0;
    if (!read_size(path, &w, &h)) return INVALID_HANDLE;
    return add_image(path, -1, w, h);
}

int32_t gfx_load_sprite(const char* path) {
    // The sprite mark is what gfx_draw_stretched counts against; a failed load marks nothing.
    const int32_t handle = gfx_load(path);
    if (handle != INVALID_HANDLE) images[handle - 1].sprite = true;
    return handle;
}

int32_t gfx_load_sheet(const char* path, int32_t total, int32_t cols, int32_t rows,
                       int32_t cell_w, int32_t cell_h, int32_t* out) {
    const uint64_t drawn = next_sheet_drawn;
    next_sheet_drawn = SHEET_ALL_CELLS;
    int32_t w = 0, h = 0;
    // The out array must have total entries: every cell past cols * rows gets INVALID_HANDLE.
    // Example: total 10 with 3 x 3 gives handles for cells 0..8 and INVALID_HANDLE for cell 9, and
    // the call still returns 0.
    bool ok = read_size(path, &w, &h) && cols > 0 && rows > 0;
    for (int32_t i = 0; i < total; i++) {
        if (!ok || i >= cols * rows) {
            out[i] = INVALID_HANDLE;
            continue;
        }
        out[i] = add_image(path, i, cell_w, cell_h);
        // Only the first 64 cells can be marked; cell 64 and later always count as drawn. Example:
        // drawn = 0b101 marks cell 1 undrawn, and cells 0 and 2 stay drawn.
        if (out[i] != INVALID_HANDLE && i < 64 && !((drawn >> i) & 1))
            images[out[i] - 1].undrawn = true;
    }
    return ok ? 0 : -1;
}

// A twin is loaded here as any sheet: its cells keep their own handles and sizes.
void gfx_next_sheet(uint64_t drawn_cells, int32_t) { next_sheet_drawn = drawn_cells; }

// Every picture is always ready here; the hint is not recorded, so traces stay those of the
// draws alone. Only when it first came is kept, for rec_late_background_draws.
void gfx_prepare(int32_t handle) {
    // Only the first request counts; asking again later never makes a picture look asked ahead.
    if (handle < 1 || handle > image_count) return;
    RecImage& im = images[handle - 1];
    if (im.asked_in_frame < 0) im.asked_in_frame = frames_begun;
}

// Every load here is whole at once; neither call is recorded.
void gfx_load_later(int32_t) {}
void gfx_finish_loads() {}

void gfx_colour_key(int32_t r, int32_t g, int32_t b) {
    // Each channel is masked to 8 bits, so r 255, g 0, b 128 gives 0xFF0080 and 256 wraps to 0.
    colour_key = (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

void gfx_size(int32_t handle, int32_t* w, int32_t* h) {
    const RecImage* im = image_of(handle);
    *w = im ? im->w : 0;
    *h = im ? im->h : 0;
}

void gfx_draw(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    // A draw of an unknown handle is neither logged nor counted by any checker.
    if (!image_of(handle)) return;
    log_draw(REC_DRAW, x, y, 0, 0, handle, transparent);
}
void gfx_draw_stretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t handle,
                        int32_t transparent) {
    if (!image_of(handle)) return;
    // Counted before the log entry, so it too holds whether recording is on or off.
    if (images[handle - 1].sprite) stretched_sprite_draws++;
    log_draw(REC_DRAW_STRETCHED, x1, y1, x2, y2, handle, transparent);
}
void gfx_draw_mirrored(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    if (!image_of(handle)) return;
    log_draw(REC_DRAW_MIRRORED, x, y, 0, 0, handle, transparent);
}
void gfx_blend(int32_t mode, int32_t alpha) {
    // The new blend is stored first, so this event and every later one carry it.
    blend_mode = mode;
    blend_alpha = alpha;
    if (RecEvent* e = push(REC_BLEND)) {
        e->blend_mode = mode;
        e->blend_alpha = alpha;
    }
}
void gfx_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled) {
    if (RecEvent* e = push(REC_RECT)) {
        e->x1 = x1;
        e->y1 = y1;
        e->x2 = x2;
        e->y2 = y2;
        e->colour = colour;
        e->filled = filled;
    }
}
uint32_t gfx_colour(int32_t r, int32_t g, int32_t b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}
void gfx_text(int32_t x, int32_t y, uint32_t colour, const char* format, ...) {
    // The text is formatted only when there is an event to hold it, and is cut to 47 characters
    // plus the terminator.
    RecEvent* e = push(REC_TEXT);
    if (!e) return;
    e->x1 = x;
    e->y1 = y;
    e->colour = colour;
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(e->text, sizeof e->text, format, ap);
    va_end(ap);
}

int32_t snd_load(const char* path) {
    // With file opening on, a missing or non-regular file fails before a table entry is used.
    if (open_files) {
        FILE* f = open_regular_file(path, nullptr, 0);
        if (!f) return INVALID_HANDLE;
        std::fclose(f);
    }
    if (sound_count >= MAX_SOUNDS) return INVALID_HANDLE;
    RecSound& s = sound_table[sound_count++];
    std::snprintf(s.path, sizeof s.path, "%s", path);
    s.next_buffer = 0;
    return sound_count;
}

// Music and sounds share one table, handles and the 64-entry limit.
int32_t snd_load_music(const char* path) { return snd_load(path); }

void snd_play(int32_t handle, int32_t type, int32_t) {
    if (handle < 1 || handle > sound_count) return;
    RecSound& s = sound_table[handle - 1];
    int32_t buffer = s.next_buffer;
    // Buffers rotate per sound even while recording is off: plays get 0, 1, 2, 0, and so on.
    s.next_buffer = (s.next_buffer + 1) % 3;
    if (RecEvent* e = push(REC_PLAY)) {
        e->handle = handle;
        e->type = type;
        e->buffer = buffer;
    }
}

void kbd_snapshot(uint8_t state[256]) { std::memcpy(state, keys_down, 256); }
int32_t clock_ms() { return clock_now; }
// Every call is counted, so rec_random_draws exposes an extra or missing draw even when the values
// match.
int32_t rand_upto(int32_t n) {
    random_draws++;
    return uniform_upto(rng, n);
}
int64_t rec_random_draws() { return random_draws; }

// --- player comforts ----------------------------------------------------------------------------
int32_t rec_volume() { return volume; }
int32_t rec_question_default() { return question_default; }
bool rec_sound_paused() { return sound_paused; }
bool rec_fullscreen() { return fullscreen; }
int32_t rec_fullscreen_toggles() { return fullscreen_toggles; }
bool rec_smooth_scaling() { return smooth_scaling; }
void rec_set_letter_key(int32_t letter, int32_t code) {
    if (letter >= 0 && letter < 26) letter_keys[letter] = code;
}

void sys_set_question_default(int32_t yes) { question_default = yes; }
// Clamped to 0..100: 150 is kept as 100 and -5 as 0.
void snd_set_volume(int32_t percent) { volume = percent < 0 ? 0 : percent > 100 ? 100 : percent; }
void snd_pause_all(int32_t on) { sound_paused = on != 0; }
int32_t sys_toggle_fullscreen() {
    fullscreen = !fullscreen;
    fullscreen_toggles++;
    // Returns 1 when the toggle leaves full screen on and 0 when it leaves a window.
    return fullscreen ? 1 : 0;
}
void gfx_smooth_scaling(int32_t on) { smooth_scaling = on != 0; }
int32_t kbd_letter_key(int32_t letter) {
    if (letter < 0 || letter > 25) return 0;
    // Letters outside 0..25 give 0; a letter set to code 0 gives its US key.
    return letter_keys[letter] ? letter_keys[letter] : US_LETTER_SCAN_CODES[letter];
}
int32_t rec_warning_count() { return warning_count; }
const char* rec_warning(int32_t i) {
    // The MAX_WARNINGS check is needed because warning_count can exceed the number of stored
    // texts.
    return i >= 0 && i < warning_count && i < MAX_WARNINGS ? warnings[i] : "";
}
void rec_set_crash_before_rename(bool on) { player_files_crash_before_rename(on); }
