// SDL2 implementation of the screen: the window and its renderer, the scaled 640x480 back buffer
// or direct drawing, clearing, rectangles, present, full screen and scaling.
#include "platform/platform.h"
#include "platform/sdl_internal.h"
#include "platform/sdl_backgrounds.h"
#include "platform/sdl_picture_files.h"
#include "platform/sdl_test_hooks.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace valdrim_sdl {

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

bool smooth_scaling = true;

int32_t blend_alpha = 255;        // 255 when gfx_blend is off
bool blending = false;

namespace {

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

}  // namespace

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

namespace {
// The software renderer's back buffer has the window's own pixel format where that is 32 bits a
// pixel: SDL then scales it straight into the window, where another format sends every frame
// through a scaled copy of the whole window (6 MB at 1920 x 1080) and a conversion.
Uint32 back_buffer_format() {
    const Uint32 window_format = SDL_GetWindowPixelFormat(window);
    const bool fits = software_renderer && SDL_BYTESPERPIXEL(window_format) == 4 &&
                      !SDL_ISPIXELFORMAT_INDEXED(window_format) &&
                      window_format != SDL_PIXELFORMAT_ARGB2101010;
    return fits ? window_format : Uint32(SDL_PIXELFORMAT_ARGB8888);
}

// The window's size on the screen when it differs from SDL's (see window_size_on_screen), read
// again at every change of the window; 0 x 0 when SDL's is the window's.
int on_screen_w = 0, on_screen_h = 0;

// The part of the renderer's output that the window shows, from its top left.
void shown_size(int* w, int* h) {
    SDL_GetRendererOutputSize(renderer, w, h);
    if (on_screen_w <= 0) return;
    *w = std::min(*w, on_screen_w);
    *h = std::min(*h, on_screen_h);
}
}  // namespace

void window_changed() {
    bars_dirty = true;
    if (!window_size_on_screen(&on_screen_w, &on_screen_h)) on_screen_w = on_screen_h = 0;
}

// Direct drawing while the software renderer's window shows 640 x 480; the back buffer otherwise.
// Decided between frames, so a frame is drawn into one place from its clear to its present.
// The back buffer is made the first time it is needed: a window left at 640 x 480 never needs
// its 1.2 MB. Should it not be made, the picture goes straight into the window's top left.
void choose_draw_target() {
    int w = 0, h = 0;
    shown_size(&w, &h);
    bool direct = software_renderer && w == SCREEN_W && h == SCREEN_H && !back_buffer_forced;
    if (!direct && !back_buffer)
        back_buffer = SDL_CreateTexture(renderer, back_buffer_format(),
                                        SDL_TEXTUREACCESS_TARGET, SCREEN_W, SCREEN_H);
    direct = direct || !back_buffer;
    const bool changed = direct != draw_direct;
    if (changed) bars_dirty = true;
    draw_direct = direct;
    if (changed) draw_list_forget();
    SDL_SetRenderTarget(renderer, draw_direct ? nullptr : back_buffer);
}

void load_window_icon() {
    if (icon_id <= 0 || set_window_icon_resource(window, icon_id)) return;
    char path[96];
    std::snprintf(path, sizeof path, "./Material/Graph/icon/icon%d.png", int(icon_id));
    // Checked like every picture: a huge icon would take gigabytes and end in an X error.
    if (SDL_Surface* s = load_picture_file(path)) {
        SDL_SetWindowIcon(window, s);
        SDL_FreeSurface(s);
    }
}

