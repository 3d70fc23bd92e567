#include "DrawingArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN_ARENA_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ZARN_ARENA_SANITIZED 1
#endif

#if defined(ZARN_ARENA_SANITIZED)
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace oddb {
namespace {

constexpr int kSlabShift = 21;  // 2 MB: a huge page
constexpr size_t kSlabBytes = size_t(1) << kSlabShift;
// Addresses only: pages are made when first written. Where so many
// cannot be reserved (valgrind takes 32 GB at most), fewer.
constexpr size_t kMostRangeBytes = size_t(64) << 30;
constexpr size_t kLeastRangeBytes = size_t(1) << 30;
constexpr size_t kGrain = 16;
constexpr size_t kSizes = 64;  // blocks of 16 to 1024 bytes
constexpr size_t kLargest = kGrain * kSizes;
// A size's first slab is made present this much at a time, in one call
// instead of a fault a page.
constexpr size_t kPopulateStep = size_t(64) << 10;

// Under the address sanitizer a free block is poisoned, so that a use
// after free is caught as on the C heap, and the slabs are scanned for
// pointers to the C heap, so that what objects in them hold is no leak.
void poison(void* block, size_t size) {
#if defined(ZARN_ARENA_SANITIZED)
  ASAN_POISON_MEMORY_REGION(block, size);
#else
  (void)block;
  (void)size;
#endif
}

void unpoison(void* block, size_t size) {
#if defined(ZARN_ARENA_SANITIZED)
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
  (void)block;
  (void)size;
#endif
}

struct SlabOwner {
  std::atomic<DrawingArena*> arena{nullptr};
  std::atomic<uint32_t> blockSize{0};
};

// The reserved range, its slabs by number: those never handed out from
// `fresh` on, those given back on the stack `returned`.
struct Range {
  char* base = nullptr;
  size_t slabs = 0;
  SlabOwner* owners = nullptr;
  std::mutex mutex;
  size_t fresh = 0;
  std::vector<uint32_t> returned;
  size_t held = 0;
};

// Never freed: blocks may be freed while static destructors run.
Range& range() {
  static Range* const reserved = [] {
    auto* made = new Range;
    for (size_t bytes = kMostRangeBytes; bytes >= kLeastRangeBytes; bytes /= 2) {
      void* addresses = mmap(nullptr, bytes + kSlabBytes, PROT_READ | PROT_WRITE,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (addresses == MAP_FAILED)
        continue;
      made->owners = new (std::nothrow) SlabOwner[bytes >> kSlabShift];
      if (!made->owners) {
        munmap(addresses, bytes + kSlabBytes);
        return made;
      }
      const auto start = reinterpret_cast<uintptr_t>(addresses);
      made->base = reinterpret_cast<char*>((start + kSlabBytes - 1) & ~(kSlabBytes - 1));
      made->slabs = bytes >> kSlabShift;
      return made;
    }
    return made;
  }();
  return *reserved;
}

// The range's start once reserved, read by every odrxFree.
std::atomic<char*> g_base{nullptr};

thread_local DrawingArena* t_arena = nullptr;

}  // namespace

class DrawingArena {
 public:
  void* alloc(size_t size) {
    if (size > kLargest)
      return nullptr;
    const size_t index = size == 0 ? 0 : (size - 1) / kGrain;
    const size_t blockSize = (index + 1) * kGrain;
    Slab& slab = m_sizes[index];
    void* block = slab.freed;
    if (block) {
      unpoison(block, blockSize);
      slab.freed = *static_cast<void**>(block);
    } else {
      if (slab.next == slab.end && !takeSlab(slab, blockSize))
        return nullptr;
      block = slab.next;
      slab.next += blockSize;
      if (slab.next > slab.present)
        makePresent(slab);
      unpoison(block, blockSize);
    }
    m_shares.fetch_add(1, std::memory_order_relaxed);
    return block;
  }

  void free(void* block, size_t blockSize) {
    // Only the reading thread takes blocks: one freed there while it
    // reads is taken again, and touches no other thread's list.
    if (t_arena == this) {
      Slab& slab = m_sizes[blockSize / kGrain - 1];
      *static_cast<void**>(block) = slab.freed;
      slab.freed = block;
    }
    poison(block, blockSize);
    letGo();
  }

  // A share (a block's, or its database's) given up: the last one gives
  // the slabs back.
  void letGo() {
    if (m_shares.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }

 private:
  struct Slab {
    char* next = nullptr;
    char* end = nullptr;
    char* present = nullptr;  // pages before it are made
    void* freed = nullptr;
    unsigned slabs = 0;
  };

  static void makePresent(Slab& slab) {
    char* until = std::min(slab.present + kPopulateStep, slab.end);
    // Where the kernel cannot, each page faults in as it is written.
    madvise(slab.present, static_cast<size_t>(until - slab.present), MADV_POPULATE_WRITE);
    slab.present = until;
  }

  ~DrawingArena() {
    Range& reserved = range();
    for (const uint32_t number : m_slabs) {
      char* start = reserved.base + (size_t(number) << kSlabShift);
      // The pages go back to the system; the addresses stay reserved.
      madvise(start, kSlabBytes, MADV_DONTNEED);
      unpoison(start, kSlabBytes);
#if defined(ZARN_ARENA_SANITIZED)
      __lsan_unregister_root_region(start, kSlabBytes);
#endif
      reserved.owners[number].arena.store(nullptr, std::memory_order_relaxed);
    }
    std::lock_guard<std::mutex> lock(reserved.mutex);
    reserved.returned.insert(reserved.returned.end(), m_slabs.begin(), m_slabs.end());
    reserved.held -= m_slabs.size();
  }

  bool takeSlab(Slab& slab, size_t blockSize) {
    Range& reserved = range();
    uint32_t number = 0;
    {
      std::lock_guard<std::mutex> lock(reserved.mutex);
      if (!reserved.returned.empty()) {
        number = reserved.returned.back();
        reserved.returned.pop_back();
      } else if (reserved.fresh < reserved.slabs) {
        number = static_cast<uint32_t>(reserved.fresh++);
      } else {
        return false;
      }
      ++reserved.held;
    }
    m_slabs.push_back(number);
    SlabOwner& owner = reserved.owners[number];
    owner.blockSize.store(static_cast<uint32_t>(blockSize), std::memory_order_relaxed);
    owner.arena.store(this, std::memory_order_release);
    char* start = reserved.base + (size_t(number) << kSlabShift);
    // A size that filled a slab fills more: those take huge pages, one
    // fault for 2 MB. A size's first slab takes small pages as it is
    // used, so that a small drawing holds little more than its objects.
    const bool huge = slab.slabs > 0;
    madvise(start, kSlabBytes, huge ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    ++slab.slabs;
    poison(start, kSlabBytes);
#if defined(ZARN_ARENA_SANITIZED)
    __lsan_register_root_region(start, kSlabBytes);
#endif
    slab.next = start;
    slab.end = start + kSlabBytes / blockSize * blockSize;
    slab.present = huge ? slab.end : start;
    return true;
  }

  Slab m_sizes[kSizes];
  std::vector<uint32_t> m_slabs;
  // The database's share and one for each block given and not yet freed.
  std::atomic<long> m_shares{1};
};

void DrawingArenaRelease::operator()(DrawingArena* arena) const {
  if (arena)
    arena->letGo();
}

DrawingArenaPtr makeDrawingArena() {
  Range& reserved = range();
  if (!reserved.base)
    return DrawingArenaPtr();
  g_base.store(reserved.base, std::memory_order_release);
  return DrawingArenaPtr(new DrawingArena);
}

DrawingArenaScope::DrawingArenaScope(DrawingArena* arena) : m_previous(t_arena) {
  t_arena = arena;
}

DrawingArenaScope::~DrawingArenaScope() {
  t_arena = m_previous;
}

void* drawingArenaAlloc(size_t size) {
  DrawingArena* arena = t_arena;
  return arena ? arena->alloc(size) : nullptr;
}

namespace {

// The block's slab's owner, or null for a block outside the range.
SlabOwner* ownerOf(const void* block) {
  const auto base = reinterpret_cast<uintptr_t>(g_base.load(std::memory_order_acquire));
  const auto address = reinterpret_cast<uintptr_t>(block);
  if (!base || address < base)
    return nullptr;
  const size_t number = (address - base) >> kSlabShift;
  Range& reserved = range();
  return number < reserved.slabs ? &reserved.owners[number] : nullptr;
}

}  // namespace

bool drawingArenaFree(void* block) {
  SlabOwner* owner = ownerOf(block);
  if (!owner)
    return false;
  DrawingArena* arena = owner->arena.load(std::memory_order_acquire);
  arena->free(block, owner->blockSize.load(std::memory_order_relaxed));
  return true;
}

size_t drawingArenaBlockSize(const void* block) {
  const SlabOwner* owner = ownerOf(block);
  return owner ? owner->blockSize.load(std::memory_order_relaxed) : 0;
}

size_t drawingArenaSlabsHeld() {
  Range& reserved = range();
  std::lock_guard<std::mutex> lock(reserved.mutex);
  return reserved.held;
}

}  // namespace oddb
