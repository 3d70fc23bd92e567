#pragma once
// The circle of a given radius touching two picked curves, as a fillet arc
// or a tangent-tangent-radius circle needs it: its centre, the tangency
// point on each curve and the circle's direction there (run from the first
// point towards the second). Nothing in the drawing changes.
//
// pick1 belongs to the first curve, pick2 to the second. Results are host
// status codes: 5100 normal; -5001 error (a null curve, one that cannot be
// converted); -5003 rejected (a wrong kind of curve, an offset radius that
// is not positive, no usable intersection, no tangency). The centre may
// hold a candidate when the result is not 5100.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>

class OdDbCurve;
class OdDbEllipse;
class OdDbSpline;
class OdGeCircArc3d;
class OdGeEllipArc3d;
class OdGeLineSeg3d;

namespace jwutads {

// Two circles or arcs (an arc as its whole circle): each offset by the
// radius outwards, or inwards where the other curve's pick lies inside it;
// the offsets' meeting point nearest the deciding pick is the centre.
KITBASE_API int circle_circle_fillet(const OdDbCurve* c1, const OdGePoint3d& pick1, const OdDbCurve* c2,
                                     const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                     OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int circle_circle_fillet(const OdGeCircArc3d* c1, const OdGePoint3d& pick1, const OdGeCircArc3d* c2,
                                     const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                     OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

// A circle or arc and a line, ray or construction line: the line offset
// towards the circle's pick, the circle offset outwards (inwards when the
// line's pick lies inside it); their meeting point nearest the line's pick
// is the centre.
KITBASE_API int circle_line_fillet(const OdDbCurve* circle, const OdGePoint3d& pick1, const OdDbCurve* line,
                                   const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                   OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int circle_line_fillet(const OdGeCircArc3d* circle, const OdGePoint3d& pick1, const OdGeLineSeg3d* line,
                                   const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                   OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

// An ellipse and a circle or arc: each offset towards the other pick when
// they meet (away from each other when they do not), the offsets' meeting
// points at which the fillet circle touches the ellipse kept, the one
// nearest the deciding pick taken. The database form first tries the half
// of the ellipse holding pick1, then the whole ellipse.
KITBASE_API int ellipse_circle_fillet(const OdDbEllipse* e, const OdGePoint3d& pick1, const OdDbCurve* c,
                                      const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                      OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int ellipse_circle_fillet(const OdGeEllipArc3d* e, const OdGePoint3d& pick1, const OdGeCircArc3d* c,
                                      const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                      OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

// Two ellipses, in the same way. The database form tries, when the
// ellipses meet (extended), the picked halves, then each whole ellipse with
// the other's half, then both whole.
KITBASE_API int ellipse_ellipse_fillet(const OdDbEllipse* e1, const OdGePoint3d& pick1, const OdDbEllipse* e2,
                                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                       OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int ellipse_ellipse_fillet(const OdGeEllipArc3d* e1, const OdGePoint3d& pick1, const OdGeEllipArc3d* e2,
                                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                       OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

// A spline and a line, ray or construction line: each offset towards the
// other's pick; of the offsets' meeting points (the spline carried on past
// its ends) at which the fillet circle touches both curves, the one whose
// touching point on the spline lies nearest pick1 along the spline's
// parameter (across the seam of a closed spline) gives the centre. The
// database form tries the knot span holding pick1 first, then the whole
// spline; the worker (Ex) works on the spline as given.
KITBASE_API int spline_line_fillet(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* line,
                                   const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                   OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int spline_line_filletEx(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* line,
                                     const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                     OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

// An ellipse and a line, ray or construction line: the line offset towards
// the ellipse's pick, the ellipse outwards; their meeting point nearest
// pick1 is the centre. When the radius exceeds the minor semi-axis the
// database form first tries the picked half of the ellipse, then the
// whole; the worker (Ex) works on the ellipse as given.
KITBASE_API int ellipse_line_fillet(const OdDbEllipse* ellipse, const OdGePoint3d& pick1, const OdDbCurve* line,
                                    const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                    OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int ellipse_line_filletEx(const OdDbEllipse* ellipse, const OdGePoint3d& pick1, const OdDbCurve* line,
                                      const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                      OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

// A spline and a circle or arc (as its whole circle): the spline offset
// towards the circle's pick, the circle outwards (inwards when pick1 lies
// inside it); the offsets' meeting point nearest pick1 is the centre. The
// database form moves pick1 to the spline's point nearest pick2 when the
// curves do not meet even extended, then tries the knot span holding pick1
// before the whole spline. The worker rejects another second curve.
KITBASE_API int spline_circle_fillet(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* circle,
                                     const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                     OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int spline_circle_filletEx(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbCurve* circle,
                                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                       OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

// A spline and an ellipse: each offset towards the other (the ellipse
// outwards, or inwards when the spline's pick lies inside it and they do
// not meet); the offsets' meeting point nearest pick2 is the centre. The
// database form tries the spline's picked span and the ellipse's picked
// half before the whole curves.
KITBASE_API int spline_ellipse_fillet(const OdDbSpline* spline, const OdGePoint3d& pick1, const OdDbEllipse* ellipse,
                                      const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                      OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int spline_ellipse_filletEx(const OdDbSpline* spline, const OdGePoint3d& pick1,
                                        const OdDbEllipse* ellipse, const OdGePoint3d& pick2, const double& radius,
                                        OdGePoint3d& centre, OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2,
                                        OdGeVector3d& dir2);

// Two splines, each offset towards the other's pick; the offsets' meeting
// point nearest pick1 is the centre. The database form moves each pick to
// its spline's point nearest the other pick when the splines do not meet
// even extended, then tries the picked spans before the whole splines.
KITBASE_API int spline_spline_fillet(const OdDbSpline* s1, const OdGePoint3d& pick1, const OdDbSpline* s2,
                                     const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                     OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);
KITBASE_API int spline_spline_filletEx(const OdDbSpline* s1, const OdGePoint3d& pick1, const OdDbSpline* s2,
                                       const OdGePoint3d& pick2, const double& radius, OdGePoint3d& centre,
                                       OdGePoint3d& t1, OdGeVector3d& dir1, OdGePoint3d& t2, OdGeVector3d& dir2);

}  // namespace jwutads
