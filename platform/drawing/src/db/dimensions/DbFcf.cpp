// Feature control frames: text lines at a location and direction, their
// frame, their variables with overrides, and their filing (AcDbFcf).
#include <drawing/DbDatabase.h>
#include <drawing/DbFcf.h>
#include <drawing/DbFiler.h>
#include <drawing/GeExtents3d.h>

#include "../EntityGeometry.h"
#include "../RecordNames.h"
#include "../dxf/DxfItemReader.h"
#include "DimVarOverrides.h"

#include <algorithm>
#include <vector>

// Stores the tolerance as a single string and derives the rest on demand: the lines are split from
// it afresh on each call, and the corners are estimated from character counts, not from a font.
// The extents are built on those corners, so a change to the estimate moves both. The setters, the
// DXF reader and the transform leave direction and normal at unit length, which the corner
// arithmetic counts on. DWG filing relies on one fixed field order, while the DXF reader takes
// groups in whatever order they come and fills gaps at the end.
ODDB_DEFINE_MEMBERS(OdDbFcf, OdDbEntity, "TOLERANCE")

#define ODDB_FCF_DIMVAR(name, Name, kind, code, initial) \
  ODDB_DEFINE_OVERRIDDEN_DIMVAR(OdDbFcf, name, Name, kind, code)
ODDB_DIMENSION_VARIABLES(ODDB_FCF_DIMVAR)
#undef ODDB_FCF_DIMVAR

namespace {

// The lines of the text, split at line feeds.
std::vector<OdString> linesOf(const OdString& text) {
  // Empty text still gives one empty line, and a trailing feed gives an empty last one: "A\nB\n"
  // splits into "A", "B" and "".
  std::vector<OdString> lines;
  int start = 0;
  for (;;) {
    const int found = text.find(L'\n', start);
    if (found < 0) {
      lines.push_back(text.mid(start));
      return lines;
    }
    lines.push_back(text.mid(start, found - start));
    start = found + 1;
  }
}

// The characters a line shows: its box separators ("%%v") draw none.
int shownLength(const OdString& line) {
  // Each separator takes 3 off the length, so "%%vA%%vB", 8 characters long, counts as 2.
  int length = line.getLength();
  for (int found = line.find(L"%%v"); found >= 0; found = line.find(L"%%v", found + 3))
    length -= 3;
  return length;
}

}  // namespace

bool OdDbFcf::hasOverride(int groupCode) const {
  assertReadEnabled();
  return oddb::dimvar::hasOverride(this, groupCode);
}

OdDbObjectId OdDbFcf::dimensionStyle() const {
  assertReadEnabled();
  return m_styleId;
}
void OdDbFcf::setDimensionStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_styleId = styleId;
}
OdString OdDbFcf::text() const {
  assertReadEnabled();
  return m_text;
}
void OdDbFcf::setText(const OdString& text) {
  assertWriteEnabled();
  m_text = text;
}
OdString OdDbFcf::text(int line) const {
  assertReadEnabled();
  const std::vector<OdString> lines = linesOf(m_text);
  // A line out of range gives an empty string and does not throw.
  return line >= 0 && line < static_cast<int>(lines.size()) ? lines[line] : OdString();
}
int OdDbFcf::numLines() const {
  assertReadEnabled();
  // Empty text has to be caught here, as linesOf would count it as one line.
  return m_text.isEmpty() ? 0 : static_cast<int>(linesOf(m_text).size());
}
OdGePoint3d OdDbFcf::location() const {
  assertReadEnabled();
  return m_location;
}
void OdDbFcf::setLocation(const OdGePoint3d& location) {
  assertWriteEnabled();
  m_location = location;
}
OdGeVector3d OdDbFcf::direction() const {
  assertReadEnabled();
  return m_direction;
}
void OdDbFcf::setDirection(const OdGeVector3d& direction) {
  // The check precedes the write assertion and the assignment, so a refused vector changes
  // nothing.
  if (direction.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_direction = direction.normal();
}
OdGeVector3d OdDbFcf::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbFcf::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
void OdDbFcf::setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction) {
  setNormal(normal);
  setDirection(direction);
}

