// The player bot. It keeps a typing rhythm of a given speed with log-normal jitter, reads ahead
// on a ring it is already typing (the next letters are visible on the ring), and pays a reaction
// delay whenever its eyes must find something new: a fresh ring, another enemy, a prompt.
#include "tools/sim/sim_bot.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "app/app.h"
#include "battle/draw.h"
#include "battle/rings.h"
#include "battle/round_flow.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "menus/title.h"
#include "tools/sim/sim_keys.h"

namespace {

// xorshift64*: the bot's random stream, the same on every library.
struct BotRng {
    uint64_t s = 1;
    uint64_t next() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ull;
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Close to a standard normal: the sum of four uniforms, rescaled.
    double normal() {
        double sum = 0;
        for (int32_t i = 0; i < 4; i++) sum += uniform();
        return (sum - 2.0) * std::sqrt(3.0);
    }
};

constexpr double FRAMES_PER_MS = 60.0 / 1000.0;
constexpr int32_t NO_KEY = -1;

BotParams params;
BotTitleGoal goal;
BotRng rng;

int32_t held_code = NO_KEY;
int64_t release_at = 0;
double next_ready = 0;        // earliest frame of the next keystroke by the typing rhythm
int64_t react_until = 0;      // no press before this frame
int32_t focus = -1;           // ring the bot is typing on
int32_t last_scene = -1;
bool prompt_answered = false;

double mean_interval_frames() { return 60.0 / (params.keys_per_second > 0.05 ? params.keys_per_second : 0.05); }

// Log-normal around the mean, so the average rate is the one asked for.
double interval_frames() {
    const double sigma = 0.3;
    const double v = mean_interval_frames() * std::exp(sigma * rng.normal() - sigma * sigma / 2);
    return v < 2.0 ? 2.0 : v;
}

int64_t reaction_frames() {
    const double v = params.reaction_ms * FRAMES_PER_MS * std::exp(0.2 * rng.normal() - 0.02);
    return v < 1.0 ? 1 : int64_t(std::lround(v));
}

// A key stays down about 70 to 110 ms, but never into the next keystroke.
int64_t hold_frames() {
    int64_t hold = 4 + int64_t(rng.next() % 4);
    const int64_t limit = int64_t(mean_interval_frames()) - 1;
    if (hold > limit) hold = limit;
    return hold < 1 ? 1 : hold;
}

// Presses `code` from `frame` on; false when that same key is still down (it must come up first).
bool press(int32_t code, int64_t frame) {
    if (held_code == code) {
        held_code = NO_KEY;
        return false;
    }
    held_code = code;
    release_at = frame + hold_frames();
    return true;
}

bool member_standing(const EnemyUnit& m) {
    return m.state != ENEMY_GONE && m.state != ENEMY_DYING && m.hp > 0;
}

// The strikes a standing member still needs, as its hit pips show them: none shown means no
// number of strikes will do.
constexpr int32_t NEVER = INT32_MAX;
int32_t strikes_left(const EnemyUnit& m, int32_t skill) {
    const int32_t hits = hits_needed(m.hp, strike_damage(m, skill));
    return hits > 0 ? hits : NEVER;
}

// The ring with the fewest strikes left on its enemy, as the hit pips showed them.
int32_t choose_focus() {
    int32_t best = -1, best_hits = 0;
    for (int32_t k = 0; k < RING_COUNT; k++) {
        if (rings[k].state == RING_OFF) continue;
        const EnemyUnit& m = current_group.members[k];
        if (!member_standing(m)) continue;
        const int32_t hits = strikes_left(m, skill_mode);
        if (best < 0 || hits < best_hits) {
            best = k;
            best_hits = hits;
        }
    }
    return best;
}

void attack_keys(int64_t frame) {
    if (focus >= 0 && (rings[focus].state == RING_OFF ||
                       !member_standing(current_group.members[focus])))
        focus = -1;
    if (focus < 0) {
        focus = choose_focus();
        if (focus < 0) return;
        // Finding the new enemy's ring takes a look; on a scene change that look is already due.
        if (react_until <= frame) react_until = frame + reaction_frames();
    }
    if (frame < react_until || frame < next_ready) return;
    // A press while the ring turns would be lost; the player sees it turn and waits.
    if (rings[focus].state != RING_WAIT) return;

    const int32_t target = ring_target_letter(focus);
    int32_t letter = target;
    if (rng.uniform() >= params.accuracy) {
        // A slip lands on another of the stage's letters, the ones under the player's fingers.
        const char* set = stage_of(current_stage()).letters;
        const int32_t n = int32_t(std::strlen(set));
        do letter = set[rng.next() % uint64_t(n)] - 'A';
        while (letter == target && n > 1);
    }
    if (press(scan_code_of_letter(letter), frame)) next_ready = double(frame) + interval_frames();
}

void command_keys(int64_t frame) {
    if (prompt_answered || hero.anim != HERO_IDLE || frame < react_until) return;
    const bool skill = params.use_skill && bot_wants_skill();
    const int32_t code = key_code_of_name(skill ? "J" : "F");
    if (press(code, frame)) prompt_answered = true;
}

// The round-clear and defeat prompts; the player waits for the screen to settle, as its keys
// do nothing before.
void answer_prompt(int64_t frame, const char* key) {
    if (prompt_answered || frame < react_until) return;
    if (end_screen_frames < END_SCREEN_SETTLE_FRAMES) return;
    if (press(key_code_of_name(key), frame)) prompt_answered = true;
}

// Menu steps one at a time, each after a look at the screen.
void title_keys(int64_t frame) {
    if (!goal.active || frame < react_until) return;
    const char* key = session.mode != goal.mode   ? "M"
                      : title_stage != goal.stage ? "Right"
                                                  : "Space";
    if (press(key_code_of_name(key), frame)) react_until = frame + reaction_frames();
}

}  // namespace

