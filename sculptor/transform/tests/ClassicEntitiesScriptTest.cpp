// zarn with kitbase and sculptor on a script that draws a donut, a 3D
// face, a small 3D mesh and a 3D polyline and saves them; ezdxf (an
// independent reader) reads each back with its values.
#include <testing/TestLanguage.h>
#include <testing/Python.h>
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include "DxbTestBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ClassicEntitiesScript, DrawnSavedAndReadBackByEzdxf) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string dir = zarnTestTempDir() + "/ClassicEntitiesScript";
  const std::string drawing = dir + "/classic.dxf";
  const std::string out = runZarnScript("ClassicEntitiesScript",
                                        "SETVAR FILEDIA 0\n"
                                        "DONUT 0.5 1 10,10\n"
                                        "\n"
                                        "3DFACE 0,0,0 10,0,0 10,10,5 0,10,5\n"
                                        "\n"
                                        "3DMESH 2 3 0,20,0 1,20,0 2,20,1 0,21,0 1,21,2 2,21,0\n"
                                        "3DPOLY 20,0,0 30,0,0 30,10,5\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n"
                                        "QUIT\n");
  EXPECT_EQ(countOf(out, "not available yet"), 0u) << out;
  EXPECT_EQ(countOf(out, "Unknown command"), 0u) << out;

  const std::string reader = dir + "/classic.py";
  ASSERT_TRUE(zarnWriteFile(reader,
                            "import sys, ezdxf\n"
                            "doc = ezdxf.readfile(sys.argv[1])\n"
                            "r = lambda v: round(v, 6) + 0.0\n"
                            "for e in doc.modelspace():\n"
                            "    t = e.dxftype()\n"
                            "    if t == 'LWPOLYLINE':\n"
                            "        pts = [(r(x), r(y), r(b)) for x, y, s, w, b in e.get_points('xyseb')]\n"
                            "        print(t, e.closed, r(e.dxf.const_width), pts)\n"
                            "    elif t == '3DFACE':\n"
                            "        print(t, [tuple(r(c) for c in e.dxf.get('vtx%d' % i)) for i in range(4)])\n"
                            "    elif t == 'POLYLINE' and e.is_polygon_mesh:\n"
                            "        print('MESH', e.dxf.m_count, e.dxf.n_count,\n"
                            "              [tuple(r(c) for c in v.dxf.location) for v in e.vertices])\n"
                            "    elif t == 'POLYLINE' and e.is_3d_polyline:\n"
                            "        print('3DPOLY', e.is_closed, [tuple(r(c) for c in v.dxf.location) for v in e.vertices])\n"
                            "    else:\n"
                            "        print('OTHER', t)\n"));
  const std::string listed = dir + "/listed";
  ASSERT_EQ(std::system((ztesting::python3() + " '" + reader + "' '" + drawing + "' >'" + listed + "' 2>'" + dir +
                         "/problems'")
                            .c_str()),
            0)
      << zarnReadFile(dir + "/problems") << out;
  EXPECT_EQ(zarnReadFile(listed),
            "LWPOLYLINE True 0.25 [(9.625, 10.0, 1.0), (10.375, 10.0, 1.0)]\n"
            "3DFACE [(0.0, 0.0, 0.0), (10.0, 0.0, 0.0), (10.0, 10.0, 5.0), (0.0, 10.0, 5.0)]\n"
            "MESH 2 3 [(0.0, 20.0, 0.0), (1.0, 20.0, 0.0), (2.0, 20.0, 1.0), (0.0, 21.0, 0.0), (1.0, 21.0, 2.0), "
            "(2.0, 21.0, 0.0)]\n"
            "3DPOLY False [(20.0, 0.0, 0.0), (30.0, 0.0, 0.0), (30.0, 10.0, 5.0)]\n");
}

