// penraster's pictures: bitmaps and image objects as scaled RTL rasters
// inside the HP-GL/2 stream, decoded back into pixels.
#include "DriverFixture.h"
#include "RtlDecoder.h"

#include <plotbay/Regions.h>
#include <win32/Gdi.h>
#include <win32/Metafile.h>

#include <cstdint>
#include <cstring>

namespace driverstest {
namespace {

// A bitmap header with exactly `colours` table entries after it, no more:
// reading past them is a fault AddressSanitizer reports.
struct Dib {
  std::vector<BYTE> info;
  std::vector<BYTE> bits;
  const BITMAPINFO* header() const { return reinterpret_cast<const BITMAPINFO*>(info.data()); }
};

// Packs the header and the colour table into one block, as GDI expects them to lie, and returns
// zeroed pixels, so an untouched 24-bit bitmap is black. A negative height marks a top-down
// bitmap. The used count goes into the header as given and is not checked against the number of
// colours.
Dib makeDib(int width, int height, WORD bitCount, const std::vector<RGBQUAD>& colours, DWORD used) {
  Dib dib;
  dib.info.assign(sizeof(BITMAPINFOHEADER) + colours.size() * sizeof(RGBQUAD), 0);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width;
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = bitCount;
  header.biClrUsed = used;
  std::memcpy(dib.info.data(), &header, sizeof header);
  if (!colours.empty()) std::memcpy(dib.info.data() + sizeof header, colours.data(), colours.size() * sizeof(RGBQUAD));
  // Rows are padded to whole 32-bit words. Three pixels of 24 bits are 72 bits, (72 + 31) / 32 is
  // 3 words, so a row takes 12 bytes: 9 of pixels and 3 of padding.
  const size_t stride = (static_cast<size_t>(width) * bitCount + 31) / 32 * 4;
  // The sign of the height only states the row order, so the size is taken from its magnitude.
  dib.bits.assign(stride * static_cast<size_t>(height < 0 ? -height : height), 0);
  return dib;
}

// Runs each test inside a started penraster document, so the callbacks can be called directly and
// the bytes they write inspected.
class Pictures : public DriverModule {
 protected:
  void SetUp() override {
    DriverModule::SetUp();
    // The first section is never registered as a device, so the second one becomes driver 0. The
    // tests need a colour raster, because rows() counts three bytes for each pixel.
    writeApp("hpgl2.ini", "[HPPG2Base]\r\n[HPGL-2 1.0]\r\nCOLOR=1\r\n");
    ASSERT_EQ(registerWith(L"HPGL2.hdi"), 1);
    job_.driver = driver();
    // The callback table is reached through the job, so the job has to be started before
    // startDocument can be called.
    ASSERT_EQ(driver()->StartJob(&job_), 1);
    HT_DocumentInfo info;
    info.outputName = L"out";
    ASSERT_EQ(job_.callbacks->startDocument(&job_, &info, &writer_), 1);
    // Whatever the start of the document wrote is dropped, so that a test can compare from the
    // first byte its own call writes.
    writer_.bytes.clear();
  }
  // The job is ended before the base class tears down, while the driver it points to can still be
  // asked for.
  void TearDown() override {
    driver()->EndJob(&job_);
    DriverModule::TearDown();
  }
  DriverCallbackTable& table() { return *job_.callbacks; }

  // The colour rows of the raster in the stream, each of width pixels.
  std::vector<std::vector<BYTE>> rows(size_t width) const { return decodeRows(writer_.bytes, width * 3); }

