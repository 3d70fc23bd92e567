/*
 * Holds the state of view and viewport records and carries it to and from DWG and DXF, with the
 * part common to both in an abstract record. DWG values have no tags, so the read and write
 * methods of a class must keep the same fields in the same order, base class first. DXF items come
 * with group codes: a record offers each to dxfInView, then dxfInLighting, then its own codes, and
 * passes the rest to keepOtherGroup. The two records differ in their codes, in how they state the
 * width and in where they hold the visual style.
 */
#include <drawing/DbAbstractViewTable.h>
#include <drawing/DbFiler.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbViewportTable.h>

#include <drawing/DwgDataType.h>

#include <cmath>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord)
ODDB_DEFINE_MEMBERS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord, "VPORT")
ODDB_DEFINE_MEMBERS(OdDbViewportTable, OdDbSymbolTable, "TABLE")
ODDB_DEFINE_MEMBERS(OdDbViewTableRecord, OdDbAbstractViewTableRecord, "VIEW")
ODDB_DEFINE_MEMBERS(OdDbViewTable, OdDbSymbolTable, "TABLE")

// ---- what views and viewports share ----

OdGePoint2d OdDbAbstractViewTableRecord::centerPoint() const {
  // The getters check read access and the setters write access before they touch the member. The
  // setters take the value as it is, without a range check, so code that divides by the height
  // must itself be ready for zero.
  assertReadEnabled();
  return m_centerPoint;
}
void OdDbAbstractViewTableRecord::setCenterPoint(const OdGePoint2d& point) {
  assertWriteEnabled();
  m_centerPoint = point;
}
double OdDbAbstractViewTableRecord::height() const {
  assertReadEnabled();
  return m_height;
}
void OdDbAbstractViewTableRecord::setHeight(double height) {
  assertWriteEnabled();
  m_height = height;
}
double OdDbAbstractViewTableRecord::width() const {
  assertReadEnabled();
  return m_width;
}
void OdDbAbstractViewTableRecord::setWidth(double width) {
  assertWriteEnabled();
  m_width = width;
}
OdGeVector3d OdDbAbstractViewTableRecord::viewDirection() const {
  assertReadEnabled();
  return m_viewDirection;
}
void OdDbAbstractViewTableRecord::setViewDirection(const OdGeVector3d& direction) {
  assertWriteEnabled();
  m_viewDirection = direction;
}
OdGePoint3d OdDbAbstractViewTableRecord::target() const {
  assertReadEnabled();
  return m_target;
}
void OdDbAbstractViewTableRecord::setTarget(const OdGePoint3d& target) {
  assertWriteEnabled();
  m_target = target;
}
double OdDbAbstractViewTableRecord::viewTwist() const {
  assertReadEnabled();
  return m_viewTwist;
}
void OdDbAbstractViewTableRecord::setViewTwist(double angle) {
  assertWriteEnabled();
  m_viewTwist = angle;
}
double OdDbAbstractViewTableRecord::lensLength() const {
  assertReadEnabled();
  return m_lensLength;
}
void OdDbAbstractViewTableRecord::setLensLength(double length) {
  assertWriteEnabled();
  m_lensLength = length;
}
bool OdDbAbstractViewTableRecord::perspectiveEnabled() const {
  assertReadEnabled();
  return m_perspective;
}
void OdDbAbstractViewTableRecord::setPerspectiveEnabled(bool enabled) {
  assertWriteEnabled();
  m_perspective = enabled;
}
void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis,
                                         const OdGeVector3d& yAxis) {
  // The axes are stored as given: they are neither normalised nor checked for being perpendicular,
  // so that is up to the caller. All three parts are replaced together.
  assertWriteEnabled();
  m_ucsOrigin = origin;
  m_ucsXAxis = xAxis;
  m_ucsYAxis = yAxis;
}
void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  assertReadEnabled();
  origin = m_ucsOrigin;
  xAxis = m_ucsXAxis;
  yAxis = m_ucsYAxis;
}

