// The test helpers of end-to-end plot tests: Pillow's reading of PNG files,
// hp2xx's reading of HP-GL and the copies ZARN_KEEP_PLOTS asks for.
#include <win32/Gdi.h>

#include <testing/Hp2xx.h>
#include <testing/KeepPlots.h>
#include <testing/PngPicture.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A 3 x 2 PNG: white, with a red pixel at (1, 0) and a blue one at (2, 1).
std::string smallPng(const std::string& name) {
  BITMAPINFO info{};
  info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 3, -2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<unsigned char*>(bits);
  for (int i = 0; i < 6 * 4; ++i) pixels[i] = 0xFF;
  pixels[1 * 4 + 0] = 0;  // (1, 0): blue and green off
  pixels[1 * 4 + 1] = 0;
  pixels[5 * 4 + 1] = 0;  // (2, 1): green and red off
  pixels[5 * 4 + 2] = 0;
  std::string bytes;
  EXPECT_TRUE(zarnEncodePng(bitmap, nullptr, bytes));
  DeleteObject(bitmap);
  const std::string path = zarnTestTempDir() + "/" + name;
  zarnWriteFile(path, bytes);
  return path;
}

// Files come back whole, whatever their size against the reading block;
// a missing file reads as nothing.
TEST(PlotTestHelpers, FilesAreReadWhole) {
  const std::string dir = zarnTestTempDir();
  for (const size_t size : {size_t{0}, size_t{1}, size_t{65535}, size_t{65536}, size_t{65537}, size_t{300001}}) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    const std::string path = dir + "/whole-" + std::to_string(size) + ".bin";
    ASSERT_TRUE(zarnWriteFile(path, bytes));
    EXPECT_TRUE(zarnReadFile(path) == bytes) << size << " bytes";
  }
  EXPECT_EQ(zarnReadFile(dir + "/missing.bin"), "");
}

TEST(PlotTestHelpers, PillowReadsThePixelsOfAPng) {
  const ZarnPngPicture picture = zarnReadPngWithPillow(smallPng("small.png"));
  ASSERT_TRUE(picture.read) << picture.error;
  EXPECT_EQ(picture.mode, "RGB");
  EXPECT_EQ(picture.width, 3);
  EXPECT_EQ(picture.height, 2);
  EXPECT_EQ(picture.at(1, 0), 0xFF0000u);
  EXPECT_EQ(picture.at(2, 1), 0x0000FFu);
  EXPECT_EQ(picture.count(zarnIsInk), 2);
  EXPECT_EQ(picture.box(zarnIsInk), (ZarnPixelBox{1, 0, 3, 2}));
  EXPECT_EQ(picture.box(zarnIsReddish), (ZarnPixelBox{1, 0, 2, 1}));
  EXPECT_TRUE(picture.box(zarnIsDark).empty());
  EXPECT_EQ(picture.count(zarnColourIs(0xFFFFFF), ZarnPixelBox{0, 0, 2, 2}), 3);
}

TEST(PlotTestHelpers, WhatIsNoPngIsNotRead) {
  const std::string path = zarnTestTempDir() + "/not-a.png";
  zarnWriteFile(path, "no picture here");
  const ZarnPngPicture picture = zarnReadPngWithPillow(path);
  EXPECT_FALSE(picture.read);
  EXPECT_NE(picture.error.find("Pillow cannot read"), std::string::npos) << picture.error;
  EXPECT_FALSE(zarnReadPngWithPillow(zarnTestTempDir() + "/missing.png").read);
}

TEST(PlotTestHelpers, KeptPlotsAreNamedAfterTheTest) {
  namespace fs = std::filesystem;
  const std::string plotted = smallPng("plotted.png");
  unsetenv("ZARN_KEEP_PLOTS");
  EXPECT_EQ(zarnKeepPlot(plotted), "") << "nothing kept unless asked";
  const std::string folder = zarnTestTempDir() + "/kept plots";
  setenv("ZARN_KEEP_PLOTS", folder.c_str(), 1);
  const std::string first = zarnKeepPlot(plotted);
  const std::string second = zarnKeepPlot(plotted);
  unsetenv("ZARN_KEEP_PLOTS");
  EXPECT_EQ(first, folder + "/PlotTestHelpers.KeptPlotsAreNamedAfterTheTest.png");
  EXPECT_EQ(second, folder + "/PlotTestHelpers.KeptPlotsAreNamedAfterTheTest-2.png");
  EXPECT_EQ(zarnReadFile(first), zarnReadFile(plotted));
  EXPECT_TRUE(fs::exists(second));
}

// hp2xx aborts on long file names: the helper runs it in the file's folder,
// so a plot under a deep checkout reads as well as one under /tmp.
TEST(PlotTestHelpers, Hp2xxReadsAFileUnderALongPathAndRendersItsFill) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const std::string folder = zarnTestTempDir() + "/" + std::string(60, 'a') + "/" + std::string(60, 'b') + "/" +
                             std::string(40, 'c');
  ASSERT_GT(folder.size(), 150u);
  std::filesystem::create_directories(folder);
  // A square 0..4000 filled solid, a stroke beside it and an unknown command.
  const std::string stream = "IN;SP1;PA0,0;PM0;PD4000,0,4000,4000,0,4000,0,0;PM2;FP;PU;PA5000,0;PD5000,4000;PU;ZZ1;SP0;";
  ASSERT_TRUE(zarnWriteFile(folder + "/fill.plt", stream));
  const ZarnHp2xxRun read = zarnHp2xx(folder + "/fill.plt");
  EXPECT_EQ(read.ignored, 1) << read.log;
  ASSERT_TRUE(read.rangeFound) << read.log;
  EXPECT_NEAR(read.xmin, 0, 1e-6);
  EXPECT_EQ(read.xmax, 5000);
  EXPECT_EQ(read.ymax, 4000);

  const ZarnHp2xxRun rendered = zarnHp2xx(folder + "/fill.plt", "png");
  const ZarnPngPicture picture = zarnReadPngWithPillow(rendered.output);
  ASSERT_TRUE(picture.read) << picture.error << rendered.log;
  const auto inked = [](uint32_t rgb) { return rgb != 0xFFFFFF; };
  const ZarnPixelBox box = picture.box(inked);
  ASSERT_FALSE(box.empty());
  // The square's inside is inked, not only its outline.
  const ZarnPixelBox middle{box.left + box.width() / 5, box.top + box.height() / 3, box.left + box.width() / 2,
                            box.top + box.height() * 2 / 3};
  EXPECT_EQ(picture.count(inked, middle), middle.width() * middle.height());
}

}  // namespace
