// How the C library's heap hands memory back, set once at start-up. Chosen at link time:
// sdl_heap_glibc.cpp with glibc (the CMake option VALDRIM_HEAP_TUNING, on by default there),
// sdl_heap_none.cpp elsewhere, which leaves the heap as it is.
#pragma once

// Called once before the first picture is decoded; later calls do nothing. It changes malloc for
// SDL, its drivers and every thread of the process, not only for the game's pictures.
void tune_heap();
