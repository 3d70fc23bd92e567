/*
 * Numbers a solid's faces and edges from 1, translates between those numbers, display markers and
 * subentity paths, and breaks a solid into regions and curves. The numbers are places in the
 * explorer's face order and the kernel's edge map, so they belong to one shape and may name
 * something else once it changes. Lookups share indexOf, which holds the lists of the shape last
 * asked about on each thread. A reference taken from it holds only until that thread asks about
 * another shape.
 */
#include "SolidEdgePaths.h"

#include "CurveEdges.h"
#include "ModelerGuard.h"
#include "Subentities.h"

#include <BRepGProp_Face.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <memory>
#include <utility>

namespace zmod {

namespace {

// Face number n is element n - 1 here, so a change of this order would change what every face
// number means.
std::vector<TopoDS_Face> facesInOrder(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> faces;
  for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
    faces.push_back(TopoDS::Face(face.Current()));
  return faces;
}

// The map holds an edge once however many faces share it, and counts from 1: a box is visited edge
// by edge 24 times and gives 12 entries.
TopTools_IndexedMapOfShape edgeMap(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape edges;
  if (!shape.IsNull())
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  return edges;
}

// The faces in order and the edges of the shape last asked about: a pick
// asks about one solid many times (each edge of each face it spreads to),
// and a shape never changes while it is held.
struct ShapeIndex {
  // Holding the shape keeps its data alive, so a new shape cannot turn up at the same address and
  // be mistaken for it.
  TopoDS_Shape shape;
  std::vector<TopoDS_Face> faces;
  TopTools_IndexedMapOfShape edges;
  // Each face's surface as the normals read it, loaded when first asked for.
  std::vector<std::unique_ptr<BRepGProp_Face>> surfaces;

  // Here the face counts from 0, unlike the face numbers, and must be below faces.size().
  const BRepGProp_Face& surfaceOf(size_t face) {
    if (!surfaces[face])
      surfaces[face] = std::make_unique<BRepGProp_Face>(faces[face]);
    return *surfaces[face];
  }
};

ShapeIndex& indexOf(const TopoDS_Shape& shape) {
  // One index for each thread, so no lock is needed. It is never deleted, so no destructor
  // releases its shapes when the thread ends.
  thread_local ShapeIndex* last = nullptr;
  if (!last)
    last = new ShapeIndex;
  // IsEqual compares location and orientation too, so a moved copy of a shape is indexed afresh.
  if (last->shape.IsNull() || !last->shape.IsEqual(shape)) {
    last->shape = shape;
    last->faces = facesInOrder(shape);
    last->edges = edgeMap(shape);
    // Cleared before resizing, since resize alone would keep the surfaces loaded for the shape
    // before.
    last->surfaces.clear();
    last->surfaces.resize(last->faces.size());
  }
  return *last;
}

// An edge that bounds nothing anyone draws: a seam of the face, or one
// collapsed to a point.
bool isHiddenEdgeOf(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  return BRep_Tool::Degenerated(edge) || BRep_Tool::IsClosed(edge, face);
}

// The edges bounding the face, as indices, each once, in the face's order.
std::vector<int> edgeIndicesOf(const TopoDS_Face& face, const TopTools_IndexedMapOfShape& edges) {
  std::vector<int> indices;
  for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More(); edge.Next()) {
    const TopoDS_Edge& current = TopoDS::Edge(edge.Current());
    if (isHiddenEdgeOf(current, face))
      continue;
    // FindIndex ignores orientation and gives 0 for an edge not in the map. Hidden edges are
    // skipped above but keep their numbers, so the numbers returned may have gaps.
    const int index = edges.FindIndex(current);
    bool seen = false;
    for (int known : indices)
      seen = seen || known == index;
    if (index > 0 && !seen)
      indices.push_back(index);
  }
  return indices;
}

// The direction towards the viewer of a world-to-display matrix: the
// world vector that the display's Z axis comes from; Z for a matrix
// without one.
gp_Vec towardsViewer(const OdGeMatrix3d& worldToDisplay) {
  // For a rotation the inverse is the transpose, so the third row is the world vector that lands
  // on display Z. A view that turns world Y onto display Z has the row (0,1,0).
  const gp_Vec row(worldToDisplay(2, 0), worldToDisplay(2, 1), worldToDisplay(2, 2));
  return row.Magnitude() > 1e-12 ? row.Normalized() : gp_Vec(0, 0, 1);
}

// How squarely the face looks at the viewer beside the middle of its edge:
// its outward normal there against the direction towards the viewer.
double facingViewer(const TopoDS_Face& face, const BRepGProp_Face& surface, const TopoDS_Edge& edge,
                    const gp_Vec& viewer) {
  double first = 0.0, last = 0.0;
  const Handle(Geom2d_Curve) onFace = BRep_Tool::CurveOnSurface(edge, face, first, last);
  if (onFace.IsNull())
    return 0.0;
  // The middle of the edge is taken in the face's own parameters, so the normal read there is this
  // face's and not its neighbour's.
  const gp_Pnt2d uv = onFace->Value((first + last) / 2);
  gp_Pnt point;
  gp_Vec normal;
  surface.Normal(uv.X(), uv.Y(), point, normal);
  // 1 means seen head on, 0 edge on, and below 0 turned away. A normal that vanishes counts as
  // edge on, as does an edge without a curve on the face.
  return normal.Magnitude() > 1e-12 ? normal.Normalized().Dot(viewer) : 0.0;
}

OdDbFullSubentPath pathOf(const OdDbObjectId& owner, OdDb::SubentType type, OdGsMarker index) {
  OdArray<OdDbObjectId> ids;
  ids.append(owner);
  return OdDbFullSubentPath(ids, OdDbSubentId(type, index));
}

}  // namespace

