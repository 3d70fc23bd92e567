/*
 * Keeps the plot settings of a page and, built on them, the layout that ties a page to its block,
 * with checked access to both and storage as a binary stream or as DXF groups. The layout's field
 * methods run those of the plot settings first, so a record holds the settings and then the
 * layout's own part. The list of viewports is not stored: it is looked up through the block id
 * among the block's entities, and the first one found is tested for being the sheet's own. A
 * layout whose block has no viewport gets one from initialize().
 */
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFiler.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>

#include "DbStub.h"
#include "LayoutDefaults.h"
#include "ObjectAccess.h"

#include <algorithm>
#include <cmath>
#include <utility>

ODDB_DEFINE_MEMBERS(OdDbPlotSettings, OdDbObject, "PLOTSETTINGS")
ODDB_DEFINE_MEMBERS(OdDbLayout, OdDbPlotSettings, "LAYOUT")

namespace {

// The option bits of the drawing file's group 70.
constexpr OdInt32 kViewportBorders = 1;
constexpr OdInt32 kShowPlotStyles = 2;
constexpr OdInt32 kCentered = 4;
// Not kHidden: inside the class that name is the shade plot type (2).
constexpr OdInt32 kPlotHidden = 8;
constexpr OdInt32 kUseStandardScale = 16;
constexpr OdInt32 kPlotPlotStyles = 32;
constexpr OdInt32 kScaleLineweights = 64;
constexpr OdInt32 kPrintLineweights = 128;
// The bit before this one, 256, has no name here. setFlag() changes only the bit it is given, so
// 256 keeps the value that was read and is written back.
constexpr OdInt32 kDrawViewportsFirst = 512;
// Set on the layout of model space. initialize() and overallVportId() stop on it, because such a
// layout has no sheet.
constexpr OdInt32 kModelType = 1024;

// Whether a layout's first viewport is the sheet's own: numbered 1, or
// looking at paper space as it lies (its view the window it covers). A
// file may lack that viewport; its first one then shows model space and
// is no sheet.
bool showsTheSheet(const OdDbViewport& viewport) {
  // The number settles it alone; the geometry below is for a viewport that carries another number.
  if (viewport.number() == 1)
    return true;
  const OdGePoint3d centre = viewport.centerPoint();
  const OdGePoint2d viewCentre = viewport.viewCenter();
  // The tolerance grows with the viewport: a sheet of 297 by 210 allows a difference of 2.97e-7.
  // The floor of 1e-10 keeps it above zero for a viewport without size.
  const double size = std::max({std::fabs(viewport.height()), std::fabs(viewport.width()), 1e-10});
  const double tolerance = size * 1e-9;
  // Equal heights mean a view at 1:1. A viewport 200 high that shows 400 units differs by 200 and
  // fails here. The centres must agree too, and the twist is compared exactly, without the
  // tolerance.
  return std::fabs(viewport.viewHeight() - viewport.height()) <= tolerance &&
         std::fabs(viewCentre.x - centre.x) <= tolerance && std::fabs(viewCentre.y - centre.y) <= tolerance &&
         viewport.twistAngle() == 0.0;
}

}  // namespace

// Looks up the factor, paper over drawing, by the numeric value of the type, so the table must
// keep the order of the enumeration. Entry 8, a quarter inch to the foot, is 0.25 / 12 = 1/48.
// Entry 0 has no fixed factor and gives 0.0, the same answer as a type outside the table.
double OdDbPlotSettings::stdScaleOf(StdScaleType type) {
  // Imperial scales are inches of paper to feet of drawing.
  static const double kScales[] = {
      0.0,          1.0 / 1536.0, 1.0 / 768.0, 1.0 / 384.0, 1.0 / 192.0, 1.0 / 128.0, 1.0 / 96.0,
      1.0 / 64.0,   1.0 / 48.0,   1.0 / 32.0,  1.0 / 24.0,  1.0 / 16.0,  1.0 / 12.0,  1.0 / 4.0,
      1.0 / 2.0,    1.0,          1.0,         1.0 / 2.0,   1.0 / 4.0,   1.0 / 5.0,   1.0 / 8.0,
      1.0 / 10.0,   1.0 / 16.0,   1.0 / 20.0,  1.0 / 30.0,  1.0 / 40.0,  1.0 / 50.0,  1.0 / 100.0,
      2.0,          4.0,          8.0,         10.0,        100.0,       1000.0,      1.0 / 8.0};
  // The type may be a number cast straight from a file, as in dxfInFields(), so both ends of the
  // table are tested before indexing.
  const int index = static_cast<int>(type);
  return index >= 0 && index < static_cast<int>(sizeof kScales / sizeof kScales[0]) ? kScales[index] : 0.0;
}

