#pragma once
// The grid of a torus, as a mesh's vertices and faces.
#include <drawing/DbSubDMesh.h>

namespace zmod {

// A torus centred on the origin round the Z axis: pathDivisions sections
// round the axis, each a ring of sectionDivisions vertices on the tube's
// circle of radius majorRadius * radiusRatio, the first of them turned
// sectionTurn radians from the outermost point towards +Z; one quad
// between each pair of neighbouring sections and rings. Every face runs
// counter-clockwise seen from outside. The caller checks the arguments.
void buildMeshTorus(double majorRadius, int sectionDivisions, int pathDivisions, double radiusRatio,
                    double sectionTurn, OdGePoint3dArray& vertices, OdInt32Array& faces);

}  // namespace zmod
