// The primitives typed in a UCS that is turned and moved away from the
// world: the answers are UCS points and sizes, so every solid stands on
// the UCS's XY plane and rises along its Z axis, wherever that lies in
// the world.
#include "PrimitiveTestSupport.h"

#include <host/Coordinates.h>

#include <cmath>
#include <cwchar>
#include <ostream>

using namespace primitivetest;

namespace {

// UCS (a, b, c) is world (10 + c, 20 + a, 5 + b).
OdGeMatrix3d turnedUcs() {
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(10, 20, 5), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  return ucs;
}

// The integral of sqrt(r² - y²) from 0 to a.
double circleStrip(double r, double a) { return (a * std::sqrt(r * r - a * a) + r * r * std::asin(a / r)) / 2; }

// A torus whose tube r is wider than its radius R turned about the axis:
// the spindle (R > 0) holds what the tube sweeps on both sides of the axis
// (solid out to R + s within |y| < h, a ring between R - s and R + s
// beyond), the lemon (R < 0) only what lies past the axis; s is the tube's
// half width at height y and h = sqrt(r² - R²).
double spindleTorusVolume(double R, double r) {
  const double h = std::sqrt(r * r - R * R);
  return 2 * kPi *
         (R * R * h + 2 * R * circleStrip(r, h) + r * r * h - h * h * h / 3 +
          4 * R * (circleStrip(r, r) - circleStrip(r, h)));
}
double lemonTorusVolume(double R, double r) {
  const double h = std::sqrt(r * r - R * R);
  return 2 * kPi * (r * r * h - h * h * h / 3 - 2 * std::fabs(R) * circleStrip(r, h) + R * R * h);
}

struct UcsCase {
  const char* name;
  const wchar_t* script;
  double volume;
  OdGePoint3d min, max;  // world extents
};

std::ostream& operator<<(std::ostream& out, const UcsCase& c) { return out << c.name; }

const UcsCase kInUcs[] = {
    {"BoxByCorners", L"BOX 0,0,0\n10,20,30\n", 6000, {10, 20, 5}, {40, 30, 25}},
    {"BoxWithHeight", L"BOX 0,0,0\n10,20\n30\n", 6000, {10, 20, 5}, {40, 30, 25}},
    {"BoxFromCentre", L"BOX C 0,0,0\n5,10,15\n", 6000, {-5, 15, -5}, {25, 25, 15}},
    {"Wedge", L"WEDGE 0,0,0\n10,20,30\n", 3000, {10, 20, 5}, {40, 30, 25}},
    {"Cylinder", L"CYLINDER 0,0,0\n2\n10\n", 40 * kPi, {10, 18, 3}, {20, 22, 7}},
    {"CylinderBelow", L"CYLINDER 0,0,0\n2\n-10\n", 40 * kPi, {0, 18, 3}, {10, 22, 7}},
    {"Cone", L"CONE 0,0,0\n3\n12\n", 36 * kPi, {10, 17, 2}, {22, 23, 8}},
    // The third point typed without z lies at the first point's UCS elevation.
    {"ConeByThreePointsTypedFlat", L"CONE 3P 0,0,0\n6,0\n3,3\n12\n", 36 * kPi, {10, 20, 2}, {22, 26, 8}},
    {"Sphere", L"SPHERE 1,2,3\n5\n", 500 * kPi / 3, {8, 16, 2}, {18, 26, 12}},
    {"Dish", L"DISH 0,0,0\n5\n", 250 * kPi / 3, {5, 15, 0}, {10, 25, 10}},
    {"Dome", L"DOME 0,0,0\n5\n", 250 * kPi / 3, {10, 15, 0}, {15, 25, 10}},
    {"Torus", L"TORUS 0,0,0\n10\n2\n", 2 * kPi * kPi * 10 * 4, {8, 8, -7}, {12, 32, 17}},
    {"TorusTubeWiderThanItsRadius", L"TORUS 0,0,0\n5\n8\n", spindleTorusVolume(5, 8), {2, 7, -8}, {18, 33, 18}},
    {"TorusOfNegativeRadius", L"TORUS 0,0,0\n-5\n8\n", lemonTorusVolume(-5, 8), {10 - std::sqrt(39.0), 17, 2},
     {10 + std::sqrt(39.0), 23, 8}},
    // The height as a point: outside plan view the height is picked.
    {"Pyramid", L"PYRAMID 0,0,0\n5\n0,0,12\n", 400, {10, 15, 0}, {22, 25, 10}},
    {"PyramidTopAndAxis", L"PYRAMID 0,0,0\n5\nT 2\nA 0,0,12\n", 624, {10, 15, 0}, {22, 25, 10}},
    {"PyramidOnAnEdge", L"PYRAMID E 0,0,0\n10,0,0\nA 5,5,5\n", 500.0 / 3, {10, 20, 5}, {15, 30, 15}},
};

class TurnedUcs : public PrimitiveCommand {
 protected:
  void SetUp() override {
    PrimitiveCommand::SetUp();
    // Typed heights as typed, whatever side of the base the last point lies.
    dynmodeBefore = readShort(L"DYNMODE");
    ASSERT_EQ(setShort(L"DYNMODE", 0), RTNORM);
    kvedGetCurrentUCS(world);
    worldView = zarnCurrentView();
    ASSERT_EQ(kvedSetCurrentUCS(turnedUcs()), eOk);
  }
  void TearDown() override {
    setShort(L"DYNMODE", dynmodeBefore);
    kvedSetCurrentUCS(world);
    zarnSetCurrentView(worldView);
    PrimitiveCommand::TearDown();
  }
  // Looking at the UCS from above (its plan view) or from an angle.
  void lookAlong(const OdGeVector3d& direction) {
    KvViewState view = worldView;
    view.direction = direction;
    ASSERT_TRUE(zarnSetCurrentView(view));
  }
  OdGeMatrix3d world;
  KvViewState worldView;
  short dynmodeBefore = 0;
};

// Looking along the UCS's X or Y axis, points picked off the base plane
// are brought onto it keeping their UCS X and Y, as in the world's front
// and side views: the turned UCS gives the world's solid turned.
TEST_F(TurnedUcs, SideViewsGiveTheWorldsSolidTurned) {
  const wchar_t* const scripts[] = {
      L"BOX 1,2,3\nC\n7,10,9\n",
      L"BOX 1,2,3\nL\n7,2,9\n4,6,1\n2\n",
      L"TORUS 2P\n1,2,3\n11,2,8\n1\n",
      L"CONE 2P\n1,2,3\n7,2,8\n5\n",
  };
  for (const wchar_t* script : scripts) {
    SCOPED_TRACE(std::string(script, script + wcslen(script)));
    for (const OdGeVector3d& direction : {OdGeVector3d(0, -1, 0), OdGeVector3d(1, 0, 0)}) {
      SCOPED_TRACE(direction.x == 0 ? "view along Y" : "view along X");
      kvedSetCurrentUCS(world);
      lookAlong(direction);
      zarnCommandLine().clear();
      run(script);
      Measured inWorld;
      ASSERT_TRUE(theSolid(inWorld)) << transcript();
      for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) id.openObject(OdDb::kForWrite)->erase();
      ASSERT_EQ(kvedSetCurrentUCS(turnedUcs()), eOk);
      lookAlong(turnedUcs() * direction);
      zarnCommandLine().clear();
      run(script);
      Measured inUcs;
      ASSERT_TRUE(theSolid(inUcs)) << transcript();
      for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) id.openObject(OdDb::kForWrite)->erase();
      EXPECT_NEAR(inUcs.volume, inWorld.volume, 1e-6 * inWorld.volume) << transcript();
      OdGeExtents3d turned = inWorld.extents;
      turned.transformBy(turnedUcs());
      EXPECT_POINT_WITHIN(turned.minPoint(), inUcs.extents.minPoint(), 1e-6);
      EXPECT_POINT_WITHIN(turned.maxPoint(), inUcs.extents.maxPoint(), 1e-6);
    }
  }
}

