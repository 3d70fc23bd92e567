// The flat-shot projection against closed forms: what a viewer sees of
// boxes, spheres and cylinders, and what they hide of each other.
#include "CurveSamples.h"
#include "ModelerTestSupport.h"

#include <drawing/Db.h>
#include <drawing/DbCurve.h>
#include <drawing/DbFace.h>
#include <drawing/DbFlatShot.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbSubDMesh.h>
#include <drawing/GeAngle.h>
#include <drawing/GeMatrix3d.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace {

using namespace curve_samples;

struct Projection {
  OdDbEntityPtrArray visible;
  OdDbEntityPtrArray hidden;
};

Projection project(const OdDbEntityPtrArray& entities, const OdGeVector3d& direction, bool showObscured = true,
                   const OdGePoint3d& centre = OdGePoint3d()) {
  Projection out;
  EXPECT_EQ(kvdbFlatShot(entities, centre + direction, centre, centre, direction, out.visible, out.hidden, true,
                         showObscured, 0),
            eOk);
  return out;
}

OdDbEntityPtr boxAt(double x, double y, double z, const OdGePoint3d& centre) {
  OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
  EXPECT_EQ(solid->createBox(x, y, z, OdGeMatrix3d::translation(centre.asVector())), eOk);
  return solid;
}

TEST(FlatShotProjection, ViewAxesAreRightAndUpOfTheViewer) {
  struct Case {
    OdGeVector3d direction, right, up;
  };
  const Case cases[] = {
      {OdGeVector3d(0, -1, 0), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis},  // front
      {OdGeVector3d(1, 0, 0), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis},   // right side
      {OdGeVector3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis},   // plan
      {OdGeVector3d(0, 0, -1), -OdGeVector3d::kXAxis, OdGeVector3d::kYAxis}, // from below
  };
  for (const Case& test : cases) {
    OdGeVector3d right, up;
    ASSERT_TRUE(kvdbFlatShotAxes(test.direction, right, up));
    expectNear(OdGePoint3d() + right, OdGePoint3d() + test.right);
    expectNear(OdGePoint3d() + up, OdGePoint3d() + test.up);
  }
  OdGeVector3d right, up;
  EXPECT_FALSE(kvdbFlatShotAxes(OdGeVector3d(), right, up));
  EXPECT_FALSE(kvdbFlatShotAxes(OdGeVector3d(NAN, 0, 1), right, up));
}

TEST(FlatShotProjection, BoxAlongAnAxisIsItsFrontRectangleWithTheBackHidden) {
  OdDbEntityPtrArray box;
  box.append(boxAt(10, 20, 30, OdGePoint3d(5, 10, 15)));
  const Projection seen = project(box, OdGeVector3d(0, -1, 0));
  EXPECT_NEAR(totalLength(seen.visible), 80.0, 1e-6);
  expectNear(extentsOfAll(seen.visible), OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 30, 0)), 1e-6);
  // The back edges lie behind the front ones.
  EXPECT_NEAR(totalLength(seen.hidden), 80.0, 1e-6);
  for (const OdGePoint3d& p : samples(seen.hidden)) {
    const bool onOutline = std::fabs(p.x) < 1e-6 || std::fabs(p.x - 10) < 1e-6 || std::fabs(p.y) < 1e-6 ||
                           std::fabs(p.y - 30) < 1e-6;
    EXPECT_TRUE(onOutline) << p;
  }
  // Without obscured lines none are made.
  EXPECT_TRUE(project(box, OdGeVector3d(0, -1, 0), false).hidden.isEmpty());
}

TEST(FlatShotProjection, CubeAlongItsDiagonalIsAHexagonWithThreeHiddenEdges) {
  OdDbEntityPtrArray cube;
  cube.append(boxAt(10, 10, 10, OdGePoint3d()));
  const Projection seen = project(cube, OdGeVector3d(1, 1, 1));
  const double edge = 10.0 * std::sqrt(2.0 / 3.0);  // an edge seen at its angle to the view
  EXPECT_EQ(seen.visible.size(), 9u);
  EXPECT_NEAR(totalLength(seen.visible), 9 * edge, 1e-6);
  EXPECT_EQ(seen.hidden.size(), 3u);
  EXPECT_NEAR(totalLength(seen.hidden), 3 * edge, 1e-6);
  // The outline's corners lie on a circle of one edge's length round the
  // centre, where the inner edges and the hidden ones meet.
  int corners = 0;
  for (const OdGePoint3d& p : samples(seen.visible, 1)) {
    const double distance = p.distanceTo(OdGePoint3d());
    EXPECT_TRUE(distance < 1e-6 || std::fabs(distance - edge) < 1e-6) << p;
    corners += distance > 1.0;
  }
  EXPECT_EQ(corners, 15);  // both ends of the six outline edges, the outer ends of the three inner ones
  for (const OdGePoint3d& p : samples(seen.hidden, 1))
    EXPECT_TRUE(p.distanceTo(OdGePoint3d()) < 1e-6 || std::fabs(p.distanceTo(OdGePoint3d()) - edge) < 1e-6) << p;
}

