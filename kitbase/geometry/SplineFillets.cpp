// Fillet circles between a spline and a circle, an ellipse or another
// spline.
#include <kitbase/geometry/CurveFillets.h>

#include <kitbase/geometry/CurveTangency.h>
#include <kitbase/utils/CurveTests.h>
#include <kitbase/utils/VoidPtrArrays.h>

#include "CurveExtension.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/GePlane.h>

#include <memory>

namespace {

// Status values shared with the helpers: getCurveOffsetInfor is tested against the first, and what
// getTangencyPoint returns is passed on unchanged.
constexpr int kSplineFilletNormal = 5100;
// Returned for a null curve, or when an offset or a required sub-curve cannot be made.
constexpr int kSplineFilletError = -5001;
// Returned when the input is usable but gives no fillet, such as when the offset curves do not
// meet.
constexpr int kSplineFilletRejected = -5003;
// Larger than any distance: the search for the nearest starts here.
constexpr double kSplineFarAway = 9.223372036854776e18;

// Keeps the nearer of a candidate and the best so far (strictly nearer wins).
struct NearestPoint {
  // The pick that distances are measured from. It comes first so that NearestPoint{pick} sets it
  // and leaves the other members at their defaults. On a tie the point offered first stays, and
  // until one is accepted the caller's centre is not written.
  OdGePoint3d reference;
  double best = kSplineFarAway;
  bool found = false;
  void offer(const OdGePoint3d& point, OdGePoint3d& centre) {
    const double distance = point.distanceTo(reference);
    if (distance < best) {
      best = distance;
      centre = point;
      found = true;
    }
  }
};

// Database curves handed out in an array of pointers, freed on every path.
struct OwnedDbCurves {
  // The destructor frees the curves, which makes the early returns between building offsets and
  // using them possible. Do not copy this struct: two copies would free the same curves.
  OdArray<void*> items;
  ~OwnedDbCurves() { jwutads::releaseAcdbVoidPtrArray(items); }
};

// The ray from the curve's end (or start) along its first derivative there.
OdDbRayPtr rayAlongEnd(const OdDbCurve& curve, bool atEnd) {
  // Gives a null pointer when the end has no usable point or direction, a zero derivative
  // included; the caller must test for it.
  double param = 0.0;
  OdGePoint3d point;
  OdGeVector3d tangent;
  if ((atEnd ? curve.getEndParam(param) : curve.getStartParam(param)) != eOk ||
      curve.getPointAtParam(param, point) != eOk || curve.getFirstDeriv(param, tangent) != eOk ||
      tangent.isZeroLength())
    return OdDbRayPtr();
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(point);
  ray->setUnitDir(tangent.normal());
  return ray;
}

}  // namespace

