// zarn with kitbase and sculptor on a script that sweeps (plain, scaled,
// twisted, as a surface), offsets a surface and thickens another, lists
// each, saves the drawing and opens it again; ezdxf reads the saved file.
#include <testing/TestLanguage.h>
#include <testing/Python.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The later checks build on the file that the first run saves. The groups of objects lie at least
// 40 units apart in Y, so each picked point meets only its own profile or path: 0,42 lies on the
// circle of radius 2 round 0,40, and 1,80 on the right side of the square.
TEST(SweepScript, SweptAndOffsetObjectsListedSavedAndReadBack) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string dir = zarnTestTempDir() + "/SweepScript";
  const std::string drawing = dir + "/sweep.dxf";
  // DELOBJ 0 keeps profiles, paths and the first wall in the drawing; it turns to 1 just before
  // the last SURFOFFSET, so only the wall at Y 300 goes. The mode set by SWEEP MO SU outlasts its
  // command, hence the bare SWEEP MO SO that returns to solids.
  const std::string out = runZarnScript("SweepScript",
                                        "SETVAR DELOBJ 0\n"
                                        "CIRCLE 0,0 1\n"
                                        "LINE 20,0,0 30,0,0\n\n"
                                        "SWEEP 0,1\n\n25,0\n"
                                        "LIST L\n\n"
                                        "CIRCLE 0,40 2\n"
                                        "LINE 20,40 30,40\n\n"
                                        "SWEEP 0,42\n\nS 0.5\n25,40\n"
                                        "LIST L\n\n"
                                        "PLINE -1,79 1,79 1,81 -1,81 C\n"
                                        "LINE 20,80 30,80\n\n"
                                        "SWEEP 1,80\n\nT 90\n25,80\n"
                                        "LIST L\n\n"
                                        "LINE 0,120 5,120\n\n"
                                        "LINE 20,120 30,120\n\n"
                                        "SWEEP MO SU 2,120\n\n25,120\n"
                                        "LIST L\n\n"
                                        "SWEEP MO SO\n\n"
                                        "LINE 0,200,0 10,200,0\n\n"
                                        "EXTRUDE L\n\n5\n"
                                        "SURFOFFSET L\n\n2\n"
                                        "LIST L\n\n"
                                        "LINE 0,300,0 10,300,0\n\n"
                                        "EXTRUDE L\n\n5\n"
                                        "SETVAR DELOBJ 1\n"
                                        "SURFOFFSET L\n\nS 2\n"
                                        "LIST L\n\n"
                                        "SAVEAS " + drawing + "\n"
                                        "QUIT\n");
  // Worked values: the circle gives pi x 10 = 31.4159, and its box at X 20 to 30 shows that the
  // solid lies on the path, not at the circle. Scale 0.5 gives a cone frustum of radii 2 and 1, pi
  // x 10/3 x (4+2+1) = 73.3038. Twisting keeps the 2 by 2 section, so 4 x 10 = 40. The strip is 5
  // x 10, the wall 10 x 5, and the thickened wall 10 x 5 x 2 = 100.
  const char* const made[] = {"3DSOLID    Layer:",     "X=20.0000  Y=-1.0000  Z=-1.0000",
                              "X=30.0000  Y=1.0000  Z=1.0000", "Volume: 31.4159",
                              "3DSOLID    Layer:",     "Volume: 73.3038",
                              "3DSOLID    Layer:",     "Volume: 40.00",
                              "SWEPTSURFACE Layer:",   "Area: 50.0000",
                              "SURFACE    Layer:",     "Y=202.0000",
                              "Area: 50.0000",         "3DSOLID    Layer:",
                              "Volume: 100.0000"};
  expectInOrder(out, made);

  // The reopened drawing is checked by counts, so the order in which LIST ALL shows the objects
  // does not matter.
  const std::string again = runZarnScript("SweepScriptOpened", "OPEN " + drawing + "\nLIST ALL\n\nQUIT\n");
  EXPECT_EQ(countOf(again, "Volume: 31.4159"), 1u) << again;
  EXPECT_EQ(countOf(again, "Volume: 73.3038"), 1u) << again;
  EXPECT_EQ(countOf(again, "Volume: 40.00"), 1u) << again;
  EXPECT_EQ(countOf(again, "Volume: 100.0000"), 1u) << again;
  // The swept strip, the wall kept and its offset.
  EXPECT_EQ(countOf(again, "Area: 50.0000"), 3u) << again;

  const std::string listed = dir + "/listed";
  const std::string command = ztesting::python3() + " '" ZARN_DXF_LISTER "' '" + drawing + "' >'" + listed + "' 2>'" +
                              dir + "/problems'";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(dir + "/problems");
  // The added newline lets the first line match too. Newline before and space after the name make
  // it a whole word, so "\nSURFACE " does not count SWEPTSURFACE or EXTRUDEDSURFACE.
  const std::string types = "\n" + zarnReadFile(listed);
  EXPECT_EQ(countOf(types, "\n3DSOLID "), 4u) << types;
  EXPECT_EQ(countOf(types, "\nSWEPTSURFACE "), 1u) << types;
  EXPECT_EQ(countOf(types, "\nSURFACE "), 1u) << types;
  EXPECT_EQ(countOf(types, "\nEXTRUDEDSURFACE "), 1u) << types << "the thickened wall is erased (DELOBJ 1)";
}

}  // namespace
