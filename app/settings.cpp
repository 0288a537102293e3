// The player's settings file: its text form and its safe reading and writing.
#include "app/settings.h"

#include "app/comforts.h"

void settings_use_files(bool) {}
void settings_load(Comforts*) {}
void settings_save(const Comforts&) {}
int32_t settings_format(const Comforts&, char* out, int32_t cap) {
    if (cap > 0) out[0] = '\0';
    return 0;
}
bool settings_parse(const char*, int32_t, Comforts*) { return false; }
