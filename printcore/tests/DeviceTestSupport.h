#pragma once
// Devices for printcore's tests: printers in a spool folder of the test's
// own, the "HPDriver.ini" of the application data folder, and the driver
// library's drivers, put back as they were built around every test.
#include "PrintcoreTestSupport.h"

#include <printcore/devices/DriverManager.h>
#include <printcore/devices/PaperRecords.h>
#include <printcore/engine/DriverLibrary.h>

#include <win32/GlobalMemory.h>
#include <win32/Module.h>

#include <cstdlib>
#include <string>
#include <vector>

// A printer with papers A4 and A3 (in that order) whose extents let both
// turn, on a driver that "HPDriver.ini" can list.
inline const char kOfficePrinter[] =
    "[Printer]\nPort=USB001\nDriver=Zarn Wide Format 2\nComment=Second floor\nDefault=1\n"
    "[Papers]\n9=A4,2100,2970\n8=A3,2970,4200\n"
    "[Device]\nResolution=600\nMargins=42,50,43,60\nMinExtent=1000,1000\nMaxExtent=4200,4200\n";

class DeviceTest : public PrintcoreTest {
 protected:
  void SetUp() override {
    PrintcoreTest::SetUp();
    spool = folder("spool");
    setenv("ZARN_SPOOL", spool.c_str(), 1);
    ASSERT_NE(loadZarnPlotorDriver(), nullptr);
    resetDrivers();
    writeHpDrivers("[General]\nDriverCount=0\n");
  }
  void TearDown() override {
    resetDrivers();
    setenv("ZARN_SPOOL", (zarnTestTempDir() + "/spool").c_str(), 1);
    PrintcoreTest::TearDown();
  }

  void addPrinter(const std::string& name, const std::string& ini) const {
    std::filesystem::create_directories(spool + "/" + name);
    zarnWriteFile(spool + "/" + name + "/printer.ini", ini);
  }

  // "HPDriver.ini" with this text, read again by the driver manager.
  static void writeHpDrivers(const std::string& ini) {
    const std::string drivers = std::string(std::getenv("ZARN_APPDATA")) + "/Drivers";
    std::filesystem::create_directories(drivers);
    zarnWriteFile(drivers + "/HPDriver.ini", ini);
    CKvDriverManager::getInstancePtr()->readHPDriverFile();
  }

  template <class Function>
  static Function driverEntry(const char* name) {
    return reinterpret_cast<Function>(GetProcAddress(loadZarnPlotorDriver(), name));
  }
  static void resetDrivers() { driverEntry<void (*)()>("ZarnPlotorDriverReset")(); }
  // The driver reports these papers from now on.
  static void setDriverPapers(const wchar_t* driver, const std::vector<Papersize>& papers) {
    std::vector<BYTE> records(papers.size() * kDriverPaperRecordSize);
    for (size_t i = 0; i < papers.size(); ++i) encodeDriverPaper(papers[i], records.data() + i * kDriverPaperRecordSize);
    ASSERT_TRUE(driverEntry<BOOL (*)(const wchar_t*, const BYTE*, int)>("ZarnPlotorDriverSetPapers")(
        driver, records.data(), static_cast<int>(papers.size())));
  }

  static Papersize paper(int32_t id, const wchar_t* name, int32_t width, int32_t height, int32_t margin = 0,
                         int32_t unit = 1) {
    Papersize made;
    made.id = id;
    setPaperName(made.name, name);
    made.width = width;
    made.height = height;
    made.top = made.bottom = made.left = made.right = margin;
    made.unit = made.paperUnit = unit;
    return made;
  }

  // The manager's device: a Windows printer or a driver of the library.
  static CKvDriverManager* bindPrinter(const wchar_t* printer, const wchar_t* driver, const DEVMODEW* devmode = nullptr) {
    CKvDriverManager* manager = CKvDriverManager::getInstancePtr();
    manager->setPlotName(printer);
    manager->setPlotPort(L"USB001");
    manager->setSysDriverName(driver);
    manager->setPlotDriveName(L"");
    manager->setPlotType(false);
    manager->init(devmode);
    return manager;
  }
  static CKvDriverManager* bindDriver(const wchar_t* driver) {
    CKvDriverManager* manager = CKvDriverManager::getInstancePtr();
    manager->setPlotName(driver);
    manager->setPlotPort(L"LPT1:");
    manager->setPlotDriveName(driver);
    manager->setPlotType(true);
    manager->init(nullptr);
    return manager;
  }

  // The ids and names of a list of papers.
  static std::vector<std::pair<int, std::wstring>> idsAndNames(const OdArray<Papersize>& papers) {
    std::vector<std::pair<int, std::wstring>> list;
    for (const Papersize& each : papers) list.emplace_back(each.id, each.name);
    return list;
  }

  std::string spool;
};
