// What the SDL platform asks of Windows: Ctrl+C, Ctrl+Break and the console's close handled as
// the quit signals are elsewhere, the start-up question and the error box (MessageBox), the
// clock and the pacing sleep (Sleep), the window icon from the program's icon resource, and the
// command line and environment as UTF-8.
#include "platform/platform.h"
#include "platform/sdl_internal.h"
#include "platform/win_text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <shellapi.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace valdrim_sdl {

volatile sig_atomic_t quit_signal = 0;
volatile sig_atomic_t box_up = 0;

namespace {

DWORD main_thread = 0;
HHOOK escape_hook = nullptr;
// The button a box up on the main thread is pressed with when the game is asked to end.
volatile LONG box_leave_id = IDNO;

// Presses the leaving button of the game's message box, from the console's handler thread.
BOOL CALLBACK leave_box(HWND w, LPARAM) {
    wchar_t cls[16];
    if (GetClassNameW(w, cls, 16) && wcscmp(cls, L"#32770") == 0)
        PostMessageW(w, WM_COMMAND, WPARAM(box_leave_id), 0);
    return TRUE;
}

// Ctrl+C and Ctrl+Break are SIGINT, the console's close, logging off and shutting down SIGTERM:
// the game ends within a frame, wherever it is. Windows ends the process when this returns
// for a close, so that waits for the game to finish; a second request ends it at once.
BOOL WINAPI on_console_event(DWORD event) {
    const int sig = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? SIGINT : SIGTERM;
    if (quit_signal != 0) ExitProcess(UINT(128 + quit_signal));
    quit_signal = sig;
    if (box_up) EnumThreadWindows(main_thread, leave_box, 0);
    if (sig == SIGTERM) Sleep(INFINITE);   // the game's exit ends this thread with it
    return TRUE;
}

// MessageBox's Yes / No box ignores Escape; the game's question takes it as No, as on every
// other system.
LRESULT CALLBACK escape_is_no(int code, WPARAM wparam, LPARAM lparam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lparam);
    if (code == MSGF_DIALOGBOX && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
        PostMessageW(GetAncestor(msg->hwnd, GA_ROOT), WM_COMMAND, IDNO, 0);
        return 1;
    }
    return CallNextHookEx(escape_hook, code, wparam, lparam);
}

// A box with no owner window, shown while the console's handler can find and close it.
int show_box(const char* caption, const char* text, UINT style, LONG leave_id) {
    wchar_t wide_text[2048], wide_caption[256];
    if (!to_wide(text, wide_text, 2048) || !to_wide(caption, wide_caption, 256)) return 0;
    box_leave_id = leave_id;
    box_up = 1;
    const int answer = MessageBoxW(nullptr, wide_text, wide_caption, style | MB_SETFOREGROUND);
    box_up = 0;
    return answer;
}

}  // namespace

void catch_quit_signals() {
    static bool done = false;
    if (done) return;
    done = true;
    main_thread = GetCurrentThreadId();
    // SDL's own handlers would only queue a quit event, which nobody reads while a box is up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SetConsoleCtrlHandler(on_console_event, TRUE);
}

uint64_t ticks_ms() { return SDL_GetTicks64(); }

// The frame is shown as soon as it is drawn: Sleep wakes on the system's timer, not on time
// to the millisecond, so there is nothing to even out.
void hold_present() {}

bool surely_no_gpu() { return false; }

bool set_window_icon_resource(SDL_Window* w, int32_t id) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return false;
    const HINSTANCE program = GetModuleHandleW(nullptr);
    bool set = false;
    // The title bar's small icon and the task switcher's large one, each at the size Windows
    // draws it, from the resource's sizes.
    const struct {
        WPARAM which;
        int w, h;
    } kinds[] = {{ICON_BIG, SM_CXICON, SM_CYICON}, {ICON_SMALL, SM_CXSMICON, SM_CYSMICON}};
    for (const auto& kind : kinds) {
        auto icon = static_cast<HICON>(LoadImageW(program, MAKEINTRESOURCEW(id), IMAGE_ICON,
                                                  GetSystemMetrics(kind.w),
                                                  GetSystemMetrics(kind.h), LR_DEFAULTCOLOR));
        if (!icon) continue;
        SendMessageW(info.info.win.window, WM_SETICON, kind.which, LPARAM(icon));
        set = true;
    }
    return set;
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

int32_t sys_ask_yes_no(const char* text, const char* caption) {
    catch_quit_signals();
    if (quit_signal) return -1;
    escape_hook = SetWindowsHookExW(WH_MSGFILTER, escape_is_no, nullptr, GetCurrentThreadId());
    const UINT default_button = question_default_yes ? MB_DEFBUTTON1 : MB_DEFBUTTON2;
    const int answer = show_box(caption, text, MB_YESNO | MB_ICONQUESTION | default_button, IDNO);
    if (escape_hook) UnhookWindowsHookEx(escape_hook);
    escape_hook = nullptr;
    if (quit_signal) return -1;
    return answer == IDYES ? 1 : answer == IDNO ? 0 : -1;
}

void sys_show_message(const char* caption, const char* text) {
    catch_quit_signals();
    if (quit_signal) return;
    show_box(caption, text ? text : "", MB_OK | MB_ICONERROR, IDOK);
}

void sys_sleep_ms(int32_t ms) {
    if (ms > 0) Sleep(DWORD(ms));
}

void sys_process_args(int* argc, char*** argv) {
    // Output goes to the console the game was started from, when it has one and the output
    // is not already going to a file or a pipe: a GUI program gets no console of its own.
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!GetStdHandle(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
        if (!GetStdHandle(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
    }
    // The arguments as UTF-8, from the wide command line; kept for the program's whole life.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) return;
    static char text[8192];
    static char* args[64];
    size_t used = 0;
    int n = 0;
    for (; n < count && n < 63; n++) {
        if (!to_utf8(wide[n], text + used, int32_t(sizeof text - used))) break;
        args[n] = text + used;
        used += std::strlen(args[n]) + 1;
    }
    LocalFree(wide);
    if (n < count) return;   // too long to convert whole: the system's own stays
    args[n] = nullptr;
    *argc = n;
    *argv = args;
}

const char* sys_getenv(const char* name) {
    wchar_t wide_name[128];
    if (!to_wide(name, wide_name, 128)) return nullptr;
    const wchar_t* value = _wgetenv(wide_name);
    if (!value) return nullptr;
    static char text[WIN_PATH_CHARS * 3];
    return to_utf8(value, text, sizeof text) ? text : nullptr;
}
