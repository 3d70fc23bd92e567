// Raster images handed to a device: the transparent-pixel expansion, the
// bitmap header and colour table, the device alignment with its angle
// classes and tones, boundaries, saving and scaled copies.
#include "PrintcoreTestSupport.h"

#include <printcore/output/KvPlRaster.h>
#include <testing/PngPicture.h>

#include <host/Coordinates.h>
#include <host/Views.h>

#include <drawing/GiRasterImage.h>
#include <plot/JwImage.h>
#include <win32/Gdi.h>
#include <win32/Utf16.h>

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// A drawing's raster image over a pictor image, counting what is asked of its holder.
class TestRasterSource : public OdGiRasterImage, public OdGiImageHolder {
 public:
  // The source owns its copy of the image, so a test must set palette, transparent index and alpha
  // before building the source; later changes to the original don't reach it.
  explicit TestRasterSource(CJwImage image) : m_image(std::move(image)) {}

  // References are only counted and reaching zero deletes nothing, because the tests keep the
  // source on the stack. A raster must therefore be released before its source goes out of scope.
  void addRef() override { ++references; }
  void release() override { --references; }
  long pixelWidth() const override { return m_image.GetWidth(); }
  long pixelHeight() const override { return m_image.GetHeight(); }
  // The palette size is in bytes and an entry takes four, so 1024 bytes count as 256 entries.
  int paletteEntryCount() const override { return static_cast<int>(m_image.GetPaletteSize() / 4); }
  // The caller must give room for four bytes per counted entry; the length is not checked here.
  void paletteData(unsigned char* entries) const override {
    std::memcpy(entries, m_image.GetPalette(), m_image.GetPaletteSize());
  }
  // This value and the image size below are fixed and unrelated to the pixels, so a raster
  // returning them can only have asked the source.
  int32_t colorFormat() const override { return 77; }
  int64_t imageSize() const override { return 1234; }
  // One object plays both source and holder, so a test reads references, use and releases in one
  // place.
  OdGiImageHolder* imageHolder() override { return this; }

  bool isLoaded() const override { return true; }
  // The image is in memory from construction on, so loading has nothing to do and cannot fail.
  bool load() override { return true; }
  CJwImage* image() override { return &m_image; }
  void setInUse(bool inUse) override { m_inUse = inUse; }
  bool isInUse() const override { return m_inUse; }
  void releaseImage() override {
    ++releasedImages;
    m_inUse = false;
  }

  int references = 0;
  int releasedImages = 0;

 private:
  CJwImage m_image;
  bool m_inUse = false;
};

// Lets a unique_ptr give back one reference instead of deleting the raster, which may still have
// other owners.
struct RasterDeleter {
  void operator()(HT_RasterImage* raster) const {
    if (raster) raster->release();
  }
};
using RasterRef = std::unique_ptr<HT_RasterImage, RasterDeleter>;

// Gives each pixel an index that tells its position: in a 3 x 2 image, index 5 is x 2, y 1. The
// cast to a byte makes indexes repeat beyond 256 pixels, so the images must stay small.
CJwImage indexedImage(long width, long height) {
  CJwImage image;
  image.Create(width, height, 8);
  for (long y = 0; y < height; ++y)
    for (long x = 0; x < width; ++x) image.SetPixelIndex(x, y, static_cast<BYTE>(x + y * width));
  return image;
}

// 3 x 2 in 24 bits: each pixel's red is 10 x + 100 y, its green 7.
CJwImage colourImage() {
  CJwImage image;
  image.Create(3, 2, 24);
  // The highest red is 10 * 2 + 100 * 1 = 120, so no value wraps in a byte. RGBQUAD lists blue,
  // green, red, which puts the 7 in green.
  for (long y = 0; y < 2; ++y)
    for (long x = 0; x < 3; ++x) image.SetPixelColor(x, y, RGBQUAD{0, 7, static_cast<BYTE>(10 * x + 100 * y), 0});
  return image;
}

// The header of a bottom-up bitmap of 32 bits a pixel.
BITMAPINFO bitmapHeader(LONG width, LONG height) {
  // Zeroing the whole structure also sets the compression to plain RGB and the used colours to 0.
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biPlanes = 1;
  return info;
}

class RasterOutputTest : public PrintcoreTest {};

