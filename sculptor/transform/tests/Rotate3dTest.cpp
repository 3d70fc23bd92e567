// ROTATE3D typed at the command line: every way to give the axis (two
// points, an object, the view, the UCS axes, the last axis of the
// document), how the axis of an object is turned, the angle with its
// Reference option, and refused input.
#include "TransformTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbArc.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbBlockTable.h>
#include <drawing/DbCircle.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbVertex.h>

#include <functional>
#include <ostream>

using namespace transformtest;

namespace {

// Turns one box with ROTATE3D and checks two results: the box's extents and the axis the command
// remembers in the global variables. The fixture adds the box, a test may add an object to take
// the axis from, and run() types the selection, the axis option and the angle. Helpers build the
// arcs, polylines and block inserts that serve as axis objects. Where no axis can be had, the
// tests expect the box unmoved and, in several cases, nothing remembered.
OdDbObjectId addArc(const OdGePoint3d& center, double radius) {
  auto* arc = new OdDbArc;
  arc->setCenter(center);
  arc->setRadius(radius);
  arc->setStartAngle(0);
  arc->setEndAngle(kPi);
  return append(arc);
}

OdDbObjectId addLwPolyline() {
  // A line from (0,0) to (10,0), then a half circle bulging out to (10,10).
  auto* polyline = new OdDbPolyline;
  polyline->addVertexAt(0, OdGePoint2d(0, 0));
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means a half circle, and it
  // belongs to the segment that starts at this vertex. Being positive it runs counterclockwise
  // from (10,0) to (10,10) about (10,5), through (15,5), where a case below picks it.
  polyline->addVertexAt(1, OdGePoint2d(10, 0), 1.0);
  polyline->addVertexAt(2, OdGePoint2d(10, 10));
  return append(polyline);
}

// Every vertex gets the same type and bulge. No curve fitting is done here: the points go in as
// given and only the flags mark them as fitted or as control points.
OdDbObjectId add2dPolyline(OdDb::Poly2dType type, std::initializer_list<OdGePoint3d> points,
                           OdDb::Vertex2dType vertexType = OdDb::k2dVertex, double bulge = 0.0) {
  OdDb2dPolylinePtr polyline = OdDb2dPolyline::createObject();
  polyline->setPolyType(type);
  OdDbBlockTableRecordPtr space = db()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = space->appendOdDbEntity(polyline);
  for (const OdGePoint3d& point : points) {
    OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
    vertex->setPosition(point);
    vertex->setVertexType(vertexType);
    vertex->setBulge(bulge);
    polyline->appendVertex(vertex);
  }
  return id;
}

// The new record is empty and closed again on return; callers fill it through the id.
OdDbObjectId newBlock(const wchar_t* name) {
  OdDbBlockTablePtr blocks = db()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(name);
  return blocks->add(block);
}

// A block holding a line from (0,0,0) up to (0,0,5), inserted at (100,0,0).
void addNestedLine() {
  const OdDbObjectId blockId = newBlock(L"Post");
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 5), blockId);
  auto* reference = new OdDbBlockReference;
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(100, 0, 0));
  append(reference);
}

// A block holding a circle of radius 5 about its origin in a plane tilted
// from the block's Y and Z axes, inserted at (100,0,0) stretched twice
// along Z: placed, its plane's normal runs along (0,2,1).
void addTiltedCircleInAStretchedBlock() {
  const OdDbObjectId blockId = newBlock(L"Hoop");
  // The X axis lies in the tilted plane, so the circle passes through the block's (5,0,0), which
  // lands at (105,0,0), the point picked later.
  addCircle(OdGePoint3d(0, 0, 0), 5, OdGeVector3d(0, 1, 1).normal(), blockId);
  auto* reference = new OdDbBlockReference;
  reference->setBlockTableRecord(blockId);
  reference->setPosition(OdGePoint3d(100, 0, 0));
  // A plane's normal does not stretch with the plane: its Z part is divided by the factor. (0,1,1)
  // becomes (0,1,0.5), along (0,2,1), whereas scaling it like a point would give (0,1,2).
  reference->setScaleFactors(OdGeScale3d(1, 1, 2));
  append(reference);
}