// With dynamic input, seen from aside, a height typed with the pointer on
// the base goes as typed along the UCS Z axis (world X here): the host lays
// the typed distance along the UCS X axis, which this view sees going down.
TEST_F(TurnedUcs, AHeightTypedWithThePointerOnTheBaseGoesAsTyped) {
  ASSERT_EQ(setShort(L"DYNMODE", 3), RTNORM);
  lookAlong(turnedUcs() * OdGeVector3d(1, -2, 1));
  const struct {
    const wchar_t* script;
    double minX, maxX;
  } cases[] = {
      {L"CONE 0,0,0\n3\n12\n", 10, 22},
      {L"CYLINDER 0,0,0\n3\n~0,0,0 -12\n", -2, 10},
      {L"PYRAMID 0,0,0\n5\n~0,0,0 12\n", 10, 22},
      {L"BOX 0,0,0\n10,20\n12\n", 10, 22},
      {L"WEDGE 0,0,0\n10,20\n~10,20 -12\n", -2, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.script, c.script + wcslen(c.script)));
    zarnCommandLine().clear();
    run(c.script);
    Measured solid;
    ASSERT_TRUE(theSolid(solid)) << transcript();
    for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) id.openObject(OdDb::kForWrite)->erase();
    EXPECT_NEAR(solid.extents.minPoint().x, c.minX, 1e-6);
    EXPECT_NEAR(solid.extents.maxPoint().x, c.maxX, 1e-6);
  }
}

