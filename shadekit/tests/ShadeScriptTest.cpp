// zarn with shadekit on typed scripts: a shade mode kept under a name,
// standard and named styles made current, the drawing saved; ezdxf finds
// the named style with the mode's settings, the active viewport showing it
// and no temporary style left. Opening and saving again changes nothing.
// A drawing that ezdxf wrote, with no visual style, shades as a new one.
#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

typedef std::map<std::string, std::vector<std::string>> StyleRows;

class ShadeScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }

  // ezdxf's lines "name|handle|type|description|settings...", by name.
  StyleRows listStyles(const std::string& file) {
    const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_STYLE_LISTER "' '" + file +
                                "' >listed 2>errors";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
    StyleRows rows;
    std::istringstream lines(zarnReadFile(dir + "/listed"));
    std::string line;
    while (std::getline(lines, line)) {
      std::vector<std::string> fields;
      std::istringstream parts(line);
      std::string field;
      while (std::getline(parts, field, '|'))
        fields.push_back(field);
      if (!fields.empty())
        rows[fields[0]] = fields;
    }
    return rows;
  }

  // Typed input on standard input, as a user types it.
  std::string zarn(const std::string& input) {
    EXPECT_TRUE(zarnWriteFile(dir + "/typed.txt", input));
    const std::string command = "cd '" + dir + "' && ZARN_REGISTRY='" + dir + "/registry.reg' '" ZARN_EXECUTABLE
                                "' --modules kitbase,shadekit <typed.txt >stdout 2>stderr";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/stderr");
    return zarnReadFile(dir + "/stdout");
  }

  std::string dir;
};

TEST_F(ShadeScriptTest, ASavedShadeModeSurvivesTheSaveAndTheTemporaryStyleDoesNot) {
  ScopedLanguage english("en");
  const std::string out = zarn(
      "-SHADEMODE\nH\n"
      "VSSAVE\nMyHidden\n"
      "VSCURRENT\nC\n"
      "HIDE\n"
      "VSCURRENT\nO\nMyHidden\n"
      "SAVEAS\nstyles.dxf\n");
  for (const char* text : {"Unknown command", "Invalid", "not available"})
    EXPECT_EQ(out.find(text), std::string::npos) << out;

  StyleRows rows = listStyles("styles.dxf");
  ASSERT_EQ(rows.count("MyHidden"), 1u) << out;
  const std::vector<std::string>& mine = rows["MyHidden"];
  // type, description, lighting model, quality, colour mode ...
  EXPECT_EQ(mine[2], "10");
  EXPECT_EQ(mine[3], "MyHidden");
  EXPECT_EQ(mine[4], "1");
  EXPECT_EQ(mine[5], "0");
  EXPECT_EQ(mine[6], "2");
  EXPECT_EQ(mine[10], "2");  // facet edges
  const int edgeStyles = std::stoi(mine[11]);
  EXPECT_TRUE(edgeStyles & 2) << "silhouettes on";
  EXPECT_FALSE(edgeStyles & (4 | 8)) << "obscured and intersection edges off";
  EXPECT_EQ(mine[16], "40.0");  // crease angle
  EXPECT_EQ(mine[30], "0");     // no shadows
  EXPECT_EQ(mine[31], "0");     // not internal
  for (const auto& row : rows)
    EXPECT_NE(row.first[0], '*') << row.first << " was left in the drawing";
  EXPECT_EQ(rows["active"][1], mine[1]);

  // A second run opens the drawing and saves it: the style is unchanged.
  zarn("OPEN\nstyles.dxf\nQSAVE\n");
  StyleRows again = listStyles("styles.dxf");
  EXPECT_EQ(again["MyHidden"], mine);
  EXPECT_EQ(again["active"][1], mine[1]);
}

