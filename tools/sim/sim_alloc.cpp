// Replacement allocation functions that count while alloc_counting is set. The C allocator is
// replaced only where the sanitizers do not already own it.
#include "tools/sim/sim_alloc.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

bool alloc_counting = false;
int64_t alloc_count = 0;

namespace {

inline void note() {
    if (alloc_counting) alloc_count++;
}

void* checked_malloc(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    return p;
}

// An over-aligned block from malloc on every system: the block's own start is kept just before
// the aligned address given out, for the aligned deletes.
void* aligned(std::size_t n, std::align_val_t a) {
    const std::size_t align = std::max(sizeof(void*), std::size_t(a));
    void* raw = std::malloc(n + align + sizeof(void*));
    if (!raw) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    void** p = reinterpret_cast<void**>((start + align - 1) / align * align);
    p[-1] = raw;
    return p;
}
void free_aligned(void* p) {
    if (p) std::free(static_cast<void**>(p)[-1]);
}

}  // namespace

#if defined(VALDRIM_SIM_HOOK_MALLOC)
extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void __libc_free(void*);

void* malloc(std::size_t n) {
    note();
    return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
    note();
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
    note();
    return __libc_realloc(p, n);
}
void free(void* p) { __libc_free(p); }
}
bool alloc_counts_malloc() { return true; }
// With malloc counted, operator new must not count the same block twice.
#define NOTE_NEW() (void)0
#else
bool alloc_counts_malloc() { return false; }
#define NOTE_NEW() note()
#endif

void* operator new(std::size_t n) {
    NOTE_NEW();
    return checked_malloc(n);
}
void* operator new[](std::size_t n) {
    NOTE_NEW();
    return checked_malloc(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    NOTE_NEW();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    NOTE_NEW();
    return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    note();
    return aligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a) {
    note();
    return aligned(n, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { free_aligned(p); }
void operator delete[](void* p, std::align_val_t) noexcept { free_aligned(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { free_aligned(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { free_aligned(p); }
