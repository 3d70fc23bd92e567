#pragma once
// The drawing library's heap. Objects of the run-time class tree, arrays,
// result buffers and their payloads all live on it, so memory handed across
// module boundaries is freed by the same allocator that made it.
#include <cstddef>

// Null when the memory is not there; a size of 0 still gives a block.
void* odrxAlloc(size_t size);
// Like realloc: null keeps the old block. oldSize is accepted for callers
// that pass it and is not needed.
void* odrxRealloc(void* block, size_t newSize, size_t oldSize = 0);
void odrxFree(void* block);

// Blocks allocated and not yet freed, for tests that check a path gives
// back what it took (compare before and after; other code shares the heap).
long odrxAllocCount();
