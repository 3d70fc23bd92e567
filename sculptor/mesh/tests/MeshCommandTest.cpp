// MESH run in-process: the option prompt and its default, each primitive
// a closed mesh of its divisions, the smoothness level of Settings and
// when it is kept, and primitives that refuse a level posting nothing and
// saying why.
#include "MeshTestSupport.h"

#include <sculptor/mesh/MeshSphereJig.h>

#include <cmath>

using namespace meshtest;

namespace {

const wchar_t kLevelRefused[] = L"\n无法创建 SUBDMESH 对象。";

struct MeshPrimitiveCase {
  const char* name;
  const wchar_t* answers;
  OdInt32 vertices, faces;
  double volume;        // 0: between 0.9 of the sphere below and the sphere
  OdGePoint3d centre;   // of the extents
};

std::ostream& operator<<(std::ostream& out, const MeshPrimitiveCase& c) { return out << c.name; }

class MeshPrimitives : public MeshCommand, public ::testing::WithParamInterface<MeshPrimitiveCase> {};

TEST_P(MeshPrimitives, EachIsAClosedOutwardMeshOfItsDivisions) {
  const MeshPrimitiveCase& c = GetParam();
  ASSERT_EQ(runMesh(c.answers), RTNORM) << transcript();
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_EQ(mesh.vertices, c.vertices);
  EXPECT_EQ(mesh.faces, c.faces);
  EXPECT_EQ(mesh.level, 0);
  EXPECT_TRUE(mesh.closedOutward);
  if (c.volume > 0) {
    EXPECT_NEAR(mesh.volume, c.volume, 1e-9 * c.volume);
  } else {
    const double sphere = 4.0 / 3.0 * kPi * 125;
    EXPECT_LT(mesh.volume, sphere);
    EXPECT_GT(mesh.volume, 0.89 * sphere);  // the inscribed 12 x 6 polyhedron holds 0.891
    for (const OdGePoint3d& point : mesh.points) EXPECT_NEAR(point.distanceTo(c.centre), 5, 1e-9);
  }
  const OdGePoint3d middle = mesh.extents.minPoint() + (mesh.extents.maxPoint() - mesh.extents.minPoint()) / 2.0;
  EXPECT_POINT_WITHIN(c.centre, middle, 1e-9);
  EXPECT_TRUE(entitiesOf<OdDb3dSolid>().empty()) << "meshes, not solids";
  EXPECT_EQ(zarnLastDrag().drawnClasses.back(), L"OdDbSubDMesh") << "the preview is a mesh";
}

// The divisions are the variables' defaults: box 3 each way, sphere
// 12 x 6, wedge 3 each, pyramid 3 each, torus 8 x 8, cone and cylinder 8
// round, 3 up and 3 in the caps.
const MeshPrimitiveCase kMeshPrimitives[] = {
    {"Box", L"B 0,0,0 10,10,10", 56, 54, 1000, OdGePoint3d(5, 5, 5)},
    {"Sphere", L"S 50,0,0 5", 62, 72, 0, OdGePoint3d(50, 0, 0)},
    {"Wedge", L"W 80,0,0 90,20,0 30", 9 * 4 + 2 * 19, 27 + 54, 3000, OdGePoint3d(85, 10, 15)},
    // Circumscribed about a circle of 5: a square of 10.
    {"Pyramid", L"P 170,0,0 5 12", 12 * 5 + 2, 12 * 6, 400, OdGePoint3d(170, 0, 6)},
    {"Torus", L"T 120,0,0 10 2", 64, 64, 8 * std::sin(kPi / 4) * 10 * (4 * 4 * std::sin(kPi / 4)),
     OdGePoint3d(120, 0, 0)},
    {"Cylinder", L"CY 0,0,0 3 12", 66, 72, 12 * 8 / 2.0 * 9 * std::sin(kPi / 4), OdGePoint3d(0, 0, 6)},
    {"Cone", L"C 0,0,0 3 12", 42, 48, 12 / 3.0 * 8 / 2.0 * 9 * std::sin(kPi / 4), OdGePoint3d(0, 0, 6)},
};

INSTANTIATE_TEST_SUITE_P(Defaults, MeshPrimitives, ::testing::ValuesIn(kMeshPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshCommand, EnterAtTheFirstPromptOfANewProcessRunsTheBox) {
  zarnClearPromptLog();
  ASSERT_EQ(runMesh(L"\n0,0,0 10,10,10"), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"\n当前平滑度设置为: 0\n")) << transcript();
  EXPECT_TRUE(printed(L"(SE)] <长方体>:")) << transcript();
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_EQ(mesh.vertices, 56);
}

TEST_F(MeshCommand, TheDefaultIsThePrimitiveLastChosenAlsoInTheNextCommand) {
  ASSERT_EQ(runMesh(L"S 0,0,0 5"), RTNORM) << transcript();
  zarnCommandLine().clear();
  ASSERT_EQ(runMesh(L"\n20,0,0 5"), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"<球体>:")) << transcript();
  const std::vector<MeshMeasure> all = postedMeshes();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].vertices, 62) << "a sphere again";
  // The local name chosen by its global keyword is what is remembered.
  CString stored;
  ASSERT_EQ(KvGlobalVarManager::instance()->get(kMeshGridKey, stored), 0);
  EXPECT_EQ(std::wstring(stored.GetString()), L"球体");
}

