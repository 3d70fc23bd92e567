#include "ScaledSweep.h"
#include "PipeFitting.h"

#include "FaceIntegrals.h"
#include "KernelDeadline.h"
#include "TwistedSweep.h"
#include "ShapeGeometry.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepLib_FindSurface.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <Bnd_Box.hxx>
#include <Geom_Plane.hxx>
#include <Law_BSpFunc.hxx>
#include <Law_BSpline.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <cmath>

namespace zmod {

namespace {

// Where the path turns by more than this it has a corner.
constexpr double kCornerAngle = 1e-6;
// A section narrower than this (relative) has vanished.
constexpr double kSmallestSize = 1e-6;
// Corners sharper than this fold the path back on itself.
constexpr double kSharpestTurn = M_PI * 175.0 / 180.0;

// A stretch of the path without corners, and where it lies along it.
struct Stretch {
  TopoDS_Wire wire;
  double start = 0.0;
  double end = 0.0;
  gp_Pnt endPoint;
  gp_Dir startTangent;
  gp_Dir endTangent;
  // What the sections keep their bearing to while they twist; null
  // without a twist.
  TopoDS_Wire winding;
};

// The edge's point and direction of travel at its start or end, as the
// wire runs through it.
void endOf(const TopoDS_Edge& edge, bool atEnd, gp_Pnt& point, gp_Dir& tangent) {
  BRepAdaptor_Curve curve(edge);
  const bool reversed = edge.Orientation() == TopAbs_REVERSED;
  const double parameter = (atEnd != reversed) ? curve.LastParameter() : curve.FirstParameter();
  gp_Vec derivative;
  curve.D1(parameter, point, derivative);
  tangent = gp_Dir(reversed ? -derivative : derivative);
}

std::vector<Stretch> stretchesOf(const TopoDS_Wire& path) {
  std::vector<Stretch> stretches;
  BRepBuilderAPI_MakeWire current;
  Stretch stretch;
  double length = 0.0;
  bool open = false;
  for (BRepTools_WireExplorer explorer(path); explorer.More(); explorer.Next()) {
    const TopoDS_Edge& edge = explorer.Current();
    gp_Pnt start, end;
    gp_Dir startTangent, endTangent;
    endOf(edge, false, start, startTangent);
    endOf(edge, true, end, endTangent);
    if (open && stretch.endTangent.Angle(startTangent) > kCornerAngle) {
      stretch.wire = current.Wire();
      stretch.end = length;
      stretches.push_back(stretch);
      current = BRepBuilderAPI_MakeWire();
      open = false;
    }
    if (!open) {
      stretch = Stretch();
      stretch.start = length;
      stretch.startTangent = startTangent;
      open = true;
    }
    current.Add(edge);
    length += lineIntegrals(edge).Mass();
    stretch.endPoint = end;
    stretch.endTangent = endTangent;
  }
  if (open) {
    stretch.wire = current.Wire();
    stretch.end = length;
    stretches.push_back(stretch);
  }
  return stretches;
}

// The law over one stretch relative to the size at its start: the size
// is quadratic in the length, so three values give it exactly. The pipe
// spreads a law's parameters over its spine by length.
Handle(Law_Function) stretchLaw(const SizeLaw& law, const Stretch& stretch) {
  const double first = law.at(stretch.start);
  const double last = law.at(stretch.end) / first;
  const double middle = law.at((stretch.start + stretch.end) / 2.0) / first;
  TColStd_Array1OfReal poles(1, 3);
  poles(1) = 1.0;
  poles(2) = (4.0 * middle - 1.0 - last) / 2.0;
  poles(3) = last;
  TColStd_Array1OfReal knots(1, 2);
  knots(1) = 0.0;
  knots(2) = 1.0;
  TColStd_Array1OfInteger multiplicities(1, 2);
  multiplicities(1) = 3;
  multiplicities(2) = 3;
  Handle(Law_BSpline) spline = new Law_BSpline(poles, knots, multiplicities, 2);
  return new Law_BSpFunc(spline, 0.0, 1.0);
}

TopoDS_Wire wireOf(const TopoDS_Shape& shape) {
  if (shape.ShapeType() == TopAbs_FACE)
    return BRepTools::OuterWire(TopoDS::Face(shape));
  return TopoDS::Wire(shape);
}

// The closed section swept along one stretch; its end section too.
bool sweepStretch(const Stretch& stretch, const TopoDS_Wire& section, const SizeLaw& law, TopoDS_Shape& solid,
                  TopoDS_Wire& endSection) {
  BRepOffsetAPI_MakePipeShell pipe(stretch.wire);
  if (stretch.winding.IsNull())
    pipe.SetMode(Standard_False);
  else
    pipe.SetMode(stretch.winding, Standard_False);
  fitPipeClosely(pipe, stretch.wire);
  pipe.SetLaw(section, stretchLaw(law, stretch), Standard_False, Standard_False);
  pipe.Build();
  if (!pipe.IsDone() || !pipe.MakeSolid())
    return false;
  solid = pipe.Shape();
  endSection = wireOf(pipe.LastShape());
  return true;
}

double sizeOf(const TopoDS_Shape& shape) {
  Bnd_Box box;
  BRepBndLib::Add(shape, box);
  return box.IsVoid() ? 0.0 : std::sqrt(box.SquareExtent());
}

// A block of half-width reach on one side of the plane through point.
TopoDS_Shape blockBeside(const gp_Pnt& point, const gp_Dir& side, double reach) {
  const gp_Ax2 frame(point, side);
  const gp_Pnt corner = point.Translated(gp_Vec(frame.XDirection()) * -reach + gp_Vec(frame.YDirection()) * -reach);
  return BRepPrimAPI_MakeBox(gp_Ax2(corner, side, frame.XDirection()), 2.0 * reach, 2.0 * reach, reach).Shape();
}

// Null when the kernel fails or the deadline passes (an empty operand, as
// after an earlier failure, gives null too).
TopoDS_Shape fused(const TopoDS_Shape& a, const TopoDS_Shape& b, const Handle(KernelDeadline)& deadline) {
  if (a.IsNull() || b.IsNull() || deadline->expired())
    return TopoDS_Shape();
  BRepAlgoAPI_Fuse fuse(a, b, deadline->Start());
  return fuse.IsDone() && !deadline->expired() ? fuse.Shape() : TopoDS_Shape();
}

TopoDS_Shape cut(const TopoDS_Shape& a, const TopoDS_Shape& b, const Handle(KernelDeadline)& deadline) {
  if (a.IsNull() || b.IsNull() || deadline->expired())
    return TopoDS_Shape();
  BRepAlgoAPI_Cut difference(a, b, deadline->Start());
  return difference.IsDone() && !deadline->expired() ? difference.Shape() : TopoDS_Shape();
}

// One closed wire swept along the stretches. At a corner each stretch's
// solid is carried on by its end section (a prism along the way it was
// going) and cut back at the mitre plane, which halves the turn; the next
// stretch starts from that section turned with the path.
bool sweepWire(const std::vector<Stretch>& stretches, const TopoDS_Wire& wire, const SizeLaw& law,
               const Handle(KernelDeadline)& deadline, TopoDS_Shape& solid, TopoDS_Wire& lastSection) {
  std::vector<TopoDS_Shape> pieces;
  TopoDS_Wire section = wire;
  TopoDS_Shape carriedBack;  // the extension the next stretch takes at its start
  TopoDS_Shape cutBack;      // and the block that trims it and that stretch at the mitre
  for (size_t i = 0; i < stretches.size(); ++i) {
    TopoDS_Shape piece;
    TopoDS_Wire endSection;
    if (deadline->expired() || !sweepStretch(stretches[i], section, law, piece, endSection))
      return false;
    if (i > 0)
      piece = cut(fused(piece, carriedBack, deadline), cutBack, deadline);
    if (i + 1 < stretches.size()) {
      const gp_Pnt corner = stretches[i].endPoint;
      const gp_Dir arriving = stretches[i].endTangent;
      const gp_Dir leaving = stretches[i + 1].startTangent;
      const double turn = arriving.Angle(leaving);
      if (turn > kSharpestTurn)
        return false;
      gp_Trsf turning;
      turning.SetRotation(gp_Ax1(corner, arriving.Crossed(leaving)), turn);
      section = TopoDS::Wire(BRepBuilderAPI_Transform(endSection, turning, Standard_True).Shape());

      const gp_Dir mitre(gp_Vec(arriving) + gp_Vec(leaving));
      const double size = sizeOf(endSection);
      const double overshoot = size * (std::tan(turn / 2.0) + 0.1);
      const double reach = overshoot + 2.0 * size;
      const TopoDS_Shape ahead =
          BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(endSection, Standard_True).Face(), gp_Vec(arriving) * overshoot)
              .Shape();
      piece = cut(fused(piece, ahead, deadline), blockBeside(corner, mitre, reach), deadline);
      carriedBack =
          BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(section, Standard_True).Face(), gp_Vec(leaving) * -overshoot)
              .Shape();
      cutBack = blockBeside(corner, mitre.Reversed(), reach);
    } else {
      lastSection = endSection;
    }
    if (piece.IsNull())
      return false;
    pieces.push_back(piece);
  }
  TopoDS_Shape whole = pieces.front();
  for (size_t i = 1; i < pieces.size() && !whole.IsNull(); ++i)
    whole = fused(whole, pieces[i], deadline);
  if (whole.IsNull())
    return false;
  if (pieces.size() == 1) {
    solid = whole;
    return true;
  }
  // The mitre planes leave faces split in two along them.
  ShapeUpgrade_UnifySameDomain unify(whole, Standard_True, Standard_True, Standard_False);
  unify.Build();
  solid = unify.Shape();
  return true;
}