// get returns 0 when the value exists. The result is true only if both parts of the axis are
// stored; after false the arguments must not be used, since one may have been filled.
bool rememberedAxis(OdGePoint3d& point, OdGeVector3d& direction) {
  KvGlobalVarManager* values = KvGlobalVarManager::instancePtr();
  return values && values->get(CString(L"LASTROTATEAXIS"), direction) == 0 &&
         values->get(CString(L"KEY_LASTORIGINPNT"), point) == 0;
}

class Rotate3d : public TransformCommand {
 protected:
  // The initializer runs while the fixture is constructed, before SetUp, so the box is there
  // before anything a test adds. The answer L, the last object, selects the box only as long as
  // nothing was added after it; tests that add an axis object and mean to turn the box select it
  // with a window.
  OdDbObjectId box = addBox(OdGePoint3d(0, 0, 0), 10, 20, 30);
};

// Each way to the axis, the box selected first and turned by 90 degrees.
struct AxisCase {
  const char* name;
  // May be empty when the axis needs no object; the test checks before calling it.
  std::function<void()> prepare;
  const wchar_t* answers;  // after the selection
  OdGePoint3d point;       // the axis remembered
  // Compared after normalizing, so its length is free but its sense counts.
  OdGeVector3d direction;
};
std::ostream& operator<<(std::ostream& out, const AxisCase& c) { return out << c.name; }

// The answers start at the axis prompt: an option or a first point, then what that option asks
// for, then the angle. For LineMostlyAlongYTurnsToPlusY the line runs along (1,-10,0); Y outweighs
// X and is negative, so the direction is reversed to (-1,10,0) while the point stays the line's
// start, (40,10,0).
const AxisCase kAxisCases[] = {
    {"TwoPoints", {}, L"2\n0,0,0\n1,0,0\n90\n", {0, 0, 0}, {1, 0, 0}},
    {"FirstPointAtThePrompt", {}, L"0,0,0\n0,0,2\n90\n", {0, 0, 0}, {0, 0, 1}},
    {"EnterAsksForTwoPoints", {}, L"\n5,0,0\n5,1,0\n90\n", {5, 0, 0}, {0, 1, 0}},
    {"XAxisThroughTheOrigin", {}, L"X\n\n90\n", {0, 0, 0}, {1, 0, 0}},
    {"YAxisThroughAPoint", {}, L"Y\n3,0,0\n90\n", {3, 0, 0}, {0, 1, 0}},
    {"ZAxis", {}, L"Z\n\n90\n", {0, 0, 0}, {0, 0, 1}},
    {"View", {}, L"V\n\n90\n", {0, 0, 0}, {0, 0, 1}},
    // Lines point to +Z, or near the XY plane to +X or +Y.
    {"LineDownwardsTurnsUp", [] { addLine({40, 0, 0}, {40, 0, -10}); }, L"O\n40,0,-5\n90\n", {40, 0, 0}, {0, 0, 10}},
    {"LineToMinusXTurnsToPlusX", [] { addLine({50, 0, 0}, {40, 0, 0}); }, L"O\n45,0,0\n90\n", {50, 0, 0}, {10, 0, 0}},
    {"LineMostlyAlongYTurnsToPlusY", [] { addLine({40, 10, 0}, {41, 0, 0}); }, L"O\n40.5,5,0\n90\n", {40, 10, 0},
     {-1, 10, 0}},
    {"CircleFacingDownTurnsUp", [] { addCircle({50, 50, 0}, 5, {0, 0, -1}); }, L"O\n55,50,0\n90\n", {50, 50, 0},
     {0, 0, 1}},
    {"Arc", [] { addArc({50, 50, 0}, 5); }, L"E\n50,55,0\n90\n", {50, 50, 0}, {0, 0, 1}},
    {"LwPolylineLineSegment", [] { addLwPolyline(); }, L"O\n5,0,0\n90\n", {0, 0, 0}, {10, 0, 0}},
    {"LwPolylineArcSegment", [] { addLwPolyline(); }, L"O\n15,5,0\n90\n", {10, 5, 0}, {0, 0, 1}},
    {"SimpleTwoDPolyline", [] { add2dPolyline(OdDb::k2dSimplePoly, {{60, 0, 0}, {70, 0, 0}, {70, 10, 0}}); },
     L"O\n70,5,0\n90\n", {70, 0, 0}, {0, 10, 0}},
    // A curve-fit polyline turns about the centre of the arc through the
    // segment's ends and its middle: here a half circle below (60,0)-(70,0).
    {"CurveFitTwoDPolyline",
     [] { add2dPolyline(OdDb::k2dFitCurvePoly, {{60, 0, 0}, {70, 0, 0}}, OdDb::k2dCurveFitVertex, 1.0); },
     L"O\n65,-5,0\n90\n", {65, 0, 0}, {0, 0, 1}},
    {"StraightSplineFitTwoDPolyline",
     [] {
       // The control points lie on one line, so the curve runs along its own frame and the pick at
       // (65,0,0) is on it. The axis is the frame's first side, from (60,0,0) along (5,0,0).
       add2dPolyline(OdDb::k2dQuadSplinePoly, {{60, 0, 0}, {65, 0, 0}, {70, 0, 0}}, OdDb::k2dSplineCtlVertex);
     },
     L"O\n65,0,0\n90\n", {60, 0, 0}, {5, 0, 0}},
    {"LineInABlock", [] { addNestedLine(); }, L"O\n100,0,2\n90\n", {100, 0, 0}, {0, 0, 5}},
    {"CircleInAStretchedBlockFacesAsPlaced", [] { addTiltedCircleInAStretchedBlock(); }, L"O\n105,0,0\n90\n",
     {100, 0, 0}, {0, 2, 1}},
    {"ReferenceEnterAndNinety", {}, L"Z\n\nR\n\n90\n", {0, 0, 0}, {0, 0, 1}},
    {"ReferenceWordAskedAgainAfterOtherText", {}, L"Z\n\nQ\nR\n\n90\n", {0, 0, 0}, {0, 0, 1}},
};

