#pragma once
// printcore's protocol extension of the drawing library's plot settings
// validator: what the validator knows of devices, papers and plot style
// tables. Until the configuration manager exists every operation answers
// eNotImplementedYet (1, "configuration manager not available").
#include <printcore/PrintcoreApi.h>

#include <oda/DbPlotSettingsValidator.h>

class PRINTCORE_API KvPlSettingsValidatorPE : public OdDbPlotSettingsValidatorPE {
 public:
  KvPlSettingsValidatorPE() = default;
  ~KvPlSettingsValidatorPE() override = default;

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
};
