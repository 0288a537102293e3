// The pace of play, one table: how long an attack phase lasts and how hard enemies hit. Normal is
// the game as it always played; gentle and brisk are the player's choice, kept in the settings.
#pragma once
#include <cstdint>

enum Pace : int32_t { PACE_GENTLE = 0, PACE_NORMAL = 1, PACE_BRISK = 2, PACE_COUNT = 3 };

struct PaceRule {
    const char* name;        // as written in settings.ini and the records file
    const char* shown;       // as the screens show it
    int32_t attack_frames;   // length of an attack phase, frames at 60 a second
    double blow_factor;      // an enemy's blow is its damage times this
};

inline constexpr PaceRule paces[PACE_COUNT] = {
    {"gentle", "GENTLE", 900, 0.5},   // 15 s to type and half-strength blows, for young children
    {"normal", "NORMAL", 600, 1.0},   // ten seconds, full blows: the game's own pace
    {"brisk", "BRISK", 450, 1.0},     // seven and a half seconds, for typists who find ten long
};

// The pace of play now, in every mode: the player's choice, the game's own (normal) until they
// pick another.
const PaceRule& pace_in_force();
// The rule of a pace; normal for a value out of range.
const PaceRule& pace_rule(int32_t pace);
// The pace a press of the pace key gives after this one: gentle, normal, brisk, gentle...
int32_t pace_after(int32_t pace);
// The pace named `name` (its first `len` characters), or -1.
int32_t pace_of_name(const char* name, int32_t len);
