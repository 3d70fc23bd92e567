#pragma once
// The modeler's body: one boundary-representation shape behind a solid.
// Every operation builds its result aside and hands back a body only when
// the result is a valid, outward-facing solid, so that a failure leaves
// the caller's body as it was. Operations that build shapes elsewhere
// (extrusions and sweeps in Extrusion.h) hand them in through fromShape.
#include "ShapeWithText.h"

#include <oda/GeExtents3d.h>
#include <oda/GeMatrix3d.h>
#include <oda/GePoint3d.h>
#include <oda/GeVector3d.h>
#include <oda/OdResult.h>

#include <TopoDS_Shape.hxx>

#include <string>

namespace zmod {

// Mass properties at unit density. Moments and products are about the
// world axes (products as the integrals of xy, yz and zx); the principal
// moments and axes are about the centroid.
struct MassProps {
  double volume = 0.0;
  OdGePoint3d centroid;
  double moments[3] = {0.0, 0.0, 0.0};
  double products[3] = {0.0, 0.0, 0.0};
  double principalMoments[3] = {0.0, 0.0, 0.0};
  OdGeVector3d principalAxes[3];
  double radiiOfGyration[3] = {0.0, 0.0, 0.0};
};

class Body : public ShapeWithText {
 public:
  Body() = default;

  // The shape as a body, once it is checked: valid, closed, with a
  // positive volume (an inside-out solid is turned outward).
  // eGeneralModelingFailure for any other shape.
  static OdResult fromShape(const TopoDS_Shape& shape, Body& body);
  // A box centred on the origin, edges along the axes; eInvalidInput for a
  // length that is not a positive finite number.
  static OdResult box(double xLen, double yLen, double zLen, Body& body);
  // The body written by toText; eGeneralModelingFailure for such text that
  // gives no valid solid. Another modeler's text (without our header) is
  // kept as it is, in a null body, so that it travels on unchanged.
  static OdResult fromText(const std::string& text, Body& body);

  // The body moved, turned, scaled evenly or mirrored (a null body stays
  // null); eCannotScaleNonUniformly for any other matrix, eNotApplicable
  // for another modeler's text.
  OdResult transformed(const OdGeMatrix3d& xform, Body& body) const;

  OdResult area(double& area) const;
  OdResult massProps(MassProps& props) const;
  // The exact box around the faces, without tolerances.
  OdResult extents(OdGeExtents3d& extents) const;
};

}  // namespace zmod
