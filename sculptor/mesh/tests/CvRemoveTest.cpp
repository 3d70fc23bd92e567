// CVREMOVE: the knots a spline keeps when one of its control vertices goes
// (closed forms), and the command end to end on queued answers on splines,
// curves made splines and NURBS surfaces, with its refusals, cancel and undo.
#include "MeshTestSupport.h"

#include <sculptor/mesh/CvRemoveJigs.h>

#include <kitbase/utils/DialogFlags.h>

#include <host/ui/KvUiTaskDialog.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbCircle.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace meshtest;

namespace cvremovetest {

OdGeDoubleArray numbers(std::initializer_list<double> values) {
  OdGeDoubleArray array;
  for (double v : values) array.append(v);
  return array;
}

// Points 10 apart in x with y going 0, 10, 0, 10. No two are equal, so a test can tell which one
// is gone by looking for its position.
OdGePoint3dArray zigzag(int count) {
  OdGePoint3dArray points;
  for (int i = 0; i < count; ++i) points.append(OdGePoint3d(i * 10.0, (i % 2) * 10.0, 0));
  return points;
}

// One spline, the index of the vertex to remove and the data expected afterwards. Empty weights
// mean a spline that is not rational.
struct Removal {
  const char* what;
  int degree;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  bool closed;
  int remove;
  int degreeAfter;
  OdGeDoubleArray knotsAfter;
  bool closedAfter;
};

// Checks removeControlVertex directly, without the command. A spline needs at least degree + 1
// vertices, so a cubic with 4 loses a degree along with its vertex. In the other cases the degree
// stays and one interior knot goes, which keeps the knot count at vertices + degree + 1: 5 + 3 + 1
// = 9 knots become 8.
TEST(CvRemoveVertex, KnotsDegreeWeightsAndClosureFollowTheRemovedVertex) {
  OdGePoint3dArray loop = zigzag(4);
  // The first point is repeated at the end to close the loop. Once its first vertex is removed the
  // ends no longer meet, so the spline must come back open.
  loop.append(loop[0]);
  const Removal cases[] = {
      {"cubic Bezier loses its first vertex and a degree", 3, zigzag(4), numbers({0, 0, 0, 0, 1, 1, 1, 1}), {}, false,
       0, 2, numbers({0, 0, 0, 1, 1, 1}), false},
      {"one interior knot goes", 3, zigzag(5), numbers({0, 0, 0, 0, 0.5, 1, 1, 1, 1}), {}, false, 2, 3,
       numbers({0, 0, 0, 0, 1, 1, 1, 1}), false},
      {"rational: the weight goes with its vertex", 2, zigzag(4), numbers({0, 0, 0, 0.5, 1, 1, 1}),
       numbers({1, 2, 3, 4}), false, 1, 2, numbers({0, 0, 0, 1, 1, 1}), false},
      {"a closed spline opens at its first vertex", 2, loop, numbers({0, 0, 0, 1, 2, 3, 3, 3}), {}, true, 0, 2,
       numbers({0, 0, 0, 2, 3, 3, 3}), false},
  };
  for (const Removal& c : cases) {
    OdDbSplinePtr spline = OdDbSpline::createObject();
    ASSERT_EQ(spline->setNurbsData(c.degree, !c.weights.isEmpty(), c.closed, false, c.points, c.knots, c.weights),
              eOk)
        << c.what;
    ASSERT_EQ(removeControlVertex(spline.get(), c.remove), RTNORM) << c.what;
    int degree;
    bool rational, closed, periodic;
    OdGePoint3dArray points;
    OdGeDoubleArray knots, weights;
    double t1, t2;
    spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, t1, t2);
    EXPECT_EQ(degree, c.degreeAfter) << c.what;
    EXPECT_EQ(points.length(), c.points.length() - 1) << c.what;
    EXPECT_EQ(knots, c.knotsAfter) << c.what;
    // Index 0 is left out of this check because in the closed case the same point is also the last
    // vertex and rightly stays.
    EXPECT_FALSE(points.contains(c.points[static_cast<unsigned>(c.remove)]) && c.remove != 0) << c.what;
    if (!c.weights.isEmpty()) {
      ASSERT_EQ(weights.length(), 3u) << c.what;
      // Weights 1, 2, 3, 4 without the one at index 1 are 1, 3, 4. A 2 here would mean that the
      // weight of another vertex was dropped.
      EXPECT_EQ(weights[1], 3.0) << c.what;
    }
    EXPECT_EQ(spline->isClosed(), c.closedAfter) << c.what;
  }
  OdDbSplinePtr spline = OdDbSpline::createObject();
  ASSERT_EQ(spline->setNurbsData(1, false, false, false, zigzag(3), numbers({0, 0, 1, 2, 2}), {}), eOk);
  // With 3 vertices the last valid index is 2, so 3 is just past the end. None of the three
  // refused calls may change the spline, as the count below confirms.
  EXPECT_EQ(removeControlVertex(spline.get(), 3), RTERROR);
  EXPECT_EQ(removeControlVertex(spline.get(), -1), RTERROR);
  EXPECT_EQ(removeControlVertex(nullptr, 0), RTERROR);
  EXPECT_EQ(spline->numControlPoints(), 3);
}

