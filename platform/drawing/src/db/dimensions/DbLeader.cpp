// Leaders: vertices, arrowhead and hook line, the annotation they point
// at, their variables with overrides, and their filing (AcDbLeader).
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbLeader.h>
#include <drawing/GeExtents3d.h>

#include "../EntityGeometry.h"
#include "../RecordNames.h"
#include "../dxf/DxfItemReader.h"
#include "DimVarOverrides.h"

// Holds a leader as a list of vertices with flags, sizes and vectors around it, most of them
// reached through plain accessors. The annotation's id and type are set together, and the hook
// line carries a second flag that remembers whether it was ever stated, which decides if DXF
// output mentions it. Extents and transforms work from the vertices. DWG filing depends on reader
// and writer keeping the same order, with the vertex count first; the DXF reader starts from
// defaults, takes groups in any order and repairs zero vectors at the end.
ODDB_DEFINE_MEMBERS(OdDbLeader, OdDbEntity, "LEADER")

#define ODDB_LEADER_DIMVAR(name, Name, kind, code, initial) \
  ODDB_DEFINE_OVERRIDDEN_DIMVAR(OdDbLeader, name, Name, kind, code)
ODDB_DIMENSION_VARIABLES(ODDB_LEADER_DIMVAR)
#undef ODDB_LEADER_DIMVAR

bool OdDbLeader::hasOverride(int groupCode) const {
  assertReadEnabled();
  return oddb::dimvar::hasOverride(this, groupCode);
}

OdDbObjectId OdDbLeader::dimensionStyle() const {
  assertReadEnabled();
  return m_styleId;
}
void OdDbLeader::setDimensionStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_styleId = styleId;
}

int OdDbLeader::numVertices() const {
  assertReadEnabled();
  return static_cast<int>(m_vertices.length());
}
OdGePoint3d OdDbLeader::vertexAt(int index) const {
  assertReadEnabled();
  // A bad index throws here, while setVertexAt answers it with false.
  if (index < 0 || index >= static_cast<int>(m_vertices.length()))
    throw OdError(eInvalidIndex);
  return m_vertices[index];
}
bool OdDbLeader::setVertexAt(int index, const OdGePoint3d& point) {
  // Index and point are both checked before the write assertion, so a refused call changes
  // nothing. Points with infinite or NaN coordinates are turned down, as in appendVertex.
  if (index < 0 || index >= numVertices() || !oddb::isFinite(point))
    return false;
  assertWriteEnabled();
  m_vertices[index] = point;
  return true;
}
bool OdDbLeader::appendVertex(const OdGePoint3d& point) {
  if (!oddb::isFinite(point))
    return false;
  assertWriteEnabled();
  m_vertices.append(point);
  return true;
}
void OdDbLeader::removeLastVertex() {
  assertWriteEnabled();
  // Removing from an empty list does nothing and is no error.
  if (!m_vertices.isEmpty())
    m_vertices.removeLast();
}

bool OdDbLeader::isSplined() const {
  assertReadEnabled();
  return m_splined;
}
void OdDbLeader::setToSplineLeader() {
  assertWriteEnabled();
  m_splined = true;
}
void OdDbLeader::setToStraightLeader() {
  assertWriteEnabled();
  m_splined = false;
}
bool OdDbLeader::hasArrowHead() const {
  assertReadEnabled();
  return m_arrowHead;
}
void OdDbLeader::enableArrowHead() {
  assertWriteEnabled();
  m_arrowHead = true;
}
void OdDbLeader::disableArrowHead() {
  assertWriteEnabled();
  m_arrowHead = false;
}
bool OdDbLeader::hasHookLine() const {
  assertReadEnabled();
  return m_hookLine;
}
void OdDbLeader::setHasHookLine(bool hookLine) {
  assertWriteEnabled();
  m_hookLine = hookLine;
  // Set for false as well as true: once the caller has stated the hook line, DXF output writes
  // group 75 even when its value is 0.
  m_hookLineFiled = true;
}
bool OdDbLeader::isHookLineOnXDir() const {
  assertReadEnabled();
  return m_hookOnXDir;
}
void OdDbLeader::setHookLineOnXDir(bool onXDir) {
  assertWriteEnabled();
  m_hookOnXDir = onXDir;
}

