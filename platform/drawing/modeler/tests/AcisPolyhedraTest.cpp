// Another modeler's data of flat faces becomes a shape of ours; data that is
// damaged or of another kind gives none, and never hangs the reader.
#include "AcisPlacement.h"
#include "AcisPolyhedra.h"
#include "AcisTestSupport.h"

#include <drawing/GePlane.h>

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <cmath>
#include <cstdio>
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

const char kHeader[] = "700 0 1 0\n@4 test @8 ACIS 7.0 @24 Mon Jan  1 00:00:00 2024\n1 9.9999999999999995e-007 1e-010\n";

// A frustum of radii bottom (at z = 0) and top (at z = height) about the z
// axis, as a modeler writes it: the side a cone (a cylinder where the
// radii are one), the caps planes, the bottom's normal the plane's turned.
// The placement, when given, is a transform record's values.
std::string frustumText(double bottom, double top, double height, const std::string& placement = "", double ratio = 1) {
  const auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return std::string(text);
  };
  const double slant = std::hypot(bottom - top, height);
  const double sine = (top - bottom) / slant, cosine = height / slant;
  std::string text = kHeader;
  text += "body $-1 -1 $-1 $1 $-1 " + std::string(placement.empty() ? "$-1" : "$21") + " #\n";
  text += "lump $-1 -1 $-1 $-1 $2 $0 #\n"
          "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
          "face $-1 -1 $-1 $4 $6 $2 $-1 $18 forward single #\n"
          "face $-1 -1 $-1 $5 $8 $2 $-1 $19 forward single #\n"
          "face $-1 -1 $-1 $-1 $9 $2 $-1 $20 reversed single #\n"
          "loop $-1 -1 $-1 $7 $10 $3 #\n"
          "loop $-1 -1 $-1 $-1 $11 $3 #\n"
          "loop $-1 -1 $-1 $-1 $12 $4 #\n"
          "loop $-1 -1 $-1 $-1 $13 $5 #\n"
          "coedge $-1 -1 $-1 $10 $10 $12 $14 reversed $6 $-1 #\n"
          "coedge $-1 -1 $-1 $11 $11 $13 $15 forward $7 $-1 #\n"
          "coedge $-1 -1 $-1 $12 $12 $10 $14 forward $8 $-1 #\n"
          "coedge $-1 -1 $-1 $13 $13 $11 $15 reversed $9 $-1 #\n"
          "edge $-1 -1 $-1 $16 0 $16 6.2831853071795862 $10 $22 forward @7 unknown #\n"
          "edge $-1 -1 $-1 $17 0 $17 6.2831853071795862 $11 $23 forward @7 unknown #\n"
          "vertex $-1 -1 $-1 $14 $24 #\n"
          "vertex $-1 -1 $-1 $15 $25 #\n";
  text += "cone-surface $-1 -1 $-1 0 0 0 0 0 1 " + number(bottom) + " 0 0 " + number(ratio) + " I I " + number(sine) + " " +
          number(cosine) + " " + number(bottom) + " forward I I I I #\n";
  text += "plane-surface $-1 -1 $-1 0 0 " + number(height) + " 0 0 1 1 0 0 forward_v I I I I #\n"
          "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n";
  text += placement.empty() ? "transform $-1 -1 1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect no_shear #\n"
                            : "transform $-1 -1 " + placement + " #\n";
  text += "ellipse-curve $-1 -1 $-1 0 0 " + number(height) + " 0 0 1 " + number(top) + " 0 0 " + number(ratio) + " I I #\n";
  text += "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 " + number(bottom) + " 0 0 " + number(ratio) + " I I #\n";
  text += "point $-1 -1 $-1 " + number(top) + " 0 " + number(height) + " #\n";
  text += "point $-1 -1 $-1 " + number(bottom) + " 0 0 #\nEnd-of-ACIS-data\n";
  return text;
}

