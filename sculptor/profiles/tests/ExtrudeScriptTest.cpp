// zarn with kitbase and sculptor on scripts that extrude as a user types
// it, and list what was made.
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ExtrudeScript, SquareByFiveListsVolumeFiveHundred) {
  const std::string out = runZarnScript("ExtrudeScript",
                            "PLINE 0,0 10,0 10,10 0,10 C\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n"
                            "LINE 30,0 40,0\n"
                            "\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n");
  EXPECT_EQ(countOf(out, "3DSOLID"), 1u) << out;
  EXPECT_EQ(countOf(out, "Volume: 500.0000"), 1u) << out;
  EXPECT_EQ(countOf(out, "EXTRUDEDSURFACE"), 1u) << out;
}

// A 2D solid (a 10 x 10 square: its corners are typed in fill order) and a
// trace 1 wide and 10 long become solids of their area times the height;
// with DELOBJ at its default they go, and only the two solids are left.
TEST(ExtrudeScript, TwoDSolidAndTraceBecomeSolids) {
  const std::string out = runZarnScript("ExtrudeFilled",
                            "SOLID 0,0 10,0 0,10 10,10\n"
                            "\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n"
                            "TRACE 1 20,0 30,0\n"
                            "\n"
                            "EXTRUDE L\n"
                            "\n"
                            "5\n"
                            "LIST L\n"
                            "\n"
                            "LIST ALL\n"
                            "\n");
  const char* const order[] = {"Volume: 500.0000", "Volume: 50.0000", "2 found", "Volume: 500.0000",
                               "Volume: 50.0000"};
  expectInOrder(out, order);
}

}  // namespace
