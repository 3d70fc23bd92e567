// POLYSOLID typed at the command line: walls drawn along line and arc
// segments checked against closed-form volumes and boxes, the opening
// prompt's options, walls made from picked curves, and cancel at every
// step.
#include "PolysolidTestSupport.h"

#include <sculptor/frame/primitives/PolysolidJig.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandProcessor.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/InputContext.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLeader.h>
#include <drawing/DbLine.h>
#include <drawing/DbRay.h>
#include <drawing/DbSpline.h>
#include <drawing/DbVertex.h>
#include <drawing/DbXline.h>
#include <drawing/GeDoubleArray.h>

#include <cmath>
#include <ostream>

using namespace polysolidtest;

namespace {

const double kRoot2 = std::sqrt(2.0);

// One row of the table: the typed script, the volume and world box expected of the single solid it
// makes, and a message that must be printed exactly once, or null where none is checked.
struct WallCase {
  const char* name;
  const wchar_t* script;
  double volume;
  OdGePoint3d min, max;  // not checked when min.x > max.x
  const wchar_t* message;
};

std::ostream& operator<<(std::ostream& out, const WallCase& c) { return out << c.name; }

// Used as a pair: min.x 1 lies above max.x 0, which no real box can have, so the box check is
// skipped for that row.
const OdGePoint3d kUnchecked(1, 0, 0);
const OdGePoint3d kUncheckedMax(0, 0, 0);

// The expected volume is width times height times path length. In the first row the path is 10
// plus a half circle of 5 * pi, and the box reaches 10 + 5 + 0.25 = 15.25 in X because half the
// width lies outside the path. Rows without H use the height 4, and rows without J are centred.
const WallCase kWalls[] = {
    // A line to 10,0 then a half circle of radius 5 round 10,5.
    {"LineThenHalfCircle", L"POLYSOLID H 4 W 0.5 J C 0,0\n10,0\nA\n10,10\n\n", wall(0.5, 4, 10 + 5 * kPi),
     {0, -0.25, 0}, {15.25, 10.25, 4}, nullptr},
    // The justification puts the path on the wall's left edge, centre line
    // or right edge: for a path along +X, Left leaves the wall on -Y.
    {"LeftLiesOnMinusY", L"POLYSOLID W 0.5 J L 0,40\n10,40\n\n", wall(0.5, 4, 10), {0, 39.5, 0}, {10, 40, 4}, nullptr},
    {"RightLiesOnPlusY", L"POLYSOLID W 0.5 J R 0,40\n10,40\n\n", wall(0.5, 4, 10), {0, 40, 0}, {10, 40.5, 4}, nullptr},
    {"CenterIsCentred", L"POLYSOLID W 0.5 J C 0,40\n10,40\n\n", wall(0.5, 4, 10), {0, 39.75, 0}, {10, 40.25, 4},
     nullptr},
    // Mitred corners: the wall holds w * h times its centre line.
    {"MitredL", L"POLYSOLID W 0.5 0,0\n10,0\n10,6\n\n", wall(0.5, 4, 16), {0, -0.25, 0}, {10.25, 6, 4}, nullptr},
    {"HeightAndWidthTyped", L"POLYSOLID H 2 W 1 0,0\n0,8\n\n", wall(1, 2, 8), {-0.5, 0, 0}, {0.5, 8, 2}, nullptr},
    // Arcs through a second point and from a given tangent: a half circle
    // of radius 5 round 5,0, over the top.
    {"SecondPointArc", L"POLYSOLID W 0.5 0,0\nA\nS\n5,5\n10,0\n\n", wall(0.5, 4, 5 * kPi), {-0.25, 0, 0},
     {10.25, 5.25, 4}, nullptr},
    {"DirectionArc", L"POLYSOLID W 0.5 0,0\nA\nD\n0,10\n10,0\n\n", wall(0.5, 4, 5 * kPi), {-0.25, 0, 0},
     {10.25, 5.25, 4}, nullptr},
    {"ClosedInLineMode", L"POLYSOLID W 0.5 0,0\n10,0\n10,10\nC\n", wall(0.5, 4, 20 + 10 * kRoot2), kUnchecked,
     kUncheckedMax, nullptr},
    // Closing in arc mode: an arc tangent to the last segment, here three
    // quarters of a circle of radius 10 round 0,10 that meets the start
    // smoothly.
    {"ClosedWithATangentArc", L"POLYSOLID W 0.5 0,0\n10,0\n10,10\nA\nC\n", wall(0.5, 4, 20 + 15 * kPi),
     {-10.25, -0.25, 0}, {10.25, 20.25, 4}, nullptr},
    // The tangent points straight at the start: no arc gets there.
    {"ClosedStraightWhenNoArcReachesTheStart", L"POLYSOLID W 0.5 0,0\n10,0\n10,10\nA\nD\n0,0\nC\n",
     wall(0.5, 4, 20 + 10 * kRoot2), kUnchecked, kUncheckedMax, L"\n*Invalid*"},
};

class PolysolidWalls : public Polysolid, public ::testing::WithParamInterface<WallCase> {};

TEST_P(PolysolidWalls, HaveTheirClosedFormVolumeAndBox) {
  const WallCase& c = GetParam();
  run(c.script);
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, c.volume, 1e-6) << transcript();
  // Only rows with a real box get here; the others are judged by volume alone.
  if (c.min.x <= c.max.x) {
    EXPECT_POINT_WITHIN(c.min, solid.extents.minPoint(), 1e-6);
    EXPECT_POINT_WITHIN(c.max, solid.extents.maxPoint(), 1e-6);
  }
  // A row with a null message checks nothing here, so an unexpected message would not fail it.
  if (c.message) { EXPECT_EQ(timesPrinted(c.message), 1u) << transcript(); }
}

