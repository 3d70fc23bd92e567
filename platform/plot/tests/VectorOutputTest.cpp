// The driver library's vector outputs through device objects as the plot
// code drives them, each file checked by a reader that is not ours: EMF by
// the record reader written from the format's description, WMF rendered
// by wmf2gd, DWF's package and graphics streams by the zip and W2D readers
// (and Python's zipfile), DWFx's pages rendered by xpstopng.
#include <plot/ZarnDeviceInterfaces.h>
#include <plot/ZarnPlotorDriver.h>

#include <win32/DevMode.h>
#include <win32/Gdi.h>
#include <win32/Utf16.h>
#include <win32/GlobalMemory.h>

#include <testing/DevNames.h>
#include <testing/KeepPlots.h>
#include <testing/PngPicture.h>
#include <testing/TestSupport.h>
#include <testing/VectorFiles.h>
#include <testing/Python.h>

#include "OutputTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace vector_output_test {

using namespace output_test_support;

// A port writer that keeps each job it is given.
class JobsWriter : public IPortWriter {
 public:
  struct Job {
    std::wstring destination;
    std::string bytes;
  };
  bool open(const wchar_t* name, const wchar_t*) override {
    if (refuseOpen) return false;
    jobs.push_back(Job{name ? name : L"", {}});
    return true;
  }
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override {
    jobs.back().bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override { return true; }
  void setProgress(IPortJobProgress*) override {}

  bool refuseOpen = false;
  std::vector<Job> jobs;
};

// A 2 x 2 image of 24-bit pixels, rows bottom-up: bottom red, blue; top green, black.
PixelImage* quadImage() {
  return new PixelImage(2, 2, {0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0});
}

// Letter paper: 8.5 x 11 inches.
constexpr int kLetter = 1;

class VectorDrivers : public OutputFixture {
 protected:
  Binding bind(const wchar_t* driverName) {
    return OutputFixture::bind(driverName, [](DEVMODEW& settings) { settings.dmPaperSize = kLetter; });
  }

  // The sample drawing in 300-dots-an-inch units, times k: a red frame 12
  // wide, a blue filled triangle, a black circle of four Béziers 4 wide,
  // and two green "letters" as text arrives (outlines filled as a path).
  // `shift` moves it all right, so that pages can be told apart.
  static void drawSample(ZarnDC_Interface& device, int k, int shift = 0) {
    auto at = [k, shift](int x, int y) { return POINT{(x + shift) * k, y * k}; };
    EXTLOGPEN frame = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, static_cast<DWORD>(12 * k), RGB(255, 0, 0));
    ASSERT_EQ(device.SetPen(&frame), 1);
    const POINT corner[] = {at(300, 300), at(1500, 300), at(1500, 1200)};
    ASSERT_EQ(device.Polyline(corner, 3), 1);
    EXTLOGPEN thin = penOf(PS_GEOMETRIC, 0, RGB(0, 0, 255));
    ASSERT_EQ(device.SetPen(&thin), 1);
    LOGBRUSH blue{BS_SOLID, RGB(0, 0, 255), 0};
    ASSERT_EQ(device.SetBrush(&blue), 1);
    const POINT triangle[] = {at(1800, 300), at(2200, 300), at(2000, 700)};
    ASSERT_EQ(device.Polygon(triangle, 3), 1);
    EXTLOGPEN round = penOf(PS_GEOMETRIC | PS_ENDCAP_ROUND, static_cast<DWORD>(4 * k), RGB(0, 0, 0));
    ASSERT_EQ(device.SetPen(&round), 1);
    const int c = 221;  // 400 times the quarter circle's Bézier handle, 0.5523
    const POINT circle[] = {at(1300, 2000), at(1300, 2000 + c), at(900 + c, 2400), at(900, 2400),
                            at(900 - c, 2400), at(500, 2000 + c), at(500, 2000), at(500, 2000 - c),
                            at(900 - c, 1600), at(900, 1600), at(900 + c, 1600), at(1300, 2000 - c),
                            at(1300, 2000)};
    ASSERT_EQ(device.PolyBezier(circle, 13), 1);
    LOGBRUSH green{BS_SOLID, RGB(0, 160, 0), 0};
    ASSERT_EQ(device.SetBrush(&green), 1);
    ASSERT_EQ(device.BeginPath(), 1);
    const POINT first[] = {at(300, 2700), at(500, 2700), at(500, 2900), at(300, 2900)};
    const POINT second[] = {at(600, 2700), at(800, 2700), at(800, 2900), at(600, 2900)};
    device.Polygon(first, 4);
    device.Polygon(second, 4);
    ASSERT_EQ(device.EndPath(), 1);
    ASSERT_EQ(device.FillPath(), 1);
  }

  // wmf2gd shows the box of everything drawn: white marks in the paper's
  // corners make that box the paper.
  static void markPaperCorners(ZarnDC_Interface& device) {
    const RECT corners[] = {{0, 0, 2, 2}, {2548, 3298, 2550, 3300}};
    for (const RECT& corner : corners) ASSERT_EQ(device.FillRect(&corner, RGB(255, 255, 255)), 1);
  }

  // Plots `pages` pages of the sample (page n shifted right by 100 n) to the driver.
  JobsWriter plot(const wchar_t* driver, int k, int pages, const wchar_t* output, bool marked = false) {
    JobsWriter writer;
    Binding bound = bind(driver);
    ZarnDC_Interface& device = *bound.device;
    DOCINFOW info{};
    info.cbSize = 20;
    info.lpszDocName = L"Sample";
    info.lpszOutput = output;
    EXPECT_EQ(device.StartDocument(&info, &writer), 1);
    for (int page = 0; page < pages; ++page) {
      EXPECT_EQ(device.StartPage(nullptr, nullptr), 1);
      if (marked) markPaperCorners(device);
      drawSample(device, k, 100 * page);
      EXPECT_EQ(device.EndPage(nullptr), 1);
    }
    EXPECT_EQ(device.EndDocument(), 1);
    return writer;
  }

  // The box of a picture's ink in the sample's 300-dots-an-inch units.
  static ZarnPixelBox inkIn300(const ZarnPngPicture& page) {
    const ZarnPixelBox box = page.box(zarnIsInk);
    const double f = 2550.0 / page.width;
    return ZarnPixelBox{static_cast<int>(std::lround(box.left * f)), static_cast<int>(std::lround(box.top * f)),
                        static_cast<int>(std::lround(box.right * f)), static_cast<int>(std::lround(box.bottom * f))};
  }
  // Within `slack` units of the sample's ink (300 .. 2200 across, 294 .. 2900 down).
  static void expectSampleInk(const ZarnPixelBox& box, int slack, int shift = 0) {
    EXPECT_NEAR(box.left, 300 + shift, slack);
    EXPECT_NEAR(box.top, 294, slack);
    EXPECT_NEAR(box.right, 2200 + shift, slack);
    EXPECT_NEAR(box.bottom, 2900, slack);
  }
};

// ---------------------------------------------------------------- EMF

TEST_F(VectorDrivers, AnEmfHoldsTheSheetInItsDotsWithThePaperAsFrameAndEveryRecordReadsToTheEnd) {
  const JobsWriter writer = plot(L"Zarn Raster EMF.1.0", 1, 1, L"C:\\plots\\sample.emf");
  ASSERT_EQ(writer.jobs.size(), 1u);
  EXPECT_EQ(writer.jobs[0].destination, L"C:\\plots\\sample.emf");
  fileOf(writer.jobs[0].bytes, "sample.emf");
  const ZarnEmfFile emf = zarnReadEmf(writer.jobs[0].bytes);
  ASSERT_TRUE(emf.read) << emf.error;
  // Letter at 300 dots an inch: 2550 x 3300 dots, 215.9 x 279.4 mm.
  EXPECT_EQ(emf.device[0], 2550);
  EXPECT_EQ(emf.device[1], 3300);
  EXPECT_EQ(emf.millimetres[0], 216);
  EXPECT_EQ(emf.millimetres[1], 279);
  EXPECT_EQ((std::vector<long>(emf.frame, emf.frame + 4)), (std::vector<long>{0, 0, 21589, 27939}));
  EXPECT_EQ((std::vector<long>(emf.bounds, emf.bounds + 4)), (std::vector<long>{294, 294, 2200, 2900}))
      << "the ink, the frame's pen half its width beyond its points";
  ZarnInkBox expected;
  expected.add(300, 300);
  expected.add(2200, 2900);
  EXPECT_EQ(emf.ink, expected);
  EXPECT_EQ(emf.recordCounts.at(4), 1) << "the frame as a polyline";
  EXPECT_EQ(emf.recordCounts.at(3), 1) << "the triangle as a polygon";
  EXPECT_EQ(emf.recordCounts.at(2), 1) << "the circle as Béziers";
  EXPECT_EQ(emf.recordCounts.at(8), 1) << "the letters as one poly-polygon";
  EXPECT_EQ(emf.recordCounts.at(95), 3) << "three pens";
  EXPECT_EQ(emf.recordCounts.at(39), 2) << "two brushes";
  EXPECT_EQ(emf.recordCounts.at(40), 5) << "every object deleted";
}

