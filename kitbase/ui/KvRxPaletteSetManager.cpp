/*
 * Creates palette windows, keeps them with windowless object sets in two lists, and fans the
 * host's events out to both. The constructor hooks the manager up to the host's documents, editor,
 * current database and idle loop; the destructor undoes those hooks before it deletes the sets.
 * Events enter through the public notification methods, which walk the palettes with tellPalettes
 * and then, for nearly all events, the object sets with tellObjectSets. Both lists own raw
 * pointers, and a release that leaves them empty deletes the manager, so callers should fetch it
 * again through instancePtr rather than keep a pointer across a release.
 */
#include <kitbase/ui/KvRxPaletteSetManager.h>

#include "PaletteSetReactors.h"

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <host/UiLibrary.h>
#include <host/ui/IdleCallbacks.h>
#include <host/ui/MainFrame.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbObject.h>

#include <algorithm>
#include <cstring>
#include <typeinfo>

template <>
CKvRxPaletteSetManager* Singleton<CKvRxPaletteSetManager>::ms_Singleton = nullptr;

namespace {

// Window style and host palette-set style of every palette, passed to the host as they stand.
const DWORD kPaletteWindowStyle = 0x40400044;
const DWORD kPaletteSetStyle = 0x2E;
// The docked palette's first rectangle, at the drawing view's top left.
const int kDockedWidth = 230;
const int kDockedHeight = 450;

// Created with the first manager, deleted with the manager that created it.
CRxPaletteSetEditorReactor* g_editorReactor = nullptr;

// A plain function, because the same address must be given to the host when the destructor takes
// the callback out again.
void refurbishAtIdle() { CKvRxPaletteSetManager::instancePtr(true)->Refurbish(); }

// Compares the dynamic types behind the two pointers. Neither may be null, since typeid on a
// dereferenced null pointer throws; IsPossession checks both first.
bool sameClass(const CKvRxPaletteSet* a, const CKvRxPaletteSet* b) {
  // By name: the classes come from other modules.
  return std::strcmp(typeid(*a).name(), typeid(*b).name()) == 0;
}

void recalcMainFrameLayout() {
  // The frame can be gone, for instance while the host shuts down; then there is nothing to lay
  // out.
  if (CMDIFrameWndEx* frame = kvedGetZarnFrame()) frame->RecalcLayout(TRUE);
}

}  // namespace

// ---------------------------------------------------------------- the one manager

CKvRxPaletteSetManager* CKvRxPaletteSetManager::instancePtr(bool create) {
  if (!ms_Singleton && create) new CKvRxPaletteSetManager;  // publishes itself
  return ms_Singleton;
}

// With create false a manager must exist already, because the pointer is dereferenced without a
// test. Use instancePtr(false) to ask whether there is one.
CKvRxPaletteSetManager& CKvRxPaletteSetManager::instance(bool create) { return *instancePtr(create); }

void CKvRxPaletteSetManager::initInstance() { instancePtr(true); }

void CKvRxPaletteSetManager::releaseInstance() {
  // The destructor runs DeleteAll, so held palettes lose their windows here too. Deleting null
  // does nothing, which makes a second call harmless.
  delete ms_Singleton;
  ms_Singleton = nullptr;
}

// Without a document manager m_docReactor stays null, and the destructor then skips that part.
CKvRxPaletteSetManager::CKvRxPaletteSetManager() : Singleton(this) {
  if (KvApDocumentManager* documents = kvDocManagerPtr()) {
    m_docReactor = new CRxPaletteSetDocReactor;
    documents->addReactor(m_docReactor);
  }
  // The editor reactor lives at file level, not in the object, and the test keeps a second one
  // from being registered while one exists.
  if (!g_editorReactor && odedEditor()) {
    g_editorReactor = new CRxPaletteSetEditorReactor;
    odedEditor()->addReactor(g_editorReactor);
  }
  // Made even when no document is open yet: documentActivated attaches it later and gives up early
  // if it is null.
  m_databaseReactor = new CRxPaletteSetDatabaseReactor;
  if (OdDbDatabase* database = kitbase::currentDocumentDatabase()) database->addReactor(m_databaseReactor);
  kvedRegisterOnIdleWinMsg(&refurbishAtIdle);
}

