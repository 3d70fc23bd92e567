// The devices of the plotter driver modules in the library's driver list:
// found by their names beside the built-in drivers, answering papers and
// settings blocks through the module's driver, and plotting through a
// plotter job (PlotterOutput.h).
#include "HdiDrivers.h"
#include "PlotterModules.h"
#include "PlotterOutput.h"

#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>
#include <win32/Strings.h>
#include <win32/Utf16.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

namespace zplot {
namespace {

// The device's settings block as it stands now: its defaults (slot 12)
// with what it exchanges (slot 7) over them; null when it has none.
HGLOBAL settingsNow(PlotterDevice& device) {
  HGLOBAL defaults = device.defaultSettings();
  if (!defaults || GlobalSize(defaults) < kDevmodePublicSize) return nullptr;
  return device.currentSettings();
}

bool sameBlocks(HGLOBAL a, HGLOBAL b) {
  const size_t size = GlobalSize(a);
  if (size != GlobalSize(b)) return false;
  const void* first = GlobalLock(a);
  const void* second = GlobalLock(b);
  const bool same = first && second && std::memcmp(first, second, size) == 0;
  if (second) GlobalUnlock(b);
  if (first) GlobalUnlock(a);
  return same;
}

class ModuleDriver : public HdiDriver {
 public:
  explicit ModuleDriver(std::unique_ptr<PlotterDevice> device)
      : HdiDriver(Description{device->name(), device->fileName() ? device->fileName() : L"",
                              device->version() ? device->version() : L"", 0, 0, {}, nullptr}),
        m_device(std::move(device)) {}
  ~ModuleDriver() override { GlobalFree(m_settings); }

  // The driver's settings block as it stands: its defaults (slot 12) with
  // what the driver exchanges (slot 7) over them.
  HANDLE GetDevModeHandle() override {
    std::lock_guard<std::mutex> guard(m_lock);
    HGLOBAL defaults = m_device->defaultSettings();
    const size_t size = defaults ? GlobalSize(defaults) : 0;
    if (size < kDevmodePublicSize) return nullptr;
    if (!m_settings || GlobalSize(m_settings) != size) {
      GlobalFree(m_settings);
      m_settings = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
      if (!m_settings) return nullptr;
    }
    void* from = GlobalLock(defaults);
    void* into = GlobalLock(m_settings);
    if (from && into) std::memcpy(into, from, size);
    if (into) GlobalUnlock(m_settings);
    if (from) GlobalUnlock(defaults);
    m_device->getSettings(m_settings);
    return m_settings;
  }
  int DeviceCapabilities(int capability, const void* devmode, void* output) override {
    return m_device->capabilities(capability, output, static_cast<const DEVMODEW*>(devmode));
  }
  BOOL CreatePaper(const BYTE* record, int* id) override {
    if (!record || !id) return FALSE;
    int made = 0;
    m_device->createPaper(record, &made, nullptr);
    if (made <= 0) return FALSE;
    *id = made;
    return TRUE;
  }
  // The library keeps the paper too, for the margins of the pages it makes.
  BOOL CreateTempPaper(const wchar_t* name, double width, double height, double left, double right, double top,
                       double bottom, HANDLE devmode) override {
    if (!HdiDriver::CreateTempPaper(name, width, height, left, right, top, bottom, devmode)) return FALSE;
    return m_device->setTemporaryPaper(name, width, height, bottom, top, left, right) ? TRUE : FALSE;
  }
  BOOL ModifyPaper(const BYTE* record, int id) override {
    if (!record) return FALSE;
    BYTE copy[kDriverPaperRecordBytes];
    std::memcpy(copy, record, sizeof copy);
    for (int i = 0; i < 4; ++i) copy[i] = static_cast<BYTE>(static_cast<uint32_t>(id) >> (8 * i));
    int modified = 0;
    m_device->modifyPaper(copy, &modified, nullptr);
    return modified != 0 ? TRUE : FALSE;
  }
  BOOL DeletePaper(int id) override { return m_device->deletePaper(id) ? TRUE : FALSE; }
  int GetUnitKind() override { return 0; }

  // The driver's dialog edits the block as the driver's own settings for
  // its run; the driver's settings come back after it. The driver answers
  // 1 whether OK or Cancel closed it, so a change of the block is what
  // tells a confirmed edit.
  int showProperties(HANDLE settings, HWND owner) override {
    // A running job's settings are the driver's until the job ends.
    if (!settings || m_device->jobRunning()) return 0;
    HGLOBAL own = settingsNow(*m_device);
    if (!own) return 0;
    int changed = 0;
    if (m_device->setSettings(settings)) {
      HGLOBAL before = settingsNow(*m_device);
      m_device->showProperties(owner);
      HGLOBAL after = settingsNow(*m_device);
      if (before && after && !sameBlocks(before, after) && m_device->getSettings(settings)) changed = 1;
      GlobalFree(after);
      GlobalFree(before);
      m_device->setSettings(own);
    }
    GlobalFree(own);
    return changed;
  }

  bool plots() const override { return true; }
  std::unique_ptr<DeviceOutput> createOutput() const override { return makePlotterOutput(*m_device); }
  std::optional<DriverPaper> paperOfId(int id) const override {
    const int count = m_device->capabilities(kDriverCapabilityPapers, nullptr, nullptr);
    if (count <= 0) return std::nullopt;
    std::vector<BYTE> records(static_cast<size_t>(count) * kDriverPaperRecordBytes);
    const int filled = m_device->capabilities(kDriverCapabilityPapers, records.data(), nullptr);
    for (int i = 0; i < std::min(count, filled); ++i) {
      const DriverPaper paper = decodePaper(records.data() + static_cast<size_t>(i) * kDriverPaperRecordBytes);
      if (paper.id == id) return paper;
    }
    return std::nullopt;
  }

 private:
  std::unique_ptr<PlotterDevice> m_device;
  std::mutex m_lock;
  HGLOBAL m_settings = nullptr;
};

}  // namespace

void appendModuleDrivers(std::vector<std::unique_ptr<HdiDriver>>& drivers) {
  const std::wstring folder = zarnFromUtf8(zarnExecutableFolder()) + L"\\Drivers";
  for (std::unique_ptr<PlotterDevice>& device : loadPlotterDevices(folder)) {
    const std::wstring name = device->name();
    bool taken = name.empty();
    for (const std::unique_ptr<HdiDriver>& driver : drivers)
      if (_wcsicmp(driver->name().c_str(), name.c_str()) == 0) taken = true;
    if (!taken) drivers.push_back(std::make_unique<ModuleDriver>(std::move(device)));
  }
}

}  // namespace zplot
