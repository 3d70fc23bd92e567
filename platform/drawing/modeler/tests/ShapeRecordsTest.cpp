// Our own modeler data (ShapeRecords.h), as text and as binary records,
// reads back as the shape it was written of: the same volume, area,
// extents and counts of faces, edges and vertices.
#include "AcisPolyhedra.h"
#include "Body.h"
#include "Sheet.h"
#include "ShapeRecords.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepPrimAPI_MakeWedge.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_Interpolate.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <TColgp_HArray1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp.hxx>
#include <gp_Elips.hxx>
#include <gp_Quaternion.hxx>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The map keeps a shared subshape once, whatever its orientation, so a box counts 12 edges and not
// the 24 met when walking face by face. That makes the count sensitive to sharing: a reader that
// failed to join neighbouring faces would give more edges.
int countOf(const TopoDS_Shape& shape, TopAbs_ShapeEnum kind) {
  TopTools_IndexedMapOfShape map;
  TopExp::MapShapes(shape, kind, map);
  return map.Extent();
}

// The True asks for a copy, so the transformation goes into the geometry itself. Moved(), used at
// the end of solids(), leaves the geometry alone and attaches a location instead, and the writers
// have to cope with both.
TopoDS_Shape placed(const TopoDS_Shape& shape, const gp_Trsf& trsf) {
  return BRepBuilderAPI_Transform(shape, trsf, Standard_True).Shape();
}

struct Case {
  // The text labels failures, and the sheet test also finds its loft and box by it, so those two
  // names must stay in step with the strings compared there.
  const char* what;
  TopoDS_Shape shape;
};

