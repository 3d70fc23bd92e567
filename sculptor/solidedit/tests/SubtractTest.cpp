// SUBTRACT typed at the command line: the second set taken from the first
// kind by kind after the first set is united, empty results deleted, and
// its messages; the tool taken from every first solid, and the surface,
// solid and region steps independent of each other's failures.
#include "BooleanTestSupport.h"

#include <sculptor/solidedit/BooleanSelection.h>

#include <host/CommandProcessor.h>
#include <host/ModelerBulletins.h>

using namespace booleantest;

namespace {

using Subtract = BooleanCommand;

// Together these three texts tell the refusals apart: surfaces dropped from the second set, two
// usable sets with no matching pair, and a set holding nothing usable. The tests check both which
// one appears and which does not.
const wchar_t kSurfacesIgnored[] = L"\n选定的曲面被忽略。不能从实体或面域中减去曲面。";
const wchar_t kNoPair[] = L"\n至少必须选择两个实体、曲面或共面的面域。";
const wchar_t kNothingUsable[] = L"未选定实体、曲面或面域。";

// The tool overlaps the cube over x 5 to 10, y 0 to 10 and z 0 to 5, so 5 * 10 * 5 = 250 of 1000
// goes and 750 is left.
TEST_F(Subtract, AQuarterOfACubeTakenAway) {
  const OdDbObjectId cube = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId tool = addBox({5, 0, 0}, {20, 10, 5});
  // Read before the run, because the test checks how far the counter moves, not its absolute
  // value.
  const long bulletins = zarnModelerBulletinsDeletions();
  makePrevious({cube});
  // P takes the previous set and the empty line ends the first selection; L takes the last object
  // made and the next empty line ends the second. The tool therefore has to be the last object
  // added.
  run(L"SUBTRACT P\n\nL\n\n");
  EXPECT_NEAR(volumeOf(cube), 750, 1e-9) << transcript();
  EXPECT_TRUE(isErased(tool));
  EXPECT_TRUE(printed(L"选择要从中减去的实体、曲面和面域...")) << transcript();
  EXPECT_TRUE(printed(L"选择要减去的实体、曲面和面域..."));
  EXPECT_EQ(zarnModelerBulletinsDeletions(), bulletins + 1) << "once, before the first operation";
}

// United, the boxes fill x 0 to 20, or 2000, and the tool removes x 8 to 12, or 400. Cutting the
// first box before uniting would leave 2000, since the second box covers that gap again.
TEST_F(Subtract, TheFirstSetIsUnitedBeforeTheSecondIsTakenAway) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId b = addBox({5, 0, 0}, {20, 10, 10});
  const OdDbObjectId tool = addBox({8, 0, 0}, {12, 10, 10});
  makePrevious({a, b});
  run(L"SUBTRACT P\n\nL\n\n");
  EXPECT_TRUE(isErased(b));
  EXPECT_TRUE(isErased(tool));
  EXPECT_NEAR(volumeOf(a), 2000 - 400, 1e-9);
}

// Both selections name the same solid. Objects of the first set do not count in the second, so
// nothing usable remains there and the solid keeps its volume.
TEST_F(Subtract, ASecondSetOfFirstSetObjectsOnlyIsRefused) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  makePrevious({a});
  run(L"SUBTRACT P\n\nP\n\n");
  EXPECT_EQ(timesPrinted(kNothingUsable), 1u) << transcript();
  EXPECT_FALSE(printed(kNoPair));
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
}

// The script holds no answer for a second selection: the command has to end as soon as the first
// set proves to have nothing usable.
TEST_F(Subtract, LinesOnlyInTheFirstSetEndTheCommand) {
  const OdDbObjectId line = addLine({0, 0, 0}, {5, 0, 0});
  makePrevious({line});
  run(L"SUBTRACT P\n\n");
  EXPECT_EQ(timesPrinted(kNothingUsable), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"选择要减去的实体、曲面和面域..."), 0u) << "no second prompt";
}

