// zarn with kitbase and sculptor on a script that draws a donut, a 3D
// face, a small 3D mesh and a 3D polyline and saves them; ezdxf (an
// independent reader) reads each back with its values.
#include <sculptor/frame/tests/ZarnScriptRun.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ClassicEntitiesScript, DrawnSavedAndReadBackByEzdxf) {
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
  ASSERT_EQ(std::system(("/usr/bin/python3 '" + reader + "' '" + drawing + "' >'" + listed + "' 2>'" + dir +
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

}  // namespace
