// Read-back hooks of the SDL platform for its own tests: back-buffer pixels, mixer channels and
// the renderer chosen. The game never calls these.
#pragma once
#include <cstddef>
#include <cstdint>

// Colour of one back-buffer pixel as 0xRRGGBB; 0xFFFFFFFF when there is no screen or (x, y) is
// outside 640 x 480.
uint32_t gfx_read_pixel(int32_t x, int32_t y);
// The whole 640 x 480 picture as 0xRRGGBB, row by row, into out.
void gfx_test_read_screen(uint32_t* out);
// Name of the renderer in use ("software", "opengl", ...), "" before sys_init.
const char* gfx_renderer_name();
// Forces drawing through the back buffer even where the software renderer would draw straight
// into a 640 x 480 window (from the next frame, or at once between frames).
void gfx_force_back_buffer(bool on);
// Whether frames are drawn straight into the window now, and whether the back buffer was made.
bool gfx_draws_direct();
bool gfx_back_buffer_made();
// Every frame drawn and shown whole (on) or, drawing straight into the window, only where it
// differs from the last (off, the game's way); and how many frames went each way so far:
// drawn in parts, whole, or not drawn at all because nothing changed.
void gfx_test_whole_frames(bool on);
void gfx_test_frame_counts(int32_t* partial, int32_t* whole, int32_t* unchanged);
// With it on, every frame drawn in parts is then drawn whole over itself and the two pictures
// compared; gfx_test_pixels_differing counts the pixels that differed, over all such frames.
void gfx_test_verify_frames(bool on);
int64_t gfx_test_pixels_differing();
// Bytes of pixel memory held by the loaded images' textures (keyed and opaque variants).
int64_t gfx_texture_bytes();
// How many backgrounds hold a texture now.
int32_t gfx_backgrounds_held();

// Mixer channel of play buffer 0..2 of a sound, -1 for an invalid handle, a streamed sound or
// no audio.
int32_t snd_channel_of(int32_t handle, int32_t buffer);
// Whether the sound is streamed from its file as the music rather than held decoded.
bool snd_is_streamed(int32_t handle);
// Whether that play buffer (or the music stream) is sounding now.
bool snd_buffer_playing(int32_t handle, int32_t buffer);
// Whether the audio device could be opened at sys_init.
bool snd_audio_open();
// Frames whose mixer sum reached 16-bit full scale before the limiter (clipped in the mixer)
// since the audio opened.
int64_t snd_mix_clipped_frames();
// Frames the mixer has made since the audio opened (the disk driver's recording is these), and
// how many times it has run.
int64_t snd_mixed_frames();
int64_t snd_mixes();
// The deepest gain the limiter applied since the last call (1: nothing was limited).
float snd_limiter_lowest_gain();
// The mix's last stage (make-up, limiter, volume) as the mixer runs it, on a fresh limiter, over
// interleaved 16-bit frames in place.
void snd_test_output_stage(int16_t* samples, int32_t frames, int32_t channels, int32_t rate);

// A message's text broken into lines of at most `columns` characters, at blanks where it can; a
// word longer than a line is cut. The message box shows it so.
void wrap_message_text(const char* text, int32_t columns, char* out, size_t size);
