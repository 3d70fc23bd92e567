/*
 * Finds where a circle of known centre and radius touches curves and which way it runs there,
 * picks one of several intersection points, and gives the plane and side for an offset. The
 * database forms of the point choosers convert their curves and hand over to the geometry forms,
 * while single-curve tangency is worked out separately for each kind. The two-curve calls find a
 * point on each curve first and derive the directions from both, so a failure on either curve ends
 * the call before any direction is set. No state is kept between calls, and outputs count only
 * when the status is 5100.
 */
#include <kitbase/geometry/CurveTangency.h>

#include <kitbase/utils/CurveConversion.h>
#include <kitbase/utils/CurveQueries.h>

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/GeAngle.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeCurveCurveInt3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GePlane.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kNormal = 5100;
constexpr int kError = -5001;
constexpr int kRejected = -5003;

// How far from square a radius may meet the curve's tangent and still touch.
constexpr double kTangencyWindow = 0.05235987755982988;
constexpr double kThreeHalfPi = 4.71238898038469;

bool isCircleOrArc(const OdDbCurve* curve) {
  return curve && (curve->isKindOf(OdDbCircle::desc()) || curve->isKindOf(OdDbArc::desc()));
}

bool nearlySquare(const OdGeVector3d& a, const OdGeVector3d& b) {
  // The window is pi / 60, or three degrees: an angle of 88 degrees passes and one of 86 does not.
  return std::fabs(a.angleTo(b) - kHalfPi) < kTangencyWindow;
}

// Two parameters of an angle-like curve either side of its seam are
// brought together, so that their middle lies between them.
void unwrapAcrossSeam(double& t0, double& t1) {
  // For 0.1 and 6.2 the second becomes -0.083 and the middle 0.008, where the plain average, 3.15,
  // would lie on the far side of the curve. A parameter can come out negative, and so can the
  // middle that callers evaluate. Pairs outside these two quarters are left as they are.
  const auto inFirstQuarter = [](double t) { return t > 0.0 && t < kHalfPi; };
  const auto inLastQuarter = [](double t) { return t > kThreeHalfPi && t < kTwoPi; };
  if (inFirstQuarter(t0) && inLastQuarter(t1))
    t1 -= kTwoPi;
  else if (inFirstQuarter(t1) && inLastQuarter(t0))
    t0 -= kTwoPi;
}

// The curve's tangent at a point on it; a zero vector when it has none.
OdGeVector3d tangentAt(const OdGeCurve3d* curve, const OdGePoint3d& point) {
  OdGeVector3dArray derivatives;
  curve->evalPoint(curve->paramOf(point), 1, derivatives);
  return derivatives.isEmpty() ? OdGeVector3d() : derivatives[0];
}

OdGeVector3d tangentAt(const OdDbCurve* curve, const OdGePoint3d& point) {
  // A failed lookup becomes a zero vector, as in the geometry form, so circleNormal can treat both
  // kinds of curve alike.
  OdGeVector3d tangent;
  return curve->getFirstDeriv(point, tangent) == eOk ? tangent : OdGeVector3d();
}

// The normal of the circle about centre through t1 and t2. Points on
// opposite sides of it (between parallel lines) span no plane: there the
// circle's plane holds the radius and the curve's tangent at the point.
template <class Curve>
OdGeVector3d circleNormal(const Curve* c1, const Curve* c2, const OdGePoint3d& centre, const OdGePoint3d& t1,
                          const OdGePoint3d& t2) {
  constexpr double kOpposite = 1e-9;
  const OdGeVector3d a = (t1 - centre).normal();
  const OdGeVector3d b = (t2 - centre).normal();
  // The length is the sine of the angle between the radii, so it vanishes for equal as well as for
  // opposite directions. With lines along X at y = 1 and y = -1 and the centre at the origin, the
  // radii give nothing, and (0,1) x (1,0) gives -Z.
  OdGeVector3d n = a.crossProduct(b);
  if (n.length() < kOpposite) n = a.crossProduct(tangentAt(c1, t1).normal());
  // Reached when the first curve has no tangent at its point or one along the radius.
  if (n.length() < kOpposite) n = b.crossProduct(tangentAt(c2, t2).normal());
  return n.normal();
}

