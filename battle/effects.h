// The pool of 32 one-shot hit animations over enemies and the hero.
#pragma once
#include <cstdint>

#include "assets/images.h"   // EffectKind

constexpr int32_t EFFECT_SLOTS = 32;

struct EffectSlot {
    double x;                 // centre, battle-field pixels
    double y;
    int32_t width;
    int32_t height;
    double frame;             // position in the sheet; the cell shown is its whole part
    int32_t first_frame;
    int32_t last_frame;
    int32_t active;
    const int32_t* cells;     // the sheet's cell table; null while free
};

extern EffectSlot effects[EFFECT_SLOTS];

void effect_spawn(double x, double y, int32_t kind);
// A slot's current cell is drawn, then the slot moves on a quarter cell (three quarters for the
// boss's blast) and frees itself past its last; the pool's passes are called back to back.
void effect_draw(const EffectSlot& slot);
void effect_step(EffectSlot& slot);
void draw_effects();
void effects_step_all();
void effects_clear();
// The effect-wait scene's step, after draw_effects: back to the command screen once the pool
// began the frame empty.
void effects_wait_step();
int32_t effects_running();    // slots in use
