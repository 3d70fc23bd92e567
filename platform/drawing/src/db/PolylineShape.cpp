/*
 * Answers questions about a polyline by wrapping its shape in a short-lived CurveQueries, or by
 * handing the curve to helpers for extents and explosion. Each method first checks for a missing
 * shape, so the curve is not dereferenced when null. The methods are const and keep nothing
 * between calls, so they can come in any order.
 */
#include "PolylineShape.h"

#include "CurveGeometry.h"

namespace oddb {

OdResult PolylineShape::startParam(double& param) const {
  if (!m_shape)
    return eDegenerateGeometry;
  param = CurveQueries{*m_shape}.start();
  return eOk;
}

OdResult PolylineShape::endParam(double& param) const {
  if (!m_shape)
    return eDegenerateGeometry;
  param = CurveQueries{*m_shape}.end();
  return eOk;
}

OdResult PolylineShape::pointAt(double param, OdGePoint3d& point) const {
  return m_shape ? CurveQueries{*m_shape}.pointAt(param, point) : eDegenerateGeometry;
}

// With no shape, no point can lie on the curve, so the status is that of a point off it rather
// than eDegenerateGeometry.
OdResult PolylineShape::paramAt(const OdGePoint3d& point, double& param) const {
  return m_shape ? CurveQueries{*m_shape}.paramAt(point, param) : ePointNotOnEntity;
}

OdResult PolylineShape::distAt(double param, double& dist) const {
  return m_shape ? CurveQueries{*m_shape}.distAt(param, dist) : eDegenerateGeometry;
}

OdResult PolylineShape::paramAtDist(double dist, double& param) const {
  return m_shape ? CurveQueries{*m_shape}.paramAtDist(dist, param) : eDegenerateGeometry;
}

OdResult PolylineShape::derivative(double param, int order, OdGeVector3d& derivative) const {
  return m_shape ? CurveQueries{*m_shape}.derivative(param, order, derivative) : eDegenerateGeometry;
}

OdResult PolylineShape::closestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve) const {
  if (!m_shape)
    return eDegenerateGeometry;
  pointOnCurve = m_shape->closestPointTo(givenPoint);
  return eOk;
}

OdResult PolylineShape::extents(OdGeExtents3d& extents) const {
  extents = OdGeExtents3d();
  if (!m_shape)
    return eInvalidExtents;
  extents = extentsOf(*m_shape);
  return eOk;
}

OdResult PolylineShape::explode(const OdDbEntity* from, const OdGeVector3d& normal, double thickness,
                                OdRxObjectPtrArray& entitySet) const {
  // Having nothing to explode is a success, and entitySet stays as the caller passed it.
  if (!m_shape)
    return eOk;
  // The kind check is what makes the cast valid. Other shapes become lines, for which normal and
  // thickness are not passed on.
  if (m_shape->isKindOf(OdGe::kPolyline3d))
    explodeChain(static_cast<const OdGePolyline3d&>(*m_shape), from, normal, thickness, entitySet);
  else
    explodeIntoLines(*m_shape, from, 8, entitySet);
  return eOk;
}

}  // namespace oddb
