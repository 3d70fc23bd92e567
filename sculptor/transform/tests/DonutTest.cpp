// DONUT typed at the command line: the rings it makes from the two
// diameters, the variables that remember them, the polyline kinds, the
// thickness, the elevation, and what a cancel (the input running out)
// leaves.
#include "TransformTestSupport.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/DbPolyline.h>

using namespace transformtest;

namespace {

// The shared fixture: it adds only a way to read and set real-valued system variables, so a test
// can check what the command remembered or prepare what it should pick up.
class Donut : public TransformCommand {
 protected:
  // Uses EXPECT, since a gtest ASSERT can't leave a function that returns a value. After a failed
  // read the test therefore carries on with whatever the zeroed buffer holds.
  static double real(const wchar_t* name) {
    resbuf value{};
    EXPECT_EQ(kvedGetVar(name, &value), RTNORM);
    return value.resval.rreal;
  }
  static void setReal(const wchar_t* name, double value) {
    resbuf buffer{};
    buffer.restype = RTREAL;
    buffer.resval.rreal = value;
    EXPECT_EQ(kvedSetVar(name, &buffer), RTNORM);
  }
};

struct DonutCase {
  const char* name;
  const wchar_t* answers;
  // With inner diameter d and outer D, the width is (D - d) / 2 and the radius, taken along the
  // middle of the band, is (D + d) / 4. Diameters 0.5 and 1 give 0.25 and 0.375. The stored pair
  // is what the two variables hold afterwards, smaller first even when typed the other way round.
  double width, radius, storedInner, storedOuter;
};

const DonutCase kDonutCases[] = {
    {"HalfAndOne", L"DONUT\n0.5\n1\n10,10\n\n", 0.25, 0.375, 0.5, 1.0},
    {"InnerZeroIsADisc", L"DONUT\n0\n2\n10,10\n\n", 1.0, 0.5, 0.0, 2.0},
    {"SwappedDiameters", L"DONUT\n3\n2\n10,10\n\n", 0.5, 1.25, 2.0, 3.0},
    {"EqualDiametersNoWidth", L"DONUT\n2\n2\n10,10\n\n", 0.0, 1.0, 2.0, 2.0},
    {"EmptyAnswersReuseTheVariables", L"DONUT\n\n\n10,10\n\n", 0.25, 0.375, 0.5, 1.0},
};

class DonutSizes : public Donut, public ::testing::WithParamInterface<DonutCase> {};

// Two vertices are enough because a bulge is the tangent of a quarter of the arc's angle: 1 is tan
// 45 degrees, a half circle, so the two segments together close the ring. The vertices lie left
// and right of the centre at 10,10; for HalfAndOne at x 9.625 and 10.375.
TEST_P(DonutSizes, MakesAClosedRingOfTwoHalfCircles) {
  const DonutCase& c = GetParam();
  run(c.answers);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  OdDbPolylinePtr ring = made[0].safeOpenObject();
  EXPECT_TRUE(ring->isClosed());
  ASSERT_EQ(ring->numVerts(), 2u);
  OdGePoint2d first, second;
  ring->getPointAt(0, first);
  ring->getPointAt(1, second);
  EXPECT_TRUE(first.isEqualTo(OdGePoint2d(10 - c.radius, 10))) << first.x;
  EXPECT_TRUE(second.isEqualTo(OdGePoint2d(10 + c.radius, 10))) << second.x;
  for (unsigned i = 0; i < 2; ++i) {
    // No width is negative here, so a value that getWidthsAt leaves unwritten fails the
    // comparison, even in the row that expects 0.
    double start = -1, end = -1;
    ring->getWidthsAt(i, start, end);
    EXPECT_DOUBLE_EQ(start, c.width);
    EXPECT_DOUBLE_EQ(end, c.width);
    double bulge = 0;
    ring->getBulgeAt(i, bulge);
    EXPECT_DOUBLE_EQ(bulge, 1.0);
  }
  EXPECT_EQ(ring->layerId(), db()->getCLAYER());
  EXPECT_DOUBLE_EQ(real(L"DONUTID"), c.storedInner);
  EXPECT_DOUBLE_EQ(real(L"DONUTOD"), c.storedOuter);
}

INSTANTIATE_TEST_SUITE_P(Cases, DonutSizes, ::testing::ValuesIn(kDonutCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Donut, PromptsShowTheRememberedDiameters) {
  run(L"DONUT\n\n\n\n");
  EXPECT_TRUE(printed(L"指定圆环的内径 <0.5000>: ")) << transcript();
  EXPECT_TRUE(printed(L"指定圆环的外径 <1.0000>: ")) << transcript();
  EXPECT_TRUE(printed(L"指定圆环的中心点或 <退出>: ")) << transcript();
  EXPECT_TRUE(entitiesOf<OdDbPolyline>().empty());
}

TEST_F(Donut, EveryCentreGetsADonutUntilTheEnd) {
  run(L"DONUT\n0.5\n1\n0,0\n5,0\n10,0\n\n");
  EXPECT_EQ(entitiesOf<OdDbPolyline>().size(), 3u) << transcript();
}

TEST_F(Donut, PlinetypeZeroMakesAClassicPolylineWithDefaultWidths) {
  ASSERT_EQ(setShort(L"PLINETYPE", 0), RTNORM);
  run(L"DONUT\n0.5\n1\n10,10\n\n");
  EXPECT_TRUE(entitiesOf<OdDbPolyline>().empty());
  const std::vector<OdDbObjectId> made = entitiesOf<OdDb2dPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  OdDb2dPolylinePtr ring = made[0].safeOpenObject();
  EXPECT_TRUE(ring->isClosed());
  EXPECT_DOUBLE_EQ(ring->defaultStartWidth(), 0.25);
  EXPECT_DOUBLE_EQ(ring->defaultEndWidth(), 0.25);
  // The box is that of the middle line, 10 plus and minus 0.375, not of the filled band, whose
  // outer edge reaches 9.5 and 10.5.
  EXPECT_TRUE(extentsAre(made[0], OdGePoint3d(9.625, 9.625, 0), OdGePoint3d(10.375, 10.375, 0))) << describe(made[0]);
}

TEST_F(Donut, PlinetypeOneGivesAConstantWidth) {
  ASSERT_EQ(setShort(L"PLINETYPE", 1), RTNORM);
  run(L"DONUT\n0.5\n1\n10,10\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  OdDbPolylinePtr ring = made[0].safeOpenObject();
  double width = -1;
  EXPECT_EQ(ring->getConstantWidth(width), eOk);
  EXPECT_DOUBLE_EQ(width, 0.25);
}

TEST_F(Donut, ThicknessAndElevationFollowTheVariableAndTheCentre) {
  setReal(L"THICKNESS", 2.0);
  run(L"DONUT\n0.5\n1\n10,10,3\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  OdDbPolylinePtr ring = made[0].safeOpenObject();
  EXPECT_DOUBLE_EQ(ring->thickness(), 2.0);
  EXPECT_DOUBLE_EQ(ring->elevation(), 3.0);
}

TEST_F(Donut, ACentreAboveTheUcsPlaneGivesTheElevation) {
  ASSERT_EQ(kvedSetCurrentUCS(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5))), eOk);
  run(L"DONUT\n0.5\n1\n10,10\n\n");
  // Put back before the assertions on the ring, which may leave the test early.
  ASSERT_EQ(kvedSetCurrentUCS(ucsBefore), eOk);
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  OdDbPolylinePtr ring = made[0].safeOpenObject();
  EXPECT_DOUBLE_EQ(ring->elevation(), 5.0);
  OdGePoint3d first;
  ring->getPointAt(0, first);
  EXPECT_TRUE(first.isEqualTo(OdGePoint3d(9.625, 10, 5))) << first.x << "," << first.y << "," << first.z;
}

TEST_F(Donut, ThePreviewShowsBothCircles) {
  zarnClearDragLog();
  run(L"DONUT\n0.5\n1\n10,10\n\n");
  ASSERT_EQ(zarnDragLog().size(), 2u) << transcript();
  const ZarnDragRecord& first = zarnDragLog()[0];
  EXPECT_GT(first.draws, 0);
  ASSERT_EQ(first.lastPicture.size(), 2u);
  for (const ZarnDrawnShape& shape : first.lastPicture) EXPECT_EQ(shape.what, L"OdDbCircle");
}

// The inner diameter is stored as soon as it is answered, not when a ring is made, so 2 stays
// although the command is cancelled; the outer one keeps its earlier 1.
TEST_F(Donut, CancelAtTheOuterDiameterKeepsItsVariable) {
  run(L"DONUT\n2\n");  // the input runs out: a cancel
  EXPECT_DOUBLE_EQ(real(L"DONUTID"), 2.0);
  EXPECT_DOUBLE_EQ(real(L"DONUTOD"), 1.0);
  EXPECT_EQ(numEntities(), 0u);
}

TEST_F(Donut, DonutsMadeBeforeACancelStay) {
  run(L"DONUT\n0.5\n1\n0,0\n");
  EXPECT_EQ(entitiesOf<OdDbPolyline>().size(), 1u) << transcript();
}

// The plain sum 1e308 + 1.6e308 would be infinite, as a double ends near 1.8e308, so the diameters
// have to be divided before they are added. The expected radius is 2.6e308 / 4 = 6.5e307 and the
// width 0.6e308 / 2 = 3e307.
TEST_F(Donut, DiametersNearTheLargestNumberGiveARingOfFinitePoints) {
  run(L"DONUT\n1e308\n1.6e308\n0,0\n\n");
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  OdDbPolylinePtr ring = made[0].safeOpenObject();
  OdGePoint2d first, second;
  ring->getPointAt(0, first);
  ring->getPointAt(1, second);
  EXPECT_DOUBLE_EQ(first.x, -6.5e307);
  EXPECT_DOUBLE_EQ(second.x, 6.5e307);
  double width = 0.0;
  ASSERT_EQ(ring->getConstantWidth(width), eOk);
  EXPECT_DOUBLE_EQ(width, 3e307);
}

// The radius is about 2.5e307, so around 1.7e308 the right vertex would lie at 1.95e308, past the
// largest double. Refusing that centre must not end the command: the next one, 0,0, still gets its
// ring.
TEST_F(Donut, ACentreThatCarriesTheRingPastTheRangeMakesNoneAndTheNextCentreDoes) {
  run(L"DONUT\n1\n1e308\n1.7e308,0\n0,0\n\n");
  EXPECT_TRUE(printed(L"\n圆环将超出图形的范围，未创建。")) << transcript();
  const std::vector<OdDbObjectId> made = entitiesOf<OdDbPolyline>();
  ASSERT_EQ(made.size(), 1u) << transcript();
  OdDbPolylinePtr ring = made[0].safeOpenObject();
  OdGePoint2d first;
  ring->getPointAt(0, first);
  EXPECT_DOUBLE_EQ(first.x, -(1e308 / 4 + 0.25));
}

}  // namespace
