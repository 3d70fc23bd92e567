// REVSURF typed at the command line: the mesh sizes for full and partial
// turns, circle paths, a path on the axis, subdivision triangles at the
// axis, the picked ends, and the cancels that leave nothing and PICKADD as
// it was.
#include "TransformTestSupport.h"

#include <drawing/DbPolygonMesh.h>
#include <drawing/DbSubDMesh.h>

#include <ostream>

using namespace transformtest;

namespace {

class Revsurf : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(setShort(L"SURFTAB1", 6), RTNORM);
    ASSERT_EQ(setShort(L"SURFTAB2", 6), RTNORM);
    ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
    pickAddBefore = readShort(L"PICKADD");
  }
  void TearDown() override {
    TransformCommand::TearDown();
    EXPECT_EQ(readShort(L"PICKADD"), pickAddBefore);
  }
  short pickAddBefore = 0;
};

struct RevMesh {
  int m = 0, n = 0;
  bool mClosed = false, nClosed = false;
  std::vector<OdGePoint3d> points;
};

RevMesh revMeshOf(const OdDbObjectId& id) {
  RevMesh out;
  OdDbPolygonMeshPtr mesh = id.safeOpenObject();
  out.m = mesh->mSize();
  out.n = mesh->nSize();
  out.mClosed = mesh->isMClosed();
  out.nClosed = mesh->isNClosed();
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = it->objectId().safeOpenObject();
    out.points.push_back(vertex->position());
  }
  return out;
}

// The distance from the line x = 50, z = 0 (the axis of the cases below).
double fromAxis(const OdGePoint3d& p) { return std::hypot(p.x - 50, p.z); }

struct RevCase {
  const char* name;
  const wchar_t* path;     // drawn before the axis 50,0 50,10
  const wchar_t* answers;  // after REVSURF
  int m, n;
  bool mClosed, nClosed;
  OdGePoint3d first, secondRowFirst;
};

std::ostream& operator<<(std::ostream& out, const RevCase& c) { return out << c.name; }

const RevCase kRevCases[] = {
    {"FullTurnClosedInM", L"LINE 60,0 60,10\n\n", L"60,0.5 50,0.5\n\n\n", 6, 7, true, false, {60, 0, 0},
     {50 + 10 * std::cos(kTwoPi / 6), 0, -10 * std::sin(kTwoPi / 6)}},
    {"QuarterTurnOpen", L"LINE 60,0 60,10\n\n", L"60,0.5 50,0.5\n\n90\n", 7, 7, false, false, {60, 0, 0},
     {50 + 10 * std::cos(kPi / 12), 0, -10 * std::sin(kPi / 12)}},
    {"PathPickedNearItsEnd", L"LINE 60,0 60,10\n\n", L"60,9.5 50,0.5\n\n90\n", 7, 7, false, false, {60, 10, 0},
     {50 + 10 * std::cos(kPi / 12), 10, -10 * std::sin(kPi / 12)}},
    {"AxisPickedNearItsEndTurnsTheOtherWay", L"LINE 60,0 60,10\n\n", L"60,0.5 50,9.5\n\n90\n", 7, 7, false, false,
     {60, 0, 0}, {50 + 10 * std::cos(kPi / 12), 0, 10 * std::sin(kPi / 12)}},
    {"StartAngleTurnsTheFirstRow", L"LINE 60,0 60,10\n\n", L"60,0.5 50,0.5\n90\n90\n", 7, 7, false, false,
     {50, 0, -10}, {50 - 10 * std::sin(kPi / 12), 0, -10 * std::cos(kPi / 12)}},
    {"CirclePathClosedInN", L"CIRCLE 60,0 2\n", L"62,0 50,0.5\n\n\n", 6, 6, true, true, {62, 0, 0},
     {50 + 12 * std::cos(kTwoPi / 6), 0, -12 * std::sin(kTwoPi / 6)}},
};

class RevsurfSizes : public Revsurf, public ::testing::WithParamInterface<RevCase> {};

