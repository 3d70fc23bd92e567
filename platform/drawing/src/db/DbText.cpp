/*
 * Stores a single-line text entity and handles its measuring, transforming and filing. Both points
 * are held in world coordinates, while the rotation is measured from the X axis of the object
 * coordinate system that the normal defines, so extents, transforms and DXF filing all derive that
 * system from m_normal first. Accessors assert read or write access before touching a member. The
 * DWG pair depends on identical field order. The DXF pair goes through dxfInTextData and
 * dxfOutTextData, whose verticalBlock argument tells whether a second block with the vertical mode
 * belongs to the object.
 */
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbText.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GeAngle.h>
#include <drawing/GiTextMetrics.h>

#include "DbStub.h"
#include "EntityGeometry.h"
#include "FiledEnums.h"
#include "dxf/DxfItemReader.h"
#include "dxf/EcsPoints.h"
#include "ObjectAccess.h"
#include "dxf/KeptItems.h"
#include "annotations/MTextLines.h"

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbText, OdDbEntity, "TEXT")

namespace {

// Whether the filer reads an object of a file that writes no subclass markers.
bool isUnmarkedFile(OdDbDxfFiler* filer) {
  // A filer for which itemReaderOf gives null counts as one with markers.
  auto* fileReader = oddb::dxf::itemReaderOf(filer);
  return fileReader && fileReader->isUnmarked();
}

// Falls back to "Standard" for a null id, a stub without an object, or an object that is no symbol
// table record, so DXF output has a name to write in each of these cases.
OdString styleName(const OdDbObjectId& id) {
  const OdDbStub* stub = id;
  if (!stub || !stub->object || !stub->object->isKindOf(OdDbSymbolTableRecord::desc()))
    return OdString(L"Standard");
  OdDbInternalRead reading(stub->object);
  return static_cast<const OdDbSymbolTableRecord*>(stub->object)->getName();
}

// Gives a null id when there is no database or its style table has no object; otherwise the
// table's own lookup decides.
OdDbObjectId styleNamed(const OdDbDatabase* database, const OdString& name) {
  if (!database)
    return OdDbObjectId();
  const OdDbStub* table = database->getTextStyleTableId();
  if (!table || !table->object)
    return OdDbObjectId();
  return static_cast<const OdDbSymbolTable*>(table->object)->findRecord(name);
}

}  // namespace

