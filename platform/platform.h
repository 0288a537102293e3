// The media operations the game uses: window, drawing, sound, keyboard, clock and random numbers.
// Two implementations are linked by choice: SDL2 for the real game, recording for tests and tools.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

// Image and sound handles are small positive integers; -1 is a failed load. Drawing or playing
// 0 or -1 does nothing.
constexpr int32_t INVALID_HANDLE = -1;

// --- system -------------------------------------------------------------------------------
void sys_set_title(const char* text);           // before sys_init
void sys_set_icon(int32_t id);                  // before sys_init; 101 is the game's icon
void sys_set_windowed(int32_t on);              // before sys_init; 1 = window instead of full screen
// The start-up question: 1 for Yes (Return), 0 for No (Escape), -1 when no box can be shown.
int32_t sys_ask_yes_no(const char* text, const char* caption);
// 0 when the screen is ready; nonzero when there is no display to open (message on stderr).
int32_t sys_init();
int32_t sys_pump();                             // nonzero once the window has been closed
void sys_sleep_ms(int32_t ms);
void sys_end();

// --- data files -------------------------------------------------------------------------
// Opens a data file for reading when it is a regular file (links followed); never waits on a
// FIFO or a device. Null otherwise, with the reason in `why` ("cannot open the file: ...",
// "expected a regular file, found a FIFO").
std::FILE* sys_open_data(const char* path, char* why, size_t why_size);

// --- drawing ------------------------------------------------------------------------------
void gfx_screen_mode(int32_t w, int32_t h, int32_t bits, int32_t hz);
void gfx_target_back();                          // later draws go to the hidden back buffer
int32_t gfx_clear();                             // back buffer black; nonzero on failure
void gfx_present();
int32_t gfx_load(const char* path);              // PNG, JPEG or BMP; -1 on failure
// A picture the game draws only at its own size, plain or mirrored, never stretched: it may
// keep only its visible part, and draws exactly as gfx_load's would.
int32_t gfx_load_sprite(const char* path);
// Cuts cells left to right, then top to bottom; the first `total` go to out[0..total-1].
// Every cell gets -1 when the file cannot be loaded. Returns 0, or -1 on failure.
int32_t gfx_load_sheet(const char* path, int32_t total, int32_t cols, int32_t rows,
                       int32_t cell_w, int32_t cell_h, int32_t* out);
// What the game knows of the next sheet it loads, for that one sheet: the cells it ever draws
// (bit i for cell i, cells past 63 always count as drawn; SHEET_ALL_CELLS for all), and whether the sheet
// loaded right after it may be its mirrored twin (each cell this one's cell mirrored left to
// right). Cells never drawn keep their handles and size but may take no picture memory: drawn
// anyway, they draw nothing. A twin's cells are checked pixel by pixel and those that are mirror
// images may be drawn from this sheet's picture instead, looking exactly the same.
constexpr uint64_t SHEET_ALL_CELLS = ~uint64_t(0);
void gfx_next_sheet(uint64_t drawn_cells, int32_t twin_follows);
// A hint that the picture will be drawn soon: the platform may hold only some of its largest
// pictures (the backgrounds) at a time, and keeps those asked for last rather than others. A
// picture drawn without the hint still draws right. Changes nothing else.
void gfx_prepare(int32_t handle);
// Loads made while `on` is set may finish after the first frame: each still gets its handles, and
// its size, at once; its picture arrives by gfx_finish_loads or, at the latest, its first draw.
// Only pictures the first frame does not draw are worth it. One that then turns out not to
// decode draws nothing and measures 0 x 0.
void gfx_load_later(int32_t on);
// Finishes every load left for later. Called between frames, once the first frame is shown.
void gfx_finish_loads();
void gfx_colour_key(int32_t r, int32_t g, int32_t b);  // for images loaded afterwards; black at start
void gfx_size(int32_t handle, int32_t* w, int32_t* h);  // 0 x 0 for an invalid handle
void gfx_draw(int32_t x, int32_t y, int32_t handle, int32_t transparent);
void gfx_draw_stretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t handle,
                        int32_t transparent);
