// SDL2 implementation of the system operations: start and end, the event pump and the pause,
// the clock, random numbers. What differs by operating system (the quit signals, message boxes,
// the clock's source and the pacing sleep) is in posix_system.cpp and win_system.cpp.
#include "platform/platform.h"
#include "platform/uniform.h"
#include "platform/sdl_heap.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_backgrounds.h"
#include "platform/sdl_picture_files.h"
#include "platform/sdl_test_hooks.h"
#include "platform/os_files.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>

namespace valdrim_sdl {
namespace {

// --- clock, random ------------------------------------------------------------------------------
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
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: focused = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: focused = false; break;
            case SDL_WINDOWEVENT_MINIMIZED: minimised = true; break;
            case SDL_WINDOWEVENT_CLOSE: window_closed = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised = false;
                [[fallthrough]];
            // Another window closed over the game, or the game's shown again: what was under
            // them is the game's last frame.
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                window_changed();
                show_last_frame();
                break;
            default: break;
            }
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
    window_changed();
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


void sys_warn(const char* text) { std::fprintf(stderr, "valdrim: %s\n", text ? text : ""); }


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
    window_changed();
    draw_list_forget();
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
                window_changed();
                break;
            case SDL_WINDOWEVENT_CLOSE: window_closed = true; break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN: window_changed(); break;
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


void sys_end() {
    pending_loads_forget();
    pictures_end();
    backgrounds_forget();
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
