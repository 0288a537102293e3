// Process-wide heap tuning for picture loading at start-up; see sdl_heap.h and the measurements in
// docs/performance.md that keep it.
#include "platform/sdl_heap.h"

#include <cstdlib>   // defines __GLIBC__ where it applies

#if defined(VALDRIM_HEAP_TUNING) && defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>

namespace {

// Every picture's pixels are a block of megabytes that SDL fills once at start-up; mapped and
// unmapped per load by default, each decoded picture's block faults in again. So pictures come
// from the heap instead, which grows once and keeps what a freed decoding leaves for the next
// one until heap_give_back. (Its pages are no longer offered as huge pages: a huge page the
// background reader touches stays resident whole after the decoding is freed, 1.4 MB in battle.)
constexpr size_t PIXEL_HEAP_BYTES = size_t(96) << 20;   // untouched pages cost no memory

bool done = false;   // the heap is tuned

}  // namespace

void tune_heap() {
    if (done) return;
    done = true;
    // Above the block grown below, so that block too comes from the heap.
    mallopt(M_MMAP_THRESHOLD, int(PIXEL_HEAP_BYTES + (size_t(2) << 20)));
    // One heap for every thread, so what the picture readers decode into is reused for textures.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, int(4 * PIXEL_HEAP_BYTES));
    // Grown once to its full size for the start-up's loads (back to the heap's top, which stays
    // until heap_give_back).
    std::free(std::malloc(PIXEL_HEAP_BYTES));
}

void heap_give_back() {
    if (done) malloc_trim(0);
}
#else
void tune_heap() {}
void heap_give_back() {}
#endif
