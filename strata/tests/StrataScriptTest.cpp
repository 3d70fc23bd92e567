// A zarn script file runs LAYER, which hands over to the command line:
// layers are made with every property and the drawing is saved; ezdxf
// reads each property and the current layer back, and the drawing opened
// and saved again holds the same layers. Typed at the keyboard the same
// script opens no command line.
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

struct ZarnRun {
  std::string out;
  std::string err;
};

class StrataScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }

  // zarn with strata on the script, as a script file or typed; extra
  // arguments before it.
  ZarnRun zarn(const std::string& script, bool typed = false, const std::string& arguments = "") {
    const std::string path = dir + "/script.scr";
    EXPECT_TRUE(zarnWriteFile(path, script));
    const std::string source = typed ? "<'" + path + "'" : "'" + path + "'";
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' --modules strata " + arguments + " " + source + " >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "zarn ended with status " << status;
    return ZarnRun{zarnReadFile(dir + "/stdout"), zarnReadFile(dir + "/stderr")};
  }

  // What ezdxf reads of the drawing's layers, one line each.
  std::string listed(const std::string& file) {
    const std::string command = ztesting::python3() + " '" ZARN_LAYER_READER "' '" + file + "' >'" + dir + "/listed' 2>'" +
                                dir + "/errors'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  }

  static void expectLine(const std::string& listing, const std::string& line) {
    std::istringstream lines(listing);
    for (std::string each; std::getline(lines, each);) {
      if (each == line)
        return;
    }
    ADD_FAILURE() << "no line\n  " << line << "\nin\n" << listing;
  }

  std::string dir;
};

const char* const kLayerScript =
    "LAYER\n"
    "New\nWalls,Doors,Roof\n"
    "Color\n1\nWalls\n"
    "Color\nTruecolor\n200,100,50\nDoors\n"
    "LWeight\n0.50\nWalls\n"
    "TRansparency\n40\nDoors\n"
    "Plot\nNo\nRoof\n"
    "Freeze\nRoof\n"
    "LOck\nDoors\n"
    "OFF\nWalls\n"
    "Description\nThe outer walls of the house\nWalls\n"
    "Make\nHall\n"
    "\n";

TEST_F(StrataScriptTest, AScriptMakesLayersWithEveryPropertyThatEzdxfReadsBack) {
  const ZarnRun run = zarn(std::string(kLayerScript) + "SAVEAS\nlayers.dxf\n");
  EXPECT_EQ(run.err, "");
  EXPECT_NE(run.out.find("Enter an option ["), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("not available"), std::string::npos) << run.out;
  const std::string listing = listed(dir + "/layers.dxf");
  expectLine(listing, "CLAYER\tHall");
  expectLine(listing,
             "LAYER\tWalls\tcolor=1\trgb=-\toff=1\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=1\t"
             "lineweight=50\tlinetype=Continuous\ttransparency=0.00\tdescription=The outer walls of the house\t"
             "plotstyle=Normal");
  expectLine(listing,
             "LAYER\tDoors\tcolor=23\trgb=200,100,50\toff=0\tfrozen=0\tlocked=1\tvpdflt=0\tdependent=0\tplot=1\t"
             "lineweight=-3\tlinetype=Continuous\ttransparency=0.40\tdescription=\tplotstyle=Normal");
  expectLine(listing,
             "LAYER\tRoof\tcolor=7\trgb=-\toff=0\tfrozen=1\tlocked=0\tvpdflt=0\tdependent=0\tplot=0\t"
             "lineweight=-3\tlinetype=Continuous\ttransparency=0.00\tdescription=\tplotstyle=Normal");
  expectLine(listing,
             "LAYER\tHall\tcolor=7\trgb=-\toff=0\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=1\t"
             "lineweight=-3\tlinetype=Continuous\ttransparency=0.00\tdescription=\tplotstyle=Normal");
}

TEST_F(StrataScriptTest, TheDrawingOpenedAndSavedAgainHoldsTheSameLayers) {
  zarn(std::string(kLayerScript) + "SAVEAS\nfirst.dxf\n");
  const ZarnRun again = zarn("SAVEAS\nsecond.dxf\n", false, "--open '" + dir + "/first.dxf'");
  EXPECT_EQ(again.err, "");
  const std::string first = listed(dir + "/first.dxf");
  EXPECT_NE(first.find("LAYER\tWalls"), std::string::npos);
  EXPECT_EQ(listed(dir + "/second.dxf"), first);
}

