// zarn with a fresh registry plots a drawing of lines and circles with
// -PLOT and zarnxout through the shipped configurations; hp2xx and Pillow
// read what was written.
#include "LayoutSheets.h"

#include <testing/Hp2xx.h>
#include <testing/InstalledFonts.h>
#include <testing/KeepPlots.h>
#include <testing/PageReaders.h>
#include <testing/PngPicture.h>
#include <testing/TestSupport.h>
#include <testing/VectorFiles.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class PlotScript : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
  }
  // What zarn printed; it must end with the exit status given. `language`
  // (en, zh-CN) pins ZARN_LANGUAGE; empty leaves the environment's.
  // `typed`: the script comes on standard input, as typed at the keyboard.
  // `environment`: more variables for zarn, as NAME='value' words.
  std::string zarn(const std::string& script, int exitStatus = 0, const std::string& language = "",
                   bool typed = false, const std::string& environment = "") {
    const std::string path = dir + "/script.scr";
    EXPECT_TRUE(zarnWriteFile(path, script));
    const std::string pinned = (language.empty() ? "" : "ZARN_LANGUAGE=" + language + " ") +
                               (environment.empty() ? "" : environment + " ");
    const std::string command = "cd '" + dir + "' && " + pinned + "HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE "' " +
                                (typed ? "<" : "") + "'" + path + "' >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitStatus) << "zarn ended with status " << status;
    if (exitStatus == 0) { EXPECT_EQ(zarnReadFile(dir + "/stderr"), ""); }
    return zarnReadFile(dir + "/stdout");
  }
  static std::string run(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
      char buffer[4096];
      size_t read;
      while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
      pclose(pipe);
    }
    return output;
  }
  // The drawing: a line and a circle spanning 0,0 to 100,50.
  static std::string drawing() { return "SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nCIRCLE 50,25 20\n"; }
  // The detailed sequence of the plot; `units` answers the units question
  // of millimetre papers (pixel papers skip it).
  static std::string detailed(const std::string& device, bool units, const std::string& file, bool save) {
    return "-PLOT\nYes\n\n" + device + "\n\n" + (units ? "\n" : "") + "\n\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" +
           file + "\n" + (save ? "Yes" : "No") + "\n\n";
  }
  static std::string shortSequence(const std::string& file) { return "-PLOT\n\n\n\n\n" + file + "\nNo\n\n"; }
  // The ink of a PNG plot, as Pillow finds it, spans most of the page's width.
  static void expectSpreadOverThePage(const std::string& png) {
    const std::string read = run(ztesting::python3() + " '" ZARN_PNG_SPREAD "' '" + png + "'");
    std::istringstream words(read);
    std::string word;
    int width = 0, height = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    words >> word >> width >> height >> word >> x0 >> y0 >> x1 >> y1;
    ASSERT_TRUE(words) << read;
    EXPECT_GT(x1 - x0, width * 8 / 10) << read << "fitted to the page's width";
  }
  // A drawing ezdxf writes (foreign_drawings.py: lines, hatch, layout), opened.
  std::string openForeign(const std::string& kind) {
    const std::string path = dir + "/" + kind + ".dxf";
    const std::string made = run(ztesting::python3() + " '" ZARN_FOREIGN_DRAWINGS "' " + kind + " '" + path + "'");
    EXPECT_EQ(made, "") << "ezdxf could not write the drawing";
    return "SETVAR FILEDIA 0\nOPEN " + path + "\n";
  }
  // The detailed sequence to HPGL.pc3 on ISO A4 in model space.
  static std::string a4Hpgl(const std::string& orientation, const std::string& area, const std::string& scale,
                            const std::string& file) {
    return "-PLOT\nYes\n\nHPGL.pc3\nISO A4\n\n" + orientation + "\nNo\n" + area + "\n" + scale +
           "\nCenter\nNo\n.\nNo\n\n" + file + "\nNo\n\n";
  }

  // A Windows printer of the sandbox's spooler whose printer.ini holds
  // `ini`: its queue folder, taken away again when the test ends.
  std::string spoolPrinter(const std::string& name, const std::string& ini) {
    const char* spool = std::getenv("ZARN_SPOOL");
    EXPECT_NE(spool, nullptr);
    const std::string printer = std::string(spool ? spool : ".") + "/" + name;
    EXPECT_EQ(std::system(("rm -rf '" + printer + "' && mkdir -p '" + printer + "'").c_str()), 0);
    EXPECT_TRUE(zarnWriteFile(printer + "/printer.ini", ini));
    printers.push_back(printer);
    return printer;
  }
  void TearDown() override {
    for (const std::string& printer : printers) std::system(("rm -rf '" + printer + "'").c_str());
  }

  std::string dir;
  std::vector<std::string> printers;
};

TEST_F(PlotScript, HpglOfTheDetailedSequenceReadsWholeInHp2xx) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const std::string file = dir + "/drawing.plt";
  const std::string out = zarn(drawing() + detailed("HPGL.pc3", true, file, false));
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  const ZarnHp2xxRun read = zarnHp2xx(file);
  EXPECT_EQ(read.ignored, 0) << read.log;
  ASSERT_TRUE(read.rangeFound) << read.log;
  const double width = read.xmax - read.xmin;
  const double height = read.ymax - read.ymin;
  ASSERT_GT(height, 0.0);
  EXPECT_NEAR(width / height, 2.0, 0.2) << "the drawing's range, 100 by 50";
}

TEST_F(PlotScript, APngOfTheDetailedSequenceSpreadsOverThePage) {
  const std::string file = dir + "/drawing.png";
  const std::string out = zarn(drawing() + detailed("PNG.pc3", false, file, false));
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  ASSERT_NO_FATAL_FAILURE(expectSpreadOverThePage(file));
}

TEST_F(PlotScript, TheShortSequenceAfterASavedDetailedRunGivesTheSameBytes) {
  const std::string first = dir + "/first.plt", second = dir + "/second.plt";
  zarn(drawing() + detailed("HPGL.pc3", true, first, true) + shortSequence(second));
  const std::string a = zarnReadFile(first), b = zarnReadFile(second);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

// A session that plots nothing never loads the driver library (nor cairo,
// fontconfig and the other libraries it links); the first plot binds it.
// The dynamic loader's own record of the files it loaded tells.
TEST_F(PlotScript, OnlyAPlotLoadsTheDriverLibrary) {
  const auto driverLoaded = [this](const std::string& script) {
    const std::string records = dir + "/loads";
    std::filesystem::remove_all(records);
    std::filesystem::create_directories(records);
    zarn(script, 0, "en", false, "LD_DEBUG=files LD_DEBUG_OUTPUT='" + records + "/zarn'");
    std::string loads;
    for (const auto& record : std::filesystem::directory_iterator(records)) loads += zarnReadFile(record.path().string());
    EXPECT_NE(loads.find("/printcore.so"), std::string::npos) << "the loader's record was read";
    return loads.find("/Drivers/zarnplotordriver.so") != std::string::npos;
  };
  EXPECT_FALSE(driverLoaded(drawing() + "HELP PLOT\nSAVEAS " + dir + "/plain.dxf\n"));
  EXPECT_TRUE(driverLoaded(drawing() + shortSequence(dir + "/first.dwf")));
  EXPECT_FALSE(zarnReadFile(dir + "/first.dwf").empty());
}

// -PLOT with Enter at every question on a new drawing (its layout has no
// device): the first device that plots is offered and plots. A device typed
// in the short sequence plots on the paper, area, fit and centring the
// detailed questions offer, and the area's size names the paper's units.
TEST_F(PlotScript, TheShortSequenceWithEnterEverywherePlotsWhatItsDefaultsOffer) {
  const std::string line = "SETVAR FILEDIA 0\nLINE 1,4.5 11,4.5\n\n";
  const std::string shortPng = dir + "/short.png", detailedPng = dir + "/detailed.png";
  const std::string out = zarn(line + "-PLOT\n\n\n\n\n\n\n\n" +                         // Enter everywhere
                                   "-PLOT\n\n\n\nPNG.pc3\n" + shortPng + "\n\n\n" +     // the short sequence
                                   "-PLOT\nYes\n\nPNG.pc3\n\n\n\n\n\n\n\n\n\n\n" + detailedPng + "\n\n\n",
                               0, "en");
  EXPECT_NE(out.find("Enter an output device name or [?] <DWF.pc3>: \n"), std::string::npos) << out;
  EXPECT_EQ(out.find("\"None\" device"), std::string::npos) << out;
  EXPECT_NE(out.find("Plot written to " + dir + "/home/Documents/Drawing1-Model.dwf."), std::string::npos) << out;
  EXPECT_FALSE(zarnReadFile(dir + "/home/Documents/Drawing1-Model.dwf").empty());
  const std::regex paperArea("Effective plotting area:  [0-9]+\\.[0-9]{2} (inches|millimeters) wide by "
                             "[0-9]+\\.[0-9]{2} (inches|millimeters) high\n");
  EXPECT_TRUE(std::regex_search(out, paperArea)) << out;
  const std::string pixelArea = "Effective plotting area:  1600.00 pixels wide by 1200.00 pixels high\n";
  const size_t first = out.find(pixelArea);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_NE(out.find(pixelArea, first + 1), std::string::npos) << "both PNG plots: " << out;

  zarnKeepPlot(shortPng);
  const ZarnPngPicture picture = zarnReadPngWithPillow(shortPng);
  ASSERT_TRUE(picture.read) << picture.error;
  EXPECT_EQ(picture.width, 1600);
  EXPECT_EQ(picture.height, 1200) << "the device's own paper, not the layout's old one";
  const ZarnPixelBox ink = picture.box(zarnIsInk);
  ASSERT_FALSE(ink.empty()) << out;
  // The display, 12 by 9 units, fitted: the line spans 10/12 of the width
  // at half the height.
  EXPECT_NEAR(ink.left, 1600 / 12, 8);
  EXPECT_NEAR(ink.right, 1600 * 11 / 12, 8);
  EXPECT_LE(ink.height(), 4);
  EXPECT_NEAR((ink.top + ink.bottom) / 2, 600, 8) << "not at an edge";
  const ZarnPngPicture detailed = zarnReadPngWithPillow(detailedPng);
  ASSERT_TRUE(detailed.read) << detailed.error;
  EXPECT_TRUE(detailed.width == picture.width && detailed.height == picture.height && detailed.rgb == picture.rgb)
      << "the short sequence plots as Enter at each detailed question does";

  // In Chinese the units are named too.
  const std::string chinese = zarn(line + "-PLOT\n\n\n\nPNG.pc3\n" + shortPng + "\nYes\n\n\n", 0, "zh-CN");
  EXPECT_NE(chinese.find("有效打印区域:  1600.00 像素宽 X 1200.00 像素高"), std::string::npos) << chinese;
}

// A fitted scale follows the area the detailed sequence chose: the line of
// the effective area names the fitted size, not the whole paper (the scale
// was that of the area the settings held before).
TEST_F(PlotScript, TheEffectiveAreaOfAFittedPlotIsThatOfTheAreaChosen) {
  struct Fitted {
    const char* paper;
    const char* units;
    const char* area;
    const char* offset;
    const char* line;
  };
  const Fitted cases[] = {
      {"Letter", "Inches", "Window\n0,0\n100,50", "1,2", "8.50 inches wide by 4.25 inches high"},
      {"A4", "Millimeters", "Limits", "0,0", "210.00 millimeters wide by 52.50 millimeters high"},
  };
  std::string script = "SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nSETVAR LIMMIN 0,0\nSETVAR LIMMAX 100,25\n";
  for (const Fitted& c : cases)
    script += "-PLOT\nYes\n\nPDF.pc3\n" + std::string(c.paper) + "\n" + c.units + "\nPortrait\nNo\n" + c.area +
              "\nFit\n" + c.offset + "\nNo\n.\nNo\n\n" + dir + "/" + c.paper + ".pdf\nNo\n\n";
  const std::string out = zarn(script, 0, "en");
  size_t at = 0;
  for (const Fitted& c : cases) {
    at = out.find(std::string("Effective plotting area:  ") + c.line + "\n", at);
    EXPECT_NE(at, std::string::npos) << c.line << "\n" << out;
    if (at == std::string::npos) break;
    ++at;
  }
}

// Every answer of zarnxout that has a driver here writes its file, which
// a reader that is not ours opens; each says where it went, once. Names
// in Chinese are written and read as any other (hp2xx cannot open such a
// name itself, so the pen plotter's file keeps a plain one).
TEST_F(PlotScript, ZarnxoutWritesAFileEveryReaderOpens) {
  struct Export {
    const char* answer;
    const char* proceed;
    const char* file;
  };
  const Export exports[] = {{"", "", "enter.pdf"},     {"PDF", "", "打印.pdf"},  {"Eps", "", "页面.eps"},
                            {"BMP", "", "page.bmp"},   {"PNG", "", "page.png"},   {"JPG", "", "page.jpg"},
                            {"Hpgl", "Yes", "pen.plt"}, {"hPGl2", "", "raster.plt"}};
  // A frame round the drawing, which ZOOM E puts on the display's edges.
  std::string script = drawing() + "PLINE 0,0 100,0 100,50 0,50 C\nZOOM E\n";
  for (const Export& e : exports)
    script += "zarnxout\n" + std::string(e.answer) + "\n" + e.proceed + "\n" + dir + "/" + e.file + "\n";
  const std::string out = zarn(script, 0, "en");
  for (const Export& e : exports) {
    const std::string line = "Plot written to " + dir + "/" + e.file + ".";
    const size_t at = out.find(line);
    EXPECT_NE(at, std::string::npos) << out;
    EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "once: " << line;
    zarnKeepPlot(dir + "/" + e.file);
  }
  EXPECT_EQ(out.find("failed"), std::string::npos) << out;

  // A letter page, one for Enter as for PDF.
  for (const char* name : {"enter.pdf", "打印.pdf"}) {
    const ZarnPdfInfo info = zarnPdfInfo(dir + "/" + name);
    ASSERT_TRUE(info.read) << info.error;
    EXPECT_EQ(info.pages, 1);
    ASSERT_EQ(info.sizes.size(), 1u);
    EXPECT_NEAR(info.sizes[0].width, 612, 0.5);
    EXPECT_NEAR(info.sizes[0].height, 792, 0.5);
  }
  // The drawing's ink at the same place in the PDF and the EPS.
  const ZarnPngPicture pdf = zarnRenderPdfPage(dir + "/enter.pdf", 1, 75);
  ASSERT_TRUE(pdf.read) << pdf.error;
  const ZarnPixelBox ink = pdf.box(zarnIsInk);
  ASSERT_FALSE(ink.empty()) << "the drawing is on the page";
  EXPECT_GT(ink.width(), pdf.width / 2) << "fitted to the page";
  const ZarnEpsBox box = zarnEpsBoundingBox(dir + "/页面.eps");
  EXPECT_TRUE(box.found && box.left == 0 && box.bottom == 0 && box.right == 612 && box.top == 792)
      << box.right << " x " << box.top;
  const ZarnPngPicture eps = zarnRenderEps(dir + "/页面.eps", 75);
  ASSERT_TRUE(eps.read) << eps.error;
  const ZarnPixelBox epsInk = eps.box(zarnIsInk);
  EXPECT_NEAR(epsInk.left, ink.left, 1);
  EXPECT_NEAR(epsInk.top, ink.top, 1);
  EXPECT_NEAR(epsInk.right, ink.right, 1);
  EXPECT_NEAR(epsInk.bottom, ink.bottom, 1);

  // The pictures: the BMP holds the PNG's pixels, the JPEG nearly.
  const ZarnPngPicture png = zarnReadPngWithPillow(dir + "/page.png");
  ASSERT_TRUE(png.read) << png.error;
  ASSERT_FALSE(png.box(zarnIsInk).empty());
  const ZarnPngPicture bmp = zarnReadPictureWithPillow(dir + "/page.bmp", "BMP");
  ASSERT_TRUE(bmp.read) << bmp.error;
  EXPECT_TRUE(bmp.width == png.width && bmp.height == png.height && bmp.rgb == png.rgb);
  const ZarnPngPicture jpeg = zarnReadPictureWithPillow(dir + "/page.jpg", "JPEG");
  ASSERT_TRUE(jpeg.read) << jpeg.error;
  ASSERT_TRUE(jpeg.width == png.width && jpeg.height == png.height);
  const ZarnPixelBox dark = png.box(zarnIsDark), jpegDark = jpeg.box(zarnIsDark);
  EXPECT_NEAR(jpegDark.left, dark.left, 2);
  EXPECT_NEAR(jpegDark.top, dark.top, 2);
  EXPECT_NEAR(jpegDark.right, dark.right, 2);
  EXPECT_NEAR(jpegDark.bottom, dark.bottom, 2);

  // The frame spans the page's width and each of its upright sides plots
  // whole: the far one once fell a pixel past the page.
  const ZarnPngPicture pdfDots = zarnRenderPdfPage(dir + "/打印.pdf", 1, 72);
  const ZarnPngPicture epsDots = zarnRenderEps(dir + "/页面.eps", 72);
  for (const auto& [name, picture] : {std::pair{"PNG", &png}, {"BMP", &bmp}, {"PDF", &pdfDots}, {"EPS", &epsDots}}) {
    ASSERT_TRUE(picture->read) << name << ": " << picture->error;
    const ZarnPixelBox frame = picture->box(zarnIsInk);
    EXPECT_EQ(frame.left, 0) << name;
    EXPECT_EQ(frame.right, picture->width) << name;
    for (int x : {frame.left, frame.right - 1})
      EXPECT_GT(picture->count(zarnIsInk, {x, frame.top, x + 1, frame.bottom}), frame.height() * 9 / 10)
          << name << ": the frame's side at column " << x;
  }

  if (!zarnHp2xxInstalled()) return;
  for (const char* name : {"pen.plt", "raster.plt"}) {
    const ZarnHp2xxRun read = zarnHp2xx(dir + "/" + name);
    EXPECT_TRUE(read.rangeFound) << name << "\n" << read.log;
    if (std::string(name) == "pen.plt") { EXPECT_EQ(read.ignored, 0) << read.log; }
  }
}

// The shipped PDF configuration reaches the PDF driver from PLOT's dialog
// (extents, fitted; at the keyboard, where PLOT shows it) and from -PLOT's
// detailed sequence alike.
TEST_F(PlotScript, PlotAndTheDetailedSequencePlotToPdfThroughItsConfiguration) {
  const std::string dialog = dir + "/dialog.pdf", typed = dir + "/typed.pdf";
  const std::string out =
      zarn(drawing() + "PLOT\npick 618 PDF.pc3\npick 617 1\ncheck 636 1\nclick 609\n" + dialog + "\n" +
               "-PLOT\nYes\n\nPDF.pc3\nA3\n\nLandscape\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + typed +
               "\nNo\n\n",
           0, "en", true);
  for (const std::string& file : {dialog, typed}) {
    EXPECT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
    zarnKeepPlot(file);
  }
  const ZarnPdfInfo a4 = zarnPdfInfo(dialog), a3 = zarnPdfInfo(typed);
  ASSERT_TRUE(a4.read && a3.read) << a4.error << a3.error;
  ASSERT_EQ(a4.sizes.size(), 1u);
  EXPECT_NEAR(a4.sizes[0].width, 2100 / 254.0 * 72, 0.5) << "the configuration's A4";
  EXPECT_NEAR(a4.sizes[0].height, 2970 / 254.0 * 72, 0.5);
  ASSERT_EQ(a3.sizes.size(), 1u);
  EXPECT_NEAR(a3.sizes[0].width, 4200 / 254.0 * 72, 0.5) << "A3 turned for landscape";
  EXPECT_NEAR(a3.sizes[0].height, 2970 / 254.0 * 72, 0.5);
  // Fitted: the drawing, twice as wide as high, spans the sheet's width.
  for (const std::string& file : {dialog, typed}) {
    const ZarnPngPicture page = zarnRenderPdfPage(file, 1, 36);
    ASSERT_TRUE(page.read) << page.error;
    const ZarnPixelBox ink = page.box(zarnIsInk);
    EXPECT_GT(ink.width(), page.width * 8 / 10) << file;
    EXPECT_NEAR(static_cast<double>(ink.width()) / ink.height(), 2.0, 0.2) << file;
  }
}

// The outermost lines of an extents plot lie on the plot area's edge: a
// 1 mm lineweight there plots as wide as inside, and a hairline there
// still shows when poppler draws the page at a screen's 72 dots an inch
// (the clip hugging the stroke left its pixels out).
TEST_F(PlotScript, AnExtentsPlotsOutermostLinesKeepTheirWholeWidth) {
  const std::string heavy = dir + "/heavy.pdf", hair = dir + "/hair.pdf";
  auto plot = [](const std::string& lineweights, const std::string& file) {
    return "-PLOT\nYes\n\nPDF.pc3\nA4\nMillimeters\nPortrait\nNo\nExtents\n1:1\nCenter\nNo\n.\n" + lineweights +
           "\n\n" + file + "\nNo\n\n";
  };
  const std::string out = zarn("SETVAR FILEDIA 0\nSETVAR CELWEIGHT 100\nLINE 0,0 100,0 100,50\n\nLINE 50,10 50,40\n\n" +
                                   plot("Yes", heavy) + plot("No", hair),
                               0, "en");
  for (const std::string& file : {heavy, hair}) {
    ASSERT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
    zarnKeepPlot(file);
  }
  // Across the middle of the page: the line inside, then the one on the edge.
  const ZarnPngPicture page = zarnRenderPdfPage(heavy, 1, 150);
  ASSERT_TRUE(page.read) << page.error;
  std::vector<int> widths;
  for (int x = 0, y = page.height / 2; x < page.width; ++x) {
    if (!zarnIsDark(page.at(x, y))) continue;
    int run = 0;
    while (x < page.width && zarnIsDark(page.at(x, y))) ++x, ++run;
    widths.push_back(run);
  }
  ASSERT_EQ(widths.size(), 2u);
  EXPECT_NEAR(widths[0], 150 / 25.4, 1.5) << "1 mm inside";
  EXPECT_NEAR(widths[1], widths[0], 1) << "1 mm on the edge";

  const ZarnPngPicture screen = zarnRenderPdfPage(hair, 1, 72);
  ASSERT_TRUE(screen.read) << screen.error;
  const ZarnPixelBox ink = screen.box(zarnIsInk);
  EXPECT_NEAR(ink.width(), 100 / 25.4 * 72, 2) << "the line along the bottom";
  EXPECT_NEAR(ink.height(), 50 / 25.4 * 72, 2) << "the line up the right";
}

// A window snapped to a border's corners, and limits set to them: the
// border, 1 mm wide, plots as wide as a line inside, and what the area cuts
// (a line through the border's top) ends where the border does.
TEST_F(PlotScript, ALineOnAWindowsOrTheLimitsEdgeKeepsItsWholeWidthAndNothingBeyondShows) {
  struct Area {
    const char* name;
    const char* answers;
  };
  const Area areas[] = {{"window", "Window\n0,0\n100,50"}, {"limits", "Limits"}};
  std::string script = "SETVAR FILEDIA 0\nSETVAR CELWEIGHT 100\nLINE 0,0 100,0 100,50 0,50 0,0\n\n"
                       "LINE 50,10 50,40\n\nLINE 30,45 30,52\n\nSETVAR LIMMIN 0,0\nSETVAR LIMMAX 100,50\n";
  for (const Area& a : areas)
    script += "-PLOT\nYes\n\nPDF.pc3\nA4\nMillimeters\nPortrait\nNo\n" + std::string(a.answers) +
              "\n1:1\nCenter\nNo\n.\nYes\n\n" + dir + "/" + a.name + ".pdf\nNo\n\n";
  const std::string out = zarn(script, 0, "en");
  for (const Area& a : areas) {
    SCOPED_TRACE(a.name);
    const std::string file = dir + "/" + a.name + ".pdf";
    ASSERT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
    zarnKeepPlot(file);
    const ZarnPngPicture page = zarnRenderPdfPage(file, 1, 150);
    ASSERT_TRUE(page.read) << page.error;
    const double perMm = 150 / 25.4;
    const ZarnPixelBox ink = page.box(zarnIsDark);
    EXPECT_NEAR(ink.width(), 101 * perMm, 2) << "the border's outer edges, half its width beyond the area";
    EXPECT_NEAR(ink.height(), 51 * perMm, 2);
    // Across the middle: the left border, the line inside, the right border.
    std::vector<int> widths;
    for (int x = 0, y = (ink.top + ink.bottom) / 2; x < page.width; ++x) {
      if (!zarnIsDark(page.at(x, y))) continue;
      int run = 0;
      while (x < page.width && zarnIsDark(page.at(x, y))) ++x, ++run;
      widths.push_back(run);
    }
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_NEAR(widths[0], widths[1], 1) << "the left border";
    EXPECT_NEAR(widths[2], widths[1], 1) << "the right border";
    // Up the line that crosses the top border, and up one where the border is alone.
    auto topInk = [&](double xMm) {
      const int x = ink.left + static_cast<int>((xMm + 0.5) * perMm);
      int y = ink.top;
      while (y < ink.bottom && !zarnIsDark(page.at(x, y))) ++y;
      return y;
    };
    EXPECT_NEAR(topInk(30), topInk(70), 1) << "the crossing line ends at the window's edge";
  }
}

// A drawing's text reaches the PDF as text: poppler reads it back.
TEST_F(PlotScript, ZarnxoutWritesTheDrawingsTextAsText) {
  const std::string pdf = dir + "/text.pdf";
  const std::string out = zarn(openForeign("text") + "zarnxout\nPDF\n\n" + pdf + "\n", 0, "en");
  ASSERT_NE(out.find("Plot written to " + pdf + "."), std::string::npos) << out;
  zarnKeepPlot(pdf);
  std::string text = zarnPdfText(pdf);
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
             text.end());
  EXPECT_NE(text.find("HugescaletextonanHP-GLplotter"), std::string::npos) << zarnPdfText(pdf);
}

// A block's constant attribute (ezdxf writes no attribute for it on the
// references: its definition holds the only value) shows its value on
// every reference, as other readers take it; an invisible constant one and
// the ordinary definition's default and tag do not, the references' own
// values do.
TEST_F(PlotScript, AConstantAttributeShowsOnEveryReference) {
  const std::string pdf = dir + "/tags.pdf";
  const std::string out = zarn(openForeign("constattrib") + "ZOOM E\nzarnxout\nPDF\n\n" + pdf + "\n", 0, "en");
  ASSERT_NE(out.find("Plot written to " + pdf + "."), std::string::npos) << out;
  zarnKeepPlot(pdf);
  const std::string text = zarnPdfText(pdf);
  size_t shown = 0;
  for (size_t at = text.find("ConstMaker"); at != std::string::npos; at = text.find("ConstMaker", at + 1)) ++shown;
  EXPECT_EQ(shown, 2u) << text;
  for (const char* value : {"PartOne", "PartTwo"}) EXPECT_NE(text.find(value), std::string::npos) << value << "\n" << text;
  for (const char* hidden : {"HiddenConst", "DefaultPart", "MAKER", "SECRET", "PART"})
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << "\n" << text;
}

// A box in drawing units.
struct TextInkBox {
  bool found = false;
  double left = 0, bottom = 0, right = 0, top = 0;
  double width() const { return right - left; }
  double height() const { return top - bottom; }
};

