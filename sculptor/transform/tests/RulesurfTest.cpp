// RULESURF typed at the command line: the ends the picks choose, circles
// lined up, a point and a circle, and the refusals
// (mixed closed and open curves, two points, the first curve again).
#include "TransformTestSupport.h"

#include <drawing/DbPoint.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbSubDMesh.h>

#include <ostream>

using namespace transformtest;

namespace {

// Draws curves, runs RULESURF on typed pick points and inspects the mesh that results. With
// SURFTAB1 at 6 an open curve gives 7 points and a closed one 6, and the expected sizes follow
// from that. MESHTYPE selects the kind of mesh: at 0 the tests read a polygon mesh of two rows
// through ruledPoints, at 1 a subdivision mesh through subDMeshCounts. SetUp puts both variables
// back to these values for each test, so a test may change MESHTYPE without restoring it. TearDown
// checks that PICKADD is as it was, after refused and cancelled runs too.
class Rulesurf : public TransformCommand {
 protected:
  void SetUp() override {
    TransformCommand::SetUp();
    // A failed ASSERT in the base SetUp only leaves that function, so this one has to stop by
    // itself.
    if (HasFatalFailure()) return;
    ASSERT_EQ(setShort(L"SURFTAB1", 6), RTNORM);
    ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
    pickAddBefore = readShort(L"PICKADD");
  }
  void TearDown() override {
    TransformCommand::TearDown();
    // Compared after the base class has cleaned up, against the value read before the test body
    // ran.
    EXPECT_EQ(readShort(L"PICKADD"), pickAddBefore);
  }
  short pickAddBefore = 0;
};

// Returns the vertices row by row: the first n lie on the curve picked first, the next n on the
// second. The point count per row and the closed flag come back through the references. The row
// count is checked with EXPECT, since ASSERT can't be used in a function that returns a value.
std::vector<OdGePoint3d> ruledPoints(const OdDbObjectId& id, int& n, bool& nClosed) {
  std::vector<OdGePoint3d> points;
  OdDbPolygonMeshPtr mesh = id.safeOpenObject();
  EXPECT_EQ(mesh->mSize(), 2);
  n = mesh->nSize();
  nClosed = mesh->isNClosed();
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = it->objectId().safeOpenObject();
    points.push_back(vertex->position());
  }
  return points;
}

struct RuleCase {
  const char* name;
  const wchar_t* drawn;
  const wchar_t* picks;  // after RULESURF
  // Points in one row, not in the whole mesh.
  int n;
  bool closed;
  // One point for each curve, in the order of the picks.
  OdGePoint3d firstOfEachRow[2];
};

std::ostream& operator<<(std::ostream& out, const RuleCase& c) { return out << c.name; }

// A pick nearer one end of a line starts its row at that end: 11.5,5 is close to 12,5, so the
// second row runs backwards from (12,5,0). On the circles the pick has no such effect; both are
// picked at the top and still start at the right, at (2,0,0) and (4,0,0).
const RuleCase kRuleCases[] = {
    {"NearEndsJoinStartToStart", L"LINE 0,0 12,0\n\nLINE 0,5 12,5\n\n", L"0.5,0 0.5,5\n", 7, false,
     {{0, 0, 0}, {0, 5, 0}}},
    {"FarEndStartsThatLineAtItsEnd", L"LINE 0,0 12,0\n\nLINE 0,5 12,5\n\n", L"0.5,0 11.5,5\n", 7, false,
     {{0, 0, 0}, {12, 5, 0}}},
    // Without a snap angle both circles start at their zero angle.
    {"TwoCirclesLinedUp", L"CIRCLE 0,0 2\nCIRCLE 0,0 4\n", L"0,2 0,4\n", 6, true, {{2, 0, 0}, {4, 0, 0}}},
};

class RulesurfCases : public Rulesurf, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(RulesurfCases, PolygonMeshOfTwoRows) {
  const RuleCase& c = GetParam();
  run(c.drawn);
  run((std::wstring(L"RULESURF ") + c.picks).c_str());
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  int n = 0;
  bool closed = false;
  const std::vector<OdGePoint3d> points = ruledPoints(made[0], n, closed);
  EXPECT_EQ(n, c.n) << transcript();
  EXPECT_EQ(closed, c.closed);
  // An ASSERT, because the loop below indexes up to the start of the second row.
  ASSERT_EQ(points.size(), static_cast<size_t>(2 * c.n));
  for (int row = 0; row < 2; ++row) {
    const OdGePoint3d& first = points[row * c.n];
    EXPECT_TRUE(first.isEqualTo(c.firstOfEachRow[row], OdGeTol(1e-9))) << row << ": " << first.x << "," << first.y;
  }
  EXPECT_TRUE(printed(L"当前线框密度: SURFTAB1=6")) << transcript();
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesurfCases, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Both circles start in the direction of the snap angle.
TEST_F(Rulesurf, TwoCirclesStartAtTheSnapAngle) {
  resbuf angle{};
  angle.restype = RTREAL;
  // A quarter turn in radians, which moves the starts from the right of the circles to the top,
  // although the picks are at the right.
  angle.resval.rreal = kHalfPi;
  ASSERT_EQ(kvedSetVar(L"SNAPANG", &angle), RTNORM);
  run(L"CIRCLE 0,0 2\nCIRCLE 0,0 4\nRULESURF 2,0 4,0\n");
  // Set back straight after the run and before the ASSERT checks, so that a failure there cannot
  // leave the angle turned for later tests.
  angle.resval.rreal = 0.0;
  EXPECT_EQ(kvedSetVar(L"SNAPANG", &angle), RTNORM);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  int n = 0;
  bool closed = false;
  const std::vector<OdGePoint3d> points = ruledPoints(made[0], n, closed);
  ASSERT_EQ(points.size(), 12u);
  EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(0, 2, 0), OdGeTol(1e-9))) << points[0].x << "," << points[0].y;
  // Index 6 is the start of the second row, as a closed curve has 6 points.
  EXPECT_TRUE(points[6].isEqualTo(OdGePoint3d(0, 4, 0), OdGeTol(1e-9))) << points[6].x << "," << points[6].y;
}

