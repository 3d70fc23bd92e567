// Self-installing document, editor and database reactors, and the record
// of attribute definitions they keep in step with undo and redo.
#include <kitbase/ui/TypeReactors.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

#include <drawing/DbAttributeDefinition.h>
#include <drawing/DbDatabase.h>
#include <drawing/OdError.h>

// Both pointers are null until rxInit and again after rxUninit. In that state the casts and queryX
// answer null and createObject throws.
OdRxClass* CTypeDatabaseReactor::g_pDesc = nullptr;
OdRxClass* CTypeDocReactor::g_pDesc = nullptr;

namespace {

// A record keeps at most this many drawings.
constexpr size_t kMostRecordedDrawings = 5;

// The current document's drawing, when it is db and obj is an attribute
// definition of it.
bool isCurrentAttdef(const OdDbDatabase* db, const OdDbObject* obj) {
  // The reactor can be attached to several drawings at once, as init joins each activated one and
  // leaves none. Changes in a drawing that is not current are therefore dropped here.
  OdDbDatabase* current = kitbase::currentDocumentDatabase();
  return current && current == db && obj && obj->isKindOf(OdDbAttributeDefinition::desc()) &&
         obj->database() == current;
}

// At most one drawing goes per call, the lowest address first.
void trimRecord() {
  CAttdefLastEnt* record = jwutads::getAttdefLastEnt();
  if (record->placements.size() > kMostRecordedDrawings)
    record->placements.erase(record->placements.begin());
  // undone is a single list, while placements is split by drawing, so emptying it here keeps one
  // drawing's entries from carrying over into another. After switching away and back, a redo finds
  // nothing to restore.
  record->undone.clear();
}

// Answers own with the reactor itself and another class with the extension that own has for it.
// Either way the result carries a reference meant for the caller: addRef adds it in the first
// case, detach passes it on in the second.
template <class Reactor>
OdRxObject* queryOf(const Reactor* reactor, OdRxClass* own, const OdRxClass* protocolClass) {
  if (!own)
    return nullptr;
  if (protocolClass == own) {
    const_cast<Reactor*>(reactor)->addRef();
    return const_cast<Reactor*>(reactor);
  }
  OdRxObjectPtr extension = own->getX(protocolClass);
  if (!extension.isNull())
    return extension.detach();
  return nullptr;
}

}  // namespace

// --- CTypeDatabaseReactor

CTypeDatabaseReactor& CTypeDatabaseReactor::operator=(const CTypeDatabaseReactor& other) {
  OdDbDatabaseReactor::operator=(other);
  return *this;
}

OdRxClass* CTypeDatabaseReactor::desc() { return g_pDesc; }
OdRxClass* CTypeDatabaseReactor::isA() const { return g_pDesc ? g_pDesc : OdDbDatabaseReactor::isA(); }

OdRxObject* CTypeDatabaseReactor::queryX(const OdRxClass* protocolClass) const {
  if (!g_pDesc)
    return nullptr;
  if (OdRxObject* found = queryOf(this, g_pDesc, protocolClass))
    return found;
  return OdDbDatabaseReactor::queryX(protocolClass);
}

// The smart pointer takes over the reference queryX handed out and releases it on return. For a
// reactor that release does nothing, so the raw pointer stays usable, but it is only borrowed and
// keeps nothing alive.
CTypeDatabaseReactor* CTypeDatabaseReactor::cast(const OdRxObject* object) {
  if (!object || !g_pDesc)
    return nullptr;
  OdRxObjectPtr found(object->queryX(g_pDesc), kOdRxObjAttach);
  return static_cast<CTypeDatabaseReactor*>(found.get());
}

OdSmartPtr<CTypeDatabaseReactor> CTypeDatabaseReactor::cast(const OdRxObjectPtr& object) {
  return OdSmartPtr<CTypeDatabaseReactor>(cast(object.get()));
}

