// The primitives typed in a UCS that is turned and moved away from the
// world: the answers are UCS points and sizes, so every solid stands on
// the UCS's XY plane and rises along its Z axis, wherever that lies in
// the world.
#include "PrimitiveTestSupport.h"

#include <host/Coordinates.h>

#include <ostream>

using namespace primitivetest;

namespace {

// UCS (a, b, c) is world (10 + c, 20 + a, 5 + b).
OdGeMatrix3d turnedUcs() {
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(10, 20, 5), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  return ucs;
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
    // The height as a point: outside plan view the height is picked.
    {"Pyramid", L"PYRAMID 0,0,0\n5\n0,0,12\n", 400, {10, 15, 0}, {22, 25, 10}},
};

class PrimitivesInUcs : public PrimitiveCommand, public ::testing::WithParamInterface<UcsCase> {
 protected:
  void SetUp() override {
    PrimitiveCommand::SetUp();
    kvedGetCurrentUCS(world);
    worldView = zarnCurrentView();
    ASSERT_EQ(kvedSetCurrentUCS(turnedUcs()), eOk);
  }
  void TearDown() override {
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
};

TEST_P(PrimitivesInUcs, StandOnTheUcsPlane) {
  const UcsCase& c = GetParam();
  for (const OdGeVector3d& direction : {OdGeVector3d(1, 0, 0), OdGeVector3d(1, -1, 2)}) {
    SCOPED_TRACE(direction.x == 1 && direction.y == 0 ? "plan view of the UCS" : "view from an angle");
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
