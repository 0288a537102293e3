// Guidance on the practice keyboard: the veil that lets the key to type and the ring letters
// stand out from the other keys, and the marker that keeps that key in view above the battle.
#pragma once
#include <cstdint>

// Veils every key but the one at position `guide_key` (0..25, Q to M); drawn with the keyboard.
void draw_practice_guide(int32_t guide_key);
// The outline around the key to type, drawn above the sprites so nothing on the field hides it.
void draw_practice_key_marker();