// A body of one face with no loops: a whole sphere or torus.
std::string wholeSurfaceText(const std::string& surface) {
  return std::string(kHeader) +
         "body $-1 -1 $-1 $1 $-1 $-1 #\nlump $-1 -1 $-1 $-1 $2 $0 #\nshell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
         "face $-1 -1 $-1 $-1 $-1 $2 $-1 $4 forward single #\n" +
         surface + "\nEnd-of-ACIS-data\n";
}

// The upper half of a sphere of radius 2 about the origin: the dome's one
// loop is the equator, which the disc below runs the other way.
std::string domeText() {
  return std::string(kHeader) +
         "body $-1 -1 $-1 $1 $-1 $-1 #\n"
         "lump $-1 -1 $-1 $-1 $2 $0 #\n"
         "shell $-1 -1 $-1 $-1 $-1 $3 $-1 $1 #\n"
         "face $-1 -1 $-1 $4 $5 $2 $-1 $11 forward single #\n"
         "face $-1 -1 $-1 $-1 $6 $2 $-1 $12 reversed single #\n"
         "loop $-1 -1 $-1 $-1 $7 $3 #\n"
         "loop $-1 -1 $-1 $-1 $8 $4 #\n"
         "coedge $-1 -1 $-1 $7 $7 $8 $9 forward $5 $-1 #\n"
         "coedge $-1 -1 $-1 $8 $8 $7 $9 reversed $6 $-1 #\n"
         "edge $-1 -1 $-1 $10 -3.1415926535897931 $10 3.1415926535897931 $7 $13 forward @7 unknown #\n"
         "vertex $-1 -1 $-1 $9 $14 #\n"
         "sphere-surface $-1 -1 $-1 0 0 0 2 1 0 0 0 0 1 forward_v I I I I #\n"
         "plane-surface $-1 -1 $-1 0 0 0 0 0 1 1 0 0 forward_v I I I I #\n"
         "ellipse-curve $-1 -1 $-1 0 0 0 0 0 1 -2 0 0 1 I I #\n"
         "point $-1 -1 $-1 -2 0 0 #\n"
         "End-of-ACIS-data\n";
}

// The text with the first of from replaced.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

double volumeOf(const TopoDS_Shape& shape) {
  GProp_GProps properties;
  BRepGProp::VolumeProperties(shape, properties);
  return properties.Mass();
}

// The cube, and the cube whose faces all look inward (each face's sense
// turned): read as the same solid, turned outward.
TEST(AcisPolyhedra, ACubeOfRecordsIsAUnitCube) {
  std::string insideOut = cubeText();
  for (size_t at = insideOut.find(" forward single #"); at != std::string::npos;
       at = insideOut.find(" forward single #", at))
    insideOut.replace(at, 8, " reversed");
  for (const std::string& text : {cubeText(), insideOut}) {
    TopoDS_Shape shape;
    zmod::AcisCheck check;
    ASSERT_TRUE(zmod::shapeFromAcisText(text, shape, zmod::AcisShapes::kSolids, &check));
    EXPECT_TRUE(check.done);
    EXPECT_NEAR(check.volume, 1.0, 1e-9);
    EXPECT_NEAR(volumeOf(shape), 1.0, 1e-12);
  }
}

