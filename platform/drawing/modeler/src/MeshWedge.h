#pragma once
// The surface grid of a wedge, as a mesh's vertices and faces.
#include <drawing/DbSubDMesh.h>

namespace zmod {

// A wedge centred on the origin, as the solid wedge lies: its length along
// X, width along Y, height along Z, tall at its -X end, its top falling to
// the +X end of its base. Round each triangular side run lengthDivisions
// steps along the base, slopeDivisions up the slope and heightDivisions
// down the back; the base, slope and back are cut widthDivisions times
// across. Each triangular side is baseDivisions rings round its centre
// (quads outside, triangles at the centre). Every face runs
// counter-clockwise seen from outside. The caller checks the arguments.
void buildMeshWedge(double length, double width, double height, int lengthDivisions, int widthDivisions,
                    int heightDivisions, int slopeDivisions, int baseDivisions, OdGePoint3dArray& vertices,
                    OdInt32Array& faces);

}  // namespace zmod
