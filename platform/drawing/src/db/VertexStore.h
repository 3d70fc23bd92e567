#pragma once
// The vertices a 2D or 3D polyline owns. In a database they are objects of
// their own, owned by the polyline, and a sequence end (SEQEND) follows
// them; outside one the polyline holds the vertex objects themselves and
// hands them to the database when it joins one.
#include <drawing/DbObjectIterator.h>
#include <drawing/DbVertex.h>

#include <memory>
#include <vector>

class OdDbVertexStore {
 public:
  explicit OdDbVertexStore(OdDbEntity* owner) : m_owner(owner) {}
  OdDbVertexStore(const OdDbVertexStore&) = delete;
  OdDbVertexStore& operator=(const OdDbVertexStore&) = delete;

  // Takes a vertex that is in no database: into the owner's database (the
  // vertex then open for write, as appending an entity leaves it) or, for
  // an owner in none, into the store. eAlreadyInDb, eNullEntityPointer.
  OdResult append(OdDbVertex* vertex, OdDbObjectId& id);
  // The same, throwing OdError for a failure.
  OdDbObjectId append(OdDbVertex* vertex);
  // As append, the vertex put right after the vertex `after` (first for a
  // null id); eInvalidInput when `after` is none of the owner's vertices.
  OdResult insertAfter(const OdDbObjectId& after, OdDbVertex* vertex, OdDbObjectId& id);
  OdDbObjectIteratorPtr newIterator() const;
  OdDbObjectId sequenceEnd() const { return m_sequenceEnd; }
  bool isResident() const;

  // One of the owner's vertices opened; eInvalidOwnerObject, nothing left
  // open, for a vertex of another owner.
  template <class V>
  OdResult openVertex(V*& vertex, const OdDbObjectId& id, OdDb::OpenMode mode, bool openErased) const {
    const OdResult status = oddbOpenObject(vertex, id, mode, openErased);
    if (status == eOk && vertex->ownerId() != m_owner->objectId()) {
      vertex->close();
      vertex = nullptr;
      return eInvalidOwnerObject;
    }
    return status;
  }
  OdResult openSequenceEnd(OdDbSequenceEnd*& sequenceEnd, OdDb::OpenMode mode) const;

  // The vertices readable (erased ones left out unless asked for), read
  // by f(const OdDbVertex&) while the caller keeps the owner open.
  template <class F>
  void forEach(F f, bool withErased = false) const {
    for (const OdDbVertex* vertex : vertices(withErased)) {
      Reading reading(vertex);
      f(*vertex);
    }
  }
  // The same for changing them, recorded for undo.
  template <class F>
  void change(F f) {
    for (const OdDbVertex* vertex : vertices(false)) {
      OdDbVertex* changing = const_cast<OdDbVertex*>(vertex);
      prepareChange(changing);
      Reading reading(vertex);
      f(*changing);
    }
  }

  // The vertices' extended data follows the owner's transform
  // (OdDbObject::xDataTransformBy); recorded for undo.
  void transformXData(const OdGeMatrix3d& xform);

  // The owner joined a database: the vertices follow it, and the sequence
  // end is made.
  void ownerAdded();
  // The vertices and the sequence end go and come back with the owner.
  void ownerErased(bool erasing);
  // Copies of another store's vertices, in this store (or, for a resident
  // owner, its database); the vertices this store had are erased.
  void copyFrom(const OdDbVertexStore& other);
  // The owner's copy of another owner: copyFields, the base class's copy,
  // files the fields through, vertex ids included; those are the other's
  // and go into a store thrown away. Then the other's vertices are copied.
  template <class CopyFields>
  static void copyOwner(std::unique_ptr<OdDbVertexStore>& store, const OdDbVertexStore& other,
                        CopyFields copyFields) {
    auto own = std::make_unique<OdDbVertexStore>(store->m_owner);
    store.swap(own);
    try {
      copyFields();
    } catch (...) {
      store.swap(own);
      throw;
    }
    store.swap(own);
    store->copyFrom(other);
  }
  // The vertex order reversed (for a curve turned round).
  void reverse();

  void dwgOut(OdDbDwgFiler* filer) const;
  void dwgIn(OdDbDwgFiler* filer);

  // A vertex or sequence end read from a drawing file; false for an
  // entity of another kind.
  bool attach(const OdDbObjectId& id);
  // A sequence end for an owner read without one.
  void ensureSequenceEnd();
  // What drawing files hold after the owner: its vertices, then the end.
  OdDbObjectIdArray filedAfter() const;

 private:
  // Reads an object for the library without counting an open (a vertex
  // outside a database needs nothing).
  class Reading {
   public:
    explicit Reading(const OdDbObject* object);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

   private:
    OdDbObject* m_object;
  };

  std::vector<const OdDbVertex*> vertices(bool withErased) const;
  static void prepareChange(OdDbVertex* vertex);
  // Adds the entity to the owner's database, owned by it, and closes it.
  OdDbObjectId addOwned(OdDbEntity* entity);

  OdDbEntity* m_owner;
  OdDbObjectIdArray m_ids;
  OdDbObjectId m_sequenceEnd;
  OdArray<OdDbVertexPtr> m_held;
};
