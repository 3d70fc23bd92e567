// The driver library stand-in: its ten entry points. It makes no device
// objects yet, and its driver management knows no driver; the folder
// handed to SetAppDataPath is kept, and a test can ask for it.
#include <plot/ZarnPlotorDriver.h>

#include <atomic>
#include <mutex>
#include <string>

namespace {

class DriverManagement : public IDriverManagement {
 public:
  long QueryInterface(const GUID&, void** object) override {
    if (object) *object = nullptr;
    return -1;
  }
  unsigned long AddRef() override { return ++m_references; }
  unsigned long Release() override {
    const unsigned long left = --m_references;
    if (left == 0) delete this;
    return left;
  }
  IZarnDriver* GetDriver(const wchar_t*) override { return nullptr; }

 private:
  std::atomic<unsigned long> m_references{1};
};

std::mutex& folderLock() {
  static std::mutex lock;
  return lock;
}

std::wstring& appDataFolder() {
  static std::wstring folder;
  return folder;
}

}  // namespace

#define DRIVER_EXPORT extern "C" DECLSPEC_EXPORT

#ifndef ZARN_DRIVER_WITHOUT_CREATE_CLASS
DRIVER_EXPORT IZarnUnknown* IT_CreateClass(const GUID*) { return nullptr; }
#endif

#ifndef ZARN_DRIVER_ONLY_CREATE_CLASS
DRIVER_EXPORT void DeleteZarnDC(IZarnUnknown*) {}

DRIVER_EXPORT int DoZarnCustomPrinterDlg(void*, void*) { return 0; }

DRIVER_EXPORT int DoZarnGetDriverManagement(IDriverManagement** management) {
  if (!management) return 0;
  *management = new DriverManagement;
  return 1;
}

DRIVER_EXPORT void* CreateUCSMatrix(const double*) { return nullptr; }

DRIVER_EXPORT IZarnDriver* CreateDriverW(const wchar_t*) { return nullptr; }

DRIVER_EXPORT void* CreateRgnFromData(const void*) { return nullptr; }

DRIVER_EXPORT int GetClipRgnData(void*, void*, int) { return 0; }

DRIVER_EXPORT void DeleteRgn(void*) {}

DRIVER_EXPORT void SetAppDataPath(const wchar_t* folder) {
  std::lock_guard<std::mutex> lock(folderLock());
  appDataFolder() = folder ? folder : L"";
}

#endif

// For tests: the folder SetAppDataPath was given last (empty before).
DRIVER_EXPORT const wchar_t* ZarnPlotorDriverAppDataPath() {
  std::lock_guard<std::mutex> lock(folderLock());
  return appDataFolder().c_str();
}
