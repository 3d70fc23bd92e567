// CVADD end to end on queued answers: a control vertex added to a spline
// (and to a curve made a spline first), a knot put in with the shape kept,
// rows of control points and knot lines added to a NURBS surface in both
// directions, the objects it refuses, cancel and undo; every path closes
// what it opened and gives OSMODE and the control-vertex display back.
#include "MeshTestSupport.h"

#include <testing/Python.h>
#include <sculptor/mesh/CvaddCommand.h>

#include <kitbase/utils/DialogFlags.h>

#include <host/ui/KvUiTaskDialog.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbLine.h>
#include <drawing/DbNurbSurface.h>
#include <drawing/DbSpline.h>
#include <drawing/DbPoint.h>
#include <drawing/GeLineSeg3d.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <cwchar>
#include <string>
#include <vector>

using namespace meshtest;

namespace cvaddtest {

OdDbObjectId appendEntity(OdDbEntity* entity) {
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(entity);
  entity->close();
  return id;
}

OdGeDoubleArray doubles(std::initializer_list<double> values) {
  OdGeDoubleArray array;
  for (double v : values) array.append(v);
  return array;
}

// A cubic through five control points zig-zagging along X; weights when rational.
OdDbObjectId addSpline(bool rational = false) {
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0), OdGePoint3d(20, -10, 0),
                               OdGePoint3d(30, 10, 0), OdGePoint3d(40, 0, 0)})
    points.append(p);
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(3, rational, false, false, points, doubles({0, 0, 0, 0, 0.5, 1, 1, 1, 1}),
                                 rational ? doubles({1, 2, 0.5, 1.5, 1}) : OdGeDoubleArray()),
            eOk);
  return appendEntity(spline);
}

// A flat 4 by 4 net of quadratics over [0, 30] x [0, 30] in the XY plane.
OdDbObjectId addNurbSurface() {
  OdGePoint3dArray points;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) points.append(OdGePoint3d(i * 10.0, j * 10.0, 0));
  const OdGeKnotVector knots(doubles({0, 0, 0, 0.5, 1, 1, 1}));
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  EXPECT_EQ(surface->set(2, 2, false, 4, 4, points, OdGeDoubleArray(), knots, knots), eOk);
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(surface.get());
}

std::wstring pointText(const OdGePoint3d& p) {
  wchar_t text[128];
  std::swprintf(text, 128, L"%.12f,%.12f,%.12f", p.x, p.y, p.z);
  return text;
}

OdGePoint3d splinePointAt(const OdDbObjectId& id, double param) {
  OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
  OdGePoint3d point;
  spline->getPointAtParam(param, point);
  return point;
}

struct SplineState {
  int degree = 0, controlPoints = 0, knots = 0;
  bool cvFrame = false;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
};

SplineState splineState(const OdDbObjectId& id) {
  OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
  SplineState state;
  if (spline.isNull()) return state;
  bool rational, closed, periodic;
  OdGeDoubleArray knots;
  double tol1, tol2;
  spline->getNurbsData(state.degree, rational, closed, periodic, state.points, knots, state.weights, tol1, tol2);
  state.controlPoints = spline->numControlPoints();
  state.knots = spline->numKnots();
  state.cvFrame = spline->cvFrame();
  return state;
}

struct NetCounts {
  int nU = 0, nV = 0, uDegree = 0, vDegree = 0;
  OdGeKnotVector uKnots, vKnots;
  bool hull = false;
};

NetCounts netCounts(const OdDbObjectId& id) {
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::cast(id.openObject().get());
  NetCounts n;
  bool rational;
  OdGePoint3dArray points;
  OdGeDoubleArray weights;
  surface->get(n.uDegree, n.vDegree, rational, n.nU, n.nV, points, weights, n.uKnots, n.vKnots);
  n.hull = isShowCVHull(surface.get());
  return n;
}

