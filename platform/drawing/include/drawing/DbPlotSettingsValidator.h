#pragma once
// The plot settings validator: the one way the device, paper, area, scale,
// units and rotation of plot settings are set, each value checked. What it
// knows of devices, papers and plot style tables it asks of a protocol
// extension of class OdDbPlotSettingsValidatorPE hung on its class (the
// plotting module installs one); without one the only device is "None"
// and there are no papers or plot style tables.
//
// The host application services hand it out
// (OdDbHostAppServices::plotSettingsValidator). OdDbPlotSettingsValidatorDirect
// sets the same values, and paper size and margins, as given, asking no one.
#include <drawing/DbLayout.h>
#include <drawing/OdArray.h>
#include <drawing/RxObject.h>

// What the extension answers; each operation answers an OdResult, eOk
// when it could answer.
class OdDbPlotSettingsValidatorPE : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPlotSettingsValidatorPE);

  // One paper of a device: its names, size and margins (left, top, right,
  // bottom) in its units (inches, millimetres or pixels).
  struct psvPaperInfo {
    OdString canonicalName;
    OdString localeName;
    double w = 0.0;
    double h = 0.0;
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    OdDbPlotSettings::PlotPaperUnits units = OdDbPlotSettings::kMillimeters;
  };
  typedef OdArray<psvPaperInfo> psvPaperInfoArray;

  virtual OdResult getDeviceList(OdArray<OdString>& devices) = 0;
  virtual OdResult getMediaList(const OdString& device, psvPaperInfoArray& papers) = 0;
  virtual OdResult getDefaultMedia(const OdString& device, OdString& defaultMedia) = 0;
  // Completes the paper's record: its printable area for the device.
  virtual OdResult getMediaMargins(const OdString& device, psvPaperInfo& paper) = 0;
  virtual OdResult getPlotStyleSheetList(OdArray<OdString>& styleSheets) = 0;
  virtual OdResult getPlotDeviceDescription(const OdString& device, OdString& fileName, OdString& driverName,
                                            OdString& port, OdString& description, OdInt16& flags) = 0;
  virtual OdResult getDefaultDevice(OdString& device) = 0;
  virtual OdResult getDefaultStyleSheet(OdString& styleSheet) = 0;
};
typedef OdSmartPtr<OdDbPlotSettingsValidatorPE> OdDbPlotSettingsValidatorPEPtr;

class OdDbPlotSettingsValidator : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbPlotSettingsValidator);

  // Not reference counted: the host application services own it.
  void addRef() override {}
  void release() override {}

  // The device "None" (any letter case) or one the extension lists. An
  // empty media name takes the device's default media; the paper size,
  // margins and units then come from the media's record. eInvalidInput
  // for an unknown device or media (nothing changes).
  virtual OdResult setPlotCfgName(OdDbPlotSettings* settings, const OdString& device,
                                  const OdString& media = OdString());
  // A media of the settings' device; eInvalidInput for another.
  virtual OdResult setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& media);
  // "None" first, then the extension's devices.
  virtual OdResult plotDeviceList(OdArray<OdString>& devices);
  // The canonical names of the settings' device's papers.
  virtual OdResult canonicalMediaNameList(OdDbPlotSettings* settings, OdArray<OdString>& media);
  // The local name of a paper of the device last set (also for settings
  // that have no device set); the canonical name when that list lacks it.
  virtual OdString getLocaleMediaName(OdDbPlotSettings* settings, const OdString& canonicalName);
  virtual OdResult plotStyleSheetList(OdArray<OdString>& styleSheets);
  // An empty name, or one of the listed tables (any letter case).
  virtual OdResult setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheet);
  // Reads the device list and the settings' device's papers again.
  virtual void refreshLists(OdDbPlotSettings* settings);

  // The plain values, each checked: eInvalidInput for a value out of its
  // range, a scale that is not positive, a number that is not finite, and
  // for pixels on a paper the device measures in inches or millimetres (or
  // either of those on a pixel paper).
  virtual OdResult setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units);
  virtual OdResult setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation);
  virtual OdResult setPlotOrigin(OdDbPlotSettings* settings, double x, double y);
  virtual OdResult setPlotWindowArea(OdDbPlotSettings* settings, double xmin, double ymin, double xmax, double ymax);
  virtual OdResult setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type);
  virtual OdResult setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName);
  virtual OdResult setPlotCentered(OdDbPlotSettings* settings, bool centered);
  // The standard scale follows the type (scale to fit keeps it).
  virtual OdResult setStdScaleType(OdDbPlotSettings* settings, OdDbPlotSettings::StdScaleType type);
  virtual OdResult setStdScale(OdDbPlotSettings* settings, double scale);
  virtual OdResult setCustomPrintScale(OdDbPlotSettings* settings, double numerator, double denominator);
  virtual OdResult setUseStandardScale(OdDbPlotSettings* settings, bool useStandard);

 protected:
  // The settings open for write, or the reason they are not.
  static OdResult writable(OdDbPlotSettings* settings);
  static OdDbPlotSettings::Values& valuesOf(OdDbPlotSettings* settings) { return settings->writable(); }
  OdDbPlotSettingsValidatorPEPtr extension() const;
  // The units set, checked against the settings' paper when asked.
  OdResult setUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units, bool againstPaper);

 private:
  // The papers of the device last asked about.
  OdString m_mediaDevice;
  OdDbPlotSettingsValidatorPE::psvPaperInfoArray m_media;
  OdResult loadMedia(const OdString& device);
  OdResult applyPaper(OdDbPlotSettings* settings, const OdString& device, const OdString& media);
};

// The same values set as given, with paper size and margins; only the
// ranges are checked.
class OdDbPlotSettingsValidatorDirect : public OdDbPlotSettingsValidator {
 public:
  OdResult setPlotCfgName(OdDbPlotSettings* settings, const OdString& device,
                          const OdString& media = OdString()) override;
  OdResult setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& media) override;
  OdResult setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& styleSheet) override;
  OdResult setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units) override;
  OdResult setPlotPaperSize(OdDbPlotSettings* settings, double width, double height);
  OdResult setPlotPaperMargins(OdDbPlotSettings* settings, double xmin, double ymin, double xmax, double ymax);
  OdResult setPaperImageOrigin(OdDbPlotSettings* settings, double x, double y);
};

// The process's direct validator.
OdDbPlotSettingsValidatorDirect* oddbPlotSettingsValidatorDirect();