// Reads by position alone, so a field added here needs its partner at the same place in
// dwgOutFields, or every later value is misread. The filer's status is looked at once, at the end,
// so after a failure the members may already have been overwritten.
OdResult OdDbAbstractViewTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbSymbolTableRecord::dwgInFields(filer);
  m_centerPoint = filer->rdPoint2d();
  m_height = filer->rdDouble();
  m_width = filer->rdDouble();
  m_viewDirection = filer->rdVector3d();
  m_target = filer->rdPoint3d();
  m_viewTwist = filer->rdDouble();
  m_lensLength = filer->rdDouble();
  m_perspective = filer->rdBool();
  m_ucsOrigin = filer->rdPoint3d();
  m_ucsXAxis = filer->rdVector3d();
  m_ucsYAxis = filer->rdVector3d();
  m_otherViewModes = filer->rdInt16();
  m_frontClip = filer->rdDouble();
  m_backClip = filer->rdDouble();
  m_renderMode = filer->rdInt16();
  m_elevation = filer->rdDouble();
  m_orthoUcs = filer->rdInt16();
  m_namedUcs = filer->rdSoftPointerId();
  m_baseUcs = filer->rdSoftPointerId();
  // The count comes before the groups. A negative one is taken as zero: for -1, max(0, -1) gives
  // 0, the list becomes empty and the loop below does not run. Resizing also drops the groups held
  // before.
  m_lighting.resize(static_cast<size_t>(std::max(0, filer->rdInt32())));
  // Each group has the same five parts in the stream, whatever its code, so no type has to be
  // looked up here as it is for DXF.
  for (LightingGroup& group : m_lighting) {
    group.code = filer->rdInt32();
    group.whole = filer->rdInt64();
    group.real = filer->rdDouble();
    group.text = filer->rdString();
    group.id = filer->rdSoftPointerId();
  }
  return filer->filerStatus();
}

void OdDbAbstractViewTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSymbolTableRecord::dwgOutFields(filer);
  filer->wrPoint2d(m_centerPoint);
  filer->wrDouble(m_height);
  filer->wrDouble(m_width);
  filer->wrVector3d(m_viewDirection);
  filer->wrPoint3d(m_target);
  filer->wrDouble(m_viewTwist);
  filer->wrDouble(m_lensLength);
  filer->wrBool(m_perspective);
  filer->wrPoint3d(m_ucsOrigin);
  filer->wrVector3d(m_ucsXAxis);
  filer->wrVector3d(m_ucsYAxis);
  filer->wrInt16(m_otherViewModes);
  filer->wrDouble(m_frontClip);
  filer->wrDouble(m_backClip);
  filer->wrInt16(m_renderMode);
  filer->wrDouble(m_elevation);
  filer->wrInt16(m_orthoUcs);
  filer->wrSoftPointerId(m_namedUcs);
  filer->wrSoftPointerId(m_baseUcs);
  // Written ahead of the groups because the reader sizes its list from it. An empty list still
  // writes its 0.
  filer->wrInt32(static_cast<OdInt32>(m_lighting.size()));
  for (const LightingGroup& group : m_lighting) {
    filer->wrInt32(group.code);
    filer->wrInt64(group.whole);
    filer->wrDouble(group.real);
    filer->wrText(group.text);
    filer->wrSoftPointerId(group.id);
  }
}

