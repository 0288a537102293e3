// Sound loading: every sound row of the asset table, in slot order with the music last.
#include "assets/sounds.h"

#include "assets/asset_table.h"
#include "platform/platform.h"

void sounds_load() {
    for (const SoundRow& r : sound_rows())
        *r.out = r.kind == SOUND_MUSIC ? snd_load_music(r.path) : snd_load(r.path);
}

void play_slot(int32_t slot) {
    if (slot >= 0 && slot < SOUND_SLOTS) snd_play(sounds[slot], 1, 1);
}
