// What the plot dialogs offer for choice: configuration files of the
// configured folders, Windows printers with their ports, driver files and
// capabilities, media through the validator, and the check of a file name.
#include "DeviceTestSupport.h"

#include <printcore/devices/PC3File.h>
#include <printcore/engine/SettingsValidatorPE.h>
#include <printcore/publish/DeviceExtension.h>
#include <printcore/publish/DeviceLists.h>
#include <win32/Utf16.h>

#include <host/EnvironmentValues.h>
#include <host/System.h>
#include <drawing/DbHostAppServices.h>

#include <unistd.h>

namespace {

// Checks the lists offered for plotting against configuration folders, spool printers and driver
// papers that the tests set up themselves. The fixtures build on one another: the first makes
// printers visible, the next adds a configuration folder and attaches the validator extension, and
// the parameterized ones run a table of cases on top. Folder lookups follow the PrinterConfigDir
// variable, so a test sets it before it asks for names. The results are turned into vectors of
// strings so that whole lists, order included, can be compared.
std::vector<std::wstring> listed(const CStringArray& names) {
  std::vector<std::wstring> list;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) list.emplace_back(names[i].GetString());
  return list;
}

std::vector<std::wstring> listed(const OdArray<CString>& names) {
  std::vector<std::wstring> list;
  for (const CString& name : names) list.emplace_back(name.GetString());
  return list;
}

class DeviceLists : public DeviceTest {
 protected:
  // The base goes first because it creates the spool folder and resets the drivers. The 0 is
  // written explicitly so that printers are shown whatever the profile held before; with 1 the
  // enumeration finds none.
  void SetUp() override {
    DeviceTest::SetUp();
    profile().setInt(L"General", L"HideSystemPrinters", 0);
  }
  static CJwProfileStore& profile() { return CJwSystem::instance()->profileStore(); }
};

TEST_F(DeviceLists, ConfigurationFilesOfEveryFolderInAnyCase) {
  const std::string one = folder("one"), two = folder("two");
  // Only b.pc3 and A.PC3 count as configurations: the extension is matched in any case, and "pc3"
  // without a dot is a bare name, not an extension.
  for (const char* name : {"b.pc3", "A.PC3", "notes.txt", "pc3"}) zarnWriteFile(one + "/" + name, "x");
  zarnWriteFile(two + "/A.PC3", "x");
  // Folders are separated by semicolons and given as Windows paths. A.PC3 lies in both, so it is
  // expected twice.
  kvedSetEnv(L"PrinterConfigDir", (windows(one) + L";" + windows(two)).c_str());
  CStringArray names;
  ASSERT_TRUE(plotjwut::searchPlotConfigList(names));
  std::vector<std::wstring> found = listed(names);
  // Sorting keeps the expectation independent of the order in which a folder lists its files.
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::wstring>{L"A.PC3", L"A.PC3", L"b.pc3"})) << "listed once per folder";

  CString asked = L"a.pc3";
  // The argument is also an output: on a match it is rewritten to the spelling found on disk, here
  // from a.pc3 to A.PC3.
  EXPECT_TRUE(plotjwut::isPc3Printer(asked));
  EXPECT_EQ(asked, CString(L"A.PC3")) << "the listed spelling";
  CString missing = L"c.pc3";
  EXPECT_FALSE(plotjwut::isPc3Printer(missing));
}

TEST_F(DeviceLists, ARelativeFolderIsFoundBelowTheExecutablesFolder) {
  char executable[4096] = {};
  // readlink writes no terminator. The zeroed buffer and the one byte held back keep the path a
  // proper string even when it fills the rest.
  ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
  // The folder is made beside the executable, so the process id in its name keeps two runs at the
  // same time apart.
  const std::string relative = "devices-lists-" + std::to_string(getpid());
  const std::string below = std::filesystem::path(executable).parent_path().string() + "/" + relative;
  std::filesystem::create_directories(below);
  zarnWriteFile(below + "/found.pc3", "x");
  kvedSetEnv(L"PrinterConfigDir", zarnFromUtf8(relative).c_str());
  CStringArray names;
  // The result is kept and checked only after the folder is deleted, because a failing ASSERT
  // leaves the test at once and would leave the folder behind.
  const bool searched = plotjwut::searchPlotConfigList(names);
  std::filesystem::remove_all(below);
  ASSERT_TRUE(searched);
  EXPECT_EQ(listed(names), (std::vector<std::wstring>{L"found.pc3"}));

  CStringArray nothing;
  // Folders that do not exist count as holding no files: the result is 0 and the array stays
  // empty.
  EXPECT_EQ(plotjwut::findFiles(L"no-such-folder;also-missing", L"*.*", nothing), 0);
  EXPECT_EQ(nothing.GetSize(), 0);
}

