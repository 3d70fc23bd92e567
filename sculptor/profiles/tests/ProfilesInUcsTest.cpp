// Solids and surfaces from profiles drawn in a UCS that is turned and
// moved away from the world: the profiles lie on the UCS's XY plane, the
// heights, axes and corners are answered in the UCS, so what is made
// stands where the UCS puts it in the world.
#include "ExtrudeTestSupport.h"

#include <host/Coordinates.h>
#include <host/Views.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbHelix.h>
#include <drawing/DbPlaneSurface.h>

#include <ostream>
#include <string>

using namespace extrudetest;

namespace {

// UCS (a, b, c) is world (10 + c, 20 + a, 5 + b).
OdGeMatrix3d turnedUcs() {
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(10, 20, 5), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  return ucs;
}

struct ProfileUcsCase {
  const char* name;
  const wchar_t* script;
  double volume;         // of the one solid; 0 when the result is no solid
  OdGePoint3d min, max;  // world extents of what was made
};

std::ostream& operator<<(std::ostream& out, const ProfileUcsCase& c) { return out << c.name; }

const ProfileUcsCase kProfilesInUcs[] = {
    {"ExtrudedCircle", L"CIRCLE 0,0 3\nEXTRUDE 3,0\n\n10\n", 90 * kPi, {10, 17, 2}, {20, 23, 8}},
    {"ExtrudedBelow", L"CIRCLE 0,0 3\nEXTRUDE 3,0\n\n-10\n", 90 * kPi, {0, 17, 2}, {10, 23, 8}},
    {"RevolvedAboutTheUcsY", L"PLINE 2,0 4,0 4,6 2,6 C\nREVOLVE 3,0\n\nY\n\n", 72 * kPi, {6, 16, 5}, {14, 24, 11}},
    {"SweptAlongTheUcsX", L"CIRCLE 0,0 1\nLINE 20,0 30,0\n\nSWEEP 1,0\n\n25,0\n", 10 * kPi, {9, 40, 4}, {11, 50, 6}},
    {"Helix", L"HELIX 0,0,0 5\n\n10\n", 0, {10, 15, 0}, {20, 25, 10}},
    {"PlaneSurface", L"PLANESURF 0,0\n10,5\n", 0, {10, 20, 5}, {10, 30, 10}},
    {"ExtrudeTapered", L"CIRCLE 0,0 5\nEXTRUDE 5,0\n\nT 20\n10\n", 352.40188, {10, 15, 0}, {20, 25, 10}},
    {"ExtrudeDirection", L"PLINE 0,0 10,0 10,10 0,10 C\nEXTRUDE 5,0\n\nD 0,0,0 0,3,7\n", 700, {10, 20, 5}, {17, 30, 18}},
    {"ExtrudePath", L"CIRCLE 50,0 5\nLINE 50,0,0 50,10,20\n\nEXTRUDE 55,0\n\nP 50,5,10\n", 500 * kPi, {10, 65, 0}, {30, 75, 20}},
    {"SweepTwistScale", L"PLINE -1,-1 1,-1 1,1 -1,1 C\nLINE 20,0 30,0\n\nSWEEP 1,0\n\nT 90\nS 2\n25,0\n", 280.0 / 3, {7.7113, 40, 2.7113}, {12.2887, 50, 7.2887}},
    {"Thicken", L"PLANESURF 0,0\n10,5\nTHICKEN L\n\n3\n", 150, {10, 20, 5}, {13, 30, 10}},
    {"LoftTwoCircles", L"CIRCLE 0,0,0 2\nCIRCLE 0,0,10 4\nLOFT 2,0,0 4,0,10\n\n\n", 280 * kPi / 3, {10, 16, 1}, {20, 24, 9}},
    {"Polysolid", L"POLYSOLID H 4 W 2 J C 0,0 10,0\n\n", 80, {10, 20, 4}, {14, 30, 6}},
    {"PolysolidLeft", L"POLYSOLID H 4 W 2 J L 0,0 10,0\n\n", 80, {10, 20, 3}, {14, 30, 5}},
    {"PolysolidArc", L"POLYSOLID H 4 W 2 J C 0,0 10,0 A 10,10\n\n", 80 + 40 * kPi, {10, 20, 4}, {14, 36, 16}},
    {"HelixAlongTheUcsX", L"HELIX 0,0,0 5\n\nA 10,0,0\n", 0, {5, 20, 0}, {15, 30, 10}},
    {"HelixByTurnHeight", L"HELIX 0,0,0 5\n\nH 2\n10\n", 0, {10, 15, 0}, {20, 25, 10}},
    {"RevolvedQuarterFromStartAngle", L"PLINE 2,0 4,0 4,6 2,6 C\nREVOLVE 3,0\n\nY\nST 90\n90\n", 18 * kPi, {6, 16, 5}, {10, 20, 11}},
    {"ThickenBelow", L"PLANESURF 0,0\n10,5\nTHICKEN L\n\n-3\n", 150, {7, 20, 5}, {10, 30, 10}},
};

class ProfilesInUcs : public ExtrudeCommand, public ::testing::WithParamInterface<ProfileUcsCase> {
 protected:
  void SetUp() override {
    ExtrudeCommand::SetUp();
    ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
    kvedGetCurrentUCS(world);
    worldView = zarnCurrentView();
    ASSERT_EQ(kvedSetCurrentUCS(turnedUcs()), eOk);
  }
  void TearDown() override {
    kvedSetCurrentUCS(world);
    zarnSetCurrentView(worldView);
    ExtrudeCommand::TearDown();
  }
  OdGeMatrix3d world;
  KvViewState worldView;
};

// What the command made: the last entity that is a solid, a helix or a
// plane surface.
OdDbObjectId madeOne() {
  OdDbObjectId made;
  for (const OdDbObjectId& id : entitiesOf<OdDbEntity>()) {
    OdRxClass* kind = id.objectClass();
    if (kind->isDerivedFrom(OdDb3dSolid::desc()) || kind->isDerivedFrom(OdDbHelix::desc()) ||
        kind->isDerivedFrom(OdDbPlaneSurface::desc()))
      made = id;
  }
  return made;
}

TEST_P(ProfilesInUcs, StandWhereTheUcsPutsThem) {
  const ProfileUcsCase& c = GetParam();
  // The plan view of the UCS, then a view from an angle.
  for (const OdGeVector3d& direction : {OdGeVector3d(1, 0, 0), OdGeVector3d(1, -1, 2)}) {
    SCOPED_TRACE(direction.y == 0 ? "plan view of the UCS" : "view from an angle");
    KvViewState view = worldView;
    view.direction = direction;
    ASSERT_TRUE(zarnSetCurrentView(view));
    run(c.script);
    const OdDbObjectId made = madeOne();
    ASSERT_FALSE(made.isNull()) << transcript();
    if (c.volume > 0) { EXPECT_NEAR(volumeOf(made), c.volume, 1e-6 * c.volume) << transcript(); }
    const OdGeExtents3d extents = extentsOf(made);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.min, OdGeTol(1e-3)))
        << extents.minPoint().x << ", " << extents.minPoint().y << ", " << extents.minPoint().z << "\n"
        << transcript();
    EXPECT_TRUE(extents.maxPoint().isEqualTo(c.max, OdGeTol(1e-3)))
        << extents.maxPoint().x << ", " << extents.maxPoint().y << ", " << extents.maxPoint().z;
    run(L"ERASE ALL\n\n");
  }
}

