// Area, mass properties and extents of a body.
#include "Body.h"

#include "FaceIntegrals.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"

#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <gp_Mat.hxx>

#include <cmath>

namespace zmod {

Body::Measures& Body::measures() const {
  if (!m_measures)
    m_measures = std::make_shared<Measures>();
  return *m_measures;
}

OdResult Body::area(double& area) const {
  if (isNull())
    return eInvalidInput;
  Measures& known = measures();
  if (known.hasArea) {
    area = known.area;
    return eOk;
  }
  return guarded([&] {
    known.area = surfaceIntegrals(m_shape).Mass();
    known.hasArea = true;
    area = known.area;
    return eOk;
  });
}

OdResult Body::massProps(MassProps& result) const {
  if (isNull())
    return eInvalidInput;
  std::unique_ptr<const MassProps>& known = measures().massProps;
  if (known) {
    result = *known;
    return eOk;
  }
  return guarded([&] {
    const GProp_GProps props = volumeIntegrals(m_shape);
    MassProps out;
    out.volume = props.Mass();
    const gp_Pnt centre = props.CentreOfMass();
    out.centroid.set(centre.X(), centre.Y(), centre.Z());

    // The central matrix holds the moments on its diagonal and the negated
    // products off it; parallel axes carry both to the world origin.
    const gp_Mat central = props.MatrixOfInertia();
    const double c[3] = {centre.X(), centre.Y(), centre.Z()};
    const double m = out.volume;
    for (int i = 0; i < 3; ++i) {
      const int j = (i + 1) % 3;
      const int k = (i + 2) % 3;
      out.moments[i] = central(i + 1, i + 1) + m * (c[j] * c[j] + c[k] * c[k]);
      out.products[i] = -central(i + 1, j + 1) + m * c[i] * c[j];
      out.radiiOfGyration[i] = m > 0.0 ? std::sqrt(out.moments[i] / m) : 0.0;
    }

    const GProp_PrincipalProps principal = props.PrincipalProperties();
    principal.Moments(out.principalMoments[0], out.principalMoments[1], out.principalMoments[2]);
    out.principalAxes[0] = toVector(principal.FirstAxisOfInertia().XYZ());
    out.principalAxes[1] = toVector(principal.SecondAxisOfInertia().XYZ());
    out.principalAxes[2] = toVector(principal.ThirdAxisOfInertia().XYZ());
    known = std::make_unique<const MassProps>(out);
    result = out;
    return eOk;
  });
}

OdResult Body::extents(OdGeExtents3d& extents) const {
  Measures& known = measures();
  if (!known.hasExtents) {
    OdGeExtents3d found;
    const OdResult status = exactExtents(m_shape, found);
    if (status != eOk)
      return status;
    known.extents = found;
    known.hasExtents = true;
  }
  extents = known.extents;
  return eOk;
}

}  // namespace zmod
