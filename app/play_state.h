// The state a play changes, listed once with its program-start values: start-up resets it here,
// and the tests' fixtures and the simulator reset through the same list.
#pragma once
#include "app/app.h"
#include "app/keys.h"
#include "battle/state.h"
#include "menus/credits.h"
#include "menus/title.h"

// X(global, program-start value); a table takes the start value of each of its elements.
#define PLAY_STATE(X)                 \
    X(session, BattleSession{})       \
    X(skill_mode, 0)                  \
    X(title_stage, 0)                 \
    X(effects_on, 1)                  \
    X(hero, HeroState{})              \
    X(hero_saved, HeroState{})        \
    X(title_arrow_frame, 0.0)         \
    X(title_ring, TitleRing{})        \
    X(credit_page, 0)                 \
    X(credit_arrow_frame, 0.0)        \
    X(key_table, KeyHoldTable{})      \
    X(fps_frames, 0)                  \
    X(fps_t0, 0)                      \
    X(fps, 0.0f)

// Every entry of the list back to its program-start value.
void play_state_reset();