// The directions of the circle about centre at t1 and t2, run from t1
// towards t2.
template <class Curve>
void circleDirections(const Curve* c1, const Curve* c2, const OdGePoint3d& centre, const OdGePoint3d& t1,
                      const OdGePoint3d& t2, OdGeVector3d& dir1, OdGeVector3d& dir2) {
  const OdGeVector3d n = circleNormal(c1, c2, centre, t1, t2);
  // With the normal from radius 1 x radius 2 the circle runs the shorter way: for radii (1,0) and
  // (0,1) the directions are (0,1) and (-1,0). For opposite points both ways are half a turn, and
  // a normal taken from c1's tangent makes dir1 follow that tangent.
  dir1 = n.crossProduct(t1 - centre).normal();
  dir2 = n.crossProduct(t2 - centre).normal();
}

}  // namespace

namespace jwutads {

int find_circle_circle_IntPnt(const OdGeCircArc3d* a1, const OdGePoint3d& pick1, const OdGeCircArc3d* a2,
                              const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points, OdGePoint3d& out) {
  if (!a1 || !a2 || points.isEmpty())
    return kError;
  const bool pick2InsideFirst = a1->isInside(pick2);
  const bool pick1InsideSecond = a2->isInside(pick1);
  // Both comparisons are strict, so equal radii stay with circle 1. For radii 5 and 2, picks
  // inside each other's circles choose circle 2, and picks outside choose circle 1.
  bool useSecond = false;
  if (pick2InsideFirst && pick1InsideSecond)
    useSecond = a1->radius() > a2->radius();
  else if (pick2InsideFirst)
    useSecond = false;
  else if (pick1InsideSecond)
    useSecond = true;
  else
    useSecond = a2->radius() > a1->radius();
  return useSecond ? findColsestPnt(a2, points, pick2, out) : findColsestPnt(a1, points, pick1, out);
}

int find_circle_circle_IntPnt(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2,
                              const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points, OdGePoint3d& out) {
  if (!c1 || !c2)
    return kError;
  // Checked before the conversion, so that a wrong kind of curve is told apart from a failed
  // conversion.
  if (!isCircleOrArc(c1) || !isCircleOrArc(c2))
    return kRejected;
  OdGeCurve3d* raw1 = nullptr;
  OdGeCurve3d* raw2 = nullptr;
  // Both conversions run before either result is tested, so both pointers have an owner before the
  // first return that could follow.
  const bool converted1 = kvDbCurve2kvGeCurveForTTR(c1, raw1);
  const bool converted2 = kvDbCurve2kvGeCurveForTTR(c2, raw2);
  const std::unique_ptr<OdGeCurve3d> circle1(raw1), circle2(raw2);
  // The kinds are tested again on the converted curves because the static_casts below depend on
  // them.
  if (!converted1 || !converted2 || !circle1->isKindOf(OdGe::kCircArc3d) || !circle2->isKindOf(OdGe::kCircArc3d))
    return kError;
  return find_circle_circle_IntPnt(static_cast<const OdGeCircArc3d*>(circle1.get()), pick1,
                                   static_cast<const OdGeCircArc3d*>(circle2.get()), pick2, points, out);
}

namespace {

void offsetPlaneAndSide(const OdGePoint3d& onCurve, const OdGeVector3d& d, const OdGePoint3d& other,
                        OdGeVector3d& normal, double& side) {
  // Seen from other, the points one derivative before and after onCurve span the plane, and a x b
  // points along d x (other - onCurve). So other has to lie off the tangent line: on it the two
  // directions are parallel and span nothing.
  const OdGeVector3d a = ((onCurve - d) - other).normal();
  const OdGeVector3d b = ((onCurve + d) - other).normal();
  normal = a.crossProduct(b).normal();
  // For onCurve at the origin, d = (1,0,0) and other = (0,2,0), the normal is +Z, d x normal is -Y
  // and side becomes -1; side * (d x normal) is then +Y, towards other.
  side = d.crossProduct(normal).normal().dotProduct((other - onCurve).normal()) >= 0.0 ? 1.0 : -1.0;
}

}  // namespace

int getCurveOffsetInfor(const OdDbCurve* curve, const OdGePoint3d& onCurve, const OdGePoint3d& other,
                        OdGeVector3d& normal, double& side) {
  if (!curve)
    return kError;
  OdGeVector3d d;
  if (curve->getFirstDeriv(onCurve, d) != eOk)
    return kError;
  offsetPlaneAndSide(onCurve, d, other, normal, side);
  return kNormal;
}

int getCurveOffsetInfor(const OdGeCurve3d* curve, const OdGePoint3d& onCurve, const OdGePoint3d& other,
                        OdGeVector3d& normal, double& side) {
  if (!curve)
    return kError;
  OdGeVector3dArray derivatives;
  curve->evalPoint(curve->paramOf(onCurve), 1, derivatives);
  offsetPlaneAndSide(onCurve, derivatives.isEmpty() ? OdGeVector3d() : derivatives[0], other, normal, side);
  return kNormal;
}

int getTangencyPoint(const OdGeCurve3d* curve, const OdGePoint3d& centre, double radius, OdGePoint3d& out) {
  if (!curve)
    return kError;
  const OdGePoint3d nearest = curve->closestPointTo(centre);
  // Written before any test, so after a rejection out still holds the nearest point and not a
  // tangency.
  out = nearest;
  OdGeVector3dArray derivatives;
  curve->evalPoint(curve->paramOf(nearest), 1, derivatives);
  if (derivatives.isEmpty())
    return kRejected;
  const OdGeVector3d tangent = derivatives[0];
  const OdGeVector3d radial = nearest - centre;
  const OdGeVector3d normal = tangent.crossProduct(radial);
  // The centre on the curve, or a radius along it: no circle plane.
  if (normal.isZeroLength())
    return kRejected;
  OdGeCircArc3d circle(centre, normal, radius);
  // The usual case: the nearest point is already the touching point if the radius meets the curve
  // squarely and the circle passes within 0.001 of it. An open curve can fail this at an end,
  // where the radius may arrive at a slant.
  if (nearlySquare(tangent, radial) && circle.closestPointTo(nearest).isEqualTo(nearest, OdGeTol(0.001)))
    return kNormal;

  OdGeCurveCurveInt3d meeting(*curve, circle, normal);
  if (meeting.numIntPoints() == 0) {
    circle.setRadius(1.02 * radius);
    meeting.set(*curve, circle, normal);
  }
  if (meeting.numIntPoints() == 1) {
    out = meeting.intPoint(0);
    return kNormal;
  }
  if (meeting.numIntPoints() == 2) {
    double t0 = 0.0, t1 = 0.0, unused = 0.0;
    // The curve was given to the intersector first, so the first parameter of each pair is the one
    // on it; the circle's is not needed.
    meeting.getIntParams(0, t0, unused);
    meeting.getIntParams(1, t1, unused);
    // Has to come before the averaging, or two meetings either side of the seam would give a point
    // half a turn away.
    unwrapAcrossSeam(t0, t1);
    out = curve->evalPoint((t0 + t1) / 2.0);
    return kNormal;
  }
  return kRejected;
}

int getTangencyPoint(const OdDbCurve* curve, const OdGePoint3d& centre, double radius, OdGePoint3d& out) {
  if (!curve)
    return kError;
  OdGePoint3d start, end;
  if (!getCurvePoints(curve, start, end))
    return kError;
  // The circle's plane is taken through the centre and the curve's two end points, and every
  // projection and intersection below uses its normal.
  OdGeVector3d normal = (start - centre).normal().crossProduct((end - centre).normal());
  // A centre in line with the two points (on a closed curve's diameter
  // through its start) spans no plane with them: a planar curve's own
  // plane is the plane of its tangent circles.
  OdGePlane curvePlane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // A curve whose plane is not reported as planar keeps the zero normal and ends in the error
  // below.
  if (normal.isZeroLength() && curve->getPlane(curvePlane, planarity) == eOk && planarity == OdDb::kPlanar)
    normal = curvePlane.normal();
  if (normal.isZeroLength())
    return kError;
  OdGePoint3d nearest;
  // The false keeps the search on the curve itself, without its extension, whereas the
  // intersection further down does extend it.
  if (curve->getClosestPointTo(centre, normal, nearest, false) != eOk)
    return kError;
  out = nearest;
  double param = 0.0;
  OdGeVector3d tangent;
  if (curve->getParamAtPoint(nearest, param) != eOk || curve->getFirstDeriv(param, tangent) != eOk)
    return kError;

  OdDbCircle circle(centre, normal.normal(), radius);
  OdGePoint3d onCircle;
  // The early way out, as in the geometry form: square within three degrees and on the circle
  // within 0.001.
  if (nearlySquare(tangent, nearest - centre) && circle.getClosestPointTo(nearest, normal, onCircle, false) == eOk &&
      onCircle.isEqualTo(nearest, OdGeTol(0.001)))
    return kNormal;

  const OdGePlane plane(centre, normal);
  OdGePoint3dArray points;
  // Both curves are extended and met as projected on the plane, so a touching point may lie beyond
  // the ends of the curve.
  circle.intersectWith(curve, OdDb::kExtendBoth, plane, points);
  if (points.isEmpty()) {
    // The growth is much smaller than in the geometry form: a radius of 10 becomes 10.001, enough
    // to bridge a miss by rounding.
    circle.setRadius(1.0001 * radius);
    circle.intersectWith(curve, OdDb::kExtendBoth, plane, points);
  }
  if (points.isEmpty())
    return kRejected;
  if (points.size() == 1) {
    out = points[0];
    return kNormal;
  }
  // Of several meetings the first one square to its radius wins, in the order intersectWith gave
  // them; a point without a derivative is passed over.
  for (const OdGePoint3d& point : points) {
    out = point;
    OdGeVector3d derivative;
    if (curve->getFirstDeriv(point, derivative) == eOk && nearlySquare(derivative, point - centre))
      return kNormal;
  }
  // With no square meeting left, a touch that came out as two near crossings is looked for among
  // neighbours in the list. A point whose parameter cannot be found ends the search with a
  // rejection.
  for (unsigned i = 1; i < points.size(); ++i) {
    double before = 0.0, here = 0.0;
    if (curve->getParamAtPoint(points[i - 1], before) != eOk || curve->getParamAtPoint(points[i], here) != eOk)
      return kRejected;
    unwrapAcrossSeam(before, here);
    OdGePoint3d middle;
    // The three-degree constant serves here as a parameter distance. Parameters 0.02 and 6.27
    // become 0.02 and -0.013 after unwrapping, 0.033 apart, so their middle at 0.003 is taken.
    if (std::fabs(before - here) <= kTangencyWindow && curve->getPointAtParam((before + here) / 2.0, middle) == eOk) {
      out = middle;
      return kNormal;
    }
  }
  return kRejected;
}

// Both tangency points of one circle, and its directions at them, for
// curves of either kind.
template <class Curve>
int tangencyPointPair(const Curve* c1, const Curve* c2, const OdGePoint3d& centre, double radius, OdGePoint3d& t1,
                      OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  int status = getTangencyPoint(c1, centre, radius, t1);
  if (status != kNormal)
    return status;
  status = getTangencyPoint(c2, centre, radius, t2);
  if (status != kNormal)
    return status;
  // Needs both points, since the two radii together fix the plane and the sense in which the
  // circle runs.
  circleDirections(c1, c2, centre, t1, t2, dir1, dir2);
  return kNormal;
}

int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2, const OdGePoint3d& centre, double radius,
                     OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  return tangencyPointPair(c1, c2, centre, radius, t1, dir1, t2, dir2);
}

