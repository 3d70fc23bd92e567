// The driver library stand-in: its ten entry points. IT_CreateClass hands
// out reference-counted objects for the four interface identifiers
// (InterfaceObjects.h); its driver management hands out the library's drivers
// (HdiDrivers.h); clip regions are ClipRegions.h's. The folder handed to SetAppDataPath is kept, and tests
// can ask for it, for a driver's options and temporary paper, and put the
// drivers back as they were built.
#include <plot/ZarnPlotorDriver.h>

#ifndef ZARN_DRIVER_ONLY_CREATE_CLASS
#include "ClipRegions.h"
#include "DeviceBinding.h"
#include "HdiDrivers.h"
#include "InterfaceObjects.h"
#include "TraceOutput.h"

#include <plot/ZarnDeviceInterfaces.h>
#endif

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

#ifndef ZARN_DRIVER_ONLY_CREATE_CLASS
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
  IZarnDriver* GetDriver(const wchar_t* driverName) override {
    zplot::HdiDriver* driver = zplot::findHdiDriver(driverName);
    if (driver) driver->AddRef();
    return driver;
  }

 private:
  std::atomic<unsigned long> m_references{1};
};
#endif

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

#if defined(ZARN_DRIVER_ONLY_CREATE_CLASS)
// The binding tests' library has the entry and no objects behind it.
DRIVER_EXPORT IZarnUnknown* IT_CreateClass(const GUID*) { return nullptr; }
#elif !defined(ZARN_DRIVER_WITHOUT_CREATE_CLASS)
DRIVER_EXPORT IZarnUnknown* IT_CreateClass(const GUID* id) { return zplot::createInterfaceObject(id); }
#endif

#ifndef ZARN_DRIVER_ONLY_CREATE_CLASS
DRIVER_EXPORT void DeleteZarnDC(IZarnUnknown*) {}

DRIVER_EXPORT int DoZarnCustomPrinterDlg(HANDLE devModeHandle, HANDLE devNames, HWND owner) {
  zplot::DeviceBinding names;
  if (!devModeHandle || !zplot::readDevNames(devNames, names)) return 0;
  zplot::HdiDriver* driver = zplot::findHdiDriver(names.driverName.c_str());
  return driver ? driver->showProperties(devModeHandle, owner) : 0;
}

DRIVER_EXPORT int DoZarnGetDriverManagement(IDriverManagement** management) {
  if (!management) return 0;
  *management = new DriverManagement;
  return 1;
}

DRIVER_EXPORT void* CreateUCSMatrix(const double*) { return nullptr; }

DRIVER_EXPORT IZarnDriver* CreateDriverW(const wchar_t*) { return nullptr; }

DRIVER_EXPORT HZARNRGN CreateRgnFromData(const ZarnClipNode* polygons) {
  return zplot::createRegionFromList(polygons);
}

DRIVER_EXPORT int GetClipRgnData(HZARNRGN region, void* data, int size) {
  return zplot::regionRecord(region, data, size);
}

DRIVER_EXPORT void DeleteRgn(HZARNRGN region) { zplot::deleteRegion(region); }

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

#ifndef ZARN_DRIVER_ONLY_CREATE_CLASS
// For tests: how many objects IT_CreateClass made are not yet released.
DRIVER_EXPORT int ZarnPlotorDriverLiveObjects() { return zplot::liveInterfaceObjects(); }

// For tests: the drivers' papers, DEVMODEs and options as they were built,
// and the trace driver's own answers.
DRIVER_EXPORT void ZarnPlotorDriverReset() {
  for (const auto& driver : zplot::hdiDrivers()) driver->reset();
  zplot::resetTraceSettings();
}

// For tests: what the trace driver answers for capability 178, 180 or 181
// (-1: its own answer).
DRIVER_EXPORT void ZarnTraceSetCapability(int index, int value) { zplot::setTraceCapability(index, value); }

// For tests: while set, the trace driver refuses documents.
DRIVER_EXPORT void ZarnTraceRefuseDocuments(BOOL refuse) { zplot::setTraceRefusesDocuments(refuse != FALSE); }

// For tests: a driver's papers become the given library records.
DRIVER_EXPORT BOOL ZarnPlotorDriverSetPapers(const wchar_t* driverName, const BYTE* records, int count) {
  zplot::HdiDriver* driver = zplot::findHdiDriver(driverName);
  if (!driver || count < 0 || (count > 0 && !records)) return FALSE;
  std::vector<zplot::DriverPaper> papers;
  for (int i = 0; i < count; ++i) papers.push_back(zplot::decodePaper(records + i * kDriverPaperRecordBytes));
  driver->setPapers(std::move(papers));
  return TRUE;
}

// For tests: the value a driver keeps for an option, -1 when none.
DRIVER_EXPORT int ZarnPlotorDriverOption(const wchar_t* driverName, int option) {
  const zplot::HdiDriver* driver = zplot::findHdiDriver(driverName);
  return driver ? driver->option(option) : -1;
}

// For tests: the temporary paper of a driver as a library record; FALSE
// when it has none.
DRIVER_EXPORT BOOL ZarnPlotorDriverTempPaper(const wchar_t* driverName, BYTE* record) {
  const zplot::HdiDriver* driver = zplot::findHdiDriver(driverName);
  const std::optional<zplot::DriverPaper> paper = driver ? driver->tempPaper() : std::nullopt;
  if (!paper || !record) return FALSE;
  zplot::encodePaper(*paper, record);
  return TRUE;
}
#endif