// Makes the reactor through the run-time class, which calls pseudoConstructor, and checks the
// result with cast. Since release does nothing, letting go of the returned smart pointer does not
// delete the reactor.
OdSmartPtr<CTypeDatabaseReactor> CTypeDatabaseReactor::createObject() {
  if (!g_pDesc)
    throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = g_pDesc->create();
  CTypeDatabaseReactor* reactor = cast(made.get());
  if (!reactor)
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), g_pDesc);
  return OdSmartPtr<CTypeDatabaseReactor>(reactor);
}

OdRxObjectPtr CTypeDatabaseReactor::pseudoConstructor() {
  return OdRxObjectPtr(new CTypeDatabaseReactor);
}

// A second call keeps the class already made. The class is registered directly under OdRxObject,
// so the run-time class tree does not show the C++ base; queryX reaches that base by calling its
// version explicitly.
void CTypeDatabaseReactor::rxInit() {
  if (!g_pDesc)
    g_pDesc = newOdRxClass(L"CTypeDatabaseReactor", OdRxObject::desc(), &CTypeDatabaseReactor::pseudoConstructor, 0,
                           0, 0, OdString(), OdString());
}

void CTypeDatabaseReactor::rxUninit() {
  if (g_pDesc)
    deleteOdRxClass(g_pDesc);
  g_pDesc = nullptr;
}

void CTypeDatabaseReactor::init() {
  if (OdDbDatabase* db = kitbase::currentDocumentDatabase())
    db->addReactor(this);
}

// Goes through all open documents because init may have joined a different drawing at each
// activation and no list of them is kept. Drawings never joined are asked too.
void CTypeDatabaseReactor::uninit() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (!documents)
    return;
  for (int i = 0; i < documents->documentCount(); ++i) {
    KvApDocument* document = documents->documentAt(i);
    if (OdDbDatabase* db = document ? document->database() : nullptr)
      db->removeReactor(this);
  }
}

// Only the drawing's newest entry can match, because undo works backwards: with A, B and C placed,
// it reports C and then B, and undone becomes C, B. An object that is not the newest entry leaves
// the record unchanged.
void CTypeDatabaseReactor::objectUnAppended(const OdDbDatabase* db, const OdDbObject* obj) {
  if (!isCurrentAttdef(db, obj))
    return;
  CAttdefLastEnt* record = jwutads::getAttdefLastEnt();
  std::vector<AttdefEntry>& placed = record->placements[obj->database()];
  if (placed.empty() || placed.back().id != obj->objectId())
    return;
  record->undone.push_back(placed.back());
  placed.pop_back();
}

// Takes entries back in the reverse order of their undoing: with undone holding C, B, the redo of
// B matches first and then that of C, which restores the order A, B, C.
void CTypeDatabaseReactor::objectReAppended(const OdDbDatabase* db, const OdDbObject* obj) {
  if (!isCurrentAttdef(db, obj))
    return;
  CAttdefLastEnt* record = jwutads::getAttdefLastEnt();
  if (record->undone.empty() || record->undone.back().id != obj->objectId())
    return;
  record->placements[obj->database()].push_back(record->undone.back());
  record->undone.pop_back();
}

// --- CTypeEditorReactor

CTypeEditorReactor& CTypeEditorReactor::operator=(const CTypeEditorReactor& other) {
  OdEditorReactor::operator=(other);
  return *this;
}

void CTypeEditorReactor::init() {
  if (OdEditor* editor = odedEditor())
    editor->addReactor(this);
}

void CTypeEditorReactor::uninit() {
  if (OdEditor* editor = odedEditor())
    editor->removeReactor(this);
}

// --- CTypeDocReactor

CTypeDocReactor::CTypeDocReactor(const CTypeDocReactor& other)
    : KvApDocManagerReactor(other),
      m_databaseReactor(other.m_databaseReactor),
      m_editorReactor(other.m_editorReactor) {}

