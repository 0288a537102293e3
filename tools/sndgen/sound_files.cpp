// The sound files and their loudness. The music is the floor of the mix; the hero's strikes and
// the menu sounds sit 3 LU over its loudest 400 ms in the files, the enemies' attacks a decibel harder, the
// cries a decibel under the strikes (they come with the blow that hurts the hero). The burst is
// set 9 LU under the strikes: a dying enemy plays it twelve times in 0.4 s, each play cutting
// into the last, which sounds some 11 LU louder than one play. The game's mix turns them all
// down together (platform/sdl_internal.h); the battle's loudness is measured in docs/sound.md.
#include "sound_files.h"

#include <cmath>

#include "assets/asset_table.h"
#include "dsp.h"
#include "sndgen.h"
#include "tools/loudness/loudness.h"

const SoundFile SOUND_FILES[] = {
    {&sounds[SE_SLASH], effect_light_slash, -11.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_POWER_UP], effect_power_up, -11.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_LIGHTNING], effect_lightning, -11.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_BURST], effect_small_burst, -20.0, BY_LOUDEST_400MS, 0},
    // The enemies' attacks, by attack type: slash, strike, heavy strike, fire, ice, thunder and
    // the last boss's blast.
    {&sounds[SE_ENEMY_FIRST + 0], effect_enemy_slash, -10.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_ENEMY_FIRST + 1], effect_blunt_strike, -10.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_ENEMY_FIRST + 2], effect_heavy_strike, -10.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_ENEMY_FIRST + 3], effect_fire, -10.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_ENEMY_FIRST + 4], effect_freeze, -10.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_ENEMY_FIRST + 5], effect_thunder, -10.0, BY_LOUDEST_400MS, 0},
    {&sounds[SE_ENEMY_FIRST + 6], effect_boss_blast, -10.0, BY_LOUDEST_400MS, 0},
    // The hero's cries come with the blow that hurts him.
    {&sounds[CV_GRUNT], cry_grunt, -12.0, BY_LOUDEST_400MS, 0.5f},
    {&sounds[CV_CRY], cry_pained, -12.0, BY_LOUDEST_400MS, 0.5f},
    {&sounds[CV_FALL], cry_falling, -12.0, BY_LOUDEST_400MS, 0.5f},
    {&bgm, battle_theme, -16.0, BY_INTEGRATED, 0.4f},
};
const size_t SOUND_FILE_COUNT = sizeof SOUND_FILES / sizeof SOUND_FILES[0];

double loudness_of(const Clip& clip, LoudnessBy by) {
    if (by == BY_INTEGRATED) return integrated_loudness(clip.samples.data(), clip.frames(), clip.channels);
    return loudest_400ms(clip.samples.data(), clip.frames(), clip.channels);
}

void bring_to_loudness(Clip& clip, double target_lufs, LoudnessBy by, double ceiling_db) {
    double off = target_lufs - loudness_of(clip, by);
    for (int round = 0; round < 8 && std::fabs(off) >= 0.02; round++) {
        const float g = float(db_to_gain(off));
        for (float& s : clip.samples) s *= g;
        limit_peaks(clip, ceiling_db);
        off = target_lufs - loudness_of(clip, by);
    }
}