class Cvadd : public MeshCommand {
 protected:
  void SetUp() override {
    MeshCommand::SetUp();
    if (HasFatalFailure()) return;
    osmodeBefore = readShort(L"OSMODE");
    setShort(L"OSMODE", 37);
    jwutads::SetValueFromReg(L"CvaddShowConvToSplineWaringDialog", 0);
    zarnClearTaskDialogRecords();
    zarnClearTaskDialogAnswers();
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

TEST_F(Cvadd, AControlVertexGoesOntoTheSplinesControlPolygon) {
  for (bool rational : {false, true}) {
    const OdDbObjectId id = addSpline(rational);
    const SplineState before = splineState(id);
    const std::wstring onCurve = pointText(splinePointAt(id, 0.3));
    run((L"CVADD\n" + onCurve + L"\n" + onCurve + L"\n").c_str());
    const SplineState after = splineState(id);
    ASSERT_EQ(after.controlPoints, 6) << transcript();
    EXPECT_EQ(after.knots, before.knots + 1);
    EXPECT_EQ(after.degree, 3);
    EXPECT_FALSE(after.cvFrame) << "the display as it was";
    // The new vertex lies on a leg of the old control polygon, between the
    // old vertices it was put between.
    int added = -1;
    for (int i = 0; i < 6 && added < 0; ++i)
      if (!before.points.contains(after.points[static_cast<unsigned>(i)])) added = i;
    ASSERT_GT(added, 0);
    EXPECT_TRUE(OdGeLineSeg3d(before.points[static_cast<unsigned>(added - 1)], before.points[static_cast<unsigned>(added)])
                    .isOn(after.points[static_cast<unsigned>(added)]));
    if (rational) {
      ASSERT_EQ(after.weights.length(), 6u);
      EXPECT_EQ(after.weights[static_cast<unsigned>(added)], before.weights[static_cast<unsigned>(added - 1)])
          << "the left neighbour's weight";
    }
    EXPECT_EQ(dragPrompts().back(), L"\n在样条曲线上选择点或 [插入编辑点(E)]: ");
  }
}

TEST_F(Cvadd, AnEditPointPutsInAKnotAndKeepsTheShape) {
  for (bool throughFitPoints : {false, true}) {
    OdDbObjectId id;
    if (throughFitPoints) {
      auto* fitted = new OdDbSpline;
      OdGePoint3dArray fit;
      for (const OdGePoint3d& p : {OdGePoint3d(0, 200, 0), OdGePoint3d(10, 210, 0), OdGePoint3d(20, 195, 0),
                                   OdGePoint3d(30, 205, 0)})
        fit.append(p);
      ASSERT_EQ(fitted->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d()), eOk);
      id = appendEntity(fitted);
    } else {
      id = addSpline();
    }
    const int count = splineState(id).controlPoints;
    double end = 0.0;
    {
      OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
      spline->getEndParam(end);
    }
    std::vector<OdGePoint3d> before;
    for (int i = 0; i <= 20; ++i) before.push_back(splinePointAt(id, end * i / 20.0));
    const std::wstring onCurve = pointText(splinePointAt(id, end * 0.3));
    zarnClearPromptLog();
    run((L"CVADD\n" + onCurve + L"\nE\n" + onCurve + L"\n").c_str());
    ASSERT_EQ(splineState(id).controlPoints, count + 1) << transcript();
    for (int i = 0; i <= 20; ++i)
      EXPECT_LT(splinePointAt(id, end * i / 20.0).distanceTo(before[i]), 1e-9) << i << " fit " << throughFitPoints;
    const std::vector<std::wstring> prompts = dragPrompts();
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[1], L"\n在样条曲线上选择点或 [插入控制点(C)]: ");
    OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
    EXPECT_FALSE(spline->hasFitData()) << "the fit data purged";
  }
}

TEST_F(Cvadd, EnterAddsAtTheLastCursorPosition) {
  const OdDbObjectId id = addSpline();
  const std::wstring onCurve = pointText(splinePointAt(id, 0.7));
  run((L"CVADD\n" + onCurve + L"\n" + onCurve + L" " + onCurve + L"\n\n").c_str());
  EXPECT_EQ(splineState(id).controlPoints, 6) << transcript();
  // The drag showed the pick mark and the vertex mark.
  const std::vector<ZarnDragRecord>& drags = zarnDragLog();
  ASSERT_FALSE(drags.empty());
  int circles = 0;
  for (const ZarnDrawnShape& shape : drags.front().lastPicture)
    if (shape.what == L"circle") ++circles;
  EXPECT_EQ(circles, 2);
}

TEST_F(Cvadd, ALineIsMadeASplineFirstAfterTheUserIsTold) {
  auto* line = new OdDbLine(OdGePoint3d(0, 50, 0), OdGePoint3d(20, 50, 0));
  const OdDbObjectId lineId = appendEntity(line);
  zarnQueueTaskDialogAnswer(IDOK, 1);
  run(L"CVADD\n5,50\n12,50\n");
  const std::vector<OdDbObjectId> splines = entitiesOf<OdDbSpline>();
  ASSERT_EQ(splines.size(), 1u) << transcript();
  EXPECT_EQ(splineState(splines[0]).controlPoints, 3);
  EXPECT_TRUE(entitiesOf<OdDbLine>().empty()) << "the line went once its spline was in";
  const std::vector<ZarnTaskDialogRecord> dialogs = zarnTaskDialogRecords();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].mainInstruction, L"直线将转换为样条曲线对象。");
  DWORD flag = 0;
  jwutads::GetValueFromReg(L"CvaddShowConvToSplineWaringDialog", flag);
  EXPECT_EQ(flag, 1u) << "ticked and OK";
  (void)lineId;

  // The flag set, the next curve goes without a dialog.
  zarnClearTaskDialogRecords();
  appendEntity(new OdDbLine(OdGePoint3d(0, 80, 0), OdGePoint3d(20, 80, 0)));
  run(L"CVADD\n5,80\n12,80\n");
  EXPECT_EQ(entitiesOf<OdDbSpline>().size(), 2u) << transcript();
  EXPECT_TRUE(zarnTaskDialogRecords().empty());
}

