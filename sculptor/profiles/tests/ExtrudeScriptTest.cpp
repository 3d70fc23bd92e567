// zarn with kitbase and sculptor on a script that extrudes a square, a
// circle with a taper and an open line, and lists what it made.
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

}  // namespace
