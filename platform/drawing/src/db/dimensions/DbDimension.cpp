// What every dimension kind shares: its block, style, text and plane, its
// variables with their overrides, and its filing (AcDbDimension).
#include <drawing/DbDimension.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GePlane.h>

#include "../EntityGeometry.h"
#include "../RecordNames.h"
#include "../dxf/DxfItemReader.h"
#include "../dxf/EcsPoints.h"
#include "../dxf/KeptItems.h"
#include "DimVarOverrides.h"
#include "DimensionPicture.h"

// Holds the data common to the dimension kinds and carries it through editing, transforming,
// measuring and filing. What differs by kind is reached through calls such as collectPoints,
// transformPoints, takeTypeFlags and computeMeasurement. Positions are held in world coordinates
// and the normal is kept at unit length by its setter, the transform and the DXF reading, which
// the elevation code relies on. DXF groups not recognised on reading are kept in two lists, one
// for this class and one for the kind, and written out again.
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbDimension, OdDbEntity)

#define ODDB_DIMENSION_DIMVAR(name, Name, kind, code, initial) \
  ODDB_DEFINE_OVERRIDDEN_DIMVAR(OdDbDimension, name, Name, kind, code)
ODDB_DIMENSION_VARIABLES(ODDB_DIMENSION_DIMVAR)
#undef ODDB_DIMENSION_DIMVAR

bool OdDbDimension::hasOverride(int groupCode) const {
  assertReadEnabled();
  return oddb::dimvar::hasOverride(this, groupCode);
}

void OdDbDimension::removeOverrides() {
  assertWriteEnabled();
  oddb::dimvar::removeOverrides(this);
}