class Rotate3dAxes : public Rotate3d, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(Rotate3dAxes, AreTakenAndRemembered) {
  const AxisCase& c = GetParam();
  if (c.prepare) c.prepare();
  // The window surrounds the box's footprint, 0 to 10 by 0 to 20. A window takes only what lies
  // wholly inside, so the axis objects stay unselected, even the lightweight polyline that starts
  // at (0,0) but bulges out to x = 15.
  std::wstring answers = L"ROTATE3D W -1,-1 11,21\n\n";
  answers += c.answers;
  run(answers.c_str());
  OdGePoint3d point;
  OdGeVector3d direction;
  ASSERT_TRUE(rememberedAxis(point, direction)) << transcript();
  EXPECT_TRUE(point.isEqualTo(c.point, OdGeTol(1e-9))) << point.x << "," << point.y << "," << point.z;
  EXPECT_TRUE(direction.normal().isEqualTo(c.direction.normal(), OdGeTol(1e-9)))
      << direction.x << "," << direction.y << "," << direction.z;
  // The box turned by 90 degrees about that axis.
  OdGeExtents3d expected;
  OdGeExtents3d original(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30));
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(kPi / 2, c.direction, c.point);
  // The three bits of the counter choose the X, Y and Z side, so 5 gives (10,0,30). All eight
  // corners are turned because about a slanted axis two opposite ones no longer bound the box.
  for (int corner = 0; corner < 8; ++corner)
    expected.addPoint(turn * OdGePoint3d((corner & 1) ? 10 : 0, (corner & 2) ? 20 : 0, (corner & 4) ? 30 : 0));
  EXPECT_TRUE(extentsAre(box, expected.minPoint(), expected.maxPoint())) << describe(box) << transcript();
  (void)original;
}

INSTANTIATE_TEST_SUITE_P(Options, Rotate3dAxes, ::testing::ValuesIn(kAxisCases),
                         [](const ::testing::TestParamInfo<AxisCase>& info) { return info.param.name; });

// The prompt shows the two-point way as "(2)": the digit takes it at once.
TEST_F(Rotate3d, TheDigitTwoTakesTheTwoPointAxis) {
  // Emptied first, so that the count below covers this run's prompts only.
  zarnClearPromptLog();
  run(L"ROTATE3D L\n\n2\n0,0,0\n1,0,0\n90\n");
  size_t axisPrompts = 0;
  for (const ZarnPromptRecord& record : zarnPromptLog())
    if (record.keywords.find(L"2points") != std::wstring::npos) ++axisPrompts;
  // A second axis prompt would mean that the digit was not taken as the answer at once.
  EXPECT_EQ(axisPrompts, 1u) << transcript();
  // A quarter turn about X sends (x,y,z) to (x,-z,y), so the far corner (10,20,30) goes to
  // (10,-30,20).
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, -30, 0), OdGePoint3d(10, 0, 20))) << describe(box) << transcript();
}

