/*
 * Numbers the faces and edges of a shape, copies one out as an entity and finds the one under a
 * pick. orderedFaces and edgesOf fix the numbering, and counting, naming, copying and picking go
 * through them, so a number a pick returns can be handed to subentCopy for the same shape.
 * pickSubentity reduces the pick to a PickLine that spans the shape's box, lets frontFace find the
 * face nearest the viewer, and then gives that hit to nearestEdge, which needs it to drop hidden
 * edges. An edge found beats the face. Greater depth means nearer the viewer.
 */
#include "Subentities.h"

#include "CurveEdges.h"
#include "ModelerGuard.h"
#include "ShapeGeometry.h"
#include "Sheet.h"
#include "SheetEntities.h"

#include <drawing/DbNurbSurface.h>
#include <drawing/DbPlaneSurface.h>
#include <drawing/DbRegion.h>

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Lin.hxx>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace zmod {

namespace {

// The order has to stay that of appearanceFaces in SubentAppearance.cpp, where colours and
// materials are kept by the same numbers; element 0 is face 1. A null shape gives an empty list.
std::vector<TopoDS_Face> orderedFaces(const TopoDS_Shape& shape) {
  std::vector<TopoDS_Face> faces;
  if (!shape.IsNull()) {
    for (TopExp_Explorer face(shape, TopAbs_FACE); face.More(); face.Next())
      faces.push_back(TopoDS::Face(face.Current()));
  }
  return faces;
}

TopTools_IndexedMapOfShape edgesOf(const TopoDS_Shape& shape) {
  TopTools_IndexedMapOfShape edges;
  if (!shape.IsNull())
    TopExp::MapShapes(shape, TopAbs_EDGE, edges);
  return edges;
}

bool isFlat(const Sheet& sheet) {
  gp_Pln plane;
  return sheet.plane(plane) == eOk;
}

// The line of a pick, and how far along it the shape can lie.
struct PickLine {
  gp_Pnt origin;
  gp_Dir towardsViewer;
  double farthest = 0.0;  // parameters along towardsViewer, from origin
  double nearest = 0.0;
  double tolerance = 0.0;  // a length that counts as none at the shape's size

  // Signed distance along the line from the origin: with the origin at 0 and the viewer along +Z,
  // a point at (3, 0, 5) has depth 5 and one at z = -2 has depth -2.
  double depthOf(const gp_Pnt& point) const { return gp_Vec(origin, point).Dot(gp_Vec(towardsViewer)); }
};

struct FaceHit {
  bool found = false;
  int index = 0;
  double depth = 0.0;
  TopoDS_Face face;
};

FaceHit frontFace(const TopoDS_Shape& shape, const std::vector<TopoDS_Face>& faces, const PickLine& line) {
  FaceHit hit;
  IntCurvesFace_ShapeIntersector intersector;
  intersector.Load(shape, line.tolerance);
  // The range runs from the low parameter to the high one, so farthest goes first. Because
  // towardsViewer has unit length, the parameters found are lengths and can be compared with
  // depthOf.
  intersector.Perform(gp_Lin(line.origin, line.towardsViewer), line.farthest, line.nearest);
  if (!intersector.IsDone())
    return hit;
  for (int i = 1; i <= intersector.NbPnt(); ++i) {
    const double depth = intersector.WParameter(i);
    // Keeps the greatest depth. At equal depth the first hit stays, as where the line meets an
    // edge two faces share.
    if (hit.found && depth <= hit.depth)
      continue;
    const TopoDS_Face& face = intersector.Face(i);
    const auto found = std::find_if(faces.begin(), faces.end(), [&](const TopoDS_Face& f) { return f.IsSame(face); });
    if (found == faces.end())
      continue;
    hit.found = true;
    hit.index = static_cast<int>(found - faces.begin()) + 1;
    hit.depth = depth;
    hit.face = *found;
  }
  return hit;
}

struct EdgeHit {
  bool found = false;
  int index = 0;
  double distance = 0.0;
  double depth = 0.0;
};

// A seam joins a face to itself (a cylinder's side); it is not a
// boundary anyone draws.
bool isSeam(const TopoDS_Edge& edge, const TopTools_ListOfShape& faces) {
  for (const TopoDS_Shape& face : faces) {
    if (BRep_Tool::IsClosed(edge, TopoDS::Face(face)))
      return true;
  }
  return false;
}

bool bounds(const TopTools_ListOfShape& faces, const TopoDS_Face& face) {
  for (const TopoDS_Shape& candidate : faces) {
    if (candidate.IsSame(face))
      return true;
  }
  return false;
}

// Among the edges within the aperture, the closest to the line (then the
// nearest the viewer), skipping those hidden behind the front face.
EdgeHit nearestEdge(const TopoDS_Shape& shape, const PickLine& line, double aperture, const FaceHit& front) {
  EdgeHit best;
  const TopoDS_Edge segment = BRepBuilderAPI_MakeEdge(line.origin.Translated(gp_Vec(line.towardsViewer) * line.farthest),
                                                      line.origin.Translated(gp_Vec(line.towardsViewer) * line.nearest));
  TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
  TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
  // Numbers come from this map, built as for subentCount and subentCopy; edgeFaces serves to look
  // up the faces beside an edge, so its order does not matter.
  const TopTools_IndexedMapOfShape edges = edgesOf(shape);
  const TopTools_ListOfShape noFaces;
  for (int index = 1; index <= edges.Extent(); ++index) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(index));
    const TopTools_ListOfShape* faces = edgeFaces.Seek(edge);
    if (!faces)
      faces = &noFaces;
    // A degenerated edge, such as the pole of a sphere, has no curve in space to measure.
    if (BRep_Tool::Degenerated(edge) || isSeam(edge, *faces))
      continue;
    // An edge whose box stays farther from the line than the aperture is
    // no nearer itself: the exact distance is measured only for the others.
    Bnd_Box around;
    BRepBndLib::Add(edge, around, Standard_False);
    around.Enlarge(aperture + line.tolerance);
    if (around.IsOut(gp_Lin(line.origin, line.towardsViewer)))
      continue;
    BRepExtrema_DistShapeShape distance(edge, segment);
    if (!distance.IsDone() || distance.NbSolution() < 1 || distance.Value() > aperture + line.tolerance)
      continue;
    // Seen end on, every point of the edge is as close: its end nearest
    // the viewer is the one seen.
    double depth = -std::numeric_limits<double>::infinity();
    for (int k = 1; k <= distance.NbSolution(); ++k)
      depth = std::max(depth, line.depthOf(distance.PointOnShape1(k)));
    for (TopExp_Explorer vertex(edge, TopAbs_VERTEX); vertex.More(); vertex.Next()) {
      const gp_Pnt point = BRep_Tool::Pnt(TopoDS::Vertex(vertex.Current()));
      if (gp_Lin(line.origin, line.towardsViewer).Distance(point) <= distance.Value() + line.tolerance)
        depth = std::max(depth, line.depthOf(point));
    }
    // An edge of the front face is kept even when it lies deeper than the point hit: on a slanted
    // face met at depth 10, the far edge may be at 4 and is not hidden by that face. An edge at 4
    // that belongs to other faces is taken as hidden.
    if (front.found && depth < front.depth - line.tolerance && !bounds(*faces, front.face))
      continue;
    // With the best so far at distance 0.5 and depth 2, an edge at 0.3 wins at any depth, while
    // one at 0.5 needs a depth above 2. best.distance starts at 0, so the first candidate gets in
    // through best.found.
    const bool closer = distance.Value() < best.distance - line.tolerance;
    const bool asCloseButNearer = distance.Value() <= best.distance + line.tolerance && depth > best.depth;
    if (!best.found || closer || asCloseButNearer) {
      best.found = true;
      best.index = index;
      best.distance = distance.Value();
      best.depth = depth;
    }
  }
  return best;
}

