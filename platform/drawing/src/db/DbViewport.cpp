/*
 * Keeps a window of a layout: its rectangle on the sheet, the view shown in it, snap and grid,
 * clipping, UCS and the layers frozen in it. Many display switches are bits of m_viewFlags, while
 * on, locked, snap, grid and non-rectangular clipping have members of their own; DXF group 90
 * joins the two. DWG filing is positional. For DXF, dxfInFields takes the groups and notes in
 * m_viewInGroups whether they gave a view; if they did not, dxfInXData, which must run after it,
 * can take the view from extended data.
 */
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbFiler.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbViewport.h>
#include <drawing/ResBuf.h>

#include "DbStub.h"
#include "EntityGeometry.h"
#include "FiledEnums.h"
#include "ObjectAccess.h"
#include "dxf/KeptItems.h"

#include <algorithm>
#include <cmath>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbViewport, OdDbEntity, "VIEWPORT")

namespace {

// Status bits of group 90.
constexpr OdInt32 kPerspective = 0x1;
constexpr OdInt32 kFrontClip = 0x2;
constexpr OdInt32 kBackClip = 0x4;
constexpr OdInt32 kUcsFollow = 0x8;
constexpr OdInt32 kFrontClipNotAtEye = 0x10;
constexpr OdInt32 kUcsIconVisible = 0x20;
constexpr OdInt32 kUcsIconAtOrigin = 0x40;
constexpr OdInt32 kFastZoom = 0x80;
constexpr OdInt32 kSnapOn = 0x100;
constexpr OdInt32 kGridOn = 0x200;
constexpr OdInt32 kIsometricSnap = 0x400;
constexpr OdInt32 kHidePlot = 0x800;
constexpr OdInt32 kIsoPairTop = 0x1000;
constexpr OdInt32 kIsoPairRight = 0x2000;
constexpr OdInt32 kLocked = 0x4000;
constexpr OdInt32 kNonRectClip = 0x10000;
// Inverted against m_on: the bit is set when the viewport is off. The five bits left out of
// kViewFlags below add up to 0x34300. A flag that gets a member of its own must be left out there
// too, or the writer would OR its stale bit back in.
constexpr OdInt32 kTurnedOff = 0x20000;
// The bits kept in m_viewFlags (those of other programs too, written back
// as read); the others have members of their own.
constexpr OdInt32 kViewFlags = ~(kSnapOn | kGridOn | kLocked | kNonRectClip | kTurnedOff);

}  // namespace