// The textforms drawing as a picture shows it: the frame's ink spans the
// drawing's 200 by 100, so that a text's ink box reads in drawing units.
struct TextFormsPage {
  const ZarnPngPicture& picture;
  ZarnPixelBox frame;
  double perUnit = 0;
  static bool ink(uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 3 * 160;
  }
  explicit TextFormsPage(const ZarnPngPicture& p) : picture(p), frame(p.box(ink)) {
    if (!frame.empty()) perUnit = (frame.width() - 1) / 200.0;
  }
  // The ink inside the drawing's box (x0, y0) to (x1, y1).
  TextInkBox inkIn(double x0, double y0, double x1, double y1) const {
    TextInkBox box;
    const int left = frame.left + static_cast<int>(x0 * perUnit), right = frame.left + static_cast<int>(x1 * perUnit);
    const int top = frame.bottom - 1 - static_cast<int>(y1 * perUnit);
    const int bottom = frame.bottom - 1 - static_cast<int>(y0 * perUnit);
    for (int y = std::max(top, 0); y <= std::min(bottom, picture.height - 1); ++y)
      for (int x = std::max(left, 0); x <= std::min(right, picture.width - 1); ++x) {
        if (!ink(picture.at(x, y))) continue;
        const double ux = (x - frame.left) / perUnit, uy = (frame.bottom - 1 - y) / perUnit;
        if (!box.found) box = {true, ux, uy, ux, uy};
        box.left = std::min(box.left, ux);
        box.right = std::max(box.right, ux);
        box.bottom = std::min(box.bottom, uy);
        box.top = std::max(box.top, uy);
      }
    return box;
  }
};

// What a reader that is not ours makes of a zarnxout file, by the answer
// that chose its kind: PDF and EPS drawn at `dotsPerInch`, DWFx's one page
// at `xpsDotsPerInch`, HP-GL by hp2xx, which must ignore no command
// (`skipped` without hp2xx), the pictures read by Pillow.
struct ExportPicture {
  ZarnPngPicture picture;
  bool skipped = false;
};
ExportPicture readExport(const std::string& kind, const std::string& path, int dotsPerInch, int xpsDotsPerInch) {
  ExportPicture read;
  ZarnPngPicture& picture = read.picture;
  if (kind == "PDF") picture = zarnRenderPdfPage(path, 1, dotsPerInch);
  if (kind == "Eps") picture = zarnRenderEps(path, dotsPerInch);
  if (kind == "PNG") picture = zarnReadPngWithPillow(path);
  if (kind == "BMP") picture = zarnReadPictureWithPillow(path, "BMP");
  if (kind == "JPG") picture = zarnReadPictureWithPillow(path, "JPEG");
  if (kind == "WMF") picture = zarnRenderWmf(path);
  if (kind == "DWFx") {
    const std::vector<ZarnPngPicture> pages = zarnRenderXpsPages(path, xpsDotsPerInch);
    if (pages.size() == 1) picture = pages[0];
    else picture.error = "the package holds " + std::to_string(pages.size()) + " pages, not one";
  }
  if (kind == "Hpgl") {
    read.skipped = !zarnHp2xxInstalled();
    if (read.skipped) return read;
    const ZarnHp2xxRun rendered = zarnHp2xx(path, "png");
    EXPECT_EQ(rendered.ignored, 0) << rendered.log;
    picture = zarnReadPngWithPillow(rendered.output);
  }
  return read;
}

// One run of zarn exports a drawing of every kind of ink to every device:
// lines of lineweight 1 mm, 0 (a hairline) and the default, an arc, text,
// a solid hatch 40 x 40 and an image 30 x 30 (its quarters red and blue)
// at 40 .. 70 and 80 across, and a yellow hatch of two islands 20 x 20 at
// 110 .. 130 (120 and 160 across), the first with a hole 10 x 10. Each
// file is read by a reader of its kind; in the rows of the hatch the
// image's ink is 900 / 1600 of the hatch's (a WMF picture cut at its edges
// once drew as a line a pixel wide), the hairline runs across the page,
// and nothing shows between the islands nor in the hole (the outline round
// a hatch's fill once ran along the way joining its loops; libwmf draws
// the members of one poly-polygon joined by a faint line). Two gradient
// fills (a linear one from red to blue, a spherical one with a hole) show
// their colours blended where they should be, not one solid colour.
// DWFx's hairline is a stroke of nominal
// width (xpstopng draws it faint, as it ignores that); the DWF's graphics
// hold the picture's colours and the gradient's middle, the EMF its
// bitmaps and a brush for each colour of the gradients' bands (64 from red
// to blue, which the round one shares). A reader smoothing the bands'
// edges, which meet without overlapping, shows a faint seam between them:
// a shade is read beside it.
TEST_F(PlotScript, EveryDeviceWritesLinesTextAHatchAndAnImageItsReaderShows) {
  const std::string made = dir + "/made.py";
  ASSERT_TRUE(zarnWriteFile(made,
                            "import sys, ezdxf\n"
                            "from PIL import Image\n"
                            "quad = Image.new('RGB', (4, 4))\n"
                            "for x in range(4):\n"
                            "    for y in range(4):\n"
                            "        quad.putpixel((x, y), (255, 0, 0) if (x < 2) == (y < 2) else (0, 0, 255))\n"
                            "quad.save('quad.png')\n"
                            "doc = ezdxf.new('R2018')\n"
                            "msp = doc.modelspace()\n"
                            "msp.add_line((0, 0), (200, 0), dxfattribs={'color': 1, 'lineweight': 100})\n"
                            "msp.add_line((0, 10), (200, 10), dxfattribs={'color': 3, 'lineweight': 0})\n"
                            "msp.add_line((0, 20), (200, 20), dxfattribs={'color': 5})\n"
                            "msp.add_arc((100, 60), 30, 0, 180, dxfattribs={'color': 6, 'lineweight': 50})\n"
                            "msp.add_text('Plot', dxfattribs={'height': 8, 'color': 6}).set_placement((10, 100))\n"
                            "hatch = msp.add_hatch(color=4)\n"
                            "hatch.paths.add_polyline_path([(150, 40), (190, 40), (190, 80), (150, 80)])\n"
                            "islands = msp.add_hatch(color=2)\n"
                            "islands.paths.add_polyline_path([(120, 110), (140, 110), (140, 130), (120, 130)])\n"
                            "islands.paths.add_polyline_path([(125, 115), (135, 115), (135, 125), (125, 125)])\n"
                            "islands.paths.add_polyline_path([(160, 110), (180, 110), (180, 130), (160, 130)])\n"
                            "image = doc.add_image_def(filename='quad.png', size_in_pixel=(4, 4))\n"
                            "msp.add_image(image, insert=(10, 40), size_in_units=(30, 30))\n"
                            "linear = msp.add_hatch()\n"
                            "linear.paths.add_polyline_path([(50, 110), (110, 110), (110, 130), (50, 130)])\n"
                            "linear.set_gradient((255, 0, 0), (0, 0, 255), name='LINEAR')\n"
                            "round = msp.add_hatch()\n"
                            "round.paths.add_polyline_path([(50, 140), (80, 140), (80, 170), (50, 170)])\n"
                            "round.paths.add_polyline_path([(60, 150), (70, 150), (70, 160), (60, 160)])\n"
                            "round.set_gradient((0, 0, 255), (255, 0, 0), name='SPHERICAL')\n"
                            "doc.saveas('inks.dxf')\n"));
  ASSERT_EQ(run("cd '" + dir + "' && " + ztesting::python3() + " made.py"), "");
  struct Export {
    const char* answer;
    const char* proceed;
    const char* file;
  };
  // (BMP and JPEG are the PNG's picture in other files.)
  const Export exports[] = {{"PDF", "", "inks.pdf"}, {"Eps", "", "inks.eps"}, {"PNG", "", "inks.png"},
                            {"WMF", "", "inks.wmf"}, {"EMF", "", "inks.emf"}, {"DWF", "", "inks.dwf"},
                            {"DWFx", "", "inks.dwfx"}, {"Hpgl", "Yes", "inks.plt"}};
  std::string script = "SETVAR FILEDIA 0\nOPEN " + dir + "/inks.dxf\nZOOM E\n";
  for (const Export& e : exports)
    script += "zarnxout\n" + std::string(e.answer) + "\n" + e.proceed + "\n" + dir + "/" + e.file + "\n";
  const std::string out = zarn(script, 0, "en");
  auto cyan = [](uint32_t c) { return (c >> 16) < 100 && ((c >> 8) & 0xFF) > 160 && (c & 0xFF) > 160; };
  auto green = [](uint32_t c) { return int((c >> 8) & 0xFF) - int(std::max(c >> 16, c & 0xFF)) > 60; };
  auto quarter = [](uint32_t c) { return zarnIsReddish(c) || zarnIsBluish(c); };
  auto yellow = [](uint32_t c) { return (c >> 16) > 160 && ((c >> 8) & 0xFF) > 160 && (c & 0xFF) < 120; };
  for (const Export& e : exports) {
    SCOPED_TRACE(e.file);
    const std::string path = dir + "/" + e.file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const std::string kind = e.answer;
    if (kind == "EMF") {
      const ZarnEmfFile emf = zarnReadEmf(zarnReadFile(path));
      ASSERT_TRUE(emf.read) << emf.error;
      EXPECT_GT(emf.recordCounts.count(81), 0u) << "the picture's bitmaps";
      const int brushes = emf.recordCounts.count(39) ? emf.recordCounts.at(39) : 0;
      EXPECT_GE(brushes, 64) << "the gradients' brushes";
      EXPECT_LT(brushes, 80) << "the gradients' brushes, a colour a plotter's pen";
      continue;
    }
    if (kind == "DWF") {
      const ZarnZipArchive zip = zarnReadZip(zarnReadFile(path));
      ASSERT_TRUE(zip.read) << zip.error;
      for (const auto& [name, bytes] : zip.entries) {
        if (name.size() < 4 || name.substr(name.size() - 4) != ".w2d") continue;
        const ZarnW2dStream stream = zarnReadW2d(bytes);
        ASSERT_TRUE(stream.read) << stream.error;
        for (const char* colour : {"255,0,0,255", "0,0,255,255", "0,255,255,255", "0,255,0,255"})
          EXPECT_NE(std::find(stream.colours.begin(), stream.colours.end(), colour), stream.colours.end()) << colour;
        const auto purple = [](const std::string& colour) {
          int r = -1, g = -1, b = -1, a = -1;
          return std::sscanf(colour.c_str(), "%d,%d,%d,%d", &r, &g, &b, &a) == 4 && std::abs(r - 128) <= 4 && g == 0 &&
                 std::abs(b - 128) <= 4 && a == 255;
        };
        EXPECT_TRUE(std::any_of(stream.colours.begin(), stream.colours.end(), purple)) << "the gradient's middle";
      }
      continue;
    }
    if (kind == "DWFx") {
      const ZarnZipArchive zip = zarnReadZip(zarnReadFile(path));
      ASSERT_TRUE(zip.read) << zip.error;
      const std::regex hairline(R"rx(<Path [^>]*Stroke="#00FF00" StrokeThickness="1" StrokeDashArray="1 0" )rx"
                                R"rx(StrokeDashCap="Flat" StrokeDashOffset="-2"/>)rx");
      int pages = 0;
      for (const auto& [name, bytes] : zip.entries)
        if (name.size() > 6 && name.substr(name.size() - 6) == ".fpage") {
          ++pages;
          EXPECT_TRUE(std::regex_search(bytes, hairline)) << "the hairline, of nominal width";
        }
      EXPECT_EQ(pages, 1);
    }
    const ExportPicture read = readExport(kind, path, 40, 40);
    if (read.skipped) continue;
    const ZarnPngPicture& page = read.picture;
    ASSERT_TRUE(page.read) << page.error;
    if (kind == "PNG") {
      EXPECT_EQ(page.mode, "RGB");
      EXPECT_EQ(page.width, 816) << "Letter at 96 dots an inch";
      EXPECT_EQ(page.height, 1056);
      EXPECT_NEAR(page.dotsPerInchX, 96, 0.1);
      EXPECT_NEAR(page.dotsPerInchY, 96, 0.1);
    }
    // One pass for the hatch, the hairline and the ink's width; then the
    // picture's ink in the hatch's rows.
    ZarnPixelBox hatch{page.width, page.height, 0, 0};
    int hatchInk = 0, hairline = 0, inkLeft = page.width, inkRight = 0;
    for (int y = 0; y < page.height; ++y)
      for (int x = 0; x < page.width; ++x) {
        const uint8_t* p = &page.rgb[(static_cast<size_t>(y) * page.width + x) * 3];
        const uint32_t c = static_cast<uint32_t>(p[0]) << 16 | p[1] << 8 | p[2];
        if (c == 0xFFFFFF) continue;
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x + 1);
        hairline += green(c);
        if (!cyan(c)) continue;
        ++hatchInk;
        hatch = {std::min(hatch.left, x), std::min(hatch.top, y), std::max(hatch.right, x + 1),
                 std::max(hatch.bottom, y + 1)};
      }
    ASSERT_FALSE(hatch.empty()) << "the hatch";
    EXPECT_GT(hatchInk, 0.9 * hatch.width() * hatch.height()) << "filled";
    // HP-GL carries no pictures.
    if (kind != "Hpgl") {
      EXPECT_NEAR(page.count(quarter, ZarnPixelBox{0, hatch.top, page.width, hatch.bottom}) / double(hatchInk), 0.5625,
                  0.1)
          << "the picture beside the hatch";
    }
    if (kind != "DWFx") { EXPECT_GT(hairline, 0.8 * (inkRight - inkLeft)) << "the hairline"; }
    const ZarnPixelBox islands = page.box(yellow);
    ASSERT_FALSE(islands.empty()) << "the islands";
    // Drawing x from 120 to 180 and y from 130 down to 110 across the islands' box.
    auto at = [&islands](double x, double y) {
      return std::pair<int, int>{islands.left + static_cast<int>((x - 120) / 60 * islands.width()),
                                 islands.top + static_cast<int>((130 - y) / 20 * islands.height())};
    };
    const auto [gapLeft, gapTop] = at(145, 130);
    const auto [gapRight, gapBottom] = at(155, 110);
    EXPECT_EQ(page.count(zarnIsInk, ZarnPixelBox{gapLeft, gapTop, gapRight + 1, gapBottom}), 0) << "between the islands";
    const auto [ringX, ringY] = at(122, 120);
    EXPECT_TRUE(yellow(page.at(ringX, ringY))) << "the first island round its hole";
    // The linear gradient runs from red to blue, purple in the middle; the
    // spherical one is red round its hole (left clear) and blue at its corners.
    auto colourAt = [&](double x, double y) {
      const auto [px, py] = at(x, y);
      return page.at(px, py);
    };
    // The shade beside a seam: the least white of the pixels about the place.
    auto shadeAt = [&](double x, double y) {
      const auto [px, py] = at(x, y);
      uint32_t best = page.at(px, py);
      for (int dx = -2; dx <= 2; ++dx) {
        const uint32_t c = page.at(std::clamp(px + dx, 0, page.width - 1), py);
        if (((c >> 8) & 0xFF) < ((best >> 8) & 0xFF)) best = c;
      }
      return best;
    };
    const uint32_t shades[3] = {shadeAt(57.5, 120), shadeAt(80, 120), shadeAt(102.5, 120)};
    auto red = [](uint32_t c) { return static_cast<int>(c >> 16); };
    auto blue = [](uint32_t c) { return static_cast<int>(c & 0xFF); };
    if (kind == "Hpgl") {
      // hp2xx draws with a palette of its own: the order of the shades, not their values.
      EXPECT_GT(red(shades[0]), red(shades[1])) << std::hex << shades[0] << " " << shades[1];
      EXPECT_GT(red(shades[1]), red(shades[2])) << std::hex << shades[1] << " " << shades[2];
      EXPECT_LT(blue(shades[0]), blue(shades[2])) << std::hex << shades[0] << " " << shades[2];
    } else {
      const int expected[3] = {223, 128, 32};  // red at an eighth, a half and seven eighths across
      for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(red(shades[i]), expected[i], 24) << "shade " << i << ": " << std::hex << shades[i];
        EXPECT_NEAR(blue(shades[i]), 255 - expected[i], 24) << "shade " << i << ": " << std::hex << shades[i];
        EXPECT_LT(static_cast<int>((shades[i] >> 8) & 0xFF), 40) << "shade " << i << ": " << std::hex << shades[i];
      }
    }
    EXPECT_FALSE(zarnIsInk(colourAt(65, 155))) << "the spherical gradient's hole";
    const uint32_t inner = colourAt(58, 155), corner = colourAt(51, 141);
    EXPECT_GT(red(inner) - blue(inner), 40) << std::hex << inner;
    EXPECT_GT(blue(corner) - red(corner), 120) << std::hex << corner;
    // Not on HP-GL: hp2xx's fill of a polygon's subpolygons hangs on where
    // they lie, not on how they are written. The same square with a hole
    // and an island in it (PM0, PM1, PM1, PM2, FP) fills right moved by 1000
    // plotter units and loses edges at 0 or 2000, and a lone square at 1000
    // to 3000 fills nothing, so its picture of a hole proves nothing.
    if (kind != "Hpgl") {
      const auto [holeLeft, holeTop] = at(128, 122);
      const auto [holeRight, holeBottom] = at(132, 118);
      EXPECT_EQ(page.count(zarnIsInk, ZarnPixelBox{holeLeft, holeTop, holeRight + 1, holeBottom + 1}), 0) << "the hole";
    }
  }
}

