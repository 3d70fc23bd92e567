#pragma once
// The entities an entity owns that drawing files hold right after it,
// ended by a sequence end (SEQEND): the attributes of a block reference and
// the vertices or attributes of a kept entity (a polygon mesh, a multiple
// insert), all of them kept entities. Like a polyline's vertices they go
// and come back with their owner, and a copy of the owner holds copies of
// them (copies of kept data: handles they name are the original's).
#include <drawing/DbEntity.h>

namespace oddb {

class EntitySequence {
 public:
  explicit EntitySequence(OdDbEntity* owner) : m_owner(owner) {}
  EntitySequence(const EntitySequence&) = delete;
  EntitySequence& operator=(const EntitySequence&) = delete;

  // An entity read from a file after the owner; a sequence end ends the
  // sequence.
  void attach(const OdDbObjectId& id);
  // A sequence end for members read without one.
  void complete();
  // A new member (in no database yet): it joins the owner's database, or
  // is held until the owner joins one. Null id while held.
  OdDbObjectId append(OdDbEntity* entity);
  // Whether members that are not erased follow the owner.
  bool hasMembers() const;
  // The members in the database, erased ones included.
  const OdDbObjectIdArray& members() const { return m_ids; }
  // Copies held while the owner is in no database.
  const OdArray<OdDbEntityPtr>& held() const { return m_held; }
  // What files hold after the owner: the members, then the end; nothing
  // when no member is left.
  OdDbObjectIdArray filedAfter() const;

  void ownerErased(bool erasing);
  // The owner joined a database: the copies it held follow it.
  void ownerAdded();
  // The owner's copy of another owner: copyFields (the base class's copy)
  // files the fields through, member ids included; those are the other's
  // and are set aside. Then the other's members are copied.
  template <class CopyFields>
  void copyOwner(const EntitySequence& other, CopyFields copyFields) {
    const OdDbObjectIdArray ids = m_ids;
    const OdDbObjectId end = m_end;
    copyFields();
    m_ids = ids;
    m_end = end;
    copyFrom(other);
  }

  void dwgOut(OdDbDwgFiler* filer) const;
  void dwgIn(OdDbDwgFiler* filer);

 private:
  void copyFrom(const EntitySequence& other);
  OdDbObjectId addOwned(OdDbEntity* entity);

  OdDbEntity* m_owner;
  OdDbObjectIdArray m_ids;
  OdDbObjectId m_end;
  // Copies held while the owner is in no database.
  OdArray<OdDbEntityPtr> m_held;
};

}  // namespace oddb
