// TABSURF typed at the command line of an in-process host: the path's
// points under both mesh types, the ends picked, the directions refused
// and accepted.
#include "ExtrudeTestSupport.h"

#include <kitbase/utils/PostToDb.h>
#include <drawing/Db2dPolyline.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/DbVertex.h>

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <vector>

using namespace boxtest;
using namespace extrudetest;

namespace {

using TabsurfCommand = ExtrudeCommand;

// The polygon mesh's vertices, row by row.
std::vector<OdGePoint3d> meshPoints(const OdDbObjectId& id, int& m, int& n, bool& nClosed) {
  // For an object that is no polygon mesh the result is empty and m, n and nClosed keep the
  // caller's values, so callers initialise them. With rows of n points, points[n] is the first
  // vertex of the second row, which the tests below use to read the direction.
  std::vector<OdGePoint3d> points;
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::cast(id.openObject().get());
  if (mesh.isNull()) return points;
  m = mesh->mSize();
  n = mesh->nSize();
  nClosed = mesh->isNClosed();
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step()) {
    OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::cast(it->entity().get());
    if (!vertex.isNull()) points.push_back(vertex->position());
  }
  return points;
}

struct TabsurfPathCase {
  const char* name;
  const wchar_t* drawn;    // the path, then the direction 20,30 to 20,35 (or its own)
  const wchar_t* picks;    // after TABSURF
  int columns;             // N of the polygon mesh
  bool closed;
  OdGePoint3d firstTop;    // the first vertex of the second row
};

std::ostream& operator<<(std::ostream& out, const TabsurfPathCase& c) { return out << c.name; }

// Picked at 20,30.5, near its lower end, this line gives the vector 0,5,0; picked at 20,34.5 it
// gives 0,-5,0.
const wchar_t kDirection[] = L"LINE 20,30 20,35\n\n";

// With SURFTAB1 6 an open line is cut into six parts, so seven points; a circle has six, since the
// seventh would repeat the first. The path with an arc has its four vertices and five points
// inside the arc, 9 in all. The repeated vertex 10,0 counts once, leaving 3. The end nearer the
// pick comes first: 9.5,30 starts the row at 10,30, whose moved point is 10,35. The reversed
// direction takes 0,30 to 0,25.
const TabsurfPathCase kTabsurfPaths[] = {
    {"OpenLineSevenPoints", L"LINE 0,30 10,30\n\n", L"0.5,30 20,30.5", 7, false, {0, 35, 0}},
    {"CircleSixPointsClosed", L"CIRCLE 0,0 5\n", L"5,0 20,30.5", 6, true, {5, 5, 0}},
    {"PolylineOfThreeSegmentsItsVertices", L"PLINE 0,0 10,0 10,10 14,10\n\n", L"0.5,0 20,30.5", 4, false,
     {0, 5, 0}},
    {"ArcSegmentAddsPointsInside", L"PLINE 0,0 10,0 A 15,5 L 15,12\n\n", L"0.5,0 20,30.5", 9, false, {0, 5, 0}},
    {"EqualNeighboursGiveOnePoint", L"PLINE 0,0 10,0 10,0 14,0\n\n", L"0.5,0 20,30.5", 3, false, {0, 5, 0}},
    {"PickedEndFirst", L"LINE 0,30 10,30\n\n", L"9.5,30 20,30.5", 7, false, {10, 35, 0}},
    {"DirectionReversedByItsPickedEnd", L"LINE 0,30 10,30\n\n", L"0.5,30 20,34.5", 7, false, {0, 25, 0}},
};

class TabsurfPaths : public TabsurfCommand, public ::testing::WithParamInterface<TabsurfPathCase> {};

