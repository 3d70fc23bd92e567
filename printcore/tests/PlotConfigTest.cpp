// The configuration manager over the devices of a spool folder and a
// plotter configuration folder, the configurations it hands out, and the
// validator extension that answers the drawing library from them.
#include "DeviceTestSupport.h"

#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfig.h>
#include <printcore/engine/PageGeometry.h>
#include <printcore/engine/PlotInfo.h>
#include <printcore/engine/SettingsValidatorPE.h>
#include <printcore/publish/PageSetups.h>

#include <host/EnvironmentValues.h>
#include <host/System.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/GeBoundBlock2d.h>
#include <drawing/GePoint2d.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

// Frees what the manager and configurations hand out as new[] texts.
std::vector<std::wstring> takeTexts(OdArray<wchar_t*>& texts) {
  // Copies each text before freeing it with delete[], then empties the array so that no freed
  // pointer stays behind in it.
  std::vector<std::wstring> taken;
  for (wchar_t* text : texts) {
    taken.emplace_back(text);
    delete[] text;
  }
  texts.clear();
  return taken;
}

class PlotConfigs : public DeviceTest {
 protected:
  // The base class goes first, since the folders made here build on its set-up. HideSystemPrinters
  // is written for each test because the profile store is reached through a shared instance and
  // one test sets it to 1.
  void SetUp() override {
    DeviceTest::SetUp();
    configFolder = folder("plot");
    kvedSetEnv(L"PrinterConfigDir", windows(configFolder).c_str());
    profile().setInt(L"General", L"HideSystemPrinters", 0);
  }

  static CJwProfileStore& profile() { return CJwSystem::instance()->profileStore(); }
  static KvPlPlotConfigManager* manager() { return kvplPlotConfigManagerPtr(); }

  // A PC3 file in the configuration folder for a driver of the library.
  std::wstring addDriverFile(const std::string& name, const wchar_t* driver, const wchar_t* port = L"LPT1:") {
    // Builds a configuration in memory, exports it and returns its full path. The manager learns
    // of the file at its next refreshList, which the tests call after this. The export is checked
    // with EXPECT because the function returns a value, which ASSERT does not allow.
    PC3File file;
    file.set_printerType(PC3File::HdiDriver);
    file.set_driverinner(driver);
    file.set_plot_name(driver);
    file.set_port(port);
    file.set_description(L"a driver");
    const std::wstring path = windows(configFolder + "/" + name);
    EXPECT_TRUE(file.exportPC3(path.c_str()));
    return path;
  }

  // A4 whose four margins all differ, the left one the larger of left and
  // right, the top one the larger of top and bottom (tenths of a millimetre).
  static Papersize unevenA4() {
    // With four different values a swapped pair of edges gives a different number in the tests
    // that use this paper.
    Papersize a4 = paper(9, L"A4", 2100, 2970);
    a4.left = 120;
    a4.right = 40;
    a4.top = 200;
    a4.bottom = 80;
    return a4;
  }

  std::unique_ptr<KvPlPlotConfig> configFor(const wchar_t* device) {
    // The configuration handed out belongs to the caller, so it goes straight into a unique_ptr.
    // The pointer starts as null, so a refused device gives an empty result. A successful call
    // also makes the device the manager's current one.
    KvPlPlotConfig* config = nullptr;
    EXPECT_EQ(manager()->setCurrentConfig(config, device), eOk) << device;
    return std::unique_ptr<KvPlPlotConfig>(config);
  }

  static std::vector<std::wstring> deviceNames() {
    // Joins name and type number into one text, so that a single comparison covers order, spelling
    // and type: 0 is a system printer, 1 a configuration file.
    OdArray<KvPlPlotConfigInfo> devices;
    EXPECT_TRUE(manager()->getDevicesList(devices));
    std::vector<std::wstring> names;
    for (const KvPlPlotConfigInfo& device : devices)
      names.push_back(std::wstring(device.deviceName().c_str()) + L" " + std::to_wstring(device.deviceType()));
    return names;
  }

  std::string configFolder;
};

