// Area, mass properties and extents of a body.
#include "Body.h"

#include "FaceIntegrals.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "Wireframe.h"

#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <gp_Mat.hxx>

#include <algorithm>
#include <cmath>

namespace zmod {

// Works out a body's wireframe, area, mass properties and extents on first request and keeps them
// in one Measures record, made here when first needed. Each query looks there first, and stores a
// value only once it is complete, so a failed computation is tried again at the next call. Kept
// values are not compared with the shape, so they hold only while m_shape stays the same.
Body::Measures& Body::measures() const {
  if (!m_measures)
    m_measures = std::make_shared<Measures>();
  return *m_measures;
}

OdResult Body::wireframe(int isolines, double deviation, OdArray<OdGePoint3dArray>& polylines) const {
  if (isNull())
    return eInvalidInput;
  std::unique_ptr<const KeptWireframe>& kept = measures().wireframe;
  // One wireframe is kept, for the last settings asked. Both must match exactly; any other
  // deviation, however close, builds anew and replaces it.
  if (kept && kept->isolines == isolines && kept->deviation == deviation) {
    polylines = kept->polylines;
    return eOk;
  }
  auto made = std::make_unique<KeptWireframe>();
  made->isolines = isolines;
  made->deviation = deviation;
  const OdResult status = wireframeOf(m_shape, IsolineDensity{isolines, isolines, true}, deviation, made->polylines);
  if (status != eOk)
    return status;
  // Copied out before the move below, which leaves made empty.
  polylines = made->polylines;
  kept = std::move(made);
  return eOk;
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
    // Set after the integral, so that an exception in it cannot mark an unset area as known.
    known.hasArea = true;
    area = known.area;
    return eOk;
  });
}

namespace {

// Any axes across equal principal moments are principal: the kernel's are
// then its round-off's choice (a sphere's along [0.70709602 -0.70709598
// -0.00552250]). They are taken along the coordinate axes instead, as far
// as the other axis allows.
void alignEqualMomentsAxes(const double moments[3], OdGeVector3d axes[3]) {
  const double largest = std::max({std::fabs(moments[0]), std::fabs(moments[1]), std::fabs(moments[2])});
  // Relative to the largest moment, so the test does not depend on the size or units of the body.
  const double alike = 1e-9 * largest;
  const auto equal = [&](int i, int j) { return std::fabs(moments[i] - moments[j]) <= alike; };
  if (equal(0, 1) && equal(1, 2)) {
    axes[0] = OdGeVector3d::kXAxis;
    axes[1] = OdGeVector3d::kYAxis;
    axes[2] = OdGeVector3d::kZAxis;
    return;
  }
  // Looks for the axis whose two partners have equal moments; when no pair is equal the kernel's
  // axes stay.
  for (int lone = 0; lone < 3; ++lone) {
    const int i = (lone + 1) % 3, j = (lone + 2) % 3;
    if (!equal(std::min(i, j), std::max(i, j)))
      continue;
    const OdGeVector3d normal = axes[lone].normal();
    // The coordinate axis nearest the plane of the pair, into it.
    const OdGeVector3d candidates[3] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};
    int best = 0;
    // The smallest dot product marks the axis nearest the plane. The margin leaves ties to the
    // earlier axis instead of round-off: for a lone axis along Z, X and Y both give 0 and X is
    // taken.
    for (int k = 1; k < 3; ++k)
      if (std::fabs(candidates[k].dotProduct(normal)) < std::fabs(candidates[best].dotProduct(normal)) - 1e-12)
        best = k;
    // The smallest component of a unit vector is at most about 0.577, so what remains is at least
    // about 0.816 long and can be normalized.
    OdGeVector3d first = candidates[best] - normal * candidates[best].dotProduct(normal);
    first.normalize();
    const int low = std::min(i, j), high = std::max(i, j);
    // The cross product reads the other two axes, so both must be set before it. With Z alone in
    // slot 2, X goes to slot 0 and slot 1 becomes Z x X = Y.
    axes[lone] = normal;
    axes[low] = first;
    axes[high] = axes[(high + 1) % 3].crossProduct(axes[(high + 2) % 3]);  // right-handed
    return;
  }
}

}  // namespace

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
      // A cube of side 1 centred at (2,0,0) has 1/6 about each central axis; about the world axes
      // that gives 0.167 for X and 4.167 for Y and Z. The matrix counts from 1, hence the added
      // ones.
      out.moments[i] = central(i + 1, i + 1) + m * (c[j] * c[j] + c[k] * c[k]);
      // Pairs axis i with the next one round, so the products come in the order XY, YZ, ZX.
      out.products[i] = -central(i + 1, j + 1) + m * c[i] * c[j];
      out.radiiOfGyration[i] = m > 0.0 ? std::sqrt(out.moments[i] / m) : 0.0;
    }

    const GProp_PrincipalProps principal = props.PrincipalProperties();
    principal.Moments(out.principalMoments[0], out.principalMoments[1], out.principalMoments[2]);
    out.principalAxes[0] = toVector(principal.FirstAxisOfInertia().XYZ());
    out.principalAxes[1] = toVector(principal.SecondAxisOfInertia().XYZ());
    out.principalAxes[2] = toVector(principal.ThirdAxisOfInertia().XYZ());
    // Done before the result is kept, so that later calls return the same aligned axes.
    alignEqualMomentsAxes(out.principalMoments, out.principalAxes);
    known = std::make_unique<const MassProps>(out);
    result = out;
    return eOk;
  });
}

OdResult Body::extents(OdGeExtents3d& extents) const {
  Measures& known = measures();
  if (!known.hasExtents) {
    OdGeExtents3d found;
    // On failure neither the kept extents nor the caller's are touched.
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
