// The modules' side of the plotter drivers: loading the modules of the
// Drivers folder, the manager their IT_Driver registers devices with, and
// the devices' slots. Only plotbay's driver types are seen here.
#include "PlotterModules.h"

#include <plotbay/HdiDriver.h>
#include <plotbay/HdiJob.h>

#include <win32/Files.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>
#include <win32/Strings.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARN_LEAK_CHECKER 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ZARN_LEAK_CHECKER 1
#endif
#if ZARN_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace zplot {

// A loaded driver module. It stays loaded after its devices are released:
// the process's window and dialog tables may still name its code (its
// dialogs' message maps, its resources) until they go at exit, and
// unloading it under them crashes the exit.
struct PlotterModule {
  HMODULE module = nullptr;
  IT_DriverFunc entry = nullptr;
};

namespace {

// The library's manager, as IT_Driver sees it: while a module registers, the
// devices it adds go to that module's list.
class LibraryDriverManager : public HT_DriverManager {
 public:
  int QueryInterface(const GUID&, void**) override { return 0; }
  int AddDriver(HT_Driver* driver) override {
    if (!driver || !m_devices || !m_module) return 0;
    try {
      m_devices->push_back(std::make_unique<PlotterDevice>(m_module, driver));
    } catch (const std::bad_alloc&) {
      return 0;  // the module deletes a driver not taken
    }
    return 1;
  }
  // The object is gone; the library holds nothing more of it.
  void DriverReleased(const void*) override {}

  void collectInto(std::shared_ptr<PlotterModule> module, std::vector<std::unique_ptr<PlotterDevice>>* devices) {
    m_module = std::move(module);
    m_devices = devices;
  }

 private:
  std::shared_ptr<PlotterModule> m_module;
  std::vector<std::unique_ptr<PlotterDevice>>* m_devices = nullptr;
};

// Lives as long as the process: devices released at unload still name it.
// Once this library is unloaded nothing points at it any more, which the
// leak checker would report although it is meant to stay.
LibraryDriverManager& libraryManager() {
  static auto* manager = [] {
    auto* made = new LibraryDriverManager;
#if ZARN_LEAK_CHECKER
    __lsan_ignore_object(made);
#endif
    return made;
  }();
  return *manager;
}

HT_Driver* driverOf(void* driver) { return static_cast<HT_Driver*>(driver); }

// The library's own file and its variants are no driver modules.
bool isLibraryFile(const std::wstring& name) { return _wcsnicmp(name.c_str(), L"zarnplotordriver", 16) == 0; }

}  // namespace

std::vector<std::unique_ptr<PlotterDevice>> loadPlotterDevices(const std::wstring& folder) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((folder + L"\\*.so").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isLibraryFile(name)) files.push_back(name);
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  std::sort(files.begin(), files.end());

  std::vector<std::unique_ptr<PlotterDevice>> devices;
  for (const std::wstring& file : files) {
    auto module = std::make_shared<PlotterModule>();
    module->module = LoadLibraryW((folder + L"\\" + file).c_str());
    if (!module->module) continue;
    module->entry = reinterpret_cast<IT_DriverFunc>(GetProcAddress(module->module, "IT_Driver"));
    if (!module->entry) {
      FreeLibrary(module->module);  // not a driver module: let go again
      continue;
    }
    LibraryDriverManager& manager = libraryManager();
    manager.collectInto(module, &devices);
    module->entry(IT_DRIVER_REGISTER, static_cast<HT_DriverManager*>(&manager));
    manager.collectInto(nullptr, nullptr);
  }
  return devices;
}

PlotterDevice::PlotterDevice(std::shared_ptr<PlotterModule> module, void* driver)
    : m_module(std::move(module)), m_driver(driver) {}

PlotterDevice::~PlotterDevice() {
  HT_DriverRelease release{&libraryManager(), driverOf(m_driver)};
  m_module->entry(IT_DRIVER_RELEASE, &release);
}

std::wstring PlotterDevice::name() const {
  const wchar_t* name = driverOf(m_driver)->GetName();
  return name ? name : L"";
}
const wchar_t* PlotterDevice::fileName() const { return driverOf(m_driver)->GetFileName(); }
const wchar_t* PlotterDevice::version() const { return driverOf(m_driver)->GetVersion(); }
int PlotterDevice::showProperties(HWND parent) { return driverOf(m_driver)->ShowProperties(parent); }
int PlotterDevice::setSettings(HGLOBAL settings) { return driverOf(m_driver)->SetSettings(settings); }
int PlotterDevice::getSettings(HGLOBAL settings) { return driverOf(m_driver)->GetSettings(settings); }
HGLOBAL PlotterDevice::defaultSettings() { return driverOf(m_driver)->GetDefaultSettings(); }

int PlotterDevice::capabilities(int capability, void* output, const DEVMODEW* devmode) {
  return driverOf(m_driver)->DeviceCapabilities(capability, output, devmode);
}

HGLOBAL PlotterDevice::currentSettings() {
  HGLOBAL defaults = defaultSettings();
  const size_t size = defaults ? GlobalSize(defaults) : 0;
  HGLOBAL copy = size ? GlobalAlloc(GMEM_MOVEABLE, size) : nullptr;
  void* into = copy ? GlobalLock(copy) : nullptr;
  void* from = into ? GlobalLock(defaults) : nullptr;
  if (from) {
    std::memcpy(into, from, size);
    GlobalUnlock(defaults);
  }
  if (into) GlobalUnlock(copy);
  if (!from) {
    GlobalFree(copy);
    return nullptr;
  }
  getSettings(copy);
  return copy;
}
int PlotterDevice::createPaper(const BYTE* record, int* id, const DEVMODEW* devmode) {
  return driverOf(m_driver)->CreatePaper(record, id, devmode);
}
int PlotterDevice::setTemporaryPaper(const wchar_t* name, double width, double length, double bottom, double top,
                                     double left, double right) {
  return driverOf(m_driver)->SetTemporaryPaper(name, width, length, bottom, top, left, right, 0);
}
int PlotterDevice::modifyPaper(const BYTE* record, int* id, const DEVMODEW* devmode) {
  return driverOf(m_driver)->ModifyPaper(record, id, devmode);
}
int PlotterDevice::deletePaper(int id) { return driverOf(m_driver)->DeletePaper(id); }

}  // namespace zplot
