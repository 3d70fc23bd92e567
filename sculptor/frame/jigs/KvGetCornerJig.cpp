/*
 * Stretches a rectangle to the pointer. The sampler takes the pointer's WCS point into m_corner,
 * and update rebuilds three vertices from it and the fixed corner: worked out in the UCS, where
 * the sides run along the axes, then converted to the polyline's own system, which setPointAt
 * expects.
 */
#include <sculptor/frame/jigs/KvGetCornerJig.h>

#include <host/Coordinates.h>

#include <drawing/DbPolyline.h>
#include <drawing/GePoint2d.h>

CKvGetCornerJig::CKvGetCornerJig(OdDbEntity* rectangle, const OdGePoint3d& firstCorner)
    : m_rectangle(rectangle), m_firstCorner(firstCorner) {}

CKvGetCornerJig::~CKvGetCornerJig() = default;

KvEdJig::DragStatus CKvGetCornerJig::sampler() {
  return acquirePoint(m_corner);
}

bool CKvGetCornerJig::update() {
  if (!m_rectangle || !m_rectangle->isKindOf(OdDbPolyline::desc()))
    return true;
  auto* rectangle = static_cast<OdDbPolyline*>(m_rectangle);
  const OdGeVector3d normal = rectangle->normal();
  const double normalValues[3] = {normal.x, normal.y, normal.z};

  const double wcsCorner[3] = {m_corner.x, m_corner.y, m_corner.z};
  double corner[3] = {};
  kvdbWcs2Ucs(wcsCorner, corner, false);
  // With a first corner at (0,0) and the pointer at (4,3) in the UCS, vertices 1 to 3 become
  // (4,0), (4,3) and (0,3).
  const OdGePoint3d ucsVertices[3] = {{corner[0], m_firstCorner.y, m_firstCorner.z},
                                      {corner[0], corner[1], corner[2]},
                                      {m_firstCorner.x, corner[1], m_firstCorner.z}};
  for (unsigned int index = 1; index <= 3; ++index) {
    const OdGePoint3d& vertex = ucsVertices[index - 1];
    const double ucsValues[3] = {vertex.x, vertex.y, vertex.z};
    double ecsValues[3] = {};
    kvdbUcs2Ecs(ucsValues, ecsValues, normalValues, false);
    rectangle->setPointAt(index, OdGePoint2d(ecsValues[0], ecsValues[1]));
  }
  return true;
}
