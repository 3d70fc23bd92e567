#include <drawing/DbFiler.h>
#include <drawing/DbSolid.h>
#include <drawing/DbTrace.h>
#include <drawing/GePlane.h>

#include "EntityGeometry.h"
#include "dxf/EcsPoints.h"

#include <algorithm>
#include <cmath>

// Both classes file as DXF's AcDbTrace data under their own type names.
ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbEntity, "SOLID")
ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbEntity, "TRACE")

namespace {

constexpr OdUInt16 kCornerCount = 4;

// Relative to the corners' spread: how far a corner may lie off a plane or
// a line and still count as on it.
constexpr double kFlatness = 1e-10;

}  // namespace

OdResult OdDbFilledQuad::getPointAt(OdUInt16 index, OdGePoint3d& point) const {
  assertReadEnabled();
  if (index >= kCornerCount)
    return eInvalidIndex;
  point = m_corners[index];
  return eOk;
}

OdResult OdDbFilledQuad::setPointAt(OdUInt16 index, const OdGePoint3d& point) {
  if (index >= kCornerCount)
    return eInvalidIndex;
  assertWriteEnabled();
  m_corners[index] = point;
  return eOk;
}

double OdDbFilledQuad::thickness() const {
  assertReadEnabled();
  return m_thickness;
}

void OdDbFilledQuad::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}

OdGeVector3d OdDbFilledQuad::normal() const {
  assertReadEnabled();
  return m_normal;
}

OdResult OdDbFilledQuad::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  return eOk;
}

OdResult OdDbFilledQuad::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  extents = OdGeExtents3d();
  const OdGeVector3d rise = m_normal * m_thickness;
  for (const OdGePoint3d& corner : m_corners) {
    extents.addPoint(corner);
    if (m_thickness != 0.0)
      extents.addPoint(corner + rise);
  }
  return eOk;
}

OdResult OdDbFilledQuad::subTransformBy(const OdGeMatrix3d& xform) {
  const oddb::PlaneImage image = oddb::transformPlane(xform, normal());
  assertWriteEnabled();
  for (OdGePoint3d& corner : m_corners)
    corner = xform * corner;
  // A transform that flattens the plane leaves the normal as it was.
  if (!image.normal.isZeroLength()) {
    m_thickness *= (xform * m_normal).dotProduct(image.normal);
    m_normal = image.normal;
  }
  return eOk;
}

OdResult OdDbFilledQuad::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  const OdGePoint3d& origin = m_corners[0];
  OdGeVector3d along;  // to the corner farthest from the first
  for (const OdGePoint3d& corner : m_corners) {
    if (corner.distanceTo(origin) > along.length())
      along = corner - origin;
  }
  const double tolerance = kFlatness * std::max(along.length(), 1.0);
  // The corner farthest off the line through the first and that one spans
  // the plane with it.
  OdGeVector3d across;
  for (const OdGePoint3d& corner : m_corners) {
    const OdGeVector3d span = along.crossProduct(corner - origin);
    if (span.length() > across.length())
      across = span;
  }
  if (along.isZeroLength() || across.length() <= tolerance * along.length()) {
    OdGeVector3d lineNormal = along.isZeroLength() ? m_normal : along.perpVector();
    if (lineNormal.isZeroLength())
      lineNormal = m_normal;
    plane.set(origin, lineNormal.normal());
    planarity = OdDb::kLinear;
    return eOk;
  }
  const auto allOn = [&](const OdGeVector3d& unitNormal) {
    return std::all_of(std::begin(m_corners), std::end(m_corners), [&](const OdGePoint3d& corner) {
      return std::fabs((corner - origin).dotProduct(unitNormal)) <= tolerance;
    });
  };
  OdGeVector3d planeNormal = m_normal;
  if (!allOn(planeNormal)) {
    planeNormal = across.normal();
    if (planeNormal.dotProduct(m_normal) < 0.0)
      planeNormal = -planeNormal;
    if (!allOn(planeNormal)) {
      planarity = OdDb::kNonPlanar;
      return eNonPlanarEntity;
    }
  }
  plane.set(origin, planeNormal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbFilledQuad::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  for (OdGePoint3d& corner : m_corners)
    corner = filer->rdPoint3d();
  m_thickness = filer->rdDouble();
  m_normal = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbFilledQuad::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  for (const OdGePoint3d& corner : m_corners)
    filer->wrPoint3d(corner);
  filer->wrDouble(m_thickness);
  filer->wrVector3d(m_normal);
}

OdResult OdDbFilledQuad::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbTrace"))
    return eBadDxfSequence;
  OdGePoint3d ecsCorners[kCornerCount];
  bool hasFourth = false;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  m_thickness = 0.0;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    if (groupCode >= 10 && groupCode <= 13) {
      filer->rdPoint3d(ecsCorners[groupCode - 10]);
      hasFourth = hasFourth || groupCode == 13;
    } else if (groupCode == 39) {
      m_thickness = filer->rdDouble();
    } else if (groupCode == 210) {
      filer->rdVector3d(normal);
    }
  }
  if (normal.isZeroLength())
    return eInvalidInput;
  // A triangle written without its fourth corner repeats the third.
  if (!hasFourth)
    ecsCorners[3] = ecsCorners[2];
  // A unit normal is kept as written, so that the corners convert back to
  // the same world points; another length is made unit.
  m_normal = std::fabs(normal.length() - 1.0) <= 1e-12 ? normal : normal.normal();
  for (OdUInt16 i = 0; i < kCornerCount; ++i)
    m_corners[i] = oddb::dxf::ecsPointToWorld(m_normal, ecsCorners[i]);
  return filer->filerStatus();
}

void OdDbFilledQuad::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbTrace");
  const OdGeMatrix3d toEcs = oddb::worldToEcs(m_normal);
  for (OdUInt16 i = 0; i < kCornerCount; ++i)
    filer->wrPoint3d(10 + i, toEcs * m_corners[i]);
  filer->wrDoubleOpt(39, m_thickness, 0.0);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
}