OdDbObjectId OdDbDimension::dimBlockId() const {
  assertReadEnabled();
  return m_blockId;
}
void OdDbDimension::setDimBlockId(const OdDbObjectId& blockId) {
  assertWriteEnabled();
  m_blockId = blockId;
}
OdGePoint3d OdDbDimension::dimBlockPosition() const {
  assertReadEnabled();
  return m_blockPosition;
}
void OdDbDimension::setDimBlockPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_blockPosition = position;
}
OdDbObjectId OdDbDimension::dimensionStyle() const {
  assertReadEnabled();
  return m_styleId;
}
void OdDbDimension::setDimensionStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_styleId = styleId;
}
OdString OdDbDimension::dimensionText() const {
  assertReadEnabled();
  return m_text;
}
void OdDbDimension::setDimensionText(const OdString& text) {
  assertWriteEnabled();
  m_text = text;
}
OdGePoint3d OdDbDimension::textPosition() const {
  assertReadEnabled();
  return m_textPosition;
}
// Leaves the default position flag as it is. useSetTextPosition is what marks the text as placed
// by the user.
void OdDbDimension::setTextPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_textPosition = position;
}
bool OdDbDimension::isUsingDefaultTextPosition() const {
  assertReadEnabled();
  return m_defaultTextPosition;
}
void OdDbDimension::useDefaultTextPosition() {
  assertWriteEnabled();
  m_defaultTextPosition = true;
}
void OdDbDimension::useSetTextPosition() {
  assertWriteEnabled();
  m_defaultTextPosition = false;
}
double OdDbDimension::textRotation() const {
  assertReadEnabled();
  return m_textRotation;
}
void OdDbDimension::setTextRotation(double rotation) {
  assertWriteEnabled();
  m_textRotation = rotation;
}
OdDbMText::AttachmentPoint OdDbDimension::textAttachment() const {
  assertReadEnabled();
  return m_attachment;
}
void OdDbDimension::setTextAttachment(OdDbMText::AttachmentPoint attachment) {
  // Tested before write access is asserted, so a refused value leaves the object untouched.
  if (attachment < OdDbMText::kTopLeft || attachment > OdDbMText::kBottomRight)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_attachment = attachment;
}
OdDb::LineSpacingStyle OdDbDimension::textLineSpacingStyle() const {
  assertReadEnabled();
  return m_lineSpacingStyle;
}
void OdDbDimension::setTextLineSpacingStyle(OdDb::LineSpacingStyle style) {
  if (style != OdDb::kAtLeast && style != OdDb::kExactly)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_lineSpacingStyle = style;
}
double OdDbDimension::textLineSpacingFactor() const {
  assertReadEnabled();
  return m_lineSpacingFactor;
}
// DXF allows 0.25 to 4.
void OdDbDimension::setTextLineSpacingFactor(double factor) {
  // Written as a negated range so that a NaN is refused too; testing for below 0.25 or above 4
  // would let it through.
  if (!(factor >= 0.25 && factor <= 4.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_lineSpacingFactor = factor;
}
double OdDbDimension::horizontalRotation() const {
  assertReadEnabled();
  return m_horizontalRotation;
}
void OdDbDimension::setHorizontalRotation(double rotation) {
  assertWriteEnabled();
  m_horizontalRotation = rotation;
}
OdGeVector3d OdDbDimension::normal() const {
  assertReadEnabled();
  return m_normal;
}
void OdDbDimension::setNormal(const OdGeVector3d& normal) {
  // A zero vector has no direction and cannot be brought to unit length.
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
// The height of the text position along the normal, read as z in the dimension's own coordinate
// system rather than stored on its own.
double OdDbDimension::elevation() const {
  assertReadEnabled();
  return (oddb::worldToEcs(m_normal) * m_textPosition).z;
}
void OdDbDimension::setElevation(double elevation) {
  assertWriteEnabled();
  const double shift = elevation - (oddb::worldToEcs(m_normal) * m_textPosition).z;
  // The text and block positions move by the same distance along the normal, so their offset from
  // each other is kept. From elevation 2, setting 5 moves both by 3. The distance is right because
  // the normal has unit length.
  m_textPosition += m_normal * shift;
  m_blockPosition += m_normal * shift;
}

double OdDbDimension::measurement() const {
  assertReadEnabled();
  return computeMeasurement();
}

bool OdDbDimension::isPlanar() const {
  return true;
}

// The plane passes through the text position, so it follows setElevation.
OdResult OdDbDimension::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kPlanar;
  plane.set(m_textPosition, m_normal);
  return eOk;
}

OdResult OdDbDimension::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  OdGePoint3dArray points;
  points.append(m_definitionPoint);
  collectPoints(points);
  // Without its block it shows the picture its points make, its text
  // where the style puts it unless the user placed it.
  const bool pictured = m_blockId.isNull() || m_blockId.openObject(OdDb::kForRead).isNull();
  // The stored text position is left out when the picture is used and the text is at its default
  // place, since the picture then decides where the text goes.
  if (!pictured || !m_defaultTextPosition)
    points.append(m_textPosition);
  // The definition point was added first, so there is a point to start the box from whatever the
  // kind collects.
  extents = OdGeExtents3d(points[0], points[0]);
  for (const OdGePoint3d& point : points)
    extents.addPoint(point);
  if (pictured) {
    const OdGeExtents3d picture = oddb::dim::dimensionPicture(*this).extents();
    // A picture without valid extents is left out, so the box from the points stands.
    if (picture.isValidExtents())
      extents.addExt(picture);
  }
  return eOk;
}

OdResult OdDbDimension::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  const oddb::PlaneImage image = oddb::transformPlane(xform, m_normal);
  // Tested before anything is changed, so a refused transform leaves the dimension as it was.
  if (image.scale == 0.0)
    return eCannotScaleNonUniformly;
  m_definitionPoint = xform * m_definitionPoint;
  m_textPosition = xform * m_textPosition;
  m_blockPosition = xform * m_blockPosition;
  // A scaling transform can change the normal's length, so it is brought back to 1.
  m_normal = image.normal.normal();
  transformPoints(xform);
  return eOk;
}

