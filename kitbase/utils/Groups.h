#pragma once
// Groups of the drawing: making them, finding an entity's groups, naming
// anonymous ones, and giving copies the groups of their originals.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbGroup.h>

namespace jwutads {

// A new selectable group of that name holding ids, in db's group dictionary
// (the current document's database when db is null). 5100; -5001 when the
// dictionary cannot be opened for write or the name is taken or invalid
// (an existing group is never replaced).
KITBASE_API int createGroups(const wchar_t* name, const OdArray<OdDbObjectId>& ids,
                             OdDbDatabase* db = nullptr);

// Whether db has a group dictionary with at least one group.
KITBASE_API bool existGroups(OdDbDatabase* db);

// Appends to groups the groups the entity belongs to, the unselectable ones
// only when asked. eInvalidInput when the entity cannot be opened; db is
// not used.
KITBASE_API OdResult getEntityGroup(const OdDbObjectId& entity, OdArray<OdDbObjectId>& groups,
                                    OdDbDatabase* db = nullptr, bool includeUnselectable = false);

// The first free group name prefix + n for n from counter + 1 up to 99999,
// into name (which must hold the prefix and five digits more); counter
// becomes n. 5100; -5003 when every number is taken (counter unchanged),
// -5001 when the group dictionary cannot be opened.
KITBASE_API int getNextAnonymousGroupName(const wchar_t* prefix, wchar_t* name, int& counter,
                                          OdDbDatabase* db = nullptr);

// After sources were copied to clones (position by position): every group
// whose members were all copied gets a new anonymous group "*A<n>" of the
// copies. False when the arrays differ in length, db is null or has no
// groups, or no source belongs to a selectable group.
KITBASE_API bool cloneObjGroup(OdDbDatabase* db, const OdArray<OdDbObjectId>& sources,
                               const OdArray<OdDbObjectId>& clones);

}  // namespace jwutads