OdDbLeader::AnnoType OdDbLeader::annoType() const {
  assertReadEnabled();
  return m_annoType;
}
OdDbObjectId OdDbLeader::annotationObjId() const {
  assertReadEnabled();
  return m_annotationId;
}
void OdDbLeader::attachAnnotation(const OdDbObjectId& annotationId, AnnoType type) {
  assertWriteEnabled();
  m_annotationId = annotationId;
  // A null id forces kNoAnno whatever type was passed, so the type cannot claim an annotation that
  // is not there.
  m_annoType = annotationId.isNull() ? kNoAnno : type;
}
void OdDbLeader::detachAnnotation() {
  assertWriteEnabled();
  // Only the link is dropped; the annotation's size and offsets keep their values.
  m_annotationId.setNull();
  m_annoType = kNoAnno;
}
double OdDbLeader::annoHeight() const {
  assertReadEnabled();
  return m_annoHeight;
}
double OdDbLeader::annoWidth() const {
  assertReadEnabled();
  return m_annoWidth;
}
void OdDbLeader::setAnnoSize(double height, double width) {
  assertWriteEnabled();
  // Sizes are stored as given, and those of 0 or less are left out when DXF is written.
  m_annoHeight = height;
  m_annoWidth = width;
}
OdGeVector3d OdDbLeader::annotationOffset() const {
  assertReadEnabled();
  return m_annotationOffset;
}
void OdDbLeader::setAnnotationOffset(const OdGeVector3d& offset) {
  assertWriteEnabled();
  m_annotationOffset = offset;
}
OdGeVector3d OdDbLeader::blockOffset() const {
  assertReadEnabled();
  return m_blockOffset;
}
void OdDbLeader::setBlockOffset(const OdGeVector3d& offset) {
  assertWriteEnabled();
  m_blockOffset = offset;
}
OdGeVector3d OdDbLeader::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbLeader::setNormal(const OdGeVector3d& normal) {
  // Zero vectors are refused before anything changes, because they could not be normalised below.
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
OdGeVector3d OdDbLeader::horizontalDirection() const {
  assertReadEnabled();
  return m_horizontal;
}
void OdDbLeader::setHorizontalDirection(const OdGeVector3d& direction) {
  if (direction.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_horizontal = direction.normal();
}

OdResult OdDbLeader::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  // The box is seeded from the first vertex, so an empty list has to leave here.
  if (m_vertices.isEmpty())
    return eInvalidExtents;
  // The box covers the vertices alone; arrowhead, hook line and annotation add nothing to it.
  extents = OdGeExtents3d(m_vertices[0], m_vertices[0]);
  for (const OdGePoint3d& vertex : m_vertices)
    extents.addPoint(vertex);
  return eOk;
}

OdResult OdDbLeader::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  const oddb::PlaneImage image = oddb::transformPlane(xform, m_normal);
  // Tested before the first vertex moves, so a refused transform leaves the leader whole.
  if (image.scale == 0.0)
    return eCannotScaleNonUniformly;
  for (OdGePoint3d& vertex : m_vertices)
    vertex = xform * vertex;
  m_normal = image.normal.normal();
  const OdGeVector3d horizontal = xform * m_horizontal;
  // A horizontal direction that collapses to nothing keeps its former value and does not fail the
  // transform.
  if (!horizontal.isZeroLength())
    m_horizontal = horizontal.normal();
  // The offsets are vectors, so rotation and scale act on them but a translation does not: moving
  // the whole leader leaves both as they were.
  m_annotationOffset = xform * m_annotationOffset;
  m_blockOffset = xform * m_blockOffset;
  return eOk;
}

OdResult OdDbLeader::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_styleId = filer->rdHardPointerId();
  // Vertices are appended below, so those from before the read must go first.
  m_vertices.clear();
  // The loop also ends as soon as the filer reports an error, so a count larger than the data does
  // not keep it running. A negative count reads no vertices.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_vertices.append(filer->rdPoint3d());
  m_splined = filer->rdBool();
  m_arrowHead = filer->rdBool();
  m_hookLine = filer->rdBool();
  m_hookLineFiled = filer->rdBool();
  m_hookOnXDir = filer->rdBool();
  m_annoType = static_cast<AnnoType>(filer->rdInt16());
  m_annotationId = filer->rdHardPointerId();
  m_annoHeight = filer->rdDouble();
  m_annoWidth = filer->rdDouble();
  m_annotationOffset = filer->rdVector3d();
  m_blockOffset = filer->rdVector3d();
  m_normal = filer->rdVector3d();
  m_horizontal = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbLeader::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrHardPointerId(m_styleId);
  // The count goes ahead of the points because the DWG reader uses it to know where they stop.
  filer->wrInt32(static_cast<OdInt32>(m_vertices.length()));
  for (const OdGePoint3d& vertex : m_vertices)
    filer->wrPoint3d(vertex);
  filer->wrBool(m_splined);
  filer->wrBool(m_arrowHead);
  filer->wrBool(m_hookLine);
  filer->wrBool(m_hookLineFiled);
  filer->wrBool(m_hookOnXDir);
  filer->wrInt16(static_cast<OdInt16>(m_annoType));
  filer->wrHardPointerId(m_annotationId);
  filer->wrDouble(m_annoHeight);
  filer->wrDouble(m_annoWidth);
  filer->wrVector3d(m_annotationOffset);
  filer->wrVector3d(m_blockOffset);
  filer->wrVector3d(m_normal);
  filer->wrVector3d(m_horizontal);
}

