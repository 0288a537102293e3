// The key hold counters: for every key, the number of consecutive frames it has been down,
// indexed by DirectInput scan code. Refreshed once per frame before any scene runs.
#pragma once
#include <cstdint>

#include "platform/letter_keys.h"

struct KeyHoldTable {
    int32_t hold[256];
};

extern KeyHoldTable key_table;

// Scan codes of the keys with fixed roles; ring letters carry their own codes.
enum KeyCode : int32_t {
    KEY_ESC = 0x01,
    KEY_E = US_LETTER_SCAN_CODES['E' - 'A'],
    KEY_RETURN = 0x1C,
    KEY_F = US_LETTER_SCAN_CODES['F' - 'A'],
    KEY_J = US_LETTER_SCAN_CODES['J' - 'A'],
    KEY_C = US_LETTER_SCAN_CODES['C' - 'A'],
    KEY_M = US_LETTER_SCAN_CODES['M' - 'A'],
    KEY_SPACE = 0x39,
    KEY_F12 = 0x58,
    KEY_LEFT = 0xCB,
    KEY_RIGHT = 0xCD,
    // Player comforts, on keys no screen uses.
    KEY_0 = 0x0B,
    KEY_MINUS = 0x0C,
    KEY_EQUALS = 0x0D,
    KEY_TAB = 0x0F,
    KEY_F3 = 0x3D,
    KEY_LEFT_ALT = 0x38,
    KEY_PAD_MINUS = 0x4A,
    KEY_PAD_PLUS = 0x4E,
    KEY_F11 = 0x57,
    KEY_MUTE = 0xA0,
    KEY_VOLUME_DOWN = 0xAE,
    KEY_VOLUME_UP = 0xB0,
    KEY_RIGHT_ALT = 0xB8,
    KEY_PAUSE = 0xC5,
};

void keys_refresh();
void keys_reset();  // all counters 0 (program start)
// A press taken by the frame itself (Alt+Return): for the scenes the key only looks held.
void keys_swallow(int32_t code);

// Pressed this frame: the first frame of a press. Every key action but quitting uses this.
inline bool key_pressed(int32_t code) { return key_table.hold[code & 255] == 1; }
// Held: down this frame, however long.
inline bool key_held(int32_t code) { return key_table.hold[code & 255] != 0; }
