// What the SDL platform's files share: the screen size, the picture and sound tables, the window
// and its drawing state, and the helpers one file lends another. Only platform/sdl_*.cpp include it.
#pragma once
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <csignal>
#include <cstdint>

namespace valdrim_sdl {

constexpr int32_t SCREEN_W = 640;
constexpr int32_t SCREEN_H = 480;

// One decoded picture. Key-coloured pixels have alpha 0 but keep their colour, so the same
// texture draws see-through with blending and fully opaque, key colour shown, without it.
// A second, opaque copy per picture would double the 70 MB the pictures take.
struct SdlTexture {
    SDL_Texture* texture;
    bool has_alpha;   // some pixel is not fully opaque
    int32_t w, h;
    // A background's index in sdl_backgrounds.cpp, whose slot lends it `texture` (null while it
    // has none); -1 for every other picture.
    int32_t background = -1;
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
    // A sheet cell the game never draws: no texture, and a draw of it draws nothing.
    bool undrawn = false;
    // A twin's cell drawn from its original's texture: the rectangle there, shown mirrored
    // left to right (off_x is this cell's own).
    bool mirrored = false;
    // Given out before its picture was loaded (sdl_pending_loads.cpp): loaded at its first draw.
    bool pending = false;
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
    // Plays started since the mixer last ran begin on the same sample: how many, and which mix.
    int32_t plays_together = 0;
    int64_t together_before_mix = -1;
};

constexpr int32_t MAX_TEXTURES = 1024;
constexpr int32_t MAX_IMAGES = 4096;
constexpr int32_t MAX_SOUNDS = 128;
constexpr int32_t PLAY_BUFFERS = 3;
// An effect is decoded whole into memory: files past this size (some four minutes of Ogg, which
// decodes to ten times its size) are not loaded, with a warning, rather than eat the memory.
constexpr long EFFECT_MAX_FILE_BYTES = 4L << 20;
constexpr uint32_t EFFECT_MAX_DECODED_BYTES = 48u << 20;   // 4.7 minutes of 44.1 kHz stereo
// The mix's levels. The generator brings every sound file to its own loudness (the music to
// -16 LUFS, tools/sndgen/sound_files.cpp); here the music plays 4 dB under its file, at -20 LUFS,
// and every effect and cry 11 dB under its own. The mixer adds its channels in 16 bits and clips
// the sum, so they mix 6 dB lower still and the limiter on the mixer's output brings the sum back
// up (MIX_MAKEUP), holding its true peak under LIMIT_CEILING_DB: a pile of sounds up to 6 dB past
// full scale is held down rather than clipped. Measured in docs/sound.md.
constexpr int32_t MUSIC_LEVEL = 40;    // of 128: -10.1 dB, with the make-up -4.1 dB
constexpr int32_t EFFECT_LEVEL = 18;   // of 128: -17.0 dB, with the make-up -11.0 dB
constexpr float MIX_MAKEUP = 2.0f;     // +6.0 dB
constexpr float LIMIT_CEILING_DB = -1.5f;
// Two or three plays of one sound that start together are the same wave in step, which would add
// up to two or three times its height (+6 or +9.5 dB: a Next plays the menu choice and the round
// set-up at once, five falling enemies restart all three bursts every other frame). Each takes
// the level that makes them add up as separate sounds would, +3 or +4.8 dB: EFFECT_LEVEL over
// the square root of how many, by that count.
constexpr int32_t TOGETHER_LEVEL[PLAY_BUFFERS + 1] = {0, EFFECT_LEVEL, 13, 10};

// The tables (sdl_pictures.cpp, sdl_sound.cpp).
extern SdlTexture textures[MAX_TEXTURES];
extern int32_t texture_count;
extern SdlImage image_table[MAX_IMAGES];
extern int32_t image_count;
extern SdlSound sound_table[MAX_SOUNDS];
extern int32_t sound_count;

// What differs by operating system (posix_system.cpp, win_system.cpp). The player's system asking
// the game to end: SIGTERM or SIGINT, or what Windows says for them; the quit signal, 0 while none.
extern volatile sig_atomic_t quit_signal;
extern volatile sig_atomic_t box_up;   // a message box is up, for the quit signals to close
void catch_quit_signals();
// The clock under clock_ms, in milliseconds from the first reading.
uint64_t ticks_ms();
// Waits, when the frame began on time after the pacing sleep, until the moment it is due to be
// shown; called between a frame's drawing and showing it.
void hold_present();
// True where OpenGL can only be a CPU rasterizer, known without trying it.
bool surely_no_gpu();
// Gives the window the program's icon resource id; false where there is none (the icon's
// picture file is used then).
bool set_window_icon_resource(SDL_Window* w, int32_t id);

// Settings made before sys_init, and the screen (sdl_video.cpp).
extern char window_title[128];
extern int32_t icon_id;
extern bool windowed;
extern bool question_default_yes;
extern SDL_Window* window;
extern SDL_Renderer* renderer;
extern SDL_Texture* back_buffer;
extern bool draw_direct;
extern bool back_buffer_forced;
extern SDL_Texture* font_texture;
extern char renderer_name[32];
extern bool video_up;
extern bool audio_up;
extern bool window_closed;
extern bool software_renderer;
extern bool bars_dirty;
extern bool smooth_scaling;
extern int32_t blend_alpha;
extern bool blending;

enum RendererChoice { RENDER_SOFTWARE, RENDER_GPU, RENDER_AS_ASKED };
RendererChoice choose_renderer();
SDL_Renderer* make_renderer(RendererChoice choice);
bool is_a_screen(const char* driver);
void choose_draw_target();
void load_window_icon();
// The window was made, shown, uncovered, resized or switched to or from full screen: its size on
// the screen is read again and the next frame paints the bars around the picture.
void window_changed();
// Shows the last frame again as it was shown (the window was uncovered while the game stands
// still).
void show_last_frame();
// The window's size on the screen where SDL's own may differ from it, as where no window manager
// carries out SDL's full screen (X11 without one keeps the window at 640 x 480 while SDL takes it
// for the whole screen); false when SDL's is the window's. Chosen at link time: sdl_window_x11.cpp
// or sdl_window_sdl.cpp.
bool window_size_on_screen(int* w, int* h);

// The frame's draws (sdl_draw_list.cpp). Every draw goes through these: straight to the renderer,
// or, when drawing straight into the window, kept until draw_list_present, which draws again
// only where the frame differs from the last. Each takes the texture's or the renderer's blend
// mode, colour and alpha as they are set now.
void draw_copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst);
void draw_copy_flipped(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, int flip);
void draw_fills(const SDL_Rect* rects, int32_t count);
void draw_outline(const SDL_Rect& r);
void draw_clear();
// Draws what the frame kept so far, before the picture is read back mid-frame.
void draw_list_flush();
// A texture was made or its pixels changed: the next frame is drawn whole.
void draw_list_textures_changed();
// Fills a texture's pixels; every change of a texture's pixels goes through here, or the screen
// would keep showing the old ones where the draws stay the same (a background slot refilled).
int update_texture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
// Ends the frame: draws what changed and shows it (direct drawing), or shows it whole.
void draw_list_present();
// Forgets both lists (the window or the draw target changed); the next frame is drawn whole.
void draw_list_forget();