int getTangencyPoint(const OdDbCurve* c1, const OdDbCurve* c2, const OdGePoint3d& centre, double radius,
                     OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2) {
  return tangencyPointPair(c1, c2, centre, radius, t1, dir1, t2, dir2);
}

int find_ellipse_circle_IntPnt(const OdGeEllipArc3d* e, const OdGePoint3d& pick1, const OdGeCircArc3d* c,
                               const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points, OdGePoint3d& out) {
  if (!e || !c || points.isEmpty())
    return kError;
  // The ellipse is used in this one case only: with each pick inside the other curve, or neither,
  // the choice falls on the circle.
  if (e->isInside(pick2) && !c->isInside(pick1))
    return findColsestPnt(e, points, pick1, out);
  return findColsestPnt(c, points, pick2, out);
}

int find_ellipse_circle_IntPnt(const OdDbEllipse* e, const OdGePoint3d& pick1, const OdDbCurve* c,
                               const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points, OdGePoint3d& out) {
  if (!e || !c)
    return kError;
  // Only the second curve needs the test, as the first is an ellipse by its type.
  if (!isCircleOrArc(c))
    return kRejected;
  OdGeCurve3d* raw1 = nullptr;
  OdGeCurve3d* raw2 = nullptr;
  const bool converted1 = kvDbCurve2kvGeCurveForTTR(e, raw1);
  const bool converted2 = kvDbCurve2kvGeCurveForTTR(c, raw2);
  const std::unique_ptr<OdGeCurve3d> ellipse(raw1), circle(raw2);
  if (!converted1 || !converted2 || !ellipse->isKindOf(OdGe::kEllipArc3d) || !circle->isKindOf(OdGe::kCircArc3d))
    return kError;
  return find_ellipse_circle_IntPnt(static_cast<const OdGeEllipArc3d*>(ellipse.get()), pick1,
                                    static_cast<const OdGeCircArc3d*>(circle.get()), pick2, points, out);
}