// Calls neither init nor uninit, so assignment does not attach this object to what the other one
// watches.
CTypeDocReactor& CTypeDocReactor::operator=(const CTypeDocReactor& other) {
  KvApDocManagerReactor::operator=(other);
  m_databaseReactor = other.m_databaseReactor;
  m_editorReactor = other.m_editorReactor;
  return *this;
}

// The run-time class members from here to rxUninit follow the same scheme as those of
// CTypeDatabaseReactor, on this class's own g_pDesc. A change to one set usually has to be made in
// the other.
OdRxClass* CTypeDocReactor::desc() { return g_pDesc; }
OdRxClass* CTypeDocReactor::isA() const { return g_pDesc ? g_pDesc : KvApDocManagerReactor::isA(); }

OdRxObject* CTypeDocReactor::queryX(const OdRxClass* protocolClass) const {
  if (!g_pDesc)
    return nullptr;
  if (OdRxObject* found = queryOf(this, g_pDesc, protocolClass))
    return found;
  return KvApDocManagerReactor::queryX(protocolClass);
}

CTypeDocReactor* CTypeDocReactor::cast(const OdRxObject* object) {
  if (!object || !g_pDesc)
    return nullptr;
  OdRxObjectPtr found(object->queryX(g_pDesc), kOdRxObjAttach);
  return static_cast<CTypeDocReactor*>(found.get());
}

OdSmartPtr<CTypeDocReactor> CTypeDocReactor::cast(const OdRxObjectPtr& object) {
  return OdSmartPtr<CTypeDocReactor>(cast(object.get()));
}

OdSmartPtr<CTypeDocReactor> CTypeDocReactor::createObject() {
  if (!g_pDesc)
    throw OdError(eNotInitializedYet);
  OdRxObjectPtr made = g_pDesc->create();
  CTypeDocReactor* reactor = cast(made.get());
  if (!reactor)
    throw OdError_NotThatKindOfClass(made.isNull() ? nullptr : made->isA(), g_pDesc);
  return OdSmartPtr<CTypeDocReactor>(reactor);
}

// Makes a plain CTypeDocReactor, so createObject does not give a derived class with its overridden
// handlers.
OdRxObjectPtr CTypeDocReactor::pseudoConstructor() { return OdRxObjectPtr(new CTypeDocReactor); }

void CTypeDocReactor::rxInit() {
  if (!g_pDesc)
    g_pDesc = newOdRxClass(L"CTypeDocReactor", OdRxObject::desc(), &CTypeDocReactor::pseudoConstructor, 0, 0, 0,
                           OdString(), OdString());
}

void CTypeDocReactor::rxUninit() {
  if (g_pDesc)
    deleteOdRxClass(g_pDesc);
  g_pDesc = nullptr;
}

// A drawing that is already active is not watched yet: until the next activation, or a call to
// databaseReactor().init(), undo and redo in it leave the record as it is.
void CTypeDocReactor::init() {
  m_editorReactor.init();
  if (KvApDocumentManager* documents = kvDocManagerPtr())
    documents->addReactor(this);
}

void CTypeDocReactor::uninit() {
  m_editorReactor.uninit();
  if (KvApDocumentManager* documents = kvDocManagerPtr())
    documents->removeReactor(this);
}

void CTypeDocReactor::documentActivated(KvApDocument*) {
  m_databaseReactor.init();
  trimRecord();
}

// The database reactor leaves all drawings here, not only the closing one, so those that stay open
// are watched again only once they are activated. uninit finds drawings through the document list,
// so it has to run while the closing document is still in it.
void CTypeDocReactor::documentToBeDestroyed(KvApDocument* document) {
  m_databaseReactor.uninit();
  // A new drawing may come at the same address: it must not inherit these.
  if (OdDbDatabase* db = document ? document->database() : nullptr)
    jwutads::getAttdefLastEnt()->placements.erase(db);
  trimRecord();
}