void bot_start(const BotParams& p, const BotTitleGoal& g) {
    params = p;
    goal = g;
    rng.s = p.seed * 0x9E3779B97F4A7C15ull + 0x5851F42D4C957F2Dull;
    if (rng.s == 0) rng.s = 1;
    held_code = NO_KEY;
    release_at = 0;
    next_ready = 0;
    react_until = 0;
    focus = -1;
    last_scene = -1;
    prompt_answered = false;
}

bool bot_wants_skill() {
    if (hero.gauge < 100) return false;
    int32_t normal_hits = 0, skill_hits = 0;
    bool immune = false;
    for (const EnemyUnit& m : current_group.members) {
        if (!member_standing(m) || m.row != ROW_FRONT) continue;
        const int32_t n = strikes_left(m, 0);
        immune = immune || n == NEVER;
        if (!immune) normal_hits += n;
        const int32_t s = strikes_left(m, 1);
        if (s != NEVER) skill_hits += s;
    }
    if (skill_hits == 0) return false;
    if (immune || normal_hits * 2 >= skill_hits * 3) return true;
    return hero.gauge >= 200 && normal_hits > skill_hits;
}

void bot_keys(int64_t frame, uint8_t down[256]) {
    if (held_code != NO_KEY && frame >= release_at) held_code = NO_KEY;
    if (session.scene != last_scene) {
        last_scene = session.scene;
        prompt_answered = false;
        focus = -1;
        react_until = frame + reaction_frames();
    }
    switch (session.scene) {
    case SCENE_TITLE: title_keys(frame); break;
    case SCENE_COMMAND: command_keys(frame); break;
    case SCENE_ATTACK: attack_keys(frame); break;
    case SCENE_ROUND_CLEAR: answer_prompt(frame, "Return"); break;
    case SCENE_DEFEAT: answer_prompt(frame, "F"); break;
    default: break;
    }
    if (held_code != NO_KEY) down[held_code] = 1;
}
