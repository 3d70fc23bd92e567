/*
 * Packs the bytes of an object's state by leaving out the zeros, and keeps them with the shared
 * parts in a single allocation. One mask byte tells which runs of a group hold anything, and a
 * further mask for each such run tells which of its bytes are not zero. Each image owns its block
 * alone: a copy makes a new one, a move hands it over. Unpacking checks every step against the
 * bytes that are left.
 */
#include "ObjectImage.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// Both are tied to the eight bits of a mask byte, so a group covers 64 bytes.
constexpr size_t kRun = 8;
constexpr size_t kRunsInGroup = 8;

// Calls out(byte) for each packed byte, in order: counted first, then written
// into a vector of the exact size.
template <class Out>
void packInto(const std::vector<OdUInt8>& bytes, Out&& out) {
  // The size goes first, seven bits to a byte, lowest first, with the high bit set while more
  // follow: 300 becomes AC 02.
  size_t size = bytes.size();
  for (; size >= 0x80; size >>= 7)
    out(static_cast<OdUInt8>(0x80 | (size & 0x7F)));
  out(static_cast<OdUInt8>(size));
  // Bit i stands for the byte at + i, so the bytes 0, 5, 0, 7 give 0A. Past the end of the data
  // the bits stay clear.
  const auto maskAt = [&bytes](size_t at) {
    OdUInt8 mask = 0;
    for (size_t i = 0; i < kRun && at + i < bytes.size(); ++i)
      mask |= bytes[at + i] ? static_cast<OdUInt8>(1u << i) : OdUInt8(0);
    return mask;
  };
  // Ten bytes that are zero but for a 5 at index 9 pack to 0A 02 02 05: the size, run 1 in use,
  // byte 1 of that run, its value. A group of zeros costs one byte.
  for (size_t group = 0; group < bytes.size(); group += kRun * kRunsInGroup) {
    OdUInt8 runs = 0;
    for (size_t run = 0; run < kRunsInGroup && group + run * kRun < bytes.size(); ++run)
      runs |= maskAt(group + run * kRun) ? static_cast<OdUInt8>(1u << run) : OdUInt8(0);
    out(runs);
    for (size_t run = 0; run < kRunsInGroup; ++run) {
      if (!(runs & (1u << run)))
        continue;
      const size_t at = group + run * kRun;
      const OdUInt8 mask = maskAt(at);
      out(mask);
      for (size_t i = 0; i < kRun; ++i) {
        if (mask & (1u << i))
          out(bytes[at + i]);
      }
    }
  }
}

}  // namespace

std::vector<OdUInt8> oddbPackImageBytes(const std::vector<OdUInt8>& bytes) {
  size_t size = 0;
  packInto(bytes, [&size](OdUInt8) { ++size; });
  std::vector<OdUInt8> packed;
  packed.reserve(size);
  packInto(bytes, [&packed](OdUInt8 byte) { packed.push_back(byte); });
  return packed;
}

// Whenever this returns false, bytes is left empty.
bool oddbUnpackImageBytes(const std::vector<OdUInt8>& packed, std::vector<OdUInt8>& bytes) {
  bytes.clear();
  size_t at = 0;
  size_t size = 0;
  for (int shift = 0;; shift += 7) {
    // Refuses a size that breaks off or runs to a tenth byte; nine bytes give 63 bits.
    if (at == packed.size() || shift > 56)
      return false;
    const OdUInt8 byte = packed[at++];
    size |= static_cast<size_t>(byte & 0x7F) << shift;
    if (!(byte & 0x80))
      break;
  }
  // No more than the packed bytes can describe: a byte for each group.
  if (size / (kRun * kRunsInGroup) >= packed.size())
    return false;
  // The test above bounds this allocation: four packed bytes allow a size of at most 255. Filled
  // with zeros, so only the other bytes need writing.
  bytes.assign(size, 0);
  const auto refused = [&bytes] {
    bytes.clear();
    return false;
  };
  for (size_t group = 0; group < size; group += kRun * kRunsInGroup) {
    if (at == packed.size())
      return refused();
    const OdUInt8 runs = packed[at++];
    for (size_t run = 0; run < kRunsInGroup; ++run) {
      if (!(runs & (1u << run)))
        continue;
      const size_t start = group + run * kRun;
      if (start >= size || at == packed.size())
        return refused();
      // The last run may be short: with size 10, run 1 has length 2.
      const size_t length = std::min(kRun, size - start);
      const OdUInt8 mask = packed[at++];
      // Packing writes no empty mask, as the run's bit would be clear. Nor may a bit lie past the
      // end: with length 2, a mask of 04 is refused.
      if (!mask || (mask >> length))
        return refused();
      for (size_t i = 0; i < length; ++i) {
        if (!(mask & (1u << i)))
          continue;
        // A stored zero is refused, since packing leaves zeros out.
        if (at == packed.size() || !packed[at])
          return refused();
        bytes[start + i] = packed[at++];
      }
    }
  }
  // Bytes left over also make the input invalid.
  return at == packed.size() ? true : refused();
}