TEST_F(DeviceLists, PrintersAreListedUnlessTheProfileHidesThem) {
  addPrinter("Zarn Office", kOfficePrinter);
  addPrinter("Plain", "[Papers]\n9=A4,2100,2970\n");
  CStringArray names;
  EXPECT_EQ(plotjwut::enumSystemPrinters(names), 2);
  std::vector<std::wstring> found = listed(names);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::wstring>{L"Plain", L"Zarn Office"}));
  // Case is ignored, but the whole name has to match; "Zarn" is only the beginning of one.
  EXPECT_TRUE(plotjwut::isSystemPrinter(L"zarn office"));
  EXPECT_FALSE(plotjwut::isSystemPrinter(L"Zarn"));

  // Hiding affects the check of a name as well as the list: even the exact name is no longer
  // recognized as a printer.
  profile().setInt(L"General", L"HideSystemPrinters", 1);
  CStringArray hidden;
  EXPECT_EQ(plotjwut::enumSystemPrinters(hidden), 0);
  EXPECT_EQ(hidden.GetSize(), 0);
  EXPECT_FALSE(plotjwut::isSystemPrinter(L"Zarn Office"));
}

TEST_F(DeviceLists, APrintersPortAndDriverFiles) {
  // The appended text starts with its own section header because kOfficePrinter ends inside
  // [Device].
  addPrinter("Zarn Office", std::string(kOfficePrinter) +
                                "[Driver]\nPath=C:\\drv\\zw.dll\nConfigFile=C:\\drv\\zwui.dll\n"
                                "DependentFiles=zw.hlp,zw.ini\n");
  EXPECT_EQ(plotjwut::getport(L"Zarn Office"), CString(L"USB001"));
  EXPECT_TRUE(plotjwut::getport(L"Nobody").IsEmpty());
  CStringArray files;
  // The driver comes first, then its configuration file, then the dependent files split at the
  // commas, each as it is written in printer.ini.
  plotjwut::getDriveList(L"Zarn Office", files);
  EXPECT_EQ(listed(files),
            (std::vector<std::wstring>{L"C:\\drv\\zw.dll", L"C:\\drv\\zwui.dll", L"zw.hlp", L"zw.ini"}))
      << "no data file, so none listed";
  CStringArray none;
  plotjwut::getDriveList(L"Nobody", none);
  EXPECT_EQ(none.GetSize(), 0);
}