INSTANTIATE_TEST_SUITE_P(Table, PolysolidWalls, ::testing::ValuesIn(kWalls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Polysolid, AnArcFirstLeavesAlongLastAngle) {
  // With no segment before it, the arc takes its starting direction from LASTANGLE, here straight
  // up. From 0,0 to -10,0 that gives a half circle of radius 5, so the length is 5 * pi and the
  // top lies at 5 + 0.25.
  ASSERT_EQ(setReal(L"LASTANGLE", kHalfPi), RTNORM);
  run(L"POLYSOLID W 0.5 0,0\nA\n-10,0\n\n");
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // Up from the origin, round -5,0 to -10,0.
  EXPECT_NEAR(solid.volume, wall(0.5, 4, 5 * kPi), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(-10.25, 0, 0), solid.extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(0.25, 5.25, 4), solid.extents.maxPoint(), 1e-6);
}

TEST_F(Polysolid, WallsStandOnTheUcsAndTheStartPointsElevation) {
  // Raised: the path lies in the plane of the start point.
  run(L"POLYSOLID W 0.5 0,0,3\n10,0\n10,6\n\n");
  std::vector<Measured> made = solids();
  ASSERT_EQ(made.size(), 1u) << transcript();
  EXPECT_NEAR(made[0].volume, wall(0.5, 4, 16), 1e-6);
  // The later points are typed without Z and still land at the start point's Z of 3, so the wall
  // stands from 3 to 3 + 4 = 7.
  EXPECT_POINT_WITHIN(OdGePoint3d(0, -0.25, 3), made[0].extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(10.25, 6, 7), made[0].extents.maxPoint(), 1e-6);

  // A UCS standing up: x along world Y, y along world Z, z along world X.
  OdGeMatrix3d before;
  // The UCS in force is kept so that it can be put back as soon as the command has run, before
  // anything is measured.
  kvedGetCurrentUCS(before);
  OdGeMatrix3d ucs;
  ucs.setCoordSystem(OdGePoint3d(10, 20, 5), OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  ASSERT_EQ(kvedSetCurrentUCS(ucs), eOk);
  run(L"POLYSOLID W 0.5 0,0\n10,0\nA\n10,10\n\n");
  kvedSetCurrentUCS(before);
  made = solids();
  ASSERT_EQ(made.size(), 2u) << transcript();
  EXPECT_NEAR(made[1].volume, wall(0.5, 4, 10 + 5 * kPi), 1e-6);
  // A UCS point x,y,z lies at 10 + z, 20 + x, 5 + y in the world. The wall's height of 4 therefore
  // runs along world X from 10 to 14, its length of 15.25 ends at Y 35.25, and its Y range of
  // -0.25 to 10.25 becomes Z 4.75 to 15.25.
  EXPECT_POINT_WITHIN(OdGePoint3d(10, 20, 4.75), made[1].extents.minPoint(), 1e-6);
  EXPECT_POINT_WITHIN(OdGePoint3d(14, 35.25, 15.25), made[1].extents.maxPoint(), 1e-6);
}

TEST_F(Polysolid, TheStatusLineShowsTheSectionAndEnterPicksAnObject) {
  // The first line end closes the command name and the second is an empty answer, which takes the
  // default Object. The input then runs out at the selection, so that prompt is the last one
  // logged.
  run(L"POLYSOLID\n\n");
  EXPECT_TRUE(printed(L"\nHeight = 4.0000, Width = 0.2500, Justification = Center")) << transcript();
  const ZarnPromptRecord& start = zarnPromptLog().front();
  EXPECT_EQ(start.prompt, L"\nSpecify start point or [Object/Height/Width/Justify] <Object>: ");
  EXPECT_EQ(start.keywords, L"Object Height Width Justify _Object Height Width Justify");
  EXPECT_EQ(zarnPromptLog().back().function, L"kvedEntSel");
  EXPECT_EQ(zarnPromptLog().back().prompt, L"\nSelect object: ");
  EXPECT_TRUE(solids().empty());
}

TEST_F(Polysolid, ChineseTextsComeFromTheChineseTable) {
  setenv("ZARN_LANGUAGE", "zh-CN", 1);
  // The input ends at the justification prompt, so one run shows the status line, the opening
  // prompt and the list of justifications.
  run(L"POLYSOLID J\n");
  EXPECT_TRUE(printed(L"\n高度 = 4.0000，宽度 = 0.2500，对正 = 居中")) << transcript();
  EXPECT_EQ(zarnPromptLog().front().prompt, L"\n指定起点或 [对象(O)/高度(H)/宽度(W)/对正(J)] <对象>: ");
  EXPECT_TRUE(printed(L"\n输入对正方式 [左对正(L)/居中(C)/右对正(R)] <居中>: "));
}

TEST_F(Polysolid, HeightAndWidthKeepTheirValueOnEnterAndRefuseZeroAndNegatives) {
  // In each script the values come after the option letter: 0 and -2 are refused and the prompt
  // stays, then 6 is taken. An empty answer leaves the variable as it was.
  const struct {
    const char* name;
    const wchar_t* script;
    const wchar_t* variable;
    double value;
  } cases[] = {
      {"Enter keeps the height", L"POLYSOLID H\n\n", L"PSOLHEIGHT", 4.0},
      {"zero and negative heights refused", L"POLYSOLID H 0 -2 6\n", L"PSOLHEIGHT", 6.0},
      {"Enter keeps the width", L"POLYSOLID W\n\n", L"PSOLWIDTH", 0.25},
      {"zero and negative widths refused", L"POLYSOLID W -1 0 0.75\n", L"PSOLWIDTH", 0.75},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    // Cleared for every row, because the counts below are of this run alone.
    zarnCommandLine().clear();
    zarnClearPromptLog();
    run(test.script);
    EXPECT_DOUBLE_EQ(readReal(test.variable), test.value);
    // The status line again after the answer.
    EXPECT_EQ(timesPrinted(L"\nHeight = "), 2u) << transcript();
    int asked = 0;
    for (const ZarnPromptRecord& record : zarnPromptLog())
      if (record.function == L"kvedGetDist") {
        ++asked;
        // Both flags must be set each time the distance is asked, including after a refused value,
        // or zero or a negative number would get through on the second try.
        EXPECT_EQ(record.flags & (RSG_NOZERO | RSG_NONEG), RSG_NOZERO | RSG_NONEG);
      }
    // Without this, a command that never asked for a distance would pass the loop above unnoticed.
    EXPECT_GE(asked, 1);
    // Puts back the value the later rows and the status line count on. The name is compared as a
    // std::wstring because two wchar_t pointers would be compared by address, not by text.
    setReal(test.variable, test.variable == std::wstring(L"PSOLHEIGHT") ? 4.0 : 0.25);
  }
  EXPECT_TRUE(solids().empty());
}

TEST_F(Polysolid, TheHeightPromptShowsTheValueAndTheWallTakesIt) {
  run(L"POLYSOLID H 2.5 W 0.5 0,0\n4,0\n\n");
  EXPECT_TRUE(printed(L"\nSpecify height <4.0000>: ")) << transcript();
  EXPECT_TRUE(printed(L"\nSpecify width <0.2500>: "));
  EXPECT_TRUE(printed(L"\nHeight = 2.5000, Width = 0.5000, Justification = Center"));
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // The wall uses the values just typed: 0.5 * 2.5 * 4 = 5.
  EXPECT_NEAR(solid.volume, wall(0.5, 2.5, 4), 1e-9);
}

TEST_F(Polysolid, JustifyIsRememberedPerDocumentAndStartsAtCenter) {
  // Kept so that the test can come back to this drawing after working in the second one.
  KvApDocument* first = kvDocManagerPtr()->curDocument();
  run(L"POLYSOLID J R\n");
  EXPECT_TRUE(printed(L"\nEnter justification [Left/Center/Right] <Center>: ")) << transcript();
  EXPECT_TRUE(printed(L"Justification = Right"));

  KvApDocument* second = kvDocManagerPtr()->newDocument(L"Drawing2.dwg");
  ASSERT_EQ(kvDocManagerPtr()->curDocument(), second);
  // The new drawing has its own number of open objects, so it is counted separately before the
  // command runs there.
  const int opensInSecond = db()->numOpenObjects();
  zarnCommandLine().clear();
  run(L"POLYSOLID J\n\n");
  // The status line appears at the start and again after the empty answer; both say Center
  // although the first drawing was set to Right.
  EXPECT_EQ(timesPrinted(L"Justification = Center"), 2u) << "Enter keeps it\n" << transcript();
  EXPECT_EQ(db()->numOpenObjects(), opensInSecond);

  ASSERT_TRUE(kvDocManagerPtr()->activateDocument(first));
  zarnCommandLine().clear();
  run(L"POLYSOLID 0,0\n10,0\n\n");
  EXPECT_TRUE(printed(L"Justification = Right")) << transcript();
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  // Right puts the whole width on the +Y side of a path along +X, so the wall reaches Y 0.25 with
  // the width of 0.25 rather than 0.125 as when centred.
  EXPECT_POINT_WITHIN(OdGePoint3d(10, 0.25, 4), solid.extents.maxPoint(), 1e-9);
}

// A curve made by the test in model space, closed.
template <class Entity>
OdDbObjectId addToSpace(const OdSmartPtr<Entity>& entity) {
  // Model space is open for write only until this function returns. The caller still holds the
  // entity open and must release it before it is opened again by id.
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  return space->appendOdDbEntity(entity.get());
}

OdDbLinePtr lineFrom(const OdGePoint3d& a, const OdGePoint3d& b) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(a);
  line->setEndPoint(b);
  return line;
}

OdDbPolylinePtr polylineThrough(std::initializer_list<OdGePoint2d> points, bool closed = false) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  unsigned i = 0;
  for (const OdGePoint2d& p : points) polyline->addVertexAt(i++, p);
  polyline->setClosed(closed);
  return polyline;
}

