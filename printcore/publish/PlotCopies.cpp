// Page setups moved between drawing objects and the plain records, and
// from one object into another, with the page setup's captions.
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/BlockContents.h>
#include <moduleframe/ResText.h>

#include <host/DbObjectUtils.h>
#include <host/DrawingExtents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbEntity.h>
#include <drawing/DbLayout.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/GeExtents3d.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/ResBuf.h>

#include <win32/Strings.h>

#include <cmath>

namespace PlotUtility {

namespace {

// Moves plot settings along three routes: drawing object to plain record, record back to object,
// and object to object. The layout forms build on the page setup forms, and the id forms open the
// object, run the matching copy, close it and repair an unusable paper. The record's status
// carries trouble from the inner copy out to the id form. Captions travel as extended data under
// one application name, read and written in a single fixed shape. Object to object stops at the
// first failure, while record to object runs on and reports the first one.
constexpr wchar_t kCaptionsApp[] = L"ACAD_PSEXT";

CString defaultDeviceCaption() { return ResText(20594, L"None").load(); }
CString defaultNotApplicable() { return ResText(20634, L"不可用").load(); }
CString defaultMessage() { return ResText(20635, L"在选择新的绘图仪配置名称之前,不能打印该布局。").load(); }

OdDbPlotSettingsValidatorDirect* direct() { return oddbPlotSettingsValidatorDirect(); }

// The host's validator, which checks devices and media against the known
// devices; the direct one when the host has none.
OdDbPlotSettingsValidator* checking() {
  OdDbPlotSettingsValidator* validator = oddbHostApplicationServices()->plotSettingsValidator();
  return validator ? validator : direct();
}

// Keeps the first failure of a row of steps that all run.
class FirstFailure {
 public:
  void operator()(OdResult result) {
    if (m_result == eOk) m_result = result;
  }
  OdResult result() const { return m_result; }

