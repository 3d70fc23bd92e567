// The driver library's picture outputs, through device objects as the plot
// code drives them: "Zarn Raster PNG.1.0" writes each document's page as a
// PNG through the port writer, "QOVA SystemHDI" paints a Windows printer's
// DC whose pages the spooler keeps. Every PNG is read back by Pillow.
#include <plot/ZarnDeviceInterfaces.h>
#include <plot/ZarnPlotorDriver.h>

#include <win32/DevMode.h>
#include <win32/Gdi.h>
#include <win32/GlobalMemory.h>
#include <win32/Module.h>
#include <win32/Spooler.h>
#include <win32/Utf16.h>

#include <testing/KeepPlots.h>
#include <testing/PngPicture.h>
#include <testing/TestSupport.h>

#include <testing/DevNames.h>

#include "OutputTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace raster_output_test {

using namespace output_test_support;

namespace fs = std::filesystem;

// Colours as a picture read back gives them: 0xRRGGBB, red in the high byte. GDI's RGB() puts red
// in the low byte, so RGB(255, 0, 0) is 0x0000FF, the number kRgbBlue has here. The two kinds must
// not be compared with each other.
constexpr uint32_t kRgbRed = 0xFF0000;
constexpr uint32_t kRgbBlue = 0x0000FF;
constexpr uint32_t kRgbGreen = 0x00FF00;
constexpr uint32_t kRgbYellow = 0xFFFF00;
constexpr uint32_t kRgbBlack = 0x000000;
constexpr uint32_t kRgbWhite = 0xFFFFFF;

// Declared ahead because the fixture below names it as a return type. An incomplete type is enough
// for that, while defining or calling the function needs the whole struct.
struct BoundPreview;

// The fixture shared by the PNG, printer and preview tests. It adds to OutputFixture the reading
// of a PNG held in memory and the set-up of a preview device.
class PictureDrivers : public OutputFixture {
 protected:
  // Defined further down, once BoundPreview is complete, so tests that call it have to stand after
  // that struct.
  BoundPreview previewImitating(ZarnDC_Interface* plot);
  // The PNG bytes as a file of the test, read by Pillow; kept when asked.
  ZarnPngPicture picture(const std::string& bytes, const std::string& name) {
    return zarnReadPngWithPillow(fileOf(bytes, name + ".png"));
  }
};

// ---------------------------------------------------------------- "Zarn Raster PNG.1.0"

TEST_F(PictureDrivers, ThePngDriverHasPixelPapersUxgaFirstAndTakesTextAsOutlines) {
  IDriverManagement* management = nullptr;
  entry<DoZarnGetDriverManagementFunc>("DoZarnGetDriverManagement")(&management);
  // The name is asked for in lower case, while the tests bind "Zarn Raster PNG.1.0", so the lookup
  // has to ignore case.
  IZarnDriver* driver = management->GetDriver(L"zarn raster png.1.0");
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->GetUnitKind(), kDriverUnitPixels);
  // Asked twice: without a buffer the call answers only the number of papers, which sizes the
  // buffer that the second call fills with records.
  const int count = driver->DeviceCapabilities(kDriverCapabilityPapers, nullptr, nullptr);
  ASSERT_GE(count, 1);
  std::vector<BYTE> records(static_cast<size_t>(count) * kDriverPaperRecordBytes);
  driver->DeviceCapabilities(kDriverCapabilityPapers, nullptr, records.data());
  // Reads a 32-bit number at a byte offset through memcpy, as the buffer holds plain bytes. The
  // offsets used below all lie in the first record, so the checks are about the paper listed
  // first.
  auto field = [&records](size_t at) {
    int32_t value;
    std::memcpy(&value, records.data() + at, 4);
    return value;
  };
  EXPECT_EQ(field(132), 1600);
  EXPECT_EQ(field(136), 1200);
  // The four margins at 140, 144, 148 and 152 are all zero: the whole picture can be drawn on.
  for (size_t margin = 140; margin < 156; margin += 4) EXPECT_EQ(field(margin), 0);
  EXPECT_EQ(field(156), 2) << "pixels";
  driver->Release();
  management->Release();

  Binding bound = bind(L"Zarn Raster PNG.1.0");
  struct Caps {
    int index;
    int answer;
  };
  // HORZRES and PHYSICALWIDTH are both 1600 and the offset is 0, which agrees with the zero
  // margins of the paper record.
  for (const Caps& c : {Caps{kZarnCapsTextInterface, 0}, Caps{kZarnCapsLayers, 0}, Caps{kZarnCapsMultiPage, 0},
                        Caps{HORZRES, 1600}, Caps{VERTRES, 1200}, Caps{PHYSICALWIDTH, 1600},
                        Caps{PHYSICALOFFSETX, 0}})
    EXPECT_EQ(bound.device->GetDeviceCaps(c.index), c.answer) << c.index;
  void* text = nullptr;
  // A non-zero answer means the text interface is refused, in step with the kZarnCapsTextInterface
  // answer of 0 above. A caller that finds it missing has to draw its text as outlines.
  EXPECT_NE(bound.device->QueryInterface(GUID_OF_ZarnDCText, &text), 0);
}

