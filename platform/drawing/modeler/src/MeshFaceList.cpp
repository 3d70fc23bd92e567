#include "MeshFaceList.h"

#include <algorithm>

namespace zmod {

OdInt32 countMeshFaces(const OdInt32Array& faceArray, OdInt32 vertexCount) {
  OdInt32 faceCount = 0;
  for (unsigned int at = 0; at < faceArray.length();) {
    const OdInt32 size = faceArray[at++];
    if (size < 3 || size > static_cast<OdInt32>(faceArray.length() - at))
      return -1;
    for (OdInt32 corner = 0; corner < size; ++corner, ++at) {
      if (faceArray[at] < 0 || faceArray[at] >= vertexCount)
        return -1;
    }
    ++faceCount;
  }
  return faceCount;
}

void reverseMeshFaces(OdInt32Array& faceArray) {
  OdInt32* items = faceArray.asArrayPtr();
  const OdInt32* end = items + faceArray.length();
  for (OdInt32* face = items; face < end; face += *face + 1)
    std::reverse(face + 1, face + 1 + *face);
}

}  // namespace zmod
