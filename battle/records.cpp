// The records file: its text form, reading it at start-up, and merging each round's play into it
// between frames. A damaged file is kept aside, never overwritten; without a home the game plays
// on and saves nothing.
#include "battle/records.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "assets/data_text.h"
#include "battle/typing_stats.h"
#include "platform/platform.h"

Records records;

namespace records_file {
Records pending;
int32_t retry_in = 0;
bool use_file = false;
bool saving = false;
bool warned_unsaved = false;
char path[PATH_MAX_LEN];
char shown_path[PATH_MAX_LEN * 2];
}  // namespace records_file

using namespace records_file;

namespace {

constexpr const char* VERSION_PREFIX = "valdrim records ";
constexpr const char* MODE_NAMES[RECORD_MODES] = {"practice", "normal"};  // by GameMode
constexpr int64_t COUNT_LIMIT = 1000000000000000LL;  // far beyond any lifetime of play

// A save the lock put off is tried again a quarter of a second later, between frames; at exit the
// game waits for the lock in slices, a while, or only a moment once a quit signal has come.
constexpr int32_t RETRY_FRAMES = 15;
constexpr int32_t EXIT_WAIT_MS = 2000;
constexpr int32_t EXIT_WAIT_ASKED_MS = 100;
constexpr int32_t EXIT_WAIT_SLICE_MS = 10;

// --- text form ---------------------------------------------------------------------------------

struct Writer {
    char* out;
    int32_t cap;
    int32_t len;
    bool full;
};

__attribute__((format(printf, 2, 3))) void add(Writer& w, const char* format, ...) {
    if (w.full) return;
    va_list ap;
    va_start(ap, format);
    const int32_t n = std::vsnprintf(w.out + w.len, size_t(w.cap - w.len), format, ap);
    va_end(ap);
    if (n < 0 || n >= w.cap - w.len) {
        w.full = true;
        return;
    }
    w.len += n;
}

// Tenths as "123.4".
struct Tenths {
    char text[24];
    explicit Tenths(int32_t v) { std::snprintf(text, sizeof text, "%d.%d", v / 10, v % 10); }
};

// One line of the file, cut into words in place.
struct Line {
    char words[8][32];
    int32_t count;
};

bool split_line(const char* p, int32_t n, Line* line) {
    line->count = 0;
    int32_t i = 0;
    while (i < n) {
        while (i < n && p[i] == ' ') i++;
        if (i >= n) break;
        if (line->count == 8) return false;
        int32_t w = 0;
        while (i < n && p[i] != ' ') {
            if (w == 31) return false;
            line->words[line->count][w++] = p[i++];
        }
        line->words[line->count][w] = 0;
        line->count += 1;
    }
    return true;
}

bool parse_count(const char* s, int64_t limit, int64_t* out) {
    if (*s == 0) return false;
    int64_t v = 0;
    for (; *s; s++) {
        if (*s < '0' || *s > '9') return false;
        v = v * 10 + (*s - '0');
        if (v > limit) return false;
    }
    *out = v;
    return true;
}

// "123.4" into 1234; exactly one digit after the point.
bool parse_tenths(const char* s, int32_t limit_x10, int32_t* out) {
    const char* dot = std::strchr(s, '.');
    if (!dot || dot == s || dot[1] < '0' || dot[1] > '9' || dot[2] != 0) return false;
    char whole[16];
    const size_t n = size_t(dot - s);
    if (n >= sizeof whole) return false;
    std::memcpy(whole, s, n);
    whole[n] = 0;
    int64_t w = 0;
    if (!parse_count(whole, limit_x10 / 10, &w)) return false;
    const int64_t v = w * 10 + (dot[1] - '0');
    if (v > limit_x10) return false;
    *out = int32_t(v);
    return true;
}

int64_t capped_sum(int64_t a, int64_t b) { return a + b > COUNT_LIMIT ? COUNT_LIMIT : a + b; }

int32_t mode_of_name(const char* s) {
    for (int32_t m = 0; m < RECORD_MODES; m++)
        if (std::strcmp(s, MODE_NAMES[m]) == 0) return m;
    return -1;
}

bool parse_best(const Line& line, Records* r, bool (*seen)[RECORD_STAGES]) {
    if (line.count != 6) return false;
    const int32_t mode = mode_of_name(line.words[1]);
    int64_t stage = 0, ms = 0;
    StageBest b{};
    if (mode < 0 || !parse_count(line.words[2], RECORD_STAGES, &stage) || stage < 1) return false;
    if (!parse_count(line.words[3], 2147483647, &ms)) return false;
    if (!parse_tenths(line.words[4], 999999, &b.speed_x10)) return false;
    if (!parse_tenths(line.words[5], 1000, &b.accuracy_x10)) return false;
    if (seen[mode][stage - 1]) return false;
    seen[mode][stage - 1] = true;
    b.clear_ms = int32_t(ms);
    r->best[mode][stage - 1] = b;
    return true;
}

bool parse_letter(const Line& line, Records* r, bool* seen) {
    if (line.count != 5) return false;
    const char* l = line.words[1];
    if (l[0] < 'A' || l[0] > 'Z' || l[1] != 0 || seen[l[0] - 'A']) return false;
    LetterRecord rec{};
    if (!parse_count(line.words[2], COUNT_LIMIT, &rec.presses) ||
        !parse_count(line.words[3], rec.presses, &rec.misses) ||
        !parse_count(line.words[4], COUNT_LIMIT, &rec.strike_ms))
        return false;
    seen[l[0] - 'A'] = true;
    r->letters[l[0] - 'A'] = rec;
    return true;
}

// --- the file ----------------------------------------------------------------------------------

__attribute__((format(printf, 1, 2))) void warn(const char* format, ...) {
    char text[PATH_MAX_LEN * 4 + 200];
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(text, sizeof text, format, ap);
    va_end(ap);
    sys_warn(text);
}

// Moves a file the game cannot read aside; false when even that fails, and then nothing more
// is written this run, so the file is never lost.
bool keep_aside(const char* why) {
    char kept[PATH_MAX_LEN + 32];
    if (sys_keep_aside(path, kept, sizeof kept) != 0) {
        warn("the records file %s %s and could not be moved aside; records are not saved this run",
             shown_path, why);
        saving = false;
        warned_unsaved = true;
        return false;
    }
    char shown_kept[PATH_MAX_LEN * 2];
    warn("the records file %s %s; it was kept as %s and a new record was started", shown_path, why,
         escape_for_message(kept, shown_kept, sizeof shown_kept));
    return true;
}

enum FileState { FILE_READ, FILE_KEPT_ASIDE, FILE_STUCK };

// Reads the file into `into` (empty when it is missing). A damaged file is kept aside; one that
// cannot even be moved is stuck, and the game stops saving.
FileState read_file(Records* into) {
    *into = Records{};
    char file_text[RECORDS_TEXT_MAX];
    const int32_t n = sys_read_file(path, file_text, RECORDS_TEXT_MAX);
    if (n == -1) return FILE_READ;
    RecordsRead result = RECORDS_READ_DAMAGED;
    if (n >= 0) result = records_parse(file_text, n, into);
    if (result == RECORDS_READ_OK) return FILE_READ;
    *into = Records{};
    const bool kept = keep_aside(result == RECORDS_READ_VERSION ? "is of an unknown version"
                                 : n < 0                        ? "cannot be read"
                                                                : "is damaged");
    return kept ? FILE_KEPT_ASIDE : FILE_STUCK;
}

void warn_unsaved(const char* why) {
    if (warned_unsaved) return;
    warned_unsaved = true;
    warn("%s; play goes on, but records are not saved", why);
}

bool nothing_in(const Records& r) {
    for (const auto& mode : r.best)
        for (const StageBest& b : mode)
            if (b.clear_ms != 0 || b.speed_x10 != 0 || b.accuracy_x10 != 0) return false;
    for (const LetterRecord& l : r.letters)
        if (l.presses != 0 || l.misses != 0 || l.strike_ms != 0) return false;
    return true;
}

enum SaveResult { SAVE_DONE, SAVE_PUT_OFF, SAVE_FAILED };

// One save: under the lock, read the file, add this run's unsaved play, write it whole. The file
// is never written without the lock: a game that had read it would write over what was added
// meanwhile. While another game holds the lock the play stays pending and the save is put off.
SaveResult save_once() {
    const int32_t lock = sys_try_lock_file(path);
    if (lock == 0) return SAVE_PUT_OFF;
    if (lock < 0) {
        // Unsaved play stays pending.
        warn_unsaved("the records file could not be locked (its folder cannot be made or written)");
        return SAVE_FAILED;
    }
    SaveResult result = SAVE_FAILED;
    Records merged;
    const FileState state = read_file(&merged);
    if (state != FILE_STUCK) {
        // A file damaged since start-up: what this game knew of it is written again.
        if (state == FILE_KEPT_ASIDE) merged = records;
        else records_merge(&merged, pending);
        char out_text[RECORDS_TEXT_MAX];
        const int32_t n = records_format(merged, out_text, RECORDS_TEXT_MAX);
        if (n > 0 && sys_write_file_atomic(path, out_text, n) == 0) {
            pending = Records{};
            result = SAVE_DONE;
        } else {
            warn_unsaved("the records file could not be written");  // unsaved play stays pending
        }
        records = merged;
    }
    sys_unlock_file(lock);
    return result;
}

}  // namespace

