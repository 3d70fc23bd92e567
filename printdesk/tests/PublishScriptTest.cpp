// zarn publishes a sheet list with -PUBLISH: two drawings saved with their
// model layout set up for HPGL.pc3, one open and one read from its file,
// each plotted into its own file that hp2xx reads; sheets whose drawing or
// layout is missing and a folder that cannot be written are reported and
// leave no file behind. A multi-sheet list on a device that puts one
// sheet in each file gets its first sheet into the file and names the rest.
#include "LayoutSheets.h"

#include <testing/Hp2xx.h>
#include <testing/PageReaders.h>
#include <testing/PngPicture.h>
#include <testing/VectorFiles.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>

namespace {

class PublishScript : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
  }
  // typed: from standard input, as a person types, so that dialogs open.
  // A run that ends with status 0 says nothing on standard error.
  std::string zarn(const std::string& script, bool typed = false, int exitStatus = 0) {
    const std::string path = dir + "/script.scr";
    EXPECT_TRUE(zarnWriteFile(path, script));
    const int status = std::system(zarnCommand(path, typed, "stdout", "stderr").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == exitStatus) << "zarn ended with status " << status;
    errors = zarnReadFile(dir + "/stderr");
    if (exitStatus == 0) { EXPECT_EQ(errors, ""); }
    return zarnReadFile(dir + "/stdout");
  }
  std::string zarnCommand(const std::string& script, bool typed, const std::string& out, const std::string& err) const {
    return "cd '" + dir + "' && ZARN_LANGUAGE=en HOME='" + dir + "/home' ZARN_APPDATA='" + dir + "/appdata' ZARN_REGISTRY='" +
           dir + "/registry.reg' '" ZARN_EXECUTABLE "' " + (typed ? "<" : "") + "'" + script + "' >" + out + " 2>" + err;
  }
  // Two drawings whose model layout plots on HPGL.pc3 (ISO A4, extents,
  // fitted), saved as a.dxf and b.dxf; b.dxf stays open.
  std::string drawings() const {
    return "SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nCIRCLE 50,25 20\n"
           "-PLOT\nYes\n\nHPGL.pc3\nISO A4\n\nPortrait\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" +
           dir + "/first.plt\nYes\n\nSAVE\n" + dir + "/a.dxf\nLINE 0,0 50,100\n\nSAVE\n" + dir + "/b.dxf\n";
  }
  std::string sheet(const std::string& name, const std::string& drawing, const std::string& layout) const {
    return "[DWF6Sheet:" + name + "]\nDWG=" + dir + "/" + drawing + "\nLayout=" + layout + "\nSetup=\n";
  }
  void writeList(const std::string& name, const std::string& sheets, const std::string& out) const {
    ASSERT_TRUE(zarnWriteFile(dir + "/" + name, "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n" + sheets +
                                                    "[Target]\nType=2\nDWF=\nOUT=" + out + "\nPWD=\n"));
  }
  void expectReadable(const std::string& file) const {
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const ZarnHp2xxRun run = zarnHp2xx(file);
    EXPECT_EQ(run.ignored, 0) << run.log;
    EXPECT_TRUE(run.rangeFound) << run.log;
  }

  // a.dxf (its model and the layout "Sheet") and b.dxf (its model), each
  // sheet inked in a colour of its own, every page setup on PDF.pc3.
  void writeColouredDrawings() const {
    const std::string made = ztesting::python3() + " '" ZARN_PUBLISH_DRAWINGS "' '" + dir + "' >'" + dir + "/python.out' 2>&1";
    ASSERT_EQ(std::system(made.c_str()), 0) << zarnReadFile(dir + "/python.out");
  }
  // The three sheets of the coloured drawings, the list going from one
  // drawing to the other and back.
  std::string colouredSheets() const {
    return sheet("a-Sheet", "a.dxf", "Sheet") + sheet("b-Model", "b.dxf", "Model") + sheet("a-Model", "a.dxf", "Model");
  }
  void writeTypedList(const std::string& name, int type, const std::string& out) const {
    ASSERT_TRUE(zarnWriteFile(dir + "/" + name, "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n" +
                                                    colouredSheets() + "[Target]\nType=" + std::to_string(type) +
                                                    "\nDWF=set\nOUT=" + out + "\nPWD=\n"));
  }

  std::string dir;
  std::string errors;  // standard error of the last run
};

