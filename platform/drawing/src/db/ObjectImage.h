#pragma once
// An object as undo keeps it: its filing, and what it filed by reference
// beside the bytes (OdDbDwgMemoryFiler::wrKept).
#include <drawing/OdTypes.h>

#include <memory>
#include <vector>

struct OdDbObjectImage {
  std::vector<OdUInt8> bytes;
  std::vector<std::shared_ptr<const void>> kept;
};
