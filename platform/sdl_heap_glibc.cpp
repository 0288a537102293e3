// The heap tuning for glibc; see sdl_heap.h.
#include "platform/sdl_heap.h"

#include <malloc.h>

// A decoded picture is a block of up to a few megabytes, freed as soon as its texture is made.
// By default glibc raises its threshold for mapping a block apart to the largest block freed, so
// after the first picture every decoding came from the heap and its pages stayed resident beside
// the textures (1 MiB more at the peak in a window and in full screen). Blocks from this size up
// are mapped for themselves and handed back whole when freed.
void tune_heap() {
    static bool done = false;
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
}
