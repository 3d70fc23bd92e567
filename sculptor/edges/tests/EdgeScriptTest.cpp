// zarn on a script as a user runs it: a box filleted, one chamfered and
// one turned into its edges, listed and saved; Open CASCADE reads the
// saved solids back and ezdxf the new lines, each outside zarn.
#include <sculptor/frame/tests/KernelMeasures.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <testing/TestLanguage.h>
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>


#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

TEST(EdgeScript, FilletChamferAndExtractedEdgesAreReadBackOutsideZarn) {
  // The output is searched for English labels such as "Volume:", so the language is fixed for as
  // long as this object lives.
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/EdgeScript";
  const std::string drawing = dir + "/edges.dxf";
  // Empty lines in the script stand for Enter and end a prompt; dropping one would feed the next
  // command to the prompt that is still open.
  const std::string out = runZarnScript("EdgeScript",
                                        "BOX 0,0,0 10,10,10\n"
                                        "FILLETEDGE R 2 5,0\n"
                                        "\n"
                                        "\n"
                                        "BOX 20,0,0 30,10,10\n"
                                        "CHAMFEREDGE D 2 2 25,0\n"
                                        "\n"
                                        "\n"
                                        "BOX 40,0,0 50,10,10\n"
                                        "XEDGES L\n"
                                        "\n"
                                        "LIST ALL\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n");
  // The listing shows four decimals; the saved file is held to 1e-6 further down. XEDGES leaves
  // its box whole, hence the 1000.
  const char* inOrder[] = {"Volume: 991.4159", "Volume: 980.0000", "Volume: 1000.0000"};
  expectInOrder(out, inOrder);
  EXPECT_EQ(countOf(out, "3DSOLID"), 3u) << out;
  EXPECT_EQ(countOf(out, "LINE "), 12u) << out;

  const std::string solids = ztesting::python3() + " '" ZARN_DXF_SOLIDS "' '" + drawing + "' '" + dir + "' >'" + dir +
                             "/layers' 2>'" + dir + "/errors'";
  // The exit code means something only if the shell ended normally, so WIFEXITED is tested first.
  // On failure the script's error output becomes the test message.
  int status = std::system(solids.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  // A fillet of radius 2 removes (1 - pi/4) * 4 * 10, about 8.584, from the 1000 of the box. The
  // chamfer removes a triangular prism of 2 * 2 / 2 * 10 = 20.
  const double volumes[] = {1000 - (1 - M_PI / 4) * 4 * 10, 980, 1000};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const KernelMeasures read = measureShapeText(zarnReadFile(dir + "/solid_" + std::to_string(i + 1) + ".txt"));
    EXPECT_TRUE(read.valid);
    EXPECT_NEAR(read.volume, volumes[i], 1e-6);
  }

  const std::string lines = ztesting::python3() + " '" ZARN_DXF_LINES "' '" + drawing + "' >'" + dir + "/lines' 2>'" +
                            dir + "/errors'";
  status = std::system(lines.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  // The twelve edges of a box with sides of 10 add up to 120.
  EXPECT_EQ(zarnReadFile(dir + "/lines"), "lines 12 length 120.000000\n");
}

}  // namespace
