// Shared set-up for the battle tests: a fresh recording platform, a hero and session in known
// states, a hand-made lineup, and stand-in images and sounds so every draw and play is logged.
#pragma once
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "app/app.h"
#include "battle/keys.h"
#include "app/play_state.h"
#include "assets/asset_table.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/effects.h"
#include "battle/hero.h"
#include "battle/rings.h"
#include "battle/stages.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "menus/title.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace battle_test {

// A tiny picture the recording platform can open; every stand-in handle is a load of it.
inline const char* stand_in_file() {
    static std::string path;
    if (path.empty()) {
        // In the process's own scratch folder: ctest runs tests in parallel processes that would
        // otherwise read a picture another is still writing.
        path = test_scratch_path("battle_stand_in.bmp");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
        // Gone when the process ends: tests leave nothing in the temporary folder.
        std::atexit([] { std::remove(path.c_str()); });
    }
    return path.c_str();
}

inline void fill_handles(int32_t* table, int32_t n) {
    for (int32_t i = 0; i < n; i++) table[i] = gfx_load(stand_in_file());
}

// The tables the hero, the rings and the effects draw from, and the fifteen sound slots. Every
// handle of the asset table is emptied first, so no handle left by an earlier test aliases a
// stand-in.
inline void load_stand_ins() {
    for (const ImageRow& r : image_rows())
        for (int32_t c = 0; c < (r.total > 0 ? r.total : 1); c++) r.out[c] = 0;
    for (const SoundRow& r : sound_rows()) *r.out = 0;
    fill_handles(hero_cells, HERO_CELL_COUNT);
    fill_handles(letter_cells, 52);
    fill_handles(gauge_digits, 13);
    fill_handles(skill_icon_cells, 10);
    fill_handles(key_icons, 30);
    fill_handles(effect_normal_cells, 40);
    fill_handles(effect_skill_cells, 40);
    fill_handles(effect_slash_cells, 15);
    fill_handles(effect_hammer_cells, 20);
    fill_handles(effect_fire_cells, 25);
    fill_handles(effect_ice_cells, 15);
    fill_handles(effect_thunder_cells, 20);
    fill_handles(effect_explosion_cells, 25);
    fill_handles(&images.command_marker, 1);
    fill_handles(lettering_cells, LETTERING_CELLS);
    for (int32_t& s : sounds) s = snd_load(stand_in_file());
}

// Everything the battle code reads, in a known state: normal mode, stage 1, the hero at the
// stage-start figures standing idle at the front attack spot, no enemies, no effects, no rings.
inline void battle_reset(uint32_t seed) {
    rec_reset(seed);
    play_state_reset();
    session.mode = MODE_NORMAL;
    session.scene = SCENE_ATTACK;
    session.attack_timer = 600;
    hero.hp = hero.hp_max = 200;
    hero.attack = 255;
    hero.defence = 128;
    hero.magic_defence = 96;
    hero.gauge = 100;
    hero.anim = HERO_IDLE;
    hero.anim_frame = 96;
    hero.x = 320;
    hero.y = 240;
    for (EnemyUnit& m : current_group.members) m.background = -1;
    load_stand_ins();
    rec_clear_log();
}

struct EnemySpec {
    int32_t slot;
    EnemyRow row;
    double hp;
    EnemyAttackType attack_type = E_AT_SLASH;
    double attack = 150;
    double magic_attack = 120;
    double defence = 55;
};

inline EnemyUnit make_enemy(const EnemySpec& s) {
    EnemyUnit m{};
    m.id = s.slot;
    m.slot = s.slot;
    m.row = s.row;
    m.attack_type = s.attack_type;
    m.hp = s.hp;
    m.attack = s.attack;
    m.magic_attack = s.magic_attack;
    m.defence = s.defence;
    m.x = 400.7 + 55 * s.slot;
    m.y = 180.9 + 30 * s.slot;
    m.state = ENEMY_READY;
    m.image = gfx_load(stand_in_file());
    m.image_w = 96;
    m.image_h = 96;
    m.attack_sound = s.attack_type >= 1 && s.attack_type <= 7
                         ? sounds[SE_ENEMY_FIRST + int32_t(s.attack_type) - 1]
                         : INVALID_HANDLE;
    m.background = -1;
    return m;
}

// Places the members in their slots and sets the session's counters as round set-up does.
inline void set_group(std::initializer_list<EnemySpec> members) {
    current_group = EnemyGroup{};
    for (EnemyUnit& m : current_group.members) m.background = -1;
    int32_t front = 0;
    for (const EnemySpec& s : members) {
        current_group.members[s.slot] = make_enemy(s);
        current_group.member_count += 1;
        front += s.row == ROW_FRONT;
    }
    current_group.front_count = front;
    session.enemies_alive = current_group.member_count;
    session.front_alive = front;
}

// One refresh of the key counters with exactly these keys down.
inline void set_keys(std::initializer_list<int32_t> down) {
    rec_release_all_keys();
    for (int32_t k : down) rec_set_key(k, true);
    keys_refresh();
}

// Log events of one kind and handle, in order.
inline int32_t count_plays_of_slot(int32_t slot) { return rec_count_plays(sounds[slot]); }

// Index of the first log event at or after `from` that draws `handle`; -1 if none.
inline int32_t find_draw_from(int32_t handle, int32_t from) {
    for (int32_t i = from; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if ((e.kind == REC_DRAW || e.kind == REC_DRAW_STRETCHED || e.kind == REC_DRAW_MIRRORED) &&
            e.handle == handle)
            return i;
    }
    return -1;
}

// Which cell of `table` (n cells) the logged draw at index i shows; -1 if none of them.
inline int32_t cell_of_draw(const int32_t* table, int32_t n, int32_t i) {
    if (i < 0 || i >= rec_log.count) return -1;
    for (int32_t c = 0; c < n; c++)
        if (table[c] == rec_log.events[i].handle) return c;
    return -1;
}

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override { battle_reset(1); }
};

}  // namespace battle_test
