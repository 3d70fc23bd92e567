// Tangent-tangent-radius circles: the construction chosen for each pair of
// curve kinds, the library's own construction, the command-line picks with
// their refusals, and the entities on a layer.
#include <kitbase/geometry/CircleCommon.h>

#include "DbHelpersTestSupport.h"

#include <host/CommandLine.h>
#include <host/Coordinates.h>
#include <host/Views.h>
#include <host/EditorInput.h>
#include <host/SysVars.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/GePoint2d.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The x of the centre the tests expect most. A circle of radius 2 outside the circle of radius 10
// has its centre 12 from the origin, and under the line y = 11 its centre is at y = 9, so x is the
// root of 144 - 81 = 63, about 7.94.
const double kTtrRoot63 = std::sqrt(63.0);
// A centre no case expects; finding it again after a call shows that the output was not written.
const OdGePoint3d kUntouched(-1, -1, -1);

// Compares each coordinate by itself, so a failure tells which one is off and, through the name,
// in which case.
void expectPointNear(const OdGePoint3d& expected, const OdGePoint3d& actual, const std::string& name) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6) << name;
  EXPECT_NEAR(actual.y, expected.y, 1e-6) << name;
  EXPECT_NEAR(actual.z, expected.z, 1e-6) << name;
}

// The circle of radius 10 about the origin, the line y = 11 from x -50 to
// 50, the same line as a lightweight polyline, a half circle as a
// polyline's arc segment, two lines crossing at the origin.
struct TtrCurves {
  OdDbCircle circle{OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0};
  OdDbLine line{OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0)};
  OdDbLine xAxis{OdGePoint3d(-20, 0, 0), OdGePoint3d(20, 0, 0)};
  OdDbLine yAxis{OdGePoint3d(0, -20, 0), OdGePoint3d(0, 20, 0)};
  OdDbPolyline lineAsPolyline, halfCircle;
  OdDb2dPolyline fitted, simple2d;
  OdDb3dPolyline polyline3d;
  std::unique_ptr<OdDbEllipse> ellipse = std::make_unique<OdDbEllipse>();
  // The half circle's first vertex has bulge 1, the tangent of a quarter of its sweep: 180 / 4 =
  // 45 degrees. The fitted polyline gets no vertices, as its type alone decides how it is treated.
  // The ellipse has ratio 1 and half axis 10, so it is the same circle as the first member and
  // must lead to the same centre.
  TtrCurves() {
    lineAsPolyline.addVertexAt(0, OdGePoint2d(-50, 11));
    lineAsPolyline.addVertexAt(1, OdGePoint2d(50, 11));
    // From 10,0 counter-clockwise through 0,10 to -10,0, then back along the axis.
    halfCircle.addVertexAt(0, OdGePoint2d(10, 0), 1.0);
    halfCircle.addVertexAt(1, OdGePoint2d(-10, 0));
    fitted.setPolyType(OdDb::k2dQuadSplinePoly);
    simple2d.appendVertex(new OdDb2dVertex(OdGePoint3d(-50, 11, 0)));
    simple2d.appendVertex(new OdDb2dVertex(OdGePoint3d(50, 11, 0)));
    ellipse->set(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d(10, 0, 0), 1.0);
  }
};

// Member pointers to the curves, as const OdDbCurve*.
struct CurveRefs : TtrCurves {
  // The table needs members of one type, which the concrete curves are not. The base is built
  // first, so these addresses and ellipse.get() are valid here. They point into this very object:
  // a copy would still refer to the curves of the original.
  const OdDbCurve* circleRef = &circle;
  const OdDbCurve* lineRef = &line;
  const OdDbCurve* xAxisRef = &xAxis;
  const OdDbCurve* yAxisRef = &yAxis;
  const OdDbCurve* lwLineRef = &lineAsPolyline;
  const OdDbCurve* halfCircleRef = &halfCircle;
  const OdDbCurve* fittedRef = &fitted;
  const OdDbCurve* simple2dRef = &simple2d;
  const OdDbCurve* poly3dRef = &polyline3d;
  const OdDbCurve* ellipseRef = ellipse.get();
};

// One row for getTTRInfor: two curves, the pick on each, the expected status and, for 5100 only,
// the expected centre. Curves are named by member pointer, so the constant table needs no curve to
// exist until a test builds its CurveRefs.
struct DispatchCase {
  const char* name;
  const OdDbCurve* CurveRefs::*c1;
  OdGePoint3d pick1;
  const OdDbCurve* CurveRefs::*c2;
  OdGePoint3d pick2;
  int status;
  OdGePoint3d centre;
};