TEST_F(Rotate3d, CoincidentPointsAskForTheSecondAgain) {
  // The third answer repeats the first point and is refused. (0,0,1) then answers the same prompt
  // again, and the axis is Z.
  run(L"ROTATE3D L\n\n0,0,0\n0,0,0\n0,0,1\n90\n");
  EXPECT_EQ(timesPrinted(L"\n两点重合。\n"), 1u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(-20, 0, 0), OdGePoint3d(0, 10, 30))) << describe(box);
}

TEST_F(Rotate3d, LastTakesTheAxisOfThisDocumentOnly) {
  run(L"ROTATE3D L\n\nX\n\n90\n");
  // The first L selects the last object and the second is the axis option. Turning back by 90
  // degrees about the remembered axis restores the original extents only if the axis is the same.
  run(L"ROTATE3D L\n\nL\n-90\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << describe(box);
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* first = documents->curDocument();
  documents->newDocument(L"Drawing2.dwg");
  // The new drawing needs an object of its own for L to select, or the command would not reach the
  // axis prompt.
  addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  run(L"ROTATE3D L\n\nL\n");
  EXPECT_EQ(timesPrinted(L"\n之前没有使用轴。"), 1u) << transcript();
  documents->activateDocument(first);
}

TEST_F(Rotate3d, OtherTextAtTheAxisPromptIsInvalid) {
  // QQ matches no option and is no point. Z then answers the repeated prompt, so the turn is still
  // made.
  run(L"ROTATE3D L\n\nQQ\nZ\n\n90\n");
  EXPECT_EQ(timesPrinted(L"\n无效输入。"), 1u) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(-20, 0, 0), OdGePoint3d(0, 10, 30)));
}

TEST_F(Rotate3d, AThreeDPolylineIsRefusedAndThePickRepeats) {
  add3dPolyline();
  // The first pick hits the polyline and is refused, the second falls on empty space. One message
  // for each shows that the pick was asked for again.
  run(L"ROTATE3D L\n\nO\n55,0,2.5\n200,200\n");
  EXPECT_EQ(timesPrinted(L"\n需要二维多段线。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n未拾取对象。"), 1u);
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
}

TEST_F(Rotate3d, APolygonMeshIsRefusedAsNoTwoDPolyline) {
  run(L"3DMESH 2 2 60,0,0 60,10,0 70,0,0 70,10,0\n");
  run(L"ROTATE3D L\n\nO\n60,5,0\n200,200\n");
  // A polygon mesh shares the DXF name POLYLINE with 2D and 3D polylines, so it gets the polyline
  // message and not the one about a wrong type.
  EXPECT_EQ(timesPrinted(L"\n需要二维多段线。"), 1u) << transcript();
  EXPECT_EQ(timesPrinted(L"\n所拾取对象的类型不正确。"), 0u);
}

TEST_F(Rotate3d, ASplineFitPolylineOffItsChordsGivesNoAxis) {
  add2dPolyline(OdDb::k2dCubicSplinePoly, {{60, 0, 0}, {65, 10, 0}, {70, 0, 0}, {75, 10, 0}},
                OdDb::k2dSplineCtlVertex);
  OdDb2dPolylinePtr found = OdDb2dPolyline::cast(entitiesOf<OdDb2dPolyline>().front().openObject().get());
  // A quarter along the curve, well off the frame's first side.
  double start = 0, end = 0;
  ASSERT_EQ(found->getStartParam(start), eOk);
  ASSERT_EQ(found->getEndParam(end), eOk);
  OdGePoint3d onCurve;
  ASSERT_EQ(found->getPointAtParam(start + (end - start) / 4, onCurve), eOk);
  // The polyline has to be closed before the command runs and opens it itself.
  found.release();
  // The pick is computed from the curve, so it does hit the polyline, and the lack of an axis
  // cannot come from a missed pick.
  const std::wstring pick = std::to_wstring(onCurve.x) + L"," + std::to_wstring(onCurve.y);
  run((L"ROTATE3D W -1,-1 11,21\n\nO\n" + pick + L"\n90\n").c_str());
  OdGePoint3d point;
  OdGeVector3d direction;
  EXPECT_FALSE(rememberedAxis(point, direction)) << "nothing remembered\n" << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << "nothing turned";
}