// The points are control points: the curve starts at the first and ends at the last but is only
// drawn towards those between. Pass exactly four, since a cubic with the eight knots below needs 8
// - 3 - 1 = 4 of them.
OdDbSplinePtr splineThrough(std::initializer_list<OdGePoint3d> points) {
  OdGePoint3dArray controls;
  for (const OdGePoint3d& p : points) controls.append(p);
  OdGeDoubleArray knots;
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  spline->setNurbsData(3, false, false, false, controls, knots, OdGeDoubleArray());
  return spline;
}

// Goes through the kinds of curve with checkConvertible alone, so no wall is made and no curve
// erased. Each row gives the status and the exact command line text, which must be empty for a
// curve that is accepted.
TEST_F(Polysolid, PickedObjectsAreCheckedBeforeTheyAreConverted) {
  OdDbCirclePtr standing = OdDbCircle::createObject();
  standing->setCenter(OdGePoint3d(0, 0, 5));
  standing->setNormal(OdGeVector3d::kXAxis);
  standing->setRadius(2);
  OdDbCirclePtr flat = OdDbCircle::createObject();
  flat->setRadius(2);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setRadius(3);
  arc->setEndAngle(kHalfPi);
  OdDb3dPolylinePtr polyline3d = OdDb3dPolyline::createObject();
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setUnitDir(OdGeVector3d::kXAxis);
  OdDbXlinePtr xline = OdDbXline::createObject();
  xline->setUnitDir(OdGeVector3d::kXAxis);
  OdDbLeaderPtr leader = OdDbLeader::createObject();
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  ellipse->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(4, 0, 0), 0.5);

  const wchar_t* cannot = L"\nObject cannot be converted.";
  // The entities are put in the drawing while this table is built. Two rows are reached again
  // below by their position, 9 for the 3D polyline and 12 for the leader, so a row added or moved
  // ahead of them must change those numbers.
  const struct {
    const char* name;
    OdDbObjectId id;
    int status;
    const wchar_t* message;
  } cases[] = {
      {"a line along X", addToSpace(lineFrom({0, 0, 0}, {10, 0, 0})), RTNORM, nullptr},
      {"a line along Z", addToSpace(lineFrom({0, 0, 0}, {0, 0, 10})), RTERROR, cannot},
      {"a circle", addToSpace(flat), RTNORM, nullptr},
      {"an arc", addToSpace(arc), RTNORM, nullptr},
      {"an ellipse", addToSpace(ellipse), RTNORM, nullptr},
      {"a polyline", addToSpace(polylineThrough({{0, 0}, {5, 0}, {5, 5}})), RTNORM, nullptr},
      {"a flat spline", addToSpace(splineThrough({{0, 0, 0}, {2, 3, 0}, {4, -3, 0}, {6, 0, 0}})), RTNORM, nullptr},
      {"a circle standing on X", addToSpace(standing), RTERROR, cannot},
      {"a spline out of any plane", addToSpace(splineThrough({{0, 0, 0}, {2, 3, 1}, {4, -3, -2}, {6, 0, 4}})),
       RTERROR, cannot},
      {"a flat 3D polyline", addToSpace(polyline3d), RTERROR, cannot},
      {"a ray", addToSpace(ray), RTERROR, cannot},
      {"an xline", addToSpace(xline), RTERROR, cannot},
      {"a leader", addToSpace(leader), RTERROR, cannot},
      {"a polyline crossing itself", addToSpace(polylineThrough({{0, 0}, {10, 10}, {10, 0}, {0, 10}})), RTERROR,
       L"\nCannot convert a self-intersecting curve."},
  };
  // Everything is let go before the check, which works from ids; the 3D polyline and the leader
  // are also opened for write again below.
  standing.release();
  flat.release();
  arc.release();
  polyline3d.release();
  ray.release();
  xline.release();
  leader.release();
  ellipse.release();
  {
    // A flat 3D polyline, filled once it is in the drawing.
    OdDb3dPolylinePtr open = cases[9].id.safeOpenObject(OdDb::kForWrite);
    // The points all lie at Z 0, so the refusal of this curve comes from its kind and not from its
    // shape.
    for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(5, 5, 0)}) {
      OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
      vertex->setPosition(p);
      open->appendVertex(vertex.get());
    }
  }
  {
    // The leader gets two points so that it is a real curve lying flat, and is refused all the
    // same.
    OdDbLeaderPtr open = cases[12].id.safeOpenObject(OdDb::kForWrite);
    open->appendVertex(OdGePoint3d(0, 0, 0));
    open->appendVertex(OdGePoint3d(5, 5, 0));
  }
  CKvPolysolidJig jig;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    zarnCommandLine().clear();
    EXPECT_EQ(jig.checkConvertible(test.id), test.status);
    // The whole text is compared, so a second message or a stray prompt would fail the row as
    // well.
    EXPECT_EQ(zarnCommandLine().text(), test.message ? test.message : L"");
  }
  // The polylines of the table stay in the drawing, so the count to expect from here on is taken
  // again.
  polylinesBefore = entitiesOf<OdDbPolyline>().size();
}