 private:
  OdResult m_result = eOk;
};

}  // namespace

// ---- captions ----

bool getPlotsettingsXdataOfPlot(const OdDbObject* object, CString& device, CString& paper, CString& notApplicable,
                                CString& message) {
  // The defaults go in first, so every way out leaves four usable texts.
  device = defaultDeviceCaption();
  paper = defaultDeviceCaption();
  notApplicable = defaultNotApplicable();
  message = defaultMessage();
  if (!object) return false;
  resbuf* data = object->xData(kCaptionsApp);
  const resbuf* item = data;
  const wchar_t* texts[4] = {};
  // The accepted chain is 1001 with the application name, four 1000 texts, then a 1070 holding 0
  // as the last item. Once exact turns false the loop ends, so the walk never steps on from a null
  // item.
  bool exact = item && item->restype == 1001 && item->resval.rstring &&
               _wcsicmp(item->resval.rstring, kCaptionsApp) == 0;
  for (int i = 0; exact && i < 4; ++i) {
    item = item->rbnext;
    exact = item && item->restype == 1000;
    // These pointers reach into the list itself, so they are good only until odutRelRb frees it
    // below; the captions must be assigned before that.
    if (exact) texts[i] = item->resval.rstring ? item->resval.rstring : L"";
  }
  if (exact) {
    item = item->rbnext;
    // An item after the 1070 makes the whole chain count as foreign, even when all four texts were
    // read.
    exact = item && item->restype == 1070 && item->resval.rint == 0 && !item->rbnext;
  }
  bool stored = false;
  if (exact) {
    // A well-formed chain counts as stored even when its second text is None. In that case the
    // outputs keep the defaults, so true does not mean the captions differ from them.
    stored = true;
    const CString second = texts[1];
    if (second.CompareNoCase(L"None") != 0 && second.CompareNoCase(defaultDeviceCaption()) != 0) {
      device = texts[0];
      paper = texts[1];
      notApplicable = texts[2];
      message = texts[3];
    }
  }
  odutRelRb(data);
  return stored;
}

bool setPlotsettingsXdataOfPlot(OdDbObject* object, const CString& device, const CString& paper,
                                const CString& notApplicable, const CString& message) {
  if (!object) return false;
  // An empty first text replaces all four, so the other three arguments are then ignored.
  const bool defaults = device.IsEmpty();
  const CString texts[4] = {defaults ? defaultDeviceCaption() : device, defaults ? defaultDeviceCaption() : paper,
                            defaults ? defaultNotApplicable() : notApplicable, defaults ? defaultMessage() : message};
  // Extended data is accepted only under a registered application name, so the registration comes
  // before setXData. An object that is not in a database yet has no drawing to ask and takes the
  // other call.
  if (OdDbDatabase* database = object->database())
    database->newRegApp(kCaptionsApp);
  else
    kvdbRegApp(kCaptionsApp);
  // Same order and codes as getPlotsettingsXdataOfPlot demands; change both together, or stored
  // captions will be read as absent. The last 0 ends the argument list, and the one before it is
  // the value of the 1070 item.
  resbuf* data = odutBuildList(1001, kCaptionsApp, 1000, texts[0].GetString(), 1000, texts[1].GetString(), 1000,
                               texts[2].GetString(), 1000, texts[3].GetString(), 1070, 0, 0);
  object->setXData(data);
  odutRelRb(data);
  return false;
}

// ---- object to record ----

OdResult copyPlotSettingObj(const OdDbPlotSettings* source, PlotSettings& target, bool rewriteScale) {
  if (!source) return eInvalidInput;
  target.pageSetupName = source->getPlotSettingsName();
  target.canonicalMediaName = source->getCanonicalMediaName();
  target.plotStyleTableName = source->getCurrentStyleSheet();
  target.deviceName = source->getPlotCfgName();
  source->getCustomPrintScale(target.customScaleNumerator, target.customScaleDenominator);
  source->getPlotOrigin(target.plotOriginX, target.plotOriginY);
  source->getPlotPaperMargins(target.leftMargin, target.bottomMargin, target.rightMargin, target.topMargin);
  source->getPaperImageOrigin(target.paperImageOriginX, target.paperImageOriginY);
  source->getPlotPaperSize(target.paperWidth, target.paperHeight);
  target.viewName = source->getPlotViewName();
  source->getPlotWindowArea(target.windowXmin, target.windowYmin, target.windowXmax, target.windowYmax);
  source->getStdScale(target.stdScale);

  target.modelType = source->modelType();
  target.plotAsRaster = source->plotAsRaster();
  target.plotCentered = source->plotCentered();
  target.plotHidden = source->plotHidden();
  target.useStandardScale = source->useStandardScale();
  target.stdScaleType = source->stdScaleType();
  target.paperUnits = source->plotPaperUnits();
  target.plotWithPlotStyles = source->plotPlotStyles();
  target.plotRotation = source->plotRotation();
  target.plotType = source->plotType();
  // A standard scale survives as such only for scale to fit outside a layout plot. Otherwise the
  // record switches to its custom scale, while stdScaleType keeps the type that was read.
  if (target.useStandardScale &&
      (target.plotType == OdDbPlotSettings::kLayout || target.stdScaleType != OdDbPlotSettings::kScaleToFit)) {
    target.useStandardScale = 0;
    // Makes the custom pair agree with the standard factor. With stdScale 0.5 and a pair of 1 / 1
    // the record gets 1 / 2; a pair of 2 / 4 already equals 0.5 and stays. The two zero checks
    // guard the divisions, and a zero on either side leaves the pair as read.
    if (rewriteScale && target.customScaleDenominator != 0 && target.stdScale != 0 &&
        target.customScaleNumerator / target.customScaleDenominator != target.stdScale) {
      target.customScaleNumerator = 1.0;
      target.customScaleDenominator = 1.0 / target.stdScale;
    }
  }
  target.plotViewportBorders = source->plotViewportBorders();
  target.plotWireframe = source->plotWireframe();
  target.printLineweights = source->printLineweights();
  target.scaleLineweights = source->scaleLineweights();
  target.drawViewportsFirst = source->drawViewportsFirst();
  target.shadePlot = source->shadePlot();
  target.shadePlotId = source->shadePlotId();
  target.shadePlotCustomDpi = source->shadePlotCustomDPI();
  target.shadePlotResLevel = source->shadePlotResLevel();
  target.showPlotStyles = source->showPlotStyles();
  target.plotTransparency = source->plotTransparency();
  if (OdDbDatabase* database = source->database()) target.drawingFileName = database->getFilename();
  // The 64-bit handle is kept as two 32-bit halves: 0x1A2B3C4D5 gives low 0xA2B3C4D5 and high 0x1.
  const OdUInt64 handle = source->handle();
  target.sourceHandleLow = static_cast<uint32_t>(handle & 0xFFFFFFFFu);
  target.sourceHandleHigh = static_cast<uint32_t>(handle >> 32);
  getPlotsettingsXdataOfPlot(source, target.deviceCaption, target.paperCaption, target.notApplicableCaption,
                             target.messageCaption);
  // Status 4 is the signal on which fillById repairs the paper. The copy still answers eOk, and
  // with a positive paper the status stays as the caller passed it.
  if (target.paperWidth <= 0 || target.paperHeight <= 0) target.status = 4;
  return eOk;
}

namespace {

// A sheet's extents as its entities and viewports now lie (its own paper
// viewport, the first, is the paper and left out): what a file's header
// says of them may be stale or the empty marker.
void sheetExtents(const OdDbLayout* sheet, OdGePoint3d& low, OdGePoint3d& high) {
  OdGeExtents3d extents;
  const OdDbObjectId paperViewport = sheet->overallVportId();
  OdDbBlockTableRecordPtr block = sheet->getBlockTableRecordId().openObject(OdDb::kForRead);
  if (!block.isNull()) {
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      if (it->objectId() == paperViewport) continue;
      OdDbEntityPtr entity = OdDbEntity::cast(it->objectId().openObject(OdDb::kForRead).get());
      OdGeExtents3d part;
      // An entity that cannot give its extents is passed over rather than failing the sheet. If
      // none contributes, the results are the initial values of an empty OdGeExtents3d, not a box
      // around the origin.
      if (!entity.isNull() && entity->getGeomExtents(part) == eOk) extents.addExt(part);
    }
  }
  low = extents.minPoint();
  high = extents.maxPoint();
}

}  // namespace

