// zarn with kitbase and sculptor on a script that makes boxes each way and
// lists them.
#include "ZarnScriptRun.h"

#include <testing/TestLanguage.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BoxScript, MakesBoxesByCornerCentreCubeAndLength) {
  const ScopedLanguage english("en");  // LIST's lines are read in English
  // In a script file a typed size runs along the UCS X axis, as when a
  // program calls BOX.
  const std::string out = runZarnScript("BoxScript",
                            "BOX 100,0,0 C 10\n"
                            "LIST L\n"
                            "\n"
                            "BOX 200,0,0 L 10 20 30\n"
                            "LIST L\n"
                            "\n"
                            "BOX 0,0,0 10,20,0 30\n"
                            "LIST L\n"
                            "\n"
                            "BOX C 50,0,0 55,10,0 30\n"
                            "LIST L\n"
                            "\n");

  EXPECT_EQ(countOf(out, "3DSOLID"), 4u) << out;
  EXPECT_EQ(countOf(out, "Volume: 6000.0000"), 3u) << out;
  EXPECT_EQ(countOf(out, "Volume: 1000.0000"), 1u) << out;
  // The centre's box reaches down as far as up.
  const char* inOrder[] = {
      "extents min X=100.0000  Y=0.0000  Z=0.0000",    "max X=110.0000  Y=10.0000  Z=10.0000",
      "Volume: 1000.0000",
      "extents min X=200.0000  Y=0.0000  Z=0.0000",    "max X=210.0000  Y=20.0000  Z=30.0000",
      "Volume: 6000.0000",
      "extents min X=0.0000  Y=0.0000  Z=0.0000",      "max X=10.0000  Y=20.0000  Z=30.0000",
      "Volume: 6000.0000",
      "extents min X=45.0000  Y=-10.0000  Z=-15.0000", "max X=55.0000  Y=10.0000  Z=15.0000",
      "Volume: 6000.0000",
  };
  expectInOrder(out, inOrder);
}

}  // namespace