void records_use_file(bool on) { use_file = on; }

void records_reset() {
    records = Records{};
    pending = Records{};
    retry_in = 0;
    saving = false;
    warned_unsaved = false;
    path[0] = 0;
    shown_path[0] = 0;
}

void records_load() {
    records_reset();
    if (!use_file) return;
    char dir[4096];
    if (sys_player_dir(PLAYER_DIR_DATA, dir, sizeof dir) != 0) {
        warn_unsaved("no folder for the records (no home folder, or its path is too long)");
        return;
    }
    std::snprintf(path, sizeof path, "%s/records", dir);
    escape_for_message(path, shown_path, sizeof shown_path);
    saving = true;
    read_file(&records);
}

void records_add_try(const TypingTally& t) {
    Records play{};
    for (int32_t l = 0; l < RECORD_LETTERS; l++) {
        const LetterTally& s = t.letters[l];
        play.letters[l] = {s.presses, s.misses, frames_to_ms(s.strike_frames)};
    }
    records_merge(&records, play);
    records_merge(&pending, play);
}

StageBest records_stage_best(int32_t mode, int32_t stage) {
    if (mode < 0 || mode >= RECORD_MODES || stage < 1 || stage > RECORD_STAGES) return StageBest{};
    return records.best[mode][stage - 1];
}