OdResult copyLayoutObj(const OdDbLayout* source, PlotLayout& target, bool rewriteScale) {
  if (!source) return eInvalidInput;
  // The page setup part goes first, and its failure leaves the layout fields untouched.
  if (const OdResult copied = copyPlotSettingObj(source, static_cast<PlotSettings&>(target), rewriteScale))
    return copied;
  target.layoutName = source->getLayoutName();
  target.blockId = source->getBlockTableRecordId();
  target.tabOrder = source->getTabOrder();
  target.tabSelected = source->getTabSelected();
  target.viewportIds = source->getViewportArray();
  OdDbDatabase* database = source->database();
  // Model space takes limits and extents from the drawing header; any other layout takes its own
  // limits and has its extents measured entity by entity. A layout without a database also goes
  // the second way.
  if (database && target.blockId == database->getModelSpaceId()) {
    // The extents are measured for the plot only: the header gets its old
    // values back, or reading a layout would mark the drawing as changed.
    const OdGePoint3d keptMin = database->getEXTMIN(), keptMax = database->getEXTMAX();
    kvedUpdateExtents(database);
    target.limitsMin = database->getLIMMIN();
    target.limitsMax = database->getLIMMAX();
    target.extentsMin = database->getEXTMIN();
    target.extentsMax = database->getEXTMAX();
    // Written back only where the measuring moved the value. The record must have read the fresh
    // extents before this point, since afterwards the header holds the old ones again.
    if (target.extentsMin != keptMin) database->setEXTMIN(keptMin);
    if (target.extentsMax != keptMax) database->setEXTMAX(keptMax);
  } else {
    source->getLimits(target.limitsMin, target.limitsMax);
    sheetExtents(source, target.extentsMin, target.extentsMax);
  }
  target.annoAllVisible = source->annoAllVisible();
  // Status 1 marks a sheet whose block counts no entities; model space is left out however empty
  // it is.
  if (database && target.blockId != database->getModelSpaceId() &&
      jwutads::getBlockTableRecordEntitysCount(target.blockId) == 0)
    target.status = 1;
  return eOk;
}

namespace {

// The id forms: opened for read, filled, closed, and a paper that is not
// positive repaired.
template <class Object, class Record, class Fill>
OdResult fillById(const OdDbObjectId& id, Record& record, Fill fill) {
  Object* object = nullptr;
  // On failure there is no object to close, and apart from the status the record is unchanged.
  if (const OdResult opened = oddbOpenObject(object, id, OdDb::kForRead)) {
    record.status = 3;
    return opened;
  }
  const OdResult filled = fill(object);
  // Closed before the repair below, which opens the same object for write and could not do so
  // while it is still open for read.
  object->close();
  if (filled != eOk) {
    record.status = -1;
    return filled;
  }
  // The repair is judged by the status alone: if it fails, 4 remains in the record although the
  // answer is eOk, so callers interested in the paper have to look at the status too.
  if (record.status == 4 && repairPlotSettings(record, id) == eOk) record.status = 0;
  return eOk;
}

}  // namespace