// Returns true when the item was taken and false when it is not a lighting code. In the false case
// nothing has been read from the filer, so the caller can still read the value under another
// meaning.
bool OdDbAbstractViewTableRecord::dxfInLighting(OdDbDxfFiler* filer, int groupCode, bool withVisualStyle) {
  switch (groupCode) {
    case 60: case 63: case 141: case 142: case 282: case 292: case 332: case 333: case 334: case 361: case 421:
    case 431:
      break;
    case 348:
      // Views keep group 348 in this list and fetch it with lightingReference. Viewports pass
      // false, which leaves the code to their own switch and their m_visualStyle member.
      if (withVisualStyle)
        break;
      return false;
    default:
      return false;
  }
  LightingGroup group;
  group.code = groupCode;
  // The value goes to the one member that suits the type of the code, and dxfOutLighting picks the
  // member by the same lookup. Integers of every size are read into the 64-bit member and narrowed
  // again when written.
  switch (oddbGroupCodeToType(groupCode)) {
    case OdDb::kDwgReal: group.real = filer->rdDouble(); break;
    case OdDb::kDwgText: group.text = filer->rdString(); break;
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftPointerId:
    case OdDb::kDwgHardOwnershipId:
    case OdDb::kDwgSoftOwnershipId:
      group.id = filer->rdObjectId();
      // The item has been read by now, so it counts as taken although no group is stored.
      // Returning false would let the caller try to read the same value a second time.
      if (group.id.isNull())
        return true;  // no reference
      break;
    default: group.whole = filer->rdInt64(); break;
  }
  // Groups are kept in the order read, repeats included, so that dxfOutLighting can write them in
  // that order again.
  m_lighting.push_back(group);
  return true;
}

// Searches from the front, so the first group with the code wins if there are several. The result
// is a null id when there is none, and also when the code found is not that of a reference and its
// id was never set.
OdDbObjectId OdDbAbstractViewTableRecord::lightingReference(int groupCode) const {
  for (const LightingGroup& group : m_lighting)
    if (group.code == groupCode) return group.id;
  return OdDbObjectId();
}

void OdDbAbstractViewTableRecord::dxfOutLighting(OdDbDxfFiler* filer) const {
  for (const LightingGroup& group : m_lighting) {
    switch (oddbGroupCodeToType(group.code)) {
      case OdDb::kDwgReal: filer->wrDouble(group.code, group.real); break;
      case OdDb::kDwgText: filer->wrString(group.code, group.text); break;
      case OdDb::kDwgHardPointerId:
      case OdDb::kDwgSoftPointerId:
      case OdDb::kDwgHardOwnershipId:
      case OdDb::kDwgSoftOwnershipId:
        // An object since erased is not named.
        if (group.id.isValid() && !group.id.isErased())
          filer->wrObjectId(group.code, group.id);
        break;
      // The narrowing follows the type of the group code, since the filer has a separate write for
      // each size. Codes of a type not listed here go out as 16-bit integers.
      case OdDb::kDwgInt8: filer->wrInt8(group.code, static_cast<OdInt8>(group.whole)); break;
      case OdDb::kDwgInt32: filer->wrInt32(group.code, static_cast<OdInt32>(group.whole)); break;
      default: filer->wrInt16(group.code, static_cast<OdInt16>(group.whole)); break;
    }
  }
}

// Writes what views and viewports share, with the six codes that differ between them taken from
// the table passed in. The width is left to the callers, because group 41 is a plain width in a
// view and a ratio in a viewport.
void OdDbAbstractViewTableRecord::dxfOutView(OdDbDxfFiler* filer, const ViewCodes& codes) const {
  filer->wrPoint2d(codes.center, m_centerPoint);
  filer->wrVector3d(codes.direction, m_viewDirection);
  filer->wrPoint3d(codes.target, m_target);
  filer->wrDouble(codes.height, m_height);
  filer->wrDouble(codes.lens, m_lensLength);
  filer->wrAngle(codes.twist, m_viewTwist);
  // Bit 1 of group 71 is the perspective flag, which is held apart from the other modes. With
  // m_otherViewModes 16 and perspective on, 16 | 1 writes 17; with it off, 16.
  filer->wrInt16(71, static_cast<OdInt16>(m_otherViewModes | (m_perspective ? 1 : 0)));
  filer->wrPoint3d(110, m_ucsOrigin);
  filer->wrVector3d(111, m_ucsXAxis);
  filer->wrVector3d(112, m_ucsYAxis);
  filer->wrDouble(43, m_frontClip);
  filer->wrDouble(44, m_backClip);
  filer->wrInt8(281, static_cast<OdInt8>(m_renderMode));
  filer->wrDouble(146, m_elevation);
  filer->wrInt16(79, m_orthoUcs);
  // A UCS record since purged is not named.
  if (m_namedUcs.isValid() && !m_namedUcs.isErased())
    filer->wrObjectId(345, m_namedUcs);
  if (m_baseUcs.isValid() && !m_baseUcs.isErased())
    filer->wrObjectId(346, m_baseUcs);
}

