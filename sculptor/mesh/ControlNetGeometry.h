#pragma once
// The geometry CVADD and CVREMOVE work with: the point of a curve or
// surface under the cursor, a spline's control polygon and how a point of
// the curve is carried onto it, and a NURBS surface cut into the splines
// of its control-net rows. World coordinates throughout; every function
// answers its success and leaves its outputs alone on failure.
#include <drawing/GeDoubleArray.h>
#include <drawing/GeKnotVector.h>
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>

class OdDb3dPolyline;
class OdDbCurve;
class OdDbEntity;
class OdDbNurbSurface;
class OdDbSpline;

#pragma GCC visibility push(hidden)

// VIEWDIR in the WCS.
OdGeVector3d cvViewDirection();

// The curve's point under the cursor: the cursor point when on the curve,
// else where the view line through it meets the curve, else the curve's
// point nearest that line.
bool pickPointOnCurve(const OdGePoint3d& cursor, const OdDbCurve* curve, OdGePoint3d& point);
// A periodic spline repeats its first control points at its end: a vertex
// put in or taken out by itself parts the ends. Made the same curve as a
// clamped closed spline, whose vertices can be edited one by one; true
// when it is no periodic spline or now is none.
bool clampPeriodicSpline(OdDbSpline* spline);
// A new simple 3D polyline (no database) through the control points, the
// first repeated at the end for a closed spline; the points with it.
bool buildControlPolygon(const OdDbSpline* spline, OdDb3dPolyline*& polygon, OdGePoint3dArray& points);
// Where the line through the point towards the centre of curvature meets
// the polygon (the meeting nearest the point).
bool projectOnControlPolygon(const OdDbCurve* curve, const OdGePoint3d& point, const OdDb3dPolyline* polygon,
                             OdGePoint3d& result);
// The polygon's point at the same fraction of its length as the point's of the curve's.
bool mapOnControlPolygonByLength(const OdDbCurve* curve, const OdGePoint3d& point, const OdDb3dPolyline* polygon,
                                 OdGePoint3d& result);
// The nearer control point of the first control-polygon segment holding
// the point; -1 when none holds it.
int nearestPolygonVertex(const OdDbSpline* spline, const OdGePoint3d& point);
int nearestPolygonVertex(const OdGePoint3dArray& controlPoints, const OdGePoint3d& point);
// Where the view ray through the cursor meets the surface (forwards, else backwards).
bool pickPointOnSurface(const OdDbNurbSurface* surface, const OdGePoint3d& cursor, OdGePoint3d& point);

// The row of a knot line through the point: for alongU true at the point's
// V parameter, with the U degree, flags and knots; for false the reverse.
struct SurfaceRow {
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeKnotVector knots;
  OdGeDoubleArray weights;
};
bool newSurfaceRow(const OdDbNurbSurface* surface, const OdGePoint3d& point, bool alongU, SurfaceRow& row);
// For alongU true one spline per control-point index along U through
// (i, 0 .. nV - 1), with the V degree and knots; for false the reverse.
bool surfaceRowSplines(bool alongU, const OdDbNurbSurface* surface, OdArray<OdDbSpline*>& splines);
bool rowPolygons(const OdArray<OdDbSpline*>& splines, OdArray<OdDb3dPolyline*>& polygons);
// The index k of the nearest control point along the nearest row spline,
// and the points at the same place between control points k and k + 1 (or
// k - 1 and k) of every row: the line across the rows. -1 for none.
int nearestSurfaceRow(const OdArray<OdDbSpline*>& splines, const OdArray<OdDb3dPolyline*>& polygons,
                      const OdGePoint3d& cursor, OdGePoint3dArray& crossPoints);
// The control points of net row k: (i, k) for alongU true, (k, j) for false.
void surfaceRowPoints(const OdDbNurbSurface* surface, bool alongU, int k, OdGePoint3dArray& points);
void releaseSplineArray(OdArray<OdDbSpline*>& splines);
void releaseEntityArray(OdArray<OdDb3dPolyline*>& entities);

#pragma GCC visibility pop
