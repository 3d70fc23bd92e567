// The device mode block: Windows' byte layout, so that a block's bytes
// from a file or the driver library read as the same fields.
#include <win32/DevMode.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(DevMode, FieldsLieAtWindowsOffsetsInLittleEndianOrder) {
  std::vector<unsigned char> bytes(kDevmodePublicSize + 4, 0);
  // dmDeviceName "P" in UTF-16, dmSize 220, dmDriverExtra 4, dmFields
  // DM_PAPERSIZE, dmPaperSize 9, dmFormName "A4", dmMediaType 0x01020304.
  bytes[0] = 'P';
  bytes[68] = 220;
  bytes[70] = 4;
  bytes[72] = DM_PAPERSIZE;
  bytes[78] = 9;
  bytes[102] = 'A';
  bytes[104] = '4';
  bytes[196] = 4, bytes[197] = 3, bytes[198] = 2, bytes[199] = 1;
  DEVMODEW mode;
  std::memcpy(&mode, bytes.data(), sizeof mode);
  EXPECT_EQ(mode.dmDeviceName[0], u'P');
  EXPECT_EQ(mode.dmSize, 220);
  EXPECT_EQ(mode.dmDriverExtra, 4);
  EXPECT_EQ(mode.dmFields, static_cast<DWORD>(DM_PAPERSIZE));
  EXPECT_EQ(mode.dmPaperSize, 9);
  EXPECT_EQ(mode.dmFormName[0], u'A');
  EXPECT_EQ(mode.dmFormName[1], u'4');
  EXPECT_EQ(mode.dmMediaType, 0x01020304u);
}

TEST(DevMode, FlagsAreWindowsBits) {
  EXPECT_EQ(DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH, 0xF);
  EXPECT_EQ(DM_PRINTQUALITY, 0x400);
  EXPECT_EQ(DM_MEDIATYPE, 0x2000000);
  EXPECT_EQ(DM_DITHERTYPE, 0x4000000);
}

}  // namespace