TEST_F(Polysolid, APolylinesWidthAndThicknessMakeTheWallWithoutChangingTheVariables) {
  OdDbPolylinePtr path = polylineThrough({{0, 0}, {10, 0}});
  // Both values differ from the variables, which stand at 0.25 and 4, so the volume 0.5 * 3 * 10 =
  // 15 can only come from the polyline itself.
  path->setConstantWidth(0.5);
  path->setThickness(3);
  path->setLayer(L"0");
  addToSpace(path);
  path.release();
  ASSERT_EQ(setShort(L"DELOBJ", 0), RTNORM);
  // The empty answer chooses Object, and 5,0 picks the polyline halfway along its length.
  run(L"POLYSOLID\n\n5,0\n");
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, wall(0.5, 3, 10), 1e-9);
  EXPECT_POINT_WITHIN(OdGePoint3d(0, -0.25, 0), solid.extents.minPoint(), 1e-9);
  EXPECT_POINT_WITHIN(OdGePoint3d(10, 0.25, 3), solid.extents.maxPoint(), 1e-9);
  EXPECT_DOUBLE_EQ(readReal(L"PSOLWIDTH"), 0.25);
  EXPECT_DOUBLE_EQ(readReal(L"PSOLHEIGHT"), 4.0);
  polylinesBefore = 1;  // DELOBJ 0 keeps it
}

