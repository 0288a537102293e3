// SDL2 implementation of the media operations: the window and its scaled 640x480 back buffer,
// images and sheets, sounds on rotating mixer channels, the keyboard by DirectInput scan code.
#include "platform/platform.h"
#include "platform/uniform.h"
#include "platform/sdl_heap.h"
#include "platform/sdl_read_ahead.h"
#include "platform/sdl_test_hooks.h"
#include "platform/regular_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <random>
#include <utility>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

constexpr int32_t SCREEN_W = 640;
constexpr int32_t SCREEN_H = 480;
// Characters on one line of a message box: SDL's X11 box font takes up to about 9 pixels a
// character, so 56 of them with the box's margins stay well within 640 pixels.
constexpr int32_t MESSAGE_COLUMNS = 56;

// --- tables --------------------------------------------------------------------------------------

// One decoded picture. Key-coloured pixels have alpha 0 but keep their colour, so the same
// texture draws see-through with blending and fully opaque, key colour shown, without it.
// A second, opaque copy per picture would double the 70 MB the pictures take.
struct SdlTexture {
    SDL_Texture* texture;
    bool has_alpha;   // some pixel is not fully opaque
    int32_t w, h;
};

// What a handle names: a texture and the rectangle of it (the whole picture or one sheet cell).
// A sheet row whose every pixel is the same see-through colour takes no texture memory: its
// cells have texture -1 and draw as that colour where an opaque draw would show it.
// A panel is a picture of one colour inside a one-pixel frame of one colour (the timer bar and
// key highlights): stretched, its frame stays one pixel wide instead of growing into a band as
// wide as a stretched pixel, and both are drawn as filled rectangles, which the software renderer
// blends for a fraction of the cost of a stretched copy, with the stretched copy's arithmetic.
// A cell of a large sheet keeps only the rectangle around its visible pixels in the texture
// (src), placed at (off_x, off_y) in the full cell of full_w x full_h; the see-through colour
// trimmed around it is blank_rgb, shown only by an opaque draw, as for a blank cell.
struct SdlImage {
    int32_t texture;
    SDL_Rect src;
    uint32_t blank_rgb;   // the colour of a blank cell (texture -1) or trimmed margin, 0xRRGGBB
    bool panel;
    uint32_t frame_argb, fill_argb;   // a panel's colours, 0xAARRGGBB
    int32_t off_x, off_y, full_w, full_h;
};

// One sound and the three mixer channels its plays rotate over. The music is streamed from its
// file instead: decoding a minute of Ogg up front costs half a second of start-up and 11 MB; it
// has the one music stream, and a new play restarts it. Every other sound, however large, is a
// decoded chunk, so no effect ever takes the music's stream.
struct SdlSound {
    Mix_Chunk* chunk;
    Mix_Music* music;
    int32_t first_channel;
    int32_t next_buffer;
};

constexpr int32_t MAX_TEXTURES = 1024;
constexpr int32_t MAX_IMAGES = 4096;
constexpr int32_t MAX_SOUNDS = 128;
constexpr int32_t PLAY_BUFFERS = 3;
// An effect is decoded whole into memory: files past this size (some four minutes of Ogg, which
// decodes to ten times its size) are not loaded, with a warning, rather than eat the memory.
constexpr long EFFECT_MAX_FILE_BYTES = 4L << 20;
constexpr uint32_t EFFECT_MAX_DECODED_BYTES = 48u << 20;   // 4.7 minutes of 44.1 kHz stereo
// Mixer volumes (of 128) at the full master volume. Every file peaks near -1.5 dBFS and the mixer
// sums without headroom; in the loudest moment of a battle three plays of the burst and three of
// a strike start in the same frame, in step, over the music, so effects get 16 dB of room and the
// music a little less, to stay heard under them. Measured in docs/sound.md.
constexpr int32_t EFFECT_LEVEL = 20;
constexpr int32_t MUSIC_LEVEL = 24;

SdlTexture textures[MAX_TEXTURES];
int32_t texture_count = 0;
SdlImage image_table[MAX_IMAGES];
int32_t image_count = 0;
SdlSound sound_table[MAX_SOUNDS];
int32_t sound_count = 0;

// --- the signals that ask the game to end --------------------------------------------------------
// SIGTERM and SIGINT set a flag that every blocking place looks at: the frame loop (sys_pump),
// the pause, the loads, and start-up between its steps. A message box is different: SDL shows it
// from a child process and waits for that child, so the signal ends the child, which makes the
// box return. A second signal ends the program at once.
volatile sig_atomic_t quit_signal = 0;
volatile sig_atomic_t box_up = 0;

#if defined(__linux__)
// Writes the decimal digits of n at p; returns the end. Async-signal-safe, unlike snprintf.
char* put_decimal(char* p, long n) {
    char digits[24];
    int count = 0;
    do digits[count++] = char('0' + n % 10), n /= 10;
    while (n > 0);
    while (count > 0) *p++ = digits[--count];
    return p;
}

// Kills the child processes of the main thread (while a box is up: the box's own process).
// Uses only async-signal-safe calls.
void kill_box_processes() {
    char path[64] = "/proc/";
    char* p = put_decimal(path + 6, long(getpid()));
    const char* middle = "/task/";
    while (*middle) *p++ = *middle++;
    p = put_decimal(p, long(getpid()));
    const char* tail = "/children";
    while (*tail) *p++ = *tail++;
    *p = '\0';
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char text[512];
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    long pid = 0;
    for (ssize_t i = 0; i <= n; i++) {
        if (i < n && text[i] >= '0' && text[i] <= '9') {
            pid = pid * 10 + (text[i] - '0');
        } else {
            if (pid > 0) kill(pid_t(pid), SIGKILL);
            pid = 0;
        }
    }
}
#else
void kill_box_processes() {}
#endif

void on_quit_signal(int sig) {
    if (quit_signal != 0) {   // asked twice: no more waiting
        signal(sig, SIG_DFL);
        raise(sig);
        return;
    }
    quit_signal = sig;
    if (box_up) kill_box_processes();
}

