// zarn with kitbase and sculptor on a script of walls: drawn with a line
// and an arc, made from a picked line, and justified Left; LIST shows each,
// and the saved drawing's solids, as ezdxf decodes them and Open CASCADE
// reads them, are valid single solids of the same volumes and boxes.
#include <testing/TestLanguage.h>
#include <testing/Python.h>
#include <sculptor/frame/tests/KernelMeasures.h>
#include "ZarnScriptRun.h"

#include <gtest/gtest.h>


#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

TEST(PolysolidScript, WallsAreListedSavedAndReadBackByTheKernel) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string dir = zarnTestTempDir() + "/PolysolidScript";
  const std::string drawing = dir + "/walls.dxf";
  const std::string out = runZarnScript("PolysolidScript",
                                        "POLYSOLID H 4 W 0.5 J C 0,0\n10,0\nA\n10,10\n\nLIST L\n\n"
                                        "LINE 0,20 10,20\n\n"
                                        "POLYSOLID\n\n5,20\nLIST L\n\n"
                                        "POLYSOLID J L 0,40\n10,40\n\nLIST L\n\n"
                                        "SAVEAS " + drawing + "\n");
  const char* inOrder[] = {
      "extents min X=0.0000  Y=-0.2500  Z=0.0000", "max X=15.2500  Y=10.2500  Z=4.0000", "Volume: 51.4159",
      "extents min X=0.0000  Y=19.7500  Z=0.0000", "max X=10.0000  Y=20.2500  Z=4.0000", "Volume: 20.0000",
      "extents min X=0.0000  Y=39.5000  Z=0.0000", "max X=10.0000  Y=40.0000  Z=4.0000", "Volume: 20.0000",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(countOf(out, "3DSOLID"), 3u) << out;

  const std::string command = ztesting::python3() + " '" ZARN_DXF_SOLIDS "' '" + drawing + "' '" + dir + "' >'" + dir +
                              "/layers' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  EXPECT_EQ(zarnReadFile(dir + "/layers"), "0\n0\n0\n");

  const double pi = std::acos(-1.0);
  const struct {
    double volume;
    double box[6];
  } expected[] = {
      {20 + 10 * pi, {0, -0.25, 0, 15.25, 10.25, 4}},
      {20, {0, 19.75, 0, 10, 20.25, 4}},
      {20, {0, 39.5, 0, 10, 40, 4}},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const KernelMeasures read = measureShapeText(zarnReadFile(dir + "/solid_" + std::to_string(i + 1) + ".txt"));
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.solids, 1);
    EXPECT_NEAR(read.volume, expected[i].volume, 1e-6);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(read.box[k], expected[i].box[k], 1e-6) << "box " << k;
  }
}

// A space ends an answer in a drag as anywhere in a script: the points of
// one line are each a point of the path, not pointer moves passed over.
TEST(PolysolidScript, PointsOnOneLineAreEachPickedIntoThePath) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string out = runZarnScript("PolysolidOneLine", "POLYSOLID H 4 W 0.5 J C 150,0 160,0 160,10\n\nLIST L\n\n");
  const char* inOrder[] = {"extents min X=150.0000  Y=-0.2500  Z=0.0000", "max X=160.2500  Y=10.0000  Z=4.0000",
                           "Volume: 40.0000"};
  expectInOrder(out, inOrder);
  EXPECT_EQ(countOf(out, "3DSOLID"), 1u) << out;
}

}  // namespace
