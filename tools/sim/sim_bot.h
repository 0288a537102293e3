// The player bot: reads what the screen shows (target letters, the gauge, the hit pips, the
// prompts) and presses keys like a person typing at a given speed, with slips and reaction time.
#pragma once
#include <cstdint>

#include "battle/state.h"

// How the bot types one letter, beside its overall speed and accuracy.
struct BotLetterSkill {
    double slowness = 1.0;        // the wait before pressing this letter is this many times the rhythm's
    double accuracy = -1.0;       // share of its presses that hit it; below 0: the bot's own
};

struct BotParams {
    double keys_per_second = 3.0;
    double accuracy = 0.95;       // share of presses that hit the intended key
    double reaction_ms = 250.0;   // delay before the first press at a new ring or prompt
    uint64_t seed = 1;            // the bot's own random stream, apart from the game's
    bool use_skill = true;        // false: always the normal attack (to measure what J is worth)
    BotLetterSkill letters[26];   // a skill profile: slow or error-prone on some letters
};

// The title choice a stage run starts with; stage 0..3. With MODE_TRAINING the bot opens
// training and starts the lesson of that index.
struct BotTitleGoal {
    bool active = false;
    GameMode mode = MODE_NORMAL;
    int32_t stage = 0;
    int32_t lesson = 0;
};

void bot_start(const BotParams& params, const BotTitleGoal& goal);
// Changes how the bot types one letter from now on (a learner who gets better at it).
void bot_set_letter_skill(int32_t letter, const BotLetterSkill& skill);
// Reads a profile entry "K:3:0.7" (letter, slowness, accuracy; the accuracy may be left out)
// into params; false when it is not one.
bool bot_parse_letter_skill(const char* text, BotParams* params);
// Chooses the keys held down in the next frame from the state the last frame left; `down`
// gets 1 for every key the bot holds. `frame` is the number of the frame about to run.
void bot_keys(int64_t frame, uint8_t down[256]);

// Skill choice on the command screen: true when J pays off against the front row now standing.
bool bot_wants_skill();
