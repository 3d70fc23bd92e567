// Plot settings, page setups and scale lists filed in drawings: kept
// through a save and reopen byte for byte, and read by ezdxf.
#include "PlotTestSupport.h"

#include <testing/Python.h>
#include <sys/wait.h>

#include <sstream>
#include <vector>

namespace {

// Every value away from a new object's.
void fillEverything(OdDbPlotSettings* ps) {
  // The direct validator takes these device, media and style sheet names though no extension is
  // installed to list them; the host's validator would refuse such a device. An ASSERT that fails
  // here returns from this helper only, and the calling test goes on.
  OdDbPlotSettingsValidatorDirect* direct = oddbPlotSettingsValidatorDirect();
  ps->setPlotSettingsName(L"Setup A");
  ASSERT_EQ(direct->setPlotCfgName(ps, L"DWF6 ePlot.pc3", L"ISO_A3_(420.00_x_297.00_MM)"), eOk);
  ASSERT_EQ(direct->setCurrentStyleSheet(ps, L"monochrome.ctb"), eOk);
  ASSERT_EQ(direct->setCustomPrintScale(ps, 2.0, 3.0), eOk);
  ASSERT_EQ(direct->setPlotOrigin(ps, 4.0, 5.0), eOk);
  ASSERT_EQ(direct->setPlotPaperMargins(ps, 6.0, 7.0, 8.0, 9.0), eOk);
  ASSERT_EQ(direct->setPaperImageOrigin(ps, 1.5, 2.5), eOk);
  ASSERT_EQ(direct->setPlotPaperSize(ps, 420.0, 297.0), eOk);
  ASSERT_EQ(direct->setPlotViewName(ps, L"Front"), eOk);
  ASSERT_EQ(direct->setPlotWindowArea(ps, -1.0, -2.0, 30.0, 40.0), eOk);
  // The type brings its own factor, 1:50 giving 0.02. The custom scale 2/3 set above stays stored
  // beside it, and the ezdxf test reads both.
  ASSERT_EQ(direct->setStdScaleType(ps, OdDbPlotSettings::k1_50), eOk);
  ASSERT_EQ(direct->setUseStandardScale(ps, true), eOk);
  ASSERT_EQ(direct->setPlotPaperUnits(ps, OdDbPlotSettings::kInches), eOk);
  ASSERT_EQ(direct->setPlotRotation(ps, OdDbPlotSettings::k90degrees), eOk);
  ASSERT_EQ(direct->setPlotType(ps, OdDbPlotSettings::kWindow), eOk);
  ASSERT_EQ(direct->setPlotCentered(ps, true), eOk);
  ps->setPlotHidden(true);
  ps->setPlotAsRaster(true);
  ps->setPlotWireframe(true);
  ps->setPlotViewportBorders(true);
  ps->setShowPlotStyles(true);
  ps->setPrintLineweights(true);
  ps->setScaleLineweights(true);
  ps->setPlotTransparency(true);
  ASSERT_EQ(ps->setShadePlot(OdDbPlotSettings::kHidden), eOk);
  ASSERT_EQ(ps->setShadePlotResLevel(OdDbPlotSettings::kCustom), eOk);
  ASSERT_EQ(ps->setShadePlotCustomDPI(600), eOk);
}

// Files one fully set page setup and reads it back in several ways: as an object, as bytes and
// through ezdxf in a separate Python process. describe() turns a settings object into one line of
// text, so a single comparison covers the values it prints.
class PlotSettingsFiling : public PlotDrawingTest {
 protected:
  // A page setup with every value set, in the drawing's page setups.
  OdDbObjectId addPageSetup() {
    OdDbPlotSettingsPtr setup = OdDbPlotSettings::createObject();
    fillEverything(setup);
    OdDbDictionaryPtr setups = db->getPlotSettingsDictionaryId().openObject(OdDb::kForWrite);
    // The key is the same as the name set in fillEverything, and the tests find the setup by that
    // key after reopening.
    return setups->setAt(L"Setup A", setup);
  }

