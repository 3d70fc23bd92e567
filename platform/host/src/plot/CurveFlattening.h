#pragma once
// Curves as chains of points within a deviation: the largest distance
// between the curve and a chord stays at or below it.
#include <drawing/GeCurve3d.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector2d.h>

#include <vector>

namespace zarn::host::plot {

// Segments for an arc of the radius turning by sweep (radians, either
// sign) so that no chord strays further than deviation: at least one, at
// most kMaxArcSegments.
int arcSegments(double radius, double sweep, double deviation);
constexpr int kMaxArcSegments = 100000;

// A point of a flattened segment with the unit normal to the curve there
// (to the left of the way it runs), for widths.
struct ChainPoint {
  OdGePoint2d point;
  OdGeVector2d left;
};

// The straight segment or the arc by bulge from one vertex to the next:
// its points from `from` to `to`, both included.
std::vector<ChainPoint> bulgeSegment(const OdGePoint2d& from, const OdGePoint2d& to, double bulge,
                                     double deviation);

// A parametric curve over [from, to]: points refined until each chord's
// middle lies within deviation of the curve (at most 2^16 chords a start
// chord).
std::vector<OdGePoint3d> flattenCurve(const OdGeCurve3d& curve, double from, double to, double deviation,
                                      int startChords);

}  // namespace zarn::host::plot