TEST_F(Cvadd, RefusedObjectsAndCancelLeaveTheDrawingAlone) {
  appendEntity(new OdDbPoint(OdGePoint3d(150, 100, 0)));
  const OdDbObjectId id = addSpline();
  run(L"CVADD\n150,100\n");
  EXPECT_TRUE(printed(L"\n对象类型无效。")) << transcript();
  EXPECT_EQ(timesAsked(L"kvedEntSel"), 2) << "asked again, then cancelled";
  EXPECT_EQ(splineState(id).controlPoints, 5);

  // Cancel in the drag: nothing added, the display back off.
  const std::wstring onCurve = pointText(splinePointAt(id, 0.3));
  run((L"CVADD\n" + onCurve + L"\n").c_str());
  const SplineState after = splineState(id);
  EXPECT_EQ(after.controlPoints, 5);
  EXPECT_FALSE(after.cvFrame);
}

// At the start the vertex falls on the polygon's end; at the middle of the
// symmetric spline both the curvature and the length put it on control
// point 2, which a second vertex there would turn into a kink.
TEST_F(Cvadd, AVertexAtAnEndOfThePolygonOrOnAControlPointIsNotAdded) {
  for (double param : {0.0, 0.5}) {
    SCOPED_TRACE(param);
    const OdDbObjectId id = addSpline();
    const SplineState before = splineState(id);
    const std::wstring at = pointText(splinePointAt(id, param));
    zarnEditorInput().queue((at + L"\n" + at + L"\n").c_str());
    CKvCvaddCmd command;
    EXPECT_EQ(command.execute(), RTERROR);
    const SplineState after = splineState(id);
    EXPECT_EQ(after.controlPoints, 5);
    EXPECT_EQ(after.knots, before.knots);
    EXPECT_FALSE(after.cvFrame);
  }
}

// A periodic spline as files carry it: four control points and the first
// three again, on uniform knots; it runs over [3, 7].
OdDbObjectId addPeriodicSpline() {
  OdGePoint3dArray points;
  for (const OdGePoint3d& p : {OdGePoint3d(40, 0, 0), OdGePoint3d(45, 5, 0), OdGePoint3d(50, 0, 0), OdGePoint3d(45, -5, 0),
                               OdGePoint3d(40, 0, 0), OdGePoint3d(45, 5, 0), OdGePoint3d(50, 0, 0)})
    points.append(p);
  auto* spline = new OdDbSpline;
  EXPECT_EQ(spline->setNurbsData(3, false, true, true, points, doubles({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}),
                                 OdGeDoubleArray()),
            eOk);
  return appendEntity(spline);
}

// A vertex put into or taken out of a periodic spline by itself parted its
// ends, its first control points no longer repeated at the end; it is
// edited as the same curve clamped, and stays closed.
TEST_F(Cvadd, APeriodicSplineStaysClosedAsAVertexComesOrGoes) {
  struct Case {
    const wchar_t* command;
    double pick, click;
    int controlPoints;
  } cases[] = {{L"CVADD", 3.75, 3.75, 8}, {L"CVREMOVE", 3.75, 5.0, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command, c.command + std::wcslen(c.command)));
    const OdDbObjectId id = addPeriodicSpline();
    run((std::wstring(c.command) + L"\n" + pointText(splinePointAt(id, c.pick)) + L"\n" +
         pointText(splinePointAt(id, c.click)) + L"\n")
            .c_str());
    OdDbSplinePtr spline = OdDbSpline::cast(id.openObject().get());
    EXPECT_EQ(spline->numControlPoints(), c.controlPoints) << transcript();
    OdGePoint3d start, end;
    spline->getStartPoint(start);
    spline->getEndPoint(end);
    EXPECT_TRUE(start.isEqualTo(end)) << "closed as it was";
    EXPECT_TRUE(spline->isClosed());
    EXPECT_EQ(spline->geNurbs().knots()[0], 0.0) << "the knots start where they started";
    // ezdxf reads the saved spline as the same curve at the same parameters.
    const std::string drawing = zarnTestTempDir() + "/periodic.dxf";
    db()->writeFile(drawing.c_str());
    const std::string listed = drawing + ".points";
    ASSERT_EQ(std::system((ztesting::python3() + " '" ZARN_DXF_SPLINE_POINTS "' '" + drawing + "' 8 >'" + listed + "'").c_str()), 0);
    std::istringstream read(zarnReadFile(listed));
    int compared = 0;
    for (double t = 0, x = 0, y = 0, z = 0; read >> t >> x >> y >> z; ++compared) {
      OdGePoint3d onCurve;
      ASSERT_EQ(spline->getPointAtParam(t, onCurve), eOk) << t;
      EXPECT_LT(onCurve.distanceTo(OdGePoint3d(x, y, z)), 1e-6) << "at " << t;
    }
    EXPECT_EQ(compared, 9) << "ezdxf read the spline";
    spline.release();
    OdDbEntityPtr(id.openObject(OdDb::kForWrite))->erase();
  }
}

