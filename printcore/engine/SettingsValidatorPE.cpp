#include <printcore/engine/SettingsValidatorPE.h>

// The configuration manager is not available yet.
OdResult KvPlSettingsValidatorPE::getDeviceList(OdArray<OdString>&) { return eNotImplementedYet; }
OdResult KvPlSettingsValidatorPE::getMediaList(const OdString&, psvPaperInfoArray&) { return eNotImplementedYet; }
OdResult KvPlSettingsValidatorPE::getDefaultMedia(const OdString&, OdString&) { return eNotImplementedYet; }
OdResult KvPlSettingsValidatorPE::getMediaMargins(const OdString&, psvPaperInfo&) { return eNotImplementedYet; }
OdResult KvPlSettingsValidatorPE::getPlotStyleSheetList(OdArray<OdString>&) { return eNotImplementedYet; }
OdResult KvPlSettingsValidatorPE::getPlotDeviceDescription(const OdString&, OdString&, OdString&, OdString&,
                                                           OdString&, OdInt16&) {
  return eNotImplementedYet;
}
OdResult KvPlSettingsValidatorPE::getDefaultDevice(OdString&) { return eNotImplementedYet; }
OdResult KvPlSettingsValidatorPE::getDefaultStyleSheet(OdString&) { return eNotImplementedYet; }