// A layer of the drawing, locked or not.
OdDbObjectId addLayer(const wchar_t* name, bool locked) {
  OdDbLayerTablePtr layers = db()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(name);
  layer->setIsLocked(locked);
  // The new record is closed when its pointer goes out of scope here, after the table has taken it
  // in.
  return layers->add(layer);
}

// Each row draws its own line, turns it into a wall and checks three things: that the wall has the
// line's layer and colour, that the line is kept or erased as DELOBJ and the layer's lock demand,
// and that the wall has the default section.
TEST_F(Polysolid, TheWallTakesTheCurvesPropertiesAndDelobjDecidesItsFate) {
  addLayer(L"Walls", false);
  addLayer(L"Locked", true);
  const struct {
    const char* name;
    short delobj;
    const wchar_t* layer;
    bool kept;
  } cases[] = {
      {"DELOBJ 0 keeps the curve", 0, L"Walls", true},
      {"DELOBJ 1 erases it", 1, L"Walls", false},
      {"DELOBJ -2 erases it", -2, L"Walls", false},
      {"a locked layer keeps it", 1, L"Locked", true},
  };
  // Every row works 20 higher than the last, because the walls and the kept curves stay in the
  // drawing and a pick at the same place could hit one of them.
  double y = 0;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    OdDbLinePtr line = lineFrom({0, y, 0}, {10, y, 0});
    line->setLayer(test.layer);
    line->setColorIndex(3);
    const OdDbObjectId lineId = addToSpace(line);
    line.release();
    ASSERT_EQ(setShort(L"DELOBJ", test.delobj), RTNORM);
    // Walls pile up over the rows, so a row is judged by the one solid it adds and not by the
    // total.
    const size_t before = solids().size();
    zarnEditorInput().queue((L"POLYSOLID\n\n5," + std::to_wstring(static_cast<int>(y)) + L"\n").c_str());
    zarnRunScript();
    ASSERT_EQ(solids().size(), before + 1) << transcript();
    // The newest solid stands last, which makes it the wall of this row.
    const OdDbObjectId wallId = entitiesOf<OdDb3dSolid>().back();
    OdDbEntityPtr made = wallId.safeOpenObject();
    EXPECT_EQ(made->layer(), OdString(test.layer));
    EXPECT_EQ(made->colorIndex(), 3);
    // Let go at once, so that the wall is closed again when its volume is taken and when the next
    // row runs.
    made.release();
    // With DELOBJ 1 the line on Walls is erased, while the one on Locked stays although its wall
    // is made.
    EXPECT_EQ(!lineId.isErased(), test.kept);
    EXPECT_NEAR(volumeOf(wallId), wall(0.25, 4, 10), 1e-9);
    y += 20;
  }
}