// ---- plot settings ----

bool OdDbPlotSettings::flag(OdInt32 bit) const {
  assertReadEnabled();
  return (m_values.flags & bit) != 0;
}

// Sets or clears one bit and leaves the others alone, so bits without a name here survive a
// change.
void OdDbPlotSettings::setFlag(OdInt32 bit, bool on) {
  Values& values = writable();
  values.flags = on ? (values.flags | bit) : (values.flags & ~bit);
}

// The way to the values for the setters: the write check sits in here, so a setter that goes
// through it cannot leave the check out.
OdDbPlotSettings::Values& OdDbPlotSettings::writable() {
  assertWriteEnabled();
  return m_values;
}

OdString OdDbPlotSettings::getPlotSettingsName() const {
  assertReadEnabled();
  return m_values.name;
}

// Reports a missing write access as a result, where the flag setters rely on the check in
// writable(). Only the stored name changes; no dictionary entry is touched, unlike in
// OdDbLayout::setLayoutName().
OdResult OdDbPlotSettings::setPlotSettingsName(const OdString& name) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  writable().name = name;
  return eOk;
}

bool OdDbPlotSettings::modelType() const { return flag(kModelType); }
void OdDbPlotSettings::setModelType(bool modelType) { setFlag(kModelType, modelType); }

OdString OdDbPlotSettings::getPlotCfgName() const {
  assertReadEnabled();
  return m_values.device;
}

OdString OdDbPlotSettings::getCanonicalMediaName() const {
  assertReadEnabled();
  return m_values.media;
}

OdString OdDbPlotSettings::getCurrentStyleSheet() const {
  assertReadEnabled();
  return m_values.styleSheet;
}

// Hands out the two parts of the ratio as stored, without dividing. They are kept apart from the
// factor that getStdScale() returns, and a change to one does not update the other.
void OdDbPlotSettings::getCustomPrintScale(double& numerator, double& denominator) const {
  assertReadEnabled();
  numerator = m_values.numerator;
  denominator = m_values.denominator;
}

void OdDbPlotSettings::getPlotOrigin(double& x, double& y) const {
  assertReadEnabled();
  x = m_values.originX;
  y = m_values.originY;
}

// The order is left, bottom, right, top, which getLayoutBorderMarginRotatedBound() relies on.
void OdDbPlotSettings::getPlotPaperMargins(double& xmin, double& ymin, double& xmax, double& ymax) const {
  assertReadEnabled();
  xmin = m_values.marginXmin;
  ymin = m_values.marginYmin;
  xmax = m_values.marginXmax;
  ymax = m_values.marginYmax;
}

void OdDbPlotSettings::getPaperImageOrigin(double& x, double& y) const {
  assertReadEnabled();
  x = m_values.imageOriginX;
  y = m_values.imageOriginY;
}

void OdDbPlotSettings::getPlotPaperSize(double& width, double& height) const {
  assertReadEnabled();
  width = m_values.paperWidth;
  height = m_values.paperHeight;
}

OdString OdDbPlotSettings::getPlotViewName() const {
  assertReadEnabled();
  return m_values.viewName;
}

void OdDbPlotSettings::getPlotWindowArea(double& xmin, double& ymin, double& xmax, double& ymax) const {
  assertReadEnabled();
  xmin = m_values.windowXmin;
  ymin = m_values.windowYmin;
  xmax = m_values.windowXmax;
  ymax = m_values.windowYmax;
}

// The factor is stored beside its type, not computed from it on each call. dxfInFields() brings
// the two together when a file gives the type alone.
void OdDbPlotSettings::getStdScale(double& scale) const {
  assertReadEnabled();
  scale = m_values.stdScale;
}

// The cast does not check the range. Reading stores the file's number as it is, so callers must be
// ready for a value outside the enumeration, as stdScaleOf() is.
OdDbPlotSettings::StdScaleType OdDbPlotSettings::stdScaleType() const {
  assertReadEnabled();
  return static_cast<StdScaleType>(m_values.stdScaleType);
}

bool OdDbPlotSettings::useStandardScale() const { return flag(kUseStandardScale); }

