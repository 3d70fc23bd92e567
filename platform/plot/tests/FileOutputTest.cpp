// The file drivers of the library through device objects as the plot code
// drives them: "pdf 1.0" and "eps 1.1" write vectors through cairo,
// "Zarn Raster BMP.1.0" and "Zarn Raster JEPG.1.0" write the PNG driver's
// picture in their formats. Every file is read by a reader that is not
// ours: poppler for PDF, Ghostscript for EPS, Pillow for pictures.
#include "OutputTestSupport.h"

#include <testing/PageReaders.h>
#include <testing/PngPicture.h>
#include <testing/VectorFiles.h>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace file_output_test {

using namespace output_test_support;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kYellow = 0xFFFF00;
constexpr uint32_t kMagenta = 0xFF00FF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;

// The vector drivers' dots: a 300th of an inch.
constexpr int kVectorDpi = 300;

// A4 in points.
constexpr double kA4Width = 2100 / 254.0 * 72;
constexpr double kA4Height = 2970 / 254.0 * 72;

// The smallest box of pixels for which `is` holds within `region`.
ZarnPixelBox boxWithin(const ZarnPngPicture& page, const std::function<bool(uint32_t)>& is, ZarnPixelBox region) {
  ZarnPixelBox found{region.right, region.bottom, region.left, region.top};
  for (int y = std::max(region.top, 0); y < std::min(region.bottom, page.height); ++y)
    for (int x = std::max(region.left, 0); x < std::min(region.right, page.width); ++x) {
      if (!is(page.at(x, y))) continue;
      found.left = std::min(found.left, x);
      found.top = std::min(found.top, y);
      found.right = std::max(found.right, x + 1);
      found.bottom = std::max(found.bottom, y + 1);
    }
  return found.right <= found.left ? ZarnPixelBox{} : found;
}

// Each side within `dots` of the one expected.
void expectBoxNear(const ZarnPixelBox& box, const ZarnPixelBox& expected, int dots, const char* what) {
  EXPECT_NEAR(box.left, expected.left, dots) << what;
  EXPECT_NEAR(box.top, expected.top, dots) << what;
  EXPECT_NEAR(box.right, expected.right, dots) << what;
  EXPECT_NEAR(box.bottom, expected.bottom, dots) << what;
}

void drawText(ZarnDC_Interface& device, const wchar_t* text, int x, int y, int height, const double* advances) {
  void* found = nullptr;
  device.QueryInterface(GUID_OF_ZarnDCText, &found);
  auto* textInterface = static_cast<ZarnDCText_Interface*>(found);
  ASSERT_NE(textInterface, nullptr) << "the driver takes text";
  LOGFONTW font{};
  font.lfHeight = -height;
  font.lfWeight = 400;
  std::wcscpy(font.lfFaceName, L"Arial");
  EXPECT_EQ(textInterface->OutputText(&font, x, y, text, static_cast<int>(std::wcslen(text)), advances), 1);
  textInterface->Release();
}

// One sheet of what plots hold, in dots from the printable area's corner:
// a thick mitred red frame, a blue triangle, a cross-hatched green box, a
// dashed black line, a magenta circle of Béziers and two runs of text.
void drawScene(ZarnDC_Interface& device, bool withText) {
  EXTLOGPEN frame = penOf(PS_GEOMETRIC | PS_JOIN_MITER | PS_ENDCAP_FLAT, 10, RGB(255, 0, 0));
  ASSERT_EQ(device.SetPen(&frame), 1);
  const POINT square[] = {{100, 100}, {500, 100}, {500, 400}, {100, 400}, {100, 100}};
  ASSERT_EQ(device.Polyline(square, 5), 1);
  EXTLOGPEN thin = penOf(PS_GEOMETRIC, 0, RGB(0, 0, 255));
  ASSERT_EQ(device.SetPen(&thin), 1);
  LOGBRUSH blue{BS_SOLID, RGB(0, 0, 255), 0};
  ASSERT_EQ(device.SetBrush(&blue), 1);
  const POINT triangle[] = {{700, 100}, {900, 100}, {800, 300}};
  ASSERT_EQ(device.Polygon(triangle, 3), 1);
  LOGBRUSH hatch{BS_HATCHED, RGB(0, 255, 0), HS_CROSS};
  ASSERT_EQ(device.SetBrush(&hatch), 1);
  const POINT box[] = {{1000, 100}, {1200, 100}, {1200, 300}, {1000, 300}};
  ASSERT_EQ(device.Polygon(box, 4), 1);
  DashedPenRecord dashed;
  dashed.pen = penOf(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, RGB(0, 0, 0));
  dashed.pen.elpNumEntries = 2;
  dashed.pen.elpStyleEntry[0] = 40;
  dashed.more[0] = 40;
  ASSERT_EQ(device.SetPen(&dashed.pen), 1);
  const POINT dashes[] = {{100, 600}, {500, 600}};
  ASSERT_EQ(device.Polyline(dashes, 2), 1);
  // A circle of radius 100 round (800, 800).
  EXTLOGPEN round = penOf(PS_GEOMETRIC | PS_ENDCAP_ROUND, 6, RGB(255, 0, 255));
  ASSERT_EQ(device.SetPen(&round), 1);
  const int k = 55;  // 0.5523 of the radius
  const POINT circle[] = {{900, 800}, {900, 800 + k}, {800 + k, 900}, {800, 900}, {800 - k, 900}, {700, 800 + k},
                          {700, 800}, {700, 800 - k}, {800 - k, 700}, {800, 700}, {800 + k, 700}, {900, 800 - k},
                          {900, 800}};
  ASSERT_EQ(device.PolyBezier(circle, 13), 1);
  if (!withText) return;
  LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
  ASSERT_EQ(device.SetBrush(&black), 1);
  drawText(device, L"Zarn 42", 100, 1100, 60, nullptr);
  const double steps[] = {60, 60, 60, 60};
  drawText(device, L"PLOT", 100, 1300, 60, steps);
}

