// The driver library stand-in, loaded from the Drivers folder as printcore
// loads it: its ten entry points by name, and its drivers with their
// papers, DEVMODEs and options.
#include <plot/ZarnPlotorDriver.h>

#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every test holds its own load of the library, from SetUp to TearDown. Function pointers got
// through entry() and objects made by the library are good only within that span, since their code
// lives in the DLL.
class DriverLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::wstring path = zarnFromUtf8(zarnExecutableFolder()) + L"/Drivers/ZarnPlotorDriver.dll";
    // With this flag the loader looks for the DLL's own dependencies in the DLL's folder rather
    // than the test program's. The flag needs an absolute path, hence the executable's folder in
    // front.
    library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(library, nullptr) << zarnLastLoadError();
  }
  void TearDown() override {
    // gtest runs TearDown even when an ASSERT in SetUp failed, so the handle may still be null
    // here.
    if (library) FreeLibrary(library);
  }

  // Gives null when the library exports no such name. The cast is unchecked: the caller must name
  // the function's exact signature.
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

TEST_F(DriverLibrary, MakesNoObjectForANullOrUnknownIdentifier) {
  auto create = entry<IT_CreateClassFunc>("IT_CreateClass");
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create(nullptr), nullptr);
  EXPECT_EQ(create(&GUID_OF_ZarnDCText), nullptr) << "the text interface is asked of a device object only";
  const GUID unknown = {0x12345678, 0x1234, 0x1234, {0, 1, 2, 3, 4, 5, 6, 7}};
  EXPECT_EQ(create(&unknown), nullptr);
}

// The name becomes the suffix of the test's name, so it must hold only characters gtest accepts
// there.
struct InterfaceKind {
  const char* name;
  GUID id;
};

// The objects IT_CreateClass makes, one kind per identifier.
class InterfaceObjectTest : public DriverLibrary, public ::testing::WithParamInterface<InterfaceKind> {
 protected:
  void SetUp() override {
    // The base goes first: entry() needs the loaded library.
    DriverLibrary::SetUp();
    create = entry<IT_CreateClassFunc>("IT_CreateClass");
    liveObjects = entry<int (*)()>("ZarnPlotorDriverLiveObjects");
    ASSERT_NE(create, nullptr);
    ASSERT_NE(liveObjects, nullptr);
  }

  IT_CreateClassFunc create = nullptr;
  int (*liveObjects)() = nullptr;
};

// Counts are compared with the number alive beforehand, not with zero. The references run 1 when
// made, 2 after AddRef, then 1 and 0, and the live count may drop only at that 0.
TEST_P(InterfaceObjectTest, IsMadeWithOneReferenceAndFreedByTheLastRelease) {
  const int before = liveObjects();
  IZarnUnknown* object = create(&GetParam().id);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(liveObjects(), before + 1);
  EXPECT_EQ(object->AddRef(), 2u);
  EXPECT_EQ(object->Release(), 1u);
  EXPECT_EQ(liveObjects(), before + 1);
  EXPECT_EQ(object->Release(), 0u);
  EXPECT_EQ(liveObjects(), before) << "the last release frees it";
}

// The answer must be the very same pointer, not a second object. The query raises the count to 2,
// so two releases are due and the first returns 1.
TEST_P(InterfaceObjectTest, AnswersAQueryForItsOwnIdentifierWithAReference) {
  IZarnUnknown* object = create(&GetParam().id);
  ASSERT_NE(object, nullptr);
  void* answer = nullptr;
  EXPECT_EQ(object->QueryInterface(GetParam().id, &answer), 0);
  EXPECT_EQ(answer, object);
  EXPECT_EQ(object->Release(), 1u) << "the query's reference is the caller's";
  EXPECT_EQ(object->Release(), 0u);
}

