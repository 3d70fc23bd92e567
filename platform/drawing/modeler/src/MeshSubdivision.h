#pragma once
// Catmull-Clark subdivision of a mesh's faces.
#include <drawing/DbSubDMesh.h>

namespace zmod {

// The faces a subdivision stops short of: a level whose faces would pass
// this is not applied.
constexpr OdInt32 kMostSubdividedFaces = 1 << 20;

// The mesh subdivided levels times: each face of n corners becomes n quads
// (its corner, the two neighbouring edge points and its face point), in
// the order of its corners and facing the same way. The new vertices are
// the moved old ones, then one per face, then one per edge. An edge of one
// face only (the mesh's border) takes its midpoint and its ends move along
// the border alone. The caller gives a valid face list.
void subdivideMesh(const OdGePoint3dArray& vertices, const OdInt32Array& faces, int levels,
                   OdGePoint3dArray& subdividedVertices, OdInt32Array& subdividedFaces);

}  // namespace zmod
