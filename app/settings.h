// The player's settings file, "settings.ini" in the game's config folder: volume, mute, the
// start-up question's default answer, the scaling and whether the frame rate shows. Read at
// start-up, written on change.
#pragma once
#include <cstdint>

struct Comforts;

// Off (at start, and in tests and tools): no file is read or written, the defaults stand.
void settings_use_files(bool on);
// Reads the file into the volume, mute, full-screen, scaling and frame-rate fields. A missing file
// leaves them as they are; a damaged one is kept aside with one warning and the defaults stand.
void settings_load(Comforts* c);
// Writes the settings atomically; a folder that cannot be written warns once.
void settings_save(const Comforts& c);

// The file's text for the settings; its length (at most cap - 1).
int32_t settings_format(const Comforts& c, char* out, int32_t cap);
// Reads the file's text: true when every line is a known setting with a valid value and the
// first four are there (fps, added later, may be missing); c changes only then.
bool settings_parse(const char* text, int32_t len, Comforts* c);
