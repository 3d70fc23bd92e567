#pragma once
// The surface grid of a box, as a mesh's vertices and faces.
#include <drawing/DbSubDMesh.h>

namespace zmod {

// A box centred on the origin with its edges along the axes, its sides cut
// into divX x divY, divY x divZ and divZ x divX quads. Corner and edge
// vertices are shared by the sides that meet there; every face runs
// counter-clockwise seen from outside. The caller checks the arguments.
void buildMeshBox(double xLen, double yLen, double zLen, int divX, int divY, int divZ,
                  OdGePoint3dArray& vertices, OdInt32Array& faces);

}  // namespace zmod
