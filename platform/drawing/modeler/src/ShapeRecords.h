#pragma once
// A shape as the binary modeler data that files of release 2013 and later
// keep in their ACDSDATA section, for the readers that look for a solid's
// data only there: the body, its lumps, shells, faces, loops, coedges,
// edges, vertices and points, with the faces' surfaces (planes, cylinders,
// cones, spheres, tori) and the edges' curves (lines, circles, ellipses).
// Our own reader keeps reading the exact text the entity holds beside it.
#include <drawing/DbFiler.h>
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>

namespace zmod {

// eNotApplicable for a shape with a surface or curve of another kind
// (splines ...), which these records do not describe here; the bytes are
// then left empty.
OdResult writeShapeBinary(const TopoDS_Shape& shape, OdBinaryData& bytes);

}  // namespace zmod
