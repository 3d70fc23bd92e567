// GRIDPROBE from a zarn script: solids made by sculptor's BOX and SPHERE,
// their dimensions typed into kitbase's property list, then listed.
#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include "AcisPolyhedra.h"

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Standard_Failure.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// Runs zarn as a separate process on a script and checks both what it prints and the drawing it
// saves. The test makes a box and a sphere, changes one dimension of each and tries a text that is
// no number. A Python script then takes the solids out of the saved DXF, and readBody measures
// them with Open CASCADE, so the shapes are confirmed by something other than zarn. Each step
// reads files the one before left in the test's folder, so their order is fixed.
std::string runScript(const std::string& name, const std::string& script) {
  const std::string dir = zarnTestTempDir() + "/" + name;
  EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  EXPECT_TRUE(zarnWriteFile(dir + "/script.scr", script));
  const std::string command = "cd '" + dir + "' && ZARN_LANGUAGE=en ZARN_REGISTRY=registry.reg '" ZARN_EXECUTABLE
                              "' --modules kitbase,sculptor,gridprobe script.scr >stdout 2>stderr";
  const int status = std::system(command.c_str());
  // The exit code means something only after a normal exit, so that is asked first; an end by a
  // signal fails as well.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "zarn ended with status " << status;
  EXPECT_EQ(zarnReadFile(dir + "/stderr"), "");
  return zarnReadFile(dir + "/stdout");
}

// Each search starts where the last text was found, not after it. Equal texts therefore need
// another one between them, as the two 3DSOLID entries below have. A failed ASSERT leaves only
// this function, and the test goes on.
void expectInOrder(const std::string& out, std::initializer_list<const char*> texts) {
  size_t at = 0;
  for (const char* text : texts) {
    const size_t found = out.find(text, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text << "\n" << out;
    at = found;
  }
}

struct BodyRead {
  // Stays false when the text cannot be read, so a failed reading is reported by the check for
  // validity.
  bool valid = false;
  double volume = 0.0;
  double box[6] = {};
};

// A saved body's modeler data as the modeler library's reader of the
// standard text gives it, outside zarn, measured by Open CASCADE.
BodyRead readBody(const std::string& text) {
  BodyRead read;
  TopoDS_Shape shape;
  try {
    zmod::shapeFromAcisText(text, shape);
  } catch (const Standard_Failure&) {
    return read;
  }
  if (shape.IsNull()) return read;
  read.valid = BRepCheck_Analyzer(shape).IsValid();
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  read.volume = props.Mass();
  Bnd_Box box;
  // The two flags turn off the triangulation and the shape's tolerance, so the box follows the
  // exact surfaces; a sphere measured on its facets could come out too small.
  BRepBndLib::AddOptimal(shape, box, Standard_False, Standard_False);
  box.Get(read.box[0], read.box[1], read.box[2], read.box[3], read.box[4], read.box[5]);
  return read;
}

TEST(GridProbeScript, HeightAndRadiusTypedIntoThePropertyList) {
  // L selects the solid made last and the empty line ends the selection, so each GRIDPROBE edits
  // the solid just before it. The box's Height is its third row, clicked at 73; the sphere's
  // Radius is the first, clicked at 31.
  const std::string out = runScript("GridProbeScript",
                                    "BOX 0,0,0 10,20,0 30\n"
                                    "GRIDPROBE\nL\n\n"
                                    "clickat 2000 200 73\ntype 1026 40\nkey Enter\nok\n"
                                    "SPHERE 50,0,0 5\n"
                                    "GRIDPROBE\nL\n\n"
                                    "clickat 2000 200 31\ntype 1024 6\nkey Enter\nok\n"
                                    "GRIDPROBE\nL\n\n"
                                    "clickat 2000 200 31\ntype 1024 abc\nkey Enter\nok\n"
                                    "LIST ALL\n\n"
                                    "SAVEAS probed.dxf\n");
  expectInOrder(out, {"Changed Height to 40", "Changed Radius to 6"});
  EXPECT_EQ(out.find("Changed Radius to abc"), std::string::npos);
  // The search starts one character into the last accepted change, so a third change of any kind
  // would be found.
  EXPECT_EQ(out.find("Changed", out.find("Changed Radius to 6") + 1), std::string::npos) << out;
  // 10 x 20 x 40 gives 8000. The sphere of radius 6 around X 50 spans 44 to 56 and holds 288 pi,
  // which is 904.7787.
  expectInOrder(out, {"3DSOLID", "extents min X=0.0000  Y=0.0000  Z=0.0000", "max X=10.0000  Y=20.0000  Z=40.0000",
                      "Volume: 8000.0000", "3DSOLID", "extents min X=44.0000  Y=-6.0000  Z=-6.0000",
                      "max X=56.0000  Y=6.0000  Z=6.0000", "Volume: 904.7787"});

  const std::string dir = zarnTestTempDir() + "/GridProbeScript";
  const std::string command = "cd '" + dir + "' && " + ztesting::python3() + " '" ZARN_DXF_SOLIDS
                              "' probed.dxf . >layers 2>errors";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  // One line for each solid, both on layer 0.
  EXPECT_EQ(zarnReadFile(dir + "/layers"), "0\n0\n");
  const struct {
    double volume;
    double box[6];
  } expected[] = {
      {8000, {0, 0, 0, 10, 20, 40}},
      {288 * std::acos(-1.0), {44, -6, -6, 56, 6, 6}},
  };
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The files are numbered from 1, the expected values from 0: the box is solid_1 and the sphere
    // solid_2.
    const BodyRead read = readBody(zarnReadFile(dir + "/solid_" + std::to_string(i + 1) + ".txt"));
    EXPECT_TRUE(read.valid);
    EXPECT_NEAR(read.volume, expected[i].volume, 1e-3);
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(read.box[k], expected[i].box[k], 1e-3) << "box " << k;
  }
}

}  // namespace
