/*
 * Answers two messages of a driver module. Registering walks the sections of its list file and
 * offers the manager a driver for each device section the factory can build; releasing deletes one
 * driver and tells the manager. A driver the manager takes lives until its release message. The
 * caller's traits and factory let both modules share this code.
 */
#include "DriverEntry.h"

#include "PlotterDriver.h"

#include <plotbay/DriverList.h>
#include <plotbay/Folders.h>

#include <win32/Strings.h>

#include <new>
#include <vector>

namespace drivers {
namespace {

int registerDrivers(HT_DriverManager* manager, const DriverTraits& traits, DriverFactory factory) {
  const std::wstring listFile = ZarnGetAppFullPath() + L"\\" + traits.listFile;
  // Called without a buffer, this only gives the length; the second call fetches the names.
  const int length = HT_ListCloseDriver(nullptr, 0, listFile.c_str());
  if (length <= 0) return 1;
  std::vector<wchar_t> names(static_cast<size_t>(length) + 1, L'\0');
  HT_ListCloseDriver(names.data(), length, listFile.c_str());

  bool first = true;
  for (const wchar_t* name = names.data(); name && *name; name = nextListName(name)) {
    // The first section is the module's own; the hint section is never a
    // device, wherever it stands.
    if (first || _wcsicmp(name, traits.hintSection) == 0) {
      first = false;
      continue;
    }
    PlotterDriver* driver = nullptr;
    try {
      driver = factory(listFile, name);
    } catch (const std::bad_alloc&) {
      driver = nullptr;
    }
    if (driver && !manager->AddDriver(driver)) delete driver;  // not taken: not leaked
  }
  return 1;
}

}  // namespace

int driverEntry(int message, void* argument, const DriverTraits& traits, DriverFactory factory) {
  if (message == IT_DRIVER_REGISTER) {
    if (!argument) return 0;
    return registerDrivers(static_cast<HT_DriverManager*>(argument), traits, factory);
  }
  if (message == IT_DRIVER_RELEASE) {
    if (!argument) return 0;
    const auto* release = static_cast<const HT_DriverRelease*>(argument);
    // Kept as a mere identity: the manager hears of the release after the object is gone.
    const void* identity = release->driver;
    delete release->driver;
    if (release->manager) release->manager->DriverReleased(identity);
    return 1;
  }
  return 1;
}

}  // namespace drivers