TEST_F(RasterOutputTest, TheTransparentIndexComesOutWithAlphaZero) {
  CJwImage image = indexedImage(4, 2);
  image.SetPaletteColor(5, RGBQUAD{1, 2, 3, 0});
  // In the 4 x 2 image index 5 occurs once, at x 1, y 1, so exactly one pixel should come out
  // transparent.
  image.SetTransIndex(5);
  TestRasterSource source(image);
  auto* raster = new CKvPlRaster(&source);
  raster->setDisplay(true, 50, 50, 0);
  EXPECT_TRUE(raster->isTransparent());
  const BYTE* bits = raster->bits();
  ASSERT_NE(bits, nullptr);
  for (long y = 0; y < 2; ++y)
    for (long x = 0; x < 4; ++x) {
      // The expanded rows have four bytes a pixel and no padding: x 1, y 1 starts at byte (1 * 4 +
      // 1) * 4 = 20.
      const BYTE* pixel = bits + (y * 4 + x) * 4;
      EXPECT_EQ(pixel[3], x + y * 4 == 5 ? 0 : 255) << x << "," << y;
    }
  // The transparent pixel keeps its palette colour, with blue in byte 0 and red in byte 2; only
  // its alpha is zero.
  EXPECT_EQ(bits[5 * 4 + 0], 1);
  EXPECT_EQ(bits[5 * 4 + 2], 3);
  EXPECT_EQ(raster->bits(), bits) << "made once";
  // With transparency off no expansion is wanted, and comparing the pointers shows that the
  // source's own buffer is handed out rather than a copy.
  raster->setDisplay(false, 50, 50, 0);
  EXPECT_EQ(raster->bits(), source.image()->GetBits()) << "the 8-bit bits as they are";
  EXPECT_EQ(raster->colorFormat(), 77);
  EXPECT_EQ(raster->imageSize(), 1234);
  // The raster holds one reference on its source for its whole life and gives it back with its own
  // last release.
  EXPECT_EQ(source.references, 1);
  raster->release();
  EXPECT_EQ(source.references, 0);
}

TEST_F(RasterOutputTest, AnAlphaPlaneIsExpandedWithTopDownRowsReversed) {
  CJwImage image = colourImage();
  image.AlphaCreate();
  image.AlphaGetPointer()[1] = 40;  // x 1 of the lowest row
  BITMAPINFO info{};
  info.bmiHeader.biWidth = 3;
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biBitCount = 24;
  // The header describes pixels but no bitmap comes with it, so bits() must return null even
  // though the raster is asked to be transparent.
  auto* raster = new CKvPlRaster(&info, nullptr, true);
  EXPECT_EQ(raster->bits(), nullptr) << "no pixels without a bitmap";
  raster->release();
  // Through a drawing source the image's own height counts (rows bottom-up).
  TestRasterSource source(image);
  auto* fromSource = new CKvPlRaster(&source);
  fromSource->setDisplay(true, 50, 50, 0);
  const BYTE* bits = fromSource->bits();
  ASSERT_NE(bits, nullptr);
  // Pixel 1 of the lowest row has red 10 * 1 + 100 * 0 = 10 and takes its alpha, 40, from the
  // plane.
  EXPECT_EQ(bits[1 * 4 + 2], 10);
  EXPECT_EQ(bits[1 * 4 + 3], 40);
  // Pixel 3 + 2 is x 2 in the second row: red 20 + 100 = 120, with the alpha still opaque because
  // the plane was not changed there.
  EXPECT_EQ(bits[(3 + 2) * 4 + 2], 120);
  EXPECT_EQ(bits[(3 + 2) * 4 + 3], 255);
  fromSource->release();
}