// The block: its counts, the kept parts, then the packed bytes.
struct OdDbObjectImage::Block {
  OdUInt32 keptCount;
  OdUInt32 packedSize;

  using Kept = std::shared_ptr<const void>;
  static size_t sizeFor(size_t keptCount, size_t packedSize) {
    return sizeof(Block) + keptCount * sizeof(Kept) + packedSize;
  }
  Kept* kept() { return reinterpret_cast<Kept*>(this + 1); }
  const Kept* kept() const { return reinterpret_cast<const Kept*>(this + 1); }
  // Depends on keptCount, so make() must set the counts before it asks for this address.
  OdUInt8* packed() { return reinterpret_cast<OdUInt8*>(kept() + keptCount); }
  const OdUInt8* packed() const { return reinterpret_cast<const OdUInt8*>(kept() + keptCount); }

  static Block* make(const Kept* kept, size_t keptCount, const OdUInt8* packed, size_t packedSize) {
    static_assert(sizeof(Block) % alignof(Kept) == 0, "the kept parts follow the counts aligned");
    auto* block = static_cast<Block*>(::operator new(sizeFor(keptCount, packedSize)));
    block->keptCount = static_cast<OdUInt32>(keptCount);
    block->packedSize = static_cast<OdUInt32>(packedSize);
    // The memory is raw, so each part is constructed in place; it shares ownership of what it
    // points to.
    for (size_t i = 0; i < keptCount; ++i)
      new (block->kept() + i) Kept(kept[i]);
    if (packedSize)
      std::memcpy(block->packed(), packed, packedSize);
    return block;
  }
  static void destroy(Block* block) {
    if (!block)
      return;
    // Freeing the raw memory runs no destructors, so the shared parts are released by hand first.
    for (OdUInt32 i = 0; i < block->keptCount; ++i)
      block->kept()[i].~Kept();
    ::operator delete(block);
  }
};

// Even without any bytes there is a block, as the packed size alone takes one byte.
OdDbObjectImage::OdDbObjectImage(const std::vector<OdUInt8>& bytes,
                                 const std::vector<std::shared_ptr<const void>>& kept) {
  const std::vector<OdUInt8> packed = oddbPackImageBytes(bytes);
  m_block = Block::make(kept.data(), kept.size(), packed.data(), packed.size());
}

OdDbObjectImage::OdDbObjectImage(const OdDbObjectImage& other)
    : m_block(other.m_block ? Block::make(other.m_block->kept(), other.m_block->keptCount, other.m_block->packed(),
                                          other.m_block->packedSize)
                            : nullptr) {}

OdDbObjectImage& OdDbObjectImage::operator=(const OdDbObjectImage& other) {
  // The copy is complete before the old block goes, so a failed allocation leaves this image
  // unchanged.
  if (this != &other)
    *this = OdDbObjectImage(other);
  return *this;
}

OdDbObjectImage& OdDbObjectImage::operator=(OdDbObjectImage&& other) noexcept {
  // Without this test, assigning an image to itself would destroy its only block.
  if (this != &other) {
    Block::destroy(m_block);
    m_block = other.m_block;
    other.m_block = nullptr;
  }
  return *this;
}

OdDbObjectImage::~OdDbObjectImage() {
  Block::destroy(m_block);
}

std::vector<OdUInt8> OdDbObjectImage::bytes() const {
  std::vector<OdUInt8> bytes;
  if (m_block)
    oddbUnpackImageBytes(std::vector<OdUInt8>(m_block->packed(), m_block->packed() + m_block->packedSize), bytes);
  return bytes;
}

std::vector<std::shared_ptr<const void>> OdDbObjectImage::kept() const {
  if (!m_block)
    return {};
  return std::vector<std::shared_ptr<const void>>(m_block->kept(), m_block->kept() + m_block->keptCount);
}

size_t OdDbObjectImage::packedSize() const {
  return m_block ? m_block->packedSize : 0;
}

// Two images without a block are equal. Kept parts are compared by pointer, not by content. The
// bytes can be compared packed, because equal bytes always pack alike.
bool OdDbObjectImage::operator==(const OdDbObjectImage& other) const {
  if (!m_block || !other.m_block)
    return !m_block == !other.m_block;
  const Block& a = *m_block;
  const Block& b = *other.m_block;
  return a.keptCount == b.keptCount && a.packedSize == b.packedSize &&
         std::equal(a.kept(), a.kept() + a.keptCount, b.kept()) &&
         std::memcmp(a.packed(), b.packed(), a.packedSize) == 0;
}
