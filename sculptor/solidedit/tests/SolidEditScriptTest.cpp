// zarn on a script of SOLIDEDIT as a user runs it: a box's top face
// extruded, the result shelled open at the top, and a union of two apart
// boxes separated, one of them with its top face coloured (still listed
// as a 3DSOLID with its volume). The saved drawing's solids, read by Open CASCADE, are
// valid with the volumes and boxes of the closed forms. The Edge level
// run in English, its copies read back by ezdxf.
#include <sculptor/frame/tests/KernelMeasures.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>


#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Runs whole zarn scripts and checks them twice: first the printed text, then the saved DXF, read
// back by a Python script in a separate process. The order matters, since the script's closing
// SAVEAS writes the drawing that the reader opens. Expected volumes and lengths are worked out by
// hand from the box sizes, so they do not depend on zarn's own measuring.
TEST(SolidEditScript, ExtrudeShellAndSeparate) {
  const ScopedLanguage english("en");
  // Ends in the same name that runZarnScript is given below. The test creates no directory itself,
  // yet the drawing and the reader's output go here, so keep the two names in step.
  const std::string dir = zarnTestTempDir() + "/SolidEditScript";
  const std::string drawing = dir + "/solidedit.dxf";
  // The literals join into one script in which an empty line is a bare Enter, here ending a
  // selection. Shell takes two picks: 0,5 on the box's left edge for the solid, then 5,5 for the
  // top face to leave open.
  const std::string out = runZarnScript("SolidEditScript",
                                        "BOX 0,0,0 10,10,10\n"
                                        "SOLIDEDIT Face Extrude 5,5\n"
                                        "\n"
                                        "5\n"
                                        "0\n"
                                        "eXit\n"
                                        "eXit\n"
                                        "LIST L\n"
                                        "\n"
                                        "SOLIDEDIT Body Shell 0,5 5,5\n"
                                        "\n"
                                        "1\n"
                                        "eXit\n"
                                        "eXit\n"
                                        "BOX 20,0,0 22,2,2\n"
                                        "BOX 30,0,0 33,3,3\n"
                                        "UNION 21,0 30,1\n"
                                        "\n"
                                        "SOLIDEDIT Body seParate 21,0\n"
                                        "eXit\n"
                                        "eXit\n"
                                        "SOLIDEDIT Face coLor 21,1\n"
                                        "\n"
                                        "1\n"
                                        "eXit\n"
                                        "eXit\n"
                                        "LIST ALL\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n");
  // The same upper corner is expected twice, from LIST L after the extrusion and from LIST ALL at
  // the end: shelling hollows the box without changing its outer size, so only the volume falls,
  // from 1500 to 604.
  const char* inOrder[] = {
      "max X=10.0000  Y=10.0000  Z=15.0000", "Volume: 1500.0000",
      "max X=10.0000  Y=10.0000  Z=15.0000", "Volume: 604.0000",
      "Volume: 8.0000", "Volume: 27.0000",
  };
  expectInOrder(out, inOrder);
  // One from LIST L and three from LIST ALL: the shelled box and the two separated pieces.
  EXPECT_EQ(countOf(out, "3DSOLID"), 4u) << out;

  // ZARN_DXF_SOLIDS has to expand to a string literal, since it is joined to its neighbours by the
  // compiler. Error output goes to a file of its own, which the assertion below shows on failure.
  const std::string command = ztesting::python3() + " '" ZARN_DXF_SOLIDS "' '" + drawing + "' '" + dir + "' >'" + dir +
                              "/layers' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, so the exit code counts only after WIFEXITED. The assertion
  // stops the test before it reads solid files that a failed reader may not have written.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  struct Expected {
    double volume;
    // Lower corner x, y, z, then upper corner x, y, z.
    double box[6];
  };
  // Walls and floor of 1 leave a cavity 8 by 8 by 14, open at the top: 1500 - 896 = 604. The rows
  // follow the numbering of the solid files, which starts at 1.
  const Expected expected[] = {{1500 - 8 * 8 * 14, {0, 0, 0, 10, 10, 15}},
                               {8, {20, 0, 0, 22, 2, 2}},
                               {27, {30, 0, 0, 33, 3, 3}}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const KernelMeasures read = measureShapeText(zarnReadFile(dir + "/solid_" + std::to_string(i + 1) + ".txt"));
    EXPECT_TRUE(read.valid);
    EXPECT_NEAR(read.volume, expected[i].volume, 1e-6);
    for (int k = 0; k < 6; ++k)
      EXPECT_NEAR(read.box[k], expected[i].box[k], 1e-6) << k;
  }
}

// The Edge level in English: two top edges picked (one removed and taken
// back again), copied up by 20 and a third coloured; ezdxf reads the copies.
TEST(SolidEditScript, EdgesCopiedInEnglishAreReadBackOutsideZarn) {
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/SolidEditEdgeScript";
  const std::string drawing = dir + "/edges.dxf";
  // R turns to removing, 5,0 drops the second edge and U brings it back, so both edges are copied.
  // The edge at 10,5 is only coloured and adds no line to the drawing.
  const std::string out = runZarnScript("SolidEditEdgeScript",
                                        "BOX 0,0,0 10,10,10\n"
                                        "SOLIDEDIT Edge Copy 0,5\n"
                                        "5,0\n"
                                        "R\n"
                                        "5,0\n"
                                        "U\n"
                                        "\n"
                                        "0,0,0\n"
                                        "0,0,20\n"
                                        "coLor 10,5\n"
                                        "\n"
                                        "1\n"
                                        "eXit\n"
                                        "eXit\n"
                                        "SAVEAS " + drawing + "\n");
  // Each prompt is matched together with the answer typed at it, which shows that R led to the
  // Remove prompt and that U was answered there.
  const char* inOrder[] = {"Enter an edge editing option [Copy/coLor/Undo/eXit] <eXit>: Copy",
                           "Select edges or [Undo/Remove]: 0,5", "Select edges or [Undo/Remove]: R",
                           "Remove edges or [Undo/Add]: 5,0", "Remove edges or [Undo/Add]: U",
                           "No edges are selected.", "Specify a base point or displacement: 0,0,0",
                           "Enter an edge editing option [Copy/coLor/Undo/eXit] <eXit>: coLor",
                           "Select edges or [Undo/Remove]: 10,5"};
  expectInOrder(out, inOrder);
  // Catches output still in Chinese anywhere in the run, including text the list above does not
  // name.
  EXPECT_EQ(firstCjkLine(out), "") << out;

  const std::string lines = ztesting::python3() + " '" ZARN_DXF_LINES "' '" + drawing + "' >'" + dir + "/lines' 2>'" +
                            dir + "/errors'";
  const int status = std::system(lines.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  // Two copied edges of 10 each give the total of 20. The match is exact, down to the decimals and
  // the line end.
  EXPECT_EQ(zarnReadFile(dir + "/lines"), "lines 2 length 20.000000\n");
}

}  // namespace