namespace jwutads {

// The centre of a fillet lies at the fillet radius from both curves. So the spline is offset by
// the radius, the circle's radius is changed by the same amount, and each place where the two meet
// is a candidate centre. The candidate nearest pick1 is taken, and the tangency points are then
// worked out from it.
int spline_circle_filletEx(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* circle,
                           const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                           OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!spline || !circle)
    return kSplineFilletError;
  // An arc takes part as its whole circle.
  OdDbCircle whole;
  // Works on a local circle, so the entity passed in is not altered when the radius changes below.
  if (const OdDbCircle* c = OdDbCircle::cast(circle).get()) {
    whole.setCenter(c->center());
    whole.setNormal(c->normal());
    whole.setRadius(c->radius());
  } else if (const OdDbArc* a = OdDbArc::cast(circle).get()) {
    whole.setCenter(a->center());
    whole.setNormal(a->normal());
    whole.setRadius(a->radius());
  } else {
    return kSplineFilletRejected;
  }
  OdGeVector3d plane;
  double side = 1.0;
  // Yields the plane normal for the offset and a sign that says to which side of the spline the
  // radius is laid off.
  const int status = getCurveOffsetInfor(spline, pick1, pick2, plane, side);
  if (status != kSplineFilletNormal)
    return status;
  // For a circle of radius 10 and a fillet of 2, a pick inside gives 8 and a pick outside gives
  // 12. A fillet of 5 inside a circle of radius 3 would give -2, so it is rejected.
  const double grown = whole.radius() + (isPntInsideCircle(&whole, pick1) ? -radius : radius);
  if (grown < 0.0)
    return kSplineFilletRejected;
  whole.setRadius(grown);
  OdRxObjectPtrArray offsets;
  if (spline->getOffsetCurvesGivenPlaneNormal(plane, radius * side, offsets) != eOk)
    return kSplineFilletError;
  NearestPoint nearest{pick1};
  for (const OdRxObjectPtr& item : offsets) {
    const OdDbCurvePtr offset = OdDbCurve::cast(item);
    if (offset.isNull())
      continue;
    // Both curves count as extended, so a centre can also be found beyond the end of the offset
    // spline.
    OdGePoint3dArray points;
    offset->intersectWith(&whole, OdDb::kExtendBoth, points);
    for (const OdGePoint3d& point : points) nearest.offer(point, centre);
  }
  if (!nearest.found)
    return kSplineFilletRejected;
  // Takes the curves as given, not the offset ones: the tangency points belong on the originals.
  return getTangencyPoint(spline, circle, centre, radius, t1, dir1, t2, dir2);
}

int spline_circle_fillet(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* circle,
                         const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                         OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!spline || !circle)
    return kSplineFilletError;
  // Only whether the curves meet, extensions included, matters here; the points themselves are not
  // used. If they do not meet, the spline pick moves to the point of the spline nearest pick2, and
  // both attempts below use the moved pick.
  OdGePoint3dArray meeting;
  intersectWithExtension(spline, circle, OdDb::kExtendBoth, meeting);
  OdGePoint3d splinePick = pick1;
  if (meeting.isEmpty())
    spline->getClosestPointTo(pick2, splinePick);
  OdDbSpline* rawSpan = nullptr;
  // Tries the piece of the spline that belongs to the pick first, which keeps crossings elsewhere
  // on the spline from being chosen. Failing to cut it is no error here: the whole spline is tried
  // next, and its status is the final one.
  if (getSubSpline(spline, splinePick, rawSpan) == eOk) {
    const std::unique_ptr<OdDbSpline> span(rawSpan);
    const int status =
        spline_circle_filletEx(span.get(), splinePick, circle, pick2, radius, centre, t1, dir1, t2, dir2);
    if (status == kSplineFilletNormal)
      return status;
  }
  return spline_circle_filletEx(spline, splinePick, circle, pick2, radius, centre, t1, dir1, t2, dir2);
}

