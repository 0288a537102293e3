// Guidance on the practice keyboard: the finger-zone tint (each key's finger is in keyboard_keys),
// the home-row marks on F and J, the veil that lets the key to type and the ring letters stand out
// from the other keys, and the marker that keeps that key in view above the battle.
#pragma once
#include <cstdint>

#include "battle/stages.h"

// The finger of the key at position `key` (0..25, Q to M); FINGER_LEFT_INDEX outside that range.
Finger finger_of_key(int32_t key);

// Tints the other keys of the finger that types the key at position `guide_key` (0..25, Q to M),
// veils the rest but that key, and marks the home keys; drawn with the keyboard.
void draw_practice_guide(int32_t guide_key);
// The outline around the key to type, drawn above the sprites so nothing on the field hides it.
void draw_practice_key_marker();
