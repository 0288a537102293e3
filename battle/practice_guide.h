// Guidance on the practice keyboard: which finger types each key, the finger-zone tint, the
// home-row marks on F and J, the veil that lets the key to type and the ring letters stand out
// from the other keys, and the marker that keeps that key in view above the battle.
#pragma once
#include <cstdint>

enum Finger : int32_t {
    FINGER_LEFT_PINKY = 0,
    FINGER_LEFT_RING,
    FINGER_LEFT_MIDDLE,
    FINGER_LEFT_INDEX,
    FINGER_RIGHT_INDEX,
    FINGER_RIGHT_MIDDLE,
    FINGER_RIGHT_RING,
    FINGER_RIGHT_PINKY,
};

// One key of the practice keyboard, in the order of keyboard_letters (Q W E ... M): the letter a
// QWERTY keyboard prints there, the finger that types it, and whether it is a home key with the
// bump the fingers rest on.
struct KeyFinger {
    char qwerty;
    Finger finger;
    bool home_mark;
};
extern const KeyFinger key_fingers[26];

// The finger of the key at position `key` (0..25, Q to M); FINGER_LEFT_INDEX outside that range.
Finger finger_of_key(int32_t key);

// Tints the other keys of the finger that types the key at position `guide_key` (0..25, Q to M),
// veils the rest but that key, and marks the home keys; drawn with the keyboard.
void draw_practice_guide(int32_t guide_key);
// The outline around the key to type, drawn above the sprites so nothing on the field hides it.
void draw_practice_key_marker();