OdResult copyPlotSettingObj(const OdDbObjectId& sourceId, PlotSettings& target, bool rewriteScale) {
  // The lambda passes a pointer, which selects the object overload; passing the id would call this
  // function again.
  return fillById<OdDbPlotSettings>(sourceId, target, [&](const OdDbPlotSettings* object) {
    return copyPlotSettingObj(object, target, rewriteScale);
  });
}

OdResult copyLayoutObj(const OdDbObjectId& sourceId, PlotLayout& target, bool rewriteScale) {
  return fillById<OdDbLayout>(sourceId, target, [&](const OdDbLayout* object) {
    return copyLayoutObj(object, target, rewriteScale);
  });
}

OdResult repairPlotSettings(PlotSettings& settings, const OdDbObjectId& id) {
  OdDbPlotSettings* object = nullptr;
  // Opened before the record is touched, so when the object cannot be written the record keeps its
  // values. Success changes the drawing as well, even though the caller may only have wanted to
  // read.
  if (const OdResult opened = oddbOpenObject(object, id, OdDb::kForWrite)) return opened;
  settings.paperWidth = 210;
  settings.paperHeight = 297;
  // In millimetres, these margins leave 195 x 257 of the 210 x 297 sheet.
  settings.leftMargin = settings.rightMargin = 7.5;
  settings.topMargin = settings.bottomMargin = 20;
  // With this device name IsCanPlot answers false, so a repaired record has a valid paper but
  // still needs a real device before it can be printed.
  settings.deviceName = L"none";
  direct()->setPlotCfgName(object, L"none");
  direct()->setPlotPaperSize(object, 210, 297);
  // The margins are passed as left, bottom, right, top, the same order in which
  // getPlotPaperMargins returns them.
  direct()->setPlotPaperMargins(object, settings.leftMargin, settings.bottomMargin, settings.rightMargin,
                                settings.topMargin);
  object->close();
  return eOk;
}

// ---- object to object ----

