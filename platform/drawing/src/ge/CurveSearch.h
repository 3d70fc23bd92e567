#pragma once
// Numerical searches on curves that have no closed formula for them: the
// pieces a curve is smooth on, samples, the nearest point, a plane
// through points.
#include <drawing/GeCurve3d.h>

#include <vector>

namespace odge {

// from, the parameters between from and to where the curve may turn
// sharply (polyline vertices, joints of composite curves, spline knots),
// and to, in order.
std::vector<double> breakParams(const OdGeCurve3d& curve, double from, double to);

// Parameters spread over each smooth piece between from and to, perPiece
// steps to a piece, both ends included.
std::vector<double> sampleParams(const OdGeCurve3d& curve, double from, double to, int perPiece = 16);
std::vector<OdGePoint3d> samplePoints(const OdGeCurve3d& curve, double from, double to, int perPiece = 16);

// The parameter in [from, to] of the curve point nearest to point, with
// distances measured across viewDirection when it is not zero (the point
// that looks nearest along that direction).
double nearestParam(const OdGeCurve3d& curve, const OdGePoint3d& point, double from, double to,
                    const OdGeVector3d& viewDirection = OdGeVector3d::kIdentity);

// The unit normal of the plane holding every point; false when they hold
// none. Points on one line (or one point) lie in many planes: a normal
// perpendicular to their line is given.
bool planeNormalOf(const std::vector<OdGePoint3d>& points, const OdGeTol& tol, OdGeVector3d& normal);

}  // namespace odge
