// Offsets of NURBS curves and elliptical arcs within a plane, and database
// ellipses offset as splines.
#include <kitbase/geometry/CurveTangency.h>

#include <kitbase/utils/CurveConversion.h>

#include <drawing/DbEllipse.h>
#include <drawing/DbSpline.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeKnotVector.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GePlane.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Sample parameters across the interval for a chordal deviation of at most
// approximation on a curve bending no tighter than radius.
int offsetSampleCount(double span, double approximation, double radius) {
  // A chord across angle a of an arc of radius r stands off it by about r * a * a / 8, so the
  // widest allowed step is sqrt(8 * approximation / r), the same as the form here. With 0.01 and
  // radius 2 the step is 0.2, and a full turn of 6.28 takes 32 samples. The std::max calls keep a
  // zero radius or step out of the divisions.
  const double step = 2.0 * std::sqrt(2.0 * approximation / std::max(radius, 1e-9));
  const double wanted = std::ceil(span / std::max(step, 1e-6));
  // Clamped while still a double, so a huge quotient is cut to 4096 before the cast to int could
  // overflow.
  return static_cast<int>(std::clamp(wanted, 16.0, 4096.0));
}

// The curve's points at the samples, each moved by distance along
// side(n x D(t)), and the first derivatives at the ends.
struct OffsetSamples {
  // May hold fewer than count + 1 points, since samples without a derivative are left out; the
  // tangents belong to the first and last points kept.
  OdGePoint3dArray points;
  OdGeVector3d startTangent, endTangent;
};

OffsetSamples sampleOffset(const OdGeCurve3d& curve, double from, double to, int count, const OdGeVector3d& normal,
                           double shift) {
  OffsetSamples samples;
  for (int i = 0; i <= count; ++i) {
    OdGeVector3dArray derivatives;
    const OdGePoint3d point = curve.evalPoint(from + (to - from) * i / count, 1, derivatives);
    if (derivatives.isEmpty())
      continue;
    // The cross product points left of the tangent when the normal faces the viewer: tangent +X
    // and normal +Z give +Y. It is brought to unit length so that the move does not depend on the
    // parameter speed; a negative shift goes right.
    samples.points.append(point + normal.crossProduct(derivatives[0]).normal() * shift);
    if (samples.points.size() == 1)
      samples.startTangent = derivatives[0];
    samples.endTangent = derivatives[0];
  }
  return samples;
}

// Of the curve's control polygon: its largest extent, for a sampling scale.
double controlSpan(const OdGeNurbCurve3d& curve) {
  // With no control points the box stays invalid and the answer is 0, which offsetSampleCount
  // raises to its smallest radius.
  OdGeExtents3d box;
  for (int i = 0; i < curve.numControlPoints(); ++i) box.addPoint(curve.controlPointAt(i));
  return box.isValidExtents() ? (box.maxPoint() - box.minPoint()).length() : 0.0;
}

}  // namespace