void catch_quit_signals() {
    static bool done = false;
    if (done) return;
    done = true;
    // SDL's own handlers would only queue a quit event, which nobody reads while a box is up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

// --- settings made before sys_init, and the screen ----------------------------------------------
char window_title[128] = "VALDRIM";
int32_t icon_id = 0;
bool windowed = false;
bool question_default_yes = true;

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* back_buffer = nullptr;
// The software renderer draws a window of exactly 640 x 480 straight into the window's own
// surface, which is not shown before gfx_present: the back buffer and its full-screen copy each
// frame (most of an idle frame's cost) are needed only to scale the picture to another size.
bool draw_direct = false;
bool back_buffer_forced = false;   // a test hook: always the back buffer
SDL_Texture* font_texture = nullptr;
char renderer_name[32] = "";
bool video_up = false;
bool audio_up = false;
bool window_closed = false;
bool software_renderer = false;
// The software renderer draws into a window surface that keeps its contents, so the black bars
// around the picture need painting only after the window changed; GPU renderers every frame.
bool bars_dirty = true;

SDL_Texture* held_picture = nullptr;   // gfx_hold_picture: what gfx_clear puts back
bool picture_held = false;
bool smooth_scaling = true;

uint32_t colour_key = 0x000000;   // 0xRRGGBB for pictures loaded next
bool naming_only = false;         // between gfx_read_ahead_begin and _end: loads only name files
uint32_t key_before_naming = 0x000000;
int32_t blend_alpha = 255;        // 255 when gfx_blend is off
bool blending = false;

// --- keyboard, clock, random ---------------------------------------------------------------------
#if defined(__linux__)
// The game's clock: the monotonic clock from its first reading on.
uint64_t clock_origin_ns = 0;
uint64_t monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return uint64_t(t.tv_sec) * 1000000000u + uint64_t(t.tv_nsec);
}
uint64_t ticks_ns() {
    if (clock_origin_ns == 0) clock_origin_ns = monotonic_ns();
    return monotonic_ns() - clock_origin_ns;
}
uint64_t ticks_ms() { return ticks_ns() / 1000000; }
#else
uint64_t ticks_ms() { return SDL_GetTicks64(); }
#endif
uint8_t key_latched[SDL_NUM_SCANCODES];   // pressed since the last snapshot
SDL_Scancode letter_scancode[26];          // the key that types each letter on the active layout
uint64_t paused_ms = 0;                    // time spent paused, left out of clock_ms
bool focused = true;
bool minimised = false;
bool sound_held = false;                   // snd_pause_all(1): stays stopped after a focus loss
std::mt19937 rng(1);

// DirectInput scan code of every key read by position (letters follow the layout instead).
struct KeyPosition {
    SDL_Scancode scancode;
    uint8_t dik;
};

const KeyPosition KEY_POSITIONS[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},    {SDL_SCANCODE_1, 0x02},          {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},         {SDL_SCANCODE_4, 0x05},          {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},         {SDL_SCANCODE_7, 0x08},          {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},         {SDL_SCANCODE_0, 0x0B},          {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},    {SDL_SCANCODE_BACKSPACE, 0x0E},  {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A}, {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},    {SDL_SCANCODE_LCTRL, 0x1D},      {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_GRAVE, 0x29},     {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_COMMA, 0x33},      {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},     {SDL_SCANCODE_RSHIFT, 0x36},     {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},      {SDL_SCANCODE_SPACE, 0x39},      {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},        {SDL_SCANCODE_F2, 0x3C},         {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},        {SDL_SCANCODE_F5, 0x3F},         {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},        {SDL_SCANCODE_F8, 0x42},         {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},       {SDL_SCANCODE_NUMLOCKCLEAR, 0x45}, {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},      {SDL_SCANCODE_KP_8, 0x48},       {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},  {SDL_SCANCODE_KP_4, 0x4B},       {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},      {SDL_SCANCODE_KP_PLUS, 0x4E},    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},      {SDL_SCANCODE_KP_3, 0x51},       {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56}, {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},       {SDL_SCANCODE_KP_ENTER, 0x9C},   {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},     {SDL_SCANCODE_HOME, 0xC7},       {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},    {SDL_SCANCODE_LEFT, 0xCB},       {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},       {SDL_SCANCODE_DOWN, 0xD0},       {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},    {SDL_SCANCODE_DELETE, 0xD3},     {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},      {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_MUTE, 0xA0},      {SDL_SCANCODE_AUDIOMUTE, 0xA0},  {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
};

// DirectInput scan code of each letter A..Z.
const uint8_t LETTER_DIK[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

// --- the font ------------------------------------------------------------------------------------

// Our 5x7 font for ASCII 32..126: seven rows per glyph, bit 4 the leftmost pixel. Drawn doubled,
// so every character is 12 pixels wide and 16 high.
constexpr int32_t FONT_FIRST = 32;
constexpr int32_t FONT_GLYPHS = 95;
constexpr int32_t FONT_CELL_W = 6, FONT_CELL_H = 8;   // atlas cell, one blank column and row
constexpr int32_t FONT_SCALE = 2;
const uint8_t FONT_ROWS[FONT_GLYPHS][7] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // space
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00},  // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},  // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04},  // $
    {0x19, 0x19, 0x02, 0x04, 0x08, 0x13, 0x13},  // %
    {0x08, 0x14, 0x14, 0x08, 0x15, 0x12, 0x0D},  // &
    {0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},  // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00},  // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x06, 0x04, 0x08},  // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C},  // .
    {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10},  // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x06, 0x08, 0x10, 0x1F},  // 2
    {0x1F, 0x01, 0x02, 0x06, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02},  // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},  // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08},  // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x0E, 0x11, 0x17, 0x15, 0x17, 0x10, 0x0E},  // @
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // [
    {0x10, 0x10, 0x08, 0x04, 0x02, 0x01, 0x01},  // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},  // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // _
    {0x08, 0x04, 0x02, 0x00, 0x00, 0x00, 0x00},  // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},  // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E},  // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},  // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F},  // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},  // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08},  // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11},  // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},  // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C},  // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},  // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},  // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11},  // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},  // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10},  // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},  // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10},  // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},  // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06},  // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},  // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04},  // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},  // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11},  // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F},  // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},  // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},  // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},  // ~
};

// The font as one white-on-transparent texture of 95 cells in a row.
SDL_Texture* make_font_texture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, FONT_CELL_W * FONT_GLYPHS, FONT_CELL_H, 32,
                                                    SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, 0x00FFFFFF);
    for (int32_t g = 0; g < FONT_GLYPHS; g++)
        for (int32_t row = 0; row < 7; row++)
            for (int32_t col = 0; col < 5; col++)
                if (FONT_ROWS[g][row] & (0x10 >> col)) {
                    auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                             size_t(row) * size_t(s->pitch));
                    line[g * FONT_CELL_W + col] = 0xFFFFFFFF;
                }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// --- the screen ----------------------------------------------------------------------------------

// OpenGL that is really a CPU rasterizer costs far more than SDL's own software renderer.
bool is_software_gl(const char* gl_renderer) {
    static const char* const SOFT[] = {"llvmpipe", "softpipe", "Software Rasterizer", "SWR",
                                       "swrast"};
    for (const char* s : SOFT)
        if (std::strstr(gl_renderer, s)) return true;
    return false;
}

// The GL_RENDERER string of the current GL context, "" when there is none.
const char* gl_renderer_string() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get || !SDL_GL_GetCurrentContext()) return "";
    const unsigned char* s = get(0x1F01);   // GL_RENDERER
    return s ? reinterpret_cast<const char*>(s) : "";
}

// On Linux a GPU shows up as a DRM render node; without one, OpenGL can only be a CPU
// rasterizer, and even trying it loads some 70 MB of libraries that stay for good.
bool surely_no_gpu() {
#if defined(__linux__)
    for (int32_t n = 128; n < 136; n++) {
        char path[32];
        std::snprintf(path, sizeof path, "/dev/dri/renderD%d", int(n));
        if (FILE* f = std::fopen(path, "rb")) {
            std::fclose(f);
            return false;
        }
    }
    return true;
#else
    return false;
#endif
}

