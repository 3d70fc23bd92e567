// The plotter configuration object bound to devices: loaded from a PC3
// file or a Windows printer, its DEVMODE and names handles, the driver
// library's DEVMODE, and the binding of the driver manager.
#include "DeviceTestSupport.h"
#include "PlotFileTestSupport.h"

#include <printcore/devices/PC3File.h>
#include <printcore/publish/PlotUtility.h>

#include <win32/Utf16.h>

namespace {

// Fills plotter configurations from printers the tests add, driver names and PC3 files, then
// checks what the configuration, its DEVMODE and its names handle hold. Filling comes first and
// binding second: initPC3 or initHdiDriverInfo gets the DEVMODE, and initDriverMrg then binds the
// driver manager, a single instance reached through getInstancePtr. The second argument of initPC3
// tells a file path (true) from a printer name (false).
class PC3Device : public DeviceTest {
 protected:
  std::wstring pc3Path(const std::string& name) { return windows(folder("pc3") + "/" + name); }
};

TEST_F(PC3Device, APrinterGivesItsDriverPortCommentAndDevmode) {
  addPrinter("Zarn Office", kOfficePrinter);
  PC3File config;
  // A paper sheet from earlier use is put in first, so that the empty sheet expected below proves
  // initPC3 cleared it.
  config.set_pmpsheet(L"left over");
  ASSERT_TRUE(config.initPC3(L"Zarn Office", false));
  EXPECT_EQ(config.get_printerType(), PC3File::SystemPrinter);
  EXPECT_EQ(config.get_driverstring(), CString(L"Zarn Wide Format 2"));
  EXPECT_EQ(config.get_port(), CString(L"USB001"));
  EXPECT_EQ(config.get_description(), CString(L"Second floor"));
  EXPECT_EQ(config.getDefaultExtName(), CString(L"plt"));
  EXPECT_EQ(config.get_plot_name(), CString(L"Zarn Office"));
  EXPECT_EQ(config.get_pc3_filename(), CString(L"Zarn Office"));
  EXPECT_EQ(config.get_paper_size(), 9);
  EXPECT_EQ(config.get_quality(), 600);
  EXPECT_EQ(config.get_yresolution(), 600);
  EXPECT_EQ(config.get_scale(), 100);
  EXPECT_EQ(config.get_color(), 2);
  EXPECT_EQ(config.get_globaldpi(), 50);
  EXPECT_EQ(config.get_overwrite(), 0);
  EXPECT_TRUE(config.get_pmpsheet().IsEmpty()) << "the user-defined paper data go";
  ASSERT_NE(config.getDevmode(), nullptr);
  EXPECT_EQ(config.getDevmode()->dmDriverExtra, 16);
  // Filling from a printer is not enough for initPC3Sucess: it turns true after initDriverMrg has
  // run, so code that tests it between the two calls gets false.
  EXPECT_FALSE(config.initPC3Sucess()) << "not bound yet";
  ASSERT_TRUE(config.initDriverMrg());
  EXPECT_TRUE(config.initPC3Sucess());
  EXPECT_FALSE(config.isPixelPaperDevice());
}

TEST_F(PC3Device, APrinterThatCannotBeOpenedChangesNothing) {
  PC3File config;
  // The description is the witness: a printer that cannot be opened must fail both entry points
  // and leave this text alone.
  config.set_description(L"kept");
  EXPECT_FALSE(config.initPC3(L"Nobody", false));
  EXPECT_FALSE(config.initysPlotInfo(L"Nobody"));
  EXPECT_EQ(config.get_description(), CString(L"kept"));
  EXPECT_TRUE(config.get_plot_name().IsEmpty());
  EXPECT_EQ(config.getDevmode(), nullptr);
}

TEST_F(PC3Device, ADefaultPrinterFileFollowsTheDefaultPrinter) {
  PC3File saved;
  saved.set_printerType(PC3File::DefaultSystemPrinter);
  // These three differ from the printer's 50, 6 and 6 expected further down, so a value left over
  // from the file would show.
  saved.set_globaldpi(300);
  saved.set_oledpi(200);
  saved.set_rasterandrenderdpi(100);
  saved.set_description(L"whatever is the default");
  ASSERT_TRUE(saved.exportPC3(pc3Path("default.pc3").c_str()));

  // No printer exists yet, so the file loads but its device cannot be found. The call answers
  // false without undoing the read, and the caller is left with the file's values.
  PC3File none;
  EXPECT_FALSE(none.initPC3(pc3Path("default.pc3").c_str(), true)) << "no default printer";
  EXPECT_EQ(none.get_globaldpi(), 300) << "the file's values stay";

  // Two printers, of which the second is the one expected as default, so taking the first one
  // found would fail the test.
  addPrinter("Plain", "[Papers]\n9=A4,2100,2970\n");
  addPrinter("Zarn Office", kOfficePrinter);
  PC3File config;
  ASSERT_TRUE(config.initPC3(pc3Path("default.pc3").c_str(), true));
  EXPECT_EQ(config.get_plot_name(), CString(L"Zarn Office"));
  EXPECT_EQ(config.get_pc3_filename(), CString(L"default.pc3")) << "the file keeps its name";
  EXPECT_TRUE(config.get_pc3_path().IsEmpty());
  EXPECT_EQ(config.get_rasterandrenderdpi(), 6);
  EXPECT_EQ(config.get_oledpi(), 6);
  EXPECT_EQ(config.get_globaldpi(), 50);
  EXPECT_EQ(config.get_driverstring(), CString(L"Zarn Wide Format 2"));
  EXPECT_EQ(config.getPC3FileVersion(), PC3File::PC3FileVersionNone);

  bool isDefault = false;
  EXPECT_TRUE(PlotUtility::isValidPC3File(pc3Path("default.pc3").c_str(), true, &isDefault));
  EXPECT_TRUE(isDefault);
  EXPECT_TRUE(PlotUtility::isValidPC3File(L"Plain", false, nullptr));
  EXPECT_FALSE(PlotUtility::isValidPC3File(L"Nobody", false, &isDefault));
  EXPECT_FALSE(PlotUtility::isValidPC3File(pc3Path("missing.pc3").c_str(), true, nullptr));
}

TEST_F(PC3Device, TheDevmodeHandleIsFetchedByPrinterTypeAndBelongsToTheCaller) {
  addPrinter("Zarn Office", kOfficePrinter);
  // Counted before a handle is handed out and compared after the inner scope has destroyed the
  // configurations, so a block kept by either side shows up as a leak.
  const size_t live = zarnGlobalLiveBlocks();
  {
    PC3File driver;
    driver.set_printerType(PC3File::HdiDriver);
    driver.set_driverinner(L"Zarn Trace 1.0");
    driver.set_plot_name(L"trace.pc3");
    driver.set_port(L"LPT1:");
    void* handle = driver.get_DevmodeHandle();
    ASSERT_NE(handle, nullptr);
    // 220 bytes of DEVMODEW and 32 driver bytes make 252. The printer further down has 16 driver
    // bytes and so gives 236.
    EXPECT_EQ(GlobalSize(handle), 252u) << "the driver library's block";
    const auto* devmode = static_cast<const DEVMODEW*>(GlobalLock(handle));
    EXPECT_EQ(zarnFromUtf16(devmode->dmDeviceName), L"Zarn Trace 1.0");
    GlobalUnlock(handle);
    // No paper was set on this configuration, so the 9 shows that fetching the handle also fills
    // in its fields.
    EXPECT_EQ(driver.get_paper_size(), 9);
    void* names = driver.get_DevNamesHandle();
    const auto* block = static_cast<const BYTE*>(GlobalLock(names));
    // A names block opens with four 16-bit words, 8 bytes, and the driver name follows them.
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(block + 8)), u"Zarn Trace 1.0") << "the inner name";
    GlobalUnlock(names);
    EXPECT_EQ(GlobalFree(handle), nullptr);
    EXPECT_EQ(GlobalFree(names), nullptr);