namespace jwutads {

// A curve that collapses to something other than a line gives eOk with nothing appended, so a
// caller must look at out as well as at the status.
OdResult getTrimmedOffset(const OdGeNurbCurve3d* curve, const OdGeVector3d& normal, double distance,
                          OdArray<void*>& out, const OdGeTol& tol) {
  if (!curve)
    return eInvalidInput;
  OdGe::EntityId degenerate = OdGe::kEntity2d;
  if (curve->isDegenerate(degenerate, tol)) {
    if (degenerate != OdGe::kLineSeg3d)
      return eOk;
    OdGeInterval interval;
    curve->getInterval(interval);
    const OdGePoint3d start = curve->evalPoint(interval.lowerBound());
    const OdGePoint3d end = curve->evalPoint(interval.upperBound());
    // Keeps the sign rule of the sampled branch: from (0,0) to (4,0) with normal +Z and distance
    // 1, side is (0,1) and the line moves to y = -1.
    const OdGeVector3d side = normal.crossProduct(end - start).normal();
    OdGePoint3dArray points;
    points.append(start - side * distance);
    points.append(end - side * distance);
    out.append(new OdGeNurbCurve3d(points, end - start, end - start));
    return eOk;
  }
  OdGePlane plane;
  // Parallel includes opposite, so the side is taken from the caller's normal and not from the
  // plane's, which may point the other way.
  if (!curve->isPlanar(plane, tol) || !plane.normal().isParallelTo(normal, tol))
    return eInvalidAxis;
  OdGeInterval interval;
  curve->getInterval(interval);
  const double approximation = std::max(1e-6, tol.equalPoint());
  // The span handed on is 1, not the parameter range, so the count hangs on size: a scale of 100
  // with 1e-6 asks for 3536 samples. Curves with many control points get at least 16 for each, up
  // to the cap of 4096 in the call.
  const double scale = controlSpan(*curve);
  // A chord of the control polygon's size bends at most that much.
  const int count = std::max(offsetSampleCount(1.0, approximation, scale) , 16 * curve->numControlPoints());
  // The negated distance turns sampleOffset's left into right for a positive distance.
  const OffsetSamples samples =
      sampleOffset(*curve, interval.lowerBound(), interval.upperBound(), std::min(count, 4096), normal, -distance);
  if (samples.points.size() <= 2)
    return eInvalidInput;
  out.append(new OdGeNurbCurve3d(samples.points, samples.startTangent, samples.endTangent));
  return eOk;
}

void getTrimmedOffset(const OdGeEllipArc3d* ellipse, double distance, const OdGeVector3d& normal,
                      OdArray<void*>& out, const OdGeTol& tol) {
  if (!ellipse || !ellipse->normal().isParallelTo(normal, tol))
    return;
  const double eps = std::max(1e-6, tol.equalPoint());
  // With eps 1e-6, major radius 8 and minor radius 4 this gives about 0.0091. The tightest radius
  // is then 2, the step 0.191, and a whole ellipse takes 33 steps, raised to 264 samples by the
  // factor of eight.
  const double approximation = std::pow(eps, 0.34) * std::sqrt(8.0 / ellipse->majorRadius());
  OdGeInterval interval;
  ellipse->getInterval(interval);
  // The tightest bend of an ellipse: minor squared over major.
  const double tightest = ellipse->minorRadius() * ellipse->minorRadius() / ellipse->majorRadius();
  // The approximation bounds the chords; the fit between the samples is
  // cubic, so eight times as many keep the offset within drawing precision.
  const int count = std::min(8 * offsetSampleCount(interval.length(), approximation, tightest), 4096);
  // The distance goes in with its sign kept, unlike in the NURBS overload. Left is inwards when
  // the normal is the arc's own; the opposite normal also passes the parallel test and swaps the
  // sides.
  const OffsetSamples samples =
      sampleOffset(*ellipse, interval.lowerBound(), interval.upperBound(), count, normal, distance);
  if (samples.points.size() < 2)
    return;
  out.append(new OdGeNurbCurve3d(samples.points, samples.startTangent, samples.endTangent, true, true, tol));
}

OdResult getOffsetCurvesGivenPlaneNormal(const OdDbEllipse* ellipse, const OdGeVector3d& normal, double distance,
                                         OdArray<void*>& out, const OdGeTol& tol) {
  OdGeCurve3d* raw = nullptr;
  if (!ellipse || !AcDbCurve2AcGeCurve(ellipse, raw))
    return eInvalidInput;
  const std::unique_ptr<OdGeCurve3d> shape(raw);
  if (!shape->isKindOf(OdGe::kEllipArc3d))
    return eInvalidInput;
  OdArray<void*> offsets;
  // The sign is flipped to make a positive distance go outwards: on half-axes 5 and 3 a distance
  // of 1 moves (5,0) to (6,0) when the normals agree.
  getTrimmedOffset(static_cast<const OdGeEllipArc3d*>(shape.get()), -distance, normal, offsets, tol);
  if (offsets.isEmpty())
    return eInvalidInput;
  // The array may arrive with curves in it, so success is judged by growth and not by its size.
  const unsigned before = out.size();
  for (void* item : offsets) {
    // The geometry curve is only a source for the spline's data and is freed at the end of each
    // pass.
    std::unique_ptr<OdGeNurbCurve3d> nurbs(static_cast<OdGeNurbCurve3d*>(item));
    int degree = 0;
    bool rational = false, periodic = false;
    OdGeKnotVector knots;
    OdGePoint3dArray controlPoints;
    OdGeDoubleArray weights;
    nurbs->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
    auto* spline = new OdDbSpline;
    // An offset whose data the spline refuses is dropped and the loop goes on; eInvalidOffset
    // comes back only when none was kept.
    if (spline->setNurbsData(degree, rational, periodic, periodic, controlPoints, knots.getArray(),
                             rational ? weights : OdGeDoubleArray()) != eOk) {
      delete spline;
      continue;
    }
    spline->setPropertiesFrom(ellipse);
    out.append(spline);
  }
  return out.size() > before ? eOk : eInvalidOffset;
}

}  // namespace jwutads

namespace jwutads {

OdResult getOffsetCurvesGivenPlaneNormal(const OdDbSpline* spline, const OdGeVector3d& normal, double distance,
                                         OdArray<void*>& out, const OdGeTol& tol) {
  if (!spline)
    return eInvalidInput;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlTol = 0.0, knotTol = 0.0;
  const OdResult status =
      spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol, knotTol);
  if (status != eOk)
    return status;
  const OdGeKnotVector knotVector(knots, 1e-9);
  const OdGeNurbCurve3d curve = rational
                                    ? OdGeNurbCurve3d(degree, knotVector, controlPoints, weights, periodic)
                                    : OdGeNurbCurve3d(degree, knotVector, controlPoints, periodic);
  OdArray<void*> offsets;
  const OdResult made = getTrimmedOffset(&curve, normal, distance, offsets, tol);
  if (made != eOk)
    return made;
  // An empty array beside eOk is how getTrimmedOffset answers for a curve collapsed to something
  // other than a line.
  if (offsets.isEmpty())
    return eInvalidAxis;
  // The result is built from the first offset alone; the others are owned here too and must be
  // freed.
  std::unique_ptr<OdGeNurbCurve3d> offset(static_cast<OdGeNurbCurve3d*>(offsets[0]));
  for (unsigned i = 1; i < offsets.size(); ++i) delete static_cast<OdGeNurbCurve3d*>(offsets[i]);
  // Rebuilt through its own fit points, as a spline drawn through them.
  OdGePoint3dArray fitPoints;
  OdGeTol fitTol;
  bool tangentsExist = false;
  OdGeVector3d startTangent, endTangent;
  if (!offset->getFitData(fitPoints, fitTol, tangentsExist, startTangent, endTangent) || fitPoints.size() <= 2)
    return eInvalidInput;
  auto* result = new OdDbSpline;
  // Degree 3 with a fit tolerance of 0 draws the spline through the points themselves. Until it is
  // appended it belongs to this function, so a failed fit has to delete it.
  const OdResult fitted = result->setFitData(fitPoints, 3, 0.0, startTangent, endTangent);
  if (fitted != eOk) {
    delete result;
    return fitted;
  }
  result->setPropertiesFrom(spline);
  out.append(result);
  return eOk;
}

}  // namespace jwutads
