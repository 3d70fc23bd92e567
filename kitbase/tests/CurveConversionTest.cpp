#include <kitbase/utils/CurveConversion.h>
#include <kitbase/utils/SystemVariables.h>

#include "DbHelpersTestSupport.h"

#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRay.h>
#include <drawing/DbXline.h>
#include <drawing/GeCircArc3d.h>
#include <drawing/GeEllipArc3d.h>
#include <drawing/GeLineSeg3d.h>
#include <drawing/GePoint2d.h>

#include <memory>

namespace {

class CurveForTangents : public DbHelpersTest {
 protected:
  std::unique_ptr<OdGeCurve3d> convert(const OdDbCurve* curve) {
    OdGeCurve3d* result = nullptr;
    converted = jwutads::kvDbCurve2kvGeCurveForTTR(curve, result);
    return std::unique_ptr<OdGeCurve3d>(result);
  }
  double viewSize() {
    double size = 0.0;
    EXPECT_EQ(RTNORM, jwutads::getVar(L"VIEWSIZE", size, true));
    return size;
  }

  bool converted = false;
};

TEST_F(CurveForTangents, ALineReachesFiveViewSizesBeyondBothEnds) {
  const double reach = 5.0 * viewSize();
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  std::unique_ptr<OdGeCurve3d> curve = convert(&line);
  ASSERT_TRUE(converted);
  ASSERT_TRUE(curve->isKindOf(OdGe::kLineSeg3d));
  const auto& segment = static_cast<const OdGeLineSeg3d&>(*curve);
  EXPECT_NEAR(10.0 + 2.0 * reach, segment.length(), 1e-9);
  EXPECT_TRUE(segment.midPoint().isEqualTo(OdGePoint3d(5, 0, 0)));
}

TEST_F(CurveForTangents, ArcsAndCirclesBecomeFullCircles) {
  const OdGeVector3d normal(0, 1, 1);
  OdDbArc arc(OdGePoint3d(1, 2, 3), normal, 4.0, 0.5, 1.5);
  OdDbCircle circle(OdGePoint3d(1, 2, 3), normal, 4.0);
  for (const OdDbCurve* source : {static_cast<const OdDbCurve*>(&arc), static_cast<const OdDbCurve*>(&circle)}) {
    std::unique_ptr<OdGeCurve3d> curve = convert(source);
    ASSERT_TRUE(converted);
    ASSERT_TRUE(curve->isKindOf(OdGe::kCircArc3d));
    const auto& full = static_cast<const OdGeCircArc3d&>(*curve);
    EXPECT_TRUE(full.isClosed());
    EXPECT_TRUE(full.center().isEqualTo(OdGePoint3d(1, 2, 3)));
    EXPECT_DOUBLE_EQ(4.0, full.radius());
    EXPECT_TRUE(full.normal().isCodirectionalTo(normal));
    EXPECT_TRUE(full.refVec().isCodirectionalTo(normal.perpVector()));
  }
}

TEST_F(CurveForTangents, RaysAndConstructionLinesReachFiveViewSizesBothWays) {
  const double reach = 5.0 * viewSize();
  OdDbRay ray;
  ray.setBasePoint(OdGePoint3d(1, 1, 0));
  ray.setUnitDir(OdGeVector3d(0, 1, 0));
  OdDbXline xline;
  xline.setBasePoint(OdGePoint3d(1, 1, 0));
  xline.setUnitDir(OdGeVector3d(0, 1, 0));
  for (const OdDbCurve* source : {static_cast<const OdDbCurve*>(&ray), static_cast<const OdDbCurve*>(&xline)}) {
    std::unique_ptr<OdGeCurve3d> curve = convert(source);
    ASSERT_TRUE(converted);
    ASSERT_TRUE(curve->isKindOf(OdGe::kLineSeg3d));
    const auto& segment = static_cast<const OdGeLineSeg3d&>(*curve);
    EXPECT_NEAR(2.0 * reach, segment.length(), 1e-9);
    EXPECT_TRUE(segment.midPoint().isEqualTo(OdGePoint3d(1, 1, 0)));
  }
}

TEST_F(CurveForTangents, AnEllipticalArcBecomesItsFullEllipse) {
  OdDbEllipse arc(OdGePoint3d(2, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(6, 0, 0), 0.5, 0.2, 1.0);
  std::unique_ptr<OdGeCurve3d> curve = convert(&arc);
  ASSERT_TRUE(converted);
  ASSERT_TRUE(curve->isKindOf(OdGe::kEllipArc3d));
  const auto& full = static_cast<const OdGeEllipArc3d&>(*curve);
  EXPECT_TRUE(full.isClosed());
  EXPECT_TRUE(full.center().isEqualTo(OdGePoint3d(2, 0, 0)));
  EXPECT_DOUBLE_EQ(6.0, full.majorRadius());
  EXPECT_DOUBLE_EQ(3.0, full.minorRadius());
}

TEST_F(CurveForTangents, OtherCurvesBecomeTheirNurbsCurve) {
  OdDbPolyline polyline;
  polyline.addVertexAt(0, OdGePoint2d(0, 0));
  polyline.addVertexAt(1, OdGePoint2d(5, 0));
  std::unique_ptr<OdGeCurve3d> curve = convert(&polyline);
  ASSERT_TRUE(converted);
  OdGePoint3d start, end;
  ASSERT_TRUE(curve->hasStartPoint(start));
  ASSERT_TRUE(curve->hasEndPoint(end));
  EXPECT_TRUE(start.isEqualTo(OdGePoint3d(0, 0, 0)));
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(5, 0, 0)));

  OdGeCurve3d* untouched = nullptr;
  EXPECT_FALSE(jwutads::kvDbCurve2kvGeCurveForTTR(nullptr, untouched));
  EXPECT_EQ(nullptr, untouched);
}

}  // namespace
