#pragma once
// The drawing library's heap. Objects of the run-time class tree, arrays,
// result buffers and their payloads all live on it, so memory handed across
// module boundaries is freed by the same allocator that made it.
#include <cstddef>
#include <new>

// Null when the memory is not there; a size of 0 still gives a block.
void* odrxAlloc(size_t size);
// Like realloc: null keeps the old block. oldSize is accepted for callers
// that pass it and is not needed.
void* odrxRealloc(void* block, size_t newSize, size_t oldSize = 0);
void odrxFree(void* block);

// Blocks allocated and not yet freed, for tests that check a path gives
// back what it took (compare before and after; other code shares the heap).
long odrxAllocCount();

// A standard allocator on the library's heap, for the containers an object
// holds: a drawing read from a file keeps them in its arena beside the
// objects.
template <class T>
struct OdHeapAllocator {
  using value_type = T;
  OdHeapAllocator() = default;
  template <class U>
  OdHeapAllocator(const OdHeapAllocator<U>&) {}
  T* allocate(size_t count) {
    if (count > static_cast<size_t>(-1) / sizeof(T))
      throw std::bad_array_new_length();
    void* block = odrxAlloc(count * sizeof(T));
    if (!block)
      throw std::bad_alloc();
    return static_cast<T*>(block);
  }
  void deallocate(T* block, size_t) { odrxFree(block); }
  template <class U>
  bool operator==(const OdHeapAllocator<U>&) const {
    return true;
  }
  template <class U>
  bool operator!=(const OdHeapAllocator<U>&) const {
    return false;
  }
};
