/*
 * Finds the centre of a circle of given radius touching two picked curves by offsetting both
 * curves by that radius and intersecting the offsets. The picks settle the side of each offset and
 * which meeting point wins, and getTangencyPoint then turns the centre into the touching points
 * and directions. Overloads taking database curves check the kind, convert or cut the curve and
 * hand over to a geometry overload or an Ex worker. Where an ellipse or spline is involved, the
 * piece around the pick may be tried before a wider curve, so a failed first attempt is not yet
 * the answer.
 */
#include <kitbase/geometry/CurveFillets.h>

#include <kitbase/geometry/CurveTangency.h>
#include <kitbase/utils/VoidPtrArrays.h>

#include "CurveExtension.h"
#include <kitbase/utils/CurveConversion.h>

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLineSeg3d.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// These values are shared with getTangencyPoint and getCurveOffsetInfor: their results are
// compared with kFilletNormal here and in several places returned to the caller unchanged, so the
// numbers must stay in step with those functions.
constexpr int kFilletNormal = 5100;
constexpr int kFilletError = -5001;
constexpr int kFilletRejected = -5003;
// Larger than any distance: the search for the nearest starts here.
constexpr double kFarAway = 9.223372036854776e18;

// Dereferences the curve at once, so callers test for null first. The same holds for isFilletLine.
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
  // The view direction matters: the curves are compared as seen along it, so callers pass the
  // normal of the plane in which the fillet is built.
  const OdGeCurveCurveInt3d meeting(a, b, view);
  double best = kFarAway;
  for (int i = 0; i < meeting.numIntPoints(); ++i) {
    const OdGePoint3d point = meeting.intPoint(i);
    const double distance = point.distanceTo(reference);
    // The strict comparison keeps the first of several equally near points. With no meeting point
    // at all, nearest keeps the value the caller gave it.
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
  // Both conversions run, and both raw pointers get an owner, before either result is looked at.
  // Returning early after the first failure could leave a curve already made without anyone to
  // delete it.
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

// Geometry curves handed out in an array of pointers, owned here.
std::vector<std::unique_ptr<OdGeCurve3d>> ownCurves(OdArray<void*>& items) {
  std::vector<std::unique_ptr<OdGeCurve3d>> owned;
  for (void* item : items) owned.emplace_back(static_cast<OdGeCurve3d*>(item));
  items.clear();
  return owned;
}

// The meeting point of each offset with other (seen along view) nearest
// reference among those where accept holds; false when there is none.
template <class Accept>
bool nearestAcceptedMeeting(const std::vector<std::unique_ptr<OdGeCurve3d>>& offsets, const OdGeCurve3d& other,
                            const OdGeVector3d& view, const OdGePoint3d& reference, Accept accept,
                            OdGePoint3d& nearest) {
  double best = kFarAway;
  bool found = false;
  for (const auto& offset : offsets) {
    const OdGeCurveCurveInt3d meeting(*offset, other, view);
    for (int i = 0; i < meeting.numIntPoints(); ++i) {
      const OdGePoint3d point = meeting.intPoint(i);
      // The test comes before the distance, so a nearer point that fails it cannot displace a
      // farther one that passes.
      if (!accept(point))
        continue;
      const double distance = point.distanceTo(reference);
      if (distance < best) {
        best = distance;
        nearest = point;
        found = true;
      }
    }
  }
  return found;
}

// The whole ellipse an elliptical arc lies on.
OdGeEllipArc3d wholeEllipse(const OdGeEllipArc3d& arc) {
  OdGeEllipArc3d whole(arc);
  whole.setAngles(0.0, kTwoPi);
  return whole;
}

}  // namespace

