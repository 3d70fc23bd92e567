#include <printcore/engine/DriverLibrary.h>

#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <mutex>
#include <string>

namespace {

HMODULE driverLibrary = nullptr;
ZarnPlotorDriverEntries entries;
// The first bind may come from a plot's thread as well as the main one;
// once bound, the handle is answered without the lock (entries are set
// before it is published).
std::mutex bindLock;
std::atomic<HMODULE> boundLibrary{nullptr};
// The PrinterDataDir folder the start found, handed to the library as it
// is bound; none before InitPlotInstance and after ExitPlotInstance. Made
// on the heap: a stop at the process's end may come after this library's
// static destructors.
std::wstring* dataFolder = nullptr;
// The host executable's folder, filled once.
wchar_t executableFolder[MAX_PATH] = {};

void fillExecutableFolder() {
  if (executableFolder[0]) return;
  GetModuleFileNameW(nullptr, executableFolder, MAX_PATH);
  for (int at = static_cast<int>(std::wcslen(executableFolder)) - 1; at >= 0; --at) {
    if (executableFolder[at] == L'\\' || executableFolder[at] == L'/') {
      executableFolder[at] = L'\0';
      break;
    }
  }
}

template <class Function>
Function entry(const char* name) {
  return reinterpret_cast<Function>(GetProcAddress(driverLibrary, name));
}

}  // namespace

HMODULE loadZarnPlotorDriver() {
  if (HMODULE bound = boundLibrary.load(std::memory_order_acquire)) return bound;
  std::lock_guard<std::mutex> guard(bindLock);
  if (driverLibrary) return driverLibrary;
  fillExecutableFolder();
  const std::wstring path = std::wstring(executableFolder) + L"\\Drivers\\ZarnPlotorDriver.dll";
  driverLibrary = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (!driverLibrary) return nullptr;
  entries.createClass = entry<IT_CreateClassFunc>("IT_CreateClass");
  if (!entries.createClass) {
    FreeLibrary(driverLibrary);
    driverLibrary = nullptr;
    return nullptr;
  }
  entries.deleteZarnDC = entry<DeleteZarnDCFunc>("DeleteZarnDC");
  entries.customPrinterDialog = entry<DoZarnCustomPrinterDlgFunc>("DoZarnCustomPrinterDlg");
  entries.getDriverManagement = entry<DoZarnGetDriverManagementFunc>("DoZarnGetDriverManagement");
  entries.createUcsMatrix = entry<CreateUCSMatrixFunc>("CreateUCSMatrix");
  entries.createDriver = entry<CreateDriverWFunc>("CreateDriverW");
  entries.createRegionFromData = entry<CreateRgnFromDataFunc>("CreateRgnFromData");
  entries.getClipRegionData = entry<GetClipRgnDataFunc>("GetClipRgnData");
  entries.deleteRegion = entry<DeleteRgnFunc>("DeleteRgn");
  entries.setAppDataPath = entry<SetAppDataPathFunc>("SetAppDataPath");
  if (dataFolder && entries.setAppDataPath) entries.setAppDataPath(dataFolder->c_str());
  boundLibrary.store(driverLibrary, std::memory_order_release);
  return driverLibrary;
}

const ZarnPlotorDriverEntries& zarnPlotorDriverEntries() { return entries; }

void setZarnPlotorDriverDataFolder(const wchar_t* folder) {
  std::lock_guard<std::mutex> guard(bindLock);
  if (!dataFolder) dataFolder = new std::wstring;
  *dataFolder = folder ? folder : L"";
  if (driverLibrary && entries.setAppDataPath) entries.setAppDataPath(folder);
}

void freeZarnPlotorDriver() {
  std::lock_guard<std::mutex> guard(bindLock);
  delete dataFolder;
  dataFolder = nullptr;
  if (!driverLibrary) return;
  boundLibrary.store(nullptr, std::memory_order_release);
  FreeLibrary(driverLibrary);
  driverLibrary = nullptr;
  entries = ZarnPlotorDriverEntries();
}

HGLOBAL copyDriverDevmode(HANDLE source) {
  // The block must hold the sizes it is read by.
  constexpr size_t kSizesEnd = offsetof(DEVMODEW, dmDriverExtra) + sizeof(WORD);
  if (!source || GlobalSize(source) < kSizesEnd) return nullptr;
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(source));
  if (!mode) return nullptr;
  const size_t size = static_cast<size_t>(mode->dmSize) + mode->dmDriverExtra;
  HGLOBAL copy = size > 0 ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size) : nullptr;
  if (void* target = copy ? GlobalLock(copy) : nullptr) {
    std::memcpy(target, mode, std::min(size, GlobalSize(source)));
    GlobalUnlock(copy);
  } else if (copy) {
    GlobalFree(copy);
    copy = nullptr;
  }
  GlobalUnlock(source);
  return copy;
}