// The counterpart of dxfOutView: it stores one item and returns true, or returns false with the
// value unread. The codes in the table are compared before the fixed ones, and a caller must ask
// here before its own codes are tried.
bool OdDbAbstractViewTableRecord::dxfInView(OdDbDxfFiler* filer, int groupCode, const ViewCodes& codes) {
  if (groupCode == codes.center)
    filer->rdPoint2d(m_centerPoint);
  else if (groupCode == codes.direction)
    filer->rdVector3d(m_viewDirection);
  else if (groupCode == codes.target)
    filer->rdPoint3d(m_target);
  else if (groupCode == codes.height)
    m_height = filer->rdDouble();
  else if (groupCode == codes.lens)
    m_lensLength = filer->rdDouble();
  else if (groupCode == codes.twist)
    m_viewTwist = filer->rdAngle();
  else if (groupCode == 71) {
    // Splits what dxfOutView joined: 17 gives perspective on, since 17 & 1 is 1, and other modes
    // 16. The bit has to be cleared from m_otherViewModes, or turning perspective off later would
    // still write it.
    const OdInt16 modes = filer->rdInt16();
    m_perspective = (modes & 1) != 0;
    m_otherViewModes = static_cast<OdInt16>(modes & ~1);
  }
  else if (groupCode == 110)
    filer->rdPoint3d(m_ucsOrigin);
  else if (groupCode == 111)
    filer->rdVector3d(m_ucsXAxis);
  else if (groupCode == 112)
    filer->rdVector3d(m_ucsYAxis);
  else if (groupCode == 43)
    m_frontClip = filer->rdDouble();
  else if (groupCode == 44)
    m_backClip = filer->rdDouble();
  else if (groupCode == 281)
    m_renderMode = filer->rdInt8();
  else if (groupCode == 146)
    m_elevation = filer->rdDouble();
  else if (groupCode == 79)
    m_orthoUcs = filer->rdInt16();
  else if (groupCode == 345)
    m_namedUcs = filer->rdObjectId();
  else if (groupCode == 346)
    m_baseUcs = filer->rdObjectId();
  else
    return false;
  return true;
}

// ---- viewport records ----

namespace {

// The order is centre, direction, target, height, lens and twist. The same number can mean
// different things in the two records: 12 is the centre of a viewport but the target of a view,
// and 50 is a viewport's snap angle but a view's twist. Passing the wrong table would therefore
// mix up fields without any error.
const OdDbAbstractViewTableRecord::ViewCodes kViewportCodes{12, 16, 17, 40, 42, 51};
const OdDbAbstractViewTableRecord::ViewCodes kViewCodes{10, 11, 12, 40, 42, 50};

// DXF keeps a viewport's width as its ratio to the height: of the widths
// next to the product, the one that gives the same ratio back, so that the
// record writes the same text again.
double widthOfAspect(double height, double aspect) {
  const double width = height * aspect;
  // Most of the time the product already does: height 10 and aspect 1.5 give 15, and 15 / 10 is
  // 1.5 again. A zero height cannot be divided by, and an infinite or NaN product has no useful
  // neighbours, so these return the product too.
  if (height == 0.0 || !std::isfinite(width) || width / height == aspect)
    return width;
  double below = width;
  double above = width;
  // Looks up to four representable doubles away on either side, nearest first and the lower one
  // before the upper. If none gives the exact ratio back, the plain product is the answer.
  for (int step = 0; step < 4; ++step) {
    below = std::nextafter(below, -HUGE_VAL);
    above = std::nextafter(above, HUGE_VAL);
    if (below / height == aspect)
      return below;
    if (above / height == aspect)
      return above;
  }
  return width;
}

}  // namespace