  HT_Job job_;
  MemoryPortWriter writer_;
};

// Turns 0xRRGGBB values into the byte order of a decoded row, red first. 0x1E140A becomes 30, 20,
// 10.
std::vector<BYTE> rgbRow(std::initializer_list<DWORD> pixels) {
  std::vector<BYTE> row;
  for (DWORD p : pixels) {
    row.push_back(static_cast<BYTE>(p >> 16));
    row.push_back(static_cast<BYTE>(p >> 8));
    row.push_back(static_cast<BYTE>(p));
  }
  return row;
}

TEST_F(Pictures, ATrueColourBitmapIsAScaledRasterAtItsPlace) {
  Dib dib = makeDib(3, -2, 24, {}, 0);  // top-down
  const BYTE row0[] = {0, 0, 255, 0, 255, 0, 255, 0, 0};     // red, green, blue (stored b, g, r)
  const BYTE row1[] = {255, 255, 255, 0, 0, 0, 10, 20, 30};  // white, black, (30, 20, 10)
  std::memcpy(dib.bits.data(), row0, 9);
  // The second row starts at byte 12, not 9, because of the row padding.
  std::memcpy(dib.bits.data() + 12, row1, 9);
  ASSERT_EQ(table().stretchDib(&job_, 100, 200, 300, 150, 0, 0, 3, 2, dib.bits.data(), dib.header(), DIB_RGB_COLORS,
                               0),
            1);
  const std::string& bytes = writer_.bytes;
  // The size commands carry the destination in 1/720 inch: 300 units at 300 dpi are one inch,
  // hence 720, and 150 units give 360. The six bytes begin with a zero, so the string needs its
  // length stated; a plain literal would end there.
  const std::string head = "PUPA100,200\033%1A\033%1A\033*v1N\033*v1O\033&a0N\033*r3S\033*r2T\033*t720H\033*t360V"
                           "\033*v6W" + std::string("\x00\x03\x03\x08\x08\x08", 6) + "\033*r3A";
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  // Three commands of four characters each close the raster and bring the stream back to vector
  // mode, ready for the next drawing call.
  EXPECT_EQ(bytes.substr(bytes.size() - 12), "\033*rC\033%0B\033%1B");
  const auto decoded = rows(3);
  // The count is asserted before the rows are indexed; a missing row would otherwise be read past
  // the end of the vector.
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[0], rgbRow({0xFF0000, 0x00FF00, 0x0000FF}));
  EXPECT_EQ(decoded[1], rgbRow({0xFFFFFF, 0x000000, 0x1E140A}));
  // The next pair is absolute again.
  writer_.bytes.clear();
  const POINT line[] = {{1, 1}, {2, 2}};
  // In the encoded polyline of HP-GL/2, < lifts the pen and = marks the next pair as absolute. A
  // relative pair here would depend on a position from before the picture.
  table().polyline(&job_, line, 2);
  EXPECT_NE(writer_.bytes.find("PE<="), std::string::npos);
}

TEST_F(Pictures, APaletteBitmapReadsOnlyTheColoursItsHeaderDescribes) {
  // Two entries given and described: a full 256-entry table would be read past them.
  Dib dib = makeDib(4, 2, 8, {RGBQUAD{0, 0, 0, 0}, RGBQUAD{0, 0, 255, 0}}, 2);
  dib.bits[0] = 1;  // bottom-up: the first stored row is the lowest
  // A row of four 8-bit pixels is exactly 4 bytes. Byte 7 is therefore the last pixel of the
  // second stored row, which is the upper one, and shows up as the last pixel of decoded[0].
  dib.bits[4 + 3] = 1;
  ASSERT_EQ(table().stretchDib(&job_, 0, 0, 4, 2, 0, 0, 4, 2, dib.bits.data(), dib.header(), DIB_RGB_COLORS, 0), 1);
  const auto decoded = rows(4);
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[0], rgbRow({0, 0, 0, 0xFF0000}));
  EXPECT_EQ(decoded[1], rgbRow({0xFF0000, 0, 0, 0}));
}

TEST_F(Pictures, TransparentPixelsOfAnAlphaBitmapAreWhite) {
  Dib dib = makeDib(2, -1, 32, {}, 0);
  // The two pixels differ in their fourth byte only, so any difference in the output comes from
  // the alpha value.
  const BYTE pixels[] = {0, 0, 0, 0, 0, 0, 0, 255};  // black transparent, black opaque
  std::memcpy(dib.bits.data(), pixels, 8);
  ASSERT_EQ(table().stretchDibAlpha(&job_, 0, 0, 2, 1, 0, 0, 2, 1, dib.bits.data(), dib.header(), DIB_RGB_COLORS, 0),
            1);
  ASSERT_EQ(rows(2).size(), 1u);
  EXPECT_EQ(rows(2)[0], rgbRow({0xFFFFFF, 0x000000}));
  // Without this the second picture would be appended, and rows(2)[0] would still be the row of
  // the first one.
  writer_.bytes.clear();
  // The plain callback ignores the fourth byte: the same bits now give two black pixels.
  ASSERT_EQ(table().stretchDib(&job_, 0, 0, 2, 1, 0, 0, 2, 1, dib.bits.data(), dib.header(), DIB_RGB_COLORS, 0), 1);
  EXPECT_EQ(rows(2)[0], rgbRow({0x000000, 0x000000}));
}

