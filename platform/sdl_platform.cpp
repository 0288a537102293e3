// SDL2 implementation of the media operations (placeholder until the real one lands).
#include "platform/platform.h"

#include <SDL2/SDL.h>
#include <cstring>

void sys_set_title(const char*) {}
void sys_set_icon(int32_t) {}
void sys_set_windowed(int32_t) {}
int32_t sys_ask_yes_no(const char*, const char*) { return 0; }
int32_t sys_init() { return 1; }
int32_t sys_pump() { return 1; }
void sys_sleep_ms(int32_t ms) { SDL_Delay(ms > 0 ? uint32_t(ms) : 0); }
void sys_end() {}
void sys_show_message(const char*, const char*) {}
void gfx_screen_mode(int32_t, int32_t, int32_t, int32_t) {}
void gfx_target_back() {}
int32_t gfx_clear() { return 1; }
void gfx_present() {}
int32_t gfx_load(const char*) { return INVALID_HANDLE; }
int32_t gfx_load_sheet(const char*, int32_t total, int32_t, int32_t, int32_t, int32_t, int32_t* out) {
    for (int32_t i = 0; i < total; i++) out[i] = INVALID_HANDLE;
    return -1;
}
void gfx_colour_key(int32_t, int32_t, int32_t) {}
void gfx_size(int32_t, int32_t* w, int32_t* h) { *w = *h = 0; }
void gfx_draw(int32_t, int32_t, int32_t, int32_t) {}
void gfx_draw_stretched(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void gfx_draw_mirrored(int32_t, int32_t, int32_t, int32_t) {}
void gfx_blend(int32_t, int32_t) {}
void gfx_rect(int32_t, int32_t, int32_t, int32_t, uint32_t, int32_t) {}
uint32_t gfx_colour(int32_t r, int32_t g, int32_t b) { return uint32_t((r << 16) | (g << 8) | b); }
void gfx_text(int32_t, int32_t, uint32_t, const char*, ...) {}
int32_t snd_load(const char*) { return INVALID_HANDLE; }
void snd_play(int32_t, int32_t, int32_t) {}
void kbd_snapshot(uint8_t state[256]) { std::memset(state, 0, 256); }
int32_t clock_ms() { return int32_t(SDL_GetTicks() & 0x7FFFFFFF); }
int32_t rand_upto(int32_t) { return 0; }