// 8,6 lies on the circle because 64 + 36 = 100. Both picks lie at positive x, which selects the
// centre at +7.94 and not its mirror image at -7.94.
const OdGePoint3d kOnCircle(8, 6, 0), kOnLine(10, 11, 0);
const OdGePoint3d kAboveTouch(kTtrRoot63, 9, 0);

// Rows come in both orders where the kinds differ, as the result may not depend on which curve is
// picked first. 5100 means a centre was found, 5000 that the pair has no construction, and -5003
// that no circle came out. For the two axes, a radius of 2 and picks on the positive halves give
// 2,2.
const DispatchCase kDispatchCases[] = {
    {"two lines", &CurveRefs::xAxisRef, {5, 0, 0}, &CurveRefs::yAxisRef, {0, 5, 0}, 5100, {2, 2, 0}},
    {"circle and line", &CurveRefs::circleRef, kOnCircle, &CurveRefs::lineRef, kOnLine, 5100, kAboveTouch},
    {"line and circle", &CurveRefs::lineRef, kOnLine, &CurveRefs::circleRef, kOnCircle, 5100, kAboveTouch},
    {"ellipse that is a circle and line", &CurveRefs::ellipseRef, kOnCircle, &CurveRefs::lineRef, kOnLine, 5100,
     kAboveTouch},
    {"line and ellipse that is a circle", &CurveRefs::lineRef, kOnLine, &CurveRefs::ellipseRef, kOnCircle, 5100,
     kAboveTouch},
    {"polyline's line segment and circle", &CurveRefs::lwLineRef, kOnLine, &CurveRefs::circleRef, kOnCircle, 5100,
     kAboveTouch},
    {"circle and polyline's line segment", &CurveRefs::circleRef, kOnCircle, &CurveRefs::lwLineRef, kOnLine, 5100,
     kAboveTouch},
    {"polyline's arc segment and line", &CurveRefs::halfCircleRef, kOnCircle, &CurveRefs::lineRef, kOnLine, 5100,
     kAboveTouch},
    {"simple 2D polyline and circle", &CurveRefs::simple2dRef, kOnLine, &CurveRefs::circleRef, kOnCircle, 5100,
     kAboveTouch},
    {"circle and simple 2D polyline", &CurveRefs::circleRef, kOnCircle, &CurveRefs::simple2dRef, kOnLine, 5100,
     kAboveTouch},
    {"fitted 2D polyline", &CurveRefs::fittedRef, kOnLine, &CurveRefs::circleRef, kOnCircle, -5003, kUntouched},
    {"3D polyline and line: no construction", &CurveRefs::poly3dRef, kOnLine, &CurveRefs::lineRef, kOnLine, 5000,
     kUntouched},
};

class CircleCommonTest : public DbHelpersTest {
 protected:
  void TearDown() override {
    // The line source set by answer() holds a pointer to this fixture, so it must be gone before
    // the fixture is.
    zarnEditorInput().clear();
    DbHelpersTest::TearDown();
  }

  // Takes a new entity, puts it into the given block, or the current space for a null id, and
  // closes it. From then on the drawing owns it, and callers may use only the returned id.
  OdDbObjectId append(OdDbEntity* entity, OdDbObjectId blockId = OdDbObjectId()) {
    OdDbBlockTableRecordPtr block =
        (blockId.isNull() ? db->currentSpaceId() : blockId).safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = block->appendOdDbEntity(entity);
    entity->close();
    return id;
  }

  // The answers, one a line; OSMODE is noted each time a line is asked for.
  void answer(std::vector<std::wstring> lines) {
    // Held by shared pointer so that every copy of the callback takes from the same queue; a queue
    // captured by value would start over in each copy.
    auto remaining = std::make_shared<std::deque<std::wstring>>(lines.begin(), lines.end());
    zarnEditorInput().setLineSource([this, remaining](std::wstring& line) {
      // Noted before the queue is looked at, so a request that finds no answer left is recorded
      // too.
      osmodeWhenAsked.push_back(osmode());
      // Returning false ends the input, which drawTtrCircle reports as a cancel.
      if (remaining->empty())
        return false;
      line = remaining->front();
      remaining->pop_front();
      return true;
    });
  }

