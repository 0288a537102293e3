// What the SDL platform asks of a POSIX system: the quit signals (SIGTERM, SIGINT), the start-up
// question and the error box (SDL's, shown from a child process the signals can end), the
// monotonic clock and the pacing sleep that wakes on the millisecond.
#include "platform/platform.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_test_hooks.h"

#include <SDL2/SDL.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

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

// --- clock ---------------------------------------------------------------------------------------
#if defined(__linux__)
namespace {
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
}  // namespace
uint64_t ticks_ms() { return ticks_ns() / 1000000; }
#else
uint64_t ticks_ms() { return SDL_GetTicks64(); }
#endif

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

// The window icon is drawn from the picture file: a POSIX program has no icon resources.
bool set_window_icon_resource(SDL_Window*, int32_t) { return false; }

namespace {

// Characters on one line of a message box: SDL's X11 box font takes up to about 9 pixels a
// character, so 56 of them with the box's margins stay well within 640 pixels.
constexpr int32_t MESSAGE_COLUMNS = 56;

}  // namespace
}  // namespace valdrim_sdl

using namespace valdrim_sdl;

// --- message boxes -------------------------------------------------------------------------------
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

// --- frame pacing --------------------------------------------------------------------------------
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

// The command line and the environment are UTF-8 already.
void sys_process_args(int*, char***) {}
const char* sys_getenv(const char* name) { return std::getenv(name); }
