#pragma once
// An object as undo keeps it: its filing, and what it filed by reference
// beside the bytes (OdDbDwgMemoryFiler::wrKept).
//
// The bytes are kept packed: an undo record holds an image of each object at
// every change, and most of an image is zeros (null ids, empty counts, the
// zero terms of a placement): a moved solid's 232 bytes pack into some 70.
#include <drawing/OdTypes.h>

#include <memory>
#include <vector>

struct OdDbObjectImage {
  std::vector<OdUInt8> bytes;  // packed by oddbPackImageBytes
  std::vector<std::shared_ptr<const void>> kept;
};

// Each run of eight bytes as a mask of its bytes that are not zero followed
// by those bytes; a run of zeros is followed by the number of zero runs after
// it (up to 255). The unpacked size comes first.
std::vector<OdUInt8> oddbPackImageBytes(const std::vector<OdUInt8>& bytes);
// False, with bytes cleared, for data that packing did not make.
bool oddbUnpackImageBytes(const std::vector<OdUInt8>& packed, std::vector<OdUInt8>& bytes);