TEST_F(PictureDrivers, APageOfLinesFillsAndBrushesBecomesOnePngThroughTheWriter) {
  // Kept outside the inner block so that the bytes are examined after the device is gone.
  KeptWriter writer;
  {
    Binding bound = bind(L"Zarn Raster PNG.1.0");
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Lines", L"C:\\plots\\lines.png");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    device.ResetClip();
    device.BeginDrawing();
    // A thick red frame with mitred corners round (100, 100) - (500, 400).
    EXTLOGPEN frame = penOf(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT, 10, RGB(255, 0, 0));
    ASSERT_EQ(device.SetPen(&frame), 1);
    // The fifth point repeats the first, but a polyline stays open: its two ends meet at (100,
    // 100) with flat caps and no join. That leaves the square from (95, 95) to (100, 100)
    // unpainted, while the other three corners are mitred.
    const POINT square[] = {{100, 100}, {500, 100}, {500, 400}, {100, 400}, {100, 100}};
    ASSERT_EQ(device.Polyline(square, 5), 1);
    // A blue filled triangle outlined by a cosmetic pen.
    EXTLOGPEN thin = penOf(PS_GEOMETRIC, 0, RGB(0, 0, 255));
    ASSERT_EQ(device.SetPen(&thin), 1);
    LOGBRUSH blue{BS_SOLID, RGB(0, 0, 255), 0};
    ASSERT_EQ(device.SetBrush(&blue), 1);
    const POINT triangle[] = {{700, 100}, {900, 100}, {800, 300}};
    ASSERT_EQ(device.Polygon(triangle, 3), 1);
    // A cross-hatched box in green: its gaps stay white.
    LOGBRUSH hatch{BS_HATCHED, RGB(0, 255, 0), HS_CROSS};
    // The thin blue pen is still selected, so this box gets a blue outline. That is why the blue
    // ink measured below reaches x = 1200 and y = 300 and its box ends at 1201, 301.
    ASSERT_EQ(device.SetBrush(&hatch), 1);
    const POINT box[] = {{1000, 100}, {1200, 100}, {1200, 300}, {1000, 300}};
    ASSERT_EQ(device.Polygon(box, 4), 1);
    // A dashed line of a user style, 4 wide.
    DashedPenRecord dashed;
    dashed.pen = penOf(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | 0x100000, 4, RGB(0, 0, 0));
    dashed.pen.elpHatch = static_cast<ULONG_PTR>(22) << 16;
    dashed.pen.elpNumEntries = 2;
    // 40 dots of ink, then a gap of 40. From x = 100 the dashes start at 100, 180, 260, 340 and
    // 420; the last ends at 460 and the rest of the line to 500 is gap.
    dashed.pen.elpStyleEntry[0] = 40;
    dashed.more[0] = 40;
    ASSERT_EQ(device.SetPen(&dashed.pen), 1);
    const POINT dashes[] = {{100, 600}, {500, 600}};
    ASSERT_EQ(device.Polyline(dashes, 2), 1);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    // Ending the page only finishes the picture in memory. Writing waits for EndDocument, which is
    // what lets a cancelled document leave no file behind.
    EXPECT_TRUE(writer.bytes.empty()) << "the file is written at the end of the document";
    ASSERT_EQ(device.EndDocument(), 1);
  }
  EXPECT_EQ(writer.opens, 1);
  EXPECT_EQ(writer.closes, 1);
  EXPECT_EQ(writer.destination, L"C:\\plots\\lines.png");
  const ZarnPngPicture page = picture(writer.bytes, "lines");
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.mode, "RGB");
  EXPECT_EQ(page.width, 1600);
  EXPECT_EQ(page.height, 1200);
  // The pen is 10 wide and straddles the line, 5 dots to each side: 100 - 5 = 95, 500 + 5 = 505
  // and 400 + 5 = 405. The right and bottom of a box are exclusive.
  EXPECT_EQ(page.box(zarnColourIs(kRgbRed)), (ZarnPixelBox{95, 95, 505, 405}));
  EXPECT_EQ(page.at(503, 97), kRgbRed) << "a mitred corner";
  EXPECT_EQ(page.at(96, 96), kRgbWhite) << "the open line's ends meet without a join";
  EXPECT_EQ(page.at(300, 250), kRgbWhite);
  EXPECT_EQ(page.at(800, 200), kRgbBlue);
  // Halfway down, at y = 200, the triangle spans x = 750 to 850 only, so 720 is inside its
  // bounding box but outside its sides.
  EXPECT_EQ(page.at(720, 200), kRgbWhite) << "beside the triangle";
  EXPECT_EQ(page.box(zarnColourIs(kRgbBlue)), (ZarnPixelBox{700, 100, 1201, 301})) << "the hatched box's outline too";
  const ZarnPixelBox hatched{1000, 100, 1200, 300};
  // The hatch must put down a fair amount of ink, more than 5000 of the 40000 pixels. The sum
  // after it proves that each pixel in the box is purely green, white or blue, with no blended
  // shades.
  const int green = page.count(zarnColourIs(kRgbGreen), hatched);
  EXPECT_GT(green, 200 * 200 / 8);
  EXPECT_EQ(green + page.count(zarnColourIs(kRgbWhite), hatched) + page.count(zarnColourIs(kRgbBlue), hatched),
            200 * 200);
  EXPECT_EQ(page.count(zarnColourIs(kRgbBlack), ZarnPixelBox{100, 598, 140, 602}), 160);
  EXPECT_EQ(page.count(zarnColourIs(kRgbBlack), ZarnPixelBox{140, 598, 180, 602}), 0);
  EXPECT_EQ(page.box(zarnColourIs(kRgbBlack)), (ZarnPixelBox{100, 598, 460, 602})) << "the last dash ends at 460";
}

