// printcore's start and stop in the host's process: the classes, the
// validator's extension, the plot folders and ACADDRV, the driver library
// and the folder it is given, and the TPLOTTRANS guard.
#include "PrintcoreTestSupport.h"

#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/TPlotTransGuard.h>

#include <drawing/DbPlotSettingsValidator.h>
#include <win32/DevMode.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>

#include <algorithm>
#include <stdexcept>

namespace {

// Starts and stops the plot module again and again in one process and checks the global state it
// leaves: registered classes, folder variables, profile settings and the driver library's entry
// table. Tests set a variable or a profile value first and then call InitPlotInstance, because the
// start reads them. The driver library is bound by its first use, and asking it for its folder is
// such a use, so the order of the checks counts. ExitPlotInstance after each test keeps one test's
// library and classes out of the next. The last tests check the DEVMODE copy and the TPLOTTRANS
// guard on their own.
const std::wstring kGeneral = std::wstring(kvrxProductKey()) + L"\\Profiles\\" + kZarnUnnamedProfile + L"\\General";

// Tells a variable that is missing from one that is empty; the folder tests need the difference to
// show in their messages.
std::wstring environment(const wchar_t* name) {
  wchar_t value[1024] = {};
  return kvedGetEnv(name, value, 1024) == RTNORM ? std::wstring(value) : std::wstring(L"<missing>");
}

std::wstring appData() {
  wchar_t folder[MAX_PATH] = {};
  kvutGetAppDataDir(folder, MAX_PATH);
  return folder;
}

// Asks the library itself, through its exported function, which folder it was given. The call
// loads the library if it is not yet bound, so anything to be checked about the unbound state has
// to come before it.
std::wstring driverFolder() {
  auto query = reinterpret_cast<const wchar_t* (*)()>(GetProcAddress(loadZarnPlotorDriver(), "ZarnPlotorDriverAppDataPath"));
  return query ? query() : L"<no driver>";
}

class Startup : public PrintcoreTest {
 protected:
  void SetUp() override {
    PrintcoreTest::SetUp();
    // Taken off after the base set-up, so that each test begins with the plot classes unregistered
    // and a start has something to do.
    rxUninitPlotClasses();
  }
  void TearDown() override {
    // The stop comes before the base class takes its own state down, and it is harmless after a
    // test that has already stopped.
    ExitPlotInstance();
    PrintcoreTest::TearDown();
  }
};

TEST_F(Startup, StartsAndStopsAnsweringOne) {
  EXPECT_EQ(InitPlotInstance(), 1);
  EXPECT_NE(KvPlPlotInfo::desc(), nullptr);
  EXPECT_NE(OdDbPlotSettingsValidator::desc()->getX(OdDbPlotSettingsValidatorPE::desc()).get(), nullptr);
  // The extension is in place at this point but has nothing to list yet, so the list holds a
  // single entry.
  OdArray<OdString> devices;
  oddbHostApplicationServices()->plotSettingsValidator()->plotDeviceList(devices);
  EXPECT_EQ(devices.length(), 1u) << "the extension lists no device until the configuration manager comes";
  EXPECT_EQ(ExitPlotInstance(), 1);
  EXPECT_EQ(KvPlPlotInfo::desc(), nullptr);
  EXPECT_EQ(OdDbPlotSettingsValidator::desc()->getX(OdDbPlotSettingsValidatorPE::desc()).get(), nullptr);
}

TEST_F(Startup, ASecondStartLeavesTheClassesAsTheyAre) {
  InitPlotInstance();
  // Compares the addresses, not just their presence. Code elsewhere keeps these class pointers,
  // and a second registration that built new ones would leave it with stale ones.
  OdRxClass* info = KvPlPlotInfo::desc();
  OdRxClass* root = KvPlObject::desc();
  EXPECT_EQ(InitPlotInstance(), 1);
  EXPECT_EQ(KvPlPlotInfo::desc(), info);
  EXPECT_EQ(KvPlObject::desc(), root);
}

TEST_F(Startup, AStopWithoutAStartRemovesNothing) {
  // Lives on the stack and leaves addRef and release empty, so its lifetime is the test's scope. A
  // stop that deleted it would break the program, which is how this test would notice.
  class ForeignExtension : public OdDbPlotSettingsValidatorPE {
   public:
    void addRef() override {}
    void release() override {}
    OdResult getDeviceList(OdArray<OdString>&) override { return eOk; }
    OdResult getMediaList(const OdString&, psvPaperInfoArray&) override { return eOk; }
    OdResult getDefaultMedia(const OdString&, OdString&) override { return eOk; }
    OdResult getMediaMargins(const OdString&, psvPaperInfo&) override { return eOk; }
    OdResult getPlotStyleSheetList(OdArray<OdString>&) override { return eOk; }
    OdResult getPlotDeviceDescription(const OdString&, OdString&, OdString&, OdString&, OdString&, OdInt16&) override {
      return eOk;
    }
    OdResult getDefaultDevice(OdString&) override { return eOk; }
    OdResult getDefaultStyleSheet(OdString&) override { return eOk; }
  } foreign;
  // The first stop runs with nothing started and still answers 1; the second runs with an
  // extension that printcore did not add.
  EXPECT_EQ(ExitPlotInstance(), 1);
  EXPECT_EQ(KvPlPlotInfo::desc(), nullptr);
  OdDbPlotSettingsValidator::desc()->addX(OdDbPlotSettingsValidatorPE::desc(), &foreign);
  ExitPlotInstance();
  EXPECT_EQ(OdDbPlotSettingsValidator::desc()->getX(OdDbPlotSettingsValidatorPE::desc()).get(), nullptr)
      << "whatever extension is found is taken off (and only printcore's own deleted)";
}

struct FolderCase {
  const char* name;
  const wchar_t* preset;  // null: missing
  const wchar_t* expected;  // null: the default below the application data folder
};

class PlotFolders : public Startup, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(PlotFolders, ADefaultIsWrittenOnlyWhereNoFolderIsNamed) {
  const FolderCase& c = GetParam();
  // A null preset leaves the variables unset, while an empty one sets them to an empty text. Both
  // have to end in the default.
  for (const wchar_t* name : {L"PrinterStyleSheetDir", L"PrinterConfigDir", L"PrinterDescDir", L"PrinterDataDir"})
    if (c.preset) kvedSetEnv(name, c.preset);
  InitPlotInstance();
  const std::wstring base = appData();
  // Two of the variables share one folder, and the PMP folder lies inside it. Every default ends
  // in a backslash.
  const std::vector<std::pair<const wchar_t*, std::wstring>> defaults = {
      {L"PrinterStyleSheetDir", base + L"\\PrintStyles\\"},
      {L"PrinterConfigDir", base + L"\\plot\\"},
      {L"PrinterDescDir", base + L"\\plot\\pmp\\"},
      {L"PrinterDataDir", base + L"\\plot\\"},
  };
  // A preset must come back unchanged in all four variables, a list of two folders included: the
  // start does not cut it down to the first.
  for (const auto& [name, fallback] : defaults)
    EXPECT_EQ(environment(name), c.expected ? std::wstring(c.expected) : fallback) << OdString(name).c_str();
}

INSTANTIATE_TEST_SUITE_P(Startup, PlotFolders,
                         ::testing::Values(FolderCase{"Missing", nullptr, nullptr},
                                           FolderCase{"Empty", L"", nullptr},
                                           FolderCase{"OneFolder", L"C:\\plots", L"C:\\plots"},
                                           FolderCase{"TwoFolders", L"C:\\first;D:\\second", L"C:\\first;D:\\second"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Startup, TheFirstDataFolderReachesTheDriverLibrary) {
  kvedSetEnv(L"PrinterDataDir", L"C:\\first;D:\\second");
  InitPlotInstance();
  // The part before the semicolon is taken and closed with a backslash, while the variable itself
  // keeps the whole list.
  EXPECT_EQ(driverFolder(), L"C:\\first\\");
}

TEST_F(Startup, TheDefaultDataFolderReachesTheDriverLibraryWhenNoneIsNamed) {
  InitPlotInstance();
  EXPECT_EQ(driverFolder(), appData() + L"\\plot\\");
}

// The start binds no driver library: the first use does, and the library
// then gets the start's folder as it would have at the start.
TEST_F(Startup, TheDriverLibraryWaitsForItsFirstUseAndGetsTheStartsFolder) {
  ExitPlotInstance();  // a library an earlier test bound goes
  kvedSetEnv(L"PrinterDataDir", L"C:\\first;D:\\second");
  InitPlotInstance();
  // Reading the entry table does not bind the library, so this has to stand before driverFolder(),
  // which does.
  EXPECT_EQ(zarnPlotorDriverEntries().createClass, nullptr) << "the start binds nothing";
  EXPECT_EQ(driverFolder(), L"C:\\first\\");
  kvedSetEnv(L"PrinterDataDir", L"E:\\third");
  // A second start without a stop between: the library stays bound and has to be told of the new
  // folder.
  InitPlotInstance();
  EXPECT_EQ(driverFolder(), L"E:\\third\\") << "a start with the library bound hands the folder at once";
}

TEST_F(Startup, AnEmptyDriverFolderBecomesTheProfileStoresFolderAndAnotherStays) {
  CJwProfileStore& store = CJwSystem::instance()->profileStore();
  store.setString(L"General", L"ACADDRV", L"");
  InitPlotInstance();
  // An empty value counts as not set and is filled in from the store's own path. The second half
  // then starts again with a value present, which must not be touched.
  EXPECT_EQ(store.getString(L"General", L"ACADDRV", L"<missing>"), store.path() + L"\\Drivers");
  store.setString(L"General", L"ACADDRV", L"E:\\drivers");
  InitPlotInstance();
  EXPECT_EQ(store.getString(L"General", L"ACADDRV", L""), L"E:\\drivers");
}

TEST_F(Startup, TheDriverLibraryIsBoundFromTheDriversFolderWithEveryEntry) {
  const HMODULE driver = loadZarnPlotorDriver();
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(loadZarnPlotorDriver(), driver) << "bound once";
  const ZarnPlotorDriverEntries& entries = zarnPlotorDriverEntries();
  // The entries have different function types, so they are cast to plain pointers to be checked in
  // one loop. One missing export would leave its pointer null and fail here.
  for (const void* entry :
       {reinterpret_cast<const void*>(entries.createClass), reinterpret_cast<const void*>(entries.deleteZarnDC),
        reinterpret_cast<const void*>(entries.customPrinterDialog),
        reinterpret_cast<const void*>(entries.getDriverManagement), reinterpret_cast<const void*>(entries.createUcsMatrix),
        reinterpret_cast<const void*>(entries.createDriver), reinterpret_cast<const void*>(entries.createRegionFromData),
        reinterpret_cast<const void*>(entries.getClipRegionData), reinterpret_cast<const void*>(entries.deleteRegion),
        reinterpret_cast<const void*>(entries.setAppDataPath)})
    EXPECT_NE(entry, nullptr);
  ExitPlotInstance();
  EXPECT_EQ(zarnPlotorDriverEntries().createClass, nullptr) << "freed and forgotten";
}

// A driver's DEVMODE handle is copied by its own sizes, but never read past
// its block: a driver that claims more bytes than it holds gets the rest
// zeroed, and a block too small to hold the sizes gives no copy.
TEST(DriverDevmode, IsCopiedWithinItsOwnBlock) {
  // The block holds exactly one DEVMODEW, while dmDriverExtra below claims 300 bytes more. A copy
  // that trusted the sizes would read 300 bytes past the end.
  HGLOBAL source = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODEW));
  ASSERT_NE(source, nullptr);
  auto* mode = static_cast<DEVMODEW*>(GlobalLock(source));
  mode->dmSize = sizeof(DEVMODEW);
  mode->dmDriverExtra = 300;
  mode->dmCopies = 7;
  GlobalUnlock(source);
  HGLOBAL copy = copyDriverDevmode(source);
  ASSERT_NE(copy, nullptr);
  // The copy has the full size the driver claimed, so code that goes by dmSize and dmDriverExtra
  // stays inside it; the 300 bytes that had no source are zero.
  ASSERT_EQ(GlobalSize(copy), sizeof(DEVMODEW) + 300);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(copy));
  EXPECT_EQ(reinterpret_cast<const DEVMODEW*>(bytes)->dmCopies, 7);
  EXPECT_EQ(std::count(bytes + sizeof(DEVMODEW), bytes + sizeof(DEVMODEW) + 300, 0), 300);
  GlobalUnlock(copy);
  // The copy is a block of its own, which the caller frees apart from the source.
  GlobalFree(copy);
  GlobalFree(source);

