#pragma once
// Entities that drawing files hold right after the entity that owns them,
// ended by a SEQEND: the vertices of 2D and 3D polylines (POLYLINE and
// VERTEX name both kinds; group 70 tells them apart), the attributes of a
// block reference, the vertices of polyface and polygon meshes, and the
// attributes of a kept multiple insert.
#include <drawing/DbObject.h>
#include <drawing/RxClass.h>

#include <unordered_map>

class OdDbVertexStore;
namespace oddb {
class EntitySequence;
}  // namespace oddb

namespace oddb::dxf {

// Whether entities of the type belong to the owner before them: VERTEX,
// ATTRIB and SEQEND.
bool isFiledAfterOwner(const OdString& typeName);

// The class a POLYLINE or VERTEX with these flags is read into: a 2D or
// 3D polyline, a polyface or polygon mesh, or their vertices and face
// records. Other types keep the class of their name.
OdRxClass* polylineClassFor(const OdString& typeName, OdInt16 flags, OdRxClass* byName);

// The owners of entities filed after them, told apart by class once per
// class (a drawing holds a million entities of a dozen classes).
class FiledAfterOwners {
 public:
  // Whether the entity takes the entities filed after it: a 2D or 3D
  // polyline, a mesh, a block reference, or a kept POLYLINE or INSERT.
  bool takesFiledEntities(const OdDbObject* entity);
  // Whether the owner keeps the vertices itself (a polyline or mesh), in
  // which case only its own kind of vertex and SEQEND are its.
  bool keepsOwnVertices(const OdDbObject* owner);
  // The entities filed right after an entity: its vertices or attributes
  // and its SEQEND; none for other entities.
  OdDbObjectIdArray entitiesFiledAfter(const OdDbObject* entity);
  // Gives the owner an entity read for it; false when it keeps none.
  bool attachFiledEntity(OdDbObject* owner, const OdDbObjectId& entityId);
  // An owner read without its SEQEND gets one.
  void completeFiledEntities(OdDbObject* owner);

 private:
  enum Kind { kOther, kVertexPolyline, kVertexMesh, kBlockReference, kKeptEntity };
  Kind kindOf(const OdDbObject* object);
  OdDbVertexStore* storeOf(const OdDbObject* object);
  EntitySequence* sequenceOf(const OdDbObject* object);

  std::unordered_map<const OdRxClass*, Kind> m_kinds;
};

// Whether a polyline keeps entities of the class after it: its own kind
// of vertex and SEQEND.
bool acceptsFiledEntity(const OdDbObject* owner, const OdRxClass* entityClass);
// A polyline's or mesh's own kind of vertex, for a VERTEX whose flags name
// none or another: of a polyface mesh, a face record where it gives the
// indices of its corners (71 ...), else a vertex of its positions.
OdRxClass* ownVertexClass(const OdDbObject* owner, bool faceIndices);

}  // namespace oddb::dxf