TEST_F(StrataScriptTest, TypedAtTheKeyboardLayerOpensNoCommandLine) {
  const ZarnRun run = zarn("LAYER\n", true);
  EXPECT_EQ(run.out.find("not available"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Enter an option ["), std::string::npos) << run.out;
}

// From the keyboard: the manager's new property filters are defined in the
// filter dialog and a layer's transparency set in its own dialog; OK writes
// them, and ezdxf reads the filters, their expressions and the value back.
// The name patterns typed list the layers the wildcards say, Chinese names
// and letters beyond ASCII included: each filter's rows are all selected
// and given a property, and the saved drawing shows which layers it listed.
TEST_F(StrataScriptTest, APropertyFilterAndATransparencyMadeInTheManagerReachTheFile) {
  const char* filter = "click 1001\ntype 1023 %s\ncell 1025 0 2\ntype 1032 %s\nok\n"
                       "rclick 1019 0 1\n12782\ncell 1019 0 %d\n";
  std::string script = "-LAYER\nNew\nWalls,Wires,Doors,墙体1,墙体,École,ecole2,Beam,A-1,A1\n\n"
                       "SETVAR\nLAYERDLGMODE\n0\nLAYER\n";
  const struct {
    const char* name;
    const char* pattern;
    int column;  // lock, on, plot
  } patterns[] = {{"Letters", "@@#", 4}, {"Accents", "é*", 2}, {"Dots", "A.#", 10}};
  for (const auto& each : patterns) {
    char lines[256];
    std::snprintf(lines, sizeof lines, filter, each.name, each.pattern, each.column);
    script += lines;
  }
  const ZarnRun run = zarn(script +
                               "click 1001\ntype 1023 Openings\ncell 1025 0 2\ntype 1032 W*\nok\n"
                               "cell 1019 0 8\ntype 235 40\nok\n"
                               "ok\n"
                               "SAVEAS\nlayers.dxf\n",
                           true);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("skipped"), std::string::npos) << run.out;
  const std::string listing = listed(dir + "/layers.dxf");
  expectLine(listing, "FILTER\tLetters\tkind=1\tparent=-\texpression=NAME==\"@@#\"\tmembers=");
  expectLine(listing, "FILTER\tOpenings\tkind=1\tparent=-\texpression=NAME==\"W*\"\tmembers=");
  expectLine(listing, "CURRENTFILTER\tOpenings");
  const struct {
    const char* layer;
    const char* flags;
    const char* transparency;
  } layers[] = {{"Walls", "off=0\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=1", "0.40"},
                {"Wires", "off=0\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=1", "0.00"},
                {"墙体1", "off=0\tfrozen=0\tlocked=1\tvpdflt=0\tdependent=0\tplot=1", "0.00"},
                {"École", "off=1\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=1", "0.00"},
                {"A-1", "off=0\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=0", "0.00"}};
  for (const auto& each : layers)
    expectLine(listing, std::string("LAYER\t") + each.layer + "\tcolor=7\trgb=-\t" + each.flags +
                            "\tlineweight=-3\tlinetype=Continuous\ttransparency=" + each.transparency +
                            "\tdescription=\tplotstyle=Normal");
  for (const char* untouched : {"墙体", "ecole2", "Beam", "A1"})
    expectLine(listing, std::string("LAYER\t") + untouched +
                            "\tcolor=7\trgb=-\toff=0\tfrozen=0\tlocked=0\tvpdflt=0\tdependent=0\tplot=1\t"
                            "lineweight=-3\tlinetype=Continuous\ttransparency=0.00\tdescription=\tplotstyle=Normal");
}

// Typed at the keyboard LAYER opens the manager; the lines after it drive
// it as a person would, and the saved drawing holds what OK and Apply wrote.
TEST_F(StrataScriptTest, TheManagerOpenedFromTheKeyboardWritesOnOkAndApplyAndDropsOnCancel) {
  const ZarnRun run = zarn(
      "-LAYER\nMake\nUsed\nNew\nOld\n\n"
      "LINE\n0,0\n1,1\n\n"
      "-LAYER\nSet\n0\n\n"
      "SETVAR\nLAYERDLGMODE\n0\n"
      "LAYER\n"
      "type 1018 Old\nclick 1006\n"
      "type 1018 Used\nclick 1006\nok\n"
      "click 1004\nlabel Walls\nclick 1007\n"
      "click 1004\nlabel Glass\n"
      "ok\n"
      "LAYER\n"
      "click 1004\nlabel Kept\nclick 1020\n"
      "click 1004\nlabel Scratch\n"
      "cancel\nno\n"
      "SAVEAS\nlayers.dxf\n",
      true);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("skipped"), std::string::npos) << run.out;
  // The manager's own message dialog says on the command line, in the
  // user's language, why the used layer was kept, and the button that
  // closed it.
  const char* language = std::getenv("ZARN_LANGUAGE");
  const bool chinese = language && std::string(language) == "zh-CN";
  const std::string told = chinese ? "\n消息框 \"图层 - 未删除\"：未删除选定的图层。\n无法删除下列图层：\n"
                                     "  ·图层 0 和 Defpoints\n"
                                   : "\nMessage box \"Layer - Not Deleted\": The selected layer was not deleted.\n"
                                     "The following layers cannot be deleted:\n  ·Layers 0 and Defpoints\n";
  const std::string closedBy = chinese ? "  ·依赖外部参照的图层 [关闭]\n" : "  ·Xref-dependent layers [Close]\n";
  const size_t at = run.out.find(told);
  EXPECT_NE(at, std::string::npos) << run.out;
  EXPECT_NE(run.out.find(closedBy, at), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(told, at + 1), std::string::npos) << "the unused layer went without a message\n" << run.out;
  const std::string listing = listed(dir + "/layers.dxf");
  expectLine(listing, "CLAYER\tWalls");
  for (const char* kept : {"Walls", "Glass", "Kept", "Used"})
    EXPECT_NE(listing.find(std::string("LAYER\t") + kept + "\t"), std::string::npos) << kept << "\n" << listing;
  for (const char* gone : {"Old", "Scratch"})
    EXPECT_EQ(listing.find(std::string("LAYER\t") + gone + "\t"), std::string::npos) << gone << "\n" << listing;
}

// Typed with LAYERDLGMODE 1, LAYER shows the palette; it then follows the
// commands that change layers (UNDO held back and rebuilt at its end), and
// goes with the drawing and the module when zarn ends.
TEST_F(StrataScriptTest, ThePaletteShownByLayerFollowsTheCommandsAndTheDrawingSavesWhole) {
  const ZarnRun run = zarn(
      "LAYER\n"
      "-LAYER\nNew\nWalls\n\n"
      "-LAYER\nNew\nDoors\n\n"
      "UNDO\n1\n"
      "-LAYER\nSet\nWalls\n\n"
      "SAVEAS\npalette.dxf\n",
      true);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("Unknown command"), std::string::npos) << run.out;
  const std::string listing = listed(dir + "/palette.dxf");
  expectLine(listing, "CLAYER\tWalls");
  EXPECT_NE(listing.find("LAYER\tWalls\t"), std::string::npos) << listing;
  EXPECT_EQ(listing.find("LAYER\tDoors\t"), std::string::npos) << "undone\n" << listing;
}