// Builds the shapes afresh on each call. They cover the elementary surfaces, splines, fillets,
// cuts, mirrored geometry and shapes placed by a location.
std::vector<Case> solids() {
  const double pi = M_PI;
  (void)pi;
  // An oblique frame away from the origin, so that a swapped or dropped axis shows up in the
  // extents. The X direction is perpendicular to the main one, 3 * 1 + 0 * 2 - 1 * 3 = 0, and is
  // therefore kept as given.
  const gp_Ax2 away(gp_Pnt(7, -3, 2), gp_Dir(1, 2, 3), gp_Dir(3, 0, -1));
  gp_Trsf mirror, turn;
  // Given a gp_Ax2, SetMirror reflects in that frame's plane, which turns right-handed frames into
  // left-handed ones. A cone, sphere or torus then has to be written with its handedness, not just
  // with its axis.
  mirror.SetMirror(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(1, 1, 0)));
  turn.SetTransformation(gp_Quaternion(gp_Vec(1, 2, 3), 0.7), gp_Vec(5, -6, 7));
  TopoDS_Shape rounded;
  {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 6, 4).Shape();
    BRepFilletAPI_MakeFillet fillet(box);
    // The explorer meets each of the 12 edges twice, once from either face beside it. A radius of
    // 1 leaves flat parts on all the faces, since the shortest side is 4.
    for (TopExp_Explorer edges(box, TopAbs_EDGE); edges.More(); edges.Next())
      fillet.Add(1.0, TopoDS::Edge(edges.Current()));
    rounded = fillet.Shape();
  }
  // The cylinder runs from z = -1 to 3 and the plate from 0 to 2, so the drill passes right
  // through and no end face coincides with the plate's.
  const TopoDS_Shape drilled =
      BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(10, 8, 2).Shape(),
                      BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(4, 4, -1), gp::DZ()), 1.5, 4).Shape())
          .Shape();
  // A loft through a circle and an ellipse above it.
  TopoDS_Shape loft;
  {
    // True asks for a closed solid with end caps, False for a smooth side instead of ruled strips.
    BRepOffsetAPI_ThruSections sections(Standard_True, Standard_False);
    sections.AddWire(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp::Origin(), gp::DZ()), 3))));
    sections.AddWire(BRepBuilderAPI_MakeWire(
        BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp_Pnt(1, 0, 5), gp::DZ()), 4, 2))));
    sections.Build();
    loft = sections.Shape();
  }
  // A profile of a line and a spline revolved a whole turn, and half a turn.
  TopoDS_Shape revolved, halfRevolved;
  {
    Handle(TColgp_HArray1OfPnt) points = new TColgp_HArray1OfPnt(1, 4);
    points->SetValue(1, gp_Pnt(2, 0, 0));
    points->SetValue(2, gp_Pnt(3, 0, 1));
    points->SetValue(3, gp_Pnt(2.5, 0, 2));
    points->SetValue(4, gp_Pnt(2, 0, 3));
    // The curve is not periodic: it runs from the first point to the last, and the straight edge
    // added below closes the profile.
    GeomAPI_Interpolate interpolate(points, Standard_False, 1e-9);
    interpolate.Perform();
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge(interpolate.Curve()));
    // The end points must repeat the spline's first and last points exactly, or the wire would not
    // join up into a closed profile.
    wire.Add(BRepBuilderAPI_MakeEdge(gp_Pnt(2, 0, 3), gp_Pnt(2, 0, 0)));
    const TopoDS_Face profile = BRepBuilderAPI_MakeFace(wire.Wire(), Standard_True);
    // The profile stays at x = 2 or more, clear of the Z axis, so the whole turn makes a ring with
    // a hole and has no poles.
    revolved = BRepPrimAPI_MakeRevol(profile, gp_Ax1(gp::Origin(), gp::DZ())).Shape();
    // Half a turn leaves two flat end faces, so here the side is bounded by the profile itself and
    // does not close on itself.
    halfRevolved = BRepPrimAPI_MakeRevol(profile, gp_Ax1(gp::Origin(), gp::DZ()), pi).Shape();
  }
  // An extruded ellipse.
  const TopoDS_Shape prism = BRepPrimAPI_MakePrism(
      BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Elips(gp_Ax2(gp::Origin(), gp::DZ()), 4, 2)))),
      gp_Vec(0, 0, 5)).Shape();
  // Two entries need a closer look. The cylinder at x = 50 is cut by a box that rests on one edge
  // through the axis at z = 5 with its faces at 45 degrees, so the notch is bounded by parts of
  // ellipses. The last two shapes use Moved, so their faces carry a location that has to be
  // applied when they are written.
  return {
      {"a box", BRepPrimAPI_MakeBox(away, 10, 20, 30).Shape()},
      {"a wedge", BRepPrimAPI_MakeWedge(away, 4, 6, 8, 2).Shape()},
      {"a cylinder", BRepPrimAPI_MakeCylinder(away, 2, 5).Shape()},
      {"a cone", BRepPrimAPI_MakeCone(away, 3, 1, 4).Shape()},
      {"a pointed cone", BRepPrimAPI_MakeCone(away, 3, 0, 4).Shape()},
      {"a sphere", BRepPrimAPI_MakeSphere(away, 3).Shape()},
      {"a torus", BRepPrimAPI_MakeTorus(away, 5, 1).Shape()},
      {"a mirrored cone", placed(BRepPrimAPI_MakeCone(away, 3, 1, 4).Shape(), mirror)},
      {"a mirrored sphere", placed(BRepPrimAPI_MakeSphere(away, 3).Shape(), mirror)},
      {"a mirrored torus", placed(BRepPrimAPI_MakeTorus(away, 5, 1).Shape(), mirror)},
      {"a rounded box", rounded},
      {"a drilled plate", drilled},
      {"a box with a hollow",
       BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(10, 8, 6).Shape(), BRepPrimAPI_MakeSphere(gp_Pnt(5, 4, 3), 2).Shape()).Shape()},
      {"a loft", loft},
      {"a revolved spline", revolved},
      {"half a revolved spline", halfRevolved},
      {"an extruded ellipse", prism},
      {"a mirrored loft", placed(loft, mirror)},
      {"half a cylinder", BRepAlgoAPI_Cut(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 0, 0), gp::DZ()), 3, 10).Shape(),
                                          BRepPrimAPI_MakeBox(gp_Ax2(gp_Pnt(50, -10, 5), gp_Dir(-1, 0, 1), gp::DY()), 20, 20, 20).Shape())
                              .Shape()},
      {"a cone placed by a turn", BRepPrimAPI_MakeCone(away, 3, 1, 4).Shape().Moved(TopLoc_Location(turn))},
      {"a rounded box placed by a turn",
       rounded.Moved(TopLoc_Location(turn))},
  };
}

