#pragma once
// The palette set manager's three reactors (kitbase-internal). Each hands
// its notifications to the manager, making one when there is none. They are
// not reference counted: the manager deletes them.
#include <host/Documents.h>
#include <host/EditorReactor.h>
#include <drawing/DbDatabaseReactor.h>

class CRxPaletteSetDocReactor : public KvApDocManagerReactor {
 public:
  ODRX_DECLARE_MEMBERS(CRxPaletteSetDocReactor);

  void addRef() override {}
  void release() override {}

  void documentToBeDestroyed(KvApDocument* document) override;
  // The document is gone: nothing is told of it.
  void documentDestroyed(const wchar_t* fileName) override {}
  void documentToBeDeactivated(KvApDocument* document) override;
  void documentActivated(KvApDocument* document) override;
};

class CRxPaletteSetEditorReactor : public OdEditorReactor {
 public:
  void addRef() override {}
  void release() override {}

  void pickfirstModified() override;
  void sysVarChanged(const wchar_t* name, bool success) override;
};

// Told only of what happens in the current document's database.
class CRxPaletteSetDatabaseReactor : public OdDbDatabaseReactor {
 public:
  ODRX_DECLARE_MEMBERS(CRxPaletteSetDatabaseReactor);

  void addRef() override {}
  void release() override {}

  void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;
  void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override;
};