int find_ellipse_ellipse_IntPnt(const OdGeEllipArc3d* e1, const OdGePoint3d& pick1, const OdGeEllipArc3d* e2,
                                const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points, OdGePoint3d& out) {
  if (!e1 || !e2 || points.isEmpty())
    return kError;
  // Ellipse 1 is the default, also when each pick lies inside the other ellipse or neither does;
  // swapping the arguments can therefore change the answer.
  if (e2->isInside(pick1) && !e1->isInside(pick2))
    return findColsestPnt(e2, points, pick2, out);
  return findColsestPnt(e1, points, pick1, out);
}

int find_ellipse_ellipse_IntPnt(const OdDbEllipse* e1, const OdGePoint3d& pick1, const OdDbEllipse* e2,
                                const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points, OdGePoint3d& out) {
  if (!e1 || !e2)
    return kError;
  OdGeCurve3d* raw1 = nullptr;
  OdGeCurve3d* raw2 = nullptr;
  const bool converted1 = kvDbCurve2kvGeCurveForTTR(e1, raw1);
  const bool converted2 = kvDbCurve2kvGeCurveForTTR(e2, raw2);
  const std::unique_ptr<OdGeCurve3d> first(raw1), second(raw2);
  if (!converted1 || !converted2 || !first->isKindOf(OdGe::kEllipArc3d) || !second->isKindOf(OdGe::kEllipArc3d))
    return kError;
  return find_ellipse_ellipse_IntPnt(static_cast<const OdGeEllipArc3d*>(first.get()), pick1,
                                     static_cast<const OdGeEllipArc3d*>(second.get()), pick2, points, out);
}

