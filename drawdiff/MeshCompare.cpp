// Polyface and polygon meshes: their counts and flags, then their vertices
// in step, and a polyface mesh's face records (which vertices make each
// face, and which of its edges show).
#include "KindCompare.h"

#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>

namespace {

// The vertices of two meshes walked in step while both have some left; a
// pair of which either is no vertex of the class is passed over.
template <class Vertex, class Compare>
bool compareMeshVertexPairs(const OdDbVertexMesh* a, const OdDbVertexMesh* b, Compare compare) {
  OdDbObjectIteratorPtr first = a->vertexIterator();
  OdDbObjectIteratorPtr second = b->vertexIterator();
  for (; !first->done() && !second->done(); first->step(), second->step()) {
    OdDbEntityPtr vertexA = first->entity();
    OdDbEntityPtr vertexB = second->entity();
    if (vertexA.isNull() || vertexB.isNull() || !vertexA->isKindOf(Vertex::desc()) ||
        !vertexB->isKindOf(Vertex::desc()))
      continue;
    if (!compare(static_cast<const Vertex*>(vertexA.get()), static_cast<const Vertex*>(vertexB.get())))
      return false;
  }
  return true;
}

}  // namespace

bool comparePolyFaceMeshes(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbPolyFaceMesh*>(newEntity);
  const auto* b = static_cast<const OdDbPolyFaceMesh*>(oldEntity);
  if (a->numFaces() != b->numFaces() || a->numVertices() != b->numVertices())
    return false;
  if (!compareMeshVertexPairs<OdDbPolyFaceMeshVertex>(
          a, b, [](const OdDbPolyFaceMeshVertex* u, const OdDbPolyFaceMeshVertex* v) {
            return same(u->position(), v->position());
          }))
    return false;
  return compareMeshVertexPairs<OdDbFaceRecord>(a, b, [](const OdDbFaceRecord* u, const OdDbFaceRecord* v) {
    for (OdUInt16 corner = 0; corner < 4; ++corner) {
      OdInt16 first = 0, second = 0;
      u->getVertexAt(corner, first);
      v->getVertexAt(corner, second);
      if (first != second)
        return false;
    }
    return true;
  });
}

bool comparePolygonMeshes(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbPolygonMesh*>(newEntity);
  const auto* b = static_cast<const OdDbPolygonMesh*>(oldEntity);
  if (a->isMClosed() != b->isMClosed() || a->isNClosed() != b->isNClosed() || a->mSize() != b->mSize() ||
      a->mSurfaceDensity() != b->mSurfaceDensity() || a->nSize() != b->nSize() ||
      a->nSurfaceDensity() != b->nSurfaceDensity() || a->polyMeshType() != b->polyMeshType())
    return false;
  return compareMeshVertexPairs<OdDbPolygonMeshVertex>(
      a, b, [](const OdDbPolygonMeshVertex* u, const OdDbPolygonMeshVertex* v) {
        return same(u->position(), v->position()) && u->vertexType() == v->vertexType();
      });
}