// A hatch half transparent (ezdxf's 0.5) over a blue line of 1 mm plots
// half its red over the paper and purple over the line on PNG, PDF, EPS
// (cairo's picture of what the hatch covers) and DWFx when the layout
// plots transparency (its settings' group 290, as the page setup dialog's
// box sets it), and opaque red when it does not: the transparency was lost
// on every device, then on all but the pictures and PDF. WMF, EMF and
// HP-GL, whose pens and brushes carry no alpha, draw it in the colour it
// shows over the paper, half its red (and so over the line too). A
// gradient from blue to green beside it, half transparent too, is half its
// teal in the middle: its bands meet without overlapping, so none shows
// the paper twice. DWF's colours carry the opacity as their alpha, and
// only when the plot asks for it.
TEST_F(PlotScript, ATransparentHatchShowsWhatLiesUnderItWhenThePlotAsksForTransparency) {
  const std::string made = dir + "/made.py";
  ASSERT_TRUE(zarnWriteFile(made,
                            "import ezdxf\n"
                            "for name in ('on', 'off'):\n"
                            "    doc = ezdxf.new('R2018')\n"
                            "    msp = doc.modelspace()\n"
                            "    msp.add_line((0, 0), (100, 0), dxfattribs={'color': 5, 'lineweight': 100})\n"
                            "    hatch = msp.add_hatch(color=1)\n"
                            "    hatch.paths.add_polyline_path([(20, -20), (60, -20), (60, 20), (20, 20)])\n"
                            "    hatch.transparency = 0.5\n"
                            "    shaded = msp.add_hatch()\n"
                            "    shaded.paths.add_polyline_path([(80, -20), (120, -20), (120, 20), (80, 20)])\n"
                            "    shaded.set_gradient((0, 0, 255), (0, 255, 0), name='LINEAR')\n"
                            "    shaded.transparency = 0.5\n"
                            "    doc.saveas(name + '.dxf')\n"
                            "text = open('on.dxf').read()\n"
                            "open('on.dxf', 'w').write(text.replace('100\\nAcDbPlotSettings\\n', "
                            "'100\\nAcDbPlotSettings\\n290\\n1\\n'))\n"));
  ASSERT_EQ(run("cd '" + dir + "' && " + ztesting::python3() + " made.py"), "");
  const std::pair<const char*, const char*> plots[] = {
      {"on.png", "PNG"},   {"on.pdf", "PDF"},    {"on.dwfx", "DWFx"}, {"on.dwf", "DWF"},  {"on.eps", "Eps"},
      {"on.wmf", "WMF"},   {"on.emf", "EMF"},    {"on.plt", "Hpgl"},  {"off.png", "PNG"}, {"off.dwfx", "DWFx"},
      {"off.dwf", "DWF"}};
  std::string script = "SETVAR FILEDIA 0\n";
  std::string opened;
  for (const auto& [file, answer] : plots) {
    const std::string drawing = std::string(file).substr(0, std::string(file).find('.'));
    if (drawing != opened) script += "OPEN " + dir + "/" + drawing + ".dxf\nZOOM E\n";
    opened = drawing;
    script += "zarnxout\n" + std::string(answer) + "\n" + (std::string(answer) == "Hpgl" ? "Yes" : "") + "\n" + dir +
              "/" + file + "\n";
  }
  const std::string out = zarn(script, 0, "en");
  // EMF: the hatch's brush half its red, no brush of the opaque red, and
  // every band of the gradient at least half white.
  {
    const std::string path = dir + "/on.emf";
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    const ZarnEmfFile emf = zarnReadEmf(zarnReadFile(path));
    ASSERT_TRUE(emf.read) << emf.error;
    const std::vector<uint32_t>& brushes = emf.brushColours;
    EXPECT_NE(std::find(brushes.begin(), brushes.end(), 0xFF8080u), brushes.end()) << "the hatch, half its red";
    EXPECT_EQ(std::find(brushes.begin(), brushes.end(), 0xFF0000u), brushes.end()) << "the hatch opaque";
    const auto opaqueBands = std::count_if(brushes.begin(), brushes.end(), [](uint32_t c) {
      return (c >> 16) < 120 || (c & 0xFF) < 120;  // a gradient's band from blue to green, unmixed
    });
    EXPECT_EQ(opaqueBands, 0);
  }
  // DWF: the hatch's red at alpha 127 (ezdxf's 0.5 of 255), and every
  // colour opaque when the plot does not ask for transparency.
  for (const char* file : {"on.dwf", "off.dwf"}) {
    SCOPED_TRACE(file);
    const std::string path = dir + "/" + file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    const ZarnZipArchive zip = zarnReadZip(zarnReadFile(path));
    ASSERT_TRUE(zip.read) << zip.error;
    std::vector<std::string> colours;
    for (const auto& [name, bytes] : zip.entries)
      if (name.size() > 4 && name.substr(name.size() - 4) == ".w2d") {
        const ZarnW2dStream stream = zarnReadW2d(bytes);
        ASSERT_TRUE(stream.read) << stream.error;
        colours.insert(colours.end(), stream.colours.begin(), stream.colours.end());
      }
    const bool on = std::string(file) == "on.dwf";
    const auto has = [&](const char* colour) { return std::find(colours.begin(), colours.end(), colour) != colours.end(); };
    EXPECT_TRUE(has(on ? "255,0,0,127" : "255,0,0,255")) << "the hatch's red";
    EXPECT_TRUE(has("0,0,255,255")) << "the line, opaque";
    const auto seeThrough = std::count_if(colours.begin(), colours.end(), [](const std::string& c) {
      return c.size() < 4 || c.substr(c.size() - 4) != ",255";
    });
    if (on) EXPECT_GT(seeThrough, 60) << "the hatch and the gradient's bands";
    else EXPECT_EQ(seeThrough, 0);
  }
  auto reddish = [](uint32_t c) {
    const int r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 200 && g < 200 && std::abs(g - b) < 16;
  };
  const struct {
    const char* file;
    uint32_t hatch, overLine;
    const char* kind;
  } cases[] = {{"on.png", 0xFF8080, 0x800080, "PNG"},   {"on.pdf", 0xFF8080, 0x800080, "PDF"},
               {"on.dwfx", 0xFF8080, 0x800080, "DWFx"}, {"on.eps", 0xFF8080, 0x800080, "Eps"},
               {"on.wmf", 0xFF8080, 0xFF8080, "WMF"},   {"on.plt", 0xFF8080, 0xFF8080, "Hpgl"},
               {"off.png", 0xFF0000, 0xFF0000, "PNG"},  {"off.dwfx", 0xFF0000, 0xFF0000, "DWFx"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string path = dir + "/" + c.file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const ExportPicture read = readExport(c.kind, path, 40, 40);
    if (read.skipped) continue;
    const ZarnPngPicture& page = read.picture;
    ASSERT_TRUE(page.read) << page.error;
    const ZarnPixelBox hatch = page.box(reddish);
    ASSERT_FALSE(hatch.empty());
    const uint32_t seen[2] = {page.at(hatch.left + hatch.width() / 2, hatch.top + hatch.height() / 4),
                              page.at(hatch.left + hatch.width() / 2, hatch.top + hatch.height() / 2)};
    const uint32_t expected[2] = {c.hatch, c.overLine};
    for (int i = 0; i < 2; ++i)
      for (int shift : {16, 8, 0})
        EXPECT_NEAR(static_cast<int>((seen[i] >> shift) & 0xFF), static_cast<int>((expected[i] >> shift) & 0xFF), 12)
            << (i ? "over the line: " : "over the paper: ") << std::hex << seen[i];
    // The gradient lies right of the hatch, its middle 60 units on (the
    // hatch is 40 units wide).
    // Beside a seam between its bands: the least white pixel about there.
    const int middle = hatch.left + hatch.width() * 80 / 40;
    uint32_t teal = page.at(middle, hatch.top + hatch.height() / 4);
    for (int dx = -2; dx <= 2; ++dx) {
      const uint32_t c = page.at(std::clamp(middle + dx, 0, page.width - 1), hatch.top + hatch.height() / 4);
      if ((c >> 16) < (teal >> 16)) teal = c;
    }
    const uint32_t expectedTeal = std::string(c.file).rfind("off", 0) == 0 ? 0x008080 : 0x80C0C0;
    for (int shift : {16, 8, 0})
      EXPECT_NEAR(static_cast<int>((teal >> shift) & 0xFF), static_cast<int>((expectedTeal >> shift) & 0xFF), 16)
          << "the gradient's middle: " << std::hex << teal;
  }
}

// A layout of two viewports exported to every device a reader shows, in
// one zarn run: a red square seen through a viewport clipped to a triangle
// keeps within the triangle (its top row a tenth of its bottom one), and a
// green L (a bar of 60 along x, one of 30 up from its corner) seen through
// a viewport whose view is turned a quarter counter-clockwise stands with
// its long bar upright on the right.
TEST_F(PlotScript, AClippedViewportAndATurnedOnePlotAsTheyShowOnEveryDevice) {
  const std::string made = dir + "/made.py";
  ASSERT_TRUE(zarnWriteFile(made,
                            "import ezdxf\n"
                            "doc = ezdxf.new('R2018')\n"
                            "msp = doc.modelspace()\n"
                            "square = msp.add_hatch(color=1)\n"
                            "square.paths.add_polyline_path([(0, 0), (100, 0), (100, 100), (0, 100)])\n"
                            "ell = msp.add_hatch(color=3)\n"
                            "ell.paths.add_polyline_path([(200, 0), (260, 0), (260, 10), (210, 10), (210, 30), "
                            "(200, 30)])\n"
                            "sheet = doc.layouts.new('Sheet')\n"
                            "sheet.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                            "clipped = sheet.add_viewport(center=(80, 100), size=(120, 120), "
                            "view_center_point=(50, 50), view_height=120)\n"
                            "triangle = sheet.add_lwpolyline([(20, 40), (140, 40), (80, 160)], close=True)\n"
                            "clipped.dxf.flags = clipped.dxf.flags | 65536\n"
                            "clipped.dxf.clipping_boundary_handle = triangle.dxf.handle\n"
                            "turned = sheet.add_viewport(center=(220, 100), size=(100, 100), "
                            "view_center_point=(-15, 230), view_height=100)\n"
                            "turned.dxf.view_twist_angle = 90\n"
                            "doc.saveas('sheet.dxf')\n"));
  ASSERT_EQ(run("cd '" + dir + "' && " + ztesting::python3() + " made.py"), "");
  const std::pair<const char*, const char*> exports[] = {{"PDF", "sheet.pdf"}, {"Eps", "sheet.eps"},
                                                         {"PNG", "sheet.png"}, {"WMF", "sheet.wmf"},
                                                         {"DWFx", "sheet.dwfx"}, {"Hpgl", "sheet.plt"}};
  std::string script = "SETVAR FILEDIA 0\nOPEN " + dir + "/sheet.dxf\nSETVAR CTAB Sheet\n";
  for (const auto& [answer, file] : exports)
    script += "zarnxout\n" + std::string(answer) + "\n" + (std::string(answer) == "Hpgl" ? "Yes" : "") + "\n" + dir +
              "/" + file + "\n";
  const std::string out = zarn(script, 0, "en");
  auto red = [](uint32_t c) { return (c >> 16) > 160 && ((c >> 8) & 0xFF) < 100 && (c & 0xFF) < 100; };
  auto green = [](uint32_t c) { return ((c >> 8) & 0xFF) > 160 && (c >> 16) < 100 && (c & 0xFF) < 100; };
  for (const auto& [answer, file] : exports) {
    SCOPED_TRACE(file);
    const std::string path = dir + "/" + file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const ExportPicture read = readExport(answer, path, 40, 40);
    if (read.skipped) continue;
    const ZarnPngPicture& page = read.picture;
    ASSERT_TRUE(page.read) << page.error;
    const ZarnPixelBox square = page.box(red), ell = page.box(green);
    ASSERT_FALSE(square.empty());
    ASSERT_FALSE(ell.empty());
    const int band = std::max(1, square.height() / 10);
    const int top = page.count(red, ZarnPixelBox{square.left, square.top, square.right, square.top + band});
    const int bottom = page.count(red, ZarnPixelBox{square.left, square.bottom - band, square.right, square.bottom});
    EXPECT_LT(top, 0.3 * bottom) << "the square cut to the triangle";
    EXPECT_GT(ell.height(), 1.5 * ell.width()) << "the L turned upright";
    const int quarter = std::max(1, ell.width() / 4);
    const int left = page.count(green, ZarnPixelBox{ell.left, ell.top, ell.left + quarter, ell.bottom});
    const int right = page.count(green, ZarnPixelBox{ell.right - quarter, ell.top, ell.right, ell.bottom});
    EXPECT_GT(right, 2 * left) << "its long bar on the right";
  }
}

// A layout whose page setup hides paper space objects plots its 3D faces
// as seen from above the paper: a red face lying under a larger blue one
// does not show; on a layout without the option it does. ezdxf writes the
// drawing and its page setups' flags.
TEST_F(PlotScript, ALayoutThatHidesPaperSpaceObjectsHidesAFaceUnderAnother) {
  const std::string made = dir + "/faces.py";
  ASSERT_TRUE(zarnWriteFile(made,
                            "import ezdxf\n"
                            "doc = ezdxf.new('R2018')\n"
                            "for name, hide in (('Hiding', True), ('Showing', False)):\n"
                            "    sheet = doc.layouts.new(name)\n"
                            "    sheet.page_setup(size=(297, 210), margins=(0, 0, 0, 0), units='mm')\n"
                            "    sheet.add_3dface([(50, 50, 0), (150, 50, 0), (150, 150, 0), (50, 150, 0)], "
                            "dxfattribs={'color': 5})\n"
                            "    sheet.add_3dface([(80, 80, -10), (120, 80, -10), (120, 120, -10), (80, 120, -10)], "
                            "dxfattribs={'color': 1})\n"
                            "    flags = sheet.dxf_layout.dxf.plot_layout_flags\n"
                            "    sheet.dxf_layout.dxf.plot_layout_flags = flags | 8 if hide else flags & ~8\n"
                            "doc.saveas('faces.dxf')\n"));
  ASSERT_EQ(run("cd '" + dir + "' && " + ztesting::python3() + " faces.py"), "");
  std::string script = "SETVAR FILEDIA 0\nOPEN " + dir + "/faces.dxf\n";
  for (const char* layout : {"Hiding", "Showing"})
    script += std::string("SETVAR CTAB ") + layout + "\nzarnxout\nPNG\n\n" + dir + "/" + layout + ".png\n";
  const std::string out = zarn(script, 0, "en");
  auto red = [](uint32_t c) { return (c >> 16) > 160 && ((c >> 8) & 0xFF) < 100 && (c & 0xFF) < 100; };
  auto blue = [](uint32_t c) { return (c & 0xFF) > 160 && (c >> 16) < 100 && ((c >> 8) & 0xFF) < 100; };
  for (const char* layout : {"Hiding", "Showing"}) {
    SCOPED_TRACE(layout);
    const std::string path = dir + "/" + layout + ".png";
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const ZarnPngPicture page = zarnReadPngWithPillow(path);
    ASSERT_TRUE(page.read) << page.error;
    EXPECT_GT(page.count(blue), 0) << "the face on top";
    const int under = page.count(red);
    if (std::string(layout) == "Hiding")
      EXPECT_EQ(under, 0) << "the face under it is hidden";
    else
      EXPECT_GT(under, 0) << "every face's edges plot";
  }
}

// A colour-dependent plot style table plots as its styles say on each kind
// of device, in one zarn run: red screened to half (255,128,128), green
// mapped to black, blue in grey (its luminance), a magenta line of
// lineweight 0 at the table's 2.11 mm (lines of two points were hairlines
// whatever their style said), a yellow one at its own 0 (a hairline).
TEST_F(PlotScript, APlotStyleTablesScreeningColoursGreyAndLineweightsPlotOnEveryDevice) {
  ASSERT_TRUE(zarnWriteFile(dir + "/made.py",
                            "import ezdxf\n"
                            "doc = ezdxf.new('R2018')\n"
                            "msp = doc.modelspace()\n"
                            "for x, colour in ((0, 1), (55, 3), (110, 5)):\n"
                            "    hatch = msp.add_hatch(color=colour)\n"
                            "    hatch.paths.add_polyline_path([(x, 0), (x + 40, 0), (x + 40, 40), (x, 40)])\n"
                            "msp.add_line((0, 60), (150, 60), dxfattribs={'color': 6, 'lineweight': 0})\n"
                            "msp.add_line((0, 80), (150, 80), dxfattribs={'color': 2, 'lineweight': 0})\n"
                            "doc.saveas('styled.dxf')\n"));
  ASSERT_EQ(run("cd '" + dir + "' && " + ztesting::python3() + " made.py"), "");
  // The table, as the host writes it: style data is reserved, lineweight
  // (0 the object's, else the table's from 1), colour, flags (1 dither, 2
  // grey, 4 the colour given), screening, pens, linetype, fill, end (0
  // butt, 4 the object's), join, adaptive.
  std::string table = "Zarn plot style table 1\nkind=colour-dependent\ndescription=\nlineweights=0,0.05,0.09,0.1,0.13,"
                      "0.15,0.18,0.2,0.25,0.3,0.35,0.4,0.45,0.5,0.53,0.6,0.65,0.7,0.8,0.9,1,1.06,1.2,1.4,1.58,2,2.11\n"
                      "scaleNonIso=0\nscaleFactor=1\ninches=0\nlegacyMapping=1\n";
  for (int colour = 1; colour <= 255; ++colour) {
    std::string data = "0,0,C2FFFFFF,1,100,0,0,31,73,4,5,1";
    if (colour == 1) data = "0,0,C2FFFFFF,1,50,0,0,31,73,4,5,1";
    if (colour == 3) data = "0,0,C2000000,5,100,0,0,31,73,4,5,1";
    if (colour == 5) data = "0,0,C2FFFFFF,3,100,0,0,31,73,4,5,1";
    if (colour == 6) data = "0,27,C2FFFFFF,1,100,0,0,31,73,4,5,1";
    const std::string name = "Color_" + std::to_string(colour);
    table += "[style]\nkey=" + name + "\nname=" + name + "\ndescription=\ndata=" + data + "\n";
  }
  std::filesystem::create_directories(dir + "/appdata/PrintStyles");
  ASSERT_TRUE(zarnWriteFile(dir + "/appdata/PrintStyles/styled.ctb", table));
  struct Plot {
    const char* device;
    const char* kind;
    const char* file;
    bool millimetres;  // the paper asks for its units
    double dotsPerMm;  // of the picture read
  };
  const Plot plots[] = {{"PNG.pc3", "PNG", "styled.png", false, 96 / 25.4},
                        {"PDF.pc3", "PDF", "styled.pdf", true, 100 / 25.4},
                        {"DWFx.pc3", "DWFx", "styled.dwfx", true, 100 / 25.4}};
  std::string script = "SETVAR FILEDIA 0\nOPEN " + dir + "/styled.dxf\n";
  for (const Plot& plot : plots)
    script += std::string("-PLOT\nYes\n\n") + plot.device + "\n\n" + (plot.millimetres ? "\n" : "") +
              "Landscape\nNo\nExtents\nFit\nCenter\nYes\nstyled.ctb\nYes\n\n" + dir + "/" + plot.file + "\nNo\nYes\n";
  const std::string out = zarn(script, 0, "en");
  EXPECT_EQ(out.find("cannot be read"), std::string::npos) << out;
  for (const Plot& plot : plots) {
    SCOPED_TRACE(plot.file);
    const std::string path = dir + "/" + plot.file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const ExportPicture read = readExport(plot.kind, path, 100, 100);
    const ZarnPngPicture& page = read.picture;
    ASSERT_TRUE(page.read) << page.error;
    const auto channel = [](uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    const auto near = [&](uint32_t c, int r, int g, int b) {
      return std::abs(channel(c, 16) - r) <= 12 && std::abs(channel(c, 8) - g) <= 12 && std::abs(channel(c, 0) - b) <= 12;
    };
    const auto screened = [&](uint32_t c) { return near(c, 255, 128, 128); };
    const auto grey = [&](uint32_t c) { return near(c, 29, 29, 29); };  // 0.114 of 255
    const auto black = [&](uint32_t c) { return near(c, 0, 0, 0); };
    const auto magenta = [&](uint32_t c) { return near(c, 255, 0, 255); };
    const auto yellow = [&](uint32_t c) { return channel(c, 16) > 150 && channel(c, 8) > 150 && channel(c, 0) < 150; };
    // The hatches 40 across at 0, 55 and 110, found from the red one.
    const ZarnPixelBox red = page.box(screened), line = page.box(magenta);
    ASSERT_FALSE(red.empty()) << "red, screened to half";
    ASSERT_FALSE(line.empty()) << "magenta";
    EXPECT_GT(page.count(screened, red), red.width() * red.height() * 9 / 10);
    const double perUnit = red.width() / 40.0;
    const auto middleOf = [&](double left) {
      const int x = red.left + static_cast<int>((left + 20) * perUnit), y = (red.top + red.bottom) / 2;
      const int half = static_cast<int>(10 * perUnit);
      return ZarnPixelBox{x - half, y - half, x + half, y + half};
    };
    const ZarnPixelBox green = middleOf(55), blue = middleOf(110);
    EXPECT_EQ(page.count(black, green), green.width() * green.height()) << "green, mapped to black";
    EXPECT_EQ(page.count(grey, blue), blue.width() * blue.height()) << "blue, in grey";
    EXPECT_EQ(page.count([&](uint32_t c) { return channel(c, 8) > channel(c, 16) + 40; }), 0) << "no green left";
    EXPECT_NEAR(line.height(), 2.11 * plot.dotsPerMm, 1.5) << "the style's lineweight";
    // (xpstopng draws DWFx's strokes of nominal width faint.)
    if (std::string(plot.kind) == "DWFx") continue;
    const ZarnPixelBox hairline = page.box(yellow);
    ASSERT_FALSE(hairline.empty()) << "the hairline";
    EXPECT_LE(hairline.height(), 2);
  }
}

// Text of every form plots as the drawing holds it on each kind of device:
// the ink of 10 high letters against the closed-form boxes of the width
// factor, the oblique angle and the mirrors, measured from the upright "H";
// multiline text in styles of such a width factor and slant likewise.
TEST_F(PlotScript, TextPlotsWithItsWidthFactorSlantAndMirrorsOnEveryDevice) {
  struct Export {
    const char* answer;
    const char* proceed;
    const char* file;
  };
  const Export exports[] = {{"PDF", "", "forms.pdf"}, {"Eps", "", "forms.eps"}, {"PNG", "", "forms.png"},
                            {"DWFx", "", "forms.dwfx"}, {"Hpgl", "Yes", "forms.plt"}};
  // zarnxout plots the display: the frame fills it.
  std::string script = openForeign("textforms") + "ZOOM E\n";
  for (const Export& e : exports)
    script += "zarnxout\n" + std::string(e.answer) + "\n" + e.proceed + "\n" + dir + "/" + e.file + "\n";
  const std::string out = zarn(script, 0, "en");
  std::string text = zarnPdfText(dir + "/forms.pdf");
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
             text.end());
  EXPECT_NE(text.find("HHHH"), std::string::npos) << "stretched text stays text: " << text;
  const double slant = std::tan(30.0 * 3.14159265358979323846 / 180.0);
  for (const Export& e : exports) {
    SCOPED_TRACE(e.file);
    const std::string path = dir + "/" + e.file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const ExportPicture read = readExport(e.answer, path, 150, 100);
    if (read.skipped) continue;
    const ZarnPngPicture& picture = read.picture;
    ASSERT_TRUE(picture.read) << picture.error;
    const TextFormsPage page(picture);
    ASSERT_GT(page.perUnit, 1.5) << "the frame fills the page";
    ASSERT_NEAR(page.frame.width() / static_cast<double>(page.frame.height()), 2.0, 0.05) << "upright";
    // Within two pixels and a twentieth.
    const double pixel = 2.0 / page.perUnit;
    auto near = [&](double got, double want, const char* what) {
      EXPECT_NEAR(got, want, pixel + std::fabs(want) / 20.0) << what;
    };
    const TextInkBox h = page.inkIn(5, 55, 50, 95), half = page.inkIn(55, 55, 100, 95);
    const TextInkBox slanted = page.inkIn(105, 55, 150, 95), backwards = page.inkIn(155, 55, 197, 95);
    const TextInkBox upsideDown = page.inkIn(3, 5, 50, 50), upright = page.inkIn(55, 5, 100, 50);
    const TextInkBox run = page.inkIn(105, 5, 197, 50);
    ASSERT_TRUE(h.found && half.found && slanted.found && backwards.found && upsideDown.found && upright.found &&
                run.found);
    ASSERT_GT(h.height(), 5.0) << "a letter 10 high";
    near(half.width(), h.width() / 2.0, "width factor 0.5 halves the glyph");
    near(half.height(), h.height(), "at its height");
    // The slanted H's left stem: its top stands tan 30 of its height right of its foot.
    const TextInkBox foot = page.inkIn(105, slanted.bottom, 150, slanted.bottom + 1);
    const TextInkBox head = page.inkIn(105, slanted.top - 1, 150, slanted.top);
    near(head.left - foot.left, (slanted.height() - 1) * slant, "leans by tan 30 of its height");
    EXPECT_NEAR(foot.left - 110, h.left - 10, 1.5) << "from its insertion point";
    near(run.width(), 3 * 7.0 + 0.7 * h.width(), "four cells of 7 and the last glyph at 0.7");
    // Backwards: from the insertion point to the left, the stem on the right.
    EXPECT_LE(backwards.right, 190 + pixel);
    EXPECT_GE(backwards.left, 180 - pixel);
    const double middle = (backwards.bottom + backwards.top) / 2.0;
    const TextInkBox backwardsTop = page.inkIn(155, middle + pixel, 197, 95);
    EXPECT_GT(backwardsTop.left, (backwards.left + backwards.right) / 2.0) << "the stem alone above the foot";
    const TextInkBox uprightTop = page.inkIn(55, (upright.bottom + upright.top) / 2.0 + pixel, 100, 50);
    EXPECT_LT(uprightTop.right, (upright.left + upright.right) / 2.0) << "an upright L's stem on the left";
    // Upside down: below its baseline, the foot at the top.
    EXPECT_LE(upsideDown.top, 35 + pixel);
    EXPECT_GE(upsideDown.bottom, 25 - pixel);
    EXPECT_GT(upsideDown.height(), 5.0) << "a letter 10 high";
    const TextInkBox upsideDownLow = page.inkIn(3, 5, 50, (upsideDown.bottom + upsideDown.top) / 2.0 - pixel);
    EXPECT_LT(upsideDownLow.right, (upsideDown.left + upsideDown.right) / 2.0) << "the stem alone below the foot";
    // Multiline text 3 high takes its style's width factor and slant: its
    // letters are the upright H at three tenths.
    const TextInkBox mtextRun = page.inkIn(5, 50.3, 100, 54.7), mtextSlanted = page.inkIn(105, 50.3, 150, 54.7);
    ASSERT_TRUE(mtextRun.found && mtextSlanted.found);
    near(mtextRun.width(), 3 * 1.5 + 0.15 * h.width(), "multiline: four cells of 1.5 and the last glyph at 0.5");
    near(mtextRun.height(), 0.3 * h.height(), "multiline: at its height");
    EXPECT_NEAR(mtextRun.left - 10, (h.left - 10) * 0.3, pixel) << "multiline: from its box's left";
    const TextInkBox mtextFoot = page.inkIn(105, mtextSlanted.bottom, 150, mtextSlanted.bottom + 0.4);
    const TextInkBox mtextHead = page.inkIn(105, mtextSlanted.top - 0.4, 150, mtextSlanted.top);
    near(mtextHead.left - mtextFoot.left, (mtextSlanted.height() - 0.4) * slant, "multiline: leans by tan 30");
  }
}

// Text in a TrueType style advances by its face's glyphs on every kind of
// device: the ink of each run against the closed form of the installed
// fonts' advances as Pillow reads them (Chinese full-width, from the face
// that holds it); a shape font's characters keep their cells of the height,
// their glyphs stretched to fill them.
// Multiline text shows its inline codes: columns, a larger height, a stacked
// fraction and the special characters.
TEST_F(PlotScript, TextAdvancesByItsFontsGlyphsOnEveryDevice) {
  const std::pair<const char*, const char*> files[] = {
      {"PDF", "faces.pdf"}, {"Eps", "faces.eps"}, {"PNG", "faces.png"}, {"Hpgl", "faces.plt"}};
  const std::string out = zarn(openForeign("textfaces") + "ZOOM E\nzarnxout\nPDF\n\n" + dir + "/faces.pdf\nzarnxout\nEps\n\n" +
                                   dir + "/faces.eps\nzarnxout\nPNG\n\n" + dir + "/faces.png\nzarnxout\nHpgl\nYes\n" + dir +
                                   "/faces.plt\n",
                               0, "en");
  // Each run's ink along it and its advance, in ems.
  struct Ink {
    double left = 0, right = 0, advance = 0;
  };
  std::vector<Ink> inks;
  std::istringstream measured(run(ztesting::python3() + " '" ZARN_TEXT_INK "' arial illWill WWii "
                                  "\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97 " + std::string(60, 'i')));
  for (Ink ink; measured >> ink.left >> ink.right >> ink.advance;) inks.push_back(ink);
  ASSERT_EQ(inks.size(), 4u) << measured.str();
  const Ink &mixed = inks[0], &wide = inks[1], &chinese = inks[2], &sixty = inks[3];
  EXPECT_NEAR(chinese.advance, 3.0, 0.01) << "three full-width characters";
  // A shape font that is not here draws by the fixed-pitch face, its glyph
  // stretched from that face's advance to the cell.
  std::istringstream monospaced(run(ztesting::python3() + " '" ZARN_TEXT_INK "' monospace W"));
  Ink stretchedW;
  ASSERT_TRUE(monospaced >> stretchedW.left >> stretchedW.right >> stretchedW.advance) << monospaced.str();
  const double cellW = stretchedW.right / stretchedW.advance;

  const std::string pdfText = zarnPdfText(dir + "/faces.pdf");
  EXPECT_NE(pdfText.find("illWill"), std::string::npos) << pdfText;
  EXPECT_NE(pdfText.find("\xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97"), std::string::npos) << "the Chinese as text: " << pdfText;
  std::string packed = pdfText;
  packed.erase(std::remove_if(packed.begin(), packed.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
               packed.end());
  EXPECT_NE(packed.find("90\xC2\xB0\xC2\xB1" "1\xC3\x98" "5"), std::string::npos) << "%%d, %%p and %%c: " << pdfText;
  const std::string fonts = run("cd '" + dir + "' && pdffonts faces.pdf");
  if (zarnInstalledFontHolds(U'\u4e2d')) {
    EXPECT_NE(fonts.find("CID TrueType"), std::string::npos) << "the Chinese face embedded:\n" << fonts;
  }
  double pdfHanHeight = 0;  // the PDF page comes first
  for (const auto& [answer, file] : files) {
    SCOPED_TRACE(file);
    const std::string path = dir + "/" + file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const std::string kind = std::filesystem::path(file).extension().string();
    const ExportPicture read = readExport(answer, path, 150, 150);
    if (read.skipped) continue;
    const ZarnPngPicture& picture = read.picture;
    ASSERT_TRUE(picture.read) << picture.error;
    const TextFormsPage page(picture);
    ASSERT_GT(page.perUnit, 1.5) << "the frame fills the page";
    // The devices that draw with the face itself match its ink within two
    // pixels and a fiftieth; the built-in font's glyphs (pictures, HP-GL)
    // fill other parts of their places, so only the places are checked.
    const bool sameFace = kind == ".pdf" || kind == ".eps";
    const double pixel = 2.0 / page.perUnit;
    auto near = [&](double got, double want, const char* what) {
      EXPECT_NEAR(got, want, sameFace ? pixel + std::fabs(want) / 50.0 : 3.0) << what;
    };
    const TextInkBox first = page.inkIn(3, 65, 100, 85), second = page.inkIn(100, 65, 197, 85);
    const TextInkBox han = page.inkIn(3, 35, 100, 55), cells = page.inkIn(100, 35, 197, 55);
    ASSERT_TRUE(first.found && second.found && cells.found);
    near(first.left, 10 + 10 * mixed.left, "illWill from its insertion point");
    near(first.right, 10 + 10 * mixed.right, "illWill: its letters by their own advances");
    near(second.right, 190 - 10 * (wide.advance - wide.right), "WWii: right aligned by its advances");
    near(second.left, 190 - 10 * (wide.advance - wide.left), "WWii: its start");
    if (sameFace) {
      near(cells.right, 110 + 30 + 10 * cellW, "a shape font: three cells of 10, then the W filling its cell");
    } else {
      EXPECT_GT(cells.right, 142.0) << "a shape font: three cells of 10, then the W";
      EXPECT_LT(cells.right, 150.0 + pixel) << "a shape font: three cells of 10, then the W";
    }
    if (zarnInstalledFontHolds(U'\u4e2d')) {
      ASSERT_TRUE(han.found);
      near(han.right - han.left, 10 * (chinese.right - chinese.left), "Chinese: full-width");
      // As tall as the PDF page draws it: a glyph's size is the text height.
      if (kind == ".pdf") pdfHanHeight = han.height();
      else EXPECT_NEAR(han.height(), pdfHanHeight, pixel + pdfHanHeight / 10.0) << "Chinese as tall as on the PDF page";
    }
    // Sixty narrow letters: rounding each glyph's place to the device's
    // dots must not add up along the run.
    const TextInkBox sixtyInk = page.inkIn(3, 87, 197, 97);
    ASSERT_TRUE(sixtyInk.found);
    near(sixtyInk.left, 10 + 3 * sixty.left, "sixty i: the first");
    near(sixtyInk.right, 10 + 3 * sixty.right, "sixty i: the last");
    // The second column 25 right of the first, nothing below the first.
    const TextInkBox firstColumn = page.inkIn(5, 20, 32, 31), secondColumn = page.inkIn(33, 20, 60, 31);
    ASSERT_TRUE(firstColumn.found && secondColumn.found);
    EXPECT_NEAR(secondColumn.left - firstColumn.left, 25, 1 + pixel) << "columns 20 wide, 5 apart";
    EXPECT_FALSE(page.inkIn(5, 5, 60, 19).found) << "the second column's text is not a line below the first";
    // "H" and "H" twice as high, 4 high: as tall as a letter 8 high, the
    // shape font's 10 high "l" giving the scale.
    const TextInkBox taller = page.inkIn(60, 15, 100, 31), stacked = page.inkIn(105, 15, 135, 31);
    ASSERT_TRUE(taller.found && stacked.found);
    if (sameFace) near(taller.height(), 0.8 * cells.height(), "\\H2x doubles the height");
    EXPECT_GT(stacked.height(), 1.5 * 0.6 * cells.height()) << "1 over 2, 6 high";
  }
}

// One rule for every driver's file: the name as typed, the driver's
// extension only for a name without one.
TEST_F(PlotScript, ZarnxoutKeepsTheNameTypedAndAddsTheExtensionOnlyToANameWithoutOne) {
  const std::string out = zarn(drawing() + "zarnxout\nHpgl\n\n" + dir + "/out.x\nzarnxout\nPDF\n\n" + dir +
                                   "/report\nzarnxout\nJPG\n\n" + dir + "/picture\nzarnxout\nhPGl2\n\n" + dir + "/rtl\n",
                               0, "en");
  for (const char* name : {"out.x", "report.pdf", "picture.jpg", "rtl.plt"}) {
    EXPECT_NE(out.find("Plot written to " + dir + "/" + name + "."), std::string::npos) << out;
    EXPECT_FALSE(zarnReadFile(dir + "/" + name).empty()) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/out.x.plt"));
  if (zarnHp2xxInstalled()) { EXPECT_EQ(zarnHp2xx(dir + "/out.x").ignored, 0); }
  EXPECT_EQ(zarnPdfInfo(dir + "/report.pdf").pages, 1);
}

// A device that cannot write its file says why; nothing is left behind,
// and a file there before stays whole.
TEST_F(PlotScript, ZarnxoutThatCannotWriteSaysWhyAndLeavesNoPartFile) {
  const std::string old = dir + "/old.pdf";
  ASSERT_TRUE(zarnWriteFile(old, "an earlier export"));
  // The file written beside the old one is in the way: its name is a folder's.
  ASSERT_TRUE(std::filesystem::create_directory(old + ".~part"));
  std::string script = drawing() + "zarnxout\n\n\n" + old + "\n";
  for (const char* answer : {"PDF", "PNG", "Eps", "Hpgl"})
    script += "zarnxout\n" + std::string(answer) + "\n\n" + dir + "/missing/out." + answer + "\n";
  const std::string out = zarn(script, 1, "en");
  EXPECT_EQ(out.find("Plot written to"), std::string::npos) << out;
  for (const char* device : {"$:PDF 1.0", "$:pdf 1.0", "$:Zarn Raster PNG.1.0", "$:eps 1.1", "$:HPGL 1.0"}) {
    const size_t at = out.find("Plot to \"" + std::string(device) + "\" failed (");
    ASSERT_NE(at, std::string::npos) << device << "\n" << out;
    EXPECT_EQ(out.find("the plot file could not be written: ", at), out.find("): ", at) + 3) << "why\n" << out;
  }
  const std::string errors = zarnReadFile(dir + "/stderr");
  EXPECT_NE(errors.find("the plot could not be written to " + old), std::string::npos) << errors;
  EXPECT_NE(errors.find("and 4 more"), std::string::npos) << errors;
  EXPECT_EQ(zarnReadFile(old), "an earlier export");
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) { EXPECT_EQ(entry.path().string().find(".~part"), std::string::npos) << entry.path(); }
}

// The line of the drawing, 100 by 50, is fitted across Letter paper; each
// file is opened by a reader that is not ours.
TEST_F(PlotScript, ZarnxoutWritesMetafilesAndPackagesTheReadersOpen) {
  const std::string wmf = dir + "/export.wmf", emf = dir + "/export.emf", dwf = dir + "/export.dwf",
                    dwfx = dir + "/export.dwfx";
  const std::string out = zarn(drawing() + "zarnxout\nWMF\n\n" + wmf + "\nzarnxout\nEMF\nYes\n" + emf +
                               "\nzarnxout\nDWF\n\n" + dwf + "\nzarnxout\nDWFx\n\n" + dwfx + "\n",
                               0, "en");
  for (const std::string& file : {wmf, emf, dwf, dwfx}) {
    EXPECT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
    zarnKeepPlot(file);
  }

  const ZarnEmfFile metafile = zarnReadEmf(zarnReadFile(emf));
  ASSERT_TRUE(metafile.read) << metafile.error;
  EXPECT_EQ(metafile.device[0], 2550) << "Letter at 300 dots an inch";
  EXPECT_EQ(metafile.device[1], 3300);
  ASSERT_FALSE(metafile.ink.empty);
  EXPECT_NEAR(metafile.ink.right - metafile.ink.left, 2 * (metafile.ink.bottom - metafile.ink.top), 4);

  const ZarnPngPicture windowsMetafile = zarnRenderWmf(wmf);
  ASSERT_TRUE(windowsMetafile.read) << windowsMetafile.error;
  EXPECT_GT(windowsMetafile.count(zarnIsInk), 100) << "the line";
  // The drawing, 100 by 50, keeps its shape on the paper (libwmf stretched
  // the ink's box over the whole page).
  EXPECT_NEAR(windowsMetafile.width / static_cast<double>(windowsMetafile.height), 8.5 / 11, 0.01) << "Letter";
  const ZarnPixelBox wmfInk = windowsMetafile.box(zarnIsInk);
  EXPECT_NEAR(wmfInk.width(), 2 * wmfInk.height(), 4) << "the drawing's shape";
  EXPECT_NEAR(wmfInk.width(), windowsMetafile.width, 4) << "fitted across the paper";

  const std::string package = zarnReadFile(dwf);
  EXPECT_EQ(package.substr(0, 12), "(DWF V06.00)");
  const ZarnZipArchive zip = zarnReadZip(package);
  ASSERT_TRUE(zip.read) << zip.error;
  EXPECT_EQ(zarnZipNamesByPython(dwf), zip.names);
  int streams = 0;
  for (const auto& entry : zip.entries) {
    if (entry.first.size() < 4 || entry.first.substr(entry.first.size() - 4) != ".w2d") continue;
    ++streams;
    const ZarnW2dStream stream = zarnReadW2d(entry.second);
    ASSERT_TRUE(stream.read) << stream.error;
    ASSERT_FALSE(stream.ink.empty);
    EXPECT_NEAR(stream.ink.right - stream.ink.left, 5100, 2) << "across the paper at 600 dots an inch";
    EXPECT_NEAR(stream.ink.right - stream.ink.left, 2 * (stream.ink.bottom - stream.ink.top), 4);
  }
  EXPECT_EQ(streams, 1);
  EXPECT_NE(zip.entries.at("manifest.xml").find("<dwf:Section "), std::string::npos);

  const std::vector<ZarnPngPicture> pages = zarnRenderXpsPages(dwfx, 48);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_TRUE(pages[0].read) << pages[0].error;
  EXPECT_EQ(pages[0].width, 408) << "8.5 inches at 48 pixels an inch";
  EXPECT_EQ(pages[0].height, 528);
  const ZarnPixelBox ink = pages[0].box(zarnIsInk);
  EXPECT_NEAR(ink.width(), 408, 2);
  EXPECT_NEAR(ink.width(), 2 * ink.height(), 4);
}

TEST_F(PlotScript, ZarnxoutToAFolderThatDoesNotExistSaysWhyAndLeavesNoPartFile) {
  const std::string dwf = dir + "/missing/export.dwf";
  const std::string out = zarn(drawing() + "zarnxout\nDWF\n\n" + dwf + "\n", 1, "en");
  EXPECT_NE(out.find("the folder does not exist"), std::string::npos) << out;
  EXPECT_EQ(out.find("Plot written to"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find("~part"), std::string::npos) << entry.path();
}

// HPGL.pc3's ISO A4: 200 x 263 mm printable, 40 plotter units a millimetre.
constexpr double kA4PrintableWidth = 8000, kA4PrintableHeight = 10520;

// A drawing ezdxf saved holds an A3 page setup in its model layout: the
// fit and the centring follow the A4 paper chosen, in either orientation,
// as they do for a drawing made in zarn.
struct PaperCase {
  const char* name;
  const char* orientation;  // "" keeps the layout's (landscape)
  const char* scale;
  double width, height;     // of the plotted lines, plotter units
};

// The drawing spans 100 x 50 (a line and a circle above it). The case that
// keeps the layout's orientation comes first, before any other answers.
const PaperCase kPaperCases[] = {PaperCase{"FitLandscape", "", "Fit", 5260, 10520},
                                 PaperCase{"FitPortrait", "Portrait", "Fit", 8000, 4000},
                                 PaperCase{"OneToOnePortrait", "Portrait", "1:1", 4000, 2000},
                                 PaperCase{"OneToOneLandscape", "Landscape", "1:1", 2000, 4000}};

class PlotForeignPaper : public PlotScript, public ::testing::WithParamInterface<PaperCase> {
 protected:
  // One zarn opens the drawing and plots it as every case says, each to a
  // file of its own (a plot that saves nothing to the layout leaves the
  // next one the layout's own setup); what it printed.
  const std::string& plotEveryCase() {
    static std::string printed;
    if (plotFolder().empty()) {
      plotFolder() = dir;
      std::string script = openForeign("lines");
      for (const PaperCase& c : kPaperCases) script += a4Hpgl(c.orientation, "Extents", c.scale, plotFile(c));
      printed = zarn(script);
    }
    return printed;
  }
  static std::string& plotFolder() {
    static std::string folder;
    return folder;
  }
  static std::string plotFile(const PaperCase& c) { return plotFolder() + "/lines-" + c.name + ".plt"; }
};

TEST_P(PlotForeignPaper, FitsAndCentresOnThePaperChosen) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const PaperCase& c = GetParam();
  const std::string& out = plotEveryCase();
  const std::string file = plotFile(c);
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  const ZarnHp2xxRun read = zarnHp2xx(file);
  ASSERT_TRUE(read.rangeFound) << read.log;
  EXPECT_NEAR(read.xmax - read.xmin, c.width, 2) << read.log;
  EXPECT_NEAR(read.ymax - read.ymin, c.height, 2) << read.log;
  EXPECT_GE(read.xmin, 0);
  EXPECT_GE(read.ymin, 0);
  EXPECT_LE(read.xmax, kA4PrintableWidth);
  EXPECT_LE(read.ymax, kA4PrintableHeight);
  EXPECT_NEAR((read.xmin + read.xmax) / 2, kA4PrintableWidth / 2, 1) << read.log;
  EXPECT_NEAR((read.ymin + read.ymax) / 2, kA4PrintableHeight / 2, 1) << read.log;
}

INSTANTIATE_TEST_SUITE_P(A4, PlotForeignPaper, ::testing::ValuesIn(kPaperCases),
                         [](const ::testing::TestParamInfo<PaperCase>& info) { return std::string(info.param.name); });

// An older drawing's page setup with its plot origin unset (-1e20 on each
// axis) plots from the corner of the printable area, shown as 0,0; an
// offset that puts the whole area off the paper is said to plot nothing.
struct OriginCase {
  const char* name;
  const char* offset;   // answered at the offset question
  bool inked;
};

// The case whose offset is the drawing's own comes first, before any other answers.
const OriginCase kOriginCases[] = {OriginCase{"Unset", "", true}, OriginCase{"FarOffThePaper", "100000,0", false}};

class PlotOrigin : public PlotScript, public ::testing::WithParamInterface<OriginCase> {
 protected:
  // One zarn opens the drawing and plots it with every case's offset, each
  // to a file of its own, saving nothing to the layout; what it printed for
  // each, from its -PLOT to the next.
  std::string plotEveryCase(const OriginCase& wanted) {
    static std::string printed;
    if (originFolder().empty()) {
      originFolder() = dir;
      std::string script = openForeign("unsetorigin");
      for (const OriginCase& c : kOriginCases)
        script += "-PLOT\nYes\n\nHPGL.pc3\nISO A4\n\nPortrait\nNo\nExtents\nFit\n" + std::string(c.offset) +
                  "\nNo\n.\nNo\n\n" + originFile(c) + "\nNo\n\n";
      printed = zarn(script, 0, "en");
    }
    size_t from = 0;
    for (const OriginCase& c : kOriginCases) {
      from = printed.find("Command: -PLOT", from);
      if (from == std::string::npos || std::string(c.name) == wanted.name) break;
      ++from;
    }
    if (from == std::string::npos) return printed;
    return printed.substr(from, printed.find("Command: -PLOT", from + 1) - from);
  }
  static std::string& originFolder() {
    static std::string folder;
    return folder;
  }
  static std::string originFile(const OriginCase& c) { return originFolder() + "/origin-" + c.name + ".plt"; }
};

TEST_P(PlotOrigin, AnUnsetOriginIsTheCornerAndAPlotOffThePaperSaysSo) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const OriginCase& c = GetParam();
  const std::string out = plotEveryCase(c);
  const std::string file = originFile(c);
  EXPECT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
  EXPECT_NE(out.find("Enter plot offset (x,y) or [Center] <0,0>: "), std::string::npos) << out;
  EXPECT_EQ(out.find("Nothing plotted on this page: the plot area lies off the paper.") == std::string::npos, c.inked)
      << out;
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  if (!c.inked) return;
  zarnKeepPlot(file);
  const ZarnHp2xxRun read = zarnHp2xx(file);
  ASSERT_TRUE(read.rangeFound) << read.log;
  EXPECT_NEAR(read.xmin, 0, 2) << read.log;
  EXPECT_NEAR(read.ymin, 0, 2) << read.log;
  EXPECT_NEAR(read.xmax - read.xmin, kA4PrintableWidth, 2) << read.log;
}

INSTANTIATE_TEST_SUITE_P(Setup, PlotOrigin, ::testing::ValuesIn(kOriginCases),
                         [](const ::testing::TestParamInfo<OriginCase>& info) { return std::string(info.param.name); });

// A plot at a scale of a million to one: the diagonal of the drawing runs
// through the page's centre and far past its edges on both sides; both
// plotter drivers cut it to the page and the plot is written.
TEST_F(PlotScript, AMillionToOneCutsTheLineThroughTheCentreToThePage) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  // Both devices plot in one run.
  const std::vector<std::string> devices{"HPGL.pc3", "HPGL2.pc3"};
  std::string script = drawing();
  for (const std::string& device : devices) {
    std::string plot = a4Hpgl("Portrait", "Extents", "1000000:1", dir + "/far-" + device.substr(0, device.size() - 4) + ".plt");
    plot.replace(plot.find("HPGL.pc3"), 8, device);
    script += plot;
  }
  const std::string out = zarn(script, 0, "en");
  for (const std::string& device : devices) {
    SCOPED_TRACE(device);
    const std::string file = dir + "/far-" + device.substr(0, device.size() - 4) + ".plt";
    ASSERT_NE(out.find("Plot written to " + file), std::string::npos) << out;
    zarnKeepPlot(file);
    const ZarnHp2xxRun read = zarnHp2xx(file);
    ASSERT_TRUE(read.rangeFound) << read.log;
    if (device != "HPGL.pc3") continue;
    // The line's slope is the drawing's, 50 over 100, across the whole printable width.
    EXPECT_EQ(read.ignored, 0) << read.log;
    EXPECT_NEAR(read.xmax - read.xmin, kA4PrintableWidth, 2) << read.log;
    EXPECT_NEAR(read.ymax - read.ymin, kA4PrintableWidth / 2, 2) << read.log;
  }
}

// A plotter configuration whose device settings block is well formed but
// sets no field (dmFields 0, every other field 0): the driver's own
// settings apply on the configuration's paper, and the drawing plots.
TEST_F(PlotScript, AConfigurationWhoseDeviceSettingsSetNoFieldPlotsOnItsPaper) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  zarn("");
  std::string bytes = zarnReadFile(dir + "/appdata/plot/HPGL.pc3");
  const std::string version("P\0C\0\x33\0V\0e\0r\0s\0i\0o\0n\0 \0\x31\0.\0\x31\0", 28);
  const size_t sizeAt = bytes.find(version) + version.size();
  // The shipped file's block (the driver's settings) gives way to one that sets nothing.
  ASSERT_GE(bytes.size(), sizeAt + 4);
  const size_t shippedSize = static_cast<uint8_t>(bytes[sizeAt]) | static_cast<uint8_t>(bytes[sizeAt + 1]) << 8 |
                             static_cast<uint8_t>(bytes[sizeAt + 2]) << 16 |
                             static_cast<size_t>(static_cast<uint8_t>(bytes[sizeAt + 3])) << 24;
  ASSERT_GE(bytes.size(), sizeAt + 4 + shippedSize);
  std::string block(224, '\0');
  block[68] = '\xDC';  // dmSize 220, dmDriverExtra 4
  block[70] = 4;
  bytes.replace(sizeAt, 4 + shippedSize, std::string("\xE0\0\0\0", 4) + block);
  ASSERT_TRUE(zarnWriteFile(dir + "/appdata/plot/Zero.pc3", bytes));
  const std::string file = dir + "/zero.plt";
  std::string plot = a4Hpgl("Portrait", "Extents", "Fit", file);
  plot.replace(plot.find("HPGL.pc3"), 8, "Zero.pc3");
  const std::string out = zarn(drawing() + plot, 0, "en");
  ASSERT_NE(out.find("Plot written to"), std::string::npos) << out;
  const ZarnHp2xxRun read = zarnHp2xx(file);
  EXPECT_EQ(read.ignored, 0) << read.log;
  ASSERT_TRUE(read.rangeFound) << read.log << zarnReadFile(file).substr(0, 200);
  EXPECT_GT(read.xmax - read.xmin, 0.0) << read.log;
}

