// The faces of a solid as subentities, picked by their graphics markers.
#include <oda/Db3dSolid.h>
#include <oda/DbNurbSurface.h>
#include <oda/DbRegion.h>

#include "Body.h"
#include "Sheet.h"

#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>

#include <vector>

namespace {

// The order of this walk is the numbering of the faces: marker 1 is faces[0]. Changing the order
// would make existing markers pick other faces.
std::vector<TopoDS_Face> facesOf(const zmod::Body& body) {
  std::vector<TopoDS_Face> faces;
  if (!body.isNull()) {
    for (TopExp_Explorer face(body.shape(), TopAbs_FACE); face.More(); face.Next())
      faces.push_back(TopoDS::Face(face.Current()));
  }
  return faces;
}

}  // namespace

OdResult OdDb3dSolid::getSubentPathsAtGsMarker(OdDb::SubentType type, OdGsMarker gsMark,
                                               const OdGePoint3d& /*pickPoint*/, const OdGeMatrix3d& /*viewXform*/,
                                               int& numPaths, OdDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                               OdDbObjectId* /*entAndInsertStack*/) const {
  assertReadEnabled();
  // Cleared before the checks, so that a refused call leaves a count of zero and a null array.
  numPaths = 0;
  subentPaths = nullptr;
  if (type != OdDb::kFaceSubentType || gsMark < 1 || gsMark > m_body->faceCount())
    return eInvalidInput;
  OdArray<OdDbObjectId> ids;
  ids.append(objectId());
  // Allocated with new[] and handed over: the caller releases it with delete[].
  subentPaths = new OdDbFullSubentPath[1];
  subentPaths[0] = OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kFaceSubentType, gsMark));
  numPaths = 1;
  return eOk;
}

// Makes a new entity from one face, with this solid's properties. Only the subentity id of the
// path is read, so a path without object ids, as faceProfile builds it, works too. With six faces,
// index 6 reads faces[5] and index 7 gives null.
OdDbEntityPtr OdDb3dSolid::subentPtr(const OdDbFullSubentPath& path) const {
  assertReadEnabled();
  const OdDbSubentId id = path.subentId();
  const std::vector<TopoDS_Face> faces = facesOf(*m_body);
  if (id.type() != OdDb::kFaceSubentType || id.index() < 1 || id.index() > static_cast<OdGsMarker>(faces.size()))
    return OdDbEntityPtr();
  zmod::Sheet sheet;
  if (zmod::Sheet::fromShape(faces[static_cast<size_t>(id.index() - 1)], sheet) != eOk)
    return OdDbEntityPtr();
  gp_Pln plane;
  // Flatness is decided by geometry, not by surface type: a spline face that is flat within
  // tolerance becomes a region, the rest NURBS surfaces.
  if (sheet.plane(plane) == eOk) {
    OdDbRegionPtr region = OdDbRegion::createObject();
    region->setPropertiesFrom(this);
    region->setSheet(sheet);
    return region;
  }
  OdDbNurbSurfacePtr surface = OdDbNurbSurface::createObject();
  surface->setPropertiesFrom(this);
  surface->setSheet(sheet);
  return surface;
}
