// SDL2 implementation of the system operations: start and end, the event pump and the pause,
// the quit signals, message boxes, the clock, random numbers and the frame pacing sleep.
#include "platform/platform.h"
#include "platform/uniform.h"
#include "platform/sdl_heap.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_backgrounds.h"
#include "platform/sdl_read_ahead.h"
#include "platform/sdl_test_hooks.h"
#include "platform/regular_file.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <random>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace valdrim_sdl {

// --- the signals that ask the game to end --------------------------------------------------------
// SIGTERM and SIGINT set a flag that every blocking place looks at: the frame loop (sys_pump),
// the pause, the loads, and start-up between its steps. A message box is different: SDL shows it
// from a child process and waits for that child, so the signal ends the child, which makes the
// box return. A second signal ends the program at once.
volatile sig_atomic_t quit_signal = 0;
volatile sig_atomic_t box_up = 0;

namespace {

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
}  // namespace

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

namespace {

// Characters on one line of a message box: SDL's X11 box font takes up to about 9 pixels a
// character, so 56 of them with the box's margins stay well within 640 pixels.
constexpr int32_t MESSAGE_COLUMNS = 56;

// --- clock, random ------------------------------------------------------------------------------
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
uint64_t paused_ms = 0;                    // time spent paused, left out of clock_ms
bool focused = true;
bool minimised = false;
std::mt19937 rng(1);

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
}  // namespace valdrim_sdl

using namespace valdrim_sdl;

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
    tune_heap();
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
    if (!renderer) {
        std::fprintf(stderr, "VALDRIM: no window could be opened: %s\n", SDL_GetError());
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
    draw_list_forget();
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

namespace valdrim_sdl {
#if defined(__linux__)
namespace {

// A frame that began on time is shown this long after its start, however much of it changed:
// its drawing takes from nothing (nothing moved) to 1 - 2 ms (drawn whole), and showing each as
// soon as it was drawn made the intervals between shown frames swing by as much.
constexpr uint64_t PRESENT_DELAY_NS = 3000000;
// The pacing sleep wakes on whole milliseconds, 16 or 17 apart; frames are shown a sixtieth of a
// second apart instead, up to a millisecond later than the delay above.
constexpr uint64_t FRAME_NS = 1000000000 / 60;
constexpr uint64_t MAX_EVENING_NS = 1000000;
uint64_t present_at_ns = 0;   // monotonic; 0 when the frame began late, without a sleep
uint64_t last_present_at_ns = 0;

void sleep_until_ns(uint64_t monotonic) {
    const timespec at{time_t(monotonic / 1000000000), long(monotonic % 1000000000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

}  // namespace

void hold_present() {
    const uint64_t at = present_at_ns;
    present_at_ns = 0;
    if (at > monotonic_ns()) sleep_until_ns(at);
}
#else
void hold_present() {}
#endif
}  // namespace valdrim_sdl

void sys_sleep_ms(int32_t ms) {
    if (ms <= 0) return;
#if defined(__linux__)
    // Wake when the clock turns to its reading now plus ms, not ms after this moment within
    // the current millisecond: the frame schedule is counted in whole milliseconds, and waking
    // up to a millisecond late on top of it showed as uneven frames.
    const uint64_t now_ms = ticks_ns() / 1000000;
    const uint64_t wake_ns = (now_ms + uint64_t(ms)) * 1000000 + clock_origin_ns;
    sleep_until_ns(wake_ns);
    const uint64_t at = wake_ns + PRESENT_DELAY_NS;
    const uint64_t steady = last_present_at_ns + FRAME_NS;
    present_at_ns = steady > at && steady <= at + MAX_EVENING_NS ? steady : at;
    last_present_at_ns = present_at_ns;
#else
    SDL_Delay(uint32_t(ms));
#endif
}

void sys_end() {
    pending_loads_forget();
    pictures_end();
    read_ahead_stop();
    backgrounds_stop();
    if (!video_up) return;
    draw_list_forget();
    release_all();
    if (audio_up) {
        Mix_CloseAudio();
        Mix_Quit();
        audio_up = false;
    }
    if (font_texture) SDL_DestroyTexture(font_texture);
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

// --- clock, random ------------------------------------------------------------------------------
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

// --- player comforts -----------------------------------------------------------------------------
void sys_set_question_default(int32_t yes) { question_default_yes = yes != 0; }