TEST_P(TabsurfPaths, PolygonMeshOfTwoRows) {
  const TabsurfPathCase& c = GetParam();
  // MESHTYPE 0 asks for a polygon mesh and 1 for a subdivision mesh. Both variables are set before
  // the command because the expected columns depend on them.
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  ASSERT_EQ(setShort(L"SURFTAB1", 6), RTNORM);
  run(c.drawn);
  run(kDirection);
  std::wstring script = L"TABSURF ";
  script += c.picks;
  script += L"\n";
  run(script.c_str());
  const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(meshes.size(), 1u) << transcript();
  int m = 0, n = 0;
  bool nClosed = false;
  const std::vector<OdGePoint3d> points = meshPoints(meshes.front(), m, n, nClosed);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(n, c.columns) << transcript();
  EXPECT_EQ(nClosed, c.closed);
  // This must stop the test on a mismatch, as the lines below index both rows up to 2 * columns -
  // 1.
  ASSERT_EQ(points.size(), static_cast<size_t>(2 * c.columns));
  EXPECT_TRUE(points[c.columns].isEqualTo(c.firstTop, OdGeTol(1e-9)))
      << points[c.columns].x << "," << points[c.columns].y;
  // The second row is the first moved by the direction.
  const OdGeVector3d move = points[c.columns] - points[0];
  for (int i = 0; i < c.columns; ++i)
    EXPECT_TRUE((points[c.columns + i] - points[i]).isEqualTo(move, OdGeTol(1e-9))) << i;
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, TabsurfPaths, ::testing::ValuesIn(kTabsurfPaths),
                         [](const ::testing::TestParamInfo<TabsurfPathCase>& info) { return info.param.name; });

// An open path of seven points gives 2 x 7 = 14 vertices and six faces; a closed one of six gives
// 12 vertices and also six faces, the last joining the final column to the first. In the third
// case the path from 0 to 10 moves by 10, so the point at 10,0 belongs to both rows and 14 becomes
// 13.
TEST_F(TabsurfCommand, SubdivisionMeshOfFourSidedFaces) {
  struct Case {
    const wchar_t* drawn;
    const wchar_t* picks;
    OdInt32 vertices, faces;
  };
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  ASSERT_EQ(setShort(L"SURFTAB1", 6), RTNORM);
  const Case cases[] = {
      {L"LINE 0,30 10,30\n\nLINE 20,30 20,35\n\n", L"TABSURF 0.5,30 20,30.5\n", 14, 6},
      {L"CIRCLE 0,0 5\nLINE 20,30 20,35\n\n", L"TABSURF 5,0 20,30.5\n", 12, 6},
      // The path moved along itself: its end and the moved start share a vertex.
      {L"LINE 0,0 10,0\n\nLINE 30,0 40,0\n\n", L"TABSURF 0.5,0 30.5,0\n", 13, 6},
  };
  for (const Case& c : cases) {
    // Clears the previous case, so that exactly one mesh can be expected and the picks meet only
    // the new path and direction.
    run(L"ERASE ALL\n\n");
    run(c.drawn);
    run(c.picks);
    const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbSubDMesh>();
    ASSERT_EQ(meshes.size(), 1u) << transcript();
    OdDbSubDMeshPtr mesh = OdDbSubDMesh::cast(meshes.front().openObject().get());
    OdInt32 vertices = 0, faces = 0;
    mesh->numOfVertices(vertices);
    mesh->numOfFaces(faces);
    EXPECT_EQ(vertices, c.vertices) << transcript();
    EXPECT_EQ(faces, c.faces);
  }
}

// SURFTAB1 divides curved segments only when the path is a polyline: here the four vertices stay
// four columns at 2, 10 and 30 alike.
TEST_F(TabsurfCommand, PolylineOfLinesGivesItsVerticesWhateverTheDensity) {
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  run(L"PLINE 0,0 10,0 10,10 14,10\n\n");
  run(kDirection);
  for (short density : {2, 10, 30}) {
    ASSERT_EQ(setShort(L"SURFTAB1", density), RTNORM);
    run(L"TABSURF 0.5,0 20,30.5\n");
    // The meshes of earlier passes stay in the drawing, so the check reads the last one listed
    // rather than expecting a single mesh.
    const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbPolygonMesh>();
    ASSERT_FALSE(meshes.empty()) << transcript();
    int m = 0, n = 0;
    bool closed = false;
    meshPoints(meshes.back(), m, n, closed);
    EXPECT_EQ(n, 4) << density;
  }
}

// The direction runs from 20,30 by way of 25,32 to 20,35. Its ends alone give 0,5,0, so the path's
// start 0,30 moves to 0,35; the bend at 25,32 leaves no trace in the vector.
TEST_F(TabsurfCommand, BentDirectionCountsOnlyItsEnds) {
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  run(L"LINE 0,30 10,30\n\nPLINE 20,30 25,32 20,35\n\n");
  run(L"TABSURF 0.5,30 22.5,31\n");
  const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(meshes.size(), 1u) << transcript();
  int m = 0, n = 0;
  bool closed = false;
  const std::vector<OdGePoint3d> points = meshPoints(meshes.front(), m, n, closed);
  ASSERT_FALSE(points.empty());
  EXPECT_TRUE(points[n].isEqualTo(OdGePoint3d(0, 35, 0), OdGeTol(1e-9)));
}

