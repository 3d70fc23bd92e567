// zarn with kitbase and sculptor on a script that makes one of each
// primitive and a helix, lists them and saves them; ezdxf reads the helix
// back from the drawing.
#include "ZarnScriptRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PrimitivesScript, MakesListsAndSavesEveryPrimitiveAndAHelix) {
  const std::string dir = zarnTestTempDir() + "/PrimitivesScript";
  const std::string drawing = dir + "/primitives.dxf";
  const std::string out = runZarnScript("PrimitivesScript",
                                        "CONE 0,0,0 3 12\nLIST L\n\n"
                                        "CONE 10,0,0 3 T 1 12\nLIST L\n\n"
                                        "CYLINDER E 20,0,0 30,0,0\n25,3,0\n10\nLIST L\n\n"
                                        "SPHERE 40,0,0 5\nLIST L\n\n"
                                        "DISH 55,0,0 5\nLIST L\n\n"
                                        "DOME 70,0,0 5\nLIST L\n\n"
                                        "WEDGE 80,0,0 L 10 20 30\nLIST L\n\n"
                                        "TORUS 0,40,0 10 2\nLIST L\n\n"
                                        "TORUS 30,40,0 -3 4\nLIST L\n\n"
                                        "PYRAMID 50,40,0 5 12\nLIST L\n\n"
                                        "PYRAMID 70,40,0 I 5 12\nLIST L\n\n"
                                        "HELIX 0,80,0 5\n\nT 4 H 2.5\nLIST L\n\n"
                                        "SAVEAS " + drawing + "\n");

  const char* inOrder[] = {
      "Volume: 113.0973",
      "Volume: 163.3628",
      "extents min X=20.0000  Y=-3.0000  Z=0.0000", "max X=30.0000  Y=3.0000  Z=10.0000",
      "Volume: 471.2389",
      "Volume: 523.5988",
      // DISH lies below its centre, DOME above it.
      "extents min X=50.0000  Y=-5.0000  Z=-5.0000", "max X=60.0000  Y=5.0000  Z=0.0000",
      "Volume: 261.7994",
      "extents min X=65.0000  Y=-5.0000  Z=0.0000", "max X=75.0000  Y=5.0000  Z=5.0000",
      "Volume: 261.7994",
      "Volume: 3000.0000",
      "Volume: 789.5684",
      "Volume: 9.2197",
      "Volume: 400.0000",
      "Volume: 200.0000",
      "HELIX",
      "extents min X=-5.0000  Y=75.0000  Z=0.0000", "max X=5.0000  Y=85.0000  Z=10.0000",
      "Base radius: 5.0000", "Top radius: 5.0000", "Turns: 4.0000", "Turn height: 2.5000", "Height: 10.0000",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(countOf(out, "3DSOLID"), 11u) << out;

  const std::string command = "/usr/bin/python3 '" ZARN_DXF_HELICES "' '" + drawing + "' >'" + dir +
                              "/helices' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  const std::string helices = zarnReadFile(dir + "/helices");
  // Turns, turn height, radius, base radius, right-handed.
  EXPECT_EQ(helices.rfind("4.000000 2.500000 5.000000 5.000000 1 ", 0), 0u) << helices;
  EXPECT_EQ(countOf(helices, "\n"), 1u) << helices;
}

// Thin rods far from the origin are measured as near it (their mass
// properties once never finished).
TEST(PrimitivesScript, ThinCylindersFarOutListTheirVolume) {
  const std::string out = runZarnScript("ThinCylindersFarOut",
                                        "SETVAR LUPREC 8\n"
                                        "CYLINDER 520,0,0 0.001 1\nLIST L\n\n"
                                        "CYLINDER 1000000,0,0 0.0001 1\nLIST L\n\n");
  // pi r^2 and 2 pi r (1 + r) for r = 0.001 and 0.0001.
  const char* inOrder[] = {"Volume: 0.00000314", "Area: 0.00628947", "Volume: 0.00000003", "Area: 0.00062838"};
  expectInOrder(out, inOrder);
}

}  // namespace
