// penraster: the HP-GL/2 devices of hpgl2.ini, one HPGL2Driver per device
// and a COceDriver for the sections whose names begin with "OCE".
#include "DlgHpgl2Custom.h"
#include "DriverEntry.h"
#include "Hpgl2Output.h"
#include "PlotterDriver.h"

#include <cwchar>

namespace penraster {

// Fits the shared PlotterDriver to HP-GL/2: it supplies the job's callbacks for the processing
// mode and penraster's own properties dialog.
class HPGL2Driver : public drivers::PlotterDriver {
 public:
  HPGL2Driver(const std::wstring& listFile, const std::wstring& section)
      : PlotterDriver(drivers::kPenrasterTraits, listFile, section) {}

 protected:
  void fillCallbacks(DriverCallbackTable& table) override {
    fillHpgl2Callbacks(table, settings().processingMode());
  }
  void runPropertiesDialog(HWND parent) override {
    CDlgHpgl2Custom dialog(CWnd::FromHandle(parent));
    dialog.m_driver = this;
    // The dialog works on the driver's own settings block, not on a copy, and needs both pointers
    // before DoModal.
    dialog.m_settings = &settings();
    dialog.DoModal();
  }
};

class COceDriver : public HPGL2Driver {
 public:
  using HPGL2Driver::HPGL2Driver;
  ~COceDriver() override = default;
};

drivers::PlotterDriver* makeDriver(const std::wstring& listFile, const std::wstring& section) {
  // The match is case-sensitive and looks at the first three characters only: "OCE" and "OCE1"
  // give a COceDriver, while "Oce1" or the shorter "OC" gives an HPGL2Driver.
  if (section.compare(0, 3, L"OCE") == 0) return new COceDriver(listFile, section);
  return new HPGL2Driver(listFile, section);
}

}  // namespace penraster

extern "C" DECLSPEC_EXPORT int IT_Driver(int message, void* argument) {
  return drivers::driverEntry(message, argument, drivers::kPenrasterTraits, penraster::makeDriver);
}