// Needed because comparisons with NaN are false: a NaN view direction would pass the length test
// in pickSubentity.
bool isFinite(const OdGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

bool isFinite(const OdGeVector3d& vector) {
  return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}

}  // namespace

OdDbEntityPtr faceCopy(const TopoDS_Face& face, const OdDbEntity& owner, FaceCopy kind, bool ofCheckedShape) {
  Sheet sheet;
  if ((ofCheckedShape ? Sheet::fromCheckedShape(face, 0.0, sheet) : Sheet::fromShape(face, sheet)) != eOk)
    return OdDbEntityPtr();
  const bool flat = isFlat(sheet);
  if (flat && kind == FaceCopy::kRegionWhenFlat)
    return newSheetEntity<OdDbRegion>(&owner, sheet);
  if (flat)
    return newSheetEntity<OdDbPlaneSurface>(&owner, sheet);
  return newSheetEntity<OdDbNurbSurface>(&owner, sheet);
}

int subentCount(const TopoDS_Shape& shape, OdDb::SubentType type) {
  switch (type) {
    case OdDb::kFaceSubentType: return static_cast<int>(orderedFaces(shape).size());
    case OdDb::kEdgeSubentType: return edgesOf(shape).Extent();
    // Other types count 0, which also makes subentPathsAtMarker refuse any marker for them.
    default: return 0;
  }
}

