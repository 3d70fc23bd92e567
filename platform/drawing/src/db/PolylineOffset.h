#pragma once
// The offset of a lightweight polyline in its own plane (DbCurveOffset.cpp
// hands it the side and distance).
#include <drawing/OdResult.h>
#include <drawing/DbObject.h>

class OdDbPolyline;

namespace oddb {

// One new polyline at distance to the right of the polyline's direction
// seen along its own normal, its segments trimmed or extended to meet,
// joined by a straight piece where neighbours no longer cross; without
// widths. eInvalidInput for a polyline without a segment, or one whose
// arcs shrink to nothing or whose segments fold over at that distance.
OdResult offsetPolyline(const OdDbPolyline& polyline, double distance, OdRxObjectPtrArray& offsetCurves);

}  // namespace oddb