TEST_F(Rulesurf, StraightRulingsBetweenParallelLines) {
  // The second line lies at height 3 but is picked by its x and y alone.
  run(L"LINE 0,0 12,0\n\nLINE 0,5,3 12,5,3\n\nRULESURF 0.5,0 0.5,5\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  int n = 0;
  bool closed = false;
  const std::vector<OdGePoint3d> points = ruledPoints(made[0], n, closed);
  ASSERT_EQ(points.size(), 14u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(points[i].isEqualTo(OdGePoint3d(2.0 * i, 0, 0), OdGeTol(1e-9))) << i;
    EXPECT_TRUE((points[7 + i] - points[i]).isEqualTo(OdGeVector3d(0, 5, 3), OdGeTol(1e-9))) << i;
  }
}

TEST_F(Rulesurf, SubdivisionMeshes) {
  struct Case {
    const wchar_t* picks;
    bool pointFirst;
    OdInt32 vertices, faces, triangles;
  };
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  // Two open lines share out as 2 * 7 = 14 vertices and 6 four-sided faces. A point with the
  // circle gives 1 + 6 = 7 vertices and 6 triangles, the point being a corner of each, whichever
  // of the two is picked first.
  const Case cases[] = {
      {L"RULESURF 0.5,0 0.5,5\n", false, 14, 6, 0},
      {L"RULESURF 20,20 32,20\n", true, 7, 6, 6},
      {L"RULESURF 32,20 20,20\n", false, 7, 6, 6},
  };
  for (const Case& c : cases) {
    // Clears the mesh of the case before, which would otherwise be counted as a second one below.
    run(L"ERASE ALL\n\n");
    run(L"LINE 0,0 12,0\n\nLINE 0,5 12,5\n\nCIRCLE 30,20 2\n");
    append(new OdDbPoint(OdGePoint3d(20, 20, 5)));
    run(c.picks);
    const std::vector<OdDbObjectId> made = entitiesOf<OdDbSubDMesh>();
    ASSERT_EQ(made.size(), 1u) << transcript();
    const SubDMeshCounts counts = subDMeshCounts(made[0]);
    EXPECT_EQ(counts.vertices, c.vertices) << transcript();
    EXPECT_EQ(counts.faces, c.faces);
    EXPECT_EQ(counts.triangles, c.triangles);
    // With the point picked first its vertex comes first too, at its own height of 5.
    if (c.pointFirst) {
      OdDbSubDMeshPtr mesh = made[0].safeOpenObject();
      OdGePoint3dArray points;
      mesh->getVertices(points);
      EXPECT_TRUE(points[0].isEqualTo(OdGePoint3d(20, 20, 5)));
    }
  }
}

// Where the two curves meet, or the point lies on the curve, corners of a
// face coincide: the face keeps each once, and one left with two corners
// is no face.
TEST_F(Rulesurf, FacesWhereTheCurvesMeetKeepEachCornerOnce) {
  struct Case {
    const wchar_t* drawn;
    bool pointAtItsEnd;
    const wchar_t* picks;
    OdInt32 vertices, faces, triangles;
  };
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  // In the first case the shared corner is stored once, 14 - 1 = 13 vertices, and the face there
  // is a triangle beside 5 quads. In the second the point falls on the line's last vertex, so 7
  // vertices remain, and of 6 triangles the one at that end is dropped.
  const Case cases[] = {
      // Two lines from one corner: a triangle there, quads beyond.
      {L"LINE 0,0 12,0\n\nLINE 0,0 0,12\n\n", false, L"RULESURF 1,0 0,1\n", 13, 6, 1},
      // A point at the end of a line: the triangle at that end spans nothing.
      {L"LINE 0,0 12,0\n\n", true, L"RULESURF 12,0 6,0\n", 7, 5, 5},
  };
  for (const Case& c : cases) {
    run(L"ERASE ALL\n\n");
    run(c.drawn);
    // Added after the line, at the very place of its end, where the first pick of that case is
    // made.
    if (c.pointAtItsEnd) append(new OdDbPoint(OdGePoint3d(12, 0, 0)));
    run(c.picks);
    const std::vector<OdDbObjectId> made = entitiesOf<OdDbSubDMesh>();
    ASSERT_EQ(made.size(), 1u) << transcript();
    const SubDMeshCounts mesh = subDMeshCounts(made[0]);
    EXPECT_EQ(mesh.vertices, c.vertices) << transcript();
    EXPECT_EQ(mesh.faces, c.faces) << transcript();
    EXPECT_EQ(mesh.triangles, c.triangles);
    EXPECT_FALSE(mesh.cornerRepeated);
  }
}

// Two lines of no length span no face: no mesh is made of them.
TEST_F(Rulesurf, LinesOfNoLengthMakeNoMesh) {
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  run(L"LINE 0,0 0,0\n\nLINE 5,5 5,5\n\n");
  const size_t before = numEntities();
  run(L"RULESURF 0,0 5,5\n");
  EXPECT_EQ(entitiesOf<OdDbSubDMesh>().size(), 0u) << transcript();
  // The total is compared as well, so that no entity of another kind may be left in place of the
  // mesh.
  EXPECT_EQ(numEntities(), before);
}

// Round closed curves the faces all face one way, the one that closes the
// ring included.
TEST_F(Rulesurf, FacesOfClosedCurvesAllFaceOneWay) {
  struct Case {
    const wchar_t* picks;
    bool pointFirst, pointSecond;
    OdInt32 faces;
  };
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  // A ring of 6 points has 6 faces, the last leading from the sixth point back to the first, where
  // an open row of 6 would have 5. The picks cover two circles and a point on either side of the
  // order.
  const Case cases[] = {
      {L"RULESURF 2,0 4,0\n", false, false, 6},
      {L"RULESURF 20,20 2,0\n", true, false, 6},
      {L"RULESURF 4,0 20,20\n", false, true, 6},
  };
  for (const Case& c : cases) {
    run(L"ERASE ALL\n\n");
    run(L"CIRCLE 0,0 2\nCIRCLE 0,0 4\n");
    append(new OdDbPoint(OdGePoint3d(20, 20, 5)));
    run(c.picks);
    const std::vector<OdDbObjectId> made = entitiesOf<OdDbSubDMesh>();
    ASSERT_EQ(made.size(), 1u) << transcript();
    const SubDMeshCounts mesh = subDMeshCounts(made[0]);
    EXPECT_EQ(mesh.faces, c.faces) << transcript();
    // Set against the whole mesh, so a closing face with its corners in the opposite order would
    // show.
    EXPECT_FALSE(mesh.faceTurnedOver) << c.picks;
  }
}

TEST_F(Rulesurf, RefusalsEndOrAskAgain) {
  struct Case {
    const wchar_t* picks;
    const wchar_t* message;
    // True where the refused pick is followed by another prompt and the remaining picks still make
    // a mesh; false where the refusal ends the command.
    bool makes;
  };
  // 30,22 is the top of the circle and 5,0 lies on an open line, which cannot be mixed. In the
  // third case the first line is picked twice before the second line is accepted. 50,2 lies on the
  // slanted edge of the 3DFACE from 52,4 to 48,0, an entity that is no curve.
  const Case cases[] = {
      {L"RULESURF 30,22 5,0\n", L"无法混用闭合与打开的路径。", false},
      {L"RULESURF 20,20 40,40\n", L"两点不能定义一个曲面。", false},
      {L"RULESURF 0.5,0 0.5,0 0.5,5\n", L"您已经拾取该对象。", true},
      {L"RULESURF 50,2 0.5,0 0.5,5\n", L"对象无法用来定义直纹曲面。", true},
  };
  for (const Case& c : cases) {
    run(L"ERASE ALL\n\n");
    run(L"LINE 0,0 12,0\n\nLINE 0,5 12,5\n\nCIRCLE 30,20 2\n3DFACE 48,0 52,0 52,4\n\n");
    append(new OdDbPoint(OdGePoint3d(20, 20, 0)));
    append(new OdDbPoint(OdGePoint3d(40, 40, 0)));
    // Cleared after the drawing commands, so that the message looked for belongs to this case.
    zarnCommandLine().clear();
    run(c.picks);
    EXPECT_TRUE(printed(c.message)) << transcript();
    EXPECT_EQ(entitiesOf<OdDbPolygonMesh>().size(), c.makes ? 1u : 0u) << transcript();
  }
}

TEST_F(Rulesurf, CancelAtEitherPromptLeavesNothing) {
  run(L"LINE 0,0 12,0\n\nLINE 0,5 12,5\n\n");
  const size_t before = numEntities();
  // The answers run out at the first prompt, then at the second with one curve already chosen. The
  // two lines stay as the only entities either way.
  for (const wchar_t* answers : {L"RULESURF\n", L"RULESURF 0.5,0\n"}) {
    run(answers);
    EXPECT_EQ(numEntities(), before) << transcript();
  }
}

}  // namespace
