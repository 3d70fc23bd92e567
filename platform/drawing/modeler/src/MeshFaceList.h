#pragma once
// Count-prefixed face lists: for each face its vertex count, then its
// vertex indexes.
#include <drawing/DbSubDMesh.h>

namespace zmod {

// The number of faces in the list; -1 when it is not a list of faces of at
// least 3 vertices out of vertexCount (an index out of range, a list that
// ends inside a face).
OdInt32 countMeshFaces(const OdInt32Array& faceArray, OdInt32 vertexCount);

// Every face's corners in reverse order: the faces turned inside out.
void reverseMeshFaces(OdInt32Array& faceArray);

}  // namespace zmod
