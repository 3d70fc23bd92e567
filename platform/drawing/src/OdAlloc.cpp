#include <drawing/OdAlloc.h>

#include "DrawingArena.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<long> g_liveBlocks{0};
}

void* odrxAlloc(size_t size) {
  // A drawing being read takes its blocks from its own arena.
  void* block = oddb::drawingArenaAlloc(size);
  if (!block)
    block = std::malloc(size ? size : 1);
  if (block)
    ++g_liveBlocks;
  return block;
}

void* odrxRealloc(void* block, size_t newSize, size_t /*oldSize*/) {
  if (!block)
    return odrxAlloc(newSize);
  if (const size_t held = oddb::drawingArenaBlockSize(block)) {
    // An arena's block moves into a new one (as realloc, the old one stays
    // when there is no room).
    void* moved = odrxAlloc(newSize);
    if (!moved)
      return nullptr;
    std::memcpy(moved, block, std::min(held, newSize ? newSize : 1));
    odrxFree(block);
    return moved;
  }
  return std::realloc(block, newSize ? newSize : 1);
}

void odrxFree(void* block) {
  if (!block)
    return;
  --g_liveBlocks;
  if (!oddb::drawingArenaFree(block))
    std::free(block);
}

long odrxAllocCount() {
  return g_liveBlocks.load();
}
