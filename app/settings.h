// The player's settings file, "settings.ini" in the game's config folder: volume, mute, the
// start-up question's default answer and the scaling; the pace, and training's target speed
// and last lesson. Read at start-up, written on change.
#pragma once
#include <cstdint>

struct Comforts;
struct PlayerChoices;

// Off (at start, and in tests and tools): no file is read or written, the defaults stand.
void settings_use_files(bool on);
// Reads the file into the volume, mute, full-screen and scaling fields and the choices. A
// missing file leaves them as they are; a damaged one is kept aside with one warning and the
// defaults stand.
void settings_load(Comforts* c, PlayerChoices* p);
// Writes the settings atomically; a folder that cannot be written warns once.
void settings_save(const Comforts& c, const PlayerChoices& p);

// The file's text for the settings; its length (at most cap - 1).
int32_t settings_format(const Comforts& c, const PlayerChoices& p, char* out, int32_t cap);
// Reads the file's text: true when every line is a known setting with a valid value and the
// first four are there (pace, target_wpm and lesson came later and may be missing); c and p
// change only then.
bool settings_parse(const char* text, int32_t len, Comforts* c, PlayerChoices* p);