// For entities made with new: the drawing owns the entity once it is appended, and close() lets
// commands open it. The caller must use the id from then on and not the pointer.
OdDbObjectId appendToSpace(OdDbEntity* entity) {
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(entity);
  entity->close();
  return id;
}

OdDbObjectId addZigzagSpline(int count, int degree) {
  auto* spline = new OdDbSpline;
  OdGeDoubleArray knots;
  // Knots from 0 to 1, with degree + 1 equal ones at each end so that the curve starts and ends on
  // its outer vertices. For 6 vertices of degree 3 that is four 0s, 1/3, 2/3 and four 1s.
  for (int i = 0; i < count + degree + 1; ++i)
    knots.append(i <= degree ? 0.0 : i >= count ? 1.0 : (i - degree) / double(count - degree));
  EXPECT_EQ(spline->setNurbsData(degree, false, false, false, zigzag(count), knots, {}), eOk);
  return appendToSpace(spline);
}

// A flat 4 x 4 net of degree 2 both ways, 30 x 30 in size. The points are listed with V running
// fastest, so U goes along world X and V along world Y.
OdDbObjectId addFlatSurface() {
  OdGePoint3dArray points;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) points.append(OdGePoint3d(i * 10.0, j * 10.0, 0));
  const OdGeKnotVector knots(numbers({0, 0, 0, 0.5, 1, 1, 1}));
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  EXPECT_EQ(surface->set(2, 2, false, 4, 4, points, OdGeDoubleArray(), knots, knots), eOk);
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(surface.get());
}

// Twelve decimals keep a point computed on a curve on that curve after it is typed and read back.
std::wstring typedPoint(const OdGePoint3d& p) {
  wchar_t text[128];
  std::swprintf(text, 128, L"%.12f,%.12f,%.12f", p.x, p.y, p.z);
  return text;
}

OdGePoint3d pointAt(const OdDbObjectId& id, double param) {
  OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
  OdGePoint3d point;
  spline->getPointAtParam(param, point);
  return point;
}

// Gives -1 for an object that is not a spline, which matches no expected count and fails the
// comparison instead of crashing on null.
int controlPoints(const OdDbObjectId& id) {
  OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
  return spline.isNull() ? -1 : spline->numControlPoints();
}

void netSize(const OdDbObjectId& id, int& nU, int& nV) {
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::cast(id.openObject().get());
  surface->getNumberOfControlPointsInU(nU);
  surface->getNumberOfControlPointsInV(nV);
}

// Gives OSMODE a known value before each test and checks in TearDown that it is still there. Every
// test thereby also checks that the command restores it, after a refusal or a cancel as well.
class CvRemove : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    if (HasFatalFailure()) return;
    osmodeBefore = readShort(L"OSMODE");
    setShort(L"OSMODE", 37);
    // Reset before and after each test, so that a value stored during one test does not reach the
    // next.
    jwutads::SetValueFromReg(L"CvaddShowConvToSplineWaringDialog", 0);
    zarnClearTaskDialogAnswers();
    zarnClearTaskDialogRecords();
  }
  void TearDown() override {
    EXPECT_EQ(readShort(L"OSMODE"), 37) << "OSMODE given back";
    setShort(L"OSMODE", osmodeBefore);
    jwutads::SetValueFromReg(L"CvaddShowConvToSplineWaringDialog", 0);
    zarnClearTaskDialogAnswers();
    MeshCommand::TearDown();
  }
  short osmodeBefore = 0;
};

TEST_F(CvRemove, TheVertexUnderTheCursorGoes) {
  const OdDbObjectId id = addZigzagSpline(6, 3);
  const std::wstring onCurve = typedPoint(pointAt(id, 0.5));
  // The first point picks the curve and the second, at the same place, picks the vertex to go. Six
  // vertices of degree 3 become five, with 5 + 3 + 1 = 9 knots.
  run((L"CVREMOVE\n" + onCurve + L"\n" + onCurve + L"\n").c_str());
  EXPECT_EQ(controlPoints(id), 5) << transcript();
  OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
  EXPECT_EQ(spline->degree(), 3);
  EXPECT_EQ(spline->numKnots(), 9);
  EXPECT_FALSE(spline->cvFrame()) << "the display as it was";
  EXPECT_EQ(dragPrompts().back(), L"\n在曲线上选择点: ");
  // The spline must not be held open while U changes it.
  spline.release();

  run(L"U\n");
  EXPECT_EQ(controlPoints(id), 6) << "undone";
}

