// What CVADD and CVREMOVE stand on: the control polygon of open and closed
// splines, points of a curve carried onto it, the rows of a NURBS surface's
// net, the view ray's hit on a surface from either side, and the choice of
// the object to edit (preselected, picked, refused, locked).
#include "MeshTestSupport.h"

#include <kitbase/utils/DialogFlags.h>

#include <sculptor/mesh/ControlNetGeometry.h>
#include <sculptor/mesh/CvTargets.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbHelix.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbPoint.h>
#include <drawing/DbSpline.h>

#include <iterator>
#include <memory>
#include <vector>

using namespace meshtest;

namespace controlnettest {

OdGeDoubleArray reals(std::initializer_list<double> values) {
  OdGeDoubleArray array;
  for (double v : values) array.append(v);
  return array;
}

// The empty last array means no weights, so the spline is not rational. The check is an EXPECT
// because an ASSERT needs a function that returns void; a spline with refused data is still
// returned. The knots must number points + degree + 1, such as 3 + 2 + 1 = 6.
std::unique_ptr<OdDbSpline> splineThrough(const OdGePoint3dArray& points, int degree, const OdGeDoubleArray& knots,
                                          bool closed = false) {
  auto spline = std::make_unique<OdDbSpline>();
  EXPECT_EQ(spline->setNurbsData(degree, false, closed, false, points, knots, OdGeDoubleArray()), eOk);
  return spline;
}

OdGePoint3dArray pointList(std::initializer_list<OdGePoint3d> list) {
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : list) points.append(p);
  return points;
}

// Only the closed flag adds a vertex: four points then give five, the last one equal to the first.
// Points that already meet without the flag stay four, so the start is not doubled.
TEST(ControlNet, TheControlPolygonOfAClosedSplineReturnsToItsStart) {
  struct Case {
    const char* what;
    OdGePoint3dArray points;
    OdGeDoubleArray knots;
    bool closed;
    unsigned vertices;
  } cases[] = {
      {"open", pointList({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}), reals({0, 0, 0, 1, 1, 1}), false, 3},
      {"closed flag", pointList({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {10, -10, 0}}), reals({0, 0, 0, 1, 2, 2, 2}),
       true, 5},
      {"ends already meeting", pointList({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}, {0, 0, 0}}),
       reals({0, 0, 0, 1, 2, 2, 2}), false, 4},
  };
  for (const Case& c : cases) {
    std::unique_ptr<OdDbSpline> spline = splineThrough(c.points, 2, c.knots, c.closed);
    OdDb3dPolyline* polygon = nullptr;
    OdGePoint3dArray vertices;
    ASSERT_TRUE(buildControlPolygon(spline.get(), polygon, vertices)) << c.what;
    // The polyline belongs to the caller and is in no database, so the pointer deletes it at the
    // end of each round.
    std::unique_ptr<OdDb3dPolyline> owned(polygon);
    EXPECT_EQ(vertices.length(), c.vertices) << c.what;
    EXPECT_EQ(vertices.last(), c.closed ? c.points.first() : c.points.last()) << c.what;
    double end = 0.0;
    polygon->getEndParam(end);
    // Parameters start at 0, so five vertices end at 4.
    EXPECT_EQ(end, c.vertices - 1.0) << c.what << ": one unit of parameter per leg";
  }
  // A spline without any data has no polygon: the call returns false and leaves the pointer null.
  OdDbSpline empty;
  OdDb3dPolyline* none = nullptr;
  OdGePoint3dArray noPoints;
  EXPECT_FALSE(buildControlPolygon(&empty, none, noPoints));
  EXPECT_EQ(none, nullptr);
}