// Of the five identifiers one is the object's own and skipped, leaving four refusals per kind. The
// text identifier is among them even for the device kind as IT_CreateClass hands it out.
TEST_P(InterfaceObjectTest, RefusesEveryOtherIdentifier) {
  const int before = liveObjects();
  IZarnUnknown* object = create(&GetParam().id);
  ASSERT_NE(object, nullptr);
  for (const GUID& other : {GUID_OF_PreviewDC, GUID_OF_ZarnDC, GUID_OF_PrintInfo, GUID_OF_ZarnDrawBuffer,
                            GUID_OF_ZarnDCText}) {
    if (other == GetParam().id) continue;
    // Starts non-null, so a null afterwards proves that the refused call wrote it.
    void* answer = object;
    EXPECT_NE(object->QueryInterface(other, &answer), 0);
    EXPECT_EQ(answer, nullptr) << "a refused query hands out null";
  }
  EXPECT_NE(object->QueryInterface(GetParam().id, nullptr), 0) << "no place for the answer";
  EXPECT_EQ(object->Release(), 0u) << "refused queries took no reference";
  EXPECT_EQ(liveObjects(), before);
}

// GUID_OF_ZarnDCText has no kind here because IT_CreateClass makes no object for it.
INSTANTIATE_TEST_SUITE_P(DriverLibrary, InterfaceObjectTest,
                         ::testing::Values(InterfaceKind{"Device", GUID_OF_ZarnDC},
                                           InterfaceKind{"PreviewDevice", GUID_OF_PreviewDC},
                                           InterfaceKind{"PrintInfo", GUID_OF_PrintInfo},
                                           InterfaceKind{"DrawBuffer", GUID_OF_ZarnDrawBuffer}),
                         [](const ::testing::TestParamInfo<InterfaceKind>& info) { return info.param.name; });

// The manager arrives through the out parameter with one reference, which the caller must release.
// A driver name it does not know gives null, and a null out parameter makes the call return 0.
TEST_F(DriverLibrary, DriverManagementIsReferenceCounted) {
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

// The drivers of the library, reached as printcore reaches them; each test
// starts from the drivers as they were built.
class HdiDriverTest : public DriverLibrary {
 protected:
  void SetUp() override {
    DriverLibrary::SetUp();
    // Papers and options changed by a test outlast the driver references, so the reset comes
    // before any driver is taken.
    entry<void (*)()>("ZarnPlotorDriverReset")();
    IDriverManagement* drivers = nullptr;
    ASSERT_EQ(entry<DoZarnGetDriverManagementFunc>("DoZarnGetDriverManagement")(&drivers), 1);
    management = drivers;
  }
  // The order matters: the references go first, then the drivers are reset, and the library is
  // freed last because both earlier steps run code inside it.
  void TearDown() override {
    if (driver) driver->Release();
    if (management) management->Release();
    entry<void (*)()>("ZarnPlotorDriverReset")();
    DriverLibrary::TearDown();
  }

  // The fixture owns the returned reference and drops the one taken before, so a test must not
  // release it itself. An unknown name leaves driver null, which TearDown allows for.
  IZarnDriver* take(const wchar_t* name) {
    if (driver) driver->Release();
    driver = management->GetDriver(name);
    return driver;
  }

  // The driver's papers: id, name and sizes of each record.
  std::vector<std::tuple<int32_t, std::wstring, int32_t, int32_t>> papers() {
    // A null buffer asks only for the number of papers. The second call fills a buffer sized from
    // that number and must report the same count.
    const int count = driver->DeviceCapabilities(kDriverCapabilityPapers, nullptr, nullptr);
    std::vector<BYTE> records(static_cast<size_t>(count) * kDriverPaperRecordBytes);
    EXPECT_EQ(driver->DeviceCapabilities(kDriverCapabilityPapers, nullptr, records.data()), count);
    std::vector<std::tuple<int32_t, std::wstring, int32_t, int32_t>> list;
    for (int i = 0; i < count; ++i) {
      const BYTE* record = records.data() + i * kDriverPaperRecordBytes;
      std::u16string name;
      // The name is at most 64 little-endian UTF-16 units in bytes 4 to 131, ending early at a
      // zero unit. A name that fills the field has no terminator, and the bound keeps the loop out
      // of the width at 132.
      for (int c = 0; c < 64 && (record[4 + 2 * c] | record[5 + 2 * c]); ++c)
        name += static_cast<char16_t>(record[4 + 2 * c] | record[5 + 2 * c] << 8);
      list.emplace_back(readInt(record), zarnFromUtf16(name), readInt(record + 132), readInt(record + 136));
    }
    return list;
  }
  // Assembles a little-endian value byte by byte, so the record needs no alignment. The top byte
  // is widened to unsigned before its shift, as 0xFF << 24 does not fit an int; four bytes of 0xFF
  // give -1.
  static int32_t readInt(const BYTE* at) {
    return static_cast<int32_t>(at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24);
  }
  // Builds a record in the layout papers() reads. The name must fit the 64 units before the width
  // at 132, as its length is not checked here.
  static std::vector<BYTE> record(int32_t id, const std::wstring& name, int32_t width, int32_t height, int32_t margin) {
    std::vector<BYTE> bytes(kDriverPaperRecordBytes, 0);
    // Writes the low byte first: 9000 is 0x2328 and is stored as 28 23 00 00. Going through
    // unsigned keeps the shift well defined for negative values.
    auto put = [&](size_t at, int32_t value) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(static_cast<uint32_t>(value) >> (8 * i));
    };
    put(0, id);
    const std::u16string units = zarnToUtf16(name);
    for (size_t i = 0; i < units.size(); ++i) {
      bytes[4 + 2 * i] = static_cast<BYTE>(units[i] & 0xFF);
      bytes[5 + 2 * i] = static_cast<BYTE>(units[i] >> 8);
    }
    put(132, width);
    put(136, height);
    // One value serves all four margins. The temporary paper test reads the top at 140 and the
    // left at 148.
    for (size_t at : {140u, 144u, 148u, 152u}) put(at, margin);
    put(156, 1);
    return bytes;
  }

  IDriverManagement* management = nullptr;
  IZarnDriver* driver = nullptr;
};

