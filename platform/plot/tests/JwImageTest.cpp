// pictor's image: packed pixels of every depth, copies with their flags,
// quarter and free turns, scaling, tone conversion, bitmaps, PNG and JPEG
// files.
#include <plot/JwDib.h>
#include <plot/JwImage.h>

#include <win32/Files.h>
#include <win32/Gdi.h>
#include <win32/Utf16.h>

#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// 3 x 2; the index of a pixel is x + 3 y (y from the lowest row).
CJwImage numbered(WORD bpp) {
  // Index values wrap at the size of the palette. At 8 bits the lowest row holds 0 1 2 and the row
  // above it 3 4 5, each index once; at 1 bit the same formula would give 0 1 0 and 1 0 1. The
  // tests below use it at 8 bits, so an index read back names exactly one source pixel.
  CJwImage image;
  image.Create(3, 2, bpp);
  for (long y = 0; y < 2; ++y)
    for (long x = 0; x < 3; ++x) image.SetPixelIndex(x, y, static_cast<BYTE>((x + 3 * y) % (1 << bpp)));
  return image;
}

class PackedDepthTest : public ::testing::TestWithParam<int> {};

// Width 13 leaves a row that does not fill its last four-byte unit at any of the depths: 13 bits
// take 4 bytes, 13 half-bytes take 8 and 13 bytes take 16. It also puts the last pixel in a partly
// used byte at 1 and 4 bits.
TEST_P(PackedDepthTest, IndexesStayWhereTheyAreSetInPaddedRows) {
  const WORD bpp = static_cast<WORD>(GetParam());
  CJwImage image;
  ASSERT_TRUE(image.Create(13, 3, bpp));
  EXPECT_EQ(image.GetEffWidth() % 4, 0u);
  // The palette size is in bytes, four for each entry: 8 at 1 bit, 64 at 4 bits and 1024 at 8
  // bits.
  EXPECT_EQ(image.GetPaletteSize(), static_cast<DWORD>(4 << bpp));
  EXPECT_EQ(image.GetPixelIndex(12, 2), (1 << bpp) - 1) << "white, the ramp's last entry";
  // Everything is written before anything is read back, so a write that disturbs a neighbour in
  // the same byte, or runs into the next row, shows up in the second pass. Steps of 7 make
  // neighbours in a row differ at every depth; at 8 bits the highest value is 12 * 7 + 2 = 86, so
  // nothing wraps there.
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 13; ++x) image.SetPixelIndex(x, y, static_cast<BYTE>((x * 7 + y) % (1 << bpp)));
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 13; ++x) EXPECT_EQ(image.GetPixelIndex(x, y), (x * 7 + y) % (1 << bpp)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, PackedDepthTest, ::testing::Values(1, 4, 8),
                         [](const auto& info) { return std::to_string(info.param) + "bit"; });

TEST(JwImageTest, OnlyKnownDepthsAndSizesAreMade) {
  CJwImage image;
  // A refused Create leaves the object invalid but still usable: the same image is then made at 24
  // bits. That depth has no palette, hence the size of 0, and its pixels start out white.
  EXPECT_FALSE(image.Create(0, 4, 8));
  EXPECT_FALSE(image.Create(4, 4, 16));
  EXPECT_FALSE(image.IsValid());
  EXPECT_TRUE(image.Create(4, 4, 24));
  EXPECT_EQ(image.GetPaletteSize(), 0u);
  EXPECT_EQ(image.GetPixelColor(3, 3).rgbRed, 255);
}

TEST(JwImageTest, ACopyTakesWhatItsFlagsAskAndMirrorsRows) {
  // The three flags after the source are switched on or off together here, and the fourth asks for
  // the rows to be mirrored. With all of them off the copy still has pixels that can be read, but
  // they hold index 0, the transparent index is -1 and there is no alpha plane.
  CJwImage image = numbered(8);
  image.SetTransIndex(4);
  image.AlphaCreate();
  // Marks the alpha of pixel (0, 0). The alpha plane has one byte per pixel and no row padding, so
  // after mirroring the mark is expected at offset 3, which is x 0 in row 1 of a 3 wide image.
  image.AlphaGetPointer()[0] = 9;
  const CJwImage full(image, true, true, true, false);
  EXPECT_EQ(full.GetPixelIndex(2, 1), 5);
  EXPECT_EQ(full.GetTransIndex(), 4);
  EXPECT_TRUE(full.AlphaIsValid());
  const CJwImage mirrored(image, true, true, true, true);
  EXPECT_EQ(mirrored.GetPixelIndex(0, 0), 3);
  EXPECT_EQ(mirrored.GetPixelIndex(0, 1), 0);
  EXPECT_EQ(const_cast<CJwImage&>(mirrored).AlphaGetPointer()[3], 9) << "alpha rows turn with the pixels";
  const CJwImage bare(image, false, false, false);
  EXPECT_EQ(bare.GetPixelIndex(2, 1), 0);
  EXPECT_EQ(bare.GetTransIndex(), -1);
  EXPECT_FALSE(bare.AlphaIsValid());
}

