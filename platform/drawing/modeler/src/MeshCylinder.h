#pragma once
// The surface grid of an elliptical cylinder or cone frustum, as a mesh's
// vertices and faces.
#include <drawing/DbSubDMesh.h>
#include <drawing/GePoint2d.h>

#include <functional>

namespace zmod {

// Centred on the origin with its axis along Z: axisDivisions vertices
// round each ring (from the X axis on), heightDivisions bands along the
// side, and baseDivisions rings in each cap round one centre vertex
// (triangles at the centre, quads outside). The top's radii are the base's
// times topRatio; a ratio of 0 ends the side in one apex vertex instead of
// a top cap. Every face runs counter-clockwise seen from outside. The
// caller checks the arguments.
void buildMeshFrustum(double xRadius, double yRadius, double height, int axisDivisions, int heightDivisions,
                      int baseDivisions, double topRatio, OdGePoint3dArray& vertices, OdInt32Array& faces);


// Point j of a ring whose size is the base's times factor.
using RingPoint = std::function<OdGePoint2d(int j, double factor)>;
// The same grid round any outline of `around` points given by `at` (the
// base's at factor 1), appended to vertices and faces: the side's bands
// from -height / 2 up, the apex or the top cap, the base cap.
void buildRingFrustum(int around, const RingPoint& at, double height, int heightDivisions, int baseDivisions,
                      double topRatio, OdGePoint3dArray& vertices, OdInt32Array& faces);

}  // namespace zmod
