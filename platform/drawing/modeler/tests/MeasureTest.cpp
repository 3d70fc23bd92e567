// Volumes, areas and mass properties integrated over the faces against
// closed forms, to a relative error below 1e-9: on flat faces, on the
// elementary curved ones, and on NURBS faces (where Open CASCADE's fixed
// rule is off in the fourth digit). Bodies that are previews: taken
// unchecked, checked once.
#include "Body.h"
#include "FaceIntegrals.h"
#include "ShapeGeometry.h"

#include <gtest/gtest.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Elips.hxx>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>
#include <ostream>
#include <drawing/GeAngle.h>

namespace {

// The side of a half ellipse of semi-axes 4 and 2, 3 high: 3 times half
// the ellipse's perimeter.
constexpr double kHalfEllipseSide = 29.065344661642897;

TopoDS_Face ellipseFace(double major, double minor) {
  const gp_Elips ellipse(gp_Ax2(gp_Pnt(), gp::DZ(), gp::DX()), major, minor);
  return BRepBuilderAPI_MakeFace(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(ellipse).Edge()).Wire()).Face();
}

TopoDS_Shape nurbs(const TopoDS_Shape& shape) { return BRepBuilderAPI_NurbsConvert(shape, Standard_True).Shape(); }

// A solid, its exact measures: volume, area, centre and the moment of
// inertia about the vertical axis through the centre.
struct SolidCase {
  const char* name;
  std::function<TopoDS_Shape()> make;
  double volume;
  double area;
  gp_Pnt centre;
  double centralZMoment;
};

std::ostream& operator<<(std::ostream& out, const SolidCase& c) { return out << c.name; }

double coneFrustumVolume(double r1, double r2, double h) { return kPi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2); }

const SolidCase kSolids[] = {
    {"BoxFarFromTheOrigin", [] { return BRepPrimAPI_MakeBox(gp_Pnt(700, 300, 0), 10, 20, 30).Shape(); }, 6000,
     2200, gp_Pnt(705, 310, 15), 6000.0 * (100 + 400) / 12},
    {"Cylinder", [] { return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 5, 0), gp::DZ()), 5, 10).Shape(); },
     250 * kPi, 150 * kPi, gp_Pnt(5, 5, 5), 250 * kPi * 25 / 2},
    {"Sphere", [] { return BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), 3).Shape(); }, 36 * kPi, 36 * kPi,
     gp_Pnt(1, 2, 3), 0.4 * 36 * kPi * 9},
    {"Torus", [] { return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(), gp::DZ()), 5, 1).Shape(); }, 10 * kPi * kPi,
     20 * kPi * kPi, gp_Pnt(), 10 * kPi * kPi * (25 + 0.75)},
    {"Frustum", [] { return BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(), gp::DZ()), 3, 1, 4).Shape(); },
     coneFrustumVolume(3, 1, 4), kPi * 4 * std::sqrt(20.0) + 10 * kPi, gp_Pnt(0, 0, 4.0 * (9 + 6 + 3) / (4 * 13)),
     // Discs of radius r(z) = 3 - z/2, each r^4 pi / 2 dz.
     kPi / 2 * (std::pow(3.0, 5) - 1) * 2 / 5},
    {"EllipticCylinder", [] { return BRepPrimAPI_MakePrism(ellipseFace(4, 2), gp_Vec(0, 0, 3)).Shape(); }, 24 * kPi,
     16 * kPi + 2 * kHalfEllipseSide, gp_Pnt(0, 0, 1.5), 24 * kPi * (16 + 4) / 4},
    {"NurbsSphere", [] { return nurbs(BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), 3).Shape()); }, 36 * kPi, 36 * kPi,
     gp_Pnt(1, 2, 3), 0.4 * 36 * kPi * 9},
    {"NurbsEllipticCylinder",
     [] { return nurbs(BRepPrimAPI_MakePrism(ellipseFace(4, 2), gp_Vec(0, 0, 3)).Shape()); }, 24 * kPi,
     16 * kPi + 2 * kHalfEllipseSide, gp_Pnt(0, 0, 1.5), 24 * kPi * (16 + 4) / 4},
};

class Measures : public ::testing::TestWithParam<SolidCase> {};

