#pragma once
// What the polyface and polygon meshes (OdDbPolyFaceMesh, OdDbPolygonMesh)
// have in common: vertices of their own, filed as POLYLINE, VERTEX ...
// SEQEND as a polyline's are (see OdDbVertexStore). The class tree knows
// no such class: both derive from OdDbEntity there.
#include <drawing/DbEntity.h>
#include <drawing/DbObjectIterator.h>
#include <drawing/DbVertex.h>

#include <memory>

class OdDbVertexStore;

class OdDbVertexMesh : public OdDbEntity {
 public:
  ~OdDbVertexMesh() override;

  // Over the vertices (and a polyface mesh's face records) in order,
  // erased ones passed over.
  OdDbObjectIteratorPtr vertexIterator() const;
  OdResult openSequenceEnd(OdDbSequenceEnd*& sequenceEnd, OdDb::OpenMode mode) const;

  // The box of the vertices' positions.
  OdResult getGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  // The entity's fields and the vertices; each class files its own after.
  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  void copyFrom(const OdRxObject* source) override;

  // The library's own: the vertices this mesh owns.
  OdDbVertexStore& vertexStore() const { return *m_vertices; }

 protected:
  OdDbVertexMesh();

  // Appends a vertex or face record that is in no database.
  OdResult appendOwned(OdDbVertex* vertex, OdDbObjectId& id);
  void addedToDatabase() override;
  OdResult subErase(bool erasing) override;

  std::unique_ptr<OdDbVertexStore> m_vertices;
};
