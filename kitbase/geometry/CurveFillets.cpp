#include <kitbase/geometry/CurveFillets.h>

#include <kitbase/geometry/CurveTangency.h>
#include <kitbase/utils/CurveConversion.h>

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/DbRay.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeLineSeg3d.h>

#include <memory>

namespace {

constexpr int kFilletNormal = 5100;
constexpr int kFilletError = -5001;
constexpr int kFilletRejected = -5003;
// Larger than any distance: the search for the nearest starts here.
constexpr double kFarAway = 9.223372036854776e18;

bool isFilletCircle(const OdDbCurve* curve) {
  return curve->isKindOf(OdDbCircle::desc()) || curve->isKindOf(OdDbArc::desc());
}

bool isFilletLine(const OdDbCurve* curve) {
  return curve->isKindOf(OdDbLine::desc()) || curve->isKindOf(OdDbRay::desc()) ||
         curve->isKindOf(OdDbXline::desc());
}

// The meeting point of the two curves (seen along view) nearest reference;
// false when they do not meet.
bool nearestMeeting(const OdGeCurve3d& a, const OdGeCurve3d& b, const OdGeVector3d& view,
                    const OdGePoint3d& reference, OdGePoint3d& nearest) {
  const OdGeCurveCurveInt3d meeting(a, b, view);
  double best = kFarAway;
  for (int i = 0; i < meeting.numIntPoints(); ++i) {
    const OdGePoint3d point = meeting.intPoint(i);
    const double distance = point.distanceTo(reference);
    if (distance < best) {
      best = distance;
      nearest = point;
    }
  }
  return meeting.numIntPoints() > 0;
}

// The curves as kvDbCurve2kvGeCurveForTTR makes them, owned here.
struct ConvertedPair {
  std::unique_ptr<OdGeCurve3d> first, second;
  bool convert(const OdDbCurve* c1, const OdDbCurve* c2) {
    OdGeCurve3d* raw1 = nullptr;
    OdGeCurve3d* raw2 = nullptr;
    const bool ok1 = jwutads::kvDbCurve2kvGeCurveForTTR(c1, raw1);
    const bool ok2 = jwutads::kvDbCurve2kvGeCurveForTTR(c2, raw2);
    first.reset(raw1);
    second.reset(raw2);
    return ok1 && ok2;
  }
};

}  // namespace

namespace jwutads {

int circle_circle_fillet(const OdGeCircArc3d* c1, const OdGePoint3d& pick1, const OdGeCircArc3d* c2,
                         const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                         OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!c1 || !c2)
    return kFilletError;
  const bool pick2InsideFirst = c1->isInside(pick2);
  const bool pick1InsideSecond = c2->isInside(pick1);
  double side1 = 1.0, side2 = 1.0;
  OdGePoint3d reference = pick1;
  if (pick2InsideFirst && pick1InsideSecond) {
    side1 = side2 = -1.0;
    reference = c1->radius() > c2->radius() ? pick2 : pick1;
  } else if (pick2InsideFirst) {
    side1 = -1.0;
    reference = pick1;
  } else if (pick1InsideSecond) {
    side2 = -1.0;
    reference = pick2;
  } else {
    reference = c2->radius() > c1->radius() ? pick2 : pick1;
  }
  const double radius1 = c1->radius() + side1 * radius;
  const double radius2 = c2->radius() + side2 * radius;
  if (radius1 <= 0.0 || radius2 <= 0.0)
    return kFilletRejected;
  const OdGeCircArc3d offset1(c1->center(), c1->normal(), c1->normal().perpVector(), radius1, 0.0, kTwoPi);
  const OdGeCircArc3d offset2(c2->center(), c2->normal(), c2->normal().perpVector(), radius2, 0.0, kTwoPi);
  if (!nearestMeeting(offset1, offset2, c1->normal(), reference, centre))
    return kFilletRejected;
  return getTangencyPoint(c1, c2, centre, radius, t1, dir1, t2, dir2);
}

int circle_circle_fillet(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2, const OdGePoint3d& pick2,
                         const double& radius, OdGePoint3d& centre, OdGePoint3d& t1, OdGeVector3d& dir1,
                         OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!c1 || !c2)
    return kFilletError;
  if (!isFilletCircle(c1) || !isFilletCircle(c2))
    return kFilletRejected;
  ConvertedPair converted;
  if (!converted.convert(c1, c2) || !converted.first->isKindOf(OdGe::kCircArc3d) ||
      !converted.second->isKindOf(OdGe::kCircArc3d))
    return kFilletError;
  return circle_circle_fillet(static_cast<const OdGeCircArc3d*>(converted.first.get()), pick1,
                              static_cast<const OdGeCircArc3d*>(converted.second.get()), pick2, radius, centre, t1,
                              dir1, t2, dir2);
}

int circle_line_fillet(const OdGeCircArc3d* circle, const OdGePoint3d& pick1, const OdGeLineSeg3d* line,
                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                       OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!circle || !line)
    return kFilletError;
  const OdGeVector3d normal = circle->normal();
  const OdGePoint3d start = line->startPoint();
  const OdGePoint3d end = line->endPoint();
  // The line goes towards the circle's pick: its side of the line.
  const double turn = normal.dotProduct((start - pick1).crossProduct(end - pick1));
  const double distance = std::fabs(turn) < OdGeContext::gTol.equalVector() ? -radius : (turn > 0.0 ? radius : -radius);
  const double circleRadius = circle->isInside(pick2) ? circle->radius() - radius : circle->radius() + radius;
  if (circleRadius < 0.0)
    return kFilletRejected;
  // Offset within the circle's plane, to the left of the line for a
  // positive distance.
  const OdGeVector3d left = normal.crossProduct(end - start).normal();
  if (left.isZeroLength())
    return kFilletRejected;
  const OdGeLineSeg3d offsetLine(start + left * distance, end + left * distance);
  const OdGeCircArc3d offsetCircle(circle->center(), normal, normal.perpVector(), circleRadius, 0.0, kTwoPi);
  if (!nearestMeeting(offsetCircle, offsetLine, normal, pick2, centre))
    return kFilletRejected;
  return getTangencyPoint(circle, line, centre, radius, t1, dir1, t2, dir2);
}

int circle_line_fillet(const OdDbCurve* circle, const OdGePoint3d& pick1, const OdDbCurve* line,
                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                       OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!circle || !line)
    return kFilletError;
  if (!isFilletCircle(circle) || !isFilletLine(line))
    return kFilletRejected;
  ConvertedPair converted;
  if (!converted.convert(circle, line) || !converted.first->isKindOf(OdGe::kCircArc3d) ||
      !converted.second->isKindOf(OdGe::kLineSeg3d))
    return kFilletError;
  return circle_line_fillet(static_cast<const OdGeCircArc3d*>(converted.first.get()), pick1,
                            static_cast<const OdGeLineSeg3d*>(converted.second.get()), pick2, radius, centre, t1,
                            dir1, t2, dir2);
}

}  // namespace jwutads
