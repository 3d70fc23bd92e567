// A region's area properties in a frame of its plane.
#include <drawing/DbRegion.h>

#include "FaceIntegrals.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "Sheet.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <gp_Mat.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include <cmath>

namespace {

constexpr double kAxisTolerance = 1e-9;
constexpr double kRegionPlaneDistance = 1e-6;

bool isUnit(const OdGeVector3d& axis) { return std::fabs(axis.length() - 1.0) <= kAxisTolerance; }

// Origin and axes lie in the plane, the axes unit and square to each other.
bool isFrameOf(const gp_Pln& plane, const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis) {
  const gp_Dir normal = plane.Axis().Direction();
  const OdGeVector3d n(normal.X(), normal.Y(), normal.Z());
  return isUnit(xAxis) && isUnit(yAxis) && std::fabs(xAxis.dotProduct(yAxis)) <= kAxisTolerance &&
         std::fabs(xAxis.dotProduct(n)) <= kAxisTolerance && std::fabs(yAxis.dotProduct(n)) <= kAxisTolerance &&
         plane.Distance(zmod::toPnt(origin)) <= kRegionPlaneDistance;
}

// u' S v for the central tensor S of second moments (the integrals of
// r r'), from Open CASCADE's matrix of inertia M: S = (trace M / 2) I - M.
double secondMoment(const gp_Mat& inertia, const OdGeVector3d& u, const OdGeVector3d& v) {
  const double half = (inertia(1, 1) + inertia(2, 2) + inertia(3, 3)) / 2.0;
  const double a[3] = {u.x, u.y, u.z};
  const double b[3] = {v.x, v.y, v.z};
  double sum = 0.0;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double s = (i == j ? half : 0.0) - inertia(i + 1, j + 1);
      sum += a[i] * s * b[j];
    }
  }
  return sum;
}

// The principal moments (smaller first) and directions of the central
// tensor [[a b] [b c]] of the moments about the centroid's x and y axes.
void principal(double a, double b, double c, double moments[2], OdGeVector2d axes[2]) {
  const double mean = (a + c) / 2.0;
  const double radius = std::hypot((a - c) / 2.0, b);
  moments[0] = mean - radius;
  moments[1] = mean + radius;
  OdGeVector2d first;
  if (radius <= 1e-9 * (std::fabs(a) + std::fabs(c))) {
    // Equal moments: every direction is principal, the frame's are taken
    // rather than the round-off's choice.
    first = OdGeVector2d(1, 0);
  } else if (std::fabs(b) <= 1e-14 * (std::fabs(a) + std::fabs(c))) {
    first = a <= c ? OdGeVector2d(1, 0) : OdGeVector2d(0, 1);
  } else {
    // (b, l - a) and (l - c, b) both solve it; the longer is the sounder.
    const OdGeVector2d one(b, moments[0] - a);
    const OdGeVector2d two(moments[0] - c, b);
    first = one.length() >= two.length() ? one : two;
    first.normalize();
  }
  if (first.x < 0.0 || (first.x == 0.0 && first.y < 0.0))
    first = -first;
  axes[0] = first;
  axes[1] = OdGeVector2d(-first.y, first.x);
}

}  // namespace

OdResult OdDbRegion::getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                 double& perimeter, double& area, OdGePoint2d& centroid, double momInertia[2],
                                 double& prodInertia, double prinMoments[2], OdGeVector2d prinAxes[2],
                                 double radiiGyration[2], OdGePoint2d& extentsLow,
                                 OdGePoint2d& extentsHigh) const {
  assertReadEnabled();
  if (m_sheet->isNull())
    return eInvalidInput;
  gp_Pln plane;
  if (m_sheet->plane(plane) != eOk || !isFrameOf(plane, origin, xAxis, yAxis))
    return eInvalidInput;
  return zmod::guarded([&] {
    // Integrated as moved near the origin: the kernel takes the moments
    // about the origin and then the centroid's, which loses every digit of
    // a region far away.
    Bnd_Box rough;
    BRepBndLib::Add(m_sheet->shape(), rough);
    if (rough.IsVoid())
      return eGeneralModelingFailure;
    const gp_XYZ middle = (rough.CornerMin().XYZ() + rough.CornerMax().XYZ()) / 2.0;
    gp_Trsf toMiddle;
    toMiddle.SetTranslation(gp_Vec(middle.Reversed()));
    BRepBuilderAPI_Transform moved(m_sheet->shape(), toMiddle, Standard_True);
    if (!moved.IsDone())
      return eGeneralModelingFailure;
    GProp_GProps surface;
    BRepGProp::SurfaceProperties(moved.Shape(), surface);
    const GProp_GProps boundary = zmod::lineIntegrals(m_sheet->shape());
    const double a = surface.Mass();
    if (!(a > 0.0))
      return eGeneralModelingFailure;
    const gp_Mat inertia = surface.MatrixOfInertia();
    const OdGeVector3d fromOrigin =
        zmod::toPoint(gp_Pnt(surface.CentreOfMass().XYZ() + middle)) - origin;
    const double cx = fromOrigin.dotProduct(xAxis);
    const double cy = fromOrigin.dotProduct(yAxis);
    const double sxx = secondMoment(inertia, xAxis, xAxis);
    const double syy = secondMoment(inertia, yAxis, yAxis);
    const double sxy = secondMoment(inertia, xAxis, yAxis);

    OdGeMatrix3d frame;
    frame.setCoordSystem(origin, xAxis, yAxis, xAxis.crossProduct(yAxis));
    TopoDS_Shape inFrame;
    OdGeExtents3d box;
    OdResult status = zmod::transformShape(m_sheet->shape(), frame.inverse(), inFrame);
    if (status == eOk)
      status = zmod::exactExtents(inFrame, box);
    if (status != eOk)
      return status;

    perimeter = boundary.Mass();
    area = a;
    centroid.set(cx, cy);
    momInertia[0] = syy + a * cy * cy;
    momInertia[1] = sxx + a * cx * cx;
    prodInertia = sxy + a * cx * cy;
    principal(syy, -sxy, sxx, prinMoments, prinAxes);
    radiiGyration[0] = std::sqrt(momInertia[0] / a);
    radiiGyration[1] = std::sqrt(momInertia[1] / a);
    extentsLow.set(box.minPoint().x, box.minPoint().y);
    extentsHigh.set(box.maxPoint().x, box.maxPoint().y);
    return eOk;
  });
}