// The sheets' inks: b's model blue, a's layout green, a's model red.
bool isRedInk(uint32_t c) { return int(c >> 16) - int(std::max((c >> 8) & 0xFF, c & 0xFF)) > 60; }
bool isGreenInk(uint32_t c) { return int((c >> 8) & 0xFF) - int(std::max(c >> 16, c & 0xFF)) > 60; }
bool isBlueInk(uint32_t c) { return int(c & 0xFF) - int(std::max(c >> 16, (c >> 8) & 0xFF)) > 60; }

// A page holds the ink of its sheet and of no other.
void expectOnlyInk(const ZarnPngPicture& page, bool (*own)(uint32_t), const std::string& sheet) {
  ASSERT_TRUE(page.read) << sheet << ": " << page.error;
  EXPECT_GT(page.count(own), 20) << sheet;
  int others = 0;
  for (bool (*ink)(uint32_t) : {isRedInk, isGreenInk, isBlueInk})
    if (ink != own) others += page.count(ink);
  EXPECT_EQ(others, 0) << sheet;
}

// One run of zarn (each costs seconds): the list published twice, then
// lists that do not load and one whose folder cannot be written.
TEST_F(PublishScript, SheetsOfTwoDrawingsArePlottedOneFileEachAndFailuresAreReported) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  writeList("job.dsd",
            sheet("a-Model", "a.dxf", "Model") + sheet("b-Model", "b.dxf", "Model") +
                sheet("lost", "missing.dxf", "Model") + sheet("nolayout", "a.dxf", "Nowhere") +
                sheet("junk", "junk.dxf", "Model") + sheet("short", "short.dxf", "Model"),
            "out");
  // Drawings that are there but cannot be read.
  ASSERT_TRUE(zarnWriteFile(dir + "/junk.dxf", "not a drawing\n"));
  ASSERT_TRUE(zarnWriteFile(dir + "/short.dxf", "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n"));
  ASSERT_TRUE(zarnWriteFile(dir + "/broken.dsd", "no sections at all\n"));
  ASSERT_TRUE(zarnWriteFile(dir + "/sheetless.dsd", "[DWF6Version]\nVer=1\n"));
  // Words where numbers belong: the publish type, the copies, a sheet's plot port.
  ASSERT_TRUE(zarnWriteFile(dir + "/wordtype.dsd", "[DWF6Version]\nVer=1\n" + sheet("a-Model", "a.dxf", "Model") +
                                                       "[Target]\nType=pdf\nDWF=\nOUT=words\nPWD=\n"));
  ASSERT_TRUE(zarnWriteFile(dir + "/wordcopies.dsd", "[DWF6Version]\nVer=1\n" + sheet("a-Model", "a.dxf", "Model") +
                                                         "[Target]\nType=2\nOUT=words\n"
                                                         "[SheetSet Properties]\nNoOfCopies=two\n"));
  ASSERT_TRUE(zarnWriteFile(dir + "/wordport.dsd", "[DWF6Version]\nVer=1\n" + sheet("a-Model", "a.dxf", "Model") +
                                                       "Has Plot Port=yes\n[Target]\nType=2\nOUT=words\n"));
  writeList("unwritable.dsd", sheet("a-Model", "a.dxf", "Model"), dir + "/plain/sub");
  ASSERT_TRUE(zarnWriteFile(dir + "/plain", "a file where a folder should be"));
  // The DWF device here is the HP-GL plotter: a sheet's own file takes its
  // configuration's extension, ".plt"; the multi-sheet file keeps its name.
  const std::string bin = std::string(ZARN_EXECUTABLE).substr(0, std::string(ZARN_EXECUTABLE).rfind('/'));
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "/appdata/plot' && cp '" + bin + "/Plotters/HPGL.pc3' '" + dir +
                         "/appdata/plot/DWF6 ePlot.pc3'")
                            .c_str()),
            0);
  ASSERT_TRUE(zarnWriteFile(dir + "/multi.dsd", "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n" +
                                                    sheet("a-Model", "a.dxf", "Model") +
                                                    sheet("b-Model", "b.dxf", "Model") +
                                                    "[Target]\nType=1\nDWF=set\nOUT=multi\nPWD=\n"));
  // The second run takes the list offered as default and numbers its files.
  // Publishing reads the saved drawing and leaves it unchanged (DBMOD 0).
  const std::string out = zarn(drawings() + "GETVAR DBMOD\n-PUBLISH\njob\nGETVAR DBMOD\nAUTOPUBLISH\nLocation\n" + dir +
                               "/auto\nGETVAR DBMOD\n-PUBLISH\n\nGETVAR DWGNAME\n" +
                               "-PUBLISH\nnothing.dsd\nbroken.dsd\n-PUBLISH\nsheetless.dsd\n-PUBLISH\nunwritable.dsd\n-PUBLISH\nmulti.dsd\n" +
                               "-PUBLISH\nwordtype.dsd\n-PUBLISH\nwordcopies.dsd\n-PUBLISH\nwordport.dsd\nQUIT\n",
                               false, 1);
  // Lists whose sheets were not all published fail the run, the first named.
  EXPECT_NE(errors.find("zarn: exit status 1: sheets of the sheet list " + dir + "/job.dsd were not published"),
            std::string::npos)
      << errors;
  expectReadable(dir + "/out/a-Model.plt");
  expectReadable(dir + "/out/b-Model.plt");
  EXPECT_TRUE(std::filesystem::exists(dir + "/out/a-Model2.plt"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/out/b-Model2.plt"));
  int plots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/out"))
    if (entry.path().extension() == ".plt") ++plots;
  EXPECT_EQ(plots, 4);
  EXPECT_NE(out.find("Sheet \"lost\" was not published: Drawing not found."), std::string::npos) << out;
  // A drawing that is there is named with the reason its reader gave.
  EXPECT_NE(out.find("Sheet \"junk\" was not published: Drawing not found: Drawing file \"" + dir +
                     "/junk.dxf\", line 1: \"not a drawing\" is no group code."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Sheet \"short\" was not published: Drawing not found: Drawing file \"" + dir +
                     "/short.dxf\", line 8: the file ends before its end (EOF): it is cut short."),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Sheet \"nolayout\" was not published: Layout not found."), std::string::npos) << out;
  // The default in this system's form, as every path on the command line.
  EXPECT_NE(out.find("Enter name of sheet list <" + dir + "/job.dsd>: "), std::string::npos) << out;
  // The drawing opened for its sheets was closed again: b.dxf is current.
  EXPECT_NE(out.find("DWGNAME = \"b.dxf\""), std::string::npos) << out;
  EXPECT_EQ(out.find("Command -PUBLISH is not available"), std::string::npos);
  EXPECT_NE(out.find("DBMOD = 0"), std::string::npos) << out;
  EXPECT_EQ(out.find("DBMOD = 1"), std::string::npos) << out;
  EXPECT_EQ(out.find("has unsaved changes"), std::string::npos) << out;

  EXPECT_NE(out.find("Sheet list file not found."), std::string::npos) << out;
  EXPECT_NE(out.find("Invalid file.\nMake sure the path given is correct."), std::string::npos) << out;
  EXPECT_NE(out.find("sheetless.dsd holds no sheets; nothing was published."), std::string::npos) << out;
  EXPECT_NE(out.find("Plot to \"HPGL.pc3\" failed"), std::string::npos) << out;
  EXPECT_EQ(zarnReadFile(dir + "/plain"), "a file where a folder should be");

  for (const auto& [list, line, section] : {std::tuple{"wordtype", "Type=pdf", "Target"},
                                              std::tuple{"wordcopies", "NoOfCopies=two", "SheetSet Properties"},
                                              std::tuple{"wordport", "Has Plot Port=yes", "DWF6Sheet:a-Model"}})
    EXPECT_NE(out.find("\nThe sheet list " + dir + "/" + list + ".dsd holds \"" + line + "\" in [" + section +
                       "], a word where a number belongs; nothing is published.\n"),
              std::string::npos)
        << list << "\n" << out;
  EXPECT_FALSE(std::filesystem::exists(dir + "/words")) << "nothing of those lists published";

  expectReadable(dir + "/multi/set.dwf");
  EXPECT_NE(out.find("Sheet \"b-Model\" was not published: the device \"DWF6 ePlot.pc3\" puts one sheet in each "
                     "file: \""),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("set.dwf\" holds only the sheet \"a-Model\"."), std::string::npos) << out;
}