TEST_F(DeviceLists, TheCapabilitiesOfAPrinter) {
  // The first appended keys have no header of their own, so they continue the [Device] section
  // that ends kOfficePrinter. The bins and media types then open sections of their own.
  addPrinter("Zarn Office", std::string(kOfficePrinter) +
                                "Resolutions=600x600,300x150\nMediaReady=A4,A3\nCollate=0\nColor=1\nTrueType=3\n"
                                "[Bins]\n7=Automatically Select\n15=Tray with a name 24 ch\n4=\n"
                                "[MediaTypes]\n0=Plain Paper\n2=Glossy\n");
  const CString printer = L"Zarn Office", port = L"USB001";

  CStringArray paperNames;
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_PAPERNAMES(printer, port, paperNames), 2);
  EXPECT_EQ(listed(paperNames), (std::vector<std::wstring>{L"A4", L"A3"}));
  CArray<WORD, WORD> papers;
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_PAPERS(printer, port, papers), 2);
  ASSERT_EQ(papers.GetSize(), 2);
  // Names, ids and sizes come from separate calls but in the same order, so index 1 is A3 in all
  // three: id 8, and 2970 by 4200 in tenths of a millimetre.
  EXPECT_EQ(papers[1], 8);
  CArray<POINT, POINT> sizes;
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_PAPERSIZE(printer, port, sizes), 2);
  ASSERT_EQ(sizes.GetSize(), 2);
  EXPECT_EQ(sizes[1].x, 2970);
  EXPECT_EQ(sizes[1].y, 4200);

  CStringArray binNames;
  const int bins = plotjwut::getSystemDeviceCapabilities_BINNAMES(printer, port, binNames);
  ASSERT_EQ(bins, binNames.GetSize()) << "every bin name, empty ones too";
  EXPECT_TRUE(std::find(listed(binNames).begin(), listed(binNames).end(), L"Tray with a name 24 ch") !=
              listed(binNames).end());
  CArray<WORD, WORD> binCodes;
  // Names and codes are fetched separately; equal counts are what lets one index serve both lists.
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_BINS(printer, port, binCodes), bins);

  CArray<LONG, LONG> resolutions;
  // The return value counts resolutions while the array holds two numbers for each: 600, 600, 300,
  // 150. Resolution i therefore starts at element 2 * i, and the second one is at 2 and 3.
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_ENUMRESOLUTIONS(printer, port, resolutions), 2);
  ASSERT_EQ(resolutions.GetSize(), 4) << "x and y of each";
  EXPECT_EQ(resolutions[2], 300);
  EXPECT_EQ(resolutions[3], 150);

  CStringArray ready;
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_MEDIAREADY(printer, port, ready), 2);
  EXPECT_EQ(listed(ready), (std::vector<std::wstring>{L"A4", L"A3"}));
  CStringArray typeNames;
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_MEDIATYPENAMES(printer, port, typeNames), 2);
  EXPECT_EQ(listed(typeNames), (std::vector<std::wstring>{L"Plain Paper", L"Glossy"}));
  CArray<DWORD, DWORD> types;
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_MEDIATYPES(printer, port, types), 2);

  // Starts at a value no capability here has, so the 0 for Collate is seen to be written and not
  // just left over. The same number is also the return value.
  LONG value = -5;
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_COLLATE(printer, port, value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_COLORDEVICE(printer, port, value), 1);
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_TRUETYPE(printer, port, value), 3);

  CStringArray unknown;
  // An unknown printer answers -1, which a caller can tell from 0 for an empty list.
  EXPECT_EQ(plotjwut::getSystemDeviceCapabilities_PAPERNAMES(L"Nobody", port, unknown), -1);
  EXPECT_EQ(unknown.GetSize(), 0);
}

TEST_F(DeviceLists, ABinNameOfTwentyFourCharactersComesWhole) {
  // Windows returns bin names in fields of 24 characters, and a name that fills its field has no
  // terminator. Reading has to stop at 24 by count, or it would run on into whatever follows.
  addPrinter("Zarn Office", std::string(kOfficePrinter) + "[Bins]\n15=ABCDEFGHIJKLMNOPQRSTUVWX\n");
  CStringArray binNames;
  ASSERT_EQ(plotjwut::getSystemDeviceCapabilities_BINNAMES(L"Zarn Office", L"USB001", binNames), 1);
  EXPECT_EQ(binNames[0], CString(L"ABCDEFGHIJKLMNOPQRSTUVWX"));
}

TEST_F(DeviceLists, AFileNameIsCheckedWithoutLeavingAFile) {
  const std::string here = folder("files");
  const std::wstring fresh = windows(here + "/new.plt");
  // A name for a file that does not exist yet is accepted, but asking must not create the file for
  // good.
  EXPECT_TRUE(plotjwut::isValideFilename(fresh.c_str()));
  EXPECT_FALSE(std::filesystem::exists(here + "/new.plt"));
  // An existing file is accepted too, and its content has to survive, so the check may not
  // truncate it.
  zarnWriteFile(here + "/old.plt", "kept");
  EXPECT_TRUE(plotjwut::isValideFilename(windows(here + "/old.plt").c_str()));
  EXPECT_EQ(zarnReadFile(here + "/old.plt"), "kept");
  // The folder "missing" was never created, so no file could be written there and the name is
  // refused.
  EXPECT_FALSE(plotjwut::isValideFilename(windows(here + "/missing/new.plt").c_str()));
}