TEST_F(Polysolid, APickOnNothingOrOnAnUnusableObjectAsksAgain) {
  OdDbRayPtr ray = OdDbRay::createObject();
  ray->setBasePoint(OdGePoint3d(0, 30, 0));
  ray->setUnitDir(OdGeVector3d::kXAxis);
  addToSpace(ray);
  ray.release();
  OdDbLinePtr line = lineFrom({0, 0, 0}, {10, 0, 0});
  addToSpace(line);
  line.release();
  // Three picks follow the empty answer: 50,50 hits nothing, 5,30 hits the ray and 5,0 the line.
  // The first two each print the message and ask again, and the third makes the wall.
  run(L"POLYSOLID\n\n50,50\n5,30\n5,0\n");
  EXPECT_EQ(timesPrinted(L"\nObject cannot be converted."), 2u) << transcript();
  Measured solid;
  ASSERT_TRUE(theSolid(solid));
  EXPECT_NEAR(solid.volume, wall(0.25, 4, 10), 1e-9);
}

TEST_F(Polysolid, CancelAtAnyStepLeavesNothingAndRestoresThePointAndElevation) {
  // Each script stops at a different prompt and the input running out there cancels the command;
  // the last one ends with an empty answer instead.
  const wchar_t* scripts[] = {
      L"POLYSOLID",
      L"POLYSOLID H",
      L"POLYSOLID W",
      L"POLYSOLID J",
      L"POLYSOLID\n\n",
      L"POLYSOLID 0,0,5",
      L"POLYSOLID 0,0,5\n10,0",
      L"POLYSOLID 0,0\n10,0\n10,10",
      L"POLYSOLID 0,0\n10,0\nA",
      L"POLYSOLID 0,0\n10,0\nA\n15,5",
      L"POLYSOLID 0,0\n10,0\nA\nD",
      L"POLYSOLID 0,0\n10,0\nA\nS",
      L"POLYSOLID 0,0\n10,0\nA\nS\n15,5",
      L"POLYSOLID 0,0\n",  // Enter right after the start point
  };
  // None of the scripts types this point, so a LASTPOINT left over from a cancelled command cannot
  // be mistaken for it.
  OdGePoint3d lastPoint(7, 8, 9);
  for (const wchar_t* script : scripts) {
    SCOPED_TRACE(std::string(script, script + wcslen(script)));
    ASSERT_EQ(jwutads::setVar(L"LASTPOINT", lastPoint, true), RTNORM);
    run(script);
    EXPECT_TRUE(solids().empty());
    // From the second point on there is a path to clean up, and this holds for every script,
    // whether or not one was drawn.
    EXPECT_TRUE(entitiesOf<OdDbPolyline>().empty()) << "the drawn path is gone";
    OdGePoint3d after;
    jwutads::getVar(L"LASTPOINT", after, true);
    EXPECT_POINT_WITHIN(lastPoint, after, 1e-12);
    // A path or block left open by the cancelled command would show here, on the very script that
    // caused it.
    EXPECT_EQ(db()->numOpenObjects(), opensBefore);
  }
}

