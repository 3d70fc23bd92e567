#pragma once
// Edges that Open CASCADE's hidden-line removal hands back, made into
// drawing curves: its projected edges carry only 2D curves on the
// projection plane until their 3D curves are built.
#include <drawing/DbEntity.h>

#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>

namespace zmod {

// Builds the missing 3D curves of the edges to the tolerance asked for.
void buildProjectedCurves(TopoDS_Compound& edges, double tolerance);

// The edge as a curve entity: a line for any edge that runs straight from
// end to end (a circle seen edge on comes back as a flat spline), else as
// curveFromEdge makes it; null for an edge without a 3D curve.
OdDbEntityPtr projectedCurve(const TopoDS_Edge& edge);

}  // namespace zmod
