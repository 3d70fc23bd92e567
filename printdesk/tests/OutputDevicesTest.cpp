// The output device list: printers and configurations, and the media cache.
#include "PrintdeskTestSupport.h"

#include <win32/Spooler.h>

#include <cstdlib>
#include <fstream>

namespace {

// Printers are made as folders under the spool root and configurations come from the configuration
// folder; the shared device list is then refreshed and its records compared. The list is rebuilt
// only by a refresh, so whatever a case adds or sets has to be in place before that call. The
// media cases work on the same list: the cache is keyed by the address of a device record, and a
// read counter tells whether the papers came from the cache or from the device.
class OutputDevices : public PrintdeskTest {
 protected:
  // A spooler printer: a folder of the spool root.
  static void addPrinter(const std::string& name) {
    const char* root = std::getenv("ZARN_SPOOL");
    ASSERT_NE(root, nullptr);
    const std::filesystem::path folder = std::filesystem::path(root) / name;
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(zarnWriteFile((folder / "printer.ini").string(), "[Printer]\nPort=LPT1:\n"));
  }
  static std::vector<std::wstring> names() {
    std::vector<std::wstring> found;
    for (const OutputDevice* device : outputDeviceList().devices) found.emplace_back(device->name);
    return found;
  }
  // The first match wins. Printers precede configurations in the list, so a name both share gives
  // the printer; an unknown name gives null.
  const OutputDevice* deviceNamed(const std::wstring& name) {
    for (const OutputDevice* device : outputDeviceList().devices)
      if (name == device->name) return device;
    return nullptr;
  }
};

TEST_F(OutputDevices, PrintersComeFirstThenTheConfigurationsOfTheFolder) {
  addPrinter("Zarn Office");
  refreshOutputDeviceList(outputDeviceList());
  const std::vector<std::wstring> expected = {L"Zarn Office", L"Raster.pc3", L"Trace.pc3"};
  EXPECT_EQ(names(), expected);
  const OutputDevice* trace = deviceNamed(L"Trace.pc3");
  ASSERT_NE(trace, nullptr);
  EXPECT_EQ(trace->isSystemPrinter, 0);
  // A configuration's full path is that of its file, while a printer, having no file, repeats its
  // own name there.
  EXPECT_EQ(std::wstring(trace->fullPath), windowsPath(configFolder / "Trace.pc3"));
  const OutputDevice* office = deviceNamed(L"Zarn Office");
  ASSERT_NE(office, nullptr);
  EXPECT_EQ(office->isSystemPrinter, 1);
  EXPECT_EQ(std::wstring(office->fullPath), L"Zarn Office");
}

TEST_F(OutputDevices, HiddenSystemPrintersLeaveOnlyConfigurations) {
  addPrinter("Zarn Office");
  CJwSystem::instance()->profileStore().setInt(L"General", L"HideSystemPrinters", 1);
  refreshOutputDeviceList(outputDeviceList());
  const std::vector<std::wstring> expected = {L"Raster.pc3", L"Trace.pc3"};
  EXPECT_EQ(names(), expected);
}

TEST_F(OutputDevices, APrinterAndAConfigurationOfOneNameAreTwoDevices) {
  addPrinter("Trace.pc3");
  refreshOutputDeviceList(outputDeviceList());
  // Raster.pc3 lies between the two, so the printer is device 0 and the configuration of the same
  // name device 2.
  const std::vector<std::wstring> expected = {L"Trace.pc3", L"Raster.pc3", L"Trace.pc3"};
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(outputDeviceList().devices[0]->isSystemPrinter, 1);
  EXPECT_EQ(outputDeviceList().devices[2]->isSystemPrinter, 0);
}

TEST_F(OutputDevices, APathTooLongForTheRecordIsLeftOut) {
  // Each step adds a separator and 40 characters until the folder has at least 250. The separator
  // and Deep.pc3 add 9 more, so the file's path has at least 259.
  std::filesystem::path deep = std::filesystem::path(zarnTestTempDir()) / "deep";
  while (windowsPath(deep).size() < 250) deep /= std::string(40, 'd');
  std::filesystem::create_directories(deep);
  // A copy of a configuration that is listed from its usual folder, so only the length of the path
  // can keep this one out.
  std::filesystem::copy_file(configFolder / "Trace.pc3", deep / "Deep.pc3");
  kvedSetEnv(L"PrinterConfigDir", (windowsPath(configFolder) + L";" + windowsPath(deep)).c_str());
  refreshOutputDeviceList(outputDeviceList());
  const std::vector<std::wstring> expected = {L"Raster.pc3", L"Trace.pc3"};
  EXPECT_EQ(names(), expected) << "its path has more than 255 characters";
}

TEST_F(OutputDevices, MediaAreReadOnceUnlessRefreshedAndAForeignDeviceHasNone) {
  refreshOutputDeviceList(outputDeviceList());
  const OutputDevice* trace = deviceNamed(L"Trace.pc3");
  ASSERT_NE(trace, nullptr);
  PC3File config;
  ASSERT_TRUE(config.initPC3(trace->fullPath, true));
  ASSERT_TRUE(config.initDriverMrg());
  // The counter may already stand above zero, so the checks below use differences.
  const int readsBefore = outputDeviceMediaReads();
  OdArray<PlotPaperInfor*> first, second, third;
  cacheDeviceMediaList(outputDeviceList(), config, trace, first, false);
  cacheDeviceMediaList(outputDeviceList(), config, trace, second, false);
  EXPECT_EQ(outputDeviceMediaReads(), readsBefore + 1);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(first.length(), second.length());
  EXPECT_EQ(first[0], second[0]) << "the same cached entries";
  // The last argument forces a new read even though the cache holds this device.
  cacheDeviceMediaList(outputDeviceList(), config, trace, third, true);
  EXPECT_EQ(outputDeviceMediaReads(), readsBefore + 2);
  EXPECT_EQ(third.length(), first.length());

  // An empty record that is not in the list. It gets no papers, leaves no entry in the cache and
  // causes no read, so the counter stays at two above the start.
  OutputDevice stranger{};
  OdArray<PlotPaperInfor*> none;
  cacheDeviceMediaList(outputDeviceList(), config, &stranger, none, false);
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(outputDeviceList().mediaCache.count(&stranger), 0u);
  EXPECT_EQ(outputDeviceMediaReads(), readsBefore + 2);
}

TEST_F(OutputDevices, AnEmptyMediaListIsNotCachedAndLeavesTheArray) {
  refreshOutputDeviceList(outputDeviceList());
  const OutputDevice* trace = deviceNamed(L"Trace.pc3");
  ASSERT_NE(trace, nullptr);
  PC3File unbound;  // bound to no device: no papers
  OdArray<PlotPaperInfor*> out;
  // Put into the array beforehand to show that an empty result neither clears it nor adds to it.
  PlotPaperInfor kept;
  out.append(&kept);
  cacheDeviceMediaList(outputDeviceList(), unbound, trace, out, false);
  EXPECT_EQ(out.length(), 1u);
  EXPECT_EQ(outputDeviceList().mediaCache.count(trace), 0u);
}

TEST_F(OutputDevices, TheShippedConfigurationsPlotToFilesThroughTheirDrivers) {
  struct Shipped {
    const char* file;
    const wchar_t* driver;
    const wchar_t* extension;
    bool driverSettings;  // the pen plotters carry their driver's settings block
  };
  for (const Shipped& shipped :
       {Shipped{"PDF.pc3", L"pdf 1.0", L"pdf", false}, Shipped{"DWF.pc3", L"dwf 6.0", L"dwf", false},
        Shipped{"DWFx.pc3", L"dwfx 6.0", L"dwfx", false}, Shipped{"PNG.pc3", L"Zarn Raster PNG.1.0", L"png", false},
        Shipped{"HPGL.pc3", L"HPGL 1.0", L"plt", true}, Shipped{"HPGL2.pc3", L"HPGL-2 1.0", L"plt", true}}) {
    PC3File config;
    const std::filesystem::path path = std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / shipped.file;
    ASSERT_TRUE(config.importPC3(CString(windowsPath(path).c_str()))) << shipped.file;
    EXPECT_EQ(config.get_printerType(), PC3File::HdiDriver);
    EXPECT_EQ(config.get_driverinner(), shipped.driver);
    EXPECT_TRUE(config.isFilePort());
    EXPECT_EQ(config.getDefaultExtName(), shipped.extension);
    const std::string file = shipped.file;
    // PDF and the two pen plotters are held to A4 here, which is DEVMODE paper number 9; the other
    // three files are left out of this check.
    if (file != "PNG.pc3" && file != "DWF.pc3" && file != "DWFx.pc3") {
      EXPECT_EQ(config.get_paper_size(), 9) << "A4 is the current paper";
    }
    if (!shipped.driverSettings) {
      // These files carry no DEVMODE, so the loop moves on before the checks below, which read
      // through the pointer.
      EXPECT_EQ(config.getDevmode(), nullptr) << "the driver's own DEVMODE is taken at binding";
      continue;
    }
    ASSERT_NE(config.getDevmode(), nullptr) << file;
    EXPECT_EQ(config.getDevmode()->dmPaperSize, 9) << "on A4";
    EXPECT_GT(config.getDevmode()->dmDriverExtra, 0) << "with the driver's own part";
  }
}

}  // namespace