// Model space held open for write by another: nothing the command posts
// gets in, neither the drawn path nor the wall of a picked curve.
TEST_F(Polysolid, WhatTheDrawingWillNotTakeIsNotLeftBehind) {
  // Drawn before model space is held, since afterwards this line could not get in either.
  run(L"LINE 0,20 10,20\n\n");
  const OdDbObjectId line = entitiesOf<OdDbLine>().back();
  polylinesBefore = entitiesOf<OdDbPolyline>().size();
  {
    OdDbObjectPtr space = db()->getModelSpaceId().openObject(OdDb::kForWrite);
    ASSERT_FALSE(space.isNull());
    // Here the typed path is what cannot be posted; convertObject below then tries the same with
    // the wall of an existing line.
    run(L"POLYSOLID 0,0\n10,0\n\n");
    CKvPolysolidJig jig;
    EXPECT_EQ(jig.convertObject(line), RTERROR);
  }
  // The brace above has closed model space again, so its contents can be read and counted.
  EXPECT_TRUE(solids().empty()) << transcript();
  // Still the count from before the space was held: the path that was turned away is not in the
  // drawing.
  EXPECT_EQ(entitiesOf<OdDbPolyline>().size(), polylinesBefore);
  // Under the leak checker, the program's end says whether the path and
  // the wall that never reached the drawing were freed.
}

