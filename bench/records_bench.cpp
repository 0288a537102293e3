// Cost of saving the records at a round's end: read under the lock, merge, write a temporary
// file, flush it and rename it over the old one. It runs between two frames, so its time is
// taken from the sleep that paces them. The folder is made beside the game and removed after.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "battle/records.h"
#include "battle/typing_stats.h"

namespace {

void BM_RecordsSave(benchmark::State& state) {
    char pattern[] = VALDRIM_GAME_DIR "/records-bench.XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no folder for the records");
        return;
    }
    setenv("XDG_DATA_HOME", pattern, 1);
    records_use_file(true);
    records_load();
    TypingTally t{};
    for (int32_t l = 0; l < LETTER_COUNT; l++) t.letters[l] = {40, 2, 900};
    for (auto _ : state) {
        records_add_try(t);
        records_add_stage(PACE_NORMAL, 1, 1, StageBest{60000, 1700, 950});
        records_save();
    }
    records_use_file(false);
    records_reset();
    std::filesystem::remove_all(pattern);
}

}  // namespace

BENCHMARK(BM_RecordsSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