  // Runs the lister script on a saved drawing and returns its output line by line. Output and
  // errors go to files beside the drawing, so the drawing must be written before this is called.
  std::vector<std::string> listed(const std::string& file) {
    const std::string command = ztesting::python3() + " '" ZARN_PLOT_LISTER "' '" + file + "' >'" + path("listed") +
                                "' 2>'" + path("errors") + "'";
    const int status = std::system(command.c_str());
    // An exit code can be read only if the process ended normally; otherwise -1 is compared, which
    // fails too. The script's error text goes into the failure message. As this is an EXPECT, the
    // lines are still returned, and callers must check them.
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << zarnReadFile(path("errors"));
    std::vector<std::string> lines;
    std::istringstream text(zarnReadFile(path("listed")));
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(PlotSettingsFiling, ANewDrawingsLayoutsPlotOnNoDeviceOnA4) {
  OdDbLayoutPtr model = db->currentLayoutId().openObject();
  EXPECT_EQ(describe(model),
            "name= device=none media= style= view= custom=1/1 origin=0,0 margins=7.5,20,7.5,20 image=0,0 "
            "paper=210x297 window=0,0,0,0 std=0:1 useStd units=1 rotation=0 type=0 shade=0/2/300 "
            "flags=000001010101");
  // Passing false asks for the dictionary without making it, so a drawing that has none gives a
  // null id. addPageSetup leaves the argument out and gets one it can write to.
  EXPECT_TRUE(db->getPlotSettingsDictionaryId(false).isNull()) << "page setups come when asked for";
}

TEST_F(PlotSettingsFiling, EveryValueComesBackFromTheBinaryForm) {
  OdDbPlotSettingsPtr original = OdDbPlotSettings::createObject();
  fillEverything(original);
  OdDbDwgMemoryFilerPtr filer = OdDbDwgMemoryFiler::createObject();
  original->dwgOutFields(filer);
  // The same filer is written and then read, so it has to go back to the start first.
  filer->rewind();
  OdDbPlotSettingsPtr copy = OdDbPlotSettings::createObject();
  ASSERT_EQ(copy->dwgInFields(filer), eOk);
  // The reader must stop exactly where the writer stopped. A field written but not read, or the
  // other way round, would show here even if the values happened to agree.
  EXPECT_EQ(filer->tell(), filer->bytes().size());
  EXPECT_EQ(describe(copy), describe(original));
}

TEST_F(PlotSettingsFiling, PageSetupsAndLayoutsSurviveASaveAndReopenByteForByte) {
  const OdDbObjectId setupId = addPageSetup();
  std::string expected;
  {
    // The expected text is taken while the setup is open, and the scope closes it before the
    // drawing is saved.
    OdDbPlotSettingsPtr setup = setupId.openObject();
    expected = describe(setup);
  }
  OdDbDatabasePtr reopened = reopen(db, "first.dxf");
  OdDbDictionaryPtr setups = reopened->getPlotSettingsDictionaryId(false).openObject();
  ASSERT_FALSE(setups.isNull());
  OdDbPlotSettingsPtr setup = setups->getAt(L"Setup A", OdDb::kForRead);
  ASSERT_FALSE(setup.isNull());
  EXPECT_EQ(describe(setup), expected);
  // Both objects are let go before the drawing that holds them is written again.
  setup.release();
  setups.release();

  reopened->writeFile(wide(path("second.dxf")));
  // The byte comparison covers the whole drawing, including what describe() doesn't print. It
  // can't tell when both saves leave out the same value; for the page setup, the comparison with
  // the expected text above does that.
  EXPECT_EQ(zarnReadFile(path("second.dxf")), zarnReadFile(path("first.dxf")));
}

// A file that leaves out the standard scale's factor (147) gives it by
// its type (75): 1:50 reads as 0.02, 1:1 as 1; one without a type, or of
// scale to fit, keeps a new object's factor.
TEST_F(PlotSettingsFiling, AStandardScaleWithoutItsFactorTakesItsTypes) {
  addPageSetup();
  db->writeFile(wide(path("full.dxf")));
  std::istringstream full(zarnReadFile(path("full.dxf")));
  std::string cut;
  // DXF text is pairs of lines, a group code and then its value, so reading two lines at a time
  // keeps a value of "147" from being taken for a code. Codes may be padded with leading blanks,
  // which are skipped before comparing. Every 147 pair goes, in the layouts as well as in the page
  // setup, while the scale type in 75 stays.
  for (std::string code, value; std::getline(full, code) && std::getline(full, value);)
    if (code.find_first_not_of(' ') == std::string::npos || code.substr(code.find_first_not_of(' ')) != "147")
      cut += code + "\n" + value + "\n";
  ASSERT_TRUE(zarnWriteFile(path("cut.dxf"), cut));
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("cut.dxf")));
  // getStdScale answers through its argument. The start value 0.0 matches no expected scale, so a
  // call that sets nothing would fail the test.
  const auto scaleOf = [](const OdDbPlotSettings* settings) {
    double scale = 0.0;
    settings->getStdScale(scale);
    return scale;
  };
  OdDbDictionaryPtr setups = read->getPlotSettingsDictionaryId(false).openObject();
  OdDbPlotSettingsPtr setup = setups->getAt(L"Setup A", OdDb::kForRead);
  ASSERT_FALSE(setup.isNull());
  EXPECT_EQ(setup->stdScaleType(), OdDbPlotSettings::k1_50);
  EXPECT_DOUBLE_EQ(scaleOf(setup), 0.02);
  OdDbDictionaryPtr layouts = read->getLayoutDictionaryId().openObject();
  OdDbLayoutPtr paper = layouts->getAt(L"Layout1", OdDb::kForRead);
  OdDbLayoutPtr model = layouts->getAt(L"Model", OdDb::kForRead);
  // Both layouts give 1, for different reasons: the sheet's type is 1:1 and yields it, while the
  // model's is scale to fit, which has no ratio and leaves a new object's factor.
  EXPECT_DOUBLE_EQ(scaleOf(paper), 1.0) << "1:1";
  EXPECT_DOUBLE_EQ(scaleOf(model), 1.0) << "scale to fit";
}

TEST_F(PlotSettingsFiling, EzdxfReadsPaperMarginsAreaRotationAndScale) {
  addPageSetup();
  db->writeFile(wide(path("plot.dxf")));
  const std::vector<std::string> lines = listed(path("plot.dxf"));
  // This stops the test if lines are lacking, so the indexing below stays in range.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "LAYOUT Model none - 210x297 margins=7.5,20,7.5,20 type=0 rotation=0 units=1 std=0 scale=1 custom=1/1");
  EXPECT_EQ(lines[1], "LAYOUT Layout1 none - 210x297 margins=7.5,20,7.5,20 type=5 rotation=0 units=1 std=16 scale=1 custom=1/1");
  // These are the values from fillEverything as filed: the window area is type=4, the quarter turn
  // rotation=1, inches units=0 and 1:50 std=26 with its factor 0.02. The paper stays 420x297, in
  // millimetres, although the unit is inches.
  EXPECT_EQ(lines[2],
            "PLOTSETTINGS Setup A DWF6 ePlot.pc3 ISO_A3_(420.00_x_297.00_MM) 420x297 margins=6,7,8,9 type=4 "
            "rotation=1 units=0 std=26 scale=0.02 custom=2/3");
}

// Each option bit of group 70 is its own: "hide paper space objects" is
// bit 8, apart from "show plot styles" (2). ezdxf writes layouts with one
// of them each; we read them so, and write them back where ezdxf finds them.
TEST_F(PlotSettingsFiling, HidePaperSpaceObjectsIsItsOwnBitBothWays) {
  // In the script, 10 is 8 + 2: "& ~10" clears both bits and "| bit" sets one, as & binds tighter
  // than | in Python. Reading masks with 10 again, so the layouts' other flags don't reach the
  // output.
  ASSERT_TRUE(zarnWriteFile(path("flags.py"),
                            "import sys, ezdxf\n"
                            "if sys.argv[1] == 'write':\n"
                            "    doc = ezdxf.new('R2018')\n"
                            "    for name, bit in (('Hide', 8), ('Styles', 2)):\n"
                            "        layout = doc.layouts.new(name).dxf_layout\n"
                            "        layout.dxf.plot_layout_flags = layout.dxf.plot_layout_flags & ~10 | bit\n"
                            "    doc.saveas(sys.argv[2])\n"
                            "else:\n"
                            "    doc = ezdxf.readfile(sys.argv[2])\n"
                            "    for name in ('Hide', 'Styles'):\n"
                            "        print(name, doc.layouts.get(name).dxf_layout.dxf.plot_layout_flags & 10)\n"));
  // Runs the script in the given mode, checks that it ended with 0 and returns all it printed.
  // Both modes share the output file, which each run overwrites.
  const auto python = [&](const std::string& mode, const std::string& file) {
    const std::string command = ztesting::python3() + " '" + path("flags.py") + "' " + mode + " '" + path(file) +
                                "' >'" + path("out") + "' 2>'" + path("errors") + "'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << zarnReadFile(path("errors"));
    return zarnReadFile(path("out"));
  };
  python("write", "ezdxf.dxf");
  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("ezdxf.dxf")));
  ASSERT_FALSE(read.isNull());
  // Each layout has one of the two bits, so each flag is expected to be the opposite of the other.
  for (const auto& [name, hidden] : {std::make_pair(L"Hide", true), std::make_pair(L"Styles", false)}) {
    OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(read, name).openObject();
    ASSERT_FALSE(layout.isNull());
    EXPECT_EQ(layout->plotHidden(), hidden) << narrow(name);
    EXPECT_EQ(layout->showPlotStyles(), !hidden) << narrow(name);
  }
  // Set here, one at a time: ezdxf finds each in its own bit.
  for (const auto& [name, hidden] : {std::make_pair(L"Hide", true), std::make_pair(L"Styles", false)}) {
    OdDbLayoutPtr layout = OdDbLayoutManager::findLayoutNamed(read, name).openObject(OdDb::kForWrite);
    // Both flags are first set wrong and then right, so each setter has to set and clear its bit.
    // For Hide the calls are hidden off, styles on, hidden on, styles off, leaving 8. If both
    // setters used one bit, the last call would clear it.
    layout->setPlotHidden(!hidden);
    layout->setShowPlotStyles(hidden);
    layout->setPlotHidden(hidden);
    layout->setShowPlotStyles(!hidden);
  }
  read->writeFile(wide(path("ours.dxf")));
  read.release();
  EXPECT_EQ(python("read", "ours.dxf"), "Hide 8\nStyles 2\n");
}