TEST_F(HdiDriverTest, TheBuiltInDriversByNameInAnyLetterCase) {
  ASSERT_NE(take(L"zarn trace 1.0"), nullptr);
  EXPECT_EQ(std::wstring(driver->GetFileName()), L"ZarnTrace.hdi");
  EXPECT_EQ(std::wstring(driver->GetVersion()), L"1.0.0.1");
  EXPECT_EQ(driver->GetUnitKind(), 0);
  using Paper = std::tuple<int32_t, std::wstring, int32_t, int32_t>;
  EXPECT_EQ(papers(), (std::vector<Paper>{{9, L"A4", 2100, 2970}, {300, L"Zarn Strip 200 x 100 mm", 2000, 1000}}));
  EXPECT_EQ(driver->DeviceCapabilities(4, nullptr, nullptr), 0) << "a capability it does not have";

  ASSERT_NE(take(L"Zarn Raster 1.0"), nullptr);
  EXPECT_EQ(driver->GetUnitKind(), kDriverUnitPixels);
  EXPECT_EQ(std::get<2>(papers().front()), 640);
  ASSERT_NE(take(L"PDF 1.0"), nullptr);
  // Five ISO sizes, Letter and Legal, and four ANSI sizes make 11.
  EXPECT_EQ(papers().size(), 11u) << "ISO A4 to A0, Letter, Legal, ANSI B to E";
}

TEST_F(HdiDriverTest, TheDevmodeHandleIsTheLibrarysOwn) {
  ASSERT_NE(take(L"Zarn Trace 1.0"), nullptr);
  HANDLE handle = driver->GetDevModeHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(driver->GetDevModeHandle(), handle) << "one block, kept by the library";
  // 220 bytes of public DEVMODE and 32 of the driver's own data.
  ASSERT_EQ(GlobalSize(handle), 252u);
  const auto* devmode = static_cast<const DEVMODEW*>(GlobalLock(handle));
  EXPECT_EQ(devmode->dmSize, 220);
  EXPECT_EQ(devmode->dmDriverExtra, 32);
  EXPECT_EQ(devmode->dmPaperSize, 9);
  EXPECT_EQ(zarnFromUtf16(devmode->dmDeviceName), L"Zarn Trace 1.0");
  // Byte 220 is the first after the public part, where the driver's own data begins.
  EXPECT_EQ(reinterpret_cast<const BYTE*>(devmode)[220], 'Z');
  // Unlocked but not freed, since the block belongs to the library.
  GlobalUnlock(handle);
}