TEST_F(ShadeScriptTest, ADrawingWrittenByEzdxfTakesTheShadeModesAndStandardStyles) {
  ScopedLanguage english("en");
  const std::string write = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_STYLE_WRITER "' plain.dxf plain 2>errors";
  ASSERT_EQ(std::system(write.c_str()), 0) << zarnReadFile(dir + "/errors");
  const struct {
    const char* typed;
    const char* prompt;
    const char* shown;  // the style the saved drawing's viewport shows
  } cases[] = {
      {"-SHADEMODE\nH\n", "Enter an option [2D wireframe(2D)", "*A1"},
      {"SHADEMODE\nR\n", "Enter an option [2dwireframe", "Realistic"},
      {"VSCURRENT\nC\n", "Enter an option [2dwireframe", "Conceptual"},
      {"HIDE\n", "", "Hidden"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string out = zarn(std::string("OPEN\nplain.dxf\n") + c.typed + "SAVEAS\nshown.dxf\n");
    EXPECT_NE(out.find(c.prompt), std::string::npos) << out;
    for (const char* text : {"Unknown command", "Invalid", "not available", "Cannot"})
      EXPECT_EQ(out.find(text), std::string::npos) << out;
    StyleRows rows = listStyles("shown.dxf");
    ASSERT_EQ(rows.count(c.shown), 1u) << out;
    EXPECT_EQ(rows["active"][1], rows[c.shown][1]) << out;
    EXPECT_NE(rows[c.shown][1], rows["2dWireframe"][1]);
    if (c.shown[0] == '*') {
      // The hidden shade mode: a temporary style with the mode's settings.
      EXPECT_EQ(rows[c.shown][2], "10");   // custom
      EXPECT_EQ(rows[c.shown][10], "2");  // facet edges
    }
  }
  // Viewports (the active one, a layout's) naming a style the file lacks
  // shade the same: the mode was silently not applied.
  const std::string dangling =
      "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_STYLE_WRITER "' dangling.dxf dangling 2>errors";
  ASSERT_EQ(std::system(dangling.c_str()), 0) << zarnReadFile(dir + "/errors");
  const std::string out = zarn(
      "OPEN\ndangling.dxf\n-SHADEMODE\nH\n"
      "LAYOUT\nSet\nLayout1\nSETVAR\nCVPORT\n2\n-SHADEMODE\nF\n"
      "SETVAR\nCVPORT\n1\nMVIEW\n60,10\n100,40\nSETVAR\nCVPORT\n3\n-SHADEMODE\nG\nSAVEAS\nshaded.dxf\n");
  StyleRows rows = listStyles("shaded.dxf");
  for (const char* style : {"*A1", "*A2", "*A3"}) ASSERT_EQ(rows.count(style), 1u) << style << "\n" << out;
  EXPECT_EQ(rows["active"][1], rows["*A1"][1]) << out;
  EXPECT_EQ(rows["layout viewport 2"][1], rows["*A2"][1]) << out;
  // The file's layout has no paper viewport 1: MVIEW's viewport comes after
  // the file's 2, not beside it.
  ASSERT_EQ(rows.count("layout viewport 3"), 1u) << out;
  EXPECT_EQ(rows["layout viewport 3"][1], rows["*A3"][1]) << out;
}

// A layout viewport another program saved naming no style shows 2D
// wireframe: -SHADEMODE in it applies the mode (it ended without a word).
TEST_F(ShadeScriptTest, ALayoutViewportNamingNoStyleTakesAShadeMode) {
  ScopedLanguage english("en");
  const std::string write =
      "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_STYLE_WRITER "' unstyled.dxf unstyled 2>errors";
  ASSERT_EQ(std::system(write.c_str()), 0) << zarnReadFile(dir + "/errors");
  ASSERT_EQ(listStyles("unstyled.dxf")["layout viewport 2"].at(1), "-") << "the fixture's viewport names no style";
  const std::string out = zarn("OPEN\nunstyled.dxf\nLAYOUT\nSet\nLayout1\nSETVAR\nCVPORT\n2\n-SHADEMODE\nF\n"
                               "SAVEAS\nshaded.dxf\n");
  StyleRows rows = listStyles("shaded.dxf");
  ASSERT_EQ(rows.count("*A1"), 1u) << out;
  EXPECT_EQ(rows["layout viewport 2"].at(1), rows["*A1"].at(1)) << out;
  EXPECT_EQ(rows["*A1"].at(5), "1") << "flat's lighting quality";
  EXPECT_EQ(rows["active"].at(1), rows["2dWireframe"].at(1)) << "the model's viewport keeps its style";
}

// A layout viewport MVIEW makes shows 2D wireframe as a new drawing's
// viewports do, so -SHADEMODE in it asks for the mode and applies it; the
// other viewports keep theirs.
TEST_F(ShadeScriptTest, ALayoutViewportMviewMadeTakesAShadeMode) {
  ScopedLanguage english("en");
  const std::string out = zarn(
      "SETVAR\nTILEMODE\n0\nMVIEW\n60,10\n100,40\nSETVAR\nCVPORT\n2\n-SHADEMODE\nG\nSAVEAS\nmview.dxf\n");
  const size_t asked = out.find("-SHADEMODE\nEnter an option [2D wireframe(2D)");
  EXPECT_NE(asked, std::string::npos) << out;
  EXPECT_EQ(out.find("Unknown command", asked), std::string::npos) << out;
  StyleRows rows = listStyles("mview.dxf");
  ASSERT_EQ(rows.count("*A1"), 1u) << out;
  EXPECT_EQ(rows["*A1"][5], "2") << "Gouraud's lighting quality";
  EXPECT_EQ(rows["layout viewport 2"][1], rows["*A1"][1]) << out;
  for (const char* kept : {"active", "layout viewport 1"}) EXPECT_EQ(rows[kept][1], rows["2dWireframe"][1]) << kept;
}

// A temporary style that no viewport shows but a named view of another
// program does survives the save-time purge with the view's reference; an
// unused one goes.
TEST_F(ShadeScriptTest, ATemporaryStyleANamedViewShowsSurvivesTheSave) {
  const std::string write = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_STYLE_WRITER "' view.dxf view 2>errors";
  ASSERT_EQ(std::system(write.c_str()), 0) << zarnReadFile(dir + "/errors");
  StyleRows before = listStyles("view.dxf");
  ASSERT_EQ(before.count("*A1"), 1u);
  ASSERT_EQ(before["view Night"].at(1), before["*A1"].at(1));
  const std::string out = zarn("OPEN\nview.dxf\nSAVEAS\nsaved.dxf\n");
  StyleRows after = listStyles("saved.dxf");
  ASSERT_EQ(after.count("*A1"), 1u) << out;
  EXPECT_EQ(after["view Night"].at(1), after["*A1"].at(1));
  EXPECT_EQ(after["*A1"].at(1), before["*A1"].at(1)) << "the same handle";
  EXPECT_EQ(after["*A1"].at(10), "2") << "its settings";
  EXPECT_EQ(after.count("*A2"), 0u) << "an unused temporary style is purged";
}

// A style of a writer of release 2010 or later repeats every property in a
// list after its internal-use flag, which other programs read first. A
// shade mode's copy of it carries the mode's settings in both forms; what
// the mode leaves alone stays as the file gave it.
TEST_F(ShadeScriptTest, AShadeModeCopyOfAListedStyleChangesItsListToo) {
  ScopedLanguage english("en");
  const std::string write =
      "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_STYLE_WRITER "' listed.dxf listed 2>errors";
  ASSERT_EQ(std::system(write.c_str()), 0) << zarnReadFile(dir + "/errors");
  StyleRows before = listStyles("listed.dxf");
  ASSERT_EQ(before.count("listed 2dWireframe"), 1u);
  const std::string out = zarn("OPEN\nlisted.dxf\n-SHADEMODE\nH\nSAVEAS\nshaded.dxf\n");
  StyleRows rows = listStyles("shaded.dxf");
  ASSERT_EQ(rows.count("*A1"), 1u) << out;
  ASSERT_EQ(rows.count("listed *A1"), 1u) << out;
  const std::vector<std::string>& style = rows["*A1"];
  const std::vector<std::string>& listed = rows["listed *A1"];
  const std::vector<std::string>& original = before["listed 2dWireframe"];
  ASSERT_EQ(listed.size(), original.size());
  ASSERT_EQ(listed.at(1), "58");
  EXPECT_EQ(rows["active"].at(1), style.at(1)) << out;
  // Each property both forms hold: the same value, set by the command.
  for (int property = 0; property <= 27; ++property) {
    if (property == 6)
      continue;  // the mono colour has no group before the flag
    const size_t field = property < 6 ? property + 4 : property + 3;
    const std::string group = listed.at(2 + property);
    EXPECT_EQ(group.substr(0, group.find_first_of(",@")), style.at(field)) << "property " << property;
    EXPECT_EQ(group.substr(group.find('@')), "@1") << "property " << property;
  }
  EXPECT_EQ(listed.at(2 + 0), "1@1") << "constant lighting";
  EXPECT_EQ(listed.at(2 + 7), "2@1") << "facet edges";
  EXPECT_EQ(listed.at(2 + 13), "40.0@1") << "crease angle";
  EXPECT_EQ(listed.at(2 + 14), "0@1") << "edge colour modifier off";
  EXPECT_EQ(listed.at(2 + 15), "257@1") << "no edge colour, and no true colour beside it";
  // Properties the command does not set, and the file's own style, as read.
  for (int property : {6, 23, 28, 37, 41, 54, 57})
    EXPECT_EQ(listed.at(2 + property), original.at(2 + property)) << "property " << property;
  EXPECT_EQ(rows["listed 2dWireframe"], original);
}

}  // namespace