// Solids of curved faces, measured against closed form: volume and the box
// about them.
TEST(AcisPolyhedra, CurvedSolidsAreTheirClosedForms) {
  const double pi = M_PI;
  // The cylinder turned a quarter about x (its axis along -y) and moved
  // to (20, 30, 40).
  const std::string turned = "1 0 0 0 0 1 0 -1 0 20 30 40 1 rotate no_reflect no_shear";
  const struct {
    const char* what;
    std::string text;
    double volume;
    double low[3], high[3];
  } cases[] = {
      {"a cylinder placed", frustumText(5, 5, 10, turned), pi * 25 * 10, {15, 20, 35}, {25, 30, 45}},
      {"a frustum", frustumText(3, 1, 4), pi * 4 / 3 * (9 + 3 + 1), {-3, -3, 0}, {3, 3, 4}},
      {"an elliptical cylinder", frustumText(5, 5, 10, "", 0.5), pi * 5 * 2.5 * 10, {-5, -2.5, 0}, {5, 2.5, 10}},
      {"a frustum widening", frustumText(1, 3, 4), pi * 4 / 3 * (9 + 3 + 1), {-3, -3, 0}, {3, 3, 4}},
      {"a sphere", wholeSurfaceText("sphere-surface $-1 -1 $-1 1 2 3 3 1 0 0 0 0 1 forward_v I I I I #"),
       4.0 / 3 * pi * 27, {-2, -1, 0}, {4, 5, 6}},
      {"a torus", wholeSurfaceText("torus-surface $-1 -1 $-1 0 0 0 0 0 1 5 1 1 0 0 forward_v I I I I #"),
       2 * pi * pi * 5, {-6, -6, -1}, {6, 6, 1}},
      {"a dome", domeText(), 2.0 / 3 * pi * 8, {-2, -2, 0}, {2, 2, 2}},
      // Radii 1 and 2: the disc turned about an axis through it, the part
      // beyond the axis (a segment) swept: 2 pi times the first moment
      // about the axis, R A + 2/3 (r^2 - R^2)^(3/2).
      {"an apple torus", wholeSurfaceText("torus-surface $-1 -1 $-1 0 0 0 0 0 1 1 2 1 0 0 forward_v I I I I #"),
       2 * pi * (1 * (4 * pi - 4 * std::acos(0.5) + std::sqrt(3.0)) + 2.0 / 3 * std::pow(3.0, 1.5)), {-3, -3, -2},
       {3, 3, 2}},
      {"a cylinder whose top circle runs against its edge",
       replaced(replaced(frustumText(5, 5, 10), "ellipse-curve $-1 -1 $-1 0 0 10 0 0 1", "ellipse-curve $-1 -1 $-1 0 0 10 0 0 -1"),
                "$10 $22 forward", "$10 $22 reversed"),
       pi * 25 * 10, {-5, -5, 0}, {5, 5, 10}},
      // Vertices a quarter turn apart on its circles: no seam joins them,
      // the faces are sewn instead.
      {"a cylinder whose circles' vertices lie apart",
       replaced(frustumText(5, 5, 10), "point $-1 -1 $-1 5 0 10 #", "point $-1 -1 $-1 0 5 10 #"), pi * 25 * 10,
       {-5, -5, 0}, {5, 5, 10}},
      // A lump's second shell is a hollow: the unit cube less a ball of
      // radius 1/4 about its middle, whose face looks inward.
      {"a cube with a hollow",
       replaced(replaced(cubeText(), "shell $-1 -1 $-1 $-1 $-1 $3", "shell $-1 -1 $-1 $74 $-1 $3"), "End-of-ACIS-data",
                "shell $-1 -1 $-1 $-1 $-1 $75 $-1 $1 #\n"
                "face $-1 -1 $-1 $-1 $-1 $74 $-1 $76 reversed single #\n"
                "sphere-surface $-1 -1 $-1 0.5 0.5 0.5 0.25 1 0 0 0 0 1 forward_v I I I I #\nEnd-of-ACIS-data"),
       1 - 4.0 / 3 * pi / 64, {0, 0, 0}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    TopoDS_Shape shape;
    ASSERT_TRUE(zmod::shapeFromAcisText(c.text, shape)) << c.what;
    EXPECT_NEAR(volumeOf(shape), c.volume, 1e-6 * c.volume) << c.what;
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False);
    double low[3], high[3];
    box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(low[i], c.low[i], 1e-6) << c.what << " axis " << i;
      EXPECT_NEAR(high[i], c.high[i], 1e-6) << c.what << " axis " << i;
    }
    EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid()) << c.what;
    // Exact data gives tight corners, which later booleans rely on.
    EXPECT_LE(BRep_Tool::MaxTolerance(shape, TopAbs_VERTEX), 1e-4) << c.what;
  }
}

