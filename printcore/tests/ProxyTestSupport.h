#pragma once
// A printer proxy drawing into a device of the trace driver "Zarn Trace 1.0":
// each test plots inside one page and reads back the lines the device
// recorded for that page.
#include "PrintcoreTestSupport.h"

#include <printcore/engine/DriverLibrary.h>
#include <printcore/engine/PageGeometry.h>
#include <printcore/engine/PrinterProxy.h>

#include <plot/ZarnDeviceInterfaces.h>

#include <win32/DevMode.h>
#include <win32/Gdi.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>
#include <win32/Utf16.h>

#include <testing/DevNames.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

// A port writer that keeps what it is given.
class ProxyTraceWriter : public IPortWriter {
 public:
  bool open(const wchar_t*, const wchar_t*) override { return true; }
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override {
    bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override { return true; }
  void setProgress(IPortJobProgress*) override {}
  std::string bytes;
};

class ProxyTrace : public PrintcoreTest {
 protected:
  void SetUp() override {
    PrintcoreTest::SetUp();
    ASSERT_NE(loadZarnPlotorDriver(), nullptr);
    driverEntry<void (*)()>("ZarnPlotorDriverReset")();
    writeMinWidth("");
    liveDriverObjects = driverEntry<int (*)()>("ZarnPlotorDriverLiveObjects")();
    liveGdiObjects = zarnGdiObjectCount();
  }
  void TearDown() override {
    endPage();
    if (device) device->Release();
    if (info) info->Release();
    EXPECT_EQ(driverEntry<int (*)()>("ZarnPlotorDriverLiveObjects")(), liveDriverObjects)
        << "every driver object released";
    EXPECT_EQ(zarnGdiObjectCount(), liveGdiObjects) << "every GDI object deleted";
    driverEntry<void (*)()>("ZarnPlotorDriverReset")();
    PrintcoreTest::TearDown();
  }

  template <class Function>
  static Function driverEntry(const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(loadZarnPlotorDriver(), name));
  }
  // What trace devices answer for capability 178, 180 or 181 (-1 their own).
  static void setTraceCapability(int index, int value) {
    driverEntry<ZarnTraceSetCapabilityFunc>("ZarnTraceSetCapability")(index, value);
  }
  // "MinWidth" of the pen section of Drivers\Printer.ini; empty: no file.
  static void writeMinWidth(const std::string& value) {
    const std::string drivers = std::string(std::getenv("ZARN_APPDATA")) + "/Drivers";
    std::filesystem::create_directories(drivers);
    if (value.empty())
      std::filesystem::remove(drivers + "/Printer.ini");
    else
      zarnWriteFile(drivers + "/Printer.ini", "[Pen]\nMinWidth=" + value + "\n");
  }

  // A device of the trace driver at dpi dots per inch, inside a document
  // and a page, attached to the proxy.
  void startPage(int dpi = 600) {
    const IT_CreateClassFunc create = zarnPlotorDriverEntries().createClass;
    info = static_cast<ZarnPrintInfo_Interface*>(create(&GUID_OF_PrintInfo));
    device = static_cast<ZarnDC_Interface*>(create(&GUID_OF_ZarnDC));
    ASSERT_TRUE(info && device);
    HGLOBAL names = zarnTestDevNames(L"Zarn Trace 1.0", L"Trace plotter", L"FILE:");
    HGLOBAL settings = traceDevMode();
    auto* devmode = static_cast<DEVMODEW*>(GlobalLock(settings));
    devmode->dmPrintQuality = static_cast<short>(dpi);
    devmode->dmYResolution = static_cast<short>(dpi);
    GlobalUnlock(settings);
    ASSERT_NE(info->BindDevice(names, settings), 0);
    GlobalFree(names);
    GlobalFree(settings);
    ASSERT_NE(info->CreateDeviceHandle(), 0);
    ASSERT_EQ(device->SetDeviceHandle(info->GetDeviceHandle()), 1);
    device->Enable(1);
    DOCINFOW doc{};
    doc.cbSize = 20;
    doc.lpszDocName = L"proxy";
    ASSERT_GT(device->StartDocument(&doc, &writer), 0);
    ASSERT_EQ(device->StartPage(nullptr, nullptr), 1);
    inPage = true;
    ASSERT_TRUE(proxy.attachDC(device));
  }
  void endPage() {
    if (!inPage) return;
    inPage = false;
    device->EndPage(nullptr);
    device->EndDocument();
  }
  // The lines the device recorded between the page's start and its end.
  std::vector<std::string> pageTrace() {
    endPage();
    std::vector<std::string> lines;
    std::istringstream in(writer.bytes);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("StartPage", 0) == 0) {
        inside = true;
      } else if (line == "EndPage") {
        inside = false;
      } else if (inside) {
        lines.push_back(line);
      }
    }
    return lines;
  }
  // The recorded lines that begin with prefix.
  std::vector<std::string> linesStarting(const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : pageTrace())
      if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
  }

  // An unrotated page: the window (0, 0) to (100, 100) drawing units at
  // `scale` dots per unit, at the lower left of a printable area of 2000 x
  // 2000 dots; at scale 10 (x, y) lands on (10 x, 2000 - 10 y).
  static PlotPageGeometry squarePage(double scale = 10.0, int rotation = 0) {
    PlotPageGeometry page{};
    page.areaMaxX = page.areaMaxY = 100;
    page.rotation = rotation;
    page.printableWidth = 2000;
    page.printableHeight = 2000;
    page.areaWidth = page.areaHeight = 100 * scale;
    page.scale = scale;
    page.calibrationScaleX = page.calibrationScaleY = 1.0;
    return page;
  }

  static KvPlotTraits traitsOf(OdUInt32 colour, OdInt32 lineweight = -1) {
    KvPlotTraits traits;
    traits.color = colour;
    traits.lineweight = lineweight;
    return traits;
  }
  static OdUInt32 indexColour(int index) { return 0xC3000000u | static_cast<OdUInt32>(index); }
  static OdUInt32 trueColour(int red, int green, int blue) {
    return 0xC2000000u | static_cast<OdUInt32>(red) << 16 | static_cast<OdUInt32>(green) << 8 |
           static_cast<OdUInt32>(blue);
  }

  CZarnPrinterProxy proxy;
  ZarnPrintInfo_Interface* info = nullptr;
  ZarnDC_Interface* device = nullptr;
  ProxyTraceWriter writer;
  bool inPage = false;
  int liveDriverObjects = 0;
  int liveGdiObjects = 0;

 private:
  // A copy of the trace driver's own DEVMODE.
  static HGLOBAL traceDevMode() {
    IDriverManagement* management = nullptr;
    zarnPlotorDriverEntries().getDriverManagement(&management);
    IZarnDriver* driver = management->GetDriver(L"Zarn Trace 1.0");
    HANDLE own = driver->GetDevModeHandle();
    const size_t size = GlobalSize(own);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(copy), GlobalLock(own), size);
    GlobalUnlock(own);
    GlobalUnlock(copy);
    driver->Release();
    management->Release();
    return copy;
  }
};