struct Measured {
  double volume = 0.0, area = 0.0;
  OdGeExtents3d extents;
  int faces = 0, edges = 0, vertices = 0;
};

// Counts are taken from the body's own shape and not from the shape it was made of, so both sides
// of a comparison have gone through Body::fromShape or a reader.
Measured measured(const zmod::Body& body) {
  Measured m;
  zmod::MassProps props;
  EXPECT_EQ(body.massProps(props), eOk);
  m.volume = props.volume;
  EXPECT_EQ(body.area(m.area), eOk);
  EXPECT_EQ(body.extents(m.extents), eOk);
  m.faces = countOf(body.shape(), TopAbs_FACE);
  m.edges = countOf(body.shape(), TopAbs_EDGE);
  m.vertices = countOf(body.shape(), TopAbs_VERTEX);
  return m;
}

void expectSame(const Measured& read, const Measured& written, const std::string& what) {
  // The diagonal of the written extents scales the tolerance for the corners, so large and small
  // shapes are held to the same relative precision.
  const double size = written.extents.minPoint().distanceTo(written.extents.maxPoint());
  // A tolerance below zero could never be met, hence the absolute value for a volume that might
  // come out negative.
  EXPECT_NEAR(read.volume, written.volume, 1e-9 * std::abs(written.volume)) << what;
  EXPECT_NEAR(read.area, written.area, 1e-9 * written.area) << what;
  EXPECT_TRUE(read.extents.minPoint().isEqualTo(written.extents.minPoint(), OdGeTol(1e-9 * size))) << what;
  EXPECT_TRUE(read.extents.maxPoint().isEqualTo(written.extents.maxPoint(), OdGeTol(1e-9 * size))) << what;
  EXPECT_EQ(read.faces, written.faces) << what;
  EXPECT_EQ(read.edges, written.edges) << what;
  EXPECT_EQ(read.vertices, written.vertices) << what;
}

TEST(ShapeRecords, OurSolidsReadBackAsWritten) {
  for (const Case& c : solids()) {
    zmod::Body body;
    ASSERT_EQ(zmod::Body::fromShape(c.shape, body), eOk) << c.what;
    // Measured before anything is written, so the expected values cannot be influenced by the
    // writers.
    const Measured written = measured(body);
    std::string text;
    ASSERT_EQ(body.toText(text), eOk) << c.what;
    zmod::Body read;
    ASSERT_EQ(zmod::Body::fromText(text, read), eOk) << c.what;
    ASSERT_FALSE(read.isNull()) << c.what << "\n" << text;
    expectSame(measured(read), written, c.what);
    // What the reader checked is all a drawing's opening checks: the
    // kernel's own check passes the shape, and its copy (as undo and COPY
    // keep it, the kernel's text) reads back.
    EXPECT_TRUE(BRepCheck_Analyzer(read.shape()).IsValid()) << c.what;
    std::string kernelText;
    zmod::Body copy;
    ASSERT_EQ(read.toKernelText(kernelText), eOk) << c.what;
    EXPECT_EQ(zmod::Body::fromText(kernelText, copy), eOk) << c.what;
    // The binary records are made from the original body, not from the one read back, so an error
    // in the text path cannot hide or cause one here.
    OdBinaryData bytes;
    ASSERT_EQ(zmod::writeShapeBinary(body.shape(), bytes), eOk) << c.what;
    TopoDS_Shape fromBytes;
    ASSERT_TRUE(zmod::shapeFromAcisBinary(bytes, fromBytes)) << c.what;
    zmod::Body binary;
    ASSERT_EQ(zmod::Body::fromShape(fromBytes, binary), eOk) << c.what;
    expectSame(measured(binary), written, std::string(c.what) + " (binary)");
  }
}