// Hears the object snaps in force at every point prompt.
class SnapWatch : public KvEdInputContextReactor {
 public:
  // Reads the variable while the prompt is starting; after the command it is already back at its
  // old value and would tell nothing.
  void beginGetPoint(const OdGePoint3d*, const wchar_t*, int, const wchar_t*) override {
    seen.push_back(readShort(L"OSMODE"));
  }
  std::vector<short> seen;
};

TEST_F(Polysolid, ObjectSnapsAreOffUnderAScriptAndComeBack) {
  // Any nonzero value would do to tell snaps left on from the 0 expected under a script.
  ASSERT_EQ(setShort(L"OSMODE", 39), RTNORM);
  SnapWatch watch;
  KvEdInputPointManager* points = kvDocManagerPtr()->curDocument()->inputPointManager();
  ASSERT_EQ(points->addInputContextReactor(&watch), eOk);
  // The empty last line is the Enter that ends the wall after its second point.
  zarnRunScriptFile({L"POLYSOLID W 0.5 0,0", L"10,0", L""});
  // Taken off before the ASSERT below, which returns from the test when it fails: the watch is a
  // local object and must not stay registered after it is gone.
  points->removeInputContextReactor(&watch);
  // Without this check the loop that follows would pass when no prompt had been heard at all.
  ASSERT_FALSE(watch.seen.empty());
  for (short osmode : watch.seen) EXPECT_EQ(osmode, 0);
  EXPECT_EQ(readShort(L"OSMODE"), 39);
  Measured solid;
  EXPECT_TRUE(theSolid(solid));

  // Typed at the keyboard they stay on.
  watch.seen.clear();
  points->addInputContextReactor(&watch);
  run(L"POLYSOLID 0,20\n10,20\n\n");
  points->removeInputContextReactor(&watch);
  ASSERT_FALSE(watch.seen.empty());
  // The same prompts typed instead of read from a script file see the user's own value from the
  // first one on.
  EXPECT_EQ(watch.seen.front(), 39);
  setShort(L"OSMODE", 4133);
}

}  // namespace
