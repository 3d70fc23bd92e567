#pragma once
// The memory of a drawing read from a file. While a file is read, the
// library's heap (odrxAlloc) takes the reading thread's small blocks (the
// objects, their arrays) from the drawing's arena: slabs of 2 MB, one
// block size each, the slabs of a size after its first in transparent huge
// pages. A drawing of a million entities then costs a few hundred page
// faults instead of a hundred thousand, and its objects lie in the order
// they were read, where the save finds them. Blocks freed on the reading
// thread while it reads are taken again; blocks freed later are only
// counted. The arena goes, its slabs given back to the system, once its
// database has let go of it and the last of its blocks is freed (an object
// may outlive its drawing in a smart pointer).
//
// All arenas carve their slabs from one range of addresses reserved once,
// so that odrxFree tells an arena's block from the C heap's by its address.
// Where the range cannot be reserved, drawings use the C heap as before.
#include <cstddef>
#include <memory>

namespace oddb {

class DrawingArena;

struct DrawingArenaRelease {
  void operator()(DrawingArena* arena) const;
};
// A database's share of its arena.
using DrawingArenaPtr = std::unique_ptr<DrawingArena, DrawingArenaRelease>;

// A new arena; null where no range of addresses could be reserved.
DrawingArenaPtr makeDrawingArena();

// While it lives, this thread's odrxAlloc takes small blocks from the
// arena (none: the C heap). Scopes nest.
class DrawingArenaScope {
 public:
  explicit DrawingArenaScope(DrawingArena* arena);
  ~DrawingArenaScope();
  DrawingArenaScope(const DrawingArenaScope&) = delete;
  DrawingArenaScope& operator=(const DrawingArenaScope&) = delete;

 private:
  DrawingArena* m_previous;
};

// odrxAlloc's side: a block from the thread's arena, or null (no arena in
// scope, a block too large for its slabs, no room left).
void* drawingArenaAlloc(size_t size);
// odrxFree's side: whether the block is an arena's (then freed).
bool drawingArenaFree(void* block);
// The usable size of an arena's block; 0 for a block of the C heap.
size_t drawingArenaBlockSize(const void* block);

// Slabs held by live arenas, for tests: a drawing closed gives its back.
size_t drawingArenaSlabsHeld();

}  // namespace oddb