CKvRxPaletteSetManager::~CKvRxPaletteSetManager() {
  // The idle callback goes first, because refurbishAtIdle asks for the manager with create set and
  // must not run once this one is being torn down.
  kvedRemoveOnIdleWinMsg(&refurbishAtIdle);
  if (m_databaseReactor) {
    // Activation attaches it to each document made current: leave them all.
    if (KvApDocumentManager* documents = kvDocManagerPtr()) {
      for (int i = 0; i < documents->documentCount(); ++i) {
        if (OdDbDatabase* database = documents->documentAt(i)->database())
          database->removeReactor(m_databaseReactor);
      }
    }
    delete m_databaseReactor;
    m_databaseReactor = nullptr;
  }
  if (g_editorReactor) {
    // A reactor is taken off its host object before it is deleted, so that the host is not left
    // calling a dead pointer.
    if (OdEditor* editor = odedEditor()) editor->removeReactor(g_editorReactor);
    delete g_editorReactor;
    g_editorReactor = nullptr;
  }
  if (m_docReactor) {
    if (KvApDocumentManager* documents = kvDocManagerPtr()) documents->removeReactor(m_docReactor);
    delete m_docReactor;
    m_docReactor = nullptr;
  }
  // Comes after the reactors are gone, so events caused by closing the windows no longer come back
  // through them.
  DeleteAll();
}

void CKvRxPaletteSetManager::releaseSelfWhenEmpty() {
  // After this call the object may no longer exist. Callers make it their last use of the manager
  // and return only a local value or a constant.
  if (m_paletteSets.empty() && m_objectSets.empty()) delete this;
}

// ---------------------------------------------------------------- palette sets

CKvRxPaletteSet* CKvRxPaletteSetManager::IsPossession(CKvRxPaletteSet* set) {
  if (!set) return nullptr;
  // Matches by class, not by address: a newly made palette finds the older one of its class, which
  // is how Append keeps to one palette per class.
  for (CKvRxPaletteSet* held : m_paletteSets) {
    if (held && sameClass(held, set)) return held;
  }
  return nullptr;
}

CKvRxPaletteSet* CKvRxPaletteSetManager::Append(CKvRxPaletteSet* set, const wchar_t* name) {
  if (!set) return nullptr;
  // The object passed in may be deleted here, so the caller must go on with the returned pointer
  // and not with its own.
  if (CKvRxPaletteSet* held = IsPossession(set)) {
    // The caller's own object, when it is the one held, stays.
    if (held != set) delete set;
    return held;
  }
  CMDIFrameWndEx* frame = kvedGetZarnFrame();
  CRect area(0, 0, 0, 0);
  if (CView* view = kvedGetZarnDwgView()) view->GetWindowRect(&area);
  // With the view's corner at (200, 120) this gives (200, 120) to (430, 570). Without a view the
  // area stays zero and the palette starts at (0, 0).
  const CRect rect(area.left, area.top, area.left + kDockedWidth, area.top + kDockedHeight);
  // A missing frame ends the test before Create is tried. Either failure deletes the set before it
  // gets into the list, so the list holds no palette whose window was never made.
  if (!frame || !set->Create(name, kPaletteWindowStyle, rect, frame, kPaletteSetStyle)) {
    delete set;
    return nullptr;
  }
  return appendCreated(set, true);
}

CKvRxPaletteSet* CKvRxPaletteSetManager::Append(CKvRxPaletteSet* set, const wchar_t* name, int floating) {
  if (!set) return nullptr;
  if (CKvRxPaletteSet* held = IsPossession(set)) {
    if (held != set) delete set;
    return held;
  }
  CMDIFrameWndEx* frame = kvedGetZarnFrame();
  const CRect rect(0, 0, PxUiGetCtrlDPISize(300), PxUiGetCtrlDPISize(35));
  if (!frame || !set->CreateFloat(name, kPaletteWindowStyle, rect, frame, kPaletteSetStyle)) {
    delete set;
    return nullptr;
  }
  // Zero leads to the same left docking as the other Append; only the way the window was created
  // differs.
  if (!floating) return appendCreated(set, true);
  // No alignment bits means the pane cannot be docked at any side. The last argument of FloatPane
  // keeps it hidden, so showing it is left to the caller.
  set->EnableDocking(0);
  set->FloatPane(rect, DM_UNKNOWN, false);
  return appendCreated(set, false);
}

CKvRxPaletteSet* CKvRxPaletteSetManager::Append(CKvRxPaletteSet*, CWnd*, CRect, const wchar_t*, unsigned int) {
  return nullptr;
}