// A 2D polyline standing in the plane y = 30 (its vertices in its own
// coordinates: x runs along -X, y along +Z): the mesh runs from its picked
// end to its other end in the drawing, as for any other direction object.
TEST_F(TabsurfCommand, TwoDPolylineOutOfThePlanGivesItsOwnDirection) {
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  run(L"LINE 0,0 10,0\n\n");
  auto* polyline = new OdDb2dPolyline;
  ASSERT_EQ(polyline->setNormal(OdGeVector3d(0, 1, 0)), eOk);
  polyline->setElevation(30);
  OdDbEntity* entity = polyline;
  ASSERT_FALSE(jwutads::postToDb(entity, nullptr, nullptr, false).isNull());
  // With the normal along +Y and elevation 30, the corner -20,0 stands at 20,30,0 in the drawing
  // and -25,5 at 25,30,5. The vector is thus 5,0,5, whereas the raw vertex coordinates would give
  // -5,5,0.
  for (const OdGePoint3d& corner : {OdGePoint3d(-20, 0, 30), OdGePoint3d(-25, 5, 30)}) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(corner);
    polyline->appendVertex(vertex.get());
  }
  // Checks the setup itself: if the ends were not where the expected vector assumes, the test
  // would stop here and not blame the command.
  OdGePoint3d start, end;
  ASSERT_EQ(polyline->getStartPoint(start), eOk);
  ASSERT_EQ(polyline->getEndPoint(end), eOk);
  ASSERT_TRUE(start.isEqualTo(OdGePoint3d(20, 30, 0), OdGeTol(1e-9))) << start.x << "," << start.y << "," << start.z;
  ASSERT_TRUE(end.isEqualTo(OdGePoint3d(25, 30, 5), OdGeTol(1e-9)));
  // The polyline has been open for writing since it was posted; it is closed before the command
  // has to open it as the direction.
  polyline->close();
  run(L"TABSURF 0.5,0 20.5,30\n");
  const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(meshes.size(), 1u) << transcript();
  int m = 0, n = 0;
  bool closed = false;
  const std::vector<OdGePoint3d> points = meshPoints(meshes.front(), m, n, closed);
  // Two rows of seven points. This test sets no SURFTAB1, so the count rests on the density in
  // force when it starts.
  ASSERT_EQ(points.size(), 14u);
  EXPECT_TRUE(points[7].isEqualTo(OdGePoint3d(5, 0, 5), OdGeTol(1e-9)))
      << points[7].x << "," << points[7].y << "," << points[7].z;
}

// A closed polyline ends where it starts, so the vector from end to end is zero. The two mesh
// types differ here: the subdivision mesh is not made, while the polygon mesh is made with its
// second row lying on the first.
TEST_F(TabsurfCommand, ClosedPolylineDirectionHasNoLength) {
  run(L"LINE 0,30 10,30\n\nPLINE 20,30 25,30 25,35 C\n");
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  run(L"TABSURF 0.5,30 22,30\n");
  EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty()) << transcript();
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  run(L"TABSURF 0.5,30 22,30\n");
  const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbPolygonMesh>();
  ASSERT_EQ(meshes.size(), 1u) << transcript();
  int m = 0, n = 0;
  bool closed = false;
  const std::vector<OdGePoint3d> points = meshPoints(meshes.front(), m, n, closed);
  ASSERT_EQ(points.size(), 14u);
  EXPECT_TRUE(points[7].isEqualTo(points[0])) << "the two rows coincide";
}

// The densest circle SURFTAB1 allows: 65532 points merged into the
// subdivision mesh's vertices within a user's patience (comparing every
// pair took minutes).
TEST_F(TabsurfCommand, DensestSubdivisionMeshIsMadeWithoutDelay) {
  ASSERT_EQ(setShort(L"MESHTYPE", 1), RTNORM);
  ASSERT_EQ(setShort(L"SURFTAB1", 32766), RTNORM);
  // The direction stands upright, from 20,0,0 to 20,0,10, and is picked halfway up. Either sense
  // of it gives the same counts: 2 x 32766 = 65532 vertices and 32766 faces round the closed
  // circle.
  run(L"CIRCLE 0,0 5\nLINE 20,0 20,0,10\n\n");
  const auto started = std::chrono::steady_clock::now();
  run(L"TABSURF 5,0 20,0,5\n");
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const std::vector<OdDbObjectId> meshes = entitiesOf<OdDbSubDMesh>();
  ASSERT_EQ(meshes.size(), 1u) << transcript();
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::cast(meshes.front().openObject().get());
  OdInt32 vertices = 0, faces = 0;
  mesh->numOfVertices(vertices);
  mesh->numOfFaces(faces);
  EXPECT_EQ(vertices, 65532);
  EXPECT_EQ(faces, 32766);
  // The limit is wide on purpose of the machine's speed: it tells a merge that compares every pair
  // from one that does not, and is no measure of performance.
  EXPECT_LT(seconds, 60.0);
}

