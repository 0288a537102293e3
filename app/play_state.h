// The state a play changes, listed once with its program-start values: start-up resets it here,
// the tests' fixtures and the simulator reset through the same list, and the simulator's trace
// writes its traced entries in the list's order.
#pragma once
#include "app/app.h"
#include "battle/keys.h"
#include "battle/effects.h"
#include "battle/hero.h"
#include "battle/rings.h"
#include "battle/round_flow.h"
#include "battle/state.h"
#include "battle/training.h"
#include "battle/training_play.h"
#include "enemies/enemy.h"
#include "menus/credits.h"
#include "menus/title.h"

// TRACED(global, program-start value, name in the trace) or UNTRACED(global, program-start
// value); a table takes the start value of each of its elements. Untraced entries show in the
// trace's draws, or (the key counters) in its keys.
#define PLAY_STATE(TRACED, UNTRACED)                   \
    TRACED(session, BattleSession{}, "session")        \
    TRACED(skill_mode, 0, "skill_mode")                \
    TRACED(title_stage, 0, "title_stage")              \
    TRACED(effects_on, 1, "effects_on")                \
    TRACED(guide_letter, 0, "guide_letter")            \
    TRACED(hero, HeroState{}, "hero")                  \
    TRACED(current_group, EnemyGroup{}, "members")     \
    TRACED(rings, LetterRing{}, "rings")               \
    TRACED(effects, EffectSlot{}, "effects")           \
    UNTRACED(hero_saved, HeroState{})                  \
    UNTRACED(skill_icon_frame, 0.0)                    \
    UNTRACED(end_screen_frames, 0)                     \
    UNTRACED(title_arrow_frame, 0.0)                   \
    UNTRACED(title_ring, TitleRing{})                  \
    UNTRACED(credit_page, 0)                           \
    UNTRACED(credit_arrow_frame, 0.0)                  \
    UNTRACED(key_table, KeyHoldTable{})                \
    UNTRACED(fps_frames, 0)                            \
    UNTRACED(fps_t0, 0)                                \
    UNTRACED(fps, 0.0f)                                \
    UNTRACED(player_choices, PLAYER_CHOICES_AT_FIRST)  \
    UNTRACED(training, TRAINING_AT_FIRST)

// Every entry of the list back to its program-start value.
void play_state_reset();
