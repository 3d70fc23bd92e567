/*
 * Checks values before they are written into plot settings, and offers the lists of devices,
 * papers and style sheets to choose from. Devices and papers come from an extension object looked
 * up at each use; without it "None" is the one device. The papers of the device loaded last are
 * kept in m_media, which loadMedia() must fill before applyPaper() searches it. The direct
 * validator at the end reuses the same base but stores names and paper measures without consulting
 * any device.
 */
#include <drawing/DbPlotSettingsValidator.h>

#include <win32/Strings.h>

#include <cmath>

ODRX_NO_CONS_DEFINE_MEMBERS(OdDbPlotSettingsValidatorPE, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdDbPlotSettingsValidator, OdRxObject)

namespace {

constexpr wchar_t kNone[] = L"None";

// Names match without regard to case, so "none" counts as "None".
bool sameName(const OdString& a, const OdString& b) { return _wcsicmp(a.c_str(), b.c_str()) == 0; }

// False if one value is NaN or infinite.
bool finite(std::initializer_list<double> values) {
  for (double value : values)
    if (!std::isfinite(value))
      return false;
  return true;
}

// Millimetres from the paper's units (pixels stay pixels).
double toMillimetres(double value, OdDbPlotSettings::PlotPaperUnits units) {
  // A width of 8.5 inches becomes 215.9.
  return units == OdDbPlotSettings::kInches ? value * 25.4 : value;
}

}  // namespace

OdResult OdDbPlotSettingsValidator::writable(OdDbPlotSettings* settings) {
  if (!settings)
    return eNullObjectPointer;
  return settings->isWriteEnabled() ? eOk : eNotOpenForWrite;
}

OdDbPlotSettingsValidatorPEPtr OdDbPlotSettingsValidator::extension() const {
  // With either class description missing there is nothing to query, and callers treat the null
  // pointer as having no source of devices.
  if (!OdDbPlotSettingsValidatorPE::desc() || !isA())
    return OdDbPlotSettingsValidatorPEPtr();
  // queryX() hands over a reference that is already counted, so the pointer attaches to it; adding
  // another would leak the extension.
  return OdDbPlotSettingsValidatorPEPtr(
      static_cast<OdDbPlotSettingsValidatorPE*>(queryX(OdDbPlotSettingsValidatorPE::desc())), kOdRxObjAttach);
}

OdResult OdDbPlotSettingsValidator::loadMedia(const OdString& device) {
  OdDbPlotSettingsValidatorPEPtr pe = extension();
  if (pe.isNull() || sameName(device, kNone))
    return eInvalidInput;
  OdDbPlotSettingsValidatorPE::psvPaperInfoArray papers;
  // Read into a local array, so a failed call leaves m_media with the papers loaded before.
  const OdResult status = pe->getMediaList(device, papers);
  if (status != eOk)
    return status;
  m_mediaDevice = device;
  m_media = papers;
  return eOk;
}

OdResult OdDbPlotSettingsValidator::applyPaper(OdDbPlotSettings* settings, const OdString& device,
                                               const OdString& media) {
  OdDbPlotSettingsValidatorPEPtr pe = extension();
  if (pe.isNull())
    return eInvalidInput;
  OdString wanted = media;
  // An empty media name means the device's default paper, and the call fails if the device cannot
  // name one.
  if (wanted.isEmpty() && pe->getDefaultMedia(device, wanted) != eOk)
    return eInvalidInput;
  for (const OdDbPlotSettingsValidatorPE::psvPaperInfo& listed : m_media) {
    if (!sameName(listed.canonicalName, wanted))
      continue;
    // A copy, so the margins filled in next do not alter the cached list.
    OdDbPlotSettingsValidatorPE::psvPaperInfo paper = listed;
    pe->getMediaMargins(device, paper);
    auto& v = valuesOf(settings);
    v.device = device;
    v.media = paper.canonicalName;
    // The units stay the paper's own while the sizes below are stored in millimetres: a paper of
    // 11 by 8.5 inches is kept as 279.4 by 215.9 with units of inches. Pixel papers keep their
    // pixel counts.
    v.units = static_cast<OdInt16>(paper.units);
    v.paperWidth = toMillimetres(paper.w, paper.units);
    v.paperHeight = toMillimetres(paper.h, paper.units);
    v.marginXmin = toMillimetres(paper.left, paper.units);
    // Top goes to the Y maximum and bottom to the Y minimum, since Y runs upwards on the paper.
    v.marginYmax = toMillimetres(paper.top, paper.units);
    v.marginXmax = toMillimetres(paper.right, paper.units);
    v.marginYmin = toMillimetres(paper.bottom, paper.units);
    return eOk;
  }
  return eInvalidInput;
}