// The scene's ink where it was drawn, within a device dot.
void expectScene(const ZarnPngPicture& page, bool withText) {
  expectBoxNear(boxWithin(page, zarnColourIs(kRed), {0, 0, 700, 500}), {95, 95, 505, 405}, 1, "the frame");
  EXPECT_EQ(page.at(503, 97), kRed) << "a mitred corner";
  EXPECT_EQ(page.at(96, 96), kWhite) << "the open line's ends meet without a join";
  EXPECT_EQ(page.at(300, 250), kWhite);
  EXPECT_EQ(page.at(800, 200), kBlue);
  EXPECT_EQ(page.at(720, 200), kWhite) << "beside the triangle";
  expectBoxNear(boxWithin(page, zarnColourIs(kBlue), {650, 50, 950, 350}), {700, 100, 901, 301}, 1, "the triangle");
  // Readers may smooth a tiled hatch: its ink is green, lighter or not.
  const ZarnPixelBox hatched{1003, 103, 1197, 297};
  const auto greenInk = [](uint32_t c) { return (c & 0x00FF00) == 0x00FF00 && c != kWhite && (c >> 16) == (c & 0xFF); };
  const int green = page.count(greenInk, hatched);
  const int all = hatched.width() * hatched.height();
  EXPECT_GT(green, all / 8) << "the hatch's lines";
  EXPECT_LT(green, all / 2) << "and its gaps";
  EXPECT_EQ(green + page.count(zarnColourIs(kWhite), hatched), all) << "gaps left clear";
  EXPECT_NEAR(page.count(zarnColourIs(kBlack), ZarnPixelBox{100, 596, 140, 604}), 160, 42) << "the first dash";
  EXPECT_EQ(page.count(zarnColourIs(kBlack), ZarnPixelBox{141, 590, 179, 610}), 0) << "the first gap";
  expectBoxNear(boxWithin(page, zarnColourIs(kBlack), {0, 550, 700, 650}), {100, 598, 460, 602}, 1,
                "the last dash ends at 460");
  expectBoxNear(boxWithin(page, zarnColourIs(kMagenta), {600, 600, 1000, 1000}), {697, 697, 903, 903}, 2,
                "the circle's box");
  EXPECT_EQ(page.at(800, 800), kWhite) << "the circle's middle";
  if (!withText) return;
  const ZarnPixelBox text = boxWithin(page, zarnIsDark, {0, 1000, 1000, 1400});
  ASSERT_FALSE(text.empty()) << "the text's ink";
  EXPECT_GE(text.left, 100);
  EXPECT_GE(text.top, 1100 - 60);
  EXPECT_LE(text.bottom, 1300 + 20) << "below the baselines, only descenders";
  EXPECT_LE(boxWithin(page, zarnIsDark, {0, 1000, 1000, 1150}).right, 100 + 7 * 60) << "the first run";
  const ZarnPixelBox spaced = boxWithin(page, zarnIsDark, {0, 1200, 1000, 1400});
  EXPECT_GT(spaced.right, 100 + 3 * 60) << "the last letter at its advance";
  EXPECT_LE(spaced.right, 100 + 4 * 60);
}

class FileDrivers : public OutputFixture {
 protected:
  // One sheet of the scene through the driver into the writer.
  void plotScene(const wchar_t* driver, KeptWriter& writer, bool withText,
                 const std::function<void(DEVMODEW&)>& change = nullptr) {
    Binding bound = bind(driver, change);
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Scene", L"C:\\plots\\scene");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    device.BeginDrawing();
    drawScene(device, withText);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    EXPECT_TRUE(writer.bytes.empty()) << "the file is written at the end of the document";
    ASSERT_EQ(device.EndDocument(), 1);
    EXPECT_EQ(writer.opens, 1);
    EXPECT_EQ(writer.closes, 1);
    EXPECT_EQ(writer.destination, L"C:\\plots\\scene");
  }
};

// ---------------------------------------------------------------- what each driver offers

struct Offer {
  const char* name;
  const wchar_t* driver;
  int unitKind;
  int32_t firstWidth;  // the first paper, tenths of a millimetre or pixels
  int32_t firstHeight;
  int paperCount;
  int text;
  int multiPage;
  int dotsPerInch;
};

class DriverOffers : public OutputFixture, public ::testing::WithParamInterface<Offer> {};

TEST_P(DriverOffers, PapersResolutionAndWhatTheDeviceTakes) {
  const Offer& offer = GetParam();
  IDriverManagement* management = nullptr;
  entry<DoZarnGetDriverManagementFunc>("DoZarnGetDriverManagement")(&management);
  IZarnDriver* driver = management->GetDriver(offer.driver);
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(driver->GetUnitKind(), offer.unitKind);
  const int count = driver->DeviceCapabilities(kDriverCapabilityPapers, nullptr, nullptr);
  EXPECT_EQ(count, offer.paperCount);
  std::vector<BYTE> records(static_cast<size_t>(std::max(count, 1)) * kDriverPaperRecordBytes);
  driver->DeviceCapabilities(kDriverCapabilityPapers, nullptr, records.data());
  int32_t size[2];
  std::memcpy(size, records.data() + 132, 8);
  EXPECT_EQ(size[0], offer.firstWidth);
  EXPECT_EQ(size[1], offer.firstHeight);
  driver->Release();
  management->Release();

  Binding bound = bind(offer.driver);
  EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsTextInterface), offer.text);
  EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsLayers), 0);
  EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsMultiPage), offer.multiPage);
  EXPECT_EQ(bound.device->GetDeviceCaps(LOGPIXELSX), offer.dotsPerInch);
  EXPECT_EQ(bound.device->GetDeviceCaps(PHYSICALOFFSETX), 0) << "no margins";
}

INSTANTIATE_TEST_SUITE_P(
    FileDrivers, DriverOffers,
    ::testing::Values(Offer{"Pdf", L"PDF 1.0", 0, 2100, 2970, 11, 1, 1, 300},
                      Offer{"Eps", L"eps 1.1", 0, 2100, 2970, 11, 1, 0, 300},
                      Offer{"Bmp", L"Zarn Raster BMP.1.0", kDriverUnitPixels, 1600, 1200, 5, 0, 0, 96},
                      Offer{"Jpeg", L"zarn raster jepg.1.0", kDriverUnitPixels, 1600, 1200, 5, 0, 0, 96},
                      Offer{"Png", L"Zarn Raster PNG.1.0", kDriverUnitPixels, 1600, 1200, 5, 0, 0, 96}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- PDF

TEST_F(FileDrivers, APdfPageHoldsTheSheetsInkAtTheSheetsSize) {
  KeptWriter writer;
  plotScene(L"pdf 1.0", writer, true);
  ASSERT_EQ(writer.bytes.substr(0, 5), "%PDF-");
  const std::string path = fileOf(writer.bytes, "scene.pdf");
  const ZarnPdfInfo info = zarnPdfInfo(path);
  ASSERT_TRUE(info.read) << info.error;
  EXPECT_EQ(info.pages, 1);
  ASSERT_EQ(info.sizes.size(), 1u);
  EXPECT_NEAR(info.sizes[0].width, kA4Width, 0.5);
  EXPECT_NEAR(info.sizes[0].height, kA4Height, 0.5);
  // The scene's corner of the sheet, a dot a pixel.
  const ZarnPngPicture page = zarnRenderPdfPage(path, 1, kVectorDpi, 1300, 1400);
  ASSERT_TRUE(page.read) << page.error;
  expectScene(page, true);
  std::string text = zarnPdfText(path);
  EXPECT_NE(text.find("Zarn 42"), std::string::npos) << text;
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
             text.end());
  EXPECT_NE(text.find("PLOT"), std::string::npos) << "each letter at its advance, still text";
}

TEST_F(FileDrivers, ADocumentOfSheetsIsOnePdfOfAPageEachAtItsOwnSize) {
  KeptWriter writer;
  {
    Binding bound = bind(L"pdf 1.0");
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Sheets", L"C:\\plots\\sheets.pdf");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    struct Sheet {
      short paper;
      bool landscape;
      COLORREF colour;
      RECT mark;
    };
    const Sheet sheets[] = {{0, false, RGB(255, 0, 0), {100, 100, 400, 300}},
                            {8, false, RGB(0, 0, 255), {1000, 2000, 1300, 2200}},
                            {1, true, RGB(0, 255, 0), {2000, 500, 2300, 700}}};
    for (const Sheet& sheet : sheets) {
      HGLOBAL own = driverDevMode(L"pdf 1.0");
      auto* devmode = static_cast<DEVMODEW*>(GlobalLock(own));
      if (sheet.paper) devmode->dmPaperSize = sheet.paper;
      if (sheet.landscape) {
        devmode->dmFields |= DM_ORIENTATION;
        devmode->dmOrientation = DMORIENT_LANDSCAPE;
      }
      ASSERT_EQ(device.StartPage(sheet.paper ? devmode : nullptr, nullptr), 1);
      ASSERT_EQ(device.FillRect(&sheet.mark, sheet.colour), 1);
      ASSERT_EQ(device.EndPage(nullptr), 1);
      GlobalUnlock(own);
      GlobalFree(own);
    }
    ASSERT_EQ(device.EndDocument(), 1);
  }
  EXPECT_EQ(writer.opens, 1) << "one file";
  const std::string path = fileOf(writer.bytes, "sheets.pdf");
  const ZarnPdfInfo info = zarnPdfInfo(path);
  ASSERT_TRUE(info.read) << info.error;
  ASSERT_EQ(info.pages, 3);
  ASSERT_EQ(info.sizes.size(), 3u);
  // Each the paper's own size, and the file whole after their boxes are restated.
  const ZarnPageSize expected[] = {{kA4Width, kA4Height}, {kA4Height, 4200 / 254.0 * 72}, {792, 612}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(info.sizes[i].width, expected[i].width, 0.01) << "page " << i + 1;
    EXPECT_NEAR(info.sizes[i].height, expected[i].height, 0.01) << "page " << i + 1;
  }
  EXPECT_EQ(zarnPdfFaults(path), "");
  // Each page its own mark, at 30 dots an inch: a tenth of the sheet's dots.
  const struct {
    uint32_t colour;
    ZarnPixelBox box;
  } marks[] = {{kRed, {10, 10, 40, 30}}, {kBlue, {100, 200, 130, 220}}, {kGreen, {200, 50, 230, 70}}};
  for (int i = 0; i < 3; ++i) {
    const ZarnPngPicture page = zarnRenderPdfPage(path, i + 1, 30);
    ASSERT_TRUE(page.read) << page.error;
    expectBoxNear(page.box(zarnIsInk), marks[i].box, 1, "the page's mark");
    EXPECT_EQ(page.at(marks[i].box.left + 15, marks[i].box.top + 10), marks[i].colour);
  }
}