  static int osmode() {
    resbuf value{};
    kvedGetVar(L"OSMODE", &value);
    // The variable may come back as a long or a short, and only the member that restype names
    // holds the value.
    return value.restype == RTLONG ? value.resval.rlong : value.resval.rint;
  }
  static void setOsmode(short mode) {
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = mode;
    ASSERT_EQ(kvedSetVar(L"OSMODE", &value), RTNORM);
  }
  // Counts occurrences in the whole transcript since it was last cleared. The text may be the mere
  // beginning of a prompt, such as one cut off after its default value.
  static size_t count(const std::wstring& text) {
    const std::wstring transcript = zarnCommandLine().text();
    size_t found = 0;
    for (size_t at = transcript.find(text); at != std::wstring::npos; at = transcript.find(text, at + 1)) ++found;
    return found;
  }

  // Runs the command-line construction and leaves centre, radius and normal in the fixture's
  // fields, where the tests read them.
  int draw(double defaultRadius = 0.0, CircleCommon::TTR_TipType type = CircleCommon::TTR_CIRCLE,
           bool flatOnly = false) {
    return CircleCommon::drawTtrCircle(defaultRadius, centre, radius, normal, nullptr, type, flatOnly);
  }

  OdGePoint3d centre;
  double radius = 0.0;
  OdGeVector3d normal;
  // Grows with each line asked for and is not emptied between draws, so its indexes are plain only
  // in a test that draws once.
  std::vector<int> osmodeWhenAsked;
};

TEST_F(CircleCommonTest, EachPairOfKindsGoesToItsConstruction) {
  CurveRefs curves;
  for (const DispatchCase& c : kDispatchCases) {
    // Both outputs start with recognisable values, the normal with zero length, so that a write by
    // a call without a construction shows.
    OdGePoint3d got = kUntouched;
    OdGeVector3d gotNormal(0, 0, 0);
    EXPECT_EQ(CircleCommon::getTTRInfor(curves.*c.c1, c.pick1, curves.*c.c2, c.pick2, 2.0, got, gotNormal), c.status)
        << c.name;
    if (c.status == 5000) {
      expectPointNear(kUntouched, got, c.name);
      EXPECT_TRUE(gotNormal.isZeroLength()) << c.name;
    }
    // Only a found circle has a centre and normal to compare; for -5003 the outputs are left
    // unchecked.
    if (c.status != 5100)
      continue;
    expectPointNear(c.centre, got, c.name);
    ASSERT_FALSE(gotNormal.isZeroLength()) << c.name;
    // The normal is brought to length 1 before the comparison, as only its direction is laid down.
    EXPECT_TRUE(gotNormal.normal().isEqualTo(OdGeVector3d::kZAxis)) << c.name << ": towards the UCS Z side";
  }
  OdGePoint3d got;
  OdGeVector3d gotNormal;
  EXPECT_EQ(CircleCommon::getTTRInfor(nullptr, kOnLine, &curves.circle, kOnCircle, 2.0, got, gotNormal), -5001);
  EXPECT_EQ(CircleCommon::getPolylineTTRInfor(static_cast<const OdDbPolyline*>(nullptr), kOnLine, &curves.circle,
                                              kOnCircle, 2.0, got, gotNormal),
            -5001);
}

// Every row must answer -5001, also those that give 5000 or -5003 with a good radius, so the
// radius has to be checked before the curve kinds. NaN is false in each comparison: a check for
// radius <= 0 would let it pass, a check for not > 0 stops it.
TEST_F(CircleCommonTest, ARadiusOfZeroOrLessIsRefusedWithTheOutputsUntouched) {
  CurveRefs curves;
  for (const double radius : {0.0, -2.0, std::nan("")}) {
    for (const DispatchCase& c : kDispatchCases) {
      OdGePoint3d got = kUntouched;
      OdGeVector3d gotNormal(0, 0, 0);
      EXPECT_EQ(CircleCommon::getTTRInfor(curves.*c.c1, c.pick1, curves.*c.c2, c.pick2, radius, got, gotNormal), -5001)
          << c.name << " radius " << radius;
      EXPECT_EQ(CircleCommon::getTTRInfor2(curves.*c.c1, c.pick1, curves.*c.c2, c.pick2, radius, got, gotNormal),
                -5001)
          << c.name << " radius " << radius;
      expectPointNear(kUntouched, got, c.name);
      EXPECT_TRUE(gotNormal.isZeroLength()) << c.name;
    }
  }
}