OdGePoint3d OdDbText::position() const {
  assertReadEnabled();
  return m_position;
}
void OdDbText::setPosition(const OdGePoint3d& position) {
  assertWriteEnabled();
  m_position = position;
}
OdGePoint3d OdDbText::alignmentPoint() const {
  assertReadEnabled();
  return m_alignmentPoint;
}
void OdDbText::setAlignmentPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_alignmentPoint = point;
}
// Left on the baseline is the one pairing that getGeomExtents places at m_position without any
// shift or fitting.
bool OdDbText::isDefaultAlignment() const {
  assertReadEnabled();
  return m_horizontalMode == OdDb::kTextLeft && m_verticalMode == OdDb::kTextBase;
}
OdString OdDbText::textString() const {
  assertReadEnabled();
  return m_text;
}
void OdDbText::setTextString(const OdString& text) {
  assertWriteEnabled();
  m_text = text;
}
double OdDbText::height() const {
  assertReadEnabled();
  return m_height;
}
// The negated comparison also refuses NaN, which a plain height <= 0.0 would let through. The test
// comes before the write assertion, so a refused value leaves the entity untouched.
OdResult OdDbText::setHeight(double height) {
  if (!(height > 0.0) || !oddb::isFinite(height))
    return eInvalidInput;
  assertWriteEnabled();
  m_height = height;
  return eOk;
}
double OdDbText::rotation() const {
  assertReadEnabled();
  return m_rotation;
}
void OdDbText::setRotation(double angle) {
  assertWriteEnabled();
  m_rotation = angle;
}
double OdDbText::widthFactor() const {
  assertReadEnabled();
  return m_widthFactor;
}
// Refuses zero, negative, NaN and infinite factors, as setHeight does; the factor multiplies the
// measured width in getGeomExtents.
OdResult OdDbText::setWidthFactor(double factor) {
  if (!(factor > 0.0) || !oddb::isFinite(factor))
    return eInvalidInput;
  assertWriteEnabled();
  m_widthFactor = factor;
  return eOk;
}
double OdDbText::oblique() const {
  assertReadEnabled();
  return m_oblique;
}
void OdDbText::setOblique(double angle) {
  assertWriteEnabled();
  m_oblique = angle;
}
OdDb::TextHorzMode OdDbText::horizontalMode() const {
  assertReadEnabled();
  return m_horizontalMode;
}
void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode) {
  assertWriteEnabled();
  m_horizontalMode = mode;
}
OdDb::TextVertMode OdDbText::verticalMode() const {
  assertReadEnabled();
  return m_verticalMode;
}
void OdDbText::setVerticalMode(OdDb::TextVertMode mode) {
  assertWriteEnabled();
  m_verticalMode = mode;
}
OdDbObjectId OdDbText::textStyle() const {
  assertReadEnabled();
  return m_textStyle;
}
void OdDbText::setTextStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_textStyle = styleId;
}
OdGeVector3d OdDbText::normal() const {
  assertReadEnabled();
  return m_normal;
}
// Throws on a zero-length vector, which has no direction to normalize. Storing a unit vector
// matters because the up direction is a cross product with m_normal and thickness is laid off
// along it.
void OdDbText::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_normal = normal.normal();
}
double OdDbText::thickness() const {
  assertReadEnabled();
  return m_thickness;
}
void OdDbText::setThickness(double thickness) {
  assertWriteEnabled();
  m_thickness = thickness;
}
bool OdDbText::isMirroredInX() const {
  assertReadEnabled();
  return (m_generationFlags & 2) != 0;
}
void OdDbText::mirrorInX(bool mirrored) {
  assertWriteEnabled();
  // Only bit 2 changes, so the other mirror flag and any further bits read from a file survive:
  // flags 4 become 6 when set and return to 4 when cleared.
  m_generationFlags = static_cast<OdInt16>(mirrored ? m_generationFlags | 2 : m_generationFlags & ~2);
}
bool OdDbText::isMirroredInY() const {
  assertReadEnabled();
  return (m_generationFlags & 4) != 0;
}
void OdDbText::mirrorInY(bool mirrored) {
  assertWriteEnabled();
  m_generationFlags = static_cast<OdInt16>(mirrored ? m_generationFlags | 4 : m_generationFlags & ~4);
}