TEST_P(Measures, AreExactToOnePartInABillion) {
  const SolidCase& c = GetParam();
  const TopoDS_Shape shape = c.make();
  const GProp_GProps volume = zmod::volumeIntegrals(shape);
  EXPECT_NEAR(volume.Mass(), c.volume, 1e-9 * c.volume);
  EXPECT_LT(volume.CentreOfMass().Distance(c.centre), 1e-9 * std::cbrt(c.volume));
  EXPECT_NEAR(volume.MatrixOfInertia()(3, 3), c.centralZMoment, 1e-9 * c.centralZMoment);
  EXPECT_NEAR(zmod::surfaceIntegrals(shape).Mass(), c.area, 1e-9 * c.area);
  // Turned inside out, the volume changes its sign only.
  EXPECT_NEAR(zmod::volumeIntegrals(shape.Reversed()).Mass(), -c.volume, 1e-9 * c.volume);
}

INSTANTIATE_TEST_SUITE_P(Solids, Measures, ::testing::ValuesIn(kSolids),
                         [](const ::testing::TestParamInfo<SolidCase>& info) { return info.param.name; });

// The torus's own face of a piece of a torus, alone.
TopoDS_Shape torusSideOf(const TopoDS_Shape& piece) {
  for (TopExp_Explorer face(piece, TopAbs_FACE); face.More(); face.Next())
    if (BRepAdaptor_Surface(TopoDS::Face(face.Current())).GetType() == GeomAbs_Torus)
      return face.Current();
  return TopoDS_Shape();
}

// Extents against closed forms, to round-off: the kernel's own box of a
// torus, an elliptic side, a cut piece of a torus or a spline face or edge
// is found by a search and widened by its tolerance, 1e-7 here, which shows
// at eight decimals; the spline where a plane cuts a torus stands out of it
// by its own tolerance.
TEST(Extents, AreTheClosedFormsOnes) {
  const double half = 5 * std::sqrt(0.5) + 1;  // a torus of radii 5 and 1 tilted 45 degrees
  const struct {
    const char* name;
    std::function<TopoDS_Shape()> make;
    gp_Pnt low, high;
  } cases[] = {
      {"sphere", [] { return BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), 3).Shape(); }, {-2, -1, 0}, {4, 5, 6}},
      {"torus", [] { return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(), gp::DZ()), 5, 1).Shape(); }, {-6, -6, -1},
       {6, 6, 1}},
      {"tilted torus",
       [] { return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(10, 0, 0), gp_Dir(0, 1, 1)), 5, 1).Shape(); },
       {4, -half, -half}, {16, half, half}},
      {"elliptic cylinder", [] { return BRepPrimAPI_MakePrism(ellipseFace(4, 2), gp_Vec(0, 0, 3)).Shape(); },
       {-4, -2, 0}, {4, 2, 3}},
      {"slanted elliptic cylinder",
       [] { return BRepPrimAPI_MakePrism(ellipseFace(4, 2), gp_Vec(1, -2, 3)).Shape(); }, {-4, -4, 0}, {5, 2, 3}},
      {"quarter torus", [] { return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(), gp::DZ()), 5, 1, kPi / 2).Shape(); },
       {0, 0, -1}, {6, 6, 1}},
      {"quarter torus's side alone",
       [] { return torusSideOf(BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(), gp::DZ()), 5, 1, kPi / 2).Shape()); },
       {0, 0, -1}, {6, 6, 1}},
      // The tube from -90 to 90 degrees, a quarter turn round: its own
      // extremes lie inside it and on its edges.
      {"half a torus's outer side",
       [] {
         return torusSideOf(
             BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(), gp::DZ()), 5, 1, -kPi / 2, kPi / 2, kPi / 2).Shape());
       },
       {0, 0, -1}, {6, 6, 1}},
      {"torus sliced at x = 3",
       [] {
         zmod::Body torus, kept, cut;
         zmod::Body::torus(5, 1, OdGeMatrix3d::kIdentity, zmod::Checking::kFull, torus);
         torus.slice(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis, kept, cut);
         return kept.shape();
       },
       {3, -std::sqrt(27.0), -1}, {6, std::sqrt(27.0), 1}},
      {"ball sliced at x = 1",
       [] {
         zmod::Body ball, kept, cut;
         zmod::Body::sphere(3, OdGeMatrix3d::kIdentity, zmod::Checking::kFull, ball);
         ball.slice(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis, kept, cut);
         return kept.shape();
       },
       {1, -std::sqrt(8.0), -std::sqrt(8.0)}, {3, std::sqrt(8.0), std::sqrt(8.0)}},
      {"torus as splines", [] { return nurbs(BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(), gp::DZ()), 5, 1).Shape()); },
       {-6, -6, -1}, {6, 6, 1}},
      {"quarter torus as splines",
       [] { return nurbs(BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(), gp::DZ()), 5, 1, kPi / 2).Shape()); }, {0, 0, -1},
       {6, 6, 1}},
      {"sphere as splines", [] { return nurbs(BRepPrimAPI_MakeSphere(gp_Pnt(1, 2, 3), 3).Shape()); }, {-2, -1, 0},
       {4, 5, 6}},
      {"box as splines", [] { return nurbs(BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 4, 5, 6).Shape()); }, {1, 2, 3},
       {5, 7, 9}},
      {"cylinder as splines",
       [] { return nurbs(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(5, 5, 0), gp::DZ()), 5, 10).Shape()); }, {0, 0, 0},
       {10, 10, 10}},
      {"half sphere", [] { return BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 3, 0, kPi / 2).Shape(); }, {-3, -3, 0},
       {3, 3, 3}},
      {"half cone", [] { return BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(), gp::DZ()), 3, 1, 4, kPi).Shape(); },
       {-3, 0, 0}, {3, 3, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeExtents3d extents;
    ASSERT_EQ(zmod::exactExtents(c.make(), extents), eOk);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(extents.minPoint()[i], c.low.Coord(i + 1), 1e-12 * 16) << i;
      EXPECT_NEAR(extents.maxPoint()[i], c.high.Coord(i + 1), 1e-12 * 16) << i;
    }
  }
}