namespace jwutads {

// The centre of a circle touching another lies at the sum of the radii when they touch from
// outside and at their difference when from inside. The signs chosen from the picks express this,
// and the two resulting circles are intersected.
int circle_circle_fillet(const OdGeCircArc3d* c1, const OdGePoint3d& pick1, const OdGeCircArc3d* c2,
                         const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                         OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!c1 || !c2)
    return kFilletError;
  const bool pick2InsideFirst = c1->isInside(pick2);
  const bool pick1InsideSecond = c2->isInside(pick1);
  double side1 = 1.0, side2 = 1.0;
  OdGePoint3d reference = pick1;
  // With each pick inside the other circle both offsets go inwards, and the pick on the smaller
  // circle decides between the meeting points. For radii 10 and 6 that is pick2; equal radii give
  // pick1.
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
  // For a circle of radius 10 and a fillet of 2, the offset is 12 outwards or 8 inwards. A fillet
  // of 12 inwards would give -2, which is rejected below before a circle is built from it.
  const double radius1 = c1->radius() + side1 * radius;
  const double radius2 = c2->radius() + side2 * radius;
  if (radius1 <= 0.0 || radius2 <= 0.0)
    return kFilletRejected;
  // The starting direction from perpVector is arbitrary, which does no harm because the offset
  // always runs the full turn, even if the source was an arc.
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
  // Owns the converted curves until the geometry overload has returned. The kinds are checked
  // after conversion because the casts below rely on them; the || order also keeps a failed
  // conversion from being dereferenced.
  ConvertedPair converted;
  if (!converted.convert(c1, c2) || !converted.first->isKindOf(OdGe::kCircArc3d) ||
      !converted.second->isKindOf(OdGe::kCircArc3d))
    return kFilletError;
  return circle_circle_fillet(static_cast<const OdGeCircArc3d*>(converted.first.get()), pick1,
                              static_cast<const OdGeCircArc3d*>(converted.second.get()), pick2, radius, centre, t1,
                              dir1, t2, dir2);
}

// The line's shift and the circle's new radius are worked out separately, then intersected. The
// circle's normal serves both for the side test and for the shift direction; using different
// normals would put the offset on the wrong side.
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
  // A positive turn means pick1 lies left of the line from start to end. With normal Z, a line
  // from (0,0) to (10,0) and pick1 at (5,3), turn is 30, so the line moves by +radius to the
  // pick's side. A pick practically on the line has no side and takes the negative shift.
  const double distance = std::fabs(turn) < OdGeContext::gTol.equalVector() ? -radius : (turn > 0.0 ? radius : -radius);
  // With a circle of radius 10 and a fillet of 2, a line pick inside gives 8 and one outside gives
  // 12.
  const double circleRadius = circle->isInside(pick2) ? circle->radius() - radius : circle->radius() + radius;
  if (circleRadius < 0.0)
    return kFilletRejected;
  // Offset within the circle's plane, to the left of the line for a
  // positive distance.
  const OdGeVector3d left = normal.crossProduct(end - start).normal();
  // A line with coinciding ends, or one parallel to the circle's normal, has no left direction
  // within the plane, so there is nothing to offset along.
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

// Whether the curves meet is settled first, as it decides how the offset sides are found. Offset
// pieces of the ellipse are then intersected with the offset circle, and candidates are filtered
// by a real touch on the ellipse.
int ellipse_circle_fillet(const OdGeEllipArc3d* e, const OdGePoint3d& pick1, const OdGeCircArc3d* c,
                          const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                          OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!e || !c)
    return kFilletError;
  const bool meet = OdGeCurveCurveInt3d(*c, *e, c->normal()).numIntPoints() > 0;
  // These starting values stand when the curves do not meet: the circle grows, the ellipse takes
  // the negative factor in its own normal's plane, and the circle's pick decides.
  double circleSide = 1.0, ellipseFactor = -1.0;
  OdGePoint3d reference = pick2;
  OdGeVector3d plane = e->normal();
  if (meet) {
    // The ellipse's pick decides only when pick2 lies inside the ellipse while pick1 lies outside
    // the circle; in the other combinations it is pick2.
    reference = e->isInside(pick2) && !c->isInside(pick1) ? pick1 : pick2;
    OdGeVector3d circlePlane;
    getCurveOffsetInfor(c, pick2, pick1, circlePlane, circleSide);
    // The side comes back relative to the plane normal reported with it. If that normal opposes
    // the circle's own, the sign is turned so that plus still means a larger radius below.
    if (c->normal().dotProduct(circlePlane) < 0.0)
      circleSide = -circleSide;
    double ellipseSide = 1.0;
    // This call also replaces plane, and the side is meaningful only together with that normal, so
    // both go on to getTrimmedOffset as a pair.
    getCurveOffsetInfor(e, pick1, pick2, plane, ellipseSide);
    ellipseFactor = -ellipseSide;
  }
  OdArray<void*> made;
  getTrimmedOffset(e, radius * ellipseFactor, plane, made, OdGeContext::gTol);
  // Ownership is taken straight away, so the returns that follow release the offset pieces without
  // further care.
  const std::vector<std::unique_ptr<OdGeCurve3d>> offsets = ownCurves(made);
  if (offsets.empty())
    return kFilletError;
  const double circleRadius = c->radius() + radius * circleSide;
  if (circleRadius <= 0.0)
    return kFilletRejected;
  const OdGeCircArc3d offsetCircle(c->center(), c->normal(), c->normal().perpVector(), circleRadius, 0.0, kTwoPi);
  // A meeting point on an offset piece is accepted only if getTangencyPoint confirms a touch on
  // the ellipse e as passed in. The circle needs no such filter here, as the final
  // getTangencyPoint call covers both curves.
  const auto touchesEllipse = [&](const OdGePoint3d& point) {
    OdGePoint3d touch;
    return getTangencyPoint(e, point, radius, touch) == kFilletNormal;
  };
  if (!nearestAcceptedMeeting(offsets, offsetCircle, c->normal(), reference, touchesEllipse, centre))
    return kFilletRejected;
  // The picks go in the order of the curves, the ellipse's first, to match the e and c arguments.
  OdArray<OdGePoint3d> picks;
  picks.append(pick1);
  picks.append(pick2);
  return getTangencyPoint(e, c, picks, centre, radius, t1, dir1, t2, dir2);
}

