#include <kitbase/utils/Groups.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <host/StatusCodes.h>
#include <drawing/DbDictionary.h>
#include <drawing/OdError.h>
#include <win32/Format.h>

#include <cwchar>
#include <map>

namespace {

constexpr int kLastAnonymousNumber = 99999;
constexpr size_t kCloneNameSize = 100;

// The open group dictionary of db (or the current database); null on failure.
OdDbDictionary* openGroupDictionary(OdDbDatabase* db, OdDb::OpenMode mode) {
  db = kitbase::databaseOrCurrent(db);
  OdDbDictionary* groups = nullptr;
  if (!db || db->getGroupDictionary(groups, mode) != eOk)
    return nullptr;
  return groups;
}

OdUInt32 groupSize(const OdDbObjectId& groupId) {
  OdDbGroup* group = nullptr;
  if (oddbOpenObject(group, groupId, OdDb::kForRead) != eOk)
    return 0;
  OdUInt32 size = group->numEntities();
  group->close();
  return size;
}

}  // namespace

namespace jwutads {

int createGroups(const wchar_t* name, const OdArray<OdDbObjectId>& ids, OdDbDatabase* db) {
  OdDbDictionary* groups = openGroupDictionary(db, OdDb::kForWrite);
  if (!groups)
    return RTERROR;
  // The dictionary would replace the group of a taken name: refuse instead.
  if (!name || groups->has(name)) {
    groups->close();
    return RTERROR;
  }
  OdDbGroup* group = new OdDbGroup;
  group->setName(name);
  group->setSelectable(true);
  group->append(ids);
  OdDbObjectId id;
  OdResult added = groups->setAt(name, group, id);
  groups->close();
  if (added != eOk) {
    delete group;
    return RTERROR;
  }
  group->close();
  return RTNORM;
}

bool existGroups(OdDbDatabase* db) {
  if (!db)
    return false;
  OdDbDictionary* groups = openGroupDictionary(db, OdDb::kForRead);
  if (!groups)
    return false;
  bool any = groups->numEntries() > 0;
  groups->close();
  return any;
}

OdResult getEntityGroup(const OdDbObjectId& entity, OdArray<OdDbObjectId>& groups, OdDbDatabase*,
                        bool includeUnselectable) {
  OdDbObject* object = nullptr;
  try {
    if (oddbOpenObject(object, entity, OdDb::kForRead) != eOk)
      return eInvalidInput;
  } catch (const OdError&) {
    return eInvalidInput;
  }
  OdDbObjectIdArray reactors = object->getPersistentReactors();
  object->close();
  for (const OdDbObjectId& reactorId : reactors) {
    OdDbGroup* group = nullptr;
    if (oddbOpenObject(group, reactorId, OdDb::kForRead) != eOk)
      continue;
    if (includeUnselectable || group->isSelectable())
      groups.append(reactorId);
    group->close();
  }
  return eOk;
}

int getNextAnonymousGroupName(const wchar_t* prefix, wchar_t* name, int& counter, OdDbDatabase* db) {
  if (!prefix || !name)
    return RTERROR;
  OdDbDictionary* groups = openGroupDictionary(db, OdDb::kForRead);
  if (!groups)
    return RTERROR;
  int status = RTREJ;
  for (int i = counter + 1; i <= kLastAnonymousNumber; ++i) {
    std::wstring candidate = zarnFormat(L"%s%d", prefix, i);
    wcscpy(name, candidate.c_str());
    if (!groups->has(candidate.c_str())) {
      counter = i;
      status = RTNORM;
      break;
    }
  }
  groups->close();
  return status;
}

bool cloneObjGroup(OdDbDatabase* db, const OdArray<OdDbObjectId>& sources,
                   const OdArray<OdDbObjectId>& clones) {
  if (sources.length() != clones.length() || !existGroups(db))
    return false;
  std::map<OdDbObjectId, OdDbObjectIdArray> copiesByGroup;
  for (unsigned i = 0; i < sources.length(); ++i) {
    OdDbObjectIdArray groups;
    getEntityGroup(sources[i], groups, db, false);
    for (const OdDbObjectId& group : groups)
      copiesByGroup[group].append(clones[i]);
  }
  if (copiesByGroup.empty())
    return false;
  int counter = 0;
  for (const auto& [groupId, copies] : copiesByGroup) {
    // Only a group copied whole is a group of the copies.
    if (copies.length() != groupSize(groupId))
      continue;
    wchar_t name[kCloneNameSize] = {};
    if (getNextAnonymousGroupName(L"*A", name, counter, db) == RTNORM)
      createGroups(name, copies, db);
  }
  return true;
}

}  // namespace jwutads