// Asks a GL context on a hidden window of its own what draws, so the game window is made once,
// for the renderer it will keep.
bool gl_is_cpu_only() {
    SDL_Window* probe =
        SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return true;
    bool cpu_only = true;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        cpu_only = is_software_gl(gl_renderer_string());
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return cpu_only;
}

enum RendererChoice { RENDER_SOFTWARE, RENDER_GPU, RENDER_AS_ASKED };

// A GPU renderer where there is a GPU; SDL's software renderer where the only OpenGL is a CPU
// rasterizer (no GPU; virtual displays such as Xvfb, which have no direct rendering even on a
// machine with a GPU). SDL_RENDER_DRIVER in the environment decides alone.
RendererChoice choose_renderer() {
    const char* forced = SDL_getenv("SDL_RENDER_DRIVER");
    if (forced && *forced)
        return SDL_strcasecmp(forced, "software") == 0 ? RENDER_SOFTWARE : RENDER_AS_ASKED;
    if (surely_no_gpu() || gl_is_cpu_only()) return RENDER_SOFTWARE;
    return RENDER_GPU;
}

SDL_Renderer* make_renderer(RendererChoice choice) {
    SDL_Renderer* r = nullptr;
    if (choice == RENDER_GPU)
        r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (choice == RENDER_AS_ASKED) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
    if (r) return r;
    // Faster than SDL's default of showing the software picture through a (CPU) GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// False for a headless video driver that SDL fell back to on its own; true for real displays
// and for a headless driver named in SDL_VIDEODRIVER.
bool is_a_screen(const char* driver) {
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted && SDL_strcasecmp(wanted, driver) == 0;
}

// Direct drawing while the software renderer's window is 640 x 480; the back buffer otherwise.
// Decided between frames, so a frame is drawn into one place from its clear to its present.
void choose_draw_target() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const bool direct =
        software_renderer && w == SCREEN_W && h == SCREEN_H && !back_buffer_forced;
    if (direct != draw_direct) bars_dirty = true;
    draw_direct = direct;
    SDL_SetRenderTarget(renderer, draw_direct ? nullptr : back_buffer);
}

void load_window_icon() {
    if (icon_id <= 0) return;
    char path[96];
    std::snprintf(path, sizeof path, "./Material/Graph/icon/icon%d.png", int(icon_id));
    // Checked like every picture: a huge icon would take gigabytes and end in an X error.
    if (SDL_Surface* s = load_picture_file(path)) {
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }
}

// A letter the layout has no key for (Cyrillic, Greek, Hebrew...) stays on its US-QWERTY key,
// so every layout can play.
void refresh_letter_keys() {
    for (int32_t l = 0; l < 26; l++) {
        letter_scancode[l] = SDL_GetScancodeFromKey(SDL_Keycode(SDLK_a + l));
        if (letter_scancode[l] == SDL_SCANCODE_UNKNOWN)
            letter_scancode[l] = SDL_Scancode(SDL_SCANCODE_A + l);
    }
}

int32_t master_percent = 100;   // snd_set_volume
int32_t effect_volume() { return (EFFECT_LEVEL * master_percent + 50) / 100; }
int32_t music_volume() { return (MUSIC_LEVEL * master_percent + 50) / 100; }

// Sound is optional: without a device the game runs silent.
void open_audio() {
    audio_up = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(0);
    audio_up = true;
    Mix_VolumeMusic(music_volume());
}


// The picture at path as ARGB8888 with the key in force now: from the readers when they have it,
// otherwise decoded here.
ReadyPicture take_picture(const char* path) {
    ReadyPicture ready{};
    if (!read_ahead_take(path, colour_key, &ready)) ready = decode_picture(path, colour_key);
    return ready;
}

// Makes a texture of a decoded picture. Returns its index, or -1.
int32_t make_texture(SDL_Surface* s, bool has_alpha) {
    if (!s || texture_count >= MAX_TEXTURES) return -1;
    SDL_Texture* tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, s->w, s->h);
    if (tex && SDL_UpdateTexture(tex, nullptr, s->pixels, s->pitch) != 0) {
        SDL_DestroyTexture(tex);
        tex = nullptr;
    }
    if (!tex) return -1;
    textures[texture_count] = SdlTexture{tex, has_alpha, s->w, s->h};
    return texture_count++;
}

constexpr int32_t MAX_SHEET_ROWS = 64;

// Whether cell row r (a band cell_h high, the picture's full width) is one see-through colour.
bool band_is_blank(const SDL_Surface* s, int32_t r, int32_t cell_h, uint32_t* colour) {
    const auto* first = static_cast<const uint8_t*>(s->pixels) + size_t(r) * cell_h * s->pitch;
    const uint32_t c = *reinterpret_cast<const uint32_t*>(first);
    if ((c >> 24) != 0) return false;
    for (int32_t y = 0; y < cell_h; y++) {
        const auto* row = reinterpret_cast<const uint32_t*>(first + size_t(y) * s->pitch);
        for (int32_t x = 0; x < s->w; x++)
            if (row[x] != c) return false;
    }
    *colour = c & 0x00FFFFFF;
    return true;
}

// The sheet without its blank rows; band_top[r] becomes the row's top in the packed picture
// (-1 for a blank row, whose colour goes to blank_rgb[r]). Returns the sheet itself when no row
// is blank, null when packing failed.
SDL_Surface* pack_sheet(SDL_Surface* s, int32_t rows, int32_t cell_h, int32_t* band_top,
                        uint32_t* blank_rgb) {
    int32_t blank = 0;
    for (int32_t r = 0; r < rows; r++) {
        band_top[r] = r * cell_h;
        blank_rgb[r] = 0;
        if ((r + 1) * cell_h <= s->h && band_is_blank(s, r, cell_h, &blank_rgb[r])) {
            band_top[r] = -1;
            blank++;
        } else {
            band_top[r] -= blank * cell_h;
        }
    }
    if (blank == 0) return s;
    SDL_Surface* packed =
        SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h - blank * cell_h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!packed) return nullptr;
    int32_t to = 0;
    for (int32_t y = 0; y < s->h; y++) {
        const int32_t r = y / cell_h;
        if (r < rows && band_top[r] < 0) continue;
        std::memcpy(static_cast<uint8_t*>(packed->pixels) + size_t(to++) * packed->pitch,
                    static_cast<const uint8_t*>(s->pixels) + size_t(y) * s->pitch,
                    size_t(s->w) * 4);
    }
    return packed;
}

// Sheets of cells at least this wide (the hero's and the effects') are trimmed: their sprites
// fill a fraction of each cell. Smaller cells (digits, letters, icons) are left whole, as is a
// sheet whose cells are drawn stretched (the skill icon, 120 wide), so stretching stays exact.
constexpr int32_t TRIM_FROM_CELL_W = 128;
constexpr int32_t MAX_TRIMMED_CELLS = 64;