OdGePoint3d OdDbViewport::centerPoint() const {
  assertReadEnabled();
  return m_centerPoint;
}
void OdDbViewport::setCenterPoint(const OdGePoint3d& point) {
  assertWriteEnabled();
  m_centerPoint = point;
}
double OdDbViewport::width() const {
  assertReadEnabled();
  return m_width;
}
OdResult OdDbViewport::setWidth(double width) {
  // Zero is accepted here and in setHeight, though setCustomScale refuses to work from a height of
  // zero.
  if (width < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_width = width;
  return eOk;
}
double OdDbViewport::height() const {
  assertReadEnabled();
  return m_height;
}
OdResult OdDbViewport::setHeight(double height) {
  if (height < 0.0)
    return eInvalidInput;
  assertWriteEnabled();
  m_height = height;
  return eOk;
}
int OdDbViewport::number() const {
  assertReadEnabled();
  return m_number;
}
OdGePoint2d OdDbViewport::viewCenter() const {
  assertReadEnabled();
  return m_viewCenter;
}
void OdDbViewport::setViewCenter(const OdGePoint2d& point) {
  assertWriteEnabled();
  m_viewCenter = point;
}
double OdDbViewport::viewHeight() const {
  assertReadEnabled();
  return m_viewHeight;
}
OdResult OdDbViewport::setViewHeight(double height) {
  // Written as a negated comparison so that NaN fails as well. Zero must stay out because
  // customScale() divides by this height.
  if (!(height > 0.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_viewHeight = height;
  return eOk;
}
OdGeVector3d OdDbViewport::viewDirection() const {
  assertReadEnabled();
  return m_viewDirection;
}
OdResult OdDbViewport::setViewDirection(const OdGeVector3d& direction) {
  // Only a zero vector is refused; the length is kept as given, not normalised.
  if (direction.isZeroLength())
    return eInvalidInput;
  assertWriteEnabled();
  m_viewDirection = direction;
  return eOk;
}
OdGePoint3d OdDbViewport::viewTarget() const {
  assertReadEnabled();
  return m_viewTarget;
}
void OdDbViewport::setViewTarget(const OdGePoint3d& target) {
  assertWriteEnabled();
  m_viewTarget = target;
}
double OdDbViewport::twistAngle() const {
  assertReadEnabled();
  return m_twistAngle;
}
void OdDbViewport::setTwistAngle(double angle) {
  assertWriteEnabled();
  m_twistAngle = angle;
}
double OdDbViewport::lensLength() const {
  assertReadEnabled();
  return m_lensLength;
}
void OdDbViewport::setLensLength(double length) {
  assertWriteEnabled();
  m_lensLength = length;
}
bool OdDbViewport::isOn() const {
  assertReadEnabled();
  return m_on;
}
void OdDbViewport::setOn() {
  assertWriteEnabled();
  m_on = true;
}
void OdDbViewport::setOff() {
  assertWriteEnabled();
  m_on = false;
}
bool OdDbViewport::isLocked() const {
  assertReadEnabled();
  return m_locked;
}
void OdDbViewport::setLocked() {
  assertWriteEnabled();
  m_locked = true;
}
void OdDbViewport::setUnlocked() {
  assertWriteEnabled();
  m_locked = false;
}
void OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
  assertWriteEnabled();
  // Origin and axes are replaced together, but m_ucsName is left alone; setUcsName is a separate
  // call.
  m_ucsOrigin = origin;
  m_ucsXAxis = xAxis;
  m_ucsYAxis = yAxis;
}
void OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const {
  assertReadEnabled();
  origin = m_ucsOrigin;
  xAxis = m_ucsXAxis;
  yAxis = m_ucsYAxis;
}
bool OdDbViewport::isSnapOn() const {
  assertReadEnabled();
  return m_snapOn;
}
void OdDbViewport::setSnapOn(bool on) {
  assertWriteEnabled();
  m_snapOn = on;
}
OdGeVector2d OdDbViewport::snapIncrement() const {
  assertReadEnabled();
  return m_snapIncrement;
}
void OdDbViewport::setSnapIncrement(const OdGeVector2d& increment) {
  assertWriteEnabled();
  m_snapIncrement = increment;
}
bool OdDbViewport::isGridOn() const {
  assertReadEnabled();
  return m_gridOn;
}
void OdDbViewport::setGridOn(bool on) {
  assertWriteEnabled();
  m_gridOn = on;
}
OdGeVector2d OdDbViewport::gridIncrement() const {
  assertReadEnabled();
  return m_gridIncrement;
}
void OdDbViewport::setGridIncrement(const OdGeVector2d& increment) {
  assertWriteEnabled();
  m_gridIncrement = increment;
}

bool OdDbViewport::isNonRectClipOn() const {
  assertReadEnabled();
  return m_nonRectClipOn;
}
void OdDbViewport::setNonRectClipOn() {
  // The switch and the entity id are stored apart: turning the clip off keeps the id, so it can be
  // turned on again without setting it anew.
  assertWriteEnabled();
  m_nonRectClipOn = true;
}
void OdDbViewport::setNonRectClipOff() {
  assertWriteEnabled();
  m_nonRectClipOn = false;
}
OdDbObjectId OdDbViewport::nonRectClipEntityId() const {
  assertReadEnabled();
  return m_nonRectClipEntity;
}
void OdDbViewport::setNonRectClipEntityId(const OdDbObjectId& clipEntityId) {
  assertWriteEnabled();
  m_nonRectClipEntity = clipEntityId;
}
double OdDbViewport::customScale() const {
  assertReadEnabled();
  // Height on the sheet over height of the view: 100 showing a view 50 high gives 2. The ratio is
  // not stored, so a later setHeight or setViewHeight changes it.
  return m_height / m_viewHeight;
}
OdResult OdDbViewport::setCustomScale(double scale) {
  // The negated comparison catches NaN, and infinity is refused because it would make the view
  // height 0.
  if (!(scale > 0.0) || !std::isfinite(scale))
    return eInvalidInput;
  assertReadEnabled();
  if (!(m_height > 0.0))
    return eInvalidInput;
  // A height of 200 at scale 0.5 gives a view height of 400. Only read access was checked above;
  // setViewHeight makes the write check before it stores.
  return setViewHeight(m_height / scale);
}
OdDbObjectId OdDbViewport::visualStyle() const {
  assertReadEnabled();
  return m_visualStyle;
}
void OdDbViewport::setVisualStyle(const OdDbObjectId& styleId) {
  assertWriteEnabled();
  m_visualStyle = styleId;
}

bool OdDbViewport::viewFlag(OdInt32 bit) const {
  assertReadEnabled();
  return (m_viewFlags & bit) != 0;
}
void OdDbViewport::setViewFlag(OdInt32 bit, bool on) {
  assertWriteEnabled();
  // Only the given bit changes. The rest of the word, with bits of other programs read from a
  // file, stays as it is.
  m_viewFlags = on ? (m_viewFlags | bit) : (m_viewFlags & ~bit);
}

// Defines a getter and a setter with the usual open checks. It suits only values without a range
// to check, because the setter returns void and stores whatever it is given; setCircleSides, which
// can refuse a value, is written out for that reason.
#define ODDB_VIEWPORT_VALUE(Type, getter, setter, member) \
  Type OdDbViewport::getter() const {                     \
    assertReadEnabled();                                  \
    return member;                                        \
  }                                                       \
  void OdDbViewport::setter(Type value) {                 \
    assertWriteEnabled();                                 \
    member = value;                                       \
  }
ODDB_VIEWPORT_VALUE(OdDbViewport::RenderMode, renderMode, setRenderMode, m_renderMode)
ODDB_VIEWPORT_VALUE(double, frontClipDistance, setFrontClipDistance, m_frontClip)
ODDB_VIEWPORT_VALUE(double, backClipDistance, setBackClipDistance, m_backClip)
ODDB_VIEWPORT_VALUE(double, elevation, setElevation, m_elevation)
ODDB_VIEWPORT_VALUE(bool, isTransparent, setTransparent, m_transparent)
ODDB_VIEWPORT_VALUE(bool, isUcsSavedWithViewport, setUcsPerViewport, m_ucsSaved)
ODDB_VIEWPORT_VALUE(OdInt16, orthoUcs, setOrthoUcs, m_orthoUcs)
ODDB_VIEWPORT_VALUE(OdInt16, orthographicView, setOrthographicView, m_orthoView)
ODDB_VIEWPORT_VALUE(double, snapAngle, setSnapAngle, m_snapAngle)
ODDB_VIEWPORT_VALUE(OdInt16, shadePlot, setShadePlot, m_shadePlot)
ODDB_VIEWPORT_VALUE(OdInt16, standardScale, setStandardScale, m_standardScale)
#undef ODDB_VIEWPORT_VALUE

OdGePoint2d OdDbViewport::snapBasePoint() const {
  assertReadEnabled();
  return m_snapBase;
}
void OdDbViewport::setSnapBasePoint(const OdGePoint2d& point) {
  assertWriteEnabled();
  m_snapBase = point;
}
OdDbObjectId OdDbViewport::ucsName() const {
  assertReadEnabled();
  return m_ucsName;
}
void OdDbViewport::setUcsName(const OdDbObjectId& ucsId) {
  assertWriteEnabled();
  m_ucsName = ucsId;
}
OdString OdDbViewport::plotStyleSheet() const {
  assertReadEnabled();
  return m_plotStyleSheet;
}
void OdDbViewport::setPlotStyleSheet(const OdString& sheet) {
  assertWriteEnabled();
  m_plotStyleSheet = sheet;
}
// The stand-in's layouts give viewports no sheet of their own: the
// viewport's is the one in effect.
OdString OdDbViewport::effectivePlotStyleSheet() const {
  return plotStyleSheet();
}
OdUInt16 OdDbViewport::circleSides() const {
  assertReadEnabled();
  return m_circleSides;
}
OdResult OdDbViewport::setCircleSides(OdUInt16 sides) {
  // The upper bound also keeps the number within the signed 16 bits in which group 72 is written:
  // 20000 is below 32767.
  if (sides < 1 || sides > 20000)
    return eInvalidInput;
  assertWriteEnabled();
  m_circleSides = sides;
  return eOk;
}

bool OdDbViewport::isFrontClipOn() const { return viewFlag(kFrontClip); }
void OdDbViewport::setFrontClipOn(bool on) { setViewFlag(kFrontClip, on); }
bool OdDbViewport::isBackClipOn() const { return viewFlag(kBackClip); }
void OdDbViewport::setBackClipOn(bool on) { setViewFlag(kBackClip, on); }
// The bit means "not at the eye", so both methods negate. A flag word of 0 therefore has the front
// clip at the eye.
bool OdDbViewport::isFrontClipAtEye() const { return !viewFlag(kFrontClipNotAtEye); }
void OdDbViewport::setFrontClipAtEye(bool atEye) { setViewFlag(kFrontClipNotAtEye, !atEye); }
bool OdDbViewport::isPerspectiveOn() const { return viewFlag(kPerspective); }
void OdDbViewport::setPerspectiveOn(bool on) { setViewFlag(kPerspective, on); }
bool OdDbViewport::isHiddenLinesRemoved() const { return viewFlag(kHidePlot); }
void OdDbViewport::setHiddenLinesRemoved(bool removed) { setViewFlag(kHidePlot, removed); }
bool OdDbViewport::isFastZoomOn() const { return viewFlag(kFastZoom); }
void OdDbViewport::setFastZoomOn(bool on) { setViewFlag(kFastZoom, on); }
bool OdDbViewport::isUcsIconVisible() const { return viewFlag(kUcsIconVisible); }
void OdDbViewport::setUcsIconVisible(bool visible) { setViewFlag(kUcsIconVisible, visible); }
bool OdDbViewport::isUcsIconAtOrigin() const { return viewFlag(kUcsIconAtOrigin); }
void OdDbViewport::setUcsIconAtOrigin(bool atOrigin) { setViewFlag(kUcsIconAtOrigin, atOrigin); }
bool OdDbViewport::isUcsFollowModeOn() const { return viewFlag(kUcsFollow); }
void OdDbViewport::setUcsFollowModeOn(bool on) { setViewFlag(kUcsFollow, on); }
bool OdDbViewport::isSnapIsometric() const { return viewFlag(kIsometricSnap); }
void OdDbViewport::setSnapIsometric(bool isometric) { setViewFlag(kIsometricSnap, isometric); }

// Top alone is top, right alone is right, both are left (as files hold them).
OdInt16 OdDbViewport::snapIsoPair() const {
  // The result is 0 for left, 1 for top and 2 for right. Neither bit set also reads as 0, although
  // setSnapIsoPair writes left as both bits.
  const bool top = viewFlag(kIsoPairTop);
  const bool right = viewFlag(kIsoPairRight);
  return top && right ? 0 : top ? 1 : right ? 2 : 0;
}
OdResult OdDbViewport::setSnapIsoPair(OdInt16 pair) {
  if (pair < 0 || pair > 2)
    return eInvalidInput;
  // Pair 0 sets both bits, 1 only the top bit and 2 only the right bit, so snapIsoPair() gives
  // back the same number.
  setViewFlag(kIsoPairTop, pair != 2);
  setViewFlag(kIsoPairRight, pair != 1);
  return eOk;
}

namespace {

// Tells whether each id leads to a layer record that is in memory. A null id, or one whose object
// is not loaded, makes the answer false; an empty list passes.
bool allLayers(const OdDbObjectIdArray& ids) {
  for (const OdDbObjectId& id : ids) {
    const OdDbStub* stub = id;
    if (!stub || !stub->object || !stub->object->isKindOf(OdDbLayerTableRecord::desc()))
      return false;
  }
  return true;
}

}  // namespace

OdResult OdDbViewport::freezeLayersInViewport(const OdDbObjectIdArray& layerIds) {
  // The whole list is checked before the first change, so one bad id among good ones freezes none
  // of them.
  if (!allLayers(layerIds))
    return eInvalidInput;
  assertWriteEnabled();
  for (const OdDbObjectId& id : layerIds) {
    // Keeps repeats out of the list. thawLayersInViewport counts on that, since it removes a
    // single entry for each id it is given.
    if (!m_frozenLayers.contains(id))
      m_frozenLayers.append(id);
  }
  return eOk;
}

OdResult OdDbViewport::thawLayersInViewport(const OdDbObjectIdArray& layerIds) {
  if (!allLayers(layerIds))
    return eInvalidInput;
  assertWriteEnabled();
  for (const OdDbObjectId& id : layerIds) {
    OdDbObjectIdArray::size_type index = 0;
    // A layer that is not frozen is passed over without an error.
    if (m_frozenLayers.find(id, index))
      m_frozenLayers.removeAt(index);
  }
  return eOk;
}

OdResult OdDbViewport::thawAllLayersInViewport() {
  assertWriteEnabled();
  m_frozenLayers.clear();
  return eOk;
}

bool OdDbViewport::isLayerFrozenInViewport(const OdDbObjectId& layerId) const {
  assertReadEnabled();
  // A null id is answered with false, whatever the list holds.
  return !layerId.isNull() && m_frozenLayers.contains(layerId);
}

OdResult OdDbViewport::getFrozenLayerList(OdDbObjectIdArray& layerIds) const {
  assertReadEnabled();
  layerIds = m_frozenLayers;
  return eOk;
}

void OdDbViewport::addedToDatabase() {
  // Numbered in the order viewports join their layout's block, after the
  // highest number already there: a file's layout may lack the paper
  // viewport (1), and two viewports of one number cannot both be current.
  int number = 1;
  // After the loop, number is one more than the count of other viewports in the block, and highest
  // is the largest number among them. Two others numbered 1 and 5 give max(3, 6) = 6; two that
  // both hold 0 give max(3, 1) = 3. Without an owning block in memory the result is 1.
  int highest = 0;
  const OdDbStub* owner = ownerId();
  if (owner && owner->object && owner->object->isKindOf(OdDbBlockTableRecord::desc())) {
    OdDbObjectIdArray entities;
    {
      // The inner scope limits the read access to the copying of the ids; the loop below works on
      // the copy.
      OdDbInternalRead reading(owner->object);
      entities = static_cast<const OdDbBlockTableRecord*>(owner->object)->entityIds();
    }
    for (const OdDbObjectId& id : entities) {
      const OdDbStub* stub = id;
      // The block may already list this viewport, which must not count itself.
      if (stub && stub->object && stub->object != this && stub->object->isKindOf(OdDbViewport::desc())) {
        ++number;
        // The member is read directly because number() would assert that the other viewport is
        // open for read.
        highest = std::max(highest, static_cast<const OdDbViewport*>(stub->object)->m_number);
      }
    }
  }
  m_number = std::max(number, highest + 1);
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  // The box is the plain rectangle on the sheet, flat at the centre's z; neither the view nor a
  // non-rectangular clip affects it. Centre (10,5,0), width 4 and height 2 give (8,4,0) to
  // (12,6,0).
  const OdGeVector3d half(m_width / 2.0, m_height / 2.0, 0.0);
  extents.set(m_centerPoint - half, m_centerPoint + half);
  return eOk;
}

OdResult OdDbViewport::subTransformBy(const OdGeMatrix3d& xform) {
  const oddb::PlaneImage image = oddb::transformPlane(xform, OdGeVector3d::kZAxis);
  // Only a centre, a width and a height are stored, so a rectangle tilted out of its plane or
  // stretched unevenly could not be held. Such transforms, and those that collapse the plane, are
  // refused before a member changes.
  if (!image.isUniform || image.scale == 0.0 || !image.normal.isCodirectionalTo(OdGeVector3d::kZAxis))
    return eCannotScaleNonUniformly;
  assertWriteEnabled();
  m_centerPoint = xform * m_centerPoint;
  // The view height is not scaled along, so the custom scale changes: height 100 over view height
  // 50 is 2, and after a factor of 2 it is 200 over 50, or 4.
  m_width *= image.scale;
  m_height *= image.scale;
  return eOk;
}

OdResult OdDbViewport::dwgInFields(OdDbDwgFiler* filer) {
  // The values carry no tags, so a field added or moved here must be added or moved at the same
  // place in dwgOutFields, or those after it are misread.
  OdDbEntity::dwgInFields(filer);
  m_centerPoint = filer->rdPoint3d();
  m_width = filer->rdDouble();
  m_height = filer->rdDouble();
  m_number = filer->rdInt32();
  m_viewCenter = filer->rdPoint2d();
  m_viewHeight = filer->rdDouble();
  m_viewDirection = filer->rdVector3d();
  m_viewTarget = filer->rdPoint3d();
  m_twistAngle = filer->rdDouble();
  m_lensLength = filer->rdDouble();
  m_on = filer->rdBool();
  m_locked = filer->rdBool();
  m_ucsOrigin = filer->rdPoint3d();
  m_ucsXAxis = filer->rdVector3d();
  m_ucsYAxis = filer->rdVector3d();
  m_snapOn = filer->rdBool();
  m_snapIncrement = filer->rdVector2d();
  m_gridOn = filer->rdBool();
  m_gridIncrement = filer->rdVector2d();
  m_nonRectClipOn = filer->rdBool();
  m_nonRectClipEntity = filer->rdSoftPointerId();
  m_visualStyle = filer->rdHardPointerId();
  m_renderMode = static_cast<RenderMode>(filer->rdUInt8());
  m_frontClip = filer->rdDouble();
  m_backClip = filer->rdDouble();
  m_elevation = filer->rdDouble();
  m_circleSides = filer->rdUInt16();
  // In this format the on, locked, snap, grid and clip states have fields of their own above; only
  // DXF packs them into one word with these flags.
  m_viewFlags = filer->rdInt32();
  m_transparent = filer->rdBool();
  m_ucsSaved = filer->rdBool();
  m_orthoUcs = filer->rdInt16();
  m_ucsName = filer->rdHardPointerId();
  m_orthoView = filer->rdInt16();
  m_snapBase = filer->rdPoint2d();
  m_snapAngle = filer->rdDouble();
  m_plotStyleSheet = filer->rdString();
  m_shadePlot = filer->rdInt16();
  m_standardScale = filer->rdInt16();
  m_frozenLayers.clear();
  // The count comes from the data, so the loop also stops once the filer reports an error; a
  // stream that ends early cannot keep filling the list. A count of zero or less reads nothing.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    m_frozenLayers.append(filer->rdSoftPointerId());
  oddb::dwgInKeptItems(filer, m_otherGroups);
  // Filed here as well, so that a status such as -1 taken from a DXF file is still known when
  // group 68 is written later.
  m_fileStatus = filer->rdInt16();
  return filer->filerStatus();
}

void OdDbViewport::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrPoint3d(m_centerPoint);
  filer->wrDouble(m_width);
  filer->wrDouble(m_height);
  filer->wrInt32(m_number);
  filer->wrPoint2d(m_viewCenter);
  filer->wrDouble(m_viewHeight);
  filer->wrVector3d(m_viewDirection);
  filer->wrPoint3d(m_viewTarget);
  filer->wrDouble(m_twistAngle);
  filer->wrDouble(m_lensLength);
  filer->wrBool(m_on);
  filer->wrBool(m_locked);
  filer->wrPoint3d(m_ucsOrigin);
  filer->wrVector3d(m_ucsXAxis);
  filer->wrVector3d(m_ucsYAxis);
  filer->wrBool(m_snapOn);
  filer->wrVector2d(m_snapIncrement);
  filer->wrBool(m_gridOn);
  filer->wrVector2d(m_gridIncrement);
  filer->wrBool(m_nonRectClipOn);
  filer->wrSoftPointerId(m_nonRectClipEntity);
  filer->wrHardPointerId(m_visualStyle);
  filer->wrUInt8(static_cast<OdUInt8>(m_renderMode));
  filer->wrDouble(m_frontClip);
  filer->wrDouble(m_backClip);
  filer->wrDouble(m_elevation);
  filer->wrUInt16(m_circleSides);
  filer->wrInt32(m_viewFlags);
  filer->wrBool(m_transparent);
  filer->wrBool(m_ucsSaved);
  filer->wrInt16(m_orthoUcs);
  filer->wrHardPointerId(m_ucsName);
  filer->wrInt16(m_orthoView);
  filer->wrPoint2d(m_snapBase);
  filer->wrDouble(m_snapAngle);
  filer->wrText(m_plotStyleSheet);
  filer->wrInt16(m_shadePlot);
  filer->wrInt16(m_standardScale);
  // The count goes before the ids because the reader needs it to know where the list ends.
  filer->wrInt32(static_cast<OdInt32>(m_frozenLayers.length()));
  for (const OdDbObjectId& id : m_frozenLayers)
    filer->wrSoftPointerId(id);
  oddb::dwgOutKeptItems(filer, m_otherGroups);
  filer->wrInt16(m_fileStatus);
}

OdResult OdDbViewport::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbViewport"))
    return eBadDxfSequence;
  // The two lists are only ever added to below, so they must start empty, or an object read into
  // again would keep its old layers and items. Most other members keep their present value when
  // their group is absent.
  m_frozenLayers.clear();
  m_otherGroups.clear();
  m_fileStatus = 0;
  m_viewInGroups = false;
  bool turnedOff = false;
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    // One group for the view's centre, direction, target or height is enough to say that the file
    // states the view itself; dxfInXData then leaves the members alone.
    if (code == 12 || code == 16 || code == 17 || code == 45)
      m_viewInGroups = true;
    switch (code) {
      case 10: filer->rdPoint3d(m_centerPoint); break;
      case 40: m_width = filer->rdDouble(); break;
      case 41: m_height = filer->rdDouble(); break;
      // Off is 0 here or the flag in 90; -1 is on, only not shown on screen.
      case 68:
        // The raw status is kept until after the loop, when group 69 is known too. Number 3 with
        // status 3 is then cleared to 0, so the writer derives the status from whatever the number
        // is by then; number 3 with status -1 keeps the -1.
        m_fileStatus = filer->rdInt16();
        // Groups 68 and 90 may come in either order: turnedOff remembers the flag for a 68 that
        // comes later, and case 90 clears an m_on that an earlier 68 has set.
        m_on = m_fileStatus != 0 && !turnedOff;
        break;
      case 69: m_number = filer->rdInt16(); break;
      case 12: filer->rdPoint2d(m_viewCenter); break;
      case 14: filer->rdVector2d(m_snapIncrement); break;
      case 15: filer->rdVector2d(m_gridIncrement); break;
      case 16: filer->rdVector3d(m_viewDirection); break;
      case 17: filer->rdPoint3d(m_viewTarget); break;
      case 42: m_lensLength = filer->rdDouble(); break;
      case 45: m_viewHeight = filer->rdDouble(); break;
      case 51: m_twistAngle = filer->rdAngle(); break;
      case 13: filer->rdPoint2d(m_snapBase); break;
      case 43: m_frontClip = filer->rdDouble(); break;
      case 44: m_backClip = filer->rdDouble(); break;
      case 50: m_snapAngle = filer->rdAngle(); break;
      case 72: m_circleSides = static_cast<OdUInt16>(filer->rdInt16()); break;
      case 1: m_plotStyleSheet = filer->rdString(); break;
      case 281: m_renderMode = oddb::filedEnum(filer->rdInt8(), k2DOptimized, kGouraudShadedWithWireframe, m_renderMode); break;
      case 71: m_ucsSaved = filer->rdInt16() != 0; break;
      case 79: m_orthoUcs = filer->rdInt16(); break;
      case 345: m_ucsName = filer->rdObjectId(); break;
      case 146: m_elevation = filer->rdDouble(); break;
      case 170: m_shadePlot = filer->rdInt16(); break;
      case 90: {
        OdInt32 flags = filer->rdInt32();
        // Splits the word between m_viewFlags and the members: 0x4108 leaves 0x8 in m_viewFlags
        // and turns on snap (0x100) and the lock (0x4000). A clear kTurnedOff does not turn the
        // viewport on; that is left to group 68.
        m_viewFlags = flags & kViewFlags;
        m_snapOn = (flags & kSnapOn) != 0;
        m_gridOn = (flags & kGridOn) != 0;
        m_locked = (flags & kLocked) != 0;
        m_nonRectClipOn = (flags & kNonRectClip) != 0;
        turnedOff = (flags & kTurnedOff) != 0;
        if (turnedOff)
          m_on = false;
        break;
      }
      case 340: m_nonRectClipEntity = filer->rdObjectId(); break;
      case 348: m_visualStyle = filer->rdObjectId(); break;
      case 110: filer->rdPoint3d(m_ucsOrigin); break;
      case 111: filer->rdVector3d(m_ucsXAxis); break;
      case 112: filer->rdVector3d(m_ucsYAxis); break;
      // The frozen layers, as the DXF reference has it (331) and as some writers do (341).
      case 331:
      case 341: {
        // Null ids and repeats are dropped, so a layer listed under both 331 and 341 is frozen
        // once.
        const OdDbObjectId layerId = filer->rdObjectId();
        if (!layerId.isNull() && !m_frozenLayers.contains(layerId))
          m_frozenLayers.append(layerId);
        break;
      }
      // Groups not known here are kept and go out again at the end of dxfOutFields.
      default: oddb::takeLastItem(filer, m_otherGroups); break;
    }
  }
  // A status the number gives is none of the file's own.
  if (m_fileStatus == (m_number > 0 ? m_number : 1))
    m_fileStatus = 0;
  return filer->filerStatus();
}

