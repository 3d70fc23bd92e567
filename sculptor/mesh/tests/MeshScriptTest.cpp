// zarn with kitbase and sculptor on a script of MESH primitives with known
// divisions, one of them smoothed, listed and saved; ezdxf reads every mesh
// back with its counts and level, closed, facing outwards and of the
// primitive's volume.
#include "ZarnScriptRun.h"

#include <sculptor/frame/tests/KernelMeasures.h>

#include <testing/TestLanguage.h>
#include <testing/Python.h>

#include <gtest/gtest.h>

#include <TopAbs_ShapeEnum.hxx>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct SavedMesh {
  int vertices = 0, faces = 0, level = 0, closed = 0;
  double volume = 0, x = 0, y = 0, z = 0;
};

TEST(MeshScript, MakesListsAndSavesEveryMeshPrimitive) {
  // It reads LIST and the host's lines in English.
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/MeshScript";
  const std::string drawing = dir + "/meshes.dxf";
  const std::string out = runZarnScript("MeshScript",
                                        "SETVAR DIVMESHBOXLENGTH 3\nSETVAR DIVMESHBOXWIDTH 3\nSETVAR DIVMESHBOXHEIGHT 3\n"
                                        "SETVAR DIVMESHWEDGELENGTH 3\nSETVAR DIVMESHWEDGEWIDTH 3\nSETVAR DIVMESHWEDGEHEIGHT 3\n"
                                        "SETVAR DIVMESHWEDGESLOPE 3\nSETVAR DIVMESHWEDGEBASE 3\n"
                                        "SETVAR DIVMESHSPHEREAXIS 12\nSETVAR DIVMESHSPHEREHEIGHT 6\n"
                                        "SETVAR DIVMESHTORUSPATH 8\nSETVAR DIVMESHTORUSSECTION 6\n"
                                        "SETVAR DIVMESHPYRLENGTH 1\nSETVAR DIVMESHPYRHEIGHT 1\nSETVAR DIVMESHPYRBASE 1\n"
                                        "MESH B 0,0,0 10,10,10\nLIST L\n\n"
                                        "MESH S 50,0,0 5\nLIST L\n\n"
                                        "MESH W 80,0,0 90,20,0 30\n"
                                        "MESH P 170,0,0 5 12\n"
                                        "MESH T 120,0,0 10 2\nLIST L\n\n"
                                        "MESH SE 2 B 0,50,0 10,60,10\nLIST L\n\n"
                                        "SAVEAS " + drawing + "\n");
  const char* inOrder[] = {
      "Vertices: 56", "Faces: 54", "Smoothness level: 0",
      "Vertices: 62", "Faces: 72",
      "Vertices: 48", "Faces: 48",
      "Vertices: 56", "Faces: 54", "Smoothness level: 2",
  };
  expectInOrder(out, inOrder);

  const std::string command = ztesting::python3() + " '" ZARN_DXF_MESHES "' '" + drawing + "' >'" + dir +
                              "/meshes' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  std::istringstream lines(zarnReadFile(dir + "/meshes"));
  std::vector<SavedMesh> saved;
  for (SavedMesh m; lines >> m.vertices >> m.faces >> m.level >> m.closed >> m.volume >> m.x >> m.y >> m.z;)
    saved.push_back(m);
  ASSERT_EQ(saved.size(), 6u) << zarnReadFile(dir + "/meshes");

  const double sphere = 4.0 / 3.0 * M_PI * 125;
  // The torus: an octagon of radius 2 swept round the axis in 6 straight
  // steps at radius 10.
  const double torus = 6 * std::sin(M_PI / 3) * 10 * (4 * 4 * std::sin(M_PI / 4));
  const struct {
    int vertices, faces, level;
    double volume;  // 0: the sphere's
    double x, y, z;
  } expected[] = {
      {56, 54, 0, 1000, 5, 5, 5},     {62, 72, 0, 0, 50, 0, 0},     {74, 81, 0, 3000, 85, 10, 15},
      {6, 8, 0, 400, 170, 0, 6},      {48, 48, 0, torus, 120, 0, 0}, {56, 54, 2, 1000, 5, 55, 5},
  };
  for (size_t i = 0; i < saved.size(); ++i) {
    const SavedMesh& m = saved[i];
    EXPECT_EQ(m.vertices, expected[i].vertices) << i;
    EXPECT_EQ(m.faces, expected[i].faces) << i;
    EXPECT_EQ(m.level, expected[i].level) << i;
    EXPECT_EQ(m.closed, 1) << i;
    if (expected[i].volume > 0) {
      EXPECT_NEAR(m.volume, expected[i].volume, 1e-4 * expected[i].volume) << i;
    } else {
      EXPECT_LT(m.volume, sphere) << i;
      EXPECT_GT(m.volume, 0.89 * sphere) << i;  // the inscribed 12 x 6 polyhedron holds 0.891
    }
    EXPECT_NEAR(m.x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(m.y, expected[i].y, 1e-6) << i;
    EXPECT_NEAR(m.z, expected[i].z, 1e-6) << i;
  }
}

// A box made a mesh rebuilt from its history and back a solid, a sphere
// made a mesh and a surface, an extruded line made NURBS: listed, saved,
// and read back by ezdxf (meshes) and outside zarn (solids and surfaces,
// KernelMeasures.h).
TEST(MeshScript, ConvertsBetweenSolidsMeshesAndSurfaces) {
  // It reads LIST and the host's lines in English.
  const ScopedLanguage english("en");
  const std::string dir = zarnTestTempDir() + "/ConvertScript";
  const std::string drawing = dir + "/converted.dxf";
  const std::string out = runZarnScript("ConvertScript",
                                        "SETVAR DELOBJ 0\n"
                                        "SETVAR DIVMESHBOXLENGTH 2\nSETVAR DIVMESHBOXWIDTH 2\nSETVAR DIVMESHBOXHEIGHT 2\n"
                                        "SETVAR DIVMESHSPHEREAXIS 12\nSETVAR DIVMESHSPHEREHEIGHT 6\n"
                                        "BOX 0,0,0 10,10,10\nCONVTOMESH L\n\nLIST L\n\n"
                                        "SETVAR SMOOTHMESHCONVERT 2\nCONVTOSOLID L\n\nLIST L\n\n"
                                        "SPHERE 50,0,0 5\nCONVTOMESH L\n\nLIST L\n\n"
                                        "SETVAR SMOOTHMESHCONVERT 3\nCONVTOSURFACE L\n\nLIST L\n\n"
                                        "LINE 100,0,0 110,0,0\n\nEXTRUDE L\n\n5\nCONVTONURBS L\n\nLIST L\n\n"
                                        "SAVEAS " + drawing + "\n");
  const char* inOrder[] = {
      "MESH", "Vertices: 26", "Faces: 24",
      "3DSOLID", "Volume: 1000.0000",
      "MESH", "Vertices: 62", "Faces: 72",
      "SURFACE",
      "NURBSURFACE", "Area: 50.0000",
  };
  expectInOrder(out, inOrder);

  const std::string command = ztesting::python3() + " '" ZARN_DXF_CONVERTED "' '" + drawing + "' '" + dir + "' >'" + dir +
                              "/entities' 2>'" + dir + "/errors'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(dir + "/errors");
  std::istringstream lines(zarnReadFile(dir + "/entities"));
  struct Read {
    std::string kind, file;
    int vertices = 0, faces = 0, level = 0;
    double area = 0, volume = 0;
  };
  std::vector<Read> read;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    Read r;
    fields >> r.kind;
    if (r.kind == "MESH")
      fields >> r.vertices >> r.faces >> r.level >> r.area >> r.volume;
    else
      fields >> r.file;
    read.push_back(r);
  }
  const char* kinds[] = {"3DSOLID", "MESH", "3DSOLID", "3DSOLID", "MESH", "SURFACE", "EXTRUDEDSURFACE", "NURBSURFACE"};
  ASSERT_EQ(read.size(), std::size(kinds)) << zarnReadFile(dir + "/entities");
  for (size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i].kind, kinds[i]) << i;

  // The box's mesh: 2 x 2 x 2 divisions of its history, not its facets.
  EXPECT_EQ(read[1].vertices, 26);
  EXPECT_EQ(read[1].faces, 24);
  EXPECT_NEAR(read[1].volume, 1000, 1e-6);
  // Back a solid, faceted and optimized: six faces again.
  const std::string solidText = zarnReadFile(dir + "/" + read[2].file);
  const KernelMeasures solid = measureShapeText(solidText);
  EXPECT_TRUE(solid.valid);
  EXPECT_EQ(solid.solids, 1);
  EXPECT_NEAR(solid.volume, 1000, 1e-6);
  EXPECT_EQ(solid.faces, 6);
  // The sphere's mesh and the faceted surface of its faces.
  EXPECT_EQ(read[4].vertices, 62);
  EXPECT_EQ(read[4].faces, 72);
  const KernelMeasures surface = measureShapeText(zarnReadFile(dir + "/" + read[5].file), zmod::AcisShapes::kSheets);
  EXPECT_TRUE(surface.valid);
  EXPECT_EQ(surface.solids, 0);
  EXPECT_NEAR(surface.area, read[4].area, 1e-6 * read[4].area);
  // The extruded line and its NURBS surface.
  const KernelMeasures nurbs = measureShapeText(zarnReadFile(dir + "/" + read[7].file), zmod::AcisShapes::kSheets);
  EXPECT_TRUE(nurbs.valid);
  EXPECT_NEAR(nurbs.area, 50, 1e-6);
}

