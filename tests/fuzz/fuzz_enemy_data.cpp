// Fuzz target: the enemy data pass, then, on whatever it accepted, a round played through: a
// quick player who clears what can be cleared (then Next), and a slack one who lets the enemies
// win (then Retry), with the soak's invariants checked after every frame.
// The input is enemy.dat and enemy_group.dat joined by one NUL byte.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "battle/keys.h"
#include "battle/round_flow.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/recording.h"
#include "tests/soak/invariants.h"
#include "tools/sim/sim_bot.h"

namespace {

char enemy_path[64];
char group_path[64];

// Attack phases a play may take before it is cut short: enough for the enemies' turns, a clear
// of any lineup a quick player fells in four phases and a defeat by any enemy that takes a
// fifth of the hero's HP a turn.
constexpr int32_t MAX_PHASES = 6;
constexpr int32_t FRAMES_PER_PHASE = 900;   // 600 of attack, the walks, the enemies' turn
constexpr int32_t FRAMES_AFTER_END = 90;    // the clear or defeat screen and its Next or Retry

void write_file(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void check_frame(int64_t frame) {
    char message[256];
    if (check_invariants(message, sizeof message)) return;
    std::fprintf(stderr, "fuzz_enemy_data: frame %lld, scene %d: %s\n", (long long)frame,
                 int(session.scene), message);
    std::abort();
}

// Sets up `round` of the mode with the hero as the stage's first round leaves him.
void start_round(GameMode mode, int32_t round) {
    keys_reset();
    session = BattleSession{};
    hero = HeroState{};
    hero_saved = HeroState{};
    session.mode = mode;
    // The stage's first round makes the hero; the chosen round then starts from him.
    const int32_t first = stage_rounds(stage_of_round(mode, round), mode).first;
    (mode == MODE_NORMAL ? session.normal_round : session.practice_round) = first;
    round_setup();
    (mode == MODE_NORMAL ? session.normal_round : session.practice_round) = round;
    session.retry_count = 0;
    session.scene = SCENE_ROUND_SETUP;
}

// Plays with the bot until the round is cleared or lost (and a little after, for Next or Retry)
// or the phases run out. Returns the scenes seen as a bit set.
uint32_t play(const BotParams& params) {
    bot_start(params, BotTitleGoal{});
    uint32_t seen = 0;
    int64_t end_frame = int64_t(MAX_PHASES) * FRAMES_PER_PHASE;
    for (int64_t frame = 0; frame < end_frame; frame++) {
        uint8_t down[256] = {};
        bot_keys(frame, down);
        rec_release_all_keys();
        for (int32_t k = 0; k < 256; k++)
            if (down[k]) rec_set_key(k, true);
        if (!app_frame()) break;
        check_frame(frame);
        if (session.scene >= 0 && session.scene < 32) seen |= 1u << session.scene;
        const bool ended = session.scene == SCENE_ROUND_CLEAR || session.scene == SCENE_DEFEAT;
        if (ended && end_frame > frame + FRAMES_AFTER_END) end_frame = frame + FRAMES_AFTER_END;
    }
    return seen;
}

void remove_files() {
    std::remove(enemy_path);
    std::remove(group_path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enemy_path[0]) {
        // In $TMPDIR, which the fuzz test points at a folder it removes.
        const char* tmp = std::getenv("TMPDIR");
        if (!tmp) tmp = "/tmp";
        std::snprintf(enemy_path, sizeof enemy_path, "%s/valdrim_fuzz_%d_enemy.dat", tmp, int(getpid()));
        std::snprintf(group_path, sizeof group_path, "%s/valdrim_fuzz_%d_group.dat", tmp, int(getpid()));
        std::atexit(remove_files);  // nothing is left behind when the run ends
    }
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t enemy_size = split ? size_t(split - data) : size;
    write_file(enemy_path, data, enemy_size);
    write_file(group_path, split ? split + 1 : data + size, split ? size - enemy_size - 1 : 0);

    rec_reset(uint32_t(size));
    rec_set_recording(false);
    rec_set_open_files(false);  // sprite paths come from the input: open nothing
    char message[512];
    if (!enemy_data_load_files(enemy_path, group_path, message, sizeof message)) return 0;

    const GameMode mode = (size & 1) ? MODE_NORMAL : MODE_PRACTICE;
    const int32_t round =
        int32_t(mode == MODE_NORMAL ? size % NORMAL_GROUP_COUNT : size % PRACTICE_GROUP_COUNT);

    BotParams quick;
    quick.keys_per_second = 12.0;
    quick.accuracy = 1.0;
    quick.reaction_ms = 100.0;
    quick.seed = size;
    start_round(mode, round);
    play(quick);

    // Chooses the normal attack and types nothing: the enemies have every turn.
    BotParams slack;
    slack.keys_per_second = 0.0;
    slack.use_skill = false;
    slack.seed = size + 1;
    start_round(mode, round);
    play(slack);
    return 0;
}
