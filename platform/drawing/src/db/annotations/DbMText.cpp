#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbLine.h>
#include <drawing/DbMText.h>
#include <drawing/DbText.h>
#include <drawing/DbTextStyleTable.h>
#include <drawing/GeAngle.h>

#include "../EntityGeometry.h"
#include "MTextLines.h"
#include "../RecordNames.h"
#include "../dxf/DxfItemReader.h"
#include "../dxf/DxfTextEncoding.h"
#include "../dxf/KeptItems.h"

#include <algorithm>
#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity, "MTEXT")

namespace {

// DXF holds the contents in pieces of 250 characters: 3 before the last 1.
constexpr int kContentsPiece = 250;

// A file may hold any number where an enumeration is expected; values the
// enumeration lacks leave what the text had.
OdDbMText::AttachmentPoint attachmentOrKept(OdInt16 value, OdDbMText::AttachmentPoint kept) {
  return value >= OdDbMText::kTopLeft && value <= OdDbMText::kBottomRight
             ? static_cast<OdDbMText::AttachmentPoint>(value) : kept;
}
OdDb::LineSpacingStyle spacingOrKept(OdInt16 value, OdDb::LineSpacingStyle kept) {
  return value == OdDb::kAtLeast || value == OdDb::kExactly ? static_cast<OdDb::LineSpacingStyle>(value) : kept;
}
OdDbMText::FlowDirection flowOrKept(OdInt16 value, OdDbMText::FlowDirection kept) {
  return value >= OdDbMText::kLtoR && value <= OdDbMText::kByStyle ? static_cast<OdDbMText::FlowDirection>(value)
                                                                    : kept;
}

OdGeVector3d inPlane(const OdGeVector3d& direction, const OdGeVector3d& normal) {
  const OdGeVector3d projected = direction - normal * direction.dotProduct(normal);
  return projected.isZeroLength() ? oddb::ecsToWorld(normal).getCsXAxis() : projected.normal();
}

// The direction of a rotation in the plane of the normal (its ECS).
OdGeVector3d directionAt(const OdGeVector3d& normal, double angle) {
  const OdGeMatrix3d ecs = oddb::ecsToWorld(normal);
  return (ecs.getCsXAxis() * std::cos(angle) + ecs.getCsYAxis() * std::sin(angle)).normal();
}

}  // namespace

