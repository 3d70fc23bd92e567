/*
 * Holds a spline entity as a NURBS curve together with the fit points, tangents and tolerance it
 * may have been made from. The curve answers every geometric query; the fit data is a recipe, and
 * changing any part of it runs setFitData again, which computes a new curve. Editing a control
 * point, a weight or the degree goes the other way and drops the fit data, since the curve no
 * longer follows from it. A spline without control points is null, and most queries refuse it. The
 * DWG and DXF methods file both halves, and m_filedByFitPoints remembers a DXF spline that came
 * with fit points alone.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbSpline.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/GePlane.h>

#include "CurveGeometry.h"
#include "dxf/DxfItemReader.h"
#include "dxf/ReadNotes.h"

#include <algorithm>
#include <cmath>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbSpline, OdDbCurve, "SPLINE")

namespace {

// The setters and the DXF reader refuse a higher degree, and dxfOutFields holds a degree without a
// curve to 1 through this limit.
constexpr int kMaxDegree = 11;

// The flags of a SPLINE in drawing files.
struct SplineDxf {
  // Bits that add up in group 70: a closed, rational, planar spline has 1 + 4 + 8 = 13, and a
  // straight one at least 8 + 16 = 24.
  enum Flags : OdInt16 { kClosed = 1, kPeriodic = 2, kRational = 4, kPlanar = 8, kLinear = 16 };
};

// Used to judge planarity: a curve with positive weights stays within the hull of its control
// points, so when they share a plane, it does too.
std::vector<OdGePoint3d> controlPointsOf(const OdGeNurbCurve3d& nurbs) {
  std::vector<OdGePoint3d> points;
  for (int i = 0; i < nurbs.numControlPoints(); ++i)
    points.push_back(nurbs.controlPointAt(i));
  return points;
}

// Knots for count control points of that degree where the file's do not
// fit (writers that leave out the repeated end knots, or all): the file's
// padded with their end values while they rise, else knots evenly spread
// and clamped over the file's range. False when they fitted.
bool fitSplineKnots(OdGeDoubleArray& knots, int count, int degree) {
  // A NURBS curve needs one knot per control point plus degree plus one: 4 points of degree 3 take
  // 8 knots.
  const int wanted = count + degree + 1;
  if (static_cast<int>(knots.length()) == wanted)
    return false;
  // An empty list counts as sorted, so it is ruled out here; first() and last() below are then
  // only taken from a list that has knots.
  const bool rising = std::is_sorted(knots.begin(), knots.end()) && !knots.isEmpty();
  if (rising && static_cast<int>(knots.length()) < wanted) {
    // Front and back take turns, so a list that lost one knot at each end gets both back: for 8
    // wanted, 0 0 0 1 1 1 becomes 0 0 0 0 1 1 1 1. When the shortfall is odd, the front gets the
    // extra knot.
    for (bool front = true; static_cast<int>(knots.length()) < wanted; front = !front) {
      if (front)
        knots.insertAt(0, knots.first());
      else
        knots.append(knots.last());
    }
    return true;
  }
  const double low = rising ? knots.first() : 0.0;
  // A range of no length would put all knots on one value, so it is widened to 1.
  const double high = rising && knots.last() > low ? knots.last() : low + 1.0;
  knots.clear();
  for (int i = 0; i < wanted; ++i) {
    // The clamp repeats each end knot degree + 1 times. With 5 points of degree 3, step runs 0 0 0
    // 0 1 2 2 2 2, which over the range 0 to 1 gives 0 0 0 0 0.5 1 1 1 1. The caller must keep
    // degree below count, or the division by count - degree fails.
    const int step = std::clamp(i - degree, 0, count - degree);
    knots.append(low + (high - low) * step / (count - degree));
  }
  return true;
}

}  // namespace

// Replaces the whole definition by control points and forgets any fit data. The new curve is built
// in a local first, so input that is refused leaves the spline as it was.
OdResult OdDbSpline::setNurbsData(int degree, bool rational, bool closed, bool periodic,
                                  const OdGePoint3dArray& controlPoints, const OdGeDoubleArray& knots,
                                  const OdGeDoubleArray& weights, double controlPtTol, double knotTol) {
  if (degree < 1 || degree > kMaxDegree || (rational && weights.length() != controlPoints.length()))
    return eInvalidInput;
  OdGeNurbCurve3d nurbs;
  try {
    // Weights are passed on only for a rational curve; an empty array stands for a curve without
    // weights, whatever the caller put in the argument.
    nurbs.set(degree, OdGeKnotVector(knots, knotTol > 0.0 ? knotTol : 1e-9), controlPoints,
              rational ? weights : OdGeDoubleArray(), periodic);
  } catch (const OdError&) {
    return eInvalidInput;
  }
  assertWriteEnabled();
  m_nurbs = nurbs;
  m_closedFlag = closed;
  m_controlPtTol = controlPtTol > 0.0 ? controlPtTol : 1e-10;
  m_knotTol = knotTol > 0.0 ? knotTol : 1e-10;
  m_fitPoints.clear();
  // With no fit points left, the fit degree follows the curve's, the same rule purgeFitData keeps.
  m_fitDegree = degree;
  m_fitTolerance = 0.0;
  m_startTangent = m_endTangent = OdGeVector3d();
  m_filedByFitPoints = false;
  return eOk;
}

// Gives the definition back in the form setNurbsData takes. The closed value comes from isClosed,
// so a curve whose ends meet reports true even if it was set with false.
OdResult OdDbSpline::getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic,
                                  OdGePoint3dArray& controlPoints, OdGeDoubleArray& knots, OdGeDoubleArray& weights,
                                  double& controlPtTol, double& knotTol) const {
  assertReadEnabled();
  if (isNull())
    return eNotApplicable;
  OdGeKnotVector knotVector;
  m_nurbs.getDefinitionData(degree, rational, periodic, knotVector, controlPoints, weights);
  knots = knotVector.getArray();
  closed = isClosed();
  controlPtTol = m_controlPtTol;
  knotTol = m_knotTol;
  return eOk;
}

// Computes the curve from fit points and keeps them for later edits. All fit point, tangent and
// tolerance setters end here, so the checks and the all-or-nothing behaviour hold for them as
// well.
OdResult OdDbSpline::setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                                const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
  if (degree < 1 || degree > kMaxDegree || fitTolerance < 0.0)
    return eInvalidInput;
  OdGeNurbCurve3d nurbs;
  try {
    nurbs.setFitData(fitPoints, startTangent, endTangent, OdGeTol(fitTolerance), degree);
  } catch (const OdError&) {
    return eInvalidInput;
  }
  // The fit data is held in this object's own members, so the curve's copy is dropped and there is
  // only one to keep up to date.
  nurbs.purgeFitData();
  assertWriteEnabled();
  m_nurbs = nurbs;
  // A fitted spline has no closed flag of its own; isClosed then goes by the geometry alone.
  m_closedFlag = false;
  m_fitPoints = fitPoints;
  m_fitDegree = degree;
  m_fitTolerance = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  // Once refitted, the spline is filed to DXF with its control points, even if it was read without
  // them.
  m_filedByFitPoints = false;
  return eOk;
}

OdResult OdDbSpline::getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                                OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
  assertReadEnabled();
  if (m_fitPoints.isEmpty())
    return eNotApplicable;
  fitPoints = m_fitPoints;
  degree = m_fitDegree;
  fitTolerance = m_fitTolerance;
  // A zero vector means that no tangent was given for that end. One given tangent is enough for
  // true, so the caller may still get a zero vector for the other end.
  tangentsExist = !m_startTangent.isZeroLength() || !m_endTangent.isZeroLength();
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return eOk;
}

bool OdDbSpline::hasFitData() const {
  assertReadEnabled();
  return !m_fitPoints.isEmpty();
}

// Leaves the curve alone and turns the spline into one defined by control points only. Calling it
// on a spline without fit data does no harm: the fields get the values they stand for when empty.
OdResult OdDbSpline::purgeFitData() {
  assertWriteEnabled();
  // Without fit points the fit degree is the curve's.
  m_fitPoints.clear();
  // An empty curve has no degree to ask for, so 3 stands in.
  m_fitDegree = m_nurbs.numControlPoints() > 0 ? m_nurbs.degree() : 3;
  m_fitTolerance = 0.0;
  m_startTangent = m_endTangent = OdGeVector3d();
  m_filedByFitPoints = false;
  return eOk;
}

int OdDbSpline::numFitPoints() const {
  assertReadEnabled();
  return static_cast<int>(m_fitPoints.length());
}

OdResult OdDbSpline::getFitPointAt(int index, OdGePoint3d& point) const {
  assertReadEnabled();
  if (index < 0 || index >= static_cast<int>(m_fitPoints.length()))
    return eInvalidIndex;
  point = m_fitPoints[static_cast<unsigned>(index)];
  return eOk;
}

// Changes a copy and refits through it, so m_fitPoints and the curve still match when the refit is
// refused with eInvalidInput.
OdResult OdDbSpline::setFitPointAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index >= numFitPoints())
    return eInvalidIndex;
  OdGePoint3dArray points = m_fitPoints;
  points[static_cast<unsigned>(index)] = point;
  return setFitData(points, m_fitDegree, m_fitTolerance, m_startTangent, m_endTangent);
}

OdResult OdDbSpline::insertFitPointAt(int index, const OdGePoint3d& point) {
  // Unlike in the other index checks, the number of points itself is allowed: the new point then
  // goes to the end.
  if (index < 0 || index > numFitPoints())
    return eInvalidIndex;
  OdGePoint3dArray points = m_fitPoints;
  points.insertAt(static_cast<unsigned>(index), point);
  return setFitData(points, m_fitDegree, m_fitTolerance, m_startTangent, m_endTangent);
}

OdResult OdDbSpline::removeFitPointAt(int index) {
  if (index < 0 || index >= numFitPoints())
    return eInvalidIndex;
  OdGePoint3dArray points = m_fitPoints;
  points.removeAt(static_cast<unsigned>(index));
  // If the curve cannot be fitted through the points that remain, setFitData fails and the removed
  // point is still in the spline.
  return setFitData(points, m_fitDegree, m_fitTolerance, m_startTangent, m_endTangent);
}

OdResult OdDbSpline::setFitTol(double tolerance) {
  if (!hasFitData())
    return eNotApplicable;
  // A negative tolerance is refused by setFitData.
  return setFitData(m_fitPoints, m_fitDegree, tolerance, m_startTangent, m_endTangent);
}

OdResult OdDbSpline::getFitTangents(OdGeVector3d& startTangent, OdGeVector3d& endTangent) const {
  assertReadEnabled();
  if (m_fitPoints.isEmpty())
    return eNotApplicable;
  startTangent = m_startTangent;
  endTangent = m_endTangent;
  return eOk;
}

OdResult OdDbSpline::setFitTangents(const OdGeVector3d& startTangent, const OdGeVector3d& endTangent) {
  if (!hasFitData())
    return eNotApplicable;
  return setFitData(m_fitPoints, m_fitDegree, m_fitTolerance, startTangent, endTangent);
}

double OdDbSpline::fitTolerance() const {
  assertReadEnabled();
  return m_fitTolerance;
}

// The type is not stored: having fit points is what makes a spline one of fit points.
OdDbSpline::SplineType OdDbSpline::type() const {
  return hasFitData() ? kFitPoints : kControlPoints;
}

// Only the way to control points changes anything. Fit points cannot be made up from a curve, so
// asking for kFitPoints merely succeeds when they are there already.
OdResult OdDbSpline::setType(SplineType type) {
  if (type == kControlPoints)
    return purgeFitData();
  return hasFitData() ? eOk : eNotApplicable;
}

int OdDbSpline::degree() const {
  assertReadEnabled();
  return m_nurbs.degree();
}

OdResult OdDbSpline::elevateDegree(int newDegree) {
  assertReadEnabled();
  // The null test comes first, so that an empty curve is not asked for its degree. A lower degree
  // is refused, as elevating can only raise it.
  if (isNull() || newDegree < m_nurbs.degree() || newDegree > kMaxDegree)
    return eInvalidInput;
  // Returning here keeps the fit data, which the purge below would drop although nothing had
  // changed.
  if (newDegree == m_nurbs.degree())
    return eOk;
  assertWriteEnabled();
  m_nurbs.elevateDegree(newDegree - m_nurbs.degree());
  // Must follow the elevation: purgeFitData takes the fit degree from the curve, which by now has
  // the new one.
  purgeFitData();
  return eOk;
}

bool OdDbSpline::isRational() const {
  assertReadEnabled();
  return m_nurbs.numControlPoints() > 0 && m_nurbs.isRational();
}

bool OdDbSpline::isNull() const {
  assertReadEnabled();
  return m_nurbs.numControlPoints() == 0;
}

int OdDbSpline::numControlPoints() const {
  assertReadEnabled();
  return m_nurbs.numControlPoints();
}

OdResult OdDbSpline::getControlPointAt(int index, OdGePoint3d& point) const {
  assertReadEnabled();
  if (index < 0 || index >= m_nurbs.numControlPoints())
    return eInvalidIndex;
  point = m_nurbs.controlPointAt(index);
  return eOk;
}

// Moving a control point takes the curve off its fit points, so the fit data goes.
OdResult OdDbSpline::setControlPointAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index >= numControlPoints())
    return eInvalidIndex;
  assertWriteEnabled();
  m_nurbs.setControlPointAt(index, point);
  purgeFitData();
  return eOk;
}

OdResult OdDbSpline::getWeightAt(int index, double& weight) const {
  assertReadEnabled();
  if (index < 0 || index >= m_nurbs.numControlPoints())
    return eInvalidIndex;
  weight = m_nurbs.weightAt(index);
  return eOk;
}

OdResult OdDbSpline::setWeightAt(int index, double weight) {
  if (index < 0 || index >= numControlPoints())
    return eInvalidIndex;
  // Written as a negation so that NaN is refused along with zero and negative weights.
  if (!(weight > 0.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_nurbs.setWeightAt(index, weight);
  purgeFitData();
  return eOk;
}

int OdDbSpline::numKnots() const {
  assertReadEnabled();
  return m_nurbs.numKnots();
}

// The parameter must lie in the curve's interval with no tolerance. Inserting a knot adds a
// control point but leaves the shape as it was, so the fit data stays; a later fit point edit
// computes the curve anew, without this knot.
OdResult OdDbSpline::insertKnot(double param) {
  assertReadEnabled();
  OdGeInterval interval;
  m_nurbs.getInterval(interval);
  if (isNull() || !interval.contains(param, 0.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_nurbs.insertKnot(param);
  return eOk;
}

bool OdDbSpline::cvFrame() const {
  assertReadEnabled();
  return m_cvFrame;
}

void OdDbSpline::setCvFrame(bool show) {
  assertWriteEnabled();
  m_cvFrame = show;
}

const OdGeNurbCurve3d& OdDbSpline::geNurbs() const {
  assertReadEnabled();
  return m_nurbs;
}

// Closed either because the definition said so or because the curve itself is; a null spline is
// never closed, even with the flag set.
bool OdDbSpline::isClosed() const {
  assertReadEnabled();
  return !isNull() && (m_closedFlag || m_nurbs.isClosed());
}

bool OdDbSpline::isPeriodic() const {
  assertReadEnabled();
  return m_nurbs.isPeriodic();
}

// This and the queries after it share one pattern: isNull checks read access and turns an empty
// curve away with eDegenerateGeometry, then a CurveQueries made for the one call does the work on
// m_nurbs.
OdResult OdDbSpline::getStartParam(double& param) const {
  if (isNull())
    return eDegenerateGeometry;
  param = oddb::CurveQueries{m_nurbs}.start();
  return eOk;
}
OdResult OdDbSpline::getEndParam(double& param) const {
  if (isNull())
    return eDegenerateGeometry;
  param = oddb::CurveQueries{m_nurbs}.end();
  return eOk;
}
OdResult OdDbSpline::getPointAtParam(double param, OdGePoint3d& point) const {
  return isNull() ? eDegenerateGeometry : oddb::CurveQueries{m_nurbs}.pointAt(param, point);
}
OdResult OdDbSpline::getParamAtPoint(const OdGePoint3d& point, double& param) const {
  return isNull() ? eDegenerateGeometry : oddb::CurveQueries{m_nurbs}.paramAt(point, param);
}
OdResult OdDbSpline::getDistAtParam(double param, double& dist) const {
  return isNull() ? eDegenerateGeometry : oddb::CurveQueries{m_nurbs}.distAt(param, dist);
}
OdResult OdDbSpline::getParamAtDist(double dist, double& param) const {
  return isNull() ? eDegenerateGeometry : oddb::CurveQueries{m_nurbs}.paramAtDist(dist, param);
}
OdResult OdDbSpline::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const {
  return isNull() ? eDegenerateGeometry : oddb::CurveQueries{m_nurbs}.derivative(param, 1, firstDeriv);
}
OdResult OdDbSpline::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const {
  return isNull() ? eDegenerateGeometry : oddb::CurveQueries{m_nurbs}.derivative(param, 2, secondDeriv);
}

// The unnamed last argument has no effect on the result.
OdResult OdDbSpline::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool) const {
  if (isNull())
    return eDegenerateGeometry;
  pointOnCurve = m_nurbs.closestPointTo(givenPoint);
  return eOk;
}

OdResult OdDbSpline::getArea(double& area) const {
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  const OdResult status = getPlane(plane, planarity);
  if (status != eOk)
    return status;
  // A straight spline passes getPlane with eOk but encloses nothing, hence 0. A non-planar one has
  // already returned with eNonPlanarEntity.
  area = planarity == OdDb::kPlanar ? oddb::planarArea(m_nurbs, plane.normal()) : 0.0;
  return eOk;
}

// The copy is a whole clone, fit data included. Detaching it from its smart pointer hands it to
// the caller, who must release it.
OdResult OdDbSpline::getSpline(OdDbSpline*& spline) const {
  assertReadEnabled();
  spline = OdDbSpline::cast(clone().get()).detach();
  return spline ? eOk : eNotApplicable;
}

OdResult OdDbSpline::reverseCurve() {
  assertWriteEnabled();
  m_nurbs.reverseParam();
  // The fit data has to turn with the curve, or the next refit would undo the reversal.
  m_fitPoints.reverse();
  std::swap(m_startTangent, m_endTangent);
  // The tangents change ends and point the other way: start (1,0,0) and end (0,1,0) become start
  // (0,-1,0) and end (-1,0,0).
  m_startTangent = -m_startTangent;
  m_endTangent = -m_endTangent;
  return eOk;
}

OdResult OdDbSpline::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  if (isNull())
    return eInvalidExtents;
  extents = oddb::extentsOf(m_nurbs);
  return eOk;
}

OdResult OdDbSpline::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  m_nurbs.transformBy(xform);
  // The fit data moves with the curve, so that a later refit gives a curve in the new place. The
  // tangents are vectors, which a translation does not alter.
  for (OdGePoint3d& point : m_fitPoints)
    point = xform * point;
  m_startTangent = xform * m_startTangent;
  m_endTangent = xform * m_endTangent;
  return eOk;
}

// Works on the control points rather than on points of the curve. A straight spline returns eOk
// too, so callers that need a definite plane must look at planarity.
OdResult OdDbSpline::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = oddb::planarityOf(controlPointsOf(m_nurbs), plane);
  return planarity == OdDb::kNonPlanar ? eNonPlanarEntity : eOk;
}

// Reads the fields in exactly the order dwgOutFields writes them; a change to one needs the same
// change in the other.
OdResult OdDbSpline::dwgInFields(OdDbDwgFiler* filer) {
  OdDbCurve::dwgInFields(filer);
  const int degree = filer->rdInt16();
  const bool periodic = filer->rdBool();
  m_closedFlag = filer->rdBool();
  m_controlPtTol = filer->rdDouble();
  m_knotTol = filer->rdDouble();
  OdGeDoubleArray knots, weights;
  // The status test ends the loop as soon as reading fails, so a damaged count cannot keep it
  // running. A negative count reads nothing. The lists below are read the same way.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    knots.append(filer->rdDouble());
  OdGePoint3dArray points;
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    points.append(filer->rdPoint3d());
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    weights.append(filer->rdDouble());
  m_fitPoints.clear();
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_fitPoints.append(filer->rdPoint3d());
  m_fitDegree = filer->rdInt16();
  m_fitTolerance = filer->rdDouble();
  m_startTangent = filer->rdVector3d();
  m_endTangent = filer->rdVector3d();
  m_cvFrame = filer->rdBool();
  m_filedByFitPoints = filer->rdBool();
  // The old curve is dropped first: with no points, or with a definition that is refused, the
  // spline ends up null instead of keeping stale geometry.
  m_nurbs = OdGeNurbCurve3d();
  if (filer->filerStatus() == eOk && !points.isEmpty()) {
    try {
      m_nurbs.set(degree, OdGeKnotVector(knots, 1e-9), points, weights, periodic);
    } catch (const OdError&) {
      // The exception is turned into a filer status, which is what the caller gets back.
      filer->setFilerStatus(eInvalidInput);
    }
  }
  return filer->filerStatus();
}

void OdDbSpline::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbCurve::dwgOutFields(filer);
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  m_nurbs.getDefinitionData(degree, rational, periodic, knots, points, weights);
  filer->wrInt16(static_cast<OdInt16>(degree));
  filer->wrBool(periodic);
  filer->wrBool(m_closedFlag);
  filer->wrDouble(m_controlPtTol);
  filer->wrDouble(m_knotTol);
  filer->wrInt32(knots.length());
  for (int i = 0; i < knots.length(); ++i)
    filer->wrDouble(knots[i]);
  filer->wrInt32(static_cast<OdInt32>(points.length()));
  for (const OdGePoint3d& point : points)
    filer->wrPoint3d(point);
  // Zero weights tell the reader that the curve is not rational; no separate flag is filed.
  filer->wrInt32(static_cast<OdInt32>(weights.length()));
  for (double weight : weights)
    filer->wrDouble(weight);
  filer->wrInt32(static_cast<OdInt32>(m_fitPoints.length()));
  for (const OdGePoint3d& point : m_fitPoints)
    filer->wrPoint3d(point);
  filer->wrInt16(static_cast<OdInt16>(m_fitDegree));
  filer->wrDouble(m_fitTolerance);
  filer->wrVector3d(m_startTangent);
  filer->wrVector3d(m_endTangent);
  filer->wrBool(m_cvFrame);
  filer->wrBool(m_filedByFitPoints);
}

// Collects the groups in whatever order they come and builds the curve after the last, since
// knots, weights and points only make sense together. Control points win over fit points when the
// file has both; the fit points are then still kept as fit data.
OdResult OdDbSpline::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbCurve::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSpline"))
    return eBadDxfSequence;
  OdInt16 flags = 0;
  int degree = 3;
  OdGeDoubleArray knots, weights;
  OdGePoint3dArray points, fitPoints;
  OdGeVector3d startTangent, endTangent;
  double fitTolerance = 0.0;
  // A file may leave out groups 42 and 43, so values from an earlier state must not linger.
  m_knotTol = m_controlPtTol = 1e-10;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 70: flags = filer->rdInt16(); break;
      case 71: degree = filer->rdInt16(); break;
      case 42: m_knotTol = filer->rdDouble(); break;
      case 43: m_controlPtTol = filer->rdDouble(); break;
      case 44: fitTolerance = filer->rdDouble(); break;
      case 12: filer->rdVector3d(startTangent); break;
      case 13: filer->rdVector3d(endTangent); break;
      case 40: knots.append(filer->rdDouble()); break;
      case 41: weights.append(filer->rdDouble()); break;
      case 10: {
        OdGePoint3d point;
        filer->rdPoint3d(point);
        points.append(point);
        break;
      }
      case 11: {
        OdGePoint3d point;
        filer->rdPoint3d(point);
        fitPoints.append(point);
        break;
      }
      default: break;  // the counts (72 to 74) follow from the lists
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  if (degree < 1 || degree > kMaxDegree)
    return eInvalidInput;
  // None of the groups read above carries the frame setting, so it starts switched off.
  m_cvFrame = false;
  m_filedByFitPoints = false;
  m_closedFlag = (flags & SplineDxf::kClosed) != 0;
  m_fitPoints = fitPoints;
  // The degree the file gave is kept here, before it may be lowered below to suit the control
  // points.
  m_fitDegree = degree;
  m_fitTolerance = fitTolerance;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_nurbs = OdGeNurbCurve3d();
  try {
    if (!points.isEmpty()) {
      // Knots that do not fit the control points (too few, too many) are
      // made so that they do, as other readers take such splines.
      const bool periodic = (flags & SplineDxf::kPeriodic) != 0;
      // A curve needs more control points than its degree: 3 points of degree 3 are read as degree
      // 2, and a single point is refused. This also keeps degree below count for fitSplineKnots.
      degree = std::min(degree, static_cast<int>(points.length()) - 1);
      if (degree < 1)
        return eInvalidInput;
      // The knots of a periodic spline are left as the file has them, since the end knots made
      // here would be clamped.
      if (!periodic && fitSplineKnots(knots, points.length(), degree)) {
        if (auto* fileReader = oddb::dxf::itemReaderOf(filer))
          fileReader->noteRepair(oddb::dxf::readNoteText(40982, L"its knots made to fit its control points"));
      }
      // The flag alone is not enough: if the weights do not match the points one to one, the
      // spline is read as not rational.
      const bool rational = (flags & SplineDxf::kRational) != 0 && weights.length() == points.length();
      m_nurbs.set(degree, OdGeKnotVector(knots, 1e-9), points, rational ? weights : OdGeDoubleArray(),
                  (flags & SplineDxf::kPeriodic) != 0);
    } else if (!fitPoints.isEmpty()) {
      // A spline filed by its fit points alone: its control points follow.
      m_nurbs.setFitData(fitPoints, startTangent, endTangent, OdGeTol(fitTolerance), degree);
      m_nurbs.purgeFitData();
      // Makes dxfOutFields write the fit points alone again, until an edit clears the flag.
      m_filedByFitPoints = true;
    }
  } catch (const OdError&) {
    return eInvalidInput;
  }
  return eOk;
}

void OdDbSpline::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbCurve::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSpline");
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  // The status can be ignored, because planarity alone decides below. Group 210 is only written
  // for a real plane; a straight spline lies in many and has no normal of its own.
  getPlane(plane, planarity);
  if (planarity == OdDb::kPlanar)
    filer->wrVector3d(210, plane.normal());
  OdInt16 flags = 0;
  if (isClosed())
    flags |= SplineDxf::kClosed;
  if (m_nurbs.isPeriodic())
    flags |= SplineDxf::kPeriodic;
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  m_nurbs.getDefinitionData(degree, rational, periodic, knots, points, weights);
  // Emptying the lists here makes the counts 72 and 73 come out as 0 and the loops below write
  // nothing. The flag can be set with no fit points left to file, so both are tested.
  if (m_filedByFitPoints && !m_fitPoints.isEmpty()) {
    // As the file had it: the fit points alone, of the degree it gave.
    knots = OdGeKnotVector();
    points.clear();
    rational = false;
  }
  if (rational)
    flags |= SplineDxf::kRational;
  // A straight spline is planar as well and gets both bits.
  if (planarity != OdDb::kNonPlanar)
    flags |= SplineDxf::kPlanar;
  if (planarity == OdDb::kLinear)
    flags |= SplineDxf::kLinear;
  filer->wrInt16(70, flags);
  // A spline without points has no curve to tell its degree: the one it
  // was given stands, so that the file reads back.
  if (points.isEmpty())
    degree = std::min(std::max(m_fitDegree, 1), kMaxDegree);
  filer->wrInt16(71, static_cast<OdInt16>(degree));
  filer->wrInt16(72, static_cast<OdInt16>(knots.length()));
  filer->wrInt16(73, static_cast<OdInt16>(points.length()));
  filer->wrInt16(74, static_cast<OdInt16>(m_fitPoints.length()));
  filer->wrDouble(42, m_knotTol);
  filer->wrDouble(43, m_controlPtTol);
  if (!m_fitPoints.isEmpty()) {
    filer->wrDouble(44, m_fitTolerance);
    // An absent tangent is left out of the file, and the reader's zero vector then says the same.
    if (!m_startTangent.isZeroLength())
      filer->wrVector3d(12, m_startTangent);
    if (!m_endTangent.isZeroLength())
      filer->wrVector3d(13, m_endTangent);
  }
  for (int i = 0; i < knots.length(); ++i)
    filer->wrDouble(40, knots[i]);
  if (rational) {
    for (double weight : weights)
      filer->wrDouble(41, weight);
  }
  for (const OdGePoint3d& point : points)
    filer->wrPoint3d(10, point);
  for (const OdGePoint3d& point : m_fitPoints)
    filer->wrPoint3d(11, point);
}
