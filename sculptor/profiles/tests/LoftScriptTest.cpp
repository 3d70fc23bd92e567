// zarn with kitbase and sculptor on a script that lofts a frustum through
// two circles, a strip through two lines and a frustum along a path, lists
// each, saves the drawing and opens it again; ezdxf (an independent
// reader) reads the saved file.
#include <testing/TestLanguage.h>
#include <testing/Python.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(LoftScript, LoftsListedSavedAndReadBack) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string dir = zarnTestTempDir() + "/LoftScript";
  const std::string drawing = dir + "/loft.dxf";
  const std::string out = runZarnScript("LoftScript",
                                        "SETVAR DELOBJ 1\n"
                                        "SETVAR LOFTNORMALS 0\n"
                                        "CIRCLE 0,0 4\n"
                                        "CIRCLE 0,0,6 2\n"
                                        "LOFT 4,0\n"
                                        "2,0\n"
                                        "\n"
                                        "\n"
                                        "LIST L\n"
                                        "\n"
                                        "LINE 20,0,0 30,0,0\n"
                                        "\n"
                                        "LINE 20,5,5 30,5,5\n"
                                        "\n"
                                        "LOFT MO SU 25,0\n"
                                        "25,5\n"
                                        "\n"
                                        "\n"
                                        "LIST L\n"
                                        "\n"
                                        "CIRCLE 50,0 1\n"
                                        "CIRCLE 50,0,10 2\n"
                                        "LINE 50,0,0 50,0,10\n"
                                        "\n"
                                        "LOFT MO SO 51,0\n"
                                        "52,0\n"
                                        "\n"
                                        "P 50,0\n"
                                        "LIST L\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n"
                                        "QUIT\n");
  const char* const made[] = {"3DSOLID    Layer:",      "X=-4.0000  Y=-4.0000  Z=0.0000",
                              "X=4.0000  Y=4.0000  Z=6.0000", "Volume: 175.9292",
                              "LOFTEDSURFACE Layer:",   "Area: 70.7107",
                              "3DSOLID    Layer:",      "Volume: 73.3038"};
  expectInOrder(out, made);

  // Read back: the modeler rebuilds every body from the file.
  const std::string again = runZarnScript("LoftScriptOpened", "OPEN " + drawing + "\nLIST ALL\n\nQUIT\n");
  EXPECT_EQ(countOf(again, "Volume: 175.9292"), 1u) << again;
  EXPECT_EQ(countOf(again, "Area: 70.7107"), 1u) << again;
  EXPECT_EQ(countOf(again, "Volume: 73.3038"), 1u) << again;

  const std::string listed = dir + "/listed";
  const std::string command = ztesting::python3() + " '" ZARN_DXF_LISTER "' '" + drawing + "' >'" + listed + "' 2>'" +
                              dir + "/problems'";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(dir + "/problems");
  const std::string types = "\n" + zarnReadFile(listed);
  EXPECT_EQ(countOf(types, "\n3DSOLID "), 2u) << types;
  EXPECT_EQ(countOf(types, "\nLOFTEDSURFACE "), 1u) << types;
  // DELOBJ 1 erases the sections of the solids, and keeps the path and
  // the sections of the surface.
  EXPECT_EQ(countOf(types, "\nCIRCLE "), 0u) << types;
  EXPECT_EQ(countOf(types, "\nLINE "), 3u) << types;
}

}  // namespace