void records_add_stage(int32_t mode, int32_t stage, const StageBest& result) {
    if (mode < 0 || mode >= RECORD_MODES || stage < 1 || stage > RECORD_STAGES) return;
    Records play{};
    play.best[mode][stage - 1] = result;
    records_merge(&records, play);
    records_merge(&pending, play);
}

void records_save() {
    if (!use_file || !saving || nothing_in(pending)) return;
    retry_in = save_once() == SAVE_PUT_OFF ? RETRY_FRAMES : 0;
}

void records_save_step() {
    if (retry_in > 0 && --retry_in == 0) records_save();
}

void records_save_at_exit() {
    retry_in = 0;
    if (!use_file || !saving || nothing_in(pending)) return;
    // Another game's save ends within moments: wait for it in short slices, and not long once
    // the player's system has asked the game to end.
    const int32_t start = clock_ms();
    while (save_once() == SAVE_PUT_OFF) {
        const int32_t waited = clock_ms() - start;
        const int32_t limit = sys_quit_requested() ? EXIT_WAIT_ASKED_MS : EXIT_WAIT_MS;
        if (waited < 0 || waited >= limit) {
            warn("another game kept the records file %s locked; this run's play since its last "
                 "save is not saved", shown_path);
            return;
        }
        sys_sleep_ms(EXIT_WAIT_SLICE_MS);
    }
}

int32_t records_format(const Records& r, char* out, int32_t cap) {
    Writer w{out, cap, 0, false};
    add(w, "%s%d\n", VERSION_PREFIX, RECORDS_VERSION);
    add(w, "# best MODE STAGE CLEAR_MS SPEED ACCURACY: a stage's best clear time (ms), speed "
          "(strikes a minute) and accuracy (%%); 0 = none yet\n");
    for (int32_t m = RECORD_MODES - 1; m >= 0; m--)
        for (int32_t s = 0; s < RECORD_STAGES; s++) {
            const StageBest& b = r.best[m][s];
            if (b.clear_ms == 0 && b.speed_x10 == 0 && b.accuracy_x10 == 0) continue;
            add(w, "best %s %d %d %s %s\n", MODE_NAMES[m], s + 1, b.clear_ms,
                  Tenths(b.speed_x10).text, Tenths(b.accuracy_x10).text);
        }
    add(w, "# letter L PRESSES MISSES STRIKE_MS: presses meant for the letter, those that struck "
          "nothing, and the time its targets stood before they were struck (ms, summed)\n");
    for (int32_t l = 0; l < RECORD_LETTERS; l++) {
        const LetterRecord& x = r.letters[l];
        // Every letter with anything to keep is written, so what was read is written back whole.
        if (x.presses == 0 && x.misses == 0 && x.strike_ms == 0) continue;
        add(w, "letter %c %lld %lld %lld\n", char('A' + l), (long long)x.presses,
              (long long)x.misses, (long long)x.strike_ms);
    }
    add(w, "end\n");
    return w.full ? 0 : w.len;
}

