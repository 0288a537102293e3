// The on-screen keyboards on the player's layout: which letter each key position shows.
#pragma once
#include <cstdint>

// For the 26 positions of keyboard_keys (Q W E ... M on US-QWERTY), the letter the key at that
// position types on the active layout. A letter whose key is elsewhere (M on AZERTY) takes the
// free position nearest its key. On QWERTY this is keyboard_keys' own letters.
void layout_letters(int32_t shown[26]);
// The position showing the letter in shown, -1 if none.
int32_t layout_position_of(const int32_t shown[26], int32_t letter);
