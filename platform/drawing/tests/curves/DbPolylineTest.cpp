// The lightweight polyline's additions: second derivatives, reversal, its
// spline form and the conversion to and from 2D polylines.
#include "CurveTestSupport.h"

#include <cmath>

namespace {

// (0,0) -> (4,0) straight, a half circle (bulge 1) to (4,4), then straight
// to (0,4), closed; widths 1 to 2 on the first segment.
OdDbPolylinePtr lightweightSlot() {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  polyline->addVertexAt(0, OdGePoint2d(0, 0), 0.0, 1.0, 2.0);
  polyline->addVertexAt(1, OdGePoint2d(4, 0), 1.0);
  polyline->addVertexAt(2, OdGePoint2d(4, 4));
  polyline->addVertexAt(3, OdGePoint2d(0, 4));
  polyline->setClosed(true);
  polyline->setElevation(2);
  return polyline;
}

TEST(DbPolylineTest, SecondDerivativesPointIntoTheArcs) {
  const OdDbPolylinePtr polyline = lightweightSlot();
  OdGeVector3d second;
  ASSERT_EQ(polyline->getSecondDeriv(0.5, second), eOk);
  EXPECT_WITHIN(OdGeVector3d(), second, kExact);
  // The half circle about (4, 2), radius 2, swept by pi over one parameter unit.
  ASSERT_EQ(polyline->getSecondDeriv(1.5, second), eOk);
  EXPECT_WITHIN(OdGeVector3d(-2 * kPi * kPi, 0, 0), second, 1e-11);
  EXPECT_EQ(polyline->getSecondDeriv(4.5, second), eInvalidInput);
}

TEST(DbPolylineTest, ReversingKeepsTheShapeAndRunsBack) {
  OdDbPolylinePtr polyline = lightweightSlot();
  polyline->setClosed(false);
  ASSERT_EQ(polyline->reverseCurve(), eOk);
  struct Case {
    unsigned index;
    OdGePoint2d point;
    double bulge;
    double startWidth;
    double endWidth;
  };
  // Before: (0,0) w1-2, (4,0) bulge 1, (4,4), (0,4).
  const Case cases[] = {{0, {0, 4}, 0.0, 0, 0}, {1, {4, 4}, -1.0, 0, 0}, {2, {4, 0}, 0.0, 2, 1}, {3, {0, 0}, 0.0, 0, 0}};
  for (const Case& c : cases) {
    OdGePoint2d point;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    polyline->getPointAt(c.index, point);
    polyline->getBulgeAt(c.index, bulge);
    polyline->getWidthsAt(c.index, startWidth, endWidth);
    EXPECT_EQ(point, c.point) << c.index;
    EXPECT_EQ(bulge, c.bulge) << c.index;
    EXPECT_EQ(startWidth, c.startWidth) << c.index;
    EXPECT_EQ(endWidth, c.endWidth) << c.index;
  }
  // The arc's middle is where it was: now at parameter 1.5 too.
  OdGePoint3d middle;
  polyline->getPointAtParam(1.5, middle);
  EXPECT_WITHIN(OdGePoint3d(6, 2, 2), middle, kExact);
}

TEST(DbPolylineTest, TheSplineFollowsTheVertexParameters) {
  const OdDbPolylinePtr polyline = lightweightSlot();
  OdDbSpline* made = nullptr;
  ASSERT_EQ(polyline->getSpline(made), eOk);
  OdDbSplinePtr spline(made, kOdRxObjAttach);
  EXPECT_EQ(spline->degree(), 2);
  EXPECT_TRUE(spline->isClosed());
  // Along straight segments, at the vertices and at the arc's middle (a
  // joint of its pieces) the parameters agree exactly.
  for (double t : {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.25, 4.0}) {
    OdGePoint3d onPolyline, onSpline;
    polyline->getPointAtParam(t, onPolyline);
    spline->getPointAtParam(t, onSpline);
    EXPECT_WITHIN(onPolyline, onSpline, 1e-12) << t;
  }
  double polylineArea = 0.0, splineArea = 0.0;
  polyline->getArea(polylineArea);
  spline->getArea(splineArea);
  EXPECT_NEAR(splineArea, polylineArea, 1e-10);
  EXPECT_NEAR(polylineArea, 16 + 2 * kPi, 1e-12);
}

TEST(DbPolylineTest, ConvertsToAndFromA2dPolyline) {
  const OdDbPolylinePtr polyline = lightweightSlot();
  polyline->setNormal(OdGeVector3d(0, 1, 1));
  polyline->setPlinegen(true);
  OdDb2dPolyline* made = nullptr;
  EXPECT_EQ(polyline->convertTo(made, true), eNotImplementedYet);
  ASSERT_EQ(polyline->convertTo(made, false), eOk);
  OdDb2dPolylinePtr converted(made, kOdRxObjAttach);
  EXPECT_TRUE(converted->isClosed());
  EXPECT_TRUE(converted->isLinetypeGenerationOn());
  EXPECT_EQ(converted->elevation(), 2.0);
  double length = 0.0, expected = 0.0, end = 0.0;
  polyline->getEndParam(end);
  polyline->getDistAtParam(end, expected);
  converted->getDistAtParam(end, length);
  EXPECT_NEAR(length, expected, 1e-12);

  OdDbPolylinePtr back = OdDbPolyline::createObject();
  ASSERT_EQ(back->convertFrom(converted.get(), false), eOk);
  ASSERT_EQ(back->numVerts(), 4u);
  for (unsigned i = 0; i < 4; ++i) {
    OdGePoint3d a, b;
    polyline->getPointAt(i, a);
    back->getPointAt(i, b);
    EXPECT_WITHIN(a, b, kExact) << i;
  }
  double startWidth = 0.0, endWidth = 0.0;
  back->getWidthsAt(0, startWidth, endWidth);
  EXPECT_EQ(endWidth, 2.0);
  EXPECT_TRUE(back->hasWidth());
  EXPECT_TRUE(back->hasBulges());
  OdDbLinePtr line = OdDbLine::createObject();
  EXPECT_EQ(back->convertFrom(line.get(), false), eIllegalEntityType);
}

}  // namespace
