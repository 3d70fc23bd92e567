#pragma once
// Reactors that attach and detach themselves with one call each, for
// programs that want document, editor and database notifications: derive,
// override the handlers wanted, call init() after construction and uninit()
// before deleting. They are not reference counted: their owners delete
// them.
//
// They also keep the record of attribute definitions placed
// (jwutads::getAttdefLastEnt) in step with undo and redo in the current
// drawing: an undo that takes away the attribute definition placed last
// moves its entry to the undone entries, a redo moves it back.
#include <kitbase/utils/AnnotativeScales.h>
#include <kitbase/utils/KitbaseApi.h>

#include <host/Documents.h>
#include <host/EditorReactor.h>
#include <drawing/DbDatabaseReactor.h>
#include <drawing/RxClass.h>

class KITBASE_API CTypeDatabaseReactor : public OdDbDatabaseReactor {
 public:
  CTypeDatabaseReactor() = default;
  CTypeDatabaseReactor(const CTypeDatabaseReactor& other) : OdDbDatabaseReactor(other) {}
  CTypeDatabaseReactor& operator=(const CTypeDatabaseReactor& other);
  ~CTypeDatabaseReactor() override = default;

  // The run-time class "CTypeDatabaseReactor", made by rxInit and deleted
  // by rxUninit.
  static OdRxClass* g_pDesc;
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  // Null before rxInit; this object for its own class; else the class's
  // extension, else what a database reactor answers.
  OdRxObject* queryX(const OdRxClass* protocolClass) const override;
  static CTypeDatabaseReactor* cast(const OdRxObject* object);
  static OdSmartPtr<CTypeDatabaseReactor> cast(const OdRxObjectPtr& object);
  // Throws eNotInitializedYet before rxInit.
  static OdSmartPtr<CTypeDatabaseReactor> createObject();
  static OdRxObjectPtr pseudoConstructor();
  static void rxInit();
  static void rxUninit();

  void addRef() override {}
  void release() override {}

  // Attaches to the current document's drawing.
  void init();
  // Leaves the drawing of every open document.
  void uninit();

  void objectAppended(const OdDbDatabase* db, const OdDbObject* obj) override {}
  // An undo took obj away: the record's last entry moves to the undone ones.
  void objectUnAppended(const OdDbDatabase* db, const OdDbObject* obj) override;
  // A redo brought obj back: the last undone entry returns.
  void objectReAppended(const OdDbDatabase* db, const OdDbObject* obj) override;
  void objectOpenedForModify(const OdDbDatabase* db, const OdDbObject* obj) override {}
  void objectModified(const OdDbDatabase* db, const OdDbObject* obj) override {}
  void objectErased(const OdDbDatabase* db, const OdDbObject* obj, bool erased) override {}
  void headerSysVarWillChange(const OdDbDatabase* db, const OdString& name) override {}
  void headerSysVarChanged(const OdDbDatabase* db, const OdString& name) override {}
};

class KITBASE_API CTypeEditorReactor : public OdEditorReactor {
 public:
  CTypeEditorReactor() = default;
  CTypeEditorReactor(const CTypeEditorReactor& other) : OdEditorReactor(other) {}
  CTypeEditorReactor& operator=(const CTypeEditorReactor& other);
  ~CTypeEditorReactor() override = default;

  void addRef() override {}
  void release() override {}

  void init();
  void uninit();

  void pickfirstModified() override {}
  void sysVarChanged(const wchar_t* name, bool success) override {}
};

class KITBASE_API CTypeDocReactor : public KvApDocManagerReactor {
 public:
  CTypeDocReactor() = default;
  CTypeDocReactor(const CTypeDocReactor& other);
  CTypeDocReactor& operator=(const CTypeDocReactor& other);
  ~CTypeDocReactor() override = default;

  // The run-time class "CTypeDocReactor".
  static OdRxClass* g_pDesc;
  static OdRxClass* desc();
  OdRxClass* isA() const override;
  OdRxObject* queryX(const OdRxClass* protocolClass) const override;
  static CTypeDocReactor* cast(const OdRxObject* object);
  static OdSmartPtr<CTypeDocReactor> cast(const OdRxObjectPtr& object);
  static OdSmartPtr<CTypeDocReactor> createObject();
  static OdRxObjectPtr pseudoConstructor();
  static void rxInit();
  static void rxUninit();

  void addRef() override {}
  void release() override {}

  // The editor reactor joins the editor and this one the document manager;
  // the database reactor joins at the first activation.
  void init();
  void uninit();

  // The database reactor leaves every drawing and the record forgets the
  // drawing going; then the record is trimmed and its undone entries cleared.
  void documentToBeDestroyed(KvApDocument* document) override;
  void documentDestroyed(const wchar_t* fileName) override {}
  // The database reactor joins the activated drawing; then the record is
  // trimmed to five drawings and its undone entries cleared.
  void documentActivated(KvApDocument* document) override;

  CTypeDatabaseReactor& databaseReactor() { return m_databaseReactor; }
  CTypeEditorReactor& editorReactor() { return m_editorReactor; }

 private:
  CTypeDatabaseReactor m_databaseReactor;
  CTypeEditorReactor m_editorReactor;
};