// Expects a set whose window exists and a main frame that is present; both Append methods have
// checked this. The set joins the list after docking, so notifications raised while it docks do
// not reach it yet.
CKvRxPaletteSet* CKvRxPaletteSetManager::appendCreated(CKvRxPaletteSet* set, bool docked) {
  if (docked) {
    set->EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    kvedGetZarnFrame()->DockPane(set, AFX_IDW_DOCKBAR_LEFT, nullptr);
  }
  m_paletteSets.push_back(set);
  return set;
}

bool CKvRxPaletteSetManager::ReleasePaletteSet(CKvRxPaletteSet* set) {
  const auto found = std::find(m_paletteSets.begin(), m_paletteSets.end(), set);
  // Kept in a local because erase invalidates the iterator and the manager itself may be gone by
  // the return.
  const bool held = found != m_paletteSets.end();
  if (held) {
    // Off the list before its window goes, so that no notification is sent to a palette that is
    // being destroyed.
    m_paletteSets.erase(found);
    if (set) {
      set->DestroyWindow();
      delete set;
    }
  }
  recalcMainFrameLayout();
  // Runs for an unknown set as well: releasing one on an empty manager still deletes the manager.
  releaseSelfWhenEmpty();
  return held;
}

// Takes down all windows first, lets the frame lay out again while the pane objects still exist,
// and deletes the objects last. It must not call releaseSelfWhenEmpty, because the destructor
// calls it and would then delete the same object twice.
void CKvRxPaletteSetManager::DeleteAll() {
  for (CKvRxObjectSet* set : m_objectSets) delete set;
  m_objectSets.clear();
  for (CKvRxPaletteSet* set : m_paletteSets) {
    if (set) set->DestroyWindow();
  }
  recalcMainFrameLayout();
  for (CKvRxPaletteSet* set : m_paletteSets) delete set;
  m_paletteSets.clear();
}

// Kept for the plug-ins that call it; there is nothing to check.
void CKvRxPaletteSetManager::CheakShow() {}

void CKvRxPaletteSetManager::Refurbish() {
  if (m_paletteSets.empty()) return;
  tellPalettes(true, [](CKvRxPaletteSet* set) { set->Refurbish(); });
  tellObjectSets([](CKvRxObjectSet* set) { set->Refurbish(); });
}

// ---------------------------------------------------------------- object sets

bool CKvRxPaletteSetManager::Append(CKvRxObjectSet* set) {
  // Compares addresses, unlike the palettes, so several object sets of one class can be held side
  // by side.
  if (std::find(m_objectSets.begin(), m_objectSets.end(), set) != m_objectSets.end()) return false;
  m_objectSets.push_back(set);
  return true;
}

bool CKvRxPaletteSetManager::ReleaseObjectSet(CKvRxObjectSet* set) {
  const auto found = std::find(m_objectSets.begin(), m_objectSets.end(), set);
  if (found != m_objectSets.end()) {
    m_objectSets.erase(found);
    delete set;
  }
  releaseSelfWhenEmpty();
  // True also when the set was not held; in that case it is not deleted and stays with the caller.
  return true;
}

// ---------------------------------------------------------------- notifications

// The lists are walked by index as they are, so that a set may append or
// release sets while it is told.
template <class Call>
void CKvRxPaletteSetManager::tellPalettes(bool visibleOnly, Call call) {
  // The size is read again on each turn, so a set appended during the walk is told as well. An
  // index also survives the vector moving its storage, which an iterator would not.
  for (size_t i = 0; i < m_paletteSets.size(); ++i) {
    CKvRxPaletteSet* set = m_paletteSets[i];
    if (set && (!visibleOnly || set->IsWindowVisibleEx())) call(set);
  }
}

// Object sets have no window, so there is no visibility to test; null entries are skipped.
template <class Call>
void CKvRxPaletteSetManager::tellObjectSets(Call call) {
  for (size_t i = 0; i < m_objectSets.size(); ++i) {
    if (CKvRxObjectSet* set = m_objectSets[i]) call(set);
  }
}

