// zarn with kitbase and sculptor on a script that makes one of each
// primitive and a helix, lists them and saves them; ezdxf reads the helix
// back from the drawing.
#include <testing/TestLanguage.h>
#include <testing/Python.h>
#include "ZarnScriptRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

TEST(PrimitivesScript, MakesListsAndSavesEveryPrimitiveAndAHelix) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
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

  const std::string command = ztesting::python3() + " '" ZARN_DXF_HELICES "' '" + drawing + "' >'" + dir +
                              "/helices' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  const std::string helices = zarnReadFile(dir + "/helices");
  // Turns, turn height, radius, base radius, right-handed.
  EXPECT_EQ(helices.rfind("4.000000 2.500000 5.000000 5.000000 1 ", 0), 0u) << helices;
  EXPECT_EQ(countOf(helices, "\n"), 1u) << helices;
}

// A script file takes the answers a user types, in the same order: each
// line is read where the keyboard's would be, and the line after the
// command runs as the next command, whichever way the lines come.
struct SameAnswersCase {
  const char* name;
  const char* lines;    // the command and its answers
  const char* listed;   // what LIST shows of what it made
};

const SameAnswersCase kSameAnswersCases[] = {
    {"Box", "BOX 0,0,0 10,20,30\n", "Volume: 6000.0000"},
    {"BoxCube", "BOX 0,0,0 C 10\n", "Volume: 1000.0000"},
    {"Cylinder", "CYLINDER 0,0,0 2 10\n", "Volume: 125.6637"},
    {"Cone", "CONE 0,0,0 3 12\n", "Volume: 113.0973"},
    {"Sphere", "SPHERE 0,0,0 5\n", "Volume: 523.5988"},
    {"Wedge", "WEDGE 0,0,0 L 10 20 30\n", "Volume: 3000.0000"},
    {"Torus", "TORUS 0,0,0 10 2\n", "Volume: 789.5684"},
    {"Pyramid", "PYRAMID 0,0,0 5 12\n", "Volume: 400.0000"},
    {"Move", "BOX 0,0,0 10,10,10\n3DMOVE L\n\n0,0,0 100,0,0\n", "extents min X=100.0000"},
    {"Rotate3d", "BOX 0,0,0 10,20,30\nROTATE3D L\n\nX\n\n90\n", "extents min X=0.0000  Y=-30.0000"},
    {"Extrude", "CIRCLE 0,0 3\nEXTRUDE L\n\n10\n", "Volume: 282.7433"},
    {"Revolve", "SETVAR DELOBJ 0\nPLINE 2,0 4,0 4,6 2,6 C\nREVOLVE L\n\n0,0 0,1\n\n", "Volume: 226.1947"},
};

class ScriptFileOrKeyboard : public ::testing::TestWithParam<SameAnswersCase> {};

TEST_P(ScriptFileOrKeyboard, TakeTheSameAnswers) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const SameAnswersCase& c = GetParam();
  const std::string script = std::string(c.lines) + "LIST L\n\nLINE 200,0 210,0\n\n";
  for (ZarnInput input : {ZarnInput::kScriptFile, ZarnInput::kStandardInput}) {
    const bool file = input == ZarnInput::kScriptFile;
    SCOPED_TRACE(file ? "script file" : "keyboard");
    const std::string out = runZarnScript(std::string("SameAnswers") + c.name + (file ? "File" : "Typed"), script, input);
    const char* const inOrder[] = {c.listed, "Command: LINE"};
    expectInOrder(out, inOrder);
    EXPECT_EQ(out.find("Unknown command"), std::string::npos) << out;
    EXPECT_EQ(out.find("Invalid"), std::string::npos) << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, ScriptFileOrKeyboard, ::testing::ValuesIn(kSameAnswersCases),
                         [](const ::testing::TestParamInfo<SameAnswersCase>& info) { return std::string(info.param.name); });

// Thin rods far from the origin are measured as near it (their mass
// properties once never finished).
TEST(PrimitivesScript, ThinCylindersFarOutListTheirVolume) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string out = runZarnScript("ThinCylindersFarOut",
                                        "SETVAR LUPREC 8\n"
                                        "CYLINDER 520,0,0 0.001 1\nLIST L\n\n"
                                        "CYLINDER 1000000,0,0 0.0001 1\nLIST L\n\n");
  // pi r^2 and 2 pi r (1 + r) for r = 0.001 and 0.0001.
  const char* inOrder[] = {"Volume: 0.00000314", "Area: 0.00628947", "Volume: 0.00000003", "Area: 0.00062838"};
  expectInOrder(out, inOrder);
}

}  // namespace
