// penline's HP-GL: the exact bytes of its pages, pens, figures and clips,
// and hp2xx reading what it writes.
#include "DriverFixture.h"

#include <plotbay/Regions.h>

#include <testing/PngPicture.h>

#include <win32/GlobalMemory.h>
#include <win32/Profile.h>

#include <mfc/Dialog.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <mfc/FileDialog.h>
#include <mfc/ScriptLines.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace driverstest {
namespace {

const char kPageStart[] = "\033%0BBP5,1;IN;SC;PU;RO0;IP;SP1";
const char kFirstHpglPen[] = "NP256PC1,0,0,0SP1LTPW0.01LA1,4,2,4";

// A penline job on A4 with the default settings (1016 dpi: one pixel is one
// plotter unit; the printable height is 10520).
class HpglJob : public DriverModule {
 protected:
  void SetUp() override {
    DriverModule::SetUp();
    writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\nName=HPGL 1.0\r\n");
    ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
    job_.driver = driver();
    std::wcscpy(job_.defaultOutputName, L"C:\\plots\\default.plt");
  }
  void TearDown() override {
    if (job_.callbacks) driver()->EndJob(&job_);
    EXPECT_EQ(job_.driverState, nullptr);
    DriverModule::TearDown();
  }

  DriverCallbackTable& table() { return *job_.callbacks; }

  // StartJob and the document's start; the page's own bytes then cleared.
  void start(const wchar_t* outputName = L"plot") {
    ASSERT_EQ(driver()->StartJob(&job_), 1);
    HT_DocumentInfo info;
    info.documentName = L"C:\\drawings\\Site.dwg";
    info.outputName = outputName;
    ASSERT_EQ(table().startDocument(&job_, &info, &writer_), 1);
    ASSERT_EQ(writer_.bytes, kPageStart);
    writer_.bytes.clear();
  }

  void pen(COLORREF colour, DWORD width, DWORD flags = 0, DWORD physical = 0) {
    HT_PenDescription description;
    description.colour = colour;
    description.width = width;
    description.flags = flags;
    description.physicalPen = physical * 128;
    ASSERT_EQ(table().setPen(&job_, &description), 1);
  }

  std::string polyline(std::vector<POINT> points) {
    writer_.bytes.clear();
    EXPECT_EQ(table().polyline(&job_, points.data(), static_cast<int>(points.size())), 1);
    return writer_.bytes;
  }
  std::string polygon(std::vector<POINT> points) {
    writer_.bytes.clear();
    EXPECT_EQ(table().polygon(&job_, points.data(), static_cast<int>(points.size())), 1);
    return writer_.bytes;
  }

