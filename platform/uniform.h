// Whole numbers 0..n, all equally likely, from a 32-bit engine by rejection sampling; a seed
// gives the same numbers with every standard library. Shared by both platforms' rand_upto.
#pragma once
#include <cstdint>

template <class Engine>
int32_t uniform_upto(Engine& engine, int32_t n) {
    if (n <= 0) return 0;
    const uint32_t range = uint32_t(n) + 1;
    const uint32_t limit = 0xFFFFFFFFu - 0xFFFFFFFFu % range;
    uint32_t v;
    do v = uint32_t(engine()); while (v >= limit);
    return int32_t(v % range);
}