void OdDbFcf::getBoundingPoints(OdGePoint3dArray& points) const {
  assertReadEnabled();
  points.clear();
  // Text height and gap are both multiplied by the overall scale before use.
  const double height = dimtxt() * dimscale();
  const double gap = dimgap() * dimscale();
  int longest = 0;
  const std::vector<OdString> lines = linesOf(m_text);
  for (const OdString& line : lines)
    longest = std::max(longest, shownLength(line));
  // Each shown character is taken to be as wide as the text is high. With height 0.18 and gap
  // 0.09, "%%vA%%vB" is 2 * 0.18 + 0.18 = 0.54 wide and, as one line, 0.36 deep.
  const double width = longest * height + 2.0 * gap;
  const double depth = static_cast<double>(m_text.isEmpty() ? 0 : lines.size()) * (height + 2.0 * gap);
  OdGeVector3d across = m_direction;
  // Normal cross direction points up the text, hence the negation below: Z and X give Y, so down
  // is -Y. Parallel vectors give a zero vector, which is left alone because it cannot be
  // normalised.
  OdGeVector3d down = m_normal.crossProduct(m_direction);
  if (!down.isZeroLength())
    down = -down.normal();
  // The location is the upper left corner; the others follow along the top and back along the
  // bottom.
  points.append(m_location);
  points.append(m_location + across * width);
  points.append(m_location + across * width + down * depth);
  points.append(m_location + down * depth);
}

OdResult OdDbFcf::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  OdGePoint3dArray corners;
  getBoundingPoints(corners);
  // Four corners are always appended, so the first exists even for empty text.
  extents = OdGeExtents3d(corners[0], corners[0]);
  for (const OdGePoint3d& corner : corners)
    extents.addPoint(corner);
  return eOk;
}

OdResult OdDbFcf::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  const oddb::PlaneImage image = oddb::transformPlane(xform, m_normal);
  const OdGeVector3d direction = xform * m_direction;
  // Both images are tested before any member changes, so a refused transform leaves the frame as
  // it was.
  if (image.scale == 0.0 || direction.isZeroLength())
    return eCannotScaleNonUniformly;
  m_location = xform * m_location;
  m_normal = image.normal.normal();
  m_direction = direction.normal();
  return eOk;
}

OdResult OdDbFcf::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  // The order must stay that of dwgOutFields, since nothing in the data names the fields.
  m_styleId = filer->rdHardPointerId();
  m_text = filer->rdString();
  m_location = filer->rdPoint3d();
  m_direction = filer->rdVector3d();
  m_normal = filer->rdVector3d();
  return filer->filerStatus();
}

void OdDbFcf::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrHardPointerId(m_styleId);
  filer->wrText(m_text);
  filer->wrPoint3d(m_location);
  filer->wrVector3d(m_direction);
  filer->wrVector3d(m_normal);
}

OdResult OdDbFcf::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbFcf"))
    return eBadDxfSequence;
  bool styleNamed = false;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 3:
        m_styleId = oddb::dxf::dimensionStyleNamed(filer, filer->rdString());
        styleNamed = true;
        break;
      case 10: filer->rdPoint3d(m_location); break;
      case 1: m_text = filer->rdString(); break;
      case 210: filer->rdVector3d(m_normal); break;
      case 11: filer->rdVector3d(m_direction); break;
      default: break;
    }
  }
  // Data without group 3 falls back to the standard style.
  if (!styleNamed)
    m_styleId = oddb::dxf::standardDimensionStyle(filer);
  // A zero vector has no direction to normalise, so the default axis replaces it.
  m_normal = m_normal.isZeroLength() ? OdGeVector3d::kZAxis : m_normal.normal();
  m_direction = m_direction.isZeroLength() ? OdGeVector3d::kXAxis : m_direction.normal();
  return filer->filerStatus();
}

void OdDbFcf::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbFcf");
  const OdString styleName = oddb::recordName(m_styleId);
  // A style whose name comes back empty is filed as Standard, so group 3 is never blank.
  filer->wrString(3, styleName.isEmpty() ? OdString(L"Standard") : styleName);
  filer->wrPoint3d(10, m_location);
  filer->wrString(1, m_text);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  filer->wrVector3d(11, m_direction);
}
