// penline: the HP-GL pen plotters of hpgl.ini, one HPGLDriver per device.
#include "DlgHpglCustom.h"
#include "DriverEntry.h"
#include "HpglOutput.h"
#include "PlotterDriver.h"

namespace penline {

class HPGLDriver : public drivers::PlotterDriver {
 public:
  HPGLDriver(const std::wstring& listFile, const std::wstring& section)
      : PlotterDriver(drivers::kPenlineTraits, listFile, section) {}

 protected:
  // The mode is read from the block at each call, so a table filled earlier keeps the entries of
  // the old mode.
  void fillCallbacks(DriverCallbackTable& table) override { fillHpglCallbacks(table, settings().processingMode()); }
  void runPropertiesDialog(HWND parent) override {
    CDlgHpglCustom dialog(CWnd::FromHandle(parent));
    dialog.m_driver = this;
    // The dialog gets pointers to this driver and its live block, not copies; both must be set
    // before DoModal.
    dialog.m_settings = &settings();
    dialog.DoModal();
  }
};

// The factory handed to driverEntry; it returns a new object that the caller owns.
drivers::PlotterDriver* makeDriver(const std::wstring& listFile, const std::wstring& section) {
  return new HPGLDriver(listFile, section);
}

}  // namespace penline

extern "C" DECLSPEC_EXPORT int IT_Driver(int message, void* argument) {
  return drivers::driverEntry(message, argument, drivers::kPenlineTraits, penline::makeDriver);
}