int getTangencyPointForEllipse(const OdGeEllipArc3d* ellipse, const OdGePoint3d& pick, const OdGePoint3d& centre,
                               double radius, OdGePoint3d& out) {
  if (!ellipse)
    return kError;
  // From outside, the nearest point is taken as it is: neither the radius nor the pick has a say
  // in it.
  if (!ellipse->isInside(centre)) {
    out = ellipse->closestPointTo(centre);
    return kNormal;
  }
  // Lies in the ellipse's plane through its normal, so the centre is expected to be in that plane.
  const OdGeCircArc3d circle(centre, ellipse->normal(), ellipse->majorAxis(), radius, 0.0, kTwoPi);
  const OdGeTol near(0.1, 0.1);
  bool found = false;
  double best = 9.223372036854776e18;
  // From inside, a circle can touch in several places and one nearest-point search would give only
  // one, so each quarter is searched alone. With half-axes 10 and 5 and a circle of radius 5 about
  // the middle, (0,5) and (0,-5) both touch, and a pick at (1,-6) selects (0,-5).
  for (int quarter = 0; quarter < 4; ++quarter) {
    OdGeEllipArc3d part(*ellipse);
    // Replaces the angles of the copy, so the limits of an arc do not restrict the search.
    part.setAngles(quarter * kHalfPi, (quarter + 1) * kHalfPi);
    const OdGePoint3d onEllipse = part.closestPointTo(centre);
    const OdGePoint3d onCircle = circle.closestPointTo(onEllipse);
    if (!onEllipse.isEqualTo(onCircle, near) && onEllipse.distanceTo(onCircle) >= 0.1)
      continue;
    const double distance = onEllipse.distanceTo(pick);
    // Neighbouring quarters share an end on an axis and may offer the same point; the strict
    // comparison keeps the first.
    if (distance < best) {
      best = distance;
      out = onEllipse;
      found = true;
    }
  }
  return found ? kNormal : kRejected;
}

int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2, const OdArray<OdGePoint3d>& picks,
                     const OdGePoint3d& centre, double radius, OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2,
                     OdGeVector3d& dir2) {
  if (!c1 || !c2 || picks.size() < 2)
    return kError;
  // The kind is looked up for each curve at run time, so an ellipse can be paired with a line or
  // circle. The pick matters only for an ellipse that holds the centre; other curves go through
  // the general search.
  const auto touch = [&](const OdGeCurve3d* curve, const OdGePoint3d& pick, OdGePoint3d& out) {
    if (curve->isKindOf(OdGe::kEllipArc3d))
      return getTangencyPointForEllipse(static_cast<const OdGeEllipArc3d*>(curve), pick, centre, radius, out);
    return getTangencyPoint(curve, centre, radius, out);
  };
  int status = touch(c1, picks[0], t1);
  if (status != kNormal)
    return status;
  status = touch(c2, picks[1], t2);
  if (status != kNormal)
    return status;
  circleDirections(c1, c2, centre, t1, t2, dir1, dir2);
  return kNormal;
}

}  // namespace jwutads
