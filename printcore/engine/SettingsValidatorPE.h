#pragma once
// printcore's protocol extension of the drawing library's plot settings
// validator: what the validator knows of devices, papers and plot style
// tables, answered from the configuration manager and the plotter
// configuration file behind each configuration. It keeps the configuration
// of the device asked last, so that questions about one device read it once.
#include <printcore/PrintcoreApi.h>

#include <drawing/DbPlotSettingsValidator.h>

class KvPlPlotConfig;

class PRINTCORE_API KvPlSettingsValidatorPE : public OdDbPlotSettingsValidatorPE {
 public:
  KvPlSettingsValidatorPE() = default;
  ~KvPlSettingsValidatorPE() override;
  KvPlSettingsValidatorPE(const KvPlSettingsValidatorPE&) = delete;
  KvPlSettingsValidatorPE& operator=(const KvPlSettingsValidatorPE&) = delete;

  // Installed and removed by printcore's start and exit, which own it.
  void addRef() override {}
  void release() override {}

  OdResult getDeviceList(OdArray<OdString>& devices) override;
  OdResult getMediaList(const OdString& device, psvPaperInfoArray& papers) override;
  OdResult getDefaultMedia(const OdString& device, OdString& defaultMedia) override;
  OdResult getMediaMargins(const OdString& device, psvPaperInfo& paper) override;
  OdResult getPlotStyleSheetList(OdArray<OdString>& styleSheets) override;
  OdResult getPlotDeviceDescription(const OdString& device, OdString& fileName, OdString& driverName,
                                    OdString& port, OdString& description, OdInt16& flags) override;
  OdResult getDefaultDevice(OdString& device) override;
  OdResult getDefaultStyleSheet(OdString& styleSheet) override;

 private:
  // The device's configuration, cached; null when the manager cannot give it.
  KvPlPlotConfig* configOf(const OdString& device);

  KvPlPlotConfig* cachedConfig = nullptr;
  OdString cachedDevice;
};