void CKvRxPaletteSetManager::documentActivated(KvApDocument* document) {
  OdDbDatabase* database = kitbase::currentDocumentDatabase();
  if (!m_databaseReactor || !database) return;
  // Removing first keeps a database that is activated again from holding the reactor twice, which
  // would deliver its notifications twice.
  database->removeReactor(m_databaseReactor);
  database->addReactor(m_databaseReactor);
  // Hidden palettes are told too, so that they follow the current document and are not out of date
  // when shown.
  tellPalettes(false, [document](CKvRxPaletteSet* set) { set->documentActivated(document); });
  tellObjectSets([document](CKvRxObjectSet* set) { set->documentActivated(document); });
}

void CKvRxPaletteSetManager::documentDestroyed(const wchar_t* fileName) {
  if (!kvDocManagerPtr() || !kvedGetZarnFrame()) return;
  // Just the file name is passed on.
  tellPalettes(false, [fileName](CKvRxPaletteSet* set) { set->documentDestroyed(fileName); });
  tellObjectSets([fileName](CKvRxObjectSet* set) { set->documentDestroyed(fileName); });
}

void CKvRxPaletteSetManager::documentToBeDeactivated(KvApDocument* document) {
  if (!document || !kvedGetZarnFrame()) return;
  tellPalettes(false, [document](CKvRxPaletteSet* set) { set->documentToBeDeactivated(document); });
  tellObjectSets([document](CKvRxObjectSet* set) { set->documentToBeDeactivated(document); });
}

void CKvRxPaletteSetManager::documentToBeDestroyed(KvApDocument* document) {
  if (!kvDocManagerPtr() || !kvedGetZarnFrame()) return;
  if (document && m_databaseReactor) {
    // Detached while the document can still hand out its database.
    if (OdDbDatabase* database = document->database()) database->removeReactor(m_databaseReactor);
  }
  tellPalettes(false, [document](CKvRxPaletteSet* set) { set->documentToBeDestroyed(document); });
}

void CKvRxPaletteSetManager::objectAppended(const OdDbDatabase* database, const OdDbObject* object) {
  tellPalettes(true, [&](CKvRxPaletteSet* set) { set->objectAppended(database, object); });
  tellObjectSets([&](CKvRxObjectSet* set) { set->objectAppended(database, object); });
}

void CKvRxPaletteSetManager::objectErased(const OdDbDatabase* database, const OdDbObject* object, int erased) {
  tellPalettes(true, [&](CKvRxPaletteSet* set) { set->objectErased(database, object, erased); });
  tellObjectSets([&](CKvRxObjectSet* set) { set->objectErased(database, object, erased); });
}

void CKvRxPaletteSetManager::objectModified(const OdDbDatabase* database, const OdDbObject* object) {
  // Objects opened for change but not actually modified are dropped here, which spares the sets
  // needless work.
  if (!object || !object->isModified()) return;
  tellPalettes(true, [&](CKvRxPaletteSet* set) { set->objectModified(database, object); });
  tellObjectSets([&](CKvRxObjectSet* set) { set->objectModified(database, object); });
}

void CKvRxPaletteSetManager::objectOpenedForModify(const OdDbDatabase* database, const OdDbObject* object) {
  tellPalettes(true, [&](CKvRxPaletteSet* set) { set->objectOpenedForModify(database, object); });
  tellObjectSets([&](CKvRxObjectSet* set) { set->objectOpenedForModify(database, object); });
}

void CKvRxPaletteSetManager::objectReAppended(const OdDbDatabase* database, const OdDbObject* object) {
  tellPalettes(true, [&](CKvRxPaletteSet* set) { set->objectReAppended(database, object); });
  tellObjectSets([&](CKvRxObjectSet* set) { set->objectReAppended(database, object); });
}

void CKvRxPaletteSetManager::objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) {
  tellPalettes(true, [&](CKvRxPaletteSet* set) { set->objectUnAppended(database, object); });
  tellObjectSets([&](CKvRxObjectSet* set) { set->objectUnAppended(database, object); });
}

void CKvRxPaletteSetManager::pickfirstModified() {
  tellPalettes(true, [](CKvRxPaletteSet* set) { set->pickfirstModified(); });
  tellObjectSets([](CKvRxObjectSet* set) { set->pickfirstModified(); });
}

void CKvRxPaletteSetManager::sysVarChanged(const wchar_t* name, int flag) {
  tellPalettes(true, [&](CKvRxPaletteSet* set) { set->sysVarChanged(name, flag); });
  tellObjectSets([&](CKvRxObjectSet* set) { set->sysVarChanged(name, flag); });
}
