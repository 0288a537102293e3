// Sound catalogue: the file of every slot, loaded in slot order with the music last.
#include "assets/sounds.h"

#include "platform/platform.h"

const char* const SOUND_FILES[SOUND_SLOTS] = {
    "./Material/SE/kel/fx3_slash000.wav",
    "./Material/SE/qox/PLUMO効果音素材集013回復・パワーアップ_パワーアップ熱血.wav",
    "./Material/SE/kel/fx3_lightning000.wav",
    "./Material/SE/kel/fx3_bom004.wav",
    "./Material/SE/kel/fx3_slash003.wav",
    "./Material/SE/kel/don14.wav",
    "./Material/SE/kel/hit_p01_a.wav",
    "./Material/SE/kel/fire02.wav",
    "./Material/SE/kel/freeze07.wav",
    "./Material/SE/kel/don03.wav",
    "./Material/SE/qox/PLUMO効果音素材集009戦闘武器サンダー_雷撃殲滅砲.wav",
    nullptr,
    "./Material/CV/「ぐっ！」.ogg",
    "./Material/CV/「ぐああっ！」.ogg",
    "./Material/CV/「ぐああーーっ！」.ogg",
};
const char* const BGM_FILE = "./Material/BGM/tavo_Thread.ogg";

int32_t sounds[SOUND_SLOTS];
int32_t bgm;

void sounds_load() {
    for (int32_t slot = 0; slot < SOUND_SLOTS; slot++)
        if (SOUND_FILES[slot]) sounds[slot] = snd_load(SOUND_FILES[slot]);
    bgm = snd_load_music(BGM_FILE);
}

void play_slot(int32_t slot) {
    if (slot >= 0 && slot < SOUND_SLOTS) snd_play(sounds[slot], 1, 1);
}
