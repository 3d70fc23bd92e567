// A profile made without its loop's face (as lofts take it) and completed
// later must be the profile made whole, built on the wire already handed
// out; the cache completes such an entry for who asks for the whole.
#include "Profile.h"
#include "ProfileCache.h"
#include "ProfileTestSupport.h"

#include <drawing/DbArc.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>

#include <functional>
#include <ostream>

namespace {

// Where a face's outside looks.
gp_Dir outsideOf(const TopoDS_Shape& faceShape) {
  const TopoDS_Face& face = TopoDS::Face(faceShape);
  gp_Dir normal = BRepAdaptor_Surface(face).Plane().Axis().Direction();
  if (face.Orientation() == TopAbs_REVERSED)
    normal.Reverse();
  return normal;
}

double areaOf(const TopoDS_Shape& face) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(face, props);
  return props.Mass();
}

void expectSameFace(const zmod::Profile& made, const zmod::Profile& whole) {
  ASSERT_FALSE(made.faces.IsNull());
  ASSERT_FALSE(whole.faces.IsNull());
  EXPECT_NEAR(areaOf(made.faces), areaOf(whole.faces), 1e-9);
  EXPECT_TRUE(outsideOf(made.faces).IsEqual(outsideOf(whole.faces), 1e-12));
  EXPECT_LT(made.point.Distance(whole.point), 1e-9);
}

struct LoopCase {
  const char* name;
  std::function<OdDbEntityPtr()> make;
};

std::ostream& operator<<(std::ostream& out, const LoopCase& test) { return out << test.name; }

class LoopProfile : public ::testing::TestWithParam<LoopCase> {};

// Each case stands where no other test's profile lies, so the cache holds
// no entry of it before.
INSTANTIATE_TEST_SUITE_P(
    Loops, LoopProfile,
    ::testing::Values(LoopCase{"circle", [] { return OdDbEntityPtr(circleOf({101.5, 7, 0}, 3)); }},
                      LoopCase{"circle_facing_down",
                               [] { return OdDbEntityPtr(circleOf({102.5, 7, 1}, 2, -OdGeVector3d::kZAxis)); }},
                      LoopCase{"tilted_ellipse",
                               [] { return OdDbEntityPtr(ellipseOf({103.5, 7, 2}, 5, 3, OdGeVector3d(0, 1, 1))); }},
                      LoopCase{"l_shaped_polyline",
                               [] {
                                 return OdDbEntityPtr(
                                     polylineOf({{104, 0}, {108, 0}, {108, 1}, {105, 1}, {105, 5}, {104, 5}}, true, 3));
                               }}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return std::string(info.param.name); });

TEST_P(LoopProfile, MadeWithoutItsFaceThenCompletedIsTheWholeProfile) {
  const OdDbEntityPtr entity = GetParam().make();
  zmod::Profile whole;
  ASSERT_EQ(zmod::profileOf(entity.get(), whole), eOk);
  ASSERT_FALSE(whole.faces.IsNull());
  EXPECT_FALSE(whole.faceLeftOut);

  zmod::Profile wire;
  ASSERT_EQ(zmod::profileOf(entity.get(), wire, zmod::ProfileDetail::kWire), eOk);
  EXPECT_TRUE(wire.faceLeftOut);
  EXPECT_TRUE(wire.faces.IsNull());
  EXPECT_EQ(wire.closed, whole.closed);
  EXPECT_EQ(wire.planarity, whole.planarity);
  EXPECT_TRUE(wire.normal.IsEqual(whole.normal, 1e-12));
  EXPECT_DOUBLE_EQ(wire.length, whole.length);

  const TopoDS_Shape handedOut = wire.shape;
  ASSERT_EQ(zmod::completeProfile(entity.get(), wire), eOk);
  EXPECT_FALSE(wire.faceLeftOut);
  EXPECT_TRUE(wire.shape.IsSame(handedOut));
  expectSameFace(wire, whole);
}

TEST_P(LoopProfile, TheCacheCompletesAnEntryTakenWithoutItsFace) {
  const OdDbEntityPtr entity = GetParam().make();
  zmod::Profile whole;
  ASSERT_EQ(zmod::profileOf(entity.get(), whole), eOk);

  zmod::CachedProfile forLoft;
  ASSERT_EQ(forLoft.take(entity.get(), zmod::ProfileDetail::kWire), eOk);
  EXPECT_TRUE(forLoft.profile().faceLeftOut);

  zmod::CachedProfile forExtrusion;
  ASSERT_EQ(forExtrusion.take(entity.get()), eOk);
  EXPECT_FALSE(forExtrusion.profile().faceLeftOut);
  // The wire the loft took, not a second one.
  EXPECT_TRUE(forExtrusion.profile().shape.IsSame(forLoft.profile().shape));
  expectSameFace(forExtrusion.profile(), whole);
  EXPECT_FALSE(forExtrusion.crossesItself());
  // Who took the entry first keeps what it took.
  EXPECT_TRUE(forLoft.profile().faceLeftOut);
  EXPECT_TRUE(forLoft.profile().faces.IsNull());

  // Once complete, a loft gets the entry as it is.
  zmod::CachedProfile again;
  ASSERT_EQ(again.take(entity.get(), zmod::ProfileDetail::kWire), eOk);
  EXPECT_TRUE(again.profile().shape.IsSame(forLoft.profile().shape));
  EXPECT_FALSE(again.profile().faces.IsNull());
}

TEST(WireProfile, OpenAndStraightCurvesLeaveNothingOut) {
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(110, 7, 0));
  arc->setRadius(2);
  arc->setStartAngle(0);
  arc->setEndAngle(kHalfPi);
  const OdDbEntityPtr curves[] = {OdDbEntityPtr(arc), OdDbEntityPtr(polylineOf({{111, 0}, {115, 0}}, false))};
  for (const OdDbEntityPtr& curve : curves) {
    zmod::Profile wire;
    ASSERT_EQ(zmod::profileOf(curve.get(), wire, zmod::ProfileDetail::kWire), eOk);
    EXPECT_FALSE(wire.faceLeftOut);
    EXPECT_EQ(zmod::completeProfile(curve.get(), wire), eOk);
    EXPECT_TRUE(wire.faces.IsNull());
  }
}

}  // namespace
