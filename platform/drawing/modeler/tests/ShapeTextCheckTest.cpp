// The check of the modeler's text before the kernel reads it: the kernel's
// own text of every kind of geometry passes, and damaged text of every kind
// is refused with a reason, never handed to the kernel's reader (which
// crashes on most of these cases).
#include "Body.h"
#include "ShapeTextCheck.h"
#include "ShapeText.h"
#include "Sheet.h"

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_OffsetSurface.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <dirent.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- the kernel's own text passes ----

Handle(Geom_BSplineCurve) wavyCurve() {
  // The poles zigzag in the XZ plane between x = 3 and 4, so the curve can be revolved about Z
  // without touching the axis.
  TColgp_Array1OfPnt poles(1, 5);
  poles(1) = gp_Pnt(3, 0, 0);
  poles(2) = gp_Pnt(4, 0, 1);
  poles(3) = gp_Pnt(3, 0, 2);
  poles(4) = gp_Pnt(4, 0, 3);
  poles(5) = gp_Pnt(3, 0, 4);
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0;
  knots(2) = 1;
  TColStd_Array1OfInteger mults(1, 2);
  // A curve of degree 4 with 5 poles needs multiplicities that add up to 5 + 4 + 1 = 10. Two knots
  // of 5 make a single span that starts at the first pole and ends at the last.
  mults(1) = mults(2) = 5;
  return new Geom_BSplineCurve(poles, knots, mults, 4);
}

struct ShapeCase {
  const char* name;
  // A function and not a finished shape, so the kernel builds the geometry inside the test and not
  // while the program's static data is being set up.
  TopoDS_Shape (*make)();
};

// The names become parts of test names, so they must be unique and made of letters, digits or
// underscores.
const ShapeCase kShapes[] = {
    {"Box", [] { return BRepPrimAPI_MakeBox(1, 2, 3).Shape(); }},
    {"Cylinder", [] { return BRepPrimAPI_MakeCylinder(2, 5).Shape(); }},
    {"Cone", [] { return BRepPrimAPI_MakeCone(2, 0, 5).Shape(); }},
    {"Sphere", [] { return BRepPrimAPI_MakeSphere(3).Shape(); }},
    {"Torus", [] { return BRepPrimAPI_MakeTorus(5, 1).Shape(); }},
    {"ExtrudedEllipse",
     [] {
       const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(new Geom_Ellipse(gp_Ax2(), 5, 3)).Edge();
       // Sweeping an edge gives a face, not a solid. The direction leans away from the ellipse's
       // normal, so the surface is not a plain right cylinder.
       return BRepPrimAPI_MakePrism(edge, gp_Vec(1, 1, 4)).Shape();
     }},
    {"RevolvedSpline",
     [] {
       const TopoDS_Edge edge = BRepBuilderAPI_MakeEdge(wavyCurve()).Edge();
       return BRepPrimAPI_MakeRevol(edge, gp_Ax1(gp_Pnt(), gp_Dir(0, 0, 1))).Shape();
     }},
    {"TrimmedAndOffsetCurves",
     [] {
       TopoDS_Compound edges;
       BRep_Builder builder;
       builder.MakeCompound(edges);
       builder.Add(edges, BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(gp_Circ(gp_Ax2(), 2), 0.5, 2.0, true).Value()).Edge());
       // The basis lies in the XZ plane and the reference direction is Y, so the offset curve
       // stays in that plane.
       builder.Add(edges, BRepBuilderAPI_MakeEdge(new Geom_OffsetCurve(wavyCurve(), 0.5, gp_Dir(0, 1, 0))).Edge());
       return TopoDS_Shape(edges);
     }},
    {"OffsetAndTrimmedSurfaces",
     [] {
       TopoDS_Compound faces;
       BRep_Builder builder;
       builder.MakeCompound(faces);
       Handle(Geom_Surface) cylinder = new Geom_CylindricalSurface(gp_Ax2(), 2);
       // A cylindrical surface has no end along its axis. The trim bounds it to 0 to 3 around and
       // 0 to 4 along, and the offset surface below builds on the same finite patch.
       Handle(Geom_Surface) trimmed = new Geom_RectangularTrimmedSurface(cylinder, 0.0, 3.0, 0.0, 4.0);
       builder.Add(faces, BRepBuilderAPI_MakeFace(trimmed, 1e-7).Face());
       builder.Add(faces, BRepBuilderAPI_MakeFace(new Geom_OffsetSurface(trimmed, 0.5), 1e-7).Face());
       // Rows and columns from 0: g++'s bounds check misreads the kernel's
       // array shifted to start at 1 (a false "outside array bounds").
       TColgp_Array2OfPnt poles(0, 1, 0, 2);
       // The z of a pole is the parity of i + j, so the rows read 0 1 0 and 1 0 1 and the patch is
       // twisted instead of flat.
       for (int i = 1; i <= 2; ++i) {
         for (int j = 1; j <= 3; ++j)
           poles(i - 1, j - 1) = gp_Pnt(i, j, (i + j) % 2);
       }
       builder.Add(faces, BRepBuilderAPI_MakeFace(new Geom_BezierSurface(poles), 1e-7).Face());
       return TopoDS_Shape(faces);
     }},
    {"MovedAndNested",
     [] {
       gp_Trsf turn;
       turn.SetRotation(gp_Ax1(gp_Pnt(1, 2, 3), gp_Dir(1, 1, 0)), 0.7);
       gp_Trsf shift;
       shift.SetTranslation(gp_Vec(5, 0, 0));
       TopoDS_Shape box = BRepPrimAPI_MakeBox(1, 2, 3).Shape();
       TopoDS_Compound inner, outer;
       BRep_Builder builder;
       builder.MakeCompound(inner);
       builder.Add(inner, box.Moved(TopLoc_Location(turn)));
       // The same box is added a second time without a move. The two share their geometry, so the
       // text has to express them as one shape used under different locations.
       builder.Add(inner, box);
       builder.MakeCompound(outer);
       builder.Add(outer, inner.Moved(TopLoc_Location(shift)));
       // A product of two moves makes the text hold a location composed of others, not just single
       // matrices. The inner compound already contains a moved box, so locations also apply on top
       // of one another.
       builder.Add(outer, inner.Moved(TopLoc_Location(shift * turn)));
       return TopoDS_Shape(outer);
     }},
};