OdGePoint3d OdDbMText::location() const {
  assertReadEnabled();
  return m_location;
}
void OdDbMText::setLocation(const OdGePoint3d& location) {
  assertWriteEnabled();
  m_location = location;
}
OdGeVector3d OdDbMText::normal() const {
  assertReadEnabled();
  return m_normal;
}
OdResult OdDbMText::setNormal(const OdGeVector3d& normal) {
  if (normal.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_normal = normal.normal();
  m_direction = inPlane(m_direction, m_normal);
  return eOk;
}
OdGeVector3d OdDbMText::direction() const {
  assertReadEnabled();
  return m_direction;
}
OdResult OdDbMText::setDirection(const OdGeVector3d& direction) {
  if (direction.isZeroLength() || direction.isParallelTo(m_normal))
    return eInvalidInput;
  assertWriteEnabled();
  m_direction = inPlane(direction, m_normal);
  return eOk;
}
double OdDbMText::rotation() const {
  assertReadEnabled();
  const OdGeVector3d local = oddb::worldToEcs(m_normal) * m_direction;
  return odgeNormalizeAngle(std::atan2(local.y, local.x));
}
void OdDbMText::setRotation(double angle) {
  assertWriteEnabled();
  m_direction = directionAt(m_normal, angle);
}
double OdDbMText::width() const {
  assertReadEnabled();
  return m_width;
}
void OdDbMText::setWidth(double width) {
  assertWriteEnabled();
  m_width = width;
}
double OdDbMText::textHeight() const {
  assertReadEnabled();
  return m_textHeight;
}
OdResult OdDbMText::setTextHeight(double height) {
  if (!(height > 0.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_textHeight = height;
  return eOk;
}
OdDbMText::AttachmentPoint OdDbMText::attachment() const {
  assertReadEnabled();
  return m_attachment;
}
void OdDbMText::setAttachment(AttachmentPoint attachment) {
  assertWriteEnabled();
  m_attachment = attachment;
}
OdDbMText::FlowDirection OdDbMText::flowDirection() const {
  assertReadEnabled();
  return m_flowDirection;
}
void OdDbMText::setFlowDirection(FlowDirection direction) {
  assertWriteEnabled();
  m_flowDirection = direction;
}
OdString OdDbMText::contents() const {
  assertReadEnabled();
  return m_contents;
}
void OdDbMText::setContents(const OdString& contents) {
  assertWriteEnabled();
  m_contents = contents;
}
OdDbObjectId OdDbMText::textStyle() const {
  assertReadEnabled();
  return m_textStyle;
}
void OdDbMText::setTextStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_textStyle = styleId;
}
OdDb::LineSpacingStyle OdDbMText::lineSpacingStyle() const {
  assertReadEnabled();
  return m_lineSpacingStyle;
}
void OdDbMText::setLineSpacingStyle(OdDb::LineSpacingStyle style) {
  assertWriteEnabled();
  m_lineSpacingStyle = style;
}
double OdDbMText::lineSpacingFactor() const {
  assertReadEnabled();
  return m_lineSpacingFactor;
}
OdResult OdDbMText::setLineSpacingFactor(double factor) {
  if (!(factor >= 0.25 && factor <= 4.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_lineSpacingFactor = factor;
  return eOk;
}

bool OdDbMText::backgroundFillOn() const {
  assertReadEnabled();
  return (m_backgroundFlags & kFillOn) != 0;
}
void OdDbMText::setBackgroundFill(bool on) {
  assertWriteEnabled();
  m_backgroundFlags = on ? m_backgroundFlags | kFillOn : m_backgroundFlags & ~kFillOn;
}
bool OdDbMText::useBackgroundColorOn() const {
  assertReadEnabled();
  return (m_backgroundFlags & kUseBackgroundColor) != 0;
}
void OdDbMText::setUseBackgroundColor(bool on) {
  assertWriteEnabled();
  m_backgroundFlags = on ? m_backgroundFlags | kUseBackgroundColor : m_backgroundFlags & ~kUseBackgroundColor;
}
OdResult OdDbMText::getBackgroundFillColor(OdCmColor& color) const {
  assertReadEnabled();
  if (!(m_backgroundFlags & kFillOn) || (m_backgroundFlags & kUseBackgroundColor))
    return eNotApplicable;
  color = m_backgroundColor;
  return eOk;
}
void OdDbMText::setBackgroundFillColor(const OdCmColor& color) {
  assertWriteEnabled();
  m_backgroundColor = color;
}
OdResult OdDbMText::getBackgroundScaleFactor(double& scale) const {
  assertReadEnabled();
  if (!(m_backgroundFlags & kFillOn))
    return eNotApplicable;
  scale = m_backgroundScale;
  return eOk;
}
OdResult OdDbMText::setBackgroundScaleFactor(double scale) {
  if (!(scale >= 1.0 && scale <= 5.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_backgroundScale = scale;
  return eOk;
}
OdResult OdDbMText::getBackgroundTransparency(OdCmTransparency& transparency) const {
  assertReadEnabled();
  // A background given no transparency of its own (files without one) has none.
  if (!(m_backgroundFlags & kFillOn) || m_backgroundTransparency.isByLayer())
    return eNotApplicable;
  transparency = m_backgroundTransparency;
  return eOk;
}
void OdDbMText::setBackgroundTransparency(const OdCmTransparency& transparency) {
  assertWriteEnabled();
  m_backgroundTransparency = transparency;
}

double OdDbMText::actualWidth() const {
  assertReadEnabled();
  return oddb::mtextExtent(*this).width;
}

double OdDbMText::actualHeight() const {
  assertReadEnabled();
  return oddb::mtextExtent(*this).height;
}

double OdDbMText::ascent() const {
  assertReadEnabled();
  return m_textHeight;
}

double OdDbMText::descent() const {
  return actualHeight() - ascent();
}

void OdDbMText::getBoundingPoints(OdGePoint3dArray& points) const {
  assertReadEnabled();
  const oddb::MTextExtent extent = oddb::mtextExtent(*this);
  const double boxWidth = extent.frameWidth > 0.0 ? extent.frameWidth : m_width > 0.0 ? m_width : extent.width;
  const double boxHeight = std::max(extent.height, extent.frameHeight);
  const int column = (m_attachment - 1) % 3;  // left, centre, right
  const int row = (m_attachment - 1) / 3;     // top, middle, bottom
  const OdGeVector3d across = m_direction;
  const OdGeVector3d up = m_normal.crossProduct(m_direction).normal();
  const OdGePoint3d topLeft = m_location - across * (boxWidth * column / 2.0) + up * (boxHeight * row / 2.0);
  points.clear();
  points.append(topLeft);
  points.append(topLeft + across * boxWidth);
  points.append(topLeft - up * boxHeight);
  points.append(topLeft + across * boxWidth - up * boxHeight);
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& extents) const {
  OdGePoint3dArray corners;
  getBoundingPoints(corners);
  extents = OdGeExtents3d();
  for (const OdGePoint3d& corner : corners)
    extents.addPoint(corner);
  // Glyphs reach out of the box where they lean, stack or stand in further
  // columns: each run's own box, its top leaning by its oblique angle.
  const OdGeVector3d across = m_direction.normal();
  const OdGeVector3d up = m_normal.crossProduct(m_direction).normal();
  for (const oddb::MTextRun& run : oddb::mtextLayout(*this, oddb::mtextGlyphForm(m_textStyle)).runs) {
    const OdGeVector3d lean = across * (run.height * std::tan(run.oblique)) + up * run.height;
    extents.addPoint(run.start);
    extents.addPoint(run.start + across * run.length);
    extents.addPoint(run.start + lean);
    extents.addPoint(run.start + across * run.length + lean);
  }
  return eOk;
}

OdResult OdDbMText::subTransformBy(const OdGeMatrix3d& xform) {
  assertReadEnabled();
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  const OdGeVector3d newDirection = xform * m_direction;
  const OdGeVector3d newUp = xform * up;
  const double along = newDirection.length();
  const double across = newUp.length();
  if (along == 0.0 || std::fabs(along - across) > 1e-9 * along ||
      std::fabs(newDirection.dotProduct(newUp)) > 1e-9 * along * across)
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_location = xform * m_location;
  m_normal = newDirection.crossProduct(newUp).normal();
  m_direction = newDirection.normal();
  m_textHeight *= along;
  m_width *= along;
  return eOk;
}

OdResult OdDbMText::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const {
  assertReadEnabled();
  planarity = OdDb::kPlanar;
  plane.set(m_location, m_normal);
  return eOk;
}

OdResult OdDbMText::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  dwgInTextData(filer);
  return filer->filerStatus();
}

void OdDbMText::dwgInTextData(OdDbDwgFiler* filer) {
  m_location = filer->rdPoint3d();
  m_normal = filer->rdVector3d();
  m_direction = filer->rdVector3d();
  m_width = filer->rdDouble();
  m_textHeight = filer->rdDouble();
  m_attachment = attachmentOrKept(filer->rdInt16(), m_attachment);
  m_flowDirection = flowOrKept(filer->rdInt16(), m_flowDirection);
  m_contents = filer->rdString();
  m_textStyle = filer->rdHardPointerId();
  m_lineSpacingStyle = spacingOrKept(filer->rdInt16(), m_lineSpacingStyle);
  m_lineSpacingFactor = filer->rdDouble();
  m_backgroundFlags = filer->rdInt32();
  m_backgroundColor.dwgIn(filer);
  m_backgroundScale = filer->rdDouble();
  m_backgroundTransparency.serializeIn(filer->rdUInt32());
  dwgInColumns(filer);
  oddb::dwgInKeptItems(filer, m_otherGroups);
  m_filedAsRotation = filer->rdBool();
  m_filedRotation = filer->rdDouble();
}

void OdDbMText::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  dwgOutTextData(filer);
}

void OdDbMText::dwgOutTextData(OdDbDwgFiler* filer) const {
  filer->wrPoint3d(m_location);
  filer->wrVector3d(m_normal);
  filer->wrVector3d(m_direction);
  filer->wrDouble(m_width);
  filer->wrDouble(m_textHeight);
  filer->wrInt16(static_cast<OdInt16>(m_attachment));
  filer->wrInt16(static_cast<OdInt16>(m_flowDirection));
  filer->wrText(m_contents);
  filer->wrHardPointerId(m_textStyle);
  filer->wrInt16(static_cast<OdInt16>(m_lineSpacingStyle));
  filer->wrDouble(m_lineSpacingFactor);
  filer->wrInt32(m_backgroundFlags);
  m_backgroundColor.dwgOut(filer);
  filer->wrDouble(m_backgroundScale);
  filer->wrUInt32(m_backgroundTransparency.serializeOut());
  dwgOutColumns(filer);
  oddb::dwgOutKeptItems(filer, m_otherGroups);
  filer->wrBool(m_filedAsRotation);
  filer->wrDouble(m_filedRotation);
}

OdResult OdDbMText::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbMText"))
    return eBadDxfSequence;
  return dxfInTextData(filer, true);
}

OdResult OdDbMText::dxfInTextData(OdDbDxfFiler* filer, bool ownColumns) {
  OdDbDatabase* db = filer->database();
  std::wstring pieces;
  OdGeVector3d direction;
  bool hasDirection = false;
  bool hasAngle = false;
  double angle = 0.0;
  double degrees = 0.0;
  m_normal = OdGeVector3d::kZAxis;
  m_otherGroups.clear();
  m_backgroundFlags = 0;
  if (ownColumns)
    m_columns = Columns{};
  bool embedded = false;
  double totalWidth = 0.0;
  // Past the first column group, 50 is a column's height, not the rotation.
  bool columnGroups = false;
  Columns fromGroups;
  while (!filer->atEndOfClassData()) {
    const int groupCode = filer->nextItem();
    if (ownColumns && isEntityColumnGroup(groupCode, columnGroups)) {
      columnGroups = true;
      dxfInEntityColumnGroup(filer, groupCode, fromGroups);
      continue;
    }
    // The embedded object holds the columns; its codes repeat ours.
    if (embedded || (ownColumns && groupCode == 101)) {
      embedded = true;
      dxfInColumnItem(filer, groupCode, totalWidth);
      continue;
    }
    switch (groupCode) {
      case 10: filer->rdPoint3d(m_location); break;
      case 40: m_textHeight = filer->rdDouble(); break;
      case 41: m_width = filer->rdDouble(); break;
      case 46: m_columns.definedHeight = filer->rdDouble(); break;
      case 71: m_attachment = attachmentOrKept(filer->rdInt16(), m_attachment); break;
      case 72: m_flowDirection = flowOrKept(filer->rdInt16(), m_flowDirection); break;
      case 3: oddb::dxf::appendTextPiece(pieces, filer->rdString().c_str()); break;
      case 1: {
        std::wstring contents = pieces;
        oddb::dxf::appendTextPiece(contents, filer->rdString().c_str());
        m_contents = contents.c_str();
        break;
      }
      case 7: {
        const OdString name = filer->rdString();
        m_textStyle = db ? oddb::recordNamed(db->getTextStyleTableId(), name) : OdDbObjectId();
        oddb::dxf::noteMissingStyle(filer, m_textStyle, name);
        break;
      }
      case 210: filer->rdVector3d(m_normal); break;
      case 11:
        filer->rdVector3d(direction);
        hasDirection = true;
        break;
      case 50:
        degrees = filer->rdDouble();
        angle = degrees * kPi / 180.0;
        hasAngle = true;
        break;
      case 42:
      case 43: filer->rdDouble(); break;  // the measures, which follow from the rest
      case 73: m_lineSpacingStyle = spacingOrKept(filer->rdInt16(), m_lineSpacingStyle); break;
      case 44: m_lineSpacingFactor = filer->rdDouble(); break;
      case 90: m_backgroundFlags = filer->rdInt32(); break;
      case 63: oddb::dxf::readColourIndex(filer, m_backgroundColor); break;
      case 421: oddb::dxf::readTrueColour(filer, m_backgroundColor); break;
      case 45: m_backgroundScale = filer->rdDouble(); break;
      case 441: m_backgroundTransparency.serializeIn(static_cast<OdUInt32>(filer->rdInt32())); break;
      default: oddb::takeLastItem(filer, m_otherGroups); break;
    }
  }
  if (embedded)
    dxfInColumnsDone(totalWidth);
  else if (columnGroups)
    dxfInEntityColumnsDone(fromGroups);
  if (m_normal.isZeroLength())
    m_normal = OdGeVector3d::kZAxis;
  m_normal.normalize();
  m_filedAsRotation = false;
  if (hasDirection && !direction.isZeroLength() && !direction.isParallelTo(m_normal)) {
    m_direction = inPlane(direction, m_normal);
  } else {
    m_direction = directionAt(m_normal, angle);
    m_filedAsRotation = hasAngle;
    m_filedRotation = degrees;
  }
  return filer->filerStatus();
}

void OdDbMText::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbMText");
  dxfOutTextData(filer);
}

void OdDbMText::dxfOutTextData(OdDbDxfFiler* filer) const {
  filer->wrPoint3d(10, m_location);
  filer->wrDouble(40, m_textHeight);
  filer->wrDouble(41, m_width);
  if (m_columns.definedHeight != 0.0)
    filer->wrDouble(46, m_columns.definedHeight);
  filer->wrInt16(71, static_cast<OdInt16>(m_attachment));
  filer->wrInt16(72, static_cast<OdInt16>(m_flowDirection));
  int start = 0;
  for (; m_contents.getLength() - start > kContentsPiece; start += kContentsPiece)
    filer->wrString(3, m_contents.mid(start, kContentsPiece));
  filer->wrString(1, m_contents.mid(start));
  if (!m_textStyle.isNull())
    filer->wrString(7, oddb::recordName(m_textStyle));
  filer->wrVector3dOpt(210, m_normal, OdGeVector3d::kZAxis);
  if (m_filedAsRotation) {
    // The degrees as read (radians would not all give them back).
    const OdGeVector3d filed = directionAt(m_normal, m_filedRotation * kPi / 180.0);
    const OdGeVector3d local = oddb::worldToEcs(m_normal) * m_direction;
    if (filed.x == m_direction.x && filed.y == m_direction.y && filed.z == m_direction.z)
      filer->wrDouble(50, m_filedRotation);
    else
      filer->wrAngle(50, odgeNormalizeAngle(std::atan2(local.y, local.x)));
  } else {
    filer->wrVector3d(11, m_direction);
  }
  filer->wrDouble(42, actualWidth());
  filer->wrDouble(43, actualHeight());
  filer->wrInt16(73, static_cast<OdInt16>(m_lineSpacingStyle));
  filer->wrDouble(44, m_lineSpacingFactor);
  if (m_backgroundFlags != 0) {
    filer->wrInt32(90, m_backgroundFlags);
    filer->wrInt16(63, m_backgroundColor.colorIndex());
    if (m_backgroundColor.isByColor())
      filer->wrInt32(421, static_cast<OdInt32>(m_backgroundColor.red()) << 16 | m_backgroundColor.green() << 8 |
                              m_backgroundColor.blue());
    filer->wrDouble(45, m_backgroundScale);
    filer->wrInt32(441, static_cast<OdInt32>(m_backgroundTransparency.serializeOut()));
  }
  oddb::writeKeptItems(filer, m_otherGroups);
}

OdString OdDbMText::text() const {
  assertReadEnabled();
  std::wstring out;
  const std::vector<std::wstring> lines = oddb::mtextPlainLines(m_contents.str(), true);
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? L"\r\n" : L"") + lines[i];
  return OdString(out.c_str());
}

OdResult OdDbMText::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  // Each piece lies where it is drawn, in its glyphs' form; a stack's bar
  // becomes a line.
  const oddb::MTextLayout layout = oddb::mtextLayout(*this, oddb::mtextGlyphForm(m_textStyle));
  for (const oddb::MTextRun& run : layout.runs) {
    OdDbTextPtr piece = OdDbText::createObject();
    piece->setPropertiesFrom(this);
    piece->setNormal(m_normal);
    piece->setTextStyle(m_textStyle);
    piece->setHeight(run.height);
    piece->setWidthFactor(run.widthFactor);
    piece->setOblique(run.oblique);
    piece->setRotation(rotation());
    piece->setPosition(run.start);
    piece->setTextString(OdString(run.text.c_str()));
    entitySet.append(piece);
  }
  for (const oddb::MTextBar& bar : layout.bars) {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(bar.from);
    line->setEndPoint(bar.to);
    entitySet.append(line);
  }
  return eOk;
}