struct CellPlace {
    SDL_Rect src;          // in the packed picture; w 0 for a blank cell
    int32_t off_x, off_y;  // of src in the cell
    uint32_t margin;       // the see-through colour around it, 0xAARRGGBB
};

// The rectangle of the w x h cell at (x0, y0) outside which every pixel is the see-through colour
// of its top-left corner; the whole cell when that corner is not see-through.
CellPlace visible_part(const SDL_Surface* s, int32_t x0, int32_t y0, int32_t w, int32_t h) {
    const auto row = [s](int32_t y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 size_t(y) * size_t(s->pitch));
    };
    const uint32_t m = row(y0)[x0];
    if ((m >> 24) != 0) return CellPlace{SDL_Rect{0, 0, w, h}, 0, 0, m};
    int32_t left = w, right = -1, top = h, bottom = -1;
    for (int32_t y = 0; y < h; y++) {
        const uint32_t* line = row(y0 + y) + x0;
        for (int32_t x = 0; x < w; x++) {
            if (line[x] == m) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return CellPlace{SDL_Rect{0, 0, 0, 0}, 0, 0, m};
    return CellPlace{SDL_Rect{0, 0, right - left + 1, bottom - top + 1}, left, top, m};
}

// The visible parts of the first n cells packed row by row into a picture no wider than the sheet
// (place[i].src says where); null when every cell is blank or packing failed.
SDL_Surface* trim_sheet(SDL_Surface* s, int32_t n, int32_t cols, int32_t cell_w, int32_t cell_h,
                        CellPlace* place) {
    int32_t x = 0, y = 0, shelf = 0, width = 0;
    for (int32_t i = 0; i < n; i++) {
        place[i] = visible_part(s, (i % cols) * cell_w, (i / cols) * cell_h, cell_w, cell_h);
        SDL_Rect& r = place[i].src;
        if (r.w == 0) continue;
        if (x + r.w > s->w) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w;
        shelf = std::max(shelf, r.h);
        width = std::max(width, x);
    }
    if (y + shelf == 0) return nullptr;
    SDL_Surface* packed =
        SDL_CreateRGBSurfaceWithFormat(0, width, y + shelf, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!packed) return nullptr;
    for (int32_t i = 0; i < n; i++) {
        const CellPlace& c = place[i];
        for (int32_t row = 0; row < c.src.h; row++) {
            const size_t from_y = size_t((i / cols) * cell_h + c.off_y + row);
            const size_t from_x = size_t((i % cols) * cell_w + c.off_x);
            std::memcpy(static_cast<uint8_t*>(packed->pixels) +
                            size_t(c.src.y + row) * size_t(packed->pitch) + size_t(c.src.x) * 4,
                        static_cast<const uint8_t*>(s->pixels) + from_y * size_t(s->pitch) +
                            from_x * 4,
                        size_t(c.src.w) * 4);
        }
    }
    return packed;
}

// Whether a decoded picture is a panel: at least 3 x 3, its outermost pixels one colour, all the
// others one colour.
bool find_panel(const SDL_Surface* s, uint32_t* frame, uint32_t* fill) {
    if (!s || s->w < 3 || s->h < 3) return false;
    const auto pixel = [s](int32_t x, int32_t y) {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                 size_t(y) * size_t(s->pitch))[x];
    };
    *frame = pixel(0, 0);
    *fill = pixel(1, 1);
    for (int32_t y = 0; y < s->h; y++)
        for (int32_t x = 0; x < s->w; x++) {
            const bool edge = x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1;
            if (pixel(x, y) != (edge ? *frame : *fill)) return false;
        }
    return true;
}

int32_t add_image(int32_t texture, SDL_Rect src) {
    if (image_count >= MAX_IMAGES) return INVALID_HANDLE;
    image_table[image_count] = SdlImage{texture, src, 0, false, 0, 0, 0, 0, src.w, src.h};
    return ++image_count;   // handles start at 1
}

// Loads a large sheet's cells trimmed; false when it is not one to trim (nothing is loaded).
bool load_trimmed_sheet(const ReadyPicture& p, int32_t total, int32_t cols, int32_t rows,
                        int32_t cell_w, int32_t cell_h, int32_t* out) {
    const int32_t n = std::min(total, cols * rows);
    if (cell_w < TRIM_FROM_CELL_W || n > MAX_TRIMMED_CELLS || cols * cell_w > p.surface->w ||
        rows * cell_h > p.surface->h)
        return false;
    CellPlace place[MAX_TRIMMED_CELLS];
    SDL_Surface* packed = trim_sheet(p.surface, n, cols, cell_w, cell_h, place);
    if (!packed) return false;
    const int32_t t = make_texture(packed, p.has_alpha);
    SDL_FreeSurface(packed);
    if (t < 0) return true;   // no texture: every cell stays -1, as for a failed load
    for (int32_t i = 0; i < n; i++) {
        const CellPlace& c = place[i];
        out[i] = add_image(c.src.w > 0 ? t : -1, c.src);
        if (out[i] == INVALID_HANDLE) continue;
        SdlImage& im = image_table[out[i] - 1];
        im.blank_rgb = c.margin & 0x00FFFFFF;
        im.off_x = c.off_x;
        im.off_y = c.off_y;
        im.full_w = cell_w;
        im.full_h = cell_h;
    }
    return true;
}

const SdlImage* image_of(int32_t handle) {
    if (handle < 1 || handle > image_count || !renderer) return nullptr;
    return &image_table[handle - 1];
}