TEST(FlatShotProjection, SphereOutlineIsACircleOfItsRadius) {
  OdDb3dSolidPtr sphere = OdDb3dSolid::createObject();
  ASSERT_EQ(sphere->createSphere(5, OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3))), eOk);
  OdDbEntityPtrArray entities;
  entities.append(sphere);
  for (const OdGeVector3d& direction : {OdGeVector3d(0, -1, 0), OdGeVector3d(1, 1, 1), OdGeVector3d(0, 0, 1)}) {
    const Projection seen = project(entities, direction, true, OdGePoint3d(1, 2, 3));
    ASSERT_FALSE(seen.visible.isEmpty());
    EXPECT_NEAR(totalLength(seen.visible), 10 * kPi, 1e-3);
    for (const OdGePoint3d& p : samples(seen.visible))
      EXPECT_NEAR(p.distanceTo(OdGePoint3d()), 5.0, 1e-4) << p;
  }
}

TEST(FlatShotProjection, CylinderFromItsSideIsARectangleWithTheBackHalvesHidden) {
  OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
  ASSERT_EQ(cylinder->createFrustum(10, 3, 3, 3, OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))), eOk);
  OdDbEntityPtrArray entities;
  entities.append(cylinder);
  const Projection seen = project(entities, OdGeVector3d(0, -1, 0));
  // Two sides of 10 and the front halves of the circles, seen edge on.
  EXPECT_NEAR(totalLength(seen.visible), 32.0, 1e-6);
  expectNear(extentsOfAll(seen.visible), OdGeExtents3d(OdGePoint3d(-3, 0, 0), OdGePoint3d(3, 10, 0)), 1e-6);
  EXPECT_NEAR(totalLength(seen.hidden), 12.0, 1e-6);
  // The circles seen edge on are straight lines.
  for (const OdDbEntityPtrArray* kind : {&seen.visible, &seen.hidden})
    for (const OdDbEntityPtr& curve : *kind)
      EXPECT_TRUE(curve->isKindOf(OdDbLine::desc())) << curve->isA()->name().c_str();
  for (const OdGePoint3d& p : samples(seen.hidden))
    EXPECT_TRUE(std::fabs(p.y) < 1e-6 || std::fabs(p.y - 10) < 1e-6) << p;
}

TEST(FlatShotProjection, BoxInFrontHidesPartOfTheBoxBehind) {
  OdDbEntityPtrArray boxes;
  boxes.append(boxAt(10, 10, 10, OdGePoint3d(0, -20, 0)));  // front: x and z from -5 to 5
  boxes.append(boxAt(10, 10, 10, OdGePoint3d(5, 0, 5)));    // behind: x and z from 0 to 10
  const Projection seen = project(boxes, OdGeVector3d(0, -1, 0));
  // The front square whole, and three quarters of the edges of the one behind.
  EXPECT_NEAR(totalLength(seen.visible), 40.0 + 30.0, 1e-6);
  // The hidden parts of the square behind lie inside the front one.
  bool leftEdgeHidden = false;
  for (const OdDbEntityPtr& entity : seen.hidden) {
    const OdDbLine* line = OdDbLine::cast(entity).get();
    ASSERT_NE(line, nullptr);
    const OdGePoint3d a = line->startPoint(), b = line->endPoint();
    if (std::fabs(a.x) < 1e-6 && std::fabs(b.x) < 1e-6 && std::fabs(std::fabs(a.y - b.y) - 5) < 1e-6 &&
        std::fabs(std::min(a.y, b.y)) < 1e-6)
      leftEdgeHidden = true;
  }
  EXPECT_TRUE(leftEdgeHidden);
}

TEST(FlatShotProjection, MeshTakesPartAsItsSolid) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(10, 20, 30, 1, 1, 1, 0), eOk);
  OdDbEntityPtrArray entities;
  entities.append(mesh);
  const Projection seen = project(entities, OdGeVector3d(0, -1, 0));
  EXPECT_NEAR(totalLength(seen.visible), 80.0, 1e-6);
  expectNear(extentsOfAll(seen.visible), OdGeExtents3d(OdGePoint3d(-5, -15, 0), OdGePoint3d(5, 15, 0)), 1e-6);
}