TEST_F(PlotConfigs, TheListsHoldPrintersThenFilesWithTheirPaths) {
  addPrinter("Zarn Office", kOfficePrinter);
  const std::wstring trace = addDriverFile("trace.PC3", L"Zarn Trace 1.0");
  // Code 0 brings in both printers and files. Elsewhere in these tests 1 is used for devices, 2
  // for plot style tables, 4 for configuration files and 3 for printers.
  manager()->refreshList(0);
  EXPECT_EQ(deviceNames(), (std::vector<std::wstring>{L"Zarn Office 0", L"trace.PC3 1"}));
  OdArray<KvPlPlotConfigInfo> devices;
  manager()->getDevicesList(devices);
  // A printer has no file, so its name stands in for the path; a configuration file gives its full
  // path in the folder.
  EXPECT_EQ(std::wstring(devices[0].fullPath().c_str()), L"Zarn Office");
  EXPECT_EQ(std::wstring(devices[1].fullPath().c_str()), trace);

  // The setting takes effect at the next refresh of the printers. The file must stay in the list
  // although code 3 does not read the folder again.
  profile().setInt(L"General", L"HideSystemPrinters", 1);
  manager()->refreshList(3);
  EXPECT_EQ(deviceNames(), (std::vector<std::wstring>{L"trace.PC3 1"})) << "code 3 refreshes the printers alone";
}

TEST_F(PlotConfigs, AConfigurationFollowsItsDeviceAndEachCopyLivesApart) {
  addPrinter("Zarn Office", kOfficePrinter);
  manager()->refreshList(1);
  std::unique_ptr<KvPlPlotConfig> first = configFor(L"Zarn Office");
  // Asked for in another case, the device must still be found, and a second object must come back
  // instead of the first one shared.
  std::unique_ptr<KvPlPlotConfig> second = configFor(L"zarn OFFICE");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(std::wstring(second->deviceName().c_str()), L"Zarn Office") << "the device's own spelling";
  EXPECT_EQ(second->deviceType(), PC3File::SystemPrinter);
  EXPECT_EQ(second->maxDeviceDPI(), 50);
  // The first copy is destroyed before the second is used. If the two shared anything they both
  // owned, or if the manager kept the first itself, the calls after this would fail.
  first.reset();
  OdArray<wchar_t*> names;
  second->getCanonicalMediaNameList(names);
  EXPECT_EQ(takeTexts(names), (std::vector<std::wstring>{L"A3", L"A4"})) << "the printer's order reversed";
  std::unique_ptr<KvPlPlotConfig> third = configFor(L"Zarn Office");
  ASSERT_TRUE(third) << "the cache outlives the copies it gave";

  KvPlPlotConfig* current = nullptr;
  ASSERT_EQ(manager()->currentConfig(current), eOk);
  // currentConfig hands out a copy of its own as well, so this one too has to be freed by the
  // caller.
  std::unique_ptr<KvPlPlotConfig> owned(current);
  EXPECT_EQ(std::wstring(current->deviceName().c_str()), L"Zarn Office");
}

TEST_F(PlotConfigs, AnUnknownOrVanishedDeviceAnswers520AndLeavesTheOutput) {
  addPrinter("Zarn Office", kOfficePrinter);
  manager()->refreshList(1);
  // Called for its effect on the manager, which now has a current device. The configuration itself
  // is freed at once.
  configFor(L"Zarn Office");
  // An address that is compared and never followed. It shows that a refused call does not write to
  // the output, not even null.
  auto* untouched = reinterpret_cast<KvPlPlotConfig*>(0x1234);
  KvPlPlotConfig* config = untouched;
  EXPECT_EQ(manager()->setCurrentConfig(config, L"Nobody"), eInvalidPlotInfo);
  EXPECT_EQ(config, untouched);
  EXPECT_EQ(manager()->setCurrentConfig(config, L""), eInvalidPlotInfo) << "the current name before any device";
  EXPECT_EQ(manager()->setCurrentConfig(config, nullptr), eInvalidPlotInfo);
  EXPECT_EQ(config, untouched);

  // The printer vanishes from the spool folder and the refresh drops it from the lists. The
  // manager still had it as the current device, and that must not be enough to get a
  // configuration.
  std::filesystem::remove_all(spool + "/Zarn Office");
  manager()->refreshList(1);
  EXPECT_EQ(manager()->currentConfig(config), eInvalidPlotInfo) << "the current device left the lists";
  EXPECT_EQ(config, untouched);
}