OdResult copyPlotSettingObj(const OdDbPlotSettings* source, OdDbPlotSettings* target) {
  if (!source || !target) return eInvalidInput;
  // The direct validator is used throughout, so a device or medium unknown on this machine does
  // not by itself stop a copy between drawings.
  OdDbPlotSettingsValidatorDirect* set = direct();
  OdResult result = target->setPlotSettingsName(source->getPlotSettingsName());
  // Once a step has failed the later ones are skipped, but nothing is rolled back: the target
  // keeps what the earlier steps set. A new setting belongs in a step of its own so that its
  // failure is seen.
  const auto step = [&result](auto&& apply) {
    if (result == eOk) result = apply();
  };
  step([&] {
    target->setModelType(source->modelType());
    return eOk;
  });
  step([&] { return set->setPlotCfgName(target, source->getPlotCfgName(), source->getCanonicalMediaName()); });
  step([&] { return set->setPlotPaperUnits(target, source->plotPaperUnits()); });
  step([&] { return set->setPlotRotation(target, source->plotRotation()); });
  step([&] { return set->setStdScaleType(target, source->stdScaleType()); });
  step([&] {
    double xmin, ymin, xmax, ymax;
    source->getPlotPaperMargins(xmin, ymin, xmax, ymax);
    return set->setPlotPaperMargins(target, xmin, ymin, xmax, ymax);
  });
  step([&] {
    double x, y;
    source->getPlotOrigin(x, y);
    return set->setPlotOrigin(target, x, y);
  });
  step([&] {
    double width, height;
    source->getPlotPaperSize(width, height);
    return set->setPlotPaperSize(target, width, height);
  });
  step([&] {
    target->setPlotViewportBorders(source->plotViewportBorders());
    target->setPlotPlotStyles(source->plotPlotStyles());
    target->setShowPlotStyles(source->showPlotStyles());
    target->setPlotHidden(source->plotHidden());
    target->setPlotTransparency(source->plotTransparency());
    return eOk;
  });
  step([&] { return target->setShadePlotResLevel(source->shadePlotResLevel()); });
  step([&] {
    // The resolution counts only at the custom level; at the others the target's own value is left
    // alone.
    return source->shadePlotResLevel() == OdDbPlotSettings::kCustom
               ? target->setShadePlotCustomDPI(source->shadePlotCustomDPI())
               : eOk;
  });
  step([&] {
    target->setScaleLineweights(source->scaleLineweights());
    target->setPrintLineweights(source->printLineweights());
    target->setDrawViewportsFirst(source->drawViewportsFirst());
    return eOk;
  });
  step([&] {
    const OdDbPlotSettings::ShadePlotType type = source->shadePlot();
    // These two types refer to an object by id, and an id belongs to one database, so it is
    // translated for the target's drawing. The remaining types need no object.
    if (type == OdDbPlotSettings::kVisualStyle || type == OdDbPlotSettings::kRenderPreset)
      return target->setShadePlot(type, getShadePlotId(source->shadePlotId(), source->database(), target->database()));
    return target->setShadePlot(type);
  });
  step([&] { return set->setCurrentStyleSheet(target, source->getCurrentStyleSheet()); });
  step([&] {
    double xmin, ymin, xmax, ymax;
    source->getPlotWindowArea(xmin, ymin, xmax, ymax);
    return set->setPlotWindowArea(target, xmin, ymin, xmax, ymax);
  });
  step([&] {
    if (source->plotType() != OdDbPlotSettings::kView) return set->setPlotType(target, source->plotType());
    // A view belongs to its drawing: another drawing keeps its own.
    if (source->database() != target->database()) return eOk;
    // The name goes in before the type, because a plot of a view needs a view to refer to.
    const OdResult named = set->setPlotViewName(target, source->getPlotViewName());
    return named != eOk ? named : set->setPlotType(target, OdDbPlotSettings::kView);
  });
  step([&] {
    double x, y;
    source->getPaperImageOrigin(x, y);
    const OdGePoint2d origin =
        calPaperImageOrigin(target->plotPaperUnits(), source->plotPaperUnits(), OdGePoint2d(x, y));
    return set->setPaperImageOrigin(target, origin.x, origin.y);
  });
  step([&] { return set->setPlotCentered(target, source->plotCentered()); });
  step([&] {
    double scale;
    source->getStdScale(scale);
    return set->setStdScale(target, scale);
  });
  step([&] {
    // Setting the factor can leave the object with another scale type, so the type is compared and
    // set once more.
    return target->stdScaleType() != source->stdScaleType() ? set->setStdScaleType(target, source->stdScaleType())
                                                            : eOk;
  });
  step([&] {
    double numerator, denominator;
    source->getCustomPrintScale(numerator, denominator);
    return set->setCustomPrintScale(target, numerator, denominator);
  });
  // Comes after both scales are in place, so that this flag has the last word on which of them
  // applies.
  step([&] { return set->setUseStandardScale(target, source->useStandardScale()); });
  step([&] {
    CString device, paper, notApplicable, message;
    // The answer is not needed: when the source stores no captions the texts are the defaults, and
    // the target receives those.
    getPlotsettingsXdataOfPlot(source, device, paper, notApplicable, message);
    setPlotsettingsXdataOfPlot(target, device, paper, notApplicable, message);
    return eOk;
  });
  return result;
}

// Carries over the page setup part only; the target keeps its own layout name, tab order and
// block.
OdResult copyLayoutObj(const OdDbLayout* source, OdDbLayout* target) { return copyPlotSettingObj(source, target); }

// ---- record to object ----