  // dmSize lies 68 bytes into a DEVMODEW, after the device name of 32 wide characters and two
  // 16-bit versions, so a block of 8 bytes ends before it.
  HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
  EXPECT_EQ(copyDriverDevmode(tiny), nullptr);
  GlobalFree(tiny);
  EXPECT_EQ(copyDriverDevmode(nullptr), nullptr);
}

class TPlotTrans : public PrintcoreTest {};

TEST_F(TPlotTrans, TheGuardPutsTheValueBackOnEveryPath) {
  ASSERT_EQ(setShort(L"TPLOTTRANS", 0), RTNORM);
  {
    TPlotTransGuard guard(1);
    EXPECT_EQ(getShort(L"TPLOTTRANS"), 1);
  }
  EXPECT_EQ(getShort(L"TPLOTTRANS"), 0);

  // Starts from 1 this time, so a guard that simply wrote 0 at the end would pass the first half
  // and fail here.
  setShort(L"TPLOTTRANS", 1);
  try {
    TPlotTransGuard guard(0);
    EXPECT_EQ(getShort(L"TPLOTTRANS"), 0);
    // The guard is destroyed while the exception unwinds, before the handler is entered, so the
    // value is already back when the check below runs.
    throw std::runtime_error("plot failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(getShort(L"TPLOTTRANS"), 1) << "also when the plot throws";
}

}  // namespace
