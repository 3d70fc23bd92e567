// Tapered extrusions of curved profiles straight from the modeler's
// extrusion, measured by the kernel's adaptive integration and checked by
// the kernel's analyser.
#include "Body.h"
#include "Extrusion.h"
#include "Profile.h"
#include "TaperedSolid.h"
#include "ProfileTestSupport.h"
#include <testing/TaperGeometry.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <ostream>

namespace {

// Angles are in radians here, as in the rest of the cases.
const double kTen = 10 * kPi / 180;

// The third argument picks the adaptive overload, which refines until its estimated relative error
// is below 1e-10, well under the 1e-8 and 1e-9 the tests allow. The result is signed: a solid
// whose faces point inwards measures negative.
double accurateVolume(const TopoDS_Shape& shape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props, 1e-10);
  return props.Mass();
}

// A 10 x 10 square with a round hole of radius 2 in its middle.
zmod::Profile squareWithHole() {
  BRepBuilderAPI_MakeFace face(
      BRepBuilderAPI_MakePolygon(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0), gp_Pnt(10, 10, 0), gp_Pnt(0, 10, 0), true)
          .Wire());
  TopoDS_Wire hole = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(5, 5, 0), gp::DZ()), 2)));
  // The circle about +Z winds the same way as the square. A hole must wind against its outer
  // boundary, or the face would not leave the disc out.
  hole.Reverse();
  face.Add(hole);
  zmod::Profile profile;
  profile.shape = profile.faces = face.Face();
  profile.closed = true;
  profile.planarity = OdDb::kPlanar;
  profile.normal = gp::DZ();
  profile.point = gp_Pnt(5, 5, 0);
  return profile;
}

// Uses EXPECT because ASSERT cannot return from a function with a result. On failure the profile
// is still returned and the cases that use it go on.
zmod::Profile profileOf(const OdDbEntityPtr& entity) {
  zmod::Profile profile;
  EXPECT_EQ(zmod::profileOf(entity.get(), profile), eOk);
  return profile;
}

struct TaperCase {
  const char* name;
  zmod::Profile profile;
  // Gives the height as well as the heading: {0, 0, 4} extrudes by 4.
  gp_Vec direction;
  // Radians; positive narrows the profile along the direction, negative widens it.
  double draftAngle;
  double volume;  // 0 when refused
};

// Lets the test framework print a case by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TaperCase& c) {
  return out << c.name;
}

std::vector<TaperCase> taperCases() {
  // How far a wall moves inwards per unit of height: tan 10° is about 0.176, so a height of 4
  // moves it by 0.705.
  const double k = std::tan(kTen);
  const double ellipseArea = kPi * 15, ellipseLength = ellipsePerimeter(5, 3);
  double splineArea = 0.0, splineLength = 0.0;
  areaAndLength(*closedSpline(), splineArea, splineLength);
  // Makes (0, 4 * tilt, 4 * tilt) a vector of length 4 along the tilted ellipse's normal, so the
  // volume equals that of the upright one.
  const double tilt = 1 / std::sqrt(2.0);
  // The wall's shift over a height of 5 at 0.3 rad, about 1.55: the square's side grows to 13.09
  // and the hole's radius shrinks to 0.45, still open. At 0.5 rad the shift is 2.73, more than the
  // radius of 2, so that hole closes.
  const double widen = 5 * std::tan(0.3);
  // The folding ellipse is refused before its sides meet: over a height of 11 the walls move 1.94,
  // less than the half width of 3 but more than the tightest radius of curvature, 3 * 3 / 5 = 1.8,
  // at the ends of the long axis.
  return {
      {"ellipse", profileOf(ellipseOf(OdGePoint3d(), 5, 3)), {0, 0, 4}, kTen,
       steinerVolume(ellipseArea, ellipseLength, k, 4)},
      {"ellipse_widening", profileOf(ellipseOf(OdGePoint3d(), 5, 3)), {0, 0, 4}, -kTen,
       steinerVolume(ellipseArea, ellipseLength, -k, 4)},
      {"ellipse_downwards", profileOf(ellipseOf(OdGePoint3d(1, 2, 3), 5, 3)), {0, 0, -4}, kTen,
       steinerVolume(ellipseArea, ellipseLength, k, 4)},
      {"ellipse_in_a_tilted_plane", profileOf(ellipseOf(OdGePoint3d(), 5, 3, OdGeVector3d(0, 1, 1))),
       gp_Vec(0, 4 * tilt, 4 * tilt), kTen, steinerVolume(ellipseArea, ellipseLength, k, 4)},
      {"closed_spline", profileOf(closedSpline()), {0, 0, 2}, 5 * kPi / 180,
       steinerVolume(splineArea, splineLength, std::tan(5 * kPi / 180), 2)},
      {"half_ellipse", profileOf(regionOf({ellipseOf(OdGePoint3d(), 5, 3, OdGeVector3d::kZAxis, 0, kPi),
                                           lineOf({-5, 0, 0}, {5, 0, 0})})),
       {0, 0, 4}, kTen, halfEllipseTaperVolume(5, 3, k, 4)},
      {"circle_almost_to_a_point", profileOf(circleOf(OdGePoint3d(), 2)), {0, 0, 3.35}, kPi / 6,
       kPi * 3.35 / 3 * (4 + 2 * (2 - 3.35 * std::tan(kPi / 6)) + std::pow(2 - 3.35 * std::tan(kPi / 6), 2))},
      // The square widens while the hole narrows.
      {"round_hole_narrowing", squareWithHole(), {0, 0, 5}, -0.3,
       frustumVolume(100, std::pow(10 + 2 * widen, 2), 5) -
           frustumVolume(4 * kPi, kPi * std::pow(2 - widen, 2), 5)},
      // Refused: the taper closes the profile first.
      {"hole_closing", squareWithHole(), {0, 0, 5}, -0.5, 0},
      {"ellipse_folding", profileOf(ellipseOf(OdGePoint3d(), 5, 3)), {0, 0, 11}, kTen, 0},
      {"spline_closing", profileOf(closedSpline()), {0, 0, 40}, kPi / 4, 0},
  };
}

