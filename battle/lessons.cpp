// Lesson files: reading one defensively, naming what is wrong with a bad one, and gathering the
// game's lessons and the player's into the list the training screen offers.
#include "battle/lessons.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "assets/data_text.h"
#include "platform/platform.h"

// Rebuilt from empty by each lessons_load: the shipped lessons come first, then the player's, so a
// shipped lesson keeps its key against a player file of the same key.
LessonList lesson_list;

namespace lessons_file {
// Read only by lessons_load, so a change through lessons_use_player_folder shows at the next load.
bool use_player_folder = false;
// One listing buffer shared by both folder reads; each lessons_read_folder call is done with its
// entries before the next call overwrites them.
FolderEntry entries[FOLDER_ENTRIES_MAX];
// Holds one file at a time; lesson_parse gets the byte count read with it, so no closing NUL is
// needed.
char file_text[LESSON_FILE_MAX];
}  // namespace lessons_file

using namespace lessons_file;

namespace {

constexpr int32_t NAME_SHOWN = LESSON_NAME_MAX - 4;   // 24 characters
constexpr int32_t KEY_LENGTH = LESSON_KEY_MAX - 4;    // 24 characters
constexpr int32_t PATH_CAP = 4096 + 32;   // a data home as long as the system allows a path
constexpr const char* SHIPPED_FOLDER = "data/lessons";

// Writes the reason into why, cut to cap, and returns false, so a check can end with "return
// fail(...)"; the format attribute has the compiler check the arguments.
__attribute__((format(printf, 3, 4))) bool fail(char* why, int32_t cap, const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    std::vsnprintf(why, size_t(cap), format, ap);
    va_end(ap);
    return false;
}

bool is_space(char c) { return c == ' ' || c == '\t'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Only s is lowered, so word must be in lower case; the lengths must match, so "names" is not
// "name".
bool word_is(const char* s, int32_t n, const char* word) {
    if (int32_t(std::strlen(word)) != n) return false;
    for (int32_t i = 0; i < n; i++)
        if (lower(s[i]) != word[i]) return false;
    return true;
}

// A word of the file as a reason quotes it: at most 16 characters, the unprintable as '?'.
void quoted(const char* s, int32_t n, char out[20]) {
    if (n > 16) n = 16;
    for (int32_t i = 0; i < n; i++) out[i] = s[i] >= 32 && s[i] < 127 ? s[i] : '?';
    out[n] = 0;
}

// The name as shown: plain text, each character beyond ASCII (which the screen's font lacks)
// shown as one '?'.
bool read_name(const char* s, int32_t n, int32_t line, Lesson* out, char* why, int32_t cap) {
    // Nothing writes a closing zero here: lesson_parse has already zeroed out with *out =
    // Lesson{}.
    if (n == 0) return fail(why, cap, "line %d: the name is empty", line);
    int32_t len = 0;
    for (int32_t i = 0; i < n; i++) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // A UTF-8 lead byte (0xC0 and up) becomes one '?' and its trailing bytes are skipped, so
        // "café" gives "caf?". The length limit counts these shown characters.
        if (c >= 0x80 && c < 0xC0) continue;  // the rest of a character already shown
        if (c < 32 && c != '\t') return fail(why, cap, "line %d: the name holds a control character", line);
        if (c == 127) return fail(why, cap, "line %d: the name holds a control character", line);
        if (len == NAME_SHOWN) return fail(why, cap, "line %d: the name is longer than %d characters", line, NAME_SHOWN);
        out->name[len++] = c >= 0x80 ? '?' : c == '\t' ? ' ' : char(c);
    }
    return true;
}

// letters must start zeroed, as lesson_parse's buffer is, since letters_hold searches it and no
// terminator is written. Spaces, tabs and commas only separate, so "a, b ,A" gives "AB".
bool read_letters(const char* s, int32_t n, int32_t line, char* letters, char* why, int32_t cap) {
    int32_t count = 0;
    for (int32_t i = 0; i < n; i++) {
        char c = s[i];
        if (is_space(c) || c == ',') continue;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') {
            // Only a printable character is quoted into the reason; any other byte gets the plain
            // message.
            if (s[i] >= 33 && s[i] < 127)
                return fail(why, cap, "line %d: '%c' is not a letter A to Z", line, s[i]);
            return fail(why, cap, "line %d: a character that is not a letter A to Z", line);
        }
        if (!letters_hold(letters, c - 'A')) letters[count++] = c;  // a repeat adds nothing
    }
    return true;
}

