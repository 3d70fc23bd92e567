/*
 * Checks the conversions between drawing curves and geometry curves, in both directions for
 * splines. A conversion that succeeds hands back a new object through a pointer reference, which
 * the tests put under a unique_ptr at once; refused input gives false and no object. The variant
 * for tangents widens its input, turning arcs into full circles and lengthening lines by a
 * multiple of the view size, while the plain conversions keep the curve's own extent. Most
 * expected lengths follow from simple figures such as a 3-4-5 triangle.
 */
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
#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbSpline.h>
#include <drawing/GeCompositeCurve3d.h>
#include <drawing/GeKnotVector.h>
#include <drawing/GeNurbCurve3d.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

class CurveForTangents : public DbHelpersTest {
 protected:
  // The pointer starts as null, so a refused curve comes back as an empty unique_ptr. Tests must
  // look at the converted flag before they use the result.
  std::unique_ptr<OdGeCurve3d> convert(const OdDbCurve* curve) {
    OdGeCurve3d* result = nullptr;
    converted = jwutads::kvDbCurve2kvGeCurveForTTR(curve, result);
    return std::unique_ptr<OdGeCurve3d>(result);
  }
  // The expected reach is computed from the current view and not fixed in the tests. If the
  // variable can't be read, the failure is recorded and 0 returned.
  double viewSize() {
    double size = 0.0;
    EXPECT_EQ(RTNORM, jwutads::getVar(L"VIEWSIZE", size, true));
    return size;
  }

  // Holds the outcome of the latest convert() only; each call overwrites it.
  bool converted = false;
};

TEST_F(CurveForTangents, ALineReachesFiveViewSizesBeyondBothEnds) {
  const double reach = 5.0 * viewSize();
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  std::unique_ptr<OdGeCurve3d> curve = convert(&line);
  ASSERT_TRUE(converted);
  ASSERT_TRUE(curve->isKindOf(OdGe::kLineSeg3d));
  const auto& segment = static_cast<const OdGeLineSeg3d&>(*curve);
  // With a view size of 2 the reach is 10 and the line of length 10 becomes 30 long. The unchanged
  // midpoint shows that both ends grew by the same amount.
  EXPECT_NEAR(10.0 + 2.0 * reach, segment.length(), 1e-9);
  EXPECT_TRUE(segment.midPoint().isEqualTo(OdGePoint3d(5, 0, 0)));
}

TEST_F(CurveForTangents, ArcsAndCirclesBecomeFullCircles) {
  // Not of unit length on purpose of the checks below: normals are compared by direction only.
  const OdGeVector3d normal(0, 1, 1);
  OdDbArc arc(OdGePoint3d(1, 2, 3), normal, 4.0, 0.5, 1.5);
  OdDbCircle circle(OdGePoint3d(1, 2, 3), normal, 4.0);
  // The arc from 0.5 to 1.5 and the circle share centre, normal and radius, so both must give the
  // same full circle. The casts give the list a single element type.
  for (const OdDbCurve* source : {static_cast<const OdDbCurve*>(&arc), static_cast<const OdDbCurve*>(&circle)}) {
    std::unique_ptr<OdGeCurve3d> curve = convert(source);
    ASSERT_TRUE(converted);
    ASSERT_TRUE(curve->isKindOf(OdGe::kCircArc3d));
    const auto& full = static_cast<const OdGeCircArc3d&>(*curve);
    EXPECT_TRUE(full.isClosed());
    EXPECT_TRUE(full.center().isEqualTo(OdGePoint3d(1, 2, 3)));
    EXPECT_DOUBLE_EQ(4.0, full.radius());
    EXPECT_TRUE(full.normal().isCodirectionalTo(normal));
    // The zero direction comes from the normal alone; the arc's start angle must not turn it.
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
    // A ray has no points behind its base point, yet its segment reaches back as far as forward.
    // The base point is therefore the midpoint, as for the construction line.
    EXPECT_NEAR(2.0 * reach, segment.length(), 1e-9);
    EXPECT_TRUE(segment.midPoint().isEqualTo(OdGePoint3d(1, 1, 0)));
  }
}