oddb::MTextGlyphForm oddb::mtextGlyphForm(const OdDbObjectId& styleId) {
  MTextGlyphForm form;
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject(OdDb::kForRead).get());
  if (style.isNull())
    return form;
  if (std::isfinite(style->xScale()) && style->xScale() > 0.0)
    form.widthFactor = style->xScale();
  if (std::isfinite(std::tan(style->obliquingAngle())))
    form.oblique = style->obliquingAngle();
  return form;
}

std::vector<std::wstring> oddb::mtextPlainLines(const std::wstring& text, bool keepFields) {
  std::vector<std::wstring> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    const wchar_t ch = text[i];
    if (keepFields && ch == L'%' && text.compare(i, 2, L"%<") == 0) {
      size_t depth = 0, end = i;
      for (; end + 1 < text.size(); ++end) {
        if (text.compare(end, 2, L"%<") == 0) ++depth, ++end;
        else if (text.compare(end, 2, L">%") == 0 && --depth == 0) break;
        else if (text.compare(end, 2, L">%") == 0) ++end;
      }
      if (depth == 0 && end + 1 < text.size()) {
        lines.back() += text.substr(i, end + 2 - i);
        i = end + 1;
        continue;
      }
    }
    if (ch == L'{' || ch == L'}')
      continue;
    if (ch != L'\\' || i + 1 >= text.size()) {
      lines.back() += ch;
      continue;
    }
    const wchar_t code = text[++i];
    if (code == L'P' || code == L'N') {
      lines.emplace_back();
    } else if (std::wcschr(L"ACFHQTWfchqtwpS", code)) {
      const size_t end = text.find(L';', i);
      i = end == std::wstring::npos ? text.size() : end;
    } else if (!std::wcschr(L"LlOoKk", code)) {
      lines.back() += code == L'~' ? L' ' : code;
    }
  }
  return lines;
}
