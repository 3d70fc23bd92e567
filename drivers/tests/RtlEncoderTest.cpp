// penraster's band encoder: its RTL rows decoded back into pixels by a
// decoder of compression methods 1 and 3 written here from HP RTL.
#include "RtlRip.h"

#include "RtlDecoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using driverstest::decodeRows;
using penraster::CRTLRip;

// Stands in for the port: it collects everything written in one string and reports success for
// each call, so the tests can compare the stream byte by byte.
class StreamWriter : public IPortWriter {
 public:
  bool open(const wchar_t*, const wchar_t*) override { return true; }
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override {
    bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override {
    ++closes;
    return true;
  }
  void setProgress(IPortJobProgress*) override {}
  std::string bytes;
  // Counted rather than flagged, so that closing twice would show as well.
  int closes = 0;
};

// A band of 32-bit pixels (blue, green, red, 0).
struct Band {
  int width;
  std::vector<std::vector<DWORD>> rows;  // 0x00RRGGBB
  // Lays the rows out without gaps, four bytes a pixel, so the stride is always width * 4.
  std::vector<BYTE> bytes() const {
    std::vector<BYTE> data;
    for (const auto& row : rows)
      for (DWORD pixel : row) {
        data.push_back(static_cast<BYTE>(pixel & 0xFF));
        data.push_back(static_cast<BYTE>((pixel >> 8) & 0xFF));
        data.push_back(static_cast<BYTE>((pixel >> 16) & 0xFF));
        data.push_back(0);
      }
    return data;
  }
};

// Sends the whole band as one call that is first and last at once, so the result holds the
// introduction, the rows and the ending.
std::string encode(const Band& band, int colour, int compression, bool inlinePicture = true) {
  StreamWriter writer;
  CRTLRip rip(&writer, colour, compression, band.width, 300, inlinePicture);
  // The bitmap only points at these bytes, so they have to live until OnBand has returned.
  const std::vector<BYTE> pixels = band.bytes();
  CRipMemBitmap bitmap;
  bitmap.stride = band.width * 4;
  bitmap.pixels = pixels.data();
  EXPECT_EQ(rip.OnBand(TRUE, TRUE, RECT{0, 0, band.width, static_cast<LONG>(band.rows.size())}, bitmap), 1);
  return writer.bytes;
}

// The rows the depth should give, computed from the pixels directly.
std::vector<BYTE> expectedRow(const std::vector<DWORD>& row, int colour) {
  std::vector<BYTE> bytes;
  if (colour == 1) {
    for (DWORD p : row) {
      bytes.push_back(static_cast<BYTE>(p >> 16));
      bytes.push_back(static_cast<BYTE>(p >> 8));
      bytes.push_back(static_cast<BYTE>(p));
    }
  } else if (colour == 2) {
    // Grey is the plain mean of the three parts, rounded down: 0x123456 gives (18 + 52 + 86) / 3 =
    // 52.
    for (DWORD p : row) bytes.push_back(static_cast<BYTE>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3));
  } else {
    // Eight pixels share a byte, the leftmost in the highest bit, and a started byte is padded
    // with zeros. Only pure white leaves its bit clear; any other colour sets it.
    bytes.assign((row.size() + 7) / 8, 0);
    for (size_t x = 0; x < row.size(); ++x)
      if ((row[x] & 0xFFFFFF) != 0xFFFFFF) bytes[x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
  }
  return bytes;
}

// Rows made to stress both methods: long runs, far changes, unchanged tails.
Band stressBand() {
  Band band{400, {}};
  // A fixed seed gives the same rows on each run, so a failure can be repeated.
  std::mt19937 random(7);
  // The row is kept from one round to the next, so changes pile up. The second time round, cases 1
  // and 3 set values that are already there and give further unchanged rows, while case 2 draws
  // new pixels each time.
  std::vector<DWORD> row(400, 0xFFFFFF);
  for (int y = 0; y < 12; ++y) {
    switch (y % 4) {
      case 0:
        break;  // equal to the row before
      case 1:
        row[5] = 0x000000;
        // In grey, where a pixel is one byte, 384 bytes lie between the two changes: 31 in the
        // command, then 255 and 98 in extra bytes.
        row[390] = 0x123456;  // a change far after the last one: an offset over 31 and 255
        break;
      case 2:
        // A seed row command replaces at most 8 bytes, so this run has to be split over several
        // commands.
        for (int x = 100; x < 120; ++x) row[x] = random() & 0xFFFFFF;  // more than 8 changed in a row
        break;
      case 3:
        row[399] = 0x808080;  // a change at the very end
        break;
    }
    band.rows.push_back(row);
  }
  return band;
}

struct RoundTripCase {
  friend void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  int colour;
  int compression;
};

class RtlRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(RtlRoundTrip, DecodedRowsAreTheSourceRows) {
  const Band band = stressBand();
  const std::string stream = encode(band, GetParam().colour, GetParam().compression);
  // The decoder needs the row length for its zeroed seed row, and the expected row supplies it for
  // each depth.
  const std::vector<BYTE> first = expectedRow(band.rows[0], GetParam().colour);
  const auto rows = decodeRows(stream, first.size());
  ASSERT_EQ(rows.size(), band.rows.size());
  for (size_t y = 0; y < rows.size(); ++y) EXPECT_EQ(rows[y], expectedRow(band.rows[y], GetParam().colour)) << "row " << y;
}

// The decoder follows the method stated in the stream, so these cases compare pixels only. The
// exact bytes are pinned by the tests below.
INSTANTIATE_TEST_SUITE_P(Depths, RtlRoundTrip,
                         ::testing::Values(RoundTripCase{"MonochromeRunLength", 0, 1},
                                           RoundTripCase{"MonochromeSeedRows", 0, 3},
                                           RoundTripCase{"GreyRunLength", 2, 0},
                                           RoundTripCase{"GreySeedRows", 2, 4},
                                           RoundTripCase{"ColourRunLength", 1, 2},
                                           RoundTripCase{"ColourSeedRows", 1, 3}),
                         [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

TEST(RtlRows, NinePixelMonochromeRow) {
  StreamWriter writer;
  CRTLRip rip(&writer, 0, 1, 9, 300, true);
  std::vector<DWORD> row(9, 0xFFFFFF);
  row[0] = 0;
  Band band{9, {row}};
  const std::vector<BYTE> pixels = band.bytes();
  // Only the first pixel is black, which sets the top bit of the first byte. The ninth pixel needs
  // a second byte, whose other seven bits are padding.
  EXPECT_EQ(rip.rowBytes(pixels.data(), 9, 4), (std::vector<BYTE>{0x80, 0x00}));
}

TEST(RtlRows, ThreeHundredEqualBytesRunAs255And45) {
  // The first byte of a pair is the count less one: FE stands for 255 and 2C for 45, together 300.
  EXPECT_EQ(penraster::rtl::runLength(std::vector<BYTE>(300, 0x42)), std::string("\xFE\x42\x2C\x42"));
}

TEST(RtlRows, ARowEqualToItsSeedStatesItsLength) {
  const std::vector<BYTE> row = {1, 2, 3, 4};
  // Byte 03 means one byte to replace after skipping three, and 04 is the last byte of the row
  // sent again although it has not changed.
  EXPECT_EQ(penraster::rtl::deltaRow(row, row), std::string("\x03\x04"));
}

TEST(RtlRows, OffsetsOf31AndMoreContinueInExtraBytes) {
  std::vector<BYTE> seed(600, 0);
  std::vector<BYTE> row = seed;
  row[31] = 9;   // offset 31: 31 and an extra 0
  row[320] = 7;  // offset 288 after it: 31, 255, 2
  row[599] = 5;  // 278 unchanged before it: 31 and 247
  // Each command replaces one byte, so the upper three bits of its first byte are 0, and 1F is
  // simply the offset field at its limit. The length is stated because the string contains zero
  // bytes.
  EXPECT_EQ(penraster::rtl::deltaRow(row, seed), std::string("\x1F\x00\x09\x1F\xFF\x02\x07\x1F\xF7\x05", 10));
  row[599] = 0;  // an unchanged tail of 279: the last byte re-sent at offset 278 (31, 247)
  EXPECT_EQ(penraster::rtl::deltaRow(row, seed), std::string("\x1F\x00\x09\x1F\xFF\x02\x07\x1F\xF7\x00", 10));
}

TEST(RtlFraming, AGreyPageStartsWithTheGreyRampAndEndsTheJob) {
  StreamWriter writer;
  // The last argument selects a page of its own instead of a picture within a vector stream, which
  // brings the job introduction and ending.
  CRTLRip rip(&writer, 2, 3, 2400, 300, false);
  std::vector<BYTE> pixels(16, 0xFF);
  CRipMemBitmap bitmap;
  bitmap.stride = 16;
  bitmap.pixels = pixels.data();
  ASSERT_EQ(rip.OnBand(TRUE, FALSE, RECT{0, 0, 4, 1}, bitmap), 1);
  std::string expected = "\033%0BTR0;PUPA0,0;\033%1A\033*v1N\033*v1O\033&a1N\033*p0P";
  // Entry n gets n for all three colours, so a grey byte is its own index into the palette.
  for (int i = 0; i < 256; ++i) {
    const std::string n = std::to_string(i);
    expected += "\033*v" + n + "a" + n + "b" + n + "c" + n + "I";
  }
  expected += "\033*r2400S\033*t300R\033*v6W" + std::string("\x00\x01\x08\x08\x08\x08", 6) + "\033*r1A";
  // The first row of a band has no row before it to differ from, so it is sent by method 1: 03 FF
  // is four bytes of FF. The stream then returns to method 3.
  expected += "\033*b3M\033*b0Y\033*b1M\033*b2W\x03\xFF\033*b3M";
  EXPECT_EQ(writer.bytes, expected);
  writer.bytes.clear();
  // Last but not first: the introduction must not be repeated. The row is again sent by method 1,
  // although it equals the one before, as each band starts afresh.
  ASSERT_EQ(rip.OnBand(FALSE, TRUE, RECT{0, 1, 4, 2}, bitmap), 1);
  EXPECT_EQ(writer.bytes, "\033*b3M\033*b0Y\033*b1M\033*b2W\x03\xFF\033*b3M\033*rC\033%0BPG;\033E\033%-12345X@PJL EOJ ");
  EXPECT_EQ(writer.closes, 1);
}

TEST(RtlFraming, APictureInsideTheVectorStream) {
  const Band band{3, {{0xFF0000, 0xFF0000, 0xFF0000}}};
  // A picture ends with a return to vector mode only, with no page command, reset or end of job,
  // because the drawing around it goes on. Each red pixel becomes one FF and a run of two zeros,
  // so three pixels take 12 bytes.
  EXPECT_EQ(encode(band, 1, 0),
            "\033%1A\033*v1N\033*v1O\033&a0N\033*r3S\033*t300R\033*v6W" + std::string("\x00\x03\x03\x08\x08\x08", 6) +
                "\033*r1A\033*b1M\033*b12W" + std::string("\x00\xFF\x01\x00\x00\xFF\x01\x00\x00\xFF\x01\x00", 12) +
                "\033*rC\033%0B");
}

}  // namespace