TEST_F(Pictures, AShapedClipLeavesThePixelsOutsideItWhite) {
  HT_ClipRgn* triangle = new HT_ClipRgn;
  triangle->count = 3;
  // The points are allocated with new[] and handed over to the region, which HT_DeleteRgn disposes
  // of below.
  triangle->points = new POINT[3]{{0, 0}, {40, 0}, {0, 40}};
  ASSERT_EQ(table().setClip(&job_, triangle), 1);
  // The region is gone before anything is drawn, so the clip has to hold without the caller's
  // object.
  HT_DeleteRgn(triangle);
  writer_.bytes.clear();
  Dib dib = makeDib(4, -1, 24, {}, 0);  // black, 10 device pixels each
  ASSERT_EQ(table().stretchDib(&job_, 0, 0, 40, 10, 0, 0, 4, 1, dib.bits.data(), dib.header(), DIB_RGB_COLORS, 0), 1);
  ASSERT_EQ(rows(4).size(), 1u);
  // A pixel is judged by its centre. The centres are at x = 5, 15, 25 and 35 with y = 5, and the
  // slanted side runs where x + y = 40. 25 + 5 lies inside, while 35 + 5 falls on the side itself
  // and counts as outside.
  EXPECT_EQ(rows(4)[0], rgbRow({0, 0, 0, 0xFFFFFF}));  // the last centre (35, 5) is outside
}

TEST_F(Pictures, AClipWithAHoleLeavesTheHoleWhiteAndLeaksNothing) {
  // A square with a square hole: two polygons of one region, read even-odd.
  HT_ClipRgn* outer = new HT_ClipRgn;
  outer->count = 4;
  outer->points = new POINT[4]{{0, 0}, {40, 0}, {40, 40}, {0, 40}};
  // The hole is linked behind the outer square through next, and the whole chain is passed on by
  // its head.
  outer->next = new HT_ClipRgn;
  outer->next->count = 4;
  outer->next->points = new POINT[4]{{10, 10}, {30, 10}, {30, 30}, {10, 30}};
  ASSERT_EQ(table().setClip(&job_, outer), 1);
  HT_DeleteRgn(outer);
  writer_.bytes.clear();
  // Counted after the clip is set, so that objects kept for the clip itself do not enter the
  // comparison, only those of the drawing call.
  const int objectsBefore = zarnGdiObjectCount();
  Dib dib = makeDib(4, -4, 24, {}, 0);  // black, 10 x 10 device pixels each
  ASSERT_EQ(table().stretchDib(&job_, 0, 0, 40, 40, 0, 0, 4, 4, dib.bits.data(), dib.header(), DIB_RGB_COLORS, 0), 1);
  EXPECT_EQ(zarnGdiObjectCount(), objectsBefore);
  const auto decoded = rows(4);
  ASSERT_EQ(decoded.size(), 4u);
  EXPECT_EQ(decoded[0], rgbRow({0, 0, 0, 0}));
  // The centres of this row have y = 15. Those at x = 15 and 25 lie in the hole, which spans 10 to
  // 30 both ways, and those at 5 and 35 lie in the frame around it.
  EXPECT_EQ(decoded[1], rgbRow({0, 0xFFFFFF, 0xFFFFFF, 0}));
  EXPECT_EQ(decoded[2], rgbRow({0, 0xFFFFFF, 0xFFFFFF, 0}));
  EXPECT_EQ(decoded[3], rgbRow({0, 0, 0, 0}));
}

// Either pointer missing makes the call return 0 before a single byte is written, so not even the
// pen move appears in the stream.
TEST_F(Pictures, NoBitsOrNoHeaderIsNothing) {
  Dib dib = makeDib(1, 1, 24, {}, 0);
  EXPECT_EQ(table().stretchDib(&job_, 0, 0, 1, 1, 0, 0, 1, 1, nullptr, dib.header(), DIB_RGB_COLORS, 0), 0);
  EXPECT_EQ(table().stretchDib(&job_, 0, 0, 1, 1, 0, 0, 1, 1, dib.bits.data(), nullptr, DIB_RGB_COLORS, 0), 0);
  EXPECT_EQ(writer_.bytes, "");
}

