// Where the C library is not glibc, the heap is left as it is; see sdl_heap.h.
#include "platform/sdl_heap.h"

void tune_heap() {}
