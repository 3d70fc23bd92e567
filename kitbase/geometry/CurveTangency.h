#pragma once
// The pieces tangent constructions are built from: choosing one of several
// intersection points by the picks, where a circle of given centre and
// radius touches a curve, and on which side of a curve an offset must go.
// Each comes for database curves and for geometry curves; the database
// forms work on the curves kvDbCurve2kvGeCurveForTTR makes of them.
//
// Results are host status codes: 5100 normal, -5001 error (null input, a
// curve that cannot be converted, a library call that failed), -5003
// rejected (a wrong kind of curve, no solution).
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

class OdDbCurve;
class OdGeCircArc3d;
class OdGeCurve3d;
class OdGeEllipArc3d;

namespace jwutads {

// Of two circles (or arcs, as their circles) the point of `points` nearest
// along the circle the picks favour: when each pick lies inside the other
// circle, the smaller circle from its own pick (circle 1 on equal radii);
// when only pick2 lies inside circle 1, circle 1 from pick1; when only
// pick1 lies inside circle 2, circle 2 from pick2; else the larger circle
// from its pick (circle 1 on equal radii). -5001 for null curves or no
// points; the database form -5003 for another kind of curve.
KITBASE_API int find_circle_circle_IntPnt(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2,
                                          const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points,
                                          OdGePoint3d& out);
KITBASE_API int find_circle_circle_IntPnt(const OdGeCircArc3d* a1, const OdGePoint3d& pick1,
                                          const OdGeCircArc3d* a2, const OdGePoint3d& pick2,
                                          const OdArray<OdGePoint3d>& points, OdGePoint3d& out);

// The plane and side of an offset of the curve at onCurve towards other:
// other lies on the side side * (D x normal) of the tangent D at onCurve,
// in the plane with that normal. The database form -5001 when the curve
// gives no derivative at the point; else 5100.
KITBASE_API int getCurveOffsetInfor(const OdDbCurve* curve, const OdGePoint3d& onCurve, const OdGePoint3d& other,
                                    OdGeVector3d& normal, double& side);
KITBASE_API int getCurveOffsetInfor(const OdGeCurve3d* curve, const OdGePoint3d& onCurve, const OdGePoint3d& other,
                                    OdGeVector3d& normal, double& side);

// Where the circle of the radius about centre touches the curve: the
// curve's nearest point when the circle passes through it square to the
// curve, else the meeting point of curve and circle (a circle a little
// larger when they miss by noise; the middle of two meeting points close
// together). -5003 when there is none; -5001 for null input.
KITBASE_API int getTangencyPoint(const OdDbCurve* curve, const OdGePoint3d& centre, double radius,
                                 OdGePoint3d& out);
KITBASE_API int getTangencyPoint(const OdGeCurve3d* curve, const OdGePoint3d& centre, double radius,
                                 OdGePoint3d& out);

// Both tangency points and the directions of the circle about centre at
// them, as the circle runs from t1 towards t2. The first failure of a
// tangency point is returned as it is.
KITBASE_API int getTangencyPoint(const OdDbCurve* c1, const OdDbCurve* c2, const OdGePoint3d& centre, double radius,
                                 OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2, const OdGePoint3d& centre,
                                 double radius, OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2,
                                 OdGeVector3d& dir2);

}  // namespace jwutads
