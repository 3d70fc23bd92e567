/*
 * Holds a face as four corners and a mask of hidden edges, one bit per edge, and gives its
 * extents, plane and filed form. The accessors check the index before they touch either, so both
 * stay within four entries. Each filing method runs the entity's part first and then its own, and
 * reading has to follow the order of writing.
 */
#include <drawing/DbFace.h>
#include <drawing/DbFiler.h>

#include <algorithm>
#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbFace, OdDbEntity, "3DFACE")

namespace {

constexpr OdUInt16 kFaceCornerCount = 4;

}  // namespace

OdResult OdDbFace::getVertexAt(OdUInt16 index, OdGePoint3d& point) const {
  assertReadEnabled();
  if (index >= kFaceCornerCount)
    return eInvalidIndex;
  point = m_corners[index];
  return eOk;
}

OdResult OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point) {
  if (index >= kFaceCornerCount)
    return eInvalidIndex;
  assertWriteEnabled();
  m_corners[index] = point;
  return eOk;
}

OdResult OdDbFace::isEdgeVisibleAt(OdUInt16 index, bool& visible) const {
  assertReadEnabled();
  if (index >= kFaceCornerCount)
    return eInvalidIndex;
  // A set bit means hidden: mask 5, binary 0101, hides edges 0 and 2.
  visible = (m_invisibleEdges & (1u << index)) == 0;
  return eOk;
}

OdResult OdDbFace::makeEdgeVisibleAt(OdUInt16 index) {
  if (index >= kFaceCornerCount)
    return eInvalidIndex;
  assertWriteEnabled();
  // Clears this edge's bit alone: mask 5 with index 2 becomes 1. Repeating the call changes
  // nothing.
  m_invisibleEdges = static_cast<OdUInt16>(m_invisibleEdges & ~(1u << index));
  return eOk;
}

OdResult OdDbFace::makeEdgeInvisibleAt(OdUInt16 index) {
  if (index >= kFaceCornerCount)
    return eInvalidIndex;
  assertWriteEnabled();
  m_invisibleEdges = static_cast<OdUInt16>(m_invisibleEdges | (1u << index));
  return eOk;
}

OdResult OdDbFace::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  // Starts afresh, so extents the caller passed in are replaced and not enlarged.
  extents = OdGeExtents3d();
  for (const OdGePoint3d& corner : m_corners)
    extents.addPoint(corner);
  return eOk;
}

OdResult OdDbFace::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  for (OdGePoint3d& corner : m_corners)
    corner = xform * corner;
  return eOk;
}

OdResult OdDbFace::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  // Newell's normal: the corners' polygon area vector, which also serves a
  // triangle (its fourth corner repeats the third).
  OdGeVector3d normal;
  OdGeVector3d along;  // to the corner farthest from the first
  for (int i = 0; i < kFaceCornerCount; ++i) {
    const OdGePoint3d& a = m_corners[i];
    // The remainder joins the last corner to the first and closes the outline.
    const OdGePoint3d& b = m_corners[(i + 1) % kFaceCornerCount];
    // A unit square in the XY plane adds up to (0, 0, 2): the length is twice the area.
    normal += OdGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    if (a.distanceTo(m_corners[0]) > along.length())
      along = a - m_corners[0];
  }
  const double size = along.length();
  // The normal grows with the square of the size, so the tolerance does too; the floor of 1.0
  // keeps it from vanishing for tiny faces.
  if (normal.length() <= 1e-12 * std::max(size * size, 1.0)) {
    // All on one line (or one point): any plane through it will do.
    const OdGeVector3d lineNormal = along.isZeroLength() ? OdGeVector3d::kZAxis : along.perpVector().normal();
    plane.set(m_corners[0], lineNormal);
    planarity = OdDb::kLinear;
    return eOk;
  }
  normal.normalize();
  plane.set(m_corners[0], normal);
  for (const OdGePoint3d& corner : m_corners) {
    // This is a distance, so the tolerance grows with the size itself: 1e-8 for a size of 100. On
    // failure the plane has already been set.
    if (std::fabs((corner - m_corners[0]).dotProduct(normal)) > 1e-10 * std::max(size, 1.0)) {
      planarity = OdDb::kNonPlanar;
      return eNonPlanarEntity;
    }
  }
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbFace::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  for (OdGePoint3d& corner : m_corners)
    corner = filer->rdPoint3d();
  // Only the four edge bits are kept, so a filed 31 becomes 15.
  m_invisibleEdges = static_cast<OdUInt16>(filer->rdInt16() & 0xF);
  return filer->filerStatus();
}

void OdDbFace::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  for (const OdGePoint3d& corner : m_corners)
    filer->wrPoint3d(corner);
  filer->wrInt16(static_cast<OdInt16>(m_invisibleEdges));
}

OdResult OdDbFace::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbFace"))
    return eBadDxfSequence;
  // Group 70 is optional on writing, so its absence must mean that no edge is hidden.
  m_invisibleEdges = 0;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    // The group code gives the corner: 12 fills corner 2. Other codes are passed over.
    if (groupCode >= 10 && groupCode <= 13)
      filer->rdPoint3d(m_corners[groupCode - 10]);
    else if (groupCode == 70)
      m_invisibleEdges = static_cast<OdUInt16>(filer->rdInt16() & 0xF);
  }
  return filer->filerStatus();
}

void OdDbFace::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbFace");
  for (int corner = 0; corner < kFaceCornerCount; ++corner)
    filer->wrPoint3d(10 + corner, m_corners[corner]);
  filer->wrInt16Opt(70, static_cast<OdInt16>(m_invisibleEdges), 0);
}