// Between parallel lines the circle touches at opposite points, where its
// directions are opposite too: the normal still comes out whole.
TEST_F(CircleCommonTest, TheCircleBetweenParallelLinesHasANormal) {
  CurveRefs curves;
  // The lines are 11 apart, so 5.5 is the one radius that touches both, with the centre halfway at
  // 5,5.5. From there the touch points lie straight down and straight up, and the cross product of
  // those directions is zero, so it cannot supply the normal. Both orders are tried.
  const struct {
    const char* name;
    const OdDbCurve* CurveRefs::*c1;
    OdGePoint3d pick1;
    const OdDbCurve* CurveRefs::*c2;
    OdGePoint3d pick2;
  } cases[] = {
      {"x axis, then the line above", &CurveRefs::xAxisRef, {5, 0, 0}, &CurveRefs::lineRef, {5, 11, 0}},
      {"the line above, then the x axis", &CurveRefs::lineRef, {5, 11, 0}, &CurveRefs::xAxisRef, {5, 0, 0}},
  };
  for (const auto& c : cases) {
    OdGePoint3d got;
    OdGeVector3d gotNormal;
    ASSERT_EQ(CircleCommon::getTTRInfor(curves.*c.c1, c.pick1, curves.*c.c2, c.pick2, 5.5, got, gotNormal), 5100)
        << c.name;
    expectPointNear(OdGePoint3d(5, 5.5, 0), got, c.name);
    ASSERT_FALSE(gotNormal.isZeroLength()) << c.name;
    EXPECT_TRUE(gotNormal.normal().isEqualTo(OdGeVector3d::kZAxis)) << c.name << ": towards the UCS Z side";
  }
}

// getTTRInfor2 gets the same curves and picks as rows of the dispatch table and must arrive at the
// same centres.
TEST_F(CircleCommonTest, TheLibrarysOwnConstruction) {
  CurveRefs curves;
  OdGePoint3d got;
  OdGeVector3d gotNormal;
  ASSERT_EQ(CircleCommon::getTTRInfor2(&curves.xAxis, OdGePoint3d(5, 0, 0), &curves.yAxis, OdGePoint3d(0, 5, 0), 2.0,
                                       got, gotNormal),
            5100);
  expectPointNear(OdGePoint3d(2, 2, 0), got, "two lines");
  EXPECT_TRUE(gotNormal.normal().isEqualTo(OdGeVector3d::kZAxis));
  ASSERT_EQ(CircleCommon::getTTRInfor2(&curves.circle, kOnCircle, &curves.line, kOnLine, 2.0, got, gotNormal), 5100);
  expectPointNear(kAboveTouch, got, "circle and line");
  EXPECT_EQ(CircleCommon::getTTRInfor2(&curves.circle, kOnCircle, nullptr, kOnLine, 2.0, got, gotNormal), -5001);
}

TEST_F(CircleCommonTest, PicksTwoCurvesAndARadius) {
  setOsmode(37);
  append(new OdDbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0));
  append(new OdDbLine(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0)));
  // The lines answer the prompts in order: first pick, second pick, radius.
  answer({L"8,6", L"10,11", L"2"});
  ASSERT_EQ(draw(), 5100);
  expectPointNear(kAboveTouch, centre, "centre");
  EXPECT_DOUBLE_EQ(radius, 2.0);
  EXPECT_TRUE(normal.normal().isEqualTo(OdGeVector3d::kZAxis));
  EXPECT_EQ(count(L"\n指定对象与圆的第一个切点: "), 1u);
  EXPECT_EQ(count(L"\n指定对象与圆的第二个切点: "), 1u);
  EXPECT_EQ(count(L"\n指定圆的半径: "), 1u);
  // Stops the test if fewer than three lines were asked for, as the indexes below would otherwise
  // run past the vector.
  ASSERT_GE(osmodeWhenAsked.size(), 3u);
  EXPECT_EQ(osmodeWhenAsked[0], 256) << "tangent snap alone for the picks";
  EXPECT_EQ(osmodeWhenAsked[1], 256);
  EXPECT_EQ(osmodeWhenAsked[2], 37) << "set back before the radius";
  EXPECT_EQ(osmode(), 37);
}