TEST_F(PictureDrivers, PatternsClipsMergingAndPathsShowOnThePage) {
  KeptWriter writer;
  {
    // This paper number gives the 640 x 480 page that the read-back picture is checked for, and
    // the coordinates of the test are chosen to fit it.
    Binding bound = bind(L"Zarn Raster PNG.1.0", [](DEVMODEW& devmode) { devmode.dmPaperSize = 274; });
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Clip");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    // Clip to a frame: the square (100, 100) - (300, 300) less (150, 150) - (250, 250).
    POINT outer[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    POINT inner[] = {{150, 150}, {250, 150}, {250, 250}, {150, 250}};
    // Built before the first node, which points to it. Because the first node says its group goes
    // on, both outlines form one region and the inner square becomes a hole instead of a second
    // filled area.
    ZarnClipNode second{kZarnClipGroupEnd, 4, inner, nullptr};
    ZarnClipNode first{kZarnClipGroupGoesOn, 4, outer, &second};
    // The state is saved before the clip is selected, and the number returned is what RestoreState
    // takes. Without the restore, the drawings that follow would be cut away, since they lie
    // outside the frame.
    const int saved = device.SaveState();
    ASSERT_GT(saved, 0);
    ASSERT_NE(device.SelectClipRegion(createRegion(&first)), 0);
    LOGBRUSH red{BS_SOLID, RGB(255, 0, 0), 0};
    device.SetBrush(&red);
    EXTLOGPEN none = penOf(PS_GEOMETRIC, 0, RGB(255, 0, 0));
    device.SetPen(&none);
    // The polygon covers the whole page, so whatever red is found later shows exactly what the
    // clip let through.
    const POINT all[] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
    device.Polygon(all, 4);
    ASSERT_EQ(device.RestoreState(saved), 1);
    // The checkerboard pattern (pattern 1) in blue, through the whole page.
    const BYTE rows[16] = {0xFF, 0, 0xC1, 0, 0xDD, 0, 0xDD, 0, 0xDD, 0, 0xC1, 0, 0xFF, 0, 0xFF, 0};
    HBITMAP checker = CreateBitmap(8, 8, 1, 1, rows);
    LOGBRUSH pattern{BS_HATCHED | (1u << 16), RGB(0, 0, 255), reinterpret_cast<ULONG_PTR>(checker)};
    ASSERT_EQ(device.SetBrush(&pattern), 1);
    // Deleted before anything is drawn with the brush. The device therefore has to have taken what
    // it needs from the bitmap during SetBrush, and the patch below proves it did.
    DeleteObject(checker);
    const POINT patch[] = {{400, 100}, {480, 100}, {480, 180}, {400, 180}};
    device.Polygon(patch, 4);
    // Merging: yellow over cyan gives green.
    const RECT cyan{400, 300, 500, 400};
    device.FillRect(&cyan, RGB(0, 255, 255));
    // Answers the operation that was in force before, here the copying one a page starts with.
    ASSERT_EQ(device.SetRasterOperation(kZarnRopMerge), kZarnRopCopy);
    LOGBRUSH yellow{BS_SOLID, RGB(255, 255, 0), 0};
    device.SetBrush(&yellow);
    EXTLOGPEN yellowPen = penOf(PS_GEOMETRIC, 0, RGB(255, 255, 0));
    device.SetPen(&yellowPen);
    // Shares the square (450, 350) - (500, 400) with the cyan one. Merging keeps only the light
    // both colours have: 0x00FFFF and 0xFFFF00 share 0x00FF00. Beyond the cyan, as at (550, 400),
    // yellow over white paper stays yellow.
    const POINT overlap[] = {{450, 350}, {600, 350}, {600, 450}, {450, 450}};
    device.Polygon(overlap, 4);
    device.SetRasterOperation(kZarnRopCopy);
    // A path: a Bézier lens, filled in black.
    LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
    device.SetBrush(&black);
    ASSERT_EQ(device.BeginPath(), 1);
    // A start point followed by two curves of three points each. The last point repeats the first,
    // so the outline is closed.
    const POINT lens[] = {{20, 400}, {60, 340}, {100, 340}, {140, 400}, {100, 460}, {60, 460}, {20, 400}};
    device.PolyBezier(lens, 7);
    ASSERT_EQ(device.EndPath(), 1);
    ASSERT_EQ(device.FillPath(), 1);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    ASSERT_EQ(device.EndDocument(), 1);
  }
  EXPECT_EQ(writer.destination, L"FILE:") << "without an output name, the port";
  const ZarnPngPicture page = picture(writer.bytes, "clip");
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.width, 640);
  EXPECT_EQ(page.height, 480);
  EXPECT_EQ(page.box(zarnColourIs(kRgbRed)), (ZarnPixelBox{100, 100, 300, 300}));
  EXPECT_EQ(page.at(200, 200), kRgbWhite) << "the clip's hole";
  EXPECT_EQ(page.at(120, 120), kRgbRed);
  EXPECT_EQ(page.at(402, 101), kRgbBlue) << "the checkerboard's ink";
  EXPECT_EQ(page.at(403, 104), kRgbWhite) << "its frame";
  EXPECT_EQ(page.at(420, 320), 0x00FFFFu);
  EXPECT_EQ(page.at(470, 370), kRgbGreen);
  EXPECT_EQ(page.at(550, 400), kRgbYellow);
  EXPECT_EQ(page.at(80, 400), kRgbBlack);
  // Inside the box of the control points but outside the curve. The upper arc rises only to y =
  // 355, in its middle at x = 80, so close to its left end the paper at y = 360 is still bare.
  EXPECT_EQ(page.at(21, 360), kRgbWhite);
}

TEST_F(PictureDrivers, ClipsAndLinesReachingFarOffThePageCostOnlyWhatShows) {
  KeptWriter writer;
  {
    Binding bound = bind(L"Zarn Raster PNG.1.0", [](DEVMODEW& devmode) { devmode.dmPaperSize = 274; });
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Far");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    // The sides are 2000000000 long, close to the largest 32-bit integer. Only the lower edge at y
    // = 100 crosses the page, so the clip leaves rows 0 to 99.
    POINT band[] = {{-1000000000, -1000000000}, {1000000000, -1000000000}, {1000000000, 100}, {-1000000000, 100}};
    ZarnClipNode node{kZarnClipGroupEnd, 4, band, nullptr};
    ASSERT_NE(device.SelectClipRegion(createRegion(&node)), 0);
    EXTLOGPEN pen = penOf(PS_GEOMETRIC | PS_ENDCAP_ROUND, 20, RGB(255, 0, 0));
    device.SetPen(&pen);
    // From end to end the line spans 4000000000 dots each way, more than a signed 32-bit integer
    // holds, so lengths and slopes need wider arithmetic. Stepping along the whole of it, rather
    // than the part on the page, would also take far too long.
    const POINT across[] = {{-2000000000, -2000000000}, {2000000000, 2000000000}};
    ASSERT_EQ(device.Polyline(across, 2), 1);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    ASSERT_EQ(device.EndDocument(), 1);
  }
  const ZarnPngPicture page = picture(writer.bytes, "far");
  ASSERT_TRUE(page.read) << page.error;
  const ZarnPixelBox red = page.box(zarnColourIs(kRgbRed));
  EXPECT_EQ(red.top, 0);
  EXPECT_EQ(red.bottom, 100) << "the clip's band";
  EXPECT_EQ(page.at(50, 50), kRgbRed) << "the diagonal";
  // The line runs along x = y with 10 dots to each side. (50, 90) is about 28 dots away from it,
  // so it stays white although it is within the clip.
  EXPECT_EQ(page.at(50, 90), kRgbWhite);
}

