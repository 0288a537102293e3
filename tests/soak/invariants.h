// The game's invariants, checked after every frame of a soak run.
#pragma once
#include <cstddef>

// True when the state after a frame is sound; otherwise false with what broke in `message`.
bool check_invariants(char* message, size_t size);