// The host's image: a bottom-up 24-bit image read in strips.
class StripImage : public HT_ImageObject, public HT_ImageAccessor {
 public:
  // Every byte gets a value depending on its place, cut to 8 bits: byte 37 holds 259 - 256 = 3.
  StripImage(int width, int height) : dib_(makeDib(width, height, 24, {}, 0)) {
    for (size_t i = 0; i < dib_.bits.size(); ++i) dib_.bits[i] = static_cast<BYTE>(i * 7);
  }
  // One object plays both the image and its accessor, so it returns itself. The expectations check
  // the neutral values the driver has to ask for.
  HT_ImageAccessor* GetAccessor(double brightness, double contrast) override {
    EXPECT_EQ(brightness, 50.0);
    EXPECT_EQ(contrast, 50.0);
    return this;
  }
  const BITMAPINFO* GetBitmapInfo() override { return dib_.header(); }
  // Reports the upper left corner of the picture and how many device units one image pixel covers.
  // The scale is read from the field on each call, so a test can change it beforehand.
  void GetPlacement(POINT* position, double* scaleX, double* scaleY) override {
    *position = POINT{30, 40};
    *scaleX = scale;
    *scaleY = scale;
  }
  int DeliversStrips() override { return 1; }
  // Rows are numbered in stored order, so row 0 is the lowest of the picture. The buffer must hold
  // rows times the padded row size.
  int ReadRows(int firstRow, int rows, void* buffer) override {
    reads.push_back(firstRow);
    // The row size is won back from the whole size, which works for a positive height, the
    // bottom-up form this image uses.
    const size_t stride = dib_.bits.size() / static_cast<size_t>(dib_.header()->bmiHeader.biHeight);
    std::memcpy(buffer, dib_.bits.data() + firstRow * stride, rows * stride);
    return 1;
  }
  int AlphaFlag() override { return 0; }
  const void* Bits() override { return dib_.bits.data(); }
  void Release() override { ++releases; }

  Dib dib_;
  double scale = 2;
  // The first row of each read in the order of the calls, which shows both the strip size and the
  // sequence.
  std::vector<int> reads;
  int releases = 0;
};

TEST_F(Pictures, AnImageObjectIsSentInStripsOf1024Rows) {
  StripImage image(2, 1500);
  ASSERT_EQ(table().image(&job_, &image), 1);
  // 1500 rows are split into a full strip of 1024 and a rest of 476.
  EXPECT_EQ(image.reads, (std::vector<int>{0, 1024}));
  EXPECT_EQ(image.releases, 1);
  // The lowest strip (stored first) is placed below the other.
  EXPECT_NE(writer_.bytes.find("PUPA30,992\033"), std::string::npos);  // 40 + (1500 - 1024) * 2
  EXPECT_NE(writer_.bytes.find("PUPA30,40\033"), std::string::npos);
  // Each strip is a raster of its own, and the decoder gathers the rows of both: 1024 + 476.
  EXPECT_EQ(rows(2).size(), 1500u);
  EXPECT_EQ(table().image(&job_, nullptr), 0);
}

// A metafile of 4 x 2 pixels (at 254 dpi a pixel is 10 hundredths of a
// millimetre): black at the top left, red at the bottom right.
HENHMETAFILE cornerMetafile() {
  zarnSetLogPixels(254);
  // The frame is given in hundredths of a millimetre, so 40 by 20 covers the 4 by 2 pixels.
  const RECT frame{0, 0, 40, 20};
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
  SetPixelV(dc, 0, 0, RGB(0, 0, 0));
  SetPixelV(dc, 3, 1, RGB(255, 0, 0));
  // The resolution is a setting outside the metafile, so it is changed again before returning and
  // does not stay at 254 for what follows.
  zarnSetLogPixels(96);
  // The caller owns the handle returned and has to delete it.
  return CloseEnhMetaFile(dc);
}

struct MetafileCase {
  const char* name;
  std::vector<double> transform;  // empty: none
  // Four expected pixels for each row, as 0xRRGGBB. The test indexes 0 to 3 directly, so shorter
  // lists are not allowed.
  std::vector<DWORD> top, bottom;
};

class MetafilePictures : public Pictures, public ::testing::WithParamInterface<MetafileCase> {};

TEST_P(MetafilePictures, RenderedAtTheDestinationThroughTheTransform) {
  const MetafileCase& c = GetParam();
  HENHMETAFILE metafile = cornerMetafile();
  ASSERT_NE(metafile, nullptr);
  // Four by two units, the size of the metafile in pixels, so each recorded pixel should land on
  // exactly one raster pixel.
  const RECT destination{100, 200, 104, 202};
  ASSERT_EQ(table().metafilePicture(&job_, metafile, c.transform.empty() ? nullptr : c.transform.data(),
                                    &destination),
            1);
  DeleteEnhMetaFile(metafile);
  const std::string& bytes = writer_.bytes;
  const std::string head = "PUPA100,200\033%1A\033%1A\033*v1N\033*v1O\033&a0N\033*r4S";
  EXPECT_EQ(bytes.substr(0, head.size()), head);
  // The picture is already rendered at its final size, so the raster starts unscaled with 1A,
  // where a stretched bitmap starts with 3A.
  EXPECT_NE(bytes.find("\033*r1A"), std::string::npos);
  EXPECT_EQ(bytes.substr(bytes.size() - 13), "\033*rC\033%0B\033%1B;");
  const auto decoded = rows(4);
  ASSERT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded[0], rgbRow({c.top[0], c.top[1], c.top[2], c.top[3]}));
  EXPECT_EQ(decoded[1], rgbRow({c.bottom[0], c.bottom[1], c.bottom[2], c.bottom[3]}));
}