TEST_F(HdiDriverTest, PapersMadeChangedAndDeletedStayForTheProcess) {
  ASSERT_NE(take(L"Zarn Trace 1.0"), nullptr);
  int id = -1;
  // The id in the record is 0, yet the new paper gets the next custom id, returned through the
  // pointer.
  ASSERT_TRUE(driver->CreatePaper(record(0, L"Wide", 9000, 1000, 20).data(), &id));
  EXPECT_EQ(id, kFirstCustomPaperId);
  ASSERT_TRUE(driver->CreatePaper(record(0, L"Wider", 9500, 1000, 20).data(), &id));
  EXPECT_EQ(id, kFirstCustomPaperId + 1);
  int untouched = 7;
  // A paper without width is refused, and the caller's id must stay as it was.
  EXPECT_FALSE(driver->CreatePaper(record(0, L"None", 0, 1000, 20).data(), &untouched));
  EXPECT_EQ(untouched, 7);

  // The second argument picks the paper. The 555 in the record is ignored: the list below still
  // shows id 9.
  EXPECT_TRUE(driver->ModifyPaper(record(555, L"A4 wide margins", 2100, 2970, 150).data(), 9));
  EXPECT_FALSE(driver->ModifyPaper(record(0, L"x", 1, 1, 0).data(), 12345));
  EXPECT_TRUE(driver->DeletePaper(300));
  EXPECT_FALSE(driver->DeletePaper(300));

  // Another reference to the driver sees the same list.
  IZarnDriver* again = management->GetDriver(L"Zarn Trace 1.0");
  ASSERT_EQ(again, driver);
  // GetDriver counted a reference for this pointer too; the fixture releases only its own.
  again->Release();
  using Paper = std::tuple<int32_t, std::wstring, int32_t, int32_t>;
  EXPECT_EQ(papers(), (std::vector<Paper>{{9, L"A4 wide margins", 2100, 2970},
                                          {4097, L"Wide", 9000, 1000},
                                          {4098, L"Wider", 9500, 1000}}));
}

TEST_F(HdiDriverTest, ATemporaryPaperGoesIntoTheGivenDevmodeAndNoList) {
  ASSERT_NE(take(L"pdf 1.0"), nullptr);
  HANDLE copy = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 220);
  static_cast<DEVMODEW*>(GlobalLock(copy))->dmSize = 220;
  GlobalUnlock(copy);
  ASSERT_TRUE(driver->CreateTempPaper(L"temp paper", 4000, 3000, 10, 20, 30, 40, copy));
  const auto* devmode = static_cast<const DEVMODEW*>(GlobalLock(copy));
  // Zero tells a DEVMODE's reader to take the size from the width and length fields.
  EXPECT_EQ(devmode->dmPaperSize, 0);
  EXPECT_EQ(devmode->dmPaperWidth, 4000);
  EXPECT_EQ(devmode->dmPaperLength, 3000);
  GlobalUnlock(copy);
  GlobalFree(copy);
  EXPECT_EQ(papers().size(), 11u) << "the list as it was";
  std::vector<BYTE> temp(kDriverPaperRecordBytes);
  ASSERT_TRUE(entry<BOOL (*)(const wchar_t*, BYTE*)>("ZarnPlotorDriverTempPaper")(L"pdf 1.0", temp.data()));
  EXPECT_EQ(readInt(temp.data()), -1);
  // The four margins passed differ, so a swapped pair would show. The arguments begin with the
  // left, 10, while the record begins with the top, 30.
  EXPECT_EQ(readInt(temp.data() + 148), 10) << "left";
  EXPECT_EQ(readInt(temp.data() + 140), 30) << "top";
  EXPECT_FALSE(driver->CreateTempPaper(L"none", 0, 3000, 0, 0, 0, 0, nullptr));
}

TEST_F(HdiDriverTest, OptionsAreKept) {
  ASSERT_NE(take(L"pdf 1.0"), nullptr);
  auto option = entry<int (*)(const wchar_t*, int)>("ZarnPlotorDriverOption");
  // The reset in SetUp makes -1, not set, certain here whatever ran before.
  EXPECT_EQ(option(L"pdf 1.0", kDriverOptionIncludeLayers), -1);
  EXPECT_TRUE(driver->SetOption(kDriverOptionIncludeLayers, 1));
  EXPECT_EQ(option(L"PDF 1.0", kDriverOptionIncludeLayers), 1);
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
  // Finding this name shows that the null above comes from the absent export and not from a bad
  // module handle.
  EXPECT_NE(GetProcAddress(partial, "SetAppDataPath"), nullptr);
  FreeLibrary(partial);
}

}  // namespace