bool planeOf(const TopoDS_Shape& shape, gp_Pln& plane) {
  BRepLib_FindSurface find(shape, 1e-7, Standard_True);
  Handle(Geom_Plane) found = find.Found() ? Handle(Geom_Plane)::DownCast(find.Surface()) : nullptr;
  if (found.IsNull())
    return false;
  plane = found->Pln();
  return true;
}

}  // namespace

OdResult scaledSweepSolid(const TopoDS_Wire& path, const TopoDS_Shape& faces, const SizeLaw& law, double twist,
                          TopoDS_Shape& solid, std::vector<gp_Pln>& caps) {
  if (!(law.length > 0.0) || law.at(law.length) < kSmallestSize)
    return eGeneralModelingFailure;
  std::vector<Stretch> stretches = stretchesOf(path);
  if (stretches.empty())
    return eGeneralModelingFailure;
  // Each stretch turns by its share of the twist; a corner hands the next
  // one the section as it arrived, turned with the path.
  if (twist != 0.0) {
    const double reach = windingReachFor(faces);
    for (Stretch& stretch : stretches) {
      const double share = twist * (stretch.end - stretch.start) / law.length;
      if (windingAround(stretch.wire, share, reach, stretch.winding) != eOk)
        return eGeneralModelingFailure;
    }
  }
  std::vector<TopoDS_Shape> solids;
  caps.clear();
  const Handle(KernelDeadline) deadline = new KernelDeadline();
  for (TopExp_Explorer face(faces, TopAbs_FACE); face.More(); face.Next()) {
    const TopoDS_Face& profile = TopoDS::Face(face.Current());
    const TopoDS_Wire outer = BRepTools::OuterWire(profile);
    TopoDS_Shape made;
    TopoDS_Wire endSection;
    if (!sweepWire(stretches, outer, law, deadline, made, endSection))
      return eGeneralModelingFailure;
    for (TopExp_Explorer wire(profile, TopAbs_WIRE); wire.More(); wire.Next()) {
      if (wire.Current().IsSame(outer))
        continue;
      TopoDS_Shape hole;
      TopoDS_Wire unused;
      if (!sweepWire(stretches, TopoDS::Wire(wire.Current()), law, deadline, hole, unused))
        return eGeneralModelingFailure;
      made = cut(made, hole, deadline);
      if (made.IsNull())
        return eGeneralModelingFailure;
    }
    gp_Pln start, end;
    if (caps.empty() && planeOf(outer, start) && planeOf(endSection, end)) {
      caps.push_back(start);
      caps.push_back(end);
    }
    solids.push_back(made);
  }
  if (solids.empty())
    return eGeneralModelingFailure;
  solid = oneOrCompoundOf(solids);
  return eOk;
}

}  // namespace zmod