OdResult subentPathsAtMarker(const TopoDS_Shape& shape, const OdDbObjectId& owner, OdDb::SubentType type,
                             OdGsMarker marker, int& numPaths, OdDbFullSubentPath*& paths) {
  // Set before the check, so a caller that gets an error holds no paths to free.
  numPaths = 0;
  paths = nullptr;
  if (marker < 1 || marker > subentCount(shape, type))
    return eInvalidInput;
  OdArray<OdDbObjectId> ids;
  ids.append(owner);
  paths = new OdDbFullSubentPath[1];
  paths[0] = OdDbFullSubentPath(ids, OdDbSubentId(type, marker));
  numPaths = 1;
  return eOk;
}

OdDbEntityPtr subentCopy(const TopoDS_Shape& shape, const OdDbSubentId& id, const OdDbEntity& owner,
                         FaceCopy kind, bool ofCheckedShape) {
  // Numbers start at 1. Without this test an index of 0 would become a huge position in the cast
  // to size_t below.
  if (id.index() < 1)
    return OdDbEntityPtr();
  if (id.type() == OdDb::kFaceSubentType) {
    const std::vector<TopoDS_Face> faces = orderedFaces(shape);
    if (id.index() > static_cast<OdGsMarker>(faces.size()))
      return OdDbEntityPtr();
    return faceCopy(faces[static_cast<size_t>(id.index() - 1)], owner, kind, ofCheckedShape);
  }
  if (id.type() == OdDb::kEdgeSubentType) {
    const TopTools_IndexedMapOfShape edges = edgesOf(shape);
    if (id.index() > edges.Extent())
      return OdDbEntityPtr();
    OdDbEntityPtr curve = curveFromEdge(TopoDS::Edge(edges(static_cast<int>(id.index()))));
    if (!curve.isNull())
      curve->setPropertiesFrom(&owner);
    return curve;
  }
  return OdDbEntityPtr();
}

OdResult pickSubentity(const TopoDS_Shape& shape, const OdGePoint3d& pickPoint, const OdGeVector3d& viewDirection,
                       double aperture, OdDbSubentId& subentity, double& depth) {
  subentity = OdDbSubentId();
  depth = 0.0;
  // A direction of zero length would make gp_Dir raise an exception, so it is refused here.
  if (shape.IsNull() || !isFinite(pickPoint) || !isFinite(viewDirection) || viewDirection.length() <= 1e-12 ||
      !std::isfinite(aperture) || aperture < 0.0)
    return eInvalidInput;
  return guarded([&] {
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    if (box.IsVoid())
      return eInvalidInput;
    const double size = std::sqrt(box.SquareExtent());
    const gp_Pnt middle = box.CornerMin().XYZ() * 0.5 + box.CornerMax().XYZ() * 0.5;
    PickLine line;
    line.origin = toPnt(pickPoint);
    line.towardsViewer = gp_Dir(toVec(viewDirection));
    // The line only has to run through the box around the shape.
    const double reach = size + aperture + 1.0;
    // Depths are measured from the pick point, which may lie in front of, inside or behind the
    // shape. With a box diagonal of 10 and an aperture of 1, reach is 12; if the middle of the box
    // is at depth 5, the line runs from -7 to 17.
    line.farthest = line.depthOf(middle) - reach;
    line.nearest = line.depthOf(middle) + reach;
    // Grows with the shape: a diagonal of 9 gives 1e-6. It serves for meeting faces, for the edge
    // of the aperture and for comparing depths.
    line.tolerance = 1e-7 * (1.0 + size);

    const std::vector<TopoDS_Face> faces = orderedFaces(shape);
    const FaceHit front = frontFace(shape, faces, line);
    // Without an aperture the pick asks for the face under the point: a
    // point typed on an edge would otherwise find the edge and no face.
    const EdgeHit edge = aperture > 0.0 ? nearestEdge(shape, line, aperture, front) : EdgeHit();
    if (edge.found) {
      subentity = OdDbSubentId(OdDb::kEdgeSubentType, edge.index);
      depth = edge.depth;
      return eOk;
    }
    if (front.found) {
      subentity = OdDbSubentId(OdDb::kFaceSubentType, front.index);
      depth = front.depth;
      return eOk;
    }
    return eInvalidInput;
  });
}

}  // namespace zmod
