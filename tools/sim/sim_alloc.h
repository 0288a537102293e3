// Counts heap allocations while the simulator runs game frames.
#pragma once
#include <cstdint>

// While true, every operator new (and, outside the sanitizer build, every malloc, calloc and
// realloc) adds one to alloc_count.
extern bool alloc_counting;
extern int64_t alloc_count;
// Whether malloc itself is watched, or only operator new.
bool alloc_counts_malloc();