TEST_F(CurveForTangents, AnEllipticalArcBecomesItsFullEllipse) {
  // The major radius is the length of the axis vector, 6, and the minor one 6 * 0.5 = 3. The
  // angles 0.2 and 1.0 must be dropped, leaving a closed curve.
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
  // A null curve is refused and the caller's pointer stays null.
  EXPECT_FALSE(jwutads::kvDbCurve2kvGeCurveForTTR(nullptr, untouched));
  EXPECT_EQ(nullptr, untouched);
}

using CurveConversion = DbHelpersTest;

TEST_F(CurveConversion, EachKindBecomesItsGeometryCurve) {
  // Sides of 3 and 4 give the length 5 expected in the table.
  OdDbLine line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0));
  OdDbRay ray;
  ray.setBasePoint(OdGePoint3d(1, 0, 0));
  ray.setUnitDir(OdGeVector3d(0, 1, 0));
  OdDbXline xline;
  // A quarter turn at radius 2 has the length 2 * pi / 2 = pi.
  OdDbArc arc(OdGePoint3d(), OdGeVector3d::kZAxis, 2.0, 0.0, kHalfPi);
  OdDbCircle circle(OdGePoint3d(), OdGeVector3d::kZAxis, 1.0);
  OdDbEllipse ellipse(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5, 0.0, kPi);
  OdDbPolyline polyline;
  polyline.addVertexAt(0, OdGePoint2d(0, 0));
  polyline.addVertexAt(1, OdGePoint2d(5, 0));
  OdDbSpline spline;
  ASSERT_EQ(eOk, spline.setFitData(OdGePoint3dArray{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(2, 0, 0)},
                                   3, 0.0, OdGeVector3d(), OdGeVector3d()));
  // Not in the table, because this conversion refuses the class, as checked after the loop.
  OdDb2dPolyline polyline2d;
  const struct {
    const char* name;
    const OdDbCurve* curve;
    OdGe::EntityId type;
    double length;  // 0: unbounded
  } cases[] = {
      {"line", &line, OdGe::kLineSeg3d, 5.0},
      {"ray", &ray, OdGe::kRay3d, 0.0},
      {"construction line", &xline, OdGe::kLine3d, 0.0},
      {"arc", &arc, OdGe::kCircArc3d, kPi},
      {"circle", &circle, OdGe::kCircArc3d, kTwoPi},
      {"ellipse", &ellipse, OdGe::kEllipArc3d, 0.0},
      {"lightweight polyline", &polyline, OdGe::kCompositeCrv3d, 5.0},
      {"spline", &spline, OdGe::kNurbCurve3d, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OdGeCurve3d* raw = nullptr;
    // Must hold before the unique_ptr takes the pointer, since the type is read through it next.
    ASSERT_TRUE(jwutads::AcDbCurve2AcGeCurve(c.curve, raw));
    std::unique_ptr<OdGeCurve3d> curve(raw);
    EXPECT_EQ(c.type, curve->type());
    // A 0 in the table skips this check. The ellipse and the spline have one too, so their lengths
    // are not compared.
    if (c.length > 0.0) {
      OdGeInterval range;
      curve->getInterval(range);
      EXPECT_NEAR(c.length, curve->length(range.lowerBound(), range.upperBound()), 1e-9);
    }
  }
  OdGeCurve3d* untouched = nullptr;
  EXPECT_FALSE(jwutads::AcDbCurve2AcGeCurve(&polyline2d, untouched));
  // The cast chooses the overload for curves over the one for object ids.
  EXPECT_FALSE(jwutads::AcDbCurve2AcGeCurve(static_cast<const OdDbCurve*>(nullptr), untouched));
  EXPECT_EQ(nullptr, untouched);
}

TEST_F(CurveConversion, ByIdTheCurveIsOpenedAndClosedAgain) {
  const OdDbObjectId id = addLine(2.0);
  OdGeCurve3d* raw = nullptr;
  ASSERT_TRUE(jwutads::AcDbCurve2AcGeCurve(id, raw));
  std::unique_ptr<OdGeCurve3d> curve(raw);
  EXPECT_EQ(OdGe::kLineSeg3d, curve->type());
  // After this the id is still a valid value but its line is erased, which must count as no curve.
  erase(id);
  OdGeCurve3d* none = nullptr;
  EXPECT_FALSE(jwutads::AcDbCurve2AcGeCurve(id, none));
  EXPECT_FALSE(jwutads::AcDbCurve2AcGeCurve(OdDbObjectId(), none));
  // The id of an existing object that is not a curve, here a block table record, is refused like
  // the null id.
  EXPECT_FALSE(jwutads::AcDbCurve2AcGeCurve(db->currentSpaceId(), none));
  EXPECT_EQ(nullptr, none);
}