namespace {

// Extended data's group codes: the application, a text, a brace.
constexpr int kXDataApp = 1001, kXDataText = 1000, kXDataBrace = 1002;

// Compares the text without regard to case. A null item or a null text gives false, so the callers
// can ask about the item past the end of the chain.
bool mviewItemIs(const resbuf* item, int type, const wchar_t* text) {
  return item && item->restype == type && item->resval.rstring && OdString(item->resval.rstring).iCompare(text) == 0;
}

}  // namespace

// Release 12 keeps a paper-space viewport's view in the ACAD application's
// extended data: 1000 MVIEW, then in braces the version, target, direction,
// twist, height, centre, lens, clips, modes, snap and grid, and the frozen
// layers' names in braces of their own. Taken into the viewport (and out of
// the chain, which would otherwise be saved beside the groups and go
// stale); a viewport whose groups gave the view keeps its chain as read.
resbuf* OdDbViewport::dxfInXData(resbuf* chain) {
  if (m_viewInGroups)
    return chain;
  // Points at the pointer that leads to the current item, so the entry can be cut out at the head
  // of the chain in the same way as in the middle.
  resbuf** link = &chain;
  while (*link && !mviewItemIs(*link, kXDataApp, L"ACAD")) link = &(*link)->rbnext;
  resbuf* app = *link;
  // The order of the tests matters: each step along the chain is taken only after the item before
  // it is known to exist.
  if (!app || !mviewItemIs(app->rbnext, kXDataText, L"MVIEW") || !mviewItemIs(app->rbnext->rbnext, kXDataBrace, L"{"))
    return chain;
  // These are pointers into the chain, not copies, so they hold only until odutRelRb frees the
  // entry at the end.
  std::vector<const resbuf*> values;
  const resbuf* item = app->rbnext->rbnext->rbnext;
  for (; item && item->restype != kXDataBrace && item->restype != kXDataApp; item = item->rbnext) values.push_back(item);
  // The exact layout accepted, 26 items: index 0 an integer, 1 and 2 points, 3 to 9 reals, 10 to
  // 17 integers, 18 to 24 reals, 25 an integer. The fixed indexes used below rest on it, so a list
  // of another length or with one type out of place is returned as read.
  static const int kTypes[] = {1070, 1010, 1010, 1040, 1040, 1040, 1040, 1040, 1040, 1040, 1070, 1070, 1070,
                               1070, 1070, 1070, 1070, 1070, 1040, 1040, 1040, 1040, 1040, 1040, 1040, 1070};
  constexpr size_t kCount = sizeof kTypes / sizeof kTypes[0];
  if (values.size() != kCount)
    return chain;
  for (size_t i = 0; i < kCount; ++i)
    if (values[i]->restype != kTypes[i])
      return chain;
  // The frozen layers, then the closing brace of the whole.
  std::vector<OdString> frozen;
  if (!mviewItemIs(item, kXDataBrace, L"{"))
    return chain;
  // The names are only collected here; the layers are looked up once the whole entry has been
  // accepted.
  for (item = item->rbnext; item && item->restype == 1003; item = item->rbnext)
    frozen.push_back(item->resval.rstring ? OdString(item->resval.rstring) : OdString());
  if (!mviewItemIs(item, kXDataBrace, L"}") || !mviewItemIs(item->rbnext, kXDataBrace, L"}"))
    return chain;
  // The first item after the entry: null, or the next application's name.
  const resbuf* end = item->rbnext->rbnext;
  if (end && end->restype != kXDataApp)
    return chain;  // more than the view under ACAD: left as read
  // Nothing has been changed up to here, so each early return leaves both viewport and chain
  // untouched. From here on the entry is taken.
  auto real = [&](size_t i) { return values[i]->resval.rreal; };
  auto point = [&](size_t i) {
    return OdGePoint3d(values[i]->resval.rpoint[0], values[i]->resval.rpoint[1], values[i]->resval.rpoint[2]);
  };
  auto on = [&](size_t i) { return values[i]->resval.rint != 0; };
  // atan(1) is pi/4, so this is pi/180: a twist of 90 in the entry becomes about 1.5708 radians.
  const double kDegree = std::atan(1.0) / 45.0;
  m_viewTarget = point(1);
  // A zero direction, and below a view height or lens length that is not positive, is ignored, and
  // the member keeps the value it had.
  const OdGeVector3d direction = point(2).asVector();
  if (!direction.isZeroLength())
    m_viewDirection = direction;
  m_twistAngle = real(3) * kDegree;
  if (real(4) > 0.0)
    m_viewHeight = real(4);
  m_viewCenter.set(real(5), real(6));
  if (real(7) > 0.0)
    m_lensLength = real(7);
  m_frontClip = real(8);
  m_backClip = real(9);
  m_snapOn = on(14);
  m_gridOn = on(15);
  m_snapAngle = real(18) * kDegree;
  m_snapBase.set(real(19), real(20));
  m_snapIncrement.set(real(21), real(22));
  m_gridIncrement.set(real(23), real(24));
  // Release 12 gives its tables before the entities: the names are found.
  const OdDbStub* table = database() ? static_cast<const OdDbStub*>(database()->getLayerTableId()) : nullptr;
  if (table && table->object && table->object->isKindOf(OdDbLayerTable::desc())) {
    // Read access to the table lasts while the names are looked up. A name that gives a null id is
    // skipped, and so is a layer already in the list.
    OdDbInternalRead reading(table->object);
    for (const OdString& name : frozen) {
      const OdDbObjectId layerId = static_cast<const OdDbLayerTable*>(table->object)->getAt(name);
      if (!layerId.isNull() && !m_frozenLayers.contains(layerId))
        m_frozenLayers.append(layerId);
    }
  }
  // The ACAD entry goes from the chain whole.
  resbuf* last = app;
  while (last->rbnext != end) last = last->rbnext;
  *link = const_cast<resbuf*>(end);
  // The entry is already out of the chain; ending it here keeps odutRelRb from running on into the
  // items that stay. If ACAD came first, the chain now starts at the next application, or is null
  // without one, so the caller must go on with the returned pointer.
  last->rbnext = nullptr;
  odutRelRb(app);
  return chain;
}