void gfx_draw_mirrored(int32_t x, int32_t y, int32_t handle, int32_t transparent);
void gfx_blend(int32_t mode, int32_t alpha);     // mode 1: later draws at alpha/255; 0: opaque
void gfx_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled);
uint32_t gfx_colour(int32_t r, int32_t g, int32_t b);
void gfx_text(int32_t x, int32_t y, uint32_t colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// --- sound --------------------------------------------------------------------------------
int32_t snd_load(const char* path);             // WAV or Ogg, three play buffers; -1 on failure
// The background music: streamed from its file rather than decoded whole; played by snd_play
// like any sound, every play restarting the one stream.
int32_t snd_load_music(const char* path);
// type 1 plays once, 3 loops; each play takes the sound's next buffer in turn and restarts it.
void snd_play(int32_t handle, int32_t type, int32_t from_top);

// --- keyboard, clock, random --------------------------------------------------------------
void kbd_snapshot(uint8_t state[256]);          // 1 down, 0 up, by DirectInput scan code
int32_t clock_ms();                             // milliseconds, non-negative
int32_t rand_upto(int32_t n);                   // uniform in 0..n inclusive

// --- player comforts: volume, pause, full screen, scaling, keyboard layout -------------------
// The answer Return gives in the next sys_ask_yes_no: 1 Yes (at start), 0 No. Escape is No.
void sys_set_question_default(int32_t yes);
// Master volume over every sound and the music: 0 silent to 100 the full mix. 100 at start.
void snd_set_volume(int32_t percent);
// 1: every sound and the music stop where they are; 0: they go on from there. A window that
// loses the focus and comes back keeps them stopped while this is 1.
void snd_pause_all(int32_t on);
// Switches between the window and desktop full screen at any time after sys_init; the whole
// picture stays in view with black bars. 1 when now full screen, 0 in a window, -1 without one.
int32_t sys_toggle_fullscreen();
// 1 (at start): a window larger than 640x480 shows the picture smoothly scaled (linear
// filtering); 0: nearest neighbour, every pixel a sharp block.
void gfx_smooth_scaling(int32_t on);
// The DirectInput scan code of the key that types the letter (0 = A .. 25 = Z) on the active
// keyboard layout, or of its US-QWERTY key when the layout has no key for it.
int32_t kbd_letter_key(int32_t letter);

// A blocking message to the player (a message box where there is a display), for the few
// errors that stop the game before it starts.
void sys_show_message(const char* caption, const char* text);
// The signal (SIGTERM, SIGINT) by which the player's system asked the game to end, 0 while none
// has. From then on sys_pump reports the window closed, a message box or the start-up question
// goes away at once, and loads load nothing, so the game ends within moments wherever it was.
int32_t sys_quit_requested();

// --- the process ----------------------------------------------------------------------------
// Called first thing in main: makes argc and argv the command line in UTF-8. On Windows, whose
// own argv is in the system's code page, it replaces them (kept for the program's life), and
// sends standard output and error to the console the game was started from, if any; elsewhere
// it changes nothing.
void sys_process_args(int* argc, char*** argv);
// An environment variable's value in UTF-8 (valid until the next call), or null when unset.
const char* sys_getenv(const char* name);

// --- folders ------------------------------------------------------------------------------
// Where the game's files are, found before start-up. Each returns 0 on success, nonzero on
// failure (a path longer than `size` is a failure, never cut short).
int32_t sys_exe_dir(char* out, int32_t size);      // the running program's own folder
int32_t sys_current_dir(char* out, int32_t size);  // the working folder
int32_t sys_is_dir(const char* path);              // 1 when the path is a folder, else 0
int32_t sys_change_dir(const char* path);          // later relative paths start there

// --- player files: settings and records ----------------------------------------------------
// Nothing here is called inside a frame's drawing; a save happens between frames, and none of
// these waits or needs a thread: another platform keeps the same promises with its own means
// (on Windows, LockFileEx with LOCKFILE_FAIL_IMMEDIATELY for the lock; in a browser, one game
// alone, the lock is always free).
enum PlayerDirKind : int32_t { PLAYER_DIR_CONFIG = 1, PLAYER_DIR_DATA = 2 };
// The game's folder for the player's files ($XDG_CONFIG_HOME/valdrim or ~/.config/valdrim;
// $XDG_DATA_HOME/valdrim or ~/.local/share/valdrim). Writes the path, without a trailing slash,
// to out. 0 on success; -1 when there is no home, or the path does not fit in 4096 bytes or
// `cap`. The folder is not made here: the writes below make it, so a run that writes nothing
// leaves nothing behind.
int32_t sys_player_dir(int32_t kind, char* out, int32_t cap);
// Reads a whole regular file into buf. Its length; -1 when it (or its folder) does not exist; -2
// when it can't be read, is not a regular file or holds more than cap bytes.
int32_t sys_read_file(const char* path, char* buf, int32_t cap);
// Writes data to a temporary file beside path (its missing folders made first, private to the
// player), flushes it to the disk and renames it over path: a crash leaves either the old file or
// the new one, whole. 0 on success, -1 on failure. Temporaries beside path left by processes
// killed in their own write are removed first.
int32_t sys_write_file_atomic(const char* path, const char* data, int32_t len);
// Moves a damaged file aside to "<path>.bad", "<path>.bad-2", ... (the first free name) and writes
// that name to kept_as. 0 on success, -1 on failure.
int32_t sys_keep_aside(const char* path, char* kept_as, int32_t cap);
// The exclusive lock that guards a read-merge-write of path (a lock file beside it, made with its
// folders when missing), tried once without waiting, so neither a frame nor quitting ever waits
// on another game: a handle (> 0) when taken; 0 when another process holds it now (try again a
// little later: a save takes milliseconds); -1 when it can't be had at all. Whoever writes path
// for a merge holds this lock. One process takes it once at a time (on a single-process platform
// it is always free).
int32_t sys_try_lock_file(const char* path);
void sys_unlock_file(int32_t handle);
// One warning line on standard error, "valdrim: " then the text.
void sys_warn(const char* text);

// --- folder listing: the player's lesson files --------------------------------------------
// One entry of a folder: its name, and its size and kind as far as the system tells them.
constexpr int32_t FOLDER_NAME_MAX = 256;
struct FolderEntry {
    char name[FOLDER_NAME_MAX];  // without the folder; a longer name is cut and flagged
    int64_t size;                // bytes, for a regular file; 0 otherwise
    int32_t regular;             // 1 for a regular file (links followed)
    int32_t name_cut;            // 1 when the name did not fit
};
// Lists the entries of a folder but "." and "..", in no set order, the first `cap` of them into
// out. Returns how many the folder holds (which may be more than cap), or -1 when it cannot be
// opened (missing, not a folder, no permission). POSIX's opendir serves Linux and the browser's
// file system alike; on Windows it is FindFirstFile and FindNextFile.
int32_t sys_list_folder(const char* path, FolderEntry* out, int32_t cap);