// Each seam's points at eight equal steps along its range: the edges a
// face of a closed surface meets on both its sides.
std::vector<std::vector<gp_Pnt>> seamsOf(const TopoDS_Shape& shape) {
  // The result holds nine points a seam, from step 0 to step 8, both ends included.
  std::vector<std::vector<gp_Pnt>> seams;
  TopTools_IndexedMapOfShape seen;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next()) {
    for (TopExp_Explorer edge(face.Current(), TopAbs_EDGE); edge.More(); edge.Next()) {
      const TopoDS_Edge& each = TopoDS::Edge(edge.Current());
      // Skipped are the edges shrunk to a point, such as a sphere's pole, the edges that do not
      // have this face on both sides, and those already taken. The explorer returns a seam twice,
      // once in either orientation, and the map treats the two as the same edge.
      if (BRep_Tool::Degenerated(each) || !BRep_Tool::IsClosed(each, TopoDS::Face(face.Current())) || seen.Contains(each))
        continue;
      seen.Add(each);
      const BRepAdaptor_Curve curve(each);
      std::vector<gp_Pnt> points;
      for (int step = 0; step <= 8; ++step)
        points.push_back(curve.Value(curve.FirstParameter() + (curve.LastParameter() - curve.FirstParameter()) * step / 8));
      seams.push_back(points);
    }
  }
  return seams;
}

// How far apart two seams lie, either running either way.
double apart(const std::vector<gp_Pnt>& a, const std::vector<gp_Pnt>& b) {
  // Both sums run over the largest gap at equal steps, once in the same direction and once
  // reversed, and the smaller one counts. A straight seam of length 8 read back reversed gives 8
  // along and 0 against, so the result is 0. Both lists must have the same number of points.
  double along = 0.0, against = 0.0;
  for (size_t step = 0; step < a.size(); ++step) {
    along = std::max(along, a[step].Distance(b[step]));
    against = std::max(against, a[step].Distance(b[a.size() - 1 - step]));
  }
  return std::min(along, against);
}

// The records have no seams: read back, a closed surface's face gets them
// where the kernel put the ones written, the very lines, circles and
// splines along the surface (the side of a cylinder, cone, revolution or
// loft between its two loops, a sphere's or cone's to its pole, a whole
// sphere's or torus's).
TEST(ShapeRecords, SeamsReadBackAsTheWrittenCurves) {
  for (const Case& c : solids()) {
    zmod::Body body;
    ASSERT_EQ(zmod::Body::fromShape(c.shape, body), eOk) << c.what;
    std::string text;
    ASSERT_EQ(body.toText(text), eOk) << c.what;
    OdBinaryData bytes;
    ASSERT_EQ(zmod::writeShapeBinary(body.shape(), bytes), eOk) << c.what;
    TopoDS_Shape fromText, fromBytes;
    ASSERT_TRUE(zmod::shapeFromAcisText(text, fromText)) << c.what;
    ASSERT_TRUE(zmod::shapeFromAcisBinary(bytes, fromBytes)) << c.what;
    // The seams are taken from the body that was written, not from the case's shape, so the
    // comparison is with exactly what the writers saw.
    const std::vector<std::vector<gp_Pnt>> written = seamsOf(body.shape());
    for (const TopoDS_Shape& read : {fromText, fromBytes}) {
      const std::vector<std::vector<gp_Pnt>> seams = seamsOf(read);
      ASSERT_EQ(seams.size(), written.size()) << c.what;
      for (const std::vector<gp_Pnt>& seam : written) {
        // Seams may come back in any order, so a written one is compared with all those read and
        // the closest counts. With the numbers of seams already equal, one left without a partner
        // keeps a large distance and fails.
        double nearest = 1e300;
        for (const std::vector<gp_Pnt>& readSeam : seams)
          nearest = std::min(nearest, apart(seam, readSeam));
        EXPECT_LE(nearest, 1e-11) << c.what;
      }
    }
  }
}