class PrimitivesInUcs : public TurnedUcs, public ::testing::WithParamInterface<UcsCase> {};

TEST_P(PrimitivesInUcs, StandOnTheUcsPlane) {
  const UcsCase& c = GetParam();
  // The plan view of the UCS, a view from an angle, and views along the
  // UCS's X and Y axes, where typed points are still UCS points.
  const struct {
    const char* name;
    OdGeVector3d direction;
  } views[] = {{"plan view of the UCS", {1, 0, 0}},
               {"view from an angle", {1, -1, 2}},
               {"view along the UCS X axis", {0, 1, 0}},
               {"view along the UCS Y axis", {0, 0, 1}}};
  for (const auto& [name, direction] : views) {
    SCOPED_TRACE(name);
    lookAlong(direction);
    run(c.script);
    Measured solid;
    ASSERT_TRUE(theSolid(solid));
    EXPECT_NEAR(solid.volume, c.volume, 1e-6 * c.volume) << transcript();
    EXPECT_POINT_WITHIN(c.min, solid.extents.minPoint(), 1e-6);
    EXPECT_POINT_WITHIN(c.max, solid.extents.maxPoint(), 1e-6);
    for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) id.openObject(OdDb::kForWrite)->erase();
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, PrimitivesInUcs, ::testing::ValuesIn(kInUcs),
                         [](const ::testing::TestParamInfo<UcsCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Every way of giving each primitive, typed alike in the world and in the
// turned UCS, gives the same solid, turned with the UCS. Points typed
// without z lie at their elevation in the UCS.
const wchar_t* const kEveryWay[] = {
    L"BOX 1,2,3\nC\n5\n",
    L"BOX 1,2,3\nL\n5\n3\n2\n",
    L"BOX C 1,2,3\nL\n5\n3\n2\n",
    L"BOX C 1,2,3\nC\n4\n",
    L"BOX 1,2,3\n4,5\n2P\n0,0,0\n0,0,3\n",
    L"WEDGE 1,2,3\nC\n5\n",
    L"WEDGE 1,2,3\nL\n5\n3\n2\n",
    L"WEDGE C 1,2,3\nL\n5\n3\n2\n",
    L"WEDGE C 1,2,3\n4,5,6\n",
    L"WEDGE 1,2,3\n4,5\n2P\n0,0,0\n0,0,3\n",
    L"CONE 2P\n1,2,3\n7,2\n5\n",
    L"CONE 2P\n1,2,3\n7,2,8\n5\n",
    L"CONE 3P\n1,2,3\n7,2\n4,5\n5\n",
    L"CONE E\n1,2,3\n7,2\n4,4\n5\n",
    L"CONE E\nC\n1,2,3\n3\n1,4\n5\n",
    L"CONE 1,2,3\n3\nA\n1,2,9\n",
    L"CONE 1,2,3\n3\nA\n1,9,3\n",
    L"CONE 1,2,3\n3\nT\n1\n5\n",
    L"CONE 1,2,3\n3\n2P\n0,0,0\n0,0,4\n",
    L"CYLINDER 1,2,3\nD\n4\n-5\n",
    L"CYLINDER E\n1,2,3\n7,2\n4,4\nA\n9,2,3\n",
    L"SPHERE 2P\n1,2,3\n7,2\n",
    L"SPHERE 3P\n1,2,3\n7,2,3\n4,5,3\n",
    L"SPHERE 1,2,3\nD\n4\n",
    L"TORUS 2P\n1,2,3\n11,2\n1\n",
    L"TORUS 3P\n1,2,3\n11,2,3\n6,7,3\n1\n",
    L"TORUS 1,2,3\nD\n10\nD\n2\n",
    L"TORUS 1,2,3\n5\n2P\n0,0,0\n0,0,1\n",
    L"PYRAMID E\n1,2,3\n5,2\n@0,0,5\n",
    L"PYRAMID 1,2,3\n3\nA\n1,2,9\n",
    L"PYRAMID 1,2,3\n3\nA\n1,9,3\n",
    L"PYRAMID 1,2,3\nI\n3\n2P\n0,0,0\n0,0,4\n",
    L"PYRAMID S\n6\n1,2,3\n3\nT\n1\n1,2,8\n",
    L"POLYSOLID 1,2,3\n11,2\n11,9\n\n",
    L"POLYSOLID J L 1,2,3\n11,2\nA\n11,12\n\n",
    L"DISH 1,2,3\n4\n",
    L"DOME 1,2,3\nD\n4\n",
};

class EveryWayInUcs : public TurnedUcs, public ::testing::WithParamInterface<const wchar_t*> {
 protected:
  // The one solid the script makes, erased again once measured.
  static Measured solidOf(const wchar_t* script) {
    zarnCommandLine().clear();
    zarnEditorInput().queue(script);
    zarnRunScript();
    Measured made;
    EXPECT_TRUE(theSolid(made));
    for (const OdDbObjectId& id : entitiesOf<OdDb3dSolid>()) id.openObject(OdDb::kForWrite)->erase();
    return made;
  }
};

TEST_P(EveryWayInUcs, GivesTheWorldsSolidTurned) {
  for (const OdGeVector3d& direction : {OdGeVector3d(0, 0, 1), OdGeVector3d(1, -2, 1)}) {
    SCOPED_TRACE(direction.x == 0 ? "plan view" : "view from an angle");
    kvedSetCurrentUCS(world);
    lookAlong(direction);
    const Measured inWorld = solidOf(GetParam());
    ASSERT_EQ(kvedSetCurrentUCS(turnedUcs()), eOk);
    lookAlong(turnedUcs() * direction);
    const Measured inUcs = solidOf(GetParam());
    EXPECT_NEAR(inUcs.volume, inWorld.volume, 1e-6 * inWorld.volume) << transcript();
    OdGeExtents3d turned = inWorld.extents;
    turned.transformBy(turnedUcs());
    EXPECT_POINT_WITHIN(turned.minPoint(), inUcs.extents.minPoint(), 1e-6);
    EXPECT_POINT_WITHIN(turned.maxPoint(), inUcs.extents.maxPoint(), 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Primitives, EveryWayInUcs, ::testing::ValuesIn(kEveryWay));

}  // namespace
