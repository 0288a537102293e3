// The stages as one table: the letters a stage's rings draw, its rounds in both modes, and the
// skill gauge a strike fills. Normal mode's rounds are the lineups of enemy_group.dat in order,
// practice mode's one for each enemy of enemy.dat in order, so the number of stages, of normal
// lineups and of enemies all follow from this table.
#pragma once
#include <cstdint>
#include <iterator>

// A stage's rounds in one mode: the index of its first round and how many it has.
struct StageRounds {
    int32_t first;
    int32_t count;
};

// One stage: the letters its rings draw from, in the order a pick indexes them, its rounds, and
// the skill gauge each strike fills.
struct Stage {
    const char* letters;
    StageRounds normal;
    StageRounds practice;
    int32_t gauge_per_strike;
};

// Stage 1 first; the stages' rounds follow one another in both modes.
inline constexpr Stage stages[] = {
    {"QWEASDZXC", {0, 5}, {0, 11}, 1},                     // the left-hand block
    {"UIOPJKLM", {5, 5}, {11, 11}, 1},                     // the right-hand block
    {"RTYFGHVBN", {10, 5}, {22, 13}, 1},                   // the middle columns
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", {15, 5}, {35, 12}, 2},  // every letter, A to Z
};
constexpr int32_t STAGE_COUNT = int32_t(std::size(stages));

// The rounds of a mode over all its stages: each stage's rounds follow the last's from round 0,
// so together they play every lineup of the mode once; -1 when they do not.
constexpr int32_t rounds_of_mode(StageRounds Stage::*mode) {
    int32_t next = 0;
    for (const Stage& s : stages) {
        if ((s.*mode).first != next || (s.*mode).count <= 0) return -1;
        next += (s.*mode).count;
    }
    return next;
}
static_assert(rounds_of_mode(&Stage::normal) > 0 && rounds_of_mode(&Stage::practice) > 0);

// The stage (1..STAGE_COUNT) a round of a mode belongs to: the last whose rounds begin at or
// before it.
constexpr int32_t stage_of_mode_round(StageRounds Stage::*mode, int32_t round) {
    int32_t stage = 1;
    for (int32_t s = 2; s <= STAGE_COUNT; s++)
        if (round >= (stages[s - 1].*mode).first) stage = s;
    return stage;
}
