// zarn publishes a sheet list with -PUBLISH: two drawings saved with their
// model layout set up for HPGL.pc3, one open and one read from its file,
// each plotted into its own file that hp2xx reads; sheets whose drawing or
// layout is missing and a folder that cannot be written are reported and
// leave no file behind. A multi-sheet list on a device that puts one
// sheet in each file gets its first sheet into the file and names the rest.
#include <testing/Hp2xx.h>
#include <testing/TestSupport.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PublishScript : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "/appdata' '" + dir + "/home'").c_str()), 0);
  }
  // typed: from standard input, as a person types, so that dialogs open.
  std::string zarn(const std::string& script, bool typed = false) {
    const std::string path = dir + "/script.scr";
    EXPECT_TRUE(zarnWriteFile(path, script));
    const std::string command = "cd '" + dir + "' && ZARN_LANGUAGE=en HOME='" + dir + "/home' ZARN_APPDATA='" + dir +
                                "/appdata' ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE "' " + (typed ? "<" : "") + "'" + path +
                                "' >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "zarn ended with status " << status;
    EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
    return zarnReadFile(dir + "/stdout");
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

  std::string dir;
};

// One run of zarn (each costs seconds): the list published twice, then
// lists that do not load and one whose folder cannot be written.
TEST_F(PublishScript, SheetsOfTwoDrawingsArePlottedOneFileEachAndFailuresAreReported) {
  if (!zarnHp2xxInstalled()) GTEST_SKIP() << "hp2xx is not installed (scripts/deps.sh)";
  writeList("job.dsd",
            sheet("a-Model", "a.dxf", "Model") + sheet("b-Model", "b.dxf", "Model") +
                sheet("lost", "missing.dxf", "Model") + sheet("nolayout", "a.dxf", "Nowhere"),
            "out");
  ASSERT_TRUE(zarnWriteFile(dir + "/broken.dsd", "no sections at all\n"));
  ASSERT_TRUE(zarnWriteFile(dir + "/sheetless.dsd", "[DWF6Version]\nVer=1\n"));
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
                               "-PUBLISH\nnothing.dsd\nbroken.dsd\n-PUBLISH\nsheetless.dsd\n-PUBLISH\nunwritable.dsd\n-PUBLISH\nmulti.dsd\nQUIT\n");
  expectReadable(dir + "/out/a-Model.plt");
  expectReadable(dir + "/out/b-Model.plt");
  EXPECT_TRUE(std::filesystem::exists(dir + "/out/a-Model2.plt"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/out/b-Model2.plt"));
  int plots = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir + "/out"))
    if (entry.path().extension() == ".plt") ++plots;
  EXPECT_EQ(plots, 4);
  EXPECT_NE(out.find("Sheet \"lost\" was not published: Drawing not found."), std::string::npos) << out;
  EXPECT_NE(out.find("Sheet \"nolayout\" was not published: Layout not found."), std::string::npos) << out;
  std::string listPath = dir + "/job.dsd";
  std::replace(listPath.begin(), listPath.end(), '/', '\\');
  EXPECT_NE(out.find("Enter name of sheet list <" + listPath + ">: "), std::string::npos) << out;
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

  expectReadable(dir + "/multi/set.dwf");
  EXPECT_NE(out.find("Sheet \"b-Model\" was not published: the device \"DWF6 ePlot.pc3\" puts one sheet in each "
                     "file: \""),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("set.dwf\" holds only the sheet \"a-Model\"."), std::string::npos) << out;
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