// Each option chosen by its keyword is remembered by its local name, and
// Enter at the next MESH runs it again: the same first prompt comes.
TEST_F(MeshCommand, EnterRunsThePrimitiveOfTheStoredLocalName) {
  const struct {
    const wchar_t* keyword;
    const wchar_t* localName;
  } cases[] = {{L"B", L"长方体"}, {L"C", L"圆锥体"}, {L"CY", L"圆柱体"}, {L"P", L"棱锥体"},
               {L"S", L"球体"},   {L"W", L"楔体"},   {L"T", L"圆环体"}};
  for (const auto& c : cases) {
    zarnClearPromptLog();
    runMesh(c.keyword);
    ASSERT_FALSE(zarnPromptLog().empty());
    const std::wstring firstPrompt = zarnPromptLog().back().prompt;
    CString stored;
    ASSERT_EQ(KvGlobalVarManager::instance()->get(kMeshGridKey, stored), 0);
    EXPECT_EQ(std::wstring(stored.GetString()), c.localName);
    zarnClearPromptLog();
    runMesh(L"\n");
    ASSERT_FALSE(zarnPromptLog().empty());
    EXPECT_EQ(zarnPromptLog().back().prompt, firstPrompt) << c.keyword;
  }
  EXPECT_EQ(numEntities(), 0u);
}

TEST_F(MeshCommand, AStoredNameOfNoPrimitiveRunsNothing) {
  KvGlobalVarManager* values = KvGlobalVarManager::instance();
  values->reg(1, kMeshGridKey);
  values->set(kMeshGridKey, L"Blob");
  zarnClearDragLog();
  EXPECT_EQ(runMesh(L"\n"), RTNORM);
  EXPECT_EQ(numEntities(), 0u);
  EXPECT_TRUE(zarnDragLog().empty());
}

struct SettingsCase {
  const char* name;
  double startLevel;
  const wchar_t* answers;
  int status;
  double storedLevel;
  int optionPrompts;
  int rangeMessages;
};

std::ostream& operator<<(std::ostream& out, const SettingsCase& c) { return out << c.name; }

class MeshSettings : public MeshCommand, public ::testing::WithParamInterface<SettingsCase> {};

