// HELIX, PLANESURF, REVOLVE and SWEEP under a UCS far out: a point typed
// there whose world coordinates lie past the range of a drawing's numbers
// makes nothing with infinite points.
#include "ExtrudeTestSupport.h"

#include <drawing/DbHelix.h>

#include <cmath>
#include <ostream>

using namespace extrudetest;

namespace {

// An x past the range of a double becomes infinity, and infinity less infinity NaN; isfinite is
// false for both.
bool finiteWorldPoint(const OdGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

struct FarProfileCase {
  const char* name;
  const wchar_t* script;
};
std::ostream& operator<<(std::ostream& out, const FarProfileCase& c) { return out << c.name; }

// With the UCS origin at x = 1.5e308, a typed x of 1e308 is 2.5e308 in the world, past a double's
// limit of about 1.8e308. A typed 0 stays at 1.5e308, still finite, so only the 1e308 answers
// overflow.
const FarProfileCase kFarProfileCases[] = {
    {"HelixCentre", L"HELIX 1e308,0,0 5\n\n10\n"},
    {"HelixAxisEnd", L"HELIX 0,0,0 5\n\nA 1e308,0,0\n"},
    {"PlaneSurfaceCorner", L"PLANESURF 1e308,0\n10,5\n"},
    {"PlaneSurfaceOtherCorner", L"PLANESURF 0,0\n1e308,5\n"},
    {"RevolveAxis", L"PLINE 2,0 4,0 4,6 2,6 C\nREVOLVE 3,0\n\n1e308,0\n1e308,5\n\n"},
    {"ExtrudeDirection", L"PLINE 2,0 4,0 4,6 2,6 C\nEXTRUDE 3,0\n\nD 1e308,0,0 1e308,0,5\n"},
};

class FarUcsProfiles : public ExtrudeCommand, public ::testing::WithParamInterface<FarProfileCase> {
 protected:
  void SetUp() override {
    ExtrudeCommand::SetUp();
    // Saved before the UCS is moved, since TearDown puts this one back.
    kvedGetCurrentUCS(world);
    OdGeMatrix3d far;
    far.setCoordSystem(OdGePoint3d(1.5e308, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    ASSERT_EQ(kvedSetCurrentUCS(far), eOk);
  }
  void TearDown() override {
    // Needed even though the test resets the UCS itself: a fatal failure before that would leave
    // the far one set.
    kvedSetCurrentUCS(world);
    ExtrudeCommand::TearDown();
  }
  OdGeMatrix3d world;
};

TEST_P(FarUcsProfiles, MakeNothingPastTheRange) {
  run(GetParam().script);
  ASSERT_EQ(kvedSetCurrentUCS(world), eOk);
  // No entities at all also passes. The loop takes in profiles the script drew as well as what the
  // command made.
  for (const OdDbObjectId& id : entitiesOf<OdDbEntity>()) {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
    ASSERT_FALSE(entity.isNull());
    OdGeExtents3d extents;
    // An entity that gives no extents is not a failure by itself.
    if (entity->getGeomExtents(extents) == eOk) {
      EXPECT_TRUE(finiteWorldPoint(extents.minPoint())) << entity->isA()->name().c_str() << transcript();
      EXPECT_TRUE(finiteWorldPoint(extents.maxPoint())) << transcript();
    }
    // Read from the helix directly, so a bad centre or start shows even when the extents could not
    // be had.
    if (OdDbHelixPtr helix = OdDbHelix::cast(entity)) {
      EXPECT_TRUE(finiteWorldPoint(helix->axisPoint())) << transcript();
      EXPECT_TRUE(finiteWorldPoint(helix->startPoint())) << transcript();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, FarUcsProfiles, ::testing::ValuesIn(kFarProfileCases),
                         [](const ::testing::TestParamInfo<FarProfileCase>& info) { return std::string(info.param.name); });

}  // namespace
