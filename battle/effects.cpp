// The pool of 32 one-shot hit animations: spawning by kind, the per-frame draw and advance passes,
// clearing at round start and the effect-wait scene that waits for the pool to empty.
#include "battle/effects.h"

#include "assets/images.h"
#include "battle/state.h"
#include "platform/platform.h"

EffectSlot effects[EFFECT_SLOTS];

namespace {

// Sheets are cut into rows of five 192 by 192 cells.
constexpr int32_t EFFECT_CELL_SIZE = 192;
constexpr int32_t CELLS_PER_ROW = 5;
// The hero's strike sheets hold eight rows (four slashes, then the same mirrored); one is
// picked at random by rand_upto(1999) / 250.
constexpr int32_t STRIKE_ROW_DRAW = 1999;
constexpr int32_t STRIKE_ROW_BUCKET = 250;

struct EffectKindInfo {
    const int32_t* cells;
    int32_t first_frame;
    int32_t last_frame;
    bool random_row;          // kinds 1 and 2: the row is drawn at spawn
};

// By kind; entry 0 is unused (kind 0 is not an effect).
const EffectKindInfo EFFECT_KINDS[] = {
    {nullptr, 0, 0, false},
    {effect_normal_cells, 0, 0, true},     // EFFECT_HERO_NORMAL
    {effect_skill_cells, 0, 0, true},      // EFFECT_HERO_SKILL
    {effect_slash_cells, 10, 14, false},   // EFFECT_SLASH
    {effect_hammer_cells, 0, 4, false},    // EFFECT_STRIKE
    {effect_hammer_cells, 10, 14, false},  // EFFECT_STRIKE2
    {effect_fire_cells, 0, 14, false},     // EFFECT_FIRE
    {effect_ice_cells, 5, 14, false},      // EFFECT_ICE
    {effect_thunder_cells, 15, 19, false}, // EFFECT_THUN
    {effect_explosion_cells, 0, 24, false},// EFFECT_L_BOSS
};
constexpr int32_t EFFECT_KIND_COUNT = int32_t(sizeof EFFECT_KINDS / sizeof EFFECT_KINDS[0]);

// The boss's explosion is the only 0..24 range; it plays at three times the usual speed.
bool is_fast_range(const EffectSlot& slot) {
    return slot.first_frame == 0 && slot.last_frame == 24;
}

}  // namespace

void effect_spawn(double x, double y, int32_t kind) {
    // Enemy data never gives other kinds; an unknown one takes no slot and draws no number.
    if (kind < EFFECT_HERO_NORMAL || kind >= EFFECT_KIND_COUNT) return;
    const EffectKindInfo& info = EFFECT_KINDS[kind];
    int32_t first = info.first_frame;
    int32_t last = info.last_frame;
    if (info.random_row) {
        // Drawn before the pool is searched, so a dropped spawn still uses up one number.
        const int32_t row = rand_upto(STRIKE_ROW_DRAW) / STRIKE_ROW_BUCKET;
        first = row * CELLS_PER_ROW;
        last = first + CELLS_PER_ROW - 1;
    }
    for (EffectSlot& slot : effects) {
        if (slot.active != 0) continue;
        slot.x = x;
        slot.y = y;
        slot.width = EFFECT_CELL_SIZE;
        slot.height = EFFECT_CELL_SIZE;
        slot.frame = first;
        slot.first_frame = first;
        slot.last_frame = last;
        slot.cells = info.cells;
        slot.active = 1;
        return;
    }
    // A full pool drops the new effect; running ones are never cut short.
}

void effect_draw(const EffectSlot& slot) {
    if (slot.active != 1) return;
    const int32_t left = trunc_i32(slot.x) - (slot.width >> 1) - session.scroll_x;
    const int32_t top = trunc_i32(slot.y) - (slot.height >> 1);
    gfx_draw(left, top, slot.cells[int32_t(slot.frame)], 1);
}

void effect_step(EffectSlot& slot) {
    if (slot.active != 1) return;
    slot.frame += 0.25;
    if (is_fast_range(slot)) slot.frame += 0.5;
    if (slot.frame > slot.last_frame) slot = EffectSlot{};
}

void draw_effects() {
    for (const EffectSlot& slot : effects) effect_draw(slot);
}

void effects_step_all() {
    for (EffectSlot& slot : effects) effect_step(slot);
}

void effects_clear() {
    for (EffectSlot& slot : effects) slot = EffectSlot{};
}

void effects_wait_step() {
    // The pool is counted before this frame's step, so the scene ends on the first frame that
    // begins with an empty pool: one frame after the last effect ends.
    if (effects_running() == 0) scene_change(SCENE_COMMAND);
    effects_step_all();
}

int32_t effects_running() {
    int32_t n = 0;
    for (const EffectSlot& slot : effects) n += slot.active != 0;
    return n;
}