    PC3File printer;
    printer.set_printerType(PC3File::SystemPrinter);
    printer.set_plot_name(L"Zarn Office");
    printer.set_driverstring(L"Zarn Wide Format 2");
    handle = printer.get_DevmodeHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(GlobalSize(handle), 236u) << "the printer's block";
    EXPECT_EQ(printer.get_port(), CString(L"USB001")) << "read from the printer";
    names = printer.get_DevNamesHandle();
    block = static_cast<const BYTE*>(GlobalLock(names));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(block + 8)), u"Zarn Wide Format 2");
    GlobalUnlock(names);
    GlobalFree(handle);
    GlobalFree(names);

    PC3File nothing;
    nothing.set_printerType(PC3File::SystemPrinter);
    nothing.set_plot_name(L"Nobody");
    EXPECT_EQ(nothing.get_DevmodeHandle(), nullptr);
    PC3File unknown;
    unknown.set_printerType(PC3File::HdiDriver);
    unknown.set_driverinner(L"No such driver");
    EXPECT_EQ(unknown.get_DevmodeHandle(), nullptr);
  }
  EXPECT_EQ(zarnGlobalLiveBlocks(), live) << "every handle handed out was freed";
}

TEST_F(PC3Device, MarkedDriverDataTooShortAsksTheDriverLibrary) {
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverinner(L"zarn trace 1.0");
  // 438 digits stand for 219 bytes, one short of a DEVMODE's fixed 220, so the text is passed
  // over. The driver library is then asked by the inner name, which it matches without regard to
  // case.
  config.set_driverdata((L"ZARN HDI PC3" + std::wstring(438, L'0')).c_str());
  ASSERT_NE(config.getDevmode(), nullptr);
  EXPECT_EQ(config.getDevmode()->dmDriverExtra, 32);
  EXPECT_EQ(config.getDevmode()->dmPaperSize, 9);
  EXPECT_EQ(zarnFromUtf16(config.getDevmode()->dmDeviceName), L"Zarn Trace 1.0");
}