TEST_F(PlotConfigs, APrinterThatCannotBeReadIsNotCached) {
  addPrinter("Zarn Office", kOfficePrinter);
  manager()->refreshList(1);
  // The folder goes after the refresh, so the name is still listed and the failure comes from
  // reading the printer, not from looking up its name.
  std::filesystem::remove_all(spool + "/Zarn Office");
  KvPlPlotConfig* config = nullptr;
  EXPECT_EQ(manager()->setCurrentConfig(config, L"Zarn Office"), eInvalidPlotInfo);
  EXPECT_EQ(config, nullptr);
  addPrinter("Zarn Office", kOfficePrinter);
  // There is no refresh between the two requests. The name is still listed, so success here shows
  // that the failed read left nothing behind that would be answered again.
  EXPECT_TRUE(configFor(L"Zarn Office")) << "asked again, the printer is read again";
}

TEST_F(PlotConfigs, ADollarNameMakesADriverConfigurationOutsideTheLists) {
  manager()->refreshList(1);
  // The text after "$:" names a driver of the library directly, with no PC3 file behind it. The
  // configuration gets the fixed name "$$:" and the port LPT1:, so the device name does not tell
  // which driver it is; get_driverinner does.
  std::unique_ptr<KvPlPlotConfig> config = configFor(L"$:Zarn Trace 1.0");
  ASSERT_TRUE(config);
  EXPECT_EQ(std::wstring(config->deviceName().c_str()), L"$$:");
  EXPECT_EQ(config->deviceType(), PC3File::HdiDriver);
  EXPECT_EQ(config->pc3File()->get_port(), CString(L"LPT1:"));
  EXPECT_EQ(config->pc3File()->get_driverinner(), CString(L"Zarn Trace 1.0"));
  EXPECT_NE(config->pc3File()->getDevmode(), nullptr) << "the driver library's DEVMODE";
}

TEST_F(PlotConfigs, PlotStyleTablesByFlags) {
  const std::string styles = folder("styles");
  // The extensions are written in mixed case and must be recognised all the same, while notes.txt
  // must not appear under any of the flags tried.
  for (const char* name : {"mono.ctb", "Named.STB", "grey.CTB", "notes.txt"}) zarnWriteFile(styles + "/" + name, "x");
  kvedSetEnv(L"PrinterStyleSheetDir", windows(styles).c_str());
  manager()->refreshList(2);
  struct Case {
    int flags;
    std::vector<std::wstring> names;
  };
  // Flag 4 picks the ctb tables, and 1 and 2 each pick the stb ones. With 7 all three are set and
  // Named.STB still comes once. Flag 8 picks nothing, yet the call answers true because the
  // manager's list itself is not empty.
  for (const Case& each : {Case{4, {L"grey.CTB", L"mono.ctb"}}, Case{1, {L"Named.STB"}}, Case{2, {L"Named.STB"}},
                           Case{7, {L"grey.CTB", L"mono.ctb", L"Named.STB"}}, Case{8, {}}}) {
    OdArray<wchar_t*> tables;
    EXPECT_TRUE(manager()->getPlotStyleTableList(tables, each.flags));
    std::vector<std::wstring> names = takeTexts(tables);
    // Both sides are sorted, so the test fixes which tables come back but not their order.
    std::sort(names.begin(), names.end());
    std::vector<std::wstring> expected = each.names;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected) << "flags " << each.flags;
  }

  // The new folder has no files, so after the refresh the manager's own list is empty. That makes
  // the answer false, unlike a flag that merely picks nothing.
  kvedSetEnv(L"PrinterStyleSheetDir", windows(folder("no-styles")).c_str());
  manager()->refreshList(2);
  OdArray<wchar_t*> tables;
  EXPECT_FALSE(manager()->getPlotStyleTableList(tables, 7)) << "an empty list";
}

// The last two fields are what isPlotToFile answers after setPlotToFile(true) and after
// setPlotToFile(false).
struct PortCase {
  const char* name;
  const char* port;
  KvPlPlotConfig::PlotToFileCapability capability;
  bool setTrueGives;
  bool setFalseGives;
};

class PlotToFile : public PlotConfigs, public ::testing::WithParamInterface<PortCase> {};

TEST_P(PlotToFile, ThePortDecidesWhetherThePlotGoesToAFile) {
  // Widens the text character by character, which is right for the plain ASCII port names used
  // here.
  const std::wstring port(GetParam().port, GetParam().port + std::strlen(GetParam().port));
  addDriverFile("trace.pc3", L"Zarn Trace 1.0", port.c_str());
  manager()->refreshList(4);
  std::unique_ptr<KvPlPlotConfig> config = configFor(L"trace.pc3");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->plotToFileCapability(), GetParam().capability);
  EXPECT_EQ(config->setPlotToFile(true), eOk);
  EXPECT_EQ(config->isPlotToFile(), GetParam().setTrueGives);
  // eOk does not mean that the wish was followed. On FILE: or an empty port the call succeeds and
  // isPlotToFile stays true; on LPT1: it turns false.
  EXPECT_EQ(config->setPlotToFile(false), eOk);
  EXPECT_EQ(config->isPlotToFile(), GetParam().setFalseGives);
  // Comes back as a pointer to const text that the test does not free, unlike the new[] texts of
  // the media and style lists.
  const wchar_t* extension = nullptr;
  ASSERT_EQ(config->getDefaultFileExtension(extension), eOk);
  EXPECT_EQ(std::wstring(extension), L".plt");
}

