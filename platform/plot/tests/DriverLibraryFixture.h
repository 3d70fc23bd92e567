#pragma once
// What the driver library's device tests share: the library loaded from the
// Drivers folder as printcore loads it, its entries, interface objects held
// until released, and copies of a driver's own DEVMODE.
#include <plot/ZarnDeviceInterfaces.h>
#include <plot/ZarnPlotorDriver.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace driver_library_fixture {

// Releases an interface object of the library when it goes.
struct Releaser {
  void operator()(IZarnUnknown* object) const {
    if (object) object->Release();
  }
};
template <class Interface>
using Held = std::unique_ptr<Interface, Releaser>;

class DriverLibraryFixture : public ::testing::Test {
 protected:
  // Loads and resets the library; a fatal failure when it does not load.
  void loadLibrary() {
    const std::wstring path = zarnFromUtf8(zarnExecutableFolder()) + L"/Drivers/ZarnPlotorDriver.dll";
    library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(library, nullptr) << zarnLastLoadError();
    create = entry<IT_CreateClassFunc>("IT_CreateClass");
    createRegion = entry<CreateRgnFromDataFunc>("CreateRgnFromData");
    liveObjects = entry<int (*)()>("ZarnPlotorDriverLiveObjects");
    ASSERT_TRUE(create && createRegion && liveObjects);
    entry<void (*)()>("ZarnPlotorDriverReset")();
    liveBefore = liveObjects();
  }
  void unloadLibrary() {
    if (!library) return;
    entry<void (*)()>("ZarnPlotorDriverReset")();
    FreeLibrary(library);
  }

  template <class Function>
  Function entry(const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(library, name));
  }
  template <class Interface>
  Held<Interface> make(const GUID& id) {
    return Held<Interface>(static_cast<Interface*>(create(&id)));
  }

  // A copy of a driver's own DEVMODE, as the plot code takes it.
  HGLOBAL driverDevMode(const wchar_t* driverName) {
    IDriverManagement* management = nullptr;
    entry<DoZarnGetDriverManagementFunc>("DoZarnGetDriverManagement")(&management);
    IZarnDriver* driver = management->GetDriver(driverName);
    HGLOBAL copy = nullptr;
    if (driver) {
      HANDLE own = driver->GetDevModeHandle();
      const size_t size = GlobalSize(own);
      copy = GlobalAlloc(GMEM_MOVEABLE, size);
      std::memcpy(GlobalLock(copy), GlobalLock(own), size);
      GlobalUnlock(own);
      GlobalUnlock(copy);
      driver->Release();
    }
    management->Release();
    return copy;
  }

  HMODULE library = nullptr;
  IT_CreateClassFunc create = nullptr;
  CreateRgnFromDataFunc createRegion = nullptr;
  int (*liveObjects)() = nullptr;
  int liveBefore = 0;
};

}  // namespace driver_library_fixture