OdGePoint2d OdDbViewportTableRecord::lowerLeftCorner() const {
  assertReadEnabled();
  return m_lowerLeft;
}
void OdDbViewportTableRecord::setLowerLeftCorner(const OdGePoint2d& point) {
  assertWriteEnabled();
  m_lowerLeft = point;
}
OdGePoint2d OdDbViewportTableRecord::upperRightCorner() const {
  assertReadEnabled();
  return m_upperRight;
}
void OdDbViewportTableRecord::setUpperRightCorner(const OdGePoint2d& point) {
  assertWriteEnabled();
  m_upperRight = point;
}
bool OdDbViewportTableRecord::snapEnabled() const {
  assertReadEnabled();
  return m_snapEnabled;
}
void OdDbViewportTableRecord::setSnapEnabled(bool enabled) {
  assertWriteEnabled();
  m_snapEnabled = enabled;
}
OdGePoint2d OdDbViewportTableRecord::snapBase() const {
  assertReadEnabled();
  return m_snapBase;
}
void OdDbViewportTableRecord::setSnapBase(const OdGePoint2d& base) {
  assertWriteEnabled();
  m_snapBase = base;
}
OdGeVector2d OdDbViewportTableRecord::snapIncrements() const {
  assertReadEnabled();
  return m_snapIncrements;
}
void OdDbViewportTableRecord::setSnapIncrements(const OdGeVector2d& increments) {
  assertWriteEnabled();
  m_snapIncrements = increments;
}
double OdDbViewportTableRecord::snapAngle() const {
  assertReadEnabled();
  return m_snapAngle;
}
void OdDbViewportTableRecord::setSnapAngle(double angle) {
  assertWriteEnabled();
  m_snapAngle = angle;
}
bool OdDbViewportTableRecord::gridEnabled() const {
  assertReadEnabled();
  return m_gridEnabled;
}
void OdDbViewportTableRecord::setGridEnabled(bool enabled) {
  assertWriteEnabled();
  m_gridEnabled = enabled;
}
OdGeVector2d OdDbViewportTableRecord::gridIncrements() const {
  assertReadEnabled();
  return m_gridIncrements;
}
void OdDbViewportTableRecord::setGridIncrements(const OdGeVector2d& increments) {
  assertWriteEnabled();
  m_gridIncrements = increments;
}
OdDbObjectId OdDbViewportTableRecord::visualStyle() const {
  assertReadEnabled();
  return m_visualStyle;
}
void OdDbViewportTableRecord::setVisualStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_visualStyle = styleId;
}

bool OdDbViewportTableRecord::isRequiredRecord() const {
  // The comparison ignores case, so "*ACTIVE" counts as well.
  return m_name.iCompare(L"*Active") == 0;
}

OdResult OdDbViewportTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbAbstractViewTableRecord::dwgInFields(filer);
  // The viewport's own fields follow those of the base class, in the order dwgOutFields writes
  // them.
  m_lowerLeft = filer->rdPoint2d();
  m_upperRight = filer->rdPoint2d();
  m_snapEnabled = filer->rdBool();
  m_snapBase = filer->rdPoint2d();
  m_snapIncrements = filer->rdVector2d();
  m_snapAngle = filer->rdDouble();
  m_gridEnabled = filer->rdBool();
  m_gridIncrements = filer->rdVector2d();
  m_visualStyle = filer->rdHardPointerId();
  m_circleZoom = filer->rdInt16();
  m_fastZoom = filer->rdInt16();
  m_ucsIcon = filer->rdInt16();
  m_snapStyle = filer->rdInt16();
  m_snapIsoPair = filer->rdInt16();
  m_ucsPerViewport = filer->rdInt16();
  return filer->filerStatus();
}

void OdDbViewportTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbAbstractViewTableRecord::dwgOutFields(filer);
  filer->wrPoint2d(m_lowerLeft);
  filer->wrPoint2d(m_upperRight);
  filer->wrBool(m_snapEnabled);
  filer->wrPoint2d(m_snapBase);
  filer->wrVector2d(m_snapIncrements);
  filer->wrDouble(m_snapAngle);
  filer->wrBool(m_gridEnabled);
  filer->wrVector2d(m_gridIncrements);
  filer->wrHardPointerId(m_visualStyle);
  filer->wrInt16(m_circleZoom);
  filer->wrInt16(m_fastZoom);
  filer->wrInt16(m_ucsIcon);
  filer->wrInt16(m_snapStyle);
  filer->wrInt16(m_snapIsoPair);
  filer->wrInt16(m_ucsPerViewport);
}

OdResult OdDbViewportTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  // The ratio is held back until all items are read, because the height it must be multiplied by
  // may come after it.
  double aspect = 0.0;
  // dxfInLighting appends, so without this a second read into the same record would keep the old
  // groups as well.
  clearLighting();
  const OdResult status = dxfInRecordData(filer, L"AcDbViewportTableRecord", [&](int groupCode) {
    // The shared codes go first, and the switch sees what both calls turn down. The false leaves
    // group 348 for the switch below.
    if (dxfInView(filer, groupCode, kViewportCodes) || dxfInLighting(filer, groupCode, false))
      return;
    switch (groupCode) {
      case 10: filer->rdPoint2d(m_lowerLeft); break;
      case 11: filer->rdPoint2d(m_upperRight); break;
      case 13: filer->rdPoint2d(m_snapBase); break;
      case 14: filer->rdVector2d(m_snapIncrements); break;
      case 15: filer->rdVector2d(m_gridIncrements); break;
      case 41: aspect = filer->rdDouble(); break;
      case 50: m_snapAngle = filer->rdAngle(); break;
      case 75: m_snapEnabled = filer->rdInt16() != 0; break;
      case 76: m_gridEnabled = filer->rdInt16() != 0; break;
      case 348: m_visualStyle = filer->rdObjectId(); break;
      case 72: m_circleZoom = filer->rdInt16(); break;
      case 73: m_fastZoom = filer->rdInt16(); break;
      case 74: m_ucsIcon = filer->rdInt16(); break;
      case 77: m_snapStyle = filer->rdInt16(); break;
      case 78: m_snapIsoPair = filer->rdInt16(); break;
      case 65: m_ucsPerViewport = filer->rdInt16(); break;
      default: keepOtherGroup(filer); break;
    }
  });
  if (status != eOk)
    return status;
  // Both numbers are known by now: height 10 with ratio 1.5 sets the width to 15. An item list
  // without group 41 leaves the ratio, and so the width, at 0.
  setWidth(widthOfAspect(height(), aspect));
  return filer->filerStatus();
}

void OdDbViewportTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbViewportTableRecord");
  filer->wrPoint2d(10, m_lowerLeft);
  filer->wrPoint2d(11, m_upperRight);
  filer->wrPoint2d(13, m_snapBase);
  filer->wrVector2d(14, m_snapIncrements);
  filer->wrVector2d(15, m_gridIncrements);
  dxfOutView(filer, kViewportCodes);
  // Group 41 is width over height, as 15 over 10 gives 1.5. A zero height writes 0 instead of
  // dividing, and dxfInFields turns that back into a zero width.
  filer->wrDouble(41, height() != 0.0 ? width() / height() : 0.0);
  filer->wrAngle(50, m_snapAngle);
  filer->wrInt16(75, m_snapEnabled ? 1 : 0);
  filer->wrInt16(76, m_gridEnabled ? 1 : 0);
  filer->wrInt16(72, m_circleZoom);
  filer->wrInt16(73, m_fastZoom);
  filer->wrInt16(74, m_ucsIcon);
  filer->wrInt16(77, m_snapStyle);
  filer->wrInt16(78, m_snapIsoPair);
  filer->wrInt16(65, m_ucsPerViewport);
  if (!m_visualStyle.isNull())
    filer->wrObjectId(348, m_visualStyle);
  dxfOutLighting(filer);
  dxfOutOtherGroups(filer);
}

