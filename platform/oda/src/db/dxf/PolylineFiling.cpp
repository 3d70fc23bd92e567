/*
 * Links polylines with the vertices and sequence end that DXF files after them. For writing it
 * lists those entities; for reading it picks classes from type name and flags, checks whether an
 * entity may follow its owner, attaches it and finally makes sure the sequence end exists. The
 * vertex store of the 2D or 3D polyline does the actual keeping.
 */
#include "PolylineFiling.h"

#include "../VertexStore.h"

#include <oda/Db2dPolyline.h>
#include <oda/Db3dPolyline.h>

namespace oddb::dxf {
namespace {

// Group 70 of a POLYLINE and of a VERTEX.
constexpr OdInt16 k3dPolyline = 8;
constexpr OdInt16 kPolygonMesh = 16;
constexpr OdInt16 kPolyfaceMesh = 64;
// Vertex bits are separate from polyline bits: 16 rules out a POLYLINE but is not looked at on a
// VERTEX.
constexpr OdInt16 k3dPolylineVertex = 32;
constexpr OdInt16 kPolygonMeshVertex = 64;
constexpr OdInt16 kPolyfaceMeshVertex = 128;

// Null for anything but the two polyline classes; the callers below use that as their type test.
OdDbVertexStore* storeOf(const OdDbObject* object) {
  if (const OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object).get())
    return &polyline->vertexStore();
  if (const OdDb3dPolyline* polyline = OdDb3dPolyline::cast(object).get())
    return &polyline->vertexStore();
  return nullptr;
}

}  // namespace

bool isFiledAfterPolyline(const OdString& typeName) {
  return typeName == L"VERTEX" || typeName == L"SEQEND";
}

OdRxClass* polylineClassFor(const OdString& typeName, OdInt16 flags, OdRxClass* byName) {
  if (typeName == L"POLYLINE") {
    // Meshes give null, even with other bits set; otherwise flags 9 (8 + 1) give the 3D class and
    // 1 the 2D class.
    if (flags & (kPolygonMesh | kPolyfaceMesh))
      return nullptr;
    return (flags & k3dPolyline) ? OdDb3dPolyline::desc() : OdDb2dPolyline::desc();
  }
  if (typeName == L"VERTEX") {
    if (flags & (kPolygonMeshVertex | kPolyfaceMeshVertex))
      return nullptr;
    return (flags & k3dPolylineVertex) ? OdDb3dPolylineVertex::desc() : OdDb2dVertex::desc();
  }
  // Other type names keep the class the caller found by name.
  return byName;
}

OdDbObjectIdArray entitiesFiledAfter(const OdDbObject* entity) {
  const OdDbVertexStore* store = storeOf(entity);
  return store ? store->filedAfter() : OdDbObjectIdArray();
}

bool acceptsFiledEntity(const OdDbObject* owner, const OdRxClass* entityClass) {
  if (!owner || !entityClass)
    return false;
  // A sequence end fits either kind of polyline, while vertices must match their owner's kind.
  if (entityClass->isDerivedFrom(OdDbSequenceEnd::desc()))
    return storeOf(owner) != nullptr;
  if (owner->isKindOf(OdDb2dPolyline::desc()))
    return entityClass->isDerivedFrom(OdDb2dVertex::desc());
  if (owner->isKindOf(OdDb3dPolyline::desc()))
    return entityClass->isDerivedFrom(OdDb3dPolylineVertex::desc());
  return false;
}

// False when the owner is no polyline or its store refuses the entity.
bool attachFiledEntity(OdDbObject* owner, const OdDbObjectId& entityId) {
  OdDbVertexStore* store = storeOf(owner);
  return store && store->attach(entityId);
}

void completePolyline(OdDbObject* object) {
  if (OdDbVertexStore* store = storeOf(object))
    store->ensureSequenceEnd();
}

}  // namespace oddb::dxf