// A periodic cubic (four points, the first three again, uniform knots)
// clamped: the same curve on the same parameters, closed, not periodic,
// through its first and last control point; other splines are left alone.
TEST(ControlNet, APeriodicSplineIsClampedIntoTheSameCurve) {
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(40, 0, 0), OdGePoint3d(45, 5, 0), OdGePoint3d(50, 0, 2), OdGePoint3d(45, -5, 0),
                               OdGePoint3d(40, 0, 0), OdGePoint3d(45, 5, 0), OdGePoint3d(50, 0, 2)})
    points.append(p);
  OdDbSplinePtr periodic = OdDbSpline::createObject();
  // Seven points of degree 3 take 7 + 3 + 1 = 11 knots, here 0 to 10. The curve is defined from
  // the fourth knot to the fourth from the end, which is 3 to 7.
  ASSERT_EQ(periodic->setNurbsData(3, false, true, true, points, reals({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                                   OdGeDoubleArray()),
            eOk);
  // Clamping changes the spline in place, so a copy keeps the old curve for the comparison.
  OdDbSplinePtr before = OdDbSpline::cast(periodic->clone());
  ASSERT_TRUE(clampPeriodicSpline(periodic.get()));
  EXPECT_FALSE(periodic->isPeriodic());
  EXPECT_TRUE(periodic->isClosed());
  EXPECT_EQ(periodic->numControlPoints(), 7);
  // Its knots start at 0 as the periodic ones did: the domain 3 .. 7 is now 0 .. 4.
  EXPECT_EQ(periodic->geNurbs().knots()[0], 0.0);
  // Steps of 0.25 are exact in binary, so the loop does reach 7.0, the closing point, after 17
  // samples.
  for (double t = 3.0; t <= 7.0; t += 0.25) {
    OdGePoint3d was, is;
    before->getPointAtParam(t, was);
    periodic->getPointAtParam(t - 3.0, is);
    EXPECT_LT(was.distanceTo(is), 1e-9) << t;
  }
  // A clamped curve starts on its first control point, which a curve on uniform knots in general
  // does not.
  OdGePoint3d start, first;
  periodic->getStartPoint(start);
  periodic->getControlPointAt(0, first);
  EXPECT_TRUE(start.isEqualTo(first));

  // The same seven points on clamped knots are not periodic. The call still returns true, and the
  // counts of points and knots show that nothing was inserted.
  OdDbSplinePtr open = OdDbSpline::createObject();
  ASSERT_EQ(open->setNurbsData(3, false, false, false, points, reals({0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}), OdGeDoubleArray()),
            eOk);
  EXPECT_TRUE(clampPeriodicSpline(open.get()));
  EXPECT_EQ(open->numControlPoints(), 7);
  EXPECT_EQ(open->numKnots(), 11);
}

TEST(ControlNet, PointsOfTheCurveGoOntoItsControlPolygon) {
  // A straight spline has no centre of curvature: the length fraction decides.
  std::unique_ptr<OdDbSpline> straight =
      splineThrough(pointList({{0, 0, 0}, {10, 0, 0}, {30, 0, 0}}), 2, reals({0, 0, 0, 1, 1, 1}));
  OdDb3dPolyline* polygon = nullptr;
  OdGePoint3dArray vertices;
  ASSERT_TRUE(buildControlPolygon(straight.get(), polygon, vertices));
  std::unique_ptr<OdDb3dPolyline> owned(polygon);
  OdGePoint3d onCurve, mapped, projected;
  double quarter = 0.0;
  // Curve and polygon both run straight from 0 to 30, so a quarter of either length is 7.5 and the
  // point must map onto itself.
  straight->getParamAtDist(7.5, quarter);
  straight->getPointAtParam(quarter, onCurve);
  // The projection reports false when there is no centre of curvature, and the mapping by length
  // then serves instead.
  EXPECT_FALSE(projectOnControlPolygon(straight.get(), onCurve, polygon, projected));
  ASSERT_TRUE(mapOnControlPolygonByLength(straight.get(), onCurve, polygon, mapped));
  EXPECT_LT(mapped.distanceTo(OdGePoint3d(7.5, 0, 0)), 1e-9);
  EXPECT_EQ(nearestPolygonVertex(straight.get(), mapped), 1) << "nearer (10, 0) than (0, 0)";
  // At x = 3 the distances are 3 to the first vertex and 7 to the second.
  EXPECT_EQ(nearestPolygonVertex(straight.get(), OdGePoint3d(3, 0, 0)), 0);
  EXPECT_EQ(nearestPolygonVertex(straight.get(), OdGePoint3d(3, 1, 0)), -1) << "off every leg";

  // A bend: the line towards its centre of curvature meets the polygon above the curve.
  std::unique_ptr<OdDbSpline> bend =
      splineThrough(pointList({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}), 2, reals({0, 0, 0, 1, 1, 1}));
  OdDb3dPolyline* bendPolygon = nullptr;
  ASSERT_TRUE(buildControlPolygon(bend.get(), bendPolygon, vertices));
  std::unique_ptr<OdDb3dPolyline> ownedBend(bendPolygon);
  OdGePoint3d top;
  // The middle of the curve is a quarter of each end plus half of the middle point: x = 5 + 5 =
  // 10, y = 5. The centre of curvature lies below at (10, -5), so the polygon is met on the side
  // away from it, at the corner (10, 10).
  bend->getPointAtParam(0.5, top);  // (10, 5)
  ASSERT_TRUE(projectOnControlPolygon(bend.get(), top, bendPolygon, projected));
  EXPECT_LT(projected.distanceTo(OdGePoint3d(10, 10, 0)), 1e-9);
}

// The net has 3 points along U and 4 along V with V running fastest, so point (i, j) is net[i * 4
// + j]. The unequal counts and degrees make a mix-up of the two directions show.
TEST(ControlNet, RowSplinesFollowTheNetInEitherDirection) {
  OdGePoint3dArray net;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) net.append(OdGePoint3d(i * 10.0, j * 10.0, (i + j) % 2));
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  ASSERT_EQ(surface->set(2, 3, false, 3, 4, net, {}, OdGeKnotVector(reals({0, 0, 0, 1, 1, 1})),
                         OdGeKnotVector(reals({0, 0, 0, 0, 1, 1, 1, 1}))),
            eOk);
  for (bool alongU : {true, false}) {
    OdArray<OdDbSpline*> splines;
    ASSERT_TRUE(surfaceRowSplines(alongU, surface.get(), splines));
    // With alongU true there is one spline for each of the 3 U positions, and it runs through the
    // 4 points along V with V's degree 3. With false there are 4 splines of 3 points and degree 2.
    ASSERT_EQ(splines.length(), alongU ? 3u : 4u);
    EXPECT_EQ(splines[1]->numControlPoints(), alongU ? 4 : 3);
    EXPECT_EQ(splines[1]->degree(), alongU ? 3 : 2);
    OdGePoint3d second;
    splines[1]->getControlPointAt(2, second);
    // net[6] is the point (10, 20, 1) and net[9] is (20, 10, 1), so a swapped index would be
    // noticed.
    EXPECT_EQ(second, alongU ? net[1 * 4 + 2] : net[2 * 4 + 1]);
    OdArray<OdDb3dPolyline*> polygons;
    ASSERT_TRUE(rowPolygons(splines, polygons));
    EXPECT_EQ(polygons.length(), splines.length());
    OdGePoint3dArray row;
    // Here the flag picks the other direction than in surfaceRowSplines. With true, V stays at
    // index 1 and the row steps through the 3 points along U, starting at net[1]; with false, U
    // stays at 1 and the row starts at net[4].
    surfaceRowPoints(surface.get(), alongU, 1, row);
    EXPECT_EQ(row.length(), alongU ? 3u : 4u);
    EXPECT_EQ(row[0], alongU ? net[1] : net[4]);
    // The arrays hold plain pointers that do not free themselves, so both go to their release
    // helpers. The spline array must come back empty, leaving no stale pointers.
    releaseSplineArray(splines);
    releaseEntityArray(polygons);
    EXPECT_TRUE(splines.isEmpty());
  }
}

