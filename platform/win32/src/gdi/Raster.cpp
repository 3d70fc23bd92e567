/*
 * Holds the pixel memory of rasters and reads and writes it at 1, 24 or 32 bits a pixel. A raster
 * takes its block on construction and gives it back on destruction; large blocks pass through a
 * process-wide store guarded by its own mutex. Pixel access finds the row through row(), which
 * hides the bottom-up order, and then picks the layout by depth. Nothing here checks coordinates
 * or locks the pixels themselves.
 */
#include "Raster.h"

#include <win32/Gdi.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZGDI_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZGDI_ASAN 1
#endif
#ifdef ZGDI_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace zgdi {
namespace {

// Window surfaces come and go at a few sizes over and over (every window
// painted has one, a main frame's is 4 MB), so the blocks of large rasters
// just freed are kept for the next raster of the same size: a fresh block
// costs an allocation and a page fault for every 4 KB of it. A kept block
// is poisoned for AddressSanitizer until it is handed out again.
constexpr size_t kKeptBlockMinimum = 64 * 1024;
// Bounds the sum of all kept blocks, and so also the largest single block worth keeping.
constexpr size_t kKeptBytesLimit = 64u << 20;

// Atomic because takeBlock adds to it outside the store's mutex.
std::atomic<long long> freshBytes{0};

// bytes is the sum of the sizes in blocks; both change together under the mutex.
struct KeptBlocks {
  std::mutex mutex;
  std::vector<std::pair<size_t, uint8_t*>> blocks;  // oldest first
  size_t bytes = 0;
};

KeptBlocks& keptBlocks() {
  // Never deleted, so a raster destroyed during program exit can still give its block back.
  static auto* kept = new KeptBlocks;
  return *kept;
}

void poison(uint8_t* block, size_t size) {
#ifdef ZGDI_ASAN
  ASAN_POISON_MEMORY_REGION(block, size);
#else
  (void)block, (void)size;
#endif
}

void unpoison(uint8_t* block, size_t size) {
#ifdef ZGDI_ASAN
  ASAN_UNPOISON_MEMORY_REGION(block, size);
#else
  (void)block, (void)size;
#endif
}

// Returns a block of exactly this size with undefined contents; the constructors overwrite all of
// it.
uint8_t* takeBlock(size_t size) {
  if (size >= kKeptBlockMinimum) {
    KeptBlocks& kept = keptBlocks();
    std::lock_guard<std::mutex> lock(kept.mutex);
    // Searches from the newest, whose memory is the likeliest to be in the cache still.
    for (auto it = kept.blocks.rbegin(); it != kept.blocks.rend(); ++it) {
      if (it->first != size) continue;
      uint8_t* block = it->second;
      // base() of a reverse iterator points one element further on, so stepping it first makes
      // erase hit the block found.
      kept.blocks.erase(std::next(it).base());
      kept.bytes -= size;
      unpoison(block, size);
      return block;
    }
  }
  freshBytes += static_cast<long long>(size);
  return new uint8_t[size];
}

// The size must be the one the block was taken with, since it serves as the key for reuse.
void giveBackBlock(uint8_t* block, size_t size) {
  if (size < kKeptBlockMinimum || size > kKeptBytesLimit) {
    delete[] block;
    return;
  }
  KeptBlocks& kept = keptBlocks();
  std::lock_guard<std::mutex> lock(kept.mutex);
  // Ends at the latest with an empty store, because size alone is within the limit; front() is
  // therefore valid in each round.
  while (kept.bytes + size > kKeptBytesLimit) {
    auto& oldest = kept.blocks.front();
    unpoison(oldest.second, oldest.first);
    delete[] oldest.second;
    kept.bytes -= oldest.first;
    kept.blocks.erase(kept.blocks.begin());
  }
  poison(block, size);
  kept.blocks.emplace_back(size, block);
  kept.bytes += size;
}

}  // namespace

Raster::Raster(int width, int height, int bitsPerPixel, int rowAlignment, bool bottomUp)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), bottomUp_(bottomUp) {
  int rowBits = width * bitsPerPixel;
  int alignBits = rowAlignment * 8;
  // Rounds the row up to whole alignment units: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
  // is 4 units of 4 bytes, so 16.
  stride_ = (rowBits + alignBits - 1) / alignBits * rowAlignment;
  byteCount_ = static_cast<size_t>(stride_) * static_cast<size_t>(height);
  bytes_ = takeBlock(byteCount_);
  // A reused block still holds the pixels of an earlier raster.
  std::memset(bytes_, 0, byteCount_);
}

