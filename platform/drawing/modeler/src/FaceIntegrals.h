#pragma once
// Volumes and areas integrated over the faces of a shape, and lengths along
// its edges, adaptively, to a relative error below 1e-9. Open CASCADE's fixed Gauss rule is exact only
// on flat faces, and its adaptive mode (BRepGProp with an epsilon) can stop
// far off on curved ones (3e-5 on the side of an extruded half ellipse,
// while reporting no error at all).
//
// Each face's integral over its parameter domain is taken round the domain's
// boundary (Green's theorem): along every edge's curve on the face, the
// integrand integrated across the domain from a fixed parameter line. Both
// integrals are adaptive Gauss-Kronrod (7 and 15 points). Volumes come from
// the divergence theorem, the faces' outward sides given by their
// orientation. Open CASCADE failures pass through (callers guard them).
//
// The shape is integrated about the centre of its box, its geometry moved
// there first, so that round-off follows the solid's size and not its
// distance from the origin. Each face spends a bounded number of surface
// evaluations; one that cannot settle answers with the precision reached.
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

namespace zmod {

// The volume of the shape's solids, its centre and its matrix of inertia.
// `evaluations`, when given, receives the surface evaluations spent.
GProp_GProps volumeIntegrals(const TopoDS_Shape& shape, long* evaluations = nullptr);
// The area of the shape's faces (one side each) and the centre of that area.
GProp_GProps surfaceIntegrals(const TopoDS_Shape& shape, long* evaluations = nullptr);
// The length of the shape's edges (an edge of two faces once for each, as
// the explorer meets it) and the centre of that length, integrated along
// each edge's curve (adaptive Gauss-Kronrod, to the same relative error,
// the moments about a point of the first edge rather than the box's
// centre): Open CASCADE's linear properties take a fixed rule, which is
// off in the fourth digit on an ellipse.
GProp_GProps lineIntegrals(const TopoDS_Shape& shape);

}  // namespace zmod