// One turn to run on the 3 x 2 image from numbered(8). The member pointer fixes the signature the
// turns must share: an out image goes in and success comes back. lowestRow should have as many
// entries as the turned image is wide, since the test walks it by x.
struct TurnCase {
  const char* name;
  bool (CJwImage::*turn)(CJwImage*);
  long width, height;
  std::vector<int> lowestRow;  // indexes from the left
};

class QuarterTurnTest : public ::testing::TestWithParam<TurnCase> {};

TEST_P(QuarterTurnTest, PixelsLandWhereTheTurnTakesThem) {
  CJwImage image = numbered(8);
  CJwImage turned;
  // The brackets around image.*turn are needed because a call binds tighter than the member
  // pointer operator.
  ASSERT_TRUE((image.*GetParam().turn)(&turned));
  EXPECT_EQ(turned.GetWidth(), GetParam().width);
  EXPECT_EQ(turned.GetHeight(), GetParam().height);
  // Checking the lowest row is enough to tell the turns apart. Clockwise, the right-hand column 2,
  // 5 becomes the lowest row; counter-clockwise it is the left-hand column read from the top, 3,
  // 0; a half turn brings the top row down reversed, 5 4 3.
  for (size_t x = 0; x < GetParam().lowestRow.size(); ++x)
    EXPECT_EQ(turned.GetPixelIndex(static_cast<long>(x), 0), GetParam().lowestRow[x]) << x;
  EXPECT_EQ(image.GetWidth(), 3) << "the source is kept when an out image is given";
}

