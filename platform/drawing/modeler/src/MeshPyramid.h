#pragma once
// The grid of a pyramid or a pyramid's frustum, as a mesh's vertices and
// faces.
#include <drawing/DbSubDMesh.h>

namespace zmod {

// A pyramid of the given number of sides centred on the origin with its
// axis along Z, its base at -height / 2, its top at +height / 2. The base
// corners lie at radius from the axis, the first on +X, the others
// counter-clockwise seen from +Z; each base edge is cut into
// lengthDivisions steps. The side runs heightDivisions bands from the
// base up; the base (and the top) is baseDivisions rings round one centre
// vertex, quads outside and triangles at the centre. topRatio 0 ends the
// side in one apex vertex; otherwise the top is the base scaled by it.
// Every face runs counter-clockwise seen from outside and lies in one of
// the solid's flat faces. The caller checks the arguments.
void buildMeshPyramid(double radius, double height, int lengthDivisions, int heightDivisions, int baseDivisions,
                      int sides, double topRatio, OdGePoint3dArray& vertices, OdInt32Array& faces);

}  // namespace zmod