// Seen along the UCS's X or Y axis, the other corner picked off the UCS
// plane is brought onto it keeping its UCS X and Y.
TEST_F(ProfilesInUcs, PlaneSurfaceCornersInSideViews) {
  for (const OdGeVector3d& direction : {OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1)}) {
    SCOPED_TRACE(direction.y == 0 ? "view along the UCS Y axis" : "view along the UCS X axis");
    KvViewState view = worldView;
    view.direction = direction;
    ASSERT_TRUE(zarnSetCurrentView(view));
    run(L"PLANESURF 0,0\n10,5,7\n");
    const OdDbObjectId made = madeOne();
    ASSERT_FALSE(made.isNull()) << transcript();
    const OdGeExtents3d extents = extentsOf(made);
    EXPECT_TRUE(extents.minPoint().isEqualTo({10, 20, 5}, OdGeTol(1e-9)))
        << extents.minPoint().x << ", " << extents.minPoint().y << ", " << extents.minPoint().z << "\n"
        << transcript();
    EXPECT_TRUE(extents.maxPoint().isEqualTo({10, 30, 10}, OdGeTol(1e-9)))
        << extents.maxPoint().x << ", " << extents.maxPoint().y << ", " << extents.maxPoint().z;
    run(L"ERASE ALL\n\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfilesInUcs, ::testing::ValuesIn(kProfilesInUcs),
                         [](const ::testing::TestParamInfo<ProfileUcsCase>& info) { return std::string(info.param.name); });

}  // namespace