// Faces that enclose nothing (a region's flat face with a hole, the side
// of a loft, a sphere's half, the closed shell of a box's faces) read back
// as the sheets written, as text and as binary records.
TEST(ShapeRecords, OurSheetsReadBackAsWritten) {
  // The cutting cylinder reaches from z = -1 to 1, across the face at z = 0. What remains is one
  // flat face of 10 * 6 less a circle of radius 1, so 60 - pi.
  const TopoDS_Shape plate = BRepAlgoAPI_Cut(BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), -5, 5, -3, 3).Shape(),
                                             BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 0, -1), gp::DZ()), 1, 2).Shape())
                                 .Shape();
  TopoDS_Shape side, half, shell;
  // The pieces are looked up by name among the solids. A renamed case would leave its shape null,
  // and Sheet::fromShape would be given nothing to work on.
  for (const Case& c : solids()) {
    if (std::string(c.what) == "a loft")
      side = TopExp_Explorer(c.shape, TopAbs_FACE).Current();
    if (std::string(c.what) == "a box")
      shell = TopExp_Explorer(c.shape, TopAbs_SHELL).Current();
  }
  // The angles are latitudes, from the equator to the pole. Taking a single face out of the solid
  // drops the rest of its boundary, so the sheet is open.
  half = TopExp_Explorer(BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), 4, 0, M_PI / 2).Shape(), TopAbs_FACE).Current();
  const Case sheets[] = {{"a plate with a hole", plate}, {"a loft's side", side}, {"half a sphere", half},
                         {"a box's closed shell", shell}};
  for (const Case& c : sheets) {
    zmod::Sheet sheet;
    ASSERT_EQ(zmod::Sheet::fromShape(c.shape, sheet), eOk) << c.what;
    double area = 0.0;
    OdGeExtents3d extents;
    ASSERT_EQ(sheet.area(area), eOk);
    ASSERT_EQ(sheet.extents(extents), eOk);
    std::string text;
    ASSERT_EQ(sheet.toText(text), eOk) << c.what;
    OdBinaryData bytes;
    ASSERT_EQ(zmod::writeShapeBinary(sheet.shape(), bytes), eOk) << c.what;
    TopoDS_Shape fromBytes;
    // The solid tests leave the last argument out. Here it has to ask for sheets, because these
    // faces do not form a solid.
    ASSERT_TRUE(zmod::shapeFromAcisBinary(bytes, fromBytes, zmod::AcisShapes::kSheets)) << c.what;
    zmod::Sheet read, binary;
    ASSERT_EQ(zmod::Sheet::fromText(text, read), eOk) << c.what;
    ASSERT_EQ(zmod::Sheet::fromShape(fromBytes, binary), eOk) << c.what;
    // Both results are held to the same measurements. There is no volume to compare, so area,
    // extents and the counts of faces and edges stand in for it.
    for (const zmod::Sheet* each : {&read, &binary}) {
      ASSERT_FALSE(each->isNull()) << c.what << "\n" << text;
      double readArea = 0.0;
      OdGeExtents3d readExtents;
      ASSERT_EQ(each->area(readArea), eOk);
      ASSERT_EQ(each->extents(readExtents), eOk);
      EXPECT_NEAR(readArea, area, 1e-9 * area) << c.what;
      EXPECT_TRUE(readExtents.minPoint().isEqualTo(extents.minPoint(), OdGeTol(1e-9))) << c.what;
      EXPECT_TRUE(readExtents.maxPoint().isEqualTo(extents.maxPoint(), OdGeTol(1e-9))) << c.what;
      EXPECT_EQ(countOf(each->shape(), TopAbs_FACE), countOf(sheet.shape(), TopAbs_FACE)) << c.what;
      EXPECT_EQ(countOf(each->shape(), TopAbs_EDGE), countOf(sheet.shape(), TopAbs_EDGE)) << c.what;
    }
  }
}

}  // namespace

