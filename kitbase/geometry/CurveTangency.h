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

#include <drawing/GeTol.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>

class OdDbCurve;
class OdDbEllipse;
class OdDbSpline;
class OdGeCircArc3d;
class OdGeNurbCurve3d;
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

// Of an ellipse and a circle: along the ellipse from pick1 when pick2 lies
// inside the ellipse and pick1 outside the circle, else along the circle
// from pick2. The database form -5003 for a second curve that is no circle
// or arc.
KITBASE_API int find_ellipse_circle_IntPnt(const OdDbEllipse* e, const OdGePoint3d& pick1, const OdDbCurve* c,
                                           const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points,
                                           OdGePoint3d& out);
KITBASE_API int find_ellipse_circle_IntPnt(const OdGeEllipArc3d* e, const OdGePoint3d& pick1, const OdGeCircArc3d* c,
                                           const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points,
                                           OdGePoint3d& out);
// Of two ellipses: along ellipse 2 from pick2 when pick1 lies inside it and
// pick2 outside ellipse 1, else along ellipse 1 from pick1.
KITBASE_API int find_ellipse_ellipse_IntPnt(const OdDbEllipse* e1, const OdGePoint3d& pick1, const OdDbEllipse* e2,
                                            const OdGePoint3d& pick2, const OdArray<OdGePoint3d>& points,
                                            OdGePoint3d& out);
KITBASE_API int find_ellipse_ellipse_IntPnt(const OdGeEllipArc3d* e1, const OdGePoint3d& pick1,
                                            const OdGeEllipArc3d* e2, const OdGePoint3d& pick2,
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

// As above; an elliptical arc finds its point with
// getTangencyPointForEllipse and its pick (picks[0] for c1, picks[1] for
// c2). -5001 with fewer than two picks.
KITBASE_API int getTangencyPoint(const OdGeCurve3d* c1, const OdGeCurve3d* c2, const OdArray<OdGePoint3d>& picks,
                                 const OdGePoint3d& centre, double radius, OdGePoint3d& t1, OdGeVector3d& dir1,
                                 OdGePoint3d& t2, OdGeVector3d& dir2);
// Where the circle about centre touches the ellipse, also from inside it:
// from outside the ellipse's nearest point; from inside, of the quarters of
// the whole ellipse that come within 0.1 of the circle, the touching point
// nearest the pick (the earlier quarter on a tie). -5003 for none.
KITBASE_API int getTangencyPointForEllipse(const OdGeEllipArc3d* ellipse, const OdGePoint3d& pick,
                                           const OdGePoint3d& centre, double radius, OdGePoint3d& out);

// Offsets within a plane, appended to `out` as new curves the caller frees
// (geometry curves with releaseAcGeVoidPtrArray, database curves with
// releaseAcdbVoidPtrArray). A positive distance moves a NURBS curve to the
// right of its direction seen along the normal, an elliptical arc to the
// left (inwards).
// eInvalidInput for a null curve or too few points; eInvalidAxis for a
// curve in no plane square to the normal.
KITBASE_API OdResult getTrimmedOffset(const OdGeNurbCurve3d* curve, const OdGeVector3d& normal, double distance,
                                      OdArray<void*>& out, const OdGeTol& tol);
// Nothing happens for a null arc or one whose normal is not parallel to
// the given one.
KITBASE_API void getTrimmedOffset(const OdGeEllipArc3d* ellipse, double distance, const OdGeVector3d& normal,
                                  OdArray<void*>& out, const OdGeTol& tol);
// The ellipse's offset as database splines (a positive distance outwards):
// eOk, eInvalidInput when it cannot be converted, eInvalidOffset when no
// offset curve came out.
KITBASE_API OdResult getOffsetCurvesGivenPlaneNormal(const OdDbEllipse* ellipse, const OdGeVector3d& normal,
                                                     double distance, OdArray<void*>& out, const OdGeTol& tol);

// The spline's offset as a database spline through offset points (a
// positive distance to the right of its direction seen along the normal):
// eOk; the NURBS lookup's error; eInvalidAxis for a spline in no plane
// square to the normal; eInvalidInput for too few points.
KITBASE_API OdResult getOffsetCurvesGivenPlaneNormal(const OdDbSpline* spline, const OdGeVector3d& normal,
                                                     double distance, OdArray<void*>& out, const OdGeTol& tol);

// The half of the ellipse holding the pick: angles (pi, 2 pi) when the
// pick's parameter exceeds pi, else (0, pi); a new database ellipse or a
// new geometry arc. The parameter lookup's error, or eInvalidInput.
KITBASE_API OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick, OdDbEllipse*& out);
KITBASE_API OdResult getSubEllipse(const OdDbEllipse* ellipse, const OdGePoint3d& pick, OdGeEllipArc3d*& out);

// The knot span of the spline holding the pick (a pick on a knot belongs
// to the span after it), as a new database spline. The lookups' errors;
// eInvalidIndex for a pick outside the knots.
KITBASE_API OdResult getSubSpline(const OdDbSpline* spline, const OdGePoint3d& pick, OdDbSpline*& out);

}  // namespace jwutads