// The texture of a draw, with this draw's blending set on it. Without gfx_blend an opaque draw
// copies every pixel, key colour and all. Under gfx_blend every draw fades by the blend alpha
// and key pixels stay see-through even in an opaque draw (the game blends only see-through
// draws).
SDL_Texture* prepare_draw(const SdlImage& im, int32_t transparent) {
    if (im.texture < 0) return nullptr;
    const SdlTexture& t = textures[im.texture];
    SDL_Texture* tex = t.texture;
    if (blending) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(tex, Uint8(blend_alpha));
    } else {
        SDL_SetTextureBlendMode(tex, transparent && t.has_alpha ? SDL_BLENDMODE_BLEND
                                                                : SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    return tex;
}

// A left-right mirrored copy as one strip per source column. SDL's software renderer would
// otherwise build two temporary pictures for every flipped draw (the hero, every frame).
void copy_mirrored_in_strips(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& dst) {
    for (int32_t i = 0; i < src.w; i++) {
        const int32_t m = src.w - 1 - i;   // the column's place in the mirrored picture
        const int32_t x0 = dst.x + m * dst.w / src.w;
        const int32_t x1 = dst.x + (m + 1) * dst.w / src.w;
        if (x1 <= x0) continue;
        const SDL_Rect s{src.x + i, src.y, 1, src.h};
        const SDL_Rect d{x0, dst.y, x1 - x0, dst.h};
        SDL_RenderCopy(renderer, tex, &s, &d);
    }
}

// Rectangles of one picture colour, blended as a copy of that colour's pixels would be: the
// texture's blend mode and alpha, the blend alpha applied as the copy applies it.
void fill_as_picture(const SDL_Rect* rects, int32_t count, uint32_t argb, SDL_BlendMode mode) {
    const uint32_t a = (argb >> 24) * uint32_t(blending ? blend_alpha : 255) / 255;
    SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_SetRenderDrawColor(renderer, Uint8(argb >> 16), Uint8(argb >> 8), Uint8(argb), Uint8(a));
    SDL_RenderFillRects(renderer, rects, count);
}

// A panel: its fill over the inside, its frame one pixel wide around it.
void draw_panel(const SdlImage& im, const SDL_Rect& dst, int32_t transparent) {
    SDL_Texture* tex = prepare_draw(im, transparent);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(tex, &mode);
    if (dst.w <= 2 || dst.h <= 2) {
        fill_as_picture(&dst, 1, im.frame_argb, mode);
        return;
    }
    const SDL_Rect inside{dst.x + 1, dst.y + 1, dst.w - 2, dst.h - 2};
    const SDL_Rect frame[4] = {
        {dst.x, dst.y, dst.w, 1},
        {dst.x, dst.y + dst.h - 1, dst.w, 1},
        {dst.x, dst.y + 1, 1, dst.h - 2},
        {dst.x + dst.w - 1, dst.y + 1, 1, dst.h - 2},
    };
    fill_as_picture(&inside, 1, im.fill_argb, mode);
    fill_as_picture(frame, 4, im.frame_argb, mode);
}

// Where a trimmed cell's visible part goes when the whole cell is drawn into dst (flipped as
// asked): exact at the cell's own size, in proportion when stretched.
SDL_Rect visible_part_of(const SdlImage& im, const SDL_Rect& dst, int flip) {
    const int32_t ox = (flip & SDL_FLIP_HORIZONTAL) ? im.full_w - im.off_x - im.src.w : im.off_x;
    const int32_t oy = (flip & SDL_FLIP_VERTICAL) ? im.full_h - im.off_y - im.src.h : im.off_y;
    const int32_t x0 = dst.x + ox * dst.w / im.full_w;
    const int32_t x1 = dst.x + (ox + im.src.w) * dst.w / im.full_w;
    const int32_t y0 = dst.y + oy * dst.h / im.full_h;
    const int32_t y1 = dst.y + (oy + im.src.h) * dst.h / im.full_h;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void draw_image(int32_t handle, SDL_Rect dst, int32_t transparent, int flip) {
    const SdlImage* im = image_of(handle);
    if (!im) return;
    // At its own size a panel is copied like any picture: SDL blends unscaled copies with its
    // own rounding, which a fill would miss by one in a channel.
    if (im->panel && im->texture >= 0 && (dst.w != im->src.w || dst.h != im->src.h)) {
        draw_panel(*im, dst, transparent);   // the same either way round
        return;
    }
    SDL_Texture* tex = prepare_draw(*im, transparent);
    const bool trimmed = im->src.w != im->full_w || im->src.h != im->full_h;
    if (!tex || trimmed) {
        // A blank cell or a trimmed margin: see-through, so only an opaque, unblended draw
        // shows it.
        if (!transparent && !blending) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, Uint8(im->blank_rgb >> 16), Uint8(im->blank_rgb >> 8),
                                   Uint8(im->blank_rgb), 255);
            SDL_RenderFillRect(renderer, &dst);
        }
        if (!tex) return;
        dst = visible_part_of(*im, dst, flip);
    }
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer, tex, &im->src, &dst);
    else if (flip == SDL_FLIP_HORIZONTAL && software_renderer)
        copy_mirrored_in_strips(tex, im->src, dst);
    else
        SDL_RenderCopyEx(renderer, tex, &im->src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
}

void set_draw_colour(uint32_t colour) {
    SDL_SetRenderDrawBlendMode(renderer, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour),
                           Uint8(blending ? blend_alpha : 255));
}

// Linear filtering only where the picture is enlarged: at 640x480 every pixel maps to one.
SDL_ScaleMode scale_mode() {
    if (!smooth_scaling) return SDL_ScaleModeNearest;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return SDL_ScaleModeNearest;
    return w > SCREEN_W || h > SCREEN_H ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
}

void release_all() {
    if (audio_up) Mix_HaltMusic();
    for (int32_t i = 0; i < sound_count; i++) {
        if (sound_table[i].chunk) Mix_FreeChunk(sound_table[i].chunk);
        if (sound_table[i].music) Mix_FreeMusic(sound_table[i].music);
    }
    sound_count = 0;
    for (int32_t i = 0; i < texture_count; i++) SDL_DestroyTexture(textures[i].texture);
    texture_count = 0;
    image_count = 0;
}

// While the window is minimised or in the background the game stands still: wait for it to come
// back, with the sound paused and the clock stopped. Returns false when the window was closed.
bool wait_while_paused() {
    if (focused && !minimised) return true;
    const uint64_t start = ticks_ms();
    if (audio_up) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    SDL_Event e;
    while ((!focused || minimised) && !window_closed && !quit_signal) {
        if (!SDL_WaitEventTimeout(&e, 100)) continue;   // a look at the quit flag now and then
        switch (e.type) {
        case SDL_QUIT:
            window_closed = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused = true;
            if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
                minimised = false;
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) minimised = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused = false;
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) window_closed = true;
            break;
        case SDL_KEYMAPCHANGED:
            refresh_letter_keys();
            break;
        default:
            break;
        }
    }
    if (audio_up && !sound_held) {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
    paused_ms += ticks_ms() - start;
    bars_dirty = true;
    // Keys pressed while away do not count.
    std::memset(key_latched, 0, sizeof key_latched);
    return !window_closed;
}

}  // namespace

// --- system --------------------------------------------------------------------------------------
void sys_set_title(const char* text) {
    catch_quit_signals();
    std::snprintf(window_title, sizeof window_title, "%s", text ? text : "");
    if (window) SDL_SetWindowTitle(window, window_title);
}
void sys_set_icon(int32_t id) { icon_id = id; }
void sys_set_windowed(int32_t on) { windowed = on != 0; }

int32_t sys_ask_yes_no(const char* text, const char* caption) {
    const Uint32 yes_flags = question_default_yes ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0;
    const Uint32 no_flags = SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT |
                            (question_default_yes ? 0 : SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
    const SDL_MessageBoxButtonData buttons[] = {
        {yes_flags, 1, "Yes"},
        {no_flags, 0, "No"},
    };
    SDL_MessageBoxData box{};
    // SDL2 has no question icon; the information icon is the nearest.
    box.flags = SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    box.title = caption;
    box.message = text;
    box.numbuttons = 2;
    box.buttons = buttons;
    catch_quit_signals();
    if (quit_signal) return -1;
    int answer = -1;
    box_up = 1;
    const int shown = SDL_ShowMessageBox(&box, &answer);
    box_up = 0;
    if (shown != 0 || quit_signal) return -1;
    return answer == 0 || answer == 1 ? answer : -1;
}

void sys_warn(const char* text) { std::fprintf(stderr, "valdrim: %s\n", text ? text : ""); }

void sys_show_message(const char* caption, const char* text) {
    // SDL's box is as wide as its longest line: wrapped, it fits a 640-pixel-wide box.
    char wrapped[1024];
    wrap_message_text(text ? text : "", MESSAGE_COLUMNS, wrapped, sizeof wrapped);
    catch_quit_signals();
    if (quit_signal) return;
    box_up = 1;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption, wrapped, window);
    box_up = 0;
}