TEST_F(PictureDrivers, BothFillModesFillAStar) {
  KeptWriter writer;
  {
    Binding bound = bind(L"Zarn Raster PNG.1.0", [](DEVMODEW& devmode) { devmode.dmPaperSize = 274; });
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Stars");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    LOGBRUSH blue{BS_SOLID, RGB(0, 0, 255), 0};
    device.SetBrush(&blue);
    EXTLOGPEN pen = penOf(PS_GEOMETRIC, 0, RGB(0, 0, 255));
    device.SetPen(&pen);
    // A five-pointed star round (150, 240), then the same round (450, 240).
    POINT star[] = {{150, 140}, {209, 321}, {55, 209}, {245, 209}, {91, 321}};
    ASSERT_EQ(device.Polygon(star, 5), 1);
    // The answer is the mode in force before, which shows that a device starts out with ALTERNATE
    // and that the first star was filled that way.
    EXPECT_EQ(device.SetFillMode(WINDING), ALTERNATE);
    for (POINT& p : star) p.x += 300;
    ASSERT_EQ(device.Polygon(star, 5), 1);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    ASSERT_EQ(device.EndDocument(), 1);
  }
  const ZarnPngPicture page = picture(writer.bytes, "stars");
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.at(150, 240), kRgbWhite) << "alternate leaves the middle";
  EXPECT_EQ(page.at(450, 240), kRgbBlue) << "winding fills it";
  EXPECT_EQ(page.at(150, 160), kRgbBlue);
  EXPECT_EQ(page.at(450, 160), kRgbBlue);
}

TEST_F(PictureDrivers, ImagesArePlacedByTheirOriginAndPixelSteps) {
  KeptWriter writer;
  {
    Binding bound = bind(L"Zarn Raster PNG.1.0", [](DEVMODEW& devmode) { devmode.dmPaperSize = 274; });
    const DOCINFOW info = docInfo(L"Image");
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    // 2 x 2 pixels, rows bottom-up padded to 4 bytes: bottom red, blue; top green, black.
    std::vector<BYTE> bits = {0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0};
    auto* image = new PixelImage(2, 2, bits);
    // The lower-left corner at (100, 300); a pixel is 50 dots, rows going up the page.
    image->setPlacement(HT_Point2d{100, 300}, HT_Point2d{50, 0}, HT_Point2d{0, -50});
    ASSERT_EQ(bound.device->DrawImage(image), 1);
    // The image is given up through release(), not delete, and only once DrawImage has returned.
    image->release();
    // A two-colour image over red: its entry with every bit set is not drawn.
    const RECT under{300, 280, 400, 300};
    bound.device->FillRect(&under, RGB(255, 0, 0));
    // One bit a pixel, with each row again padded to 4 bytes. The set half of each row uses the
    // second palette entry and must let the red beneath show through; the clear half is drawn
    // black.
    auto* twoColours = new PixelImage(8, 2, {0x0F, 0, 0, 0, 0xF0, 0, 0, 0},
                                     {RGBQUAD{0, 0, 0, 0}, RGBQUAD{0xFF, 0xFF, 0xFF, 0xFF}});
    twoColours->setPlacement(HT_Point2d{300, 300}, HT_Point2d{10, 0}, HT_Point2d{0, -10});
    ASSERT_EQ(bound.device->DrawImage(twoColours), 1);
    twoColours->release();
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  const ZarnPngPicture page = picture(writer.bytes, "image");
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.box(zarnIsInk), (ZarnPixelBox{100, 200, 400, 300}));
  // The red rectangle reaches x = 400, but the image only 300 + 8 * 10 = 380. Leaving red out of
  // the count therefore shows where the image itself ends.
  EXPECT_EQ(page.box([](uint32_t c) { return zarnIsInk(c) && c != kRgbRed; }), (ZarnPixelBox{100, 200, 380, 300}));
  EXPECT_EQ(page.at(305, 295), kRgbBlack);
  EXPECT_EQ(page.at(345, 295), kRgbRed);
  EXPECT_EQ(page.at(305, 285), kRgbRed);
  EXPECT_EQ(page.at(345, 285), kRgbBlack);
  EXPECT_EQ(page.at(110, 290), kRgbRed);
  EXPECT_EQ(page.at(190, 290), kRgbBlue);
  EXPECT_EQ(page.at(110, 210), kRgbGreen);
  EXPECT_EQ(page.at(190, 210), kRgbBlack);
}

TEST_F(PictureDrivers, ThePngDriverTouchesNoFileUnlessADocumentEndsWithAPicture) {
  Binding bound = bind(L"Zarn Raster PNG.1.0", [](DEVMODEW& devmode) { devmode.dmPaperSize = 274; });
  ZarnDC_Interface& device = *bound.device;
  const DOCINFOW info = docInfo(L"Refused", L"C:\\plots\\kept.png");
  // A refusal at the start must leave the device fit for use: the same device begins further
  // documents below.
  EXPECT_LT(device.StartDocument(&info, nullptr), 0) << "no writer";
  EXPECT_EQ(device.StartPage(nullptr, nullptr), 0) << "no document";
  // Without a page, and with a page left open (cancelled): the writer is never opened.
  KeptWriter untouched;
  // Both rounds use one device and one writer, so each also shows that the device can start again
  // after a document that came to nothing.
  for (bool withPage : {false, true}) {
    ASSERT_EQ(device.StartDocument(&info, &untouched), 1);
    if (withPage) {
      ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
      const RECT all{0, 0, 640, 480};
      device.FillRect(&all, RGB(255, 0, 0));
    }
    EXPECT_EQ(device.EndDocument(), 0) << "nothing was plotted";
  }
  EXPECT_EQ(untouched.opens, 0);
  EXPECT_EQ(untouched.closes, 0);
  // A destination the writer refuses: the document fails and nothing is closed.
  KeptWriter refusing;
  // The refusal can only show at EndDocument, because the writer is first opened there. Until then
  // every call succeeds, and afterwards there is nothing to close.
  refusing.refuseOpen = true;
  ASSERT_EQ(device.StartDocument(&info, &refusing), 1);
  ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
  ASSERT_EQ(device.EndPage(nullptr), 1);
  EXPECT_EQ(device.EndDocument(), 0);
  EXPECT_EQ(refusing.opens, 1);
  EXPECT_EQ(refusing.closes, 0);
  EXPECT_TRUE(refusing.bytes.empty());
}

// ---------------------------------------------------------------- "QOVA SystemHDI"