// sculptor loaded: the view and the selection of the current drawing.
class CvTargetChoice : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    // A fatal failure in the base only ends the base's own SetUp, so it has to be asked for here.
    // TearDown runs even then and writes the initial value of pickFirstBefore.
    if (HasFatalFailure()) return;
    pickFirstBefore = readShort(L"PICKFIRST");
    setShort(L"PICKFIRST", 1);
  }
  void TearDown() override {
    // Restored first, while the base fixture is still in place.
    setShort(L"PICKFIRST", pickFirstBefore);
    MeshCommand::TearDown();
  }
  static OdDbObjectId post(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(entity);
    // The database owns the entity once it is appended. It must be closed here, or later attempts
    // to open it, such as the one that changes its layer, would fail.
    entity->close();
    return id;
  }
  static void preselect(const std::vector<OdDbObjectId>& ids) {
    AdsName set = {0, 0};
    for (const OdDbObjectId& id : ids) {
      AdsName name = {0, 0};
      oddbGetAdsName(name, id);
      // Two zeros mean there is no set yet: the first call gets null and creates one, and later
      // calls add to it.
      kvedSSAdd(name, set[0] || set[1] ? set : nullptr, set);
    }
    // The set is made the current preselection before its handle is freed.
    kvedSSSetFirst(set, nullptr);
    kvedSSFree(set);
  }
  static int choose(const wchar_t* answers, OdDbObjectId& id) {
    // The answers must be queued before the call, which reads them at its prompts.
    zarnEditorInput().queue(answers);
    return selectCvTarget(8181, L"\nPick: ", id);
  }
  short pickFirstBefore = 1;
};