// A centred page setup saved on an empty drawing: no origin comes of the
// empty extents, and the plot says that its area is empty. Once there is
// something to plot, the saved setup plots it on the page.
TEST_F(PlotScript, ACentredSetupOfAnEmptyDrawingSaysItsAreaIsEmpty) {
  const std::string empty = dir + "/empty.png", drawn = dir + "/drawn.png", saved = dir + "/saved.dxf";
  const std::string out =
      zarn("SETVAR FILEDIA 0\n-PLOT\nYes\n\nPNG.pc3\n\n\n\nExtents\n1=1\nCenter\nNo\n.\nNo\n\n" + empty +
               "\nYes\n\nSAVEAS " + saved + "\nLINE 0,0 100,50\n\n" + shortSequence(drawn),
           0, "en");
  EXPECT_NE(out.find("Nothing plotted on this page: the plot area is empty."), std::string::npos) << out;
  const std::string origin = run(ztesting::python3() + " -c \"import ezdxf, sys; d = ezdxf.readfile(sys.argv[1]).layouts"
                                 ".get('Model').dxf_layout.dxf; print(d.plot_origin_x_offset, d.plot_origin_y_offset)\" '" +
                                 saved + "'");
  EXPECT_EQ(origin, "0.0 0.0\n");
  const ZarnPngPicture picture = zarnReadPngWithPillow(drawn);
  ASSERT_TRUE(picture.read) << picture.error << out;
  EXPECT_FALSE(picture.box(zarnIsInk).empty()) << out;
}

// Text at a million to one runs billions of plotter units long, past the
// ends of the int range: a plotter and a raster device plot it and write
// their files.
TEST_F(PlotScript, AMillionToOnePlotsALineOfText) {
  // Both plots in one run: neither saves the layout's settings.
  std::string script = openForeign("text");
  std::vector<std::string> files;
  for (const std::string device : {"HPGL.pc3", "PNG.pc3"}) {
    const std::string file =
        dir + "/text-" + device.substr(0, device.size() - 4) + (device == "PNG.pc3" ? ".png" : ".plt");
    std::string plot = a4Hpgl("Landscape", "Extents", "1000000:1", file);
    plot.replace(plot.find("HPGL.pc3"), 8, device);
    // Pixel papers ask neither the paper size nor its units.
    if (device == "PNG.pc3")
      plot = "-PLOT\nYes\n\nPNG.pc3\n\n\n\nExtents\n1000000:1\nCenter\nNo\n.\nNo\n\n" + file + "\nNo\n\n";
    script += plot;
    files.push_back(file);
  }
  const std::string out = zarn(script, 0, "en");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    EXPECT_NE(out.find("Plot written to " + file), std::string::npos) << out;
    EXPECT_FALSE(zarnReadFile(file).empty()) << run("ls -l '" + dir + "'");
  }
}

// HPGL2.pc3 on ISO A3: penraster sets up its page (the "PS" plot size, in
// 1/40 mm) on the paper chosen, 420 x 297 mm less twice its margins of 17
// and 5 mm, not on the A4 its settings held before.
TEST_F(PlotScript, PenrasterSetsUpThePageOnThePaperChosen) {
  const std::string file = dir + "/a3.plt";
  std::string plot = a4Hpgl("Portrait", "Extents", "Fit", file);
  plot.replace(plot.find("HPGL.pc3\nISO A4"), 15, "HPGL2.pc3\nISO A3");
  const std::string out = zarn(drawing() + plot, 0, "en");
  ASSERT_NE(out.find("Plot written to"), std::string::npos) << out;
  const std::string stream = zarnReadFile(file);
  EXPECT_NE(stream.find("\033%0BBP5,1PS15440,11480EC"), std::string::npos) << stream.substr(0, 80);
}

// A landscape plot upside down on a device that turns its sheet rather
// than the plot (PDF) is the upright landscape plot turned half round: the
// axes' corner 20 mm from the right and 30 mm from the top, the circle
// below and left of it. (A 100 x 50 window of two axes and a circle of
// radius 5 at 90,40, at 1:1 and offset 20,30 on A4, 5 pixels a millimetre.)
TEST_F(PlotScript, ALandscapePlotUpsideDownIsTurnedHalfRoundOnATurnedSheet) {
  struct Case {
    const char* upsideDown;
    ZarnPixelBox ink;
    ZarnPixelBox circle;
  };
  const Case cases[] = {{"No", {100, 650, 600, 900}, {525, 675, 575, 725}},
                        {"Yes", {885, 150, 1385, 400}, {910, 325, 960, 375}}};
  std::string script = "LINE 0,0 100,0\n\nLINE 0,0 0,50\n\nCIRCLE 90,40 5\n";
  for (const Case& c : cases)
    script += std::string("-PLOT\nYes\n\nPDF.pc3\nA4\nMillimeters\nLandscape\n") + c.upsideDown +
              "\nWindow\n0,0\n100,50\n1:1\n20,30\nNo\n.\nNo\n\n" + dir + "/turned" + c.upsideDown + ".pdf\nNo\n\n";
  const std::string out = zarn(script, 0, "en");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upsideDown);
    const std::string file = dir + "/turned" + c.upsideDown + ".pdf";
    ASSERT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
    zarnKeepPlot(file);
    const ZarnPngPicture page = zarnRenderPdfPage(file, 1, 127);
    ASSERT_TRUE(page.read) << page.error;
    EXPECT_NEAR(page.width, 1485, 1) << "landscape A4";
    EXPECT_NEAR(page.height, 1050, 1);
    // Hairlines on the window's edge are drawn half outside it, in light grey.
    const auto inked = [](uint32_t rgb) { return std::min({rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF}) < 250; };
    const ZarnPixelBox ink = page.box(inked);
    EXPECT_NEAR(ink.left, c.ink.left, 2);
    EXPECT_NEAR(ink.top, c.ink.top, 2);
    EXPECT_NEAR(ink.right, c.ink.right, 2);
    EXPECT_NEAR(ink.bottom, c.ink.bottom, 2);
    EXPECT_GT(page.count(inked, c.circle), 20) << "the circle";
  }
}

// A user's paper file gives ISO A4 four different margins (left 12, right
// 4, top 20, bottom 8 mm): the plot reaches the page through the margins
// the device reports, so a 1:1 plot centres in what is left, 194 x 269 mm.
TEST_F(PlotScript, APaperWithFourDifferentMarginsCentresInItsPrintableArea) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  ASSERT_TRUE(zarnWriteFile(dir + "/appdata/HPGLpaper.ini",
                            "[Paper1]\r\nId=9\r\nName=ISO A4\r\nWidth=2100\r\nLength=2970\r\n"
                            "Top=200\r\nBottom=80\r\nLeft=120\r\nRight=40\r\n"));
  const std::string file = dir + "/uneven.plt";
  const std::string out = zarn(drawing() + a4Hpgl("Portrait", "Extents", "1:1", file));
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  const ZarnHp2xxRun read = zarnHp2xx(file);
  EXPECT_EQ(read.ignored, 0) << read.log;
  ASSERT_TRUE(read.rangeFound) << read.log;
  EXPECT_NEAR(read.xmax - read.xmin, 4000, 2) << read.log;
  EXPECT_NEAR(read.ymax - read.ymin, 2000, 2) << read.log;
  EXPECT_NEAR((read.xmin + read.xmax) / 2, 194 * 40 / 2, 1) << read.log;
  EXPECT_NEAR((read.ymin + read.ymax) / 2, 269 * 40 / 2, 1) << read.log;
}

// A solid hatch above everything else counts in the extents, and plots
// filled inside the Extents plot.
TEST_F(PlotScript, ASolidHatchIsInTheExtentsAndPlotsFilled) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const std::string file = dir + "/hatch.plt";
  const std::string out = zarn(openForeign("hatch") + "GETVAR EXTMAX\n" +
                               a4Hpgl("Portrait", "Extents", "Fit", file));
  EXPECT_NE(out.find("EXTMAX = 100,75,0"), std::string::npos) << out;
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  const ZarnHp2xxRun read = zarnHp2xx(file);
  ASSERT_TRUE(read.rangeFound) << read.log;
  // 100 x 75 fitted to 200 mm wide: 8000 x 6000 plotter units.
  EXPECT_NEAR(read.ymax - read.ymin, 6000, 2) << read.log;
  const ZarnHp2xxRun rendered = zarnHp2xx(file, "png");
  EXPECT_EQ(rendered.ignored, 0) << rendered.log;
  const ZarnPngPicture picture = zarnReadPngWithPillow(rendered.output);
  ASSERT_TRUE(picture.read) << picture.error;
  const auto red = [](uint32_t rgb) { return rgb == 0xFF0000; };
  const ZarnPixelBox band = picture.box(red);
  ASSERT_FALSE(band.empty()) << "the hatch is plotted";
  // 60 x 10 drawing units: the band is six times as wide as high, and full.
  EXPECT_NEAR(static_cast<double>(band.width()) / band.height(), 6.0, 0.5);
  EXPECT_GE(picture.count(red, band), band.width() * band.height() * 9 / 10);
}

// A hatch whose pattern is too dense to draw line by line plots filled, as
// its lines would merge, and the plot says so once: ANSI31 at 1e-6 over a
// square of 100 (millions of lines, red) and at 0.01 (lines 0.03 apart,
// closer than a pixel of VGA, green); at scale 1 (blue) its lines show.
// Two plots of one run (PNG, and PDF, whose finer dots still merge the
// green lines) say it once each; in Chinese too.
TEST_F(PlotScript, AHatchTooDenseForItsLinesPlotsFilledAndSaysSo) {
  const std::string png = dir + "/dense.png", pdf = dir + "/dense.pdf";
  const std::string said = "A hatch pattern too dense to plot line by line was plotted filled.";
  const std::string out = zarn(openForeign("densehatch") + "-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\nLandscape\nNo\n"
                               "Extents\nFit\nCenter\nNo\n.\nNo\n\n" + png + "\nNo\n\n" +
                               detailed("PDF.pc3", true, pdf, false),
                               0, "en");
  size_t told = 0;
  for (size_t at = out.find(said); at != std::string::npos; at = out.find(said, at + 1)) ++told;
  EXPECT_EQ(told, 2u) << out;
  zarnKeepPlot(png);
  zarnKeepPlot(pdf);
  const auto expectSquares = [&](const ZarnPngPicture& picture) {
    ASSERT_TRUE(picture.read) << picture.error << out;
    for (const uint32_t colour : {0xFF0000u, 0x00FF00u}) {
      const ZarnPixelBox square = picture.box(zarnColourIs(colour));
      ASSERT_FALSE(square.empty()) << std::hex << colour << "\n" << out;
      EXPECT_NEAR(static_cast<double>(square.width()) / square.height(), 1.0, 0.05) << std::hex << colour;
      EXPECT_GE(picture.count(zarnColourIs(colour), square), square.width() * square.height() * 95 / 100)
          << std::hex << colour << ": filled";
    }
    const ZarnPixelBox lines = picture.box([](uint32_t rgb) { return (rgb & 0xFF) > 0x80 && (rgb >> 16) < 0x80; });
    ASSERT_FALSE(lines.empty()) << out;
    EXPECT_LE(picture.count(zarnColourIs(0xFFFFFF), lines), lines.width() * lines.height() * 95 / 100) << "hatched";
    EXPECT_GE(picture.count(zarnColourIs(0xFFFFFF), lines), lines.width() * lines.height() / 2) << "its lines apart";
  };
  {
    SCOPED_TRACE("PNG");
    expectSquares(zarnReadPngWithPillow(png));
  }
  {
    SCOPED_TRACE("PDF");
    expectSquares(zarnRenderPdfPage(pdf, 1, 100));
  }
  const std::string chinese = zarn(openForeign("densehatch") + "zarnxout\nPDF\n\n" + pdf + "\n", 0, "zh-CN");
  EXPECT_NE(chinese.find("\xE5\x9B\xBE\xE6\xA1\x88\xE5\xA1\xAB\xE5\x85\x85\xE7\x9A\x84\xE5\x9B\xBE\xE6\xA1\x88\xE8\xBF\x87\xE5\xAF\x86"),
            std::string::npos)
      << chinese;
  EXPECT_EQ(chinese.find(said), std::string::npos) << chinese;
}

// Whether the middle of the picture's dark ink (a tenth of its box each
// way) is blank and closed in by ink: a walk over pixels that are not dark
// never reaches the edge of the ink's box. The box a font draws for a
// character it lacks has ink there (its cross).
bool blankMiddleClosedIn(const ZarnPngPicture& picture) {
  const ZarnPixelBox ink = picture.box(zarnIsDark);
  if (ink.empty()) return false;
  const int x = (ink.left + ink.right) / 2, y = (ink.top + ink.bottom) / 2;
  for (int my = y - ink.height() / 20; my <= y + ink.height() / 20; ++my)
    for (int mx = x - ink.width() / 20; mx <= x + ink.width() / 20; ++mx)
      if (zarnIsDark(picture.at(mx, my))) return false;
  std::vector<char> seen(static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height), 0);
  std::vector<std::pair<int, int>> open{{x, y}};
  while (!open.empty()) {
    const auto [px, py] = open.back();
    open.pop_back();
    if (px <= ink.left || py <= ink.top || px >= ink.right - 1 || py >= ink.bottom - 1) return false;
    for (const auto& [qx, qy] : {std::pair{px + 1, py}, std::pair{px - 1, py}, std::pair{px, py + 1}, std::pair{px, py - 1}}) {
      char& visited = seen[static_cast<size_t>(qy) * static_cast<size_t>(picture.width) + static_cast<size_t>(qx)];
      if (visited || zarnIsDark(picture.at(qx, qy))) continue;
      visited = 1;
      open.push_back({qx, qy});
    }
  }
  return true;
}

