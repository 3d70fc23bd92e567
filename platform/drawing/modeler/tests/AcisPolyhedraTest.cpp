// Another modeler's data of flat faces becomes a shape of ours; data that is
// damaged or of another kind gives none, and never hangs the reader.
#include "AcisPolyhedra.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A unit cube's faces as records of the text form: 6 planes, 12 straight
// edges, 8 vertices, each face one loop of four coedges.
std::string cubeText(const std::string& bodyLine = "body $-1 -1 $-1 $1 $-1 $-1 #") {
  std::string text = "700 0 1 0\n@4 test @8 ACIS 7.0 @24 Mon Jan  1 00:00:00 2024\n1 9.9999999999999995e-007 1e-010\n";
  text += bodyLine + "\nlump $-1 -1 $-1 $-1 $2 $0 #\nshell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n";
  // Record numbers: faces 3..8, loops 9..14, coedges 15..38, edges 39..50,
  // vertices 51..58, points 59..66, planes 67..72, lines 73.
  const double corner[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  // Each face's corners, anticlockwise seen from outside, and its normal.
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
  const int normals[6][3] = {{0, 0, -1}, {0, 0, 1}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  const auto ptr = [](int index) { return "$" + std::to_string(index); };
  int edges[8][8];
  for (auto& row : edges)
    for (int& edge : row)
      edge = -1;
  int nextEdge = 0;
  std::string faceLines, loopLines, coedgeLines, edgeLines, vertexLines, pointLines, planeLines;
  for (int f = 0; f < 6; ++f) {
    faceLines += "face $-1 -1 $-1 " + ptr(f < 5 ? 4 + f : -1) + " " + ptr(9 + f) + " $2 $-1 " + ptr(67 + f) +
                 " forward single #\n";
    loopLines += "loop $-1 -1 $-1 $-1 " + ptr(15 + 4 * f) + " " + ptr(3 + f) + " #\n";
    for (int k = 0; k < 4; ++k) {
      const int a = faces[f][k], b = faces[f][(k + 1) % 4];
      const int low = std::min(a, b), high = std::max(a, b);
      if (edges[low][high] < 0)
        edges[low][high] = nextEdge++;
      const int edge = edges[low][high];
      coedgeLines += "coedge $-1 -1 $-1 " + ptr(15 + 4 * f + (k + 1) % 4) + " " + ptr(15 + 4 * f + (k + 3) % 4) +
                     " $-1 " + ptr(39 + edge) + (a == low ? " forward " : " reversed ") + ptr(9 + f) + " $-1 #\n";
    }
    planeLines += "plane-surface $-1 -1 $-1 " + std::to_string(corner[faces[f][0]][0]) + " " +
                  std::to_string(corner[faces[f][0]][1]) + " " + std::to_string(corner[faces[f][0]][2]) + " " +
                  std::to_string(normals[f][0]) + " " + std::to_string(normals[f][1]) + " " +
                  std::to_string(normals[f][2]) + " 1 0 0 forward_v I I I I #\n";
  }
  std::string ordered[12];
  for (int low = 0; low < 8; ++low)
    for (int high = low + 1; high < 8; ++high)
      if (edges[low][high] >= 0)
        ordered[edges[low][high]] = "edge $-1 -1 $-1 " + ptr(51 + low) + " 0 " + ptr(51 + high) + " 1 $15 $73 forward @7 unknown #\n";
  for (const std::string& edge : ordered)
    edgeLines += edge;
  for (int v = 0; v < 8; ++v) {
    vertexLines += "vertex $-1 -1 $-1 $39 " + ptr(59 + v) + " #\n";
    pointLines += "point $-1 -1 $-1 " + std::to_string(corner[v][0]) + " " + std::to_string(corner[v][1]) + " " +
                  std::to_string(corner[v][2]) + " #\n";
  }
  text += faceLines + loopLines + coedgeLines + edgeLines + vertexLines + pointLines + planeLines;
  text += "straight-curve $-1 -1 $-1 0 0 0 1 0 0 I I #\nEnd-of-ACIS-data\n";
  return text;
}

double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

TEST(AcisPolyhedra, ACubeOfRecordsIsAUnitCube) {
  TopoDS_Shape shape;
  ASSERT_TRUE(zmod::shapeFromAcisText(cubeText(), shape));
  EXPECT_NEAR(volumeOf(shape), 1.0, 1e-12);
}

// Damaged or other data gives no shape, quickly (lists that run in a
// circle included).
TEST(AcisPolyhedra, DataItCannotTakeGivesNone) {
  std::string text = cubeText();
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string changed = text;
    const size_t at = changed.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? changed : changed.replace(at, from.size(), to);
  };
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a lump whose next is itself", with("lump $-1 -1 $-1 $-1 $2", "lump $-1 -1 $-1 $1 $2")},
      {"a shell whose next is itself", with("shell $-1 -1 $-1 $-1 $-1 $3", "shell $-1 -1 $-1 $2 $-1 $3")},
      {"a face whose next is itself", with("face $-1 -1 $-1 $4 ", "face $-1 -1 $-1 $3 ")},
      {"a loop skipping a coedge", with("coedge $-1 -1 $-1 $16 ", "coedge $-1 -1 $-1 $17 ")},
      {"a coedge ring that never comes back", with("coedge $-1 -1 $-1 $15 $17", "coedge $-1 -1 $-1 $16 $17")},
      {"a pointer past the records", with("lump $-1 -1 $-1 $-1 $2", "lump $-1 -1 $-1 $-1 $900")},
      {"a curved surface", with("plane-surface", "sphere-surface")},
      {"no end marker", text.substr(0, text.find("End-of-ACIS-data"))},
      {"a string longer than the text", with("@7 unknown #\n", "@999 unknown #\n")},
      {"an older version", with("700 0 1 0", "400 0 1 0")},
      {"a shear", with("body $-1 -1 $-1 $1 $-1 $-1 #", "body $-1 -1 $-1 $1 $-1 $74 #")
                      .replace(text.find("End-of-ACIS-data"), 0,
                               "transform $-1 -1 1 0 0 0.5 1 0 0 0 1 0 0 0 1 rotate no_reflect shear #\n")},
      {"nothing but a header", "700 0 1 0\n"},
  };
  for (const auto& c : cases) {
    TopoDS_Shape shape;
    EXPECT_FALSE(zmod::shapeFromAcisText(c.text, shape)) << c.what;
    EXPECT_TRUE(shape.IsNull()) << c.what;
  }
}

}  // namespace