// Seen with the lowest row at the bottom:  3 4 5
//                                          0 1 2
INSTANTIATE_TEST_SUITE_P(
    Turns, QuarterTurnTest,
    ::testing::Values(TurnCase{"Right", &CJwImage::RotateRight, 2, 3, {2, 5}},
                      TurnCase{"Left", &CJwImage::RotateLeft, 2, 3, {3, 0}},
                      TurnCase{"Half", &CJwImage::Rotate180, 3, 2, {5, 4, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JwImageTest, AFreeTurnGrowsTheImageAndATurnInPlaceReplacesIt) {
  CJwImage image;
  image.Create(10, 10, 24);
  CJwImage turned;
  // The new size is the box around the turned square: 10 * (cos 45 + sin 45) is about 14.14, which
  // becomes 14 each way.
  ASSERT_TRUE(image.Rotate(45.0f, &turned));
  EXPECT_EQ(turned.GetWidth(), 14);
  EXPECT_EQ(turned.GetHeight(), 14);
  CJwImage strip = numbered(8);
  // Without an out image the result replaces the source, so width and height swap in strip itself.
  // The pixel that was at the upper left, index 3, ends at the lower left.
  ASSERT_TRUE(strip.Rotate(90.0f));
  EXPECT_EQ(strip.GetWidth(), 2);
  EXPECT_EQ(strip.GetHeight(), 3);
  EXPECT_EQ(strip.GetPixelIndex(0, 0), 3) << "counter-clockwise, as RotateLeft";
}

TEST(JwImageTest, ScalingStretchesOrKeepsProportions) {
  CJwImage image = numbered(8);
  CJwImage scaled;
  // Without proportions each axis has its own factor, here 2 across and 3 up. Pixel (5, 5)
  // therefore comes from (2, 1), index 5, and pixel (1, 2) from (0, 0), index 0.
  ASSERT_TRUE(image.scaleTo(6, 6, false, true, &scaled));
  EXPECT_EQ(scaled.GetWidth(), 6);
  EXPECT_EQ(scaled.GetHeight(), 6);
  EXPECT_EQ(scaled.GetPixelIndex(5, 5), 5);
  EXPECT_EQ(scaled.GetPixelIndex(1, 2), 0);
  // With proportions kept the smaller factor counts for both axes: min(6 / 3, 6 / 2) = 2 gives 6 x
  // 4. The out image still holds the previous result and is replaced by this one.
  ASSERT_TRUE(image.scaleTo(6, 6, true, true, &scaled));
  EXPECT_EQ(scaled.GetWidth(), 6);
  EXPECT_EQ(scaled.GetHeight(), 4);
  EXPECT_FALSE(image.scaleTo(0, 6, false, true, &scaled));
}

TEST(JwImageTest, ToneConversionRunsBetweenTheDarkAndTheLightColour) {
  CJwImage image;
  image.Create(2, 1, 1);  // black and white
  image.SetTransIndex(1);
  // The first three numbers are the light colour and the next three the dark one, each as red,
  // green, blue. Palette entry 0 is black, so it takes the dark colour 0, 0, 255, pure blue.
  ASSERT_TRUE(image.convert(255, 255, 255, 0, 0, 255, 128, 128, 0, 0, true));
  const RGBQUAD dark = image.GetPalette()[0];
  EXPECT_EQ(dark.rgbBlue, 255);
  EXPECT_EQ(dark.rgbRed, 0);
  EXPECT_EQ(image.GetPalette()[1].rgbRed, 255) << "the transparent entry is left alone";
  CJwImage colour;
  colour.Create(1, 1, 24);
  // RGBQUAD lists blue, green, red and a reserved byte, the reverse of the order convert takes its
  // colours in.
  colour.SetPixelColor(0, 0, RGBQUAD{128, 128, 128, 0});
  ASSERT_TRUE(colour.convert(255, 255, 255, 0, 0, 0, 128, 128, 0, 0, false));
  EXPECT_EQ(colour.GetPixelColor(0, 0).rgbGreen, 128) << "neutral values keep a grey";
  // The ninth argument is the fade, and 256 is its full strength: the same grey that stayed at 128
  // with a fade of 0 now becomes 255.
  ASSERT_TRUE(colour.convert(255, 255, 255, 0, 0, 0, 128, 128, 256, 0, false));
  EXPECT_EQ(colour.GetPixelColor(0, 0).rgbGreen, 255) << "a full fade is white";
}

TEST(JwImageTest, ABitmapComesInWithItsWhiteTransparentOnRequest) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = 40;
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = 1;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<BYTE*>(bits);
  // Each pixel takes four bytes, blue first, so the left pixel has red 30 and the right one, from
  // byte 4, is white. The memory belongs to the bitmap, so it has to be filled before
  // DeleteObject.
  pixels[0] = 10, pixels[1] = 20, pixels[2] = 30;
  pixels[4] = pixels[5] = pixels[6] = 255;
  CJwImage image;
  ASSERT_TRUE(image.CreateFromHBITMAP(bitmap, nullptr, true));
  // The bitmap goes before the image is looked at, so the checks below hold only if the image
  // keeps its own copy of the pixels.
  DeleteObject(bitmap);
  // A 32-bit bitmap becomes 24-bit colour with the transparency in a separate alpha plane: 255 for
  // the coloured pixel, 0 for the white one.
  EXPECT_EQ(image.GetBpp(), 24);
  EXPECT_EQ(image.GetPixelColor(0, 0).rgbRed, 30);
  ASSERT_TRUE(image.AlphaIsValid());
  EXPECT_EQ(image.AlphaGetPointer()[0], 255);
  EXPECT_EQ(image.AlphaGetPointer()[1], 0);
  EXPECT_FALSE(CJwImage().CreateFromHBITMAP(nullptr));
}

TEST(JwImageTest, APngNamedWithWindowsSeparatorsGoesIntoTheFolderAsFoundOnDisk) {
  const std::string folder = zarnTestTempDir() + "/Pictor Out";
  ASSERT_EQ(CreateDirectoryW(zarnFromUtf8(folder).c_str(), nullptr), TRUE);
  // The folder's name differs from the one on disk in case, and below every slash, those of the
  // temporary folder included, becomes a backslash. Save has to resolve both to reach the existing
  // folder.
  std::wstring asked = zarnFromUtf8(zarnTestTempDir() + "/PICTOR OUT/Sheet.PNG");
  for (wchar_t& c : asked)
    if (c == L'/') c = L'\\';
  ASSERT_TRUE(numbered(8).Save(asked.c_str(), JWIMAGE_FORMAT_PNG));
  // Loading goes through the folder's real spelling, so it succeeds only if Save wrote into that
  // folder and kept the file name's own case.
  HBITMAP loaded = zarnLoadPng((folder + "/Sheet.PNG").c_str());
  EXPECT_NE(loaded, nullptr);
  DeleteObject(loaded);
}

TEST(JwImageTest, APngReadsBackAsSaved) {
  CJwImage image = numbered(8);
  // Index 5 is used by one pixel, (2, 1), the upper right, so recolouring that entry makes a
  // single red mark that shows whether rows or columns were swapped.
  image.SetPaletteColor(5, RGBQUAD{0, 0, 255, 0});
  const std::string path = zarnTestTempDir() + "/pictor.png";
  ASSERT_TRUE(image.Save(zarnFromUtf8(path).c_str(), JWIMAGE_FORMAT_PNG));
  // Both refused saves name the file just written, and it is loaded right after them, so a refusal
  // must leave an existing file as it was.
  EXPECT_FALSE(image.Save(zarnFromUtf8(path).c_str(), 1)) << "PNG only";
  EXPECT_FALSE(CJwImage().Save(zarnFromUtf8(path).c_str(), JWIMAGE_FORMAT_PNG));
  HBITMAP loaded = zarnLoadPng(path.c_str());
  ASSERT_NE(loaded, nullptr);
  BITMAP info{};
  GetObjectW(loaded, sizeof info, &info);
  ASSERT_EQ(info.bmWidth, 3);
  ASSERT_EQ(info.bmHeight, 2);
  // The PNG runs top-down: its first row is pictor's highest.
  const auto* top = static_cast<const BYTE*>(info.bmBits);
  // The loaded bitmap has four bytes per pixel, blue first: pixel 2 starts at byte 8 and its red
  // is byte 10.
  EXPECT_EQ(top[2 * 4 + 2], 255) << "index 5, red, at the top right";
  DeleteObject(loaded);
}

// JPEG files as Pillow writes them (baseline, progressive, grey) read
// right way up, colours within what compression leaves of them; files
// libjpeg cannot read whole give an invalid image.
TEST(JwImageLoadTest, JpegFilesLoadRightWayUpAndBadOnesGiveAnInvalidImage) {
  const std::string dir = zarnTestTempDir() + "/jpeg";
  // The script stands in double quotes for the shell, so the Python inside uses single quotes
  // only. Pillow counts rows from the top: the quarters at the upper left and lower right are red,
  // the other two blue, and the grey picture is black in its upper half. cut.jpg is the first half
  // of a good file, header.jpg its first 20 bytes.
  const std::string write =
      "mkdir -p '" + dir + "' && cd '" + dir + "' && /usr/bin/python3 -c \"\n"
      "from PIL import Image\n"
      "quad = Image.new('RGB', (16, 16))\n"
      "for x in range(16):\n"
      "    for y in range(16):\n"
      "        quad.putpixel((x, y), (255, 0, 0) if (x < 8) == (y < 8) else (0, 0, 255))\n"
      "quad.save('baseline.jpg', quality=95)\n"
      "quad.save('progressive.jpg', quality=95, progressive=True)\n"
      "grey = Image.new('L', (16, 16), 255)\n"
      "grey.paste(0, (0, 0, 16, 8))\n"
      "grey.save('grey.jpg', quality=95)\n"
      "quad.convert('CMYK').save('cmyk.jpg')\n"
      "data = open('baseline.jpg', 'rb').read()\n"
      "open('cut.jpg', 'wb').write(data[:len(data) // 2])\n"
      "open('header.jpg', 'wb').write(data[:20])\n"
      "\"";
  // The test needs a python3 with Pillow; without it the command fails and the test stops here
  // instead of loading files that do not exist.
  ASSERT_EQ(std::system(write.c_str()), 0);
  // JPEG does not keep exact values, so each channel may be off by up to 23. The points sampled
  // lie well away from the border at 8, where compression blends the colours most.
  const auto near = [](const RGBQUAD& c, int red, int green, int blue) {
    return std::abs(c.rgbRed - red) < 24 && std::abs(c.rgbGreen - green) < 24 && std::abs(c.rgbBlue - blue) < 24;
  };
  for (const char* name : {"baseline.jpg", "progressive.jpg"}) {
    SCOPED_TRACE(name);
    CJwImage image;
    ASSERT_TRUE(image.Load(zarnFromUtf8(dir + "/" + name).c_str()));
    EXPECT_EQ(image.GetWidth(), 16);
    EXPECT_EQ(image.GetHeight(), 16);
    EXPECT_EQ(image.GetBpp(), 24);
    // Rows from the bottom: red at the top left and the bottom right.
    EXPECT_TRUE(near(image.GetPixelColor(3, 12), 255, 0, 0));
    // Row 12 from the bottom is Pillow's row 15 - 12 = 3, so this point lies in the blue quarter
    // at the upper right. A picture loaded upside down would show red here.
    EXPECT_TRUE(near(image.GetPixelColor(12, 12), 0, 0, 255));
    EXPECT_TRUE(near(image.GetPixelColor(3, 3), 0, 0, 255));
    EXPECT_TRUE(near(image.GetPixelColor(12, 3), 255, 0, 0));
  }
  CJwImage grey;
  ASSERT_TRUE(grey.Load(zarnFromUtf8(dir + "/grey.jpg").c_str()));
  // A grey file is widened to 24-bit colour, not kept as an 8-bit palette image.
  EXPECT_EQ(grey.GetBpp(), 24);
  EXPECT_TRUE(near(grey.GetPixelColor(8, 12), 0, 0, 0)) << "black on top";
  EXPECT_TRUE(near(grey.GetPixelColor(8, 3), 255, 255, 255));
  // The CMYK file is complete but is refused for its colour model; the other two are refused for
  // missing data. A partly decoded picture must not be left behind, hence the second check.
  for (const char* name : {"cmyk.jpg", "cut.jpg", "header.jpg"}) {
    CJwImage bad;
    EXPECT_FALSE(bad.Load(zarnFromUtf8(dir + "/" + name).c_str())) << name;
    EXPECT_FALSE(bad.IsValid()) << name;
  }
}

}  // namespace

namespace {

// A BMP file of 2 x 2 pixels: the rows as given (bottom-up), padded, and
// a palette for depths of 8 bits or fewer.
std::string bmpFile(int bpp, const std::vector<std::vector<BYTE>>& rows, const std::vector<RGBQUAD>& palette = {}) {
  // Row length in bytes, rounded up to a multiple of four. Two pixels at 24 bits are 48 bits, and
  // (48 + 31) / 32 = 2 units make 8 bytes; at 1, 4 or 8 bits the result is 4.
  const size_t stride = ((2 * static_cast<size_t>(bpp) + 31) / 32) * 4;
  std::string pixels;
  for (const auto& row : rows) {
    std::string padded(row.begin(), row.end());
    padded.resize(stride, '\0');
    pixels += padded;
  }
  // The helpers append a number's bytes as they lie in memory. BMP fields are little-endian, so
  // this relies on a little-endian machine.
  auto put32 = [](std::string& out, uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::string& out, uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
  // Pixels start after the 14-byte file header, the 40-byte info header and the palette: at 54
  // without a palette, at 62 with two entries.
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size() * 4);
  std::string file = "BM";
  put32(file, offset + static_cast<uint32_t>(pixels.size()));
  put32(file, 0);
  put32(file, offset);
  // The info header starts here with its own size. The order and width of the fields that follow
  // are fixed by the format, and the positive height of 2 is what declares the rows bottom-up.
  put32(file, 40);
  put32(file, 2);
  put32(file, 2);
  put16(file, 1);
  put16(file, static_cast<uint16_t>(bpp));
  put32(file, 0);
  put32(file, static_cast<uint32_t>(pixels.size()));
  put32(file, 2835);
  put32(file, 2835);
  // The number of colours is written out because the palettes used here have two entries even at 4
  // and 8 bits. A reader that assumed a full palette would look for the pixels in the wrong place.
  put32(file, static_cast<uint32_t>(palette.size()));
  put32(file, 0);
  for (const RGBQUAD& entry : palette) file.append(reinterpret_cast<const char*>(&entry), 4);
  return file + pixels;
}

// BMP files of every depth read as written: colours, depth, alpha plane.
TEST(JwImageLoadTest, BitmapFilesOfEachDepthReadAsWritten) {
  const RGBQUAD red{0, 0, 255, 0}, blue{255, 0, 0, 0};
  // Each file holds the same picture, lower row first: red, blue, then blue, red. At 1 bit the
  // leftmost pixel is the top bit, so 0x40 reads 0, 1 and 0x80 reads 1, 0; at 4 bits it is the
  // high half, so 0x01 reads 0, 1. The two 32-bit files differ in their fourth bytes: when all are
  // 0 the file counts as having no alpha instead of being wholly transparent.
  const struct {
    const char* name;
    std::string bytes;
    WORD bpp;
    bool alpha;
  } kFiles[] = {
      {"one.bmp", bmpFile(1, {{0x40}, {0x80}}, {red, blue}), 1, false},
      {"four.bmp", bmpFile(4, {{0x01}, {0x10}}, {red, blue}), 4, false},
      {"eight.bmp", bmpFile(8, {{0, 1}, {1, 0}}, {red, blue}), 8, false},
      {"rgb.bmp", bmpFile(24, {{0, 0, 255, 255, 0, 0}, {255, 0, 0, 0, 0, 255}}), 24, false},
      {"rgba.bmp", bmpFile(32, {{0, 0, 255, 255, 255, 0, 0, 128}, {255, 0, 0, 255, 0, 0, 255, 0}}), 24, true},
      {"opaque32.bmp", bmpFile(32, {{0, 0, 255, 0, 255, 0, 0, 0}, {255, 0, 0, 0, 0, 0, 255, 0}}), 24, false},
  };
  for (const auto& c : kFiles) {
    SCOPED_TRACE(c.name);
    const std::string path = zarnTestTempDir() + "/" + c.name;
    ASSERT_TRUE(zarnWriteFile(path, c.bytes));
    CJwImage image;
    ASSERT_TRUE(image.Load(zarnFromUtf8(path).c_str(), 0, false, 0, nullptr));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);
    EXPECT_EQ(image.GetBpp(), c.bpp);
    EXPECT_EQ(image.AlphaIsValid(), c.alpha);
    // Red at the bottom left and the top right, blue elsewhere.
    EXPECT_EQ(image.GetPixelColor(0, 0).rgbRed, 255);
    EXPECT_EQ(image.GetPixelColor(1, 0).rgbBlue, 255);
    EXPECT_EQ(image.GetPixelColor(0, 1).rgbBlue, 255);
    EXPECT_EQ(image.GetPixelColor(1, 1).rgbRed, 255);
    BYTE* rgba = nullptr;
    long size = 0;
    // The buffer is allocated by the call and handed back through the reference, so it is released
    // with CJwImage::FreeMemory. It holds 2 * 2 * 4 = 16 bytes with the lowest row first, so byte
    // 6 is the blue of the second pixel and byte 7 its alpha, 255 when the image has no alpha
    // plane.
    ASSERT_TRUE(image.Encode2RGBA(rgba, size));
    ASSERT_EQ(size, 16);
    EXPECT_EQ(rgba[0], 255) << "red first";
    EXPECT_EQ(rgba[6], 255) << "then blue";
    EXPECT_EQ(rgba[7], c.alpha ? 128 : 255);
    CJwImage::FreeMemory(rgba);
  }
}

// A PNG saved by pictor reads back; files that are missing, cut short or
// of no known kind give an invalid image.
TEST(JwImageLoadTest, PngFilesLoadAndBadFilesGiveAnInvalidImage) {
  CJwImage image = numbered(8);
  image.SetPaletteColor(5, RGBQUAD{0, 0, 255, 0});
  const std::string png = zarnTestTempDir() + "/loaded.png";
  ASSERT_TRUE(image.Save(zarnFromUtf8(png).c_str(), JWIMAGE_FORMAT_PNG));
  CJwImage loaded;
  ASSERT_TRUE(loaded.Load(zarnFromUtf8(png).c_str()));
  EXPECT_EQ(loaded.GetWidth(), 3);
  // The palette does not survive the round trip: an image saved at 8 bits comes back as 24-bit
  // colour, so the check below compares a colour and not an index.
  EXPECT_EQ(loaded.GetBpp(), 24);
  EXPECT_FALSE(loaded.AlphaIsValid()) << "opaque";
  EXPECT_EQ(loaded.GetPixelColor(2, 1).rgbRed, 255) << "index 5 where it was";

  // The good file is 54 + 16 = 70 bytes. Five bytes less cuts into the colours of the last row,
  // not just its two padding bytes, and 30 bytes end inside the info header. For the PNG, 40 bytes
  // reach just past its signature and first chunk, which take 33.
  const std::string whole = bmpFile(24, {{0, 0, 255, 255, 0, 0}, {255, 0, 0, 0, 0, 255}});
  const struct {
    const char* name;
    std::string bytes;
  } kBad[] = {{"cut.bmp", whole.substr(0, whole.size() - 5)},
              {"header.bmp", whole.substr(0, 30)},
              {"text.bmp", "not a picture at all, really"},
              {"cut.png", zarnReadFile(png).substr(0, 40)}};
  for (const auto& c : kBad) {
    const std::string path = zarnTestTempDir() + "/" + c.name;
    ASSERT_TRUE(zarnWriteFile(path, c.bytes));
    CJwImage bad;
    EXPECT_FALSE(bad.Load(zarnFromUtf8(path).c_str())) << c.name;
    EXPECT_FALSE(bad.IsValid()) << c.name;
  }
  CJwImage missing;
  EXPECT_FALSE(missing.Load(zarnFromUtf8(zarnTestTempDir() + "/none.bmp").c_str()));
  EXPECT_FALSE(missing.IsValid());
}

}  // namespace