// A drawing's Chinese text on every device that takes text as outlines:
// each reader shows the character's own shape, not the box of a character
// the font lacks. 回 keeps the blank square in its middle; 一 is one
// stroke across, its ink a band.
TEST_F(PlotScript, ChineseTextPlotsAsItsGlyphsOnEveryOutlineDevice) {
  if (!zarnInstalledFontHolds(U'\u56de') || !zarnInstalledFontHolds(U'\u4e00'))
    GTEST_SKIP() << "no installed font holds Chinese characters";
  struct Export {
    const char* answer;
    const char* proceed;
    const char* file;
  };
  const Export pictures[] = {{"PNG", "", "return.png"}, {"BMP", "", "return.bmp"},   {"JPG", "", "return.jpg"},
                             {"WMF", "", "return.wmf"}, {"DWFx", "", "return.dwfx"}, {"Hpgl", "Yes", "return.plt"}};
  // One run exports both drawings, the second opened after the first's exports.
  const std::string emf = dir + "/one.emf", dwf = dir + "/one.dwf";
  std::string script = openForeign("chinesereturn");
  for (const Export& e : pictures)
    script += "zarnxout\n" + std::string(e.answer) + "\n" + e.proceed + "\n" + dir + "/" + e.file + "\n";
  script += openForeign("chineseone") + "zarnxout\nEMF\nYes\n" + emf + "\nzarnxout\nDWF\n\n" + dwf + "\n";
  const std::string out = zarn(script, 0, "en");
  for (const Export& e : pictures) {
    SCOPED_TRACE(e.file);
    const std::string path = dir + "/" + e.file;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const ExportPicture read = readExport(e.answer, path, 150, 48);
    if (read.skipped) continue;
    const ZarnPngPicture& picture = read.picture;
    ASSERT_TRUE(picture.read) << picture.error;
    EXPECT_TRUE(blankMiddleClosedIn(picture)) << "the hole in the middle of the character";
  }

  for (const std::string& file : {emf, dwf}) {
    ASSERT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
    zarnKeepPlot(file);
  }
  const ZarnEmfFile metafile = zarnReadEmf(zarnReadFile(emf));
  ASSERT_TRUE(metafile.read) << metafile.error;
  ASSERT_FALSE(metafile.ink.empty);
  EXPECT_LT(4 * (metafile.ink.bottom - metafile.ink.top), metafile.ink.right - metafile.ink.left) << "a band";
  const ZarnZipArchive zip = zarnReadZip(zarnReadFile(dwf));
  ASSERT_TRUE(zip.read) << zip.error;
  int streams = 0;
  for (const auto& entry : zip.entries) {
    if (entry.first.size() < 4 || entry.first.substr(entry.first.size() - 4) != ".w2d") continue;
    ++streams;
    const ZarnW2dStream stream = zarnReadW2d(entry.second);
    ASSERT_TRUE(stream.read) << stream.error;
    ASSERT_FALSE(stream.ink.empty);
    EXPECT_LT(4 * (stream.ink.bottom - stream.ink.top), stream.ink.right - stream.ink.left) << "a band";
  }
  EXPECT_EQ(streams, 1);
}

// A Chinese character 46 mm high at 1:1 on an A0 pen plotter: its outline
// is one polygon the plotter can hold, not the staircase of its pixels, and
// hp2xx fills it as the character, not as a solid block over its counters.
TEST_F(PlotScript, ALargeChineseCharacterPlotsOnAPenPlotterAsItsShape) {
  if (!zarnInstalledFontHolds(U'\u6587')) GTEST_SKIP() << "no installed font holds Chinese characters";
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  const std::string file = dir + "/wen.plt";
  const std::string out = zarn(openForeign("chineselarge") +
                               "-PLOT\nYes\n\nHPGL.pc3\nISO A0\n\nLandscape\nNo\nExtents\n1:1\nCenter\nNo\n.\nNo\n\n" +
                               file + "\nNo\n\n",
                               0, "en");
  ASSERT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
  zarnKeepPlot(file);
  const std::string hpgl = zarnReadFile(file);
  // The character is the first filled polygon; the Latin letters' follow.
  const size_t start = hpgl.find("PM0;"), end = hpgl.find("PM2;", start);
  ASSERT_NE(end, std::string::npos) << "no filled polygon";
  const std::string polygon = hpgl.substr(start, end - start);
  const auto points = std::count(polygon.begin(), polygon.end(), ',') / 2;
  EXPECT_LT(points, 4000) << "a pixel staircase of the character runs to some 10,000 points";

  const ZarnHp2xxRun rendered = zarnHp2xx(file, "png", "-d 150");
  EXPECT_EQ(rendered.ignored, 0) << rendered.log;
  EXPECT_EQ(rendered.log.find("out of range"), std::string::npos) << rendered.log;
  ASSERT_TRUE(rendered.rangeFound) << rendered.log;
  // Within ISO A0 (1189 x 841 mm, 40 plotter units a millimetre).
  EXPECT_GE(std::min(rendered.xmin, rendered.ymin), 0);
  EXPECT_LE(std::max(rendered.xmax, rendered.ymax), 1189 * 40);
  EXPECT_LE(std::min(rendered.xmax, rendered.ymax), 841 * 40);

  const ZarnPngPicture picture = zarnReadPngWithPillow(rendered.output);
  ASSERT_TRUE(picture.read) << picture.error;
  // The character's rows: from the first inked row to the first gap of
  // blank rows that parts it from the letters.
  int top = -1, bottom = picture.height;
  for (int y = 0, blank = 0; y < picture.height; ++y) {
    const bool inked = picture.count(zarnIsDark, ZarnPixelBox{0, y, picture.width, y + 1}) > 0;
    if (inked && top < 0) top = y;
    blank = inked ? 0 : blank + 1;
    if (top >= 0 && blank == 10) {
      bottom = y - 9;
      break;
    }
  }
  ASSERT_GE(top, 0) << "nothing plotted";
  ZarnPixelBox glyph{0, top, picture.width, bottom};
  int left = picture.width, right = 0;
  for (int y = glyph.top; y < glyph.bottom; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (zarnIsDark(picture.at(x, y))) left = std::min(left, x), right = std::max(right, x + 1);
  glyph.left = left;
  glyph.right = right;
  ASSERT_FALSE(glyph.empty());
  const double inked = static_cast<double>(picture.count(zarnIsDark, glyph)) / (glyph.width() * glyph.height());
  // The character's strokes cover about a third of its box; a block all of it.
  EXPECT_GT(inked, 0.15);
  EXPECT_LT(inked, 0.6) << "the character's counters filled in";
}

// PNG.pc3's VGA page, the detailed sequence of a model-space plot.
std::string vgaPng(const std::string& area, const std::string& file) {
  return "-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\n\nNo\n" + area + "\nFit\n\nNo\n.\nNo\n\n" + file +
         "\nNo\n\n";
}

// A window fitted to the page: its four edges are lines of the drawing,
// and each plots, on the first and last rows and columns it spans.
TEST_F(PlotScript, BothEdgesOfAFittedWindowPlotOnPng) {
  const std::string file = dir + "/window.png";
  const std::string out = zarn("LINE 0,0 60,0\n\nLINE 0,60 60,60\n\nLINE 0,0 0,60\n\nLINE 60,0 60,60\n\n" +
                               vgaPng("Window\n0,0\n60,60", file));
  zarnKeepPlot(file);
  const ZarnPngPicture picture = zarnReadPngWithPillow(file);
  ASSERT_TRUE(picture.read) << picture.error << out;
  const auto inked = [](uint32_t rgb) { return rgb != 0xFFFFFF; };
  EXPECT_EQ(picture.box(inked), (ZarnPixelBox{0, 0, 480, 480}));
  // The bottom edge (y = 0) and the top edge (y = 60) run the window's width.
  EXPECT_GE(picture.count(inked, ZarnPixelBox{0, 479, 480, 480}), 479);
  EXPECT_GE(picture.count(inked, ZarnPixelBox{0, 0, 480, 1}), 479);
  EXPECT_GE(picture.count(inked, ZarnPixelBox{0, 0, 1, 480}), 479);
  EXPECT_GE(picture.count(inked, ZarnPixelBox{479, 0, 480, 480}), 479);
}

// Where a picture of red and blue quarters (top left and bottom right red)
// lies on a page: the box of its colours, and whether each quarter's
// centre has its colour. Empty when the picture is not there.
std::string quartersOf(const ZarnPngPicture& page, ZarnPixelBox& box) {
  box = page.box([](uint32_t rgb) { return zarnIsReddish(rgb) || zarnIsBluish(rgb); });
  if (box.empty()) return "";
  std::string seen;
  for (const int row : {1, 3})
    for (const int column : {1, 3}) {
      const uint32_t rgb = page.at(box.left + box.width() * column / 4, box.top + box.height() * row / 4);
      seen += zarnIsReddish(rgb) ? "red " : zarnIsBluish(rgb) ? "blue " : "other ";
    }
  return seen;
}

// An IMAGE ezdxf wrote, in each release, its picture beside the drawing in
// a folder zarn does not run in: the plot shows the picture's quarters in
// their colours and places, on PNG, PDF and DWFx alike.
TEST_F(PlotScript, AnImageEzdxfWrotePlotsItsPixelsOnEveryDevice) {
  const std::string landscapeVga = "-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\nLandscape\nNo\nExtents\nFit\n\nNo\n.\nNo\n\n";
  for (const std::string release : {"R2000", "R2018"}) {
    SCOPED_TRACE(release);
    const std::string folder = dir + "/" + release;
    ASSERT_TRUE(std::filesystem::create_directories(folder));
    const std::string drawingFile = folder + "/image.dxf";
    ASSERT_EQ(run(ztesting::python3() + " '" ZARN_IMAGE_DRAWING "' " + release + " '" + drawingFile + "'"), "");
    const std::string png = dir + "/" + release + ".png", pdf = dir + "/" + release + ".pdf",
                      dwfx = dir + "/" + release + ".dwfx";
    // Landscape, as the page is: the picture the right way up.
    const std::string out =
        zarn("SETVAR FILEDIA 0\nOPEN " + drawingFile + "\n" + landscapeVga + png + "\nNo\n\n" +
                 "-PLOT\nYes\n\nPDF.pc3\nA3\n\nLandscape\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + pdf +
                 "\nNo\n\nzarnxout\nDWFx\n\n" + dwfx + "\n",
             0, "en");
    EXPECT_EQ(out.find("image file"), std::string::npos) << out;
    for (const std::string& file : {png, pdf, dwfx}) zarnKeepPlot(file);

    // VGA, the 40 by 40 picture fitted: 480 pixels square.
    const ZarnPngPicture picture = zarnReadPngWithPillow(png);
    ASSERT_TRUE(picture.read) << picture.error << out;
    ZarnPixelBox box;
    EXPECT_EQ(quartersOf(picture, box), "red blue blue red ") << out;
    EXPECT_NEAR(box.width(), 480, 3);
    EXPECT_NEAR(box.height(), 480, 3);
    EXPECT_NEAR(box.left, 0, 3) << "at the page's corner, not centred";

    const std::string listed = run("cd '" + dir + "' && pdfimages -list " + release + ".pdf");
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 3) << "a heading of two lines, one image\n" << listed;
    const ZarnPngPicture page = zarnRenderPdfPage(pdf, 1, 36);
    ASSERT_TRUE(page.read) << page.error;
    EXPECT_EQ(quartersOf(page, box), "red blue blue red ");
    EXPECT_NEAR(box.width(), box.height(), 2) << "square";

    const std::vector<ZarnPngPicture> pages = zarnRenderXpsPages(dwfx, 48);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_TRUE(pages[0].read) << pages[0].error;
    EXPECT_EQ(quartersOf(pages[0], box), "red blue blue red ");
  }
}

// A drawing whose image file is not there: the plot says so once, draws
// the image's frame in its place and the run goes on.
TEST_F(PlotScript, AnImageWhoseFileIsMissingPlotsItsFrameAndSaysSo) {
  const std::string drawingFile = dir + "/image.dxf";
  ASSERT_EQ(run(ztesting::python3() + " '" ZARN_IMAGE_DRAWING "' R2018 '" + drawingFile + "'"), "");
  ASSERT_TRUE(std::filesystem::remove(dir + "/quad.png"));
  const std::string png = dir + "/frame.png";
  const std::string out =
      zarn("SETVAR FILEDIA 0\nOPEN " + drawingFile + "\n" + vgaPng("Extents", png) + "GETVAR EXTMAX\n", 0, "en");
  const std::string told = "Cannot find the image file quad.png.";
  ASSERT_NE(out.find(told), std::string::npos) << out;
  EXPECT_EQ(out.find(told), out.rfind(told)) << "once\n" << out;
  EXPECT_NE(out.find("Plot written to " + png + "."), std::string::npos) << out;
  EXPECT_NE(out.find("EXTMAX = 40,40,0"), std::string::npos) << "the run goes on\n" << out;
  const ZarnPngPicture picture = zarnReadPngWithPillow(png);
  ASSERT_TRUE(picture.read) << picture.error << out;
  EXPECT_EQ(picture.box(zarnIsInk), (ZarnPixelBox{0, 0, 480, 480})) << "the frame, fitted";
  EXPECT_EQ(picture.count([](uint32_t rgb) { return zarnIsReddish(rgb) || zarnIsBluish(rgb); }), 0);
}

// A point of the drawing on a picture whose box of ink is the drawing's
// extents (low to high): the pixel it lands on.
std::pair<int, int> pixelOf(const ZarnPixelBox& box, double lowX, double lowY, double highX, double highY, double x,
                            double y) {
  return {box.left + static_cast<int>(std::lround((x - lowX) / (highX - lowX) * (box.width() - 1))),
          box.top + static_cast<int>(std::lround((highY - y) / (highY - lowY) * (box.height() - 1)))};
}
// Extents fitted to a landscape VGA page: the drawing the right way up.
std::string landscapeVgaPng(const std::string& file) {
  return "-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\nLandscape\nNo\nExtents\nFit\n\nNo\n.\nNo\n\n" + file +
         "\nNo\n\n";
}
bool isGreenish(uint32_t rgb) {
  return (rgb >> 8 & 0xFF) > 160 && (rgb >> 16) < 120 && (rgb & 0xFF) < 120;
}
bool isWhite(uint32_t rgb) {
  return (rgb >> 16) > 240 && (rgb >> 8 & 0xFF) > 240 && (rgb & 0xFF) > 240;
}

// A plotter configuration that exists but cannot be read (damaged, or
// empty) is told with its full path and why, then as not found, in the
// user's language.
TEST_F(PlotScript, ADamagedConfigurationIsToldWithItsPathAndWhy) {
  zarn("QUIT\n");  // the first start seeds the configuration folder
  const std::string folder = dir + "/appdata/plot";
  ASSERT_TRUE(std::filesystem::exists(folder + "/PDF.pc3"));
  ASSERT_TRUE(zarnWriteFile(folder + "/Broken.pc3", "not a configuration"));
  ASSERT_TRUE(zarnWriteFile(folder + "/Empty.pc3", ""));
  const std::string script = "LINE 0,0 10,10\n\n-PLOT\nYes\n\nBroken.pc3\nEmpty.pc3\n";
  const std::string english = zarn(script, 1, "en");
  for (const std::string name : {"Broken.pc3", "Empty.pc3"})
    EXPECT_NE(english.find(folder + "/" + name + ": Unrecognized version; cannot be read.\n<" + name + "> not found."),
              std::string::npos)
        << english;
  const std::string chinese = zarn(script, 1, "zh-CN");
  EXPECT_NE(chinese.find(folder + "/Broken.pc3: 不能识别的版本，不能读取。\n<Broken.pc3> 未找到。"), std::string::npos)
      << chinese;
}

// A plot style table that cannot be read is told on a line of its own,
// between the viewport's line and the plot's, in either language.
TEST_F(PlotScript, AnUnreadableStyleTableIsToldOnALineOfItsOwn) {
  zarn("QUIT\n");  // the first start seeds the style folder
  const std::string table = dir + "/appdata/PrintStyles/Broken.ctb";
  ASSERT_TRUE(zarnWriteFile(table, "not a table"));
  const struct {
    const char* language;
    const char* file;
    std::string shown;
  } kCases[] = {
      {"en", "en.png",
       "Plotting viewport 2.\nThe plot style table " + table + " cannot be read; plotting without it.\nPlot written to "},
      {"zh-CN", "zh.png", "正在打印视口 2。\n无法读取打印样式表 " + table + "，将不使用它继续打印。\n打印已写入 "},
  };
  for (const auto& c : kCases) {
    const std::string out = zarn(drawing() + "-PLOT\nYes\n\nPNG.pc3\n\n\n\nExtents\nFit\nCenter\nYes\nBroken.ctb\nNo\n\n" +
                                     c.file + "\nNo\n\n",
                                 0, c.language);
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/home/Documents/" + c.file)) << out;
  }
  EXPECT_EQ(zarnReadFile(table), "not a table");
}

// A colour-dependent table another program wrote (ezdxf's acadctb), copied
// into the style folder: colour 7 plots blue as the table says.
TEST_F(PlotScript, AForeignColourTableMapsTheColourAsItSays) {
  zarn("QUIT\n");  // the first start seeds the style folder
  const std::string table = dir + "/appdata/PrintStyles/Foreign.ctb";
  const std::string bytes = zarnReadFile(ZARN_PLOT_STYLE_FIXTURES "/colours.ctb");
  ASSERT_TRUE(zarnWriteFile(table, bytes));
  const std::string plot = "-PLOT\nYes\n\nPNG.pc3\n\n\n\nExtents\nFit\nCenter\n";
  const std::string out = zarn(drawing() + plot + "Yes\nForeign.ctb\nNo\n\nmapped.png\nNo\n\n" + plot +
                                   "No\n.\nNo\n\nplain.png\nNo\n\n",
                               0, "en");
  EXPECT_EQ(out.find("cannot be read"), std::string::npos) << out;
  const ZarnPngPicture mapped = zarnReadPngWithPillow(dir + "/home/Documents/mapped.png");
  const ZarnPngPicture plain = zarnReadPngWithPillow(dir + "/home/Documents/plain.png");
  ASSERT_TRUE(mapped.read) << mapped.error << out;
  ASSERT_TRUE(plain.read) << plain.error << out;
  EXPECT_GT(mapped.count(zarnIsBluish), 0) << "the lines in the table's blue";
  EXPECT_EQ(mapped.count(zarnIsDark), 0) << "nothing left in the object's colour";
  EXPECT_EQ(plain.count(zarnIsBluish), 0) << "without the table the lines keep their own colour";
  EXPECT_GT(plain.count(zarnIsDark), 0);
  EXPECT_EQ(zarnReadFile(table), bytes) << "the table read is left as it was";
}