// The palette opens with its filter tree folded away: its new group filter
// button makes the group in the pop-up tree, where the name typed in place
// is the one the drawing keeps.
TEST_F(StrataScriptTest, AGroupFilterMadeFromThePalettesButtonTakesTheNameTyped) {
  const ZarnRun run = zarn(
      "LAYER\n"
      "PALETTE 59598\n"
      "click 21026\n"
      "label Openings\n"
      "end\n"
      "SAVEAS\npalette.dxf\n",
      true);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out.find("skipped"), std::string::npos) << run.out;
  const std::string listing = listed(dir + "/palette.dxf");
  expectLine(listing, "FILTER\tOpenings\tkind=2\tparent=-\texpression=\tmembers=");
  expectLine(listing, "CURRENTFILTER\tOpenings");
}

// A drawing of layers as ezdxf writes them (true colour, transparency,
// lineweight, descriptions, another application's extended data and
// extension dictionary, viewport overrides, layer states and old-style
// filters of other programs, a Chinese and a long name, an xref's layer)
// goes through the manager in a layout: a lock, the removal of the viewport
// overrides and a description typed in place reach the file, and nothing
// else changes. The xref's layer, layer 0 and Defpoints refuse a new name,
// being made current, deletion and plotting as each may, told in the
// user's language.
TEST_F(StrataScriptTest, AnotherProgramsLayersComeBackWholeWithTheManagersEditsAlone) {
  const auto python = [&](const std::string& mode, const std::string& file) {
    const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_FOREIGN_LAYERS "' " + mode +
                                " " + file + " >listed 2>errors";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    return zarnReadFile(dir + "/listed");
  };
  python("write", "foreign.dxf");
  std::string expected = python("list", "foreign.dxf");
  const ZarnRun run = zarn(
      "OPEN\nforeign.dxf\nSETVAR\nCTAB\nLayout1\nSETVAR\nCVPORT\n2\nSETVAR\nLAYERDLGMODE\n0\n"
      "LAYER\n"
      "type 1018 Site|Road\nrclick 1019 0 1\n12775\nclick 1007\nclick 1006\nok\n"
      "type 1018 0\nrclick 1019 0 1\n12775\nclick 1006\nok\n"
      "type 1018 Defpoints\ncell 1019 0 10\nclick 1006\nok\n"
      "type 1018 Doors\ncell 1019 0 4\n"
      "type 1018 Walls\ncell 1019 0 1\nrclick 1019 0 13\n12797\n"
      "type 1018 平面图\ndblclick 1019 0 18\nlabel 平面布置\n"
      "ok\n"
      "SAVEAS\nsaved.dxf\n",
      true);
  EXPECT_EQ(run.out.find("skipped"), std::string::npos) << run.out;
  const char* language = std::getenv("ZARN_LANGUAGE");
  const bool chinese = language && std::string(language) == "zh-CN";
  const std::pair<const char*, size_t> told[] = {
      {chinese ? "无法重命名图层 0 和依赖外部参照的图层。" : "Layer 0 and layers that depend on an external reference cannot be renamed.", 2},
      {chinese ? "依赖外部参照、已冻结或标记为删除的图层不能置为当前。"
               : "A layer that depends on an external reference, is frozen or is marked for deletion cannot be made current.",
       1},
      {chinese ? "未删除选定的图层。" : "The selected layer was not deleted.", 3},
      {chinese ? "无法打印 DEFPOINTS 图层。" : "The DEFPOINTS layer cannot be plotted.", 1}};
  // Typed, each message is read as its dialog opens and again with the
  // button that answered it.
  for (const auto& [message, times] : told) {
    size_t count = 0;
    for (size_t at = run.out.find(message); at != std::string::npos; at = run.out.find(message, at + 1)) ++count;
    EXPECT_EQ(count, 2 * times) << message << "\n" << run.out;
  }
  const std::pair<std::string, std::string> edits[] = {
      {"flags=0 lineweight=-3 plot=1 transparency=0.00 description= linetype=Continuous vp=None/0.00/-3 "
       "xdata=[('OTHERAPP', ('OTHERAPP', 'doors data'))]",
       "flags=4 lineweight=-3 plot=1 transparency=0.00 description= linetype=Continuous vp=None/0.00/-3 "
       "xdata=[('OTHERAPP', ('OTHERAPP', 'doors data'))]"},
      {"vp=(255, 0, 0)/0.50/35", "vp=(10, 200, 30)/0.40/50"},
      {"LAYER 平面图 colour=5 on=1 flags=0 lineweight=-3 plot=1 transparency=0.00 description= ",
       "LAYER 平面图 colour=5 on=1 flags=0 lineweight=-3 plot=1 transparency=0.00 description=平面布置 "}};
  for (const auto& [before, after] : edits) {
    const size_t at = expected.find(before);
    ASSERT_NE(at, std::string::npos) << before << "\n" << expected;
    expected.replace(at, before.size(), after);
  }
  // The manager's own filter tree joins the table's dictionary.
  std::string saved = python("list", "saved.dxf");
  const std::string ownFilters = "TABLEDICT ZARN_LAYERFILTERS DICTIONARY\n";
  if (const size_t at = saved.find(ownFilters); at != std::string::npos)
    saved.erase(at, ownFilters.size());
  EXPECT_EQ(saved, expected);
}

}  // namespace