// One or two digits only, so "007" fails on length and "27" on range. v keeps building after a bad
// digit, but ok then discards it.
bool read_start(const char* s, int32_t n, int32_t line, int32_t* start, char* why, int32_t cap) {
    int32_t v = 0;
    bool ok = n >= 1 && n <= 2;
    for (int32_t i = 0; ok && i < n; i++) {
        ok = s[i] >= '0' && s[i] <= '9';
        v = v * 10 + (s[i] - '0');
    }
    if (!ok || v < 1 || v > LETTER_COUNT) {
        char q[20];
        quoted(s, n, q);
        return fail(why, cap, "line %d: start is a number from 1 to 26, not '%s'", line, q);
    }
    *start = v;
    return true;
}

// The values index SETTING_WORDS and given[], so the two orders must match.
enum Setting : int32_t { SET_NAME = 0, SET_LETTERS, SET_ORDER, SET_START, SET_COUNT };
constexpr const char* SETTING_WORDS[SET_COUNT] = {"name", "letters", "order", "start"};

// A file name is the player's: the warning gives it escaped as any path is, the screen (whose
// font has ASCII alone) with '?' for every other byte, cut to its room.
void add_skipped(LessonList* list, const char* file, const char* reason) {
    char escaped[FOLDER_NAME_MAX * 4];
    char warning[sizeof escaped + LESSON_REASON_MAX + 48];
    std::snprintf(warning, sizeof warning, "the lesson file %s %s; it is skipped",
                  escape_for_message(file, escaped, sizeof escaped), reason);
    sys_warn(warning);
    // The warning goes out for every skip; once the list is full, a skip is only counted in
    // skipped_more.
    if (list->skipped_count >= LESSONS_SKIPPED_MAX) {
        list->skipped_more += 1;
        return;
    }
    SkippedLesson& s = list->skipped[list->skipped_count++];
    int32_t n = 0;
    for (; file[n] && n < LESSON_FILE_SHOWN_MAX - 1; n++)
        s.file[n] = file[n] >= 32 && file[n] < 127 ? file[n] : '?';
    s.file[n] = 0;
    std::snprintf(s.reason, sizeof s.reason, "%s", reason);
}

// Whether a file of the folder may be a lesson and can be read; the reason when not.
bool usable_entry(const FolderEntry& e, const LessonList& list, char* key, char* why, int32_t cap) {
    // The checks run in this order, so the first reason that applies is the one given. Keys can
    // collide: "a b.txt" and "a-b.txt" both become "a-b", and the later one in name order is
    // skipped as a duplicate.
    if (!lesson_key_of_file(e.name, key, LESSON_KEY_MAX))
        return fail(why, cap, "is not a lesson: a lesson file's name ends in .txt");
    if (e.name_cut) return fail(why, cap, "has a name too long to open");
    if (!e.regular) return fail(why, cap, "is not a plain file");
    if (e.size > LESSON_FILE_MAX)
        return fail(why, cap, "is too large: %lld bytes (a lesson holds at most %d)",
                    static_cast<long long>(e.size), LESSON_FILE_MAX);
    if (lesson_find(list, key) >= 0)
        return fail(why, cap, "has the same name as the lesson %s already listed", key);
    if (list.count >= LESSONS_MAX) return fail(why, cap, "is one lesson more than the %d offered", LESSONS_MAX);
    return true;
}

}  // namespace

