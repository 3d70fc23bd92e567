#pragma once
// A group: a named, ordered set of entities, kept in the group dictionary
// ("ACAD_GROUP"). The group is a persistent reactor of each member while
// both are in the database; erased members are not counted. An anonymous
// group has a name "*A<n>" given by whoever adds it.
#include <drawing/DbObject.h>

class OdDbEntity;

class OdDbGroup : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbGroup);

  // The group dictionary's name for it; before it is added, the name set.
  OdString name() const;
  // Renames the group in its dictionary (false there: eDuplicateKey).
  OdResult setName(const OdString& name);
  OdString description() const;
  OdResult setDescription(const OdString& description);
  bool isSelectable() const;
  OdResult setSelectable(bool selectable);
  bool isAnonymous() const;
  OdResult setAnonymous();

  // Members must be entities of the group's database (eNotAnEntity,
  // eWrongDatabase, eNullObjectId); eDuplicateKey for a member already in.
  OdResult append(const OdDbObjectId& id);
  OdResult append(const OdDbObjectIdArray& ids);
  OdResult prepend(const OdDbObjectId& id);
  OdResult insertAt(OdUInt32 index, const OdDbObjectId& id);
  // eKeyNotFound for an entity that is not a member.
  OdResult remove(const OdDbObjectId& id);
  OdResult removeAt(OdUInt32 index);
  OdResult clear();
  bool has(const OdDbObjectId& id) const;
  bool has(const OdDbEntity* entity) const;
  OdUInt32 numEntities() const;
  // The members that are not erased, in order; their count.
  OdUInt32 allEntityIds(OdDbObjectIdArray& ids) const;
  OdResult getIndex(const OdDbObjectId& id, OdUInt32& index) const;

  // A member that goes from memory leaves the group.
  void goodbye(const OdDbObject* object) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 protected:
  void addedToDatabase() override;
  // Leaves its members' reactors while erased.
  OdResult subErase(bool erasing) override;

 private:
  OdResult checkMember(const OdDbObjectId& id) const;
  void react(const OdDbObjectId& member, bool attach);

  OdDbObjectIdArray m_members;
  OdString m_pendingName;
  OdString m_description;
  bool m_selectable = true;
  bool m_anonymous = false;
};
typedef OdSmartPtr<OdDbGroup> OdDbGroupPtr;