namespace {

void set_draw_colour(uint32_t colour) {
    SDL_SetRenderDrawBlendMode(renderer, blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, Uint8(colour >> 16), Uint8(colour >> 8), Uint8(colour),
                           Uint8(blending ? blend_alpha : 255));
}

// Where the picture goes in a window that shows w x h: as large as fits, in the middle, with
// black bars on the two other sides.
SDL_Rect letterboxed(int w, int h) {
    if (int64_t(w) * SCREEN_H > int64_t(h) * SCREEN_W) {
        const int pw = h * SCREEN_W / SCREEN_H;
        return SDL_Rect{(w - pw) / 2, 0, pw, h};
    }
    const int ph = w * SCREEN_H / SCREEN_W;
    return SDL_Rect{0, (h - ph) / 2, w, ph};
}

// Shows the back buffer in the window, scaled, with the bars around it when they need painting.
// Linear filtering only where the picture is enlarged: at 640x480 every pixel maps to one.
void show_back_buffer() {
    SDL_SetRenderTarget(renderer, nullptr);
    if (bars_dirty || !software_renderer) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);   // the bars around the picture
        bars_dirty = false;
    }
    int w = 0, h = 0;
    shown_size(&w, &h);
    const SDL_Rect to = letterboxed(w, h);
    const bool enlarged = to.w > SCREEN_W || to.h > SCREEN_H;
    SDL_SetTextureBlendMode(back_buffer, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(back_buffer, smooth_scaling && enlarged ? SDL_ScaleModeLinear
                                                                    : SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer, back_buffer, nullptr, &to);
    SDL_RenderFlush(renderer);
}

}  // namespace
}  // namespace valdrim_sdl

using namespace valdrim_sdl;

// --- drawing -------------------------------------------------------------------------------------
void gfx_screen_mode(int32_t, int32_t, int32_t, int32_t) {}   // always 640x480, 32 bits

void gfx_target_back() {
    if (renderer) SDL_SetRenderTarget(renderer, draw_direct ? nullptr : back_buffer);
}

int32_t gfx_clear() {
    if (!renderer) return 1;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    draw_clear();
    return 0;
}

void gfx_present() {
    if (!renderer) return;
    if (draw_direct) {
        draw_list_present();
        choose_draw_target();
        return;
    }
    draw_list_forget();
    show_back_buffer();
    hold_present();
    SDL_RenderPresent(renderer);
    choose_draw_target();
}

namespace valdrim_sdl {
void show_last_frame() {
    if (!renderer) return;
    if (draw_direct) {   // the window's own picture still holds it
        SDL_UpdateWindowSurface(window);
        return;
    }
    bars_dirty = true;
    show_back_buffer();
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, back_buffer);
}
}  // namespace valdrim_sdl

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
        draw_fills(&r, 1);
    else
        draw_outline(r);
}

uint32_t gfx_colour(int32_t r, int32_t g, int32_t b) {
    return (uint32_t(r & 255) << 16) | (uint32_t(g & 255) << 8) | uint32_t(b & 255);
}

// --- test hooks ----------------------------------------------------------------------------------
uint32_t gfx_read_pixel(int32_t x, int32_t y) {
    if (!renderer || x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H) return 0xFFFFFFFF;
    draw_list_flush();
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, draw_direct ? nullptr : back_buffer);
    const SDL_Rect r{x, y, 1, 1};
    uint32_t p = 0;
    const int rc = SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    SDL_SetRenderTarget(renderer, was);
    return rc == 0 ? (p & 0x00FFFFFF) : 0xFFFFFFFF;
}

void gfx_test_read_screen(uint32_t* out) {
    if (!renderer) return;
    draw_list_flush();
    SDL_Texture* was = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, draw_direct ? nullptr : back_buffer);
    const SDL_Rect whole{0, 0, SCREEN_W, SCREEN_H};
    SDL_RenderReadPixels(renderer, &whole, SDL_PIXELFORMAT_ARGB8888, out, SCREEN_W * 4);
    SDL_SetRenderTarget(renderer, was);
    for (int32_t i = 0; i < SCREEN_W * SCREEN_H; i++) out[i] &= 0xFFFFFF;
}

const char* gfx_renderer_name() { return renderer_name; }

void gfx_force_back_buffer(bool on) {
    back_buffer_forced = on;
    if (renderer) choose_draw_target();
}

bool gfx_draws_direct() { return renderer && draw_direct; }

bool gfx_back_buffer_made() { return back_buffer != nullptr; }

// --- player comforts -----------------------------------------------------------------------------
int32_t sys_toggle_fullscreen() {
    if (!window) return -1;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        return full ? 1 : 0;
    window_changed();
    return full ? 0 : 1;
}

void gfx_smooth_scaling(int32_t on) {
    smooth_scaling = on != 0;
    bars_dirty = true;
}
