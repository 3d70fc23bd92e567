// Sub-D meshes closed or not, and their faceted solids and surfaces.
#include <drawing/DbSubDMesh.h>

#include "Body.h"
#include "MeshSubdivision.h"
#include "KernelBooleans.h"
#include "ModelerGuard.h"
#include "SewnFaces.h"
#include "ShapeGeometry.h"
#include "Sheet.h"

#include <drawing/Db3dSolid.h>
#include <drawing/DbSurface.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRep_Builder.hxx>
#include <Geom_BezierSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Corners this far off a face's plane, beside the face's size, make it
// not flat.
constexpr double kFlatness = 1e-9;
// Sewing tolerance beside the mesh's size.
constexpr double kSewing = 1e-7;

// The faces of a count-prefixed list as lists of vertex indexes.
std::vector<std::vector<OdInt32>> faceLoops(const OdInt32Array& faces) {
  std::vector<std::vector<OdInt32>> loops;
  for (unsigned at = 0; at < faces.length();) {
    const OdInt32 count = faces[at++];
    std::vector<OdInt32> loop;
    for (OdInt32 k = 0; k < count && at < faces.length(); ++k)
      loop.push_back(faces[at++]);
    loops.push_back(loop);
  }
  return loops;
}

bool isFlatFacet(const std::vector<gp_Pnt>& corners) {
  // Newell's normal, then every corner's distance from the plane through
  // their mean.
  gp_XYZ normal(0, 0, 0), mean(0, 0, 0);
  double size = 0.0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const gp_XYZ& a = corners[i].XYZ();
    const gp_XYZ& b = corners[(i + 1) % corners.size()].XYZ();
    normal += gp_XYZ((a.Y() - b.Y()) * (a.Z() + b.Z()), (a.Z() - b.Z()) * (a.X() + b.X()),
                     (a.X() - b.X()) * (a.Y() + b.Y()));
    mean += a;
    size = std::max(size, (b - a).Modulus());
  }
  if (normal.Modulus() <= 0.0)
    return false;
  normal.Normalize();
  mean /= static_cast<double>(corners.size());
  for (const gp_Pnt& corner : corners) {
    if (std::fabs((corner.XYZ() - mean).Dot(normal)) > kFlatness * size)
      return false;
  }
  return true;
}

bool addPolygon(BRepBuilderAPI_Sewing& sewing, const std::vector<gp_Pnt>& corners) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const gp_Pnt& corner : corners)
    polygon.Add(corner);
  polygon.Close();
  if (!polygon.IsDone())
    return false;
  BRepBuilderAPI_MakeFace face(polygon.Wire(), Standard_True);
  if (!face.IsDone())
    return false;
  sewing.Add(face.Face());
  return true;
}

// The corners without those that repeat the one before them (the last
// compared with the first too).
std::vector<gp_Pnt> distinctCorners(const std::vector<gp_Pnt>& corners, double tolerance) {
  std::vector<gp_Pnt> kept;
  for (const gp_Pnt& corner : corners)
    if (kept.empty() || kept.back().Distance(corner) > tolerance)
      kept.push_back(corner);
  while (kept.size() > 1 && kept.back().Distance(kept.front()) <= tolerance)
    kept.pop_back();
  return kept;
}

// Some corner stands off the line through the first corner and the first
// one apart from it: the face spans an area.
bool spansArea(const std::vector<gp_Pnt>& corners, double tolerance) {
  if (corners.size() < 3)
    return false;
  for (size_t k = 1; k < corners.size(); ++k) {
    const gp_Vec along(corners[0], corners[k]);
    if (along.Magnitude() <= tolerance)
      continue;
    const gp_Vec direction = along.Normalized();
    for (const gp_Pnt& corner : corners)
      if (gp_Vec(corners[0], corner).Crossed(direction).Magnitude() > tolerance)
        return true;
    return false;
  }
  return false;
}