// The values carry no tags, so the order and types here have to match dwgOutFields step by step; a
// field added to one must be added at the same place in the other.
OdResult OdDbDimension::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_definitionPoint = filer->rdPoint3d();
  m_blockId = filer->rdHardPointerId();
  m_blockPosition = filer->rdPoint3d();
  m_styleId = filer->rdHardPointerId();
  m_text = filer->rdString();
  m_textPosition = filer->rdPoint3d();
  m_defaultTextPosition = filer->rdBool();
  m_textRotation = filer->rdDouble();
  // A damaged file may hold numbers the enumerations lack: keep the defaults.
  const OdInt16 attachment = filer->rdInt16();
  if (attachment >= OdDbMText::kTopLeft && attachment <= OdDbMText::kBottomRight)
    m_attachment = static_cast<OdDbMText::AttachmentPoint>(attachment);
  // A number other than the one for exact spacing reads as "at least".
  m_lineSpacingStyle = filer->rdInt16() == OdDb::kExactly ? OdDb::kExactly : OdDb::kAtLeast;
  m_lineSpacingFactor = filer->rdDouble();
  m_horizontalRotation = filer->rdDouble();
  m_normal = filer->rdVector3d();
  // The groups DXF reading could not place are filed here as well, this class's list before the
  // kind's, so they are not lost on the way through DWG.
  oddb::dwgInKeptItems(filer, m_otherGroups);
  oddb::dwgInKeptItems(filer, m_otherKindGroups);
  return filer->filerStatus();
}

void OdDbDimension::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrPoint3d(m_definitionPoint);
  filer->wrHardPointerId(m_blockId);
  filer->wrPoint3d(m_blockPosition);
  filer->wrHardPointerId(m_styleId);
  filer->wrText(m_text);
  filer->wrPoint3d(m_textPosition);
  filer->wrBool(m_defaultTextPosition);
  filer->wrDouble(m_textRotation);
  filer->wrInt16(static_cast<OdInt16>(m_attachment));
  filer->wrInt16(static_cast<OdInt16>(m_lineSpacingStyle));
  filer->wrDouble(m_lineSpacingFactor);
  filer->wrDouble(m_horizontalRotation);
  filer->wrVector3d(m_normal);
  oddb::dwgOutKeptItems(filer, m_otherGroups);
  oddb::dwgOutKeptItems(filer, m_otherKindGroups);
}

// Groups 11 and 12 are in the object coordinate system, the others in the
// world's.
OdResult OdDbDimension::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbDimension"))
    return eBadDxfSequence;
  OdDbDatabase* database = filer->database();
  // Held as read until the loop ends, because turning them into world coordinates needs the
  // normal, which may come after them.
  OdGePoint3d textPosition, blockPosition;
  bool styleNamed = false;
  // Clears what an earlier reading left, so that groups do not pile up and a missing group 70
  // means the default text position.
  m_defaultTextPosition = true;
  m_otherGroups.clear();
  m_otherKindGroups.clear();
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 2: {
        const OdString name = filer->rdString();
        m_blockId = database ? oddb::recordNamed(database->getBlockTableId(), name) : OdDbObjectId();
        // An unresolved block name is noted only when the filer has an item reader behind it and
        // the name is not empty; the block id stays null either way.
        if (auto* fileReader = oddb::dxf::itemReaderOf(filer); fileReader && m_blockId.isNull() && !name.isEmpty())
          fileReader->noteMissingBlock(name);
        break;
      }
      case 3:
        m_styleId = oddb::dxf::dimensionStyleNamed(filer, filer->rdString());
        styleNamed = true;
        break;
      case 10: filer->rdPoint3d(m_definitionPoint); break;
      case 11: filer->rdPoint3d(textPosition); break;
      case 12: filer->rdPoint3d(blockPosition); break;
      case 70: {
        const OdInt16 flags = filer->rdInt16();
        // Bit 128 marks text placed by the user: 160 (128 + 32) turns the default position off,
        // while 32 leaves it on. The whole value then goes to the kind for the bits it needs.
        m_defaultTextPosition = (flags & 128) == 0;
        takeTypeFlags(flags);
        break;
      }
      case 71: {
        const OdInt16 attachment = filer->rdInt16();
        // A number outside the enumeration leaves the attachment as it was.
        if (attachment >= OdDbMText::kTopLeft && attachment <= OdDbMText::kBottomRight)
          m_attachment = static_cast<OdDbMText::AttachmentPoint>(attachment);
        break;
      }
      case 72: m_lineSpacingStyle = filer->rdInt16() == 2 ? OdDb::kExactly : OdDb::kAtLeast; break;
      case 41: m_lineSpacingFactor = filer->rdDouble(); break;
      case 1: m_text = filer->rdString(); break;
      case 53: m_textRotation = filer->rdAngle(); break;
      case 51: m_horizontalRotation = filer->rdAngle(); break;
      case 210: filer->rdVector3d(m_normal); break;
      // The measurement follows from the points; the version is written anew.
      case 42: case 280: break;
      // Groups not handled above are kept for dxfOutFields to write back.
      default: oddb::takeLastItem(filer, m_otherGroups); break;
    }
  }
  // A dimension without group 3 takes the standard style rather than none.
  if (!styleNamed)
    m_styleId = oddb::dxf::standardDimensionStyle(filer);
  // A zero normal would define no plane, so the world Z axis stands in. This and the scaling to
  // unit length come before the points are converted with it.
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  m_normal.normalize();
  m_textPosition = oddb::dxf::ecsPointToWorld(m_normal, textPosition);
  m_blockPosition = oddb::dxf::ecsPointToWorld(m_normal, blockPosition);
  return filer->filerStatus();
}

