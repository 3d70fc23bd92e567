#pragma once
// The process-wide keeper of the system's palette sets (and of windowless
// object sets). It makes the palettes' windows docked in the host's main
// frame, destroys them again, turns the host's document, editor and
// database notifications into calls on the sets it holds, and refreshes the
// visible palettes at idle time.
//
// A plug-in's road: Append(new MyPalette, name) at start, keep the returned
// pointer and register it with the host's UI services; at unload unregister
// it and, while instancePtr(false) is non-null, ReleasePaletteSet it.
//
// Ownership: a set handed to the manager is the manager's from then on. It
// deletes a new set whose window cannot be made, and a new set of a class it
// already holds (returning the one it holds); it deletes sets on release and
// on DeleteAll. The manager deletes itself when the release of a set leaves
// it holding none; the next instancePtr(true) makes a fresh one.
//
// Routing: palettes are told before object sets, each in the order they
// were appended. Object, system-variable, pick-first and idle notifications
// reach only the palettes whose IsWindowVisibleEx() answers true; database
// notifications come only from the current document's database.
#include <kitbase/ui/KvRxObjectSet.h>
#include <kitbase/ui/KvRxPaletteSet.h>
#include <kitbase/ui/Singleton.h>
#include <kitbase/utils/KitbaseApi.h>

#include <vector>

class CKvRxPaletteSetManager;
class CRxPaletteSetDatabaseReactor;
class CRxPaletteSetDocReactor;

template <>
KITBASE_API CKvRxPaletteSetManager* Singleton<CKvRxPaletteSetManager>::ms_Singleton;

class KITBASE_API CKvRxPaletteSetManager : public Singleton<CKvRxPaletteSetManager> {
 public:
  ~CKvRxPaletteSetManager() override;

  // The manager; with create, one is made when there is none.
  static CKvRxPaletteSetManager* instancePtr(bool create);
  static CKvRxPaletteSetManager& instance(bool create);
  static void initInstance();
  // Deletes the manager whatever it holds.
  static void releaseInstance();

  // Makes the palette's window docked at the left of the main frame, 230 x
  // 450 pixels at the drawing view's top left. The set held for the class,
  // or null when the window cannot be made (or there is no main frame).
  CKvRxPaletteSet* Append(CKvRxPaletteSet* set, const wchar_t* name);
  // Makes the window through CreateFloat, DPI(300) x DPI(35) at (0, 0):
  // floating and hidden when `floating` is non-zero, else docked left.
  CKvRxPaletteSet* Append(CKvRxPaletteSet* set, const wchar_t* name, int floating);
  // Not supported: does nothing and returns null; the set is not taken over.
  CKvRxPaletteSet* Append(CKvRxPaletteSet* set, CWnd* parent, CRect rect, const wchar_t* name, unsigned int id);
  // The held palette set of the same class as `set`, or null.
  CKvRxPaletteSet* IsPossession(CKvRxPaletteSet* set);
  // Destroys and deletes the set when held (true). The main frame lays out
  // again either way; a manager left with no set deletes itself.
  bool ReleasePaletteSet(CKvRxPaletteSet* set);
  // Deletes every set it holds; the manager stays.
  void DeleteAll();
  void CheakShow();
  // The idle refresh: visible palettes, then object sets; nothing while no
  // palette set is held.
  void Refurbish();

  // False when the set is held already.
  bool Append(CKvRxObjectSet* set);
  // Removes and deletes the set; a manager left with no set deletes itself.
  bool ReleaseObjectSet(CKvRxObjectSet* set);

  // What the reactors forward.
  void documentActivated(KvApDocument* document);
  void documentDestroyed(const wchar_t* fileName);
  void documentToBeDeactivated(KvApDocument* document);
  void documentToBeDestroyed(KvApDocument* document);
  void objectAppended(const OdDbDatabase* database, const OdDbObject* object);
  void objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased);
  void objectModified(const OdDbDatabase* database, const OdDbObject* object);
  void objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object);
  void objectReAppended(const OdDbDatabase* database, const OdDbObject* object);
  void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object);
  void pickfirstModified();
  void sysVarChanged(const wchar_t* name, int flag);

 private:
  CKvRxPaletteSetManager();

  CKvRxPaletteSet* appendCreated(CKvRxPaletteSet* set, bool docked);
  void releaseSelfWhenEmpty();
  template <class Call>
  void tellPalettes(bool visibleOnly, Call call);
  template <class Call>
  void tellObjectSets(Call call);

  std::vector<CKvRxObjectSet*> m_objectSets;
  std::vector<CKvRxPaletteSet*> m_paletteSets;
  CRxPaletteSetDatabaseReactor* m_databaseReactor = nullptr;
  CRxPaletteSetDocReactor* m_docReactor = nullptr;
};