TEST_F(FileDrivers, ClipsPatternsMergingPathsAndImagesShowInThePdf) {
  KeptWriter writer;
  {
    Binding bound = bind(L"pdf 1.0");
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Clip");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    // Clip to a frame: (100, 100) - (300, 300) less (150, 150) - (250, 250).
    POINT outer[] = {{100, 100}, {300, 100}, {300, 300}, {100, 300}};
    POINT inner[] = {{150, 150}, {250, 150}, {250, 250}, {150, 250}};
    ZarnClipNode second{kZarnClipGroupEnd, 4, inner, nullptr};
    ZarnClipNode first{kZarnClipGroupGoesOn, 4, outer, &second};
    const int saved = device.SaveState();
    ASSERT_GT(saved, 0);
    ASSERT_NE(device.SelectClipRegion(createRegion(&first)), 0);
    LOGBRUSH red{BS_SOLID, RGB(255, 0, 0), 0};
    device.SetBrush(&red);
    EXTLOGPEN none = penOf(PS_GEOMETRIC | PS_NULL, 0, RGB(255, 0, 0));
    device.SetPen(&none);
    const POINT all[] = {{0, 0}, {2400, 0}, {2400, 3400}, {0, 3400}};
    device.Polygon(all, 4);
    ASSERT_EQ(device.RestoreState(saved), 1);
    // The checkerboard pattern in blue.
    const BYTE rows[16] = {0xFF, 0, 0xC1, 0, 0xDD, 0, 0xDD, 0, 0xDD, 0, 0xC1, 0, 0xFF, 0, 0xFF, 0};
    HBITMAP checker = CreateBitmap(8, 8, 1, 1, rows);
    LOGBRUSH pattern{BS_HATCHED | (1u << 16), RGB(0, 0, 255), reinterpret_cast<ULONG_PTR>(checker)};
    ASSERT_EQ(device.SetBrush(&pattern), 1);
    DeleteObject(checker);
    const POINT patch[] = {{400, 96}, {480, 96}, {480, 176}, {400, 176}};
    device.Polygon(patch, 4);
    // Merging: yellow over cyan gives green.
    const RECT cyan{400, 300, 500, 400};
    device.FillRect(&cyan, RGB(0, 255, 255));
    ASSERT_EQ(device.SetRasterOperation(kZarnRopMerge), kZarnRopCopy);
    LOGBRUSH yellow{BS_SOLID, RGB(255, 255, 0), 0};
    device.SetBrush(&yellow);
    const POINT overlap[] = {{450, 350}, {600, 350}, {600, 450}, {450, 450}};
    device.Polygon(overlap, 4);
    device.SetRasterOperation(kZarnRopCopy);
    // A path: a Bézier lens, filled in black.
    LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
    device.SetBrush(&black);
    ASSERT_EQ(device.BeginPath(), 1);
    const POINT lens[] = {{20, 400}, {60, 340}, {100, 340}, {140, 400}, {100, 460}, {60, 460}, {20, 400}};
    device.PolyBezier(lens, 7);
    ASSERT_EQ(device.EndPath(), 1);
    ASSERT_EQ(device.FillPath(), 1);
    // A picture of 2 x 2 pixels, 50 dots each, rows down the page: red,
    // green over blue, yellow.
    std::vector<BYTE> bits = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0};
    auto* picture = new PixelImage(2, 2, bits);
    picture->setPlacement(HT_Point2d{700, 100}, HT_Point2d{50, 0}, HT_Point2d{0, 50});
    ASSERT_EQ(device.DrawImage(picture), 1);
    picture->release();
    // A band clips a line reaching far beyond the page on both sides.
    POINT band[] = {{-1000000000, 1000}, {1000000000, 1000}, {1000000000, 1100}, {-1000000000, 1100}};
    ZarnClipNode bandNode{kZarnClipGroupEnd, 4, band, nullptr};
    ASSERT_NE(device.SelectClipRegion(createRegion(&bandNode)), 0);
    EXTLOGPEN wide = penOf(PS_GEOMETRIC | PS_ENDCAP_ROUND, 20, RGB(255, 0, 255));
    device.SetPen(&wide);
    const POINT across[] = {{-2000000000, -2000000000}, {2000000000, 2000000000}};
    ASSERT_EQ(device.Polyline(across, 2), 1);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    ASSERT_EQ(device.EndDocument(), 1);
  }
  const std::string path = fileOf(writer.bytes, "clip.pdf");
  const ZarnPngPicture page = zarnRenderPdfPage(path, 1, kVectorDpi, 1300, 1200);
  ASSERT_TRUE(page.read) << page.error;
  expectBoxNear(boxWithin(page, zarnColourIs(kRed), {0, 0, 650, 650}), {100, 100, 300, 300}, 1, "clipped");
  EXPECT_EQ(page.at(200, 200), kWhite) << "the clip's hole";
  EXPECT_EQ(page.at(120, 120), kRed);
  EXPECT_EQ(page.at(402, 97), kBlue) << "the checkerboard's ink";
  EXPECT_EQ(page.at(403, 100), kWhite) << "its frame";
  EXPECT_EQ(page.at(420, 320), 0x00FFFFu);
  EXPECT_EQ(page.at(470, 370), kGreen) << "merged";
  EXPECT_EQ(page.at(550, 400), kYellow);
  EXPECT_EQ(page.at(80, 400), kBlack);
  EXPECT_EQ(page.at(21, 360), kWhite);
  EXPECT_EQ(page.at(725, 125), kRed) << "the picture's first row";
  EXPECT_EQ(page.at(775, 125), kGreen);
  EXPECT_EQ(page.at(725, 175), kBlue);
  EXPECT_EQ(page.at(775, 175), kYellow);
  expectBoxNear(boxWithin(page, zarnIsInk, {650, 50, 850, 250}), {700, 100, 800, 200}, 1, "the picture");
  const ZarnPixelBox diagonal = boxWithin(page, zarnColourIs(kMagenta), {0, 0, 1300, 1200});
  EXPECT_EQ(diagonal.top, 1000) << "the band";
  EXPECT_EQ(diagonal.bottom, 1100);
  EXPECT_EQ(page.at(1050, 1050), kMagenta) << "the diagonal";
}