// ---- views ----

bool OdDbViewTableRecord::isPaperspaceView() const {
  assertReadEnabled();
  return m_paperspace;
}
void OdDbViewTableRecord::setIsPaperspaceView(bool paperspace) {
  assertWriteEnabled();
  m_paperspace = paperspace;
}
OdString OdDbViewTableRecord::getCategoryName() const {
  assertReadEnabled();
  return m_category;
}
void OdDbViewTableRecord::setCategoryName(const OdString& name) {
  assertWriteEnabled();
  m_category = name;
}

OdDbObjectId OdDbViewTableRecord::visualStyle() const {
  assertReadEnabled();
  // A view has no member for its style: the reference sits among the lighting groups, where
  // dxfInLighting put it. The result is null when no group 348 was kept.
  return lightingReference(348);
}

OdInt16 OdDbViewTableRecord::dxfFlags() const {
  return m_paperspace ? 1 : 0;
}
// Looks at bit 1 and ignores the rest: 65 & 1 is 1, so flags of 65 still mean a paper space view.
void OdDbViewTableRecord::setDxfFlags(OdInt16 flags) {
  m_paperspace = (flags & 1) != 0;
}

OdResult OdDbViewTableRecord::dwgInFields(OdDbDwgFiler* filer) {
  // The base class reads its part first, as dwgOutFields wrote it. The four fields after it are
  // found by their place alone.
  OdDbAbstractViewTableRecord::dwgInFields(filer);
  m_paperspace = filer->rdBool();
  m_category = filer->rdString();
  m_hasUcs = filer->rdBool();
  m_cameraPlottable = filer->rdInt16();
  return filer->filerStatus();
}

void OdDbViewTableRecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbAbstractViewTableRecord::dwgOutFields(filer);
  filer->wrBool(m_paperspace);
  filer->wrText(m_category);
  filer->wrBool(m_hasUcs);
  filer->wrInt16(m_cameraPlottable);
}

OdResult OdDbViewTableRecord::dxfInFields(OdDbDxfFiler* filer) {
  // Starts from an empty list, since the groups of this read are appended to it.
  clearLighting();
  return dxfInRecordData(filer, L"AcDbViewTableRecord", [&](int groupCode) {
    // The true lets dxfInLighting take group 348, which visualStyle later finds. Everything both
    // calls refuse falls through to the view's own three codes.
    if (dxfInView(filer, groupCode, kViewCodes) || dxfInLighting(filer, groupCode, true))
      return;
    // Here group 41 is the width itself, so it can be stored at once without waiting for the
    // height.
    if (groupCode == 41)
      setWidth(filer->rdDouble());
    else if (groupCode == 72)
      m_hasUcs = filer->rdInt16() != 0;
    else if (groupCode == 73)
      m_cameraPlottable = filer->rdInt16();
    else
      keepOtherGroup(filer);
  });
}

void OdDbViewTableRecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSymbolTableRecord::dxfOutFields(filer);
  dxfOutNameAndFlags(filer, L"AcDbViewTableRecord");
  dxfOutView(filer, kViewCodes);
  filer->wrDouble(41, width());
  filer->wrInt16(72, m_hasUcs ? 1 : 0);  // whether the UCS (110 to 112) is the view's
  filer->wrInt16(73, m_cameraPlottable);
  dxfOutLighting(filer);
  dxfOutOtherGroups(filer);
}