OdDbPlotSettings::PlotPaperUnits OdDbPlotSettings::plotPaperUnits() const {
  assertReadEnabled();
  return static_cast<PlotPaperUnits>(m_values.units);
}

OdDbPlotSettings::PlotRotation OdDbPlotSettings::plotRotation() const {
  assertReadEnabled();
  return static_cast<PlotRotation>(m_values.rotation);
}

OdDbPlotSettings::PlotType OdDbPlotSettings::plotType() const {
  assertReadEnabled();
  return static_cast<PlotType>(m_values.plotType);
}

bool OdDbPlotSettings::plotCentered() const { return flag(kCentered); }

bool OdDbPlotSettings::plotHidden() const { return flag(kPlotHidden); }
void OdDbPlotSettings::setPlotHidden(bool on) { setFlag(kPlotHidden, on); }
bool OdDbPlotSettings::plotViewportBorders() const { return flag(kViewportBorders); }
void OdDbPlotSettings::setPlotViewportBorders(bool on) { setFlag(kViewportBorders, on); }
bool OdDbPlotSettings::plotPlotStyles() const { return flag(kPlotPlotStyles); }
void OdDbPlotSettings::setPlotPlotStyles(bool on) { setFlag(kPlotPlotStyles, on); }
bool OdDbPlotSettings::showPlotStyles() const { return flag(kShowPlotStyles); }
void OdDbPlotSettings::setShowPlotStyles(bool on) { setFlag(kShowPlotStyles, on); }
bool OdDbPlotSettings::printLineweights() const { return flag(kPrintLineweights); }
void OdDbPlotSettings::setPrintLineweights(bool on) { setFlag(kPrintLineweights, on); }
bool OdDbPlotSettings::scaleLineweights() const { return flag(kScaleLineweights); }
void OdDbPlotSettings::setScaleLineweights(bool on) { setFlag(kScaleLineweights, on); }
bool OdDbPlotSettings::drawViewportsFirst() const { return flag(kDrawViewportsFirst); }
void OdDbPlotSettings::setDrawViewportsFirst(bool on) { setFlag(kDrawViewportsFirst, on); }

// Raster, wireframe and transparency are separate members and not bits of the flags, since the
// flags go out as group 70 while these three have DXF groups of their own.
bool OdDbPlotSettings::plotAsRaster() const {
  assertReadEnabled();
  return m_values.asRaster;
}
void OdDbPlotSettings::setPlotAsRaster(bool on) { writable().asRaster = on; }

bool OdDbPlotSettings::plotWireframe() const {
  assertReadEnabled();
  return m_values.wireframe;
}
void OdDbPlotSettings::setPlotWireframe(bool on) { writable().wireframe = on; }

bool OdDbPlotSettings::plotTransparency() const {
  assertReadEnabled();
  return m_values.transparency;
}
void OdDbPlotSettings::setPlotTransparency(bool on) { writable().transparency = on; }

OdDbPlotSettings::ShadePlotType OdDbPlotSettings::shadePlot() const {
  assertReadEnabled();
  return static_cast<ShadePlotType>(m_values.shadePlot);
}

// The range test relies on kAsDisplayed being the lowest and kRenderPreset the highest value of
// the enumeration. It comes before writable(), so a refused type leaves the object as it was.
OdResult OdDbPlotSettings::setShadePlot(ShadePlotType type) {
  if (type < kAsDisplayed || type > kRenderPreset)
    return eInvalidInput;
  writable().shadePlot = static_cast<OdInt16>(type);
  return eOk;
}

OdDbObjectId OdDbPlotSettings::shadePlotId() const {
  assertReadEnabled();
  return m_values.shadePlotId;
}

// Type and id change together or not at all: when the type is refused, the old id stays.
OdResult OdDbPlotSettings::setShadePlot(ShadePlotType type, const OdDbObjectId& shadePlotId) {
  const OdResult status = setShadePlot(type);
  // The values can be written directly here, because the call above has already passed the write
  // check in writable().
  if (status == eOk)
    m_values.shadePlotId = shadePlotId;
  return status;
}

OdDbPlotSettings::ShadePlotResLevel OdDbPlotSettings::shadePlotResLevel() const {
  assertReadEnabled();
  return static_cast<ShadePlotResLevel>(m_values.shadePlotResLevel);
}