// ---------------------------------------------------------------- EPS

TEST_F(FileDrivers, AnEpsIsTheSheetWithItsBoundingBoxTheSheets) {
  KeptWriter writer;
  plotScene(L"eps 1.1", writer, true);
  ASSERT_EQ(writer.bytes.substr(0, 15), "%!PS-Adobe-3.0 ");
  EXPECT_NE(writer.bytes.find("EPSF"), std::string::npos);
  const std::string path = fileOf(writer.bytes, "scene.eps");
  const ZarnEpsBox box = zarnEpsBoundingBox(path);
  ASSERT_TRUE(box.found);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.bottom, 0);
  EXPECT_EQ(box.right, static_cast<int>(std::ceil(kA4Width)));
  EXPECT_EQ(box.top, static_cast<int>(std::ceil(kA4Height)));
  const ZarnPngPicture page = zarnRenderEps(path, kVectorDpi);
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_NEAR(page.width, 2480, 4);
  expectScene(page, true);
}

struct EpsTitleCase {
  const char* name;
  const wchar_t* documentName;
  const char* title;  // UTF-8, as read back
};

class EpsTitles : public FileDrivers, public ::testing::WithParamInterface<EpsTitleCase> {};

// The header promises 7-bit text: a name in Chinese or with the string's
// own marks goes as a PostScript string of escapes, which Ghostscript
// still reads.
TEST_P(EpsTitles, TheTitleIsSevenBitTextThatReadsBackAsTheName) {
  const EpsTitleCase& c = GetParam();
  KeptWriter writer;
  {
    Binding bound = bind(L"eps 1.1");
    const DOCINFOW info = docInfo(c.documentName, L"C:\\plots\\title");
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    bound.device->BeginDrawing();
    drawScene(*bound.device, false);
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  const size_t header = writer.bytes.find("%%EndComments");
  ASSERT_NE(header, std::string::npos);
  EXPECT_NE(writer.bytes.find("%%DocumentData: Clean7Bit"), std::string::npos);
  const std::string head = writer.bytes.substr(0, header);
  EXPECT_TRUE(std::all_of(head.begin(), head.end(), [](char ch) { return ch > 0 && ch < 0x7F; }))
      << "the header is 7-bit";
  EXPECT_EQ(zarnEpsTitleOf(writer.bytes), c.title);
  const size_t line = writer.bytes.find("%%Title: ");
  ASSERT_LT(line, header);
  EXPECT_LE(writer.bytes.find('\n', line) - line, 255u) << "the title's line";
  const ZarnPngPicture page = zarnRenderEps(fileOf(writer.bytes, "title.eps"), kVectorDpi / 4);
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.at(95 / 4 + 1, 250 / 4), kRed) << "the frame's left side";
}

