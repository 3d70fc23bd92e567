#pragma once
// The kind of value a DXF group code carries, as the drawing library classes
// it. Result buffers use it to know which of them own a text or a binary chunk.
#include <drawing/OdTypes.h>

namespace OdDb {
enum DwgDataType {
  kDwgNull = 0,
  kDwgReal = 1,
  kDwgInt32 = 2,
  kDwgInt16 = 3,
  kDwgInt8 = 4,
  kDwgText = 5,
  kDwgBChunk = 6,
  kDwgHandle = 7,
  kDwgHardOwnershipId = 8,
  kDwgSoftOwnershipId = 9,
  kDwgHardPointerId = 10,
  kDwgSoftPointerId = 11,
  kDwg3Real = 12,
  kDwgInt64 = 13,
  kDwgNotRecognized = 19
};
}  // namespace OdDb

// The class of a DXF group code (0 to 1071, and the negative codes).
OdDb::DwgDataType oddbGroupCodeToType(int groupCode);
