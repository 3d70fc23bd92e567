// A region's area properties in a frame of its plane, from the second
// moments of its faces (exact on flat faces).
#include <oda/DbRegion.h>

#include "ModelerGuard.h"
#include "Sheet.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gp_Mat.hxx>

#include <cmath>

namespace {

bool isFrameOf(const zmod::Sheet& sheet, const OdGePoint3d& origin, const OdGeVector3d& xAxis,
               const OdGeVector3d& yAxis) {
  gp_Pln plane;
  if (sheet.plane(plane) != eOk)
    return false;
  const gp_Dir normal = plane.Axis().Direction();
  const OdGeVector3d n(normal.X(), normal.Y(), normal.Z());
  const double tolerance = 1e-9;
  return std::fabs(xAxis.length() - 1.0) < tolerance && std::fabs(yAxis.length() - 1.0) < tolerance &&
         std::fabs(xAxis.dotProduct(yAxis)) < tolerance && std::fabs(xAxis.dotProduct(n)) < tolerance &&
         std::fabs(yAxis.dotProduct(n)) < tolerance &&
         std::fabs(plane.Distance(gp_Pnt(origin.x, origin.y, origin.z))) < 1e-7;
}

}  // namespace

OdResult OdDbRegion::getAreaProp(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis,
                                 double& perimeter, double& area, OdGePoint2d& centroid, double momInertia[2],
                                 double& prodInertia, double prinMoments[2], OdGeVector2d prinAxes[2],
                                 double radiiGyration[2], OdGePoint2d& extentsLow, OdGePoint2d& extentsHigh) const {
  assertReadEnabled();
  const zmod::Sheet& sheet = *m_sheet;
  if (sheet.isNull() || !isFrameOf(sheet, origin, xAxis, yAxis))
    return eInvalidInput;
  OdResult status = sheet.perimeter(perimeter);
  if (status != eOk)
    return status;
  return zmod::guarded([&] {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(sheet.shape(), props);
    area = props.Mass();
    if (!(area > 0.0))
      return eInvalidInput;
    const gp_Pnt centre = props.CentreOfMass();
    const OdGeVector3d toCentre = OdGePoint3d(centre.X(), centre.Y(), centre.Z()) - origin;
    centroid.set(toCentre.dotProduct(xAxis), toCentre.dotProduct(yAxis));
    // A lamina's second moments about its centroid: S = trace(I)/2 - I,
    // I its matrix of inertia there.
    const gp_Mat inertia = props.MatrixOfInertia();
    const double half = (inertia(1, 1) + inertia(2, 2) + inertia(3, 3)) / 2.0;
    const double axes[2][3] = {{xAxis.x, xAxis.y, xAxis.z}, {yAxis.x, yAxis.y, yAxis.z}};
    double second[2][2];
    for (int a = 0; a < 2; ++a) {
      for (int b = 0; b < 2; ++b) {
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
          for (int j = 0; j < 3; ++j)
            sum += axes[a][i] * ((i == j ? half : 0.0) - inertia(i + 1, j + 1)) * axes[b][j];
        }
        second[a][b] = sum;
      }
    }
    // About the frame's axes through its origin (parallel axes).
    momInertia[0] = second[1][1] + area * centroid.y * centroid.y;
    momInertia[1] = second[0][0] + area * centroid.x * centroid.x;
    prodInertia = second[0][1] + area * centroid.x * centroid.y;
    radiiGyration[0] = std::sqrt(momInertia[0] / area);
    radiiGyration[1] = std::sqrt(momInertia[1] / area);
    // Principal moments about the centroid: the moment about an axis u is
    // the second moment across it; the smaller first.
    const double xx = second[0][0], yy = second[1][1], xy = second[0][1];
    const double mean = (xx + yy) / 2.0;
    const double radius = std::sqrt((xx - yy) * (xx - yy) / 4.0 + xy * xy);
    const double angle = 0.5 * std::atan2(2.0 * xy, xx - yy);  // of the largest spread
    OdGeVector2d largestSpread(std::cos(angle), std::sin(angle));
    // The axis along the largest spread has the smallest moment about it.
    prinMoments[0] = mean - radius;
    prinMoments[1] = mean + radius;
    if (largestSpread.x < 0.0 || (largestSpread.x == 0.0 && largestSpread.y < 0.0))
      largestSpread = -largestSpread;
    prinAxes[0] = largestSpread;
    prinAxes[1] = OdGeVector2d(-largestSpread.y, largestSpread.x);
    // The extents in the frame, of the sheet moved into it.
    OdGeMatrix3d toFrame;
    toFrame.setToAlignCoordSys(origin, xAxis, yAxis, xAxis.crossProduct(yAxis), OdGePoint3d::kOrigin,
                               OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
    zmod::Sheet moved;
    OdGeExtents3d extents;
    OdResult result = sheet.transformed(toFrame, moved);
    if (result == eOk)
      result = moved.extents(extents);
    if (result != eOk)
      return result;
    extentsLow.set(extents.minPoint().x, extents.minPoint().y);
    extentsHigh.set(extents.maxPoint().x, extents.maxPoint().y);
    return eOk;
  });
}
