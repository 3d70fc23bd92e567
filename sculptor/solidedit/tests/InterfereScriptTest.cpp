// zarn on a script of -INTERFERE as a user runs it: two overlapping boxes
// checked against each other keep their common volume as a new solid;
// two boxes that only touch give no pair. The saved drawing's solids, as
// ezdxf decodes them and Open CASCADE reads them, are valid with the
// volumes of the closed forms.
#include <sculptor/frame/tests/KernelMeasures.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/TestSupport.h>
#include <testing/TestLanguage.h>
#include <testing/Python.h>

#include <gtest/gtest.h>


#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

TEST(InterfereScript, OverlappingBoxesKeepTheirCommonVolumeAndTouchingOnesGiveNoPair) {
  const ScopedLanguage english("en");  // zarn inherits it
  const std::string dir = zarnTestTempDir() + "/InterfereScript";
  const std::string drawing = dir + "/interfere.dxf";
  const std::string out = runZarnScript("InterfereScript",
                                        "BOX 0,0,0 10,10,10\n"
                                        "BOX 5,0,0 15,10,10\n"
                                        "-INTERFERE W -1,-1 16,11\n"
                                        "\n"
                                        "\n"
                                        "Y\n"
                                        "BOX 30,0,0 40,10,10\n"
                                        "BOX 40,0,0 50,10,10\n"
                                        "-INTERFERE W 29,-1 51,11\n"
                                        "\n"
                                        "\n"
                                        "LIST ALL\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n");
  const char* inOrder[] = {
      "Interfering pairs: 1",
      "Create interference objects? [Yes/No] <No>: Y",
      "Objects do not interfere",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(countOf(out, "3DSOLID"), 5u) << out;
  EXPECT_EQ(countOf(out, "Volume: 1000.0000"), 4u) << "the boxes are unchanged\n" << out;
  EXPECT_EQ(countOf(out, "Volume: 500.0000"), 1u) << out;

  const std::string command = ztesting::python3() + " '" ZARN_DXF_SOLIDS "' '" + drawing + "' '" + dir + "' >'" + dir +
                              "/layers' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  const double volumes[] = {1000, 1000, 500, 1000, 1000};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const KernelMeasures read = measureShapeText(zarnReadFile(dir + "/solid_" + std::to_string(i + 1) + ".txt"));
    EXPECT_TRUE(read.valid);
    EXPECT_NEAR(read.volume, volumes[i], 1e-6);
  }
}

// A script gets INTERFERE's command-line road: -INTERFERE's prompts and
// the keep question, no dialog.
TEST(InterfereScript, InterfereInAScriptAsksOnTheCommandLine) {
  const ScopedLanguage english("en");
  const std::string out = runZarnScript("InterfereInScript",
                                        "BOX 0,0,0 10,10,10\n"
                                        "BOX 5,0,0 15,10,10\n"
                                        "INTERFERE W -1,-1 16,11\n"
                                        "\n"
                                        "\n"
                                        "Y\n"
                                        "LIST ALL\n"
                                        "\n");
  const char* inOrder[] = {
      "Select first set of objects or [Nested selection]: ",
      "Interfering pairs: 1",
      "Create interference objects? [Yes/No] <No>: Y",
      "Volume: 500.0000",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(countOf(out, "3DSOLID"), 3u) << out;
}

// A drawing ezdxf wrote holds no visual styles, and another modeler's solid
// that cannot be checked here: the two boxes are checked and reviewed all
// the same, the viewport shown as it is.
TEST(InterfereScript, ADrawingWithoutVisualStylesIsCheckedAndReviewed) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/InterfereWithoutStyles";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const std::string written = dir + "/acis objects.dxf";
  ASSERT_EQ(std::system((ztesting::python3() + " '" ZARN_ACIS_OBJECTS "' write '" + written + "'").c_str()), 0);
  const std::string out = runZarnScript("InterfereWithoutStyles", "OPEN " + written + "\n"
                                                                  "BOX 0,0,0 10,10,10\n"
                                                                  "BOX 5,0,0 15,10,10\n"
                                                                  "-INTERFERE ALL\n"
                                                                  "\n"
                                                                  "\n"
                                                                  "Y\n"
                                                                  "LIST ALL\n"
                                                                  "\n");
  const char* inOrder[] = {
      "Comparing 3 objects with each other.",
      "Interfering pairs: 1",
      "Create interference objects? [Yes/No] <No>: Y",
      "Volume: 500",  // in the drawing's own precision
  };
  expectInOrder(out, inOrder);
  // The opening line names the other modeler's solid too: the listing's.
  EXPECT_EQ(countOf(out.substr(out.find("Command: LIST")), "3DSOLID"), 4u) << out;
}

}  // namespace