// Mirrors dxfInFields: the definition point goes out in world coordinates, the text and block
// positions in the system of the normal.
void OdDbDimension::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbDimension");
  filer->wrInt16(280, 0);
  const OdString blockName = oddb::recordName(m_blockId);
  if (!blockName.isEmpty())
    filer->wrString(2, blockName);
  const OdString styleName = oddb::recordName(m_styleId);
  // A style without a name is written as "Standard", so group 3 is present in each dimension.
  filer->wrString(3, styleName.isEmpty() ? OdString(L"Standard") : styleName);
  const OdGeMatrix3d toEcs = oddb::worldToEcs(m_normal);
  filer->wrPoint3d(10, m_definitionPoint);
  filer->wrPoint3d(11, toEcs * m_textPosition);
  if (m_blockPosition != OdGePoint3d::kOrigin)
    filer->wrPoint3d(12, toEcs * m_blockPosition);
  // 32: the block belongs to this dimension alone.
  filer->wrInt16(70, static_cast<OdInt16>(dimensionType() | 32 | (m_defaultTextPosition ? 0 : 128)));
  filer->wrInt16(71, static_cast<OdInt16>(m_attachment));
  filer->wrInt16(72, static_cast<OdInt16>(m_lineSpacingStyle));
  filer->wrDouble(41, m_lineSpacingFactor);
  // Computed from the points at this moment; reading skips the group, so the value never comes
  // back from a file.
  filer->wrDouble(42, computeMeasurement());
  if (!m_text.isEmpty())
    filer->wrString(1, m_text);
  if (m_textRotation != 0.0)
    filer->wrAngle(53, m_textRotation);
  if (m_horizontalRotation != 0.0)
    filer->wrAngle(51, m_horizontalRotation);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  // This class's own kept groups go out under its marker. Those of the kind wait for
  // dxfOutKindGroups.
  oddb::writeKeptItems(filer, m_otherGroups);
}

// Keeps a group the kind does not know, apart from this class's list so that each goes back under
// its own marker. dxfInFields above clears the list, so it has to run before the kind reads its
// own groups.
void OdDbDimension::keepKindGroup(OdDbDxfFiler* filer) {
  oddb::takeLastItem(filer, m_otherKindGroups);
}

void OdDbDimension::dxfOutKindGroups(OdDbDxfFiler* filer) const {
  oddb::writeKeptItems(filer, m_otherKindGroups);
}
