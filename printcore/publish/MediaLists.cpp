// The media of a device as the plot settings validator knows them: each
// call works on plot settings of its own, made empty for it.
#include <printcore/publish/DeviceLists.h>

#include <moduleframe/ResText.h>

#include <drawing/DbHostAppServices.h>
#include <drawing/DbPlotSettingsValidator.h>

namespace plotjwut {

namespace {

OdDbPlotSettingsValidator* validator() { return oddbHostApplicationServices()->plotSettingsValidator(); }

// Fresh settings on the device (and media); null when the validator is
// missing or refuses them.
OdDbPlotSettingsPtr settingsOn(const CString& device, const CString& media = CString()) {
  OdDbPlotSettingsValidator* check = validator();
  if (!check) return OdDbPlotSettingsPtr();
  // The object is not added to a drawing, so trying devices and media here leaves open drawings
  // alone.
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  if (check->setPlotCfgName(settings.get(), device.GetString(), media.GetString()) != eOk) return OdDbPlotSettingsPtr();
  return settings;
}

}  // namespace

OdArray<CString> getCanonicalMediaNameList(CString device) {
  OdArray<CString> names;
  OdDbPlotSettingsPtr settings = settingsOn(device);
  if (settings.isNull()) return names;
  OdArray<OdString> media;
  // The validator is fetched again without a test: settingsOn returns null when there is none, so
  // it exists here.
  validator()->canonicalMediaNameList(settings.get(), media);
  for (const OdString& name : media) names.append(name.c_str());
  return names;
}

OdArray<CString> getLocalMediasNameListOfPinter(CString device) {
  OdArray<CString> names;
  const OdArray<CString> canonical = getCanonicalMediaNameList(device);
  for (const CString& name : canonical) {
    OdDbPlotSettingsPtr fresh = OdDbPlotSettings::createObject();
    // One entry per canonical name, in the same order, so an index into this list fits
    // getCanonicalMediaNameList too. The loop runs only when that list has names, which shows that
    // the validator exists.
    names.append(validator()->getLocaleMediaName(fresh.get(), name.GetString()).c_str());
  }
  return names;
}

CString getCanonicalMediaNameOfPinter(CString device, CString localName) {
  const OdArray<CString> canonical = getCanonicalMediaNameList(device);
  for (const CString& name : canonical) {
    OdDbPlotSettingsPtr fresh = OdDbPlotSettings::createObject();
    // The way back from a local name: the first match wins, case ignored, and an empty string says
    // there was none.
    if (localName.CompareNoCase(validator()->getLocaleMediaName(fresh.get(), name.GetString()).c_str()) == 0)
      return name;
  }
  return CString();
}

CString getDefaultLocalMediaName(CString device) {
  OdDbPlotSettingsPtr settings = settingsOn(device);
  if (settings.isNull()) return CString();
  // The media is the one the settings carry after only the device was named.
  return validator()->getLocaleMediaName(settings.get(), settings->getCanonicalMediaName()).c_str();
}

void getMediaNameOfWidth_Height_Unit(CString device, CString media, double& width, double& height, CString& unit) {
  OdDbPlotSettingsPtr settings = settingsOn(device, media);
  // A refused device or media leaves width, height and unit as the caller set them, so they need
  // starting values.
  if (settings.isNull()) return;
  settings->getPlotPaperSize(width, height);
  switch (settings->plotPaperUnits()) {
    case OdDbPlotSettings::kInches: unit = ResText(20713, L"英寸").load(); break;
    case OdDbPlotSettings::kMillimeters: unit = ResText(20714, L"毫米").load(); break;
    case OdDbPlotSettings::kPixels: unit = ResText(20715, L"像素").load(); break;
  }
}

void getMediaNameOfMars(CString device, CString media, double& xmin, double& ymin, double& xmax, double& ymax) {
  OdDbPlotSettingsPtr settings = settingsOn(device, media);
  if (!settings.isNull()) settings->getPlotPaperMargins(xmin, ymin, xmax, ymax);
}

int getPlotCompatibilityOfUnits(CString device) {
  if (!validator()) return 0;
  const OdArray<CString> canonical = getCanonicalMediaNameList(device);
  bool millimetres = false, pixels = false;
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  for (const CString& name : canonical) {
    // One settings object is reused for each media; a refused one is skipped, so that settings
    // left from the media before it are not judged in its place.
    if (validator()->setPlotCfgName(settings.get(), device.GetString(), name.GetString()) != eOk) continue;
    millimetres = millimetres || settings->plotPaperUnits() == OdDbPlotSettings::kMillimeters;
    pixels = pixels || settings->plotPaperUnits() == OdDbPlotSettings::kPixels;
  }
  // A bit set: 1 for millimetres, 2 for pixels, so a device with both gives 3. Media in inches add
  // nothing, and a device with only those gives 0, as a missing validator does.
  return (millimetres ? 1 : 0) + (pixels ? 2 : 0);
}

}  // namespace plotjwut