// Works like setShadePlot(): the level must lie between kDraft and kCustom, or nothing changes.
// Choosing kCustom does not set a resolution; that is left to setShadePlotCustomDPI().
OdResult OdDbPlotSettings::setShadePlotResLevel(ShadePlotResLevel level) {
  if (level < kDraft || level > kCustom)
    return eInvalidInput;
  writable().shadePlotResLevel = static_cast<OdInt16>(level);
  return eOk;
}

OdInt16 OdDbPlotSettings::shadePlotCustomDPI() const {
  assertReadEnabled();
  return m_values.shadePlotDpi;
}

// The lowest value taken is 100, so 99 is refused. The upper end is that of the 16-bit type,
// 32767. The resolution level is not looked at, so the two may be set in either order.
OdResult OdDbPlotSettings::setShadePlotCustomDPI(OdInt16 dpi) {
  if (dpi < 100)
    return eInvalidInput;
  writable().shadePlotDpi = dpi;
  return eOk;
}

// The stream carries no tags, so the order of the reads is the format. It must match
// dwgOutFields() item by item; a field added to one has to go to the same place in the other.
OdResult OdDbPlotSettings::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  Values& v = m_values;
  v.name = filer->rdString();
  v.device = filer->rdString();
  v.media = filer->rdString();
  v.styleSheet = filer->rdString();
  v.viewName = filer->rdString();
  // The list of addresses fixes the order of the seventeen doubles. Swapping two of them would
  // still compile and read to the end, but put both values in the wrong members.
  for (double* value : {&v.numerator, &v.denominator, &v.originX, &v.originY, &v.marginXmin, &v.marginYmin,
                        &v.marginXmax, &v.marginYmax, &v.imageOriginX, &v.imageOriginY, &v.paperWidth,
                        &v.paperHeight, &v.windowXmin, &v.windowYmin, &v.windowXmax, &v.windowYmax, &v.stdScale})
    *value = filer->rdDouble();
  // Seven 16-bit numbers, stored without a range check. The getters cast them to their
  // enumerations later.
  for (OdInt16* value : {&v.stdScaleType, &v.units, &v.rotation, &v.plotType, &v.shadePlot, &v.shadePlotResLevel,
                         &v.shadePlotDpi})
    *value = filer->rdInt16();
  v.shadePlotId = filer->rdHardPointerId();
  // The flags travel here with all 32 bits, while DXF group 70 has room for 16.
  v.flags = filer->rdInt32();
  v.asRaster = filer->rdBool();
  v.wireframe = filer->rdBool();
  v.transparency = filer->rdBool();
  // Failures are not tested after each read. They show in this status, by which time the members
  // have been overwritten, so a caller must not use the object after an error.
  return filer->filerStatus();
}

// Writes the mirror image of dwgInFields(): five strings, seventeen doubles, seven short integers,
// the id, the flags and three booleans.
void OdDbPlotSettings::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  const Values& v = m_values;
  // The strings are listed by address so that the loop does not copy them; the numbers below are
  // cheap enough to list by value.
  for (const OdString* text : {&v.name, &v.device, &v.media, &v.styleSheet, &v.viewName})
    filer->wrText(*text);
  for (double value : {v.numerator, v.denominator, v.originX, v.originY, v.marginXmin, v.marginYmin, v.marginXmax,
                       v.marginYmax, v.imageOriginX, v.imageOriginY, v.paperWidth, v.paperHeight, v.windowXmin,
                       v.windowYmin, v.windowXmax, v.windowYmax, v.stdScale})
    filer->wrDouble(value);
  for (OdInt16 value : {v.stdScaleType, v.units, v.rotation, v.plotType, v.shadePlot, v.shadePlotResLevel,
                        v.shadePlotDpi})
    filer->wrInt16(value);
  filer->wrHardPointerId(v.shadePlotId);
  filer->wrInt32(v.flags);
  filer->wrBool(v.asRaster);
  filer->wrBool(v.wireframe);
  filer->wrBool(v.transparency);
}