TEST_P(RevsurfSizes, PolygonMeshOfTheTurnedPath) {
  const RevCase& c = GetParam();
  run(c.path);
  run(L"LINE 50,0 50,10\n\n");
  run((std::wstring(L"REVSURF ") + c.answers).c_str());
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  const RevMesh mesh = revMeshOf(made[0]);
  EXPECT_EQ(mesh.m, c.m) << transcript();
  EXPECT_EQ(mesh.n, c.n);
  EXPECT_EQ(mesh.mClosed, c.mClosed);
  EXPECT_EQ(mesh.nClosed, c.nClosed);
  ASSERT_EQ(mesh.points.size(), static_cast<size_t>(c.m * c.n));
  EXPECT_TRUE(mesh.points[0].isEqualTo(c.first, OdGeTol(1e-9)))
      << mesh.points[0].x << "," << mesh.points[0].y << "," << mesh.points[0].z;
  const OdGePoint3d& second = mesh.points[c.n];
  EXPECT_TRUE(second.isEqualTo(c.secondRowFirst, OdGeTol(1e-9))) << second.x << "," << second.y << "," << second.z;
  // Every copy of a path point keeps its distance from the axis and its height along it.
  for (int i = 0; i < c.m; ++i)
    for (int j = 0; j < c.n; ++j) {
      EXPECT_NEAR(fromAxis(mesh.points[i * c.n + j]), fromAxis(mesh.points[j]), 1e-9) << i << "," << j;
      EXPECT_NEAR(mesh.points[i * c.n + j].y, mesh.points[j].y, 1e-9);
    }
  EXPECT_TRUE(printed(L"当前线框密度: SURFTAB1=6  SURFTAB2=6")) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Cases, RevsurfSizes, ::testing::ValuesIn(kRevCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Revsurf, PathOnTheAxisMakesNothing) {
  run(L"LINE 50,2 50,8\n\nLINE 50,0 50,10\n\n");
  const size_t before = numEntities();
  run(L"REVSURF 50,5 50,9\n\n\n");
  EXPECT_EQ(numEntities(), before) << transcript();
}

TEST_F(Revsurf, SubdivisionMeshHasTrianglesAtTheAxis) {
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  run(L"LINE 50,5 60,5\n\nLINE 50,0 50,10\n\n");
  run(L"REVSURF 59,5 50,0.5\n\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbSubDMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  const SubDMeshCounts mesh = subDMeshCounts(made[0]);
  // One point on the axis, six more on each of six steps; the last step
  // shares the first's.
  EXPECT_EQ(mesh.vertices, 37);
  EXPECT_EQ(mesh.faces, 36);
  EXPECT_EQ(mesh.triangles, 6);
  EXPECT_FALSE(mesh.cornerRepeated);
  EXPECT_FALSE(mesh.faceTurnedOver);
}

// A dense subdivision mesh of a quarter of a million vertices: each is
// matched against those nearby only, so the command ends in seconds.
TEST_F(Revsurf, DenseSubdivisionMeshIsBuiltWhole) {
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  ASSERT_EQ(setShort(L"SURFTAB1", 500), RTNORM);
  ASSERT_EQ(setShort(L"SURFTAB2", 500), RTNORM);
  run(L"LINE 50,5 60,5\n\nLINE 50,0 50,10\n\n");
  run(L"REVSURF 59,5 50,0.5\n\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbSubDMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  const SubDMeshCounts mesh = subDMeshCounts(made[0]);
  // The axis point once, five hundred more on each of five hundred steps.
  EXPECT_EQ(mesh.vertices, 1 + 500 * 500);
  EXPECT_EQ(mesh.faces, 500 * 500);
  EXPECT_EQ(mesh.triangles, 500);
}

// Two half circles sampled at SURFTAB2 32766 give 65534 points, more than
// a polygon mesh's row holds: said, and found before every step's copies
// of them are made.
TEST_F(Revsurf, APathOfTooManyPointsForAPolygonMeshIsRefusedAndSaid) {
  ASSERT_EQ(setShort(L"SURFTAB1", 2), RTNORM);
  ASSERT_EQ(setShort(L"SURFTAB2", 32766), RTNORM);
  run(L"PLINE 55,0 55,5 A 65,5 75,5\n\nLINE 50,0 50,10\n\n");
  const size_t before = numEntities();
  run(L"REVSURF 55,2.5 50,0.5\n\n\n");
  EXPECT_TRUE(printed(L"\n路径的点太多，无法创建网格。")) << transcript();
  EXPECT_EQ(numEntities(), before);
}

TEST_F(Revsurf, RefusedAndRepeatedAxesAskAgain) {
  run(L"LINE 60,0 60,10\n\nCIRCLE 80,0 2\nLINE 50,0 50,10\n\n");
  run(L"REVSURF 60,0.5 60,0.5 82,0 50,0.5\n\n\n");
  EXPECT_TRUE(printed(L"您已经拾取该对象。")) << transcript();
  EXPECT_TRUE(printed(L"对象无法用作旋转轴。")) << transcript();
  EXPECT_EQ(entitiesOf<OdDbPolygonMesh>().size(), 1u) << transcript();
}

TEST_F(Revsurf, UnsuitablePathEndsTheCommand) {
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  run(L"3DFACE 0,0 5,0 5,5\n\n");
  const size_t before = numEntities();
  run(L"REVSURF 2.5,0\n");
  EXPECT_TRUE(printed(L"对象无法用来定义旋转曲面。")) << transcript();
  EXPECT_EQ(numEntities(), before);
}

// The included angle is typed as it stands: ANGBASE does not turn it and
// a full turn or a negative angle keep their meaning.
TEST_F(Revsurf, IncludedAngleIsTakenAsTyped) {
  struct Case {
    const wchar_t* angle;
    int m;
    double sinOfFirstStep;  // of the second row's first vertex about the axis
  };
  const Case cases[] = {{L"90", 7, -std::sin(kPi / 12)}, {L"-90", 7, std::sin(kPi / 12)},
                        {L"360", 6, -std::sin(kTwoPi / 6)}};
  resbuf base{};
  base.restype = RTREAL;
  base.resval.rreal = kHalfPi;
  ASSERT_EQ(kvedSetVar(L"ANGBASE", &base), RTNORM);
  for (const Case& c : cases) {
    run(L"ERASE ALL\n\nLINE 60,0 60,10\n\nLINE 50,0 50,10\n\n");
    run((std::wstring(L"REVSURF 60,0.5 50,0.5 0 ") + c.angle + L"\n").c_str());
    const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
    ASSERT_EQ(made.size(), 1u) << transcript();
    const RevMesh mesh = revMeshOf(made[0]);
    EXPECT_EQ(mesh.m, c.m) << transcript();
    EXPECT_NEAR(mesh.points[mesh.n].z / 10, c.sinOfFirstStep, 1e-9) << transcript();
  }
  base.resval.rreal = 0;
  kvedSetVar(L"ANGBASE", &base);
}

struct RevCancel {
  const char* name;
  const wchar_t* answers;
};

const RevCancel kRevCancels[] = {
    {"AtThePath", L"REVSURF\n"},
    {"AtTheAxis", L"REVSURF 60,0.5\n"},
    {"AtTheStartAngle", L"REVSURF 60,0.5 50,0.5\n"},
    {"AtTheIncludedAngle", L"REVSURF 60,0.5 50,0.5\n\n"},
};

class RevsurfCancel : public Revsurf, public ::testing::WithParamInterface<RevCancel> {};

TEST_P(RevsurfCancel, LeavesNothing) {
  run(L"LINE 60,0 60,10\n\nLINE 50,0 50,10\n\n");
  const size_t before = numEntities();
  run(GetParam().answers);
  EXPECT_EQ(numEntities(), before) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Prompts, RevsurfCancel, ::testing::ValuesIn(kRevCancels),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
