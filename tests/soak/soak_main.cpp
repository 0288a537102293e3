// Soak runs: the player bot plays stage after stage (a weak one loses and retries) or trains
// round after round, or a key
// masher presses random keys, for a given number of frames, with the game's invariants checked after every frame. Built with the
// sanitizers in the sanitizer build, so any memory or undefined-behaviour fault stops the run.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/app.h"
#include "battle/keys.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/recording.h"
#include "tests/soak/invariants.h"
#include "tools/sim/sim_bot.h"

namespace {

// Keys the masher may press: every letter, in the keyboard's order, then every key the game names
// but F12.
const int32_t NAMED_MASH_KEYS[] = {KEY_RETURN, KEY_SPACE, KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_ESC};
constexpr int32_t MASH_KEY_COUNT = LETTER_COUNT + int32_t(sizeof NAMED_MASH_KEYS / sizeof NAMED_MASH_KEYS[0]);

int32_t mash_key(int32_t pick) {
    return pick < LETTER_COUNT ? letter_scan_code(keyboard_letter(pick))
                               : NAMED_MASH_KEYS[pick - LETTER_COUNT];
}

struct MashRng {
    uint64_t s;
    uint32_t next() {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return uint32_t(s >> 32);
    }
};

int usage() {
    std::fprintf(stderr,
                 "usage: valdrim_soak (--bot normal|practice|weak|training | --mash) [--frames N] [--seed S] [--log]\n"
                 "  run from the game directory; exits 1 on a broken invariant\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what;
    int64_t frames = 432000;  // two hours of play at 60 frames per second
    uint64_t seed = 1;
    bool log = false;  // one line per scene change, to follow a run that misbehaves
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--bot" && i + 1 < argc) what = std::string("bot-") + argv[++i];
        else if (a == "--mash") what = "mash";
        else if (a == "--log") log = true;
        else if (a == "--frames" && i + 1 < argc) frames = std::atoll(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else return usage();
    }
    if (what != "bot-normal" && what != "bot-practice" && what != "bot-weak" &&
        what != "bot-training" && what != "mash")
        return usage();
    // The weak bot types slowly and often misses: it loses rounds, so Retry after a defeat is
    // soaked as much as play is.
    const bool weak = what == "bot-weak";
    const bool mash = what == "mash";
    // Training never goes back to the title by itself: one start trains for the whole run, on
    // the last lesson (every letter, so every letter unlocks in turn).
    const GameMode mode = what == "bot-practice"   ? MODE_PRACTICE
                          : what == "bot-training" ? MODE_TRAINING
                                                   : MODE_NORMAL;

    MashRng rng{seed * 0x9E3779B97F4A7C15ull + 1};
    int32_t stage = 0;
    int64_t starts = 0, stages = 0, clears = 0, defeats = 0;
    int32_t previous_scene = -1;
    bool running = false;
    int32_t last_scene = -1;
    char message[256];

    for (int64_t frame = 0; frame < frames; frame++) {
        if (!running) {
            // A new program start: the masher's Esc on the title quits the game.
            rec_reset(uint32_t(seed + uint64_t(starts)));
            rec_set_recording(false);
            if (app_startup() != 0) {
                std::fprintf(stderr, "valdrim_soak: start-up failed\n");
                return 1;
            }
            running = true;
            starts++;
            last_scene = -1;
        }
        uint8_t down[256] = {};
        if (mash) {
            // Mostly nothing, sometimes one or two keys, Esc only now and then.
            const uint32_t roll = rng.next() % 100;
            const int32_t presses = roll < 70 ? 0 : roll < 95 ? 1 : 2;
            for (int32_t p = 0; p < presses; p++) {
                int32_t key = mash_key(int32_t(rng.next() % MASH_KEY_COUNT));
                if (key == KEY_ESC && rng.next() % 50 != 0) continue;
                down[key] = 1;
            }
        } else {
            // Back on the title after a stage: the bot starts the next one.
            if (session.scene == SCENE_TITLE && last_scene != SCENE_TITLE) {
                BotParams params;
                params.keys_per_second = weak ? 1.0 : 3.0 + double(stages % 4);
                if (weak) params.accuracy = 0.7;
                params.seed = seed + uint64_t(stages);
                BotTitleGoal goal;
                goal.active = true;
                goal.mode = mode;
                goal.stage = stage;
                goal.lesson = 5;
                bot_start(params, goal);
                if (last_scene != -1) {
                    stages++;
                    stage = (stage + 1) % 4;
                }
            }
            last_scene = session.scene;
            bot_keys(frame, down);
        }
        rec_release_all_keys();
        for (int32_t k = 0; k < 256; k++)
            if (down[k]) rec_set_key(k, true);
        running = app_frame();
        if (session.scene != previous_scene) {
            if (log)
                std::printf("frame %lld scene %d normal %d practice %d hero %.0f alive %d member0 %d/%.0f\n",
                            (long long)frame, session.scene, session.normal_round,
                            session.practice_round, hero.hp, session.enemies_alive,
                            current_group.members[0].state, current_group.members[0].hp);
            clears += session.scene == SCENE_ROUND_CLEAR;
            defeats += session.scene == SCENE_DEFEAT;
            previous_scene = session.scene;
        }
        if (!check_invariants(message, sizeof message)) {
            std::fprintf(stderr, "valdrim_soak: frame %lld (run %lld, scene %d): %s\n",
                         (long long)frame, (long long)starts, session.scene, message);
            return 1;
        }
    }
    std::printf("valdrim_soak %s: %lld frames, %lld program starts, %lld stages, %lld rounds cleared, "
                "%lld defeats; invariants held\n",
                what.c_str(), (long long)frames, (long long)starts, (long long)stages,
                (long long)clears, (long long)defeats);
    return 0;
}
