#pragma once
// The kinds of the geometry library's entities, as type() reports them and
// isKindOf() tests them.

namespace OdGe {

enum EntityId {
  kEntity2d,
  kCurve2d,
  kLinearEnt2d,
  kLine2d,
  kLineSeg2d,
  kCircArc2d,
  kEntity3d,
  kCurve3d,
  kLinearEnt3d,
  kLine3d,
  kLineSeg3d,
  kCircArc3d,
  kPlanarEnt,
  kPlane,
  kRay3d,
  kEllipArc3d,
  kSplineEnt3d,
  kNurbCurve3d,
  kPolyline3d,
  kCompositeCrv3d,
  kPointEnt3d,
};

}  // namespace OdGe
