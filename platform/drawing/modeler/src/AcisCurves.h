#pragma once
// Edges of another modeler's data (AcisPolyhedra.h): straight lines,
// ellipses (circles of ratio 1) and exact splines, in the body's own frame.
#include "AcisRecords.h"

#include <Geom_Curve.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Pnt.hxx>

#include <map>

namespace zmod {
namespace acis {

bool vertexPoint(const RecordAccess& records, long vertex, gp_Pnt& point);

// An edge record's curve and the range the edge covers of it, from the
// vertex records it names (start and end as the record gives them). The
// range runs along the curve's parameter: from start to end, or, where the
// edge runs against its curve, from end to start. A straight edge is the
// line from its start to its end. An edge whose one vertex is both ends
// goes once round a closed curve.
struct EdgeCurve {
  Handle(Geom_Curve) curve;
  double first = 0.0;
  double last = 0.0;
  bool against = false;
  long start = -1;
  long end = -1;
  // How far the start and end vertices' points lie from the curve's ends.
  double offsets[2] = {0.0, 0.0};
};
// False for a curve of another kind, or ends that are not on the curve
// (within the data's resolution, with the digits some writers leave off).
bool edgeCurve(const RecordAccess& records, long edge, EdgeCurve& made);

// Points closer than this are one, as the data's own resolution says
// (with the digits some writers leave off).
inline double closeness(const RecordAccess& records) { return 1e3 * records.resolution(); }

// The edge a coedge lies on, running as the coedge runs. Vertices met
// before come from the map, so that a loop's edges join. False for a curve
// of another kind, or ends that are not on the curve.
bool coedgeEdge(const RecordAccess& records, long coedge, std::map<long, TopoDS_Vertex>& vertices, TopoDS_Edge& edge);

}  // namespace acis
}  // namespace zmod