// Follows the ellipse and circle form, but both offsets may fall into several pieces, so each
// piece of one is searched against all pieces of the other.
int ellipse_ellipse_fillet(const OdGeEllipArc3d* e1, const OdGePoint3d& pick1, const OdGeEllipArc3d* e2,
                           const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                           OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!e1 || !e2)
    return kFilletError;
  const bool meet = OdGeCurveCurveInt3d(*e1, *e2, e1->normal()).numIntPoints() > 0;
  OdGePoint3d reference = pick1;
  OdGeVector3d plane1 = e1->normal(), plane2 = e2->normal();
  double factor1 = -1.0, factor2 = -1.0;
  if (meet) {
    // Pick2 decides only when it lies outside the first ellipse while pick1 lies inside the
    // second; otherwise pick1 does.
    reference = !e1->isInside(pick2) && e2->isInside(pick1) ? pick2 : pick1;
    double side1 = 1.0, side2 = 1.0;
    getCurveOffsetInfor(e1, pick1, pick2, plane1, side1);
    getCurveOffsetInfor(e2, pick2, pick1, plane2, side2);
    factor1 = -side1;
    factor2 = -side2;
  }
  OdArray<void*> made1, made2;
  getTrimmedOffset(e1, radius * factor1, plane1, made1, OdGeContext::gTol);
  getTrimmedOffset(e2, radius * factor2, plane2, made2, OdGeContext::gTol);
  const std::vector<std::unique_ptr<OdGeCurve3d>> offsets1 = ownCurves(made1);
  const std::vector<std::unique_ptr<OdGeCurve3d>> offsets2 = ownCurves(made2);
  // Neither offset is a plain circle here, so a candidate must be confirmed against both ellipses
  // before its distance counts.
  const auto touchesBoth = [&](const OdGePoint3d& point) {
    OdGePoint3d touch;
    return getTangencyPoint(e1, point, radius, touch) == kFilletNormal &&
           getTangencyPoint(e2, point, radius, touch) == kFilletNormal;
  };
  double best = kFarAway;
  bool found = false;
  for (const auto& offset2 : offsets2) {
    // A separate candidate for each piece keeps a farther point found later from overwriting the
    // centre already chosen.
    OdGePoint3d candidate;
    if (nearestAcceptedMeeting(offsets1, *offset2, e1->normal(), reference, touchesBoth, candidate) &&
        candidate.distanceTo(reference) < best) {
      best = candidate.distanceTo(reference);
      centre = candidate;
      found = true;
    }
  }
  if (!found)
    return kFilletRejected;
  OdArray<OdGePoint3d> picks;
  picks.append(pick1);
  picks.append(pick2);
  return getTangencyPoint(e1, e2, picks, centre, radius, t1, dir1, t2, dir2);
}

