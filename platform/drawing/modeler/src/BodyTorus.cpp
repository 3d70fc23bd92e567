// Tori: the ring, and the two that the kernel's torus refuses, the
// self-intersecting torus and the spindle, as the region that the part of
// the tube's circle beyond the axis sweeps.
#include "Body.h"

#include "ModelerGuard.h"
#include "PrimitiveFrame.h"
#include "ShapeGeometry.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gp_Ax1.hxx>

#include <cmath>

namespace zmod {

OdResult Body::torus(double majorRadius, double minorRadius, const OdGeMatrix3d& placement, Checking checking,
                     Body& body) {
  if (!isModelableLength(std::fabs(majorRadius)) || !isModelableLength(minorRadius))
    return eInvalidInput;
  // A negative torus radius leaves nothing beyond the axis unless the tube
  // reaches across it.
  if (majorRadius < 0.0 && minorRadius <= -majorRadius)
    return eInvalidInput;
  PrimitiveFrame frame;
  if (!primitiveFrameOf(placement, frame))
    return eCannotScaleNonUniformly;
  const double major = majorRadius * frame.scale, minor = minorRadius * frame.scale;
  if (!isModelableLength(std::fabs(major)) || !isModelableLength(minor) || !isModelablePlace(frame.origin))
    return eInvalidInput;

  return guarded([&] {
    TopoDS_Shape shape;
    // The ring, and the horn torus whose tube just reaches the axis. The
    // ring is the kernel's primitive, exact within its range (the hole
    // counts as a size); the horn's surface pinches to a point on the axis,
    // and is checked.
    if (major > 0.0 && minor <= major) {
      BRepPrimAPI_MakeTorus maker(frame.axesAt(frame.origin, frame.z, frame.x), major, minor);
      maker.Build();
      if (!maker.IsDone())
        return eGeneralModelingFailure;
      if (minor < major && isWithinExactRange(frame.origin, std::fmin(minor, major - minor), major + minor))
        return fromExactPrimitive(maker.Shape(), checking, body);
      shape = maker.Shape();
    } else {
      // The tube's circle in the frame's XZ plane, centred at x = major,
      // cut by the axis where it crosses it (z = +-h); the part at x >= 0,
      // bounded by the arc and the axis, swept round the axis.
      const double h = std::sqrt(std::fmax(minor * minor - major * major, 0.0));
      if (!(h > 0.0))
        return eGeneralModelingFailure;
      const gp_Pnt low = toPnt(frame.at(0.0, 0.0, -h));
      const gp_Pnt high = toPnt(frame.at(0.0, 0.0, h));
      const gp_Pnt far = toPnt(frame.at(major + minor, 0.0, 0.0));
      GC_MakeArcOfCircle arc(low, far, high);
      if (!arc.IsDone())
        return eGeneralModelingFailure;
      BRepBuilderAPI_MakeWire wire(BRepBuilderAPI_MakeEdge(arc.Value()).Edge(),
                                   BRepBuilderAPI_MakeEdge(high, low).Edge());
      if (!wire.IsDone())
        return eGeneralModelingFailure;
      BRepBuilderAPI_MakeFace face(wire.Wire(), Standard_True);
      if (!face.IsDone())
        return eGeneralModelingFailure;
      BRepPrimAPI_MakeRevol maker(face.Face(), gp_Ax1(toPnt(frame.origin), gp_Dir(toVec(frame.z))));
      maker.Build();
      if (!maker.IsDone())
        return eGeneralModelingFailure;
      shape = maker.Shape();
    }
    return fromShape(shape, checking, body);
  });
}

}  // namespace zmod