OdResult OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* settings, const OdString& device,
                                                   const OdString& media) {
  // eOk is zero, so the condition holds for a failure alone and passes it on. The other setters
  // open with the same test.
  if (const OdResult status = writable(settings))
    return status;
  // "None" needs no extension. Paper size, margins and units keep their old values, and a media
  // name, if given, is stored unchecked.
  if (sameName(device, kNone)) {
    auto& v = valuesOf(settings);
    v.device = kNone;
    if (!media.isEmpty())
      v.media = media;
    return eOk;
  }
  OdArray<OdString> devices;
  plotDeviceList(devices);
  for (const OdString& listed : devices) {
    if (!sameName(listed, device))
      continue;
    // From here the listed spelling of the device is used, not the caller's. The settings are
    // first written in applyPaper() once a paper matches, so a refusal leaves them as they were.
    if (const OdResult status = loadMedia(listed))
      return status;
    return applyPaper(settings, listed, media);
  }
  return eInvalidInput;
}

OdResult OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& media) {
  if (const OdResult status = writable(settings))
    return status;
  const OdString device = settings->getPlotCfgName();
  // An empty name is refused here and does not select the default paper as it does in
  // setPlotCfgName().
  if (media.isEmpty() || sameName(device, kNone))
    return eInvalidInput;
  if (const OdResult status = loadMedia(device))
    return status;
  return applyPaper(settings, device, media);
}

OdResult OdDbPlotSettingsValidator::plotDeviceList(OdArray<OdString>& devices) {
  devices.clear();
  // Added before the extension is asked, so the list holds "None" first even when there is no
  // extension or its call fails.
  devices.append(OdString(kNone));
  OdDbPlotSettingsValidatorPEPtr pe = extension();
  if (pe.isNull())
    return eOk;
  OdArray<OdString> listed;
  const OdResult status = pe->getDeviceList(listed);
  // Skips a "None" reported by the extension, which would otherwise appear twice.
  for (const OdString& device : listed)
    if (!sameName(device, kNone))
      devices.append(device);
  return status;
}

OdResult OdDbPlotSettingsValidator::canonicalMediaNameList(OdDbPlotSettings* settings, OdArray<OdString>& media) {
  media.clear();
  if (!settings)
    return eNullObjectPointer;
  const OdString device = settings->getPlotCfgName();
  // "None" has no papers, so this is an empty list and a success; loadMedia() would report it as
  // invalid input.
  if (sameName(device, kNone))
    return eOk;
  if (const OdResult status = loadMedia(device))
    return status;
  for (const OdDbPlotSettingsValidatorPE::psvPaperInfo& paper : m_media)
    media.append(paper.canonicalName);
  return eOk;
}

OdString OdDbPlotSettingsValidator::getLocaleMediaName(OdDbPlotSettings*, const OdString& canonicalName) {
  // Searches the papers loaded last, whichever device they belong to, and compares the case
  // exactly. A name not found there comes back unchanged.
  for (const OdDbPlotSettingsValidatorPE::psvPaperInfo& paper : m_media)
    if (paper.canonicalName == canonicalName)
      return paper.localeName;
  return canonicalName;
}

OdResult OdDbPlotSettingsValidator::plotStyleSheetList(OdArray<OdString>& styleSheets) {
  styleSheets.clear();
  OdDbPlotSettingsValidatorPEPtr pe = extension();
  return pe.isNull() ? eOk : pe->getPlotStyleSheetList(styleSheets);
}

OdResult OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheet) {
  if (const OdResult status = writable(settings))
    return status;
  // An empty name clears the style sheet and needs no lookup. Any other must be listed, so without
  // an extension every non-empty name is refused.
  if (!styleSheet.isEmpty()) {
    OdArray<OdString> listed;
    plotStyleSheetList(listed);
    bool found = false;
    for (const OdString& name : listed)
      found = found || sameName(name, styleSheet);
    if (!found)
      return eInvalidInput;
  }
  valuesOf(settings).styleSheet = styleSheet;
  return eOk;
}