// The half around pick1 goes first, which favours a solution near the pick. Any result but normal,
// errors included, leads to a second attempt on the full ellipse, whose status is then final.
int ellipse_circle_fillet(const OdDbEllipse* e, const OdGePoint3d& pick1, const OdDbCurve* c, const OdGePoint3d& pick2,
                          const double& radius, OdGePoint3d& centre, OdGePoint3d& t1, OdGeVector3d& dir1,
                          OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!e || !c)
    return kFilletError;
  if (!isFilletCircle(c))
    return kFilletRejected;
  OdGeEllipArc3d* rawHalf = nullptr;
  if (getSubEllipse(e, pick1, rawHalf) != eOk)
    return kFilletError;
  const std::unique_ptr<OdGeEllipArc3d> half(rawHalf);
  OdGeCurve3d* rawCircle = nullptr;
  const bool converted = kvDbCurve2kvGeCurveForTTR(c, rawCircle);
  // The owner is set up before the conversion result is checked, so a curve handed back is
  // released on the error path too. geCircle merely borrows from it for both attempts.
  const std::unique_ptr<OdGeCurve3d> circle(rawCircle);
  if (!converted || !circle->isKindOf(OdGe::kCircArc3d))
    return kFilletError;
  const auto* geCircle = static_cast<const OdGeCircArc3d*>(circle.get());
  const int status =
      ellipse_circle_fillet(half.get(), pick1, geCircle, pick2, radius, centre, t1, dir1, t2, dir2);
  if (status == kFilletNormal)
    return status;
  const OdGeEllipArc3d whole = wholeEllipse(*half);
  return ellipse_circle_fillet(&whole, pick1, geCircle, pick2, radius, centre, t1, dir1, t2, dir2);
}

int ellipse_ellipse_fillet(const OdDbEllipse* e1, const OdGePoint3d& pick1, const OdDbEllipse* e2,
                           const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                           OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!e1 || !e2)
    return kFilletError;
  OdGePoint3dArray points;
  e1->intersectWith(e2, OdDb::kExtendBoth, points);
  // With no meeting even when extended, the converted curves get a single attempt and its status
  // is returned; the halves below are used only for ellipses that meet.
  if (points.isEmpty()) {
    OdGeCurve3d* raw1 = nullptr;
    OdGeCurve3d* raw2 = nullptr;
    const bool converted1 = kvDbCurve2kvGeCurveForTTR(e1, raw1);
    const bool converted2 = kvDbCurve2kvGeCurveForTTR(e2, raw2);
    const std::unique_ptr<OdGeCurve3d> whole1(raw1), whole2(raw2);
    if (!converted1 || !converted2 || !whole1->isKindOf(OdGe::kEllipArc3d) || !whole2->isKindOf(OdGe::kEllipArc3d))
      return kFilletError;
    return ellipse_ellipse_fillet(static_cast<const OdGeEllipArc3d*>(whole1.get()), pick1,
                                  static_cast<const OdGeEllipArc3d*>(whole2.get()), pick2, radius, centre, t1, dir1,
                                  t2, dir2);
  }
  OdGeEllipArc3d* rawHalf1 = nullptr;
  OdGeEllipArc3d* rawHalf2 = nullptr;
  // Both cuts are made and given owners before either result is tested, so one failing does not
  // leak the other's half.
  const bool cut1 = getSubEllipse(e1, pick1, rawHalf1) == eOk;
  const bool cut2 = getSubEllipse(e2, pick2, rawHalf2) == eOk;
  const std::unique_ptr<OdGeEllipArc3d> half1(rawHalf1), half2(rawHalf2);
  if (!cut1 || !cut2)
    return kFilletError;
  const OdGeEllipArc3d whole1 = wholeEllipse(*half1);
  const OdGeEllipArc3d whole2 = wholeEllipse(*half2);
  // Ordered from narrowest to widest, and the first normal result wins, so a fillet on the picked
  // halves is preferred to one elsewhere. If none succeeds, the status of the last pair, both
  // whole, is returned. The rows only borrow the locals above.
  const OdGeEllipArc3d* attempts[4][2] = {
      {half1.get(), half2.get()}, {&whole1, half2.get()}, {half1.get(), &whole2}, {&whole1, &whole2}};
  int status = kFilletRejected;
  for (const auto& attempt : attempts) {
    status = ellipse_ellipse_fillet(attempt[0], pick1, attempt[1], pick2, radius, centre, t1, dir1, t2, dir2);
    if (status == kFilletNormal)
      break;
  }
  return status;
}