// In English: the option prompt and Settings' messages, the pyramid by an
// edge at the level just set, and no line in another script.
TEST(MeshScript, SpeaksEnglish) {
  const ScopedLanguage english("en");
  const std::string out = runZarnScript("MeshScriptEnglish",
                                        "SETVAR SMOOTHMESHMAXLEV 4\n"
                                        "MESH SE 5 1 P E 0,0,0 10,0,0 12\nLIST L\n\n");
  const char* inOrder[] = {
      "Smoothness level is currently set to: 0",
      "Enter an option [Box/Cone/CYlinder/Pyramid/Sphere/Wedge/Torus/SEttings] <Box>: SE",
      "Specify level of smoothness or [Tessellation] <0>: 5",
      "Maximum smoothness level exceeded.",
      "Value must be between 0 and 4",
      "Specify level of smoothness or [Tessellation] <0>: 1",
      "[Box/Cone/CYlinder/Pyramid/Sphere/Wedge/Torus/SEttings] <Box>: P",
      " 4 sides  Circumscribed",
      "Specify center point of base or [Edge/Sides]: E",
      "Specify first endpoint of edge: 0,0,0",
      "Specify second endpoint of edge: 10,0,0",
      "Specify height or [2Point/Axis endpoint/Top radius]: 12",
      "Smoothness level: 1",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(firstCjkLine(out), "") << out;
}

// The conversions in English: CONVTOMESH counts the line it passes over,
// CONVTOSOLID tells its setting, the open curve and the two it left, and
// CONVTONURBS refuses the NURBS surface it made; no line in another script.
TEST(MeshScript, ConversionsSpeakEnglish) {
  const ScopedLanguage english("en");
  const std::string out = runZarnScript("ConvertScriptEnglish",
                                        "SETVAR DELOBJ 0\nLINE 0,0 10,0\n\nBOX 20,0,0 C 10\n"
                                        "CONVTOMESH ALL\n\nCONVTOSOLID ALL\n\n"
                                        "CONVTONURBS L\n\nCONVTONURBS L\n\n");
  const char* inOrder[] = {
      "Command: CONVTOMESH", "Select objects to convert: ALL", "1 were not selected: invalid object type.",
      "Command: CONVTOSOLID", "Mesh conversion set to: Smooth and optimized.", "Cannot convert an open curve.",
      "Cannot convert 2 objects.",
      "Command: CONVTONURBS", "Select objects to convert: L",
      "Command: CONVTONURBS", "Invalid object type.",
  };
  expectInOrder(out, inOrder);
  EXPECT_EQ(firstCjkLine(out), "") << out;
}

}  // namespace
