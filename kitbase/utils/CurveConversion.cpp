#include <kitbase/utils/CurveConversion.h>

#include <kitbase/geometry/KvedPolyLine.h>
#include <kitbase/utils/SystemVariables.h>

#include <host/StatusCodes.h>

#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeCompositeCurve3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeKnotVector.h>
#include <drawing/GeLine3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GeNurbCurve3d.h>
#include <drawing/GeRay3d.h>
#include <drawing/OdError.h>

#include <memory>

namespace jwutads {

namespace {

OdGeCurve3d* circularArc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, double start,
                         double end) {
  return new OdGeCircArc3d(center, normal, normal.perpVector(), radius, start, end);
}

OdGeCurve3d* ellipticalArc(const OdDbEllipse& ellipse, double start, double end) {
  const OdGeVector3d major = ellipse.majorAxis();
  const OdGeVector3d minor = ellipse.minorAxis();
  return new OdGeEllipArc3d(ellipse.center(), major.normal(), minor.normal(), major.length(), minor.length(), start,
                            end);
}

// Kinds are tested on the class alone: the reference a cast takes would,
// when let go, free a curve made with new outside a database.
template <class T>
const T* as(const OdDbCurve* curve) {
  return curve->isKindOf(T::desc()) ? static_cast<const T*>(curve) : nullptr;
}

}  // namespace

bool AcDbCurve2AcGeCurve(const OdDbCurve* curve, OdGeCurve3d*& out) {
  if (!curve)
    return false;
  if (const auto* line = as<OdDbLine>(curve)) {
    out = new OdGeLineSeg3d(line->startPoint(), line->endPoint());
    return true;
  }
  if (const auto* ray = as<OdDbRay>(curve)) {
    out = new OdGeRay3d(ray->basePoint(), ray->unitDir().normal());
    return true;
  }
  if (const auto* xline = as<OdDbXline>(curve)) {
    out = new OdGeLine3d(xline->basePoint(), xline->unitDir().normal());
    return true;
  }
  if (const auto* arc = as<OdDbArc>(curve)) {
    out = circularArc(arc->center(), arc->normal(), arc->radius(), arc->startAngle(), arc->endAngle());
    return true;
  }
  if (const auto* circle = as<OdDbCircle>(curve)) {
    out = circularArc(circle->center(), circle->normal(), circle->radius(), 0.0, kTwoPi);
    return true;
  }
  if (const auto* ellipse = as<OdDbEllipse>(curve)) {
    out = ellipticalArc(*ellipse, ellipse->startAngle(), ellipse->endAngle());
    return true;
  }
  if (const auto* polyline = as<OdDbPolyline>(curve)) {
    auto view = std::make_unique<KvedLwPolyLine>();
    if (view->Set(polyline) != eOk)
      return false;
    out = view.release();
    return true;
  }
  if (const auto* spline = as<OdDbSpline>(curve)) {
    OdGeNurbCurve3d* nurbs = nullptr;
    if (!AcDbSplineCtlPnt2AcGeSpline(spline, nurbs))
      return false;
    out = nurbs;
    return true;
  }
  return false;
}

bool AcDbCurve2AcGeCurve(const OdDbObjectId& id, OdGeCurve3d*& out) {
  if (!id.isValid() || id.isErased())
    return false;
  OdDbObjectPtr object;
  if (id.openObject(object, OdDb::kForRead) != eOk || object.isNull() || !object->isKindOf(OdDbCurve::desc()))
    return false;
  return AcDbCurve2AcGeCurve(static_cast<const OdDbCurve*>(object.get()), out);
}

bool AcDb3dPolyline2AcGeCurve(OdDb3dPolyline* poly, OdGeCurve3d*& out) {
  if (!poly || poly->polyType() != OdDb::k3dSimplePoly)
    return false;
  OdDbObjectIteratorPtr vertices = poly->vertexIterator();
  if (vertices.isNull())
    return false;
  OdGePoint3dArray points;
  for (; !vertices->done(); vertices->step()) {
    OdDbEntityPtr entity = vertices->entity(OdDb::kForRead);
    if (entity.isNull() || !entity->isKindOf(OdDb3dPolylineVertex::desc()))
      return false;
    points.append(static_cast<const OdDb3dPolylineVertex&>(*entity).position());
  }
  if (points.length() < 2)
    return false;
  if (poly->isClosed())
    points.append(points[0]);
  OdArray<OdGeCurve3d*> segments;
  for (unsigned i = 0; i + 1 < points.length(); ++i)
    segments.append(new OdGeLineSeg3d(points[i], points[i + 1]));
  out = new OdGeCompositeCurve3d(segments);
  for (OdGeCurve3d* segment : segments)
    delete segment;
  return true;
}

bool AcDbPolyline2AcDb3dPolyline(const OdDbPolyline* poly, OdDb3dPolyline*& out) {
  out = nullptr;
  if (!poly)
    return false;
  auto result = std::make_unique<OdDb3dPolyline>();
  for (unsigned i = 0; i < poly->numVerts(); ++i) {
    OdGePoint3d point;
    if (poly->getPointAt(i, point) != eOk)
      return false;
    OdDbObjectId vertexId;
    auto vertex = std::make_unique<OdDb3dPolylineVertex>(point);
    if (result->appendVertex(vertexId, vertex.get()) != eOk)
      return false;
    vertex.release();  // the polyline keeps it
  }
  out = result.release();
  return true;
}