// Works with database curves throughout: line and ellipse are offset by the library, intersected
// as extended curves, and the point nearest pick1 becomes the centre. The offsets sit in smart
// pointers, so the early returns need no release.
int ellipse_line_filletEx(const OdDbEllipse* ellipse, const OdGePoint3d& pick1, const OdDbCurve* line,
                          const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                          OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!ellipse || !line)
    return kFilletError;
  OdGePoint3dArray meeting;
  ellipse->intersectWith(line, OdDb::kExtendBoth, meeting);
  OdGeVector3d linePlane, ellipsePlane;
  double lineSide = 1.0, ellipseSide = 1.0;
  int status = getCurveOffsetInfor(line, pick2, pick1, linePlane, lineSide);
  if (status != kFilletNormal)
    return status;
  if (!meeting.isEmpty()) {
    status = getCurveOffsetInfor(ellipse, pick1, pick2, ellipsePlane, ellipseSide);
    if (status != kFilletNormal)
      return status;
  }
  OdRxObjectPtrArray lineOffsets;
  // The side is valid only with the plane normal found alongside it. Exactly one offset curve is
  // required; none or several count as a rejection.
  if (line->getOffsetCurvesGivenPlaneNormal(linePlane, radius * lineSide, lineOffsets) != eOk ||
      lineOffsets.size() != 1)
    return kFilletRejected;
  const OdDbCurvePtr lineOffset = OdDbCurve::cast(lineOffsets[0]);
  OdRxObjectPtrArray ellipseOffsets;
  ellipse->getOffsetCurves(-lineSide * radius, ellipseOffsets);
  double best = kFarAway;
  bool found = false;
  for (const OdRxObjectPtr& item : ellipseOffsets) {
    const OdDbCurvePtr offset = OdDbCurve::cast(item);
    // The cast yields null for an object that is not a curve, so both pointers are tested before
    // they are used.
    if (offset.isNull() || lineOffset.isNull())
      continue;
    OdGePoint3dArray points;
    offset->intersectWith(lineOffset.get(), OdDb::kExtendBoth, points);
    for (const OdGePoint3d& point : points) {
      if (point.distanceTo(pick1) < best) {
        best = point.distanceTo(pick1);
        centre = point;
        found = true;
      }
    }
  }
  if (!found)
    return kFilletRejected;
  return getTangencyPoint(ellipse, line, centre, radius, t1, dir1, t2, dir2);
}

int ellipse_line_fillet(const OdDbEllipse* ellipse, const OdGePoint3d& pick1, const OdDbCurve* line,
                        const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                        OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!ellipse || !line)
    return kFilletError;
  if (!isFilletLine(line))
    return kFilletRejected;
  // A fillet wider than the ellipse's minor axis cannot sit against both
  // halves at once: try the picked half first.
  if (ellipse->minorAxis().length() < radius) {
    // With a minor semi-axis of 3, a radius of 5 comes this way while a radius of 2 goes straight
    // to the last line. If the half cannot be cut, the ellipse as given is used as well.
    OdDbEllipse* rawHalf = nullptr;
    if (getSubEllipse(ellipse, pick1, rawHalf) == eOk) {
      const std::unique_ptr<OdDbEllipse> half(rawHalf);
      const int status = ellipse_line_filletEx(half.get(), pick1, line, pick2, radius, centre, t1, dir1, t2, dir2);
      if (status == kFilletNormal)
        return status;
      OdGePoint3d middle;
      OdGeVector3d normal, majorAxis;
      double ratio = 1.0, start = 0.0, end = 0.0;
      // Reads the half's shape and writes it back with a full turn of angles, so the second
      // attempt runs on a closed ellipse even when the caller passed an elliptical arc.
      half->get(middle, normal, majorAxis, ratio, start, end);
      half->set(middle, normal, majorAxis, ratio, 0.0, kTwoPi);
      return ellipse_line_filletEx(half.get(), pick1, line, pick2, radius, centre, t1, dir1, t2, dir2);
    }
  }
  return ellipse_line_filletEx(ellipse, pick1, line, pick2, radius, centre, t1, dir1, t2, dir2);
}