// A 3D face in front of a box hides it all, its own sides seen but the
// one its flags hide, seen or behind; a mesh at level 0 shows the sides of
// its faces as it is drawn (a 2 by 2 grid on its front), not the box its
// faces would make.
TEST(FlatShotProjection, FacesAndUnsmoothedMeshesAreProjectedAsDrawn) {
  const auto faceAt = [](double y, bool firstSideShown) {
    OdDbFacePtr face = OdDbFace::createObject();
    const OdGePoint3d corners[4] = {{-10, y, -10}, {10, y, -10}, {10, y, 10}, {-10, y, 10}};
    for (OdUInt16 i = 0; i < 4; ++i)
      EXPECT_EQ(face->setVertexAt(i, corners[i]), eOk);
    if (!firstSideShown)
      face->makeEdgeInvisibleAt(0);
    return face;
  };
  OdDbSubDMeshPtr grid = OdDbSubDMesh::createObject();
  ASSERT_EQ(grid->setBox(10, 10, 10, 2, 2, 2, 0), eOk);
  struct Case {
    const char* name;
    OdDbEntityPtrArray entities;
    double visible, hidden;
  } cases[] = {
      {"a face before a box", {faceAt(-10, true), boxAt(10, 10, 10, OdGePoint3d())}, 80, 80},
      {"a face with a side hidden", {faceAt(-10, false), boxAt(10, 10, 10, OdGePoint3d())}, 60, 80},
      {"a mesh at level 0", {grid}, 60, -1},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const Projection seen = project(test.entities, OdGeVector3d(0, -1, 0));
    EXPECT_NEAR(totalLength(seen.visible), test.visible, 1e-6);
    if (test.hidden >= 0) {
      EXPECT_NEAR(totalLength(seen.hidden), test.hidden, 1e-6);
    }
    const double half = test.hidden >= 0 ? 10 : 5;
    expectNear(extentsOfAll(seen.visible), OdGeExtents3d(OdGePoint3d(-half, -half, 0), OdGePoint3d(half, half, 0)),
               1e-6);
  }
}

// A smoothed mesh is projected as the display draws it: the faces of its
// level, not the box it was made from. Seen from the front, a cube
// smoothed once shows the edges of its front faces: each joins two of the
// smoothed vertices on the front half, and the outline runs through its
// faces' middles, at the box's half-size.
TEST(FlatShotProjection, SmoothedMeshIsProjectedAsItIsDrawn) {
  OdDbSubDMeshPtr mesh = OdDbSubDMesh::createObject();
  ASSERT_EQ(mesh->setBox(18, 18, 18, 1, 1, 1, 1), eOk);
  OdDbEntityPtrArray entities;
  entities.append(mesh);
  const Projection seen = project(entities, OdGeVector3d(0, -1, 0));
  // Every seen line joins two of the smoothed vertices, as seen from the front.
  OdGePoint3dArray vertices;
  ASSERT_EQ(mesh->getSubDividedVertices(vertices), eOk);
  const auto isVertex = [&](const OdGePoint3d& p) {
    for (const OdGePoint3d& v : vertices)
      if (std::fabs(v.x - p.x) < 1e-6 && std::fabs(v.z - p.y) < 1e-6 && v.y < 1e-9)
        return true;
    return false;
  };
  ASSERT_FALSE(seen.visible.isEmpty());
  for (const OdDbEntityPtr& line : seen.visible) {
    OdGePoint3d start, end;
    ASSERT_EQ(OdDbCurve::cast(line)->getStartPoint(start), eOk);
    ASSERT_EQ(OdDbCurve::cast(line)->getEndPoint(end), eOk);
    EXPECT_TRUE(isVertex(start) && isVertex(end)) << "a line between two of the drawn faces' corners";
  }
  EXPECT_GT(seen.visible.size(), 16u) << "the front's sixteen faces and the outline";
  expectNear(extentsOfAll(seen.visible), OdGeExtents3d(OdGePoint3d(-9, -9, 0), OdGePoint3d(9, 9, 0)), 1e-6);
}