bool AcDbSplineCtlPnt2AcGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& out) {
  if (!spline)
    return false;
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray knots, weights;
  double controlTol = 0.0, knotTol = 0.0;
  if (spline->getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlTol,
                           knotTol) != eOk)
    return false;
  try {
    const OdGeKnotVector knotVector(knots, 1e-9);
    out = rational ? new OdGeNurbCurve3d(degree, knotVector, controlPoints, weights, periodic)
                   : new OdGeNurbCurve3d(degree, knotVector, controlPoints, periodic);
  } catch (const OdError&) {
    return false;
  }
  return true;
}

bool AcDbSplineFitPnt2AcGeSpline(const OdDbSpline* spline, OdGeNurbCurve3d*& out) {
  if (!spline)
    return false;
  OdGePoint3dArray fitPoints;
  int degree = 0;
  double fitTolerance = 0.0;
  bool tangentsExist = false;
  OdGeVector3d startTangent, endTangent;
  if (spline->getFitData(fitPoints, degree, fitTolerance, tangentsExist, startTangent, endTangent) != eOk)
    return false;
  try {
    out = new OdGeNurbCurve3d(fitPoints, startTangent, endTangent, !startTangent.isZeroLength(),
                              !endTangent.isZeroLength(), OdGeTol(fitTolerance));
  } catch (const OdError&) {
    return false;
  }
  return true;
}

int SetGeSplineCtlPnt2DbSpline(const OdGeNurbCurve3d* curve, OdDbSpline* spline) {
  if (!curve || !spline)
    return RTERROR;
  int degree = 0;
  bool rational = false, periodic = false;
  OdGeKnotVector knots;
  OdGePoint3dArray controlPoints;
  OdGeDoubleArray weights;
  curve->getDefinitionData(degree, rational, periodic, knots, controlPoints, weights);
  OdGeDoubleArray knotValues;
  for (int i = 0; i < knots.length(); ++i)
    knotValues.append(knots[i]);
  const OdGeTol& tol = OdGeContext::gTol;
  const OdResult set = spline->setNurbsData(degree, rational, curve->isClosed(tol), periodic, controlPoints,
                                            knotValues, weights, tol.equalPoint(), tol.equalVector());
  return set == eOk ? RTNORM : RTERROR;
}

int SetGeSplineFitPnt2DbSpline(const OdGeNurbCurve3d* curve, OdDbSpline* spline) {
  if (!curve || !spline || !curve->hasFitData())
    return RTERROR;
  const int count = curve->numFitPoints();
  const int existing = spline->numFitPoints();
  for (int i = 0; i < count; ++i) {
    OdGePoint3d point;
    if (!curve->getFitPointAt(i, point))
      return RTERROR;
    const OdResult written = i < existing ? spline->setFitPointAt(i, point) : spline->insertFitPointAt(i, point);
    if (written != eOk)
      return RTERROR;
  }
  // The spline's surplus fit points go, from the end backwards.
  for (int i = spline->numFitPoints() - 1; i >= count; --i)
    if (spline->removeFitPointAt(i) != eOk)
      return RTERROR;
  if (spline->setFitTol(0.0) != eOk)
    return RTERROR;
  OdGeVector3d startTangent, endTangent;
  curve->getFitTangents(startTangent, endTangent);
  return spline->setFitTangents(startTangent, endTangent) == eOk ? RTNORM : RTERROR;
}

bool kvDbCurve2kvGeCurveForTTR(const OdDbCurve* curve, OdGeCurve3d*& result) {
  if (!curve)
    return false;
  double viewSize = 0.0;
  if (getVar(L"VIEWSIZE", viewSize, true) != RTNORM)
    return false;
  const double reach = 5.0 * viewSize;

  if (const auto* line = as<OdDbLine>(curve)) {
    const OdGePoint3d start = line->startPoint();
    const OdGePoint3d end = line->endPoint();
    const OdGeVector3d along = (end - start).normal();
    result = new OdGeLineSeg3d(start - along * reach, end + along * reach);
    return true;
  }
  // Unbounded lines: a segment reaching as far to both sides of the base point.
  if (as<OdDbRay>(curve) || as<OdDbXline>(curve)) {
    const auto* ray = as<OdDbRay>(curve);
    const OdGePoint3d base = ray ? ray->basePoint() : as<OdDbXline>(curve)->basePoint();
    const OdGeVector3d along = (ray ? ray->unitDir() : as<OdDbXline>(curve)->unitDir()).normal();
    result = new OdGeLineSeg3d(base - along * reach, base + along * reach);
    return true;
  }
  if (const auto* arc = as<OdDbArc>(curve)) {
    result = circularArc(arc->center(), arc->normal(), arc->radius(), 0.0, kTwoPi);
    return true;
  }
  if (const auto* ellipse = as<OdDbEllipse>(curve)) {
    result = ellipticalArc(*ellipse, 0.0, kTwoPi);
    return true;
  }
  if (AcDbCurve2AcGeCurve(curve, result))
    return true;
  // Any other curve (2D and 3D polylines, helices) as the NURBS curve it is,
  // so that tangent circles still find it.
  OdDbSpline* spline = nullptr;
  if (curve->getSpline(spline) != eOk || !spline)
    return false;
  result = new OdGeNurbCurve3d(spline->geNurbs());
  delete spline;
  return true;
}

}  // namespace jwutads
