/*
 * Decides which class a POLYLINE or VERTEX record becomes, which owner may keep it, and where the
 * owner keeps it. The free functions work from type names, flags and classes alone.
 * FiledAfterOwners sorts an owner by class through kindOf, then reaches either its vertex store or
 * its entity sequence; listing, attaching and completing all go through that same choice. The only
 * state is the map of classes already sorted.
 */
#include "FiledAfterOwner.h"

#include "../EntitySequence.h"
#include "../ObjectAccess.h"
#include "../VertexStore.h"

#include <drawing/Db2dPolyline.h>
#include <drawing/Db3dPolyline.h>
#include <drawing/DbBlockReference.h>
#include <drawing/DbKeptObject.h>
#include <drawing/DbPolyFaceMesh.h>
#include <drawing/DbPolygonMesh.h>
#include <drawing/DbVertexPolyline.h>

namespace oddb::dxf {
namespace {

// Group 70 of a POLYLINE and of a VERTEX.
constexpr OdInt16 k3dPolyline = 8;
constexpr OdInt16 kPolygonMesh = 16;
constexpr OdInt16 kPolyfaceMesh = 64;
constexpr OdInt16 k3dPolylineVertex = 32;
// The same bit marks a polyface mesh in a POLYLINE, so the flags can be read only together with
// the type name.
constexpr OdInt16 kPolygonMeshVertex = 64;
constexpr OdInt16 kPolyfaceMeshVertex = 128;

}  // namespace

bool isFiledAfterOwner(const OdString& typeName) {
  return typeName == L"VERTEX" || typeName == L"SEQEND" || typeName == L"ATTRIB";
}

OdRxClass* polylineClassFor(const OdString& typeName, OdInt16 flags, OdRxClass* byName) {
  if (typeName == L"POLYLINE") {
    // The tests run in order and the first bit set wins; with none of the three set the polyline
    // is 2D.
    if (flags & kPolyfaceMesh)
      return OdDbPolyFaceMesh::desc();
    if (flags & kPolygonMesh)
      return OdDbPolygonMesh::desc();
    return (flags & k3dPolyline) ? OdDb3dPolyline::desc() : OdDb2dPolyline::desc();
  }
  if (typeName == L"VERTEX") {
    // This bit must be tested before the polygon mesh's, because a polyface mesh's position vertex
    // carries both: 128 + 64 = 192 is a vertex, 128 alone a face record, and 64 alone a polygon
    // mesh vertex.
    if (flags & kPolyfaceMeshVertex)
      return (flags & kPolygonMeshVertex) ? OdDbPolyFaceMeshVertex::desc() : OdDbFaceRecord::desc();
    if (flags & kPolygonMeshVertex)
      return OdDbPolygonMeshVertex::desc();
    return (flags & k3dPolylineVertex) ? OdDb3dPolylineVertex::desc() : OdDb2dVertex::desc();
  }
  return byName;
}

bool acceptsFiledEntity(const OdDbObject* owner, const OdRxClass* entityClass) {
  if (!owner || !entityClass)
    return false;
  // The sequence end goes first because it suits all four owners, while the tests below let
  // through only each owner's own vertices. A block reference gets false even for a SEQEND.
  if (entityClass->isDerivedFrom(OdDbSequenceEnd::desc()))
    return owner->isKindOf(OdDb2dPolyline::desc()) || owner->isKindOf(OdDb3dPolyline::desc()) ||
           owner->isKindOf(OdDbPolyFaceMesh::desc()) || owner->isKindOf(OdDbPolygonMesh::desc());
  if (owner->isKindOf(OdDbPolyFaceMesh::desc()))
    return entityClass->isDerivedFrom(OdDbPolyFaceMeshVertex::desc()) ||
           entityClass->isDerivedFrom(OdDbFaceRecord::desc());
  if (owner->isKindOf(OdDbPolygonMesh::desc()))
    return entityClass->isDerivedFrom(OdDbPolygonMeshVertex::desc());
  if (owner->isKindOf(OdDb2dPolyline::desc()))
    return entityClass->isDerivedFrom(OdDb2dVertex::desc());
  if (owner->isKindOf(OdDb3dPolyline::desc()))
    return entityClass->isDerivedFrom(OdDb3dPolylineVertex::desc());
  return false;
}

// The owner must not be null. faceIndices counts only for a polyface mesh, and an owner of no kind
// tested here falls through to the 2D vertex.
OdRxClass* ownVertexClass(const OdDbObject* owner, bool faceIndices) {
  if (owner->isKindOf(OdDbPolyFaceMesh::desc()))
    return faceIndices ? OdDbFaceRecord::desc() : OdDbPolyFaceMeshVertex::desc();
  if (owner->isKindOf(OdDbPolygonMesh::desc()))
    return OdDbPolygonMeshVertex::desc();
  if (owner->isKindOf(OdDb3dPolyline::desc()))
    return OdDb3dPolylineVertex::desc();
  return OdDb2dVertex::desc();
}

FiledAfterOwners::Kind FiledAfterOwners::kindOf(const OdDbObject* object) {
  if (!object)
    return kOther;
  // The key is the object's exact class, so a derived class gets an entry of its own, sorted by
  // its base. Classes that own nothing are remembered as kOther too, which spares them the chain
  // of tests next time.
  const OdRxClass* rxClass = object->isA();
  const auto known = m_kinds.find(rxClass);
  if (known != m_kinds.end())
    return known->second;
  Kind kind = kOther;
  if (rxClass->isDerivedFrom(OdDb2dPolyline::desc()) || rxClass->isDerivedFrom(OdDb3dPolyline::desc()))
    kind = kVertexPolyline;
  else if (rxClass->isDerivedFrom(OdDbPolyFaceMesh::desc()) || rxClass->isDerivedFrom(OdDbPolygonMesh::desc()))
    kind = kVertexMesh;
  else if (rxClass->isDerivedFrom(OdDbBlockReference::desc()))
    kind = kBlockReference;
  else if (rxClass->isDerivedFrom(OdDbKeptEntity::desc()))
    kind = kKeptEntity;
  m_kinds.emplace(rxClass, kind);
  return kind;
}

// Polylines and meshes are separate kinds because each is cast to a different base here. The
// static casts rest on kindOf having checked the class, so a new kind needs its derivation test
// there first.
OdDbVertexStore* FiledAfterOwners::storeOf(const OdDbObject* object) {
  switch (kindOf(object)) {
    case kVertexPolyline: return &static_cast<const OdDbVertexPolyline*>(object)->vertexStore();
    case kVertexMesh: return &static_cast<const OdDbVertexMesh*>(object)->vertexStore();
    default: return nullptr;
  }
}

// A kept entity takes them when it came as a polygon mesh or a multiple insert.
EntitySequence* FiledAfterOwners::sequenceOf(const OdDbObject* object) {
  switch (kindOf(object)) {
    case kBlockReference:
      return &static_cast<const OdDbBlockReference*>(object)->sequence();
    case kKeptEntity: {
      const auto* kept = static_cast<const OdDbKeptEntity*>(object);
      // The guard is given the object only when it is not yet open for reading, and null
      // otherwise. It lasts until the return, so it covers both the name and the sequence.
      OdDbInternalRead reading(kept->isReadEnabled() ? nullptr : kept);
      // The name is asked of each object and not kept in m_kinds, since kept entities of one class
      // can come from different DXF types.
      const OdString name = kept->originalDxfName();
      return name == L"POLYLINE" || name == L"INSERT" ? &kept->sequence() : nullptr;
    }
    // Polylines and meshes end here as well, so an object has a store or a sequence, never both.
    default:
      return nullptr;
  }
}

bool FiledAfterOwners::takesFiledEntities(const OdDbObject* entity) {
  return storeOf(entity) || sequenceOf(entity);
}

bool FiledAfterOwners::keepsOwnVertices(const OdDbObject* owner) {
  return storeOf(owner) != nullptr;
}

OdDbObjectIdArray FiledAfterOwners::entitiesFiledAfter(const OdDbObject* entity) {
  if (const OdDbVertexStore* store = storeOf(entity))
    return store->filedAfter();
  if (const EntitySequence* sequence = sequenceOf(entity))
    return sequence->filedAfter();
  return OdDbObjectIdArray();
}

bool FiledAfterOwners::attachFiledEntity(OdDbObject* owner, const OdDbObjectId& entityId) {
  // A store can turn the entity down, and its answer is passed on; a sequence takes whatever it is
  // given. False therefore means either a refusal or an owner that keeps nothing.
  if (OdDbVertexStore* store = storeOf(owner))
    return store->attach(entityId);
  if (EntitySequence* sequence = sequenceOf(owner)) {
    sequence->attach(entityId);
    return true;
  }
  return false;
}

// An owner with neither a store nor a sequence is left alone, so this may be called for any
// entity.
void FiledAfterOwners::completeFiledEntities(OdDbObject* owner) {
  if (OdDbVertexStore* store = storeOf(owner))
    store->ensureSequenceEnd();
  else if (EntitySequence* sequence = sequenceOf(owner))
    sequence->complete();
}

}  // namespace oddb::dxf