TEST_F(Subtract, ASurfaceCannotBeTakenFromASolid) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId surface = addPlaneSurface(0, 0, 10, 10, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)));
  makePrevious({a});
  run(L"SUBTRACT P\n\nL\n\n");
  const std::wstring all = zarnCommandLine().text();
  const size_t ignored = all.find(kSurfacesIgnored);
  ASSERT_NE(ignored, std::wstring::npos) << transcript();
  // Searching from where the first message was found checks the order of the two, not just their
  // presence.
  EXPECT_NE(all.find(kNoPair, ignored), std::wstring::npos) << "3204, then 3203";
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
  EXPECT_FALSE(isErased(surface));
}

// The tool reaches 1 past the box on each side, so nothing is left of it. The first solid is then
// erased as well as the tool, and the deletion is reported once.
TEST_F(Subtract, ASolidEnclosedByTheToolIsDeleted) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId tool = addBox({-1, -1, -1}, {11, 11, 11});
  makePrevious({a});
  run(L"SUBTRACT P\n\nL\n\n");
  EXPECT_TRUE(isErased(a));
  EXPECT_TRUE(isErased(tool));
  EXPECT_EQ(timesPrinted(L"\n创建了空实体 - 已删除"), 1u) << transcript();
}

// The second region lies over the first but one unit higher. Parallel planes do not make a pair,
// so both regions survive.
TEST_F(Subtract, RegionsInOtherPlanesArePairedWithNothing) {
  const OdDbObjectId a = addRectangle(0, 0, 10, 10);
  const OdDbObjectId b = addRectangle(2, 2, 4, 4, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 1)));
  makePrevious({a});
  run(L"SUBTRACT P\n\nL\n\n");
  EXPECT_EQ(timesPrinted(kNoPair), 1u) << transcript();
  EXPECT_NEAR(areaOf(a), 100, 1e-9);
  EXPECT_FALSE(isErased(b));
}

// The hole is 2 by 2, so 100 - 4 = 96 remains. The first region keeps its id and only the second
// is erased.
TEST_F(Subtract, ARegionInsideAnotherMakesAHole) {
  const OdDbObjectId a = addRectangle(0, 0, 10, 10);
  const OdDbObjectId hole = addRectangle(2, 2, 4, 4);
  makePrevious({a});
  run(L"SUBTRACT P\n\nL\n\n");
  EXPECT_NEAR(areaOf(a), 96, 1e-9);
  EXPECT_TRUE(isErased(hole));
  EXPECT_FALSE(printed(kNoPair));
}

// The tool covers x 5 to 10 of both targets: half the 10 by 10 surface, leaving 50, and half the
// solid, leaving 500. It must survive the surface step to be used on the solid.
TEST_F(Subtract, TheToolIsTakenFromEveryFirstSurfaceAndThenFromTheSolid) {
  const OdDbObjectId surface = addPlaneSurface(0, 0, 10, 10, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)));
  const OdDbObjectId solid = addBox({0, 20, 0}, {10, 30, 10});
  const OdDbObjectId tool = addBox({5, -5, 0}, {15, 35, 10});
  makePrevious({surface, solid});
  run(L"SUBTRACT P\n\nL\n\n");
  EXPECT_TRUE(isErased(surface)) << "replaced by what is left of it";
  // The cut surface is a new object with another id, so it has to be looked up by type; the solid
  // is changed in place.
  const std::vector<OdDbObjectId> surfaces = entitiesOf<OdDbSurface>();
  ASSERT_EQ(surfaces.size(), 1u);
  EXPECT_NEAR(areaOf(surfaces[0]), 50, 1e-9);
  EXPECT_NEAR(volumeOf(solid), 500, 1e-9);
  EXPECT_TRUE(isErased(tool));
}