TEST_F(DeviceLists, TheProfilesDefaults) {
  // Has to be asked before DefaultConfig is set below: a profile without the value gives an empty
  // name.
  EXPECT_TRUE(plotjwut::getDefaultPlotDevice().IsEmpty());
  profile().setString(L"General", L"DefaultConfig", L"trace.pc3");
  profile().setString(L"General", L"NewStyleSheet", L"mono.ctb");
  EXPECT_EQ(plotjwut::getDefaultPlotDevice(), CString(L"trace.pc3"));
  EXPECT_EQ(plotjwut::getDefaultPlotStyleSheet(), CString(L"mono.ctb"));
}

TEST_F(DeviceLists, TheCurrentProfilesNameOrTheInitialOne) {
  wchar_t name[260] = L"untouched";
  const CString key = CString(kvrxProductKey()) + L"\\Profiles";
  // Removes the key with everything below it, so that a name stored earlier cannot answer in place
  // of the fallback.
  RegDeleteTreeW(HKEY_CURRENT_USER, key);
  plotjwut::getSubConfig(name);
  EXPECT_EQ(CString(name), CString(L"初始设置配置"));

  HKEY profiles = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &profiles, nullptr),
            ERROR_SUCCESS);
  const wchar_t profile[] = L"Drafting";
  // The current profile's name is the key's unnamed default value, hence the null name. The size
  // is in bytes and includes the terminator, as REG_SZ data requires.
  RegSetValueExW(profiles, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(profile), sizeof profile);
  RegCloseKey(profiles);
  plotjwut::getSubConfig(name);
  EXPECT_EQ(CString(name), CString(L"Drafting"));
}

// ---- media through the validator and printcore's extension ----

class MediaLists : public DeviceLists {
 protected:
  void SetUp() override {
    DeviceLists::SetUp();
    configFolder = folder("plot");
    kvedSetEnv(L"PrinterConfigDir", windows(configFolder).c_str());
    // Attached to the validator's class, not to one object, so that calls made through the
    // validator inside plotjwut reach this extension. Only a pointer is passed, to a member of the
    // fixture.
    OdDbPlotSettingsValidator::desc()->addX(OdDbPlotSettingsValidatorPE::desc(), &extension);
  }
  // Detaches the extension while the fixture still exists; left attached, the class would keep a
  // pointer to an object that is destroyed after the test.
  void TearDown() override {
    OdDbPlotSettingsValidator::desc()->delX(OdDbPlotSettingsValidatorPE::desc());
    DeviceLists::TearDown();
  }

  // Its current paper is the one of this id.
  void addDriverFile(const std::string& name, const wchar_t* driver, int paperId = 9) {
    PC3File file;
    file.set_paper_size(paperId, 0, 0);
    file.set_printerType(PC3File::HdiDriver);
    file.set_driverinner(driver);
    file.set_plot_name(driver);
    file.set_port(L"LPT1:");
    // A failing ASSERT leaves only this helper, so the calling test would go on without the file.
    ASSERT_TRUE(file.exportPC3(windows(configFolder + "/" + name).c_str()));
  }

  KvPlSettingsValidatorPE extension;
  std::string configFolder;
};