int32_t sys_quit_requested() { return int32_t(quit_signal); }

std::FILE* sys_open_data(const char* path, char* why, size_t why_size) {
    return open_regular_file(path, why, why_size);
}

int32_t sys_init() {
    if (video_up) return 0;
    catch_quit_signals();
    use_huge_page_heap();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "VALDRIM: SDL could not start the video: %s\n", SDL_GetError());
        return 1;
    }
    // With no display SDL falls back to a driver that shows nothing; that is no screen for a
    // player unless asked for by name (tests and tools do).
    if (!is_a_screen(SDL_GetCurrentVideoDriver())) {
        std::fprintf(stderr, "VALDRIM: SDL found no display, only its \"%s\" video driver\n",
                     SDL_GetCurrentVideoDriver());
        SDL_Quit();
        return 1;
    }
    const RendererChoice choice = choose_renderer();
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (!windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (choice == RENDER_GPU) flags |= SDL_WINDOW_OPENGL;
    window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              SCREEN_W, SCREEN_H, flags);
    if (window) renderer = make_renderer(choice);
    if (renderer) {
        back_buffer = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, SCREEN_W, SCREEN_H);
    }
    if (!back_buffer) {
        std::fprintf(stderr, "VALDRIM: no window could be opened: %s\n", SDL_GetError());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
        SDL_Quit();
        return 1;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        std::snprintf(renderer_name, sizeof renderer_name, "%s", info.name);
    software_renderer = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    bars_dirty = true;
    // Any window size shows the whole 640x480 picture, as large as fits, with black bars.
    SDL_RenderSetLogicalSize(renderer, SCREEN_W, SCREEN_H);
    choose_draw_target();
    font_texture = make_font_texture();
    load_window_icon();
    refresh_letter_keys();
    open_audio();

    video_up = true;
    window_closed = false;
    focused = true;
    minimised = false;
    paused_ms = 0;
    sound_held = false;
    colour_key = 0x000000;
    blending = false;
    blend_alpha = 255;
    std::memset(key_latched, 0, sizeof key_latched);
    rng.seed(uint32_t(std::time(nullptr)) ^ uint32_t(SDL_GetPerformanceCounter()));
    return 0;
}

int32_t sys_pump() {
    if (!video_up || quit_signal) return 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            window_closed = true;
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) key_latched[e.key.keysym.scancode] = 1;
            break;
        case SDL_KEYMAPCHANGED:
            refresh_letter_keys();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
            case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised = false;
                bars_dirty = true;
                break;
            case SDL_WINDOWEVENT_CLOSE: window_closed = true; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN: bars_dirty = true; break;
            default: break;
            }
            break;
        default:
            break;
        }
    }
    if (!window_closed) wait_while_paused();
    return window_closed || quit_signal ? 1 : 0;
}

