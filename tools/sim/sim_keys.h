// Key names of the simulator's key scripts, their scan codes, and reading and writing the scripts.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// One press in a script: the key is down from frame `frame` for `frames` frames.
struct KeyPress {
    int32_t frame;
    int32_t code;    // DirectInput scan code
    int32_t frames;
};

// Scan code of a key name (a letter A-Z in either case, Esc, Return, Space, F12, Left, Right),
// or -1 for an unknown name.
int32_t key_code_of_name(const char* name);
// The script name of a scan code, or nullptr when the code has no name.
const char* key_name_of_code(int32_t code);
// Scan code of letter 0 (A) .. 25 (Z).
int32_t scan_code_of_letter(int32_t letter);

// Parses a script. On a malformed line returns false with "line N: what" in `error`.
bool parse_key_script(const std::string& text, std::vector<KeyPress>* out, std::string* error);
bool read_key_script(const char* path, std::vector<KeyPress>* out, std::string* error);
// Plays a script back frame by frame: a key is down while any of its presses covers the frame.
struct ScriptPlayer {
    std::vector<KeyPress> presses;  // sorted by frame (load() sorts them)
    size_t next = 0;
    std::vector<KeyPress> active;

    void load(std::vector<KeyPress> p);
    // Marks in `down` the keys of frame `frame`; frames must come in increasing order.
    void keys(int64_t frame, uint8_t down[256]);
    // The first frame after the last press has ended; 0 for an empty script.
    int64_t end_frame() const;
};

// Writes presses sorted by frame (stable), one `FRAME KEY FRAMES` line each.
void write_key_script(FILE* f, std::vector<KeyPress> presses, const char* header);