// Candidates are ranked by how far their touching point lies from pick1 along the spline's
// parameter, not by straight distance, because a winding spline can pass close to the pick in a
// part far away along the curve.
int spline_line_filletEx(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* line,
                         const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                         OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!spline || !line)
    return kFilletError;
  double pickParam = 0.0;
  // The parameter of pick1 is the origin of the ranking below, so a pick for which the spline
  // gives no parameter ends the call.
  if (spline->getParamAtPoint(pick1, pickParam) != eOk)
    return kFilletError;
  OdGePoint3dArray meeting;
  intersectWithExtension(spline, line, OdDb::kExtendBoth, meeting);
  // When the curves meet, pick1 tells the spline's side. When they do not, the spline's point
  // closest to pick2 is used instead, while pickParam still refers to the original pick1.
  OdGePoint3d sidePoint = pick1;
  if (meeting.isEmpty() && spline->getClosestPointTo(pick2, sidePoint) != eOk)
    return kFilletError;
  OdGeVector3d splinePlane, linePlane;
  double splineSide = 1.0, lineSide = 1.0;
  int status = getCurveOffsetInfor(spline, sidePoint, pick2, splinePlane, splineSide);
  if (status != kFilletNormal)
    return status;
  status = getCurveOffsetInfor(line, pick2, pick1, linePlane, lineSide);
  if (status != kFilletNormal)
    return status;

  OdRxObjectPtrArray lineOffsets;
  if (line->getOffsetCurvesGivenPlaneNormal(linePlane, radius * lineSide, lineOffsets) != eOk || lineOffsets.isEmpty())
    return kFilletError;
  const OdDbCurvePtr lineOffset = OdDbCurve::cast(lineOffsets[0]);
  // These are raw pointers owned by this function until the release after the loop, so a return
  // added in between would have to release them first.
  OdArray<void*> splineOffsets;
  getOffsetCurvesGivenPlaneNormal(spline, splinePlane, radius * splineSide, splineOffsets, OdGeContext::gTol);

  double endParam = 0.0;
  spline->getEndParam(endParam);
  double best = kFarAway;
  bool found = false;
  for (void* item : splineOffsets) {
    OdGePoint3dArray points;
    intersectWithExtension(static_cast<const OdDbCurve*>(item), lineOffset.get(), OdDb::kExtendBoth, points);
    for (const OdGePoint3d& point : points) {
      OdGePoint3d onSpline, onLine;
      double touchParam = 0.0;
      // The checks write to locals, so rejected candidates leave the caller's tangency results
      // alone. A point must touch both curves at this radius, and its touch on the spline must
      // have a parameter to be ranked by.
      if (getTangencyPoint(spline, point, radius, onSpline) != kFilletNormal ||
          getTangencyPoint(line, point, radius, onLine) != kFilletNormal ||
          spline->getParamAtPoint(onSpline, touchParam) != eOk)
        continue;
      double score = std::fabs(touchParam - pickParam);
      // On a closed spline the way across the seam may be shorter. With an end parameter of 10, a
      // pick at 0.5 and a touch at 9.5, the direct difference is 9 and the way round is 1, so 1
      // counts.
      if (spline->isClosed())
        score = std::min(score, endParam - score);
      if (score < best) {
        best = score;
        centre = point;
        found = true;
      }
    }
  }
  // Released before the found test, so that both outcomes free the offsets; centre is a copied
  // point and stays valid.
  releaseAcdbVoidPtrArray(splineOffsets);
  if (!found)
    return kFilletRejected;
  return getTangencyPoint(spline, line, centre, radius, t1, dir1, t2, dir2);
}

// The span around pick1 is tried first to keep the fillet near the pick. If it cannot be cut, or
// the worker returns anything but normal, the spline as given is tried and that status is
// returned.
int spline_line_fillet(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* line,
                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                       OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!spline || !line)
    return kFilletError;
  if (!isFilletLine(line))
    return kFilletRejected;
  OdDbSpline* rawSpan = nullptr;
  if (getSubSpline(spline, pick1, rawSpan) == eOk) {
    const std::unique_ptr<OdDbSpline> span(rawSpan);
    const int status = spline_line_filletEx(span.get(), pick1, line, pick2, radius, centre, t1, dir1, t2, dir2);
    if (status == kFilletNormal)
      return status;
  }
  return spline_line_filletEx(spline, pick1, line, pick2, radius, centre, t1, dir1, t2, dir2);
}

}  // namespace jwutads