TopoDS_Face solidFaceAt(const TopoDS_Shape& shape, OdGsMarker index) {
  const std::vector<TopoDS_Face>& faces = indexOf(shape).faces;
  // Compared in the marker's own type before the cast, so zero or a negative number cannot wrap
  // into a large position.
  if (index < 1 || index > static_cast<OdGsMarker>(faces.size()))
    return TopoDS_Face();
  return faces[static_cast<size_t>(index - 1)];
}

TopoDS_Edge solidEdgeAt(const TopoDS_Shape& shape, OdGsMarker index) {
  const TopTools_IndexedMapOfShape& edges = indexOf(shape).edges;
  if (index < 1 || index > edges.Extent())
    return TopoDS_Edge();
  return TopoDS::Edge(edges(static_cast<int>(index)));
}

OdResult solidPathsAtMarker(const TopoDS_Shape& shape, const OdDbObjectId& owner, OdDb::SubentType type,
                            OdGsMarker marker, const OdGeMatrix3d& viewXform, int& numPaths,
                            OdDbFullSubentPath*& paths) {
  // Cleared first, so each failure below leaves no paths and a null pointer.
  numPaths = 0;
  paths = nullptr;
  if (shape.IsNull() || (type != OdDb::kFaceSubentType && type != OdDb::kEdgeSubentType) || marker < 1)
    return eInvalidInput;
  // The remainder tells the kind and the quotient the number: marker 13 is face 3 and marker 14 is
  // edge 3. Marker 1 gives number 0, which the range test refuses.
  const OdGsMarker index = marker / 4;
  ShapeIndex& indexed = indexOf(shape);
  const std::vector<TopoDS_Face>& faces = indexed.faces;
  const TopTools_IndexedMapOfShape& edges = indexed.edges;
  std::vector<OdDbFullSubentPath> found;
  if (marker % 4 == 1) {
    if (index < 1 || index > static_cast<OdGsMarker>(faces.size()))
      return eInvalidInput;
    const TopoDS_Face& face = faces[static_cast<size_t>(index - 1)];
    if (type == OdDb::kFaceSubentType)
      found.push_back(pathOf(owner, type, index));
    else
      for (int edge : edgeIndicesOf(face, edges))
        found.push_back(pathOf(owner, type, edge));
  } else if (marker % 4 == 2) {
    if (index < 1 || index > edges.Extent())
      return eInvalidInput;
    if (type == OdDb::kEdgeSubentType) {
      found.push_back(pathOf(owner, type, index));
    } else {
      const TopoDS_Edge& edge = TopoDS::Edge(edges(static_cast<int>(index)));
      std::vector<std::pair<double, size_t>> facing;
      for (size_t f = 0; f < faces.size(); ++f) {
        // The break counts a face once even where the edge bounds it twice, as a seam does.
        for (TopExp_Explorer bound(faces[f], TopAbs_EDGE); bound.More(); bound.Next()) {
          if (bound.Current().IsSame(edge)) {
            // Seen from straight above, the edge between the top and the front of a box scores 1
            // for the top and 0 for the front, so the top is listed first.
            facing.emplace_back(facingViewer(faces[f], indexed.surfaceOf(f), edge, towardsViewer(viewXform)), f);
            break;
          }
        }
      }
      // The face the viewer sees best first, as the pick shows them.
      std::stable_sort(facing.begin(), facing.end(),
                       [](const auto& a, const auto& b) { return a.first > b.first + 1e-9; });
      for (const auto& face : facing)
        found.push_back(pathOf(owner, type, static_cast<OdGsMarker>(face.second + 1)));
    }
  } else {
    return eInvalidInput;
  }
  // Reached, for one, when edges are asked of a whole sphere's face, whose edges are all hidden.
  if (found.empty())
    return eInvalidInput;
  // The array passes to the caller, who has to release it with delete[].
  paths = new OdDbFullSubentPath[found.size()];
  for (size_t k = 0; k < found.size(); ++k)
    paths[k] = found[k];
  numPaths = static_cast<int>(found.size());
  return eOk;
}