// Lays out a box in the text's own frame, along the run and up from the baseline, then carries its
// four corners to world coordinates, with four more when the text has thickness.
OdResult OdDbText::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  const OdGeMatrix3d ecs = oddb::ecsToWorld(m_normal);
  const OdGeVector3d direction = ecs.getCsXAxis() * std::cos(m_rotation) + ecs.getCsYAxis() * std::sin(m_rotation);
  // Perpendicular to the run within the text plane, and of unit length because both operands are.
  const OdGeVector3d up = m_normal.crossProduct(direction);
  double height = m_height;
  const OdGiTextStyle style = giTextStyleOf(m_textStyle);
  // The measured length is scaled by height and width factor: a length of 5 at height 2 and factor
  // 0.8 gives a width of 8.
  double width = odgiTextLength(&style, oddb::textShown(m_text.str())) * height * m_widthFactor;
  OdGePoint3d anchor = m_position;
  double left = 0.0;
  double bottom = 0.0;
  // Backwards text mirrors about the justification point (aligned and
  // fitted text about the middle between its points).
  double mirrorAlong = 0.0;
  switch (m_horizontalMode) {
    case OdDb::kTextCenter:
    case OdDb::kTextMid:
      anchor = m_alignmentPoint;
      // Half the width lies on each side of the point, so a width of 8 runs from -4 to 4.
      left = -width / 2.0;
      break;
    case OdDb::kTextRight:
      anchor = m_alignmentPoint;
      left = -width;
      break;
    case OdDb::kTextAlign:
    case OdDb::kTextFit: {
      // The distance between the two points replaces the measured width. Aligned text of height 2
      // and width 8 over a span of 12 grows to height 3, while fitted text keeps its height. The
      // guards avoid a division by zero and a height of zero when the points coincide.
      const double span = m_position.distanceTo(m_alignmentPoint);
      // Aligned text keeps its proportions: its height follows the span.
      if (m_horizontalMode == OdDb::kTextAlign && span > 0.0 && width > 0.0)
        height *= span / width;
      width = span;
      mirrorAlong = span / 2.0;
      break;
    }
    case OdDb::kTextLeft:
      // Left text moves to the alignment point as soon as its vertical mode is not the baseline.
      if (m_verticalMode != OdDb::kTextBase)
        anchor = m_alignmentPoint;
      break;
  }
  // Runs after the switch because aligned text may have changed the height. kTextMid centres
  // vertically whatever the vertical mode is; modes not handled here keep the box starting at 0.
  if (m_horizontalMode == OdDb::kTextMid || m_verticalMode == OdDb::kTextVertMid)
    bottom = -height / 2.0;
  else if (m_verticalMode == OdDb::kTextTop)
    bottom = -height;
  // The glyphs' tops lean along the run by the oblique angle.
  const double lean = std::isfinite(std::tan(m_oblique)) ? height * std::tan(m_oblique) : 0.0;
  // Clears whatever the caller passed in, so that old points do not widen the result.
  extents = OdGeExtents3d();
  for (double x : {left, left + width}) {
    for (int top = 0; top < 2; ++top) {
      // Only the top corners get the lean. Mirroring follows it, so the slant is mirrored too:
      // with mirrorAlong 0 a run from 0 to 8 becomes 0 to -8, and with a span of 12 (mirrorAlong
      // 6) 0 and 12 swap, keeping the same stretch.
      double along = x + (top ? lean : 0.0), above = bottom + (top ? height : 0.0);
      if (isMirroredInX())
        along = 2.0 * mirrorAlong - along;
      if (isMirroredInY())
        above = -above;
      const OdGePoint3d corner = anchor + direction * along + up * above;
      extents.addPoint(corner);
      if (m_thickness != 0.0)
        extents.addPoint(corner + m_normal * m_thickness);
    }
  }
  return eOk;
}

// Transforms the run and up directions and reads the new height, width factor, normal and rotation
// off the results.
OdResult OdDbText::subTransformBy(const OdGeMatrix3d& xform) {
  assertReadEnabled();
  const OdGeMatrix3d ecs = oddb::ecsToWorld(m_normal);
  const OdGeVector3d direction = ecs.getCsXAxis() * std::cos(m_rotation) + ecs.getCsYAxis() * std::sin(m_rotation);
  const OdGeVector3d up = m_normal.crossProduct(direction);
  const OdGeVector3d newDirection = xform * direction;
  const OdGeVector3d newUp = xform * up;
  const double along = newDirection.length();
  const double across = newUp.length();
  // Height, width factor and rotation cannot express a sheared or collapsed frame. The tolerance
  // is relative to both lengths, so it does not depend on the scale. Returning before the first
  // assignment leaves a refused entity unchanged.
  if (along == 0.0 || across == 0.0 || std::fabs(newDirection.dotProduct(newUp)) > 1e-9 * along * across)
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  // Taking the normal from the transformed directions turns a reflection into a reversed normal:
  // mirroring X on text along X in the XY plane gives (0, 0, -1).
  const OdGeVector3d newNormal = newDirection.crossProduct(newUp).normal();
  // Needs the old m_normal, so it must precede the assignment below. In that mirrored case the dot
  // product is -1 and a thickness of 2 becomes -2, which still extrudes to the same side in world
  // space.
  m_thickness *= (xform * m_normal).dotProduct(newNormal);
  m_position = xform * m_position;
  m_alignmentPoint = xform * m_alignmentPoint;
  // Height follows the scale across the run, and the width factor takes up the difference. Scaling
  // by 2 along and 3 across turns height 2 and factor 1 into 6 and 2/3, which doubles the width.
  m_height *= across;
  m_widthFactor *= along / across;
  m_normal = newNormal;
  // The object coordinate axes depend on the normal, so the angle is measured again in the new
  // system.
  const OdGeVector3d local = oddb::worldToEcs(newNormal) * newDirection;
  m_rotation = odgeNormalizeAngle(std::atan2(local.y, local.x));
  return eOk;
}

