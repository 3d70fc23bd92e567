#pragma once
// What an object holds beside its own fields only when it has some: its
// reactors, extended data and extension dictionary. Made on first use, so
// that the many objects without any (a drawing's lines and circles) pay
// one pointer for them.
#include <drawing/DbObject.h>
#include <drawing/KeptDxfItem.h>

#include <memory>
#include <vector>

// A field of an object in no database, held by the object itself: by id
// when the field is in a drawing, else by reference.
struct OdDbLooseField {
  OdString name;
  OdDbObjectId id;
  OdDbObjectPtr object;
};

struct OdDbObjectLinks {
  OdDbObjectLinks() = default;
  OdDbObjectLinks(const OdDbObjectLinks&) = delete;
  OdDbObjectLinks& operator=(const OdDbObjectLinks&) = delete;
  ~OdDbObjectLinks() { odutRelRb(xdata); }

  resbuf* xdata = nullptr;
  OdDbObjectId extensionDictionary;
  OdDbObjectIdArray persistentReactors;
  std::vector<OdDbObjectReactor*> transientReactors;
  std::vector<OdDbLooseField> looseFields;
  // Other programs' groups of the object part ("{NAME" ... "}"), as the
  // file held them, written back after the handle; a copy shares them.
  std::shared_ptr<const oddb::KeptItemList> applicationGroups;
  // Those that stood among a class's groups, written back where they
  // stood in the class's part; a copy shares them.
  std::shared_ptr<const oddb::ClassAppGroupList> classApplicationGroups;
  // What reactors() hands out.
  OdArray<void*> reactorList;
};
