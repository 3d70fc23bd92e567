// Rounding and bevelling a solid's edges, and the markers and pieces of
// its faces and edges.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "ModelerGuard.h"
#include "SolidEdgePaths.h"
#include "SubentAppearance.h"

#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <TopExp_Explorer.hxx>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A value that is not a number or is infinite fails the first test, zero and negative lengths the
// second.
bool isPositiveLength(double value) { return std::isfinite(value) && value > 0.0; }

// The edges the ids name, or false when one names none.
bool blendEdgesOf(const TopoDS_Shape& shape, const OdArray<OdDbSubentId*>& ids, std::vector<TopoDS_Edge>& edges) {
  // One edge comes out per id and in the same order, which lets filletEdges pair radius[k] with
  // edges[k]. An empty list of ids counts as a failure too, and on failure the output may already
  // hold the edges found so far.
  for (const OdDbSubentId* id : ids) {
    if (!id || id->type() != OdDb::kEdgeSubentType)
      return false;
    const TopoDS_Edge edge = zmod::solidEdgeAt(shape, id->index());
    if (edge.IsNull())
      return false;
    edges.push_back(edge);
  }
  return !edges.empty();
}

bool faceHasEdge(const TopoDS_Face& face, const TopoDS_Edge& edge) {
  for (TopExp_Explorer bound(face, TopAbs_EDGE); bound.More(); bound.Next()) {
    // IsSame ignores orientation. Two faces sharing an edge usually run it in opposite directions,
    // so IsEqual could miss it.
    if (bound.Current().IsSame(edge))
      return true;
  }
  return false;
}

}  // namespace

OdResult OdDb3dSolid::getGsMarkersAtSubentPath(const OdDbFullSubentPath& path, OdArray<OdGsMarker>& markers) const {
  assertReadEnabled();
  return zmod::guarded([&] { return zmod::solidMarkersAtPath(built()->shape(), path.subentId(), markers); });
}

OdResult OdDb3dSolid::explode(OdRxObjectPtrArray& entitySet) const {
  assertReadEnabled();
  if (isNull())
    return eInvalidInput;
  // A body that is no preview has passed the kernel's check.
  return zmod::explodeSolidFaces(built()->shape(), *this, entitySet, !built()->isPreview());
}

OdResult OdDb3dSolid::filletEdges(const OdArray<OdDbSubentId*>& edgeSubentIds, const OdArray<double>& radius,
                                  const OdArray<double>& startSetback, const OdArray<double>& endSetback) {
  assertWriteEnabled();
  if (isNull() || radius.length() != edgeSubentIds.length() || startSetback.length() != edgeSubentIds.length() ||
      endSetback.length() != edgeSubentIds.length())
    return eInvalidInput;
  for (double r : radius) {
    if (!isPositiveLength(r))
      return eInvalidInput;
  }
  // Fetched before the status below, whose name built hides the method from there on. The
  // reference points into the body held now, so takeBody must wait until the kernel and the
  // history are done with it.
  const TopoDS_Shape& shape = built()->shape();
  std::vector<TopoDS_Edge> edges;
  if (!blendEdgesOf(shape, edgeSubentIds, edges))
    return eInvalidInput;
  zmod::Body rounded;
  const OdResult built = zmod::guarded([&] {
    BRepFilletAPI_MakeFillet fillet(shape);
    // All edges are added before the one Build, so the kernel works out the corners where they
    // meet together.
    for (size_t k = 0; k < edges.size(); ++k)
      fillet.Add(radius[static_cast<unsigned>(k)], edges[k]);
    fillet.Build();
    // Shape() throws when the build is not done, so this is asked first.
    if (!fillet.IsDone())
      return eGeneralModelingFailure;
    const OdResult taken = zmod::Body::fromShape(fillet.Shape(), rounded);
    // The history is made against the shape the body took, not the fillet's own, because the
    // body's check may change it, as when a solid is turned outward. It is left out when there is
    // no appearance to carry over.
    if (taken == eOk && !m_appearance->empty())
      rounded.setHistory(std::make_shared<zmod::SubentHistory>(zmod::subentHistoryOf(fillet, shape, rounded.shape())));
    return taken;
  });
  if (built != eOk)
    return eGeneralModelingFailure;
  takeBody(rounded);
  return eOk;
}

OdResult OdDb3dSolid::chamferEdges(const OdArray<OdDbSubentId*>& edgeSubentIds, const OdDbSubentId& baseFaceSubentId,
                                   double baseDist, double otherDist) {
  assertWriteEnabled();
  if (isNull() || !isPositiveLength(baseDist) || !isPositiveLength(otherDist) ||
      baseFaceSubentId.type() != OdDb::kFaceSubentType)
    return eInvalidInput;
  const TopoDS_Shape& shape = built()->shape();
  const TopoDS_Face base = zmod::solidFaceAt(shape, baseFaceSubentId.index());
  std::vector<TopoDS_Edge> edges;
  if (base.IsNull() || !blendEdgesOf(shape, edgeSubentIds, edges))
    return eInvalidInput;
  // The kernel measures baseDist on the base face, so an edge that does not bound it has no such
  // side. With baseDist 2 and otherDist 1 the bevel cuts 2 into the base and 1 into the neighbour.
  // One stray edge refuses the whole call before anything is built.
  for (const TopoDS_Edge& edge : edges) {
    if (!faceHasEdge(base, edge))
      return eInvalidInput;
  }
  zmod::Body bevelled;
  const OdResult built = zmod::guarded([&] {
    BRepFilletAPI_MakeChamfer chamfer(shape);
    for (const TopoDS_Edge& edge : edges)
      chamfer.Add(baseDist, otherDist, edge, base);
    chamfer.Build();
    if (!chamfer.IsDone())
      return eGeneralModelingFailure;
    // Checked first and only then given its history, in the same order as in filletEdges.
    const OdResult taken = zmod::Body::fromShape(chamfer.Shape(), bevelled);
    if (taken == eOk && !m_appearance->empty())
      bevelled.setHistory(std::make_shared<zmod::SubentHistory>(zmod::subentHistoryOf(chamfer, shape, bevelled.shape())));
    return taken;
  });
  if (built != eOk)
    return eGeneralModelingFailure;
  takeBody(bevelled);
  return eOk;
}