TEST_F(RasterOutputTest, ASmallDepthWithoutUsedColoursCounts256AndCopiesOnlyItsOwn) {
  // Exactly the header and the 16 colours a 4-bit bitmap describes.
  std::vector<BYTE> block(sizeof(BITMAPINFOHEADER) + 16 * sizeof(RGBQUAD));
  // The vector is zero-filled, so biClrUsed stays 0, and it ends right after colour 15; a raster
  // that copied 256 colours would read beyond it.
  auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
  info->bmiHeader.biSize = 40;
  info->bmiHeader.biWidth = 8;
  info->bmiHeader.biHeight = 4;
  info->bmiHeader.biBitCount = 4;
  auto* colours = reinterpret_cast<RGBQUAD*>(block.data() + sizeof(BITMAPINFOHEADER));
  for (int i = 0; i < 16; ++i) colours[i] = RGBQUAD{static_cast<BYTE>(i), 0, 0, 0};
  auto* raster = new CKvPlRaster(info, nullptr, false);
  EXPECT_EQ(raster->paletteCount(), 256);
  EXPECT_EQ(raster->paletteEntry(15).rgbBlue, 15);
  EXPECT_EQ(raster->paletteEntry(16).rgbBlue, 0) << "not read past the caller's table";
  EXPECT_EQ(raster->width(), 8);
  EXPECT_EQ(raster->height(), 4);
  // Eight pixels of 4 bits fill 32 bits, which is a whole 4-byte row without padding; four rows
  // make 16 bytes.
  EXPECT_EQ(raster->imageSize(), 4 * 4);

  // bitmapInfo() writes the colour table behind the header, so the buffer needs room for all 256
  // counted entries, 40 + 1024 bytes, and not just the 16 that were supplied.
  std::vector<BYTE> out(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
  auto* header = reinterpret_cast<BITMAPINFO*>(out.data());
  EXPECT_EQ(raster->bitmapInfo(header), 256);
  EXPECT_EQ(header->bmiHeader.biSize, 40u);
  // The header is written as top-down: the height of 4 comes back negated, although height()
  // itself reports 4.
  EXPECT_EQ(header->bmiHeader.biHeight, -4);
  EXPECT_EQ(header->bmiHeader.biBitCount, 4);
  EXPECT_EQ(header->bmiHeader.biXPelsPerMeter, 72);
  EXPECT_EQ(header->bmiHeader.biClrUsed, 256u);
  EXPECT_EQ(reinterpret_cast<RGBQUAD*>(out.data() + sizeof(BITMAPINFOHEADER))[3].rgbBlue, 3);
  raster->release();
}

TEST_F(RasterOutputTest, ABoundaryNeedsThreePoints) {
  auto* raster = new CKvPlRaster;
  const HT_Point2d points[3] = {{0, 0}, {10, 0}, {10, 10}};
  // Two points enclose no area, so this call must leave the raster without a boundary.
  raster->setClipBoundary(points, 2);
  int count = 0;
  EXPECT_FALSE(raster->getClipBoundary(nullptr, count));
  raster->setClipBoundary(points, 3);
  // A null buffer asks for the count alone, so a caller can size its array before fetching the
  // points with a second call.
  EXPECT_TRUE(raster->getClipBoundary(nullptr, count));
  EXPECT_EQ(count, 3);
  HT_Point2d copy[3];
  EXPECT_TRUE(raster->getClipBoundary(copy, count));
  EXPECT_EQ(copy[2].y, 10);
  raster->release();
}

TEST_F(RasterOutputTest, UnchangedValuesGiveTheSameRasterWithAnotherReference) {
  TestRasterSource source(colourImage());
  auto* raster = new CKvPlRaster(&source);
  raster->setPlacement(HT_Point2d{5, 5}, HT_Point2d{100, 0}, HT_Point2d{0, 100});
  // The steps already lie along the device axes and 50, 50, 0 leave the tones alone, so no copy is
  // needed. The result is then the raster itself.
  HT_RasterImage* aligned = raster->deviceAligned(50, 50, 0, 0xFFFFFF, 0);
  EXPECT_EQ(aligned, raster);
  // A new raster starts with one reference and the returned one adds a second, so the caller
  // releases both, whether or not a copy was made.
  EXPECT_EQ(raster->references(), 2);
  EXPECT_TRUE(source.isInUse());
  aligned->release();
  raster->release();
  EXPECT_EQ(source.releasedImages, 1) << "the holder lets the image go";
}

// One placement and what the aligned copy should look like. A quarter turn swaps width and height
// and also the lengths of the steps: in "Right" the step of 50 that ran along the rows' stack
// becomes the horizontal one.
struct AlignCase {
  const char* name;
  HT_Point2d u, v;
  long width, height;  // of the aligned raster (height negative: top-down)
  HT_Point2d alignedU, alignedV;
  BYTE lowerLeft;  // the palette index at pictor's (0, 0)
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the structure.
void PrintTo(const AlignCase& value, std::ostream* out) { *out << value.name; }

class RasterAlignTest : public RasterOutputTest, public ::testing::WithParamInterface<AlignCase> {};

// A 3 x 2 image whose indexes are 0 1 2 in the lowest row and 3 4 5 above.
TEST_P(RasterAlignTest, QuarterTurnsFollowTheDeviceAxes) {
  const AlignCase& c = GetParam();
  TestRasterSource source(indexedImage(3, 2));
  auto* raster = new CKvPlRaster(&source);
  raster->setPlacement(HT_Point2d{0, 0}, c.u, c.v);
  // Brightness 60 tones the palette, so a copy is made at every angle.
  RasterRef aligned(raster->deviceAligned(60, 50, 0, 0xFFFFFF, 0));
  ASSERT_NE(aligned, nullptr);
  ASSERT_NE(aligned.get(), raster);
  EXPECT_EQ(aligned->width(), c.width);
  EXPECT_EQ(aligned->height(), c.height);
  HT_Point2d origin, u, v;
  aligned->getPlacement(origin, u, v);
  EXPECT_EQ(u.x, c.alignedU.x);
  EXPECT_EQ(u.y, c.alignedU.y);
  EXPECT_EQ(v.x, c.alignedV.x);
  EXPECT_EQ(v.y, c.alignedV.y);
  // deviceAligned() returns the base type, while pixelImage() belongs to CKvPlRaster, hence the
  // cast here and in the tests below.
  CJwImage* image = static_cast<CKvPlRaster*>(aligned.get())->pixelImage();
  ASSERT_NE(image, nullptr);
  // Toning alters the palette but not the indexes, so the index still names the original pixel.
  // The copy's row 0 is the top one on the device: in "Right" the image's x runs up and its y runs
  // left, so the top left corner is x 2, y 1, which is index 5.
  EXPECT_EQ(image->GetPixelIndex(0, 0), c.lowerLeft);
  raster->release();
}

// The lambda turns each case's name into the test's name, so names must be unique and use only
// characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Angles, RasterAlignTest,
    ::testing::Values(
        // u x v points up: the copy is mirrored, its lowest row the highest one.
        AlignCase{"Upright", {100, 0}, {0, 100}, 3, -2, {100, 0}, {0, 100}, 3},
        AlignCase{"Right", {0, 100}, {-50, 0}, 2, -3, {50, 0}, {0, 100}, 5},
        AlignCase{"Half", {-100, 0}, {0, 100}, 3, -2, {100, 0}, {0, 100}, 5},
        AlignCase{"Left", {0, -100}, {100, 0}, 2, -3, {100, 0}, {0, 100}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// A UCS other than the world, seen in plan or not. The image's steps lie
// along the device axes, so the view alone decides whether it is copied.
TEST_F(RasterOutputTest, APlanViewOfATiltedUcsCopiesTheImageAndAnotherViewDoesNot) {
  const KvViewState worldPlan = zarnCurrentView();
  // The UCS and the view outlive a test, and a failed ASSERT returns at once; doing this in a
  // destructor restores both on every way out.
  struct Restore {
    KvViewState view;
    ~Restore() {
      kvedSetCurrentUCS(OdGeMatrix3d::kIdentity);
      zarnSetCurrentView(view);
    }
  } restore{worldPlan};
  OdGeMatrix3d front;
  // The axes must be perpendicular and right-handed: (1, 0, 0) x (0, 0, 1) gives the normal (0,
  // -1, 0).
  front.setCoordSystem(OdGePoint3d(5, 6, 7), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(0, -1, 0));
  ASSERT_EQ(kvedSetCurrentUCS(front), eOk);
  // A view is in plan when its direction runs along the normal of the current UCS. Only the first
  // case matches (0, -1, 0); looking down the world's Z axis does not count while the front UCS is
  // current.
  const struct {
    const char* view;
    OdGeVector3d direction;
    bool copied;
  } cases[] = {{"plan of the front UCS", OdGeVector3d(0, -1, 0), true},
               {"plan of the world", OdGeVector3d(0, 0, 1), false},
               {"south-west", OdGeVector3d(-1, -1, 1), false}};
  for (const auto& c : cases) {
    KvViewState view = worldPlan;
    // Only the direction differs from the saved view, so nothing else in the view can explain a
    // different result.
    view.direction = c.direction;
    ASSERT_TRUE(zarnSetCurrentView(view));
    TestRasterSource source(indexedImage(3, 2));
    auto* raster = new CKvPlRaster(&source);
    raster->setPlacement(HT_Point2d{0, 0}, HT_Point2d{100, 0}, HT_Point2d{0, 100});
    RasterRef aligned(raster->deviceAligned(60, 50, 0, 0xFFFFFF, 0));
    ASSERT_NE(aligned, nullptr) << c.view;
    // Without a copy a raster still comes back, but its pixelImage() is null, and that tells the
    // two outcomes apart.
    EXPECT_EQ(static_cast<CKvPlRaster*>(aligned.get())->pixelImage() != nullptr, c.copied) << c.view;
    raster->release();
  }
}

TEST_F(RasterOutputTest, BrightnessSixtyTonesTheCopy) {
  CJwImage image;
  image.Create(2, 1, 24);
  // Only pixel 0 is set; the check on pixel 1 below rests on what Create leaves there.
  image.SetPixelColor(0, 0, RGBQUAD{0, 0, 0, 0});
  TestRasterSource source(image);
  auto* raster = new CKvPlRaster(&source);
  raster->setPlacement(HT_Point2d{}, HT_Point2d{1, 0}, HT_Point2d{0, 1});
  // Colours are written 0xBBGGRR, so the dark colour 0x0000FF is red. Brightness 60 becomes 60 *
  // 255 / 100 = 153.
  RasterRef aligned(raster->deviceAligned(60, 50, 0, 0xFFFFFF, 0x0000FF));
  ASSERT_NE(aligned.get(), raster) << "B = 153 differs from 128";
  CJwImage* toned = static_cast<CKvPlRaster*>(aligned.get())->pixelImage();
  const RGBQUAD black = toned->GetPixelColor(0, 0);
  // Red is 255 at both the dark and the light end, so only green and blue can show that black was
  // lightened.
  EXPECT_EQ(black.rgbRed, 255) << "toned between red and white, a little lighter than the dark end";
  EXPECT_GT(black.rgbGreen, 0);
  EXPECT_EQ(toned->GetPixelColor(1, 0).rgbGreen, 255) << "white stays light";
  EXPECT_EQ(static_cast<CKvPlRaster*>(aligned.get())->colorFormat(), 0xFFFFFF) << "the light colour";
  raster->release();
}

TEST_F(RasterOutputTest, AOneBitImageTakesTheDarkAndLightColours) {
  CJwImage image;
  image.Create(8, 1, 1);  // entry 0 black, entry 1 white
  TestRasterSource source(image);
  auto* raster = new CKvPlRaster(&source);
  // This quarter turn forces a copy even though the tone values are the neutral ones, so the
  // palette checked below is that of the copy.
  raster->setPlacement(HT_Point2d{}, HT_Point2d{0, 10}, HT_Point2d{-10, 0});
  RasterRef aligned(raster->deviceAligned(50, 50, 0, 0xFFFFFF, 0x00FF00));
  ASSERT_NE(aligned, nullptr);
  EXPECT_EQ(aligned->paletteCount(), 2);
  const RGBQUAD dark = aligned->paletteEntry(0), light = aligned->paletteEntry(1);
  // Entry 0, black before, takes the dark colour 0x00FF00, which is green; entry 1 takes the white
  // light colour.
  EXPECT_EQ(dark.rgbGreen, 255);
  EXPECT_EQ(dark.rgbRed, 0);
  EXPECT_EQ(dark.rgbReserved, 0);
  EXPECT_EQ(light.rgbRed, 255);
  EXPECT_EQ(light.rgbReserved, 255);
  raster->release();
}

TEST_F(RasterOutputTest, AZeroLengthStepGivesNoRaster) {
  TestRasterSource source(colourImage());
  auto* raster = new CKvPlRaster(&source);
  raster->setPlacement(HT_Point2d{}, HT_Point2d{0, 0}, HT_Point2d{0, 1});
  // A null result carries no reference, so only the original raster remains to be released.
  EXPECT_EQ(raster->deviceAligned(60, 50, 0, 0xFFFFFF, 0), nullptr);
  raster->release();
}

// A placement squeezed almost to a line (or not a number) would make a
// copy wider than any device: there is none, and nothing is drawn.
TEST_F(RasterOutputTest, AStepFarShorterThanTheOtherGivesNoRaster) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The short step comes first in one row and second in another, so both orders are tried.
  // Squaring 1e300 overflows a double, and every ordered comparison with a NaN is false, so a
  // plain "too large" test would let it through.
  const HT_Point2d placements[][2] = {{{1e-9, 1e-9}, {0, 1000}},
                                      {{0, 1e12}, {-1, 0}},
                                      {{1e300, 0}, {0, 1}},
                                      {{nan, 0}, {0, 1}},
                                      {{0, 1}, {nan, 0}}};
  for (const auto& [u, v] : placements) {
    TestRasterSource source(indexedImage(3, 2));
    auto* raster = new CKvPlRaster(&source);
    raster->setPlacement(HT_Point2d{}, u, v);
    EXPECT_EQ(raster->deviceAligned(60, 50, 0, 0xFFFFFF, 0), nullptr) << u.x << "," << u.y << " " << v.x << "," << v.y;
    raster->release();
  }
}

// A header's size alone (no pixels to be had) still gives the bytes of its
// rows, also when a row's bits pass what 32 bits hold.
TEST_F(RasterOutputTest, TheImageSizeOfAWideBitmapHeaderIsCountedInSixtyFourBits) {
  // A row has 100000000 * 32 = 3200000000 bits, above the signed 32-bit limit of 2147483647,
  // although its 400000000 bytes would fit.
  const BITMAPINFO info = bitmapHeader(100000000, 2);
  auto* raster = new CKvPlRaster(&info, nullptr, false);
  EXPECT_EQ(raster->width(), 100000000);
  EXPECT_EQ(raster->imageSize(), int64_t{2} * 400000000);
  raster->release();
}

TEST_F(RasterOutputTest, ABitmapIsSavedAndScaled) {
  const BITMAPINFO info = bitmapHeader(4, 2);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(bitmap, nullptr);
  // The pixel memory belongs to the bitmap and may be written only until DeleteObject.
  static_cast<BYTE*>(bits)[2] = 200;  // red of the lowest row's first pixel
  auto* raster = new CKvPlRaster(&info, bitmap, false);
  // The bitmap goes away before any pixel is used, so the saving and scaling below work only if
  // the raster took its own copy.
  DeleteObject(bitmap);
  EXPECT_EQ(raster->paletteCount(), 0);
  EXPECT_EQ(raster->bitsPerPixel(), 24) << "pictor keeps it in 24 bits";
  const std::string path = zarnTestTempDir() + "/raster-save.png";
  EXPECT_TRUE(raster->save(zarnFromUtf8(path).c_str(), JWIMAGE_FORMAT_PNG));
  // The file is checked by two separate readers; the bitmap loaded here is the test's to delete.
  HBITMAP loaded = zarnLoadPng(path.c_str());
  ASSERT_NE(loaded, nullptr);
  BITMAP loadedInfo{};
  GetObjectW(loaded, sizeof loadedInfo, &loadedInfo);
  EXPECT_EQ(loadedInfo.bmWidth, 4);
  EXPECT_EQ(loadedInfo.bmHeight, 2);
  DeleteObject(loaded);
  // Read by Pillow: the bottom-up bitmap's first row is the picture's last.
  const ZarnPngPicture picture = zarnReadPngWithPillow(path);
  ASSERT_TRUE(picture.read) << picture.error;
  EXPECT_EQ(picture.width, 4);
  EXPECT_EQ(picture.height, 2);
  // 0xC80000 is red 200 written as 0xRRGGBB, found in the picture's second row.
  EXPECT_EQ(picture.at(0, 1), 0xC80000u);
  EXPECT_EQ(picture.at(0, 0), 0x000000u);
  EXPECT_EQ(picture.at(3, 1), 0x000000u);

  RasterRef scaled(raster->scaledCopy(8, 6));
  ASSERT_NE(scaled, nullptr);
  EXPECT_EQ(scaled->width(), 8);
  EXPECT_EQ(static_cast<CKvPlRaster*>(scaled.get())->pixelImage()->GetHeight(), 6);
  // Going from 4 x 2 to 8 x 6 widens by 2 and heightens by 3, so pixel (1, 1) falls on the
  // original (0, 0). The exact 200 shows that it is not blended with its black neighbours.
  EXPECT_EQ(static_cast<CKvPlRaster*>(scaled.get())->pixelImage()->GetPixelColor(1, 1).rgbRed, 200);
  raster->release();

  // A raster without an image must refuse each operation by its return value. The path was written
  // successfully above, so it cannot be what makes save() fail.
  auto* empty = new CKvPlRaster;
  EXPECT_FALSE(empty->save(zarnFromUtf8(path).c_str(), JWIMAGE_FORMAT_PNG));
  EXPECT_EQ(empty->scaledCopy(2, 2), nullptr);
  EXPECT_EQ(empty->deviceAligned(60, 50, 0, 0, 0), nullptr);
  empty->release();
}

}  // namespace
