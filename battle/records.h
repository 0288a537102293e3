// The player's records kept between runs: per mode and stage the best clear time, speed and
// accuracy; per letter the presses, misses and time to strike over all play. The file, its
// text form, and the merge that lets two games at once keep each other's records.
#pragma once
#include <cstdint>

#include "battle/stages.h"

struct TypingTally;

constexpr int32_t RECORDS_VERSION = 1;
constexpr int32_t RECORD_MODES = 2;   // by GameMode
constexpr int32_t RECORD_STAGES = STAGE_COUNT;   // a best for every stage
constexpr int32_t RECORD_LETTERS = LETTER_COUNT;  // a tally for every letter
constexpr int32_t RECORDS_TEXT_MAX = 8192;

struct StageBest {
    int32_t clear_ms;      // best clear time; 0 = none yet
    int32_t speed_x10;     // best stage speed, strikes a minute in tenths; 0 = none yet
    int32_t accuracy_x10;  // best stage accuracy, tenths of a percent; 0 = none yet
};

struct LetterRecord {
    int64_t presses;       // presses meant for the letter
    int64_t misses;        // of those, presses that struck nothing
    int64_t strike_ms;     // time its targets stood before they were struck, summed
};

struct Records {
    StageBest best[RECORD_MODES][RECORD_STAGES];
    LetterRecord letters[RECORD_LETTERS];
};

// What the title shows: the file as last read or written, plus this run's play.
extern Records records;

// Where this run keeps its records, and what it has not written yet.
namespace records_file {
// The player's folder may be as long as the system allows a path (4096 bytes), as for the
// settings; the file's name and a kept file's suffix come on top.
constexpr int32_t PATH_MAX_LEN = 4096 + 32;
extern Records pending;          // this run's play not yet in the file
extern int32_t retry_in;         // frames until a put-off save is tried again; 0: none waiting
extern bool use_file;            // records_use_file: the run keeps records in the player's folder
extern bool saving;              // a folder and a file the game may write
extern bool warned_unsaved;      // the one warning that play is not saved has been given
extern char path[PATH_MAX_LEN];
extern char shown_path[PATH_MAX_LEN * 2];  // the path as warnings show it, escaped
}  // namespace records_file

// The real game keeps records in the player's data folder; tests and the simulator turn them on
// only when they want the file.
void records_use_file(bool on);
// Start-up: reads the file (a damaged one is kept aside with a warning).
void records_load();
// This run's play, added to what the title shows and to what the next save merges in.
void records_add_try(const TypingTally& t);
void records_add_stage(int32_t mode, int32_t stage, const StageBest& result);
StageBest records_stage_best(int32_t mode, int32_t stage);  // stage 1..4
// Merges this run's unsaved play into the file: read under the lock, merge, write atomically.
// Called at a round's end; never waits: while another game holds the lock the play stays
// pending, and records_save_step tries again between frames, as does the next round's end.
void records_save();
void records_save_step();  // between frames
// At exit: saves what is pending, waiting a little for another game's save to end; says once
// on standard error when the play cannot be saved.
void records_save_at_exit();
void records_reset();  // program start: nothing known, nothing pending

// The text form. Returns the length written (0 when it does not fit).
int32_t records_format(const Records& r, char* out, int32_t cap);
enum RecordsRead : int32_t { RECORDS_READ_OK = 0, RECORDS_READ_DAMAGED = 1, RECORDS_READ_VERSION = 2 };
RecordsRead records_parse(const char* text, int32_t len, Records* out);
// Adds `play` into `into`: letters summed, each best kept.
void records_merge(Records* into, const Records& play);
// Accuracy of a letter in tenths of a percent; -1 with no presses.
int32_t letter_accuracy_x10(const LetterRecord& l);