int spline_ellipse_filletEx(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbEllipse* ellipse,
                            const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                            OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!spline || !ellipse)
    return kSplineFilletError;
  OdGePoint3dArray meeting;
  // First looks for a real crossing, without extending either curve. An open spline that has none
  // is tested once more with a ray at each end, and the first ray to hit settles it. The result
  // only decides how the side of the ellipse is chosen below.
  ellipse->intersectWith(spline, OdDb::kOnBothOperands, meeting);
  if (meeting.isEmpty() && !spline->isClosed()) {
    for (bool atEnd : {false, true}) {
      const OdDbRayPtr ray = rayAlongEnd(*spline, atEnd);
      if (!ray.isNull())
        ray->intersectWith(ellipse, OdDb::kOnBothOperands, meeting);
      if (!meeting.isEmpty())
        break;
    }
  }
  // The ellipse's own offset: positive outwards.
  double ellipseOffset = radius;
  if (!meeting.isEmpty()) {
    OdGeVector3d ellipsePlane;
    double ellipseSide = 1.0;
    const int status = getCurveOffsetInfor(ellipse, pick2, pick1, ellipsePlane, ellipseSide);
    if (status != kSplineFilletNormal)
      return status;
    // The side sign runs opposite to the ellipse's offset direction, hence the minus: radius 2
    // with side 1 gives -2, inwards, and with side -1 gives 2, outwards.
    ellipseOffset = -radius * ellipseSide;
  } else if (isPntInsideEllipse(ellipse, pick1)) {
    // Apart, the fillet lies on the spline's side of the ellipse.
    ellipseOffset = -radius;
  }
  OdGeVector3d splinePlane;
  double splineSide = 1.0;
  const int status = getCurveOffsetInfor(spline, pick1, pick2, splinePlane, splineSide);
  if (status != kSplineFilletNormal)
    return status;
  OdRxObjectPtrArray ellipseOffsets;
  if (ellipse->getOffsetCurves(ellipseOffset, ellipseOffsets) != eOk)
    return kSplineFilletError;
  // These offsets come as raw pointers that must be freed here, whereas the ellipse's offsets are
  // held by smart pointers.
  OwnedDbCurves splineOffsets;
  if (getOffsetCurvesGivenPlaneNormal(spline, splinePlane, radius * splineSide, splineOffsets.items,
                                      OdGeContext::gTol) != eOk)
    return kSplineFilletError;
  // Crossings are sought in projection onto the plane of the ellipse, so offsets that do not lie
  // exactly in one plane can still give a centre.
  const OdGePlane projection(ellipse->center(), ellipse->normal());
  // Measured from the pick on the ellipse, while the circle and spline versions measure from
  // pick1.
  NearestPoint nearest{pick2};
  for (void* item : splineOffsets.items) {
    const auto* splineOffset = static_cast<const OdDbCurve*>(item);
    for (const OdRxObjectPtr& other : ellipseOffsets) {
      const OdDbCurvePtr ellipseOffsetCurve = OdDbCurve::cast(other);
      if (ellipseOffsetCurve.isNull())
        continue;
      OdGePoint3dArray points;
      splineOffset->intersectWith(ellipseOffsetCurve.get(), OdDb::kExtendBoth, projection, points);
      for (const OdGePoint3d& point : points) nearest.offer(point, centre);
    }
  }
  if (!nearest.found)
    return kSplineFilletRejected;
  return getTangencyPoint(spline, ellipse, centre, radius, t1, dir1, t2, dir2);
}

int spline_ellipse_fillet(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbEllipse* ellipse,
                          const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                          OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!spline || !ellipse)
    return kSplineFilletError;
  OdDbEllipse* rawHalf = nullptr;
  OdDbSpline* rawSpan = nullptr;
  // Both cuts are made and handed to owners before either result is tested, so if one fails the
  // other is still freed. Unlike the circle version, a failed cut ends the search without trying
  // the whole curves.
  const bool halved = getSubEllipse(ellipse, pick2, rawHalf) == eOk;
  const bool cut = getSubSpline(spline, pick1, rawSpan) == eOk;
  const std::unique_ptr<OdDbEllipse> half(rawHalf);
  const std::unique_ptr<OdDbSpline> span(rawSpan);
  if (!halved || !cut)
    return kSplineFilletError;
  // From the narrowest pair to the widest: both pieces, then one whole curve with the other's
  // piece, then both whole. The first attempt that succeeds wins, so a fillet near the picks goes
  // before one elsewhere.
  const struct {
    const OdDbSpline* spline;
    const OdDbEllipse* ellipse;
  } attempts[] = {{span.get(), half.get()}, {spline, half.get()}, {span.get(), ellipse}, {spline, ellipse}};
  // If no attempt succeeds, the status of the last one, with both whole curves, is returned. A
  // failed attempt may already have written the centre, so the outputs count only with the success
  // status.
  int status = kSplineFilletRejected;
  for (const auto& attempt : attempts) {
    status = spline_ellipse_filletEx(attempt.spline, pick1, attempt.ellipse, pick2, radius, centre, t1, dir1, t2, dir2);
    if (status == kSplineFilletNormal)
      break;
  }
  return status;
}