TEST(AcisPolyhedra, CurvedSolidsOfTheBinaryFormAreTheTextsSolids) {
  for (const std::string& text : {frustumText(5, 5, 10, "1 0 0 0 0 1 0 -1 0 20 30 40 1 rotate no_reflect no_shear"),
                                  domeText()}) {
    TopoDS_Shape fromText, fromBinary;
    ASSERT_TRUE(zmod::shapeFromAcisText(text, fromText));
    ASSERT_TRUE(zmod::shapeFromAcisBinary(binaryOf(text), fromBinary));
    EXPECT_NEAR(volumeOf(fromBinary), volumeOf(fromText), 1e-9);
    Bnd_Box textBox, binaryBox;
    BRepBndLib::AddOptimal(fromText, textBox, Standard_False);
    BRepBndLib::AddOptimal(fromBinary, binaryBox, Standard_False);
    EXPECT_NEAR(binaryBox.CornerMin().Distance(textBox.CornerMin()), 0.0, 1e-9);
    EXPECT_NEAR(binaryBox.CornerMax().Distance(textBox.CornerMax()), 0.0, 1e-9);
  }
}

// The forms other writers give the same records read as the same solid:
// the header of the releases of 2013 and later, vertices, edges and
// coedges of tolerances of their own, records numbered, history kept
// after the records.
TEST(AcisPolyhedra, OtherWritersFormsReadAlike) {
  const std::string frustum = frustumText(3, 1, 4);
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"a header of 2013", replaced(frustum, "700 0 1 0", "21800 0 1 0")},
      {"tolerant vertices, edges and coedges",
       replaced(replaced(replaced(replaced(replaced(frustum, "edge $-1 -1 $-1 $16 0 $16", "tedge-edge $-1 -1 $-1 $16 0 $16"), "vertex $-1 -1 $-1 $14 $24 #", "tvertex-vertex $-1 -1 $-1 $14 $24 1e-05 #"),
                                  "vertex $-1 -1 $-1 $15 $25 #", "tvertex-vertex $-1 -1 $-1 $15 $25 1e-05 #"),
                         "$10 $22 forward @7 unknown #", "$10 $22 forward @7 unknown $-1 1e-05 #"),
                "coedge $-1 -1 $-1 $10 $10 $12 $14 reversed $6 $-1 #",
                "tcoedge-coedge $-1 -1 $-1 $10 $10 $12 $14 reversed $6 $-1 0 6.2831853071795862 $-1 #")},
      {"numbered records", replaced(replaced(frustum, "body $-1", "-0 body $-1"), "lump $-1", "-1 lump $-1")},
      {"history after the records",
       replaced(frustum, "End-of-ACIS-data", "Begin-of-ACIS-History-Data\nhistory_stream $-1 1 2 #\n"
                                             "delta_state $-1 1 1 $3 forward\nEnd-of-ACIS-History-Section\nEnd-of-ACIS-data")},
  };
  TopoDS_Shape expected;
  ASSERT_TRUE(zmod::shapeFromAcisText(frustum, expected));
  for (const auto& c : cases) {
    TopoDS_Shape shape;
    ASSERT_TRUE(zmod::shapeFromAcisText(c.text, shape)) << c.what;
    EXPECT_NEAR(volumeOf(shape), volumeOf(expected), 1e-9) << c.what;
  }
}

// Binary records whose strings give lengths past the data, the largest a
// length can be among them: no shape, and nothing read beyond the data.
TEST(AcisPolyhedra, BinaryLengthsPastTheDataGiveNone) {
  const OdBinaryData whole = binaryOf(cubeText());
  const std::string bytes(reinterpret_cast<const char*>(whole.getPtr()), whole.size());
  // The first record's name, "body", ends the header.
  const size_t body = bytes.find(std::string("\x0d\x04") + "body");
  ASSERT_NE(body, std::string::npos);
  for (const std::string& tail : {std::string("\x09\xff\xff\xff\xff", 5), std::string("\x09\x00\x00\x00\x80", 5),
                                  std::string("\x08\xff\xff", 3), std::string("\x07\xff", 2)}) {
    const std::string damaged = bytes.substr(0, body + 6) + tail + "short";
    OdBinaryData data;
    for (const char byte : damaged)
      data.append(static_cast<OdUInt8>(byte));
    TopoDS_Shape shape;
    EXPECT_FALSE(zmod::shapeFromAcisBinary(data, shape));
    EXPECT_TRUE(shape.IsNull());
  }
}