TEST_F(VectorDrivers, AClipIsAClipPathInASavedStateInAnEmf) {
  JobsWriter writer;
  {
    Binding bound = bind(L"Zarn Raster EMF.1.0");
    DOCINFOW info{20, L"Clip", L"clip.emf", nullptr, 0};
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    POINT half[] = {{0, 0}, {1000, 0}, {1000, 3300}, {0, 3300}};
    ZarnClipNode node{kZarnClipGroupEnd, 4, half, nullptr};
    const int saved = bound.device->SaveState();
    ASSERT_NE(bound.device->SelectClipRegion(createRegion(&node)), 0);
    EXTLOGPEN red = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 20, RGB(255, 0, 0));
    bound.device->SetPen(&red);
    const POINT across[] = {{300, 1500}, {2000, 1500}};
    ASSERT_EQ(bound.device->Polyline(across, 2), 1);
    ASSERT_EQ(bound.device->RestoreState(saved), 1);
    const POINT below[] = {{300, 2000}, {400, 2000}};
    ASSERT_EQ(bound.device->Polyline(below, 2), 1);
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  ASSERT_EQ(writer.jobs.size(), 1u);
  const ZarnEmfFile emf = zarnReadEmf(writer.jobs[0].bytes);
  ASSERT_TRUE(emf.read) << emf.error;
  EXPECT_EQ(emf.recordCounts.at(33), 1) << "saved";
  EXPECT_EQ(emf.recordCounts.at(67), 1) << "the clip path selected";
  EXPECT_EQ(emf.recordCounts.at(34), 1) << "restored for the unclipped line";
  EXPECT_EQ((std::vector<long>(emf.bounds, emf.bounds + 4)), (std::vector<long>{290, 1490, 999, 2000}))
      << "the bounds stop at the clip; the restore brought back the thin pen";
}

// ---------------------------------------------------------------- WMF

TEST_F(VectorDrivers, AWmfRenderedByWmf2gdShowsTheSampleWhereItWasDrawn) {
  const JobsWriter writer = plot(L"Zarn Raster WMF.1.0", 1, 1, L"C:\\plots\\sample.wmf", true);
  ASSERT_EQ(writer.jobs.size(), 1u);
  const std::string& bytes = writer.jobs[0].bytes;
  ASSERT_GE(bytes.size(), 40u);
  // The placeable header: the paper, 300 units an inch.
  auto word = [&bytes](size_t at) { return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8); };
  EXPECT_EQ(word(0) | word(2) << 16, static_cast<int>(0x9AC6CDD7));
  EXPECT_EQ(word(10), 2550);
  EXPECT_EQ(word(12), 3300);
  EXPECT_EQ(word(14), 300);
  const ZarnPngPicture page = zarnRenderWmf(fileOf(bytes, "sample.wmf"));
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_NEAR(static_cast<double>(page.height) / page.width, 11.0 / 8.5, 0.01);
  expectSampleInk(inkIn300(page), 2550 / page.width + 3);
  const double f = page.width / 2550.0;
  EXPECT_TRUE(zarnIsReddish(page.at(static_cast<int>(900 * f), static_cast<int>(300 * f)))) << "the frame";
  EXPECT_TRUE(zarnIsBluish(page.at(static_cast<int>(2000 * f), static_cast<int>(400 * f)))) << "the triangle";
  EXPECT_FALSE(zarnIsInk(page.at(static_cast<int>(900 * f), static_cast<int>(2000 * f)))) << "inside the circle";
  EXPECT_TRUE(zarnIsInk(page.at(static_cast<int>(400 * f), static_cast<int>(2800 * f)))) << "a letter";
}

TEST_F(VectorDrivers, AWmfCutsWhatTheClipLeavesOut) {
  JobsWriter writer;
  {
    Binding bound = bind(L"Zarn Raster WMF.1.0");
    DOCINFOW info{20, L"Clip", L"clip.wmf", nullptr, 0};
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    // A clip with a hole: the square (500, 500) - (1500, 1500) less (800, 800) - (1200, 1200).
    POINT outer[] = {{500, 500}, {1500, 500}, {1500, 1500}, {500, 1500}};
    POINT inner[] = {{800, 800}, {1200, 800}, {1200, 1200}, {800, 1200}};
    ZarnClipNode second{kZarnClipGroupEnd, 4, inner, nullptr};
    ZarnClipNode first{kZarnClipGroupGoesOn, 4, outer, &second};
    markPaperCorners(*bound.device);
    ASSERT_NE(bound.device->SelectClipRegion(createRegion(&first)), 0);
    LOGBRUSH red{BS_SOLID, RGB(255, 0, 0), 0};
    bound.device->SetBrush(&red);
    EXTLOGPEN pen = penOf(PS_GEOMETRIC, 0, RGB(255, 0, 0));
    bound.device->SetPen(&pen);
    const POINT all[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {2000000000, 2000000000},
                         {-2000000000, 2000000000}};
    ASSERT_EQ(bound.device->Polygon(all, 4), 1);
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  ASSERT_EQ(writer.jobs.size(), 1u);
  const ZarnPngPicture page = zarnRenderWmf(fileOf(writer.jobs[0].bytes, "clip.wmf"));
  ASSERT_TRUE(page.read) << page.error;
  const double f = page.width / 2550.0;
  const ZarnPixelBox red = page.box(zarnIsInk);
  EXPECT_NEAR(red.left, 500 * f, 2);
  EXPECT_NEAR(red.right, 1500 * f, 2);
  EXPECT_TRUE(zarnIsReddish(page.at(static_cast<int>(600 * f), static_cast<int>(1000 * f))));
  EXPECT_FALSE(zarnIsInk(page.at(static_cast<int>(1000 * f), static_cast<int>(1000 * f)))) << "the hole";
}

// ---------------------------------------------------------------- the metafiles' pages and failures

TEST_F(VectorDrivers, AMetafileHoldsOneSheetSoLaterSheetsGoToNumberedFiles) {
  for (const wchar_t* driver : {L"Zarn Raster EMF.1.0", L"Zarn Raster WMF.1.0"}) {
    const JobsWriter writer = plot(driver, 1, 3, L"C:\\plots\\set.v1.out");
    ASSERT_EQ(writer.jobs.size(), 3u);
    EXPECT_EQ(writer.jobs[0].destination, L"C:\\plots\\set.v1.out");
    EXPECT_EQ(writer.jobs[1].destination, L"C:\\plots\\set.v1-2.out");
    EXPECT_EQ(writer.jobs[2].destination, L"C:\\plots\\set.v1-3.out");
    Binding bound = bind(driver);
    EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsMultiPage), 0) << "one sheet a document";
    EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsTextInterface), 0) << "text comes as outlines";
  }
  const JobsWriter emf = plot(L"Zarn Raster EMF.1.0", 1, 2, L"C:\\plots\\a.emf");
  ASSERT_EQ(emf.jobs.size(), 2u);
  const ZarnEmfFile second = zarnReadEmf(emf.jobs[1].bytes);
  ASSERT_TRUE(second.read) << second.error;
  EXPECT_EQ(second.ink.left, 400) << "the second sheet's drawing";
}

// A port writer that puts each job in its file as a whole at close, as
// printcore's does, and refuses the job numbered `failing` (from 1) at open
// or at close.
class FilesWriter : public IPortWriter {
 public:
  bool open(const wchar_t* name, const wchar_t*) override {
    ++opens;
    m_name = zarnToUtf8(name ? name : L"");
    m_bytes.clear();
    return !(failing == opens && failAtOpen);
  }
  int ready() override { return 1; }
  bool write(const void* data, unsigned length) override {
    m_bytes.append(static_cast<const char*>(data), length);
    return true;
  }
  bool close() override {
    if (failing == opens) return false;
    return zarnWriteFile(m_name, m_bytes);
  }
  void setProgress(IPortJobProgress*) override {}

