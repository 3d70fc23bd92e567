#pragma once
// The lines the display draws for a body or sheet shown as a wire-frame:
// every edge (seams of curved faces and collapsed edges left out) and
// isolines across the curved faces, each as a polyline sampled finely
// enough to stay within a deviation of its curve.
#include <drawing/GePoint3dArray.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>

#include <TopoDS_Shape.hxx>

namespace zmod {

struct IsolineDensity {
  // Isolines along each parameter direction of a curved face; 0 for none.
  int u = 0, v = 0;
  // Only across directions in which the face closes (round a cylinder,
  // not along it), as the display draws a solid's; else across both.
  bool closedDirectionsOnly = true;
};

// eInvalidInput for a null shape or a deviation that is not a positive
// number.
OdResult wireframeOf(const TopoDS_Shape& shape, const IsolineDensity& isolines, double deviation,
                     OdArray<OdGePoint3dArray>& polylines);

}  // namespace zmod
