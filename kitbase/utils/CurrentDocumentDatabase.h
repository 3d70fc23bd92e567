#pragma once
// The database that kitbase's helpers work on when the caller names none:
// the one of the host's current document.
#include <host/Documents.h>
#include <drawing/DbDatabase.h>

namespace kitbase {

// Null while the host has no document manager or no current document.
inline OdDbDatabase* currentDocumentDatabase() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

inline OdDbDatabase* databaseOrCurrent(OdDbDatabase* db) {
  return db ? db : currentDocumentDatabase();
}

}  // namespace kitbase