TEST(SurfaceMeasures, TheSideOfAHalfEllipseIsExact) {
  // Open CASCADE's adaptive mode gives 29.0662 here and its fixed rule is
  // off in the eighth digit for the other half.
  const gp_Elips ellipse(gp_Ax2(gp_Pnt(), gp::DZ(), gp::DX()), 4, 2);
  for (const double start : {0.0, kPi / 2}) {
    const TopoDS_Edge arc = BRepBuilderAPI_MakeEdge(ellipse, start, start + kPi).Edge();
    const TopoDS_Shape side = BRepPrimAPI_MakePrism(arc, gp_Vec(0, 0, 3)).Shape();
    EXPECT_NEAR(zmod::surfaceIntegrals(side).Mass(), kHalfEllipseSide, 1e-9 * kHalfEllipseSide) << start;
  }
}

// Lengths along edges: an ellipse whole and halved, as a conic and as a
// B-spline (whose pieces meet at its knots), far from the origin, and a
// wire of lines; the centre of the ellipse's length is its centre.
TEST(LineMeasures, EllipsesAndLinesAreExact) {
  const double a = 5.0, b = 3.0;
  // By the five-point Gauss rule on 4,000 pieces of the smooth integrand.
  double exact = 0.0;
  const int pieces = 4000;
  const double nodes[] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640, 0.9061798459386640};
  const double weights[] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665, 0.2369268850561891,
                            0.2369268850561891};
  for (int piece = 0; piece < pieces; ++piece) {
    const double middle = kTwoPi * (piece + 0.5) / pieces, half = kTwoPi / pieces / 2;
    for (int i = 0; i < 5; ++i) {
      const double t = middle + half * nodes[i];
      exact += weights[i] * half * std::hypot(a * std::sin(t), b * std::cos(t));
    }
  }
  ASSERT_NEAR(exact, 25.526998863398, 1e-11);
  const gp_Pnt centre(1000, -700, 5);
  const gp_Elips ellipse(gp_Ax2(centre, gp::DZ(), gp::DX()), a, b);
  const TopoDS_Edge whole = BRepBuilderAPI_MakeEdge(ellipse).Edge();
  struct Case {
    const char* name;
    TopoDS_Shape shape;
    double length;
  };
  const Case cases[] = {
      {"ellipse", whole, exact},
      {"half ellipse", BRepBuilderAPI_MakeEdge(ellipse, 0.3, 0.3 + kPi).Edge(), exact / 2},
      {"ellipse as a B-spline", nurbs(whole), exact},
      {"square wire", BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(4, 0, 0)).Edge(),
                                              BRepBuilderAPI_MakeEdge(gp_Pnt(4, 0, 0), gp_Pnt(4, 4, 0)).Edge(),
                                              BRepBuilderAPI_MakeEdge(gp_Pnt(4, 4, 0), gp_Pnt(0, 4, 0)).Edge(),
                                              BRepBuilderAPI_MakeEdge(gp_Pnt(0, 4, 0), gp_Pnt(0, 0, 0)).Edge())
                          .Wire(),
       16.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GProp_GProps props = zmod::lineIntegrals(c.shape);
    EXPECT_NEAR(props.Mass(), c.length, 1e-9 * c.length);
  }
  EXPECT_LT(zmod::lineIntegrals(whole).CentreOfMass().Distance(centre), 1e-9 * exact);
}