  HT_Job job_;
  MemoryPortWriter writer_;
};

TEST_F(HpglJob, PageStartAndEnd) {
  start();
  EXPECT_EQ(writer_.openedName, L"plot.plt");
  EXPECT_EQ(writer_.openedDocument, L"C:\\drawings\\Site.dwg");
  EXPECT_EQ(job_.started, 1);
  EXPECT_EQ(table().endDocument(&job_), 1);
  EXPECT_EQ(writer_.bytes, ";PUSP0PG;");
  EXPECT_EQ(writer_.closes, 1);
  // The page ended once: another end writes and closes nothing.
  writer_.bytes.clear();
  HT_Job* reference = &job_;
  EXPECT_EQ(table().endPage(&reference, 0), 1);
  EXPECT_EQ(writer_.bytes, "");
  EXPECT_EQ(writer_.closes, 1);
}

TEST_F(HpglJob, APolylineIsWrittenFromItsFirstPointInPlotterUnits) {
  start();
  EXPECT_EQ(polyline({{100, 200}, {300, 400}}),
            std::string(kFirstHpglPen) + "PU;PA100,10320;PDPA100,10320,300,10120;");
  // The same pen: nothing more than the figure.
  EXPECT_EQ(polyline({{0, 0}, {8000, 10520}}), "PU;PA0,10520;PDPA0,10520,8000,0;");
}

TEST_F(HpglJob, ATriangleClosesOnItsFirstPoint) {
  start();
  pen(RGB(0, 0, 0), 0);
  EXPECT_EQ(polygon({{0, 0}, {100, 0}, {0, 100}}),
            std::string("NP256PC1,0,0,0SP1LTPW0.01LA1,4,2,4") + "PU;PA0,10520;PDPA100,10520,0,10420,0,10520;");
}

TEST_F(HpglJob, InAPathAPolylineGoesOnFromItsFirstPoint) {
  start();
  polyline({{0, 0}, {1, 1}});
  ASSERT_EQ(table().beginPath(&job_), 1);
  EXPECT_EQ(polyline({{10, 20}, {30, 40}, {50, 60}}), "PU;PA10,10500;PDPA30,10480,50,10460;");
  // A lone point puts the pen down there, a well-formed figure.
  EXPECT_EQ(polyline({{10, 20}}), "PU;PA10,10500;PD;");
  ASSERT_EQ(table().endPath(&job_), 1);
  EXPECT_EQ(polyline({{10, 20}}), "PU;PA10,10500;PDPA10,10500;");
}

// A filled path: its outline as it came, then its figures in polygon mode
// and filled; figures of fewer than three points have no area to fill.
TEST_F(HpglJob, AFilledPathIsFilledInPolygonMode) {
  start();
  polyline({{0, 0}, {1, 1}});
  ASSERT_EQ(table().beginPath(&job_), 1);
  std::string stream = polyline({{0, 0}, {100, 0}, {100, 100}});
  stream += polyline({{500, 500}, {600, 600}});
  stream += polyline({{20, 20}, {40, 20}, {40, 40}});
  ASSERT_EQ(table().endPath(&job_), 1);
  writer_.bytes.clear();
  ASSERT_EQ(table().strokeAndFillPath(&job_), 1);
  EXPECT_EQ(writer_.bytes,
            "PU;PA0,10520;PM0;PDPA100,10520,100,10420,0,10520;"
            "PM1;PU;PA20,10500;PDPA40,10500,40,10480,20,10500;PM2;FP;PU;");
  writer_.bytes.clear();
  ASSERT_EQ(table().fillPath(&job_), 1);
  EXPECT_EQ(writer_.bytes, "") << "the path was filled once";
}

// A fill is cut to the window its outline is cut to.
TEST_F(HpglJob, AFilledPathIsCutToTheClipWindow) {
  start();
  HT_ClipRgn* window = rectangleRegion(0, 0, 100, 100);
  ASSERT_EQ(table().setClip(&job_, window), 1);
  HT_DeleteRgn(window);
  ASSERT_EQ(table().beginPath(&job_), 1);
  polyline({{50, 50}, {150, 50}, {150, 80}, {50, 80}});
  polyline({{200, 200}, {300, 200}, {300, 300}});  // wholly outside: no fill
  ASSERT_EQ(table().endPath(&job_), 1);
  writer_.bytes.clear();
  ASSERT_EQ(table().strokeAndFillPath(&job_), 1);
  EXPECT_EQ(writer_.bytes, "PU;PA50,10470;PM0;PDPA100,10470,100,10440,50,10440,50,10470;PM2;FP;PU;");
}

// A list file asking for processing mode 1 (the page as one metafile)
// still plots: HP-GL has no raster path, and the vectors come through.
TEST_F(DriverModule, PenlineInProcessingMode1StillPlotsItsVectors) {
  writeApp("hpgl.ini", "[HPPGBase]\r\n[HPGL 1.0]\r\nEMFSPOOLING=1\r\n");
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  HT_Job job;
  job.driver = driver();
  ASSERT_EQ(driver()->StartJob(&job), 1);
  MemoryPortWriter writer;
  HT_DocumentInfo info;
  info.outputName = L"plot";
  ASSERT_EQ(job.callbacks->startDocument(&job, &info, &writer), 1);
  ASSERT_NE(job.callbacks->polyline, nullptr);
  const POINT line[] = {{10, 20}, {30, 40}};
  writer.bytes.clear();
  EXPECT_EQ(job.callbacks->polyline(&job, line, 2), 1);
  EXPECT_NE(writer.bytes.find("PU;PA10,10500;PDPA10,10500,30,10480;"), std::string::npos) << writer.bytes;
  driver()->EndJob(&job);
}

// The points of the "PA" commands of an HP-GL text, in device pixels
// (y down, as the page's printable height of 10520 turns them).
std::vector<POINT> plottedPoints(const std::string& text) {
  std::vector<POINT> points;
  for (size_t at = text.find("PA"); at != std::string::npos; at = text.find("PA", at + 2)) {
    const char* p = text.c_str() + at + 2;
    char* end = nullptr;
    for (;;) {
      const long x = std::strtol(p, &end, 10);
      if (end == p || *end != ',') break;
      const long y = std::strtol(end + 1, &end, 10);
      points.push_back(POINT{static_cast<LONG>(x), static_cast<LONG>(10520 - y)});
      if (*end != ',') break;
      p = end + 1;
    }
  }
  return points;
}

// A fill stays inside a clip of any shape, as its outline does; inside an
// empty clip nothing is filled.
TEST_F(HpglJob, AFillIsCutToTheClipsShapeAndAnEmptyClipFillsNothing) {
  start();
  HT_ClipRgn* triangle = new HT_ClipRgn;
  triangle->count = 3;
  triangle->points = new POINT[3]{{0, 0}, {200, 0}, {0, 200}};
  ASSERT_EQ(table().setClip(&job_, triangle), 1);
  HT_DeleteRgn(triangle);
  const auto fillSquare = [this] {
    table().beginPath(&job_);
    polyline({{10, 10}, {150, 10}, {150, 150}, {10, 150}});
    table().endPath(&job_);
    writer_.bytes.clear();
    EXPECT_EQ(table().fillPath(&job_), 1);
    return writer_.bytes;
  };
  const std::string fill = fillSquare();
  ASSERT_NE(fill.find("PM0;"), std::string::npos) << fill;
  const std::vector<POINT> corners = plottedPoints(fill.substr(fill.find("PU;PA")));
  ASSERT_FALSE(corners.empty()) << fill;
  for (const POINT& p : corners) EXPECT_LE(p.x + p.y, 200) << fill;  // none beyond the triangle's long side
  EXPECT_NE(std::find_if(corners.begin(), corners.end(), [](const POINT& p) { return p.x == 150 && p.y == 50; }),
            corners.end())
      << fill;

  HT_ClipRgn nothing;  // the host's empty clip: one polygon without points
  ASSERT_EQ(table().setClip(&job_, &nothing), 1);
  EXPECT_EQ(fillSquare(), "");
}

// A plot at a large scale: a filled area reaching to the ends of the
// coordinate range is cut to the page like a small one, both in the page
// window the host sets and before it sets any (the page the document
// started with).
TEST_F(HpglJob, AFillSpanningTheCoordinateRangeIsCutToThePage) {
  const struct {
    const char* name;
    bool window;
    LONG low, high;  // the page's edges
  } kCases[] = {{"PageWindow", true, -1, 1}, {"NoWindowYet", false, 0, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    writer_ = MemoryPortWriter{};
    start();
    if (c.window) { ASSERT_EQ(table().setClip(&job_, nullptr), 1); }  // the page, widened by one pixel
    const LONG low = INT32_MIN + 1, high = INT32_MAX;
    ASSERT_EQ(table().beginPath(&job_), 1);
    polyline({{low, low}, {high, low}, {high, high}, {low, high}});
    ASSERT_EQ(table().endPath(&job_), 1);
    writer_.bytes.clear();
    ASSERT_EQ(table().fillPath(&job_), 1);
    const std::string fill = writer_.bytes;
    ASSERT_NE(fill.find("PM0;"), std::string::npos) << fill;
    const std::vector<POINT> corners = plottedPoints(fill.substr(fill.find("PU;PA")));
    ASSERT_EQ(corners.size(), 5u) << fill;
    for (const POINT& p : corners) {
      EXPECT_TRUE(p.x == c.low || p.x == 8000 + c.high) << fill;
      EXPECT_TRUE(p.y == c.low || p.y == 10520 + c.high) << fill;
    }
    driver()->EndJob(&job_);
  }
}

// hp2xx fills what the driver fills: the inside of a filled square is
// inked, not only its outline.
TEST_F(HpglJob, Hp2xxFillsAFilledPath) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  start();
  std::string stream = kPageStart;
  pen(RGB(0, 0, 0), 1);
  table().beginPath(&job_);
  stream += polyline({{1000, 1000}, {5000, 1000}, {5000, 5000}, {1000, 5000}, {1000, 1000}});
  table().endPath(&job_);
  writer_.bytes.clear();
  table().strokeAndFillPath(&job_);
  stream += writer_.bytes;
  writer_.bytes.clear();
  table().endDocument(&job_);
  stream += writer_.bytes;
  const ZarnHp2xxRun read = zarnHp2xxOnStream(folder_, stream, "png");
  EXPECT_EQ(read.ignored, 0) << read.log;
  const ZarnPngPicture picture = zarnReadPngWithPillow(read.output);
  ASSERT_TRUE(picture.read) << picture.error << read.log;
  const auto inked = [](uint32_t rgb) { return rgb != 0xFFFFFF; };
  const ZarnPixelBox box = picture.box(inked);
  ASSERT_FALSE(box.empty());
  const ZarnPixelBox middle{box.left + box.width() / 4, box.top + box.height() / 4, box.right - box.width() / 4,
                            box.bottom - box.height() / 4};
  EXPECT_EQ(picture.count(inked, middle), middle.width() * middle.height());
}

// Glyphs lying apart are polygons of their own: readers and plotters that
// join subpolygons by their pen-up moves would fill the gap between them.
// A glyph's counter, and an island inside it, stay in its polygon; in winding mode (the text's)
// crossing strokes are polygons of their own, so that an even-odd reader
// leaves no hole where they cross, and FP1 asks for non-zero.
TEST_F(HpglJob, GlyphsApartAndCrossingStrokesFillRightInHp2xx) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const std::vector<std::vector<POINT>> figures = {
      {{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}},  // a ring
      {{1600, 1600}, {1600, 2400}, {2400, 2400}, {2400, 1600}},  // its counter
      {{1800, 1800}, {2200, 1800}, {2200, 2200}, {1800, 2200}},  // an island in the counter
      {{5000, 1800}, {7000, 1800}, {7000, 2200}, {5000, 2200}},  // a cross's bar
      {{5800, 1000}, {6200, 1000}, {6200, 3000}, {5800, 3000}},  // and its stem
  };
  struct Mode {
    int fillMode;
    size_t polygons, subpolygons;
    const char* fill;
  };
  for (const Mode& mode : {Mode{ALTERNATE, 2, 3, "PM2;FP;PU;"}, Mode{WINDING, 3, 2, "PM2;FP1;PU;"}}) {
    SCOPED_TRACE(mode.fill);
    writer_ = MemoryPortWriter{};
    start();
    std::string stream = kPageStart;
    pen(RGB(0, 0, 0), 1);
    table().setFillMode(&job_, mode.fillMode);
    table().beginPath(&job_);
    for (const std::vector<POINT>& figure : figures) stream += polyline(figure);
    table().endPath(&job_);
    writer_.bytes.clear();
    table().fillPath(&job_);
    const std::string fill = writer_.bytes;
    stream += fill;
    writer_.bytes.clear();
    table().endDocument(&job_);
    stream += writer_.bytes;
    const auto occurrences = [&fill](const std::string& what) {
      size_t found = 0;
      for (size_t at = fill.find(what); at != std::string::npos; at = fill.find(what, at + 1)) ++found;
      return found;
    };
    EXPECT_EQ(occurrences("PM0;"), mode.polygons) << fill;
    EXPECT_EQ(occurrences(mode.fill), mode.polygons) << fill;
    EXPECT_EQ(occurrences("PM1;"), mode.subpolygons) << fill;
    if (mode.fillMode == ALTERNATE) continue;  // the cross's middle is a hole by the even-odd rule
    const ZarnHp2xxRun read = zarnHp2xxOnStream(folder_, stream, "png");
    EXPECT_EQ(read.ignored, 0) << read.log;
    const ZarnPngPicture picture = zarnReadPngWithPillow(read.output);
    ASSERT_TRUE(picture.read) << picture.error << read.log;
    const auto inked = [](uint32_t rgb) { return rgb != 0xFFFFFF; };
    const ZarnPixelBox box = picture.box(inked);
    ASSERT_FALSE(box.empty());
    // The figures span 1000 to 7000 across and 1000 to 3000 up the box.
    const auto at = [&](int x, int y) {
      const int px = box.left + static_cast<int>((x - 1000) / 6000.0 * (box.width() - 1));
      const int py = box.top + static_cast<int>((y - 1000) / 2000.0 * (box.height() - 1));
      return picture.count(inked, ZarnPixelBox{px - 1, py - 1, px + 2, py + 2});
    };
    EXPECT_EQ(at(4000, 2000), 0) << "the gap between the glyphs";
    EXPECT_EQ(at(4000, 1300), 0) << "the gap between the glyphs";
    EXPECT_EQ(at(6000, 2000), 9) << "where the strokes cross";
    EXPECT_EQ(at(5400, 2000), 9) << "the bar";
    // Not the ring, its counter and the island: hp2xx fills them right with
    // the whole stream moved 1000 units across and loses edges where it is
    // (its scan hangs on where subpolygons lie), so the counts above hold them.
    driver()->EndJob(&job_);
  }
}

