// UNION typed at the command line: solids into the first, surfaces into a
// new one, coplanar regions by groups, and the shared rules of the three
// boolean commands (kinds never mixed, meshes, nothing to unite).
#include "BooleanTestSupport.h"

#include <host/CommandProcessor.h>

#include <chrono>

using namespace booleantest;

namespace {

using Union = BooleanCommand;

TEST_F(Union, OverlappingSolidsBecomeTheFirstOfThem) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {20, 10, 10});
  makePrevious({a, b});
  run(L"UNION P\n\n");
  EXPECT_FALSE(isErased(a));
  EXPECT_TRUE(isErased(b));
  EXPECT_NEAR(volumeOf(a), 2000, 1e-9);
  OdDb3dSolidPtr united = a.safeOpenObject();
  EXPECT_EQ(united->numFaces(), 6) << "one box of six faces";
  EXPECT_FALSE(printed(L"至少必须选择")) << transcript();
}

TEST_F(Union, ASolidThatCannotBeUnitedStaysAndTheNextIsStillUnited) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId empty = post(OdDb3dSolid::createObject());
  const OdDbObjectId c = addBox({5, 5, 5}, {15, 15, 15});
  makePrevious({a, empty, c});
  run(L"UNION P\n\n");
  EXPECT_FALSE(isErased(empty));
  EXPECT_TRUE(isErased(c));
  EXPECT_NEAR(volumeOf(a), 2000 - 125, 1e-9);
}

TEST_F(Union, ASolidOnALockedLayerIsLeftOut) {
  const OdDbObjectId locked = addLockedLayer(L"Kept");
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {20, 10, 10});
  const OdDbObjectId c = addBox({0, 5, 0}, {10, 20, 10});
  putOnLayer(b, locked);
  makePrevious({a, b, c});
  run(L"UNION P\n\n");
  EXPECT_FALSE(isErased(b));
  EXPECT_NEAR(volumeOf(b), 1500, 1e-9);
  EXPECT_TRUE(isErased(c));
  EXPECT_NEAR(volumeOf(a), 2000, 1e-9);
}

TEST_F(Union, SurfacesBecomeOneNewSurface) {
  const OdDbObjectId a = addPlaneSurface(0, 0, 10, 10);
  const OdDbObjectId b = addPlaneSurface(5, 0, 20, 10);
  const OdDbObjectId c = addPlaneSurface(20, 0, 30, 10);
  makePrevious({a, b, c});
  run(L"UNION P\n\n");
  EXPECT_TRUE(isErased(a));
  EXPECT_TRUE(isErased(b));
  EXPECT_TRUE(isErased(c));
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbSurface>();
  ASSERT_EQ(surfaces.size(), 1u) << transcript();
  EXPECT_NEAR(areaOf(surfaces[0]), 300, 1e-9);
}

// The shared rules: what is selected decides whether anything is united.
struct SharedRuleCase {
  std::string name;
  std::function<std::vector<OdDbObjectId>()> make;
  bool tooFew;  // 2301 printed
};

std::ostream& operator<<(std::ostream& out, const SharedRuleCase& test) { return out << test.name; }

class UnionSharedRules : public BooleanCommand, public ::testing::WithParamInterface<SharedRuleCase> {};

TEST_P(UnionSharedRules, KindsAreNeverMixed) {
  const std::vector<OdDbObjectId> made = GetParam().make();
  makePrevious(made);
  run(L"UNION P\n\n");
  EXPECT_EQ(timesPrinted(L"\n至少必须选择 2 个实体、曲面或共面的面域。"), GetParam().tooFew ? 1u : 0u) << transcript();
}

std::string caseName(const ::testing::TestParamInfo<SharedRuleCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Selections, UnionSharedRules,
    ::testing::Values(
        SharedRuleCase{"OneSolidAndOneSurface",
                       [] {
                         return std::vector<OdDbObjectId>{addBox({0, 0, 0}, {10, 10, 10}),
                                                          addPlaneSurface(0, 0, 10, 10)};
                       },
                       true},
        SharedRuleCase{"OneSolidAndOneRegion",
                       [] {
                         return std::vector<OdDbObjectId>{addBox({0, 0, 0}, {10, 10, 10}), addRectangle(0, 0, 5, 5)};
                       },
                       true},
        SharedRuleCase{"LinesOnly",
                       [] {
                         return std::vector<OdDbObjectId>{addLine({0, 0, 0}, {1, 0, 0}), addLine({0, 1, 0}, {1, 1, 0})};
                       },
                       true},
        SharedRuleCase{"RegionsInParallelPlanes",
                       [] {
                         return std::vector<OdDbObjectId>{
                             addRectangle(0, 0, 10, 10),
                             addRectangle(0, 0, 10, 10, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)))};
                       },
                       true},
        SharedRuleCase{"TwoSolids",
                       [] {
                         return std::vector<OdDbObjectId>{addBox({0, 0, 0}, {1, 1, 1}), addBox({5, 0, 0}, {6, 1, 1})};
                       },
                       false}),
    caseName);