// SMOOTHMESHMAXLEV is 2; the input runs out (cancel) at the option prompt
// unless a box ends the command.
TEST_P(MeshSettings, ShowTheOptionPromptAgainAndKeepTheLevelAsTheyShould) {
  const SettingsCase& c = GetParam();
  const short maximum = readShort(L"SMOOTHMESHMAXLEV");
  ASSERT_EQ(setShort(L"SMOOTHMESHMAXLEV", 2), RTNORM);
  remember(boxtest::kMeshSmoothKey, c.startLevel);
  zarnClearPromptLog();
  EXPECT_EQ(runMesh(c.answers), c.status) << transcript();
  EXPECT_EQ(remembered(boxtest::kMeshSmoothKey), c.storedLevel);
  EXPECT_EQ(timesAsked(L"kvedGetKword"), c.optionPrompts) << transcript();
  EXPECT_EQ(timesPrinted(L"\n超出最大平滑度。"), static_cast<size_t>(c.rangeMessages));
  EXPECT_EQ(timesPrinted(L"\n值必须介于 0 到 2 之间"), static_cast<size_t>(c.rangeMessages));
  setShort(L"SMOOTHMESHMAXLEV", maximum);
}

const SettingsCase kSettingsCases[] = {
    {"ThreeAboveTheMaximumIsAskedAgain", 0, L"SE 3 1", RTCAN, 0, 2, 1},
    {"EnterKeepsTheLevel", 1, L"SE\n\n", RTCAN, 1, 2, 0},
    {"TessellationShowsTheOptionPromptAgain", 1, L"SE T", RTCAN, 1, 2, 0},
    {"CancelAfterSettingsStoresTheStartLevel", 1, L"SE 2", RTCAN, 1, 2, 0},
    {"CancelAtSettingsEndsMesh", 1, L"SE", RTCAN, 1, 1, 0},
    {"ABoxAfterSettingsKeepsTheNewLevel", 0, L"SE 2 B 0,0,0 10,10,10", RTNORM, 2, 2, 0},
};