// Thin and tiny solids far from the origin: the round-off of a point's
// coordinates grows with the distance, the tolerance with the solid's size.
struct FarCase {
  double radius;
  double distance;
};

std::ostream& operator<<(std::ostream& out, const FarCase& c) {
  return out << "radius " << c.radius << " at " << c.distance;
}

class FarThinSolids : public ::testing::TestWithParam<FarCase> {};

// Each face settles well inside its budget, so none is cut short.
constexpr long kSettledEvaluations = 60000;

TEST_P(FarThinSolids, MeasureAsNearTheOrigin) {
  const double r = GetParam().radius;
  const double d = GetParam().distance;
  const gp_Pnt base(d, d / 2, -d / 4);
  // Where a coordinate of this size can be placed at all.
  const double placement = 8 * std::numeric_limits<double>::epsilon() * d;

  // A rod 1 long: volume, area, centre and the moment about its axis.
  const TopoDS_Shape rod = BRepPrimAPI_MakeCylinder(gp_Ax2(base, gp::DZ()), r, 1).Shape();
  long evaluations = 0;
  const GProp_GProps rodVolume = zmod::volumeIntegrals(rod, &evaluations);
  const double volume = kPi * r * r;
  EXPECT_NEAR(rodVolume.Mass(), volume, 1e-9 * volume);
  EXPECT_LT(rodVolume.CentreOfMass().Distance(base.Translated(gp_Vec(0, 0, 0.5))), 1e-9 + placement);
  EXPECT_NEAR(rodVolume.MatrixOfInertia()(3, 3), volume * r * r / 2, 1e-9 * volume * r * r / 2);
  EXPECT_LT(evaluations, 3 * kSettledEvaluations);
  const double area = 2 * kPi * r + 2 * kPi * r * r;
  EXPECT_NEAR(zmod::surfaceIntegrals(rod, &evaluations).Mass(), area, 1e-9 * area);
  EXPECT_LT(evaluations, 3 * kSettledEvaluations);

  // A ball of the same radius.
  const TopoDS_Shape ball = BRepPrimAPI_MakeSphere(base, r).Shape();
  const GProp_GProps ballVolume = zmod::volumeIntegrals(ball, &evaluations);
  const double ballMass = 4.0 / 3 * kPi * r * r * r;
  EXPECT_NEAR(ballVolume.Mass(), ballMass, 1e-9 * ballMass);
  EXPECT_LT(ballVolume.CentreOfMass().Distance(base), 1e-9 * r + placement);
  EXPECT_NEAR(ballVolume.MatrixOfInertia()(1, 1), 0.4 * ballMass * r * r, 1e-9 * 0.4 * ballMass * r * r);
  EXPECT_LT(evaluations, kSettledEvaluations);
}