TEST_F(MediaLists, TheMediaOfADeviceByCanonicalAndLocalName) {
  addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  CStringArray devices;
  plotjwut::getNameOfAllPrinter(devices);
  EXPECT_EQ(listed(devices), (std::vector<std::wstring>{L"None", L"trace.pc3"})) << "the validator's list";

  // Both lists describe the same two papers in the same order: a standard paper has one name for
  // both, while the driver's own strip is User65836 canonically and has a readable local name.
  EXPECT_EQ(listed(plotjwut::getCanonicalMediaNameList(L"trace.pc3")),
            (std::vector<std::wstring>{L"A4", L"User65836"}));
  EXPECT_EQ(listed(plotjwut::getLocalMediasNameListOfPinter(L"trace.pc3")),
            (std::vector<std::wstring>{L"A4", L"Zarn Strip 200 x 100 mm"}));
  // Goes from the local name to the canonical one, ignoring case. A name the device does not have
  // gives an empty string.
  EXPECT_EQ(plotjwut::getCanonicalMediaNameOfPinter(L"trace.pc3", L"zarn strip 200 X 100 MM"), CString(L"User65836"));
  EXPECT_TRUE(plotjwut::getCanonicalMediaNameOfPinter(L"trace.pc3", L"A0").IsEmpty());
  EXPECT_TRUE(plotjwut::getCanonicalMediaNameList(L"Nobody").empty());

  // The outputs start with values no paper has, so one that was not filled in would show.
  double width = -1, height = -1;
  CString unit = L"untouched";
  plotjwut::getMediaNameOfWidth_Height_Unit(L"trace.pc3", L"User65836", width, height, unit);
  EXPECT_EQ(width, 200);
  EXPECT_EQ(height, 100);
  EXPECT_EQ(unit, CString(L"毫米"));
  double xmin = -1, ymin = -1, xmax = -1, ymax = -1;
  plotjwut::getMediaNameOfMars(L"trace.pc3", L"A4", xmin, ymin, xmax, ymax);
  // With all four at 5, xmax and ymax are margin widths measured in from their edges, not the
  // coordinates of a far corner.
  EXPECT_EQ(std::vector<double>({xmin, ymin, xmax, ymax}), std::vector<double>({5, 5, 5, 5}));

  // Only width is reset: for an unknown device no output is written, so the unit still holds the
  // text from the call before.
  width = -1;
  plotjwut::getMediaNameOfWidth_Height_Unit(L"Nobody", L"A4", width, height, unit);
  EXPECT_EQ(width, -1) << "untouched";
  EXPECT_EQ(unit, CString(L"毫米"));
}

// Each element of units makes one paper of the driver, with 0 for inches, 1 for millimetres and 2
// for pixels.
struct UnitsCase {
  const char* name;
  std::vector<int32_t> units;
  int compatibility;
};

class PlotUnits : public MediaLists, public ::testing::WithParamInterface<UnitsCase> {};

TEST_P(PlotUnits, MillimetresCountOnePixelsTwoInchesNothing) {
  std::vector<Papersize> papers;
  int id = 300;
  for (int32_t unit : GetParam().units) {
    // The id goes into the width as well, so papers of the same unit still differ: 300 is 1300
    // wide, 301 is 1301.
    papers.push_back(paper(id, L"Sheet", 1000 + id, 2000, 0, unit));
    ++id;
  }
  // The driver's list has to be in place before the device is asked. The file's current paper,
  // 300, is the first of that list, except in the case without papers, where it names nothing.
  setDriverPapers(L"Zarn Raster 1.0", papers);
  addDriverFile("raster.pc3", L"Zarn Raster 1.0", 300);
  EXPECT_EQ(plotjwut::getPlotCompatibilityOfUnits(L"raster.pc3"), GetParam().compatibility);
}