RecordsRead records_parse(const char* text, int32_t len, Records* out) {
    *out = Records{};
    bool best_seen[RECORD_MODES][RECORD_STAGES] = {};
    bool letter_seen[RECORD_LETTERS] = {};
    bool ended = false;
    int32_t line_no = 0;
    int32_t i = 0;
    while (i < len) {
        int32_t end = i;
        while (end < len && text[end] != '\n') end++;
        if (end == len) return RECORDS_READ_DAMAGED;  // every line ends in a newline
        int32_t n = end - i;
        if (n > 0 && text[i + n - 1] == '\r') n--;
        const char* p = text + i;
        i = end + 1;
        if (std::memchr(p, 0, size_t(n))) return RECORDS_READ_DAMAGED;
        if (ended) return RECORDS_READ_DAMAGED;  // nothing may follow the end line
        if (line_no++ == 0) {
            const int32_t prefix = int32_t(std::strlen(VERSION_PREFIX));
            if (n <= prefix || std::strncmp(p, VERSION_PREFIX, size_t(prefix)) != 0)
                return RECORDS_READ_DAMAGED;
            char number[16];
            if (n - prefix >= int32_t(sizeof number)) return RECORDS_READ_VERSION;
            std::memcpy(number, p + prefix, size_t(n - prefix));
            number[n - prefix] = 0;
            int64_t version = 0;
            if (!parse_count(number, 1000000, &version)) return RECORDS_READ_DAMAGED;
            if (version != RECORDS_VERSION) return RECORDS_READ_VERSION;
            continue;
        }
        if (n > 0 && p[0] == '#') continue;
        Line line;
        if (!split_line(p, n, &line) || line.count == 0) return RECORDS_READ_DAMAGED;
        const char* kind = line.words[0];
        if (std::strcmp(kind, "end") == 0 && line.count == 1) {
            ended = true;
        } else if (std::strcmp(kind, "best") == 0) {
            if (!parse_best(line, out, best_seen)) return RECORDS_READ_DAMAGED;
        } else if (std::strcmp(kind, "letter") == 0) {
            if (!parse_letter(line, out, letter_seen)) return RECORDS_READ_DAMAGED;
        } else {
            return RECORDS_READ_DAMAGED;
        }
    }
    if (!ended) {
        *out = Records{};
        return RECORDS_READ_DAMAGED;  // cut short
    }
    return RECORDS_READ_OK;
}

void records_merge(Records* into, const Records& play) {
    for (int32_t m = 0; m < RECORD_MODES; m++)
        for (int32_t s = 0; s < RECORD_STAGES; s++) {
            StageBest& a = into->best[m][s];
            const StageBest& b = play.best[m][s];
            if (b.clear_ms > 0 && (a.clear_ms == 0 || b.clear_ms < a.clear_ms)) a.clear_ms = b.clear_ms;
            if (b.speed_x10 > a.speed_x10) a.speed_x10 = b.speed_x10;
            if (b.accuracy_x10 > a.accuracy_x10) a.accuracy_x10 = b.accuracy_x10;
        }
    for (int32_t l = 0; l < RECORD_LETTERS; l++) {
        LetterRecord& a = into->letters[l];
        const LetterRecord& b = play.letters[l];
        // Held below the reader's limit, so a file the game writes always reads back.
        a.presses = capped_sum(a.presses, b.presses);
        a.misses = capped_sum(a.misses, b.misses);
        a.strike_ms = capped_sum(a.strike_ms, b.strike_ms);
    }
}

int32_t letter_accuracy_x10(const LetterRecord& l) {
    if (l.presses <= 0) return -1;
    return int32_t(((l.presses - l.misses) * 1000 + l.presses / 2) / l.presses);
}
