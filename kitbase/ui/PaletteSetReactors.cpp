/*
 * Passes host and drawing events on to one palette set manager and keeps no state of its own.
 * Document and editor events go on unfiltered. Database events go on when they concern the current
 * document's database, and that test runs before the manager is fetched, so an event from another
 * database does not cause a manager to be made. Boolean flags become 1 or 0 on the way.
 */
#include "PaletteSetReactors.h"

#include <kitbase/ui/KvRxPaletteSetManager.h>
#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbObject.h>

// Nothing registers these classes: their descriptors stay null.
ODRX_NO_CONS_DEFINE_MEMBERS(CRxPaletteSetDocReactor, KvApDocManagerReactor)
ODRX_NO_CONS_DEFINE_MEMBERS(CRxPaletteSetDatabaseReactor, OdDbDatabaseReactor)

namespace {

CKvRxPaletteSetManager* manager() { return CKvRxPaletteSetManager::instancePtr(true); }

// Tested anew at each notification: the current document may have changed.
bool isCurrentDatabase(const OdDbDatabase* database) {
  // With no current document this is null and database events are dropped; the null test also
  // keeps a null database from matching it.
  const OdDbDatabase* current = kitbase::currentDocumentDatabase();
  return current && current == database;
}

}  // namespace

void CRxPaletteSetDocReactor::documentToBeDestroyed(KvApDocument* document) {
  manager()->documentToBeDestroyed(document);
}

void CRxPaletteSetDocReactor::documentToBeDeactivated(KvApDocument* document) {
  manager()->documentToBeDeactivated(document);
}

void CRxPaletteSetDocReactor::documentActivated(KvApDocument* document) { manager()->documentActivated(document); }

void CRxPaletteSetEditorReactor::pickfirstModified() { manager()->pickfirstModified(); }

void CRxPaletteSetEditorReactor::sysVarChanged(const wchar_t* name, bool success) {
  manager()->sysVarChanged(name, success ? 1 : 0);
}

void CRxPaletteSetDatabaseReactor::objectAppended(const OdDbDatabase* database, const OdDbObject* object) {
  if (isCurrentDatabase(database)) manager()->objectAppended(database, object);
}

void CRxPaletteSetDatabaseReactor::objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) {
  if (isCurrentDatabase(database)) manager()->objectUnAppended(database, object);
}

void CRxPaletteSetDatabaseReactor::objectReAppended(const OdDbDatabase* database, const OdDbObject* object) {
  if (isCurrentDatabase(database)) manager()->objectReAppended(database, object);
}

void CRxPaletteSetDatabaseReactor::objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) {
  if (isCurrentDatabase(database)) manager()->objectOpenedForModify(database, object);
}

void CRxPaletteSetDatabaseReactor::objectModified(const OdDbDatabase* database, const OdDbObject* object) {
  // Of the database events this one alone looks at the object: it has to be there and report
  // itself modified, or nothing is passed on. The null test must come before isModified.
  if (isCurrentDatabase(database) && object && object->isModified()) manager()->objectModified(database, object);
}

void CRxPaletteSetDatabaseReactor::objectErased(const OdDbDatabase* database, const OdDbObject* object,
                                                bool erased) {
  if (isCurrentDatabase(database)) manager()->objectErased(database, object, erased ? 1 : 0);
}

// The drawing library reports no undo here: the flag passed on is 0.
void CRxPaletteSetDatabaseReactor::headerSysVarChanged(const OdDbDatabase* database, const OdString& name) {
  if (isCurrentDatabase(database)) manager()->sysVarChanged(name.c_str(), 0);
}