TEST_F(CurveConversion, A3dPolylineBecomesItsChainOfSegments) {
  OdDb3dPolyline polyline;
  // The two legs measure 3 and 4, so the open chain has 2 segments and the length 7. Closing it
  // adds the side of 5 back to the start: 3 segments, length 12.
  for (const OdGePoint3d& point : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0), OdGePoint3d(3, 4, 0)})
    polyline.appendVertex(new OdDb3dPolylineVertex(point));
  for (const bool closed : {false, true}) {
    polyline.setClosed(closed);
    OdGeCurve3d* raw = nullptr;
    ASSERT_TRUE(jwutads::AcDb3dPolyline2AcGeCurve(&polyline, raw));
    std::unique_ptr<OdGeCurve3d> curve(raw);
    ASSERT_EQ(OdGe::kCompositeCrv3d, curve->type());
    const auto& chain = static_cast<const OdGeCompositeCurve3d&>(*curve);
    EXPECT_EQ(closed ? 3 : 2, chain.numCurves());
    OdGeInterval range;
    chain.getInterval(range);
    EXPECT_NEAR(closed ? 12.0 : 7.0, chain.length(range.lowerBound(), range.upperBound()), 1e-9);
  }
  // One vertex makes no segment. The second polyline has enough vertices and is refused for its
  // spline type.
  OdDb3dPolyline single, fitted;
  single.appendVertex(new OdDb3dPolylineVertex(OdGePoint3d()));
  fitted.appendVertex(new OdDb3dPolylineVertex(OdGePoint3d()));
  fitted.appendVertex(new OdDb3dPolylineVertex(OdGePoint3d(1, 0, 0)));
  fitted.setPolyType(OdDb::k3dCubicSplinePoly);
  OdGeCurve3d* none = nullptr;
  EXPECT_FALSE(jwutads::AcDb3dPolyline2AcGeCurve(&single, none));
  EXPECT_FALSE(jwutads::AcDb3dPolyline2AcGeCurve(&fitted, none));
  EXPECT_FALSE(jwutads::AcDb3dPolyline2AcGeCurve(nullptr, none));
}

TEST_F(CurveConversion, ALightweightPolylineGivesA3dPolylineThroughItsVertices) {
  OdDbPolyline polyline;
  // The bulge, the widths and the closed flag have no place in the result, which only passes
  // through the three vertices. The elevation 2 becomes their z.
  polyline.addVertexAt(0, OdGePoint2d(0, 0), 1.0, 0.5, 0.5);
  polyline.addVertexAt(1, OdGePoint2d(4, 0));
  polyline.addVertexAt(2, OdGePoint2d(4, 3));
  polyline.setElevation(2.0);
  polyline.setClosed(true);
  OdDb3dPolyline* raw = nullptr;
  ASSERT_TRUE(jwutads::AcDbPolyline2AcDb3dPolyline(&polyline, raw));
  std::unique_ptr<OdDb3dPolyline> result(raw);
  EXPECT_FALSE(result->isClosed());
  std::vector<OdGePoint3d> points;
  // The new polyline is in no drawing, so its vertices are reached as entities and not opened
  // through ids.
  for (OdDbObjectIteratorPtr it = result->vertexIterator(); !it->done(); it->step())
    points.push_back(static_cast<const OdDb3dPolylineVertex&>(*it->entity()).position());
  ASSERT_EQ(3u, points.size());
  EXPECT_TRUE(points[2].isEqualTo(OdGePoint3d(4, 3, 2)));
  // On entry the pointer still holds the address of the polyline that result owns. The refused
  // call must reset it to null, without deleting that polyline.
  EXPECT_FALSE(jwutads::AcDbPolyline2AcDb3dPolyline(nullptr, raw));
  EXPECT_EQ(nullptr, raw);
}

