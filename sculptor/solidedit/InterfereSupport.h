#pragma once
// Small helpers the interference command, its selection and its checker share.
#include <host/Documents.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/RxObject.h>

#include <algorithm>

#pragma GCC visibility push(hidden)

namespace interference {

// The per-document value that says the non-uniform-scale message was
// printed during the current filter pass.
inline constexpr const wchar_t* kNonUniformWarned = L"isNonUniformlyScale";

inline KvApDocument* currentDocument() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager ? manager->curDocument() : nullptr;
}

inline OdDbDatabase* currentDatabase() {
  KvApDocument* document = currentDocument();
  return document ? document->database() : nullptr;
}

inline bool contains(const OdArray<OdDbObjectId>& ids, const OdDbObjectId& id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Decided on the class of the id, without opening the object.
inline bool derivesFrom(const OdDbObjectId& id, OdRxClass* base) {
  OdRxClass* type = id.objectClass();
  return type && type->isDerivedFrom(base);
}

}  // namespace interference

#pragma GCC visibility pop