TEST(FlatShotProjection, CurvesTakePartAndHiddenOnesAreObscured) {
  OdDbLinePtr behind = OdDbLine::createObject();  // behind the box, across it
  behind->setStartPoint(OdGePoint3d(-10, 10, 0));
  behind->setEndPoint(OdGePoint3d(10, 10, 0));
  OdDbEntityPtrArray entities;
  entities.append(boxAt(10, 10, 10, OdGePoint3d()));
  entities.append(behind);
  const Projection seen = project(entities, OdGeVector3d(0, -1, 0));
  EXPECT_NEAR(totalLength(seen.visible), 40.0 + 10.0, 1e-6);  // the line's two ends beside the box
  EXPECT_NEAR(totalLength(seen.hidden), 40.0 + 10.0, 1e-6);   // the box's back and the line's middle
}

// A polygon mesh of the saddle z = (x - 1)y / 8 beside a flat strip, seen from above, hides nothing
// of itself: every side of its faces is one seen line between grid
// neighbours, once, those between faces that meet smoothly (each face is
// the bilinear patch through its corners, a piece of the saddle itself) or
// in one plane (the flat strip from x = 0 to 1) included. Then a stop asked
// for at any of the times it is asked ends the removal with nothing.
TEST(SeenLines, APolygonMeshShowsEachSideOfItsFacesOnceAndStopsWhenAsked) {
  const int rows = 9, columns = 7;
  OdDbPolygonMeshPtr grid = OdDbPolygonMesh::createObject();
  ASSERT_EQ(grid->setMSize(rows), eOk);
  ASSERT_EQ(grid->setNSize(columns), eOk);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      grid->appendVertex(new OdDbPolygonMeshVertex(OdGePoint3d(i, j, i <= 1 ? 0.0 : (i - 1) * j / 8.0)));
  // A polygon mesh's vertices are objects of a drawing.
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(grid);
  space.release();
  OdDbEntityPtrArray entities;
  entities.append(grid);
  std::vector<OdDbEntityPtrArray> seen;
  std::vector<bool> projected;
  int asked = 0;
  ASSERT_EQ(kvdbSeenLines(entities, {}, OdGePoint3d(0, 0, 50), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, seen,
                          projected, [&] { return ++asked, false; }),
            eOk);
  ASSERT_TRUE(projected[0]);
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> sides;
  for (const OdDbEntityPtr& line : seen[0]) {
    OdGePoint3d start, end;
    ASSERT_EQ(OdDbCurve::cast(line)->getStartPoint(start), eOk);
    ASSERT_EQ(OdDbCurve::cast(line)->getEndPoint(end), eOk);
    const std::pair<int, int> from(static_cast<int>(std::lround(start.x)), static_cast<int>(std::lround(start.y)));
    const std::pair<int, int> to(static_cast<int>(std::lround(end.x)), static_cast<int>(std::lround(end.y)));
    EXPECT_TRUE(start.isEqualTo(OdGePoint3d(from.first, from.second, 50), OdGeTol(1e-7)));
    EXPECT_TRUE(end.isEqualTo(OdGePoint3d(to.first, to.second, 50), OdGeTol(1e-7)));
    EXPECT_EQ(std::abs(from.first - to.first) + std::abs(from.second - to.second), 1) << "grid neighbours";
    EXPECT_TRUE(sides.insert(std::minmax(from, to)).second) << "once";
  }
  EXPECT_EQ(sides.size(), static_cast<size_t>(rows * (columns - 1) + columns * (rows - 1)));
  ASSERT_GT(asked, 2);
  for (const int stopAt : {1, asked / 2, asked}) {
    SCOPED_TRACE(stopAt);
    int times = 0;
    EXPECT_EQ(kvdbSeenLines(entities, {}, OdGePoint3d(0, 0, 50), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, seen,
                            projected, [&] { return ++times >= stopAt; }),
              eUserBreak);
    EXPECT_EQ(times, stopAt) << "not asked again once it said stop";
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].isEmpty());
    EXPECT_FALSE(projected[0]);
  }
}