TEST_F(PC3Device, TheDriverLibrarysNamesOfADriver) {
  PC3File config;
  EXPECT_EQ(config.getDriverHdiFileName(L"Zarn Trace 1.0"), PlotUtility::GetAppPath() + L"ZarnTrace.hdi");
  EXPECT_EQ(config.getDriverHdiVersion(L"pdf 1.0"), CString(L"1.0.0.1"));
  EXPECT_TRUE(config.getDriverHdiFileName(L"No such driver").IsEmpty());
  EXPECT_TRUE(config.getDriverHdiVersion(nullptr).IsEmpty());
}

TEST_F(PC3Device, ADriverBindsTheManagerAsADriver) {
  PC3File config;
  config.set_printerType(PC3File::HdiDriver);
  config.set_driverinner(L"Zarn Raster 1.0");
  config.set_plot_name(L"raster.pc3");
  ASSERT_TRUE(config.initHdiDriverInfo());
  EXPECT_EQ(config.getDevmode()->dmPrintQuality, 96);
  ASSERT_TRUE(config.initDriverMrg());
  EXPECT_TRUE(config.isPixelPaperDevice());
  CKvDriverManager* manager = CKvDriverManager::getInstancePtr();
  EXPECT_TRUE(manager->getPlotType());
  EXPECT_EQ(manager->getPlotDriveName(), CString(L"Zarn Raster 1.0"));
  EXPECT_EQ(manager->get_CustomPapers().size(), 3u);
  // The manager is still bound to the raster driver, yet a configuration that was not bound itself
  // answers false.
  PC3File unbound;
  EXPECT_FALSE(unbound.isPixelPaperDevice());
}

}  // namespace
