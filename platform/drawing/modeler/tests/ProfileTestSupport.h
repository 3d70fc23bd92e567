#pragma once
// Profiles for the region, extrusion and sweep tests.
#include "ModelerTestSupport.h"

#include <drawing/DbCircle.h>
#include <drawing/DbEllipse.h>
#include <drawing/DbLine.h>
#include <drawing/DbPolyline.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSpline.h>
#include <drawing/GeDoubleArray.h>
#include <drawing/GePoint2d.h>

#include <initializer_list>

// A lightweight polyline in the XY plane at the elevation.
inline OdDbPolylinePtr polylineOf(std::initializer_list<OdGePoint2d> points, bool closed, double elevation = 0.0) {
  OdDbPolylinePtr polyline = OdDbPolyline::createObject();
  unsigned index = 0;
  for (const OdGePoint2d& point : points)
    polyline->addVertexAt(index++, point);
  polyline->setClosed(closed);
  polyline->setElevation(elevation);
  return polyline;
}

inline OdDbPolylinePtr squareOf(double side) {
  return polylineOf({{0, 0}, {side, 0}, {side, side}, {0, side}}, true);
}

inline OdDbCirclePtr circleOf(const OdGePoint3d& center, double radius,
                              const OdGeVector3d& normal = OdGeVector3d::kZAxis) {
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(center);
  circle->setNormal(normal);
  circle->setRadius(radius);
  return circle;
}

// An ellipse (or an arc of it between the angles) about the centre, with
// the semi-axes a (along the normal's perpVector) and b.
inline OdDbEllipsePtr ellipseOf(const OdGePoint3d& center, double a, double b,
                                const OdGeVector3d& normal = OdGeVector3d::kZAxis, double start = 0.0,
                                double end = kTwoPi) {
  OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
  const OdGeVector3d unit = normal.normal();
  const OdGeVector3d major = unit.perpVector().normal() * a;
  EXPECT_EQ(ellipse->set(center, unit, major, b / a, start, end), eOk);
  return ellipse;
}

// A closed cubic spline round the rectangle of control points (+-4, +-3),
// smooth where it closes at (4, 0); convex.
inline OdDbSplinePtr closedSpline() {
  OdGePoint3dArray controls;
  for (const OdGePoint3d& point : {OdGePoint3d(4, 0, 0), OdGePoint3d(4, 3, 0), OdGePoint3d(-4, 3, 0),
                                   OdGePoint3d(-4, -3, 0), OdGePoint3d(4, -3, 0), OdGePoint3d(4, 0, 0)})
    controls.append(point);
  OdGeDoubleArray knots;
  for (double knot : {0.0, 0.0, 0.0, 0.0, 1.0, 2.0, 3.0, 3.0, 3.0, 3.0})
    knots.append(knot);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  EXPECT_EQ(spline->setNurbsData(3, false, true, false, controls, knots, OdGeDoubleArray()), eOk);
  return spline;
}

inline OdDbLinePtr lineOf(const OdGePoint3d& start, const OdGePoint3d& end) {
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(start);
  line->setEndPoint(end);
  return line;
}

// A straight-segment spline through the points (a loop when the last
// repeats the first).
inline OdDbSplinePtr splineThrough(std::initializer_list<OdGePoint3d> points) {
  OdGePoint3dArray controls;
  OdGeDoubleArray knots;
  for (const OdGePoint3d& point : points)
    controls.append(point);
  knots.append(0.0);
  for (unsigned i = 0; i < controls.length(); ++i)
    knots.append(static_cast<double>(i));
  knots.append(static_cast<double>(controls.length() - 1));
  OdDbSplinePtr spline = OdDbSpline::createObject();
  EXPECT_EQ(spline->setNurbsData(1, false, false, false, controls, knots, OdGeDoubleArray()), eOk);
  return spline;
}

inline OdRxObjectPtrArray curvesOf(std::initializer_list<OdRxObjectPtr> curves) {
  OdRxObjectPtrArray array;
  for (const OdRxObjectPtr& curve : curves)
    array.append(curve);
  return array;
}

// The one region the curves make.
inline OdDbRegionPtr regionOf(std::initializer_list<OdRxObjectPtr> curves) {
  OdRxObjectPtrArray regions;
  EXPECT_EQ(OdDbRegion::createFromCurves(curvesOf(curves), regions), eOk);
  EXPECT_EQ(regions.length(), 1u);
  return regions.isEmpty() ? OdDbRegionPtr() : OdDbRegion::cast(regions[0].get());
}

inline double areaOf(const OdDbRegion& region) {
  double area = 0.0;
  EXPECT_EQ(region.getArea(area), eOk);
  return area;
}

