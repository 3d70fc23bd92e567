// The configuration manager: the system printers and PC3 files it knows,
// the plot style tables, and one cached configuration per device, copies of
// which it hands out.
#include <printcore/devices/PlotConfigImp.h>
#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/DeviceLists.h>

#include <win32/Strings.h>

#include <cwchar>

namespace {

// Keeps the lists of printers, PC3 files and plot style tables, and turns a device name into a
// configuration the caller owns. refreshList fills the lists, and refreshing printers or files
// also drops the configurations cached for them. setCurrentConfig looks a name up in the lists,
// builds and caches a configuration on first use, and hands out a copy. Names starting with "$:"
// bypass both lists and cache. currentConfig repeats the request for the last device that was set
// successfully.
bool endsWithNoCase(const CString& text, const wchar_t* ending) {
  const int length = static_cast<int>(std::wcslen(ending));
  return text.GetLength() >= length && _wcsicmp(text.GetString() + text.GetLength() - length, ending) == 0;
}

// The first match wins. The result points into the list, so it must not be used after that list is
// refilled.
const KvPlPlotConfigInfo* findDevice(const OdArray<KvPlPlotConfigInfo>& list, const wchar_t* name) {
  for (const KvPlPlotConfigInfo& item : list)
    if (item.deviceName().iCompare(name) == 0) return &item;
  return nullptr;
}

}  // namespace

KvPlPlotConfigManager* kvplPlotConfigManagerPtr() {
  // The lambda runs once, on the first call, and code 0 fills all three lists before any caller
  // sees the manager.
  static KvPlPlotConfigManagerImp* manager = [] {
    static KvPlPlotConfigManagerImp instance;
    instance.refreshList(0);
    return &instance;
  }();
  return manager;
}

KvPlPlotConfigManagerImp::~KvPlPlotConfigManagerImp() {
  clear(printerConfigs);
  clear(fileConfigs);
}

// The cache owns its configurations. Copies already handed out are separate objects and stay with
// their receivers.
void KvPlPlotConfigManagerImp::clear(Cache& cache) {
  for (auto& entry : cache) delete entry.second;
  cache.clear();
}

bool KvPlPlotConfigManagerImp::getDevicesList(OdArray<KvPlPlotConfigInfo>& devices) {
  for (const KvPlPlotConfigInfo& item : printers) devices.append(item);
  for (const KvPlPlotConfigInfo& item : files) devices.append(item);
  return true;
}

// Bit 4 selects names ending in "ctb", bits 1 and 2 both select "stb": flags 4 gives ctb, 3 gives
// stb, 7 gives both. False means no tables are known at all; true can still come with nothing
// appended. Each appended text is a new array.
bool KvPlPlotConfigManagerImp::getPlotStyleTableList(OdArray<wchar_t*>& list, int flags) {
  if (tables.GetSize() == 0) return false;
  for (INT_PTR i = 0; i < tables.GetSize(); ++i) {
    const CString& name = tables[i];
    const bool wanted = ((flags & 4) && endsWithNoCase(name, L"ctb")) || ((flags & 3) && endsWithNoCase(name, L"stb"));
    if (!wanted) continue;
    auto* copy = new wchar_t[name.GetLength() + 1];
    // The extra character copied is the terminator.
    std::wmemcpy(copy, name.GetString(), name.GetLength() + 1);
    list.append(copy);
  }
  return true;
}

// Code 0 refreshes everything, 1 both device lists, 2 the style tables, 3 the printers and 4 the
// files. Other codes do nothing.
void KvPlPlotConfigManagerImp::refreshList(int code) {
  switch (code) {
    case 0: refreshPrinters(); refreshFiles(); refreshStyles(); break;
    case 1: refreshPrinters(); refreshFiles(); break;
    case 2: refreshStyles(); break;
    case 3: refreshPrinters(); break;
    case 4: refreshFiles(); break;
    default: break;
  }
}

void KvPlPlotConfigManagerImp::refreshPrinters() {
  printers.clear();
  // Cached configurations were built from the earlier state of the printers, so they go together
  // with the list.
  clear(printerConfigs);
  CStringArray names;
  plotjwut::enumSystemPrinters(names);
  // A printer's name also serves as its full path, which lets stdConfigName compare full paths for
  // printers and files alike.
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    printers.append(KvPlPlotConfigInfo(names[i].GetString(), names[i].GetString(), KvPlPlotConfigInfo::kSystemPrinter));
}

