// Process-wide heap tuning for picture loading at start-up; see sdl_heap.h and the measurement in
// docs/performance.md that keeps it (and that dropped the thread which used to fault in 64 MB of
// it ahead: it saved nothing measurable).
#include "platform/sdl_heap.h"

#include <cstdlib>   // defines __GLIBC__ where it applies

#if defined(VALDRIM_HEAP_TUNING) && defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Every picture's pixels are a block of megabytes that SDL fills once at start-up. Faulting the
// 65 MB in page by page costs some 24,000 page faults, and each decoded picture's own block,
// mapped and unmapped per load by default, faults in again. So pictures come from the heap
// instead, which grows once, is offered to the kernel as huge pages and keeps what a freed
// decoding leaves for the next one.
constexpr size_t PIXEL_HEAP_BYTES = size_t(96) << 20;   // untouched pages cost no memory
constexpr size_t HUGE_PAGE_BYTES = size_t(2) << 20;

bool done = false;   // the heap is tuned

}  // namespace

void use_huge_page_heap() {
    if (done) return;
    done = true;
    mallopt(M_MMAP_THRESHOLD, int(PIXEL_HEAP_BYTES + HUGE_PAGE_BYTES));
    // One heap for every thread, so what the picture readers decode into is reused for textures.
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_TRIM_THRESHOLD, int(4 * PIXEL_HEAP_BYTES));
    void* reserve = std::malloc(PIXEL_HEAP_BYTES);
    if (!reserve) return;
    const auto start = (reinterpret_cast<uintptr_t>(reserve) + HUGE_PAGE_BYTES - 1) &
                       ~uintptr_t(HUGE_PAGE_BYTES - 1);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0)) & ~uintptr_t(HUGE_PAGE_BYTES - 1);
    // Only when the block really came from the top of the heap (not from a mapping of its own,
    // nor from a sanitizer's allocator), so nothing but the heap is marked.
    const bool heap_top = end > start && end - start <= PIXEL_HEAP_BYTES + 16 * HUGE_PAGE_BYTES;
    if (heap_top) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(reserve);   // back to the heap's top, which stays
}

void heap_give_back() {
    if (done) malloc_trim(0);
}
#else
void use_huge_page_heap() {}
void heap_give_back() {}
#endif