// Reads groups by their code until the section ends, so their order in the file does not matter.
// The base class must read first, as its part stands before the marker that is tested here.
// Without the marker nothing in the values has changed yet.
OdResult OdDbPlotSettings::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbPlotSettings"))
    return eBadDxfSequence;
  // What the file leaves out keeps the value of a new object.
  Values& v = m_values;
  v = Values();
  // Remembers whether group 147 was present, as the value itself cannot tell. If it was missing,
  // type 17 gives 0.5 from the table after the loop, while type 0 gives 0.0, fails the test there
  // and keeps the default factor.
  bool stdScaleRead = false;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 1: v.name = filer->rdString(); break;
      case 2: v.device = filer->rdString(); break;
      case 4: v.media = filer->rdString(); break;
      case 6: v.viewName = filer->rdString(); break;
      case 7: v.styleSheet = filer->rdString(); break;
      case 40: v.marginXmin = filer->rdDouble(); break;
      case 41: v.marginYmin = filer->rdDouble(); break;
      case 42: v.marginXmax = filer->rdDouble(); break;
      case 43: v.marginYmax = filer->rdDouble(); break;
      case 44: v.paperWidth = filer->rdDouble(); break;
      case 45: v.paperHeight = filer->rdDouble(); break;
      case 46: v.originX = filer->rdDouble(); break;
      case 47: v.originY = filer->rdDouble(); break;
      case 48: v.windowXmin = filer->rdDouble(); break;
      case 49: v.windowYmin = filer->rdDouble(); break;
      case 140: v.windowXmax = filer->rdDouble(); break;
      case 141: v.windowYmax = filer->rdDouble(); break;
      case 142: v.numerator = filer->rdDouble(); break;
      case 143: v.denominator = filer->rdDouble(); break;
      // Group 70 is a signed 16-bit number. Going through the unsigned type stops a set top bit
      // from spreading into the upper half of the flags: 34480 arrives as -31056 and becomes 34480
      // again.
      case 70: v.flags = static_cast<OdUInt16>(filer->rdInt16()); break;
      case 72: v.units = filer->rdInt16(); break;
      case 73: v.rotation = filer->rdInt16(); break;
      case 74: v.plotType = filer->rdInt16(); break;
      case 75: v.stdScaleType = filer->rdInt16(); break;
      case 76: v.shadePlot = filer->rdInt16(); break;
      case 77: v.shadePlotResLevel = filer->rdInt16(); break;
      case 78: v.shadePlotDpi = filer->rdInt16(); break;
      case 147:
        v.stdScale = filer->rdDouble();
        stdScaleRead = true;
        break;
      case 148: v.imageOriginX = filer->rdDouble(); break;
      case 149: v.imageOriginY = filer->rdDouble(); break;
      case 333: v.shadePlotId = filer->rdObjectId(); break;
      case 290: v.transparency = filer->rdBool(); break;
      case 291: v.wireframe = filer->rdBool(); break;
      case 292: v.asRaster = filer->rdBool(); break;
      // Groups with other codes are passed over, so a file with additional data in this section
      // still loads.
      default: break;
    }
  }
  // Writers that leave out the standard scale's factor give its type: the
  // factor is the type's (else a page setup of 1:2 plotted at 1:1).
  if (!stdScaleRead && stdScaleOf(static_cast<StdScaleType>(v.stdScaleType)) > 0.0)
    v.stdScale = stdScaleOf(static_cast<StdScaleType>(v.stdScaleType));
  return filer->filerStatus();
}

// The codes must be the ones dxfInFields() switches on, with the same meaning. The marker has to
// come before them, since the reader looks for it first.
void OdDbPlotSettings::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  const Values& v = m_values;
  filer->wrSubclassMarker(L"AcDbPlotSettings");
  filer->wrString(1, v.name);
  filer->wrString(2, v.device);
  filer->wrString(4, v.media);
  filer->wrString(6, v.viewName);
  filer->wrDouble(40, v.marginXmin);
  filer->wrDouble(41, v.marginYmin);
  filer->wrDouble(42, v.marginXmax);
  filer->wrDouble(43, v.marginYmax);
  filer->wrDouble(44, v.paperWidth);
  filer->wrDouble(45, v.paperHeight);
  filer->wrDouble(46, v.originX);
  filer->wrDouble(47, v.originY);
  filer->wrDouble(48, v.windowXmin);
  filer->wrDouble(49, v.windowYmin);
  filer->wrDouble(140, v.windowXmax);
  filer->wrDouble(141, v.windowYmax);
  filer->wrDouble(142, v.numerator);
  filer->wrDouble(143, v.denominator);
  // Only the lower 16 bits fit the group. The highest option named here is 1024, so the named
  // options all get through.
  filer->wrInt16(70, static_cast<OdInt16>(v.flags));
  filer->wrInt16(72, v.units);
  filer->wrInt16(73, v.rotation);
  filer->wrInt16(74, v.plotType);
  filer->wrString(7, v.styleSheet);
  filer->wrInt16(75, v.stdScaleType);
  filer->wrInt16(76, v.shadePlot);
  filer->wrInt16(77, v.shadePlotResLevel);
  filer->wrInt16(78, v.shadePlotDpi);
  filer->wrDouble(147, v.stdScale);
  filer->wrDouble(148, v.imageOriginX);
  filer->wrDouble(149, v.imageOriginY);
  // A null id is left out. The reader starts from fresh values, so an absent group leaves it with
  // the default.
  if (!v.shadePlotId.isNull())
    filer->wrObjectId(333, v.shadePlotId);
  // The options the file's standard groups do not carry.
  filer->wrBool(290, v.transparency);
  filer->wrBool(291, v.wireframe);
  filer->wrBool(292, v.asRaster);
}