  int failing = 0;
  bool failAtOpen = false;
  int opens = 0;

 private:
  std::string m_name;
  std::string m_bytes;
};

bool fileThere(const std::string& path) { return std::filesystem::exists(path); }

// A metafile set replaces the set before it whole or not at all: when a
// later sheet's file fails, the earlier ones are put back as they were
// (or removed where there were none), and no copy is left beside them.
TEST_F(VectorDrivers, AMetafileSetIsWrittenWholeOrNotAtAll) {
  struct Case {
    const char* name;
    int failing;      // the file that fails, from 1; 0: none
    bool failAtOpen;
    bool olderSet;    // a set of three was there before
  };
  const Case cases[] = {{"third fails at close", 3, false, true}, {"second fails at open", 2, true, true},
                        {"second fails, no set before", 2, false, false}, {"all written", 0, false, true},
                        {"all written, no set before", 0, false, false}};
  for (const wchar_t* driver : {L"Zarn Raster EMF.1.0", L"Zarn Raster WMF.1.0"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const std::string folder = zarnTestTempDir() + "/set";
      std::filesystem::remove_all(folder);
      std::filesystem::create_directories(folder);
      const std::string names[] = {folder + "/plan.out", folder + "/plan-2.out", folder + "/plan-3.out"};
      if (c.olderSet) {
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(zarnWriteFile(names[i], "older " + std::to_string(i + 1)));
      }
      FilesWriter writer;
      writer.failing = c.failing;
      writer.failAtOpen = c.failAtOpen;
      const std::wstring output = zarnFromUtf8(names[0]);
      {
        Binding bound = bind(driver);
        DOCINFOW info{20, L"Plan", output.c_str(), nullptr, 0};
        ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
        for (int sheet = 0; sheet < 3; ++sheet) {
          ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
          drawSample(*bound.device, 1, 100 * sheet);
          ASSERT_EQ(bound.device->EndPage(nullptr), 1);
        }
        EXPECT_EQ(bound.device->EndDocument(), c.failing ? 0 : 1);
      }
      for (int i = 0; i < 3; ++i) {
        if (c.failing == 0) {
          const std::string bytes = zarnReadFile(names[i]);
          EXPECT_EQ(bytes.rfind("older", 0), std::string::npos) << names[i] << " is the new plot";
          EXPECT_GT(bytes.size(), 100u) << names[i];
        } else if (c.olderSet) {
          EXPECT_EQ(zarnReadFile(names[i]), "older " + std::to_string(i + 1)) << names[i] << " as it was";
        } else {
          EXPECT_FALSE(fileThere(names[i])) << names[i] << " not left from a failed set";
        }
      }
      size_t entries = 0;
      for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++entries;
      }
      EXPECT_EQ(entries, c.olderSet || c.failing == 0 ? 3u : 0u) << "no copy left beside the set";
    }
  }
}

