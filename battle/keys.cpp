// Key hold counters: one snapshot per frame turned into per-key press lengths.
#include "battle/keys.h"

#include "platform/platform.h"

KeyHoldTable key_table;

void keys_refresh() {
    uint8_t state[256];
    kbd_snapshot(state);
    for (int32_t i = 0; i < 256; i++) key_table.hold[i] = state[i] ? key_table.hold[i] + 1 : 0;
}

void keys_reset() {
    for (int32_t& c : key_table.hold) c = 0;
}

void keys_swallow(int32_t code) {
    if (key_table.hold[code & 255] == 1) key_table.hold[code & 255] = 2;
}
