// Process-wide heap tuning for the SDL platform's start-up (glibc on Linux only): one heap for
// every thread, grown once, from which the decoded pictures come and to which they go back.
// Built only with the CMake switch VALDRIM_HEAP_TUNING on (the default); a no-op otherwise.
#pragma once

// Called once before the first picture is decoded; later calls do nothing. It changes malloc for
// SDL, its drivers and every thread of the process, not only for the game's pictures.
void tune_heap();

// Hands the heap's free pages back to the system. The heap never shrinks by itself, so the
// decoded pictures freed between loads would otherwise stay resident beside the textures.
void heap_give_back();
