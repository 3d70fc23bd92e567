#include <drawing/OdAlloc.h>

#include <atomic>
#include <cstdlib>

namespace {
std::atomic<long> g_liveBlocks{0};
}

void* odrxAlloc(size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (block)
    ++g_liveBlocks;
  return block;
}

void* odrxRealloc(void* block, size_t newSize, size_t /*oldSize*/) {
  if (!block)
    return odrxAlloc(newSize);
  return std::realloc(block, newSize ? newSize : 1);
}

void odrxFree(void* block) {
  if (!block)
    return;
  --g_liveBlocks;
  std::free(block);
}

long odrxAllocCount() {
  return g_liveBlocks.load();
}