// A region's or surface's data is faces that need not close: asked for
// sheets, the reader gives them; asked for solids, nothing where they do
// not close. Faces that close are a sheet too (a surface's), no solid.
TEST(AcisPolyhedra, OpenFacesAreSheetsAndNoSolid) {
  const double pi = M_PI;
  const std::string cylinder = frustumText(5, 5, 10, "1 0 0 0 0 1 0 -1 0 20 30 40 1 rotate no_reflect no_shear");
  // The side alone: its face ends the shell's list.
  const std::string side = replaced(cylinder, "face $-1 -1 $-1 $4 $6", "face $-1 -1 $-1 $-1 $6");
  // The top alone, a disc: the shell's list starts and ends there.
  const std::string disc = replaced(replaced(cylinder, "shell $-1 -1 $-1 $-1 $-1 $3", "shell $-1 -1 $-1 $-1 $-1 $4"),
                                "face $-1 -1 $-1 $5 $8", "face $-1 -1 $-1 $-1 $8");
  const struct {
    const char* what;
    std::string text;
    double area;
  } cases[] = {
      {"a cylinder's side", side, 2 * pi * 5 * 10},
      {"a disc", disc, pi * 25},
      {"a dome's cap", replaced(domeText(), "face $-1 -1 $-1 $4 $5", "face $-1 -1 $-1 $-1 $5"), 2 * pi * 4},
  };
  for (const auto& c : cases) {
    TopoDS_Shape sheet, solid;
    ASSERT_TRUE(zmod::shapeFromAcisText(c.text, sheet, zmod::AcisShapes::kSheets)) << c.what;
    GProp_GProps properties;
    BRepGProp::SurfaceProperties(sheet, properties);
    EXPECT_NEAR(properties.Mass(), c.area, 1e-6 * c.area) << c.what;
    EXPECT_FALSE(TopExp_Explorer(sheet, TopAbs_SOLID).More()) << c.what;
    EXPECT_FALSE(zmod::shapeFromAcisText(c.text, solid)) << c.what;
    EXPECT_TRUE(zmod::shapeFromAcisBinary(binaryOf(c.text), solid, zmod::AcisShapes::kSheets)) << c.what;
  }
  for (const std::string& text : {cylinder, cubeText()}) {
    TopoDS_Shape closed;
    ASSERT_TRUE(zmod::shapeFromAcisText(text, closed, zmod::AcisShapes::kSheets));
    EXPECT_FALSE(TopExp_Explorer(closed, TopAbs_SOLID).More());
    EXPECT_TRUE(BRep_Tool::IsClosed(closed));
  }
}