INSTANTIATE_TEST_SUITE_P(Cases, MeshSettings, ::testing::ValuesIn(kSettingsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MeshCommand, ABoxAfterSettingsCarriesTheNewLevel) {
  ASSERT_EQ(runMesh(L"SE 2 B 0,0,0 10,10,10"), RTNORM) << transcript();
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_EQ(mesh.level, 2);
  zarnCommandLine().clear();
  ASSERT_EQ(runMesh(L"S 50,0,0 5"), RTNORM) << transcript();
  EXPECT_TRUE(printed(L"\n当前平滑度设置为: 2\n"));
  EXPECT_EQ(postedMeshes().back().level, 2) << "remembered for the next command";
}

struct RefusedLevelCase {
  const char* name;
  const wchar_t* answers;
  int status;
};

std::ostream& operator<<(std::ostream& out, const RefusedLevelCase& c) { return out << c.name; }

class MeshRefusedLevel : public MeshCommand, public ::testing::WithParamInterface<RefusedLevelCase> {};

// A level beyond SMOOTHMESHMAXLEV: each primitive says why and posts
// nothing; none ends as if it had made its mesh.
TEST_P(MeshRefusedLevel, PostsNothingAndSaysWhy) {
  const RefusedLevelCase& c = GetParam();
  remember(boxtest::kMeshSmoothKey, readShort(L"SMOOTHMESHMAXLEV") + 1);
  EXPECT_EQ(runMesh(c.answers), c.status) << transcript();
  EXPECT_EQ(numEntities(), 0u) << transcript();
  EXPECT_EQ(timesPrinted(kLevelRefused), 1u) << transcript();
}

const RefusedLevelCase kRefusedLevels[] = {
    {"Torus", L"T 0,0,0 10 2", RTERROR},
    {"Wedge", L"W 0,0,0 10,20,0 30", RTERROR},
    {"Pyramid", L"P 0,0,0 5 12", RTERROR},
    {"Sphere", L"S 0,0,0 5", RTCAN},
    {"Box", L"B 0,0,0 10,10,10", RTERROR},
};

INSTANTIATE_TEST_SUITE_P(Primitives, MeshRefusedLevel, ::testing::ValuesIn(kRefusedLevels),
                         [](const auto& info) { return std::string(info.param.name); });

// The sphere jig's fields, for the preview test.
class SphereProbe : public CJwMeshSphereJig {
 public:
  void place(const OdGePoint3d& centre, double radius) {
    m_center = centre;
    m_radius = radius;
  }
};

TEST_F(MeshCommand, ASphereOfRadiusZeroHidesItsPreviewRatherThanRebuildIt) {
  SphereProbe jig;
  ASSERT_TRUE(jig.createMesh());
  jig.place(OdGePoint3d(1, 2, 3), 4);
  ASSERT_TRUE(jig.update());
  OdDbSubDMesh* mesh = static_cast<OdDbSubDMesh*>(jig.entity());
  EXPECT_EQ(mesh->visibility(), OdDb::kVisible);
  const MeshMeasure before = measureMesh(*mesh);
  EXPECT_EQ(before.vertices, 62);
  jig.place(OdGePoint3d(1, 2, 3), 0);
  ASSERT_TRUE(jig.update());
  EXPECT_EQ(mesh->visibility(), OdDb::kInvisible);
  EXPECT_EQ(measureMesh(*mesh).points, before.points) << "not rebuilt";
  jig.place(OdGePoint3d(1, 2, 3), 4);
  ASSERT_TRUE(jig.update());
  EXPECT_EQ(mesh->visibility(), OdDb::kVisible);
}

// Cancelled part way (the input runs out), each primitive leaves nothing:
// its mesh is deleted (the leak check), nothing stays open (the fixture).
// The torus ends normally as TORUS does; the cone's and cylinder's status
// is their body's.
TEST_F(MeshCommand, APrimitiveCancelledPartWayLeavesNothing) {
  enum Ends { kFails, kNormally, kAsTheBodySays };
  const struct {
    const wchar_t* answers;
    Ends ends;
  } cases[] = {
      {L"B 0,0,0", kFails},          {L"C 0,0,0", kAsTheBodySays}, {L"CY 0,0,0 3", kAsTheBodySays},
      {L"P 0,0,0 5", kFails},        {L"S 0,0,0", kFails},         {L"W 0,0,0 10,20,0", kFails},
      {L"T 0,0,0", kNormally},       {L"T 0,0,0 10", kNormally},
  };
  for (const auto& c : cases) {
    const int status = runMesh(c.answers);
    if (c.ends != kAsTheBodySays) { EXPECT_EQ(status == RTNORM, c.ends == kNormally) << c.answers << ": " << status; }
    EXPECT_EQ(numEntities(), 0u) << transcript();
  }
}

TEST_F(MeshCommand, AWedgeFromAScriptIsNeverTurnedTowardsTheLength) {
  // Typed at the keyboard the length along +Y turns the wedge onto it; a
  // script places it along the UCS X axis as typed.
  zarnRunScriptFile({L"MESH", L"W", L"0,0,0", L"L", L"0,10,0", L"20", L"30"});
  MeshMeasure mesh;
  ASSERT_TRUE(theOnlyMesh(mesh));
  EXPECT_POINT_WITHIN(OdGePoint3d(0, 0, 0), mesh.extents.minPoint(), 1e-9);
  EXPECT_POINT_WITHIN(OdGePoint3d(10, 20, 30), mesh.extents.maxPoint(), 1e-9);
}

}  // namespace

namespace {

// Sizes whose mesh would have vertices past the range of numbers make no
// mesh and say so; the mesh was posted with infinite vertices.
TEST_F(MeshCommand, AMeshPastTheRangeOfNumbersIsRefusedWithItsMessage) {
  const struct {
    const char* name;
    const wchar_t* answers;
  } cases[] = {
      {"torus", L"T 0,0,0 1.7e308 1e308"},
      {"pyramid placed far out", L"P 1e308,0,0 1.7e308 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    zarnCommandLine().clear();
    runMesh(c.answers);
    zarnEditorInput().clear();
    EXPECT_EQ(timesPrinted(L"\n值超出范围。"), 1u) << transcript();
    EXPECT_EQ(numEntities(), 0u) << transcript();
  }
}

}  // namespace