// Reports the first error only: every check returns at once with its reason.
bool lesson_parse(const char* text, int32_t len, const char* key, Lesson* out, char* why,
                  int32_t why_cap) {
    *out = Lesson{};
    std::snprintf(out->key, sizeof out->key, "%s", key);
    if (std::memchr(text, 0, size_t(len)))
        return fail(why, why_cap, "is not a text file (it holds a NUL byte)");
    int32_t i = 0;
    // The UTF-8 byte-order mark is stepped over so it is not read as part of the first setting
    // word.
    if (len >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) i = 3;  // a byte-order mark

    bool given[SET_COUNT] = {};
    char letters[LETTER_TEXT_MAX] = {};
    int32_t start = 0;
    // Every line counts toward the line number in messages, blank and comment lines too; the last
    // line may lack its '\n'.
    for (int32_t line = 1; i < len; line++) {
        int32_t end = i;
        while (end < len && text[end] != '\n') end++;
        int32_t a = i, b = end;  // the line, trimmed
        i = end + 1;
        // Trims spaces and tabs at both ends and a '\r' at the end, so files with CRLF endings
        // read the same as LF ones.
        while (a < b && (is_space(text[a]) || text[b - 1] == '\r' || is_space(text[b - 1]))) {
            if (is_space(text[a])) a++;
            else b--;
        }
        // A '#' starts a comment only as the first character after trimming.
        if (a == b || text[a] == '#') continue;
        // w ends the setting word and v starts its value, which runs to the trimmed end, so a name
        // may hold inner spaces.
        int32_t w = a;
        while (w < b && !is_space(text[w])) w++;
        int32_t v = w;
        while (v < b && is_space(text[v])) v++;

        int32_t setting = -1;
        for (int32_t s = 0; s < SET_COUNT; s++)
            if (word_is(text + a, w - a, SETTING_WORDS[s])) setting = s;
        if (setting < 0) {
            char q[20];
            quoted(text + a, w - a, q);
            return fail(why, why_cap,
                        "line %d: unknown setting '%s' (a lesson has name, letters, order, start)",
                        line, q);
        }
        if (given[setting]) return fail(why, why_cap, "line %d: %s is given twice", line, SETTING_WORDS[setting]);
        given[setting] = true;
        const char* value = text + v;
        const int32_t n = b - v;
        bool ok = true;
        if (setting == SET_NAME) {
            ok = read_name(value, n, line, out, why, why_cap);
        } else if (setting == SET_LETTERS) {
            ok = read_letters(value, n, line, letters, why, why_cap);
        } else if (setting == SET_ORDER) {
            // The whole value is compared without regard to case; anything other than fixed or
            // adaptive is an error.
            out->fixed = word_is(value, n, "fixed") ? 1 : 0;
            if (!out->fixed && !word_is(value, n, "adaptive")) {
                char q[20];
                quoted(value, n, q);
                ok = fail(why, why_cap, "line %d: order is adaptive or fixed, not '%s'", line, q);
            }
        } else {
            ok = read_start(value, n, line, &start, why, why_cap);
        }
        if (!ok) return false;
    }
    if (!given[SET_LETTERS]) return fail(why, why_cap, "names no letters (it needs a letters line)");
    const int32_t count = int32_t(std::strlen(letters));
    if (count == 0) return fail(why, why_cap, "names no letter A to Z");

    // Fixed keeps the file's order of first mention; adaptive keeps the letters given but in the
    // sequence TOUCH_TYPING_ORDER lists them.
    if (out->fixed) {
        std::memcpy(out->order, letters, sizeof letters);
    } else {
        int32_t n = 0;
        for (const char* c = TOUCH_TYPING_ORDER; *c; c++)
            if (letters_hold(letters, *c - 'A')) out->order[n++] = *c;
    }
    // read_start never gives 0, so 0 means no start line. The result is capped at the letter
    // count: start 5 with letters "ASDF" gives 4.
    if (start == 0) start = training_rules.start_letters;
    out->start = start < count ? start : count;
    // Without a name line the key stands in, cut to 24 characters.
    if (!given[SET_NAME]) std::snprintf(out->name, sizeof out->name, "%.24s", key);
    return true;
}