// A polyface mesh of a grid of squares, each two triangles whose shared
// diagonal is flagged hidden, seen from above: the squares' sides are seen,
// once each, and no diagonal, wherever on the grid it lies.
TEST(SeenLines, APolyfaceMeshLeavesOutEveryEdgeItsFlagsHide) {
  const int size = 12;
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::createObject();
  for (int i = 0; i <= size; ++i)
    for (int j = 0; j <= size; ++j)
      mesh->appendVertex(new OdDbPolyFaceMeshVertex(OdGePoint3d(i, j, 0.1 * ((i * 7 + j * 3) % 5))));
  const auto vertex = [&](int i, int j) { return static_cast<OdInt16>(i * (size + 1) + j + 1); };
  for (int i = 0; i < size; ++i)
    for (int j = 0; j < size; ++j) {
      const OdInt16 corners[2][3] = {{vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)},
                                     {vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)}};
      for (int t = 0; t < 2; ++t) {
        OdDbFaceRecord* record = new OdDbFaceRecord();
        for (OdUInt16 k = 0; k < 3; ++k)
          ASSERT_EQ(record->setVertexAt(k, corners[t][k]), eOk);
        record->makeEdgeInvisibleAt(t == 0 ? 2 : 0);  // the diagonal, from either side
        mesh->appendFaceRecord(record);
      }
    }
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  space->appendOdDbEntity(mesh);
  space.release();
  OdDbEntityPtrArray entities;
  entities.append(mesh);
  std::vector<OdDbEntityPtrArray> seen;
  std::vector<bool> projected;
  ASSERT_EQ(kvdbSeenLines(entities, {}, OdGePoint3d(0, 0, 50), OdGeVector3d::kXAxis, OdGeVector3d::kZAxis, seen,
                          projected),
            eOk);
  ASSERT_TRUE(projected[0]);
  std::set<std::pair<std::pair<long, long>, std::pair<long, long>>> sides;
  for (const OdDbEntityPtr& line : seen[0]) {
    OdGePoint3d start, end;
    ASSERT_EQ(OdDbCurve::cast(line)->getStartPoint(start), eOk);
    ASSERT_EQ(OdDbCurve::cast(line)->getEndPoint(end), eOk);
    const std::pair<long, long> from(std::lround(start.x), std::lround(start.y)), to(std::lround(end.x), std::lround(end.y));
    EXPECT_EQ(std::abs(from.first - to.first) + std::abs(from.second - to.second), 1) << "a side, not a diagonal";
    EXPECT_TRUE(sides.insert(std::minmax(from, to)).second) << "once";
  }
  EXPECT_EQ(sides.size(), static_cast<size_t>(2 * size * (size + 1)));
}

// A stretched or mirrored placement reshapes a solid: a unit cube under
// scales 2,1,3 seen from the front is a 2 by 3 rectangle where the
// placement puts it.
TEST(FlatShotProjection, AStretchingPlacementReshapesTheSolid) {
  OdDbEntityPtrArray entities;
  entities.append(boxAt(1, 1, 1, OdGePoint3d(0.5, 0.5, 0.5)));
  struct Case {
    const char* name;
    OdGeScale3d scale;
    double left, right;
  };
  for (const Case& c : {Case{"stretched", {2, 1, 3}, 10, 12}, Case{"mirrored", {-2, 1, 3}, 8, 10}}) {
    SCOPED_TRACE(c.name);
    OdGeMatrix3d placement = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
    placement *= OdGeMatrix3d::scaling(c.scale);
    OdDbEntityPtrArray visible, hidden;
    ASSERT_EQ(kvdbFlatShot(entities, OdGePoint3d(0, -5, 0), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(0, -1, 0),
                           visible, hidden, true, true, 0, {placement}),
              eOk);
    EXPECT_NEAR(totalLength(visible), 10.0, 1e-6);
    EXPECT_NEAR(totalLength(hidden), 10.0, 1e-6) << "the back rectangle";
    expectNear(extentsOfAll(visible), OdGeExtents3d(OdGePoint3d(c.left, 0, 0), OdGePoint3d(c.right, 3, 0)), 1e-6);
  }
}

TEST(FlatShotProjection, RefusesAViewWithoutDirectionAndIgnoresOtherKinds) {
  OdDbEntityPtrArray entities, visible, hidden;
  entities.append(boxAt(1, 1, 1, OdGePoint3d()));
  EXPECT_EQ(kvdbFlatShot(entities, OdGePoint3d(), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(), visible, hidden,
                         true, true, 0),
            eInvalidInput);
  // The eye and target give the direction when none is given.
  EXPECT_EQ(kvdbFlatShot(entities, OdGePoint3d(0, -5, 0), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(), visible,
                         hidden, true, true, 1),
            eOk);
  EXPECT_NEAR(totalLength(visible), 4.0, 1e-6);
  OdDbEntityPtrArray nothing;
  nothing.append(OdDbEntityPtr());
  EXPECT_EQ(kvdbFlatShot(nothing, OdGePoint3d(0, -5, 0), OdGePoint3d(), OdGePoint3d(), OdGeVector3d(0, -1, 0),
                         visible, hidden, true, true, 0),
            eOk);
  EXPECT_TRUE(visible.isEmpty());
  EXPECT_TRUE(hidden.isEmpty());
}

}  // namespace
