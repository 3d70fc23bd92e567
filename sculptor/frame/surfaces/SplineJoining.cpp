// Curves as one spline: pieces converted to splines and joined end to end.
#include <sculptor/frame/surfaces/ProfileConversions.h>
#include <sculptor/frame/surfaces/ProfileJoining.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbSpline.h>
#include <drawing/GeNurbCurve3d.h>

#include <memory>

namespace profilejoin {

namespace {

constexpr double kKnotTolerance = 1e-9;

// Reads the spline's NURBS data into a geometry curve. False means the data could not be read or
// the curve refused it, and curve is then not to be used.
bool nurbsOf(const OdDbSpline* spline, OdGeNurbCurve3d& curve) {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlPointTol = 0.0, knotTol = 0.0;
  if (spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTol,
                           knotTol) != eOk)
    return false;
  // An empty weight array tells the geometry curve that it is not rational.
  if (!rational) weights.clear();
  try {
    curve.set(degree, OdGeKnotVector(knots, kKnotTolerance), controlPoints, weights, periodic);
  } catch (const OdError&) {
    return false;
  }
  return true;
}

bool writeNurbs(const OdGeNurbCurve3d& curve, OdDbSpline* spline) {
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knotVector;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray weights;
  curve.getDefinitionData(degree, rational, periodic, knotVector, controlPoints, weights);
  OdGeDoubleArray knots;
  for (int i = 0; i < knotVector.length(); ++i) knots.append(knotVector[i]);
  if (!rational) weights.clear();
  // The curve's definition data carries no closed flag, so it is derived from the end control
  // points: a joined outline that starts and ends at 0,0,0 is written as closed. The empty test
  // comes first because first() needs an element.
  const bool closed = !controlPoints.isEmpty() && controlPoints.first().isEqualTo(controlPoints.last());
  return spline->setNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights) == eOk;
}

}  // namespace

// Gives the caller a spline of its own to change and delete, and leaves piece untouched. Null when
// piece is no curve or does not convert.
OdDbSpline* splineOf(OdDbEntity* piece) {
  if (const OdDbSpline* spline = OdDbSpline::cast(piece).get()) {
    OdRxObjectPtr copy = spline->clone();
    // detach() leaves one reference with the caller; without it the clone would be freed when the
    // smart pointers go.
    return static_cast<OdDbSpline*>(OdDbSpline::cast(copy.get()).detach());
  }
  const OdDbCurve* curve = OdDbCurve::cast(piece).get();
  OdDbSpline* spline = nullptr;
  if (!curve || curve->getSpline(spline) != eOk) {
    delete spline;
    return nullptr;
  }
  return spline;
}

// The join is done on geometry copies and written back last, so a failed read or join leaves
// spline as it was.
bool joinSplines(OdDbSpline* spline, const OdDbSpline* piece) {
  OdGeNurbCurve3d joined, appended;
  if (!nurbsOf(spline, joined) || !nurbsOf(piece, appended)) return false;
  if (!joined.joinWith2(appended, OdGeContext::gTol, true)) return false;
  return writeNurbs(joined, spline);
}

}  // namespace profilejoin

namespace {

using profilejoin::kJoinTolerance;

// Pieces too short to matter are left out of a join.
constexpr double kShortestPieceRange = 1e-6;

void deleteSpline(OdDbSpline*& spline) {
  delete spline;
  spline = nullptr;
}

// Grows one spline piece by piece in array order, turning the pieces so that an end meets a start.
// The first usable piece sets the direction of the result. The caller owns the result; it is null
// when no piece is usable or one fails to convert or join.
OdDbSpline* joinPiecesIntoSpline(const OdRxObjectPtrArray& pieces, int degree) {
  OdDbSpline* result = nullptr;
  for (const OdRxObjectPtr& object : pieces) {
    OdDbEntity* piece = OdDbEntity::cast(object.get()).get();
    const OdDbCurve* curve = OdDbCurve::cast(piece).get();
    double startParam = 0.0, endParam = 0.0;
    if (!curve || curve->getStartParam(startParam) != eOk || curve->getEndParam(endParam) != eOk ||
        endParam - startParam <= kShortestPieceRange)
      continue;
    // Unlike a piece that is too short, one that cannot be converted gives up the whole join,
    // since leaving it out would open a gap.
    OdDbSpline* next = profilejoin::splineOf(piece);
    if (!next) {
      deleteSpline(result);
      return nullptr;
    }
    next->setType(OdDbSpline::kControlPoints);
    // Brings the pieces to a common degree: a straight piece of degree 1 is raised to 2 when it is
    // joined with arcs. A higher degree is kept.
    if (next->degree() < degree) next->elevateDegree(degree);
    if (!result) {
      result = next;
      continue;
    }
    OdGePoint3d resultStart, resultEnd, nextStart, nextEnd;
    result->getStartPoint(resultStart);
    result->getEndPoint(resultEnd);
    next->getStartPoint(nextStart);
    next->getEndPoint(nextEnd);
    bool resultReversed = false;
    // joinSplines appends next to the end of result, so the shared point must be the end of one
    // and the start of the other. With result 0,0 to 10,0 and next 0,0 to 0,5, result is turned to
    // run 10,0 to 0,0 first. When no case applies, both go to the join as they are.
    if (resultStart.isEqualTo(nextStart, kJoinTolerance)) {
      result->reverseCurve();
      resultReversed = true;
    } else if (resultStart.isEqualTo(nextEnd, kJoinTolerance)) {
      result->reverseCurve();
      next->reverseCurve();
      resultReversed = true;
    } else if (resultEnd.isEqualTo(nextEnd, kJoinTolerance)) {
      next->reverseCurve();
    }
    const bool joined = profilejoin::joinSplines(result, next);
    deleteSpline(next);
    if (!joined) {
      deleteSpline(result);
      return nullptr;
    }
    // Turned back, so that the next piece and the caller see the direction of the first piece
    // again.
    if (resultReversed) result->reverseCurve();
  }
  return result;
}

bool hasBulges(const OdDb2dPolyline* polyline) {
  OdDbPolyline copy;
  return copy.convertFrom(const_cast<OdDb2dPolyline*>(polyline), false) == eOk && copy.hasBulges();
}

// The degree the pieces of an exploded curve are joined at; 0 for a curve
// that converts into a spline by itself.
int explodeDegree(const OdDbEntity* curve) {
  // Degree 2 is the lowest that can hold an arc exactly, as a rational curve; straight segments
  // need just 1.
  if (const OdDbPolyline* polyline = OdDbPolyline::cast(curve).get()) return polyline->hasBulges() ? 2 : 1;
  if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(curve).get()) {
    switch (polyline->polyType()) {
      case OdDb::k2dFitCurvePoly: return 2;
      case OdDb::k2dSimplePoly: return hasBulges(polyline) ? 2 : 1;
      default: return 0;
    }
  }
  if (const OdDb3dPolyline* polyline = OdDb3dPolyline::cast(curve).get())
    return polyline->polyType() == OdDb::k3dSimplePoly ? 1 : 0;
  return 0;
}

}  // namespace

OdDbSpline* curveToSpline(OdDbEntity* curve) {
  if (!curve) return nullptr;
  const int degree = explodeDegree(curve);
  if (degree == 0) return profilejoin::splineOf(curve);
  OdRxObjectPtrArray pieces;
  if (curve->explode(pieces) != eOk) return nullptr;
  return joinPiecesIntoSpline(pieces, degree);
}