// Regions grouped by the plane of each group's first region.
TEST_F(Union, OnlyTheRegionsCoplanarWithAGroupsFirstJoinIt) {
  const OdGeMatrix3d raised = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 3));
  // Case C: B and C are coplanar with each other, not with A.
  const OdDbObjectId a = addRectangle(0, 0, 10, 10);
  const OdDbObjectId b = addRectangle(0, 0, 10, 10, raised);
  const OdDbObjectId c = addRectangle(20, 0, 30, 10, raised);
  makePrevious({a, b, c});
  run(L"UNION P\n\n");
  EXPECT_FALSE(isErased(a));
  EXPECT_NEAR(areaOf(a), 100, 1e-9) << "A seeds a group of its own";
  EXPECT_TRUE(isErased(c));
  EXPECT_NEAR(areaOf(b), 200, 1e-9) << "B and C unite: one region of two faces";
  EXPECT_FALSE(printed(L"至少必须选择")) << transcript();
}

TEST_F(Union, MembershipIsTestedAgainstTheSeedOnly) {
  // Planes count as one within the general tolerance (1e-10): B lies within
  // it of A, C within it of B but not of A. The group is A and B; C seeds
  // no group of its own.
  const OdDbObjectId a = addRectangle(0, 0, 10, 10);
  const OdDbObjectId b = addRectangle(5, 0, 15, 10, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 0.6e-10)));
  const OdDbObjectId c = addRectangle(0, 5, 10, 15, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1.2e-10)));
  makePrevious({a, b, c});
  run(L"UNION P\n\n");
  EXPECT_TRUE(isErased(b));
  EXPECT_NEAR(areaOf(a), 150, 1e-6);
  EXPECT_FALSE(isErased(c));
  EXPECT_NEAR(areaOf(c), 100, 1e-9);
  EXPECT_FALSE(printed(L"至少必须选择")) << transcript();
}

TEST_F(Union, EscapeAtTheSelectionEndsQuietly) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  zarnEditorInput().queue(L"UNION\n");
  zarnRunScript();
  EXPECT_FALSE(printed(L"至少必须选择")) << transcript();
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
}

// Meshes.
TEST_F(Union, MeshesInAScriptEndTheCommandWithoutAQuestion) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId mesh = addMeshBox({5, 5, 5}, 10);
  makePrevious({a, mesh});
  zarnClearModalRecords();
  zarnRunScriptFile({L"UNION P", L""});
  EXPECT_TRUE(zarnModalRecords().empty()) << "no question";
  EXPECT_FALSE(isErased(mesh));
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
  EXPECT_FALSE(printed(L"至少必须选择")) << transcript();
}

TEST_F(Union, AFacetedClosedMeshBecomesASolidThatIsUnited) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId mesh = addMeshBox({10, 5, 5}, 10);
  makePrevious({a, mesh});
  run(L"UNION P\n\nkey Down\nkey Down\nkey Space\n");
  EXPECT_TRUE(isErased(mesh));
  EXPECT_NEAR(volumeOf(a), 1500, 1e-9);
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty());
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u);
}

TEST_F(Union, MeshesOnlyFilteredOutAskForObjectsAgain) {
  const OdDbObjectId mesh = addMeshBox({5, 5, 5}, 10);
  makePrevious({mesh});
  run(L"UNION P\n\nkey Space\n");
  // Two prompts of the first selection (P, then Enter), one of the next.
  EXPECT_EQ(timesPrinted(L"选择对象: "), 3u) << transcript();
  EXPECT_FALSE(isErased(mesh));
}

TEST_F(Union, ACancelledMeshQuestionChangesNothing) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {20, 10, 10});
  const OdDbObjectId mesh = addMeshBox({10, 5, 5}, 10);
  makePrevious({a, b, mesh});
  run(L"UNION P\n\ncancel\n");
  EXPECT_FALSE(isErased(b));
  EXPECT_FALSE(isErased(mesh));
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
}

// Many regions, each in a plane of its own, and a square that shares the
// first one's plane: that pair is united, the rest stay, within a user's
// patience (each region's plane was read again for every region before it:
// ten seconds here, growing with the square of the count).
TEST_F(Union, ManyRegionsInPlanesOfTheirOwnAreGroupedWithoutDelay) {
  std::vector<OdDbObjectId> regions;
  for (int i = 0; i < 1200; ++i)
    regions.push_back(addRectangle(0, 0, 10, 10, OdGeMatrix3d::translation(OdGeVector3d(0, 0, i))));
  regions.push_back(addRectangle(5, 0, 15, 10));
  makePrevious(regions);
  const auto started = std::chrono::steady_clock::now();
  run(L"UNION P\n\n");
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_NEAR(areaOf(regions.front()), 150, 1e-9) << transcript();
  EXPECT_TRUE(isErased(regions.back()));
  EXPECT_NEAR(areaOf(regions[1]), 100, 1e-9);
  EXPECT_LT(seconds, 6.0);
}

}  // namespace