// ---- layouts ----

OdString OdDbLayout::getLayoutName() const {
  assertReadEnabled();
  return m_layoutName;
}

// The name is also the key under which the layout manager finds the layout. The dictionary
// therefore does the renaming and is handed the member too, in place of a plain assignment that
// would leave the key behind.
OdResult OdDbLayout::setLayoutName(const OdString& name) {
  return OdDbDictionary::renameOwnEntry(this, name, m_layoutName);
}

int OdDbLayout::getTabOrder() const {
  assertReadEnabled();
  return m_tabOrder;
}

void OdDbLayout::setTabOrder(int order) {
  assertWriteEnabled();
  m_tabOrder = order;
}

bool OdDbLayout::getTabSelected() const {
  assertReadEnabled();
  return m_tabSelected;
}

void OdDbLayout::setTabSelected(bool selected) {
  assertWriteEnabled();
  m_tabSelected = selected;
}

OdDbObjectId OdDbLayout::getBlockTableRecordId() const {
  assertReadEnabled();
  return m_blockId;
}

// Sets the layout's side of the link only. The block has an id for its layout as well, which the
// caller must set, as createLayout() does.
void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& blockId) {
  assertWriteEnabled();
  m_blockId = blockId;
}

// Collects the viewports in the order of the block's entities. The order matters: overallVportId()
// takes the first one as the candidate for the sheet. Without a loaded block table record behind
// the id, the list is empty.
OdDbObjectIdArray OdDbLayout::getViewportArray() const {
  assertReadEnabled();
  OdDbObjectIdArray viewports;
  const OdDbStub* block = m_blockId;
  if (!block || !block->object || !block->object->isKindOf(OdDbBlockTableRecord::desc()))
    return viewports;
  OdDbObjectIdArray entities;
  {
    // The read access is held just long enough to copy the ids, so the block is no longer in use
    // while its entities are examined.
    OdDbInternalRead reading(block->object);
    entities = static_cast<const OdDbBlockTableRecord*>(block->object)->entityIds();
  }
  for (const OdDbObjectId& id : entities) {
    const OdDbStub* stub = id;
    // Entities that are not loaded or are erased are skipped. Code that uses the list without
    // opening the ids again, as overallVportId() does, depends on this.
    if (stub && stub->object && !stub->object->isErased() && stub->object->isKindOf(OdDbViewport::desc()))
      viewports.append(id);
  }
  return viewports;
}

// Makes sure that a sheet has a viewport and hands out the id of its own one. Read access to the
// layout is enough, because the new viewport goes into the block and no member of the layout
// changes.
OdResult OdDbLayout::initialize(OdDbObjectId* paperViewportId) {
  assertReadEnabled();
  // Cleared before the tests, so that the error returns below leave a null id and not an old one.
  if (paperViewportId)
    *paperViewportId = OdDbObjectId();
  if (modelType())
    return eNotApplicable;
  OdDbObjectId overall = overallVportId();
  // A viewport is added only if there is none at all. If there are some but the first does not
  // show the sheet, nothing is added and the result is eOk with a null id.
  if (overall.isNull() && getViewportArray().isEmpty()) {
    OdDbDatabase* db = database();
    if (!db || m_blockId.isNull())
      return eNoDatabase;
    // Limits without area in either direction fall back to those of the database. With both
    // corners at (0, 0), 0 > 0 fails and PLIMMIN and PLIMMAX are used. The layout's own limits
    // stay as they are.
    OdGePoint2d low = m_limMin, high = m_limMax;
    if (!(high.x > low.x && high.y > low.y)) {
      low = db->getPLIMMIN();
      high = db->getPLIMMAX();
    }
    overall = oddb::addSheetViewport(m_blockId, low, high);
  }
  if (paperViewportId)
    *paperViewportId = overall;
  return eOk;
}