struct PenCase {
  friend void PrintTo(const PenCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  COLORREF colour;
  DWORD width;
  DWORD flags;
  const char* expected;  // after the first pen
};

class PenSequence : public HpglJob, public ::testing::WithParamInterface<PenCase> {};

TEST_P(PenSequence, CommandsForTheNextFigure) {
  start();
  polyline({{0, 0}, {1, 1}});  // pen 1 black, width 0, the first codes
  const PenCase& c = GetParam();
  pen(c.colour, c.width, c.flags);
  EXPECT_EQ(polyline({{0, 0}, {1, 1}}), std::string(c.expected) + "PU;PA0,10520;PDPA0,10520,1,10519;");
}

INSTANTIATE_TEST_SUITE_P(
    Pens, PenSequence,
    ::testing::Values(
        // The first figure's ends and joins are round (no pen yet): a round
        // pen (20) changes neither; each other style sends what it changes.
        // Round ones were once sent as butt ends and mitred joins.
        PenCase{"SameColourRoundEndsAndJoins", RGB(0, 0, 0), 0, 0, ""},
        PenCase{"WhiteIsSentWithBlue254", RGB(255, 255, 255), 0, 0, "PC2,255,255,254SP2"},
        PenCase{"AnotherColourAnotherPen", RGB(10, 20, 30), 0, 0, "PC2,10,20,30SP2"},
        PenCase{"WidthRoundsUpByHalfAHundredth", RGB(0, 0, 0), 10, 0, "PW0.26"},
        PenCase{"SmallWidth", RGB(0, 0, 0), 3, 0, "PW0.08"},
        PenCase{"SquareCapIsLa12", RGB(0, 0, 0), 0, HT_PEN_ENDCAP_SQUARE, "LA1,2"},
        PenCase{"FlatCapIsLa11", RGB(0, 0, 0), 0, HT_PEN_ENDCAP_FLAT, "LA1,1"},
        PenCase{"FlatCapBevelJoin", RGB(0, 0, 0), 0, HT_PEN_ENDCAP_FLAT | HT_PEN_JOIN_BEVEL, "LA1,1,2,5"},
        PenCase{"SquareCapBevelJoin", RGB(0, 0, 0), 0, HT_PEN_ENDCAP_SQUARE | HT_PEN_JOIN_BEVEL, "LA1,2,2,5"},
        PenCase{"MitreJoin", RGB(0, 0, 0), 0, HT_PEN_JOIN_MITER, "LA2,1"},
        PenCase{"FlatCapMitreJoin", RGB(0, 0, 0), 0, HT_PEN_ENDCAP_FLAT | HT_PEN_JOIN_MITER, "LA1,1,2,1"}),
    [](const ::testing::TestParamInfo<PenCase>& info) { return std::string(info.param.name); });

// A line 2 mm long, 1 mm wide, as hp2xx draws it at its true size: butt
// ends end where the line does (twice as long as wide), round and square
// ones reach half the width past each end, and the corners of a square end
// are inked where a round one's are not. Round ends, every pen's default,
// once plotted butt.
struct LineEndCase {
  friend void PrintTo(const LineEndCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  DWORD flags;
  bool reachesPast;
  bool squareCorners;
};

class LineEnds : public HpglJob, public ::testing::WithParamInterface<LineEndCase> {};

TEST_P(LineEnds, Hp2xxDrawsTheEndsThePenAsks) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const LineEndCase& c = GetParam();
  start();
  std::string stream = kPageStart;
  pen(RGB(0, 0, 0), 40, c.flags);
  stream += polyline({{2000, 3000}, {2080, 3000}});
  writer_.bytes.clear();
  table().endDocument(&job_);
  stream += writer_.bytes;
  zarnWriteFile(folder_ + "/ends.plt", stream);
  const ZarnHp2xxRun read = zarnHp2xx(folder_ + "/ends.plt", "png", "-t -d 600");
  EXPECT_EQ(read.ignored, 0) << read.log;
  const ZarnPngPicture picture = zarnReadPngWithPillow(read.output);
  ASSERT_TRUE(picture.read) << picture.error << read.log;
  const auto inked = [](uint32_t rgb) { return rgb != 0xFFFFFF; };
  const ZarnPixelBox box = picture.box(inked);
  ASSERT_FALSE(box.empty());
  const double ratio = static_cast<double>(box.width()) / box.height();
  if (c.reachesPast) EXPECT_GT(ratio, 2.7) << box.width() << " x " << box.height();
  else EXPECT_LT(ratio, 2.3) << box.width() << " x " << box.height();
  const int in = std::max(1, box.height() / 10);
  EXPECT_EQ(inked(picture.at(box.right - in, box.top + in - 1)), c.squareCorners) << "the end's corner";
}

INSTANTIATE_TEST_SUITE_P(
    Pens, LineEnds,
    ::testing::Values(LineEndCase{"Round", 0, true, false}, LineEndCase{"Square", HT_PEN_ENDCAP_SQUARE, true, true},
                      LineEndCase{"Flat", HT_PEN_ENDCAP_FLAT, false, true}),
    [](const ::testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

TEST_F(HpglJob, NP256ComesBackOnlyAfterAPhysicalPen) {
  start();
  pen(RGB(1, 1, 1), 0);
  EXPECT_EQ(polyline({{0, 0}, {1, 1}}), "NP256PC1,1,1,1SP1LTPW0.01LA1,4,2,4PU;PA0,10520;PDPA0,10520,1,10519;");
  pen(RGB(2, 2, 2), 0, HT_PEN_PHYSICAL, 3);
  EXPECT_EQ(polyline({{0, 0}, {1, 1}}), "PC2,2,2,2SP2SP3PU;PA0,10520;PDPA0,10520,1,10519;");
  pen(RGB(4, 4, 4), 0);
  EXPECT_EQ(polyline({{0, 0}, {1, 1}}), "NP256PC3,4,4,4SP3PW0.01PU;PA0,10520;PDPA0,10520,1,10519;");
  pen(RGB(1, 1, 1), 0);  // defined already: selected only
  EXPECT_EQ(polyline({{0, 0}, {1, 1}}), "SP1PU;PA0,10520;PDPA0,10520,1,10519;");
}

// Pen 0 puts the pen away: once pens 1 to 255 hold colours, a further
// colour is drawn with the pen of the nearest colour, never with pen 0.
TEST_F(HpglJob, BeyondTheLastFreePenAColourTakesTheNearestPen) {
  start();
  std::string figures;
  for (int i = 0; i < 300; ++i) {
    pen(RGB(i & 0xFF, i >> 8, 7), 0);
    figures += polyline({{0, 0}, {1, 1}});
  }
  EXPECT_EQ(figures.find("SP0"), std::string::npos);
  EXPECT_EQ(figures.find("PC0,"), std::string::npos);
  EXPECT_NE(figures.find("PC255,254,0,7SP255"), std::string::npos);
  pen(RGB(43, 1, 7), 0);  // nearest to (43, 0, 7), the colour of pen 44
  EXPECT_EQ(polyline({{0, 0}, {1, 1}}), "SP44PU;PA0,10520;PDPA0,10520,1,10519;");
  pen(RGB(255, 1, 7), 0);  // nearest to (255, 0, 7): no pen has it, (254, 0, 7) has pen 255
  EXPECT_EQ(polyline({{0, 0}, {1, 1}}), "SP255PU;PA0,10520;PDPA0,10520,1,10519;");
}


TEST_F(HpglJob, ClippedFiguresAreWrittenPieceByPiece) {
  start();
  polyline({{0, 0}, {1, 1}});
  HT_ClipRgn* window = rectangleRegion(0, 0, 100, 100);
  writer_.bytes.clear();
  ASSERT_EQ(table().setClip(&job_, window), 1);
  HT_DeleteRgn(window);
  EXPECT_EQ(writer_.bytes, "IW;");
  EXPECT_EQ(polyline({{50, 10}, {150, 10}, {150, 50}, {50, 50}}),
            "PU;PA50,10510;PDPA50,10510,100,10510;PU;PA100,10470;PDPA100,10470,50,10470;");
  // A polygon's pieces stay open: no chord across the window.
  EXPECT_EQ(polygon({{50, 50}, {150, 50}, {50, 150}}),
            "PU;PA50,10470;PDPA50,10470,100,10470;PU;PA50,10420;PDPA50,10420,50,10470;");
  EXPECT_EQ(polyline({{200, 200}, {300, 300}}), "");
  // Inside the window: written as given.
  EXPECT_EQ(polygon({{10, 10}, {20, 10}, {20, 20}}), "PU;PA10,10510;PDPA20,10510,20,10500,10,10510;");
  writer_.bytes.clear();
  ASSERT_EQ(table().setClip(&job_, nullptr), 1);
  EXPECT_EQ(writer_.bytes, "IW;");
  EXPECT_EQ(polyline({{200, 200}, {300, 300}}), "PU;PA200,10320;PDPA200,10320,300,10220;");
}

TEST_F(HpglJob, ANonRectangularClipCutsByItsShape) {
  start();
  polyline({{0, 0}, {1, 1}});
  HT_ClipRgn* triangle = new HT_ClipRgn;
  triangle->count = 3;
  triangle->points = new POINT[3]{{0, 0}, {200, 0}, {0, 200}};
  ASSERT_EQ(table().setClip(&job_, triangle), 1);
  HT_DeleteRgn(triangle);
  // Within the region's bounding box, yet cut by its shape.
  EXPECT_EQ(polyline({{0, 100}, {200, 100}}), "PU;PA0,10420;PDPA0,10420,100,10420;");
  EXPECT_EQ(polyline({{150, 150}, {190, 190}}), "");
}

struct OutputCase {
  friend void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const wchar_t* outputName;
  const wchar_t* opened;
};

class OutputNames : public HpglJob, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputNames, ThePathThePortWriterOpens) {
  start(GetParam().outputName);
  EXPECT_EQ(writer_.openedName, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Names, OutputNames,
    ::testing::Values(OutputCase{"ExtensionAppended", L"C:\\out\\site", L"C:\\out\\site.plt"},
                      OutputCase{"CapitalExtensionKept", L"C:\\out\\SITE.PLT", L"C:\\out\\SITE.PLT"},
                      OutputCase{"OtherExtensionKept", L"site.hpg", L"site.hpg"},
                      OutputCase{"DotOfAFolderIsNoExtension", L"C:\\out.d\\site", L"C:\\out.d\\site.plt"},
                      OutputCase{"DotOfAFolderWithSlashes", L"out.d/site", L"out.d/site.plt"},
                      OutputCase{"NoneTakesTheJobsDefault", nullptr, L"C:\\plots\\default.plt"},
                      OutputCase{"EmptyTakesTheJobsDefault", L"", L"C:\\plots\\default.plt"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });

// "FILE:" asks for the file, and before overwriting one asks again.
class FilePrompt : public HpglJob {
 protected:
  void SetUp() override {
    HpglJob::SetUp();
    zarnClearScriptLines();
    zarnClearFileDialogRecords();
    zarnClearModalHandlers();
  }
  void TearDown() override {
    zarnClearScriptLines();
    zarnClearModalHandlers();
    HpglJob::TearDown();
  }
  int startWithFile(const wchar_t* documentName) {
    EXPECT_EQ(driver()->StartJob(&job_), 1);
    HT_DocumentInfo info;
    info.documentName = documentName;
    info.outputName = L"File:";
    return table().startDocument(&job_, &info, &writer_);
  }
  std::wstring plotPath(const char* name) const { return zarnFromUtf8(folder_ + "/" + name); }
};

TEST_F(FilePrompt, TheChosenFileGetsThePlot) {
  zarnQueueScriptLines(plotPath("chosen").c_str());
  ASSERT_EQ(startWithFile(L"C:\\drawings\\Site.v2.dwg"), 1);
  EXPECT_EQ(writer_.openedName, plotPath("chosen.plt"));
  const auto records = zarnFileDialogRecords();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0].open);
  EXPECT_EQ(records[0].fileName, L"Site.v2.plt");
  EXPECT_EQ(records[0].filter, L"*.plt|*.plt|*.*|*.*||");
  EXPECT_TRUE(records[0].flags & OFN_HIDEREADONLY);
}

TEST_F(FilePrompt, ADocumentNameWithoutADotProposesDrawing1) {
  zarnQueueScriptLines(L"cancel");
  EXPECT_EQ(startWithFile(L"C:\\drawings\\Site"), 0);
  ASSERT_EQ(zarnFileDialogRecords().size(), 1u);
  EXPECT_EQ(zarnFileDialogRecords()[0].fileName, L"Drawing1.plt");
  EXPECT_EQ(writer_.openCount, 0);
  EXPECT_EQ(writer_.bytes, "");
}

TEST_F(FilePrompt, OverwritingAsksAndKeepsTheChoiceNotToBeAskedAgain) {
  zarnWriteFile(folder_ + "/old.plt", "old plot");
  zarnQueueScriptLines(plotPath("old.plt").c_str());
  zarnQueueModalHandler([](CDialog& dialog) {
    ZarnDialogDriver hands(dialog);
    EXPECT_EQ(hands.checkState(3015), static_cast<UINT>(BST_UNCHECKED));
    hands.check(3015, BST_CHECKED);
    hands.ok();
  });
  ASSERT_EQ(startWithFile(L"Site.dwg"), 1);
  EXPECT_EQ(writer_.openedName, plotPath("old.plt"));
  EXPECT_EQ(zarnQueuedModalHandlers(), 0u);
  ASSERT_FALSE(zarnModalRecords().empty());
  EXPECT_EQ(zarnModalRecords().back().templateId, 3014u);
  EXPECT_EQ(zarnModalRecords().back().caption, L"Plot File Exists");
  const std::wstring list = zarnFromUtf8(appFile("hpgl.ini"));
  EXPECT_EQ(GetPrivateProfileIntW(L"HPPGBase", L"HPGLSaveNotHint", -1, list.c_str()), 1u);
  driver()->EndJob(&job_);

  // Not asked again; the next driver made from the list reads the choice.
  zarnQueueScriptLines(plotPath("old.plt").c_str());
  writer_ = MemoryPortWriter();
  ASSERT_EQ(startWithFile(L"Site.dwg"), 1);
  driver()->EndJob(&job_);
  releaseAll();
  ASSERT_EQ(registerWith(L"HPGL.hdi"), 1);
  job_ = HT_Job();
  job_.driver = driver();
  zarnQueueScriptLines(plotPath("old.plt").c_str());
  ASSERT_EQ(startWithFile(L"Site.dwg"), 1);
}

TEST_F(FilePrompt, CancellingTheOverwriteWritesNothing) {
  zarnWriteFile(folder_ + "/old.plt", "old plot");
  zarnQueueScriptLines(plotPath("old.plt").c_str());
  zarnQueueModalHandler([](CDialog& dialog) { ZarnDialogDriver(dialog).cancel(); });
  EXPECT_EQ(startWithFile(L"Site.dwg"), 0);
  EXPECT_EQ(writer_.openCount, 0);
  EXPECT_EQ(zarnReadFile(folder_ + "/old.plt"), "old plot");
}

TEST_F(HpglJob, AWriterThatWillNotOpenEndsTheStart) {
  ASSERT_EQ(driver()->StartJob(&job_), 1);
  HT_DocumentInfo info;
  writer_.opens = false;
  info.outputName = L"plot";
  EXPECT_EQ(table().startDocument(&job_, &info, &writer_), 0);
  EXPECT_EQ(writer_.bytes, "");
  EXPECT_EQ(job_.started, 0);
}

TEST_F(HpglJob, AJobStartedAgainEndsItsFirstStateFirst) {
  start();
  ASSERT_EQ(driver()->StartJob(&job_), 1);  // AddressSanitizer reports the first state if it leaks
  EXPECT_EQ(writer_.closes, 1);
}

TEST_F(HpglJob, AWriterThatStopsTakingBytesFailsTheStep) {
  start();
  writer_.writes = false;
  std::vector<POINT> points = {{0, 0}, {1, 1}};
  EXPECT_EQ(table().polyline(&job_, points.data(), 2), 0);
  EXPECT_EQ(table().endDocument(&job_), 0);
  EXPECT_EQ(writer_.closes, 1);  // closed all the same
}

TEST_F(HpglJob, DeviceDescriptionAndPageGeometryOfA4) {
  ASSERT_EQ(driver()->StartJob(&job_), 1);
  ASSERT_EQ(table().describeDevice(&job_), 1);
  const HT_DeviceDescription& device = job_.device;
  EXPECT_EQ(device.paperWidthMm, 210);
  EXPECT_EQ(device.paperLengthMm, 297);
  EXPECT_EQ(device.printableWidthMm, 200);
  EXPECT_EQ(device.printableLengthMm, 263);
  EXPECT_EQ(device.printableWidthPixels, 8001);
  EXPECT_EQ(device.printableLengthPixels, 10521);
  EXPECT_EQ(device.leftMarginMm, 5);
  EXPECT_EQ(device.topMarginMm, 17);
  EXPECT_EQ(device.resolutionRatio, 6);
  EXPECT_EQ(device.colourPens, 1);
  const int constants[6] = {255, 1, 256, 1, 1, 1};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(device.constants[i], constants[i]);
  EXPECT_STREQ(device.technology, L"HPGL");
  EXPECT_STREQ(device.version, L"$Revision: 1.37 $");
  EXPECT_STREQ(device.description, L"HPGL device");
  ASSERT_EQ(table().pageGeometry(&job_), 1);
  EXPECT_EQ(device.printableWidthPixels, 8001);
  EXPECT_EQ(device.printableLengthPixels, 10521);
}

TEST_F(HpglJob, PageGeometryAt300Dpi) {
  std::vector<BYTE> devmode(220);
  const BYTE* defaults = static_cast<const BYTE*>(GlobalLock(driver()->GetDefaultSettings()));
  std::memcpy(devmode.data(), defaults, 220);
  GlobalUnlock(driver()->GetDefaultSettings());
  devmode[90] = 300 & 0xFF;
  devmode[91] = 300 >> 8;
  HGLOBAL handle = GlobalAlloc(GHND, 220);
  std::memcpy(GlobalLock(handle), devmode.data(), 220);
  GlobalUnlock(handle);
  ASSERT_EQ(driver()->SetSettings(handle), 1);
  GlobalFree(handle);
  ASSERT_EQ(driver()->StartJob(&job_), 1);
  table().describeDevice(&job_);
  EXPECT_EQ(job_.device.resolutionRatio, 2);
  table().pageGeometry(&job_);
  EXPECT_EQ(job_.device.printableWidthPixels, 2363);
  EXPECT_EQ(job_.device.printableLengthPixels, 3107);
  EXPECT_EQ(table().capability(&job_, 8), 2362);
  EXPECT_EQ(table().capability(&job_, 88), 300);
}

// A DEVMODE that sets no field, its paper size, length and width zero:
// the paper is the one the settings block holds (A4), not an empty page.
TEST_F(HpglJob, ADevmodeWithoutPaperFieldsKeepsTheBlocksPaper) {
  std::vector<BYTE> devmode(220);
  const BYTE* defaults = static_cast<const BYTE*>(GlobalLock(driver()->GetDefaultSettings()));
  std::memcpy(devmode.data(), defaults, 220);
  GlobalUnlock(driver()->GetDefaultSettings());
  std::fill(devmode.begin() + 72, devmode.begin() + 76, 0);  // dmFields
  std::fill(devmode.begin() + 78, devmode.begin() + 84, 0);  // dmPaperSize, dmPaperLength, dmPaperWidth
  HGLOBAL handle = GlobalAlloc(GHND, 220);
  std::memcpy(GlobalLock(handle), devmode.data(), 220);
  GlobalUnlock(handle);
  ASSERT_EQ(driver()->SetSettings(handle), 1);
  GlobalFree(handle);
  ASSERT_EQ(driver()->StartJob(&job_), 1);
  EXPECT_EQ(table().capability(&job_, 8), 8000);
  EXPECT_EQ(table().capability(&job_, 10), 10520);
  EXPECT_EQ(table().capability(&job_, 110), 8400);
  ASSERT_EQ(table().describeDevice(&job_), 1);
  EXPECT_EQ(job_.device.paperWidthMm, 210);
  EXPECT_EQ(job_.device.paperLengthMm, 297);
}

TEST_F(HpglJob, TheCapabilitiesTable) {
  ASSERT_EQ(driver()->StartJob(&job_), 1);
  const std::pair<int, int> answers[] = {{0, 1},      {36, 1},     {179, 0},    {2, 511},    {4, 200},
                                         {6, 263},    {8, 8000},   {10, 10520}, {12, 32},    {14, 3},
                                         {16, 255},   {18, 255},   {22, 255},   {24, 255},   {88, 1016},
                                         {90, 1016},  {110, 8400}, {111, 11880}, {112, 200}, {113, 680},
                                         {1, 0},      {500, 0}};
  for (const auto& [index, answer] : answers) EXPECT_EQ(table().capability(&job_, index), answer) << index;
}

TEST_F(HpglJob, ADecimalCommaLocaleWritesTheSameBytes) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // Made from glibc's sources when the system has no such locale installed.
  const std::string locales = folder_ + "/locales";
  std::filesystem::create_directories(locales);
  const std::string make = "localedef -i de_DE -f UTF-8 '" + locales + "/de_DE.UTF-8' >/dev/null 2>&1";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no decimal-comma locale can be made here";
    setenv("LOCPATH", locales.c_str(), 1);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "the decimal-comma locale does not load";
  }
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.2f", 0.5);
  ASSERT_STREQ(probe, "0,50");
  start();
  pen(RGB(0, 0, 0), 10);
  const std::string written = polyline({{0, 0}, {1, 1}});
  std::setlocale(LC_NUMERIC, saved.c_str());
  unsetenv("LOCPATH");
  EXPECT_EQ(written, "NP256PC1,0,0,0SP1LTPW0.26LA1,4,2,4PU;PA0,10520;PDPA0,10520,1,10519;");
}