// Damaged or other data gives no shape, quickly (lists that run in a
// circle included).
TEST(AcisPolyhedra, DataItCannotTakeGivesNone) {
  std::string text = cubeText();
  const auto with = [&](const std::string& from, const std::string& to) { return replaced(text, from, to); };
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
      {"a string longer than any text", with("@7 unknown #\n", "@1e300 unknown #\n")},
      {"an older version", with("700 0 1 0", "400 0 1 0")},
      {"a shear", with("body $-1 -1 $-1 $1 $-1 $-1 #", "body $-1 -1 $-1 $1 $-1 $74 #")
                      .replace(text.find("End-of-ACIS-data"), 0,
                               "transform $-1 -1 1 0 0 0.5 1 0 0 0 1 0 0 0 1 rotate no_reflect shear #\n")},
      {"nothing but a header", "700 0 1 0\n"},
  };
  // Curved data damaged.
  const std::string cylinder = frustumText(5, 5, 10), sphere = domeText();
  const struct {
    const char* what;
    std::string text;
  } curved[] = {
      {"a circle's loop that runs on to another", replaced(cylinder, "coedge $-1 -1 $-1 $10 $10", "coedge $-1 -1 $-1 $11 $10")},
      {"an edge that ends off its circle", replaced(cylinder, "point $-1 -1 $-1 5 0 10 #", "point $-1 -1 $-1 5 1 10 #")},
      {"a circle's end on another edge's vertex",
       replaced(cylinder, "edge $-1 -1 $-1 $16 0 $16", "edge $-1 -1 $-1 $16 0 $17")},
      {"a surface of no known kind", replaced(cylinder, "cone-surface", "blend-surface")},
      // The side's surface pointer names its top circle.
      {"a face on a curve", replaced(cylinder, "$6 $2 $-1 $18 forward", "$6 $2 $-1 $22 forward")},
      {"a cone whose sine and cosine are no angle", replaced(cylinder, " I I 0 1 5 forward", " I I 0.5 1 5 forward")},
      {"a side off its circles", replaced(cylinder, "0 0 1 5 0 0 1 I I", "0 0 1 6 0 0 1 I I")},
      {"a cone whose base runs along its axis", replaced(cylinder, "0 0 1 5 0 0 1 I I", "0 0 1 3 0 4 1 I I")},
      {"a coedge pointing past the records", replaced(cylinder, "$15 forward $7", "$900 forward $7")},
      {"a curve of no known kind", replaced(cylinder, "ellipse-curve", "helix-curve")},
      {"a hollow outside its solid",
       replaced(replaced(cubeText(), "shell $-1 -1 $-1 $-1 $-1 $3", "shell $-1 -1 $-1 $74 $-1 $3"), "End-of-ACIS-data",
                "shell $-1 -1 $-1 $-1 $-1 $75 $-1 $1 #\n"
                "face $-1 -1 $-1 $-1 $-1 $74 $-1 $76 reversed single #\n"
                "sphere-surface $-1 -1 $-1 5 5 5 0.25 1 0 0 0 0 1 forward_v I I I I #\nEnd-of-ACIS-data")},
      // No surface of the kernel is one: not guessed.
      {"an elliptical cone", frustumText(3, 1, 4, "", 0.5)},
      {"a sphere of no radius", replaced(sphere, "0 0 0 2 1 0 0", "0 0 0 0 1 0 0")},
      {"a dome whose disc is missing", replaced(sphere, "face $-1 -1 $-1 $4 $5", "face $-1 -1 $-1 $-1 $5")},
      {"a whole plane", replaced(wholeSurfaceText("sphere-surface $-1 -1 $-1 1 2 3 3 1 0 0 0 0 1 forward_v I I I I #"),
                           "sphere-surface $-1 -1 $-1 1 2 3 3", "plane-surface $-1 -1 $-1 1 2 3 0 0 1")},
  };
  for (const auto& c : curved) {
    TopoDS_Shape shape;
    EXPECT_FALSE(zmod::shapeFromAcisText(c.text, shape)) << c.what;
    EXPECT_TRUE(shape.IsNull()) << c.what;
    EXPECT_FALSE(zmod::shapeFromAcisBinary(binaryOf(c.text), shape)) << c.what;
  }
  for (const auto& c : cases) {
    TopoDS_Shape shape;
    EXPECT_FALSE(zmod::shapeFromAcisText(c.text, shape)) << c.what;
    EXPECT_TRUE(shape.IsNull()) << c.what;
  }
}