// Gives the viewport that stands for the sheet, or a null id for model space, for a block without
// viewports and for one whose first viewport fails showsTheSheet(). Later viewports are not tried.
OdDbObjectId OdDbLayout::overallVportId() const {
  if (modelType())
    return OdDbObjectId();
  const OdDbObjectIdArray viewports = getViewportArray();
  if (viewports.isEmpty())
    return OdDbObjectId();
  // No test for null and no check of the class is needed: getViewportArray() lists only ids whose
  // object is loaded and is a viewport.
  const OdDbStub* first = viewports[0];
  OdDbInternalRead reading(first->object);
  return showsTheSheet(*static_cast<const OdDbViewport*>(first->object)) ? viewports[0] : OdDbObjectId();
}

OdGePoint2d OdDbLayout::getLimMin() const {
  assertReadEnabled();
  return m_limMin;
}

OdGePoint2d OdDbLayout::getLimMax() const {
  assertReadEnabled();
  return m_limMax;
}

void OdDbLayout::getLimits(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const {
  assertReadEnabled();
  minPoint = m_limMin;
  maxPoint = m_limMax;
}

// Stores the corners as given, in whatever order. initialize() is where limits without area are
// noticed.
void OdDbLayout::setLimits(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint) {
  assertWriteEnabled();
  m_limMin = minPoint;
  m_limMax = maxPoint;
}

void OdDbLayout::getExtents(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const {
  assertReadEnabled();
  minPoint = m_extMin;
  maxPoint = m_extMax;
}

void OdDbLayout::setExtents(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) {
  assertWriteEnabled();
  m_extMin = minPoint;
  m_extMax = maxPoint;
}

bool OdDbLayout::annoAllVisible() const {
  assertReadEnabled();
  return m_annoAllVisible;
}

void OdDbLayout::setAnnoAllVisible(bool visible) {
  assertWriteEnabled();
  m_annoAllVisible = visible;
}

// Gives the printable area as four corners, counterclockwise from the origin. A page of 210 by 297
// with margins of 7.5 at the sides and 20 at the bottom and top leaves 195 by 257; turned by 90
// degrees, the far corner is (257, 195).
OdResult OdDbLayout::getLayoutBorderMarginRotatedBound(OdGePoint3dArray& bound) const {
  double width = 0.0, height = 0.0, left = 0.0, bottom = 0.0, right = 0.0, top = 0.0;
  getPlotPaperSize(width, height);
  getPlotPaperMargins(left, bottom, right, top);
  double across = width - left - right;
  double up = height - bottom - top;
  // The page is tested as well as the remainder, since negative margins could make the remainder
  // positive for a page without size.
  if (width <= 0.0 || height <= 0.0 || across <= 0.0 || up <= 0.0)
    return eInvalidInput;
  // Paper size and margins are kept in millimetres whatever the unit is. Only inches are
  // converted, so 195 becomes about 7.68; other units get the millimetres.
  if (plotPaperUnits() == kInches) {
    across /= 25.4;
    up /= 25.4;
  }
  // A quarter turn either way exchanges the sides. A half turn leaves the rectangle the same size,
  // so it needs nothing.
  if (plotRotation() == k90degrees || plotRotation() == k270degrees)
    std::swap(across, up);
  // Emptied only after the tests, so a refused call leaves the caller's array alone.
  bound.clear();
  bound.append(OdGePoint3d(0.0, 0.0, 0.0));
  bound.append(OdGePoint3d(across, 0.0, 0.0));
  bound.append(OdGePoint3d(across, up, 0.0));
  bound.append(OdGePoint3d(0.0, up, 0.0));
  return eOk;
}

// Continues in the stream where the plot settings end, so the call to the base must stay first.
// The order below is again the format and must match dwgOutFields().
OdResult OdDbLayout::dwgInFields(OdDbDwgFiler* filer) {
  OdDbPlotSettings::dwgInFields(filer);
  m_layoutName = filer->rdString();
  m_tabOrder = filer->rdInt32();
  m_tabSelected = filer->rdBool();
  m_annoAllVisible = filer->rdBool();
  // A soft pointer: the layout refers to its block without owning it.
  m_blockId = filer->rdSoftPointerId();
  m_limMin = filer->rdPoint2d();
  m_limMax = filer->rdPoint2d();
  m_extMin = filer->rdPoint3d();
  m_extMax = filer->rdPoint3d();
  m_layoutFlags = filer->rdInt16();
  m_insertionBase = filer->rdPoint3d();
  m_elevation = filer->rdDouble();
  m_ucsOrigin = filer->rdPoint3d();
  m_ucsXAxis = filer->rdVector3d();
  m_ucsYAxis = filer->rdVector3d();
  m_ucsType = filer->rdInt16();
  m_lastActiveViewport = filer->rdSoftPointerId();
  m_namedUcs = filer->rdSoftPointerId();
  m_baseUcs = filer->rdSoftPointerId();
  return filer->filerStatus();
}

void OdDbLayout::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbPlotSettings::dwgOutFields(filer);
  filer->wrText(m_layoutName);
  filer->wrInt32(m_tabOrder);
  filer->wrBool(m_tabSelected);
  filer->wrBool(m_annoAllVisible);
  filer->wrSoftPointerId(m_blockId);
  filer->wrPoint2d(m_limMin);
  filer->wrPoint2d(m_limMax);
  filer->wrPoint3d(m_extMin);
  filer->wrPoint3d(m_extMax);
  filer->wrInt16(m_layoutFlags);
  filer->wrPoint3d(m_insertionBase);
  filer->wrDouble(m_elevation);
  filer->wrPoint3d(m_ucsOrigin);
  filer->wrVector3d(m_ucsXAxis);
  filer->wrVector3d(m_ucsYAxis);
  filer->wrInt16(m_ucsType);
  filer->wrSoftPointerId(m_lastActiveViewport);
  filer->wrSoftPointerId(m_namedUcs);
  filer->wrSoftPointerId(m_baseUcs);
}

// The marker separates codes that both sections use: group 1 is the name of the plot settings
// before it and the name of the layout after it, and group 76 is the shade plot type there and the
// UCS type here. There is no reset in this part, so a group that is missing leaves the member
// unchanged.
OdResult OdDbLayout::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbPlotSettings::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbLayout"))
    return eBadDxfSequence;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 1: m_layoutName = filer->rdString(); break;
      case 70: m_layoutFlags = filer->rdInt16(); break;
      case 71: m_tabOrder = filer->rdInt16(); break;
      case 10: filer->rdPoint2d(m_limMin); break;
      case 11: filer->rdPoint2d(m_limMax); break;
      case 12: filer->rdPoint3d(m_insertionBase); break;
      case 14: filer->rdPoint3d(m_extMin); break;
      case 15: filer->rdPoint3d(m_extMax); break;
      case 146: m_elevation = filer->rdDouble(); break;
      case 13: filer->rdPoint3d(m_ucsOrigin); break;
      case 16: filer->rdVector3d(m_ucsXAxis); break;
      case 17: filer->rdVector3d(m_ucsYAxis); break;
      case 76: m_ucsType = filer->rdInt16(); break;
      case 330: m_blockId = filer->rdObjectId(); break;
      case 331: m_lastActiveViewport = filer->rdObjectId(); break;
      case 345: m_namedUcs = filer->rdObjectId(); break;
      case 346: m_baseUcs = filer->rdObjectId(); break;
      default: break;
    }
  }
  return filer->filerStatus();
}

