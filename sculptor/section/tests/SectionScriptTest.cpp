// zarn on a script as a user runs it: sections of a box, a cylinder and a
// sphere, slices keeping both halves, a plane that misses a cube, and an
// orthographic section object; LIST's numbers, and the saved drawing read
// by ezdxf with the bodies measured by Open CASCADE against closed forms.
#include <sculptor/frame/tests/KernelMeasures.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>


#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Compares two lists without regard to order, since the exported bodies come in no promised
// sequence. Both arguments are copies, so sorting them leaves the caller's lists alone. Equal
// values, such as two halves of the same volume, are paired one to one. The tolerance is 1e-6,
// growing with expected values above 1.
void expectSameValues(std::vector<double> actual, std::vector<double> expected) {
  std::sort(actual.begin(), actual.end());
  std::sort(expected.begin(), expected.end());
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-6 * std::max(1.0, expected[i]));
}

TEST(SectionScript, SectionsSlicesAndASectionObjectInADrawing) {
  // The messages and LIST labels checked below are English, so the language is fixed before the
  // script runs.
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/SectionScript";
  const std::string drawing = dir + "/section.dxf";
  // The cuts are chosen for simple results. The sphere of radius 5 is cut at height 3 in a circle
  // of radius 4, since 25 - 9 = 16. Its slice at height 2 takes off a cap 3 high. The three points
  // put a slanted plane through the cylinder's centre that leaves by the side wall at heights 2 to
  // 8, so the halves are equal. The last slice, at z = 20, passes over a cube 10 high.
  const std::string out = runZarnScript("SectionScript",
                                        "BOX 0,0,0 10,20,0 30\n"
                                        "CYLINDER 50,0,0 3 10\n"
                                        "SPHERE 100,0,0 5\n"
                                        "SECTION W -1,-1 11,21\n"
                                        "\n"
                                        "XY 0,0,15\n"
                                        "SECTION W 46,-4 54,4\n"
                                        "\n"
                                        "YZ 50,0,0\n"
                                        "SECTION W 94,-6 106,6\n"
                                        "\n"
                                        "XY 100,0,3\n"
                                        "SLICE W 94,-6 106,6\n"
                                        "\n"
                                        "XY 100,0,2\n"
                                        "\n"
                                        "SLICE W 46,-4 54,4\n"
                                        "\n"
                                        "3points\n"
                                        "47,0,2\n"
                                        "53,0,8\n"
                                        "50,5,5\n"
                                        "\n"
                                        "BOX 200,0,0 210,10,0 10\n"
                                        "SLICE L\n"
                                        "\n"
                                        "XY 0,0,20\n"
                                        "200,0,30\n"
                                        "SECTIONPLANE O T\n"
                                        "LIST ALL\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n");
  EXPECT_EQ(countOf(out, "Slicing plane does not intersect the selected solid."), 1u) << out;
  // LIST rounds to four places: 10 * 20 is the box's section, 6 * 10 the cylinder's lengthwise one
  // and 16 * pi the sphere's circle.
  for (const char* area : {"Area: 200.0000", "Area: 60.0000", "Area: 50.2655"})
    EXPECT_EQ(countOf(out, area), 1u) << area << "\n" << out;
  for (const char* perimeter : {"Perimeter: 60.0000", "Perimeter: 32.0000", "Perimeter: 25.1327"})
    EXPECT_EQ(countOf(out, perimeter), 1u) << perimeter << "\n" << out;
  // The first box was only sectioned, so it keeps its 10 * 20 * 30 = 6000.
  EXPECT_EQ(countOf(out, "Volume: 6000.0000"), 1u) << out;
  EXPECT_EQ(countOf(out, "Volume: 113.0973"), 1u) << out;
  EXPECT_EQ(countOf(out, "Volume: 410.5014"), 1u) << out;
  // Both halves of the cylinder are 90 * pi / 2, so the same line has to appear twice.
  EXPECT_EQ(countOf(out, "Volume: 141.3717"), 2u) << out;
  EXPECT_EQ(countOf(out, "Volume: 1000.0000"), 1u) << "the cube missed stays whole\n" << out;
  EXPECT_EQ(countOf(out, "SECTIONOBJECT"), 1u) << out;
  EXPECT_EQ(countOf(out, "Live section: On"), 1u) << out;

  // The program's output and errors go to files beside the drawing, to be read back below or shown
  // when it fails. The paths are quoted for the shell.
  const std::string command = ztesting::python3() + " '" ZARN_DXF_BODIES "' '" + drawing + "' '" + dir + "' >'" + dir +
                              "/counts' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  // system returns a wait status and not the exit code itself, so the normal end is checked before
  // the code is read.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  const std::string counts = zarnReadFile(dir + "/counts");
  EXPECT_NE(counts.find("REGION 3"), std::string::npos) << counts;
  // Six solids are the first box, two parts each of the sphere and the cylinder, and the cube that
  // the plane missed.
  EXPECT_NE(counts.find("3DSOLID 6"), std::string::npos) << counts;
  EXPECT_NE(counts.find("SECTIONOBJECT 1"), std::string::npos) << counts;

  std::vector<double> areas, edges, volumes;
  // The body files are numbered from 1. Regions are measured as sheets because they have an area
  // but enclose no volume.
  for (int i = 1; i <= 3; ++i) {
    const KernelMeasures region =
        measureShapeText(zarnReadFile(dir + "/region_" + std::to_string(i) + ".txt"), zmod::AcisShapes::kSheets);
    EXPECT_TRUE(region.valid) << i;
    areas.push_back(region.area);
    edges.push_back(region.edges);
  }
  for (int i = 1; i <= 6; ++i) {
    const KernelMeasures solid = measureShapeText(zarnReadFile(dir + "/solid_" + std::to_string(i) + ".txt"));
    EXPECT_TRUE(solid.valid) << i;
    volumes.push_back(solid.volume);
  }
  const double pi = 3.14159265358979323846;
  // The files are compared with exact formulas, more closely than LIST's four places allow. The
  // cap of height 3 is pi * 9 * (15 - 3) / 3 = 36 * pi, and the rest of the sphere is 500 * pi / 3
  // less that, 392 * pi / 3.
  expectSameValues(areas, {200, 60, 16 * pi});
  expectSameValues(edges, {60, 32, 8 * pi});
  expectSameValues(volumes, {6000, 45 * pi, 45 * pi, 36 * pi, 392 * pi / 3, 1000});
}

}  // namespace
