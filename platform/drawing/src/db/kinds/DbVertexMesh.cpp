/*
 * Gives a mesh entity its list of vertices, held in a store that is created with the mesh and
 * knows it as owner. Methods check the mesh's own open state and then hand the work to the store.
 * Adding to a database, erasing, copying and filing are passed on too, so that the vertices follow
 * their mesh.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/GeExtents3d.h>
#include <drawing/GeMatrix3d.h>

#include "../VertexStore.h"

OdDbVertexMesh::OdDbVertexMesh() : m_vertices(std::make_unique<OdDbVertexStore>(this)) {}

// Defined here, where VertexStore.h is included, because unique_ptr needs the complete store type
// to delete it.
OdDbVertexMesh::~OdDbVertexMesh() = default;

OdDbObjectIteratorPtr OdDbVertexMesh::vertexIterator() const {
  assertReadEnabled();
  return m_vertices->newIterator();
}

OdResult OdDbVertexMesh::openSequenceEnd(OdDbSequenceEnd*& sequenceEnd, OdDb::OpenMode mode) const {
  assertReadEnabled();
  return m_vertices->openSequenceEnd(sequenceEnd, mode);
}

OdResult OdDbVertexMesh::appendOwned(OdDbVertex* vertex, OdDbObjectId& id) {
  assertWriteEnabled();
  return m_vertices->append(vertex, id);
}


// Collects into a local box, so the caller's extents stay untouched when no vertex has a position
// and eInvalidExtents is returned.
OdResult OdDbVertexMesh::getGeomExtents(OdGeExtents3d& extents) const {
  assertReadEnabled();
  OdGeExtents3d box;
  m_vertices->forEach([&](const OdDbVertex& vertex) {
    // The position belongs to the two derived vertex classes, so the kind is tested before each
    // cast; other vertices are passed over.
    if (vertex.isKindOf(OdDbPolyFaceMeshVertex::desc()))
      box.addPoint(static_cast<const OdDbPolyFaceMeshVertex&>(vertex).m_position);
    else if (vertex.isKindOf(OdDbPolygonMeshVertex::desc()))
      box.addPoint(static_cast<const OdDbPolygonMeshVertex&>(vertex).m_position);
  });
  if (!box.isValidExtents())
    return eInvalidExtents;
  extents = box;
  return eOk;
}

OdResult OdDbVertexMesh::subTransformBy(const OdGeMatrix3d& xform) {
  assertWriteEnabled();
  m_vertices->change([&](OdDbVertex& vertex) {
    if (vertex.isKindOf(OdDbPolyFaceMeshVertex::desc())) {
      OdGePoint3d& position = static_cast<OdDbPolyFaceMeshVertex&>(vertex).m_position;
      position = xform * position;
    } else if (vertex.isKindOf(OdDbPolygonMeshVertex::desc())) {
      OdGePoint3d& position = static_cast<OdDbPolygonMeshVertex&>(vertex).m_position;
      position = xform * position;
    }
  });
  // Extended data is transformed separately, as the loop above moves positions only.
  m_vertices->transformXData(xform);
  return eOk;
}

void OdDbVertexMesh::addedToDatabase() {
  m_vertices->ownerAdded();
}

OdResult OdDbVertexMesh::subErase(bool erasing) {
  const OdResult status = OdDbEntity::subErase(erasing);
  // The store is told only once the entity has accepted the change, so a refusal leaves the
  // vertices as they were. Unerasing takes the same path with erasing false.
  if (status == eOk)
    m_vertices->ownerErased(erasing);
  return status;
}

// The entity's own copy is handed over as a callback, leaving its timing to the store. The source
// must be a vertex mesh, since the cast is unchecked.
void OdDbVertexMesh::copyFrom(const OdRxObject* source) {
  OdDbVertexStore::copyOwner(m_vertices, *static_cast<const OdDbVertexMesh*>(source)->m_vertices,
                             [&] { OdDbEntity::copyFrom(source); });
}

// Entity data comes first and the vertices after it, the order dwgOutFields writes.
OdResult OdDbVertexMesh::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_vertices->dwgIn(filer);
  return filer->filerStatus();
}

void OdDbVertexMesh::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  m_vertices->dwgOut(filer);
}