namespace {

// 5 x 3 (odd rows need padding) with a colour of its own at each pixel.
CJwImage colouredImage(WORD bpp) {
  CJwImage image;
  image.Create(5, 3, bpp);
  // An entry count of 0 marks the depths without a palette and selects direct colours below. The
  // palette factors 13 and 7 are odd, so even after wrapping to a byte no two of the 256 entries
  // are alike.
  const int entries = bpp <= 8 ? 1 << bpp : 0;
  for (int i = 0; i < entries; ++i)
    image.SetPaletteColor(static_cast<BYTE>(i), RGBQUAD{static_cast<BYTE>(i * 13), static_cast<BYTE>(255 - i * 7),
                                                        static_cast<BYTE>(i * 3 + 1), 0});
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 5; ++x) {
      if (entries)
        image.SetPixelIndex(x, y, static_cast<BYTE>((x + 5 * y) % entries));
      else
        image.SetPixelColor(x, y, RGBQUAD{static_cast<BYTE>(x * 40), static_cast<BYTE>(y * 60 + 5),
                                          static_cast<BYTE>(200 - x * 10 - y), 0});
    }
  return image;
}

// The reserved byte is left out, since it is no part of the colour and may differ between a 32-bit
// source and a 24-bit copy.
bool sameColour(RGBQUAD a, RGBQUAD b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

class DibDepthTest : public ::testing::TestWithParam<int> {};

// The packed DIB carries the image as stored, and a straight copy into 24
// bits gives every pixel its own colour back.
TEST_P(DibDepthTest, ThePackedDibCopiesInto24BitsPixelForPixel) {
  const WORD bpp = static_cast<WORD>(GetParam());
  const CJwImage image = colouredImage(bpp);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(image.GetDIB());
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->biSize, sizeof(BITMAPINFOHEADER));
  EXPECT_EQ(header->biWidth, 5);
  EXPECT_EQ(header->biHeight, 3) << "bottom-up";
  EXPECT_EQ(header->biBitCount, bpp);
  // Palette bytes for the depth: 8, 64 or 1024, and 0 at 24 and 32 bits, where the rows follow the
  // header directly. The row pointer below depends on this being exact.
  const size_t palette = bpp <= 8 ? sizeof(RGBQUAD) << bpp : 0;
  EXPECT_EQ(header->biClrUsed * sizeof(RGBQUAD), palette);
  const auto* rows = reinterpret_cast<const BYTE*>(header + 1) + palette;
  // The comparison covers whole rows with their padding, so the packed DIB must match the image's
  // storage byte for byte. Rows follow one another at GetEffWidth, and asking for a row past the
  // last gives null.
  EXPECT_EQ(std::memcmp(rows, image.GetBits(0), image.GetEffWidth() * 3), 0) << "the rows as stored";
  EXPECT_EQ(image.GetBits(1), image.GetBits(0) + image.GetEffWidth());
  EXPECT_EQ(image.GetBits(3), nullptr);

  const CJwDib source(image.GetDIB());
  ASSERT_TRUE(source.IsValid());
  EXPECT_EQ(source.GetBpp(), bpp);
  CJwDib copy;
  ASSERT_TRUE(copy.Create(5, 3, 24));
  // The target corners for the source's upper left, upper right and lower left, in top-down
  // coordinates; the fourth follows from them. The values are edges, not pixels, so a 5 x 3 copy
  // uses 5 and 3, not 4 and 2.
  const POINT corners[3] = {{0, 0}, {5, 0}, {0, 3}};
  ASSERT_TRUE(copy.PlgBlt24(corners, source, 0, 0, 5, 3, nullptr, nullptr));
  // The copy's rows are stored as the image's: bottom-up, blue-green-red, padded.
  const DWORD stride = 16;
  // Both sides count y from the lowest row here: GetPixelColor of CJwImage does so, and the copy
  // is read from its raw bits, stored the same way.
  for (long y = 0; y < 3; ++y)
    for (long x = 0; x < 5; ++x) {
      const RGBQUAD want = image.GetPixelColor(x, y);
      const BYTE* got = copy.GetBits() + y * stride + x * 3;
      EXPECT_TRUE(sameColour(RGBQUAD{got[0], got[1], got[2], 0}, want)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, DibDepthTest, ::testing::Values(1, 4, 8, 24, 32),
                         [](const auto& info) { return std::to_string(info.param) + "bit"; });

// Corners of a 4 x 2 source (top-down coordinates) where each kind of
// parallelogram puts them.
TEST(JwDibTest, MirroredAndTurnedCopiesPutTheCornersWhereTheyBelong) {
  CJwImage image;
  image.Create(4, 2, 24);
  // Each pixel carries its own position: blue is the column and green the row from the top. 1 - y
  // turns that row into the image's count from the bottom. Red is 9 throughout and marks a pixel
  // as copied.
  for (long y = 0; y < 2; ++y)
    for (long x = 0; x < 4; ++x) image.SetPixelColor(x, 1 - y, RGBQUAD{static_cast<BYTE>(x), static_cast<BYTE>(y), 9, 0});
  const CJwDib source(image.GetDIB());
  // Corners are edges and landings are pixels, so the two differ by one on the far side. In the
  // mirrored case the source's left edge goes to x = 4 and its first column lands in pixel column
  // 3.
  const struct {
    const char* name;
    long width, height;
    POINT corners[3];
    POINT topLeft, topRight, bottomLeft, bottomRight;  // where each source corner lands
  } kCases[] = {
      {"mirrored", 4, 2, {{4, 0}, {0, 0}, {4, 2}}, {3, 0}, {0, 0}, {3, 1}, {0, 1}},
      {"upside down", 4, 2, {{0, 2}, {4, 2}, {0, 0}}, {0, 1}, {3, 1}, {0, 0}, {3, 0}},
      {"quarter turn clockwise", 2, 4, {{2, 0}, {2, 4}, {0, 0}}, {1, 0}, {1, 3}, {0, 0}, {0, 3}},
      {"half turn", 4, 2, {{4, 2}, {0, 2}, {4, 0}}, {3, 1}, {0, 1}, {3, 0}, {0, 0}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CJwDib turned;
    ASSERT_TRUE(turned.Create(c.width, c.height, 24));
    ASSERT_TRUE(turned.PlgBlt24(c.corners, source, 0, 0, 4, 2, nullptr, nullptr));
    const struct {
      POINT at;
      BYTE x, y;
    } kLanding[] = {{c.topLeft, 0, 0}, {c.topRight, 3, 0}, {c.bottomLeft, 0, 1}, {c.bottomRight, 3, 1}};
    for (const auto& land : kLanding) {
      // GetPixelColor of CJwDib counts y from the top, unlike that of CJwImage, which counts from
      // the lowest row. Mixing up the two flips the expected landings.
      const RGBQUAD got = turned.GetPixelColor(land.at.x, land.at.y);
      EXPECT_EQ(got.rgbBlue, land.x) << land.at.x << "," << land.at.y;
      EXPECT_EQ(got.rgbGreen, land.y) << land.at.x << "," << land.at.y;
      EXPECT_EQ(got.rgbRed, 9) << "every pixel covered";
    }
  }
  // A part of the source, a bitmap too small to hold it, and what is refused.
  CJwDib part;
  ASSERT_TRUE(part.Create(3, 1, 24));
  // A 2 x 1 part of the source is stretched to 4 wide over a bitmap only 3 wide. Target columns 0
  // and 1 come from source column 2, columns 2 and 3 from source column 3, and the last of these
  // falls outside and is dropped without failing the call.
  const POINT twice[3] = {{0, 0}, {4, 0}, {0, 1}};
  ASSERT_TRUE(part.PlgBlt24(twice, source, 2, 1, 2, 1, nullptr, nullptr)) << "cut off at the edge";
  EXPECT_EQ(part.GetPixelColor(0, 0).rgbBlue, 2);
  EXPECT_EQ(part.GetPixelColor(2, 0).rgbBlue, 3);
  EXPECT_EQ(part.GetPixelColor(2, 0).rgbGreen, 1);
  // The three corners lie on one line, so the parallelogram has no area and no target pixel can be
  // traced back to a source pixel.
  const POINT flat[3] = {{0, 0}, {4, 0}, {8, 0}};
  EXPECT_FALSE(part.PlgBlt24(flat, source, 0, 0, 4, 2, nullptr, nullptr));
  EXPECT_FALSE(part.PlgBlt24(twice, source, 0, 0, 4, 2, &part, nullptr)) << "no masks";
  EXPECT_FALSE(part.PlgBlt24(twice, CJwDib(), 0, 0, 4, 2, nullptr, nullptr));
  // The limit is on Create alone: a CJwDib made from an existing DIB may have a palette, as the 1,
  // 4 and 8-bit sources above do.
  EXPECT_FALSE(CJwDib().Create(4, 4, 8)) << "24 bits only";
  EXPECT_FALSE(CJwDib().PlgBlt24(twice, source, 0, 0, 4, 2, nullptr, nullptr));
}

// A file that is missing or unreadable gives no DIB and no bits, and a DIB
// made of nothing is an invalid bitmap.
TEST(JwDibTest, MissingOrUnreadableFilesGiveNoDib) {
  // The text starts with the two letters of a BMP file but is only 19 bytes long, so it gets past
  // a check of the signature and has to be refused for its missing headers.
  const std::string text = zarnTestTempDir() + "/unreadable.bmp";
  ASSERT_TRUE(zarnWriteFile(text, "BM but nothing else"));
  for (const std::string& path : {text, zarnTestTempDir() + "/absent.png"}) {
    CJwImage image;
    image.Load(zarnFromUtf8(path).c_str(), 0, false, 0, nullptr);
    EXPECT_FALSE(image.IsValid()) << path;
    EXPECT_EQ(image.GetDIB(), nullptr) << path;
    EXPECT_EQ(image.GetBits(0), nullptr) << path;
    // GetDIB gives null for an invalid image, and the constructor has to accept that null and
    // produce an invalid bitmap, so callers can chain the two without a check between.
    const CJwDib dib(image.GetDIB());
    EXPECT_FALSE(dib.IsValid());
    EXPECT_EQ(dib.GetBits(), nullptr);
  }
  // Compression 1 at 8 bits is run-length coding. Neither palette nor rows follow this header in
  // memory, so the constructor must refuse on the header's fields before it reads beyond them.
  BITMAPINFOHEADER compressed{sizeof(BITMAPINFOHEADER), 2, 2, 1, 8, 1, 0, 0, 0, 0, 0};
  EXPECT_FALSE(CJwDib(&compressed).IsValid()) << "run-length rows are not read";
}

// A top-down DIB is kept bottom-up like the others: its first row is the top.
TEST(JwDibTest, ATopDownDibKeepsItsFirstRowOnTop) {
  // A packed DIB laid out by hand: at 24 bits there is no palette, so the rows stand directly
  // behind the 40-byte header. One pixel takes three bytes and a fourth pads the row. The height
  // of -2 is what declares the rows top-down.
  struct {
    BITMAPINFOHEADER header;
    BYTE rows[2][4];
  } dib{{sizeof(BITMAPINFOHEADER), 1, -2, 1, 24, BI_RGB, 8, 0, 0, 0, 0}, {{1, 2, 3, 0}, {4, 5, 6, 0}}};
  const CJwDib topDown(&dib);
  ASSERT_TRUE(topDown.IsValid());
  // The sign is dropped once the rows are turned, so the height reads 2. The first given row, blue
  // 1, is still y 0 for GetPixelColor, while the stored bits begin with the lower row, blue 4.
  EXPECT_EQ(topDown.GetHeight(), 2);
  EXPECT_EQ(topDown.GetPixelColor(0, 0).rgbBlue, 1) << "top";
  EXPECT_EQ(topDown.GetBits()[0], 4) << "stored bottom-up";
}

}  // namespace
