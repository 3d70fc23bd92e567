#pragma once
// Small geometry helpers exported for programs built against kitbase: the
// bulge of an arc, the start derivative of a closed interpolating spline,
// a line-in-plane test, and the curve parameters of points (polylines by
// segment number).
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbArc.h>
#include <drawing/DbConstants.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDbEntity;
class OdGePlane;

// The bulge of the arc from its start to its end point (tan of a quarter of
// its sweep), positive: the arc turns counter-clockwise about its normal.
// 5100, or -5001 for a null arc, a zero radius or a zero chord.
KITBASE_API int kvxgeBulge(double& bulge, OdDbArc*& arc);

// The first derivative at the first point of the closed cubic spline
// through `points` (the last point closes the loop on the first), knots by
// chord length; points within 1e-9 of the previous one are dropped. 5100,
// or -5001 with fewer than four points kept or a system without a solution.
KITBASE_API int kvxgeGetCloseSplineFirstDer(const OdArray<OdGePoint3d>& points, OdGeVector3d& derivative);

// Whether the line through p1 and p2 lies in the plane through planePoint
// with the normal.
KITBASE_API bool kvxgeIsOnSamePlane(const OdGePoint3d& planePoint, const OdGeVector3d& normal,
                                    const OdGePoint3d& p1, const OdGePoint3d& p2);

// Appends the curve's parameter of each point that lies on it: polylines
// count their segments (segment i runs from i to i + 1), a parameter they
// already hold is not appended twice. eOk; eInvalidInput (3) for an entity
// that is not a curve.
KITBASE_API OdResult getParamsAtPoints(const OdDbEntity* curve, const OdArray<OdGePoint3d>& points,
                                       OdArray<double>& params);

// Where the first entity meets the second, as parameters on the first
// (polylines by segment number, as getParamsAtPoints counts them),
// appended to params. The drawing library's error when the intersection
// fails; eOk, params unchanged, when nothing meets or the first entity is
// no curve. The markers name the entities' subentities.
KITBASE_API OdResult kvIntersectWith(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect type,
                                     OdArray<double>& params, int firstMarker, int secondMarker);
// The same with both seen along the projection plane's normal.
KITBASE_API OdResult kvIntersectWith(const OdDbEntity* first, const OdDbEntity* second, OdDb::Intersect type,
                                     const OdGePlane& projection, OdArray<double>& params, int firstMarker,
                                     int secondMarker);
