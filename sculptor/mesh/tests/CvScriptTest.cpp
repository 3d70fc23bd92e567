// zarn on a script of the control-vertex commands: a planar surface made
// NURBS gets a row of control points, a polyline becomes a spline with one
// control vertex more, CVSHOW shows both nets and the drawing is saved;
// ezdxf reads the spline's control points and the surface's display flag
// back, then CVHIDE and another save clear the flag.
#include "ZarnScriptRun.h"

#include <testing/TestLanguage.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace cvscripttest {

std::string listControlVertices(const std::string& dir, const std::string& drawing) {
  const std::string command = ztesting::python3() + " '" ZARN_DXF_CONTROL_VERTICES "' '" + drawing + "' >'" + dir +
                              "/listed' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  return zarnReadFile(dir + "/listed");
}

TEST(CvScript, AddsShowsAndHidesControlVerticesInTheFile) {
  ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/CvScript";
  const std::string shownFile = dir + "/shown.dxf", hiddenFile = dir + "/hidden.dxf";
  const std::string out = runZarnScript("CvScript",
                                        "SETVAR DELOBJ 1\n"
                                        "PLANESURF 0,0 10,10\nCONVTONURBS L\n\n"
                                        "CVADD 0,5\n4,6\n"
                                        "PLINE 50,0 60,10 70,0\n\n"
                                        "CVADD 55,5\n65,5\n"
                                        "CVSHOW L 0,5\n\n"
                                        "SAVEAS " + shownFile + "\n"
                                        "CVHIDE\n"
                                        "SAVEAS " + hiddenFile + "\n");
  const char* inOrder[] = {"Command: CVADD", "Adding control vertices in the U direction", "Command: CVADD",
                           "Command: CVSHOW", "2 valid objects found."};
  expectInOrder(out, inOrder);
  // The polyline of two segments: a spline of degree 1 through 3 control
  // points, one more after CVADD; the polyline itself gone.
  EXPECT_EQ(listControlVertices(dir, shownFile), "NURBSURFACE 1\nSPLINE 4 1 6 0\n");
  EXPECT_EQ(listControlVertices(dir, hiddenFile), "NURBSURFACE 0\nSPLINE 4 1 6 0\n");
}

}  // namespace cvscripttest