std::vector<FarCase> farCases() {
  std::vector<FarCase> cases;
  for (const double radius : {1e-3, 1e-4, 1e-5, 1e-6})
    for (const double distance : {0.0, 1.0, 520.0, 1e4, 1e6})
      cases.push_back({radius, distance});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(RadiiAndDistances, FarThinSolids, ::testing::ValuesIn(farCases()));

// A box's faces but the top, as a solid: no closed shell.
TopoDS_Shape openBox() {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(10, 10, 10).Shape();
  TopoDS_Shell shell;
  BRep_Builder builder;
  builder.MakeShell(shell);
  int faces = 0;
  for (TopExp_Explorer face(box, TopAbs_FACE); face.More(); face.Next())
    if (++faces < 6) builder.Add(shell, face.Current());
  TopoDS_Solid solid;
  builder.MakeSolid(solid);
  builder.Add(solid, shell);
  return solid;
}

TEST(BodyPreview, IsTakenUncheckedAndRefusedByItsCheck) {
  zmod::Body checked;
  EXPECT_EQ(zmod::Body::fromShape(openBox(), checked), eGeneralModelingFailure);

  zmod::Body preview;
  ASSERT_EQ(zmod::Body::fromShape(openBox(), zmod::Checking::kPreview, preview), eOk);
  EXPECT_TRUE(preview.isPreview());
  EXPECT_EQ(preview.check(), eGeneralModelingFailure);
  EXPECT_TRUE(preview.isPreview()) << "a failed check leaves the preview as it was";
  EXPECT_FALSE(preview.isNull());
}

TEST(BodyPreview, TheCheckTurnsAnInsideOutSolidOutward) {
  const TopoDS_Shape insideOut = BRepPrimAPI_MakeBox(10, 20, 30).Shape().Reversed();
  zmod::Body preview;
  ASSERT_EQ(zmod::Body::fromShape(insideOut, zmod::Checking::kPreview, preview), eOk);
  ASSERT_EQ(preview.check(), eOk);
  EXPECT_FALSE(preview.isPreview());
  zmod::MassProps props;
  ASSERT_EQ(preview.massProps(props), eOk);
  EXPECT_NEAR(props.volume, 6000, 1e-9);
  EXPECT_EQ(preview.check(), eOk) << "a checked body passes at once";
}

TEST(BodyPreview, StaysAPreviewWhenMoved) {
  zmod::Body preview, moved;
  ASSERT_EQ(zmod::Body::box(1, 2, 3, OdGeMatrix3d::kIdentity, zmod::Checking::kPreview, preview), eOk);
  ASSERT_EQ(preview.transformed(OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0)), moved), eOk);
  EXPECT_TRUE(moved.isPreview());
  ASSERT_EQ(moved.check(), eOk);
}

TEST(BodyMeasures, AreKeptWithTheBodyTheyBelongTo) {
  zmod::Body box, moved;
  ASSERT_EQ(zmod::Body::box(10, 20, 30, box), eOk);
  zmod::MassProps before, after, again;
  ASSERT_EQ(box.massProps(before), eOk);
  ASSERT_EQ(box.transformed(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)), moved), eOk);
  ASSERT_EQ(moved.massProps(after), eOk);
  EXPECT_NEAR(after.centroid.x, before.centroid.x + 100, 1e-9) << "a new body is measured anew";
  ASSERT_EQ(box.massProps(again), eOk);
  EXPECT_EQ(again.centroid, before.centroid);
  double area = 0.0;
  ASSERT_EQ(moved.area(area), eOk);
  EXPECT_NEAR(area, 2200, 1e-9);
}

}  // namespace