// REVSURF of a line about a parallel line and RULESURF between two lines,
// as polygon meshes and as a subdivision mesh, and a PFACE pentagon; ezdxf
// reads the meshes back and the vertices are checked against their closed
// forms in the reader.
TEST(ClassicEntitiesScript, SurfaceMeshesReadBackByEzdxf) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string dir = zarnTestTempDir() + "/ClassicSurfacesScript";
  const std::string drawing = dir + "/surfaces.dxf";
  const std::string out = runZarnScript("ClassicSurfacesScript",
                                        "SETVAR FILEDIA 0\n"
                                        "SETVAR MESHTYPE 0\n"
                                        "SETVAR SURFTAB1 6\n"
                                        "SETVAR SURFTAB2 6\n"
                                        "LINE 60,0 60,10\n"
                                        "\n"
                                        "LINE 50,0 50,10\n"
                                        "\n"
                                        "REVSURF 60,0.5 50,0.5\n"
                                        "\n"
                                        "\n"
                                        "LINE 0,20 12,20\n"
                                        "\n"
                                        "LINE 0,25,3 12,25,3\n"
                                        "\n"
                                        "RULESURF 0.5,20 0.5,25\n"
                                        "SETVAR MESHTYPE 1\n"
                                        "LINE 0,40 12,40\n"
                                        "\n"
                                        "LINE 0,45 12,45\n"
                                        "\n"
                                        "RULESURF 0.5,40 0.5,45\n"
                                        "PFACE 100,0 102,0 103,1 101,2 99,1\n"
                                        "\n"
                                        "1\n2\n3\n4\n5\n"
                                        "\n"
                                        "\n"
                                        "SAVEAS " + drawing + "\n"
                                        "QUIT\n");
  EXPECT_EQ(countOf(out, "not available yet"), 0u) << out;
  EXPECT_EQ(countOf(out, "Unknown command"), 0u) << out;

  const std::string reader = dir + "/surfaces.py";
  ASSERT_TRUE(zarnWriteFile(reader,
                            "import sys, math, ezdxf\n"
                            "doc = ezdxf.readfile(sys.argv[1])\n"
                            "for e in doc.modelspace():\n"
                            "    t = e.dxftype()\n"
                            "    if t == 'POLYLINE' and e.is_polygon_mesh:\n"
                            "        v = [tuple(p.dxf.location) for p in e.vertices]\n"
                            "        m, n = e.dxf.m_count, e.dxf.n_count\n"
                            "        if all(abs(p[0] - 50) < 11 and abs(p[1] - 5) < 6 for p in v):\n"
                            "            # on circles of radius 10 about the axis x = 50, z = 0, at heights 0..10\n"
                            "            radii = all(abs(math.hypot(p[0] - 50, p[2]) - 10) < 1e-9 for p in v)\n"
                            "            heights = all(abs(v[i * n + j][1] - 10 * j / 6) < 1e-9\n"
                            "                          for i in range(m) for j in range(n))\n"
                            "            print('REVSURF', m, n, e.is_m_closed, e.is_n_closed, radii, heights)\n"
                            "        else:\n"
                            "            # straight rulings: the second row is the first moved by (0, 5, 3)\n"
                            "            rows = all(abs(v[j][0] - 2 * j) < 1e-9 and abs(v[n + j][0] - v[j][0]) < 1e-9\n"
                            "                       and abs(v[n + j][1] - v[j][1] - 5) < 1e-9\n"
                            "                       and abs(v[n + j][2] - v[j][2] - 3) < 1e-9 for j in range(n))\n"
                            "            print('RULESURF', m, n, e.is_n_closed, rows)\n"
                            "    elif t == 'POLYLINE' and e.is_poly_face_mesh:\n"
                            "        vs = [v for v in e.vertices if v.is_poly_face_mesh_vertex]\n"
                            "        fs = [[v.dxf.get('vtx%d' % i, 0) for i in range(4)] for v in e.vertices\n"
                            "              if v.is_face_record]\n"
                            "        print('PFACE', [tuple(round(c, 6) + 0.0 for c in v.dxf.location) for v in vs], fs)\n"
                            "    elif t == 'MESH':\n"
                            "        print('MESH', len(e.vertices), len(e.faces))\n"
                            "    elif t != 'LINE':\n"
                            "        print('OTHER', t)\n"));
  const std::string listed = dir + "/listed";
  ASSERT_EQ(std::system((ztesting::python3() + " '" + reader + "' '" + drawing + "' >'" + listed + "' 2>'" + dir +
                         "/problems'")
                            .c_str()),
            0)
      << zarnReadFile(dir + "/problems") << out;
  EXPECT_EQ(zarnReadFile(listed),
            "REVSURF 6 7 True False True True\n"
            "RULESURF 2 7 False True\n"
            "MESH 14 6\n"
            "PFACE [(100.0, 0.0, 0.0), (102.0, 0.0, 0.0), (103.0, 1.0, 0.0), (101.0, 2.0, 0.0), (99.0, 1.0, 0.0)] "
            "[[1, 2, 3, -4], [-1, 4, 5, 0]]\n")
      << out;
}

}  // namespace

