// Profiles of solids and bodies through Open CASCADE's exact hidden-line
// removal. The algorithm gives each visible or hidden stretch both as a
// projected edge on the view plane and as the stretch of the solid's own
// edge in space; hidden stretches are tested against the projected visible
// edges, so that a hidden line drawn under a visible one is dropped.
#include <drawing/DbBody.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbFlatShot.h>

#include "Body.h"
#include "ModelerGuard.h"
#include "ProjectedEdges.h"
#include "ShapeGeometry.h"
#include "Sheet.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_Curve.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Ax2.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

TopoDS_Shape profiledShape(const OdDbEntity* entity) {
  if (const OdDb3dSolid* solid = OdDb3dSolid::cast(entity).get())
    return solid->isNull() ? TopoDS_Shape() : solid->body().shape();
  if (const OdDbBody* body = OdDbBody::cast(entity).get()) {
    if (body->isNull())
      return TopoDS_Shape();
    return body->body().isNull() ? body->sheet().shape() : body->body().shape();
  }
  return TopoDS_Shape();
}

TopoDS_Compound newCompound() {
  TopoDS_Compound compound;
  BRep_Builder().MakeCompound(compound);
  return compound;
}

void addEdgesOf(const TopoDS_Shape& shape, TopoDS_Compound& into) {
  if (shape.IsNull())
    return;
  BRep_Builder builder;
  for (TopExp_Explorer edges(shape, TopAbs_EDGE); edges.More(); edges.Next())
    builder.Add(into, edges.Current());
}

// Projected edges, for telling how far a point of the view plane is from
// the nearest of them.
class EdgesInView {
 public:
  explicit EdgesInView(const TopoDS_Compound& projected) {
    for (TopExp_Explorer at(projected, TopAbs_EDGE); at.More(); at.Next()) {
      const TopoDS_Edge& edge = TopoDS::Edge(at.Current());
      Piece piece;
      piece.curve = BRep_Tool::Curve(edge, piece.first, piece.last);
      if (piece.curve.IsNull())
        continue;
      BRepBndLib::Add(edge, piece.box);
      m_pieces.push_back(piece);
    }
  }

  bool covers(const gp_Pnt& point, double tolerance) const {
    for (const Piece& piece : m_pieces) {
      if (piece.box.IsOut(point) && piece.box.Distance(Bnd_Box(point, point)) > tolerance)
        continue;
      if (point.Distance(piece.curve->Value(piece.first)) <= tolerance ||
          point.Distance(piece.curve->Value(piece.last)) <= tolerance)
        return true;
      GeomAPI_ProjectPointOnCurve nearest(point, piece.curve, piece.first, piece.last);
      if (nearest.NbPoints() > 0 && nearest.LowerDistance() <= tolerance)
        return true;
    }
    return false;
  }

 private:
  struct Piece {
    Handle(Geom_Curve) curve;
    double first = 0.0, last = 0.0;
    Bnd_Box box;
  };
  std::vector<Piece> m_pieces;
};

struct Run {
  double from, to;
  bool covered;
};

// The stretches of an edge that the projected edges cover (or leave
// uncovered, as asked) in the view; toView maps the edge's points onto the
// view plane's local coordinates. A run shorter than `shortest` goes with
// its neighbours: where an edge only touches another (at a shared corner,
// or tangent to it) it is not under it, and the gaps that approximations
// leave in a covered stretch are not gaps.
void stretches(const TopoDS_Edge& edge, const gp_Trsf& toView, const EdgesInView& cover, double tolerance,
               double shortest, bool keepCovered, TopoDS_Compound& into) {
  double first = 0.0, last = 0.0;
  const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
  if (curve.IsNull())
    return;
  const auto covered = [&](double t) {
    gp_Pnt p = curve->Value(t).Transformed(toView);
    p.SetZ(0.0);
    return cover.covers(p, tolerance);
  };
  // Where coverage changes between two samples, found by halving.
  const auto boundary = [&](double from, double to, bool coveredAtFrom) {
    for (int i = 0; i < 40; ++i) {
      const double middle = 0.5 * (from + to);
      (covered(middle) == coveredAtFrom ? from : to) = middle;
    }
    return 0.5 * (from + to);
  };
  const auto lengthOf = [&](double from, double to) {
    double length = 0.0;
    gp_Pnt previous = curve->Value(from);
    for (int i = 1; i <= 8; ++i) {
      const gp_Pnt next = curve->Value(from + (to - from) * i / 8);
      length += previous.Distance(next);
      previous = next;
    }
    return length;
  };
  const int steps = 64;
  std::vector<Run> runs;
  bool state = covered(first);
  double runStart = first;
  for (int i = 1; i <= steps; ++i) {
    const double previous = first + (last - first) * (i - 1) / steps, t = first + (last - first) * i / steps;
    const bool now = covered(t);
    if (now == state)
      continue;
    const double change = boundary(previous, t, state);
    runs.push_back({runStart, change, state});
    runStart = change;
    state = now;
  }
  runs.push_back({runStart, last, state});
  for (Run& run : runs)
    if (runs.size() > 1 && lengthOf(run.from, run.to) <= shortest)
      run.covered = !run.covered;
  BRep_Builder builder;
  for (size_t i = 0; i < runs.size();) {
    size_t j = i;
    while (j + 1 < runs.size() && runs[j + 1].covered == runs[i].covered)
      ++j;
    const double from = runs[i].from, to = runs[j].to;
    if (runs[i].covered == keepCovered && to - from > 1e-12) {
      if (from == first && to == last)
        builder.Add(into, edge);
      else
        builder.Add(into, BRepBuilderAPI_MakeEdge(curve, from, to).Edge());
    }
    i = j + 1;
  }
}