// Each case ends with the line, because the queued pick at 5,0 lies on it. The number of prompts
// is what tells whether the preselection was used (0) or passed over (1).
TEST_F(CvTargetChoice, OnePreselectedCurveIsTakenWithoutAPrompt) {
  const OdDbObjectId line = post(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  const OdDbObjectId point = post(new OdDbPoint(OdGePoint3d(20, 20, 0)));
  struct Case {
    const char* what;
    std::vector<OdDbObjectId> preselected;
    int prompts;
  } cases[] = {
      {"a line", {line}, 0},
      {"a point, passed over silently", {point}, 1},
      {"two objects, ignored", {line, point}, 1},
  };
  for (const Case& c : cases) {
    // Both logs are emptied so that the counts below belong to this case alone.
    zarnClearPromptLog();
    zarnCommandLine().clear();
    preselect(c.preselected);
    OdDbObjectId chosen;
    ASSERT_EQ(choose(L"5,0\n", chosen), RTNORM) << c.what;
    EXPECT_EQ(chosen, line) << c.what;
    EXPECT_EQ(timesAsked(L"kvedEntSel"), c.prompts) << c.what;
    // A preselected point is dropped without the message that a picked one gets in the next test.
    EXPECT_FALSE(printed(L"对象类型无效")) << c.what;
  }
}

TEST_F(CvTargetChoice, LockedAndRefusedObjectsAreToldAndAskedAgain) {
  const OdDbObjectId point = post(new OdDbPoint(OdGePoint3d(20, 20, 0)));
  const OdDbObjectId line = post(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)));
  OdDbObjectId chosen;
  // The first pick hits the point and is refused, and the second hits the line, so one call takes
  // both answers.
  EXPECT_EQ(choose(L"20,20\n5,0\n", chosen), RTNORM);
  EXPECT_EQ(chosen, line);
  EXPECT_TRUE(printed(L"\n对象类型无效。")) << transcript();

  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Locked");
  const OdDbObjectId layerId = layers->add(layer);
  layer->setIsLocked(true);
  // Record and table are closed before the line moves onto the layer, since an object open for
  // write is not free for others to open.
  layer.release();
  layers.release();
  // The temporary pointer closes the line at the end of the statement, before the choice needs it.
  OdDbEntityPtr(line.safeOpenObject(OdDb::kForWrite))->setLayer(layerId);
  // The locked line is first picked and then preselected. Neither run offers another object, so
  // both end in RTCAN after telling it once.
  for (bool preselected : {false, true}) {
    zarnCommandLine().clear();
    if (preselected) preselect({line});
    EXPECT_EQ(choose(preselected ? L"" : L"5,0\n", chosen), RTCAN);
    EXPECT_EQ(timesPrinted(L"在锁定的图层上"), 1u) << "preselected " << preselected << transcript();
    // The count may stand with or without a space after it.
    EXPECT_TRUE(printed(L"1个在锁定的图层上") || printed(L"1 个在锁定的图层上")) << "with the number 1";
  }
  (void)point;
}