OdResult copyPlotSettingObj(const PlotSettings& source, OdDbPlotSettings* target, bool validate) {
  if (!target) return eInvalidInput;
  // The choice covers only the calls made through check. Paper size, margins and image origin go
  // through the direct validator in either case, so the record's numbers are not measured against
  // the device.
  OdDbPlotSettingsValidator* check = validate ? checking() : direct();
  OdDbPlotSettingsValidatorDirect* set = direct();
  FirstFailure step;
  step(target->setPlotSettingsName(source.pageSetupName));
  step(check->setPlotCfgName(target, source.deviceName, source.canonicalMediaName));
  target->setPlotPlotStyles(source.plotWithPlotStyles != 0);
  step(check->setCurrentStyleSheet(target, source.plotStyleTableName));
  // Follows the device and medium, so the size and margins left on the object are those of the
  // record.
  step(set->setPlotPaperSize(target, source.paperWidth, source.paperHeight));
  step(set->setPlotPaperMargins(target, source.leftMargin, source.bottomMargin, source.rightMargin,
                                source.topMargin));
  target->setModelType(source.modelType != 0);
  step(check->setPlotWindowArea(target, source.windowXmin, source.windowYmin, source.windowXmax, source.windowYmax));
  // Set ahead of the plot type, which may be a view and then relies on this name.
  step(check->setPlotViewName(target, source.viewName));
  step(check->setPlotType(target, static_cast<OdDbPlotSettings::PlotType>(source.plotType)));
  // The image origin follows the units the object has before they change.
  OdGePoint2d origin(source.paperImageOriginX, source.paperImageOriginY);
  const int objectUnits = target->plotPaperUnits();
  // An object in millimetres given a record in inches turns 0.5 into 12.7, and the reverse turns
  // 12.7 into 0.5. Pixels on either side leave the point as it is. The units themselves change
  // only further down, so moving that call above this block would make the two sides equal and
  // skip the conversion.
  if ((source.paperUnits == 0 || source.paperUnits == 1) && (objectUnits == 0 || objectUnits == 1) &&
      source.paperUnits != objectUnits)
    origin = objectUnits == 1 ? OdGePoint2d(origin.x * 25.4, origin.y * 25.4)
                              : OdGePoint2d(origin.x / 25.4, origin.y / 25.4);
  step(set->setPaperImageOrigin(target, origin.x, origin.y));
  step(check->setPlotCentered(target, source.plotCentered != 0));
  step(check->setPlotOrigin(target, source.plotOriginX, source.plotOriginY));
  const auto scaleType = static_cast<OdDbPlotSettings::StdScaleType>(source.stdScaleType);
  step(check->setStdScaleType(target, scaleType));
  step(check->setPlotPaperUnits(target, static_cast<OdDbPlotSettings::PlotPaperUnits>(source.paperUnits)));
  step(check->setStdScale(target, source.stdScale));
  // The factor just set may have moved the type, so the record's type is put back when it differs.
  if (target->stdScaleType() != scaleType) step(check->setStdScaleType(target, scaleType));
  step(check->setCustomPrintScale(target, source.customScaleNumerator, source.customScaleDenominator));
  step(check->setUseStandardScale(target, source.useStandardScale != 0));
  target->setPlotHidden(source.plotHidden != 0);
  step(check->setPlotRotation(target, static_cast<OdDbPlotSettings::PlotRotation>(source.plotRotation)));
  target->setPlotViewportBorders(source.plotViewportBorders != 0);
  target->setPrintLineweights(source.printLineweights != 0);
  target->setScaleLineweights(source.scaleLineweights != 0);
  target->setDrawViewportsFirst(source.drawViewportsFirst != 0);
  target->setPlotTransparency(source.plotTransparency != 0);
  const auto shade = static_cast<OdDbPlotSettings::ShadePlotType>(source.shadePlot);
  // The record holds no database pointer, so the source drawing is taken from the id itself.
  if (shade == OdDbPlotSettings::kVisualStyle || shade == OdDbPlotSettings::kRenderPreset)
    step(target->setShadePlot(shade, getShadePlotId(source.shadePlotId, source.shadePlotId.database(),
                                                    target->database())));
  else
    step(target->setShadePlot(shade));
  step(target->setShadePlotResLevel(static_cast<OdDbPlotSettings::ShadePlotResLevel>(source.shadePlotResLevel)));
  if (source.shadePlotResLevel == OdDbPlotSettings::kCustom)
    step(target->setShadePlotCustomDPI(source.shadePlotCustomDpi));
  target->setShowPlotStyles(source.showPlotStyles != 0);
  setPlotsettingsXdataOfPlot(target, source.deviceCaption, source.paperCaption, source.notApplicableCaption,
                             source.messageCaption);
  return step.result();
}

OdResult copyRawPlotSettingObj(const PlotSettings& source, PlotSettings& target, bool full) {
  // Saved first because the assignment below overwrites every field; without full they are put
  // back, and the target keeps its own two values.
  const OdDbObjectId shadePlotId = target.shadePlotId;
  const uint8_t carriedFlag = target.carriedFlag;
  target = source;
  if (!full) {
    target.shadePlotId = shadePlotId;
    target.carriedFlag = carriedFlag;
  }
  return eOk;
}

}  // namespace PlotUtility