TEST_F(HpglJob, Hp2xxReadsEveryCommand) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  start();
  std::string stream = kPageStart;
  pen(RGB(255, 0, 0), 10, HT_PEN_ENDCAP_SQUARE | HT_PEN_JOIN_MITER);
  stream += polyline({{100, 200}, {7000, 200}, {7000, 9000}});
  pen(RGB(255, 255, 255), 3, 0, 2);
  stream += polygon({{500, 500}, {1500, 500}, {1000, 1500}});
  table().beginPath(&job_);
  stream += polyline({{2000, 2000}, {2500, 2500}});
  stream += polyline({{2600, 2600}});
  table().endPath(&job_);
  HT_ClipRgn* window = rectangleRegion(0, 0, 4000, 4000);
  writer_.bytes.clear();
  table().setClip(&job_, window);
  HT_DeleteRgn(window);
  stream += writer_.bytes;
  stream += polyline({{3000, 3000}, {5000, 3500}});
  writer_.bytes.clear();
  table().endDocument(&job_);
  stream += writer_.bytes;
  const std::string log = hp2xxLog(folder_, stream);
  EXPECT_NE(log.find("HPGL command(s) ignored: 0"), std::string::npos) << log;
  EXPECT_NE(log.find("Unexpected event(s):  0"), std::string::npos) << log;
  // x from 100 to 7000, y from 10520 - 9000 to 10520 - 200.
  EXPECT_NE(log.find("Coordinate range: (100, 1520) ... (7000, 10320)"), std::string::npos) << log;
}

}  // namespace
}  // namespace driverstest
