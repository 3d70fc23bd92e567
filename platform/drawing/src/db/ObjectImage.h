#pragma once
// An object as undo keeps it: its filing, and what it filed by reference
// beside the bytes (OdDbDwgMemoryFiler::wrKept).
//
// Undo records an image of each object at every change, and keeps it for
// long: an image is one block (the parts kept by reference, then the
// bytes), and the bytes are packed, since most of an image is zeros (null
// ids, empty counts, the zero terms of a placement): a moved solid's 232
// bytes pack into some 70.
#include <drawing/OdTypes.h>

#include <memory>
#include <vector>

class OdDbObjectImage {
 public:
  OdDbObjectImage() = default;
  OdDbObjectImage(const std::vector<OdUInt8>& bytes, const std::vector<std::shared_ptr<const void>>& kept);
  OdDbObjectImage(const OdDbObjectImage& other);
  OdDbObjectImage& operator=(const OdDbObjectImage& other);
  OdDbObjectImage(OdDbObjectImage&& other) noexcept : m_block(other.m_block) { other.m_block = nullptr; }
  OdDbObjectImage& operator=(OdDbObjectImage&& other) noexcept;
  ~OdDbObjectImage();

  // The filing's bytes as written, and the parts kept by reference.
  std::vector<OdUInt8> bytes() const;
  std::vector<std::shared_ptr<const void>> kept() const;
  // What the bytes take, packed.
  size_t packedSize() const;
  // The same bytes and the very same kept parts.
  bool operator==(const OdDbObjectImage& other) const;
  bool operator!=(const OdDbObjectImage& other) const { return !(*this == other); }

 private:
  struct Block;
  Block* m_block = nullptr;
};

// The unpacked size, then each group of eight runs of eight bytes as a mask
// of its runs that are not all zeros, each such run as a mask of its bytes
// that are not zero followed by those bytes.
std::vector<OdUInt8> oddbPackImageBytes(const std::vector<OdUInt8>& bytes);
// False, with bytes cleared, for data that packing did not make.
bool oddbUnpackImageBytes(const std::vector<OdUInt8>& packed, std::vector<OdUInt8>& bytes);
