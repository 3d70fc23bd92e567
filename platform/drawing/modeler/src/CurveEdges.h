#pragma once
// Curves of the drawing as the modeler's edges and back: lines, circles,
// arcs and ellipses exactly, splines by their NURBS data, polylines by
// their segments, any other bounded curve through its spline.
#include <drawing/DbEntity.h>
#include <drawing/OdResult.h>

#include <Geom_BSplineCurve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include <vector>

namespace zmod {

// The curve's edges in its own order (segments of no length skipped).
// eNotApplicable for an entity that is not a bounded curve,
// eDegenerateGeometry for a curve of no length.
OdResult curveEdges(const OdDbEntity* curve, std::vector<TopoDS_Edge>& edges);

// Edges joined end to end into loops and chains (each edge used once,
// turned round where needed); closed tells which wires are loops.
OdResult chainEdges(const std::vector<TopoDS_Edge>& edges, std::vector<TopoDS_Wire>& wires,
                    std::vector<bool>& closed);

// The edge as a new curve entity outside the database: a line, circle,
// arc, ellipse, or a spline for any other edge; null when it has no curve.
OdDbEntityPtr curveFromEdge(const TopoDS_Edge& edge);

// The edge's curve over the edge as a B-spline running the edge's way
// (exact for conics); null when it has none. Throws as the kernel does.
Handle(Geom_BSplineCurve) splineOfEdge(const TopoDS_Edge& edge);

// Every edge of the shape as a new curve with the properties of `owner`,
// appended to pieces; false when an edge has no curve.
bool boundaryCurves(const TopoDS_Shape& shape, const OdDbEntity& owner, OdRxObjectPtrArray& pieces);

// Whether the wire crosses or touches itself away from its joints,
// sampled finely along each edge.
bool wireCrossesItself(const TopoDS_Wire& wire);

}  // namespace zmod