class SystemPrinter : public PictureDrivers {
 protected:
  void SetUp() override {
    PictureDrivers::SetUp();
    // For a parameterised test the name contains a slash, as in "Name/0", which makes the spool a
    // nested folder; create_directories below builds the levels in between.
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    spool = zarnTestTempDir() + "/spool-" + test;
    // Pages left by an earlier run would otherwise turn up in queue() and spoil the comparisons.
    fs::remove_all(spool);
    fs::create_directories(spool + "/Office");
    // 50 dots an inch, margins of 10 mm: A4 is 413 x 585 dots, printable 373 x 545 from 20, 20.
    zarnWriteFile(spool + "/Office/printer.ini",
                  "[Printer]\nPort=LPT1:\n[Papers]\n9=A4,2100,2970\n[Device]\nResolution=50\n"
                  "Margins=100,100,100,100\n");
    // Done in SetUp so that it is in place before a test body opens the "Office" printer.
    setenv("ZARN_SPOOL", spool.c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the whole process, so the folder of this test must not stay set
    // for the tests that run after it.
    setenv("ZARN_SPOOL", (zarnTestTempDir() + "/spool").c_str(), 1);
    PictureDrivers::TearDown();
  }

  // What lies in the printer's folder apart from its settings: finished pages, but also leftovers
  // and folders. The order of a directory listing is not defined, so comparing more than one name
  // would need sorting first.
  std::vector<std::string> queue() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(spool + "/Office"))
      if (entry.path().filename() != "printer.ini") names.push_back(entry.path().filename().string());
    return names;
  }

  // The answers of a job on the Office printer: each page marked in a
  // corner and ended, the last one left open when `lastLeftOpen`.
  struct JobAnswers {
    // One answer for each page that was ended; a page left open adds none. The -1 below stands
    // until EndDocument has answered, so it cannot be mistaken for its 0 or 1.
    std::vector<int> pageEnds;
    int documentEnd = -1;
  };
  JobAnswers printJob(const wchar_t* name, int pages, bool lastLeftOpen) {
    JobAnswers answers;
    HDC printer = CreateDCW(nullptr, L"Office", nullptr, nullptr);
    // EXPECT and not ASSERT throughout this function: a failing ASSERT returns without a value,
    // which a function with a result does not allow.
    EXPECT_NE(printer, nullptr);
    {
      // The inner block ends the device's life before the DC it draws on is deleted. The DC stays
      // the test's own, even after it has been handed over.
      Binding bound = bind(L"QOVA SystemHDI");
      EXPECT_EQ(bound.device->Escape(kZarnEscapePrinterDC, 4, &printer, 0, nullptr), 1);
      KeptWriter writer;
      const DOCINFOW info = docInfo(name);
      EXPECT_EQ(bound.device->StartDocument(&info, &writer), 1);
      for (int page = 0; page < pages; ++page) {
        EXPECT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
        const RECT corner{0, 0, 10, 10};
        bound.device->FillRect(&corner, RGB(0, 0, 0));
        if (page + 1 < pages || !lastLeftOpen) answers.pageEnds.push_back(bound.device->EndPage(nullptr));
      }
      answers.documentEnd = bound.device->EndDocument();
    }
    EXPECT_TRUE(DeleteDC(printer));
    return answers;
  }

  std::string spool;
};

// The parameter says whether the device gets the printer's DC while it is being bound or only
// afterwards. The expectations are the same for both orders.
class SystemPrinterOrder : public SystemPrinter, public ::testing::WithParamInterface<bool> {};

TEST_P(SystemPrinterOrder, APlotToAWindowsPrinterLeavesOnePngPageInItsQueue) {
  const bool dcFirst = GetParam();
  HDC printer = CreateDCW(nullptr, L"Office", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  KeptWriter writer;
  {
    auto handOver = [printer](ZarnDC_Interface& device) {
      EXPECT_EQ(device.Escape(kZarnEscapePrinterDC, 4, &printer, 0, nullptr), 1);
    };
    // With the DC first, the hand-over is passed to bind; otherwise it is called on the finished
    // binding, before any capability is asked for.
    Binding bound = dcFirst ? bind(L"QOVA SystemHDI", nullptr, handOver) : bind(L"QOVA SystemHDI");
    if (!dcFirst) handOver(*bound.device);
    ZarnDC_Interface& device = *bound.device;
    // The paper less both margins: 413 - 2 * 20 = 373 across and 585 - 2 * 20 = 545 down.
    EXPECT_EQ(device.GetDeviceCaps(HORZRES), 373);
    EXPECT_EQ(device.GetDeviceCaps(VERTRES), 545);
    EXPECT_EQ(device.GetDeviceCaps(LOGPIXELSX), 50);
    EXPECT_EQ(device.GetDeviceCaps(PHYSICALOFFSETY), 20);
    EXPECT_EQ(device.GetDeviceCaps(kZarnCapsTextInterface), 0);
    const DOCINFOW info = docInfo(L"Office plot");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    // The test sets no clip itself, so this is the one the page starts with.
    RECT clipBox{};
    EXPECT_EQ(device.GetClipBox(&clipBox), SIMPLEREGION);
    EXPECT_EQ(clipBox.right, 373) << "the printer's printable area";
    EXTLOGPEN pen = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 4, RGB(255, 0, 0));
    device.SetPen(&pen);
    const POINT line[] = {{0, 100}, {373, 100}};
    ASSERT_EQ(device.Polyline(line, 2), 1);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    ASSERT_EQ(device.EndDocument(), 1);
  }
  // StartDocument was given the writer all the same; for a printer the device must leave it alone.
  EXPECT_EQ(writer.opens, 0) << "the spooler takes the pages";
  EXPECT_TRUE(DeleteDC(printer));
  ASSERT_EQ(queue(), (std::vector<std::string>{"job1.png"}));
  zarnKeepPlot(spool + "/Office/job1.png");
  const ZarnPngPicture page = zarnReadPngWithPillow(spool + "/Office/job1.png");
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.width, 413);
  EXPECT_EQ(page.height, 585);
  // Drawing starts at the corner of the printable area, whereas the PNG shows the whole sheet. The
  // line at y = 98 to 102 is thus found 20 lower, at 118 to 122, and spans x = 20 to 20 + 373 =
  // 393.
  EXPECT_EQ(page.box(zarnIsInk), (ZarnPixelBox{20, 118, 393, 122})) << "offset by the margins";
}

INSTANTIATE_TEST_SUITE_P(DcBeforeOrAfterBinding, SystemPrinterOrder, ::testing::Bool());