TEST_F(CurveConversion, SplinesRoundTripByControlPointsAndByFitPoints) {
  // A rational quadratic: a quarter circle of radius 1.
  const double w = std::sqrt(0.5);
  OdDbSpline quarter;
  // The middle weight, the square root of 0.5, makes the quadratic an exact quarter circle. At
  // parameter 0.5 both coordinates are (0.25 + 0.5 * w) / (0.5 + 0.5 * w) = 0.7071, at distance 1
  // from the origin; with equal weights the distance would be about 1.06.
  ASSERT_EQ(eOk, quarter.setNurbsData(2, true, false, false,
                                      OdGePoint3dArray{OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 0)},
                                      OdGeDoubleArray{0, 0, 0, 1, 1, 1}, OdGeDoubleArray{1, w, 1}));
  OdGeNurbCurve3d* raw = nullptr;
  ASSERT_TRUE(jwutads::AcDbSplineCtlPnt2AcGeSpline(&quarter, raw));
  std::unique_ptr<OdGeNurbCurve3d> nurbs(raw);
  EXPECT_TRUE(nurbs->isRational());
  EXPECT_NEAR(1.0, nurbs->evalPoint(0.5).distanceTo(OdGePoint3d()), 1e-9);
  OdDbSpline copy;
  ASSERT_EQ(RTNORM, jwutads::SetGeSplineCtlPnt2DbSpline(nurbs.get(), &copy));
  double length = 0.0, end = 0.0;
  copy.getEndParam(end);
  // The distance at the end parameter is the whole length, a quarter of 2 * pi, so lost weights
  // would show here.
  copy.getDistAtParam(end, length);
  EXPECT_NEAR(kHalfPi, length, 1e-6);

  OdDbSpline fitted;
  const OdGePoint3dArray through{OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0), OdGePoint3d(3, 1, 0), OdGePoint3d(4, 4, 0)};
  // Only the start tangent is given. The zero end tangent must come back as zero and not as a
  // computed direction.
  ASSERT_EQ(eOk, fitted.setFitData(through, 3, 0.0, OdGeVector3d(1, 0, 0), OdGeVector3d()));
  // The pointer can be reused, because nurbs already owns the earlier curve.
  ASSERT_TRUE(jwutads::AcDbSplineFitPnt2AcGeSpline(&fitted, raw));
  std::unique_ptr<OdGeNurbCurve3d> fit(raw);
  ASSERT_EQ(4, fit->numFitPoints());
  OdGeVector3d startTangent, endTangent;
  fit->getFitTangents(startTangent, endTangent);
  EXPECT_TRUE(startTangent.isCodirectionalTo(OdGeVector3d(1, 0, 0)));
  EXPECT_TRUE(endTangent.isZeroLength());
  // Written into splines with fewer and with more fit points.
  for (const int before : {2, 6}) {
    OdDbSpline target;
    OdGePoint3dArray points;
    for (int i = 0; i < before; ++i)
      points.append(OdGePoint3d(i, 10, 0));
    // The old points all lie at y = 10, which none of the new ones has, so a leftover would be
    // noticed. From 2 points the target must grow to 4, from 6 it must shrink.
    ASSERT_EQ(eOk, target.setFitData(points, 3, 0.5, OdGeVector3d(), OdGeVector3d()));
    ASSERT_EQ(RTNORM, jwutads::SetGeSplineFitPnt2DbSpline(fit.get(), &target));
    ASSERT_EQ(4, target.numFitPoints());
    for (int i = 0; i < 4; ++i) {
      OdGePoint3d point;
      target.getFitPointAt(i, point);
      EXPECT_TRUE(point.isEqualTo(through[static_cast<unsigned>(i)]));
    }
  }
  // Works on a copy, so the curve under nurbs keeps its state. Without fit data there is nothing
  // to write, and the call reports RTERROR.
  OdGeNurbCurve3d noFitData(*nurbs);
  noFitData.purgeFitData();
  EXPECT_EQ(RTERROR, jwutads::SetGeSplineFitPnt2DbSpline(&noFitData, &copy));
  // A newly made spline has no fit points, so the conversion by fit points refuses it.
  OdDbSpline withoutFit;
  EXPECT_FALSE(jwutads::AcDbSplineFitPnt2AcGeSpline(&withoutFit, raw));
  EXPECT_FALSE(jwutads::AcDbSplineCtlPnt2AcGeSpline(nullptr, raw));
}

}  // namespace
