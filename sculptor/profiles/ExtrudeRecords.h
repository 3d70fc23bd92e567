#pragma once
// What EXTRUDE keeps of its selection: one record per picked object with
// the profiles that object gave. The command owns the records and frees
// them at the end of its run.
#include <sculptor/profiles/ExtrudeProfileRecord.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

struct ExtrudeObjectRecord {
  OdDbObjectId id;
  OdArray<ExtrudeProfileRecord*> profiles;
  // The profiles come from picked subentities, not the whole object.
  bool fromSubentities = false;
};

// Releases the profile's entity (an owned temporary is deleted, a database
// object closed) and frees the record.
void releaseExtrudeProfile(ExtrudeProfileRecord* profile);
// Releases every profile of the record, then frees the record.
void releaseExtrudeObject(ExtrudeObjectRecord* object);

#pragma GCC visibility pop
