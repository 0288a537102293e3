// The player's settings file, "settings.ini" in the game's config folder: volume, mute, the
// start-up question's default answer and the scaling. Read at start-up, written on change.
#pragma once
#include <cstdint>

struct Comforts;

// Whether and where this run keeps its settings.
namespace settings_file {
constexpr int32_t FILE_PATH_CAP = 4200;
extern bool use_files;               // settings_use_files
extern bool can_save;                // a folder was found, and no write has failed yet
extern char file_path[FILE_PATH_CAP];
extern char shown_path[FILE_PATH_CAP * 2];   // the path as warnings show it, escaped
}  // namespace settings_file

// Off (at start, and in tests and tools): no file is read or written, the defaults stand.
void settings_use_files(bool on);
// Reads the file into the volume, mute, full-screen and scaling fields. A missing file leaves
// them as they are; a damaged one is kept aside with one warning and the defaults stand.
void settings_load(Comforts* c);
// Writes the four settings atomically; a folder that cannot be written warns once.
void settings_save(const Comforts& c);

// The file's text for the settings; its length (at most cap - 1).
int32_t settings_format(const Comforts& c, char* out, int32_t cap);
// Reads the file's text: true when every line is a known setting with a valid value and all
// four are there; c changes only then.
bool settings_parse(const char* text, int32_t len, Comforts* c);