// A page left open cancels the job, and Windows erases a cancelled job
// whole: the page ended before it is not printed either.
TEST_F(SystemPrinter, APageLeftOpenCancelsTheWholeJob) {
  HDC printer = CreateDCW(nullptr, L"Office", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  {
    Binding bound = bind(L"QOVA SystemHDI");
    ASSERT_EQ(bound.device->Escape(kZarnEscapePrinterDC, 4, &printer, 0, nullptr), 1);
    KeptWriter writer;
    const DOCINFOW info = docInfo(L"Two pages, the second cancelled");
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    for (int page = 0; page < 2; ++page) {
      ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
      const RECT corner{0, 0, 10, 10};
      bound.device->FillRect(&corner, RGB(0, 0, 0));
      if (page == 0) { ASSERT_EQ(bound.device->EndPage(nullptr), 1); }
    }
    // Answers 1 although nothing is printed, unlike the PNG driver, whose EndDocument answers 0
    // when a page was left open. The empty queue below is what shows the cancellation.
    EXPECT_EQ(bound.device->EndDocument(), 1);
  }
  EXPECT_TRUE(DeleteDC(printer));
  EXPECT_EQ(queue(), std::vector<std::string>{});
}

// A page the printer could not keep (its place is taken by a folder) fails
// the job, which then prints none of its pages rather than a job short of one.
TEST_F(SystemPrinter, APageThePrinterCouldNotKeepFailsTheWholeJob) {
  // The folder has the name under which the second page of job 1 would be kept, so that page
  // cannot be written while the first one can.
  fs::create_directories(spool + "/Office/job1-2.~page.png");
  const JobAnswers failed = printJob(L"Two pages, the second not kept", 2, false);
  // The first page's success had already been reported when the second failed, so only the answer
  // of EndDocument tells a caller about the whole job.
  EXPECT_EQ(failed.pageEnds, (std::vector<int>{1, 0})) << "the second page was not kept";
  EXPECT_EQ(failed.documentEnd, 0) << "the job failed";
  EXPECT_EQ(queue(), std::vector<std::string>{"job1-2.~page.png"}) << "only the folder in the way";
  // The printer takes the next job whole.
  fs::remove(spool + "/Office/job1-2.~page.png");
  const JobAnswers next = printJob(L"Next", 1, false);
  EXPECT_EQ(next.pageEnds, std::vector<int>{1});
  EXPECT_EQ(next.documentEnd, 1);
  // The name is job1 again: the failed job has left neither pages nor a used-up number behind.
  EXPECT_EQ(queue(), std::vector<std::string>{"job1.png"});
}

// A printer's paper cannot be read back to mix with: what is drawn at less
// than full opacity prints in the colour it shows over the paper, its
// outline and fill alike, a rectangle filled too; full opacity prints the
// colour itself, the pen and brush set before the opacity came back. The
// printer once printed a translucent object opaque.
TEST_F(SystemPrinter, ATranslucentObjectPrintsInTheColourItShowsOverThePaper) {
  HDC printer = CreateDCW(nullptr, L"Office", nullptr, nullptr);
  ASSERT_NE(printer, nullptr);
  {
    Binding bound = bind(L"QOVA SystemHDI");
    ZarnDC_Interface& device = *bound.device;
    ASSERT_EQ(device.Escape(kZarnEscapePrinterDC, 4, &printer, 0, nullptr), 1);
    KeptWriter writer;
    const DOCINFOW info = docInfo(L"Translucent");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    EXTLOGPEN pen = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 6, RGB(0, 0, 255));
    device.SetPen(&pen);
    LOGBRUSH red{BS_SOLID, RGB(255, 0, 0), 0};
    device.SetBrush(&red);
    // 127 of 255 lets about half the paper through. A channel c shows as c * 127 / 255 + 128: 0
    // becomes 128 (0x80), 160 becomes about 208 (0xD0) and 255 stays 255.
    const BYTE half = 127, whole = 255;
    // Sent after the pen and brush were chosen, so it has to change how those already selected
    // print, not just ones set later.
    ASSERT_EQ(device.Escape(kZarnEscapeOpacity, 1, &half, 0, nullptr), 1);
    const POINT first[] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
    ASSERT_EQ(device.Polygon(first, 4), 1);
    const RECT band{50, 200, 150, 250};
    ASSERT_EQ(device.FillRect(&band, RGB(0, 160, 0)), 1);
    ASSERT_EQ(device.Escape(kZarnEscapeOpacity, 1, &whole, 0, nullptr), 1);
    const POINT second[] = {{200, 50}, {300, 50}, {300, 150}, {200, 150}};
    ASSERT_EQ(device.Polygon(second, 4), 1);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    ASSERT_EQ(device.EndDocument(), 1);
  }
  EXPECT_TRUE(DeleteDC(printer));
  const ZarnPngPicture page = zarnReadPngWithPillow(spool + "/Office/job1.png");
  ASSERT_TRUE(page.read) << page.error;
  // Printable area from (20, 20).
  const struct {
    int x, y;
    uint32_t colour;
    const char* what;
  } places[] = {{120, 120, 0xFF8080, "the translucent fill"},     {70, 70, 0x8080FF, "its outline"},
                {120, 245, 0x80D080, "the translucent rectangle"}, {270, 120, 0xFF0000, "the opaque fill"},
                {220, 70, 0x0000FF, "its outline"}};
  for (const auto& place : places) {
    const uint32_t seen = page.at(place.x, place.y);
    // The channels are compared one by one, each within 2, so that a different rounding of the mix
    // passes while a wrong colour does not.
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>((seen >> shift) & 0xFF), static_cast<int>((place.colour >> shift) & 0xFF), 2)
          << place.what << ": " << std::hex << seen;
  }
}

TEST_F(SystemPrinter, WithoutAPrinterDcTheDocumentIsRefused) {
  Binding bound = bind(L"QOVA SystemHDI");
  KeptWriter writer;
  const DOCINFOW info = docInfo(L"Nowhere");
  // No DC was handed over, so there is nowhere to print. The failure comes at once, as a negative
  // answer, and not after the pages have been drawn.
  EXPECT_LT(bound.device->StartDocument(&info, &writer), 0);
  EXPECT_TRUE(queue().empty());
}

// ---------------------------------------------------------------- the preview device

struct PreviewBreaks {
  // Counts the calls of the break test; stopAfter is the call at which it asks to stop. The
  // default of 1000 is far more than the few objects drawn here, so by default the page is painted
  // to its end.
  int asked = 0;
  int stopAfter = 1000;
};

