// Polyface and polygon meshes: their counts and flags, then their vertices
// in step, and a polyface mesh's face records (which vertices make each
// face, and which of its edges show).
#include "KindCompare.h"
#include "VertexPairs.h"

#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>

bool comparePolyFaceMeshes(KindContext&, OdDbEntity* newEntity, OdDbEntity* oldEntity) {
  const auto* a = static_cast<const OdDbPolyFaceMesh*>(newEntity);
  const auto* b = static_cast<const OdDbPolyFaceMesh*>(oldEntity);
  // Different counts settle the answer before any vertex is opened.
  if (a->numFaces() != b->numFaces() || a->numVertices() != b->numVertices())
    return false;
  if (!compareVerticesInStep<OdDbPolyFaceMeshVertex>(
          a, b, false, [](const OdDbPolyFaceMeshVertex* u, const OdDbPolyFaceMeshVertex* v) {
            return same(u->position(), v->position());
          }))
    return false;
  // A second walk over the same meshes, this time for the face records, reached only when all
  // vertex positions agree.
  return compareVerticesInStep<OdDbFaceRecord>(a, b, false, [](const OdDbFaceRecord* u, const OdDbFaceRecord* v) {
    // A face record has four corner entries, each a signed vertex number whose minus sign hides
    // the edge that starts there. Comparing the signed numbers covers both facts: 3 against -3 is
    // the same vertex but a different face.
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
  // The sizes and closed flags say how the flat run of vertices forms a grid: 3 by 4 and 4 by 3
  // both have twelve vertices but are different meshes.
  if (a->isMClosed() != b->isMClosed() || a->isNClosed() != b->isNClosed() || a->mSize() != b->mSize() ||
      a->mSurfaceDensity() != b->mSurfaceDensity() || a->nSize() != b->nSize() ||
      a->nSurfaceDensity() != b->nSurfaceDensity() || a->polyMeshType() != b->polyMeshType())
    return false;
  return compareVerticesInStep<OdDbPolygonMeshVertex>(
      a, b, false, [](const OdDbPolygonMeshVertex* u, const OdDbPolygonMeshVertex* v) {
        // The type is compared too, since a smoothed mesh holds control vertices beside the fitted
        // ones.
        return same(u->position(), v->position()) && u->vertexType() == v->vertexType();
      });
}