void sys_sleep_ms(int32_t ms) {
    if (ms <= 0) return;
#if defined(__linux__)
    // Wake when the clock turns to its reading now plus ms, not ms after this moment within
    // the current millisecond: the frame schedule is counted in whole milliseconds, and waking
    // up to a millisecond late on top of it showed as uneven frames.
    const uint64_t now_ms = ticks_ns() / 1000000;
    const uint64_t wake_ns = (now_ms + uint64_t(ms)) * 1000000 + clock_origin_ns;
    timespec at{time_t(wake_ns / 1000000000), long(wake_ns % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
#else
    SDL_Delay(uint32_t(ms));
#endif
}

void sys_end() {
    read_ahead_stop();
    if (!video_up) return;
    release_all();
    if (audio_up) {
        Mix_CloseAudio();
        Mix_Quit();
        audio_up = false;
    }
    if (font_texture) SDL_DestroyTexture(font_texture);
    if (held_picture) SDL_DestroyTexture(held_picture);
    held_picture = nullptr;
    picture_held = false;
    if (back_buffer) SDL_DestroyTexture(back_buffer);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    font_texture = nullptr;
    back_buffer = nullptr;
    renderer = nullptr;
    window = nullptr;
    renderer_name[0] = '\0';
    video_up = false;
    SDL_Quit();
}

// --- drawing -------------------------------------------------------------------------------------
void gfx_screen_mode(int32_t, int32_t, int32_t, int32_t) {}   // always 640x480, 32 bits

void gfx_target_back() {
    if (renderer) SDL_SetRenderTarget(renderer, draw_direct ? nullptr : back_buffer);
}

int32_t gfx_clear() {
    if (!renderer) return 1;
    if (picture_held) {
        SDL_SetTextureBlendMode(held_picture, SDL_BLENDMODE_NONE);
        return SDL_RenderCopy(renderer, held_picture, nullptr, nullptr) == 0 ? 0 : 1;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    return SDL_RenderClear(renderer) == 0 ? 0 : 1;
}

void gfx_present() {
    if (!renderer) return;
    if (draw_direct) {
        SDL_RenderPresent(renderer);
        choose_draw_target();
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    if (bars_dirty || !software_renderer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);   // the bars around the picture
        bars_dirty = false;
    }
    SDL_SetTextureBlendMode(back_buffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(back_buffer, scale_mode());
    SDL_RenderCopy(renderer, back_buffer, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    choose_draw_target();
}

void gfx_read_ahead_begin() {
    naming_only = true;
    key_before_naming = colour_key;
}

void gfx_read_ahead_end() {
    if (!naming_only) return;
    naming_only = false;
    colour_key = key_before_naming;
    use_huge_page_heap();   // before the readers start, so they share its memory
    read_ahead_start();
}

int32_t gfx_load(const char* path) {
    if (naming_only) {
        read_ahead_name(path, colour_key);
        return INVALID_HANDLE;
    }
    if (!renderer || !path || quit_signal) return INVALID_HANDLE;
    const ReadyPicture p = take_picture(path);
    uint32_t frame = 0, fill = 0;
    const bool panel = find_panel(p.surface, &frame, &fill);
    const int32_t t = make_texture(p.surface, p.has_alpha);
    read_ahead_release(p.surface);
    if (t < 0) return INVALID_HANDLE;
    const int32_t handle = add_image(t, SDL_Rect{0, 0, textures[t].w, textures[t].h});
    if (handle != INVALID_HANDLE && panel) {
        SdlImage& im = image_table[handle - 1];
        im.panel = true;
        im.frame_argb = frame;
        im.fill_argb = fill;
    }
    return handle;
}

int32_t gfx_load_sheet(const char* path, int32_t total, int32_t cols, int32_t rows,
                       int32_t cell_w, int32_t cell_h, int32_t* out) {
    for (int32_t i = 0; i < total; i++) out[i] = INVALID_HANDLE;
    if (cols <= 0 || rows <= 0 || cell_w <= 0 || cell_h <= 0) return -1;
    if (naming_only) {
        read_ahead_name(path, colour_key);
        return -1;
    }
    if (!renderer || !path || quit_signal) return -1;
    const ReadyPicture p = take_picture(path);
    if (!p.surface) return -1;
    if (load_trimmed_sheet(p, total, cols, rows, cell_w, cell_h, out)) {
        read_ahead_release(p.surface);
        return out[0] == INVALID_HANDLE && total > 0 ? -1 : 0;
    }
    int32_t band_top[MAX_SHEET_ROWS];
    uint32_t blank_rgb[MAX_SHEET_ROWS];
    const bool packable = rows <= MAX_SHEET_ROWS;
    SDL_Surface* packed =
        packable ? pack_sheet(p.surface, rows, cell_h, band_top, blank_rgb) : p.surface;
    const int32_t t = make_texture(packed, p.has_alpha);
    if (packed != p.surface) SDL_FreeSurface(packed);
    read_ahead_release(p.surface);
    if (t < 0) return -1;
    // Every cell is a rectangle of the one texture.
    for (int32_t i = 0; i < total && i < cols * rows; i++) {
        const int32_t r = i / cols;
        const int32_t top = packable ? band_top[r] : r * cell_h;
        const SDL_Rect src{(i % cols) * cell_w, top < 0 ? r * cell_h : top, cell_w, cell_h};
        out[i] = add_image(top < 0 ? -1 : t, src);
        if (top < 0 && out[i] != INVALID_HANDLE) image_table[out[i] - 1].blank_rgb = blank_rgb[r];
    }
    return 0;
}

void gfx_colour_key(int32_t r, int32_t g, int32_t b) {
    colour_key = (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

void gfx_size(int32_t handle, int32_t* w, int32_t* h) {
    const SdlImage* im = image_of(handle);
    *w = im ? im->full_w : 0;
    *h = im ? im->full_h : 0;
}

void gfx_draw(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    const SdlImage* im = image_of(handle);
    if (im) draw_image(handle, SDL_Rect{x, y, im->full_w, im->full_h}, transparent, SDL_FLIP_NONE);
}

void gfx_draw_stretched(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t handle,
                        int32_t transparent) {
    // Reversed corners draw the picture flipped along that axis.
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) {
        std::swap(x1, x2);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (y2 < y1) {
        std::swap(y1, y2);
        flip |= SDL_FLIP_VERTICAL;
    }
    if (x2 == x1 || y2 == y1) return;
    draw_image(handle, SDL_Rect{x1, y1, x2 - x1, y2 - y1}, transparent, flip);
}

void gfx_draw_mirrored(int32_t x, int32_t y, int32_t handle, int32_t transparent) {
    const SdlImage* im = image_of(handle);
    if (im)
        draw_image(handle, SDL_Rect{x, y, im->full_w, im->full_h}, transparent,
                   SDL_FLIP_HORIZONTAL);
}

void gfx_blend(int32_t mode, int32_t alpha) {
    blending = mode != 0;
    blend_alpha = blending ? (alpha < 0 ? 0 : alpha > 255 ? 255 : alpha) : 255;
}

void gfx_rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour, int32_t filled) {
    if (!renderer) return;
    // x2 and y2 lie just outside the box.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 == x1 || y2 == y1) return;
    const SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
    set_draw_colour(colour);
    if (filled)
        SDL_RenderFillRect(renderer, &r);
    else
        SDL_RenderDrawRect(renderer, &r);
}

uint32_t gfx_colour(int32_t r, int32_t g, int32_t b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

void gfx_text(int32_t x, int32_t y, uint32_t colour, const char* format, ...) {
    if (!renderer || !font_texture) return;
    char text[256];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    SDL_SetTextureColorMod(font_texture, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour));
    SDL_SetTextureAlphaMod(font_texture, Uint8(blending ? blend_alpha : 255));
    int32_t pen_x = x;
    for (const char* c = text; *c; c++) {
        if (*c == '\n') {
            pen_x = x;
            y += FONT_CELL_H * FONT_SCALE;
            continue;
        }
        int32_t g = static_cast<unsigned char>(*c) - FONT_FIRST;
        if (g < 0 || g >= FONT_GLYPHS) g = '?' - FONT_FIRST;
        const SDL_Rect src{g * FONT_CELL_W, 0, FONT_CELL_W, FONT_CELL_H};
        const SDL_Rect dst{pen_x, y, FONT_CELL_W * FONT_SCALE, FONT_CELL_H * FONT_SCALE};
        if (g != 0) SDL_RenderCopy(renderer, font_texture, &src, &dst);
        pen_x += FONT_CELL_W * FONT_SCALE;
    }
}

// --- sound ---------------------------------------------------------------------------------------

// The sound file at path, opened only when it is a regular file (a FIFO would never answer), as
// an SDL stream that closes the file; its size in *bytes. Null with a warning otherwise, except
// for a missing file, which is simply silent.
SDL_RWops* open_sound_file(const char* path, long* bytes) {
    char why[160];
    std::FILE* f = open_regular_file(path, why, sizeof why);
    if (!f) {
        if (errno != ENOENT) std::fprintf(stderr, "VALDRIM: %s: %s; it stays silent\n", path, why);
        return nullptr;
    }
    std::fseek(f, 0, SEEK_END);
    *bytes = std::ftell(f);
    std::rewind(f);
    SDL_RWops* rw = SDL_RWFromFP(f, SDL_TRUE);
    if (!rw) std::fclose(f);
    return rw;
}

int32_t snd_load(const char* path) {
    if (!audio_up || !path || sound_count >= MAX_SOUNDS || quit_signal) return INVALID_HANDLE;
    long bytes = 0;
    SDL_RWops* rw = open_sound_file(path, &bytes);
    if (!rw) return INVALID_HANDLE;
    if (bytes > EFFECT_MAX_FILE_BYTES) {
        std::fprintf(stderr, "VALDRIM: %s: %ld bytes, more than the %ld a sound effect may have; "
                     "it stays silent\n", path, bytes, EFFECT_MAX_FILE_BYTES);
        SDL_RWclose(rw);
        return INVALID_HANDLE;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return INVALID_HANDLE;
    if (chunk->alen > EFFECT_MAX_DECODED_BYTES) {
        std::fprintf(stderr, "VALDRIM: %s: %u bytes decoded, more than the %u a sound effect may "
                     "take; it stays silent\n", path, unsigned(chunk->alen),
                     unsigned(EFFECT_MAX_DECODED_BYTES));
        Mix_FreeChunk(chunk);
        return INVALID_HANDLE;
    }
    // Three channels of its own, so up to three plays of one sound overlap.
    const int32_t first = sound_count * PLAY_BUFFERS;
    if (Mix_AllocateChannels(first + PLAY_BUFFERS) < first + PLAY_BUFFERS) {
        Mix_FreeChunk(chunk);
        return INVALID_HANDLE;
    }
    sound_table[sound_count] = SdlSound{chunk, nullptr, first, 0};
    return ++sound_count;
}

int32_t snd_load_music(const char* path) {
    if (!audio_up || !path || sound_count >= MAX_SOUNDS || quit_signal) return INVALID_HANDLE;
    long bytes = 0;
    SDL_RWops* rw = open_sound_file(path, &bytes);
    if (!rw) return INVALID_HANDLE;
    Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (!music) return INVALID_HANDLE;
    sound_table[sound_count] = SdlSound{nullptr, music, -1, 0};
    return ++sound_count;
}

void snd_play(int32_t handle, int32_t type, int32_t) {
    if (!audio_up || handle < 1 || handle > sound_count) return;
    SdlSound& s = sound_table[handle - 1];
    if (s.music) {
        Mix_PlayMusic(s.music, type == 3 ? -1 : 1);
        return;
    }
    const int32_t channel = s.first_channel + s.next_buffer;
    s.next_buffer = (s.next_buffer + 1) % PLAY_BUFFERS;
    Mix_Volume(channel, effect_volume());
    // Playing on a busy channel restarts it from the top.
    Mix_PlayChannel(channel, s.chunk, type == 3 ? -1 : 0);
}

// --- keyboard, clock, random ---------------------------------------------------------------------
void kbd_snapshot(uint8_t state[256]) {
    std::memset(state, 0, 256);
    if (!video_up) return;
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    auto is_down = [&](SDL_Scancode sc) {
        return sc > SDL_SCANCODE_UNKNOWN && sc < count && (down[sc] || key_latched[sc]);
    };
    for (const KeyPosition& k : KEY_POSITIONS)
        if (is_down(k.scancode)) state[k.dik] = 1;
    for (int32_t l = 0; l < 26; l++)
        if (is_down(letter_scancode[l])) state[LETTER_DIK[l]] = 1;
    std::memset(key_latched, 0, sizeof key_latched);
}

int32_t clock_ms() { return int32_t((ticks_ms() - paused_ms) & 0x7FFFFFFF); }

int32_t rand_upto(int32_t n) { return uniform_upto(rng, n); }

// --- message text ----------------------------------------------------------------------------
void wrap_message_text(const char* text, int32_t columns, char* out, size_t size) {
    if (!out || size == 0) return;
    size_t o = 0;
    int32_t column = 0;   // characters on the current line
    const auto put = [&](char c) {
        if (o + 1 < size) out[o++] = c;
    };
    for (const char* p = text; *p;) {
        if (*p == '\n') {
            put(*p++);
            column = 0;
            continue;
        }
        if (*p == ' ') {
            p++;
            if (column > 0) {
                // A blank between words; the next word decides whether it becomes a line break.
                int32_t word = 0;
                while (p[word] && p[word] != ' ' && p[word] != '\n') word++;
                if (column + 1 + std::min(word, columns) > columns) {
                    put('\n');
                    column = 0;
                } else {
                    put(' ');
                    column++;
                }
            }
            continue;
        }
        if (column == columns) {   // a word longer than a line is cut
            put('\n');
            column = 0;
        }
        // One character: its UTF-8 continuation bytes stay with it.
        put(*p++);
        while ((static_cast<unsigned char>(*p) & 0xC0) == 0x80) put(*p++);
        column++;
    }
    out[o] = '\0';
}

// --- test hooks ----------------------------------------------------------------------------------
uint32_t gfx_read_pixel(int32_t x, int32_t y) {
    if (!renderer || x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H) return 0xFFFFFFFF;
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, draw_direct ? nullptr : back_buffer);
    const SDL_Rect r{x, y, 1, 1};
    uint32_t p = 0;
    const int rc = SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    SDL_SetRenderTarget(renderer, was);
    return rc == 0 ? (p & 0x00FFFFFF) : 0xFFFFFFFF;
}

const char* gfx_renderer_name() { return renderer_name; }

void gfx_force_back_buffer(bool on) {
    back_buffer_forced = on;
    if (renderer) choose_draw_target();
}

bool gfx_draws_direct() { return renderer && draw_direct; }

int64_t gfx_texture_bytes() {
    int64_t bytes = 0;
    for (int32_t i = 0; i < texture_count; i++) bytes += int64_t(textures[i].w) * textures[i].h * 4;
    return bytes;
}

int32_t snd_channel_of(int32_t handle, int32_t buffer) {
    if (!audio_up || handle < 1 || handle > sound_count || buffer < 0 || buffer >= PLAY_BUFFERS)
        return -1;
    const SdlSound& s = sound_table[handle - 1];
    return s.music ? -1 : s.first_channel + buffer;
}

bool snd_is_streamed(int32_t handle) {
    return audio_up && handle >= 1 && handle <= sound_count && sound_table[handle - 1].music;
}

bool snd_buffer_playing(int32_t handle, int32_t buffer) {
    if (snd_is_streamed(handle)) return Mix_PlayingMusic() != 0;
    const int32_t ch = snd_channel_of(handle, buffer);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

bool snd_audio_open() { return audio_up; }

// --- player comforts -----------------------------------------------------------------------------
void sys_set_question_default(int32_t yes) { question_default_yes = yes != 0; }

void snd_set_volume(int32_t percent) {
    master_percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    if (!audio_up) return;
    Mix_Volume(-1, effect_volume());
    Mix_VolumeMusic(music_volume());
}

void snd_pause_all(int32_t on) {
    sound_held = on != 0;
    if (!audio_up) return;
    if (sound_held) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

int32_t sys_toggle_fullscreen() {
    if (!window) return -1;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return full ? 1 : 0;
    bars_dirty = true;
    return full ? 0 : 1;
}

void gfx_hold_picture(int32_t on) {
    picture_held = false;
    if (!on || !renderer) return;
    if (!held_picture)
        held_picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                         SDL_TEXTUREACCESS_STATIC, SCREEN_W, SCREEN_H);
    if (!held_picture) return;
    // Read from wherever this frame was drawn: the back buffer, or the window itself when the
    // picture is drawn straight into it. The pixels wait in a buffer of their own, not the heap.
    static uint32_t pixels[SCREEN_W * SCREEN_H];
    const SDL_Rect whole{0, 0, SCREEN_W, SCREEN_H};
    if (SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_ARGB8888, pixels,
                             SCREEN_W * 4) != 0 ||
        SDL_UpdateTexture(held_picture, nullptr, pixels, SCREEN_W * 4) != 0)
        return;
    picture_held = true;
}

void gfx_smooth_scaling(int32_t on) {
    smooth_scaling = on != 0;
    bars_dirty = true;
}

int32_t kbd_letter_key(int32_t letter) {
    if (letter < 0 || letter > 25) return 0;
    const SDL_Scancode sc = video_up ? letter_scancode[letter] : SDL_Scancode(SDL_SCANCODE_A + letter);
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return LETTER_DIK[sc - SDL_SCANCODE_A];
    for (const KeyPosition& k : KEY_POSITIONS)
        if (k.scancode == sc) return k.dik;
    return LETTER_DIK[letter];
}