// A row holds the default handed in, what is typed at the radius prompt, the radius that must
// result, the beginning of the prompt and how often it must appear.
struct RadiusCase {
  const char* name;
  double defaultRadius;
  std::vector<std::wstring> radiusAnswers;
  double radius;
  const wchar_t* prompt;
  size_t prompts;
};

// A default above zero is shown in the prompt after a < sign and taken on Enter. Without one, the
// three unusable answers each bring the prompt back, so the fourth, 2, makes four prompts.
const RadiusCase kRadiusCases[] = {
    {"Enter takes the default", 2.0, {L""}, 2.0, L"\n指定圆的半径 <2", 1},
    {"a typed radius beats the default", 3.0, {L"2"}, 2.0, L"\n指定圆的半径 <3", 1},
    {"no default: Enter, zero and negative asked again", 0.0, {L"", L"0", L"-1", L"2"}, 2.0, L"\n指定圆的半径: ",
     4},
};

TEST_F(CircleCommonTest, RadiusPrompt) {
  append(new OdDbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0));
  append(new OdDbLine(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0)));
  for (const RadiusCase& c : kRadiusCases) {
    // The transcript is emptied for each row, or prompts of earlier rows would be counted again.
    zarnCommandLine().clear();
    std::vector<std::wstring> lines = {L"8,6", L"10,11"};
    lines.insert(lines.end(), c.radiusAnswers.begin(), c.radiusAnswers.end());
    answer(lines);
    ASSERT_EQ(draw(c.defaultRadius), 5100) << c.name;
    EXPECT_DOUBLE_EQ(radius, c.radius) << c.name;
    EXPECT_EQ(count(c.prompt), c.prompts) << c.name;
  }
}

// 200,200 hits nothing and 0,30 hits the sloping line, so the first prompt appears three times
// before 8,-6 is accepted on the circle. The line lies at y = -11 here, which mirrors the usual
// centre to y = -9. OSMODE must be back at 37 in spite of the refusals.
TEST_F(CircleCommonTest, UnusablePicksAreAskedAgain) {
  setOsmode(37);
  append(new OdDbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0));
  append(new OdDbLine(OdGePoint3d(-50, -11, 0), OdGePoint3d(50, -11, 0)));
  append(new OdDbLine(OdGePoint3d(-50, 30, 0), OdGePoint3d(50, 30, 10)));  // sloping
  // Nothing there, then the sloping line (refused only with flatOnly).
  answer({L"200,200", L"0,30", L"8,-6", L"10,-11", L"2"});
  ASSERT_EQ(draw(0.0, CircleCommon::TTR_CIRCLE, true), 5100);
  expectPointNear(OdGePoint3d(kTtrRoot63, -9, 0), centre, "centre below");
  EXPECT_EQ(count(L"\n*需要“切点”对象捕捉并且选择圆、圆弧或直线。"), 1u);
  EXPECT_EQ(count(L"\n端点的 Z 坐标不同。"), 1u);
  EXPECT_EQ(count(L"\n指定对象与圆的第一个切点: "), 3u);
  EXPECT_EQ(osmode(), 37);
}

// Circle and line lie at heights 7 and 5 while the picks are typed at height 0. The expected
// centre is that of the flat drawing, with z = 0.
TEST_F(CircleCommonTest, CurvesAboveThePlaneAreBroughtOntoIt) {
  append(new OdDbCircle(OdGePoint3d(0, 0, 7), OdGeVector3d::kZAxis, 10.0));
  append(new OdDbLine(OdGePoint3d(-50, 11, 5), OdGePoint3d(50, 11, 5)));
  answer({L"8,6", L"10,11", L"2"});
  ASSERT_EQ(draw(), 5100);
  expectPointNear(kAboveTouch, centre, "centre");
}