// Answers 1 to stop and 2 to go on. With stopAfter = 1 the very first call stops the painting.
int previewBreakTest(void* context) {
  auto* breaks = static_cast<PreviewBreaks*>(context);
  return ++breaks->asked >= breaks->stopAfter ? 1 : 2;
}

// The preview device bound to its pseudo driver, imitating `plot`; null
// device when that fails.
struct BoundPreview {
  // Members are destroyed in reverse order, so the device goes before the print info whose handle
  // it was given.
  Held<ZarnPrintInfo_Interface> info;
  Held<ZarnDC_Interface> device;
};

// The page the preview kept, painted into `memory` under its mapping.
bool paintPreviewPage(ZarnDC_Interface& preview, HDC memory, PreviewBreaks& breaks) {
  ZarnPreviewEscape into;
  into.command = kZarnPreviewMemoryDC;
  into.value = reinterpret_cast<intptr_t>(memory);
  if (preview.Escape(kZarnEscapePreview, sizeof into, &into, 0, nullptr) != 1) return false;
  ZarnPreviewRender parameters;
  parameters.breakTest = previewBreakTest;
  parameters.context = &breaks;
  ZarnPreviewEscape render;
  render.command = kZarnPreviewRenderPage;
  render.value = reinterpret_cast<intptr_t>(&parameters);
  return preview.Escape(kZarnEscapePreview, sizeof render, &render, 0, nullptr) == 1;
}

// Callers declare the plot binding before the preview, so the device whose pointer is passed here
// outlives the preview imitating it.
BoundPreview PictureDrivers::previewImitating(ZarnDC_Interface* plot) {
  BoundPreview bound{make<ZarnPrintInfo_Interface>(GUID_OF_PrintInfo), make<ZarnDC_Interface>(GUID_OF_PreviewDC)};
  HGLOBAL names = zarnTestDevNames(L"QOVA SuperPVHDI", L"QOVA SuperPVHDI", L"LPT1:");
  HGLOBAL settings = driverDevMode(L"QOVA SuperPVHDI");
  EXPECT_NE(settings, nullptr) << "the library lists the preview's pseudo driver";
  // Each step needs the one before it, and the chain stops at the first failure. The test for
  // settings comes first because the EXPECT above lets the function run on with a null handle.
  const bool made = settings && bound.info->BindDevice(names, settings) == 1 && bound.info->CreateDeviceHandle() == 1 &&
                      bound.device->SetDeviceHandle(bound.info->GetDeviceHandle()) == 1;
  // Both blocks are freed here whether the binding worked or not; the settings may be null, the
  // case the EXPECT above reports.
  GlobalFree(names);
  if (settings) GlobalFree(settings);
  ZarnPreviewEscape imitate;
  imitate.command = kZarnPreviewImitate;
  imitate.value = reinterpret_cast<intptr_t>(plot);
  if (made) bound.device->Enable(1);
  // A failure at any step leaves a null device, which the callers check before going further.
  if (!made || bound.device->Escape(kZarnEscapePreview, sizeof imitate, &imitate, 0, nullptr) != 1)
    bound.device.reset();
  return bound;
}

// The preview device imitates a PNG device, keeps a page of two objects
// (a red and a blue line) and paints it into a memory DC shrunk by four;
// the break test stops it after the first object when asked to. The blue
// line is drawn at half opacity: the preview shows it as it shows over the
// paper (it showed opaque), then full opacity comes back.
TEST_F(PictureDrivers, ThePreviewDeviceImitatesThePlotDeviceAndPaintsItsPageAgainUnderTheMapping) {
  // One round paints the whole page, the other stops at the first call of the break test. Each
  // starts from fresh devices, so nothing carries over.
  for (const int stopAfter : {1000, 1}) {
    Binding plot = bind(L"Zarn Raster PNG.1.0");
    const BoundPreview bound = previewImitating(plot.device.get());
    ASSERT_NE(bound.device, nullptr);
    ZarnDC_Interface* preview = bound.device.get();
    const int width = preview->GetDeviceCaps(HORZRES), height = preview->GetDeviceCaps(VERTRES);
    EXPECT_EQ(width, plot.device->GetDeviceCaps(HORZRES));
    EXPECT_EQ(height, plot.device->GetDeviceCaps(VERTRES));
    EXPECT_EQ(preview->GetDeviceCaps(LOGPIXELSX), plot.device->GetDeviceCaps(LOGPIXELSX));

    KeptWriter writer;
    const DOCINFOW doc = docInfo(L"Preview");
    ASSERT_EQ(preview->StartDocument(&doc, &writer), 1);
    ASSERT_EQ(preview->StartPage(nullptr, nullptr), 1);
    preview->BeginDrawing();
    EXTLOGPEN red = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 8, RGB(255, 0, 0));
    EXTLOGPEN blue = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 8, RGB(0, 0, 255));
    const POINT across[] = {{0, 200}, {width, 200}};
    const POINT down[] = {{400, 0}, {400, height}};
    // BeginObject and EndObject mark the units between which painting can be stopped. The page
    // below has three of them, which gives the three calls expected of the break test.
    preview->BeginObject();
    preview->SetPen(&red);
    preview->Polyline(across, 2);
    preview->EndObject();
    const BYTE half = 127, whole = 255;
    preview->BeginObject();
    ASSERT_EQ(preview->Escape(kZarnEscapeOpacity, 1, &half, 0, nullptr), 1);
    preview->SetPen(&blue);
    preview->Polyline(down, 2);
    preview->EndObject();
    // Sent between two objects, and no pen is set after it. The last line thus reuses the blue pen
    // chosen at half opacity and must still come out in full blue.
    ASSERT_EQ(preview->Escape(kZarnEscapeOpacity, 1, &whole, 0, nullptr), 1);
    const POINT below[] = {{0, height * 3 / 4}, {width, height * 3 / 4}};
    preview->BeginObject();
    preview->Polyline(below, 2);
    preview->EndObject();
    ASSERT_EQ(preview->EndPage(nullptr), 1);
    ASSERT_EQ(preview->EndDocument(), 1);
    EXPECT_EQ(writer.opens, 0) << "a preview writes nothing";

    HDC memory = CreateCompatibleDC(nullptr);
    BITMAPINFO bits{};
    // The negative height makes a picture whose first row is the top one. It measures 400 x 300, a
    // quarter of the page each way.
    bits.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width / 4, -(height / 4), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pixels = nullptr;
    HBITMAP surface = CreateDIBSection(memory, &bits, DIB_RGB_COLORS, &pixels, nullptr, 0);
    HGDIOBJ before = SelectObject(memory, surface);
    RECT all{0, 0, width / 4, height / 4};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    // Filled before the mapping is set, while a logical unit is still one pixel. White is also the
    // colour expected wherever painting was stopped.
    FillRect(memory, &all, white);
    DeleteObject(white);
    // The mode has to come first, since the two extents are ignored in the fixed mapping modes.
    // 1600 units across 400 pixels then shrink everything by four.
    SetMapMode(memory, MM_ANISOTROPIC);
    SetWindowExtEx(memory, width, height, nullptr);
    SetViewportExtEx(memory, width / 4, height / 4, nullptr);
    PreviewBreaks breaks;
    breaks.stopAfter = stopAfter;
    ASSERT_TRUE(paintPreviewPage(*preview, memory, breaks));
    // GetPixel takes logical coordinates, so the plain mapping is restored to address pixels: y =
    // 200 on the page is row 50 here and x = 400 is column 100.
    SetMapMode(memory, MM_TEXT);
    EXPECT_EQ(GetPixel(memory, 10, 50), RGB(255, 0, 0)) << "the red line at a quarter of its place";
    EXPECT_EQ(GetPixel(memory, 100, 150), stopAfter == 1 ? RGB(255, 255, 255) : RGB(128, 128, 255))
        << "the blue line at half opacity unless the break test stopped before it";
    EXPECT_EQ(GetPixel(memory, 20, height * 3 / 16), stopAfter == 1 ? RGB(255, 255, 255) : RGB(0, 0, 255))
        << "the line after it at full opacity";
    // The test is asked after an object has been painted, so a stop at the first call still leaves
    // the red line on the picture.
    EXPECT_EQ(breaks.asked, stopAfter == 1 ? 1 : 3);
    // The old bitmap goes back in first, as a bitmap must not be deleted while it is selected into
    // a DC.
    SelectObject(memory, before);
    DeleteObject(surface);
    DeleteDC(memory);
  }
}