OdResult solidMarkersAtPath(const TopoDS_Shape& shape, const OdDbSubentId& id, OdArray<OdGsMarker>& markers) {
  markers.clear();
  if (id.type() == OdDb::kEdgeSubentType) {
    if (solidEdgeAt(shape, id.index()).IsNull())
      return eInvalidInput;
    markers.append(edgeMarker(id.index()));
    return eOk;
  }
  if (id.type() != OdDb::kFaceSubentType)
    return eInvalidInput;
  const TopoDS_Face face = solidFaceAt(shape, id.index());
  if (face.IsNull())
    return eInvalidInput;
  markers.append(faceMarker(id.index()));
  // The face's own marker stays first, followed by those of its visible edges: five in all for a
  // side of a box.
  for (int edge : edgeIndicesOf(face, indexOf(shape).edges))
    markers.append(edgeMarker(edge));
  return eOk;
}

OdResult explodeSolidFaces(const TopoDS_Shape& shape, const OdDbEntity& owner, OdRxObjectPtrArray& pieces,
                           bool checked) {
  if (shape.IsNull())
    return eInvalidInput;
  return guarded([&] {
    // Gathered aside, so a face or edge that cannot be converted leaves the caller's array as it
    // was.
    OdRxObjectPtrArray made;
    for (const TopoDS_Face& face : facesInOrder(shape)) {
      // The surface type decides, so a flat spline face is broken into its edges like a curved
      // one. A plain cylinder gives two regions and, its seam being hidden, the two circles of its
      // side. An edge between two curved faces comes out once for each.
      if (BRepAdaptor_Surface(face).GetType() == GeomAbs_Plane) {
        const OdDbEntityPtr region = faceCopy(face, owner, FaceCopy::kRegionWhenFlat, checked);
        if (region.isNull())
          return eGeneralModelingFailure;
        made.append(region);
        continue;
      }
      for (TopExp_Explorer edge(face, TopAbs_EDGE); edge.More(); edge.Next()) {
        const TopoDS_Edge& current = TopoDS::Edge(edge.Current());
        if (isHiddenEdgeOf(current, face))
          continue;
        OdDbEntityPtr curve = curveFromEdge(current);
        if (curve.isNull())
          return eGeneralModelingFailure;
        curve->setPropertiesFrom(&owner);
        made.append(curve);
      }
    }
    for (const OdRxObjectPtr& piece : made)
      pieces.append(piece);
    return eOk;
  });
}

}  // namespace zmod