TEST_F(CvRemove, TwoVerticesAreTooFewAndCancelRemovesNothing) {
  // Two vertices of degree 1 are the least a spline can have, so this removal is refused.
  const OdDbObjectId line = addZigzagSpline(2, 1);
  const std::wstring onLine = typedPoint(pointAt(line, 0.5));
  run((L"CVREMOVE\n" + onLine + L"\n" + onLine + L"\n").c_str());
  EXPECT_TRUE(printed(L"\n没有足够的控制点支持删除操作。\n")) << transcript();
  EXPECT_EQ(controlPoints(line), 2);

  const OdDbObjectId id = addZigzagSpline(5, 3);
  const std::wstring onCurve = typedPoint(pointAt(id, 0.5));
  // The answers end after the curve is picked, before a vertex is chosen. The run below ends even
  // earlier, before any curve is picked. Both must leave all 5 vertices.
  run((L"CVREMOVE\n" + onCurve + L"\n").c_str());
  EXPECT_EQ(controlPoints(id), 5);
  run(L"CVREMOVE\n");
  EXPECT_EQ(controlPoints(id), 5);
}

TEST_F(CvRemove, ACircleBecomesASplineThatLosesAVertex) {
  appendToSpace(new OdDbCircle(OdGePoint3d(100, 0, 0), OdGeVector3d::kZAxis, 10));
  // The answer has to be queued before the run, as the dialog asks for it while the command is
  // working.
  zarnQueueTaskDialogAnswer(IDOK);
  run(L"CVREMOVE\n110,0\n100,10\n");
  const std::vector<OdDbObjectId> splines = entitiesOf<OdDbSpline>();
  ASSERT_EQ(splines.size(), 1u) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbCircle>().empty());
  // The expected count is taken from the spline of an equal circle that is never added to the
  // drawing, so the test does not depend on how many vertices the conversion gives. That spline
  // belongs to the caller and is deleted here.
  OdDbCircle circle(OdGePoint3d(100, 0, 0), OdGeVector3d::kZAxis, 10);
  OdDbSpline* converted = nullptr;
  ASSERT_EQ(circle.getSpline(converted), eOk);
  const int before = converted->numControlPoints();
  delete converted;
  EXPECT_EQ(controlPoints(splines[0]), before - 1);
}

TEST_F(CvRemove, ASurfaceOfTwoRowsKeepsThem) {
  OdGePoint3dArray points;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) points.append(OdGePoint3d(i * 15.0, j * 30.0, 0));
  OdDbNurbSurfacePtr made = OdDbNurbSurface::createObject();
  ASSERT_EQ(made->set(2, 1, false, 3, 2, points, OdGeDoubleArray(), OdGeKnotVector(numbers({0, 0, 0, 1, 1, 1})),
                      OdGeKnotVector(numbers({0, 0, 1, 1}))),
            eOk);
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(made.get());
  // The surface and the space are both open for write here and must be closed before the command
  // runs.
  made.release();
  space.release();
  // Two rows along V: none may go; along U three, one may.
  run(L"CVREMOVE\n0,15\n12,17\n");
  EXPECT_TRUE(printed(L"\n没有足够的控制点支持删除操作。\n")) << transcript();
  int nU = 0, nV = 0;
  netSize(id, nU, nV);
  EXPECT_EQ(nV, 2);
  // D switches the direction, so the row now comes out of the 3 along U and leaves 2. The same
  // points were refused without it.
  run(L"CVREMOVE\n0,15\nD\n12,17\n");
  netSize(id, nU, nV);
  EXPECT_EQ(nU, 2) << transcript();
}

// A row along U is one of the 4 positions in V, so removing it leaves 4 x 3, and after D it is the
// other way round. The message names the direction in which the row runs, not the count that
// shrinks.
TEST_F(CvRemove, ARowOfTheSurfaceGoesInEitherDirection) {
  struct Case {
    const wchar_t* answers;
    int nU, nV;
    const wchar_t* message;
  } cases[] = {
      {L"11,16 12,17\n", 4, 3, L"\n沿 U 方向删除控制点\n"},
      {L"D\n12,17\n", 3, 4, L"\n沿 V 方向删除控制点\n"},
  };
  for (const Case& c : cases) {
    const OdDbObjectId id = addFlatSurface();
    // Both logs are cleared, so the message and the last picture checked below come from this
    // pass.
    zarnCommandLine().clear();
    zarnClearDragLog();
    run((std::wstring(L"CVREMOVE\n0,15\n") + c.answers).c_str());
    int nU = 0, nV = 0;
    netSize(id, nU, nV);
    EXPECT_EQ(nU, c.nU) << transcript();
    EXPECT_EQ(nV, c.nV);
    EXPECT_TRUE(printed(c.message)) << transcript();
    // The row to go was marked: a disc on each of its 4 control points and
    // the dashed line across the rows.
    int circles = 0, lines = 0;
    for (const ZarnDrawnShape& shape : zarnLastDrag().lastPicture) {
      if (shape.what == L"circle") ++circles;
      if (shape.what == L"polyline") ++lines;
    }
    EXPECT_EQ(circles, 4);
    EXPECT_EQ(lines, 1);
    // The next pass adds a surface in the same place. Erasing this one makes sure that the pick at
    // 0,15 can only find the new one.
    OdDbEntityPtr(id.openObject(OdDb::kForWrite))->erase();
  }
}

}  // namespace cvremovetest