INSTANTIATE_TEST_SUITE_P(
    FileDrivers, EpsTitles,
    ::testing::Values(EpsTitleCase{"Plain", L"Site plan 2", "Site plan 2"},
                      EpsTitleCase{"Chinese", L"总平面图-一层", "总平面图-一层"},
                      EpsTitleCase{"Marks", L"(A) \\ B)", "(A) \\ B)"},
                      EpsTitleCase{"LineEnds", L"first\r\nsecond", "first  second"},
                      // 30 characters of 12 escaped bytes each: cut at the 20th.
                      EpsTitleCase{"Long", L"平面图平面图平面图平面图平面图平面图平面图平面图平面图平面图",
                                   "平面图平面图平面图平面图平面图平面图平面"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tests' reader of EPS titles (the one above) takes headers as other
// writers put them: plain text, a string of escapes, another line end, a
// DOS EPS file's binary header before the PostScript.
TEST(EpsTitleReader, ReadsTheHeaderAsOtherWritersWriteIt) {
  std::string dos = "\xC5\xD0\xD3\xC6";
  const std::string postScript = "%!PS-Adobe-3.0 EPSF-3.0\r%%Title: (plan.ai)\r%%EndComments\r";
  for (uint32_t word : {30u, static_cast<uint32_t>(postScript.size()), 0u, 0u, 0u, 0u})
    for (int k = 0; k < 4; ++k) dos += static_cast<char>(word >> (8 * k) & 0xFF);
  dos += std::string("\xFF\xFF") + postScript;
  const struct {
    const char* name;
    std::string file;
    const char* title;
  } cases[] = {
      {"plain text", "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: site.eps\n%%EndComments\n", "site.eps"},
      {"blanks around UTF-8 text", "%!PS-Adobe-3.0 EPSF-3.0\n%%Title:  总平面图.eps \t\n%%EndComments\n", "总平面图.eps"},
      {"a string of escapes, CR LF", "%!PS-Adobe-3.1 EPSF-3.0\r\n%%Creator: (x)\r\n%%Title: (Plan \\(A\\) (1) \\344\\270\\255\\n)\r\n",
       "Plan (A) (1) 中\n"},
      {"the first of two", "%!PS-Adobe-3.0 EPSF-3.0\n%%Title: (one)\n%%Title: (two)\n", "one"},
      {"none in the header", "%!PS-Adobe-3.0 EPSF-3.0\n%%EndComments\n%%Title: (page)\n", ""},
      {"none before the program", "%!PS-Adobe-3.0 EPSF-3.0\nnewpath\n%%Title: (page)\n", ""},
      {"a DOS EPS file", dos, "plan.ai"},
  };
  for (const auto& c : cases) EXPECT_EQ(zarnEpsTitleOf(c.file), c.title) << c.name;
}

struct PathTitleCase {
  const char* name;
  const wchar_t* driver;
  const char* file;
};

class PathTitles : public FileDrivers, public ::testing::WithParamInterface<PathTitleCase> {};

// A document named by a drawing's full path in Windows form (as PUBLISH's
// sheet lists and OPEN with backslashes give it): the file's title and its
// job's name show the path with this system's separators, as every path
// shown, where each format's reader finds the title.
TEST_P(PathTitles, AWindowsPathTitlesTheFileInTheSystemsForm) {
  const PathTitleCase& c = GetParam();
  KeptWriter writer;
  {
    Binding bound = bind(c.driver);
    const DOCINFOW info = docInfo(L"C:\\plans\\stage 2\\site.dxf", L"C:\\plots\\site");
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    bound.device->BeginDrawing();
    drawScene(*bound.device, false);
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  const std::string native = "/plans/stage 2/site.dxf";
  EXPECT_EQ(writer.jobName, L"/plans/stage 2/site.dxf");
  const std::string path = fileOf(writer.bytes, c.file);
  const std::string extension = path.substr(path.rfind('.'));
  if (extension == ".pdf") {
    const ZarnPdfInfo info = zarnPdfInfo(path);
    ASSERT_TRUE(info.read) << info.error;
    EXPECT_EQ(info.title, native);
  } else if (extension == ".eps") {
    EXPECT_EQ(zarnEpsTitle(path), native);
  } else {
    // A sheet without drawing information is titled by the document's name.
    const ZarnZipArchive package = zarnReadZip(writer.bytes);
    ASSERT_TRUE(package.read) << package.error;
    const auto manifest = package.entries.find("manifest.xml");
    ASSERT_NE(manifest, package.entries.end());
    EXPECT_NE(manifest->second.find("title=\"" + native + "\""), std::string::npos) << manifest->second;
  }
}

INSTANTIATE_TEST_SUITE_P(FileDrivers, PathTitles,
                         ::testing::Values(PathTitleCase{"Pdf", L"pdf 1.0", "site.pdf"},
                                           PathTitleCase{"Eps", L"eps 1.1", "site.eps"},
                                           PathTitleCase{"Dwf", L"dwf 6.0", "site.dwf"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the paper's own size

// A PDF page states its paper's own size, not that of the whole dots that
// round it (ISO A3 is 297 x 420 mm, 3507.9 x 4960.6 dots at 300 an inch),
// while the drawing stays on the dot grid: its ink, patterns and hatches
// land on the same pixels as on a paper of whole dots (US Letter). An
// EPS states the whole points that hold its paper and, where those are not
// its own size, the paper's exact box too.
struct OwnPaperCase {
  const char* name;
  const wchar_t* driver;
  bool eps;
  short paper;
  bool landscape;
  double width;  // points
  double height;
};

class OwnPaperSize : public FileDrivers, public ::testing::WithParamInterface<OwnPaperCase> {
 protected:
  std::string plotOn(short paper, bool landscape, const std::string& name) {
    KeptWriter writer;
    plotScene(GetParam().driver, writer, true, [paper, landscape](DEVMODEW& devmode) {
      devmode.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
      devmode.dmPaperSize = paper;
      devmode.dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    });
    return fileOf(writer.bytes, name);
  }
  ZarnPngPicture corner(const std::string& path) const {
    if (!GetParam().eps) return zarnRenderPdfPage(path, 1, kVectorDpi, 1300, 1400);
    ZarnPngPicture page = zarnRenderEps(path, kVectorDpi);
    // Ghostscript renders the whole box: keep the same corner.
    if (!page.read || page.width < 1300 || page.height < 1400) return page;
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 1400; ++y)
      rgb.insert(rgb.end(), page.rgb.begin() + static_cast<long>(y) * page.width * 3,
                 page.rgb.begin() + (static_cast<long>(y) * page.width + 1300) * 3);
    page.rgb.swap(rgb);
    page.width = 1300;
    page.height = 1400;
    return page;
  }
};

TEST_P(OwnPaperSize, IsThePagesSizeWithTheDrawingOnItsDots) {
  const OwnPaperCase& c = GetParam();
  const std::string ending = c.eps ? ".eps" : ".pdf";
  const std::string path = plotOn(c.paper, c.landscape, std::string("paper") + c.name + ending);
  if (c.eps) {
    // Whole points that hold the paper, which hangs from their top.
    const ZarnEpsBox box = zarnEpsBoundingBox(path);
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.bottom, 0);
    EXPECT_EQ(box.right, static_cast<int>(std::ceil(c.width - 1e-6)));
    EXPECT_EQ(box.top, static_cast<int>(std::ceil(c.height - 1e-6)));
    // The paper's own box where it is not whole points, hanging from the
    // same top; what Ghostscript sees drawn lies within it.
    const ZarnEpsHiResBox exact = zarnEpsHiResBoundingBox(path);
    const bool wholePoints = std::fabs(c.width - std::round(c.width)) < 1e-6 &&
                             std::fabs(c.height - std::round(c.height)) < 1e-6;
    EXPECT_EQ(exact.found, !wholePoints);
    const ZarnEpsHiResBox held = exact.found ? exact : ZarnEpsHiResBox{true, 0.0, 0.0, c.width, c.height};
    if (exact.found) {
      EXPECT_NEAR(exact.left, 0.0, 1e-9);
      EXPECT_NEAR(exact.right, c.width, 0.002);
      EXPECT_NEAR(exact.top, box.top, 1e-9);
      EXPECT_NEAR(exact.bottom, box.top - c.height, 0.002);
    }
    const ZarnEpsHiResBox ink = zarnEpsInkBox(path);
    ASSERT_TRUE(ink.found) << "Ghostscript sees the drawing";
    EXPECT_GE(ink.left, held.left);
    EXPECT_GE(ink.bottom, held.bottom);
    EXPECT_LE(ink.right, held.right);
    EXPECT_LE(ink.top, held.top);
  } else {
    const ZarnPdfInfo info = zarnPdfInfo(path);
    ASSERT_TRUE(info.read) << info.error;
    ASSERT_EQ(info.sizes.size(), 1u);
    EXPECT_NEAR(info.sizes[0].width, c.width, 0.01);
    EXPECT_NEAR(info.sizes[0].height, c.height, 0.01);
    EXPECT_EQ(zarnPdfFaults(path), "");
  }
  const ZarnPngPicture page = corner(path);
  ASSERT_TRUE(page.read) << page.error;
  expectScene(page, true);
  // An EPS's box is whole points, which whole dots rarely are: its
  // drawing lies within a fraction of a pixel of its place.
  if (c.eps) return;
  const ZarnPngPicture whole = corner(plotOn(1, false, std::string("letter") + c.name + ending));
  ASSERT_TRUE(whole.read) << whole.error;
  ASSERT_EQ(whole.rgb.size(), page.rgb.size());
  int differing = 0;
  for (size_t i = 0; i < page.rgb.size(); ++i) differing += page.rgb[i] != whole.rgb[i] ? 1 : 0;
  EXPECT_EQ(differing, 0) << "the same pixels as on a paper of whole dots";
}

// A fill over the whole sheet reaches its paper's every edge as the reader
// shows it: no strip at the right or the bottom is left white (cairo drew
// a PDF page only within the whole points of its size, losing up to 0.3 mm:
// the bottom of ISO A4, the right of ISO A3 turned).
TEST_F(FileDrivers, AFillOverTheWholeSheetReachesEveryEdgeOfThePaper) {
  const OwnPaperCase cases[] = {{"PdfA4", L"pdf 1.0", false, 9, false, kA4Width, kA4Height},
                                {"PdfA3Turned", L"pdf 1.0", false, 8, true, 4200 / 25.4 * 7.2, 2970 / 25.4 * 7.2}};
  for (const OwnPaperCase& c : cases) {
    SCOPED_TRACE(c.name);
    KeptWriter writer;
    {
      Binding bound = bind(c.driver, [&c](DEVMODEW& devmode) {
        devmode.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        devmode.dmPaperSize = c.paper;
        devmode.dmOrientation = c.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      });
      ZarnDC_Interface& device = *bound.device;
      const DOCINFOW info = docInfo(L"Sheet", L"C:\\plots\\sheet");
      ASSERT_EQ(device.StartDocument(&info, &writer), 1);
      ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
      device.BeginDrawing();
      const RECT sheet{0, 0, device.GetDeviceCaps(HORZRES), device.GetDeviceCaps(VERTRES)};
      ASSERT_EQ(device.FillRect(&sheet, RGB(0, 0, 0)), 1);
      ASSERT_EQ(device.EndPage(nullptr), 1);
      ASSERT_EQ(device.EndDocument(), 1);
    }
    const std::string path = fileOf(writer.bytes, std::string("sheet") + c.name + (c.eps ? ".eps" : ".pdf"));
    // Half the dots: a pixel is 0.48 point, the strip lost more.
    constexpr int kDpi = kVectorDpi / 2;
    const ZarnPngPicture page = c.eps ? zarnRenderEps(path, kDpi) : zarnRenderPdfPage(path, 1, kDpi);
    ASSERT_TRUE(page.read) << page.error;
    // The paper's last whole pixels: its last row and column.
    const int wide = static_cast<int>(c.width / 72 * kDpi);
    const int high = static_cast<int>(c.height / 72 * kDpi);
    ASSERT_GE(page.width, wide);
    ASSERT_GE(page.height, high);
    EXPECT_EQ(page.count(zarnIsDark, ZarnPixelBox{0, high - 1, wide, high}), wide) << "the bottom edge";
    EXPECT_EQ(page.count(zarnIsDark, ZarnPixelBox{wide - 1, 0, wide, high}), high) << "the right edge";
    EXPECT_EQ(page.count(zarnIsDark, ZarnPixelBox{0, 0, wide, 1}), wide) << "the top edge";
    EXPECT_EQ(page.count(zarnIsDark, ZarnPixelBox{0, 0, 1, high}), high) << "the left edge";
  }
}

INSTANTIATE_TEST_SUITE_P(
    FileDrivers, OwnPaperSize,
    ::testing::Values(OwnPaperCase{"PdfA3", L"pdf 1.0", false, 8, false, 2970 / 25.4 * 7.2, 4200 / 25.4 * 7.2},
                      OwnPaperCase{"PdfA3Turned", L"pdf 1.0", false, 8, true, 4200 / 25.4 * 7.2, 2970 / 25.4 * 7.2},
                      OwnPaperCase{"PdfA4", L"pdf 1.0", false, 9, false, kA4Width, kA4Height},
                      OwnPaperCase{"EpsA3", L"eps 1.1", true, 8, false, 2970 / 25.4 * 7.2, 4200 / 25.4 * 7.2},
                      OwnPaperCase{"EpsA3Turned", L"eps 1.1", true, 8, true, 4200 / 25.4 * 7.2, 2970 / 25.4 * 7.2},
                      OwnPaperCase{"EpsA4", L"eps 1.1", true, 9, false, kA4Width, kA4Height},
                      OwnPaperCase{"EpsLetter", L"eps 1.1", true, 1, false, 612, 792}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- characters the face lacks

// Chinese in a Latin face, as drawings hold it: every character shows,
// from a font that has it, at its place; a face's empty or boxed
// stand-in for a missing character would fail the middle stroke of 中.
struct VectorTextFormat {
  const char* name;
  const wchar_t* driver;
  const char* file;
  bool eps;
};

class ForeignCharacters : public FileDrivers, public ::testing::WithParamInterface<VectorTextFormat> {};

TEST_P(ForeignCharacters, ChineseInALatinFaceShowsEachCharacterAtItsPlace) {
  const VectorTextFormat& format = GetParam();
  KeptWriter writer;
  {
    Binding bound = bind(format.driver);
    ZarnDC_Interface& device = *bound.device;
    const DOCINFOW info = docInfo(L"Chinese", L"C:\\plots\\chinese");
    ASSERT_EQ(device.StartDocument(&info, &writer), 1);
    ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
    device.BeginDrawing();
    LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
    ASSERT_EQ(device.SetBrush(&black), 1);
    const double steps[] = {100, 100, 100};
    drawText(device, L"中文字", 100, 300, 100, steps);
    drawText(device, L"A中B", 100, 600, 100, nullptr);
    ASSERT_EQ(device.EndPage(nullptr), 1);
    ASSERT_EQ(device.EndDocument(), 1);
  }
  // Read at half the device's dots: a pixel is two dots.
  const std::string path = fileOf(writer.bytes, format.file);
  const ZarnPngPicture page =
      format.eps ? zarnRenderEps(path, kVectorDpi / 2) : zarnRenderPdfPage(path, 1, kVectorDpi / 2, 400, 400);
  ASSERT_TRUE(page.read) << page.error;
  for (int i = 0; i < 3; ++i)
    EXPECT_GT(page.count(zarnIsDark, ZarnPixelBox{50 + 50 * i, 95, 100 + 50 * i, 160}), 75)
        << "character " << i << " of the spaced run";
  EXPECT_GT(page.count(zarnIsDark, ZarnPixelBox{67, 95, 83, 160}), 100) << "the middle stroke of 中";
  EXPECT_EQ(page.count(zarnIsDark, ZarnPixelBox{200, 95, 350, 160}), 0) << "nothing past the run";
  const ZarnPixelBox mixed = boxWithin(page, zarnIsDark, {0, 225, 400, 325});
  ASSERT_FALSE(mixed.empty());
  EXPECT_GE(mixed.left, 50);
  EXPECT_GT(mixed.width(), 100) << "A, 中 at its own advance, then B";
  EXPECT_LT(mixed.width(), 160);
}

INSTANTIATE_TEST_SUITE_P(FileDrivers, ForeignCharacters,
                         ::testing::Values(VectorTextFormat{"Pdf", L"pdf 1.0", "chinese.pdf", false},
                                           VectorTextFormat{"Eps", L"eps 1.1", "chinese.eps", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- figures drawn together

// The streams of a PDF that inflate, one after the other.
std::string inflatedStreams(const std::string& pdf) {
  std::string all;
  for (size_t at = pdf.find("stream"); at != std::string::npos; at = pdf.find("stream", at + 1)) {
    size_t start = at + 6;
    if (pdf.compare(start, 2, "\r\n") == 0) start += 2;
    else if (start < pdf.size() && pdf[start] == '\n') ++start;
    else continue;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) continue;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
    zs.avail_in = static_cast<uInt>(pdf.size() - start);
    std::string out;
    char buffer[65536];
    int status = Z_OK;
    while (status == Z_OK) {
      zs.next_out = reinterpret_cast<Bytef*>(buffer);
      zs.avail_out = sizeof buffer;
      status = inflate(&zs, Z_NO_FLUSH);
      out.append(buffer, sizeof buffer - zs.avail_out);
    }
    inflateEnd(&zs);
    if (status == Z_STREAM_END) all += out + "\n";
  }
  return all;
}

// How often the word stands alone in the text.
int wordCount(const std::string& text, const std::string& word) {
  std::istringstream words(text);
  int count = 0;
  for (std::string next; words >> next;) count += next == word ? 1 : 0;
  return count;
}

// The vector outputs hand cairo each run of figures of one pen as one
// path, and each run of texts of one font and colour as one run of glyphs:
// what is drawn between two figures of one pen still lies over the first
// and under the second, and each figure's dashes start at its own start.
class DrawnTogether : public FileDrivers, public ::testing::WithParamInterface<VectorTextFormat> {
 protected:
  // One sheet of what `draw` draws, as a file.
  std::string plotOf(const std::function<void(ZarnDC_Interface&)>& draw, const std::string& name) {
    KeptWriter writer;
    {
      Binding bound = bind(GetParam().driver);
      ZarnDC_Interface& device = *bound.device;
      const DOCINFOW info = docInfo(L"Together", L"C:\\plots\\together");
      EXPECT_EQ(device.StartDocument(&info, &writer), 1);
      EXPECT_EQ(device.StartPage(nullptr, nullptr), 1);
      device.BeginDrawing();
      draw(device);
      EXPECT_EQ(device.EndPage(nullptr), 1);
      EXPECT_EQ(device.EndDocument(), 1);
    }
    return fileOf(writer.bytes, name + (GetParam().eps ? ".eps" : ".pdf"));
  }
  ZarnPngPicture pageOf(const std::string& path) const {
    return GetParam().eps ? zarnRenderEps(path, kVectorDpi) : zarnRenderPdfPage(path, 1, kVectorDpi, 1100, 1300);
  }
  // The pen set again before every figure, as the plot sets it.
  static void line(ZarnDC_Interface& device, const EXTLOGPEN& pen, POINT from, POINT to) {
    EXPECT_EQ(device.SetPen(&pen), 1);
    const POINT points[] = {from, to};
    EXPECT_EQ(device.Polyline(points, 2), 1);
  }
};

TEST_P(DrawnTogether, WhatIsDrawnBetweenFiguresOfOnePenStaysBetweenThem) {
  const EXTLOGPEN blue = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 20, RGB(0, 0, 255));
  const EXTLOGPEN red = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 20, RGB(255, 0, 0));
  const std::string path = plotOf(
      [&](ZarnDC_Interface& device) {
        line(device, blue, {100, 200}, {900, 200});
        line(device, red, {200, 100}, {200, 400});
        line(device, blue, {100, 300}, {900, 300});
        // A text under the next line, then one over the line after it.
        LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
        EXPECT_EQ(device.SetBrush(&black), 1);
        drawText(device, L"MMMM", 400, 600, 100, nullptr);
        line(device, blue, {300, 560}, {1000, 560});
        line(device, blue, {300, 860}, {1000, 860});
        drawText(device, L"MMMM", 400, 900, 100, nullptr);
      },
      "order");
  const ZarnPngPicture page = pageOf(path);
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_EQ(page.at(200, 200), kRed) << "red over the first blue line";
  EXPECT_EQ(page.at(200, 300), kBlue) << "the second blue line over red";
  EXPECT_EQ(page.at(200, 150), kRed);
  EXPECT_EQ(page.at(600, 200), kBlue);
  EXPECT_EQ(page.at(600, 300), kBlue);
  EXPECT_GT(page.count(zarnIsDark, ZarnPixelBox{400, 500, 900, 545}), 200) << "the first text";
  EXPECT_EQ(page.count(zarnIsDark, ZarnPixelBox{400, 552, 900, 568}), 0) << "under the line drawn after it";
  EXPECT_GT(page.count(zarnIsDark, ZarnPixelBox{400, 852, 900, 868}), 100) << "the last text over the line before it";
}

// The plot clips each text to its area: a clip set and set back between
// figures still cuts what is drawn under it, and only that.
TEST_P(DrawnTogether, EachClipCutsWhatIsDrawnUnderItAlone) {
  const EXTLOGPEN blue = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 20, RGB(0, 0, 255));
  const std::string path = plotOf(
      [&](ZarnDC_Interface& device) {
        LOGBRUSH black{BS_SOLID, RGB(0, 0, 0), 0};
        EXPECT_EQ(device.SetBrush(&black), 1);
        // Each of three runs of the same text and line under its own clip:
        // the left half, the right half, the left half again.
        const int lefts[] = {0, 500, 0};
        for (int i = 0; i < 3; ++i) {
          const int saved = device.SaveState();
          POINT half[] = {{lefts[i], 0}, {lefts[i] + 500, 0}, {lefts[i] + 500, 1300}, {lefts[i], 1300}};
          ZarnClipNode node{kZarnClipGroupEnd, 4, half, nullptr};
          EXPECT_NE(device.SelectClipRegion(createRegion(&node)), 0);
          drawText(device, L"MMMMMMMMMM", 100, 200 + 300 * i, 100, nullptr);
          EXPECT_EQ(device.RestoreState(saved), 1);
          line(device, blue, {100, 250 + 300 * i}, {900, 250 + 300 * i});
          const int again = device.SaveState();
          EXPECT_NE(device.SelectClipRegion(createRegion(&node)), 0);
          line(device, blue, {100, 280 + 300 * i}, {900, 280 + 300 * i});
          EXPECT_EQ(device.RestoreState(again), 1);
        }
      },
      "clips");
  const ZarnPngPicture page = pageOf(path);
  ASSERT_TRUE(page.read) << page.error;
  for (int i = 0; i < 3; ++i) {
    const int top = 200 + 300 * i - 100;
    const bool left = i != 1;
    EXPECT_GT(page.count(zarnIsDark, ZarnPixelBox{left ? 100 : 500, top, left ? 500 : 900, top + 100}), 500)
        << "text " << i << " within its clip";
    EXPECT_EQ(page.count(zarnIsDark, ZarnPixelBox{left ? 502 : 100, top, left ? 900 : 498, top + 100}), 0)
        << "text " << i << " cut";
    EXPECT_EQ(page.at(300, 250 + 300 * i), kBlue) << "the unclipped line " << i;
    EXPECT_EQ(page.at(700, 250 + 300 * i), kBlue);
    EXPECT_EQ(page.at(left ? 300 : 700, 280 + 300 * i), kBlue) << "the clipped line " << i;
    EXPECT_EQ(page.at(left ? 700 : 300, 280 + 300 * i), kWhite);
  }
}

TEST_P(DrawnTogether, EachFigureStartsItsDashesAtItsOwnStart) {
  DashedPenRecord dashed;
  dashed.pen = penOf(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 4, RGB(0, 0, 0));
  dashed.pen.elpNumEntries = 2;
  dashed.pen.elpStyleEntry[0] = 40;
  dashed.more[0] = 40;
  const std::string path = plotOf(
      [&](ZarnDC_Interface& device) {
        // 420 dots: the first line ends halfway into a dash.
        line(device, dashed.pen, {100, 200}, {520, 200});
        line(device, dashed.pen, {100, 300}, {500, 300});
        const POINT back[] = {{500, 400}, {100, 400}};
        EXPECT_EQ(device.Polyline(back, 2), 1);
      },
      "dashes");
  const ZarnPngPicture page = pageOf(path);
  ASSERT_TRUE(page.read) << page.error;
  for (const int y : {200, 300}) {
    EXPECT_NEAR(page.count(zarnColourIs(kBlack), ZarnPixelBox{100, y - 4, 140, y + 4}), 160, 42)
        << "first dash at " << y;
    EXPECT_EQ(page.count(zarnColourIs(kBlack), ZarnPixelBox{141, y - 10, 179, y + 10}), 0) << "first gap at " << y;
  }
  EXPECT_NEAR(page.count(zarnColourIs(kBlack), ZarnPixelBox{460, 396, 500, 404}), 160, 42) << "from its own start";
  EXPECT_EQ(page.count(zarnColourIs(kBlack), ZarnPixelBox{421, 390, 459, 410}), 0);
}

TEST_P(DrawnTogether, AThousandFiguresOfOnePenAreOneStroke) {
  const EXTLOGPEN pen = penOf(PS_GEOMETRIC, 0, RGB(0, 0, 255));
  const std::string path = plotOf(
      [&](ZarnDC_Interface& device) {
        for (int i = 0; i < 1000; ++i) line(device, pen, {100 + i % 800, 100}, {100 + i % 800, 110 + i % 40});
        LOGBRUSH none{BS_NULL, 0, 0};
        EXPECT_EQ(device.SetBrush(&none), 1);
        const POINT outline[] = {{100, 300}, {300, 300}, {300, 400}, {100, 400}};
        EXPECT_EQ(device.Polygon(outline, 4), 1);
      },
      "strokes");
  const std::string bytes = zarnReadFile(path);
  ASSERT_FALSE(bytes.empty());
  const int strokes = wordCount(GetParam().eps ? bytes : inflatedStreams(bytes), "S");
  EXPECT_GE(strokes, 1);
  EXPECT_LE(strokes, 2) << "cairo weighs each operation against all before it as a page ends";
  const ZarnPngPicture page = pageOf(path);
  ASSERT_TRUE(page.read) << page.error;
  expectBoxNear(boxWithin(page, zarnIsInk, {0, 0, 1100, 250}), {100, 100, 900, 150}, 1, "the lines");
  expectBoxNear(boxWithin(page, zarnIsInk, {0, 250, 1100, 500}), {100, 300, 301, 401}, 1, "the outline");
}

INSTANTIATE_TEST_SUITE_P(FileDrivers, DrawnTogether,
                         ::testing::Values(VectorTextFormat{"Pdf", L"pdf 1.0", "", false},
                                           VectorTextFormat{"Eps", L"eps 1.1", "", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- BMP and JPEG

TEST_F(FileDrivers, BmpAndJpegHoldThePngDriversPicture) {
  KeptWriter png, bmp, jpeg;
  plotScene(L"Zarn Raster PNG.1.0", png, false);
  plotScene(L"Zarn Raster BMP.1.0", bmp, false);
  plotScene(L"Zarn Raster JEPG.1.0", jpeg, false);
  const ZarnPngPicture expected = zarnReadPngWithPillow(fileOf(png.bytes, "scene.png"));
  ASSERT_TRUE(expected.read) << expected.error;
  expectScene(expected, false);
  const ZarnPngPicture asBmp = zarnReadPictureWithPillow(fileOf(bmp.bytes, "scene.bmp"), "BMP");
  ASSERT_TRUE(asBmp.read) << asBmp.error;
  EXPECT_EQ(asBmp.width, 1600);
  EXPECT_EQ(asBmp.height, 1200);
  EXPECT_TRUE(asBmp.rgb == expected.rgb) << "the same pixels";
  const ZarnPngPicture asJpeg = zarnReadPictureWithPillow(fileOf(jpeg.bytes, "scene.jpg"), "JPEG");
  ASSERT_TRUE(asJpeg.read) << asJpeg.error;
  ASSERT_EQ(asJpeg.width, 1600);
  ASSERT_EQ(asJpeg.height, 1200);
  // JPEG's error: small on average, and the ink's boxes where the PNG has them.
  double difference = 0;
  for (size_t i = 0; i < expected.rgb.size(); ++i) difference += std::abs(int{expected.rgb[i]} - int{asJpeg.rgb[i]});
  EXPECT_LT(difference / expected.rgb.size(), 3.0);
  expectBoxNear(boxWithin(asJpeg, zarnIsReddish, {0, 0, 700, 500}), {95, 95, 505, 405}, 2, "the frame");
  expectBoxNear(boxWithin(asJpeg, zarnIsBluish, {650, 50, 950, 350}), {700, 100, 901, 301}, 2, "the triangle");
  expectBoxNear(boxWithin(asJpeg, zarnIsDark, {0, 550, 700, 650}), {100, 598, 460, 602}, 2, "the dashes");
}

struct PictureFormat {
  const char* name;
  const wchar_t* driver;
  const char* file;
  const char* pillowFormat;
};

class PictureResolutions : public FileDrivers, public ::testing::WithParamInterface<PictureFormat> {};

// Another program places or prints the picture at its size on paper only
// when the file says how many dots make an inch.
TEST_P(PictureResolutions, EveryPictureRecordsTheDevicesDotsPerInch) {
  const PictureFormat& format = GetParam();
  for (int dpi : {72, 96, 300, 600}) {
    KeptWriter writer;
    plotScene(format.driver, writer, false, [dpi](DEVMODEW& devmode) { devmode.dmPrintQuality = static_cast<short>(dpi); });
    const ZarnPngPicture picture =
        zarnReadPictureWithPillow(fileOf(writer.bytes, std::string("dpi") + std::to_string(dpi) + format.file),
                                  format.pillowFormat);
    ASSERT_TRUE(picture.read) << picture.error;
    EXPECT_EQ(picture.width, 1600) << "pixel papers keep their pixels";
    // PNG and BMP keep whole dots per metre.
    EXPECT_NEAR(picture.dotsPerInchX, dpi, 0.05);
    EXPECT_NEAR(picture.dotsPerInchY, dpi, 0.05);
  }
}

INSTANTIATE_TEST_SUITE_P(FileDrivers, PictureResolutions,
                         ::testing::Values(PictureFormat{"Png", L"Zarn Raster PNG.1.0", ".png", "PNG"},
                                           PictureFormat{"Bmp", L"Zarn Raster BMP.1.0", ".bmp", "BMP"},
                                           PictureFormat{"Jpeg", L"Zarn Raster JEPG.1.0", ".jpg", "JPEG"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- cancelled and refused documents

class UnwrittenDocuments : public OutputFixture, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(UnwrittenDocuments, APageLeftOpenOrNoPageWritesNothing) {
  for (int pages : {0, 1, 2}) {
    KeptWriter writer;
    {
      Binding bound = bind(GetParam());
      ZarnDC_Interface& device = *bound.device;
      const DOCINFOW info = docInfo(L"Cancelled", L"C:\\plots\\cancelled");
      ASSERT_EQ(device.StartDocument(&info, &writer), 1);
      // 1: the only page left open; 2: a page ended, then one left open.
      for (int page = 0; page < pages; ++page) {
        ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
        const RECT mark{10, 10, 60, 60};
        device.FillRect(&mark, RGB(255, 0, 0));
        if (page + 1 < pages) { ASSERT_EQ(device.EndPage(nullptr), 1); }
      }
      const int ended = device.EndDocument();
      if (pages < 2 || std::wstring(GetParam()) == L"pdf 1.0") { EXPECT_EQ(ended, 0) << pages; }
    }
    if (pages < 2 || std::wstring(GetParam()) == L"pdf 1.0") {
      EXPECT_EQ(writer.opens, 0) << "the destination is not touched, pages " << pages;
    } else {
      EXPECT_EQ(writer.opens, 1) << "a one-sheet file keeps the sheet ended before";
    }
  }
}

TEST_P(UnwrittenDocuments, AWriterThatRefusesFailsTheDocument) {
  KeptWriter writer;
  writer.refuseOpen = true;
  Binding bound = bind(GetParam());
  ZarnDC_Interface& device = *bound.device;
  const DOCINFOW info = docInfo(L"Refused", L"C:\\plots\\refused");
  ASSERT_EQ(device.StartDocument(&info, &writer), 1);
  ASSERT_EQ(device.StartPage(nullptr, nullptr), 1);
  ASSERT_EQ(device.EndPage(nullptr), 1);
  EXPECT_EQ(device.EndDocument(), 0);
  EXPECT_EQ(writer.opens, 1);
}

INSTANTIATE_TEST_SUITE_P(FileDrivers, UnwrittenDocuments,
                         ::testing::Values(L"pdf 1.0", L"eps 1.1", L"Zarn Raster BMP.1.0", L"Zarn Raster JEPG.1.0"),
                         [](const auto& info) {
                           std::string name;
                           for (const wchar_t* c = info.param; *c; ++c)
                             if (std::isalnum(*c)) name += static_cast<char>(*c);
                           return name;
                         });

}  // namespace file_output_test
