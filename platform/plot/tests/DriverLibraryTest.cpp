// The driver library stand-in, loaded from the Drivers folder as printcore
// loads it: its ten entry points by name and what they answer for now.
#include <plot/ZarnPlotorDriver.h>

#include <win32/Module.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class DriverLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring path = zarnFromUtf8(zarnExecutableFolder()) + L"/Drivers/ZarnPlotorDriver.dll";
    library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(library, nullptr) << zarnLastLoadError();
  }
  void TearDown() override {
    if (library) FreeLibrary(library);
  }

  template <class Function>
  Function entry(const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(library, name));
  }

  HMODULE library = nullptr;
};

TEST_F(DriverLibrary, ExportsItsTenEntryPointsByName) {
  for (const char* name : {"IT_CreateClass", "DeleteZarnDC", "DoZarnCustomPrinterDlg", "DoZarnGetDriverManagement",
                           "CreateUCSMatrix", "CreateDriverW", "CreateRgnFromData", "GetClipRgnData", "DeleteRgn",
                           "SetAppDataPath"})
    EXPECT_NE(GetProcAddress(library, name), nullptr) << name;
}

TEST_F(DriverLibrary, MakesNoDeviceObjectsYet) {
  auto create = entry<IT_CreateClassFunc>("IT_CreateClass");
  ASSERT_NE(create, nullptr);
  for (const GUID& id : {GUID_OF_PreviewDC, GUID_OF_ZarnDC, GUID_OF_PrintInfo, GUID_OF_ZarnDrawBuffer})
    EXPECT_EQ(create(&id), nullptr);
  EXPECT_EQ(create(nullptr), nullptr);
}

TEST_F(DriverLibrary, DriverManagementKnowsNoDriverYet) {
  auto management = entry<DoZarnGetDriverManagementFunc>("DoZarnGetDriverManagement");
  ASSERT_NE(management, nullptr);
  IDriverManagement* drivers = nullptr;
  ASSERT_EQ(management(&drivers), 1);
  ASSERT_NE(drivers, nullptr);
  EXPECT_EQ(drivers->GetDriver(L"HPGL.hdi"), nullptr);
  EXPECT_EQ(drivers->AddRef(), 2u);
  EXPECT_EQ(drivers->Release(), 1u);
  EXPECT_EQ(drivers->Release(), 0u) << "the last release frees it";
  EXPECT_EQ(management(nullptr), 0);
}

TEST_F(DriverLibrary, KeepsTheFolderSetAppDataPathIsGiven) {
  auto setFolder = entry<SetAppDataPathFunc>("SetAppDataPath");
  auto folder = entry<const wchar_t* (*)()>("ZarnPlotorDriverAppDataPath");
  ASSERT_NE(setFolder, nullptr);
  ASSERT_NE(folder, nullptr);
  setFolder(L"C:\\data\\plot\\");
  EXPECT_EQ(std::wstring(folder()), L"C:\\data\\plot\\");
}

TEST(PartialDriverLibrary, LacksOnlyItCreateClass) {
  HMODULE partial = LoadLibraryW(L"zarnplotordriver_partial.dll");
  ASSERT_NE(partial, nullptr) << zarnLastLoadError();
  EXPECT_EQ(GetProcAddress(partial, "IT_CreateClass"), nullptr);
  EXPECT_NE(GetProcAddress(partial, "SetAppDataPath"), nullptr);
  FreeLibrary(partial);
}

}  // namespace