// The result combines two flags and does not count papers: {1, 2, 2} gives 1 + 2 = 3 although two
// papers are in pixels, and inches alone leave it at 0.
INSTANTIATE_TEST_SUITE_P(Media, PlotUnits,
                         ::testing::Values(UnitsCase{"InchesAndPixels", {0, 2}, 2},
                                           UnitsCase{"MillimetresAndPixels", {1, 2, 2}, 3},
                                           UnitsCase{"InchesOnly", {0}, 0}, UnitsCase{"MillimetresOnly", {1}, 1},
                                           UnitsCase{"NoPapers", {}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// length is the buffer size reported to the function, terminator included, and may be smaller than
// the real buffer. expected is what the buffer holds afterwards.
struct ExtensionCase {
  const char* name;
  bool configured;  // PrinterConfigDir names the two folders
  const wchar_t* device;
  size_t length;
  const wchar_t* expected;
};

class DeviceExtensions : public DeviceLists, public ::testing::WithParamInterface<ExtensionCase> {};

// The configuration lies only in the second folder; the buffer starts as
// "keep", which stays whenever nothing may be written.
TEST_P(DeviceExtensions, ComeFromTheFirstFolderHoldingTheConfigurationAndNeverOverrunTheBuffer) {
  const std::string one = folder("ext-one"), two = folder("ext-two");
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverinner(L"Zarn Trace 1.0");
  config.set_driverstring(L"Zarn Trace 1.0");
  config.set_plot_name(L"Zarn Trace 1.0");
  config.set_port(L"FILE:");
  config.setDefaultExtName(L"trc");
  ASSERT_TRUE(config.exportPC3(CString((windows(two) + L"\\Trace.pc3").c_str())));
  // The first folder stays empty, so the search has to go on to the second. One path ends in a
  // backslash and the other does not, which covers both ways of joining a folder and a file name.
  if (GetParam().configured) kvedSetEnv(L"PrinterConfigDir", (windows(one) + L";" + windows(two) + L"\\").c_str());
  wchar_t buffer[256] = L"keep";
  // "trc" needs four characters with its terminator: a length of 4 takes it, while 3 leaves "keep"
  // whole and not a shortened "tr". The real buffer has 256, so the reported length is the only
  // limit being tested.
  getPlotDeviceExtension(GetParam().device, buffer, GetParam().length);
  EXPECT_STREQ(buffer, GetParam().expected);
}

// Names starting with "$:" are answered without any configuration folder. For them the length rule
// is the same: "dwfx" needs five characters, so 4 leaves the buffer alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceExtensions,
    ::testing::Values(ExtensionCase{"FoundInTheSecondFolder", true, L"Trace.pc3", 256, L"trc"},
                      ExtensionCase{"JustFits", true, L"Trace.pc3", 4, L"trc"},
                      ExtensionCase{"TooShortABuffer", true, L"Trace.pc3", 3, L"keep"},
                      ExtensionCase{"NoSuchConfiguration", true, L"Gone.pc3", 256, L"keep"},
                      ExtensionCase{"NoConfigurationFolders", false, L"Trace.pc3", 256, L"keep"},
                      // A driver named directly answers by its own kind of file.
                      ExtensionCase{"PdfDriver", false, L"$:PDF 1.0", 256, L"pdf"},
                      ExtensionCase{"JpegDriverOfItsStoredName", true, L"$:Zarn Raster JEPG.1.0", 256, L"jpg"},
                      ExtensionCase{"DwfxDriver", false, L"$:dwfx 6.0", 256, L"dwfx"},
                      ExtensionCase{"PenPlotterDriver", false, L"$:HPGL-2 1.0", 256, L"plt"},
                      ExtensionCase{"DriverExtensionTooLong", false, L"$:dwfx 6.0", 4, L"keep"}),
    [](const auto& info) { return std::string(info.param.name); });

// The spelling changes only for the driver's name, with or without the "$:" in front. A
// configuration file that happens to contain the same letters keeps its name, and null gives an
// empty string.
TEST(DeviceNames, TheJpegDriverIsShownJpegAndEveryOtherNameAsItIs) {
  EXPECT_EQ(deviceNameShown(L"$:Zarn Raster JEPG.1.0"), CString(L"$:Zarn Raster JPEG.1.0"));
  EXPECT_EQ(deviceNameShown(L"Zarn Raster JEPG.1.0"), CString(L"Zarn Raster JPEG.1.0"));
  EXPECT_EQ(deviceNameShown(L"JEPG.pc3"), CString(L"JEPG.pc3")) << "a user's own file name";
  EXPECT_EQ(deviceNameShown(L"$:pdf 1.0"), CString(L"$:pdf 1.0"));
  EXPECT_EQ(deviceNameShown(nullptr), CString());
}

}  // namespace
