// zarn with kitbase and sculptor on a script that revolves, makes a planar
// surface and thickens it, tabulates a mesh, lists each, saves the
// drawing, and opens it again; ezdxf (an independent reader) reads the
// saved file.
#include <testing/TestLanguage.h>
#include <testing/Python.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(RevolveScript, SolidsAndSurfacesListedSavedAndReadBack) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string dir = zarnTestTempDir() + "/RevolveScript";
  const std::string drawing = dir + "/revolve.dxf";
  const std::string out = runZarnScript("RevolveScript",
                                        "SETVAR DELOBJ 0\n"
                                        "PLINE 2,0 4,0 4,6 2,6 C\n"
                                        "REVOLVE L\n"
                                        "\n"
                                        "0,0 0,1\n"
                                        "\n"
                                        "LIST L\n"
                                        "\n"
                                        "LINE 10,0 10,6\n"
                                        "\n"
                                        "REVOLVE L\n"
                                        "\n"
                                        "8,0 8,1\n"
                                        "90\n"
                                        "LIST L\n"
                                        "\n"
                                        "PLANESURF 0,50 10,55\n"
                                        "LIST L\n"
                                        "\n"
                                        "THICKEN L\n"
                                        "\n"
                                        "2\n"
                                        "LIST L\n"
                                        "\n"
                                        "SETVAR MESHTYPE 0\n"
                                        "LINE 0,30 10,30\n"
                                        "\n"
                                        "LINE 20,30 20,35\n"
                                        "\n"
                                        "TABSURF 0.5,30 20,30.5\n"
                                        "LIST L\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n"
                                        "QUIT\n");
  const char* const made[] = {"3DSOLID    Layer:",      "X=-4.0000  Y=0.0000  Z=-4.0000",
                              "X=4.0000  Y=6.0000  Z=4.0000", "Volume: 226.1947",
                              "REVOLVEDSURFACE Layer:", "Area: 18.8496",
                              "PLANESURFACE Layer:",    "Area: 50.0000",
                              "3DSOLID    Layer:",      "Volume: 100.0000",
                              "POLYLINE   Layer:",      "M size: 2",
                              "N size: 7"};
  expectInOrder(out, made);

  // Read back: the modeler rebuilds every body from the file.
  const std::string again = runZarnScript("RevolveScriptOpened", "OPEN " + drawing + "\nLIST ALL\n\nQUIT\n");
  EXPECT_EQ(countOf(again, "Volume: 226.1947"), 1u) << again;
  EXPECT_EQ(countOf(again, "Area: 18.8496"), 1u) << again;
  EXPECT_EQ(countOf(again, "Area: 50.0000"), 1u) << again;
  EXPECT_EQ(countOf(again, "Volume: 100.0000"), 1u) << again;

  const std::string listed = dir + "/listed";
  const std::string command = ztesting::python3() + " '" ZARN_DXF_LISTER "' '" + drawing + "' >'" + listed + "' 2>'" +
                              dir + "/problems'";
  ASSERT_EQ(std::system(command.c_str()), 0) << zarnReadFile(dir + "/problems");
  const std::string types = "\n" + zarnReadFile(listed);
  EXPECT_EQ(countOf(types, "\n3DSOLID "), 2u) << types;
  EXPECT_EQ(countOf(types, "\nREVOLVEDSURFACE "), 1u) << types;
  EXPECT_EQ(countOf(types, "\nPLANESURFACE "), 1u) << types;

  // The tabulated mesh: 2 x 7, the first row on y 30, the second on y 35.
  const std::string reader = dir + "/mesh.py";
  ASSERT_TRUE(zarnWriteFile(reader,
                            "import sys, ezdxf\n"
                            "doc = ezdxf.readfile(sys.argv[1])\n"
                            "for e in doc.modelspace().query('POLYLINE'):\n"
                            "    if e.is_poly_face_mesh or not e.is_polygon_mesh: continue\n"
                            "    ys = [round(v.dxf.location.y, 9) for v in e.vertices]\n"
                            "    print(e.dxf.m_count, e.dxf.n_count, ys[:7] == [30.0] * 7, ys[7:] == [35.0] * 7)\n"));
  const std::string meshes = dir + "/meshes";
  ASSERT_EQ(std::system((ztesting::python3() + " '" + reader + "' '" + drawing + "' >'" + meshes + "'").c_str()), 0);
  EXPECT_EQ(zarnReadFile(meshes), "2 7 True True\n");
}

}  // namespace
