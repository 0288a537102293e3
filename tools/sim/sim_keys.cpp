// Key script format: `FRAME KEY [FRAMES]` per line, `#` starts a comment, blank lines ignored.
#include "tools/sim/sim_keys.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "battle/keys.h"
#include "battle/stages.h"

namespace {

struct NamedKey {
    const char* name;
    int32_t code;
};

// The named keys the game reacts to besides the letters, whose codes come from the keyboard table.
const NamedKey KEY_NAMES[] = {
    {"Esc", KEY_ESC},   {"Return", KEY_RETURN}, {"Space", KEY_SPACE},
    {"F12", KEY_F12},   {"Left", KEY_LEFT},     {"Right", KEY_RIGHT},
    {"Up", KEY_UP},     {"Down", KEY_DOWN},
};

// Each letter's script name, "A" to "Z".
const char LETTER_NAMES[26][2] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                  "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Compares without regard to case and stops at the first end of either name; the names match only
// if both end together, so "space" matches "Space" but "Spac" does not.
bool same_name(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// A whole non-negative decimal number that fits in int32.
bool parse_count(const std::string& word, int32_t* out) {
    // At most nine digits keeps the value below 1,000,000,000, so strtol cannot overflow int32;
    // signs, spaces and the empty word are rejected, and leading zeros count toward the nine.
    if (word.empty() || word.size() > 9) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    *out = int32_t(std::strtol(word.c_str(), nullptr, 10));
    return true;
}

}  // namespace

int32_t key_code_of_name(const char* name) {
    // Letters are searched before the named keys, so a one-letter name is always a letter; no
    // match gives -1, which the script parser reports as an unknown key.
    for (int32_t l = 0; l < 26; l++)
        if (same_name(LETTER_NAMES[l], name)) return letter_scan_code(l);
    for (const NamedKey& k : KEY_NAMES)
        if (same_name(k.name, name)) return k.code;
    return -1;
}

// The first entry with that code wins; a code with no name gives nullptr, and write_key_script
// drops such presses.
const char* key_name_of_code(int32_t code) {
    for (int32_t l = 0; l < 26; l++)
        if (letter_scan_code(l) == code) return LETTER_NAMES[l];
    for (const NamedKey& k : KEY_NAMES)
        if (k.code == code) return k.name;
    return nullptr;
}

// Letters outside 0..25 give -1 rather than reaching letter_scan_code.
int32_t scan_code_of_letter(int32_t letter) {
    return letter >= 0 && letter < 26 ? letter_scan_code(letter) : -1;
}

// Appends to `out` without clearing it and stops at the first bad line, so on failure the presses
// of the earlier lines are already in `out`.
bool parse_key_script(const std::string& text, std::vector<KeyPress>* out, std::string* error) {
    std::istringstream in(text);
    std::string line;
    int32_t line_number = 0;
    while (std::getline(in, line)) {
        line_number++;
        // The comment is cut off before the words are split, so "10 A # note" gives two words.
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        auto fail = [&](const std::string& what) {
            *error = "line " + std::to_string(line_number) + ": " + what;
            return false;
        };
        if (w.size() > 3) return fail("expected FRAME KEY [FRAMES], found extra words");
        // A press with no duration lasts one frame.
        KeyPress p{0, 0, 1};
        if (!parse_count(w[0], &p.frame)) return fail("frame '" + w[0] + "' is not a whole number");
        if (w.size() < 2) return fail("a key name must follow the frame");
        p.code = key_code_of_name(w[1].c_str());
        if (p.code < 0) return fail("unknown key '" + w[1] + "'");
        // A duration of 0 is rejected, since a press must cover at least one frame.
        if (w.size() == 3 && (!parse_count(w[2], &p.frames) || p.frames < 1))
            return fail("duration '" + w[2] + "' is not a positive whole number");
        out->push_back(p);
    }
    return true;
}

bool read_key_script(const char* path, std::vector<KeyPress>* out, std::string* error) {
    // The line ends are kept as read; the '\r' of a CRLF line is whitespace to the word splitting,
    // so such scripts parse the same.
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = "cannot open the key script";
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return parse_key_script(text.str(), out, error);
}

// The presses come by value, so sorting leaves the caller's vector as it was; the stable sort
// keeps presses on the same frame in their given order.
void write_key_script(FILE* f, std::vector<KeyPress> presses, const char* header) {
    std::stable_sort(presses.begin(), presses.end(),
                     [](const KeyPress& a, const KeyPress& b) { return a.frame < b.frame; });
    if (header && *header) std::fprintf(f, "# %s\n", header);
    for (const KeyPress& p : presses) {
        const char* name = key_name_of_code(p.code);
        if (!name) continue;
        // The duration is left out when it is 1, the parser's default, so reading the file back
        // gives the same presses.
        if (p.frames == 1)
            std::fprintf(f, "%d %s\n", p.frame, name);
        else
            std::fprintf(f, "%d %s %d\n", p.frame, name, p.frames);
    }
}

// Loading resets playback to the first press and clears what was held.
void ScriptPlayer::load(std::vector<KeyPress> p) {
    presses = std::move(p);
    std::stable_sort(presses.begin(), presses.end(),
                     [](const KeyPress& a, const KeyPress& b) { return a.frame < b.frame; });
    next = 0;
    active.clear();
}

void ScriptPlayer::keys(int64_t frame, uint8_t down[256]) {
    while (next < presses.size() && presses[next].frame <= frame) active.push_back(presses[next++]);
    active.erase(std::remove_if(active.begin(), active.end(),
                                [&](const KeyPress& p) { return p.frame + int64_t(p.frames) <= frame; }),
                 active.end());
    // The code is masked to 0..255 so it always indexes inside `down`.
    for (const KeyPress& p : active) down[p.code & 255] = 1;
}

int64_t ScriptPlayer::end_frame() const {
    int64_t end = 0;
    // With a press at frame 10 for 3 frames as the latest to end, the result is 13.
    for (const KeyPress& p : presses) end = std::max(end, int64_t(p.frame) + p.frames);
    return end;
}
