// The DEVMODE a configuration of another format builds: from the driver
// library's driver or from the Windows printer, with the record's paper,
// orientation rule, overrides and driver-private bytes, never written past
// the block.
#include "DeviceTestSupport.h"

#include <printcore/devices/PlotCfg.h>

#include <win32/Utf16.h>

#include <cstring>
#include <cwchar>

namespace {

class PlotCfgBuild : public DeviceTest {
 protected:
  // Reads the built DEVMODE with its size.
  static std::vector<BYTE> built(const PlotCfg& record) {
    // Copies the whole global block, with the length that GlobalSize reports, so the tests can
    // check the block's real size as well as its content. The copy stays valid when the record
    // builds again. A record without a block gives an empty vector.
    if (!record.devmode) return {};
    const auto* block = static_cast<const BYTE*>(GlobalLock(record.devmode));
    std::vector<BYTE> bytes(block, block + GlobalSize(record.devmode));
    GlobalUnlock(record.devmode);
    return bytes;
  }
  static const DEVMODEW& devmodeOf(const std::vector<BYTE>& bytes) {
    // The reference points into the vector, so it holds just as long as that vector lives and is
    // not assigned anew.
    return *reinterpret_cast<const DEVMODEW*>(bytes.data());
  }
};

TEST_F(PlotCfgBuild, ADriversDevmodeWithTheRecordsPaperAndOverrides) {
  // Counted before the inner scope opens. The record is destroyed at the scope's end, so an equal
  // count afterwards shows that the blocks of both builds were released.
  const size_t live = zarnGlobalLiveBlocks();
  {
    PlotCfg record;
    record.driverDescription = L"Zarn pens | Zarn Trace 1.0";
    record.printQuality = 300;
    record.BuildData();
    const std::vector<BYTE> bytes = built(record);
    // 220 bytes of public DEVMODEW followed by 32 bytes of the driver's own, which is why the
    // private bytes are read from index 220 on.
    ASSERT_EQ(bytes.size(), 252u);
    const DEVMODEW& devmode = devmodeOf(bytes);
    EXPECT_EQ(zarnFromUtf16(devmode.dmDeviceName), L"Zarn Trace 1.0");
    EXPECT_EQ(record.paperSize, 9) << "an unset paper takes the driver's";
    EXPECT_EQ(devmode.dmOrientation, 1) << "the record's orientation";
    EXPECT_EQ(devmode.dmPrintQuality, 300);
    EXPECT_EQ(devmode.dmScale, 0) << "an unset override leaves the driver's value";
    EXPECT_EQ(bytes[220], 'Z') << "the driver's own bytes: the text is not 64 digits";

    record.BuildData();
    EXPECT_EQ(built(record).size(), 252u) << "a second build replaces the first";
  }
  EXPECT_EQ(zarnGlobalLiveBlocks(), live);
}

TEST_F(PlotCfgBuild, AUserSizeTheOrientationRuleAndThePrivateBytes) {
  PlotCfg record;
  record.driverDescription = L"| pdf 1.0";
  // Paper number 0 makes the record's own length and width count, instead of a paper from the
  // driver's list.
  record.paperSize = 0;
  record.paperLength = 5000;
  record.paperWidth = 3000;
  record.optionFlags = 1;
  record.rotation = 90;
  record.orientation = 1;
  std::wstring digits;
  // 32 pairs make 64 digits, exactly the driver's 32 private bytes. They fill indexes 220 to 251,
  // and the test looks at both ends.
  for (int i = 0; i < 32; ++i) digits += L"3a";
  record.driverPrivateData = digits.c_str();
  record.BuildData();
  const std::vector<BYTE> bytes = built(record);
  ASSERT_EQ(bytes.size(), 252u);
  const DEVMODEW& devmode = devmodeOf(bytes);
  EXPECT_EQ(devmode.dmPaperSize, 0);
  // The four lowest flags are DM_ORIENTATION, DM_PAPERSIZE, DM_PAPERLENGTH and DM_PAPERWIDTH.
  // Without them a driver would ignore the fields set beside them.
  EXPECT_EQ(devmode.dmFields & 0xF, 0xFu);
  EXPECT_EQ(devmode.dmPaperLength, 5000);
  EXPECT_EQ(devmode.dmPaperWidth, 3000);
  EXPECT_EQ(devmode.dmOrientation, DMORIENT_LANDSCAPE) << "a quarter turn turns portrait";
  EXPECT_EQ(bytes[220], 0x3A) << "high nibble first, lower-case digits too";
  EXPECT_EQ(bytes[251], 0x3A);
}

TEST_F(PlotCfgBuild, APrintersDevmodeWithAListedOrTheCurrentPaper) {
  addPrinter("Zarn Office", kOfficePrinter);
  PlotCfg record;
  record.printerName = L"Zarn Office";
  record.paperSize = 8;
  record.orientation = 2;
  record.BuildData();
  std::vector<BYTE> bytes = built(record);
  ASSERT_EQ(bytes.size(), 236u);
  EXPECT_EQ(devmodeOf(bytes).dmPaperSize, 8);
  EXPECT_EQ(devmodeOf(bytes).dmPaperLength, 4200) << "the size of the printer's list";
  EXPECT_EQ(devmodeOf(bytes).dmOrientation, 2);
  EXPECT_EQ(record.paperWidth, 2970);

  PlotCfg unlisted;
  unlisted.printerName = L"Zarn Office";
  // The printer does not list number 70, so the build falls back to the paper in the printer's
  // DEVMODE and writes that number, 9, back into the record.
  unlisted.paperSize = 70;
  unlisted.BuildData();
  bytes = built(unlisted);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(devmodeOf(bytes).dmPaperSize, 9) << "the DEVMODE's own paper";
  EXPECT_EQ(unlisted.paperSize, 9);

  PlotCfg nobody;
  nobody.printerName = L"Nobody";
  nobody.BuildData();
  EXPECT_EQ(nobody.devmode, nullptr);
  PlotCfg noDriver;
  noDriver.driverDescription = L"x | No such driver";
  noDriver.BuildData();
  EXPECT_EQ(noDriver.devmode, nullptr);
}

TEST_F(PlotCfgBuild, PrivateBytesGoOnlyWhereThePrintersBlockHasRoom) {
  // A public part of 300 bytes, longer than DEVMODEW's 220, so private bytes placed by the
  // structure's size instead of dmSize would land wrongly. The whole block is 300 + 16 = 316
  // bytes.
  addPrinter("Newer", "[Papers]\n9=A4,2100,2970\n[Driver]\nPublicBytes=300\nPrivateBytes=16\nVersion=256\n");
  PlotCfg record;
  record.printerName = L"Newer";
  wcscpy(record.deviceName, L"Newer");
  // Equal to the printer's Version=256. The recorded private bytes are taken over when the version
  // agrees; the second record below differs in this field alone.
  record.devmodeDriverVersion = 0x0100;
  record.devmodeSpecVersion = 0x0401;
  std::wstring digits;
  // 60 bytes are offered for 16 places, so indexes 300 to 315 are filled and the other 44 bytes
  // are dropped.
  for (int i = 0; i < 60; ++i) digits += L"7F";
  record.driverPrivateData = digits.c_str();
  record.BuildData();
  const std::vector<BYTE> bytes = built(record);
  ASSERT_EQ(bytes.size(), 316u) << "the size the driver reported, with room for the bytes recorded";
  const DEVMODEW& devmode = devmodeOf(bytes);
  EXPECT_EQ(devmode.dmSize, 300);
  EXPECT_EQ(devmode.dmDriverExtra, 16) << "what the block holds after its public part";
  EXPECT_EQ(bytes[300], 0x7F);
  EXPECT_EQ(bytes[315], 0x7F);

  PlotCfg otherVersion = record;
  otherVersion.devmodeDriverVersion = 0x0200;
  otherVersion.BuildData();
  const std::vector<BYTE> untouched = built(otherVersion);
  ASSERT_EQ(untouched.size(), 316u);
  EXPECT_EQ(untouched[300], 'Z') << "bytes recorded for another driver version stay out";
}

}  // namespace