// Two ways to fail: the input ends early (-5002), or no circle exists (-5003). The line at y = 40
// is 30 away from the circle, far more than the 4 a circle of radius 2 can span. OSMODE has to be
// set back after the cancel too.
TEST_F(CircleCommonTest, CancelAndFailureMessages) {
  setOsmode(37);
  append(new OdDbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 10.0));
  append(new OdDbLine(OdGePoint3d(-50, 40, 0), OdGePoint3d(50, 40, 0)));
  answer({L"8,6"});
  EXPECT_EQ(draw(), -5002) << "input ends at the second pick";
  EXPECT_EQ(osmode(), 37);

  // The type changes only the message, never the status. The value 3 is outside the named types
  // and must print none of the three.
  const struct {
    CircleCommon::TTR_TipType type;
    const wchar_t* message;
  } types[] = {{CircleCommon::TTR_CIRCLE, L"\n圆不存在。"},
               {CircleCommon::TTR_SPHERE, L"\n球体不存在。"},
               {CircleCommon::TTR_TORUS, L"\n圆环体不存在"},
               {static_cast<CircleCommon::TTR_TipType>(3), nullptr}};
  for (const auto& t : types) {
    zarnCommandLine().clear();
    answer({L"8,6", L"10,40", L"2"});
    EXPECT_EQ(draw(0.0, t.type), -5003) << t.type;
    // All three messages are counted for each type, so a wrong one is noticed as well as a missing
    // one. The wstring makes the comparison go by content, not by pointer.
    for (const wchar_t* message : {L"\n圆不存在。", L"\n球体不存在。", L"\n圆环体不存在"})
      EXPECT_EQ(count(message), t.message && std::wstring(message) == t.message ? 1u : 0u) << t.type;
  }
}

TEST_F(CircleCommonTest, EntitiesOnALayerInEveryBlock) {
  OdDbObjectIdArray ids;
  // A null id put in beforehand: it must still be there at the end, which is why three entries are
  // expected for two entities found.
  ids.append(OdDbObjectId());
  OdDbObjectId layerId;
  {
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    auto* layer = new OdDbLayerTableRecord;
    layer->setName(L"Walls");
    // The table takes the record over here, and close() then only ends its being open; it must not
    // be deleted.
    layerId = layers->add(layer);
    layer->close();
  }
  const OdDbObjectId block = addBlock(L"Door");
  auto onLayer = [&](OdDbEntity* entity) {
    entity->setLayer(layerId);
    return entity;
  };
  // Finding nothing still counts as success, and the list keeps what it had.
  EXPECT_TRUE(LayerTools::getEntsOnLayer(layerId, ids));
  EXPECT_EQ(ids.size(), 1u) << "nothing on the layer yet; entries already there stay";
  const OdDbObjectId inModel = append(onLayer(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0))));
  const OdDbObjectId inBlock = append(onLayer(new OdDbCircle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 1.0)), block);
  const OdDbObjectId erased = append(onLayer(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0))));
  append(new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0)));  // on layer 0
  // An erased entity remains in its block and on its layer, so the search has to leave it out by
  // its erased state.
  erase(erased);
  ASSERT_TRUE(LayerTools::getEntsOnLayer(layerId, ids));
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_TRUE(ids.contains(inModel));
  EXPECT_TRUE(ids.contains(inBlock));
  EXPECT_FALSE(ids.contains(erased));
}

// In a UCS whose plane stands upright in the world, the curves lie in that
// plane: a pick is brought onto its curve across the UCS plane. Seen along
// the world's Z axis, which runs within that plane, a line along the UCS Y
// axis is a point, and its pick went to its far end.
TEST_F(CircleCommonTest, PicksInAnUprightUcs) {
  // UCS X runs along world Y, UCS Y along world Z and UCS Z along world X. A typed 8,6 is
  // therefore world 0,8,6 on the circle, and 11,8 is world 0,11,8 on the line.
  OdGeMatrix3d upright;
  upright.setCoordSystem(OdGePoint3d::kOrigin, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis);
  ASSERT_EQ(kvedSetCurrentUCS(upright), eOk);
  KvViewState planToUcs;  // the user looks at the UCS plane
  planToUcs.direction = OdGeVector3d::kXAxis;
  planToUcs.height = 100.0;
  ASSERT_TRUE(zarnSetCurrentView(planToUcs));
  append(new OdDbCircle(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, 10.0));
  append(new OdDbLine(OdGePoint3d(0, 11, -50), OdGePoint3d(0, 11, 50)));
  answer({L"8,6", L"11,8", L"2"});
  ASSERT_EQ(draw(), 5100);
  // The usual centre carried into this plane: 9 along world Y and the root of 63 along world Z, 12
  // from the origin and 2 from the line.
  expectPointNear(OdGePoint3d(0, 9, kTtrRoot63), centre, "centre beside both picks");
  EXPECT_TRUE(normal.normal().isEqualTo(OdGeVector3d::kXAxis));
}

}  // namespace