TEST_F(PlotSettingsFiling, ANewDrawingHoldsTheStandardScalesInOrder) {
  db->writeFile(wide(path("scales.dxf")));
  std::vector<std::string> scales;
  // rfind with position 0 matches only at the start of the line, so the lister's layout and page
  // setup lines are passed over.
  for (const std::string& line : listed(path("scales.dxf")))
    if (line.rfind("SCALE ", 0) == 0) scales.push_back(line);
  // Each line gives the name, then its two numbers. Comparing whole vectors makes order count: 1:1
  // first, then the reductions down to 1:100, then the enlargements up to 100:1.
  const std::vector<std::string> expected = {
      "SCALE 1:1 1 1",   "SCALE 1:2 1 2",   "SCALE 1:4 1 4",     "SCALE 1:5 1 5",  "SCALE 1:8 1 8",
      "SCALE 1:10 1 10", "SCALE 1:16 1 16", "SCALE 1:20 1 20",   "SCALE 1:30 1 30", "SCALE 1:40 1 40",
      "SCALE 1:50 1 50", "SCALE 1:100 1 100", "SCALE 2:1 2 1",   "SCALE 4:1 4 1",  "SCALE 8:1 8 1",
      "SCALE 10:1 10 1", "SCALE 100:1 100 1"};
  EXPECT_EQ(scales, expected);

  OdDbDatabasePtr reopened = reopen(db, "scales-again.dxf");
  // With false the list isn't made on request, so one lost in saving would fail the check below
  // and not be replaced by a new one.
  OdDbDictionaryPtr list = reopened->getScaleListDictionaryId(false).openObject();
  ASSERT_FALSE(list.isNull());
  EXPECT_EQ(list->numEntries(), 17u);
  OdDbDictionaryIteratorPtr first = list->newIterator();
  // The first entry after reopening is 1:1 again, so the file keeps the list's beginning as well
  // as its length.
  OdDbScalePtr unit = first->getObject();
  EXPECT_EQ(unit->scaleName(), L"1:1");
  EXPECT_TRUE(unit->isUnitScale());
}

}  // namespace