namespace {

// Elliptic cones and frustums against closed forms: volume, centroid,
// extents and the moment about the axis, to what eight decimals show.
TEST(EllipticPrimitives, MeasureAsTheirClosedForms) {
  const struct {
    double a, b, top, h;
  } cases[] = {{3, 2, 0, 5}, {3, 2, 1.5, 5}, {4, 1, 6, 2}, {3, 2, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " " << c.b << " " << c.top << " " << c.h);
    zmod::Body body;
    ASSERT_EQ(zmod::Body::frustum(c.h, c.a, c.b, c.top, OdGeMatrix3d::kIdentity, zmod::Checking::kFull, body), eOk);
    const double k = c.top / c.a;
    const double volume = kPi * c.a * c.b * c.h / 3 * (1 + k + k * k);
    const double z = -c.h / 2 + c.h / 4 * (1 + 2 * k + 3 * k * k) / (1 + k + k * k);
    // Each slice t = r / a at its height holds pi a b (a^2 + b^2) t^4 / 4.
    const double axial = kPi * c.a * c.b * (c.a * c.a + c.b * c.b) / 4 * c.h *
                         (k == 1 ? 1.0 : (1 - std::pow(k, 5)) / (5 * (1 - k)));
    zmod::MassProps props;
    ASSERT_EQ(body.massProps(props), eOk);
    EXPECT_NEAR(props.volume, volume, 1e-10 * volume);
    EXPECT_NEAR(props.centroid.x, 0, 1e-10);
    EXPECT_NEAR(props.centroid.y, 0, 1e-10);
    EXPECT_NEAR(props.centroid.z, z, 1e-10);
    EXPECT_NEAR(props.moments[2], axial, 1e-10 * axial);
    OdGeExtents3d extents;
    ASSERT_EQ(body.extents(extents), eOk);
    const double wide = std::max(1.0, k);
    EXPECT_NEAR(extents.minPoint().x, -c.a * wide, 1e-10);
    EXPECT_NEAR(extents.maxPoint().y, c.b * wide, 1e-10);
    EXPECT_NEAR(extents.minPoint().z, -c.h / 2, 1e-10);
    EXPECT_NEAR(extents.maxPoint().z, c.h / 2, 1e-10);
  }
}

}  // namespace

namespace {

// Across equal principal moments the axes are the coordinate axes, or as
// near them as the lone axis allows; each moment keeps its own axis and
// the three stay right-handed.
TEST(PrincipalAxes, AcrossEqualMomentsFollowTheCoordinateAxes) {
  const double s = std::sqrt(0.5);
  const OdGeMatrix3d tilted = OdGeMatrix3d::rotation(kPi / 4, OdGeVector3d::kYAxis);  // Z to (s, 0, s)
  const struct {
    const char* name;
    std::function<OdResult(zmod::Body&)> make;
    OdGeVector3d lone;  // the axis of the moment the others do not equal; zero when all three are equal
    OdGeVector3d first;  // the first axis across the equal moments
  } cases[] = {
      {"sphere", [](zmod::Body& b) { return zmod::Body::sphere(3, OdGeMatrix3d::translation({1, 2, 3}), zmod::Checking::kFull, b); },
       {0, 0, 0}, {1, 0, 0}},
      {"cube turned about Z",
       [](zmod::Body& b) { return zmod::Body::box(2, 2, 2, OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis), zmod::Checking::kFull, b); },
       {0, 0, 0}, {1, 0, 0}},
      {"torus", [](zmod::Body& b) { return zmod::Body::torus(10, 2, OdGeMatrix3d::kIdentity, zmod::Checking::kFull, b); },
       {0, 0, 1}, {1, 0, 0}},
      {"long cylinder", [](zmod::Body& b) { return zmod::Body::frustum(20, 1, 1, 1, OdGeMatrix3d::kIdentity, zmod::Checking::kFull, b); },
       {0, 0, 1}, {1, 0, 0}},
      {"tilted cylinder", [&](zmod::Body& b) { return zmod::Body::frustum(20, 1, 1, 1, tilted, zmod::Checking::kFull, b); },
       {s, 0, s}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zmod::Body body;
    ASSERT_EQ(c.make(body), eOk);
    zmod::MassProps props;
    ASSERT_EQ(body.massProps(props), eOk);
    const OdGeVector3d* axes = props.principalAxes;
    EXPECT_NEAR(axes[0].crossProduct(axes[1]).dotProduct(axes[2]), 1.0, 1e-12) << "right-handed";
    int lone = -1;
    if (!c.lone.isZeroLength()) {
      for (int i = 0; i < 3; ++i)
        if (std::fabs(std::fabs(axes[i].dotProduct(c.lone)) - 1.0) < 1e-9)
          lone = i;
      ASSERT_GE(lone, 0) << "the lone axis is the kernel's";
    }
    const int first = lone == 0 ? 1 : 0;
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(axes[first][k], c.first[k], 1e-12) << k;
    if (lone < 0) {
      EXPECT_NEAR(axes[1].y, 1.0, 1e-12);
      EXPECT_NEAR(axes[2].z, 1.0, 1e-12);
    }
  }
}

}  // namespace