TEST_F(CvTargetChoice, CurvesAreNamedAndOnlyCurvesToConvertAreAskedAbout) {
  jwutads::SetValueFromReg(L"CvaddShowConvToSplineWaringDialog", 1);  // no dialog in the way
  // These entities live on the stack and are never appended to a database; naming and confirming
  // work on them as they are.
  OdDbLine line;
  OdDbArc arc;
  OdDbCircle circle;
  OdDbEllipse ellipse;
  OdDb3dPolyline polyline3d;
  OdDbPolyline polyline;
  OdDb2dPolyline polyline2d;
  OdDbHelix helix;
  OdDbSpline spline;
  OdDbPoint point;
  struct Case {
    OdDbEntity* entity;
    const wchar_t* name;
    int confirmed;
  } cases[] = {
      {&line, L"直线", RTNORM},         {&arc, L"圆弧", RTNORM},        {&circle, L"圆", RTNORM},
      {&ellipse, L"椭圆", RTNORM},      {&polyline3d, L"三维多段线", RTNORM},
      {&polyline, L"多段线", RTNORM},   {&polyline2d, L"多段线", RTNORM}, {&helix, L"螺旋", RTNORM},
      {&spline, L"", RTERROR},          {&point, L"", RTERROR},         {nullptr, L"", RTERROR},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(curveTypeName(cases[i].entity), cases[i].name) << i;
    EXPECT_EQ(confirmSplineConversion(cases[i].entity), cases[i].confirmed) << i;
  }
  // The setting outlives the test, so it is put to 0 again.
  jwutads::SetValueFromReg(L"CvaddShowConvToSplineWaringDialog", 0);
}

TEST_F(CvTargetChoice, TheViewRayFindsTheSurfaceFromBelowToo) {
  OdGePoint3dArray net;
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) net.append(OdGePoint3d(i * 10.0, j * 10.0, 0));
  // A flat 10 by 10 patch at height 0, of degree 1 with two points each way, which takes 2 + 1 + 1
  // = 4 knots per direction.
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  ASSERT_EQ(surface->set(1, 1, false, 2, 2, net, {}, OdGeKnotVector(reals({0, 0, 1, 1})),
                         OdGeKnotVector(reals({0, 0, 1, 1}))),
            eOk);
  OdGePoint3d hit;
  ASSERT_TRUE(pickPointOnSurface(surface.get(), OdGePoint3d(3, 4, 5), hit)) << "above, along the view";
  EXPECT_LT(hit.distanceTo(OdGePoint3d(3, 4, 0)), 1e-9);
  // From below, the surface lies behind the start of the ray, so the search must go both ways
  // along it. Both starts give the same point (3, 4, 0).
  ASSERT_TRUE(pickPointOnSurface(surface.get(), OdGePoint3d(3, 4, -5), hit)) << "below, backwards";
  EXPECT_LT(hit.distanceTo(OdGePoint3d(3, 4, 0)), 1e-9);
  // x = 30 is past the patch's edge at 10, so the line of sight misses it.
  EXPECT_FALSE(pickPointOnSurface(surface.get(), OdGePoint3d(30, 4, 5), hit)) << "beside it";
}

}  // namespace controlnettest