// The bilinear patch through four corners, its sides straight.
bool addPatch(BRepBuilderAPI_Sewing& sewing, const std::vector<gp_Pnt>& corners, double tolerance) {
  TColgp_Array2OfPnt poles(1, 2, 1, 2);
  poles(1, 1) = corners[0];
  poles(2, 1) = corners[1];
  poles(2, 2) = corners[2];
  poles(1, 2) = corners[3];
  BRepBuilderAPI_MakeFace face(new Geom_BezierSurface(poles), tolerance);
  if (!face.IsDone())
    return false;
  sewing.Add(face.Face());
  return true;
}

}  // namespace

namespace zmod {

// Faces that fold onto a line or a point (those a polygon mesh gets where
// its rows meet on an axis) cover nothing and are left out: sewing them in
// never ends.
TopoDS_Shape sewnMeshFaces(const OdGePoint3dArray& vertices, const OdInt32Array& faces, bool curvedQuads) {
  double size = 0.0;
  for (const OdGePoint3d& vertex : vertices)
    size = std::max(size, vertex.asVector().length());
  const double tolerance = kSewing * std::max(size, 1.0);
  BRepBuilderAPI_Sewing sewing(tolerance);
  for (const std::vector<OdInt32>& loop : faceLoops(faces)) {
    std::vector<gp_Pnt> given;
    for (OdInt32 index : loop) {
      if (index >= 0 && static_cast<unsigned>(index) < vertices.length())
        given.push_back(zmod::toPnt(vertices[index]));
    }
    if (given.size() != loop.size())
      continue;
    const std::vector<gp_Pnt> corners = distinctCorners(given, tolerance);
    if (!spansArea(corners, tolerance))
      continue;
    if (isFlatFacet(corners)) {
      if (!addPolygon(sewing, corners))
        return TopoDS_Shape();
      continue;
    }
    if (curvedQuads && corners.size() == 4) {
      if (!addPatch(sewing, corners, tolerance))
        return TopoDS_Shape();
      continue;
    }
    // Not flat: triangles from the first corner (a quad gives two).
    for (size_t k = 1; k + 1 < corners.size(); ++k) {
      const std::vector<gp_Pnt> triangle = {corners[0], corners[k], corners[k + 1]};
      if (!spansArea(triangle, tolerance))
        continue;
      if (!addPolygon(sewing, triangle))
        return TopoDS_Shape();
    }
  }
  sewing.Perform();
  return sewing.SewedShape();
}

}  // namespace zmod

namespace {

// A mesh's faces built as one shell whose faces share the edges and
// vertices the mesh's indexes say they share: nothing is searched for, so
// the work grows with the faces alone (sewing thousands of faces took most
// of a hidden plot's time).
class FacetShell {
 public:
  FacetShell(const OdGePoint3dArray& vertices, double tolerance) : m_tolerance(tolerance) {
    m_builder.MakeShell(m_shell);
    // Vertices at one place (a closed mesh's seam given twice) are one.
    std::map<std::tuple<long long, long long, long long>, int> at;
    m_points.reserve(vertices.length());
    for (const OdGePoint3d& vertex : vertices) {
      const auto cell = [&](double value) { return std::llround(value / tolerance); };
      const auto key = std::make_tuple(cell(vertex.x), cell(vertex.y), cell(vertex.z));
      const auto found = at.emplace(key, static_cast<int>(m_points.size()));
      if (found.second) {
        m_points.push_back(zmod::toPnt(vertex));
        m_vertices.emplace_back();
        m_builder.MakeVertex(m_vertices.back(), m_points.back(), tolerance);
      }
      m_merged.push_back(found.first->second);
    }
  }

  // The mesh index's vertex, or -1 for an index the mesh has not.
  int vertexOf(OdInt32 index) const {
    return index >= 0 && static_cast<size_t>(index) < m_merged.size() ? m_merged[index] : -1;
  }
  const gp_Pnt& point(int vertex) const { return m_points[vertex]; }

  // A flat face through the corners, in their order.
  TopoDS_Face addPlane(const std::vector<int>& corners) {
    gp_XYZ normal(0, 0, 0);
    for (size_t k = 0; k < corners.size(); ++k)
      normal += m_points[corners[k]].XYZ().Crossed(m_points[corners[(k + 1) % corners.size()]].XYZ());
    TopoDS_Face face;
    m_builder.MakeFace(face, new Geom_Plane(gp_Pln(m_points[corners[0]], gp_Dir(normal))), m_tolerance);
    addWire(face, corners);
    return face;
  }