OdResult OdDbText::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kPlanar;
  plane.set(m_position, m_normal);
  return eOk;
}

// The fields carry no tags, so order and types must match dwgOutFields exactly; a change in one
// needs the same change in the other.
OdResult OdDbText::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_position = filer->rdPoint3d();
  m_alignmentPoint = filer->rdPoint3d();
  m_text = filer->rdString();
  m_height = filer->rdDouble();
  m_rotation = filer->rdDouble();
  m_widthFactor = filer->rdDouble();
  m_oblique = filer->rdDouble();
  m_horizontalMode = static_cast<OdDb::TextHorzMode>(filer->rdInt16());
  m_verticalMode = static_cast<OdDb::TextVertMode>(filer->rdInt16());
  m_textStyle = filer->rdHardPointerId();
  m_normal = filer->rdVector3d();
  m_thickness = filer->rdDouble();
  m_generationFlags = filer->rdInt16();
  oddb::dwgInKeptItems(filer, m_otherTextGroups);
  return filer->filerStatus();
}

void OdDbText::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrPoint3d(m_position);
  filer->wrPoint3d(m_alignmentPoint);
  filer->wrText(m_text);
  filer->wrDouble(m_height);
  filer->wrDouble(m_rotation);
  filer->wrDouble(m_widthFactor);
  filer->wrDouble(m_oblique);
  filer->wrInt16(static_cast<OdInt16>(m_horizontalMode));
  filer->wrInt16(static_cast<OdInt16>(m_verticalMode));
  filer->wrHardPointerId(m_textStyle);
  filer->wrVector3d(m_normal);
  filer->wrDouble(m_thickness);
  filer->wrInt16(m_generationFlags);
  oddb::dwgOutKeptItems(filer, m_otherTextGroups);
}

// DXF keeps the points in the object coordinate system, and the vertical
// mode in a second block of the same subclass.
OdResult OdDbText::dxfInFields(OdDbDxfFiler* filer) {
  // The entity's own groups come first, and a failure there ends reading before any text member is
  // reset.
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  return dxfInTextData(filer, true);
}

