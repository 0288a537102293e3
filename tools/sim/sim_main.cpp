// valdrim_sim: the game on the recording platform with no window, sound or pacing, driven by a
// key script and/or the player bot, writing a per-frame trace and a per-round play report.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "battle/records.h"
#include "battle/state.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "menus/title.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tools/sim/sim_alloc.h"
#include "tools/sim/sim_bot.h"
#include "tools/sim/sim_keys.h"
#include "tools/sim/sim_trace.h"

namespace {

// Printed in the failure messages of --expect-hash and --require-scenes as the way to renew the
// stored expectations.
constexpr const char* REGENERATE_COMMAND = "tools/sim/update_replays.sh <build folder>";
constexpr int64_t KEYS_TAIL_FRAMES = 120;

struct Options {
    uint32_t seed = 1;
    const char* keys_path = nullptr;
    // -1 means not given: main takes the script's end plus KEYS_TAIL_FRAMES, a large cap under
    // --play, or 3600.
    int64_t frames = -1;
    const char* trace_path = nullptr;
    bool draws = false;
    bool trace_hash = false;
    const char* expect_hash_path = nullptr;
    bool bot = false;
    BotParams bot_params;
    const char* play = nullptr;
    int32_t stage = 1;
    int32_t max_retries = 30;
    const char* record_keys_path = nullptr;
    bool count_allocs = false;
    bool backgrounds_ahead = false;
    // With stop_after_rounds at 0, StageWatch never stops a run early on round count.
    int32_t stop_after_rounds = 0;      // 0: the whole stage
    const char* require_scenes = nullptr;
    bool records = false;
};

void usage(FILE* f) {
    std::fprintf(f,
        "usage: valdrim_sim [options]   (run from the game directory)\n"
        "  --seed N              seed of the game's random numbers (default 1)\n"
        "  --keys FILE           key script: lines 'FRAME KEY [FRAMES]', '#' comments\n"
        "  --frames N            stop after N frames (default: 120 past the last scripted key,\n"
        "                        the end of a --play stage, else 3600)\n"
        "  --trace FILE          JSON Lines trace, one object per frame ('-' for stdout)\n"
        "  --draws               include every draw of the frame in the trace\n"
        "  --trace-hash          print the FNV-1a 64 hash of the trace\n"
        "  --expect-hash FILE    fail unless the trace hash equals the one in FILE\n"
        "  --bot KPS             let the bot play, typing KPS keys per second on average\n"
        "  --bot-accuracy P      share of the bot's presses that hit the right key (0.95)\n"
        "  --bot-reaction-ms R   the bot's reaction time to a new ring or prompt (250)\n"
        "  --bot-no-skill        the bot never uses the skill\n"
        "  --play normal|practice  the bot starts a stage from the title and reports each round\n"
        "  --stage S             stage 1..4 for --play (default 1)\n"
        "  --max-retries N       give up a --play run after N retries of one round (30)\n"
        "  --rounds N            end a --play run after N rounds are cleared\n"
        "  --require-scenes LIST fail unless every scene number of LIST (e.g. 7,8) was reached\n"
        "  --record-keys FILE    write every key pressed as a key script\n"
        "  --count-allocs        count heap allocations inside frames; nonzero fails\n"
        "  --backgrounds-ahead   fail when a background is drawn without being asked for ahead\n"
        "  --records             keep records in XDG_DATA_HOME as the game does (off: a run never\n"
        "                        depends on the player's records)\n");
}

// The whole argument must be a number, so "3x" and "" fail; fractions pass, and the callers
// truncate them when they store into integer fields, so --stage 2.5 gives stage 2.
bool parse_number(const char* s, double* out) {
    char* end = nullptr;
    *out = std::strtod(s, &end);
    return end != s && *end == 0;
}

// Returns 0 when the options are good, else the exit status.
int32_t parse_options(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        // On success the value is consumed by advancing `i`, so the loop does not read it again as
        // an option.
        auto value = [&](double* out) {
            if (i + 1 >= argc || !parse_number(argv[i + 1], out)) {
                std::fprintf(stderr, "valdrim_sim: %s needs a number\n", a.c_str());
                return false;
            }
            i++;
            return true;
        };
        auto text = [&](const char** out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "valdrim_sim: %s needs a value\n", a.c_str());
                return false;
            }
            *out = argv[++i];
            return true;
        };
        double v = 0;
        if (a == "--help" || a == "-h") {
            usage(stdout);
            // -1 tells main that help was printed, and main then exits with status 0 instead of
            // running.
            return -1;
        } else if (a == "--seed") {
            // The bounds are those of uint32_t, so the cast cannot wrap; a fractional seed is
            // truncated.
            if (!value(&v) || v < 0 || v > 4294967295.0) return 2;
            o->seed = uint32_t(v);
        } else if (a == "--keys") {
            if (!text(&o->keys_path)) return 2;
        } else if (a == "--frames") {
            if (!value(&v) || v < 0) return 2;
            o->frames = int64_t(v);
        } else if (a == "--trace") {
            if (!text(&o->trace_path)) return 2;
        } else if (a == "--draws") {
            o->draws = true;
        } else if (a == "--trace-hash") {
            o->trace_hash = true;
        } else if (a == "--expect-hash") {
            if (!text(&o->expect_hash_path)) return 2;
        } else if (a == "--bot") {
            // --bot both turns the bot on and sets its speed, so a speed of 0 or less is refused.
            if (!value(&v) || v <= 0) return 2;
            o->bot = true;
            o->bot_params.keys_per_second = v;
        } else if (a == "--bot-accuracy") {
            if (!value(&v) || v < 0 || v > 1) return 2;
            o->bot_params.accuracy = v;
        } else if (a == "--bot-reaction-ms") {
            if (!value(&v) || v < 0) return 2;
            o->bot_params.reaction_ms = v;
        } else if (a == "--bot-no-skill") {
            o->bot_params.use_skill = false;
        } else if (a == "--play") {
            if (!text(&o->play)) return 2;
            if (std::strcmp(o->play, "normal") != 0 && std::strcmp(o->play, "practice") != 0) {
                std::fprintf(stderr, "valdrim_sim: --play takes normal or practice\n");
                return 2;
            }
        } else if (a == "--stage") {
            if (!value(&v) || v < 1 || v > 4) return 2;
            o->stage = int32_t(v);
        } else if (a == "--max-retries") {
            if (!value(&v) || v < 0) return 2;
            o->max_retries = int32_t(v);
        } else if (a == "--rounds") {
            if (!value(&v) || v < 1) return 2;
            o->stop_after_rounds = int32_t(v);
        } else if (a == "--require-scenes") {
            if (!text(&o->require_scenes)) return 2;
        } else if (a == "--record-keys") {
            if (!text(&o->record_keys_path)) return 2;
        } else if (a == "--count-allocs") {
            o->count_allocs = true;
        } else if (a == "--backgrounds-ahead") {
            o->backgrounds_ahead = true;
        } else if (a == "--records") {
            o->records = true;
        } else {
            std::fprintf(stderr, "valdrim_sim: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }
    // Runs after all options are read, so --play turns the bot on whatever order the options came
    // in.
    if (o->play && !o->bot) o->bot = true;  // a stage run is always played by the bot
    return 0;
}

// --- key script playback ----------------------------------------------------------------------

// Turns the per-frame key states back into presses for --record-keys.
struct KeyRecorder {
    // -1 while the key is up, else the frame it went down on.
    int64_t down_since[256];
    std::vector<KeyPress> presses;
    KeyRecorder() { std::fill(std::begin(down_since), std::end(down_since), -1); }
    // Turns level changes into presses: a key down on frames 5 to 7 and up on 8 becomes {5, code,
    // 3}.
    void frame(int64_t f, const uint8_t down[256]) {
        for (int32_t c = 0; c < 256; c++) {
            if (down[c] && down_since[c] < 0) down_since[c] = f;
            if (!down[c] && down_since[c] >= 0) close(c, f);
        }
    }
    void close(int32_t c, int64_t f) {
        presses.push_back({int32_t(down_since[c]), c, int32_t(f - down_since[c])});
        down_since[c] = -1;
    }
    // Keys still down when the run ends are closed at frame `f`, so they are still written to the
    // script.
    void finish(int64_t f) {
        for (int32_t c = 0; c < 256; c++)
            if (down_since[c] >= 0) close(c, f);
    }
};

// --- stage report -----------------------------------------------------------------------------

struct RoundReport {
    int32_t index;          // round index of the mode
    int32_t phases;         // attack phases of the try that cleared it (or the last try)
    int32_t phases_total;   // over all tries
    int32_t skills;         // skill commands over all tries
    int32_t retries;
    int64_t frames;         // from its first set-up to its clear, over all tries
    double hero_hp;
    bool cleared;
    // -1 until a round-clear or defeat screen has been reached for this round.
    int32_t speed_x10;      // of the last try, as its end-of-round panel showed it
    int32_t accuracy_x10;
};

// Watches session state once per frame after app_frame and finds scene changes by comparing with
// prev_scene, building one RoundReport per round and deciding when a --play run is over.
struct StageWatch {
    bool active = false;
    bool started = false;
    bool finished = false;    // back on the title after the stage
    bool gave_up = false;
    Scene prev_scene = SCENE_TITLE;
    int32_t max_retries = 30;
    int32_t stop_after_rounds = 0;
    std::vector<RoundReport> rounds;
    int64_t round_start = 0;

    int32_t round_index() const {
        return session.mode == MODE_NORMAL ? session.normal_round : session.practice_round;
    }

    void after_frame(int64_t frame) {
        const Scene scene = session.scene;
        if (scene == SCENE_ENEMY_ENTRY && prev_scene != SCENE_ENEMY_ENTRY) {
            started = true;
            // A new report starts only for the first round, after a clear, or when the round index
            // changed; a retry of the same round reuses the report, keeping phases_total, skills
            // and round_start so its frames span every try.
            if (rounds.empty() || rounds.back().cleared || rounds.back().index != round_index()) {
                rounds.push_back({round_index(), 0, 0, 0, 0, 0, 0, false, -1, -1});
                round_start = frame;
            }
            RoundReport& r = rounds.back();
            r.retries = session.retry_count;
            r.phases = 0;
            // With max_retries 30, the run gives up on the entry that brings the retry count to
            // 31.
            if (r.retries > max_retries) gave_up = true;
        }
        // Each change from the command screen to the attack screen is one attack phase;
        // skill_mode's value at that moment is added to the skill count.
        if (scene == SCENE_ATTACK && prev_scene == SCENE_COMMAND && !rounds.empty()) {
            rounds.back().phases++;
            rounds.back().phases_total++;
            rounds.back().skills += skill_mode;
        }
        if (scene == SCENE_ROUND_CLEAR && prev_scene != SCENE_ROUND_CLEAR && !rounds.empty()) {
            RoundReport& r = rounds.back();
            r.cleared = true;
            // The +1 counts both the set-up frame and the clear frame: a round set up on frame 100
            // and cleared on frame 159 took 60 frames.
            r.frames = frame - round_start + 1;
            r.hero_hp = hero.hp;
        }
        // A defeat sets the hero's hp to 0 on every frame of the defeat screen, whatever was
        // stored before.
        if (scene == SCENE_DEFEAT && !rounds.empty()) rounds.back().hero_hp = 0;
        if ((scene == SCENE_ROUND_CLEAR || scene == SCENE_DEFEAT) && scene != prev_scene &&
            !rounds.empty()) {
            rounds.back().speed_x10 = try_summary.speed_x10;
            rounds.back().accuracy_x10 = try_summary.accuracy_x10;
        }
        if (scene == SCENE_TITLE && started) finished = true;
        // A short run ends once the bot has left the last round's clear screen.
        int32_t cleared = 0;
        for (const RoundReport& r : rounds) cleared += r.cleared;
        // The stop waits until the clear screen is left; if that same frame already entered the
        // next round, after_frame pushed a report for it above, and that report is removed here.
        if (stop_after_rounds > 0 && cleared >= stop_after_rounds && scene != SCENE_ROUND_CLEAR) {
            finished = true;
            if (!rounds.back().cleared) rounds.pop_back();  // the round Next has just set up
        }
        prev_scene = scene;
    }

    bool done() const { return finished || gave_up; }

    void print(const Options& o, int64_t frames_run) const {
        std::printf("%5s %6s %6s %7s %6s %8s %7s %7s %8s\n", "round", "phases", "tries", "retries",
                    "skills", "frames", "hero_hp", "speed", "accuracy");
        int32_t defeats = 0, phases = 0, worst = 0;
        for (size_t i = 0; i < rounds.size(); i++) {
            const RoundReport& r = rounds[i];
            std::printf("%5zu %6d %6d %7d %6d %8" PRId64 " %7.0f %7.1f %8.1f%s\n", i + 1, r.phases,
                        r.phases_total, r.retries, r.skills, r.frames, r.hero_hp,
                        r.speed_x10 / 10.0, r.accuracy_x10 / 10.0,
                        r.cleared ? "" : "  (not cleared)");
            // Defeats are the sum of each round's retries, and the worst round is the one with the
            // most retries.
            defeats += r.retries;
            phases += r.phases_total;
            worst = std::max(worst, r.retries);
        }
        // A run counts as cleared only if it ended normally, did not give up, and its last report
        // is a clear.
        const bool cleared = finished && !gave_up && !rounds.empty() && rounds.back().cleared;
        const int32_t final_retries = rounds.empty() ? 0 : rounds.back().retries;
        std::printf("summary mode=%s stage=%d seed=%u kps=%g accuracy=%g reaction_ms=%g "
                    "cleared=%d rounds=%zu defeats=%d worst_round_defeats=%d "
                    "final_round_retries=%d phases=%d frames=%" PRId64 " speed=%.1f accuracy=%.1f\n",
                    o.play, o.stage, o.seed, o.bot_params.keys_per_second, o.bot_params.accuracy,
                    o.bot_params.reaction_ms, cleared ? 1 : 0, rounds.size(), defeats, worst,
                    final_retries, phases, frames_run, tally_speed_x10(stage_tally) / 10.0,
                    tally_accuracy_x10(stage_tally) / 10.0);
    }
};

// Reads the first line of the file as hexadecimal; text after the number is ignored, and a line
// that does not start with a hex number fails.
bool read_expected_hash(const char* path, uint64_t* out) {
    FILE* f = std::fopen(path, "r");
    if (!f) return false;
    char buf[64] = {0};
    const bool ok = std::fgets(buf, sizeof buf, f) != nullptr;
    std::fclose(f);
    if (!ok) return false;
    char* end = nullptr;
    *out = std::strtoull(buf, &end, 16);
    return end != buf;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    const int32_t bad = parse_options(argc, argv, &o);
    // Help was printed, which counts as success; any other option problem returns its own status.
    if (bad < 0) return 0;
    if (bad > 0) return bad;

    ScriptPlayer script;
    if (o.keys_path) {
        std::string error;
        std::vector<KeyPress> presses;
        if (!read_key_script(o.keys_path, &presses, &error)) {
            std::fprintf(stderr, "valdrim_sim: %s: %s\n", o.keys_path, error.c_str());
            return 2;
        }
        script.load(std::move(presses));
        // A replay runs two seconds past its last key unless told otherwise.
        if (o.frames < 0) o.frames = script.end_frame() + KEYS_TAIL_FRAMES;
    }
    // A --play run normally ends through StageWatch; the large cap only bounds a run that never
    // finishes.
    if (o.frames < 0) o.frames = o.play ? 5000000 : 3600;

    FILE* trace = nullptr;
    if (o.trace_path) {
        // "-" writes the trace to stdout, which is then not closed at the end.
        trace = std::strcmp(o.trace_path, "-") == 0 ? stdout : std::fopen(o.trace_path, "wb");
        if (!trace) {
            std::fprintf(stderr, "valdrim_sim: cannot write %s\n", o.trace_path);
            return 2;
        }
    }
    // Trace lines are built whenever a trace file, the hash or a hash check needs them; otherwise
    // no line is formatted at all.
    const bool want_lines = trace || o.trace_hash || o.expect_hash_path;

    rec_reset(o.seed);
    rec_set_yes_no_answer(0);  // the full-screen question answered No
    records_use_file(o.records);
    const int32_t status = app_startup();
    if (status != 0) return status;

    BotTitleGoal goal;
    if (o.play) {
        goal.active = true;
        goal.mode = std::strcmp(o.play, "normal") == 0 ? MODE_NORMAL : MODE_PRACTICE;
        goal.stage = o.stage - 1;
    }
    if (o.bot) {
        // The bot's random stream is seeded from the game seed, so one --seed fixes both.
        o.bot_params.seed = o.seed;
        bot_start(o.bot_params, goal);
    }
    StageWatch watch;
    watch.active = o.play != nullptr;
    watch.max_retries = o.max_retries;
    watch.stop_after_rounds = o.stop_after_rounds;
    bool visited[SCENE_COUNT] = {false};
    KeyRecorder recorder;
    Fnv64 hash;
    std::string line;
    // Reserving room up front means appending a frame's line rarely needs a new allocation.
    line.reserve(1 << 16);

    int64_t frame = 0;
    bool running = sys_pump() == 0;
    while (running && frame < o.frames) {
        uint8_t down[256] = {0};
        // The script marks its keys first and the bot then adds its own, so the game sees both
        // sets together.
        script.keys(frame, down);
        if (o.bot) bot_keys(frame, down);
        // All keys are released before the new set is applied, so a key absent from `down` is up
        // this frame.
        rec_release_all_keys();
        for (int32_t c = 0; c < 256; c++)
            if (down[c]) rec_set_key(c, true);
        // The recorder sees the combined keys, so a bot run's recording can be replayed with
        // --keys.
        if (o.record_keys_path) recorder.frame(frame, down);

        rec_set_recording(want_lines);
        rec_clear_log();
        // Only app_frame is counted: building the trace, the bot and the script player run outside
        // the counting window.
        alloc_counting = o.count_allocs;
        running = app_frame();
        alloc_counting = false;

        if (want_lines) {
            line.clear();
            trace_frame_line(&line, frame, down, o.draws);
            // The hash covers exactly the bytes written to the trace, so a stored hash checks a
            // trace without keeping the file.
            hash.add(line.data(), line.size());
            if (trace) std::fwrite(line.data(), 1, line.size(), trace);
        }
        // Scene numbers outside the table are not marked, so they can never satisfy
        // --require-scenes.
        if (session.scene >= 0 && session.scene < SCENE_COUNT) visited[session.scene] = true;
        if (watch.active) {
            watch.after_frame(frame);
            // The loop stops after this frame, and `frame` is still advanced, so the reported
            // frame count includes it.
            if (watch.done()) running = false;
        }
        frame++;
    }
    app_shutdown();
    // What the game said of the player's files (the records), as the game says it on its
    // standard error.
    for (int32_t i = 0; i < rec_warning_count(); i++) std::fprintf(stderr, "valdrim: %s\n", rec_warning(i));
    if (trace && trace != stdout) std::fclose(trace);

    int32_t exit_status = 0;
    if (o.record_keys_path) {
        // `frame` here is the number of frames run, so keys held at the end are closed at that
        // count.
        recorder.finish(frame);
        FILE* f = std::fopen(o.record_keys_path, "w");
        if (!f) {
            std::fprintf(stderr, "valdrim_sim: cannot write %s\n", o.record_keys_path);
            return 2;
        }
        char header[160];
        std::snprintf(header, sizeof header, "recorded by valdrim_sim: seed %u, %" PRId64 " frames",
                      o.seed, frame);
        write_key_script(f, recorder.presses, header);
        std::fclose(f);
    }
    if (watch.active) watch.print(o, frame);
    // The hash is printed as 16 hex digits, in the same base that read_expected_hash reads back.
    if (o.trace_hash) std::printf("trace fnv64 %016" PRIx64 " frames %" PRId64 "\n", hash.h, frame);
    if (o.expect_hash_path) {
        uint64_t expected = 0;
        if (!read_expected_hash(o.expect_hash_path, &expected)) {
            std::fprintf(stderr, "valdrim_sim: cannot read a hash from %s\n", o.expect_hash_path);
            exit_status = 1;
        } else if (expected != hash.h) {
            std::fprintf(stderr,
                         "valdrim_sim: the trace changed: expected %016" PRIx64 ", got %016" PRIx64
                         " over %" PRId64 " frames.\nIf the game changed on purpose, regenerate "
                         "the replay checksums with: %s\n",
                         expected, hash.h, frame, REGENERATE_COMMAND);
            exit_status = 1;
        }
    }
    if (o.require_scenes) {
        // Reads a comma-separated list such as "7,8"; scanning stops at the first text that is not
        // a number, so "7;8" checks only 7.
        for (const char* p = o.require_scenes; *p;) {
            char* end = nullptr;
            const long scene = std::strtol(p, &end, 10);
            if (end == p) break;
            // A number outside the scene range counts as a scene that was never reached.
            if (scene < 0 || scene >= SCENE_COUNT || !visited[scene]) {
                std::fprintf(stderr, "valdrim_sim: scene %ld was never reached; the key script no "
                             "longer plays out as recorded. Record it again with: %s --rerecord\n",
                             scene, REGENERATE_COMMAND);
                exit_status = 1;
            }
            p = *end == ',' ? end + 1 : end;
        }
    }
    if (o.count_allocs) {
        std::printf("allocations during frames: %" PRId64 " (%s)\n", alloc_count,
                    alloc_counts_malloc() ? "operator new and malloc" : "operator new");
        // Any allocation inside a frame fails the run, whichever allocator is being watched.
        if (alloc_count != 0) exit_status = 1;
    }
    if (o.backgrounds_ahead) {
        std::printf("backgrounds drawn without being asked for ahead: %d\n",
                    int(rec_late_background_draws()));
        if (rec_late_background_draws() != 0) exit_status = 1;
    }
    // This check and the next one always run, whatever options were given.
    if (rec_stretched_sprite_draws() != 0) {
        // Only the visible part of such a picture may be kept: stretched, it could land apart.
        std::fprintf(stderr, "valdrim_sim: %d stretched draws of pictures loaded as drawn only at "
                     "their own size\n", int(rec_stretched_sprite_draws()));
        exit_status = 1;
    }
    if (rec_undrawn_cell_draws() != 0) {
        // Such a cell has no picture in the game: it would show nothing.
        std::fprintf(stderr, "valdrim_sim: %d draws of sheet cells the asset table says are "
                     "never drawn\n", int(rec_undrawn_cell_draws()));
        exit_status = 1;
    }
    return exit_status;
}
