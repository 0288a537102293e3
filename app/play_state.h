// The state a play changes, listed once with its program-start values: start-up resets it here,
// the tests' fixtures and the simulator reset through the same list, and the simulator's trace
// writes its traced entries in the list's order. Every mutable global of the game's library is
// an entry here or a run option below; a test holds the library to that.
#pragma once
#include "app/app.h"
#include "app/comforts.h"
#include "app/settings.h"
#include "battle/keys.h"
#include "battle/effects.h"
#include "battle/enemy_turn.h"
#include "battle/hero.h"
#include "battle/records.h"
#include "battle/rings.h"
#include "battle/round_flow.h"
#include "battle/state.h"
#include "battle/typing_stats.h"
#include "enemies/enemy.h"
#include "menus/credits.h"
#include "menus/title.h"

// TRACED(global, program-start value, name in the trace) or UNTRACED(global, program-start
// value); a table takes the start value of each of its elements. Untraced entries show in the
// trace's draws, or (the key counters) in its keys. The tables read from the data files and the
// player's records and settings are empty at program start; start-up fills them.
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
    TRACED(try_tally, TypingTally{}, "typing")         \
    UNTRACED(hero_saved, HeroState{})                  \
    UNTRACED(skill_icon_frame, 0.0)                    \
    UNTRACED(end_screen_frames, 0)                     \
    UNTRACED(bursts_drawn, BurstFrame{})               \
    UNTRACED(title_arrow_frame, 0.0)                   \
    UNTRACED(title_ring, TitleRing{})                  \
    UNTRACED(credit_page, 0)                           \
    UNTRACED(credit_arrow_frame, 0.0)                  \
    UNTRACED(key_table, KeyHoldTable{})                \
    UNTRACED(fps_frames, 0)                            \
    UNTRACED(fps_t0, 0)                                \
    UNTRACED(fps, 0.0f)                                \
    UNTRACED(stage_tally, TypingTally{})               \
    UNTRACED(stage_play_frames, 0)                     \
    UNTRACED(try_summary, TrySummary{})                \
    UNTRACED(typing_watch, TypingWatch{})              \
    UNTRACED(comforts, Comforts{})                     \
    UNTRACED(enemy_defs, EnemyUnit{})                  \
    UNTRACED(normal_groups, EnemyGroup{})              \
    UNTRACED(practice_groups, EnemyGroup{})            \
    UNTRACED(credit_pages, CreditPage{})               \
    UNTRACED(records, Records{})                       \
    UNTRACED(records_file::pending, Records{})         \
    UNTRACED(records_file::saving, false)              \
    UNTRACED(records_file::warned_unsaved, false)      \
    UNTRACED(records_file::path, '\0')                 \
    UNTRACED(records_file::shown_path, '\0')           \
    UNTRACED(records_file::retry_in, 0)                \
    UNTRACED(settings_file::can_save, false)           \
    UNTRACED(settings_file::file_path, '\0')          \
    UNTRACED(settings_file::shown_path, '\0')

// The run's options: chosen before start-up by the program's entry, or by a test or the
// simulator, and kept by the reset, which starts every run afresh under them.
#define RUN_OPTIONS(OPTION)                            \
    OPTION(records_file::use_file)                     \
    OPTION(settings_file::use_files)

// Every entry of the list back to its program-start value.
void play_state_reset();
