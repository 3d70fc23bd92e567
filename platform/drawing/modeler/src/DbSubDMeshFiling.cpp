// A mesh in files, copies and undo.
#include <drawing/DbFiler.h>
#include <drawing/DbSubDMesh.h>

#include "MeshFaceList.h"

namespace {

// The mesh data version DXF keeps (group 71).
constexpr OdInt16 kMeshVersion = 2;

// Which list the 90 groups of a DXF mesh belong to: the face list (after
// 93) or the edge list (after 94).
enum class IntList { kNone, kFaces, kEdges };

}  // namespace

OdResult OdDbSubDMesh::take(const OdGePoint3dArray& vertices, const OdInt32Array& faces, OdInt32 level) {
  const OdInt32 faceCount = zmod::countMeshFaces(faces, static_cast<OdInt32>(vertices.length()));
  if (faceCount < 0 || level < 0)
    return eBadDxfSequence;
  m_vertices = vertices;
  m_faces = faces;
  m_faceCount = faceCount;
  m_subDLevel = level;
  dropSubdivision();
  return eOk;
}

OdResult OdDbSubDMesh::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  const OdInt32 level = filer->rdInt32();
  OdGePoint3dArray vertices;
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    vertices.append(filer->rdPoint3d());
  OdInt32Array faces;
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count)
    faces.append(filer->rdInt32());
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  return take(vertices, faces, level);
}

void OdDbSubDMesh::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrInt32(m_subDLevel);
  filer->wrInt32(static_cast<OdInt32>(m_vertices.length()));
  for (const OdGePoint3d& vertex : m_vertices)
    filer->wrPoint3d(vertex);
  filer->wrInt32(static_cast<OdInt32>(m_faces.length()));
  for (const OdInt32 item : m_faces)
    filer->wrInt32(item);
}

OdResult OdDbSubDMesh::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbSubDMesh"))
    return eBadDxfSequence;
  OdInt32 level = 0;
  OdGePoint3dArray vertices;
  OdInt32Array faces;
  IntList list = IntList::kNone;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 91: level = filer->rdInt32(); break;
      case 10: {
        OdGePoint3d vertex;
        filer->rdPoint3d(vertex);
        vertices.append(vertex);
        break;
      }
      case 93: list = IntList::kFaces; break;
      case 94:
      case 95: list = IntList::kEdges; break;
      case 90:
        if (list == IntList::kFaces)
          faces.append(filer->rdInt32());
        break;
      default: break;
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  return take(vertices, faces, level);
}

void OdDbSubDMesh::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbSubDMesh");
  filer->wrInt16(71, kMeshVersion);
  filer->wrInt16(72, 0);  // no blended creases
  filer->wrInt32(91, m_subDLevel);
  filer->wrInt32(92, static_cast<OdInt32>(m_vertices.length()));
  for (const OdGePoint3d& vertex : m_vertices)
    filer->wrPoint3d(10, vertex);
  filer->wrInt32(93, static_cast<OdInt32>(m_faces.length()));
  for (const OdInt32 item : m_faces)
    filer->wrInt32(90, item);
  filer->wrInt32(94, 0);  // no edges listed
  filer->wrInt32(95, 0);  // no creases
}