void OdDbPlotSettingsValidator::refreshLists(OdDbPlotSettings* settings) {
  OdArray<OdString> devices;
  plotDeviceList(devices);
  // Replaces the cached papers with those of the settings' current device; if that fails, the
  // earlier ones stay.
  if (settings)
    loadMedia(settings->getPlotCfgName());
}

OdResult OdDbPlotSettingsValidator::setPlotPaperUnits(OdDbPlotSettings* settings,
                                                      OdDbPlotSettings::PlotPaperUnits units) {
  return setUnits(settings, units, true);
}

OdResult OdDbPlotSettingsValidator::setUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units,
                                             bool againstPaper) {
  if (const OdResult status = writable(settings))
    return status;
  // The range test relies on inches being the first and pixels the last value of the enumeration.
  if (units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels)
    return eInvalidInput;
  // Pixels measure a raster device's papers and nothing else: a paper in
  // inches or millimetres is never shown in pixels, nor a pixel paper in
  // either of them. A paper the device does not list is not checked.
  const OdString device = settings->getPlotCfgName();
  // The tests run left to right, so the media are loaded only when there is a real device to ask.
  // If loading fails the check is skipped and the units are still accepted.
  if (againstPaper && !device.isEmpty() && !sameName(device, kNone) && loadMedia(device) == eOk) {
    for (const OdDbPlotSettingsValidatorPE::psvPaperInfo& paper : m_media) {
      if (!sameName(paper.canonicalName, settings->getCanonicalMediaName()))
        continue;
      // Compares only whether each side is pixels: an inch paper shown in millimetres gives false
      // and false and passes, while an inch paper in pixels gives false and true and is refused.
      if ((paper.units == OdDbPlotSettings::kPixels) != (units == OdDbPlotSettings::kPixels))
        return eInvalidInput;
      break;
    }
  }
  // Only the unit changes; the stored paper size and margins are not converted.
  valuesOf(settings).units = static_cast<OdInt16>(units);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* settings,
                                                    OdDbPlotSettings::PlotRotation rotation) {
  if (const OdResult status = writable(settings))
    return status;
  if (rotation < OdDbPlotSettings::k0degrees || rotation > OdDbPlotSettings::k270degrees)
    return eInvalidInput;
  valuesOf(settings).rotation = static_cast<OdInt16>(rotation);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotOrigin(OdDbPlotSettings* settings, double x, double y) {
  if (const OdResult status = writable(settings))
    return status;
  if (!finite({x, y}))
    return eInvalidInput;
  auto& v = valuesOf(settings);
  v.originX = x;
  v.originY = y;
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* settings, double xmin, double ymin,
                                                      double xmax, double ymax) {
  if (const OdResult status = writable(settings))
    return status;
  // All four are tested before the first is stored, so a refused window leaves the old one whole.
  if (!finite({xmin, ymin, xmax, ymax}))
    return eInvalidInput;
  auto& v = valuesOf(settings);
  v.windowXmin = xmin;
  v.windowYmin = ymin;
  v.windowXmax = xmax;
  v.windowYmax = ymax;
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) {
  if (const OdResult status = writable(settings))
    return status;
  if (type < OdDbPlotSettings::kDisplay || type > OdDbPlotSettings::kLayout)
    return eInvalidInput;
  valuesOf(settings).plotType = static_cast<OdInt16>(type);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName) {
  if (const OdResult status = writable(settings))
    return status;
  // The name is stored without looking for such a view.
  valuesOf(settings).viewName = viewName;
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* settings, bool centered) {
  if (const OdResult status = writable(settings))
    return status;
  // Kept through setFlag() and not among the values, as is the choice of the standard scale.
  settings->setFlag(4, centered);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* settings,
                                                    OdDbPlotSettings::StdScaleType type) {
  if (const OdResult status = writable(settings))
    return status;
  if (type < OdDbPlotSettings::kScaleToFit || type > OdDbPlotSettings::k1and1_2in_1ft)
    return eInvalidInput;
  auto& v = valuesOf(settings);
  v.stdScaleType = static_cast<OdInt16>(type);
  // Scale to fit has no fixed factor, so the last one stays: a stdScale of 0.5 is still 0.5 after
  // switching to fit.
  if (type != OdDbPlotSettings::kScaleToFit)
    v.stdScale = OdDbPlotSettings::stdScaleOf(type);
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setStdScale(OdDbPlotSettings* settings, double scale) {
  if (const OdResult status = writable(settings))
    return status;
  // finite() is needed beside the comparison, because NaN <= 0.0 is false and would pass it.
  if (!finite({scale}) || scale <= 0.0)
    return eInvalidInput;
  valuesOf(settings).stdScale = scale;
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setCustomPrintScale(OdDbPlotSettings* settings, double numerator,
                                                        double denominator) {
  if (const OdResult status = writable(settings))
    return status;
  // Both must be above zero, so the ratio can be taken either way without dividing by zero.
  if (!finite({numerator, denominator}) || numerator <= 0.0 || denominator <= 0.0)
    return eInvalidInput;
  auto& v = valuesOf(settings);
  v.numerator = numerator;
  v.denominator = denominator;
  return eOk;
}

OdResult OdDbPlotSettingsValidator::setUseStandardScale(OdDbPlotSettings* settings, bool useStandard) {
  if (const OdResult status = writable(settings))
    return status;
  settings->setFlag(16, useStandard);
  return eOk;
}

// ---- the direct validator ----

OdResult OdDbPlotSettingsValidatorDirect::setPlotCfgName(OdDbPlotSettings* settings, const OdString& device,
                                                         const OdString& media) {
  // Write access is the one condition here. The device is not looked up and no paper is applied,
  // so size, margins and units keep their values until set separately.
  if (const OdResult status = writable(settings))
    return status;
  auto& v = valuesOf(settings);
  v.device = device;
  if (!media.isEmpty())
    v.media = media;
  return eOk;
}

OdResult OdDbPlotSettingsValidatorDirect::setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& media) {
  if (const OdResult status = writable(settings))
    return status;
  // Unlike the base method, this accepts an empty name and stores it.
  valuesOf(settings).media = media;
  return eOk;
}

OdResult OdDbPlotSettingsValidatorDirect::setCurrentStyleSheet(OdDbPlotSettings* settings,
                                                               const OdString& styleSheet) {
  if (const OdResult status = writable(settings))
    return status;
  valuesOf(settings).styleSheet = styleSheet;
  return eOk;
}

OdResult OdDbPlotSettingsValidatorDirect::setPlotPaperSize(OdDbPlotSettings* settings, double width, double height) {
  if (const OdResult status = writable(settings))
    return status;
  // Zero is allowed, unlike for scales; only negative and non-finite sizes are refused.
  if (!finite({width, height}) || width < 0.0 || height < 0.0)
    return eInvalidInput;
  auto& v = valuesOf(settings);
  v.paperWidth = width;
  v.paperHeight = height;
  return eOk;
}

OdResult OdDbPlotSettingsValidatorDirect::setPlotPaperMargins(OdDbPlotSettings* settings, double xmin, double ymin,
                                                              double xmax, double ymax) {
  if (const OdResult status = writable(settings))
    return status;
  if (!finite({xmin, ymin, xmax, ymax}) || xmin < 0.0 || ymin < 0.0 || xmax < 0.0 || ymax < 0.0)
    return eInvalidInput;
  // The arguments run left, bottom, right, top. They are not compared with the paper size.
  auto& v = valuesOf(settings);
  v.marginXmin = xmin;
  v.marginYmin = ymin;
  v.marginXmax = xmax;
  v.marginYmax = ymax;
  return eOk;
}

OdResult OdDbPlotSettingsValidatorDirect::setPlotPaperUnits(OdDbPlotSettings* settings,
                                                            OdDbPlotSettings::PlotPaperUnits units) {
  // Passing false skips the comparison with the device's paper, so pixels are accepted for an inch
  // paper. Write access and the enumeration's range are still checked.
  return setUnits(settings, units, false);
}

OdResult OdDbPlotSettingsValidatorDirect::setPaperImageOrigin(OdDbPlotSettings* settings, double x, double y) {
  if (const OdResult status = writable(settings))
    return status;
  // Negative offsets are valid, so finiteness is the only test.
  if (!finite({x, y}))
    return eInvalidInput;
  auto& v = valuesOf(settings);
  v.imageOriginX = x;
  v.imageOriginY = y;
  return eOk;
}

OdDbPlotSettingsValidatorDirect* oddbPlotSettingsValidatorDirect() {
  // Built on the first call and shared by all callers; it has static storage, so the returned
  // pointer must not be deleted.
  static OdDbPlotSettingsValidatorDirect validator;
  return &validator;
}