// One way of writing a shape: the text's version, and whether the mesh goes into it. The flag is
// passed twice to the kernel's writer, for the triangles and for their normals.
struct Written {
  TopTools_FormatVersion version;
  bool triangles;
};

class KernelText : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(KernelText, PassesInEveryVersionWithAndWithoutTriangles) {
  TopoDS_Shape shape = GetParam().make();
  // The mesh has to exist before the text is written, or the runs that ask for triangles would
  // have none to write for the shapes with faces.
  BRepMesh_IncrementalMesh(shape, 0.5);
  // Version 2 is written both ways. Version 1 is tried without triangles and version 3 with them.
  for (const Written written : {Written{TopTools_FormatVersion_VERSION_1, false},
                                Written{TopTools_FormatVersion_VERSION_2, false},
                                Written{TopTools_FormatVersion_VERSION_2, true},
                                Written{TopTools_FormatVersion_VERSION_3, true}}) {
    std::ostringstream stream;
    stream.precision(17);
    BRepTools::Write(shape, stream, written.triangles, written.triangles, written.version);
    std::string reason;
    // The check runs on its own first, so that a refusal shows its reason. The full reader is
    // tried afterwards and has to accept the same text, including what it tests on the finished
    // shape.
    EXPECT_EQ(zmod::checkShapeText(stream.str(), &reason), eOk)
        << "version " << written.version << (written.triangles ? " with triangles: " : ": ") << reason;
    TopoDS_Shape read;
    EXPECT_EQ(zmod::readShapeText(stream.str(), read), eOk) << "version " << written.version;
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, KernelText, ::testing::ValuesIn(kShapes),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- damaged text is refused ----

// A whole text from its tables; each case damages one of them.
struct Tables {
  // Apart from the shapes, a table that is just a count of 0 is empty. The defaults therefore make
  // the smallest text that passes, and a case can replace one table while the rest stay valid.
  std::string header = "CASCADE Topology V2, (c) Matra-Datavision";
  std::string locations = "0";
  std::string curves2d = "0";
  std::string curves = "0";
  std::string polygons3d = "0";
  std::string polygonsOnTriangulations = "0";
  std::string surfaces = "0";
  std::string triangulations = "0";
  // One vertex, then the text's shape.
  std::string shapes = "1\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\n\n+1 0";
};

// The order of the sections is fixed, and the reader expects each name where it stands here. A
// table's text starts with its count, right behind the section's name. The MissingSection case
// relies on this: it slips a second name in through a table's value.
std::string textOf(const Tables& tables) {
  return "\n" + tables.header + "\nLocations " + tables.locations + "\nCurve2ds " + tables.curves2d + "\nCurves " +
         tables.curves + "\nPolygon3D " + tables.polygons3d + "\nPolygonOnTriangulations " +
         tables.polygonsOnTriangulations + "\nSurfaces " + tables.surfaces + "\nTriangulations " +
         tables.triangulations + "\n\nTShapes " + tables.shapes + "\n";
}

// An edge on curve 1 between two vertices, for cases about edges.
std::string edgeShapes(const std::string& curveRecords) {
  // Shapes are numbered from the end of the table: of these three, the first vertex is 3, the
  // second is 2 and the edge is 1. So +3 and -2 name the edge's start and end, and the final +1
  // names the edge as the text's shape. The record "1  1 0 0 1" reads as a 3D curve, curve 1,
  // location 0, from parameter 0 to 1. On kLine those parameters are exactly the two vertices at x
  // = 0 and x = 1. The 0 after the records closes their list.
  return "3\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\n"
         "Ve\n1e-07\n1 0 0\n0 0\n\n0101101\n*\n"
         "Ed\n 1e-07 1 1 0\n" +
         curveRecords + "\n0\n\n0101000\n+3 0 -2 0 *\n\n+1 0";
}

// A face on surface 1 (its line as given) holding nothing.
std::string faceShapes(const std::string& faceLine, const std::string& lineAfter = "") {
  // The line behind the face's own is either blank or names a triangulation, as "2  1" does. With
  // lineAfter left empty the blank line is still written. FaceLineRunningIntoItsFlags spells its
  // text out by hand because it needs that line to be missing.
  return "1\nFa\n" + faceLine + "\n" + lineAfter + "\n0111000\n*\n\n+1 0";
}

// These strings are used to build the tables of cases below. Objects in one source file are
// initialised in the order they are defined, so they have to stay above those tables.
const std::string kLine = "1 0 0 0 1 0 0";
// The kind of surface, then a point, the normal and the two directions in the plane. Cutting off
// the first two characters leaves the bare placement, which the torus case puts behind its own
// kind.
const std::string kPlane = "1 0 0 0 0 0 1 1 0 0 0 1 0";
const std::string kIdentity = "1\n1 0 0 0 0 1 0 0 0 0 1 0";

struct Damage {
  const char* name;
  Tables tables;
  // Matched as a substring, so the wording around it may change. It must still be specific enough
  // to tell the intended refusal from one for some other mistake in the text.
  const char* reason;  // a part of the reason given
};

// The pointer to member chooses the table to replace, and the others keep their defaults. A
// refusal can then be traced to the one value given.
Tables with(std::string Tables::*table, std::string value) {
  Tables tables;
  tables.*table = std::move(value);
  return tables;
}

// For damage that needs company: an edge naming curve 2 is a wrong index only if the table of
// curves holds curve 1, so the valid table is supplied along with the faulty shapes.
Tables withTwo(std::string Tables::*first, std::string firstValue, std::string Tables::*second,
               std::string secondValue) {
  Tables tables = with(first, std::move(firstValue));
  tables.*second = std::move(secondValue);
  return tables;
}

// Puts the same record in front of the innermost one depth times, each taking the next as its
// basis. A depth of 13 with a trimmed curve gives 13 trims around one line.
std::string nested(const std::string& record, int depth, const std::string& innermost) {
  std::string text;
  for (int i = 0; i < depth; ++i)
    text += record + "\n";
  return text + innermost;
}

// Compounds each naming the one before twice: a short text that unfolds
// into two to the power of its length.
std::string doublingCompounds(int count) {
  // The vertex comes first and so has the highest number, count + 1, and each compound names the
  // number just above its own. For a count of 2 the vertex is 3, compound 2 names +3 twice and
  // compound 1 names +2 twice, which unfolds to 4 vertices. A count of 30 would unfold to
  // 1,073,741,824 and is refused, while 12 gives 4096 and passes.
  std::string text = std::to_string(count + 1) + "\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\n";
  for (int i = 0; i < count; ++i)
    text += "Co\n\n1100000\n+" + std::to_string(count + 1 - i) + " 0 +" + std::to_string(count + 1 - i) + " 0 *\n";
  return text + "\n+1 0";
}

// Some values are chosen for their arithmetic. SurfacePolesOverflowingACount asks for 65536 *
// 65536 poles, which is 2 to the power 32 and wraps to 0 in 32 bits, so the product has to be
// formed in a wider type or bounded first. TrimmedBeyondItsBasis trims from 2 to 3 a Bezier curve
// that exists from 0 to 1. BasisTheModelerCannotMake gives an ellipse a major radius of 1 and a
// minor one of 2. The counts of 2000000000 fit an int and must be refused before anything is
// allocated for them.
const Damage kDamages[] = {
    // A basis that is missing, of an unknown kind or cannot be made.
    {"TrimmedCurveWithoutBasis", with(&Tables::curves, "1\n8 0 1"), "curve 1"},
    {"TrimmedCurveOnAnUnknownBasis", with(&Tables::curves, "1\n8 0 1\n42 0 0 0"), "curve of an unknown kind"},
    {"OffsetCurveWithoutBasis", with(&Tables::curves, "1\n9 0.5 0 0 1\n42 0 0 0"), "curve of an unknown kind"},
    {"TrimmedCurveOnSurfaceWithoutBasis", with(&Tables::curves2d, "1\n8 0 1\n42 0 0"), "curve on surface 1"},
    {"OffsetCurveOnSurfaceWithoutBasis", with(&Tables::curves2d, "1\n9 0.5\n0 0 0"), "unknown kind"},
    {"ExtrusionWithoutBasis", with(&Tables::surfaces, "1\n6 0 0 1\n42 0"), "curve of an unknown kind"},
    {"RevolutionWithoutBasis", with(&Tables::surfaces, "1\n7 0 0 0 0 0 1\n0 0"), "curve of an unknown kind"},
    {"TrimmedSurfaceWithoutBasis", with(&Tables::surfaces, "1\n10 0 1 0 1\n42 0"), "surface of an unknown kind"},
    {"OffsetSurfaceWithoutBasis", with(&Tables::surfaces, "1\n11 0.5\n-3 0"), "surface of an unknown kind"},
    {"BasisTheModelerCannotMake", with(&Tables::curves, "1\n8 0 1\n3 0 0 0 0 0 1 1 0 0 0 1 0 1 2"),
     "cannot make an ellipse"},
    // Degenerate geometry, on which the kernel's checker leaks.
    {"CircleOfNoRadius", with(&Tables::curves, "1\n2 0 0 0 0 0 1 1 0 0 0 1 0 1e-12"), "radius is too small"},
    {"CircleOnASurfaceOfNoRadius", with(&Tables::curves2d, "1\n2 0 0 1 0 0 1 0"), "radius is too small"},
    {"TorusOfNoTube", with(&Tables::surfaces, "1\n5 " + kPlane.substr(2) + " 5 0"), "minor radius is too small"},
    {"TrimmedBeyondItsBasis", with(&Tables::curves, "1\n8 2 3\n6 0 1 0 0 0 1 1 1"), "cannot make a trimmed curve"},
    {"BasesNestedTooDeep", with(&Tables::curves, "1\n" + nested("8 0 1", 13, kLine)), "too deep"},
    {"ExtrusionOfADirectionlessCurve", with(&Tables::surfaces, "1\n6 0 0 0\n" + kLine), "no length"},
    // Counts beyond what the text holds, or below zero.
    {"CurveCountBeyondTheText", with(&Tables::curves, "1000000\n" + kLine), "more than the text holds"},
    {"NegativeCount", with(&Tables::surfaces, "-1"), "outside"},
    {"PoleCountBeyondTheText", with(&Tables::curves, "1\n7 0 0 2 2000000000 2\n0 0 0"), "more poles"},
    {"PoleCountOnAFaceBeyondTheText", with(&Tables::curves2d, "1\n7 0 0 2 2000000000 2\n0 0"), "more poles"},
    {"SurfacePolesOverflowingACount", with(&Tables::surfaces, "1\n9 0 0 0 0 1 1 65536 65536 2 2\n0 0 0"),
     "more poles"},
    {"TriangleCountBeyondTheText", with(&Tables::triangulations, "1\n3 2000000000 0 0\n0 0 0 1 0 0 0 1 0"),
     "more triangles"},
    {"DegreeBeyondTheModeler", with(&Tables::curves, "1\n6 0 40\n0 0 0"), "degree"},
    // Indices outside their tables, or of the wrong kind.
    {"EdgeOnAMissingCurve", withTwo(&Tables::curves, "1\n" + kLine, &Tables::shapes, edgeShapes("1  2 0 0 1")),
     "curve index 2"},
    {"EdgeOnCurveZero", withTwo(&Tables::curves, "1\n" + kLine, &Tables::shapes, edgeShapes("1  0 0 0 1")),
     "curve index 0"},
    {"EdgeInAMissingLocation", withTwo(&Tables::curves, "1\n" + kLine, &Tables::shapes, edgeShapes("1  1 3 0 1")),
     "location index 3"},
    {"EdgeOnAMissingPolygon", withTwo(&Tables::curves, "1\n" + kLine, &Tables::shapes, edgeShapes("5  1 0")),
     "polygon index 1"},
    {"EdgeOnAMissingSurface",
     withTwo(&Tables::curves2d, "1\n1 0 0 1 0", &Tables::shapes, edgeShapes("2  1 1 0 0 1\n0 0 1 0")),
     "surface index 1"},
    {"FaceWithoutSurface", withTwo(&Tables::surfaces, "1\n" + kPlane, &Tables::shapes, faceShapes("0  1e-07 0 0")),
     "surface index 0"},
    {"FaceOfTriangulationOnly", withTwo(&Tables::surfaces, "1\n" + kPlane, &Tables::shapes, faceShapes("2  1")),
     "without a surface"},
    {"FaceOnAMissingTriangulation",
     withTwo(&Tables::surfaces, "1\n" + kPlane, &Tables::shapes, faceShapes("0  1e-07 1 0", "2  1")),
     "triangulation index 1"},
    {"FaceLineRunningIntoItsFlags",
     withTwo(&Tables::surfaces, "1\n" + kPlane, &Tables::shapes, "1\nFa\n0  1e-07 1 0\n0111000\n*\n\n+1 0"),
     "\"2\" belongs"},
    {"PolygonNodesBeyondItsTriangulation",
     Tables{"CASCADE Topology V2, (c) Matra-Datavision", "0", "0", "1\n" + kLine, "0", "1\n2 1 9\np 0.1 0", "0",
            "1\n3 1 0 0.1\n0 0 0 1 0 0 0 1 0\n1 2 3", edgeShapes("6  1 1 0")},
     "nodes its triangulation does not have"},
    {"TriangleOnAMissingNode", with(&Tables::triangulations, "1\n3 1 0 0.1\n0 0 0 1 0 0 0 1 0\n1 2 4"),
     "triangle's node 4"},
    {"LocationComposingItself", with(&Tables::locations, "1\n2 1 1 0"), "factor 1 is outside"},
    {"LocationComposingALaterOne", with(&Tables::locations, "2\n2 2 1 0\n" + kIdentity.substr(2)), "factor 2"},
    {"LocationRepeatingAnother", with(&Tables::locations, "2\n1 1 0 0 0 0 1 0 0 0 0 1 0\n2 1 1 0"),
     "repeats another"},
    {"LocationCancellingItself", with(&Tables::locations, "2\n1 1 0 0 0 0 1 0 0 0 0 1 0\n2 1 1 1 -1 0"),
     "cancels"},
    {"ScalingLocation", with(&Tables::locations, "1\n1 2 0 0 0 0 2 0 0 0 0 2 0"), "not a rigid motion"},
    {"MirroringLocation", with(&Tables::locations, "1\n1 -1 0 0 0 0 1 0 0 0 0 1 0"), "mirrors"},
    // Shapes naming shapes not before them, or of kinds they cannot hold.
    {"ShapeNamingItself", with(&Tables::shapes, "1\nCo\n\n1100000\n+1 0 *\n\n+1 0"), "no shape before it"},
    {"ShapeNamingALaterOne",
     with(&Tables::shapes, "2\nCo\n\n1100000\n+1 0 *\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\n\n+1 0"),
     "no shape before it"},
    {"VertexHoldingAVertex",
     with(&Tables::shapes, "2\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n+2 0 *\n\n+1 0"),
     "a vertex holds a vertex"},
    {"TextShapeBeyondTheShapes", with(&Tables::shapes, "1\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\n\n+2 0"),
     "names no shape before it"},
    {"TextNamingNoShape", with(&Tables::shapes, "1\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\n\n*"),
     "none of its shapes"},
    {"ShapesUnfoldingBeyondReason", with(&Tables::shapes, doublingCompounds(30)), "too many shapes"},
    {"NoShapes", with(&Tables::shapes, "0\n\n+1 0"), "no shape"},
    // Numbers that are not finite decimals, words that do not fit.
    {"NanCoordinate", with(&Tables::shapes, "1\nVe\n1e-07\nnan 0 0\n0 0\n\n0101101\n*\n\n+1 0"), "decimal"},
    {"InfiniteCoordinate", with(&Tables::shapes, "1\nVe\n1e-07\n0 inf 0\n0 0\n\n0101101\n*\n\n+1 0"), "decimal"},
    {"OverflowingCoordinate", with(&Tables::shapes, "1\nVe\n1e-07\n0 0 1e999\n0 0\n\n0101101\n*\n\n+1 0"),
     "out of range"},
    {"HugeCoordinate", with(&Tables::curves, "1\n1 1e200 0 0 1 0 0"), "out of range"},
    {"NegativeTolerance", with(&Tables::shapes, "1\nVe\n-1\n0 0 0\n0 0\n\n0101101\n*\n\n+1 0"), "negative"},
    {"OverlongWord", with(&Tables::curves, "1\n1 " + std::string(300, '7') + " 0 0 1 0 0"), "300 characters"},
    {"FlagsCutShort", with(&Tables::shapes, "1\nVe\n1e-07\n0 0 0\n0 0\n\n01011\n*\n\n+1 0"), "flags"},
    {"FlagThatIsNoFlag", with(&Tables::curves, "1\n7 2 0 1 2 2\n0 0 0 1 1 1\n0 2 1 2"), "neither 0 nor 1"},
    {"UnknownContinuity",
     withTwo(&Tables::curves2d, "2\n1 0 0 1 0\n1 0 1 1 0", &Tables::shapes, edgeShapes("3  1 2C7 1 0 0 1\n0 0 1 0")),
     "no continuity"},
    {"UnknownShapeKind", with(&Tables::shapes, "1\nXy\n\n0101101\n*\n\n+1 0"), "no kind of shape"},
    {"UnknownVersion", with(&Tables::header, "CASCADE Topology V9, (c) Matra-Datavision"), "no version"},
    {"MissingSection", with(&Tables::polygons3d, "0\nSurfaces 0"), "\"Surfaces\" where \"PolygonOnTriangulations\""},
    {"TextGoingOnAfterItsShape",
     with(&Tables::shapes, "1\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\n\n+1 0\nLocations 0"), "goes on"},
};

// The parameterised suite is registered as Kinds/DamagedText. The plain tests that carry the same
// name further down form a suite of their own and do not use this fixture.
class DamagedText : public ::testing::TestWithParam<Damage> {};

// The check is asked directly first, for its reason. Then the same text goes through Body and
// Sheet, which shows that both readers refuse it and that the body stays null.
TEST_P(DamagedText, IsRefusedWithItsReasonAndReadsAsNothing) {
  const std::string text = textOf(GetParam().tables);
  std::string reason;
  EXPECT_EQ(zmod::checkShapeText(text, &reason), eGeneralModelingFailure) << text;
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
  zmod::Body body;
  EXPECT_EQ(zmod::Body::fromText(text, body), eGeneralModelingFailure);
  EXPECT_TRUE(body.isNull());
  zmod::Sheet sheet;
  EXPECT_EQ(zmod::Sheet::fromText(text, sheet), eGeneralModelingFailure);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedText, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// If a template were itself faulty, the cases built on it would be refused for the wrong reason.
// The text of locations shows the valid form of the damaged ones: "2 1 2 0" composes location 1 to
// the power 2 and ends with 0. The damaged ones name themselves or a later location, or use powers
// such as 1 and -1 that cancel.
TEST(DamagedText, TheUndamagedTemplatesPass) {
  // The cases above each change one thing in texts that pass.
  for (const Tables& tables : {Tables(), with(&Tables::curves, "1\n8 0 1\n" + kLine),
                               withTwo(&Tables::curves, "1\n" + kLine, &Tables::shapes, edgeShapes("1  1 0 0 1")),
                               withTwo(&Tables::surfaces, "1\n" + kPlane, &Tables::shapes, faceShapes("0  1e-07 1 0")),
                               with(&Tables::locations, "2\n1 1 0 0 0 0 1 0 0 0 0 1 0\n2 1 2 0"),
                               with(&Tables::shapes, doublingCompounds(12))}) {
    std::string reason;
    EXPECT_EQ(zmod::checkShapeText(textOf(tables), &reason), eOk) << reason << "\n" << textOf(tables);
  }
}

// Text that reads, but gives a shape BRepCheck_Analyzer must not see.
struct Incomplete {
  const char* name;
  Tables tables;
  // The part of the message expected from checkReadShape, the check on the finished shape, not
  // from the check on the text.
  const char* reason;
};

// The kind of surface, then the placement as in kPlane, and the radius of 2 at the end.
const std::string kCylinder = "2 0 0 0 0 0 1 1 0 0 0 1 0 2";

// The syntax and the indices are right in all of these, and the fault lies in how the parts fit
// together. In the third case the shapes are numbered from vertex 5 down to face 1, and the edge
// has a curve in space but none on the cylinder. The fourth has a range of 6.28318530717959e12,
// which is 2 pi times a million million. The last runs to parameter 5 on a Bezier curve that ends
// at 1.
const Incomplete kIncompletes[] = {
    {"EdgeWithoutCurve", with(&Tables::shapes, edgeShapes("")), "an edge has no curve"},
    {"EdgeWithoutVertices",
     withTwo(&Tables::curves, "1\n" + kLine, &Tables::shapes,
             "1\nEd\n 1e-07 1 1 0\n1  1 0 0 1\n0\n\n0101000\n*\n\n+1 0"),
     "lacks a vertex"},
    {"FaceEdgeOffItsSurface",
     Tables{"CASCADE Topology V2, (c) Matra-Datavision", "0", "0", "1\n" + kLine, "0", "0", "1\n" + kCylinder, "0",
            "5\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\nVe\n1e-07\n1 0 0\n0 0\n\n0101101\n*\n"
            "Ed\n 1e-07 1 1 0\n1  1 0 0 1\n0\n\n0101000\n+5 0 -4 0 *\n"
            "Wi\n\n0101100\n+3 0 *\nFa\n0  1e-07 1 0\n\n0111000\n+2 0 *\n\n+1 0"},
     "no curve on its surface"},
    {"EdgeOfAMillionMillionTurns",
     withTwo(&Tables::curves, "1\n2 0 0 0 0 0 1 1 0 0 0 1 0 2", &Tables::shapes,
             "3\nVe\n1e-07\n2 0 0\n0 0\n\n0101101\n*\nVe\n1e-07\n2 0 0\n0 0\n\n0101101\n*\n"
             "Ed\n 1e-07 1 1 0\n1  1 0 0 6.28318530717959e12\n0\n\n0101000\n+3 0 -2 0 *\n\n+1 0"),
     "range goes beyond"},
    {"EdgeBeyondItsBezierCurve",
     withTwo(&Tables::curves, "1\n6 0 1 0 0 0 1 1 1", &Tables::shapes,
             "3\nVe\n1e-07\n0 0 0\n0 0\n\n0101101\n*\nVe\n1e-07\n1 1 1\n0 0\n\n0101101\n*\n"
             "Ed\n 1e-07 1 1 0\n1  1 0 0 5\n0\n\n0101000\n+3 0 -2 0 *\n\n+1 0"),
     "range goes beyond"},
};

// Separate from DamagedText because these texts have to pass the first check and fail in the
// second.
class IncompleteShape : public ::testing::TestWithParam<Incomplete> {};

TEST_P(IncompleteShape, IsRefusedBeforeTheAnalyzerSeesIt) {
  const std::string text = textOf(GetParam().tables);
  // If the text check refused the case already, the test would no longer reach the check on the
  // shape, so this has to be an ASSERT.
  ASSERT_EQ(zmod::checkShapeText(text), eOk) << text;
  std::istringstream stream(text);
  TopoDS_Shape shape;
  // The kernel's reader is called directly, because readShapeText would refuse the text and give
  // no shape to examine.
  BRepTools::Read(shape, stream, BRep_Builder());
  ASSERT_FALSE(shape.IsNull());
  std::string reason;
  EXPECT_EQ(zmod::checkReadShape(shape, &reason), eGeneralModelingFailure);
  EXPECT_NE(reason.find(GetParam().reason), std::string::npos) << reason;
  TopoDS_Shape read;
  // The same text through the full reader, which shows that the check on the shape is part of it
  // and not just available beside it.
  EXPECT_EQ(zmod::readShapeText(text, read), eGeneralModelingFailure);
}

INSTANTIATE_TEST_SUITE_P(Kinds, IncompleteShape, ::testing::ValuesIn(kIncompletes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedText, TextCutAnywhereIsRefused) {
  std::ostringstream stream;
  stream.precision(17);
  BRepTools::Write(BRepPrimAPI_MakeCylinder(2, 5).Shape(), stream, false, false, TopTools_FormatVersion_VERSION_2);
  const std::string text = stream.str();
  // The whole text has to pass first, otherwise the refusals in the loop would prove nothing about
  // the cuts.
  ASSERT_EQ(zmod::checkShapeText(text), eOk);
  // Steps of 7 sample the text, so the cuts fall inside words and numbers as well as between them.
  // The loop stops eight characters short of the end, as a cut that took off just the closing line
  // break would leave every record whole.
  for (size_t cut = text.find("Locations"); cut < text.size() - 8; cut += 7) {
    std::string reason;
    EXPECT_EQ(zmod::checkShapeText(text.substr(0, cut), &reason), eGeneralModelingFailure) << cut;
  }
}

// The texts of a fixture folder, by file name.
std::vector<std::pair<std::string, std::string>> fixtureTexts(const std::string& folder) {
  // The pairs come in the order the directory lists them, which is not sorted, so a test must not
  // depend on it.
  std::vector<std::pair<std::string, std::string>> texts;
  const std::string path = std::string(ZARN_MODELER_TEST_DATA) + "/" + folder;
  DIR* directory = opendir(path.c_str());
  EXPECT_NE(directory, nullptr) << path;
  // With no directory the condition is null at once and readdir is not called. The failure is
  // already recorded, and the caller gets an empty list.
  while (const dirent* entry = directory ? readdir(directory) : nullptr) {
    // This passes over the entries for the folder itself and its parent, along with hidden files.
    if (entry->d_name[0] == '.')
      continue;
    // Opened as binary so that the text reaches the check byte for byte, without any conversion of
    // line ends.
    std::ifstream file(path + "/" + entry->d_name, std::ios::binary);
    texts.emplace_back(entry->d_name,
                       std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
  }
  if (directory)
    closedir(directory);
  // The tests loop over the result, so an empty folder would let them pass without checking a
  // single text.
  EXPECT_FALSE(texts.empty()) << path;
  return texts;
}

// The fixtures also seed the fuzzer (fuzz/make-corpora.sh): the kernel's
// text of many kinds reads as a body or a sheet.
TEST(ShapeTextFixtures, ReadAsABodyOrASheet) {
  for (const auto& [name, text] : fixtureTexts("shapes")) {
    std::string reason;
    // The reason is reported here because the readers below return just a status.
    EXPECT_EQ(zmod::checkShapeText(text, &reason), eOk) << name << ": " << reason;
    zmod::Body body;
    zmod::Sheet sheet;
    // The sheet is tried only when the text does not read as a body, and one success is enough.
    // Which of the two a fixture should give is not checked.
    EXPECT_TRUE(zmod::Body::fromText(text, body) == eOk || zmod::Sheet::fromText(text, sheet) == eOk) << name;
  }
}

// Damaged texts of every kind, and what the fuzzer found: refused, where
// the kernel's reader alone crashes on most of them.
TEST(ShapeTextFixtures, DamagedOnesAreRefused) {
  // Unlike the fixtures above, which need one reader to accept them, these have to be refused by
  // both. The exact status matters too: any other error fails the test.
  for (const auto& [name, text] : fixtureTexts("damaged")) {
    zmod::Body body;
    EXPECT_EQ(zmod::Body::fromText(text, body), eGeneralModelingFailure) << name;
    zmod::Sheet sheet;
    EXPECT_EQ(zmod::Sheet::fromText(text, sheet), eGeneralModelingFailure) << name;
  }
}

}  // namespace