// A surface without a body makes the surface step fail. The solid step must still run with the
// same tool, halving 1000 to 500.
TEST_F(Subtract, AFailedSurfaceSubtractionStillLetsTheSolidsBeCut) {
  const OdDbObjectId empty = post(OdDbSurface::createObject());
  const OdDbObjectId solid = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId tool = addBox({5, 0, 0}, {15, 10, 10});
  makePrevious({empty, solid});
  run(L"SUBTRACT P\n\nL\n\n");
  EXPECT_NEAR(volumeOf(solid), 500, 1e-9) << transcript();
  EXPECT_TRUE(isErased(tool));
  // No subtraction changed the surface: it stays as it came, as a body
  // another modeler wrote would (this one cannot tell the two apart).
  EXPECT_FALSE(isErased(empty));
  EXPECT_FALSE(printed(L"\n创建了空曲面 - 已删除"));
}

TEST_F(Subtract, MeshesInAScriptEndTheCommandUnchanged) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId mesh = addMeshBox({5, 5, 5}, 4);
  makePrevious({a});
  // Cleared first, so that the check below sees only questions raised by this run.
  zarnClearModalRecords();
  zarnRunScriptFile({L"SUBTRACT P", L"", L"L", L""});
  EXPECT_TRUE(zarnModalRecords().empty());
  EXPECT_FALSE(isErased(mesh));
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
}

// The mesh cube is centred at x = 10 with edge 10, so it spans x 5 to 15 and takes half of the
// box.
TEST_F(Subtract, AConvertedMeshIsTakenAway) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  const OdDbObjectId mesh = addMeshBox({10, 5, 5}, 10);
  makePrevious({a});
  // The keys after the second selection answer the question about the mesh, moving down twice to
  // the conversion choice before Space accepts it.
  run(L"SUBTRACT P\n\nL\n\nkey Down\nkey Down\nkey Space\n");
  EXPECT_TRUE(isErased(mesh));
  EXPECT_NEAR(volumeOf(a), 500, 1e-9) << transcript();
  EXPECT_EQ(entitiesOf<OdDb3dSolid>().size(), 1u) << "the converted solid is erased after use";
}

TEST_F(Subtract, EscapeAtEitherPromptChangesNothing) {
  const OdDbObjectId a = addBox({0, 0, 0}, {10, 10, 10});
  addBox({5, 0, 0}, {15, 10, 10});
  makePrevious({a});
  // Input runs out at the second prompt here, and at the first prompt in the run queued below.
  run(L"SUBTRACT P\n\n");
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
  EXPECT_FALSE(printed(kNoPair));
  zarnEditorInput().queue(L"SUBTRACT\n");
  zarnRunScript();
  EXPECT_NEAR(volumeOf(a), 1000, 1e-9);
}

// The tool is cut from every target, not only from the first: two boxes
// that were not united each lose their part.
TEST(SubtractFromEach, EveryTargetLosesWhatTheToolCovers) {
  OdDb3dSolidPtr a = OdDb3dSolid::createObject();
  a->createBox(10, 10, 10);
  OdDb3dSolidPtr b = OdDb3dSolid::createObject();
  b->createBox(10, 10, 10);
  b->transformBy(OdGeMatrix3d::translation(OdGeVector3d(20, 0, 0)));
  OdDb3dSolidPtr tool = OdDb3dSolid::createObject();
  // Boxes are created centred on the origin. Moved by 10, the tool spans x -10 to 30 and passes
  // through both targets, removing 10 * 2 * 2 = 40 from each.
  tool->createBox(40, 2, 2);
  tool->transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
  OdArray<OdDbEntity*> targets;
  targets.append(a.get());
  targets.append(b.get());
  OdArray<OdDbEntity*> cut;
  EXPECT_TRUE(booleans::subtractFromEach(targets, tool.get(), cut));
  EXPECT_EQ(cut, targets) << "both were cut";
  double volume = 0;
  OdGePoint3d centroid;
  double m[3], p[3], pr[3], r[3];
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  ASSERT_EQ(a->getMassProp(volume, centroid, m, p, pr, axes, r, extents), eOk);
  EXPECT_NEAR(volume, 1000 - 40, 1e-9);
  ASSERT_EQ(b->getMassProp(volume, centroid, m, p, pr, axes, r, extents), eOk);
  EXPECT_NEAR(volume, 1000 - 40, 1e-9);
  EXPECT_TRUE(tool->isNull()) << "consumed by the last";
}

}  // namespace