  // A face that is not flat as the triangles from its first corner (a
  // quad gives two), as it is drawn: the sides they share inside it are
  // marked smooth, so that its outline alone is seen. Flat triangles keep
  // the projection quick, where curved patches made it slow.
  void addFan(const std::vector<int>& corners, const std::vector<gp_Pnt>& points) {
    TopoDS_Face previous;
    for (size_t k = 1; k + 1 < corners.size(); ++k) {
      if (!spansArea({points[0], points[k], points[k + 1]}, m_tolerance)) {
        previous.Nullify();
        continue;
      }
      const TopoDS_Face face = addPlane({corners[0], corners[k], corners[k + 1]});
      if (!previous.IsNull()) {
        double length = 0.0;
        m_builder.Continuity(edge(corners[0], corners[k], length), previous, face, GeomAbs_G1);
      }
      previous = face;
    }
  }

  const TopoDS_Shell& shell() const { return m_shell; }
  size_t faces() const { return m_faces; }

 private:
  // The straight edge between two vertices, made once: it runs from the
  // lower vertex to the higher, its parameter the distance from the first.
  TopoDS_Edge edge(int from, int to, double& length) {
    const std::pair<int, int> ends = std::minmax(from, to);
    length = m_points[ends.first].Distance(m_points[ends.second]);
    const auto found = m_edges.find(ends);
    if (found != m_edges.end())
      return found->second;
    TopoDS_Edge made;
    m_builder.MakeEdge(made, new Geom_Line(m_points[ends.first], gp_Dir(gp_Vec(m_points[ends.first], m_points[ends.second]))),
                       m_tolerance);
    m_builder.Add(made, m_vertices[ends.first].Oriented(TopAbs_FORWARD));
    m_builder.Add(made, m_vertices[ends.second].Oriented(TopAbs_REVERSED));
    m_builder.Range(made, 0.0, length);
    m_edges.emplace(ends, made);
    return made;
  }

  // The face's boundary through the corners.
  void addWire(TopoDS_Face& face, const std::vector<int>& corners) {
    TopoDS_Wire wire;
    m_builder.MakeWire(wire);
    for (size_t k = 0; k < corners.size(); ++k) {
      const int from = corners[k], to = corners[(k + 1) % corners.size()];
      double length = 0.0;
      const TopoDS_Edge side = edge(from, to, length);
      const bool forward = from < to;
      m_builder.Add(wire, side.Oriented(forward ? TopAbs_FORWARD : TopAbs_REVERSED));
    }
    m_builder.Add(face, wire);
    m_builder.Add(m_shell, face);
    ++m_faces;
  }

  double m_tolerance;
  BRep_Builder m_builder;
  TopoDS_Shell m_shell;
  std::vector<gp_Pnt> m_points;
  std::vector<TopoDS_Vertex> m_vertices;
  std::vector<int> m_merged;
  std::map<std::pair<int, int>, TopoDS_Edge> m_edges;
  size_t m_faces = 0;
};

}  // namespace

namespace zmod {

TopoDS_Shape meshFacetShell(const OdGePoint3dArray& vertices, const OdInt32Array& faces,
                            const std::function<bool()>& stop) {
  double size = 0.0;
  for (const OdGePoint3d& vertex : vertices)
    size = std::max(size, vertex.asVector().length());
  const double tolerance = kSewing * std::max(size, 1.0);
  FacetShell shell(vertices, tolerance);
  size_t made = 0;
  for (const std::vector<OdInt32>& loop : faceLoops(faces)) {
    if (stop && ++made % 256 == 0 && stop())
      return TopoDS_Shape();
    // A face naming a vertex the mesh has not is left out.
    std::vector<int> corners;
    bool named = true;
    for (OdInt32 index : loop) {
      const int vertex = shell.vertexOf(index);
      named = named && vertex >= 0;
      if (vertex >= 0 && (corners.empty() || corners.back() != vertex))
        corners.push_back(vertex);
    }
    if (!named)
      continue;
    while (corners.size() > 1 && corners.back() == corners.front())
      corners.pop_back();
    std::vector<gp_Pnt> points;
    for (int vertex : corners)
      points.push_back(shell.point(vertex));
    if (!spansArea(points, tolerance))
      continue;
    if (isFlatFacet(points))
      shell.addPlane(corners);
    else
      shell.addFan(corners, points);
  }
  // No edge is marked smooth, not even one between faces of one plane:
  // every side of a face is drawn, as the mesh is.
  return shell.faces() > 0 ? TopoDS_Shape(shell.shell()) : TopoDS_Shape();
}

}  // namespace zmod