class TaperedExtrusion : public ::testing::TestWithParam<TaperCase> {};

TEST_P(TaperedExtrusion, IsAValidSolidOfTheVolumeOrRefused) {
  const TaperCase& c = GetParam();
  TopoDS_Shape shape;
  const OdResult status = zmod::extrudeToSolid(c.profile, c.direction, c.draftAngle, shape);
  // Zero is a marker written literally in the table, so the exact comparison holds.
  if (c.volume == 0) {
    EXPECT_EQ(status, eGeneralModelingFailure);
    return;
  }
  ASSERT_EQ(status, eOk);
  zmod::Body body;
  ASSERT_EQ(zmod::Body::fromShape(shape, body), eOk);
  EXPECT_TRUE(BRepCheck_Analyzer(body.shape()).IsValid());
  // The sign is kept, so an inside-out solid fails here even when its size is right.
  EXPECT_NEAR(accurateVolume(body.shape()), c.volume, 1e-8 * c.volume);
}

// The last argument turns case names into test names, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(CurvedProfiles, TaperedExtrusion, ::testing::ValuesIn(taperCases()),
                         [](const ::testing::TestParamInfo<TaperCase>& info) { return info.param.name; });

// Flat walls lean alike whether the kernel drafts them or they are ruled,
// also when the extrusion runs slanted to the profile.
TEST(TaperedExtrusion, RuledWallsLeanAsTheKernelsDraftDoes) {
  // No volumes are listed, since the two constructions are measured against each other. The
  // slanted direction still rises 5 above the profile, and the L brings in a reentrant corner at
  // (4, 4).
  const struct {
    const char* name;
    std::vector<gp_Pnt> corners;
    gp_Vec direction;
    double draftAngle;
  } cases[] = {
      {"square", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {0, 0, 5}, 0.1},
      {"slanted square", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {3, 4, 5}, 0.1},
      {"L widening", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}, {0, 0, 3}, -0.2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BRepBuilderAPI_MakePolygon outline;
    for (const gp_Pnt& corner : c.corners)
      outline.Add(corner);
    // Adds the edge from the last corner back to the first; the face needs a closed wire.
    outline.Close();
    const TopoDS_Face face = BRepBuilderAPI_MakeFace(outline.Wire()).Face();
    zmod::Profile profile;
    profile.shape = profile.faces = face;
    profile.closed = true;
    profile.planarity = OdDb::kPlanar;
    profile.normal = gp::DZ();
    TopoDS_Shape drafted, ruled;
    ASSERT_EQ(zmod::extrudeToSolid(profile, c.direction, c.draftAngle, drafted), eOk);
    zmod::TaperedLoops loops;
    // The loops must be built first, from the same face, direction and angle as the drafted solid,
    // because the ruled solid is made from them.
    ASSERT_EQ(loops.build(face, c.direction, c.draftAngle), eOk);
    ASSERT_EQ(zmod::ruledTaperedSolid(face, loops, ruled), eOk);
    EXPECT_TRUE(BRepCheck_Analyzer(ruled).IsValid());
    // Only the ruled solid's sign is dropped, so it may come out facing either way; the drafted
    // one must measure positive.
    EXPECT_NEAR(std::fabs(accurateVolume(ruled)), accurateVolume(drafted), 1e-9 * accurateVolume(drafted));
  }
}

}  // namespace