OdResult OdDbLeader::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbLeader"))
    return eBadDxfSequence;
  bool styleNamed = false;
  m_vertices.clear();
  // These defaults stand for groups the data may leave out. The horizontal direction is then
  // overwritten one coordinate at a time: with 221 alone given as 1, x stays 1 and the result is
  // (1, 1, 0).
  m_horizontal = OdGeVector3d::kXAxis;
  m_blockOffset = m_annotationOffset = OdGeVector3d();
  m_hookLine = false;
  // Without group 75 this stays false, so such a leader is written back without the group too.
  m_hookLineFiled = false;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 3:
        m_styleId = oddb::dxf::dimensionStyleNamed(filer, filer->rdString());
        styleNamed = true;
        break;
      case 71: m_arrowHead = filer->rdInt16() != 0; break;
      case 72: m_splined = filer->rdInt16() != 0; break;
      case 73: {
        // Numbers outside the range from kMText to kNoAnno are read as no annotation, so the cast
        // never yields an undefined value.
        const OdInt16 type = filer->rdInt16();
        m_annoType = type >= kMText && type <= kNoAnno ? static_cast<AnnoType>(type) : kNoAnno;
        break;
      }
      case 74: m_hookOnXDir = filer->rdInt16() != 0; break;
      case 75:
        // A value of 0 still counts as stated, and is written out again as 0.
        m_hookLine = filer->rdInt16() != 0;
        m_hookLineFiled = true;
        break;
      case 40: m_annoHeight = filer->rdDouble(); break;
      case 41: m_annoWidth = filer->rdDouble(); break;
      // Each group 10 starts a new vertex, so the order of the vertices is that of the file.
      case 10: {
        OdGePoint3d vertex;
        filer->rdPoint3d(vertex);
        m_vertices.append(vertex);
        break;
      }
      case 340: m_annotationId = filer->rdObjectId(); break;
      case 210: filer->rdVector3d(m_normal); break;
      // Files hold these vectors' coordinates as single reals (211, 221,
      // 231 ...).
      case 211: m_horizontal.x = filer->rdDouble(); break;
      case 221: m_horizontal.y = filer->rdDouble(); break;
      case 231: m_horizontal.z = filer->rdDouble(); break;
      case 212: m_blockOffset.x = filer->rdDouble(); break;
      case 222: m_blockOffset.y = filer->rdDouble(); break;
      case 232: m_blockOffset.z = filer->rdDouble(); break;
      case 213: m_annotationOffset.x = filer->rdDouble(); break;
      case 223: m_annotationOffset.y = filer->rdDouble(); break;
      case 233: m_annotationOffset.z = filer->rdDouble(); break;
      default: break;  // the count (76) follows from the vertices
    }
  }
  // The standard style is looked up only when no group 3 came.
  if (!styleNamed)
    m_styleId = oddb::dxf::standardDimensionStyle(filer);
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  // Explicit zeros in 211, 221 and 231 would leave no direction at all, so X takes their place.
  if (m_horizontal.isZeroLength())
    m_horizontal = OdGeVector3d::kXAxis;
  return filer->filerStatus();
}

void OdDbLeader::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbLeader");
  const OdString styleName = oddb::recordName(m_styleId);
  filer->wrString(3, styleName.isEmpty() ? OdString(L"Standard") : styleName);
  filer->wrInt16(71, m_arrowHead ? 1 : 0);
  filer->wrInt16(72, m_splined ? 1 : 0);
  filer->wrInt16(73, static_cast<OdInt16>(m_annoType));
  filer->wrInt16(74, m_hookOnXDir ? 1 : 0);
  // Left out unless it was read or set, which keeps "not stated" apart from "stated as none".
  if (m_hookLineFiled)
    filer->wrInt16(75, m_hookLine ? 1 : 0);
  // Sizes of 0 or less count as not given and produce no group.
  if (m_annoHeight > 0.0)
    filer->wrDouble(40, m_annoHeight);
  if (m_annoWidth > 0.0)
    filer->wrDouble(41, m_annoWidth);
  // Taken from the list on writing; the DXF reader ignores it and counts the vertices themselves.
  filer->wrInt16(76, static_cast<OdInt16>(m_vertices.length()));
  for (const OdGePoint3d& vertex : m_vertices)
    filer->wrPoint3d(10, vertex);
  if (!m_annotationId.isNull())
    filer->wrObjectId(340, m_annotationId);
  // DXF files a vector's y and z under the code plus 10 and plus 20, so the horizontal direction
  // goes out as 211, 221 and 231, the groups dxfInFields collects singly.
  filer->wrVector3d(210, m_normal);
  filer->wrVector3d(211, m_horizontal);
  filer->wrVector3d(212, m_blockOffset);
  filer->wrVector3d(213, m_annotationOffset);
}
