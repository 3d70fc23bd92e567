#pragma once
// Profiles in the forms the modeling commands can sweep: boundary loops of
// regions and surfaces as closed curves, the outline of a 2D solid, trace or
// 3D face, polylines through points and curves as one spline. Entities made
// here are not in a database; the caller owns them.
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDbEntity;
class OdDbPolyline;
class OdDbSpline;

// The boundary loops of a region or surface appended to result as closed
// curves (circles, polylines, splines ...); false when a loop cannot be
// closed or nothing was found, with nothing appended.
bool regionToBoundaryCurves(OdDbEntity* regionOrSurface, OdArray<OdDbEntity*>& result);

// The distinct corners of a 2D solid, trace or 3D face in outline order.
// False when fewer than three are distinct; collinear, coplanar and simple
// (the outline does not cross itself) tell whether they bound an area.
bool solidOutlineToCurves(OdDbEntity* entity, OdArray<OdGePoint3d>& points, bool& collinear,
                          bool& coplanar, bool& simple, OdGeVector3d* normal);

// Whether the entity is a 3D face, 2D solid or trace, whose corners
// outline it.
bool hasCornerOutline(const OdDbEntity* entity);
// Its four corners in outline order (a 2D solid's or trace's stored third
// and fourth swapped), and its normal when asked (a 3D face's only when
// its corners span a plane); false for other entities.
bool outlineCorners(const OdDbEntity* entity, OdGePoint3d (&corners)[4], OdGeVector3d* normal);

bool arePointsCollinear(const OdArray<OdGePoint3d>& points);
bool arePointsCoplanar(const OdArray<OdGePoint3d>& points);

// A new lightweight polyline through WCS points in the plane of normal;
// null for fewer than two points or a zero normal.
OdDbPolyline* polylineFromPoints(const OdArray<OdGePoint3d>& wcsPoints, OdGeVector3d& normal,
                                 bool& closed);

// The curve as one new spline; null when it cannot be made.
OdDbSpline* curveToSpline(OdDbEntity* curve);

// True when the curve is unusable as a profile or path: null, degenerate,
// or crossing itself.
bool isSelfIntersectingCurve(OdDbEntity* curve);