void KvPlPlotConfigManagerImp::refreshFiles() {
  files.clear();
  clear(fileConfigs);
  CStringArray names, paths;
  plotjwut::searchPlotConfigFiles(names, paths);
  // names and paths run in parallel: entry i of one belongs to entry i of the other.
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    files.append(KvPlPlotConfigInfo(names[i].GetString(), paths[i].GetString(), KvPlPlotConfigInfo::kPC3File));
}

void KvPlPlotConfigManagerImp::refreshStyles() {
  tables.RemoveAll();
  plotjwut::searchPlotStyleList(tables);
}

OdResult KvPlPlotConfigManagerImp::currentConfig(KvPlPlotConfig*& config) {
  return setCurrentConfig(config, currentDevice.c_str());
}

// An unknown device or a failed initialisation returns eInvalidPlotInfo with config untouched,
// while a failed copy sets it to null.
OdResult KvPlPlotConfigManagerImp::setCurrentConfig(KvPlPlotConfig*& config, const wchar_t* deviceName) {
  const OdString name = deviceName ? deviceName : L"";
  // For "$:abc" the driver's inner name is "abc". This path leaves currentDevice and the caches
  // alone.
  if (name.getLength() >= 2 && name.left(2) == L"$:") {
    // A driver of the driver library by its inner name, outside the lists.
    auto* made = new KvPlPlotConfig;
    PC3File* pc3 = made->pc3File();
    pc3->set_driverinner(name.mid(2).c_str());
    pc3->set_plot_name(L"$$:");
    pc3->set_port(L"LPT1:");
    pc3->set_printerType(PC3File::HdiDriver);
    pc3->setDefaultExtName(driverFileExtension(name.mid(2).c_str()));
    pc3->initHdiDriverInfo();
    pc3->initDriverMrg();
    config = made;
    return eOk;
  }

  const KvPlPlotConfigInfo* item = findDevice(printers, name.c_str());
  // Printers are searched first, so a printer hides a PC3 file of the same name.
  if (!item) item = findDevice(files, name.c_str());
  if (!item) return eInvalidPlotInfo;
  Cache* cache = nullptr;
  OdString initName;
  KvPlPlotConfigImp::Kind kind = KvPlPlotConfigImp::kPrinterByName;
  switch (item->deviceType()) {
    case KvPlPlotConfigInfo::kSystemPrinter:
      cache = &printerConfigs;
      initName = item->deviceName();
      break;
    case KvPlPlotConfigInfo::kPC3File:
      cache = &fileConfigs;
      initName = item->fullPath();
      kind = KvPlPlotConfigImp::kFileByPath;
      break;
    default: return eInvalidPlotInfo;
  }

  // The cache is keyed by the name as asked.
  auto found = cache->find(name);
  if (found == cache->end()) {
    auto* made = new KvPlPlotConfig;
    if (!made->config()->initialise(initName, kind)) {
      delete made;
      return eInvalidPlotInfo;
    }
    // Only an initialised configuration enters the cache, so a device that failed is tried again
    // at the next request.
    found = cache->emplace(name, made).first;
  }

  auto* copy = new KvPlPlotConfig;
  // The cast picks the copyFrom overload that returns a result; the OdRxObject one is void.
  const OdResult copied = copy->copyFrom(static_cast<const KvPlObject*>(found->second));
  if (copied != eOk) {
    delete copy;
    config = nullptr;
    return copied;
  }
  // Set only after the copy has succeeded, so a failed request keeps the previous current device.
  currentDevice = name;
  config = copy;
  return eOk;
}

// Finds the default plot device by full path and returns its listed name, or "none_device" when it
// is not listed. The text lives in defaultDeviceName, so a later call with code 1 may replace it.
const wchar_t* KvPlPlotConfigManagerImp::stdConfigName(int code) {
  if (code != 1) return nullptr;
  const CString wanted = plotjwut::getDefaultPlotDevice();
  for (const OdArray<KvPlPlotConfigInfo>* list : {&printers, &files})
    for (const KvPlPlotConfigInfo& item : *list)
      if (item.fullPath().iCompare(wanted.GetString()) == 0) {
        defaultDeviceName = item.deviceName();
        return defaultDeviceName.c_str();
      }
  return L"none_device";
}
