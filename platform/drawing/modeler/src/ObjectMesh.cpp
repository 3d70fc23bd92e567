#include <drawing/DbObjectMesh.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbRegion.h>
#include <drawing/DbSurface.h>

#include "Body.h"
#include "Sheet.h"

#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <map>
#include <tuple>

namespace {

const TopoDS_Shape* shapeOf(const OdDbEntity* object) {
  if (const OdDb3dSolid* solid = OdDb3dSolid::cast(object).get())
    return solid->isNull() ? nullptr : &solid->body().shape();
  if (const OdDbSurface* surface = OdDbSurface::cast(object).get())
    return surface->isNull() ? nullptr : &surface->sheet().shape();
  if (const OdDbRegion* region = OdDbRegion::cast(object).get())
    return region->isNull() ? nullptr : &region->sheet().shape();
  return nullptr;
}

}  // namespace

OdResult oddbGetObjectMesh(const OdDbEntity* object, const MeshFaceterSettings* settings,
                           OdGePoint3dArray& vertices, OdArray<OdInt32>& faces) {
  vertices.clear();
  faces.clear();
  if (!object)
    return eInvalidInput;
  if (!object->isKindOf(OdDb3dSolid::desc()) && !object->isKindOf(OdDbSurface::desc()) &&
      !object->isKindOf(OdDbRegion::desc()))
    return eNotApplicable;
  const TopoDS_Shape* found = shapeOf(object);
  if (!found || found->IsNull())
    return eInvalidInput;
  try {
    // Meshed on a copy: the body is shared and never changes.
    TopoDS_Shape shape = *found;
    Bnd_Box box;
    BRepBndLib::Add(shape, box);
    double deviation = settings ? settings->faceterDevSurface : 0.0;
    if (!(deviation > 0.0))
      deviation = box.IsVoid() ? 1e-3 : 1e-3 * std::sqrt(box.SquareExtent());
    double angle = settings ? settings->faceterDevNormal : 0.0;
    if (!(angle > 0.0))
      angle = 0.5;
    BRepMesh_IncrementalMesh mesher(shape, deviation, false, angle, false);
    std::map<std::tuple<double, double, double>, OdInt32> merged;
    for (TopExp_Explorer at(shape, TopAbs_FACE); at.More(); at.Next()) {
      const TopoDS_Face& face = TopoDS::Face(at.Current());
      TopLoc_Location location;
      const Handle(Poly_Triangulation) triangles = BRep_Tool::Triangulation(face, location);
      if (triangles.IsNull())
        return eGeneralModelingFailure;
      const gp_Trsf placement = location.Transformation();
      OdArray<OdInt32> index;
      for (Standard_Integer n = 1; n <= triangles->NbNodes(); ++n) {
        const gp_Pnt p = triangles->Node(n).Transformed(placement);
        const auto key = std::make_tuple(p.X(), p.Y(), p.Z());
        auto it = merged.find(key);
        if (it == merged.end()) {
          it = merged.emplace(key, static_cast<OdInt32>(vertices.size())).first;
          vertices.append(OdGePoint3d(p.X(), p.Y(), p.Z()));
        }
        index.append(it->second);
      }
      const bool reversed = face.Orientation() == TopAbs_REVERSED;
      for (Standard_Integer t = 1; t <= triangles->NbTriangles(); ++t) {
        Standard_Integer a = 0, b = 0, c = 0;
        triangles->Triangle(t).Get(a, b, c);
        if (reversed)
          std::swap(b, c);
        const OdInt32 i = index[a - 1], j = index[b - 1], k = index[c - 1];
        if (i == j || j == k || k == i)
          continue;
        faces.append(3);
        faces.append(i);
        faces.append(j);
        faces.append(k);
      }
    }
  } catch (const Standard_Failure&) {
    vertices.clear();
    faces.clear();
    return eGeneralModelingFailure;
  }
  return faces.isEmpty() ? eGeneralModelingFailure : eOk;
}