// The ".txt" test lowers only the file side, so ".TXT" matches, and a bare ".txt" is refused.
// Other characters become '-': "My Lesson!.txt" gives "My-Lesson-".
bool lesson_key_of_file(const char* file, char* key, int32_t cap) {
    const int32_t len = int32_t(std::strlen(file));
    if (len <= 4 || !word_is(file + len - 4, 4, ".txt")) return false;
    int32_t n = 0;
    for (int32_t i = 0; i < len - 4 && n < KEY_LENGTH && n < cap - 1; i++) {
        const char c = file[i];
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        key[n++] = plain ? c : '-';
    }
    key[n] = 0;
    return true;
}

// An exact, case-sensitive match on the key, in list order.
int32_t lesson_find(const LessonList& list, const char* key) {
    for (int32_t i = 0; i < list.count; i++)
        if (std::strcmp(list.lessons[i].key, key) == 0) return i;
    return -1;
}

void lessons_read_folder(LessonList* list, const char* folder, int32_t shipped) {
    const int32_t total = sys_list_folder(folder, entries, FOLDER_ENTRIES_MAX);
    // A folder that cannot be listed adds nothing and leaves user_folder_found unset.
    if (total < 0) return;
    if (!shipped) list->user_folder_found = 1;
    const int32_t n = total < FOLDER_ENTRIES_MAX ? total : FOLDER_ENTRIES_MAX;
    // File-name order, so the list is the same on every system.
    int32_t order[FOLDER_ENTRIES_MAX];
    for (int32_t i = 0; i < n; i++) {
        int32_t j = i;
        // An insertion sort of indexes: order[0..i-1] is sorted and larger names move up one
        // place. strcmp compares bytes, so upper case sorts before lower.
        while (j > 0 && std::strcmp(entries[order[j - 1]].name, entries[i].name) > 0) {
            order[j] = order[j - 1];
            j--;
        }
        order[j] = i;
    }
    char key[LESSON_KEY_MAX];
    char why[LESSON_REASON_MAX];
    char path[PATH_CAP];
    for (int32_t k = 0; k < n; k++) {
        const FolderEntry& e = entries[order[k]];
        if (e.name[0] == '.') continue;  // hidden: an editor's own files, never a lesson
        if (!usable_entry(e, *list, key, why, sizeof why)) {
            add_skipped(list, e.name, why);
            continue;
        }
        // Parsed straight into the next free slot, which usable_entry checked exists; only the
        // count increase keeps it, so a failed file's slot is reused.
        Lesson& lesson = list->lessons[list->count];
        // Stays negative when the path would not fit, which is then reported as unreadable.
        int32_t read = -2;
        if (std::snprintf(path, sizeof path, "%s/%s", folder, e.name) < int32_t(sizeof path))
            read = sys_read_file(path, file_text, LESSON_FILE_MAX);
        if (read < 0) {
            add_skipped(list, e.name, "cannot be read");
        } else if (!lesson_parse(file_text, read, key, &lesson, why, sizeof why)) {
            add_skipped(list, e.name, why);
        } else {
            lesson.shipped = shipped;
            list->count += 1;
        }
    }
    if (total > n) {
        std::snprintf(why, sizeof why, "holds %d files; only the first %d are read", int(total),
                      int(FOLDER_ENTRIES_MAX));
        add_skipped(list, "the lesson folder", why);
    }
}

void lessons_use_player_folder(bool on) { use_player_folder = on; }

void lessons_load() {
    lesson_list = LessonList{};
    lessons_read_folder(&lesson_list, SHIPPED_FOLDER, 1);
    if (!use_player_folder) return;
    // Sixteen bytes smaller than folder, so "/lessons" always fits after it.
    char dir[PATH_CAP - 16];
    if (sys_player_dir(PLAYER_DIR_DATA, dir, sizeof dir) != 0) return;
    char folder[PATH_CAP];
    std::snprintf(folder, sizeof folder, "%s/lessons", dir);
    lessons_read_folder(&lesson_list, folder, 0);
}