void OdDbViewport::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbViewport");
  filer->wrPoint3d(10, m_centerPoint);
  filer->wrDouble(40, m_width);
  filer->wrDouble(41, m_height);
  // A status kept from a file wins. Otherwise the number serves, or 1 when the number is not
  // positive, because a 0 in group 68 would mean off.
  const OdInt16 status = m_fileStatus != 0 ? m_fileStatus : static_cast<OdInt16>(m_number > 0 ? m_number : 1);
  filer->wrInt16(68, m_on ? status : OdInt16(0));
  filer->wrInt16(69, static_cast<OdInt16>(m_number));
  filer->wrPoint2d(12, m_viewCenter);
  filer->wrPoint2d(13, m_snapBase);
  filer->wrVector2d(14, m_snapIncrement);
  filer->wrVector2d(15, m_gridIncrement);
  filer->wrVector3d(16, m_viewDirection);
  filer->wrPoint3d(17, m_viewTarget);
  filer->wrDouble(42, m_lensLength);
  filer->wrDouble(43, m_frontClip);
  filer->wrDouble(44, m_backClip);
  filer->wrDouble(45, m_viewHeight);
  filer->wrAngle(50, m_snapAngle);
  filer->wrAngle(51, m_twistAngle);
  filer->wrInt16(72, static_cast<OdInt16>(m_circleSides));
  for (const OdDbObjectId& layerId : m_frozenLayers) {
    // Erased layers stay in m_frozenLayers and are only passed over in writing.
    if (layerId.isValid() && !layerId.isErased())
      filer->wrObjectId(331, layerId);
  }
  // Joins what case 90 of the reader takes apart. With m_viewFlags 0x8, snap on and locked, a
  // viewport that is on gives 0x4108 and one that is off 0x24108.
  filer->wrInt32(90, m_viewFlags | (m_snapOn ? kSnapOn : 0) | (m_gridOn ? kGridOn : 0) | (m_locked ? kLocked : 0) |
                         (m_nonRectClipOn ? kNonRectClip : 0) | (m_on ? 0 : kTurnedOff));
  // A reference that is not set is left out, here and for the visual style and the UCS below,
  // instead of being written as a null id.
  if (!m_nonRectClipEntity.isNull())
    filer->wrObjectId(340, m_nonRectClipEntity);
  if (!m_visualStyle.isNull())
    filer->wrObjectId(348, m_visualStyle);
  filer->wrString(1, m_plotStyleSheet);
  filer->wrInt8(281, static_cast<OdInt8>(m_renderMode));
  filer->wrInt16(71, m_ucsSaved ? 1 : 0);
  filer->wrPoint3d(110, m_ucsOrigin);
  filer->wrVector3d(111, m_ucsXAxis);
  filer->wrVector3d(112, m_ucsYAxis);
  if (!m_ucsName.isNull())
    filer->wrObjectId(345, m_ucsName);
  filer->wrInt16(79, m_orthoUcs);
  filer->wrDouble(146, m_elevation);
  filer->wrInt16(170, m_shadePlot);
  // The kept items go after the known groups, whatever their place was in the file they came from.
  oddb::writeKeptItems(filer, m_otherGroups);
}