// Both splines are offset by the radius, each to its own side, and every pair of offset curves is
// intersected. The crossing nearest pick1 becomes the centre.
int spline_spline_filletEx(const OdDbSpline* s1, const OdGePoint3d& pick1, const OdDbSpline* s2,
                           const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                           OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!s1 || !s2)
    return kSplineFilletError;
  OdGeVector3d plane1, plane2;
  double side1 = 1.0, side2 = 1.0;
  int status = getCurveOffsetInfor(s1, pick1, pick2, plane1, side1);
  if (status != kSplineFilletNormal)
    return status;
  OwnedDbCurves offsets1, offsets2;
  if (getOffsetCurvesGivenPlaneNormal(s1, plane1, radius * side1, offsets1.items, OdGeContext::gTol) != eOk)
    return kSplineFilletError;
  // The picks change places, so that each spline's side is worked out from its own pick first and
  // the other spline's pick second. If this fails, the first set of offsets is already allocated
  // and is freed by its owner.
  status = getCurveOffsetInfor(s2, pick2, pick1, plane2, side2);
  if (status != kSplineFilletNormal)
    return status;
  if (getOffsetCurvesGivenPlaneNormal(s2, plane2, radius * side2, offsets2.items, OdGeContext::gTol) != eOk)
    return kSplineFilletError;
  NearestPoint nearest{pick1};
  for (void* first : offsets1.items) {
    for (void* second : offsets2.items) {
      OdGePoint3dArray points;
      static_cast<const OdDbCurve*>(first)->intersectWith(static_cast<const OdDbCurve*>(second), OdDb::kExtendBoth,
                                                          points);
      for (const OdGePoint3d& point : points) nearest.offer(point, centre);
    }
  }
  if (!nearest.found)
    return kSplineFilletRejected;
  return getTangencyPoint(s1, s2, centre, radius, t1, dir1, t2, dir2);
}

int spline_spline_fillet(const OdDbSpline* s1, const OdGePoint3d& pick1, const OdDbSpline* s2,
                         const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre, OdGePoint3d& t1,
                         OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  if (!s1 || !s2)
    return kSplineFilletError;
  OdGePoint3dArray meeting;
  // As in the circle version, only whether the splines meet matters, not where.
  intersectWithExtension(s1, s2, OdDb::kExtendBoth, meeting);
  OdGePoint3d first = pick1, second = pick2;
  if (meeting.isEmpty()) {
    // Apart even extended: each pick moves to where its spline comes
    // nearest the other pick as given.
    s1->getClosestPointTo(pick2, first);
    s2->getClosestPointTo(pick1, second);
  }
  OdDbSpline* rawSpan1 = nullptr;
  OdDbSpline* rawSpan2 = nullptr;
  // Both cuts must succeed, and both results are owned before the test, as in the ellipse version.
  const bool cut1 = getSubSpline(s1, first, rawSpan1) == eOk;
  const bool cut2 = getSubSpline(s2, second, rawSpan2) == eOk;
  const std::unique_ptr<OdDbSpline> span1(rawSpan1), span2(rawSpan2);
  if (!cut1 || !cut2)
    return kSplineFilletError;
  const OdDbSpline* attempts[4][2] = {
      {span1.get(), span2.get()}, {span1.get(), s2}, {s1, span2.get()}, {s1, s2}};
  int status = kSplineFilletRejected;
  for (const auto& attempt : attempts) {
    // Runs with the picks as moved above, for the whole splines as well as for the pieces.
    status = spline_spline_filletEx(attempt[0], first, attempt[1], second, radius, centre, t1, dir1, t2, dir2);
    if (status == kSplineFilletNormal)
      break;
  }
  return status;
}

}  // namespace jwutads