Raster::Raster(const Raster& other)
    : width_(other.width_),
      height_(other.height_),
      bitsPerPixel_(other.bitsPerPixel_),
      stride_(other.stride_),
      bottomUp_(other.bottomUp_),
      byteCount_(other.byteCount_),
      bytes_(takeBlock(other.byteCount_)) {
  // The same stride and row order make a plain copy right, padding included.
  std::memcpy(bytes_, other.bytes_, byteCount_);
}

Raster::~Raster() { giveBackBlock(bytes_, byteCount_); }

Pixel Raster::get(int x, int y) const {
  const uint8_t* r = row(y);
  switch (bitsPerPixel_) {
    // The leftmost pixel is the highest bit: x = 10 is byte 1, mask 0x20.
    case 1: return (r[x >> 3] & (0x80 >> (x & 7))) ? kWhite : kBlack;
    case 24: {
      const uint8_t* p = r + x * 3;
      // 24-bit pixels have no alpha, so it reads as 0.
      return makePixel(p[2], p[1], p[0]);
    }
    default: {
      const uint8_t* p = r + x * 4;
      return makePixel(p[2], p[1], p[0], p[3]);
    }
  }
}

void Raster::set(int x, int y, Pixel pixel) {
  uint8_t* r = row(y);
  switch (bitsPerPixel_) {
    case 1:
      if (monochromeOf(pixel) == kWhite)
        r[x >> 3] |= static_cast<uint8_t>(0x80 >> (x & 7));
      else
        r[x >> 3] &= static_cast<uint8_t>(~(0x80 >> (x & 7)));
      break;
    case 24: {
      uint8_t* p = r + x * 3;
      p[0] = static_cast<uint8_t>(blueOf(pixel));
      p[1] = static_cast<uint8_t>(greenOf(pixel));
      p[2] = static_cast<uint8_t>(redOf(pixel));
      break;
    }
    default: {
      uint8_t* p = r + x * 4;
      p[0] = static_cast<uint8_t>(blueOf(pixel));
      p[1] = static_cast<uint8_t>(greenOf(pixel));
      p[2] = static_cast<uint8_t>(redOf(pixel));
      p[3] = static_cast<uint8_t>(alphaOf(pixel));
      break;
    }
  }
}

void Raster::fillRow(int y, int x0, int x1, Pixel pixel) {
  if (x0 >= x1) return;
  uint8_t* r = row(y);
  switch (bitsPerPixel_) {
    case 1:
      for (int x = x0; x < x1; ++x) set(x, y, pixel);
      break;
    case 24: {
      const uint8_t b = static_cast<uint8_t>(blueOf(pixel)), g = static_cast<uint8_t>(greenOf(pixel)),
                    red = static_cast<uint8_t>(redOf(pixel));
      for (uint8_t *p = r + x0 * 3, *end = r + x1 * 3; p != end; p += 3) {
        p[0] = b;
        p[1] = g;
        p[2] = red;
      }
      break;
    }
    default: {
      const uint8_t bgra[4] = {static_cast<uint8_t>(blueOf(pixel)), static_cast<uint8_t>(greenOf(pixel)),
                               static_cast<uint8_t>(redOf(pixel)), static_cast<uint8_t>(alphaOf(pixel))};
      // A few pixels one by one, then the row doubles by copies of what is done.
      uint8_t* const first = r + x0 * 4;
      const size_t total = static_cast<size_t>(x1 - x0) * 4;
      size_t done = std::min<size_t>(total, 64);
      for (size_t i = 0; i < done; i += 4) std::memcpy(first + i, bgra, 4);
      while (done < total) {
        // The copy never exceeds what is done, so the ranges do not overlap: 100 pixels grow from
        // 64 bytes to 128, 256 and 400.
        const size_t next = std::min(total - done, done);
        std::memcpy(first + done, first, next);
        done += next;
      }
      break;
    }
  }
}

}  // namespace zgdi

// A running total of fresh allocations; reused blocks do not add to it and freed ones do not lower
// it.
long long zarnRasterBytesAllocated() { return zgdi::freshBytes.load(); }