namespace {

// DXBIN of a DXB file in real mode, its name typed at the command line;
// ezdxf reads back the layer it made, the entities on it with their values
// and colours, and the current layer given back.
TEST(ClassicEntitiesScript, DxbinReadBackByEzdxf) {
  const ScopedLanguage english("en");  // LIST and the prompts read in English
  const std::string dir = zarnTestTempDir() + "/DxbinScript";
  ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
  const double face[12] = {0, 0, 0, 10, 0, 0, 10, 10, 5, 0, 10, 5};
  ASSERT_TRUE(zarnWriteFile(dir + "/plan.dxb", DxbBytes()
                                                   .numberMode(1)
                                                   .layer("Walls")
                                                   .line(0, 0, 10, 0)
                                                   .colour(1)
                                                   .circle(5, 5, 2.5)
                                                   .colour(256)
                                                   .face(face)
                                                   .polyline(0)
                                                   .vertex(0, 20)
                                                   .bulge(1.0)
                                                   .vertex(10, 20)
                                                   .vertex(10, 30)
                                                   .sequenceEnd()
                                                   .end()
                                                   .bytes()));
  std::string windowsDir = dir;
  for (char& c : windowsDir)
    if (c == '/') c = '\\';
  const std::string drawing = dir + "/dxbin.dxf";
  const std::string out = runZarnScript("DxbinScript", "SETVAR FILEDIA 0\n"
                                                       "DXBIN " + windowsDir + "\\plan.dxb\n"
                                                       "SAVEAS " + drawing + "\n"
                                                       "QUIT\n");
  EXPECT_EQ(countOf(out, "not available yet"), 0u) << out;

  const std::string reader = dir + "/dxbin.py";
  ASSERT_TRUE(zarnWriteFile(reader,
                            "import sys, ezdxf\n"
                            "doc = ezdxf.readfile(sys.argv[1])\n"
                            "r = lambda v: round(v, 6) + 0.0\n"
                            "p = lambda v: tuple(r(c) for c in v)\n"
                            "walls = doc.layers.get('Walls')\n"
                            "print('LAYER', walls.dxf.color, walls.dxf.linetype, doc.header['$CLAYER'])\n"
                            "for e in doc.modelspace():\n"
                            "    t = e.dxftype()\n"
                            "    head = (t, e.dxf.layer, e.dxf.color)\n"
                            "    if t == 'LINE':\n"
                            "        print(*head, p(e.dxf.start), p(e.dxf.end))\n"
                            "    elif t == 'CIRCLE':\n"
                            "        print(*head, p(e.dxf.center), r(e.dxf.radius))\n"
                            "    elif t == '3DFACE':\n"
                            "        print(*head, [p(e.dxf.get('vtx%d' % i)) for i in range(4)])\n"
                            "    elif t == 'LWPOLYLINE':\n"
                            "        print(*head, [(r(x), r(y), r(b)) for x, y, b in e.get_points('xyb')])\n"
                            "    else:\n"
                            "        print('OTHER', t)\n"));
  const std::string listed = dir + "/listed";
  ASSERT_EQ(std::system((ztesting::python3() + " '" + reader + "' '" + drawing + "' >'" + listed + "' 2>'" + dir +
                         "/problems'")
                            .c_str()),
            0)
      << zarnReadFile(dir + "/problems") << out;
  EXPECT_EQ(zarnReadFile(listed),
            "LAYER 7 Continuous 0\n"
            "LINE Walls 256 (0.0, 0.0, 0.0) (10.0, 0.0, 0.0)\n"
            "CIRCLE Walls 1 (5.0, 5.0, 0.0) 2.5\n"
            "3DFACE Walls 256 [(0.0, 0.0, 0.0), (10.0, 0.0, 0.0), (10.0, 10.0, 5.0), (0.0, 10.0, 5.0)]\n"
            "LWPOLYLINE Walls 256 [(0.0, 20.0, 1.0), (10.0, 20.0, 0.0), (10.0, 30.0, 0.0)]\n")
      << out;
}

}  // namespace