OdResult OdDbText::dxfInTextData(OdDbDxfFiler* filer, bool verticalBlock) {
  if (!filer->atSubclassData(L"AcDbText"))
    return eBadDxfSequence;
  // Points wait in locals because group 210 can follow them, as it does in dxfOutTextData, and
  // converting them needs the final normal.
  OdGePoint3d position, alignment;
  bool hasAlignment = false;
  // Groups missing from the file stand for these defaults, so values from an earlier state must
  // not linger. Height and text are not reset and keep their values if groups 40 or 1 are absent.
  m_thickness = m_rotation = m_oblique = 0.0;
  m_widthFactor = 1.0;
  m_horizontalMode = OdDb::kTextLeft;
  m_verticalMode = OdDb::kTextBase;
  m_generationFlags = 0;
  m_normal = OdGeVector3d::kZAxis;
  m_textStyle.setNull();
  m_otherTextGroups.clear();
  // Both blocks share one switch, so a group is accepted in either.
  for (int block = 0; block < 2; ++block) {
    while (!filer->atEndOfClassData()) {
      switch (filer->nextItem()) {
        case 39: m_thickness = filer->rdDouble(); break;
        case 10: filer->rdPoint3d(position); break;
        case 11: filer->rdPoint3d(alignment); hasAlignment = true; break;
        case 40: m_height = filer->rdDouble(); break;
        case 1: m_text = filer->rdString(); break;
        case 50: m_rotation = filer->rdAngle(); break;
        case 41: m_widthFactor = filer->rdDouble(); break;
        case 51: m_oblique = filer->rdAngle(); break;
        case 7: {
          const OdString name = filer->rdString();
          m_textStyle = styleNamed(filer->database(), name);
          oddb::dxf::noteMissingStyle(filer, m_textStyle, name);
          break;
        }
        case 71: m_generationFlags = filer->rdInt16(); break;
        case 72:
          m_horizontalMode = oddb::filedEnum(filer->rdInt16(), OdDb::kTextLeft, OdDb::kTextFit, m_horizontalMode);
          break;
        case 73:
          // An attribute's 73 is its field length; without markers (release
          // 12) it stands among these groups and is left to the attribute.
          if (!verticalBlock && isUnmarkedFile(filer))
            break;
          m_verticalMode = oddb::filedEnum(filer->rdInt16(), OdDb::kTextBase, OdDb::kTextTop, m_verticalMode);
          break;
        case 210: filer->rdVector3d(m_normal); break;
        // Unrecognized groups are kept and written back by dxfOutTextData.
        default: oddb::takeLastItem(filer, m_otherTextGroups); break;
      }
    }
    // A second pass happens only if the caller expects one and another AcDbText marker follows;
    // the marker test is not even made when verticalBlock is false.
    if (block == 0 && (!verticalBlock || !filer->atSubclassData(L"AcDbText")))
      break;
  }
  // Without group 11 the alignment point takes the position, so modes anchored there still have a
  // point.
  m_position = oddb::dxf::ecsPointToWorld(m_normal, position);
  m_alignmentPoint = hasAlignment ? oddb::dxf::ecsPointToWorld(m_normal, alignment) : m_position;
  return filer->filerStatus();
}

void OdDbText::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  dxfOutTextData(filer, true);
}

void OdDbText::dxfOutTextData(OdDbDxfFiler* filer, bool verticalBlock) const {
  const OdGeMatrix3d toEcs = oddb::worldToEcs(m_normal);
  filer->wrSubclassMarker(L"AcDbText");
  // The defaults given to the optional writes here must equal the resets in dxfInTextData, or an
  // omitted group would read back as another value.
  filer->wrDoubleOpt(39, m_thickness, 0.0);
  filer->wrPoint3d(10, toEcs * m_position);
  filer->wrDouble(40, m_height);
  filer->wrString(1, m_text);
  filer->wrAngle(50, m_rotation);
  filer->wrDoubleOpt(41, m_widthFactor, 1.0);
  if (m_oblique != 0.0)
    filer->wrAngle(51, m_oblique);
  // Left out for a style left unset, which reads as "Standard".
  if (!m_textStyle.isNull())
    filer->wrString(7, styleName(m_textStyle));
  filer->wrInt16Opt(71, m_generationFlags, 0);
  filer->wrInt16Opt(72, static_cast<OdInt16>(m_horizontalMode), 0);
  filer->wrPoint3d(11, toEcs * m_alignmentPoint);
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  // Kept groups belong to the first block, so they go out before the second marker.
  oddb::writeKeptItems(filer, m_otherTextGroups);
  if (!verticalBlock)
    return;
  filer->wrSubclassMarker(L"AcDbText");
  filer->wrInt16Opt(73, static_cast<OdInt16>(m_verticalMode), 0);
}