TEST_F(TabsurfCommand, RefusedDirectionsAndThePathAgainAskAgain) {
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  run(L"LINE 0,30 10,30\n\nCIRCLE 50,50 2\n");
  run(kDirection);
  // The four points are the path, a circle (refused as a direction), the path again (already
  // picked) and at last the line. Each refusal prints its own message once and asks again, so the
  // same command still ends with one mesh.
  run(L"TABSURF 0.5,30 52,50 0.5,30 20,30.5\n");
  EXPECT_EQ(timesPrinted(L"对象无法用作方向矢量。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n您已经拾取该对象。"), 1u) << transcript();
  EXPECT_EQ(entitiesOf<OdDbPolygonMesh>().size(), 1u);
}

// Two arc segments of SURFTAB1 32766 give more columns than a polygon mesh
// counts: refused with a message, nothing made.
TEST_F(TabsurfCommand, PathOfTooManyPointsIsRefused) {
  ASSERT_EQ(setShort(L"MESHTYPE", 0), RTNORM);
  ASSERT_EQ(setShort(L"SURFTAB1", 32766), RTNORM);
  // The straight segment gives two points and each of the two arcs adds 32766 more, which makes 2
  // + 2 x 32766 = 65534 columns.
  run(L"PLINE 0,0 10,0 A 20,10 30,0\n\n");
  run(kDirection);
  run(L"TABSURF 0.5,0 20,30.5\n");
  EXPECT_EQ(timesPrinted(L"\n路径的点太多，无法创建网格。"), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbPolygonMesh>().empty());
}

// A path far out moved by a direction as long: the far side would lie past
// the range of numbers, under either mesh type.
TEST_F(TabsurfCommand, DirectionCarryingThePathPastTheRangeMakesNoMesh) {
  // Both lines fit the range of a double, whose largest value is about 1.797e308, but the moved
  // path would lie at X 3e308. The pick at 1e300 is far nearer to 0 than to 1.5e308, so the
  // direction points outward and not back to the origin.
  for (short meshType : {0, 1}) {
    ASSERT_EQ(setShort(L"MESHTYPE", meshType), RTNORM);
    run(L"ERASE ALL\n\n");
    run(L"LINE 1.5e308,0 1.5e308,10\n\nLINE 0,20 1.5e308,20\n\n");
    // Empties the transcript, so that the message is counted for this mesh type alone and not
    // added to the first pass.
    zarnCommandLine().clear();
    run(L"TABSURF 1.5e308,5 1e300,20\n");
    EXPECT_EQ(timesPrinted(L"\n无法创建网格。"), 1u) << transcript();
    EXPECT_TRUE(entitiesOf<OdDbPolygonMesh>().empty()) << meshType;
    EXPECT_TRUE(entitiesOf<OdDbSubDMesh>().empty()) << meshType;
    EXPECT_EQ(numEntities(), 2u) << "the path and the direction stay";
  }
}

// A point is no curve to move. The command ends at once instead of asking for another path, and
// the point remains the only entity.
TEST_F(TabsurfCommand, UnsuitablePathEndsTheCommand) {
  run(L"POINT 1,1\nTABSURF 1,1\n");
  EXPECT_EQ(timesPrinted(L"\n轮廓曲线对象无法用来定义平移曲面。"), 1u) << transcript();
  EXPECT_EQ(numEntities(), 1u);
}

TEST_F(TabsurfCommand, CancelAtEachPromptChangesNothing) {
  run(L"LINE 0,30 10,30\n\n");
  run(kDirection);
  // The first script stops at the prompt for the path, the second at the prompt for the direction
  // with the path already picked. Two entities afterwards are the path and the direction line, so
  // no mesh was left behind.
  for (const wchar_t* script : {L"TABSURF", L"TABSURF 0.5,30"}) {
    run(script);
    EXPECT_EQ(numEntities(), 2u) << transcript();
  }
}

}  // namespace