void appendCurves(const TopoDS_Shape& edges, OdDbEntityPtrArray& curves) {
  for (TopExp_Explorer at(edges, TopAbs_EDGE); at.More(); at.Next()) {
    OdDbEntityPtr curve = zmod::projectedCurve(TopoDS::Edge(at.Current()));
    if (!curve.isNull())
      curves.append(curve);
  }
}

bool finiteDirection(const OdGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && !v.isZeroLength();
}

}  // namespace

OdResult OdDbBody::getProfile(const OdDbEntityPtrArray& entities, const OdGePoint3d& eye, const OdGePoint3d& target,
                              const OdGePoint3d& planePoint, const OdGeVector3d& viewDirection,
                              OdDbEntityPtrArray& visibleEdges, OdDbEntityPtrArray& hiddenEdges, bool projectToPlane,
                              bool deleteTangentEdges, bool hiddenSeparate) {
  visibleEdges.clear();
  hiddenEdges.clear();
  const OdGeVector3d view = finiteDirection(viewDirection) ? viewDirection : eye - target;
  OdGeVector3d right, up;
  if (!finiteDirection(view) || !kvdbFlatShotAxes(view, right, up))
    return eInvalidInput;
  const double curveTolerance = 1e-7;
  return zmod::guarded([&] {
    Handle(HLRBRep_Algo) algo = new HLRBRep_Algo();
    Bnd_Box extent;
    int loaded = 0;
    for (const OdDbEntityPtr& entity : entities) {
      const TopoDS_Shape shape = entity.isNull() ? TopoDS_Shape() : profiledShape(entity.get());
      if (shape.IsNull())
        continue;
      algo->Add(shape);
      BRepBndLib::Add(shape, extent);
      ++loaded;
    }
    if (loaded == 0)
      return eOk;
    const gp_Ax2 frame(zmod::toPnt(planePoint), gp_Dir(zmod::toVec(view.normal())), gp_Dir(zmod::toVec(right)));
    algo->Projector(HLRAlgo_Projector(frame));
    algo->Update();
    algo->Hide();
    HLRBRep_HLRToShape result(algo);
    std::vector<HLRBRep_TypeOfResultingEdge> kinds = {HLRBRep_Sharp, HLRBRep_OutLine};
    if (!deleteTangentEdges)
      kinds.push_back(HLRBRep_Rg1Line);
    const auto gather = [&](HLRBRep_TypeOfResultingEdge kind, bool visible, bool inSpace) {
      TopoDS_Compound edges = newCompound();
      addEdgesOf(result.CompoundOfEdges(kind, visible, inSpace), edges);
      if (!inSpace)
        zmod::buildProjectedCurves(edges, curveTolerance);
      return edges;
    };
    const auto addAll = [](const TopoDS_Compound& from, TopoDS_Compound& into) { addEdgesOf(from, into); };
    // Local coordinates of the view plane (X right, Y up, Z towards the eye)
    // and back to the world.
    gp_Trsf toView;
    toView.SetTransformation(gp_Ax3(frame));
    const gp_Trsf toWorld = toView.Inverted();
    const double diagonal = extent.IsVoid() ? 1.0 : std::sqrt(extent.SquareExtent());
    const double tolerance = 1e-6 * std::max(1.0, diagonal), shortest = 1e-3 * std::max(1.0, diagonal);

    // The projected edges tell what is seen and hidden. In space, each
    // edge is the stretch of the solid's own edge that the algorithm gives,
    // kept only where it lies on a projected edge of its kind and
    // visibility (the algorithm's spatial outlines are not to be trusted
    // alone).
    TopoDS_Compound visibleInView = newCompound(), hidden = newCompound(), visibleInSpace = newCompound();
    for (HLRBRep_TypeOfResultingEdge kind : kinds) {
      const TopoDS_Compound seen = gather(kind, true, false), behind = gather(kind, false, false);
      addAll(seen, visibleInView);
      if (projectToPlane) {
        addAll(behind, hidden);
        continue;
      }
      const EdgesInView seenOfKind(seen), behindOfKind(behind);
      const TopoDS_Compound seenInSpace = gather(kind, true, true), behindInSpace = gather(kind, false, true);
      for (TopExp_Explorer at(seenInSpace, TopAbs_EDGE); at.More(); at.Next())
        stretches(TopoDS::Edge(at.Current()), toView, seenOfKind, tolerance, shortest, true, visibleInSpace);
      for (TopExp_Explorer at(behindInSpace, TopAbs_EDGE); at.More(); at.Next())
        stretches(TopoDS::Edge(at.Current()), toView, behindOfKind, tolerance, shortest, true, hidden);
    }
    // A hidden stretch under a visible edge is not drawn.
    TopoDS_Compound hiddenKept = newCompound();
    const EdgesInView cover(visibleInView);
    for (TopExp_Explorer at(hidden, TopAbs_EDGE); at.More(); at.Next())
      stretches(TopoDS::Edge(at.Current()), projectToPlane ? gp_Trsf() : toView, cover, tolerance, shortest, false,
                hiddenKept);
    if (projectToPlane) {
      appendCurves(BRepBuilderAPI_Transform(visibleInView, toWorld, true).Shape(), visibleEdges);
      appendCurves(BRepBuilderAPI_Transform(hiddenKept, toWorld, true).Shape(),
                   hiddenSeparate ? hiddenEdges : visibleEdges);
    } else {
      appendCurves(visibleInSpace, visibleEdges);
      appendCurves(hiddenKept, hiddenSeparate ? hiddenEdges : visibleEdges);
    }
    return eOk;
  });
}
