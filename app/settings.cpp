// The player's settings file: its text form and its safe reading and writing. A damaged file is
// kept aside and the defaults stand; a folder that cannot be written leaves them unsaved.
#include "app/settings.h"

#include <cstdio>
#include <cstring>

#include "app/comforts.h"
#include "assets/data_text.h"
#include "platform/platform.h"

namespace settings_file {
// Set only by settings_use_files; while it is false, settings_load and settings_save return at
// once.
bool use_files = false;
// settings_load makes this true once the path is built, before any reading. It is cleared when a
// damaged file cannot be moved aside or when a save fails, and after that settings_save does
// nothing.
bool can_save = false;
// Stays empty until settings_load finds the config folder; settings_use_files empties it again.
char file_path[FILE_PATH_CAP] = "";
// Twice the path's room, so the escaped form of the path still fits.
char shown_path[FILE_PATH_CAP * 2] = "";
}  // namespace settings_file

using namespace settings_file;

namespace {

// The size of the buffer that settings_load hands to sys_read_file.
constexpr int32_t FILE_CAP = 4096;   // the file is a few dozen bytes; more is not ours

// Indexed 0 or 1. settings_format writes the word for Comforts::smooth, and parse_line turns a
// matching word back into its index.
const char* const SCALINGS[2] = {"sharp", "smooth"};   // by Comforts::smooth

// One "name=value" line, without its line end.
bool parse_line(const char* line, int32_t len, Comforts* c, uint32_t* seen) {
    // The name is everything before the first '=' and the value is everything after it. A line
    // with no '=' fails, and so does the whole file.
    const char* eq = static_cast<const char*>(std::memchr(line, '=', size_t(len)));
    if (!eq) return false;
    const int32_t name_len = int32_t(eq - line);
    const char* value = eq + 1;
    const int32_t value_len = len - name_len - 1;
    // An exact match of both length and bytes, so "volume " with a trailing space is not the name
    // volume.
    auto is = [&](const char* s, int32_t n, const char* word) {
        return n == int32_t(std::strlen(word)) && std::memcmp(s, word, size_t(n)) == 0;
    };
    // Accepts one or two digits only, with no sign or spaces, then checks the result against [lo,
    // hi]. For example, "07" gives 7, and "100" fails on its length before its range is tried.
    auto number = [&](int32_t lo, int32_t hi, int32_t* out) {
        if (value_len < 1 || value_len > 2) return false;
        int32_t v = 0;
        for (int32_t i = 0; i < value_len; i++) {
            if (value[i] < '0' || value[i] > '9') return false;
            v = v * 10 + (value[i] - '0');
        }
        if (v < lo || v > hi) return false;
        *out = v;
        return true;
    };
    // Each name's bit is set before its value is checked, and a bad value still fails the whole
    // parse. A repeated name overwrites the earlier value in the copy.
    if (is(line, name_len, "volume")) {
        *seen |= 1;
        return number(0, VOLUME_STEPS, &c->volume);
    }
    if (is(line, name_len, "mute")) {
        *seen |= 2;
        return number(0, 1, &c->muted);
    }
    if (is(line, name_len, "fullscreen")) {
        *seen |= 4;
        return number(0, 1, &c->fullscreen);
    }
    if (is(line, name_len, "scaling")) {
        *seen |= 8;
        // The whole value must equal one of the two words; "smooth" sets smooth to 1.
        for (int32_t s = 0; s < 2; s++)
            if (is(value, value_len, SCALINGS[s])) {
                c->smooth = s;
                return true;
            }
        return false;
    }
    // An unknown name rejects the file.
    return false;
}

}  // namespace

int32_t settings_format(const Comforts& c, char* out, int32_t cap) {
    const int n = std::snprintf(out, size_t(cap),
                                "# VALDRIM settings, written by the game.\n"
                                "volume=%d\nmute=%d\nfullscreen=%d\nscaling=%s\n",
                                int(c.volume), int(c.muted ? 1 : 0), int(c.fullscreen ? 1 : 0),
                                SCALINGS[c.smooth ? 1 : 0]);
    // snprintf returns the full length it wanted, so this clamps to what out really holds: an
    // error gives 0, and a cut text gives cap - 1.
    return n < 0 ? 0 : n >= cap ? cap - 1 : n;
}

bool settings_parse(const char* text, int32_t len, Comforts* c) {
    // Works on a copy, so c keeps its values whenever any line fails.
    Comforts read = *c;
    uint32_t seen = 0;
    int32_t at = 0;
    while (at < len) {
        const char* nl = static_cast<const char*>(std::memchr(text + at, '\n', size_t(len - at)));
        // Every line ends with its line end: a file cut short is damaged.
        if (!nl) return false;
        int32_t line_len = int32_t(nl - (text + at));
        // Drops one '\r' so that lines ending in "\r\n" read the same as lines ending in '\n'.
        if (line_len > 0 && text[at + line_len - 1] == '\r') line_len--;
        const bool skip = line_len == 0 || text[at] == '#';
        if (!skip && !parse_line(text + at, line_len, &read, &seen)) return false;
        at = int32_t(nl - text) + 1;
    }
    // All four names set bits 1, 2, 4 and 8, which make 15. Empty text leaves seen at 0 and fails.
    if (seen != 15) return false;
    *c = read;
    return true;
}

void settings_use_files(bool on) {
    use_files = on;
    // Either way the path and can_save are reset, so saving waits for a new settings_load.
    can_save = false;
    file_path[0] = '\0';
    shown_path[0] = '\0';
}

void settings_load(Comforts* c) {
    if (!use_files) return;
    char dir[4096];
    // With no folder, can_save stays false and later saves are skipped.
    if (sys_player_dir(PLAYER_DIR_CONFIG, dir, sizeof dir) != 0) {
        sys_warn("no folder for the settings (no home folder, or its path is too long); they will "
                 "not be kept");
        return;
    }
    std::snprintf(file_path, sizeof file_path, "%s/settings.ini", dir);
    escape_for_message(file_path, shown_path, sizeof shown_path);
    // Set before reading, so a first run with no file can still save.
    can_save = true;
    char text[FILE_CAP];
    const int32_t n = sys_read_file(file_path, text, FILE_CAP);
    if (n == -1) return;   // the first run: the defaults
    // Any other negative n, or text that does not parse, counts as damaged. In both cases c is
    // left as it was, so the defaults stand.
    if (n >= 0 && settings_parse(text, n, c)) return;
    char kept[4300];
    char shown_kept[8600];
    char message[17200];
    if (sys_keep_aside(file_path, kept, sizeof kept) == 0) {
        std::snprintf(message, sizeof message,
                      "%s is damaged or unreadable; kept as %s, the default settings are used",
                      shown_path, escape_for_message(kept, shown_kept, sizeof shown_kept));
    } else {
        // Never written over: the damaged file stays for the player to look at.
        can_save = false;
        std::snprintf(message, sizeof message,
                      "%s is damaged or unreadable and could not be moved aside; the default "
                      "settings are used and will not be kept", shown_path);
    }
    sys_warn(message);
}

void settings_save(const Comforts& c) {
    if (!use_files || !can_save) return;
    char text[256];
    const int32_t n = settings_format(c, text, sizeof text);
    // A non-zero result means the write failed.
    if (sys_write_file_atomic(file_path, text, n) == 0) return;
    can_save = false;   // one warning; the game plays on without keeping its settings
    char message[8600];
    std::snprintf(message, sizeof message, "the settings could not be saved to %s; they will not "
                  "be kept", shown_path);
    sys_warn(message);
}