// Pictures (sdl_pictures.cpp).
extern uint32_t colour_key;
// What gfx_next_sheet said of the next sheet.
struct SheetHints {
    uint64_t drawn_cells;   // bit i: cell i
    bool twin_follows;
};
extern SheetHints next_sheet;
// A new handle naming src of texture (-1: none), or INVALID_HANDLE when the table is full.
int32_t add_image(int32_t texture, SDL_Rect src);
// Makes a texture of a decoded picture (ARGB8888). Returns its index, or -1.
int32_t make_texture(SDL_Surface* s, bool has_alpha);
// gfx_load, gfx_load_sprite and gfx_load_sheet done at once, whatever gfx_load_later says.
int32_t load_picture_now(const char* path);
int32_t load_sprite_now(const char* path);
int32_t load_sheet_now(const char* path, int32_t total, int32_t cols, int32_t rows,
                       int32_t cell_w, int32_t cell_h, int32_t* out);

// Loads left for after the first frame (sdl_pending_loads.cpp). Each gives out its handles at
// once and false when the load must be done now instead.
extern bool loading_later;
bool leave_picture_for_later(const char* path, int32_t* handle, bool sprite = false);
bool leave_sheet_for_later(const char* path, int32_t total, int32_t cols, int32_t rows,
                           int32_t cell_w, int32_t cell_h, int32_t* out);
// Loads the left picture a handle belongs to, and every other left one with it.
void finish_pending_loads();
// Drops the loads still left, whose handles go with the table at sys_end.
void pending_loads_forget();
// Frees a sheet's picture kept for a twin that never came and forgets gfx_next_sheet's hints.
void pictures_end();

// The font (sdl_text.cpp).
SDL_Texture* make_font_texture();

// Sound (sdl_sound.cpp).
extern bool sound_held;
void open_audio();

// The keyboard (sdl_keyboard.cpp).
extern uint8_t key_latched[SDL_NUM_SCANCODES];
extern SDL_Scancode letter_scancode[26];
void refresh_letter_keys();

}  // namespace valdrim_sdl
