// The pace table's look-ups.
#include "battle/pace.h"

#include <cstring>

#include "battle/state.h"
#include "battle/training.h"

// Normal is the game's own pace, so its row must be exactly the attack phase's frames and whole blows.
static_assert(paces[PACE_NORMAL].attack_frames == ATTACK_FRAMES && paces[PACE_NORMAL].blow_factor == 1.0);

const PaceRule& pace_in_force() { return pace_rule(player_choices.pace); }

const PaceRule& pace_rule(int32_t pace) {
    if (pace < 0 || pace >= PACE_COUNT) pace = PACE_NORMAL;
    return paces[pace];
}

int32_t pace_after(int32_t pace) {
    if (pace < 0 || pace >= PACE_COUNT) pace = PACE_NORMAL;
    return (pace + 1) % PACE_COUNT;
}

int32_t pace_of_name(const char* name, int32_t len) {
    for (int32_t p = 0; p < PACE_COUNT; p++)
        if (int32_t(std::strlen(paces[p].name)) == len && std::memcmp(paces[p].name, name, size_t(len)) == 0)
            return p;
    return -1;
}