TEST_F(Cvadd, AConversionGoesAheadHoweverTheDialogEnds) {
  // Closed with the box ticked: nothing remembered, the line converted all the same.
  appendEntity(new OdDbLine(OdGePoint3d(0, 50, 0), OdGePoint3d(20, 50, 0)));
  zarnQueueTaskDialogAnswer(IDCANCEL, 1);
  run(L"CVADD\n5,50\n12,50\n");
  ASSERT_EQ(entitiesOf<OdDbSpline>().size(), 1u) << transcript();
  DWORD flag = 7;
  jwutads::GetValueFromReg(L"CvaddShowConvToSplineWaringDialog", flag);
  EXPECT_EQ(flag, 0u);
}

TEST_F(Cvadd, UndoTakesTheVertexBack) {
  const OdDbObjectId id = addSpline();
  const std::wstring onCurve = pointText(splinePointAt(id, 0.3));
  run((L"CVADD\n" + onCurve + L"\n" + onCurve + L"\n").c_str());
  ASSERT_EQ(splineState(id).controlPoints, 6) << transcript();
  run(L"U\n");
  EXPECT_EQ(splineState(id).controlPoints, 5) << transcript();
}

TEST_F(Cvadd, ARowOfControlPointsGoesIntoTheSurfaceInEitherDirection) {
  struct Case {
    const wchar_t* answers;  // after the pick
    int nU, nV;
    const wchar_t* message;
  } cases[] = {
      {L"12,17\n", 4, 5, L"\n沿 U 方向添加控制点"},
      {L"D\n12,17\n", 5, 4, L"\n沿 V 方向添加控制点"},
  };
  for (const Case& c : cases) {
    const OdDbObjectId id = addNurbSurface();
    zarnCommandLine().clear();
    run((std::wstring(L"CVADD\n0,15\n") + c.answers).c_str());
    const NetCounts n = netCounts(id);
    EXPECT_EQ(n.nU, c.nU) << transcript();
    EXPECT_EQ(n.nV, c.nV);
    EXPECT_FALSE(n.hull) << "the display as it was";
    EXPECT_TRUE(printed(c.message)) << transcript();
    // Flat it was, flat it stays.
    OdDbNurbSurfacePtr surface = OdDbNurbSurface::cast(id.openObject().get());
    OdGePoint3d p;
    surface->evaluate(0.3, 0.6, p);
    EXPECT_NEAR(p.z, 0.0, 1e-9);
    surface.release();
    OdDbEntityPtr(id.openObject(OdDb::kForWrite))->erase();
  }
}

TEST_F(Cvadd, AKnotLineKeepsTheSurfacesShape) {
  const OdDbObjectId id = addNurbSurface();
  run(L"CVADD\n0,15\nK\n12,17\n");
  const NetCounts n = netCounts(id);
  EXPECT_EQ(n.nU, 4) << transcript();
  EXPECT_EQ(n.nV, 5);
  EXPECT_TRUE(printed(L"\n沿 U 方向添加节点。"));
  EXPECT_EQ(timesPrinted(L"\n沿 U 方向添加控制点"), 1u) << "printed again after each keyword";
  // The knot line was previewed as a spline, without the row's discs.
  bool splineShown = false;
  int discs = 0;
  for (const ZarnDrawnShape& shape : zarnLastDrag().lastPicture) {
    if (shape.what == L"OdDbSpline") splineShown = true;
    if (shape.what == L"circle") ++discs;
  }
  EXPECT_TRUE(splineShown);
  EXPECT_EQ(discs, 0);
  // The knot went in at the picked point's V parameter: its place on the net kept.
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::cast(id.openObject().get());
  double u = 0, v = 0;
  ASSERT_EQ(surface->getParameterOfPoint(OdGePoint3d(12, 17, 0), u, v), eOk);
  EXPECT_TRUE(n.vKnots.isOn(v));
  OdGePoint3d p;
  ASSERT_EQ(surface->evaluate(u, v, p), eOk);
  EXPECT_LT(p.distanceTo(OdGePoint3d(12, 17, 0)), 1e-9);
  surface.release();

  run(L"U\n");
  EXPECT_EQ(netCounts(id).nV, 4) << "undone";
}

}  // namespace cvaddtest