TEST_F(Rotate3d, AStraightCurveFitSegmentGivesNoAxis) {
  // The bulge stays 0, so the picked segment is straight: its two ends and its middle lie on one
  // line, no circle passes through them, and there is no centre to turn about.
  add2dPolyline(OdDb::k2dFitCurvePoly, {{60, 0, 0}, {65, 5, 0}, {70, 0, 0}}, OdDb::k2dCurveFitVertex);
  run(L"ROTATE3D W -1,-1 11,21\n\nO\n62.5,2.5\n90\n");
  OdGePoint3d point;
  OdGeVector3d direction;
  EXPECT_FALSE(rememberedAxis(point, direction)) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << "nothing turned";
}

// A line, or a polyline segment, of no length has no direction: no axis,
// nothing remembered, nothing turned.
struct NoLengthCase {
  const char* name;
  std::function<void()> prepare;
};
std::ostream& operator<<(std::ostream& out, const NoLengthCase& c) { return out << c.name; }

// Both objects shrink to the point (40,0,0), where the test picks, and lie outside the window that
// selects the box.
const NoLengthCase kNoLengthCases[] = {
    {"Line", [] { addLine({40, 0, 0}, {40, 0, 0}); }},
    {"LwPolylineSegment",
     [] {
       auto* polyline = new OdDbPolyline;
       polyline->addVertexAt(0, OdGePoint2d(40, 0));
       polyline->addVertexAt(1, OdGePoint2d(40, 0));
       append(polyline);
     }},
};

class Rotate3dNoLength : public Rotate3d, public ::testing::WithParamInterface<NoLengthCase> {};

TEST_P(Rotate3dNoLength, GivesNoAxis) {
  GetParam().prepare();
  run(L"ROTATE3D W -1,-1 11,21\n\nO\n40,0,0\n90\n");
  OdGePoint3d point;
  OdGeVector3d direction;
  EXPECT_FALSE(rememberedAxis(point, direction)) << transcript();
  // The missing direction has to be noticed quietly, without an error text on the command line.
  EXPECT_FALSE(printed(L"Error")) << transcript();
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30))) << "nothing turned";
}

INSTANTIATE_TEST_SUITE_P(Objects, Rotate3dNoLength, ::testing::ValuesIn(kNoLengthCases),
                         [](const ::testing::TestParamInfo<NoLengthCase>& info) { return info.param.name; });

TEST_F(Rotate3d, APickFirstSetIsTaken) {
  AdsName set = {0, 0}, name = {0, 0};
  oddbGetAdsName(name, box);
  kvedSSAdd(name, set, set);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  // The set is freed before the command starts, so the pick-first selection has to hold without
  // it.
  kvedSSFree(set);
  // Z comes first because no selection prompt is expected; if the command asked for objects, the
  // answers would all be one prompt off.
  run(L"ROTATE3D Z\n\n90\n");
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(-20, 0, 0), OdGePoint3d(0, 10, 30))) << describe(box) << transcript();
}

TEST_F(Rotate3d, ACancelAtTheAngleKeepsTheAxisButTurnsNothing) {
  // The empty answer after Y takes the origin, and the input then runs out at the angle prompt.
  // The axis is therefore stored before the angle is known, and Last can use it even after a
  // cancel.
  run(L"ROTATE3D L\n\nY\n\n");
  OdGePoint3d point;
  OdGeVector3d direction;
  EXPECT_TRUE(rememberedAxis(point, direction));
  EXPECT_TRUE(extentsAre(box, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 20, 30)));
}

// SETVAR takes ANGBASE in degrees; the reference angle offers it so.
TEST_F(Rotate3d, TheReferenceAngleOffersTheAngleBaseAsSet) {
  // After R the empty answer accepts the offered reference angle, and the input ends at the next
  // prompt, so only the prompt text matters here.
  run(L"SETVAR ANGBASE 90\nROTATE3D L\n\nZ\n\nR\n\n");
  // ANGBASE goes back to 0 before the check, so a failed expectation does not leave it changed.
  run(L"SETVAR ANGBASE 0\n");
  EXPECT_TRUE(printed(L"\n指定参照角 <90>: ")) << transcript();
}

}  // namespace