// A stamp log whose folder went away after it was set: the plot is made,
// the lost log line is told in either language and the run fails.
TEST_F(PlotScript, AStampLogThatCannotBeOpenedIsSkippedAndThePlotMade) {
  const std::string folder = dir + "/logs";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  zarn("-PLOTSTAMP\nFields\nNo\nYes\nNo\nNo\nYes\nNo\nNo\nLog\nYes\n" + folder + "/stamp.log\nOn\n\n", 0, "en");
  std::filesystem::remove_all(folder);
  for (const char* language : {"en", "zh-CN"}) {
    const std::string file = std::string(language) + ".png";
    const std::string out = zarn(drawing() + detailed("PNG.pc3", false, file, false), 0, language);
    EXPECT_EQ(out.find("stamp.log"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(dir + "/home/Documents/" + file)) << out;
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

// A drawing chosen in PSETUPIN's file dialog by its Windows path that is
// no drawing: the message names it in this system's form in either
// language, and so does the reason the run fails.
TEST_F(PlotScript, PsetupinShowsTheDrawingItCannotReadInTheSystemsForm) {
  ASSERT_TRUE(zarnWriteFile(dir + "/not a drawing.dxf", "notes\n"));
  std::string windows = dir + "/not a drawing.dxf";
  std::replace(windows.begin(), windows.end(), '/', '\\');
  const struct {
    const char* language;
    std::string shown;
    std::string failed;  // why the run failed
  } kCases[] = {
      {"en", "\nMessage box: " + dir + "/not a drawing.dxf is not a valid drawing file. [OK]\n",
       "zarn: exit status 1: no page setups were imported from " + dir + "/not a drawing.dxf (line 3).\n"},
      {"zh-CN", "\n消息框：" + dir + "/not a drawing.dxf 不是有效的图形文件。 [确定]\n",
       "zarn: 退出状态 1：未从 " + dir + "/not a drawing.dxf 输入页面设置（第 3 行）。\n"},
  };
  for (const auto& c : kCases) {
    const std::string out = zarn("PSETUPIN\n" + windows + "\nok\n", 1, c.language, true);
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    EXPECT_EQ(zarnReadFile(dir + "/stderr"), c.failed);
  }
}

// A drawing saved by its path in this system's form, then opened by the
// path typed with backslashes, plotted, written by ZARNXOUT and published
// from a sheet list that names it in Windows form: each PDF's title (as
// pdfinfo reads it), the EPS's (as Ghostscript reads it) and the plot
// stamp on the plotted pages (as pdftotext reads it) and in its log show
// the path once, with this system's separators, as every path shown.
TEST_F(PlotScript, TitlesAndStampsShowTheDrawingsPathInTheSystemsForm) {
  const std::string drawingPath = dir + "/site plan.dxf";
  const auto windowsForm = [](std::string path) {
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
  };
  ASSERT_TRUE(std::filesystem::create_directory(dir + "/sheets"));
  ASSERT_TRUE(zarnWriteFile(dir + "/sheets.dsd", "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n"
                                                 "[DWF6Sheet:site-Model]\nDWG=" + windowsForm(drawingPath) +
                                                 "\nLayout=Model\nSetup=\n[Target]\nType=6\nDWF=published\nOUT=" +
                                                 windowsForm(dir + "/sheets") +
                                                 "\nPWD=\n"));
  const auto toPdf = [this](const std::string& file) { return "-PLOT\n\n\n\nPDF.pc3\n" + dir + "/" + file + "\nNo\n\n"; };
  // The stamp's text small enough for all of it to fit on the page.
  const std::string out =
      zarn(drawing() + "SAVEAS\n" + drawingPath + "\n-PLOTSTAMP\nFields\nYes\nYes\nNo\nNo\nYes\nNo\nNo\nLog\nYes\n" + dir +
               "/stamp.log\nText\n\n0.05\n\nOn\n\n" + toPdf("saved.pdf") + "OPEN\n" + windowsForm(drawingPath) + "\n" +
               toPdf("opened.pdf") + "zarnxout\nEps\n\n" + dir + "/opened.eps\n-PUBLISH\n" + dir + "/sheets.dsd\n",
           0, "en");
  const std::string stamp = drawingPath + ", Model, PDF.pc3";
  for (const char* name : {"saved.pdf", "opened.pdf", "sheets/published.pdf"}) {
    SCOPED_TRACE(name);
    const std::string pdf = dir + "/" + name;
    const ZarnPdfInfo info = zarnPdfInfo(pdf);
    ASSERT_TRUE(info.read) << info.error << out;
    EXPECT_EQ(info.title, drawingPath);
    if (std::string(name) != "sheets/published.pdf") {
      EXPECT_NE(zarnPdfText(pdf).find(stamp), std::string::npos) << zarnPdfText(pdf);
    }
  }
  EXPECT_EQ(zarnEpsTitle(dir + "/opened.eps"), drawingPath);
  EXPECT_EQ(zarnReadFile(dir + "/stamp.log"), stamp + "\r\n" + stamp + "\r\n");
}

// A disk that fills up within the stamp's line (a file size limit stands
// in for it): the log keeps its whole lines, without the piece of this one.
TEST_F(PlotScript, AStampLineCutShortIsTakenBackFromTheLog) {
  const std::string log = dir + "/stamp log.txt";
  const std::string lines = std::string(1010, 'x') + "\r\n";
  ASSERT_TRUE(zarnWriteFile(log, lines));
  zarn("-PLOTSTAMP\nFields\nNo\nYes\nNo\nNo\nYes\nNo\nNo\nLog\nYes\n" + log + "\nOn\n\n", 0, "en");
  ASSERT_TRUE(zarnWriteFile(dir + "/script.scr", drawing() + detailed("PNG.pc3", false, "cut.png", false)));
  // 1024 bytes at most per file: the line's first bytes fit, the rest not.
  const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                              "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=en sh -c \"trap '' XFSZ; "
                              "ulimit -f 1; exec '" ZARN_EXECUTABLE "' script.scr\" 2>/dev/null | cat >stdout";
  std::system(command.c_str());
  EXPECT_EQ(zarnReadFile(log), lines) << zarnReadFile(dir + "/stdout");
}

// A plot file cut short by a file size limit tells a reason the user can
// act on, in either language, rather than a bare system error number.
TEST_F(PlotScript, APlotFileTooLargeForItsDiskSaysSo) {
  const struct {
    const char* language;
    std::string shown;
  } kCases[] = {
      {"en", "the plot file could not be written: the file is too large for its disk"},
      {"zh-CN", "无法写入打印文件：文件过大，其磁盘无法容纳"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.language);
    const std::string file = dir + "/" + c.language + ".pdf";
    ASSERT_TRUE(zarnWriteFile(dir + "/script.scr", drawing() + "zarnxout\nPDF\n\n" + file + "\n"));
    // 1024 bytes at most per file: the PDF does not fit.
    const std::string command = "cd '" + dir + "' && HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' ZARN_LANGUAGE=" + c.language +
                                " sh -c \"trap '' XFSZ; ulimit -f 1; exec '" ZARN_EXECUTABLE
                                "' script.scr\" 2>/dev/null | cat >stdout";
    std::system(command.c_str());
    const std::string out = zarnReadFile(dir + "/stdout");
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    EXPECT_EQ(out.find("system error"), std::string::npos) << out;
    EXPECT_EQ(out.find("系统错误"), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(file));
  }
}

// Plot stamp settings that cannot be written (a folder stands where their
// file goes) are told, fail the run and leave no file begun beside it.
TEST_F(PlotScript, StampSettingsThatCannotBeWrittenAreToldAndFailTheRun) {
  zarn("QUIT\n");  // the first start makes the support folder
  const std::string support = dir + "/appdata/Support";
  std::filesystem::remove(support + "/Inches.pss");
  ASSERT_TRUE(std::filesystem::create_directory(support + "/Inches.pss"));
  const std::string settings = support + "/Inches.pss";
  const struct {
    const char* language;
    std::string shown;
    std::string error;
  } kCases[] = {
      {"en", "\nThe plot stamp settings could not be written to " + settings + "; the changes made are not kept.\n",
       "zarn: exit status 1: the plot stamp settings could not be written to " + settings},
      {"zh-CN", "\n无法将打印戳记设置写入 " + settings + "，所做的修改未保存。\n",
       "zarn: 退出状态 1：无法将打印戳记设置写入 " + settings},
  };
  for (const auto& c : kCases) {
    const std::string out = zarn("-PLOTSTAMP\nFields\nYes\n\n\n\n\n\n\n\n", 1, c.language);
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    EXPECT_EQ(zarnReadFile(dir + "/stderr").rfind(c.error, 0), 0u) << zarnReadFile(dir + "/stderr");
  }
  // Beside the driver list a first start put there.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(support)) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"Inches.pss", "zarn.ptm"}));
  EXPECT_TRUE(std::filesystem::is_empty(settings));
}

// An image's frame plots over its picture as the drawing's image frame
// setting says: shown and plotted (1), hidden (0, as ezdxf sets it unless
// told), shown on screen only (2).
TEST_F(PlotScript, AnImagesFramePlotsOverItsPictureAsTheDrawingSays) {
  const std::pair<std::string, bool> cases[] = {{"", false}, {"0", false}, {"1", true}, {"2", false}};
  std::string script = "SETVAR FILEDIA 0\n";
  for (const auto& [frame, plotted] : cases) {
    const std::string name = "frame" + (frame.empty() ? std::string("unset") : frame);
    const std::string drawingFile = dir + "/" + name + ".dxf";
    ASSERT_EQ(run(ztesting::python3() + " '" ZARN_IMAGE_DRAWING "' R2018 '" + drawingFile + "' " + frame), "");
    script += "OPEN " + drawingFile + "\n" + landscapeVgaPng(dir + "/" + name + ".png");
  }
  const std::string out = zarn(script, 0, "en");
  for (const auto& [frame, plotted] : cases) {
    SCOPED_TRACE("frame setting \"" + frame + "\"");
    const std::string file = dir + "/frame" + (frame.empty() ? std::string("unset") : frame) + ".png";
    zarnKeepPlot(file);
    const ZarnPngPicture picture = zarnReadPngWithPillow(file);
    ASSERT_TRUE(picture.read) << picture.error << out;
    ZarnPixelBox box;
    EXPECT_EQ(quartersOf(picture, box), "red blue blue red ") << "the picture under its frame";
    const ZarnPixelBox frameBox = picture.box(zarnIsDark);
    if (plotted) {
      EXPECT_EQ(frameBox, (ZarnPixelBox{0, 0, 480, 480})) << "the frame on the picture's edges";
      EXPECT_GE(picture.count(zarnIsDark), 4 * 470) << "all four edges";
    } else {
      EXPECT_EQ(picture.count(zarnIsDark), 0);
    }
  }
}

// An image clipped to the middle of its picture plots that middle alone;
// one whose clip is inverted (group 290 = 1) plots all but the middle, as
// it shows, on PNG and PDF alike.
TEST_F(PlotScript, AnImageClipPlotsTheSideOfItsBoundaryTheDrawingShows) {
  struct ClipCase {
    const char* clip;
    bool middleShown;
  };
  const ClipCase cases[] = {{"inside", true}, {"outside", false}};
  std::string script = "SETVAR FILEDIA 0\n";
  for (const ClipCase& c : cases) {
    const std::string drawingFile = dir + "/" + c.clip + ".dxf";
    ASSERT_EQ(run(ztesting::python3() + " '" ZARN_IMAGE_DRAWING "' R2018 '" + drawingFile + "' '' " + c.clip), "");
    script += "OPEN " + drawingFile + "\n" + landscapeVgaPng(dir + "/" + c.clip + ".png") +
              "-PLOT\nYes\n\nPDF.pc3\nA3\n\nLandscape\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + dir + "/" +
              c.clip + ".pdf\nNo\n\n";
  }
  const std::string out = zarn(script, 0, "en");
  auto colourAt = [](const ZarnPngPicture& page, const ZarnPixelBox& box, double x, double y) {
    const uint32_t rgb = page.at(box.left + static_cast<int>(box.width() * x), box.top + static_cast<int>(box.height() * y));
    return std::string(zarnIsReddish(rgb) ? "red" : zarnIsBluish(rgb) ? "blue" : isWhite(rgb) ? "white" : "other");
  };
  for (const ClipCase& c : cases) {
    SCOPED_TRACE(c.clip);
    const std::string png = dir + "/" + c.clip + ".png", pdf = dir + "/" + c.clip + ".pdf";
    zarnKeepPlot(png);
    zarnKeepPlot(pdf);
    const ZarnPngPicture picture = zarnReadPngWithPillow(png);
    ASSERT_TRUE(picture.read) << picture.error << out;
    const ZarnPngPicture page = zarnRenderPdfPage(pdf, 1, 36);
    ASSERT_TRUE(page.read) << page.error;
    for (const ZarnPngPicture* plotted : {&picture, &page}) {
      ZarnPixelBox box;
      if (c.middleShown) {
        // The middle 20 by 20 units fill the extents: its quarters are
        // the picture's four middle pixels.
        EXPECT_EQ(quartersOf(*plotted, box), "red blue blue red ");
      } else {
        // The whole picture's box; its middle half is paper.
        box = plotted->box([](uint32_t rgb) { return zarnIsReddish(rgb) || zarnIsBluish(rgb); });
        ASSERT_FALSE(box.empty());
        EXPECT_NEAR(box.width(), box.height(), 3) << "the whole square picture";
        EXPECT_EQ(colourAt(*plotted, box, 0.5, 0.5), "white");
        EXPECT_EQ(colourAt(*plotted, box, 0.4, 0.6), "white");
        EXPECT_EQ(colourAt(*plotted, box, 0.1, 0.1), "red");
        EXPECT_EQ(colourAt(*plotted, box, 0.9, 0.1), "blue");
        EXPECT_EQ(colourAt(*plotted, box, 0.1, 0.9), "blue");
        EXPECT_EQ(colourAt(*plotted, box, 0.9, 0.9), "red");
        EXPECT_EQ(colourAt(*plotted, box, 0.3, 0.1), "red") << "beside the middle, above it";
        EXPECT_EQ(colourAt(*plotted, box, 0.7, 0.9), "red") << "beside the middle, below it";
        int paperOutside = 0;
        for (int y = box.top + 1; y < box.top + box.height() - 1; ++y)
          for (int x = box.left + 1; x < box.left + box.width() - 1; ++x) {
            const double across = static_cast<double>(x - box.left) / box.width();
            const double down = static_cast<double>(y - box.top) / box.height();
            const bool nearMiddle = across > 0.23 && across < 0.77 && down > 0.23 && down < 0.77;
            if (!nearMiddle && isWhite(plotted->at(x, y))) ++paperOutside;
          }
        EXPECT_EQ(paperOutside, 0) << "no paper shows through the picture outside its middle";
      }
    }
    EXPECT_NEAR(zarnReadPngWithPillow(png).box([](uint32_t rgb) { return !isWhite(rgb); }).width(), 480, 3)
        << "fitted to the page's height";
  }
}

// Tables AutoCAD filed (their picture block written by ezdxf): ZOOM E and
// EXTMIN/EXTMAX hold them, a plot of the extents shows the red grid beside
// the green line at the origin, turned as the direction says, and a window
// about a table picks it.
TEST_F(PlotScript, ATableOtherProgramsWrotePlotsItsPictureWithinTheExtents) {
  struct Case {
    const char* kind;
    const char* extmax;
    double gridLeft, gridRight;  // of the grid, in drawing units, the extents from x 0
  };
  const Case cases[] = {{"table", "EXTMAX = 160,50,0", 100, 160}, {"turnedtable", "EXTMAX = 120,110,0", 100, 120}};
  // One run opens each; then a window about the turned table alone picks
  // it, and erased, the extents are the line's.
  std::string script;
  for (const Case& c : cases)
    script += openForeign(c.kind) + "ZOOM E\nGETVAR EXTMIN\nGETVAR EXTMAX\n" + landscapeVgaPng(dir + "/" + c.kind + ".png");
  const std::string out = zarn(script + "ERASE\nW\n95,25\n165,115\n\nGETVAR EXTMAX\n", 0, "en");
  EXPECT_NE(out.find("EXTMIN = 0,0,0"), std::string::npos) << out;
  EXPECT_NE(out.find("1 found"), std::string::npos) << out;
  EXPECT_NE(out.find("EXTMAX = 10,0,0"), std::string::npos) << out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_NE(out.find(c.extmax), std::string::npos) << out;
    const std::string png = dir + "/" + c.kind + ".png";
    zarnKeepPlot(png);
    const ZarnPngPicture picture = zarnReadPngWithPillow(png);
    ASSERT_TRUE(picture.read) << picture.error << out;
    const ZarnPixelBox all = picture.box(zarnIsInk), grid = picture.box(zarnIsReddish), line = picture.box(isGreenish);
    ASSERT_FALSE(grid.empty()) << "the table's picture plots\n" << out;
    ASSERT_FALSE(line.empty()) << out;
    EXPECT_EQ(line.left, all.left);
    EXPECT_EQ(grid.right, all.right) << "the table reaches the extents' far side";
    const double unitsAcross = c.gridRight;
    EXPECT_NEAR(grid.left - all.left, c.gridLeft / unitsAcross * (all.width() - 1), 2.0);
  }
}

// A wipeout ezdxf wrote over a red band: what was drawn before it is
// white under it, the green line drawn after it crosses it (unless
// SORTENTS puts the line under it), its blue frame shows when the drawing
// says so; on PNG, and on PDF alike.
TEST_F(PlotScript, AWipeoutHidesWhatLiesUnderItOnPngAndPdf) {
  struct Case {
    const char* kind;
    bool framed, lineOnTop;
  };
  const Case cases[] = {{"wipeout", false, true}, {"wipeoutframe", true, true}, {"sortedwipeout", false, false}};
  // One run opens each; the framed one goes to PDF as well.
  std::string script;
  for (const Case& c : cases) {
    script += openForeign(c.kind) + "GETVAR EXTMAX\n" + landscapeVgaPng(dir + "/" + c.kind + ".png");
    if (c.framed)
      script += "-PLOT\nYes\n\nPDF.pc3\nA3\n\nLandscape\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + dir + "/" +
                c.kind + ".pdf\nNo\n\n";
  }
  const std::string out = zarn(script, 0, "en");
  EXPECT_NE(out.find("EXTMAX = 60,25,0"), std::string::npos) << out;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string png = dir + "/" + c.kind + ".png", pdf = dir + "/" + c.kind + ".pdf";
    zarnKeepPlot(png);
    std::vector<ZarnPngPicture> pictures{zarnReadPngWithPillow(png)};
    if (c.framed) {
      zarnKeepPlot(pdf);
      // Fine enough that the line, a quarter of a point wide, keeps its colour.
      pictures.push_back(zarnRenderPdfPage(pdf, 1, 150));
    }
    for (const ZarnPngPicture& shown : pictures) {
      const ZarnPngPicture* picture = &shown;
      SCOPED_TRACE(picture == &pictures[0] ? "PNG" : "PDF");
      ASSERT_TRUE(picture->read) << picture->error << out;
      // The band spans the extents, 0,-5 to 60,25.
      const ZarnPixelBox band = picture->box(zarnIsReddish);
      ASSERT_GT(band.width(), 100) << out;
      const auto at = [&](double x, double y) {
        const auto [px, py] = pixelOf(band, 0, -5, 60, 25, x, y);
        return picture->at(px, py);
      };
      EXPECT_TRUE(zarnIsReddish(at(5, 5))) << "the band beside the wipeout";
      EXPECT_TRUE(isWhite(at(30, 5))) << "the band under the wipeout";
      EXPECT_TRUE(isWhite(at(20, 15)));
      // The line is a pixel or two thin: looked for a few pixels about its place.
      const auto greenNear = [&](double x, double y) {
        const auto [px, py] = pixelOf(band, 0, -5, 60, 25, x, y);
        return picture->count(isGreenish, ZarnPixelBox{px - 3, py - 3, px + 4, py + 4}) > 0;
      };
      EXPECT_TRUE(greenNear(5, 10)) << "the line beside the wipeout";
      EXPECT_EQ(greenNear(30, 10), c.lineOnTop) << "the line across the wipeout";
      const ZarnPixelBox frame = picture->box(zarnIsBluish);
      EXPECT_EQ(frame.empty(), !c.framed);
      if (c.framed) {
        const auto [left, top] = pixelOf(band, 0, -5, 60, 25, 10, 20);
        const auto [right, bottom] = pixelOf(band, 0, -5, 60, 25, 50, 0);
        EXPECT_NEAR(frame.left, left, 3);
        EXPECT_NEAR(frame.top, top, 3);
        EXPECT_NEAR(frame.right - 1, right, 3);
        EXPECT_NEAR(frame.bottom - 1, bottom, 3);
      }
    }
  }
}

// A multileader ezdxf wrote plots its leader line from -20,-20 up to its
// text, and its extents hold the line's start.
TEST_F(PlotScript, AMultileaderPlotsItsLeaderLine) {
  const std::string png = dir + "/mleader.png";
  const std::string out = zarn(openForeign("mleader") + "GETVAR EXTMIN\n" + landscapeVgaPng(png), 0, "en");
  EXPECT_NE(out.find("EXTMIN = -20,-20,0"), std::string::npos) << out;
  zarnKeepPlot(png);
  const ZarnPngPicture picture = zarnReadPngWithPillow(png);
  ASSERT_TRUE(picture.read) << picture.error << out;
  const ZarnPixelBox all = picture.box(zarnIsInk);
  ASSERT_FALSE(all.empty()) << out;
  // The leader's first vertex is the extents' bottom left corner.
  EXPECT_EQ(picture.count(zarnIsInk, ZarnPixelBox{all.left, all.bottom - 4, all.left + 4, all.bottom}) > 0, true);
  // Halfway along the line, -10,-5.625: ink within a pixel or two.
  const double scale = (all.height() - 1) / 30.0;  // the extents run from y -20 to about 10
  const int x = all.left + static_cast<int>(std::lround(10 * scale));
  const int y = all.bottom - 1 - static_cast<int>(std::lround(14.375 * scale));
  EXPECT_GT(picture.count(zarnIsInk, ZarnPixelBox{x - 3, y - 3, x + 4, y + 4}), 0) << out;
}

// Runs of ink along a line of a picture: the row of the colour's most
// pixels, and the runs of that colour across it.
struct InkRuns {
  int row = -1;
  std::vector<std::pair<int, int>> runs;  // [from, to) in pixels
  // Pixels for one drawing unit when the runs span `length` units end to end.
  double perUnit(double length) const {
    return runs.empty() ? 0.0 : (runs.back().second - runs.front().first) / length;
  }
  std::string shown() const {
    std::string text;
    for (const auto& [from, to] : runs) text += "[" + std::to_string(from) + "," + std::to_string(to) + ")";
    return text;
  }
};
InkRuns inkRunsAlong(const ZarnPngPicture& picture, const std::function<bool(uint32_t)>& colour,
                     ZarnPixelBox within = {}) {
  if (within.empty()) within = ZarnPixelBox{0, 0, picture.width, picture.height};
  InkRuns found;
  int most = 0;
  for (int y = within.top; y < within.bottom; ++y) {
    const int count = picture.count(colour, ZarnPixelBox{within.left, y, within.right, y + 1});
    if (count > most) {
      most = count;
      found.row = y;
    }
  }
  if (found.row < 0) return found;
  int start = -1;
  for (int x = within.left; x <= within.right; ++x) {
    const bool ink = x < within.right && colour(picture.at(x, found.row));
    if (ink && start < 0) start = x;
    if (!ink && start >= 0) {
      found.runs.emplace_back(start, x);
      start = -1;
    }
  }
  return found;
}

// The pieces between a line's end dashes repeat the pattern (lengths in
// drawing units, gaps negative, from the first gap on) at `perUnit`
// pixels a unit, each within `within` pixels.
void expectPattern(const InkRuns& line, const std::vector<double>& pattern, double perUnit, const std::string& what,
                   double within = 1.0) {
  SCOPED_TRACE(what + ": " + line.shown());
  ASSERT_GE(line.runs.size(), pattern.size() / 2 + 2);
  std::vector<int> lengths;  // gap, piece, gap, piece ... up to the last dash
  for (size_t i = 1; i < line.runs.size(); ++i) {
    lengths.push_back(-(line.runs[i].first - line.runs[i - 1].second));
    if (i + 1 < line.runs.size()) lengths.push_back(line.runs[i].second - line.runs[i].first);
  }
  for (size_t i = 0; i < lengths.size(); ++i)
    EXPECT_NEAR(lengths[i], pattern[(i + 1) % pattern.size()] * perUnit, within) << "piece " << i;
  EXPECT_NEAR(line.runs.front().second - line.runs.front().first,
              line.runs.back().second - line.runs.back().first, within) << "the ends alike";
}

// Linetypes ezdxf defines (foreign_drawings.py: linetypes), plotted by one
// zarn run to PDF, EPS, PNG and HP-GL with zarnxout, and the layout Sheet
// to a PNG by -PLOT. Pdftoppm and Pillow see the DASHED10 line on its
// layer as dashes of 10 and gaps of 5 and the CENTER20 line at its own
// scale 0.5 as 10, 2.5 apart, 2.5 and 2.5 apart, at the plot's scale
// within a pixel, each line beginning and ending in a dash of the same
// length (Ghostscript as many dashes); hp2xx reads the HP-GL's pen-down
// runs alike. A line drawn on that layer at CELTSCALE 0.5 has twice the
// repeats. The polyline without PLINEGEN has a dash round its corner;
// with it, the corner falls in a gap. The complex linetype's text is text to pdftotext, eleven times
// along its 200. On the sheet the viewport at 1:2 shows model space's
// dashes as long as paper space's (PSLTSCALE): 10 mm at the sheet's scale.
TEST_F(PlotScript, LinetypesPlotAsTheirPatternsOnEveryDevice) {
  const std::string sheet = dir + "/sheet.png";
  // A new line on the DASHED10 layer takes CELTSCALE.
  std::string script = openForeign("linetypes") + "SETVAR CELTSCALE 0.5\n-LAYER\nSet\nHidden\n\n" +
                       "LINE 0,-20 200,-20\n\nZOOM E\n";
  for (const char* kind : {"PDF", "Eps", "PNG"})
    script += std::string("zarnxout\n") + kind + "\n\n" + dir + "/lines." + kind + "\n";
  script += "zarnxout\nHpgl\nYes\n" + dir + "/lines.plt\n";
  script += "-PLOT\nYes\nSheet\nPNG.pc3\nVGA (640 x 480 pixels)\n\nNo\nLayout\nFit\n\nNo\n.\nNo\n\n\n\n" + sheet +
            "\nNo\n\n";
  const std::string out = zarn(script, 0, "en");
  const auto red = [](uint32_t c) { return (c >> 16) > 150 && ((c >> 8) & 0xFF) < 110 && (c & 0xFF) < 110; };
  const auto green = [](uint32_t c) { return ((c >> 8) & 0xFF) > 150 && (c >> 16) < 110 && (c & 0xFF) < 110; };
  const auto blue = [](uint32_t c) { return (c & 0xFF) > 150 && (c >> 16) < 110 && ((c >> 8) & 0xFF) < 110; };
  const auto cyan = [](uint32_t c) { return (c >> 16) < 110 && ((c >> 8) & 0xFF) > 150 && (c & 0xFF) > 150; };
  for (const char* kind : {"PDF", "Eps", "PNG"}) {
    SCOPED_TRACE(kind);
    const std::string path = dir + "/lines." + kind;
    ASSERT_NE(out.find("Plot written to " + path + "."), std::string::npos) << out;
    zarnKeepPlot(path);
    const std::string name = kind;
    const ZarnPngPicture picture = name == "PDF"   ? zarnRenderPdfPage(path, 1, 96)
                                   : name == "Eps" ? zarnRenderEps(path, 96)
                                                   : zarnReadPngWithPillow(path);
    ASSERT_TRUE(picture.read) << picture.error;
    const InkRuns dashed = inkRunsAlong(picture, red), center = inkRunsAlong(picture, green);
    const double perUnit = dashed.perUnit(200);
    ASSERT_GT(perUnit, 3.0) << dashed.shown();
    // 13 whole repeats and the ends' halves; 11 and the ends' (22.5 and
    // two halves of 16.25 to 200).
    EXPECT_EQ(dashed.runs.size(), 14u) << dashed.shown();
    EXPECT_EQ(center.runs.size(), 23u) << center.shown();
    const InkRuns halved = inkRunsAlong(picture, zarnIsDark);
    EXPECT_EQ(halved.runs.size(), 27u) << "at CELTSCALE 0.5: " << halved.shown();
    // Ghostscript paints every pixel a stroke touches: its dashes are a
    // pixel longer.
    if (name != "Eps") {
      expectPattern(dashed, {10, -5}, perUnit, "DASHED10 by layer");
      expectPattern(center, {10, -2.5, 2.5, -2.5}, perUnit, "CENTER20 at 0.5");
    }
    // Just above each polyline's corner (42, 60): a dash without PLINEGEN, a gap with it.
    const int x0 = dashed.runs.front().first, y0 = dashed.row;
    for (const auto& [left, plinegen] : {std::pair{0.0, false}, {110.0, true}}) {
      const int x = x0 + static_cast<int>(std::lround((left + 42) * perUnit));
      const ZarnPixelBox above{x - 1, y0 - static_cast<int>(std::lround(63.5 * perUnit)), x + 2,
                               y0 - static_cast<int>(std::lround(61.5 * perUnit))};
      EXPECT_EQ(picture.count(blue, above) == 0, plinegen) << (plinegen ? "PLINEGEN" : "per segment");
    }
  }
  std::string text = zarnPdfText(dir + "/lines.PDF");
  size_t gas = 0;
  for (size_t at = text.find("GAS"); at != std::string::npos; at = text.find("GAS", at + 1)) ++gas;
  EXPECT_EQ(gas, 11u) << text;

  // HP-GL: the pen-down runs of the lowest line (hp2xx's millimetres).
  if (zarnHp2xxInstalled()) {
    const ZarnHp2xxRun read = zarnHp2xx(dir + "/lines.plt", "gpt");
    std::istringstream lines(zarnReadFile(read.output));
    std::vector<std::vector<std::pair<double, double>>> runs;
    std::string line;
    bool down = false;
    while (std::getline(lines, line)) {
      if (line.rfind("#P", 0) == 0) {
        down = line == "#PD";
        continue;
      }
      double x = 0, y = 0;
      if (line.empty() || line[0] == '#' || std::sscanf(line.c_str(), "%lf %lf", &x, &y) != 2) continue;
      if (!down) runs.emplace_back();
      if (!runs.empty()) runs.back().emplace_back(x, y);
    }
    // Straight runs by their height: the two lowest lines, the one at
    // CELTSCALE 0.5 under the one at 1.
    std::map<long, InkRuns> byHeight;
    for (const auto& run : runs) {
      if (run.size() < 2 || std::any_of(run.begin(), run.end(), [&](const auto& p) {
            return std::fabs(p.second - run.front().second) > 0.05;
          }))
        continue;
      // In hundredths of a millimetre, whole numbers as pixels are.
      byHeight[std::lround(run.front().second * 10)].runs.emplace_back(
          static_cast<int>(std::lround(run.front().first * 100)), static_cast<int>(std::lround(run.back().first * 100)));
    }
    ASSERT_GE(byHeight.size(), 2u);
    auto height = byHeight.begin();
    // Within a plotter unit (0.025 mm).
    for (const double scale : {0.5, 1.0}) {
      InkRuns& dashed = (height++)->second;
      std::sort(dashed.runs.begin(), dashed.runs.end());
      expectPattern(dashed, {10 * scale, -5 * scale}, dashed.perUnit(200), "HP-GL pen-down runs", 2.5);
    }
  }

  ASSERT_NE(out.find("Plot written to " + sheet + "."), std::string::npos) << out;
  zarnKeepPlot(sheet);
  const ZarnPngPicture picture = zarnReadPngWithPillow(sheet);
  ASSERT_TRUE(picture.read) << picture.error;
  const InkRuns paper = inkRunsAlong(picture, cyan), model = inkRunsAlong(picture, red);
  const double perMm = paper.perUnit(200);
  ASSERT_GT(perMm, 0.9) << paper.shown();
  expectPattern(paper, {10, -5}, perMm, "paper space");
  expectPattern(model, {10, -5}, perMm, "model space at 1:2 in the viewport");
  EXPECT_NEAR(model.perUnit(100), perMm, 0.05) << "the viewport shows 200 of model space in 100";
}

// A layout ezdxf wrote (its header's paper extents the empty marker):
// Extents is the sheet's own extents, the viewport with the red circle it
// shows and the green line in paper space.
TEST_F(PlotScript, ALayoutsExtentsHoldItsViewportAndItsPaperSpaceLine) {
  const std::string file = dir + "/sheet.png";
  const std::string out = zarn(openForeign("layout") +
                               "-PLOT\nYes\nSheet\nPNG.pc3\nVGA (640 x 480 pixels)\n\nNo\nExtents\nFit\n\nNo\n.\n"
                               "No\n\n\n\n" + file + "\nNo\n\n");
  zarnKeepPlot(file);
  const ZarnPngPicture picture = zarnReadPngWithPillow(file);
  ASSERT_TRUE(picture.read) << picture.error << out;
  const auto red = [](uint32_t rgb) { return rgb == 0xFF0000; };
  const auto green = [](uint32_t rgb) { return rgb == 0x00FF00; };
  const auto inked = [](uint32_t rgb) { return rgb != 0xFFFFFF; };
  const ZarnPixelBox circle = picture.box(red), line = picture.box(green), all = picture.box(inked);
  ASSERT_FALSE(circle.empty()) << out;
  ASSERT_FALSE(line.empty()) << out;
  // The sheet spans 40..260 x 40..160 (the viewport 120 square, the line to
  // x 260 on its bottom edge): fitted to 640 pixels wide.
  EXPECT_EQ(all.left, 0);
  EXPECT_NEAR(all.right, 640, 1) << "a line leaves out its last pixel";
  EXPECT_NEAR(all.height(), 120.0 * 639 / 220 + 1, 2);
  EXPECT_NEAR(circle.width(), 100.0 * 639 / 220, 3) << "the circle, 100 across at 1:1 in the viewport";
  EXPECT_NEAR(line.width(), 80.0 * 639 / 220, 3);
  EXPECT_EQ(line.bottom, all.bottom);
}

// MVIEW in a layout another program left without viewports (ezdxf's
// Layout1) first gives the layout its own viewport, the sheet's, then the
// user's: the layout plots the model through it, and the saved file holds
// both as ezdxf reads them, the sheet's numbered 1 and first.
TEST_F(PlotScript, MviewInALayoutWithoutViewportsMakesTheSheetsViewportFirst) {
  const std::string png = dir + "/sheet.png", pdf = dir + "/sheet.pdf", saved = dir + "/saved.dxf";
  const std::string out = zarn(openForeign("barelayout") + "ZOOM E\nLAYOUT\nSet\nLayout1\nMVIEW 10,10 280,200\n"
                               "zarnxout\nPNG\n\n" + png + "\n-PLOT\nNo\nLayout1\n\nPDF.pc3\n" + pdf +
                               "\nNo\nYes\nSAVEAS\n" + saved + "\n",
                               0, "en");
  ASSERT_NE(out.find("Plot written to " + png + "."), std::string::npos) << out;
  ASSERT_NE(out.find("Plot written to " + pdf + "."), std::string::npos) << out;
  zarnKeepPlot(png);
  zarnKeepPlot(pdf);
  const ZarnPngPicture page = zarnRenderPdfPage(pdf, 1, 50);
  ASSERT_TRUE(page.read) << page.error;
  EXPECT_FALSE(page.box([](uint32_t rgb) { return (rgb >> 16) > ((rgb >> 8) & 0xFF) + 60; }).empty())
      << "-PLOT of the layout shows the model too\n" << out;
  const ZarnPngPicture picture = zarnReadPngWithPillow(png);
  ASSERT_TRUE(picture.read) << picture.error << out;
  const ZarnPixelBox circle = picture.box(zarnColourIs(0xFF0000)), frame = picture.box(zarnIsDark);
  ASSERT_FALSE(circle.empty()) << "the model through the viewport\n" << out;
  ASSERT_FALSE(frame.empty()) << out;
  // The viewport, 270 by 190, shows the circle of 100 fitted to its height.
  EXPECT_NEAR(static_cast<double>(frame.width()) / frame.height(), 270.0 / 190.0, 0.02);
  EXPECT_NEAR(static_cast<double>(circle.height()) / frame.height(), 0.9, 0.1);
  const std::string viewports = run("cd '" + dir + "' && " + ztesting::python3() +
                                    " -c \"import ezdxf\n"
                                    "for v in ezdxf.readfile('saved.dxf').layouts.get('Layout1').query('VIEWPORT'):\n"
                                    "    d = v.dxf\n"
                                    "    print(d.id, *(round(x, 3) for x in (d.center.x, d.center.y, d.width, d.height, "
                                    "d.view_center_point.x, d.view_center_point.y, d.view_height)))\"");
  std::istringstream lines(viewports);
  int first = 0, second = 0;
  double c[7] = {}, u[7] = {};
  ASSERT_TRUE(lines >> first >> c[0] >> c[1] >> c[2] >> c[3] >> c[4] >> c[5] >> c[6]) << viewports;
  ASSERT_TRUE(lines >> second >> u[0] >> u[1] >> u[2] >> u[3] >> u[4] >> u[5] >> u[6]) << viewports;
  EXPECT_EQ(first, 1) << viewports;
  EXPECT_EQ(second, 2) << viewports;
  // The sheet's looks at paper space as it lies; the user's at the model.
  EXPECT_TRUE(c[0] == c[4] && c[1] == c[5] && c[3] == c[6] && c[2] > 0 && c[3] > 0) << viewports;
  EXPECT_TRUE(u[0] == 145 && u[1] == 105 && u[2] == 270 && u[3] == 190) << viewports;
  EXPECT_TRUE(u[4] == 0 && u[5] == 0 && u[6] >= 100) << viewports;
  std::string rest;
  EXPECT_FALSE(lines >> rest) << viewports;
}

// A mesh plots as the view shows it: as displayed in the 2D wireframe of a
// new view, or with a wireframe shade plot, its edges; a rendered plot
// fills its faces, none cancelling another.
TEST_F(PlotScript, AMeshPlotsAsItsEdgesUnlessThePlotShades) {
  struct ShadeCase {
    const char* answer;  // at the shade plot question
    bool filled;
  };
  const ShadeCase cases[] = {{"", false}, {"Wireframe", false}, {"Rendered", true}};
  std::string script = openForeign("polyface");
  for (const ShadeCase& c : cases)
    script += "-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\nLandscape\nNo\nExtents\nFit\n\nNo\n.\nNo\n" +
              std::string(c.answer) + "\n" + dir + "/shade" + c.answer + ".png\nNo\n\n";
  const std::string out = zarn(script, 0, "en");
  for (const ShadeCase& c : cases) {
    SCOPED_TRACE(std::string("shade plot \"") + c.answer + "\"");
    const std::string file = dir + "/shade" + c.answer + ".png";
    zarnKeepPlot(file);
    const ZarnPngPicture picture = zarnReadPngWithPillow(file);
    ASSERT_TRUE(picture.read) << picture.error << out;
    const ZarnPixelBox red = picture.box(zarnColourIs(0xFF0000));
    EXPECT_TRUE(red.left == 0 && red.top == 0) << "the box's square in plan, fitted";
    EXPECT_NEAR(red.width(), 480, 1);
    EXPECT_NEAR(red.height(), 480, 1);
    EXPECT_EQ(picture.at(240, 240), c.filled ? 0xFF0000u : 0xFFFFFFu) << "the square's middle";
    const int inked = picture.count(zarnColourIs(0xFF0000), red);
    if (c.filled)
      EXPECT_GE(inked, 480 * 480 * 99 / 100);
    else
      EXPECT_LE(inked, 4 * 480 * 3) << "its outline, a few pixels wide";
  }
}

// A damaged drawing's viewport whose view no paper can hold: the sheet
// plots with the viewport's border and the paper space line, and the
// command goes on to the next one.
TEST_F(PlotScript, AViewportWhoseViewNoPaperCanHoldPlotsItsBorder) {
  const std::string file = dir + "/sheet.png";
  const std::string out = zarn(openForeign("hugeview") +
                               "-PLOT\nYes\nSheet\nPNG.pc3\nVGA (640 x 480 pixels)\n\nNo\nExtents\nFit\n\nNo\n.\n"
                               "No\n\n\n\n" + file + "\nNo\n\nGETVAR\nTILEMODE\n",
                               0, "en");
  EXPECT_NE(out.find("Plot written to " + file), std::string::npos) << out;
  EXPECT_NE(out.find("Enter variable name"), std::string::npos) << "the script went on" << out;
  zarnKeepPlot(file);
  const ZarnPngPicture picture = zarnReadPngWithPillow(file);
  ASSERT_TRUE(picture.read) << picture.error << out;
  EXPECT_TRUE(picture.box([](uint32_t rgb) { return rgb == 0xFF0000; }).empty()) << "no model space in sight";
  EXPECT_FALSE(picture.box([](uint32_t rgb) { return rgb == 0x00FF00; }).empty()) << out;
}

// Layouts of a drawing ezdxf wrote (write_layouts.py), plotted by -PLOT:
// from their own settings to PDF, the curve-clipped viewport shows the model
// inside its circle and has no rectangle for a border; the 1:2 viewport of
// files as other writers leave them (without sheet viewports, where a model
// view is never taken for the sheet; paper blocks without their layout
// handle) plots at its scale without its frozen layer. PUBLISH's test plots
// every layout. The detailed sequence fits Half's extents to a PNG: the 1:2
// viewport (80 x 60 mm) fills VGA's 640 x 480 pixels, its line of 100 drawn
// 50 mm (400 pixels) long, 15 mm into the viewport.
TEST_F(PlotScript, LayoutsPlotTheirViewportsAtTheirScales) {
  using namespace zarn_layout_sheets;
  const std::string plain = dir + "/sheets.dxf", noSheet = dir + "/nosheet.dxf", noLink = dir + "/nolink.dxf",
                    unordered = dir + "/unordered.dxf", png = dir + "/half.png";
  ASSERT_EQ(run(ztesting::python3() + " '" ZARN_LAYOUT_DRAWINGS "' R2010 '" + plain + "'"), "");
  ASSERT_EQ(run(ztesting::python3() + " '" ZARN_LAYOUT_DRAWINGS "' R2010 '" + noSheet + "' nosheet"), "");
  ASSERT_EQ(run(ztesting::python3() + " '" ZARN_LAYOUT_DRAWINGS "' R2010 '" + noLink + "' nolayoutlink"), "");
  ASSERT_EQ(run(ztesting::python3() + " '" ZARN_LAYOUT_DRAWINGS "' R2010 '" + unordered + "' unordered"), "");
  const auto plot = [&](const std::string& layout, const std::string& file) {
    return "-PLOT\nNo\n" + layout + "\n\nPDF.pc3\n" + dir + "/" + file + "\nNo\nYes\n";
  };
  const std::string script =
      "SETVAR FILEDIA 0\nOPEN " + plain + "\n" + plot("Clipped", "Clipped.pdf") +
      "-PLOT\nYes\nHalf\nPNG.pc3\nVGA (640 x 480 pixels)\n\nNo\nExtents\nFit\n\nNo\n.\nNo\n\n\n\n" + png +
      "\nNo\n\nOPEN " + noSheet + "\n" + plot("Half", "nosheet-Half.pdf") + "OPEN " + noLink + "\n" +
      plot("Half", "nolink-Half.pdf") + "OPEN " + unordered +
      "\nLAYOUT\n?\nLAYOUT\nRename\nHalf\nHalved\nLAYOUT\nSet\nHalved\nLAYOUT\n?\n";
  const std::string out = zarn(script, 0, "en");
  const std::string clipped = dir + "/Clipped.pdf";
  EXPECT_NE(out.find("Plot written to " + clipped + "."), std::string::npos) << out;
  EXPECT_EQ(zarnPdfFaults(clipped), "");
  expectSheet(zarnRenderPdfPage(clipped, 1, 50), 50, kSheets[4], out);
  for (const char* file : {"nosheet-Half", "nolink-Half"}) {
    SCOPED_TRACE(file);
    expectSheet(zarnRenderPdfPage(dir + "/" + file + ".pdf", 1, 50), 50, kSheets[1], out);
  }
  EXPECT_NE(out.find("its layout Half linked"), std::string::npos) << out;

  zarnKeepPlot(png);
  const ZarnPngPicture picture = zarnReadPngWithPillow(png);
  ASSERT_TRUE(picture.read) << picture.error << out;
  const ZarnPixelBox red = picture.box(isRed), all = picture.box(zarnIsInk);
  ASSERT_FALSE(red.empty()) << out;
  EXPECT_TRUE(picture.box(isBlue).empty()) << "the frozen layer";
  EXPECT_NEAR(all.width(), 640, 2) << out;
  EXPECT_NEAR(red.width(), 400, 3) << out;
  EXPECT_NEAR(red.left - all.left, 120, 3) << out;

  // Layouts filed last tab first are listed in their tabs' order.
  const std::string tabs = "Layouts in tab order: Model, Cover, Half, Double, Turned, Clipped, Off, Empty; current: Model.";
  const std::string renamed =
      "Layouts in tab order: Model, Cover, Halved, Double, Turned, Clipped, Off, Empty; current: Halved.";
  EXPECT_NE(out.find(tabs), std::string::npos) << out;
  EXPECT_NE(out.find(renamed), std::string::npos) << out;
}

// Page setups another program wrote (foreign_drawings.py: pagesetups): the
// named page setup "Half" of model space and the layout "Window" plot with
// what the file holds (paper, turn, area, scale, centring, offset); the
// layout "Across", whose device is not here, plotted on a device typed in
// the short sequence keeps its sheet across on that device's A4 (upright
// in its list); the drawing saved again keeps every plot setting ezdxf
// reads. One zarn run.
TEST_F(PlotScript, PageSetupsOfAnotherProgramPlotAsTheyAreAndSaveWhole) {
  const std::string half = dir + "/half.pdf", window = dir + "/window.pdf", across = dir + "/across.pdf",
                    saved = dir + "/saved.dxf";
  const std::string out = zarn(openForeign("pagesetups") + "-PLOT\nNo\nModel\nHalf\n\n" + half +
                                   "\nNo\nYes\n-PLOT\nNo\nWindow\n\n\n" + window + "\nNo\nYes\n" +
                                   "-PLOT\nNo\nAcross\n\nPDF.pc3\n" + across + "\nNo\nYes\nSAVE\n" + saved + "\n",
                               0, "en");
  EXPECT_NE(out.find("Enter an output device name or [?] <DWG to PDF.pc3>: PDF.pc3\n"), std::string::npos) << out;
  const double dots = 36 / 25.4;  // pixels a millimetre at 36 dots an inch
  // One channel well above the others: thin lines are drawn light.
  const auto leads = [](int shift) {
    return [shift](uint32_t c) {
      int others = 0;
      for (int other : {16, 8, 0})
        if (other != shift) others = std::max(others, int((c >> other) & 0xFF));
      return int((c >> shift) & 0xFF) - others > 25;
    };
  };
  for (const std::string& file : {half, window, across}) {
    EXPECT_NE(out.find("Plot written to " + file + "."), std::string::npos) << out;
    zarnKeepPlot(file);
    if (file == across) continue;
    const ZarnPdfInfo info = zarnPdfInfo(file);
    ASSERT_TRUE(info.read && info.sizes.size() == 1u) << info.error << out;
    EXPECT_NEAR(info.sizes[0].width, 4200 / 254.0 * 72, 0.5) << file << ": A3 across";
    EXPECT_NEAR(info.sizes[0].height, 2970 / 254.0 * 72, 0.5) << file;
  }
  // Half: the extents, 200 by 100, at 1:2 in the middle of the sheet.
  const ZarnPngPicture halfPage = zarnRenderPdfPage(half, 1, 36);
  ASSERT_TRUE(halfPage.read) << halfPage.error;
  const ZarnPixelBox red = halfPage.box(leads(16)), green = halfPage.box(leads(8)), all = halfPage.box(zarnIsInk);
  EXPECT_NEAR(red.width(), 100 * dots, 3) << out;
  EXPECT_NEAR(green.height(), 50 * dots, 3) << out;
  EXPECT_NEAR(all.left + all.right, halfPage.width, 4) << "centred across";
  EXPECT_NEAR(all.top + all.bottom, halfPage.height, 4) << "centred up and down";
  // Window: the window 200 by 100 at 1:2 from the offset 10,5.
  const ZarnPngPicture windowPage = zarnRenderPdfPage(window, 1, 36);
  ASSERT_TRUE(windowPage.read) << windowPage.error;
  const ZarnPixelBox blue = windowPage.box(leads(0));
  EXPECT_NEAR(blue.width(), 100 * dots, 3) << out;
  EXPECT_NEAR(blue.height(), 50 * dots, 3) << out;
  EXPECT_NEAR(blue.left, 10 * dots, 3) << out;
  EXPECT_NEAR(windowPage.height - blue.bottom, 5 * dots, 3) << out;
  // Across: A4 across, the line 230 long whole on it.
  const ZarnPdfInfo acrossInfo = zarnPdfInfo(across);
  ASSERT_TRUE(acrossInfo.read && acrossInfo.sizes.size() == 1u) << acrossInfo.error << out;
  EXPECT_NEAR(acrossInfo.sizes[0].width, 2970 / 254.0 * 72, 0.5) << out;
  EXPECT_NEAR(acrossInfo.sizes[0].height, 2100 / 254.0 * 72, 0.5) << out;
  const ZarnPngPicture acrossPage = zarnRenderPdfPage(across, 1, 36);
  ASSERT_TRUE(acrossPage.read) << acrossPage.error;
  const auto isCyan = [](uint32_t c) { return int(std::min((c >> 8) & 0xFF, c & 0xFF)) - int(c >> 16) > 25; };
  const ZarnPixelBox cyan = acrossPage.box(isCyan);
  EXPECT_NEAR(cyan.width(), 230 * dots, 3) << out;
  EXPECT_GT(cyan.left, 0) << out;
  EXPECT_LT(cyan.right, acrossPage.width) << out;

  const auto settings = [](const std::string& file) {
    return run(ztesting::python3() + " '" ZARN_PAGE_SETUPS "' '" + file + "' all");
  };
  EXPECT_EQ(settings(saved), settings(dir + "/pagesetups.dxf"));
}

// What a drawing of another program holds and its block or loops do not
// draw by themselves: hatches whose loops are edges, a closed polyface mesh,
// dimensions saved without their picture blocks. Each plots its ink where
// its geometry is: the extents of what is drawn fitted to VGA's 640 x 480
// pixels from the bottom left corner, each colour's ink in the box given,
// filled as far as given.
struct ReadCase {
  const char* name;
  const char* kind;      // foreign_drawings.py's
  uint32_t colour;
  double box[4];         // in drawing units: x and y from, x and y to
  double slack;          // pixels the ink may stand off the box's sides
  double filled;         // the share of the box's pixels inked at least
};

class PlotWhatWasRead : public PlotScript, public ::testing::WithParamInterface<ReadCase> {
 protected:
  struct Plotted {
    std::string out;
    ZarnPngPicture picture;
  };
  // Each drawing opened and plotted once for all its cases.
  const Plotted& plotted(const std::string& kind) {
    static std::map<std::string, Plotted> plots;
    auto found = plots.find(kind);
    if (found != plots.end()) return found->second;
    const std::string file = dir + "/" + kind + ".png";
    Plotted result;
    result.out = zarn(openForeign(kind) + "GETVAR EXTMIN\nGETVAR EXTMAX\n-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\n"
                                          "Landscape\nNo\nExtents\nFit\n\nNo\n.\nNo\n\n" + file + "\nNo\n\n",
                      0, "en");
    zarnKeepPlot(file);
    result.picture = zarnReadPngWithPillow(file);
    return plots.emplace(kind, std::move(result)).first->second;
  }
  // The corner a variable shows ("EXTMIN = -4,0,0").
  static std::vector<double> corner(const std::string& out, const std::string& name) {
    std::smatch match;
    std::vector<double> values;
    if (std::regex_search(out, match, std::regex(name + " = ([-0-9.e]+),([-0-9.e]+),([-0-9.e]+)")))
      for (int i = 1; i <= 3; ++i) values.push_back(std::stod(match[i].str()));
    return values;
  }
};

// The extents of what each drawing draws (and EXTMIN and EXTMAX show).
struct ReadExtents {
  const char* kind;
  double min[3];
  double max[3];
  double drawn[4];  // x and y from, x and y to: what the plot fits
};
const ReadExtents kReadExtents[] = {
    {"edgehatch", {-4, 0, 0}, {90, 30, 0}, {-4, 0, 90, 30}},
    {"polyface", {0, 0, 0}, {10, 10, 10}, {0, 0, 10, 10}},
    // The angle's arrowhead reaches past its point at 150,0 less its
    // arrowhead's half width: 18.708 + 0.417 from 130.
    {"dimensions", {0, 0, 0}, {150, 50.625, 0}, {0, 0, 149.125, 50.625}},
};

TEST_P(PlotWhatWasRead, PlotsInkWhereItsGeometryIs) {
  const ReadCase& c = GetParam();
  const Plotted& plot = plotted(c.kind);
  ASSERT_TRUE(plot.picture.read) << plot.picture.error << plot.out;
  const ReadExtents* extents = nullptr;
  for (const ReadExtents& e : kReadExtents)
    if (std::string(e.kind) == c.kind) extents = &e;
  ASSERT_NE(extents, nullptr);
  const std::vector<double> low = corner(plot.out, "EXTMIN"), high = corner(plot.out, "EXTMAX");
  ASSERT_EQ(low.size(), 3u) << plot.out;
  ASSERT_EQ(high.size(), 3u) << plot.out;
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(low[i], extents->min[i], 1e-3) << "EXTMIN " << i;
    EXPECT_NEAR(high[i], extents->max[i], 1e-3) << "EXTMAX " << i;
  }
  // Drawing units to pixels: the drawn extents fitted to the page.
  const double width = extents->drawn[2] - extents->drawn[0], height = extents->drawn[3] - extents->drawn[1];
  const double scale = std::min(640.0 / width, 480.0 / height);
  const double left = (c.box[0] - extents->drawn[0]) * scale, right = (c.box[2] - extents->drawn[0]) * scale;
  const double bottom = 480.0 - (c.box[1] - extents->drawn[1]) * scale;
  const double top = 480.0 - (c.box[3] - extents->drawn[1]) * scale;
  const ZarnPixelBox ink = plot.picture.box(zarnColourIs(c.colour));
  ASSERT_FALSE(ink.empty()) << "nothing plotted in the colour";
  EXPECT_NEAR(ink.left, left, c.slack);
  EXPECT_NEAR(ink.right, right, c.slack);
  EXPECT_NEAR(ink.top, top, c.slack);
  EXPECT_NEAR(ink.bottom, bottom, c.slack);
  EXPECT_GE(plot.picture.count(zarnColourIs(c.colour), ink), c.filled * ink.width() * ink.height());
  // Everything drawn is fitted: the ink spans the page's width or height.
  const ZarnPixelBox all = plot.picture.box(zarnIsInk);
  EXPECT_EQ(all.left, 0);
  EXPECT_NEAR(all.bottom, 480, 1);
  if (640.0 / width < 480.0 / height)
    EXPECT_NEAR(all.right, 640, 1);
  else
    EXPECT_NEAR(all.top, 0, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Drawings, PlotWhatWasRead,
    ::testing::Values(
        // A line, an arc, an elliptic arc and a spline: filled as their
        // outline's share of its box (1324.6 of 1620 square units).
        ReadCase{"EdgeLoopSolidFill", "edgehatch", 0xFF0000, {-4, 0, 50, 30}, 2, 0.8},
        ReadCase{"EdgeLoopPattern", "edgehatch", 0x00FF00, {70, 5, 90, 25}, 2, 0.02},
        // Plotted as displayed in 2D wireframe: its edges, the square in plan.
        ReadCase{"ClosedPolyfaceMesh", "polyface", 0xFF0000, {0, 0, 10, 10}, 2, 0.005},
        // Extension lines from 0.625 above the points to 1.25 past the line
        // at y 10, the text above it: 2.5 high, 0.625 off.
        ReadCase{"LinearDimension", "dimensions", 0xFF0000, {0, 0.625, 30, 13.125}, 5, 0.01},
        // The centre mark 2.5 each way, the line to the arrowhead at 68,10, R8 above.
        ReadCase{"RadialDimension", "dimensions", 0x00FF00, {57.5, 7.5, 68, 13.125}, 5, 0.01},
        ReadCase{"DiametricDimension", "dimensions", 0x0000FF, {92, 9.583, 108, 13.125}, 5, 0.01},
        // The arc of radius 18.708 from 0 to 90 degrees, its arrowheads
        // along it, the text outside its middle.
        ReadCase{"AngularDimension", "dimensions", 0xFF00FF, {129.583, 0, 149.125, 19.125}, 5, 0.01},
        // The leader from 0.625 above the point up to 20,45, the text past its end.
        ReadCase{"OrdinateDimension", "dimensions", 0x00FFFF, {18.75, 30.625, 21.25, 50.625}, 5, 0.01}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// The fit of an Extents plot is that of what is drawn, as its view shows
// it: the world box's corners seen from a view turned away from plan, or
// an object that draws nothing (a light), leave the page partly empty.
struct DrawnExtentsCase {
  const char* name;
  const char* drawing;
};

class PlotDrawnExtents : public PlotScript, public ::testing::WithParamInterface<DrawnExtentsCase> {};

TEST_P(PlotDrawnExtents, FillAndCentreThePage) {
  const std::string file = dir + "/drawn.png";
  const std::string out = zarn(std::string("SETVAR FILEDIA 0\n") + GetParam().drawing +
                                   "-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\nLandscape\nNo\nExtents\nFit\n"
                                   "Center\nNo\n.\nNo\n\n" + file + "\nNo\n\n",
                               0, "en");
  zarnKeepPlot(file);
  const ZarnPngPicture picture = zarnReadPngWithPillow(file);
  ASSERT_TRUE(picture.read) << picture.error << out;
  const ZarnPixelBox ink = picture.box(zarnIsInk);
  ASSERT_FALSE(ink.empty()) << out;
  EXPECT_GE(std::max(ink.width() / 640.0, ink.height() / 480.0), 0.99) << "fitted to the page";
  EXPECT_NEAR(ink.left, 640 - ink.right, 2) << "centred across";
  EXPECT_NEAR(ink.top, 480 - ink.bottom, 2) << "centred up and down";
}

INSTANTIATE_TEST_SUITE_P(
    Views, PlotDrawnExtents,
    ::testing::Values(
        // Two lines along X and Y: the world box's far corner (100,100)
        // lies far to the right of both in this view.
        DrawnExtentsCase{"ViewTurnedAwayFromPlan", "LINE 0,0,0 100,0,0\n\nLINE 0,0,0 0,100,0\n\n-VPOINT 1,-1,1\n"},
        DrawnExtentsCase{"ALightFarAway",
                         "LINE 0,0 100,50\n\nSETVAR DEFAULTLIGHTING 0\nPOINTLIGHT\n500,500,10\nX\n"}),
    [](const ::testing::TestParamInfo<DrawnExtentsCase>& info) { return std::string(info.param.name); });

// A script's -PLOT that meets an answer it cannot take says why, where it
// happens: the rest of the script then visibly runs astray after it (or,
// for a file name, the next line is asked for and taken).
struct RefusalCase {
  const char* name;
  const char* orientation;
  const char* scale;
  const char* file;      // relative to the test's folder; a second line answers again
  const char* said;      // in English; %s: the test's folder
  bool plots;            // the plot file "good.plt" is written
  const char* made = nullptr;  // made in the test's folder first: a folder when it ends in "/", else a file
};

class PlotScriptRefusals : public PlotScript, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(PlotScriptRefusals, SayWhyWhereTheyHappen) {
  const RefusalCase& c = GetParam();
  std::string file = c.file;
  for (size_t at = file.find("%s"); at != std::string::npos; at = file.find("%s")) file.replace(at, 2, dir);
  std::string said = c.said;
  if (const size_t at = said.find("%s"); at != std::string::npos) said.replace(at, 2, dir);
  if (const std::string made = c.made ? c.made : ""; !made.empty()) {
    if (made.back() == '/')
      std::filesystem::create_directories(dir + "/" + made);
    else
      ASSERT_TRUE(zarnWriteFile(dir + "/" + made, "kept"));
  }
  // A script gone astray meets unknown commands, and zarn's status says so.
  const std::string out = zarn(drawing() + a4Hpgl(c.orientation, "Extents", c.scale, file), c.plots ? 0 : 1, "en");
  const size_t where = out.find(said);
  ASSERT_NE(where, std::string::npos) << out;
  EXPECT_LT(where, out.find("Unknown command")) << "said before the script runs astray\n" << out;
  EXPECT_EQ(!zarnReadFile(dir + "/good.plt").empty(), c.plots) << out;
}

INSTANTIATE_TEST_SUITE_P(
    Script, PlotScriptRefusals,
    ::testing::Values(
        RefusalCase{"ZeroScale", "Portrait", "0:1", "%s/good.plt", "Invalid scale.", false},
        RefusalCase{"UnknownOrientation", "Sideways", "Fit", "%s/good.plt", "Invalid option keyword.", false},
        RefusalCase{"MissingFolder", "Portrait", "Fit", "%s/missing/x.plt\n%s/good.plt",
                    "The folder %s/missing does not exist.", true},
        // A file where the folder should be, and a folder of the file's name.
        RefusalCase{"FileForAFolder", "Portrait", "Fit", "%s/taken.plt/x.plt\n%s/good.plt",
                    "The folder %s/taken.plt does not exist.", true, "taken.plt"},
        RefusalCase{"FolderOfTheFilesName", "Portrait", "Fit", "%s/taken.plt\n%s/good.plt",
                    "The file %s/taken.plt cannot be written.", true, "taken.plt/"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Other text at the yes-or-no questions of -PLOT: a script's plot ends
// there as at an unknown keyword, saying why, its next line runs as a
// command (it used to answer the question again, a Yes when empty) and the
// run fails; typed at the keyboard the question is asked again.
struct YesOrNoCase {
  const char* name;
  const char* answers;  // from the page setup question on
  bool typed;
  bool plots;
};

class PlotYesOrNo : public PlotScript, public ::testing::WithParamInterface<YesOrNoCase> {};

TEST_P(PlotYesOrNo, OtherTextEndsAScriptsPlotAndIsAskedAgainAtTheKeyboard) {
  const YesOrNoCase& c = GetParam();
  const std::string file = dir + "/proceed.plt";
  const std::string out = zarn(drawing() + "-PLOT\nNo\n\n\nHPGL.pc3\n" + file + "\n" + c.answers +
                                   "\nLINE 200,0 210,0\n\nGETVAR LUNITS\n",
                               c.plots ? 0 : 1, "en", c.typed);
  const size_t refused = out.find("Please answer Yes or No.");
  ASSERT_NE(refused, std::string::npos) << out;
  EXPECT_NE(out.find("Command: LINE\nSpecify first point: 200,0", refused), std::string::npos) << out;
  EXPECT_NE(out.find("Command: GETVAR"), std::string::npos) << out;
  EXPECT_EQ(!zarnReadFile(file).empty(), c.plots) << out;
  EXPECT_EQ(out.find("Plot written to") != std::string::npos, c.plots) << out;
  // A script's plot that ended unplotted fails the run.
  if (!c.plots) {
    EXPECT_EQ(zarnReadFile(dir + "/stderr").rfind(
                  "zarn: exit status 1: -PLOT ended at an answer it refused; nothing was plotted (line ", 0),
              0u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    MinusPlot, PlotYesOrNo,
    ::testing::Values(YesOrNoCase{"ProceedInAScript", "No\nMaybe", false, false},
                      YesOrNoCase{"SaveChangesInAScript", "Perhaps", false, false},
                      YesOrNoCase{"ProceedTyped", "No\nMaybe\nYes", true, true},
                      YesOrNoCase{"SaveChangesTyped", "Perhaps\nNo\nYes", true, true}),
    [](const ::testing::TestParamInfo<YesOrNoCase>& info) { return std::string(info.param.name); });

// A script file takes the detailed sequence's answers as the keyboard
// does: the same plot, and the line after it runs as a command.
TEST_F(PlotScript, TheDetailedSequenceTakesTheSameAnswersFromAFileAsTyped) {
  std::string bytes[2];
  for (int typed = 0; typed < 2; ++typed) {
    const std::string file = dir + (typed ? "/typed.plt" : "/file.plt");
    const std::string out =
        zarn(drawing() + a4Hpgl("Portrait", "Extents", "Fit", file) + "LINE 200,0 210,0\n\n", 0, "en", typed == 1);
    EXPECT_NE(out.find("Command: LINE", out.find("-PLOT")), std::string::npos) << out;
    EXPECT_EQ(out.find("Unknown command"), std::string::npos) << out;
    bytes[typed] = zarnReadFile(file);
  }
  ASSERT_FALSE(bytes[0].empty());
  EXPECT_EQ(bytes[0], bytes[1]);
}

// PAGESETUP from a script: a named page setup made in the manager, set up
// in the page setup dialog, made current, saved; ezdxf reads it back, and
// -PLOT plots through it.
TEST_F(PlotScript, APageSetupMadeInTheManagerIsSavedAndPlotsThroughMinusPlot) {
  const std::string dxf = dir + "/setup.dxf", png = dir + "/setup.png";
  const std::string out = zarn(drawing() +
                                   "PAGESETUP\n"
                                   "click 5803\n"
                                   "type 1002 Ink\n"
                                   "ok\n"
                                   "pick 618 PNG.pc3\n"
                                   "pick 617 范围\n"
                                   "check 636 1\n"
                                   "check 635 1\n"
                                   "click 609\n"
                                   "cell 5801 1 0\n"
                                   "click 5802\n"
                                   "click 1\n"
                                   "SAVEAS " + dxf + "\n"
                                   "-PLOT\nNo\n\nInk\n\n" + png + "\nNo\n\n"
                                   "OPEN " + dxf + "\n"
                                   "-PLOT\nNo\n\n\n\n" + dir + "/again.png\nNo\nNo\n",
                               0, "zh-CN");
  // Opened again, the model layout still names its page setup.
  const size_t reopened = out.rfind("输入页面设置名 <");
  ASSERT_NE(reopened, std::string::npos) << out;
  EXPECT_EQ(out.compare(reopened, std::string("输入页面设置名 <Ink>").size(), "输入页面设置名 <Ink>"), 0)
      << out.substr(reopened, 80);
  EXPECT_EQ(out.find("skipped"), std::string::npos) << out;
  const std::string read = run(ztesting::python3() + " '" ZARN_PAGE_SETUPS "' '" + dxf + "'");
  // Flags: centred (4), the standard scale (16), model type (1024).
  std::smatch setup;
  ASSERT_TRUE(std::regex_search(read, setup, std::regex("setup Ink PNG.pc3 1 (\\d+)"))) << read;
  const int flags = std::stoi(setup[1]);
  EXPECT_EQ(flags & (4 | 16 | 1024), 4 | 16 | 1024) << read;
  EXPECT_NE(read.find("layout Model Ink"), std::string::npos) << read;
  ASSERT_FALSE(zarnReadFile(png).empty()) << out;
  zarnKeepPlot(png);
  ASSERT_NO_FATAL_FAILURE(expectSpreadOverThePage(png));
}

// A user's zarn (fresh registry, FILEDIA and CMDDIA 1) plots through the
// plot dialog to a PNG, then previews the model layout and saves the
// preview window as a picture before Escape closes it.
TEST_F(PlotScript, ThePlotDialogPlotsToAFileAndThePreviewShowsTheSheet) {
  const std::string file = dir + "/dialog.png", picture = dir + "/preview.png";
  const std::string out = zarn(
      "LINE 0,0 100,50\n\nCIRCLE 50,25 20\nPLOT\npick 618 PNG.pc3\npick 617 范围\ncheck 636 1\n"
      "click 609\n" + file + "\nPREVIEW\npicture 0 " + picture + "\nkey Escape\n",
      0, "zh-CN", true);
  ASSERT_FALSE(zarnReadFile(file).empty()) << out;
  zarnKeepPlot(file);
  ASSERT_NO_FATAL_FAILURE(expectSpreadOverThePage(file));

  zarnKeepPlot(picture);
  const ZarnPngPicture shown = zarnReadPngWithPillow(picture);
  ASSERT_TRUE(shown.read) << shown.error << out;
  const ZarnPixelBox desk = shown.box(zarnColourIs(0x606060));
  ASSERT_FALSE(desk.empty()) << "the desk";
  ZarnPixelBox sheet{desk.right, desk.bottom, desk.left, desk.top};
  int ink = 0;
  for (int y = desk.top; y < desk.bottom; ++y)
    for (int x = desk.left; x < desk.right; ++x) {
      const uint32_t colour = shown.at(x, y);
      if (colour == 0xFFFFFF) {
        sheet.left = std::min(sheet.left, x);
        sheet.top = std::min(sheet.top, y);
        sheet.right = std::max(sheet.right, x + 1);
        sheet.bottom = std::max(sheet.bottom, y + 1);
      }
    }
  ASSERT_FALSE(sheet.empty()) << "a lighter sheet on the desk";
  for (int y = sheet.top; y < sheet.bottom; ++y)
    for (int x = sheet.left; x < sheet.right; ++x) {
      const uint32_t colour = shown.at(x, y);
      // The shadow lies outside the sheet: what is not paper inside it is ink.
      if (colour != 0xFFFFFF && colour != 0x606060) ++ink;
    }
  EXPECT_GT(ink, 50) << "the drawing's ink inside the sheet";
  EXPECT_GT(desk.right - desk.left, sheet.right - sheet.left) << "desk around the sheet";
  EXPECT_NE(out.find("预览已结束，未打印。"), std::string::npos) << out;
}

// A plot changes nothing in the drawing: a drawing saved and then only
// plotted has no changes to save; a line drawn afterwards has.
TEST_F(PlotScript, APlotLeavesASavedDrawingUnchanged) {
  const std::string out = zarn("SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nSAVEAS " + dir + "/plotted.dwg\n" +
                                   a4Hpgl("Portrait", "Extents", "Fit", dir + "/plotted.plt") +
                                   "GETVAR DBMOD\nLINE 0,0 10,10\n\nGETVAR DBMOD\n",
                               0, "en");
  ASSERT_FALSE(zarnReadFile(dir + "/plotted.plt").empty()) << out;
  const size_t plotted = out.find("Plot written to");
  ASSERT_NE(plotted, std::string::npos) << out;
  const size_t first = out.find("DBMOD = ", plotted);
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_EQ(out.compare(first, 9, "DBMOD = 0"), 0) << out.substr(first, 20);
  const size_t second = out.find("DBMOD = ", first + 1);
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_EQ(out.compare(second, 9, "DBMOD = 1"), 0) << out.substr(second, 20);
}

// A -PLOT cancelled before it plots leaves a saved drawing with nothing to
// save: zarn ends without discarding changes.
TEST_F(PlotScript, ACancelledPlotLeavesASavedDrawingUnchanged) {
  const char* const kEndings[] = {"-PLOT\nYes\n\n", "-PLOT\nNo\n\nNo Such Setup\n"};
  for (const char* ending : kEndings) {
    SCOPED_TRACE(ending);
    const std::string out =
        zarn("SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nSAVEAS " + dir + "/cancelled.dwg\n" + ending, 1, "en");
    // The input running out cancels the plot, and fails the run: the
    // script stopped in mid-command.
    ASSERT_NE(out.find("*Cancel*"), std::string::npos) << out;
    EXPECT_EQ(zarnReadFile(dir + "/stderr").find("zarn: exit status 1: the input ran out at the prompt"), 0u);
    EXPECT_EQ(out.find("unsaved changes"), std::string::npos) << out;
  }
}

// The prompt the input ran out at is named as the command line showed it:
// an empty default ("<>") is no more in the line on standard error than on
// the command line.
TEST_F(PlotScript, TheInputRunningOutNamesThePromptAsShown) {
  const std::string out = zarn("SETVAR FILEDIA 0\n-PUBLISH\n", 1, "en");
  EXPECT_NE(out.find("\nEnter name of sheet list: *Cancel*\n"), std::string::npos) << out;
  EXPECT_EQ(zarnReadFile(dir + "/stderr"),
            "zarn: exit status 1: the input ran out at the prompt \"Enter name of sheet list\" (line 2).\n");
}

// The preview's Plot to a device that plots only to a file asks for the
// file as the plot dialog does and writes it; a cancelled file dialog says
// that nothing was plotted. The plot went to the port "FILE:" and arrived
// nowhere.
TEST_F(PlotScript, ThePreviewsPlotToAFileOnlyDeviceAsksForTheFile) {
  const std::string file = dir + "/previewed.png";
  const std::string out = zarn(
      "LINE 0,0 100,50\n\nPSETUP\npick 618 PNG.pc3\npick 617 范围\ncheck 636 1\nclick 609\n"
      "PREVIEW\nclick 937\ncancel\nPREVIEW\nclick 937\n" + file + "\n",
      0, "zh-CN", true);
  EXPECT_NE(out.find("未打印任何内容。"), std::string::npos) << out;
  const std::string bytes = zarnReadFile(file);
  ASSERT_GE(bytes.size(), 8u) << out;
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
}

}  // namespace

namespace {

// Page setups imported from drawings ezdxf writes, the plot stamp set at the
// command line and in its dialog, then plotted without and with the stamp.
TEST_F(PlotScript, ImportedPageSetupsAndAStampedPlot) {
  auto source = [&](const std::string& file, const std::string& setups) {
    const std::string made = run(ztesting::python3() + " '" ZARN_IMPORT_DRAWINGS "' '" + dir + "/" + file + "' " + setups);
    EXPECT_EQ(made, "") << "ezdxf could not write " << file;
    return dir + "/" + file;
  };
  const std::string one = source("one.dxf", "'Ink A:layout:PNG.pc3' 'Ink B:layout:PNG.pc3' 'Model Setup:model:PNG.pc3'");
  const std::string two = source("two.dxf", "'Ink A:layout:HPGL2.pc3'");
  const std::string three = source("three.dxf", "'Ink C:layout:PNG.pc3' 'Model C:model:PNG.pc3'");
  const std::string plain = dir + "/plain.png", stamped = dir + "/stamped.png", saved = dir + "/saved.dxf";
  const std::string log = dir + "/stamp.log";
  auto plot = [](const std::string& file) { return "-PLOT\nNo\n\nModel Setup\n\n" + file + "\nNo\n\n"; };
  const std::string out = zarn(drawing() +
                                   "-PSETUPIN\n" + one + "\nInk*,Model*\n"
                                   "-PSETUPIN\n" + two + "\n?\nInk A\nYes\n"
                                   "SETVAR FILEDIA 1\nPSETUPIN\n" + three + "\ncell 717 0 0\nok\nSETVAR FILEDIA 0\n"
                                   "-PLOTSTAMP\nFields\nNo\nYes\nNo\nNo\nYes\nNo\nNo\nLog\nYes\n" + log +
                                   "\nUNits\nMillimeters\nText\n\n4\nYes\n\n"
                                   "PLOTSTAMP\nclick 5843\nclick 5871\ntype 5875 Job\ntype 5876 BAR-STAMP-42\nok\nok\n"
                                   "pick 5839 Job\nok\n"
                                   "-PLOTSTAMP\nOFF\n\n" + plot(plain) + "-PLOTSTAMP\nOn\n\n" + plot(stamped) +
                                   "SAVEAS " + saved + "\n",
                               0, "en", true);
  EXPECT_EQ(out.find("skipped"), std::string::npos) << out;
  EXPECT_EQ(out.find("not imported"), std::string::npos) << out;

  const std::string read = run(ztesting::python3() + " '" ZARN_PAGE_SETUPS "' '" + saved + "'");
  EXPECT_NE(read.find("setup Ink A HPGL2.pc3"), std::string::npos) << read;
  EXPECT_EQ(read.find("setup Ink A PNG.pc3"), std::string::npos) << "replaced, once" << read;
  EXPECT_NE(read.find("setup Ink B PNG.pc3"), std::string::npos) << read;
  EXPECT_NE(read.find("setup Model Setup PNG.pc3"), std::string::npos) << read;
  EXPECT_NE(read.find("setup Ink C PNG.pc3"), std::string::npos) << read;
  EXPECT_EQ(read.find("Model C"), std::string::npos) << "the dialog offers layout page setups only" << read;

  const ZarnPngPicture a = zarnReadPngWithPillow(plain), b = zarnReadPngWithPillow(stamped);
  ASSERT_TRUE(a.read && b.read) << a.error << b.error;
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  ZarnPixelBox changed{a.width, a.height, 0, 0};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (a.at(x, y) != b.at(x, y)) {
        changed.left = std::min(changed.left, x);
        changed.top = std::min(changed.top, y);
        changed.right = std::max(changed.right, x + 1);
        changed.bottom = std::max(changed.bottom, y + 1);
      }
  ASSERT_FALSE(changed.empty()) << "the stamp changed nothing";
  EXPECT_LE(changed.right, a.width / 2) << "in the left half";
  EXPECT_GE(changed.top, a.height / 2) << "in the bottom half";
  zarnKeepPlot(stamped);

  const std::string logged = zarnReadFile(log);
  EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << logged;
  EXPECT_NE(logged.find("PNG.pc3"), std::string::npos) << logged;
  EXPECT_NE(logged.find("BAR-STAMP-42"), std::string::npos) << logged;
}

// -PLOTSTYLE Current in a drawing of named plot styles: the circle drawn
// next takes the style, and the saved drawing names it.
TEST_F(PlotScript, TheCurrentPlotStyleGoesWithTheNextObject) {
  const std::string saved = dir + "/styled.dxf";
  const std::string out = zarn("SETVAR FILEDIA 0\nCONVERTPSTYLES\nok\n-PLOTSTYLE C Normal\n\nCIRCLE 0,0 1\nSAVEAS " +
                                   saved + "\n",
                               0, "en");
  const std::string read = run(ztesting::python3() + " -c \"import ezdxf, sys\n"
                               "doc = ezdxf.readfile(sys.argv[1])\n"
                               "names = {e.dxf.handle: n for n, e in doc.rootdict['ACAD_PLOTSTYLENAME'].items()}\n"
                               "for c in doc.modelspace().query('CIRCLE'): print(names.get(c.dxf.get('plotstyle_handle')))\" '" +
                               saved + "'");
  EXPECT_EQ(read, "Normal\n") << out;
}

// A page setup naming a paper its device lacks (PNG.pc3 has no A3) is
// imported as it was stored, as page setups are copied between drawings.
TEST_F(PlotScript, APageSetupWhoseDeviceLacksItsPaperIsImportedAsStored) {
  const std::string source = dir + "/a3.dxf", saved = dir + "/saved.dxf";
  ASSERT_EQ(run(ztesting::python3() + " '" ZARN_IMPORT_DRAWINGS "' '" + source + "' 'P:model:PNG.pc3:A3'"), "");
  const std::string out = zarn(drawing() + "-PSETUPIN\n" + source + "\nP\nSAVEAS " + saved + "\n", 0, "en");
  EXPECT_EQ(out.find("not imported"), std::string::npos) << out;
  const std::string read = run(ztesting::python3() + " -c \"import ezdxf, sys\n"
                               "for s in ezdxf.readfile(sys.argv[1]).objects.query('PLOTSETTINGS'):\n"
                               "  print(s.dxf.page_setup_name, s.dxf.plot_configuration_file, s.dxf.paper_size)\" '" +
                               saved + "'");
  EXPECT_NE(read.find("P PNG.pc3 A3\n"), std::string::npos) << read;
}

// ADDPLWIZ in a script: a Windows printer's configuration, named in the
// wizard, lands in the plotter folder zarn seeded; an outside reader reads
// it back. The printer is one of the sandbox's spooler, taken away again.
TEST_F(PlotScript, TheAddPlotterWizardWritesANewConfiguration) {
  const char* spool = std::getenv("ZARN_SPOOL");
  ASSERT_NE(spool, nullptr);
  const std::string printer = std::string(spool) + "/Script Office";
  ASSERT_EQ(std::system(("mkdir -p '" + printer + "'").c_str()), 0);
  ASSERT_TRUE(zarnWriteFile(printer + "/printer.ini", "[Printer]\nPort=LPT1:\n[Papers]\n9=A4,2100,2970\n"));
  const std::string out = zarn(
      "ADDPLWIZ\nclick 12324\ncheck 1001 1\nclick 12324\npick 1028 Script Office\nclick 12324\nclick 12324\n"
      "type 1010 Scripted\nclick 12324\nclick 12325\n");
  std::system(("rm -rf '" + printer + "'").c_str());
  EXPECT_EQ(out.find("skipped"), std::string::npos) << out;
  const std::string fields = run("cd '" + dir + "/appdata/plot' && " + ztesting::python3() + " '" ZARN_PC3_READER "' Scripted.pc3");
  for (const char* field : {"printer_type=0\n", "plot_name=Script Office\n", "port=LPT1:\n"})
    EXPECT_NE(fields.find(field), std::string::npos) << field << fields << out;
}

// In a fresh profile the add-plotter wizard lists the makers and models of
// the shipped driver list, which the first start put in the support
// folder; the configuration it writes names the model's driver, and -PLOT
// plots through it into a PDF that poppler reads. A driver list of another
// kind in the working folder (found first) lists no model: Next on the
// model page says why and stays, so the lines for the pages after it are
// skipped, no configuration is written and the run fails, naming the line.
TEST_F(PlotScript, TheAddPlotterWizardOffersTheShippedModelsAndRefusesToGoOnWithoutOne) {
  const std::string wizard =
      "ADDPLWIZ\nclick 12324\nclick 12324\npick 1022 Zarn Documents\npick 1020 PDF\nclick 12324\nclick 12324\n"
      "click 12324\ntype 1010 Office PDF\nclick 12324\nclick 12325\n";
  const std::string out = zarn("LINE 0,0 100,50\n\n" + wizard +
                                   "SETVAR FILEDIA 0\n-PLOT\nNo\n\n\nOffice PDF.pc3\n./office.pdf\nNo\n\n",
                               0, "en");
  EXPECT_TRUE(std::filesystem::exists(dir + "/appdata/Support/zarn.ptm")) << "the first start's copy";
  EXPECT_NE(out.find("Plotter configuration written to " + dir + "/appdata/plot/Office PDF.pc3."), std::string::npos)
      << out;
  const std::string fields =
      run("cd '" + dir + "/appdata/plot' && " + ztesting::python3() + " '" ZARN_PC3_READER "' 'Office PDF.pc3'");
  for (const char* field : {"printer_type=1\n", "driverinner=pdf 1.0\n", "driverstring=PDF\n"})
    EXPECT_NE(fields.find(field), std::string::npos) << field << fields;
  const ZarnPdfInfo plotted = zarnPdfInfo(dir + "/office.pdf");
  ASSERT_TRUE(plotted.read) << plotted.error << out;
  EXPECT_EQ(plotted.pages, 1);

  ASSERT_TRUE(zarnWriteFile(dir + "/zarn.ptm", "no driver list\n"));
  const std::string refused = zarn(wizard, 1, "en");
  EXPECT_NE(refused.find("Message box \"Add Plotter\": There is no plotter model to choose: no driver list "
                         "\"zarn.ptm\" that lists one was found. [OK]"),
            std::string::npos)
      << refused;
  int configurations = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/appdata/plot"))
    if (entry.path().extension() == ".pc3") ++configurations;
  EXPECT_EQ(configurations, 7) << "the six shipped configurations and the first run's";
  EXPECT_NE(zarnReadFile(dir + "/stderr").find("zarn: exit status 1: the dialog line \"pick 1022 Zarn Documents\" was "
                                               "skipped (line 4) and "),
            std::string::npos)
      << zarnReadFile(dir + "/stderr");
}

// -PLOT to a Windows printer of the sandbox's spooler (150 dots an inch,
// margins of 5, 6, 7 and 8 mm): its queue keeps the page as a PNG that
// Pillow reads at A3's size, the drawing fitted across the printable width
// and centred in the printable area.
TEST_F(PlotScript, APlotToAWindowsPrinterIsKeptAtThePapersSize) {
  const std::string printer = spoolPrinter("Script A3 Office", "[Printer]\nPort=LPT1:\n[Papers]\n9=A4,2100,2970\n8=A3,2970,4200\n"
                                                               "[Device]\nResolution=150\nMargins=50,60,70,80\n");
  const std::string out = zarn(drawing() + "-PLOT\nYes\n\nScript A3 Office\nA3\n\nPortrait\nNo\nExtents\nFit\n"
                                           "Center\nNo\n.\nNo\n\nNo\nNo\nYes\n",
                               0, "en");
  const std::string page = printer + "/job1.png";
  const ZarnPngPicture picture = zarnReadPngWithPillow(page);
  ASSERT_TRUE(picture.read) << picture.error << out;
  EXPECT_EQ(picture.width, 1754) << "297 mm at 150 dots an inch";
  EXPECT_EQ(picture.height, 2480) << "420 mm";
  EXPECT_NEAR(picture.dotsPerInchX, 150, 0.05) << "read back at the paper's size";
  EXPECT_NEAR(picture.dotsPerInchY, 150, 0.05);
  const ZarnPixelBox ink = picture.box(zarnIsInk);
  ASSERT_FALSE(ink.empty()) << out;
  // The printable width, 297 - 5 - 7 mm, from 5 mm: 30 to 1713 dots.
  EXPECT_NEAR(ink.left, 30, 2);
  EXPECT_NEAR(ink.right, 1713, 2);
  // Half as high, centred between the top and bottom margins (35 and 2433).
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, (35 + 2433) / 2.0, 2);
  EXPECT_NEAR(ink.bottom - ink.top, (ink.right - ink.left) / 2.0, 3);
}

// A plot that gives no output fails zarn's run once, named by what it
// went to: a Windows printer (whose margins leave the page no printable
// area, so it does not take the job) by its name, a named file by its full
// path.
TEST_F(PlotScript, AFailedPlotFailsTheRunOnceByItsPrinterOrItsFile) {
  const std::string printer = spoolPrinter("Script Narrow Office", "[Printer]\nPort=LPT1:\n[Papers]\n9=A4,2100,2970\n"
                                                                   "[Device]\nResolution=150\nMargins=1100,1100,1100,1600\n");
  // The plot file cannot be written beside the old one: its name is a folder's.
  const std::string old = dir + "/old.plt";
  ASSERT_TRUE(zarnWriteFile(old, "an earlier plot"));
  ASSERT_TRUE(std::filesystem::create_directory(old + ".~part"));
  const std::string toPrinter = drawing() + "-PLOT\nYes\n\nScript Narrow Office\nA4\n\nPortrait\nNo\nExtents\nFit\n"
                                            "Center\nNo\n.\nNo\n\nNo\nNo\nYes\n";
  const std::string toFile = drawing() + "-PLOT\nYes\n\nHPGL.pc3\n\n\n\n\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" + old +
                             "\nYes\nNo\n\n";
  const struct {
    const char* language;
    const std::string* script;
    std::string shown;  // on the command line
    std::string error;  // how standard error begins
  } cases[] = {
      {"en", &toPrinter, "\nPlot to \"Script Narrow Office\" failed (516): the printer did not take the job.\n",
       "zarn: exit status 1: the plot to \"Script Narrow Office\" failed (line "},
      {"zh-CN", &toPrinter,
       "\n\u6253\u5370\u5230 \"Script Narrow Office\" \u5931\u8d25 (516): \u6253\u5370\u673a\u672a\u63a5\u53d7\u8be5\u4f5c\u4e1a\u3002\n",
       "zarn: \u9000\u51fa\u72b6\u6001 1\uff1a\u6253\u5370\u5230 \"Script Narrow Office\" \u5931\u8d25\uff08"},
      {"en", &toFile, "\nPlot to \"HPGL.pc3\" failed (516): ", "zarn: exit status 1: the plot could not be written to " + old + " (line "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + (c.script == &toFile ? " file" : " printer"));
    const std::string out = zarn(*c.script, 1, c.language);
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    const std::string errors = zarnReadFile(dir + "/stderr");
    EXPECT_EQ(errors.rfind(c.error, 0), 0u) << errors;
    EXPECT_EQ(errors.find("more"), std::string::npos) << "one failure\n" << errors;
    EXPECT_EQ(errors.find("\u53e6\u6709"), std::string::npos) << "one failure\n" << errors;
  }
  EXPECT_EQ(zarnReadFile(old), "an earlier plot");
  std::vector<std::string> queued;
  for (const auto& entry : std::filesystem::directory_iterator(printer)) queued.push_back(entry.path().filename().string());
  EXPECT_EQ(queued, std::vector<std::string>{"printer.ini"}) << "no job, nothing begun";
}

// Drawings other programs write in their odd forms (lines ended by
// carriage returns alone, careless handles, a code page, complex
// linetypes), opened, listed, zoomed, plotted and saved as a user would:
// ezdxf reads the copy without a fault, with the same entities.
TEST_F(PlotScript, DrawingsOfOtherWritersOpenPlotAndSaveWhole) {
  const struct {
    const char* file;
    int found;
    // ezdxf's "TYPE HANDLE LAYER" of the copy, sorted; "*" a handle given
    // on reading.
    std::vector<std::string> entities;
  } cases[] = {
      {"lexical_forms_cr.dxf", 3, {"CIRCLE * Walls", "LINE * Walls", "TEXT * Walls"}},
      {"handles_odd.dxf", 5, {"CIRCLE * 0", "CIRCLE 41 Fixtures", "INSERT 61 Fixtures", "LINE * Walls", "LINE 60 Walls", "TEXT * Notes"}},
      {"codepage_936.dxf", 2, {"MTEXT 31 \u5899\u4f53", "TEXT 30 \u5899\u4f53"}},
      {"complex_linetypes.dxf", 3, {"LINE 30 0", "LINE 31 Hidden", "TEXT 32 0"}},
  };
  // One run opens, plots and saves each drawing in turn; what it printed
  // for each runs from its drawing's name to the next one's.
  const size_t count = sizeof cases / sizeof cases[0];
  std::string script = "SETVAR FILEDIA 0\n";
  for (size_t i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    std::filesystem::copy_file(std::string(ZARN_ODD_DRAWINGS "/") + cases[i].file, dir + "/odd-" + n + ".dxf");
    script += "OPEN odd-" + n + ".dxf\nLIST ALL\n\nZOOM E\n" +
              detailed("PNG.pc3", false, dir + "/odd-" + n + ".png", false) + "SAVEAS saved-" + n + ".dxf\n";
  }
  const std::string all = zarn(script, 0, "en");
  for (size_t i = 0; i < count; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.file);
    const std::string n = std::to_string(i);
    const size_t from = all.find(": odd-" + n + ".dxf\n");
    ASSERT_NE(from, std::string::npos) << all;
    const std::string out = all.substr(from, all.find(": odd-" + std::to_string(i + 1) + ".dxf\n", from) - from);
    EXPECT_NE(out.find("\nRepaired on reading: "), std::string::npos) << out;
    EXPECT_EQ(out.find("Dropped "), std::string::npos) << out;
    EXPECT_NE(out.find("\n" + std::to_string(c.found) + " found\n"), std::string::npos) << out;
    const std::string spread = run(ztesting::python3() + " '" ZARN_PNG_SPREAD "' '" + dir + "/odd-" + n + ".png'");
    EXPECT_EQ(spread.find("box none"), std::string::npos) << spread << out;
    EXPECT_EQ(spread.rfind("size ", 0), 0u) << spread << out;
    const std::string listed =
        run("cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_DXF_ENTITY_LISTER "' saved-" + n + ".dxf");
    std::vector<std::string> entities;
    std::istringstream lines(listed);
    for (std::string line; std::getline(lines, line);) {
      const size_t first = line.find(' '), second = line.find(' ', first + 1);
      const std::string handle = first == std::string::npos ? "" : line.substr(first + 1, second - first - 1);
      const bool kept = std::any_of(c.entities.begin(), c.entities.end(), [&](const std::string& wanted) {
        return wanted.find(" " + handle + " ") != std::string::npos;
      });
      entities.push_back(kept || second == std::string::npos ? line : line.substr(0, first) + " *" + line.substr(second));
    }
    std::sort(entities.begin(), entities.end());
    EXPECT_EQ(entities, c.entities) << listed;
  }
}

}  // namespace

namespace {

// A drawing whose page setups another program keyed apart from their names,
// with an object of its own among them: -PSETUPIN lists and imports every
// page setup by its name. The other object made the whole import end
// without a word, and a page setup keyed apart was listed but not found.
TEST_F(PlotScript, PageSetupsKeyedApartAndOtherObjectsAmongThemAreImported) {
  const std::string source = dir + "/keyed.dxf", saved = dir + "/saved.dxf";
  ASSERT_EQ(run(ztesting::python3() + " '" ZARN_IMPORT_DRAWINGS "' '" + source +
                "' 'Outer=Inner:layout:PNG.pc3' 'xrecord:Notes' 'Same:model:PNG.pc3'"),
            "");
  const std::string out = zarn(drawing() + "-PSETUPIN\n" + source + "\n?\n*\nSAVEAS " + saved + "\n", 0, "en");
  EXPECT_NE(out.find("User defined page setups in the drawing: \nInner\nSame\n"), std::string::npos) << out;
  const std::string read = run(ztesting::python3() + " '" ZARN_PAGE_SETUPS "' '" + saved + "'");
  EXPECT_NE(read.find("setup Inner PNG.pc3"), std::string::npos) << read << out;
  EXPECT_NE(read.find("setup Same PNG.pc3"), std::string::npos) << read << out;
}

}  // namespace
