#pragma once
// The grid of a sphere, as a mesh's vertices and faces.
#include <drawing/DbSubDMesh.h>

namespace zmod {

// A sphere centred on the origin with its poles on the Z axis: a vertex
// at each pole and heightDivisions - 1 rings of axisDivisions vertices
// between them, evenly spaced in latitude; triangles round the poles,
// quads between the rings. Every face runs counter-clockwise seen from
// outside. The caller checks the arguments.
void buildMeshSphere(double radius, int axisDivisions, int heightDivisions, OdGePoint3dArray& vertices,
                     OdInt32Array& faces);

}  // namespace zmod