void OdDbLayout::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbPlotSettings::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbLayout");
  filer->wrString(1, m_layoutName);
  filer->wrInt16(70, m_layoutFlags);
  // Group 71 is a 16-bit number and the reader takes it as one, while the binary stream keeps the
  // tab order in 32 bits.
  filer->wrInt16(71, static_cast<OdInt16>(m_tabOrder));
  filer->wrPoint2d(10, m_limMin);
  filer->wrPoint2d(11, m_limMax);
  filer->wrPoint3d(12, m_insertionBase);
  filer->wrPoint3d(14, m_extMin);
  filer->wrPoint3d(15, m_extMax);
  filer->wrDouble(146, m_elevation);
  filer->wrPoint3d(13, m_ucsOrigin);
  filer->wrVector3d(16, m_ucsXAxis);
  filer->wrVector3d(17, m_ucsYAxis);
  filer->wrInt16(76, m_ucsType);
  filer->wrObjectId(330, m_blockId);
  // A reference to nothing left (an erased viewport, a purged UCS) is not
  // written: readers would take it for a broken handle.
  for (const auto& [code, id] : {std::pair{331, m_lastActiveViewport}, std::pair{345, m_namedUcs}, std::pair{346, m_baseUcs}})
    if (id.isValid() && !id.isErased())
      filer->wrObjectId(code, id);
}