// Text the device takes as text (the preview of a PDF device) with advances
// that are not whole dots: each glyph stands where the advances before it
// reach, rounded once, so a long run does not drift. The last I of forty
// at 10.6 dots lies where a lone I at 100 + 39 * 10.6 (rounded) does.
TEST_F(PictureDrivers, APreviewedRunsFractionalAdvancesDoNotDrift) {
  Binding plot = bind(L"pdf 1.0");
  const BoundPreview bound = previewImitating(plot.device.get());
  ASSERT_NE(bound.device, nullptr);
  ZarnDC_Interface* preview = bound.device.get();
  // The preview answers as the device it imitates. With the PNG device it would be 0 and there
  // would be no text interface to draw through.
  ASSERT_EQ(preview->GetDeviceCaps(kZarnCapsTextInterface), 1) << "the PDF device takes text";

  KeptWriter writer;
  const DOCINFOW doc = docInfo(L"Preview");
  ASSERT_EQ(preview->StartDocument(&doc, &writer), 1);
  ASSERT_EQ(preview->StartPage(nullptr, nullptr), 1);
  preview->BeginDrawing();
  LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
  preview->SetBrush(&black);
  ZarnDCText_Interface* text = nullptr;
  ASSERT_EQ(preview->QueryInterface(GUID_OF_ZarnDCText, reinterpret_cast<void**>(&text)), 0);
  LOGFONTW font{};
  // A negative height asks for the size of the characters themselves, a positive one for the
  // height of the whole cell.
  font.lfHeight = -16;
  font.lfWeight = FW_NORMAL;
  std::wcscpy(font.lfFaceName, L"Arial");
  // The last glyph starts 39 * 10.6 = 413.4 dots after the first, at 513.4, rounded to 513.
  // Rounding every step to 11 would put it at 100 + 429 = 529, 16 dots too far.
  const std::vector<double> steps(40, 10.6);
  EXPECT_EQ(text->OutputText(&font, 100, 200, std::wstring(40, L'I').c_str(), 40, steps.data()), 1);
  EXPECT_EQ(text->OutputText(&font, static_cast<int>(std::lround(100 + 39 * 10.6)), 400, L"I", 1, nullptr), 1);
  text->Release();
  ASSERT_EQ(preview->EndPage(nullptr), 1);
  ASSERT_EQ(preview->EndDocument(), 1);

  // Painted one to one into a picture of the page's corner.
  const int width = 800, height = 500;
  HDC memory = CreateCompatibleDC(nullptr);
  BITMAPINFO bits{};
  bits.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pixels = nullptr;
  HBITMAP surface = CreateDIBSection(memory, &bits, DIB_RGB_COLORS, &pixels, nullptr, 0);
  HGDIOBJ before = SelectObject(memory, surface);
  RECT all{0, 0, width, height};
  HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
  FillRect(memory, &all, white);
  DeleteObject(white);
  PreviewBreaks breaks;
  ASSERT_TRUE(paintPreviewPage(*preview, memory, breaks));
  // The ink's left and right ends within rows.
  auto inkAcross = [&](int top, int bottom) {
    // Starts out reversed, so rows without ink leave the right end at -1. The two ASSERT_GE checks
    // below rely on this to tell missing text from text at the edge.
    std::pair<int, int> ends{width, -1};
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; ++x)
        if (GetPixel(memory, x, y) != RGB(255, 255, 255)) {
          ends.first = std::min(ends.first, x);
          ends.second = std::max(ends.second, x);
        }
    return ends;
  };
  const std::pair<int, int> run = inkAcross(150, 250), lone = inkAcross(350, 450);
  SelectObject(memory, before);
  DeleteObject(surface);
  DeleteDC(memory);
  ASSERT_GE(run.second, 0) << "the run shows";
  ASSERT_GE(lone.second, 0) << "the lone I shows";
  // Both are the same glyph in the same font, so equal right ends mean equal starting points. The
  // check of the left ends then makes sure that the run also began where it was told to, 413 dots
  // before the lone I.
  EXPECT_EQ(run.second, lone.second) << "the fortieth I";
  EXPECT_EQ(run.first, lone.first - static_cast<int>(std::lround(39 * 10.6))) << "the first I";
}

}  // namespace raster_output_test