TEST_F(VectorDrivers, NoFileIsTouchedUnlessADocumentEndsWithASheet) {
  for (const wchar_t* driver : {L"Zarn Raster EMF.1.0", L"Zarn Raster WMF.1.0", L"dwf 6.0", L"dwfx 6.0"}) {
    Binding bound = bind(driver);
    DOCINFOW info{20, L"Nothing", L"C:\\plots\\kept.out", nullptr, 0};
    EXPECT_LT(bound.device->StartDocument(&info, nullptr), 0) << "no writer";
    JobsWriter untouched;
    for (bool withPage : {false, true}) {
      ASSERT_EQ(bound.device->StartDocument(&info, &untouched), 1);
      if (withPage) {
        ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
        const RECT all{0, 0, 100, 100};
        bound.device->FillRect(&all, RGB(255, 0, 0));
      }
      EXPECT_EQ(bound.device->EndDocument(), 0) << "a page left open is cancelled";
    }
    EXPECT_TRUE(untouched.jobs.empty());
    JobsWriter refusing;
    refusing.refuseOpen = true;
    ASSERT_EQ(bound.device->StartDocument(&info, &refusing), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    EXPECT_EQ(bound.device->EndDocument(), 0) << "the destination refused";
  }
}

// A package holds every sheet of its document: one whose later sheet was
// left open (a cancelled publish) is not written at all, so a package of
// the whole set written before stays as it was rather than being replaced
// by the sheets before the cancel. Metafiles, one sheet a file, keep the
// sheets ended before.
TEST_F(VectorDrivers, APackageWhoseLaterSheetWasLeftOpenIsNotWritten) {
  struct Case {
    const wchar_t* driver;
    size_t files;  // written for the sheet ended before
  };
  for (const Case& c : {Case{L"dwf 6.0", 0}, Case{L"dwfx 6.0", 0}, Case{L"Zarn Raster EMF.1.0", 1},
                        Case{L"Zarn Raster WMF.1.0", 1}}) {
    JobsWriter writer;
    {
      Binding bound = bind(c.driver);
      DOCINFOW info{20, L"Set", L"C:\\plots\\set.out", nullptr, 0};
      ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
      for (int sheet = 0; sheet < 2; ++sheet) {
        ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
        drawSample(*bound.device, 1, 100 * sheet);
        if (sheet == 0) { ASSERT_EQ(bound.device->EndPage(nullptr), 1); }
      }
      EXPECT_EQ(bound.device->EndDocument(), c.files > 0 ? 1 : 0) << std::string(c.driver, c.driver + std::wcslen(c.driver));
      // The device's next document holds its own sheet only.
      JobsWriter next;
      ASSERT_EQ(bound.device->StartDocument(&info, &next), 1);
      ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
      drawSample(*bound.device, 1);
      ASSERT_EQ(bound.device->EndPage(nullptr), 1);
      ASSERT_EQ(bound.device->EndDocument(), 1);
      EXPECT_EQ(next.jobs.size(), 1u) << "one file, of one sheet";
      if (c.files == 0 && next.jobs.size() == 1) {
        const ZarnZipArchive zip = zarnReadZip(next.jobs[0].bytes);
        ASSERT_TRUE(zip.read) << zip.error;
        EXPECT_EQ(std::count_if(zip.entries.begin(), zip.entries.end(),
                                [](const auto& entry) {
                                  const std::string& name = entry.first;
                                  return name.find(".w2d") != std::string::npos || name.find(".fpage") != std::string::npos;
                                }),
                  1)
            << "one sheet";
      }
    }
    EXPECT_EQ(writer.jobs.size(), c.files) << std::string(c.driver, c.driver + std::wcslen(c.driver));
  }
}

// ---------------------------------------------------------------- DWF

TEST_F(VectorDrivers, ADwfPackageListsASectionPerSheetInOrderAndEachStreamReadsToItsEnd) {
  const JobsWriter writer = plot(L"dwf 6.0", 2, 2, L"C:\\plots\\set.dwf");
  ASSERT_EQ(writer.jobs.size(), 1u) << "one package for the document";
  const std::string& bytes = writer.jobs[0].bytes;
  EXPECT_EQ(bytes.substr(0, 12), "(DWF V06.00)");
  const std::string path = fileOf(bytes, "set.dwf");
  const std::vector<std::string> byPython = zarnZipNamesByPython(path);
  ASSERT_FALSE(byPython.empty());
  EXPECT_EQ(byPython[0], "manifest.xml") << byPython[0];
  const ZarnZipArchive zip = zarnReadZip(bytes);
  ASSERT_TRUE(zip.read) << zip.error;
  EXPECT_EQ(zip.prefixBytes, 0u) << "the archive's offsets count from the file's start, header and all";
  EXPECT_EQ(zip.names, byPython);
  const std::string manifest = zip.entries.at("manifest.xml");
  // The sections in order, each with its descriptor.
  const std::regex descriptorRef(R"rx(<dwf:Resource role="descriptor" mime="text/xml" href="([^"]+)"/>)rx");
  std::vector<std::string> descriptors;
  for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), descriptorRef); it != std::sregex_iterator(); ++it)
    descriptors.push_back((*it)[1]);
  ASSERT_EQ(descriptors.size(), 2u) << manifest;
  for (size_t sheet = 0; sheet < descriptors.size(); ++sheet) {
    SCOPED_TRACE(sheet);
    ASSERT_TRUE(zip.entries.count(descriptors[sheet])) << descriptors[sheet];
    const std::string descriptor = zip.entries.at(descriptors[sheet]);
    EXPECT_NE(descriptor.find("sequence=\"" + std::to_string(sheet + 1) + "\""), std::string::npos);
    EXPECT_NE(descriptor.find("<ePlot:Paper units=\"mm\" width=\"215.9\" height=\"279.4\""), std::string::npos)
        << descriptor;
    // A viewer measures through the transform: the graphics' extent is the paper.
    std::smatch placed;
    ASSERT_TRUE(std::regex_search(descriptor, placed,
                                  std::regex(R"rx(extents="\[0 0 (\d+) (\d+)\]" transform="\[(\S+) 0 0 0 0 (\S+) )rx")))
        << descriptor;
    EXPECT_NEAR(std::stod(placed[1]) * std::stod(placed[3]), 215.9, 0.01) << descriptor;
    EXPECT_NEAR(std::stod(placed[2]) * std::stod(placed[4]), 279.4, 0.01) << descriptor;
    std::smatch graphics;
    ASSERT_TRUE(std::regex_search(descriptor, graphics,
                                  std::regex(R"rx(mime="application/x-w2d" href="([^"]+)")rx")));
    ASSERT_TRUE(zip.entries.count(graphics[1])) << graphics[1];
    const ZarnW2dStream stream = zarnReadW2d(zip.entries.at(graphics[1]));
    ASSERT_TRUE(stream.read) << stream.error;
    // Letter at 600 dots an inch is 6600 dots high; y goes up.
    const long shift = 200 * static_cast<long>(sheet);
    EXPECT_EQ(stream.ink.left, 600 + shift);
    EXPECT_EQ(stream.ink.right, 4400 + shift);
    EXPECT_EQ(stream.ink.top, 6600 - 5800) << "the letters' foot";
    EXPECT_EQ(stream.ink.bottom, 6600 - 600) << "the frame's top";
    EXPECT_EQ(stream.filledPolygons, 1) << "the triangle";
    EXPECT_EQ(stream.contourSets, 1) << "the letters filled together";
    EXPECT_NE(std::find(stream.colours.begin(), stream.colours.end(), "255,0,0,255"), stream.colours.end());
  }
  Binding bound = bind(L"dwf 6.0");
  EXPECT_EQ(bound.device->GetDeviceCaps(kZarnCapsMultiPage), 1);
}

TEST_F(VectorDrivers, TheW2dReaderReadsHandWrittenStreamsAndRefusesBrokenOnes) {
  struct Case {
    const char* stream;
    bool read;
  };
  for (const Case& c : {Case{"(W2D V06.00)(Color 1,2,3,255)\nF P 3 0,0 10,0 5,5 f P 2 0,0 1,1(EndOfDWF)", true},
                        Case{"(W2D V06.00) (ContourSet 2 3 3 0,0 4,0 2,2 10,10 14,10 12,12) (EndOfDWF)", true},
                        Case{"(W2D V06.00) P 3 0,0 10,0 (EndOfDWF)", false},
                        Case{"(W2D V06.00) (Viewport x) (EndOfDWF)", false},
                        Case{"(W2D V06.00) P 2 0,0 1,1", false},
                        Case{"(DWF V00.55) (EndOfDWF)", false}}) {
    const ZarnW2dStream stream = zarnReadW2d(c.stream);
    EXPECT_EQ(stream.read, c.read) << c.stream << ": " << stream.error;
  }
  const ZarnW2dStream set = zarnReadW2d("(W2D V06.00) (ContourSet 2 3 3 0,0 4,0 2,2 10,10 14,10 12,12) (EndOfDWF)");
  EXPECT_EQ(set.ink.right, 14);
  EXPECT_EQ(set.ink.bottom, 12);
}

// ---------------------------------------------------------------- DWFx

TEST_F(VectorDrivers, ADwfxPackageRendersEachSheetAsAnXpsPageWithItsInk) {
  const JobsWriter writer = plot(L"dwfx 6.0", 2, 2, L"C:\\plots\\set.dwfx");
  ASSERT_EQ(writer.jobs.size(), 1u);
  const std::string path = fileOf(writer.jobs[0].bytes, "set.dwfx");
  const ZarnZipArchive zip = zarnReadZip(writer.jobs[0].bytes);
  ASSERT_TRUE(zip.read) << zip.error;
  EXPECT_EQ(zarnZipNamesByPython(path), zip.names);
  for (const char* part : {"[Content_Types].xml", "_rels/.rels", "FixedDocumentSequence.fdseq",
                           "dwf/documents/DWFDocumentSequence.dwfseq"})
    EXPECT_TRUE(zip.entries.count(part)) << part;
  int manifests = 0, pages = 0;
  for (const auto& entry : zip.entries) {
    if (entry.first.size() > 13 && entry.first.substr(entry.first.size() - 13) == "/manifest.xml") {
      ++manifests;
      size_t sections = 0;
      for (size_t at = entry.second.find("<dwf:Section "); at != std::string::npos;
           at = entry.second.find("<dwf:Section ", at + 1))
        ++sections;
      EXPECT_EQ(sections, 2u);
    }
    if (entry.first.size() > 6 && entry.first.substr(entry.first.size() - 6) == ".fpage") {
      ++pages;
      EXPECT_NE(entry.second.find("Width=\"816\" Height=\"1056\""), std::string::npos) << "Letter in 1/96 inch";
    }
  }
  EXPECT_EQ(manifests, 1);
  EXPECT_EQ(pages, 2);
  const std::vector<ZarnPngPicture> rendered = zarnRenderXpsPages(path, 60);
  ASSERT_EQ(rendered.size(), 2u);
  for (size_t sheet = 0; sheet < rendered.size(); ++sheet) {
    SCOPED_TRACE(sheet);
    const ZarnPngPicture& page = rendered[sheet];
    ASSERT_TRUE(page.read) << page.error;
    EXPECT_EQ(page.width, 510);
    EXPECT_EQ(page.height, 660);
    expectSampleInk(inkIn300(page), 12, 100 * static_cast<int>(sheet));
    const double f = page.width / 2550.0;
    const int shift = 100 * static_cast<int>(sheet);
    EXPECT_TRUE(zarnIsReddish(page.at(static_cast<int>((900 + shift) * f), static_cast<int>(300 * f))));
    EXPECT_TRUE(zarnIsBluish(page.at(static_cast<int>((2000 + shift) * f), static_cast<int>(400 * f))));
    EXPECT_FALSE(zarnIsInk(page.at(static_cast<int>((900 + shift) * f), static_cast<int>(2000 * f))));
  }
}

TEST_F(VectorDrivers, ADwfxPageIsClippedByItsCanvas) {
  JobsWriter writer;
  {
    Binding bound = bind(L"dwfx 6.0");
    DOCINFOW info{20, L"Clip", L"clip.dwfx", nullptr, 0};
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    POINT left[] = {{0, 0}, {2000, 0}, {2000, 6600}, {0, 6600}};
    ZarnClipNode node{kZarnClipGroupEnd, 4, left, nullptr};
    ASSERT_NE(bound.device->SelectClipRegion(createRegion(&node)), 0);
    EXTLOGPEN red = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 40, RGB(255, 0, 0));
    bound.device->SetPen(&red);
    const POINT across[] = {{600, 3000}, {4000, 3000}};
    ASSERT_EQ(bound.device->Polyline(across, 2), 1);
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  ASSERT_EQ(writer.jobs.size(), 1u);
  const std::vector<ZarnPngPicture> rendered = zarnRenderXpsPages(fileOf(writer.jobs[0].bytes, "clip.dwfx"), 60);
  ASSERT_EQ(rendered.size(), 1u);
  ASSERT_TRUE(rendered[0].read) << rendered[0].error;
  const ZarnPixelBox red = rendered[0].box(zarnIsInk);
  EXPECT_NEAR(red.left, 60, 1) << "600 dots at 600 an inch, 60 pixels at 60";
  EXPECT_NEAR(red.right, 200, 1) << "the clip at 2000 dots";
}

// XPS has no cosmetic pen: thin pens (a hairline, a dotted one) are strokes
// of nominal width, which XPS readers draw at least one visible line wide
// (a dash offset below minus one whole pattern, phase kept); wide pens stay
// as they are. Python's zipfile and XML parser read the page; xpstopng,
// which ignores the convention, still draws the hairline where it lies.
TEST_F(VectorDrivers, ThinPensOnADwfxPageAreStrokesOfNominalWidth) {
  JobsWriter writer;
  {
    Binding bound = bind(L"dwfx 6.0");
    DOCINFOW info{20, L"Thin", L"thin.dwfx", nullptr, 0};
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    struct Pen {
      DWORD style, width;
      int y;
    };
    for (const Pen& p : {Pen{PS_GEOMETRIC, 0, 1000}, Pen{PS_COSMETIC | PS_DOT, 1, 2000},
                         Pen{PS_GEOMETRIC | PS_ENDCAP_FLAT, 12, 3000}}) {
      EXTLOGPEN pen = penOf(p.style, p.width, RGB(0, 0, 0));
      ASSERT_EQ(bound.device->SetPen(&pen), 1);
      const POINT across[] = {{600, p.y}, {4000, p.y}};
      ASSERT_EQ(bound.device->Polyline(across, 2), 1);
    }
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  ASSERT_EQ(writer.jobs.size(), 1u);
  const std::string path = fileOf(writer.jobs[0].bytes, "thin.dwfx");
  const std::string folder = zarnTestTempDir() + "/nominal-strokes";
  std::filesystem::create_directories(folder);
  const std::string script =
      "import sys, zipfile, xml.etree.ElementTree as ET\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "ns = '{http://schemas.microsoft.com/xps/2005/06}'\n"
      "for name in z.namelist():\n"
      "    if not name.endswith('.fpage'): continue\n"
      "    for p in ET.fromstring(z.read(name)).iter(ns + 'Path'):\n"
      "        if p.get('Stroke') is None: continue\n"
      "        dashes = [float(d) for d in p.get('StrokeDashArray', '').split()]\n"
      "        offset = float(p.get('StrokeDashOffset', '0'))\n"
      "        whole = offset / sum(dashes) if dashes else 0\n"
      "        nominal = bool(dashes) and offset < -sum(dashes) and abs(whole - round(whole)) < 1e-9\n"
      "        print(p.get('StrokeThickness'), p.get('StrokeDashArray', '-'), 'nominal' if nominal else 'plain')\n";
  ASSERT_TRUE(zarnWriteFile(folder + "/strokes.py", script));
  ASSERT_TRUE(zarnWriteFile(folder + "/thin.dwfx", writer.jobs[0].bytes));
  ASSERT_EQ(std::system(("cd '" + folder + "' && " + ztesting::python3() + " strokes.py thin.dwfx >strokes.txt").c_str()),
            0);
  EXPECT_EQ(zarnReadFile(folder + "/strokes.txt"), "1 1 0 nominal\n1 3 3 nominal\n12 - plain\n");

  const std::vector<ZarnPngPicture> rendered = zarnRenderXpsPages(path, 60);
  ASSERT_EQ(rendered.size(), 1u);
  ASSERT_TRUE(rendered[0].read) << rendered[0].error;
  int hairline = 0;
  for (int x = 60; x < 400; ++x) hairline += zarnIsInk(rendered[0].at(x, 99)) || zarnIsInk(rendered[0].at(x, 100));
  EXPECT_GT(hairline, 300) << "the hairline, solid across 600 to 4000 dots";
}

// ---------------------------------------------------------------- lines under an upright clip

// A glyph smaller than a dot, as a plot's text outlines bring it, runs back
// and forth over the same dots. Under a window's clip its strokes stay where
// they were drawn (no line out to the clip's edges), and a line crossing
// the clip is cut at it.
class BackAndForthLines : public VectorDrivers {
 protected:
  // The glyph and an L-shaped red line from above the window, in a sheet
  // (its paper's corners marked for wmf2gd, which shows only what is drawn).
  JobsWriter plotUnderWindow(const wchar_t* driver, bool marked) {
    JobsWriter writer;
    Binding bound = bind(driver);
    ZarnDC_Interface& device = *bound.device;
    DOCINFOW info{20, L"Glyph", L"glyph.out", nullptr, 0};
    EXPECT_EQ(device.StartDocument(&info, &writer), 1);
    EXPECT_EQ(device.StartPage(nullptr, nullptr), 1);
    POINT window[] = {{2550, 3300}, {0, 3300}, {0, 1396}, {2550, 1396}};
    ZarnClipNode node{kZarnClipGroupEnd, 4, window, nullptr};
    if (marked) markPaperCorners(device);
    EXPECT_NE(device.SelectClipRegion(createRegion(&node)), 0);
    EXTLOGPEN thin = penOf(PS_GEOMETRIC, 0, RGB(0, 0, 0));
    device.SetPen(&thin);
    // A glyph's outline, closed, as the plot of a dimension's text brought it.
    const int jitter[][2] = {{1369, 2362}, {1369, 2363}, {1369, 2362}, {1370, 2362}, {1369, 2362}, {1370, 2362},
                             {1369, 2362}, {1369, 2363}, {1369, 2362}, {1370, 2362}, {1370, 2363}, {1370, 2362},
                             {1369, 2362}, {1370, 2362}, {1369, 2362}, {1369, 2363}, {1370, 2363}, {1369, 2363},
                             {1369, 2362}, {1370, 2362}, {1369, 2362}, {1370, 2362}, {1370, 2363}, {1370, 2362},
                             {1369, 2362}, {1370, 2362}, {1370, 2363}, {1370, 2362}, {1369, 2362}, {1370, 2362},
                             {1369, 2362}, {1370, 2363}, {1369, 2362}, {1370, 2362}, {1371, 2362}, {1370, 2362},
                             {1369, 2362}, {1370, 2362}, {1370, 2363}, {1370, 2362}, {1369, 2362}, {1371, 2362},
                             {1371, 2363}, {1371, 2362}, {1369, 2362}, {1370, 2362}, {1371, 2362}, {1370, 2362},
                             {1369, 2362}, {1370, 2363}, {1371, 2363}, {1370, 2363}, {1369, 2362}, {1371, 2362},
                             {1369, 2362}, {1371, 2362}, {1371, 2363}, {1371, 2362}, {1369, 2362}, {1371, 2362},
                             {1371, 2363}, {1371, 2362}, {1369, 2362}, {1371, 2362}, {1369, 2362}, {1371, 2363},
                             {1369, 2362}, {1369, 2362}};
    std::vector<POINT> glyph;
    for (const auto& p : jitter) glyph.push_back(POINT{p[0], p[1]});
    EXPECT_EQ(device.Polyline(glyph.data(), static_cast<int>(glyph.size())), 1);
    EXTLOGPEN red = penOf(PS_GEOMETRIC | PS_ENDCAP_FLAT, 20, RGB(255, 0, 0));
    device.SetPen(&red);
    const POINT down[] = {{300, 1000}, {300, 2000}, {600, 2000}};
    EXPECT_EQ(device.Polyline(down, 3), 1);
    EXPECT_EQ(device.EndPage(nullptr), 1);
    EXPECT_EQ(device.EndDocument(), 1);
    return writer;
  }
};

TEST_F(BackAndForthLines, StayWhereTheyWereDrawnInAWmf) {
  const JobsWriter writer = plotUnderWindow(L"Zarn Raster WMF.1.0", true);
  ASSERT_EQ(writer.jobs.size(), 1u);
  const ZarnPngPicture page = zarnRenderWmf(fileOf(writer.jobs[0].bytes, "glyph.wmf"));
  ASSERT_TRUE(page.read) << page.error;
  const double f = page.width / 2550.0;
  const ZarnPixelBox glyph = page.box(zarnIsDark);
  ASSERT_FALSE(glyph.empty());
  EXPECT_NEAR(glyph.left, 1369 * f, 2);
  EXPECT_NEAR(glyph.right, 1372 * f, 2) << "no line out to the clip's edge";
  EXPECT_NEAR(glyph.top, 2362 * f, 2) << "no line up to the clip's top";
  EXPECT_NEAR(glyph.bottom, 2364 * f, 2);
  // The pen is 20 dots wide; wmf2gd ends lines square.
  const ZarnPixelBox cut = page.box(zarnIsReddish);
  EXPECT_NEAR(cut.top, 1396 * f, 3) << "cut at the clip";
  EXPECT_NEAR(cut.bottom, 2000 * f, 3);
  EXPECT_NEAR(cut.right, 600 * f, 3) << "and on round the corner";
}

TEST_F(BackAndForthLines, StayWhereTheyWereDrawnInADwf) {
  const JobsWriter writer = plotUnderWindow(L"dwf 6.0", false);
  ASSERT_EQ(writer.jobs.size(), 1u);
  const ZarnZipArchive zip = zarnReadZip(writer.jobs[0].bytes);
  ASSERT_TRUE(zip.read) << zip.error;
  int streams = 0;
  for (const auto& entry : zip.entries) {
    if (entry.first.size() < 4 || entry.first.substr(entry.first.size() - 4) != ".w2d") continue;
    ++streams;
    const ZarnW2dStream stream = zarnReadW2d(entry.second);
    ASSERT_TRUE(stream.read) << stream.error;
    // Letter at 600 dots an inch is 6600 dots high; y goes up.
    ZarnInkBox expected;
    expected.add(300, 6600 - 1396);
    expected.add(1371, 6600 - 2363);
    EXPECT_EQ(stream.ink, expected) << stream.ink.left << " " << stream.ink.top << " " << stream.ink.right << " "
                                    << stream.ink.bottom;
  }
  EXPECT_EQ(streams, 1);
}

// ---------------------------------------------------------------- the paper's own size

// A package states its paper as the paper's own size, not that of the
// whole dots that round it: ISO A3 is 297 x 420 mm, turned or not, in a
// section's descriptor and a DWFx's fixed page; at any resolution the
// sheet's dots, through the descriptor's transform and the fixed page's
// canvas, cover that paper. (PDF and EPS pages: see OwnPaperSize.)
struct StatedPaperCase {
  const char* name;
  const wchar_t* driver;
  bool landscape;
  int dotsPerInch;  // 0: the driver's own
};

class StatedPaper : public VectorDrivers, public ::testing::WithParamInterface<StatedPaperCase> {};

// The number of attribute `name` in the first element `element` of `xml`; NaN when there is none.
double attributeOf(const std::string& xml, const std::string& element, const std::string& name) {
  std::smatch found;
  if (!std::regex_search(xml, found, std::regex("<" + element + "\\b[^>]*\\b" + name + "=\"([-0-9.]+)\""))) return NAN;
  return std::stod(found[1]);
}

TEST_P(StatedPaper, IsThePapersOwnSize) {
  const StatedPaperCase& c = GetParam();
  JobsWriter writer;
  {
    Binding bound = OutputFixture::bind(c.driver, [&c](DEVMODEW& settings) {
      settings.dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
      settings.dmPaperSize = 8;  // ISO A3
      settings.dmOrientation = c.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
      if (c.dotsPerInch > 0) {
        settings.dmFields |= DM_PRINTQUALITY;
        settings.dmPrintQuality = static_cast<short>(c.dotsPerInch);
      }
    });
    DOCINFOW info{};
    info.cbSize = 20;
    info.lpszDocName = L"Paper";
    info.lpszOutput = L"C:\\plots\\paper";
    ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
    ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
    const RECT corner{0, 0, 100, 100};
    bound.device->FillRect(&corner, RGB(255, 0, 0));
    ASSERT_EQ(bound.device->EndPage(nullptr), 1);
    ASSERT_EQ(bound.device->EndDocument(), 1);
  }
  ASSERT_EQ(writer.jobs.size(), 1u);
  const std::string& bytes = writer.jobs[0].bytes;
  const double width = c.landscape ? 420 : 297, height = c.landscape ? 297 : 420;
  const ZarnZipArchive zip = zarnReadZip(bytes);
  ASSERT_TRUE(zip.read) << zip.error;
  int descriptors = 0, pages = 0;
  double dotsWide = NAN, dotsHigh = NAN;  // the sheet's extent in dots
  for (const auto& entry : zip.entries) {
    const std::string& name = entry.first;
    if (name.size() > 15 && name.substr(name.size() - 15) == "/descriptor.xml") {
      ++descriptors;
      EXPECT_NEAR(attributeOf(entry.second, "ePlot:Paper", "width"), width, 1e-4) << entry.second;
      EXPECT_NEAR(attributeOf(entry.second, "ePlot:Paper", "height"), height, 1e-4) << entry.second;
      std::smatch placed;
      ASSERT_TRUE(std::regex_search(entry.second, placed,
                                    std::regex(R"rx(extents="\[0 0 (\d+) (\d+)\]" transform="\[(\S+) 0 0 0 0 (\S+) )rx")))
          << entry.second;
      dotsWide = std::stod(placed[1]);
      dotsHigh = std::stod(placed[2]);
      // Whole dots round the paper by at most one.
      EXPECT_NEAR(dotsWide * std::stod(placed[3]), width, 25.4 / (c.dotsPerInch ? c.dotsPerInch : 600)) << entry.second;
      EXPECT_NEAR(dotsHigh * std::stod(placed[4]), height, 25.4 / (c.dotsPerInch ? c.dotsPerInch : 600)) << entry.second;
    }
  }
  for (const auto& entry : zip.entries) {
    const std::string& name = entry.first;
    if (name.size() > 6 && name.substr(name.size() - 6) == ".fpage") {
      ++pages;
      EXPECT_NEAR(attributeOf(entry.second, "FixedPage", "Width"), width * 96 / 25.4, 1e-3) << "in 1/96 inch";
      EXPECT_NEAR(attributeOf(entry.second, "FixedPage", "Height"), height * 96 / 25.4, 1e-3);
      std::smatch canvas;
      ASSERT_TRUE(std::regex_search(entry.second, canvas,
                                    std::regex(R"rx(<Canvas RenderTransform="([-0-9.e]+),0,0,([-0-9.e]+),0,0")rx")));
      const double dot = 96.0 / (c.dotsPerInch ? c.dotsPerInch : 600);
      EXPECT_NEAR(dotsWide * std::stod(canvas[1]), width * 96 / 25.4, dot) << "the sheet's dots across the page";
      EXPECT_NEAR(dotsHigh * std::stod(canvas[2]), height * 96 / 25.4, dot) << canvas[0];
    }
  }
  EXPECT_EQ(descriptors, 1);
  EXPECT_EQ(pages, std::wstring(c.driver) == L"dwfx 6.0" ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(IsoA3, StatedPaper,
                         ::testing::Values(StatedPaperCase{"Dwf", L"dwf 6.0", false, 0},
                                           StatedPaperCase{"DwfTurned", L"dwf 6.0", true, 0},
                                           StatedPaperCase{"Dwf720", L"dwf 6.0", false, 720},
                                           StatedPaperCase{"Dwfx", L"dwfx 6.0", false, 0},
                                           StatedPaperCase{"DwfxTurned", L"dwfx 6.0", true, 0},
                                           StatedPaperCase{"Dwfx720", L"dwfx 6.0", true, 720}),
                         [](const auto& info) { return std::string(info.param.name); });

// A package of sheets on different papers (ISO A4, ISO A3 turned, US
// Letter) states each sheet's own paper, in order: a section's descriptor
// in millimetres, a fixed page in 1/96 inch.
TEST_F(VectorDrivers, EachSheetOfAPackageStatesItsOwnPaper) {
  struct Sheet {
    short paper;
    bool landscape;
    double width, height;  // millimetres
  };
  const Sheet sheets[] = {{9, false, 210, 297}, {8, true, 420, 297}, {1, false, 215.9, 279.4}};
  for (const wchar_t* driver : {L"dwf 6.0", L"dwfx 6.0"}) {
    SCOPED_TRACE(zarnToUtf8(driver));
    JobsWriter writer;
    {
      Binding bound = bind(driver);
      DOCINFOW info{};
      info.cbSize = 20;
      info.lpszDocName = L"Sheets";
      info.lpszOutput = L"C:\\plots\\sheets";
      ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
      for (const Sheet& sheet : sheets) {
        HGLOBAL own = driverDevMode(driver);
        auto* devmode = static_cast<DEVMODEW*>(GlobalLock(own));
        devmode->dmFields |= DM_PAPERSIZE | DM_ORIENTATION;
        devmode->dmPaperSize = sheet.paper;
        devmode->dmOrientation = sheet.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        ASSERT_EQ(bound.device->StartPage(devmode, nullptr), 1);
        const RECT corner{0, 0, 100, 100};
        bound.device->FillRect(&corner, RGB(255, 0, 0));
        ASSERT_EQ(bound.device->EndPage(nullptr), 1);
        GlobalUnlock(own);
        GlobalFree(own);
      }
      ASSERT_EQ(bound.device->EndDocument(), 1);
    }
    ASSERT_EQ(writer.jobs.size(), 1u) << "one package";
    const ZarnZipArchive zip = zarnReadZip(writer.jobs[0].bytes);
    ASSERT_TRUE(zip.read) << zip.error;
    // Descriptors by their sequence; fixed pages by their names' order.
    std::map<int, const std::string*> descriptors;
    std::vector<const std::string*> pages;
    for (const std::string& name : zip.names) {
      const std::string& entry = zip.entries.at(name);
      if (name.size() > 15 && name.substr(name.size() - 15) == "/descriptor.xml") {
        std::smatch sequence;
        ASSERT_TRUE(std::regex_search(entry, sequence, std::regex(R"rx(sequence="(\d+)")rx"))) << entry;
        descriptors[std::stoi(sequence[1])] = &entry;
      }
      if (name.size() > 6 && name.substr(name.size() - 6) == ".fpage") pages.push_back(&entry);
    }
    ASSERT_EQ(descriptors.size(), 3u);
    int at = 0;
    for (const auto& descriptor : descriptors) {
      const Sheet& sheet = sheets[at++];
      EXPECT_NEAR(attributeOf(*descriptor.second, "ePlot:Paper", "width"), sheet.width, 1e-4) << *descriptor.second;
      EXPECT_NEAR(attributeOf(*descriptor.second, "ePlot:Paper", "height"), sheet.height, 1e-4) << *descriptor.second;
    }
    if (std::wstring(driver) == L"dwf 6.0") continue;
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
      EXPECT_NEAR(attributeOf(*pages[i], "FixedPage", "Width"), sheets[i].width * 96 / 25.4, 1e-3) << *pages[i];
      EXPECT_NEAR(attributeOf(*pages[i], "FixedPage", "Height"), sheets[i].height * 96 / 25.4, 1e-3) << *pages[i];
    }
  }
}

// ---------------------------------------------------------------- the readers on files of other writers

TEST(VectorFileReaders, TheZipReaderReadsWhatPythonsZipfileWritesWithOrWithoutBytesBeforeIt) {
  const std::string folder = zarnTestTempDir() + "/python-zip";
  std::filesystem::create_directories(folder);
  const std::string script =
      "import zipfile\n"
      "with zipfile.ZipFile('made.zip', 'w') as z:\n"
      "    z.writestr('a/deflated.txt', 'hello ' * 100, compress_type=zipfile.ZIP_DEFLATED)\n"
      "    z.writestr('stored.bin', bytes(range(256)), compress_type=zipfile.ZIP_STORED)\n"
      "data = open('made.zip', 'rb').read()\n"
      "open('prefixed.zip', 'wb').write(b'(DWF V06.00)' + data)\n";
  ASSERT_TRUE(zarnWriteFile(folder + "/make.py", script));
  ASSERT_EQ(std::system(("cd '" + folder + "' && " + ztesting::python3() + " make.py").c_str()), 0);
  for (const char* name : {"made.zip", "prefixed.zip"}) {
    SCOPED_TRACE(name);
    const ZarnZipArchive zip = zarnReadZip(zarnReadFile(folder + "/" + name));
    ASSERT_TRUE(zip.read) << zip.error;
    EXPECT_EQ(zip.names, (std::vector<std::string>{"a/deflated.txt", "stored.bin"}));
    std::string hello;
    for (int i = 0; i < 100; ++i) hello += "hello ";
    EXPECT_EQ(zip.entries.at("a/deflated.txt"), hello);
    EXPECT_EQ(zip.entries.at("stored.bin").size(), 256u);
    EXPECT_EQ(zip.prefixBytes, std::string(name) == "made.zip" ? 0u : 12u) << "Python keeps its offsets";
  }
  std::string broken = zarnReadFile(folder + "/made.zip");
  broken[40] ^= 0x55;  // inside the first entry's data
  EXPECT_FALSE(zarnReadZip(broken).read);
}

// A metafile laid out by hand from the format's description: the header
// (108 bytes, no description), a brush of RGB(0x12, 0x34, 0x56), a
// polyline of two points, the end record.
std::string handWrittenEmf(uint32_t countedRecords, bool withEnd) {
  std::string b;
  auto u32 = [&b](uint32_t v) {
    for (int i = 0; i < 4; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  const uint32_t size = 108 + 24 + 44 + (withEnd ? 20 : 0);
  u32(1);
  u32(108);
  for (uint32_t v : {10u, 20u, 110u, 70u, 0u, 0u, 1000u, 1000u}) u32(v);  // bounds, frame
  u32(0x464D4520);
  u32(0x10000);
  u32(size);
  u32(countedRecords);
  u32(2);  // handles (16 bits) and reserved
  u32(0);
  u32(0);
  u32(0);
  for (uint32_t v : {1000u, 1000u, 100u, 100u, 0u, 0u, 0u, 100000u, 100000u}) u32(v);
  for (uint32_t v : {39u, 24u, 1u, 0u, 0x563412u, 0u}) u32(v);  // brush 1: solid, its COLORREF
  u32(4);  // polyline
  u32(44);
  for (uint32_t v : {10u, 20u, 110u, 70u, 2u, 10u, 20u, 110u, 70u}) u32(v);
  if (withEnd) {
    u32(14);
    u32(20);
    u32(0);
    u32(16);
    u32(20);
  }
  return b;
}

TEST(VectorFileReaders, TheEmfReaderReadsAHandWrittenMetafileAndRefusesBrokenOnes) {
  const ZarnEmfFile good = zarnReadEmf(handWrittenEmf(4, true));
  ASSERT_TRUE(good.read) << good.error;
  ZarnInkBox line;
  line.add(10, 20);
  line.add(110, 70);
  EXPECT_EQ(good.ink, line);
  EXPECT_EQ(good.bounds[2], 110);
  EXPECT_EQ(good.brushColours, std::vector<uint32_t>{0x123456u});
  EXPECT_FALSE(zarnReadEmf(handWrittenEmf(5, true)).read) << "a record count that is not the file's";
  EXPECT_FALSE(zarnReadEmf(handWrittenEmf(3, false)).read) << "no end record";
  std::string cut = handWrittenEmf(4, true);
  cut.resize(cut.size() - 4);
  EXPECT_FALSE(zarnReadEmf(cut).read) << "cut short";
}

// ---------------------------------------------------------------- images and hatches

// The image's pixels are 300 dots: it covers (600, 600) - (1200, 1200) of a
// Letter sheet at 300 dots an inch; a cross-hatched square beside it.
class VectorImages : public VectorDrivers, public ::testing::WithParamInterface<const wchar_t*> {
 protected:
  // `shift` moves the image right and down by a fraction of a dot, so that
  // its picture's edge rows and columns are left unpainted; `turned` turns
  // it an eighth round about (900, 1200), a diamond up to y 351.
  std::string plotImage(int k, bool marked = false, double shift = 0, bool turned = false) {
    JobsWriter writer;
    {
      Binding bound = bind(GetParam());
      DOCINFOW info{20, L"Image", L"image.out", nullptr, 0};
      EXPECT_EQ(bound.device->StartDocument(&info, &writer), 1);
      EXPECT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
      if (marked) markPaperCorners(*bound.device);
      auto* image = quadImage();
      const double d = 300.0 * k / std::sqrt(2.0);
      if (turned)
        image->setPlacement(HT_Point2d{900.0 * k, 1200.0 * k}, HT_Point2d{d, -d}, HT_Point2d{-d, -d});
      else
        image->setPlacement(HT_Point2d{600.0 * k + shift, 1200.0 * k + shift}, HT_Point2d{300.0 * k, 0},
                            HT_Point2d{0, -300.0 * k});
      EXPECT_EQ(bound.device->DrawImage(image), 1);
      image->release();
      EXTLOGPEN none = penOf(PS_GEOMETRIC, 0, RGB(0, 0, 255));
      bound.device->SetPen(&none);
      LOGBRUSH hatch{BS_HATCHED, RGB(0, 0, 255), HS_CROSS};
      bound.device->SetBrush(&hatch);
      const POINT square[] = {{1500 * k, 600 * k}, {2100 * k, 600 * k}, {2100 * k, 1200 * k}, {1500 * k, 1200 * k}};
      EXPECT_EQ(bound.device->Polygon(square, 4), 1);
      EXPECT_EQ(bound.device->EndPage(nullptr), 1);
      EXPECT_EQ(bound.device->EndDocument(), 1);
    }
    EXPECT_EQ(writer.jobs.size(), 1u);
    return writer.jobs.empty() ? std::string() : writer.jobs[0].bytes;
  }
  // The image's four pixels and the hatch's gaps on a rendered page.
  static void expectImageAndHatch(const ZarnPngPicture& page) {
    ASSERT_TRUE(page.read) << page.error;
    const double f = page.width / 2550.0;
    auto at = [&page, f](int x, int y) { return page.at(static_cast<int>(x * f), static_cast<int>(y * f)); };
    EXPECT_TRUE(zarnIsReddish(at(750, 1050))) << "bottom left";
    EXPECT_TRUE(zarnIsBluish(at(1050, 1050))) << "bottom right";
    EXPECT_EQ(at(750, 750) & 0xFF00FF, 0u) << "top left green";
    EXPECT_TRUE(zarnIsDark(at(1050, 750))) << "top right";
    const ZarnPixelBox square{static_cast<int>(1520 * f), static_cast<int>(620 * f), static_cast<int>(2080 * f),
                              static_cast<int>(1180 * f)};
    const int blue = page.count(zarnIsBluish, square);
    EXPECT_GT(blue, square.width() * square.height() / 20) << "the hatch's lines";
    EXPECT_LT(blue, square.width() * square.height() * 3 / 4) << "and its gaps";
  }
};

TEST_P(VectorImages, AnImageIsWhereItsPlacementPutsItAndAHatchKeepsItsGaps) {
  const std::wstring driver = GetParam();
  if (driver == L"Zarn Raster EMF.1.0") {
    const ZarnEmfFile emf = zarnReadEmf(plotImage(1));
    ASSERT_TRUE(emf.read) << emf.error;
    EXPECT_EQ(emf.recordCounts.at(81), 1) << "one bitmap";
    EXPECT_EQ((std::vector<long>(emf.bounds, emf.bounds + 4)), (std::vector<long>{600, 600, 2100, 1200}));
    EXPECT_EQ(emf.ink.left, 600) << "the bitmap's destination";
    EXPECT_EQ(emf.ink.top, 600);
    EXPECT_EQ(emf.recordCounts.at(39), 1) << "the hatched brush";
  } else if (driver == L"Zarn Raster WMF.1.0") {
    expectImageAndHatch(zarnRenderWmf(fileOf(plotImage(1, true), "image.wmf")));
    // Cut at its edges the picture goes out by rows (libwmf once drew each
    // row of one pixel's height a pixel wide).
    expectImageAndHatch(zarnRenderWmf(fileOf(plotImage(1, true, 0.75), "shifted.wmf")));
    // Turned, every row of its picture is a run of its own.
    const ZarnPngPicture turned = zarnRenderWmf(fileOf(plotImage(1, true, 0, true), "turned.wmf"));
    ASSERT_TRUE(turned.read) << turned.error;
    const double f = turned.width / 2550.0;
    const ZarnPixelBox diamond{static_cast<int>(476 * f), static_cast<int>(351 * f), static_cast<int>(1325 * f),
                               static_cast<int>(1200 * f)};
    EXPECT_NEAR(turned.count(zarnIsInk, diamond), 360000 * f * f, 0.1 * 360000 * f * f)
        << "the picture's 600 x 600 dots";
  } else if (driver == L"dwfx 6.0") {
    const std::vector<ZarnPngPicture> pages = zarnRenderXpsPages(fileOf(plotImage(2), "image.dwfx"), 60);
    ASSERT_EQ(pages.size(), 1u);
    const ZarnPngPicture& page = pages[0];
    ASSERT_TRUE(page.read) << page.error;
    const double f = page.width / 2550.0;
    auto at = [&page, f](int x, int y) { return page.at(static_cast<int>(x * f), static_cast<int>(y * f)); };
    EXPECT_TRUE(zarnIsReddish(at(750, 1050)));
    EXPECT_TRUE(zarnIsBluish(at(1050, 1050)));
    EXPECT_TRUE(zarnIsDark(at(1050, 750)));
    EXPECT_TRUE(zarnIsBluish(at(1800, 900))) << "a hatch is filled in its colour";
  } else {
    const ZarnZipArchive zip = zarnReadZip(plotImage(2));
    ASSERT_TRUE(zip.read) << zip.error;
    for (const auto& entry : zip.entries) {
      if (entry.first.substr(entry.first.size() - 4) != ".w2d") continue;
      const ZarnW2dStream stream = zarnReadW2d(entry.second);
      ASSERT_TRUE(stream.read) << stream.error;
      EXPECT_EQ(stream.ink.left, 1200);
      EXPECT_EQ(stream.ink.right, 4200);
      EXPECT_EQ(stream.ink.top, 6600 - 2400);
      EXPECT_EQ(stream.ink.bottom, 6600 - 1200);
      for (const char* colour : {"255,0,0,255", "0,0,255,255", "0,255,0,255", "0,0,0,255"})
        EXPECT_NE(std::find(stream.colours.begin(), stream.colours.end(), colour), stream.colours.end()) << colour;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachVectorDriver, VectorImages,
                         ::testing::Values(L"Zarn Raster EMF.1.0", L"Zarn Raster WMF.1.0", L"dwf 6.0", L"dwfx 6.0"));

// An EMF picture goes out onto the dots it covers, in few bitmaps: one
// placed off whole dots leaves its edge rows and columns unpainted (each
// row was a bitmap of its own), and one of more than 4 million dots is
// sampled at two dots a pixel (its bitmap was drawn at half its size), from
// its first dot whatever its place (a coarse pixel whose first dot lay off
// the image was lost at its near edge).
TEST_F(VectorDrivers, AnEmfPictureCoversItsDotsInFewBitmaps) {
  struct Case {
    const char* name;
    double size;   // dots a side, from (300, 300)
    double shift;  // dots right and down
    int bitmaps;
    long left, top, right, bottom;  // the ink, inclusive
  };
  // The coarser pixels are two dots from the first dot whose middle the
  // image holds, the last one cut to the picture's box.
  const Case cases[] = {{"OnWholeDots", 600, 0, 1, 300, 300, 899, 899},
                        {"CutAtItsEdges", 600, 0.75, 1, 301, 301, 900, 900},
                        {"SampledCoarser", 2100, 0, 1, 300, 300, 2399, 2399},
                        {"SampledCoarserAndCut", 2100, 0.75, 1, 301, 301, 2400, 2400},
                        {"SampledCoarserPastHalfADot", 2100, 0.25, 1, 300, 300, 2399, 2399},
                        {"SampledCoarserOddDotsCut", 2101, 0.75, 1, 301, 301, 2401, 2401}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JobsWriter writer;
    {
      Binding bound = bind(L"Zarn Raster EMF.1.0");
      DOCINFOW info{20, L"Image", L"image.out", nullptr, 0};
      ASSERT_EQ(bound.device->StartDocument(&info, &writer), 1);
      ASSERT_EQ(bound.device->StartPage(nullptr, nullptr), 1);
      auto* image = quadImage();
      image->setPlacement(HT_Point2d{300.0 + c.shift, 300.0 + c.size + c.shift}, HT_Point2d{c.size / 2, 0},
                          HT_Point2d{0, -c.size / 2});
      EXPECT_EQ(bound.device->DrawImage(image), 1);
      image->release();
      EXPECT_EQ(bound.device->EndPage(nullptr), 1);
      EXPECT_EQ(bound.device->EndDocument(), 1);
    }
    ASSERT_EQ(writer.jobs.size(), 1u);
    const ZarnEmfFile emf = zarnReadEmf(writer.jobs[0].bytes);
    ASSERT_TRUE(emf.read) << emf.error;
    ASSERT_EQ(emf.recordCounts.count(81), 1u);
    EXPECT_EQ(emf.recordCounts.at(81), c.bitmaps);
    EXPECT_EQ((std::vector<long>{emf.ink.left, emf.ink.top, emf.ink.right, emf.ink.bottom}),
              (std::vector<long>{c.left, c.top, c.right, c.bottom}));
  }
}

}  // namespace vector_output_test