// Another modeler's text moved whole through its body's placement, a new
// transform record where it had none (numbered where its body is, before
// any history, the header's count kept), the old one composed where it
// had one: it reads as the same solid moved, scaled and mirrored. A move
// no placement holds, or a sheared placement, leaves the text alone.
TEST(AcisPolyhedra, AnotherModelersTextIsPlacedAnewExactly) {
  const double pi = M_PI;
  const std::string turned = "1 0 0 0 0 1 0 -1 0 20 30 40 1 rotate no_reflect no_shear";
  const struct {
    const char* what;
    std::string text;
    double volume;
    double low[3], high[3];
  } cases[] = {
      {"a cube", cubeText(), 1, {0, 0, 0}, {1, 1, 1}},
      {"a cube of numbered records counted in its header",
       replaced(replaced(replaced(cubeText(), "700 0 1 0", "700 73 1 0"), "body $-1", "-0 body $-1"), "lump $-1",
                "-1 lump $-1"),
       1, {0, 0, 0}, {1, 1, 1}},
      {"a cube with history after its records",
       replaced(cubeText(), "End-of-ACIS-data",
                "Begin-of-ACIS-History-Data\nhistory_stream $-1 1 2 #\nEnd-of-ACIS-History-Section\nEnd-of-ACIS-data"),
       1, {0, 0, 0}, {1, 1, 1}},
      {"a cylinder placed", frustumText(5, 5, 10, turned), pi * 25 * 10, {15, 20, 35}, {25, 30, 45}},
  };
  // Scaled by 2 about the origin, mirrored in x = 0, then moved by (5, 6, 7).
  const OdGeMatrix3d xform = OdGeMatrix3d::translation(OdGeVector3d(5, 6, 7)) *
                             OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)) *
                             OdGeMatrix3d::scaling(2);
  for (const auto& c : cases) {
    std::string placed;
    ASSERT_EQ(zmod::placeAcisText(c.text, xform, placed), eOk) << c.what;
    TopoDS_Shape shape;
    ASSERT_TRUE(zmod::shapeFromAcisText(placed, shape)) << c.what << "\n" << placed;
    EXPECT_NEAR(volumeOf(shape), c.volume * 8, 1e-6 * c.volume) << c.what;
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, Standard_False);
    double low[3], high[3];
    box.Get(low[0], low[1], low[2], high[0], high[1], high[2]);
    const double expectedLow[3] = {5 - 2 * c.high[0], 6 + 2 * c.low[1], 7 + 2 * c.low[2]};
    const double expectedHigh[3] = {5 - 2 * c.low[0], 6 + 2 * c.high[1], 7 + 2 * c.high[2]};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(low[i], expectedLow[i], 1e-6) << c.what << " axis " << i;
      EXPECT_NEAR(high[i], expectedHigh[i], 1e-6) << c.what << " axis " << i;
    }
    EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid()) << c.what;
    // Only the placement changed: the records before it stand as they were.
    EXPECT_EQ(placed.compare(placed.find("lump"), 30, c.text, c.text.find("lump"), 30), 0) << c.what;
  }
  const std::string numbered = replaced(replaced(cubeText(), "700 0 1 0", "700 73 1 0"), "body $-1", "-0 body $-1");
  std::string placed;
  ASSERT_EQ(zmod::placeAcisText(numbered, OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), placed), eOk);
  EXPECT_EQ(placed.rfind("700 74 1 0", 0), 0u) << placed.substr(0, 20);
  // The new record numbered as the body's pointer names it.
  const size_t record = placed.find(" transform $-1 -1 ");
  ASSERT_NE(record, std::string::npos);
  const size_t number = placed.rfind("\n-", record) + 2;
  const std::string index = placed.substr(number, record - number);
  EXPECT_NE(placed.find("-0 body $-1 -1 $-1 $1 $-1 $" + index + " #"), std::string::npos) << index;

  OdGeMatrix3d stretch;
  stretch(0, 0) = 2;
  const std::string sheared =
      frustumText(5, 5, 10, "1 0 0 0 1 0 0 0 1 0 0 0 1 no_rotate no_reflect shear");
  const struct {
    const char* what;
    std::string text;
    OdGeMatrix3d xform;
    OdResult result;
  } refused[] = {
      {"a stretch", cubeText(), stretch, eCannotScaleNonUniformly},
      {"a sheared placement", sheared, OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)), eNotApplicable},
      {"no body", replaced(cubeText(), "body $-1 -1 $-1 $1", "bodyx $-1 -1 $-1 $1"), OdGeMatrix3d::kIdentity,
       eNotApplicable},
  };
  for (const auto& c : refused) {
    std::string left = "untouched";
    EXPECT_EQ(zmod::placeAcisText(c.text, c.xform, left), c.result) << c.what;
    EXPECT_EQ(left, "untouched") << c.what;
  }
}

}  // namespace
