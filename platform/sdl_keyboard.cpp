// SDL2 implementation of the keyboard: keys read by DirectInput scan code, by position except the
// letters, which follow the active layout.
#include "platform/platform.h"
#include "platform/letter_keys.h"
#include "platform/sdl_internal.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>

namespace valdrim_sdl {

// --- keyboard ------------------------------------------------------------------------------------
uint8_t key_latched[SDL_NUM_SCANCODES];   // pressed since the last snapshot
// Filled by refresh_letter_keys, index 0 for 'a'; kbd_snapshot reads it, and kbd_letter_key reads
// it only while video_up.
SDL_Scancode letter_scancode[26];          // the key that types each letter on the active layout

namespace {

// DirectInput scan code of every key read by position (letters follow the layout instead).
struct KeyPosition {
    SDL_Scancode scancode;
    uint8_t dik;
};

// Two scan codes may share one dik, as both mute keys do: kbd_snapshot sets the same state byte
// for either, and kbd_letter_key's search returns the first match.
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

}  // namespace

// A letter the layout has no key for (Cyrillic, Greek, Hebrew...) stays on its US-QWERTY key,
// so every layout can play.
void refresh_letter_keys() {
    for (int32_t l = 0; l < 26; l++) {
        // SDL_GetScancodeFromKey gives the key that types this keycode on the current layout, and
        // SDLK_a + l walks the consecutive lowercase letter keycodes. On AZERTY, for example, l =
        // 0 ('a') gives the Q-position key.
        letter_scancode[l] = SDL_GetScancodeFromKey(SDL_Keycode(SDLK_a + l));
        if (letter_scancode[l] == SDL_SCANCODE_UNKNOWN)
            letter_scancode[l] = SDL_Scancode(SDL_SCANCODE_A + l);
    }
}

}  // namespace valdrim_sdl

using namespace valdrim_sdl;

// --- keyboard ------------------------------------------------------------------------------------
void kbd_snapshot(uint8_t state[256]) {
    // Clearing first means a key found down nowhere reads 0, and an early return while video is
    // down leaves all 256 bytes zero.
    std::memset(state, 0, 256);
    if (!video_up) return;
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    auto is_down = [&](SDL_Scancode sc) {
        // The latch catches a key pressed and released between two snapshots, which the live state
        // alone would miss. Unknown scan codes, and those at or past the count SDL reported, read
        // as up.
        return sc > SDL_SCANCODE_UNKNOWN && sc < count && (down[sc] || key_latched[sc]);
    };
    for (const KeyPosition& k : KEY_POSITIONS)
        if (is_down(k.scancode)) state[k.dik] = 1;
    // A letter's state goes to the byte of the US key for that letter. On AZERTY, pressing the
    // Q-position key (which types 'a') sets the US 'A' byte.
    for (int32_t l = 0; l < 26; l++)
        if (is_down(letter_scancode[l])) state[US_LETTER_SCAN_CODES[l]] = 1;
    // The latches are cleared only after both loops have read them, so a press latched since the
    // last snapshot shows here and is gone from the next.
    std::memset(key_latched, 0, sizeof key_latched);
}

// --- player comforts -----------------------------------------------------------------------------
int32_t kbd_letter_key(int32_t letter) {
    // Returns 0 for anything outside 0–25.
    if (letter < 0 || letter > 25) return 0;
    // Without video the table is not consulted, and the letter's US-QWERTY key is used.
    const SDL_Scancode sc = video_up ? letter_scancode[letter] : SDL_Scancode(SDL_SCANCODE_A + letter);
    // The letter sits on a US letter position, so that position's US code is returned: AZERTY's
    // 'a' on the Q key returns Q's code.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return US_LETTER_SCAN_CODES[sc - SDL_SCANCODE_A];
    // Otherwise the letter sits on a key read by position, such as a digit or punctuation, found
    // by linear search.
    for (const KeyPosition& k : KEY_POSITIONS)
        if (k.scancode == sc) return k.dik;
    // No entry matched, so the answer falls back to the letter's own US key.
    return US_LETTER_SCAN_CODES[letter];
}