// One run of zarn: a sheet list of three sheets of two drawings published
// as one PDF of three pages (each the size of its sheet's paper and holding
// its sheet's ink, in the list's order), as three PDF files, as one DWF whose
// manifest lists the sheets and as one DWFx whose pages render; every file
// named once by its full path. Last, a list into a folder that is not there:
// each sheet says why, no file or part file is left, the run fails.
TEST_F(PublishScript, SheetListsPublishPdfDwfAndDwfxFilesThatOtherReadersOpen) {
  writeColouredDrawings();
  writeTypedList("pdf.dsd", 6, "multi");
  writeTypedList("pdfs.dsd", 5, "single");
  writeTypedList("dwf.dsd", 1, "multi");
  writeTypedList("dwfx.dsd", 4, "multi");
  writeTypedList("lost.dsd", 5, dir + "/nowhere/deeper");
  const std::string out = zarn("SETVAR FILEDIA 0\n-PUBLISH\npdf\n-PUBLISH\npdfs\n-PUBLISH\ndwf\n-PUBLISH\ndwfx\n"
                               "-PUBLISH\nlost\nQUIT\n",
                               false, 1);
  for (const char* file : {"multi/set.pdf", "single/b-Model.pdf", "single/a-Sheet.pdf", "single/a-Model.pdf",
                           "multi/set.dwf", "multi/set.dwfx"}) {
    const std::string line = "\nPlot written to " + dir + "/" + file + ".\n";
    const size_t at = out.find(line);
    EXPECT_NE(at, std::string::npos) << line << out;
    EXPECT_EQ(out.find(line, at + 1), std::string::npos) << "named once: " << file;
  }

  // The multi-sheet PDF: A3, Letter and A4 in points, each its sheet's ink.
  const ZarnPdfInfo pdf = zarnPdfInfo(dir + "/multi/set.pdf");
  ASSERT_TRUE(pdf.read) << pdf.error;
  ASSERT_EQ(pdf.pages, 3);
  ASSERT_EQ(pdf.sizes.size(), 3u);
  const double sizes[3][2] = {{841.89, 1190.55}, {612, 792}, {595.28, 841.89}};
  bool (*inks[3])(uint32_t) = {isGreenInk, isBlueInk, isRedInk};
  for (int page = 0; page < 3; ++page) {
    EXPECT_NEAR(pdf.sizes[page].width, sizes[page][0], 1.0) << page;
    EXPECT_NEAR(pdf.sizes[page].height, sizes[page][1], 1.0) << page;
    expectOnlyInk(zarnRenderPdfPage(dir + "/multi/set.pdf", page + 1, 50), inks[page], "page " + std::to_string(page + 1));
  }
  // One file a sheet, each of one page.
  const char* singles[3] = {"a-Sheet", "b-Model", "a-Model"};
  for (int sheet = 0; sheet < 3; ++sheet) {
    const std::string file = dir + "/single/" + singles[sheet] + ".pdf";
    EXPECT_EQ(zarnPdfInfo(file).pages, 1) << file;
    expectOnlyInk(zarnRenderPdfPage(file, 1, 50), inks[sheet], singles[sheet]);
  }

  // The DWF's manifest lists the sheets in order, each section's graphics
  // read to their end.
  const ZarnZipArchive dwf = zarnReadZip(zarnReadFile(dir + "/multi/set.dwf"));
  ASSERT_TRUE(dwf.read) << dwf.error;
  ASSERT_TRUE(dwf.entries.count("manifest.xml"));
  const std::string manifest = dwf.entries.at("manifest.xml");
  const std::regex title(R"rx(<dwf:Section [^>]* title="([^"]+)")rx");
  std::vector<std::string> titles;
  for (auto it = std::sregex_iterator(manifest.begin(), manifest.end(), title); it != std::sregex_iterator(); ++it)
    titles.push_back((*it)[1]);
  EXPECT_EQ(titles, (std::vector<std::string>{"a-Sheet", "b-Model", "a-Model"})) << manifest;
  int streams = 0;
  for (const auto& entry : dwf.entries) {
    if (entry.first.size() < 4 || entry.first.substr(entry.first.size() - 4) != ".w2d") continue;
    ++streams;
    const ZarnW2dStream graphics = zarnReadW2d(entry.second);
    EXPECT_TRUE(graphics.read) << entry.first << ": " << graphics.error;
    EXPECT_FALSE(graphics.ink.empty) << entry.first;
  }
  EXPECT_EQ(streams, 3);

  // The DWFx's pages, rendered by an XPS reader, in the list's order.
  const std::vector<ZarnPngPicture> pages = zarnRenderXpsPages(dir + "/multi/set.dwfx", 50);
  ASSERT_EQ(pages.size(), 3u);
  for (int page = 0; page < 3; ++page) expectOnlyInk(pages[page], inks[page], "DWFx page " + std::to_string(page + 1));

  // The folder that is not there: said for each sheet, nothing left.
  const std::string lostPart = out.substr(out.rfind("Command: -PUBLISH"));
  size_t said = 0;
  for (size_t at = lostPart.find("Plot to \"PDF.pc3\" failed"); at != std::string::npos;
       at = lostPart.find("Plot to \"PDF.pc3\" failed", at + 1))
    ++said;
  EXPECT_EQ(said, 3u) << lostPart;
  EXPECT_NE(out.find("the folder does not exist"), std::string::npos) << out;
  EXPECT_FALSE(std::filesystem::exists(dir + "/nowhere"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    EXPECT_EQ(entry.path().string().find(".~part"), std::string::npos) << entry.path();
  EXPECT_NE(errors.find("zarn: exit status 1: sheets of the sheet list " + dir + "/lost.dsd were not published"),
            std::string::npos)
      << errors;
}

// Two zarn processes publish the same sheet list into one folder at once:
// every sheet of each gets a file of its own (the second its sheet's name
// numbered), none written over, each named by the process that wrote it.
// A sheet whose page setup is a raster device's pixel paper (PNG.pc3 at
// 96 dots an inch, VGA) is a page of that size in the job's one PDF file:
// 640 x 480 pixels are 480 x 360 points, not 64 x 48 millimetres.
TEST_F(PublishScript, APixelPaperSheetIsItsPicturesSizeInAMultiSheetPdf) {
  // One run makes and saves both drawings, then publishes the list of them.
  ASSERT_TRUE(std::filesystem::create_directories(dir + "/multi"));
  ASSERT_TRUE(zarnWriteFile(dir + "/pixels.dsd", "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n" +
                                                     sheet("a-Model", "a.dxf", "Model") +
                                                     sheet("b-Model", "b.dxf", "Model") +
                                                     "[Target]\nType=6\nDWF=set\nOUT=" + dir + "/multi\nPWD=\n"));
  const std::string out =
      zarn("SETVAR FILEDIA 0\nLINE 0,0 100,50\n\nCIRCLE 50,25 20\n"
           "-PLOT\nYes\n\nHPGL.pc3\nISO A4\n\nPortrait\nNo\nExtents\nFit\nCenter\nNo\n.\nNo\n\n" +
           dir + "/first.plt\nYes\n\nSAVE\n" + dir + "/a.dxf\n" +
           "-PLOT\nYes\n\nPNG.pc3\nVGA (640 x 480 pixels)\n\nNo\nExtents\nFit\n\nNo\n.\nNo\n\n" + dir +
           "/second.png\nYes\n\nSAVE\n" + dir + "/b.dxf\n-PUBLISH\n" + dir + "/pixels.dsd\n");
  EXPECT_NE(out.find("Plot written to " + dir + "/multi/set.pdf."), std::string::npos) << out;
  const ZarnPdfInfo pdf = zarnPdfInfo(dir + "/multi/set.pdf");
  ASSERT_TRUE(pdf.read) << pdf.error;
  ASSERT_EQ(pdf.sizes.size(), 2u);
  EXPECT_NEAR(pdf.sizes[0].width, 595.28, 1.0);
  EXPECT_NEAR(pdf.sizes[0].height, 841.89, 1.0);
  EXPECT_NEAR(pdf.sizes[1].width, 480, 1.0);
  EXPECT_NEAR(pdf.sizes[1].height, 360, 1.0);
  const ZarnPngPicture page = zarnRenderPdfPage(dir + "/multi/set.pdf", 2, 72);
  ASSERT_TRUE(page.read) << page.error;
  const auto inked = page.box(zarnIsInk);
  ASSERT_FALSE(inked.empty());
  EXPECT_GT(inked.width(), 400) << "the drawing fitted across the page";
}

TEST_F(PublishScript, TwoProcessesPublishingIntoOneFolderKeepEachOthersSheets) {
  writeColouredDrawings();
  writeTypedList("pdfs.dsd", 5, "shared");
  ASSERT_TRUE(zarnWriteFile(dir + "/both.scr", "SETVAR FILEDIA 0\n-PUBLISH\npdfs\nQUIT\n"));
  const std::string both = "(" + zarnCommand(dir + "/both.scr", false, "one.out", "one.err") + ") & (" +
                           zarnCommand(dir + "/both.scr", false, "two.out", "two.err") + ") & wait";
  ASSERT_EQ(std::system(both.c_str()), 0);
  std::vector<std::string> named;
  for (const char* out : {"/one.out", "/two.out"}) {
    const std::string said = zarnReadFile(dir + out);
    const std::regex written("Plot written to ([^\n]+)\\.\n");
    for (auto it = std::sregex_iterator(said.begin(), said.end(), written); it != std::sregex_iterator(); ++it)
      named.push_back((*it)[1]);
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(std::unique(named.begin(), named.end()), named.end()) << "two processes named one file";
  EXPECT_EQ(named.size(), 6u);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/shared")) {
    ++files;
    EXPECT_EQ(zarnPdfInfo(entry.path().string()).pages, 1) << entry.path();
  }
  EXPECT_EQ(files, 6);
}

// Every layout of a drawing ezdxf wrote (write_layouts.py) published to
// one PDF, in the list's order: each page is its layout's sheet as its
// page setup plots it, the viewports at their scales and twist, without
// their frozen layer, clipped, off; the empty layout an empty page.
TEST_F(PublishScript, EveryLayoutOfADrawingIsAPageOfItsOwn) {
  using namespace zarn_layout_sheets;
  const std::string drawing = dir + "/sheets.dxf";
  const std::string made = ztesting::python3() + " '" ZARN_LAYOUT_DRAWINGS "' R2010 '" + drawing + "' >'" + dir +
                           "/python.out' 2>&1";
  ASSERT_EQ(std::system(made.c_str()), 0) << zarnReadFile(dir + "/python.out");
  std::string sheets;
  for (const Sheet& page : kSheets)
    sheets += sheet(std::string("sheets-") + page.layout, "sheets.dxf", page.layout);
  ASSERT_TRUE(zarnWriteFile(dir + "/layouts.dsd", "[DWF6Version]\nVer=1\n[DWF6MinorVersion]\nMinorVer=1\n" + sheets +
                                                      "[Target]\nType=6\nDWF=layouts\nOUT=" + dir + "\nPWD=\n"));
  const std::string out = zarn("SETVAR FILEDIA 0\n-PUBLISH\nlayouts\nQUIT\n");
  const std::string pdf = dir + "/layouts.pdf";
  EXPECT_NE(out.find("Plot written to " + pdf + "."), std::string::npos) << out;
  const ZarnPdfInfo info = zarnPdfInfo(pdf);
  ASSERT_TRUE(info.read) << info.error << out;
  ASSERT_EQ(info.pages, 7) << out;
  EXPECT_EQ(zarnPdfFaults(pdf), "");
  for (int page = 0; page < 7; ++page) {
    EXPECT_NEAR(info.sizes[page].width, 841.89, 1.0) << page;
    EXPECT_NEAR(info.sizes[page].height, 595.28, 1.0) << page;
    expectSheet(zarnRenderPdfPage(pdf, page + 1, 50), 50, kSheets[page], out);
  }
}

// One run of zarn: PUBLISH's dialog lists the open drawing's sheets, one
// is removed, layouts are left out of the drawing added next, the list is
// saved and published; +PUBLISH opens the saved list and publishes again.
TEST_F(PublishScript, TheDialogBuildsSavesAndPublishesASheetList) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  std::filesystem::create_directories(dir + "/out");
  const std::string out = zarn(drawings() + "SETENV PlotToFilePath " + dir + "/out\nSETVAR FILEDIA 1\nPUBLISH\n" +
                               "cell 870 1 0\nkey Delete\nrclick 870 0 0\n891\nclick 881\n" + dir + "/a.dxf\n" +
                               "click 880\n" + dir + "/job.dsd\nclick 894\n" +
                               "+PUBLISH\n" + dir + "/job.dsd\nclick 894\nQUIT\n",
                               true);
  EXPECT_EQ(out.find("skipped"), std::string::npos) << out;
  EXPECT_EQ(out.find("not available"), std::string::npos) << out;
  const std::string list = zarnReadFile(dir + "/job.dsd");
  const size_t first = list.find("[DWF6Sheet:b-Model]"), second = list.find("[DWF6Sheet:a-Model]");
  ASSERT_NE(first, std::string::npos) << list << out;
  ASSERT_NE(second, std::string::npos) << list;
  EXPECT_LT(first, second) << "the rows' order";
  EXPECT_EQ(list.find("Layout1"), std::string::npos) << "the removed sheet and the layouts left out";
  expectReadable(dir + "/out/b-Model.plt");
  expectReadable(dir + "/out/a-Model.plt");
  expectReadable(dir + "/out/b-Model2.plt");
  expectReadable(dir + "/out/a-Model2.plt");
}

// A publish whose sheets cannot be written (their folder's place is a
// file's) fails the run whichever way it was started: from the dialog and
// by AUTOPUBLISH; each says which sheet failed and why, and is noted once.
// So does the dialog's sheet list that cannot be saved there.
TEST_F(PublishScript, APublishThatFailsFailsTheRunFromTheDialogAndAutomatically) {
  ASSERT_TRUE(zarnWriteFile(dir + "/plain", "a file where a folder should be"));
  const std::string list = dir + "/plain/job.dsd";
  const std::string out = zarn(drawings() + "SETENV PlotToFilePath " + dir + "/plain/out\nSETVAR FILEDIA 1\nPUBLISH\n" +
                                   "click 880\n" + list + "\nok\nclick 894\n" + dir +
                                   "/saved.dsd\nSETVAR FILEDIA 0\nAUTOPUBLISH\nLocation\n" + dir + "/plain/auto\nQUIT\n",
                               true, 1);
  EXPECT_NE(out.find("The sheet list file " + list + " cannot be written."), std::string::npos) << out;
  // Publishing asks to save the list again: it goes where it can be written.
  EXPECT_TRUE(std::filesystem::exists(dir + "/saved.dsd")) << out;
  EXPECT_NE(out.find("\nCommand: AUTOPUBLISH\n"), std::string::npos) << out;
  int told = 0;
  for (size_t at = out.find("Plot to \"HPGL.pc3\" failed (516): "); at != std::string::npos;
       at = out.find("Plot to \"HPGL.pc3\" failed (516): ", at + 1))
    ++told;
  EXPECT_EQ(told, 2) << out;
  EXPECT_EQ(errors.rfind("zarn: exit status 1: the sheet list could not be written to " + list + " (line ", 0), 0u)
      << errors;
  EXPECT_NE(errors.find(" and 2 more."), std::string::npos) << "the dialog's job and AUTOPUBLISH\n" << errors;
  EXPECT_EQ(zarnReadFile(dir + "/plain"), "a file where a folder should be");
}

// Preview (908) shows the one selected sheet in the print preview, which
// takes its own lines (a picture, Escape); the dialog then goes on, and
// Cancel publishes nothing.
TEST_F(PublishScript, PreviewShowsTheSelectedSheetAndTheDialogGoesOn) {
  std::filesystem::create_directories(dir + "/out");
  const std::string picture = dir + "/sheet.png";
  const std::string out = zarn(drawings() + "SETENV PlotToFilePath " + dir + "/out\nSETVAR FILEDIA 1\nPUBLISH\n" +
                                   "cell 870 0 0\nclick 908\npicture 0 " + picture + "\nkey Escape\ncancel\nQUIT\n",
                               true);
  EXPECT_EQ(out.find("not configured"), std::string::npos) << out;
  const std::string png = zarnReadFile(picture);
  ASSERT_GT(png.size(), 8u) << "the preview window was not shown: " << out;
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_TRUE(std::filesystem::is_empty(dir + "/out")) << "a preview plots no file";
}

}  // namespace
