/*
 * Sweeps a profile along a path while turning it, by steering the pipe with a second curve that
 * winds round the path. The reach taken from a shape's size sets how far the winding lies from the
 * path, and the finished winding is then passed to the sweep of a wire or a face. A face is swept
 * loop by loop with the same winding, and the solids of its holes are subtracted from that of its
 * outer loop. Outputs are assigned only when all steps have succeeded.
 */
#include "TwistedSweep.h"
#include "PipeFitting.h"

#include "KernelBooleans.h"

#include <BRepAdaptor_CompCurve.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_UniformAbscissa.hxx>
#include <GeomAPI_PointsToBSpline.hxx>
#include <Geom_BSplineCurve.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Quaternion.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <vector>

namespace zmod {

namespace {

// The most turns a twist may wind round the path.
constexpr double kMostWindingTurns = 20.0;

// A direction square to the tangent.
gp_Vec squareTo(const gp_Vec& tangent) {
  // A tangent almost along z has next to no cross product with z, so x is used instead: (0, 0, 1)
  // gives (0, 1, 0). The tangent must not be zero.
  gp_Vec side = tangent.Crossed(gp_Vec(0, 0, 1));
  if (side.Magnitude() < 1e-6 * tangent.Magnitude())
    side = tangent.Crossed(gp_Vec(1, 0, 0));
  return side.Normalized();
}

}  // namespace

OdResult windingAround(const TopoDS_Wire& spine, double twist, double reach, TopoDS_Wire& winding) {
  // The fit through the samples grows much faster than their number: 30
  // turns took a minute, 100 more than five.
  if (!std::isfinite(twist) || std::fabs(twist) > kMostWindingTurns * 2.0 * M_PI)
    return eInvalidInput;
  BRepAdaptor_CompCurve path(spine);
  // Enough samples for the winding to stay smooth: at least 16 a quarter turn.
  const int samples = 64 + static_cast<int>(std::ceil(std::fabs(twist) / (M_PI / 2.0) * 16.0));
  // Stations are equally spaced by length, so a share of the sample count is also a share of the
  // length, which spreads the twist evenly.
  GCPnts_UniformAbscissa stations(path, samples);
  if (!stations.IsDone() || stations.NbPoints() < 2)
    return eGeneralModelingFailure;

  const int count = stations.NbPoints();
  TColgp_Array1OfPnt points(1, count);
  gp_Vec tangent, side;
  for (int i = 1; i <= count; ++i) {
    gp_Pnt point;
    gp_Vec next;
    path.D1(stations.Parameter(i), point, next);
    if (next.Magnitude() <= 1e-12)
      return eGeneralModelingFailure;
    next.Normalize();
    // The side direction carried along without turning, then turned by
    // the twist's share so far.
    side = i == 1 ? squareTo(next) : gp_Quaternion(tangent, next).Multiply(side);
    // Takes out what rounding has left along the tangent, so that the side stays square to the
    // path and of unit length.
    side = (side - next * side.Dot(next)).Normalized();
    // Updated only now, because the carrying step above needs the previous tangent.
    tangent = next;
    // Runs from 0 at the first point to the whole twist at the last. It is applied to the carried
    // side afresh each time and not stored back, so the turns do not add up.
    const double share = twist * (i - 1) / (count - 1);
    const gp_Vec turned = gp_Quaternion(tangent, share).Multiply(side);
    points.SetValue(i, point.Translated(turned * reach));
  }
  GeomAPI_PointsToBSpline fit(points, 3, 8, GeomAbs_C2, 1e-7 * reach);
  if (!fit.IsDone())
    return eGeneralModelingFailure;
  winding = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(fit.Curve()).Edge()).Wire();
  return eOk;
}

// Half the diagonal of the bounding box, but at least 1e-3: a flat 3 by 4 shape gives about 2.5.
// An empty box gives 1.
double windingReachFor(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  return box.IsVoid() ? 1.0 : std::max(1e-3, std::sqrt(box.SquareExtent()) / 2.0);
}

OdResult twistedPipe(const TopoDS_Wire& spine, const TopoDS_Wire& winding, const TopoDS_Wire& wire, bool toSolid,
                     TopoDS_Shape& result) {
  BRepOffsetAPI_MakePipeShell pipe(spine);
  // Without matching by length, the section is steered by the point where the winding crosses the
  // plane square to the spine, which is the plane each winding sample was placed in.
  pipe.SetMode(winding, Standard_False);
  fitPipeClosely(pipe, spine);
  // Neither moved to touch the spine nor turned square to it: the wire is swept from where it
  // lies.
  pipe.Add(wire, Standard_False, Standard_False);
  pipe.Build();
  if (!pipe.IsDone() || (toSolid && !pipe.MakeSolid()))
    return eGeneralModelingFailure;
  result = pipe.Shape();
  return eOk;
}

OdResult twistedFaceSolid(const TopoDS_Wire& spine, const TopoDS_Wire& winding, const TopoDS_Face& face,
                          TopoDS_Shape& result) {
  const TopoDS_Wire outer = BRepTools::OuterWire(face);
  TopoDS_Shape solid;
  OdResult status = twistedPipe(spine, winding, outer, true, solid);
  for (TopExp_Explorer loop(face, TopAbs_WIRE); status == eOk && loop.More(); loop.Next()) {
    // Compared without regard to orientation, so the outer loop is skipped even if the explorer
    // returns it reversed.
    if (loop.Current().IsSame(outer))
      continue;
    TopoDS_Shape hole;
    status = twistedPipe(spine, winding, TopoDS::Wire(loop.Current()), true, hole);
    if (status == eOk)
      status = booleanShapes(solid, hole, BooleanKind::kSubtract, solid);
  }
  if (status == eOk)
    result = solid;
  return status;
}

}  // namespace zmod