constexpr DWORD kW = 0xFFFFFF;
// The transform works on device coordinates, after the metafile is placed at 100,200. Shifted by
// 2, the black pixel moves from column 0 to 2, and the red one would go from 3 to 5, outside the
// four columns, so it disappears. What the metafile does not draw comes out white.
INSTANTIATE_TEST_SUITE_P(
    Entry40, MetafilePictures,
    ::testing::Values(MetafileCase{"NoTransform", {}, {0, kW, kW, kW}, {kW, kW, kW, 0xFF0000}},
                      MetafileCase{"Identity", {1, 0, 0, 1, 0, 0}, {0, kW, kW, kW}, {kW, kW, kW, 0xFF0000}},
                      // x' = 204 - x: the picture mirrored within the destination.
                      MetafileCase{"Mirrored", {-1, 0, 0, 1, 204, 0}, {kW, kW, kW, 0}, {0xFF0000, kW, kW, kW}},
                      MetafileCase{"ShiftedRight", {1, 0, 0, 1, 2, 0}, {kW, kW, 0, kW}, {kW, kW, kW, kW}}),
    [](const ::testing::TestParamInfo<MetafileCase>& info) { return std::string(info.param.name); });

TEST_F(Pictures, AMetafileTooLargeForTheRipLeavesTheStreamInVectorMode) {
  HENHMETAFILE metafile = cornerMetafile();
  const RECT destination{0, 0, 100000, 100000};
  ASSERT_EQ(table().metafilePicture(&job_, metafile, nullptr, &destination), 1);
  DeleteEnhMetaFile(metafile);
  // The pen move and the switch to raster mode are already out when the size is refused, so the
  // switch back must follow, or later vector commands would be read as raster data. The call still
  // counts as handled.
  EXPECT_EQ(writer_.bytes, "PUPA0,0\033%1A\033%1B");
  writer_.bytes.clear();
  const POINT line[] = {{1, 1}, {2, 2}};
  table().polyline(&job_, line, 2);
  EXPECT_NE(writer_.bytes.find("PE<="), std::string::npos);
}

// A plot at a large scale may place a picture's far corner beyond the
// coordinate range: such a picture is not placed, and the stream goes on in
// vector mode, as after a picture too large for the rip.
TEST_F(Pictures, APictureReachingBeyondTheCoordinateRangeIsNotPlaced) {
  Dib dib = makeDib(4, -4, 24, {}, 0);
  // The left edge fits into 32 bits, but adding the width of 100 passes the largest value by 90.
  // The second call below does the same at the lower end with a negative width.
  EXPECT_EQ(table().stretchDib(&job_, INT32_MAX - 10, 0, 100, 40, 0, 0, 4, 4, dib.bits.data(), dib.header(),
                               DIB_RGB_COLORS, 0),
            0);
  EXPECT_EQ(table().stretchDib(&job_, INT32_MIN, 0, -100, 40, 0, 0, 4, 4, dib.bits.data(), dib.header(),
                               DIB_RGB_COLORS, 0),
            0);
  EXPECT_EQ(writer_.bytes, "");

  StripImage image(2, 10);
  // Ten rows at this scale reach to about 10,000,000,000, far beyond 32 bits. Unlike stretchDib,
  // the image call still returns 1, and the image must be released although nothing is drawn.
  image.scale = 1e9;
  ASSERT_EQ(table().image(&job_, &image), 1);
  EXPECT_EQ(image.releases, 1);
  EXPECT_EQ(writer_.bytes, "");

  HENHMETAFILE metafile = cornerMetafile();
  // Both edges fit into 32 bits, but the width between them, 4294967294, does not. The corner can
  // therefore be written, and only the raster is left out.
  const RECT across{INT32_MIN + 1, 0, INT32_MAX, 10};
  ASSERT_EQ(table().metafilePicture(&job_, metafile, nullptr, &across), 1);
  DeleteEnhMetaFile(metafile);
  EXPECT_EQ(writer_.bytes, "PUPA-2147483647,0\033%1A\033%1B");
  writer_.bytes.clear();
  const POINT line[] = {{1, 1}, {2, 2}};
  table().polyline(&job_, line, 2);
  EXPECT_NE(writer_.bytes.find("PE<="), std::string::npos);
}

}  // namespace
}  // namespace driverstest
