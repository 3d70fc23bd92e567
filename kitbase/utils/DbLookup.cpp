/*
 * Scans the host's open documents for one by file name, and asks the current database's layer
 * table for the id under a name.
 */
#include <kitbase/utils/DbLookup.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <drawing/DbLayerTable.h>
#include <win32/Strings.h>

namespace jwutads {

KvApDocument* findDwgDoc(const wchar_t* fileName) {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!documents || !fileName)
    return nullptr;
  for (int i = 0; i < documents->documentCount(); ++i) {
    KvApDocument* document = documents->documentAt(i);
    if (_wcsicmp(document->fileName(), fileName) == 0)
      return document;
  }
  return nullptr;
}

OdDbObjectId layerName2Id(const wchar_t* name) {
  OdDbDatabase* db = kitbase::currentDocumentDatabase();
  if (!name || !*name || !db)
    return OdDbObjectId();
  OdDbLayerTable* layers = nullptr;
  if (db->getLayerTable(layers, OdDb::kForRead) != eOk)
    return OdDbObjectId();
  OdDbObjectId id = layers->getAt(name);
  // The id is a value of its own and outlives the table, which must be closed once it has been
  // opened.
  layers->close();
  return id;
}

}  // namespace jwutads