INSTANTIATE_TEST_SUITE_P(Ports, PlotToFile,
                         ::testing::Values(PortCase{"File", "FILE:", KvPlPlotConfig::kMustPlotToFile, true, true},
                                           PortCase{"FileInOtherCase", "file:", KvPlPlotConfig::kMustPlotToFile, true,
                                                    true},
                                           PortCase{"Empty", "", KvPlPlotConfig::kMustPlotToFile, true, true},
                                           PortCase{"Parallel", "LPT1:", KvPlPlotConfig::kPlotToFileAllowed, true,
                                                    false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotConfigs, TheStandardConfigurationIsTheListedDefaultDevice) {
  addPrinter("Zarn Office", kOfficePrinter);
  const std::wstring trace = addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  manager()->refreshList(1);
  // With 0 the manager gives null. The calls after this pass 1 and get the default device, or
  // "none_device" when the profile names one that is not listed.
  EXPECT_EQ(manager()->stdConfigName(0), nullptr);
  profile().setString(L"General", L"DefaultConfig", L"Nobody");
  EXPECT_EQ(std::wstring(manager()->stdConfigName(1)), L"none_device");
  // The answer has the spelling of the list, not that of the profile.
  profile().setString(L"General", L"DefaultConfig", L"ZARN OFFICE");
  EXPECT_EQ(std::wstring(manager()->stdConfigName(1)), L"Zarn Office");
  // The profile may hold a file's whole path. It is compared with the listed paths, and the answer
  // is the short device name.
  profile().setString(L"General", L"DefaultConfig", trace.c_str());
  EXPECT_EQ(std::wstring(manager()->stdConfigName(1)), L"trace.pc3") << "a file by its whole path";
}

TEST_F(PlotConfigs, MediaBoundsOfADriverPaperAndOfAnUnknownName) {
  // A damaged paper file's paper: sizes and margins at the ends of the int range.
  Papersize damaged = paper(8, L"A3", INT32_MAX, INT32_MAX);
  // The top and right margins are taken off the far edges, so INT32_MAX minus INT32_MIN is needed,
  // which is 2 * INT32_MAX + 1 = 4294967295 and does not fit an int. In tenths that gives
  // 429496729.5 millimetres.
  damaged.top = INT32_MIN;
  damaged.right = INT32_MIN;
  setDriverPapers(L"Zarn Trace 1.0", {unevenA4(), damaged});
  addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  addPrinter("Zarn Office", kOfficePrinter);
  manager()->refreshList(1);
  std::unique_ptr<KvPlPlotConfig> trace = configFor(L"trace.pc3");
  ASSERT_TRUE(trace);
  // The configuration gives the bare name here, while the device list's entry for such a file
  // gives the whole path.
  EXPECT_EQ(std::wstring(trace->fullPath().c_str()), L"trace.pc3");
  OdGePoint2d size;
  OdGeBoundBlock2d bounds;
  trace->getMediaBounds(L"A4", size, bounds);
  EXPECT_EQ(size, OdGePoint2d(210, 297));
  // In millimetres, across the page the area runs from 12 to 210 - 4 = 206, and upwards from 8 to
  // 297 - 20 = 277. The origin is the lower left corner, so the bottom margin sets the minimum and
  // the top margin the maximum.
  EXPECT_EQ(bounds.minPoint(), OdGePoint2d(12, 8)) << "the printable area: left and bottom margins in";
  EXPECT_EQ(bounds.maxPoint(), OdGePoint2d(206, 277)) << "right and top margins in from the far edges";

  trace->getMediaBounds(L"A3", size, bounds);
  EXPECT_EQ(bounds.maxPoint(), OdGePoint2d((2.0 * INT32_MAX + 1) / 10, (2.0 * INT32_MAX + 1) / 10))
      << "taken in doubles, not overflowing";

  // A size that no paper here has, so a call that wrote something for the unknown name would be
  // seen.
  const OdGePoint2d before(1, 2);
  size = before;
  trace->getMediaBounds(L"A0", size, bounds);
  EXPECT_EQ(size, before) << "a name the device does not know";

  std::unique_ptr<KvPlPlotConfig> office = configFor(L"Zarn Office");
  // The block puts its corners in order, so the point given second, (-2, -2), is its minimum. A
  // printer fills in the size and must leave this block as it is.
  OdGeBoundBlock2d untouched(OdGePoint2d(-1, -1), OdGePoint2d(-2, -2));
  office->getMediaBounds(L"A3", size, untouched);
  EXPECT_EQ(size, OdGePoint2d(297, 420));
  EXPECT_EQ(untouched.minPoint(), OdGePoint2d(-2, -2)) << "a printer's bounds are not set";

  // A start value that must be replaced in both cases: by a new[] text, which the caller frees,
  // when the paper is known, and by null when it is not. The unknown name is asked after the
  // delete[], so the null also overwrites the freed pointer.
  wchar_t* local = reinterpret_cast<wchar_t*>(0x1);
  office->getLocalMediaName(L"a3", local);
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(std::wstring(local), L"A3");
  delete[] local;
  office->getLocalMediaName(L"A0", local);
  EXPECT_EQ(local, nullptr);
}

TEST_F(PlotConfigs, DescriptionsAndCopiesOfOtherClasses) {
  const KvPlPlotConfigInfo info(L"Zarn Office", L"\\\\server\\Zarn Office", KvPlPlotConfigInfo::kSystemPrinter);
  EXPECT_EQ(std::wstring(info.deviceName().c_str()), L"Zarn Office");
  EXPECT_EQ(std::wstring(info.fullPath().c_str()), L"\\\\server\\Zarn Office");
  EXPECT_EQ(info.deviceType(), KvPlPlotConfigInfo::kSystemPrinter);
  EXPECT_EQ(KvPlPlotConfigInfo().deviceType(), KvPlPlotConfigInfo::kUnknownDevice);

  // copyFrom takes an object of the same class. For another class it answers eInvalidInput and
  // must leave the target unchanged, so the type copied first is checked again after the refusal.
  KvPlPlotConfigInfo copy;
  EXPECT_EQ(copy.copyFrom(&info), eOk);
  EXPECT_EQ(std::wstring(copy.fullPath().c_str()), L"\\\\server\\Zarn Office");
  KvPlPlotInfo other;
  EXPECT_EQ(copy.copyFrom(&other), eInvalidInput);
  EXPECT_EQ(copy.deviceType(), KvPlPlotConfigInfo::kSystemPrinter) << "kept";

  addPrinter("Zarn Office", kOfficePrinter);
  manager()->refreshList(1);
  std::unique_ptr<KvPlPlotConfig> config = configFor(L"Zarn Office");
  EXPECT_EQ(config->copyFrom(&info), eInvalidInput);
  // All six texts are new[] copies owned by the caller, the empty ones included, so each is freed
  // below. In the output they stand in the order driver, device name, description, port, server
  // and a sixth text.
  wchar_t *driver, *plot, *description, *port, *server, *sixth;
  config->getDescriptionFields(driver, plot, description, port, server, sixth);
  EXPECT_EQ(std::vector<std::wstring>({driver, plot, description, port, server, sixth}),
            (std::vector<std::wstring>{L"Zarn Wide Format 2", L"Zarn Office", L"Second floor", L"USB001", L"", L""}));
  for (wchar_t* text : {driver, plot, description, port, server, sixth}) delete[] text;
}

// ---- the validator extension ----

class ValidatorExtension : public PlotConfigs {
 protected:
  // A member of the fixture, so every test starts with a new extension that has not yet kept a
  // device.
  KvPlSettingsValidatorPE extension;
};

TEST_F(ValidatorExtension, TwoQuestionsAboutOneDeviceReadItOnce) {
  addPrinter("Zarn Office", kOfficePrinter);
  OdArray<OdString> devices;
  // The test does not call refreshList itself, so the printer just added shows up because the
  // extension has the manager read its devices again.
  ASSERT_EQ(extension.getDeviceList(devices), eOk);
  ASSERT_EQ(devices.size(), 1u);
  OdString media;
  ASSERT_EQ(extension.getDefaultMedia(L"Zarn Office", media), eOk);
  EXPECT_EQ(std::wstring(media.c_str()), L"A4");
  // With the printer's folder gone, a second read would fail, so the answers after this can come
  // from nothing but the device the extension kept.
  std::filesystem::remove_all(spool + "/Zarn Office");
  OdString file, driver, port, description;
  // Starts at 9 so that the 0 checked below must have been written by the call.
  OdInt16 flags = 9;
  EXPECT_EQ(extension.getPlotDeviceDescription(L"ZARN OFFICE", file, driver, port, description, flags), eOk)
      << "answered from what was read";
  EXPECT_EQ(std::wstring(driver.c_str()), L"Zarn Wide Format 2");
  EXPECT_EQ(flags, 0);
  // A failed request must not push out the device kept from before; the next line asks for that
  // device again, in another spelling.
  EXPECT_EQ(extension.getDefaultMedia(L"Nobody", media), eInvalidPlotInfo);
  EXPECT_EQ(extension.getDefaultMedia(L"zarn office", media), eOk) << "the cache keeps the previous device";
}

TEST_F(ValidatorExtension, APrintersAreasAreUnknownUntilAskedADriversComeAtOnce) {
  addPrinter("Zarn Office", kOfficePrinter);
  addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  manager()->refreshList(1);
  // Negative infinity marks a margin as not known yet. Zero would not do, since a paper can really
  // have margins of 0.
  const double unknown = -std::numeric_limits<double>::infinity();

  OdDbPlotSettingsValidatorPE::psvPaperInfoArray papers;
  ASSERT_EQ(extension.getMediaList(L"Zarn Office", papers), eOk);
  ASSERT_EQ(papers.size(), 2u);
  EXPECT_EQ(std::wstring(papers[0].canonicalName.c_str()), L"A3");
  EXPECT_EQ(papers[0].w, 297);
  EXPECT_EQ(papers[0].h, 420);
  EXPECT_EQ(papers[0].units, OdDbPlotSettings::kMillimeters);
  EXPECT_EQ(papers[0].left, unknown);
  EXPECT_EQ(papers[0].bottom, unknown);

  // The list entry still has unknown margins. getMediaMargins finds the paper by the record's
  // canonical name, reads its margins from the printer and fills them in.
  OdDbPlotSettingsValidatorPE::psvPaperInfo a4 = papers[1];
  ASSERT_EQ(extension.getMediaMargins(L"Zarn Office", a4), eOk);
  EXPECT_DOUBLE_EQ(a4.left, 4.2);
  EXPECT_DOUBLE_EQ(a4.top, 5.0);
  EXPECT_DOUBLE_EQ(a4.right, 4.3);
  EXPECT_DOUBLE_EQ(a4.bottom, 6.0);

  // A paper the printer does not have gets no margins.
  OdDbPlotSettingsValidatorPE::psvPaperInfo tabloid = a4;
  tabloid.canonicalName = L"Tabloid";
  EXPECT_EQ(extension.getMediaMargins(L"Zarn Office", tabloid), eInvalidPlotInfo);
  EXPECT_DOUBLE_EQ(tabloid.left, 4.2) << "the record stays as it was";

  papers.clear();
  ASSERT_EQ(extension.getMediaList(L"trace.pc3", papers), eOk);
  ASSERT_EQ(papers.size(), 2u);
  // User papers are named with 65536 plus the paper's number, so this is the driver's paper 300.
  // Its readable name comes separately in localeName.
  EXPECT_EQ(std::wstring(papers[1].canonicalName.c_str()), L"User65836");
  EXPECT_EQ(std::wstring(papers[1].localeName.c_str()), L"Zarn Strip 200 x 100 mm");
  // A driver's papers carry their margins already in the list, so nothing is marked unknown, and
  // getMediaMargins below must not change them.
  EXPECT_EQ(papers[1].w, 200);
  EXPECT_EQ(papers[1].left, 5);
  EXPECT_EQ(papers[1].bottom, 5);
  OdDbPlotSettingsValidatorPE::psvPaperInfo strip = papers[1];
  ASSERT_EQ(extension.getMediaMargins(L"trace.pc3", strip), eOk);
  EXPECT_EQ(strip.left, 5) << "a driver's record stays";
}

// The driver manager is bound to one device at a time: a device the
// extension kept reads its own papers after another device was bound (a
// plot's, another program's), not the other's, where its paper is missing.
TEST_F(ValidatorExtension, AKeptDeviceReadsItsOwnPapersAfterAnotherWasBound) {
  addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  addDriverFile("raster.pc3", L"Zarn Raster 1.0");
  manager()->refreshList(1);
  OdDbPlotSettingsValidatorPE::psvPaperInfoArray before;
  ASSERT_EQ(extension.getMediaList(L"trace.pc3", before), eOk);
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(std::wstring(before[1].canonicalName.c_str()), L"User65836");
  // First another driver is bound, then the same one again through the manager. After both, the
  // extension must bind its own device before it reads papers; otherwise the strip would be looked
  // up among the raster driver's.
  for (const wchar_t* other : {L"raster.pc3", L"trace.pc3"}) {
    KvPlPlotConfig* bound = nullptr;
    ASSERT_EQ(manager()->setCurrentConfig(bound, other), eOk);
    // The configuration is not needed. What counts is that creating it bound the driver manager to
    // its device.
    delete bound;
    OdDbPlotSettingsValidatorPE::psvPaperInfoArray after;
    ASSERT_EQ(extension.getMediaList(L"trace.pc3", after), eOk);
    ASSERT_EQ(after.size(), before.size());
    // Sizes and margins are compared paper by paper with the first answer, and the trace names the
    // paper and the driver bound before it.
    for (unsigned i = 0; i < after.size(); ++i) {
      SCOPED_TRACE(std::wstring(after[i].canonicalName.c_str()) + L" after " + other);
      EXPECT_EQ(after[i].w, before[i].w);
      EXPECT_EQ(after[i].h, before[i].h);
      EXPECT_EQ(after[i].left, before[i].left);
      EXPECT_EQ(after[i].top, before[i].top);
    }
  }
  EXPECT_EQ(before[1].w, 200) << "the strip, 200 x 100 mm";
  EXPECT_EQ(before[1].h, 100);
}

TEST_F(ValidatorExtension, ADriversMarginsReachThePlotRecordAndThePageUnswapped) {
  // The margins go through four stages: the extension's record, the layout's settings, the plot
  // record and the page. Since all four differ, the stage that swaps two of them is the one whose
  // check fails.
  setDriverPapers(L"Zarn Trace 1.0", {unevenA4()});
  addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  manager()->refreshList(4);
  OdDbPlotSettingsValidatorPE::psvPaperInfoArray papers;
  ASSERT_EQ(extension.getMediaList(L"trace.pc3", papers), eOk);
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(std::vector<double>({papers[0].left, papers[0].top, papers[0].right, papers[0].bottom}),
            std::vector<double>({12, 20, 4, 8}));

  // The drawing library's validator writes them into a layout's settings,
  // and the plot's record takes them from there.
  OdDbPlotSettingsValidator::desc()->addX(OdDbPlotSettingsValidatorPE::desc(), &extension);
  OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
  // Checked with EXPECT, not ASSERT, so that a failure still reaches delX below. The extension
  // belongs to the fixture and must not stay registered after the test has destroyed it.
  EXPECT_EQ(oddbHostApplicationServices()->plotSettingsValidator()->setPlotCfgName(settings.get(), L"trace.pc3", L"A4"), eOk);
  OdDbPlotSettingsValidator::desc()->delX(OdDbPlotSettingsValidatorPE::desc());
  PlotUtility::PlotLayout record;
  ASSERT_EQ(PlotUtility::copyPlotSettingObj(settings.get(), record, false), eOk);
  EXPECT_EQ(std::vector<double>({record.leftMargin, record.topMargin, record.rightMargin, record.bottomMargin}),
            std::vector<double>({12, 20, 4, 8}));

  // On a device of ten dots a millimetre whose page begins at the paper's
  // margins, the printable area begins where the page does.
  record.plotType = OdDbPlotSettings::kWindow;
  record.windowXmax = 100;
  record.windowYmax = 50;
  PageGeometryInput input;
  input.settings = &record;
  input.layout = &record;
  // 254 dots per inch are ten dots a millimetre. The page offsets of 120 and 200 dots are
  // therefore 12 and 20 mm, the paper's left and top margins.
  input.device = PageDeviceMetrics{true, 254, 254, 120, 200};
  PlotPageGeometry geometry;
  ASSERT_TRUE(computePageGeometry(input, geometry));
  EXPECT_EQ(geometry.printableLeft, 0);
  EXPECT_EQ(geometry.printableTop, 0);
  // In dots, the width is 2100 - 120 - 40 = 1940 and the height 2970 - 200 - 80 = 2690. Left and
  // top are 0 because the margins and the device's offsets cancel out.
  EXPECT_EQ(geometry.printableWidth, 1940);
  EXPECT_EQ(geometry.printableHeight, 2690);
}

TEST_F(ValidatorExtension, APaperInInchesComesDividedBy25_4) {
  // Even an inch paper is stored in tenths of a millimetre, so the sizes are divided by 254: 2159
  // gives 8.5, 2794 gives 11 and the margin of 127 gives 0.5 inch.
  setDriverPapers(L"Zarn Trace 1.0", {paper(1, L"Letter", 2159, 2794, 127, 0)});
  addDriverFile("trace.pc3", L"Zarn Trace 1.0");
  manager()->refreshList(4);
  OdDbPlotSettingsValidatorPE::psvPaperInfoArray papers;
  ASSERT_EQ(extension.getMediaList(L"trace.pc3", papers), eOk);
  ASSERT_EQ(papers.size(), 1u);
  EXPECT_EQ(papers[0].units, OdDbPlotSettings::kInches);
  EXPECT_DOUBLE_EQ(papers[0].w, 8.5);
  EXPECT_DOUBLE_EQ(papers[0].h, 11.0);
  EXPECT_DOUBLE_EQ(papers[0].left, 0.5);
  OdDbPlotSettingsValidatorPE::psvPaperInfo letter = papers[0];
  // For a driver's inch paper getMediaMargins converts the numbers it finds in the record and does
  // not fetch the paper's own. 25.4 becomes 1.0, while the driver's margin would have given 0.5.
  letter.left = letter.top = letter.right = letter.bottom = 25.4;
  ASSERT_EQ(extension.getMediaMargins(L"trace.pc3", letter), eOk);
  EXPECT_DOUBLE_EQ(letter.left, 1.0);
  EXPECT_DOUBLE_EQ(letter.bottom, 1.0);
}

TEST_F(ValidatorExtension, TheNoneDeviceIsDescribedByItsFourTexts) {
  OdString file, driver, port, description;
  // Starts at 5, so the 0 expected at the end must have been written by the call. The name "none"
  // is answered with fixed texts, and no printer or file is set up for it.
  OdInt16 flags = 5;
  ASSERT_EQ(extension.getPlotDeviceDescription(L"none", file, driver, port, description, flags), eOk);
  EXPECT_EQ(std::vector<std::wstring>({file.c_str(), driver.c_str(), port.c_str(), description.c_str()}),
            (std::vector<std::wstring>{L"无", L"无", L"不可用", L"在选择新的绘图仪配置名称之前,不能打印该布局。"}));
  EXPECT_EQ(flags, 0);
}

TEST_F(ValidatorExtension, StyleSheetsByBareNameAndTheDefaults) {
  const std::string styles = folder("styles");
  for (const char* name : {"mono.ctb", "Named.stb"}) zarnWriteFile(styles + "/" + name, "x");
  kvedSetEnv(L"PrinterStyleSheetDir", windows(styles).c_str());
  OdArray<OdString> sheets;
  // The style folder was changed just before and the test refreshes nothing, so the extension must
  // have the list read again by itself.
  ASSERT_EQ(extension.getPlotStyleSheetList(sheets), eOk);
  std::vector<std::wstring> names;
  for (const OdString& sheet : sheets) names.emplace_back(sheet.c_str());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::wstring>{L"Named.stb", L"mono.ctb"}));

  kvedSetEnv(L"PrinterStyleSheetDir", windows(folder("empty")).c_str());
  sheets.clear();
  // A folder without tables is answered with an error, not with eOk and an empty list.
  EXPECT_EQ(extension.getPlotStyleSheetList(sheets), eInvalidPlotInfo);

  // The style folder is the empty one by now, and mono.ctb is still returned: the default style
  // sheet comes from the profile and is not looked up among the files.
  profile().setString(L"General", L"NewStyleSheet", L"mono.ctb");
  OdString sheet;
  ASSERT_EQ(extension.getDefaultStyleSheet(sheet), eOk);
  EXPECT_EQ(std::wstring(sheet.c_str()), L"mono.ctb");
  addPrinter("Zarn Office", kOfficePrinter);
  // The default device, unlike the default style sheet, is meant to be a listed one, so the
  // printer is added and the lists are read before the profile names it.
  manager()->refreshList(1);
  profile().setString(L"General", L"DefaultConfig", L"Zarn Office");
  OdString device;
  ASSERT_EQ(extension.getDefaultDevice(device), eOk);
  EXPECT_EQ(std::wstring(device.c_str()), L"Zarn Office");
}

}  // namespace
