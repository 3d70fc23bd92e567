// Truncation and bitmap header helpers of the driver base library.
#include <plotbay/Numbers.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Pins down number helpers at their edges: truncation that clamps huge values and turns NaN into
// zero, and bitmap headers whose colour count and pixel size are worked out from depth, width and
// height. Null headers answer zero.
TEST(TruncateToLong, CutsTowardZeroAndClampsWhatLongCannotHold) {
  EXPECT_EQ(TruncateToLong(2.99), 2);
  EXPECT_EQ(TruncateToLong(-2.99), -2);
  EXPECT_EQ(TruncateToLong(-0.5), 0);
  EXPECT_EQ(TruncateToLong(1e300), std::numeric_limits<long>::max());
  EXPECT_EQ(TruncateToLong(-1e300), std::numeric_limits<long>::min());
  EXPECT_EQ(TruncateToLong(std::nan("")), 0);
}

struct DibCase {
  // GoogleTest prints a failing parameter through this function, so a case shows up by its name.
  friend void PrintTo(const DibCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  WORD bits;
  DWORD colorsUsed;
  LONG width;
  LONG height;
  int colours;
  size_t pixelBytes;
};

class DibHeader : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibHeader, ColourTableAndPixelBytes) {
  const DibCase& c = GetParam();
  BITMAPINFOHEADER header = {};
  header.biSize = sizeof(header);
  header.biBitCount = c.bits;
  header.biClrUsed = c.colorsUsed;
  header.biWidth = c.width;
  header.biHeight = c.height;
  header.biSizeImage = 12345;  // never trusted
  EXPECT_EQ(HT_GetDIBColorCount(&header), c.colours);
  EXPECT_EQ(HT_GetDIBPixelSize(&header), c.pixelBytes);
}

// Rows are padded to four bytes: 9 one-bit pixels need 2 bytes, stored as 4, so two rows give 8. A
// height of -3 counts as 3 rows, so 5 one-byte pixels padded to 8 give 24.
INSTANTIATE_TEST_SUITE_P(
    Headers, DibHeader,
    ::testing::Values(DibCase{"Mono9Wide", 1, 0, 9, 2, 2, 8}, DibCase{"Grey8FullTable", 8, 0, 5, -3, 256, 24},
                      DibCase{"Eight16UsedColours", 8, 16, 4, 1, 16, 4},
                      DibCase{"TooManyUsedColoursCapped", 4, 300, 3, 1, 16, 4},
                      DibCase{"True24HasNoTable", 24, 0, 3, 2, 0, 24},
                      DibCase{"True32UsedIgnored", 32, 5, 2, 2, 0, 16}),
    [](const ::testing::TestParamInfo<DibCase>& info) { return std::string(info.param.name); });

TEST(DibHeader, NullHeadersAndTheNtFamily) {
  EXPECT_EQ(HT_GetDIBColorCount(nullptr), 0);
  EXPECT_EQ(HT_GetDIBPixelSize(nullptr), 0u);
  EXPECT_TRUE(HT_IsWindowNT());
}

}  // namespace