OdResult OdDbSubDMesh::isWatertight(bool& watertight) const {
  assertReadEnabled();
  if (m_faceCount == 0 || m_vertices.isEmpty())
    return eInvalidInput;
  std::map<std::pair<OdInt32, OdInt32>, int> directed;
  for (const std::vector<OdInt32>& loop : faceLoops(m_faces)) {
    for (size_t k = 0; k < loop.size(); ++k)
      ++directed[{loop[k], loop[(k + 1) % loop.size()]}];
  }
  bool closed = true;
  for (const auto& [edge, count] : directed) {
    const auto back = directed.find({edge.second, edge.first});
    if (edge.first == edge.second || count != 1 || back == directed.end() || back->second != 1) {
      closed = false;
      break;
    }
  }
  watertight = closed;
  return eOk;
}

OdResult OdDbSubDMesh::convertToSolid(bool convertAsSmooth, bool optimize, OdDb3dSolid*& solid) const {
  assertReadEnabled();
  solid = nullptr;
  if (m_faceCount == 0 || m_vertices.isEmpty())
    return eInvalidInput;
  OdGePoint3dArray vertices = m_vertices;
  OdInt32Array faces = m_faces;
  if (convertAsSmooth)
    zmod::subdivideMesh(m_vertices, m_faces, std::max<OdInt32>(m_subDLevel, 1), vertices, faces);
  zmod::Body body;
  const OdResult status = zmod::guarded([&] {
    const TopoDS_Shape sewn = zmod::sewnMeshFaces(vertices, faces, false);
    if (sewn.IsNull())
      return eGeneralModelingFailure;
    // One closed shell, nothing beside it.
    TopExp_Explorer shells(sewn, TopAbs_SHELL);
    if (!shells.More())
      return eGeneralModelingFailure;
    TopoDS_Shell shell = TopoDS::Shell(shells.Current());
    shells.Next();
    if (shells.More() || zmod::countOf(shell, TopAbs_FACE) != zmod::countOf(sewn, TopAbs_FACE))
      return eGeneralModelingFailure;
    BRepBuilderAPI_MakeSolid made(shell);
    if (!made.IsDone())
      return eGeneralModelingFailure;
    const TopoDS_Shape closed = made.Solid();
    const TopoDS_Shape shape = optimize ? zmod::unified(closed) : closed;
    return zmod::Body::fromShape(shape, body);
  });
  if (status != eOk)
    return status;
  OdDb3dSolid* made = new OdDb3dSolid;
  made->setPropertiesFrom(this);
  made->setBody(body);
  solid = made;
  return eOk;
}

OdResult OdDbSubDMesh::convertToSurface(bool convertAsSmooth, bool optimize, OdDbSurface*& surface) const {
  assertReadEnabled();
  surface = nullptr;
  if (m_faceCount == 0 || m_vertices.isEmpty())
    return eInvalidInput;
  OdGePoint3dArray vertices = m_vertices;
  OdInt32Array faces = m_faces;
  if (convertAsSmooth)
    zmod::subdivideMesh(m_vertices, m_faces, std::max<OdInt32>(m_subDLevel, 1), vertices, faces);
  zmod::Sheet sheet;
  const OdResult status = zmod::guarded([&] {
    const TopoDS_Shape sewn = zmod::sewnMeshFaces(vertices, faces, false);
    if (sewn.IsNull())
      return eGeneralModelingFailure;
    return zmod::Sheet::fromShape(optimize ? zmod::unified(sewn) : sewn, sheet);
  });
  if (status != eOk)
    return status;
  OdDbSurface* made = new OdDbSurface;
  made->setPropertiesFrom(this);
  made->setSheet(sheet);
  surface = made;
  return eOk;
}
