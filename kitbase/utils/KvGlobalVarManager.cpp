/*
 * Keeps values under string keys, either once for the session or once per document, and hands them
 * out by type. A key first gets its mode through reg; set then packs the value into a resbuf, and
 * setValue files it in the session map or in the map of the current document. get looks the value
 * up the same way and checks its stored type before unpacking it. Identifier arrays live in a map
 * of their own, beside the resbuf values. The maps are shared under _Mutex, which the typed get
 * and set calls take and the lookup helpers expect to be held. A closing document takes its values
 * and arrays with it.
 */
#include <kitbase/utils/KvGlobalVarManager.h>

#include <mfc/SingleLock.h>

#include <cstring>
#include <new>

namespace {

// Nobody in this system stores it; a value under it names a block from the
// shared heap that goes with the first document to close.
const wchar_t kViewQueueManagerKey[] = L"keyViewQueueManager";

// Result codes, returned as plain int. Zero is success; kSameMode and kOtherMode come from reg
// alone and mean that the key already had a mode. kBadMode also reports a buffer or array that
// could not be allocated.
constexpr int kDone = 0;
constexpr int kNoValue = 1;
constexpr int kSameMode = 2;
constexpr int kOtherMode = 3;
constexpr int kNotRegistered = 4;
constexpr int kWrongType = 5;
constexpr int kBadMode = 6;

// The modes a key can be registered under. A mode of 0 counts as not registered, so it cannot
// serve as a third mode.
constexpr int kSessionMode = 1;
constexpr int kDocumentMode = 2;

// A 5010 value holds the host's long, 64-bit here: the whole of it lives in
// the 64-bit slot (whose low half is the 32-bit one).
long longOf(const resbuf& value) { return static_cast<long>(value.resval.mnInt64); }

// Deep copy, so that the stored chunk and the caller's never share a buffer. The length is set
// last: an empty source or a failed allocation gives length 0 and a null buffer, not a length
// without memory behind it.
tdx_binary copyOf(const tdx_binary& chunk) {
  tdx_binary copy{0, nullptr};
  if (chunk.clen <= 0) return copy;
  copy.buf = static_cast<char*>(odutNewBuffer(static_cast<size_t>(chunk.clen)));
  if (!copy.buf) return copy;
  if (chunk.buf) std::memcpy(copy.buf, chunk.buf, static_cast<size_t>(chunk.clen));
  copy.clen = chunk.clen;
  return copy;
}

}  // namespace

std::atomic<KvGlobalVarManager*> KvGlobalVarManager::_pInstance{nullptr};

// Life ----------------------------------------------------------------------

KvGlobalVarManager* KvGlobalVarManager::instance() {
  // The first test avoids the lock once the manager exists. The second, under the lock, stops two
  // threads that both saw null from creating two managers. The pointer is stored only after init,
  // so other threads get a manager that init has already run on.
  if (KvGlobalVarManager* manager = _pInstance.load()) return manager;
  CSingleLock lock(&_Mutex, TRUE);
  if (!_pInstance.load()) {
    KvGlobalVarManager* manager = new KvGlobalVarManager;
    manager->init();
    _pInstance.store(manager);
  }
  return _pInstance.load();
}

// Creates nothing: null before the first call of instance and after the manager's destruction.
KvGlobalVarManager* KvGlobalVarManager::instancePtr() { return _pInstance.load(); }

// Without a document manager this still returns true but leaves m_listening false, so a later call
// can make the connection. The flag also keeps the manager from being added as a reactor twice.
bool KvGlobalVarManager::init() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  if (documents && !m_listening) {
    documents->addReactor(this);
    m_listening = true;
  }
  return true;
}

KvGlobalVarManager::~KvGlobalVarManager() {
  // The document manager may be gone by now, so it is asked for again and not remembered from
  // init.
  if (m_listening) {
    if (KvApDocumentManager* documents = kvDocManagerPtr()) documents->removeReactor(this);
  }
  // Objects of the session may come from modules already unloaded: only
  // their buffers go.
  for (auto& entry : m_appValues) releaseValue(entry.second, false);
  m_appValues.clear();
  while (!m_docValues.empty()) eraseDocumentValues(m_docValues.begin()->first);
  m_modes.clear();
  // Cleared only when it points to this object, so destroying some other instance leaves the
  // shared one reachable.
  if (_pInstance.load() == this) _pInstance.store(nullptr);
  clearIdArrayMap();
}

KvApDocument* KvGlobalVarManager::currentDocument() {
  // Without a document manager the values of mode 2 share one "no document".
  KvApDocumentManager* documents = kvDocManagerPtr();
  // The pointer serves purely as a map key here, which is why null is acceptable.
  return documents ? documents->curDocument() : nullptr;
}

// Frees a resbuf with the binary buffer it owns. The object in an object value is released only
// when releaseObject is true, which eraseDocumentValues alone asks for. RTVOID pointers are left
// alone, since they belong to whoever set them. Null is accepted because a freshly created map
// slot holds null.
void KvGlobalVarManager::releaseValue(resbuf* value, bool releaseObject) {
  if (!value) return;
  if (value->restype == RTGLOBALVAR_OBJECT) {
    auto* object = static_cast<IGlobalVar*>(value->resval.mnPtr);
    value->resval.mnPtr = nullptr;
    if (releaseObject && object) object->release();
  } else if (value->restype == RTBINARY) {
    odutDelBuffer(value->resval.rbinary.buf);
    // Cleared so that odutRelRb finds no pointer to the buffer just freed.
    value->resval.rbinary.buf = nullptr;
    value->resval.rbinary.clen = 0;
  }
  odutRelRb(value);
}

// Keys -----------------------------------------------------------------------------

int KvGlobalVarManager::reg(int mode, const CString& key) {
  CSingleLock lock(&_Mutex, TRUE);
  auto found = m_modes.find(key);
  // The first registration wins: with a key in mode 1, reg(1) gives kSameMode and reg(2) gives
  // kOtherMode, and the mode stays 1. The number itself is not checked here; a mode other than 1
  // or 2 shows up later as kBadMode.
  if (found != m_modes.end() && found->second != 0) return found->second == mode ? kSameMode : kOtherMode;
  m_modes[key] = mode;
  return kDone;
}

int KvGlobalVarManager::getMode(const CString& key) {
  // Uses find and not the index operator, so asking about an unknown key does not add an entry.
  // Takes no lock; callers inside the manager already hold it.
  auto found = m_modes.find(key);
  return found == m_modes.end() ? 0 : found->second;
}

int KvGlobalVarManager::unreg(const CString& key) {
  CSingleLock lock(&_Mutex, TRUE);
  // The results of the helpers are ignored on purpose of the return value: a registered key that
  // was never given a value still unregisters with kDone.
  switch (getMode(key)) {
    case 0:
      return kNotRegistered;
    case kSessionMode:
      unregFromApp(key);
      break;
    case kDocumentMode:
      unregFromDoc(key);
      unregIDArrayFromDoc(key);
      break;
    default:
      return kBadMode;
  }
  unregFromModemap(m_modes, key);
  return kDone;
}

int KvGlobalVarManager::unregFromApp(const CString& key) { return unregFromRbmap(m_appValues, key); }

int KvGlobalVarManager::unregFromDoc(const CString& key) {
  int result = kNotRegistered;
  // The mode belongs to the key and not to one document, so the value is removed from every
  // document's map. One hit is enough for kDone.
  for (auto& document : m_docValues) {
    if (unregFromRbmap(document.second, key) == kDone) result = kDone;
  }
  return result;
}

int KvGlobalVarManager::unregIDArrayFromDoc(const CString& key) {
  auto document = m_docIdArrays.find(currentDocument());
  if (document == m_docIdArrays.end()) return kNotRegistered;
  auto found = document->second.find(key);
  if (found == document->second.end()) return kNotRegistered;
  delete found->second;
  document->second.erase(found);
  return kDone;
}

int KvGlobalVarManager::unregFromModemap(std::map<CString, int>& modes, const CString& key) {
  return modes.erase(key) ? kDone : kNotRegistered;
}

int KvGlobalVarManager::unregFromRbmap(ValueMap& values, const CString& key) {
  auto found = values.find(key);
  if (found == values.end()) return kNotRegistered;
  // Objects made by a factory stay with whoever still holds them.
  releaseValue(found->second, false);
  values.erase(found);
  return kDone;
}

// Reading ----------------------------------------------------------------------------

int KvGlobalVarManager::getToRb(const CString& key, resbuf*& value) {
  switch (getMode(key)) {
    case 0:
      return kNotRegistered;
    case kSessionMode:
      return getFromApp(key, value);
    case kDocumentMode:
      return getFromDoc(key, value);
    default:
      return kBadMode;
  }
}

int KvGlobalVarManager::getFromApp(const CString& key, resbuf*& value) {
  auto found = m_appValues.find(key);
  if (found == m_appValues.end()) return kNoValue;
  value = found->second;
  return kDone;
}

int KvGlobalVarManager::getFromDoc(const CString& key, resbuf*& value) {
  // Looks the document up with find, so reading never creates an empty map for a document that has
  // no values.
  auto document = m_docValues.find(currentDocument());
  if (document == m_docValues.end()) return kNoValue;
  auto found = document->second.find(key);
  if (found == document->second.end()) return kNoValue;
  value = found->second;
  return kDone;
}

int KvGlobalVarManager::typedValue(const CString& key, int type, resbuf*& value, int alsoType) {
  resbuf* stored = nullptr;
  const int result = getToRb(key, stored);
  if (result != kDone) return result;
  // An alsoType of 0 means that no second type is accepted. The output is assigned only after this
  // test, so on failure the callers leave their own result variables untouched.
  if (stored->restype != type && (alsoType == 0 || stored->restype != alsoType)) return kWrongType;
  value = stored;
  return kDone;
}

int KvGlobalVarManager::get(const CString& key, short& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RTSHORT, stored);
  if (result == kDone) value = stored->resval.rint;
  return result;
}

int KvGlobalVarManager::get(const CString& key, long& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  // A short is accepted too and widened, as nothing is lost. The reverse does not hold: reading a
  // stored long as short gives kWrongType.
  const int result = typedValue(key, RTLONG, stored, RTSHORT);
  if (result == kDone) value = stored->restype == RTLONG ? longOf(*stored) : stored->resval.rint;
  return result;
}

int KvGlobalVarManager::get(const CString& key, double& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RTREAL, stored);
  if (result == kDone) value = stored->resval.rreal;
  return result;
}

int KvGlobalVarManager::get(const CString& key, wchar_t*& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RTSTR, stored);
  // The caller gets a new string of its own and has to free it; it stays valid after the stored
  // value is replaced.
  if (result == kDone) value = odutNewString(stored->resval.rstring);
  return result;
}

int KvGlobalVarManager::get(const CString& key, CString& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RTSTR, stored);
  // A stored null string reads as empty text, still with kDone.
  if (result == kDone) value = stored->resval.rstring ? stored->resval.rstring : L"";
  return result;
}

int KvGlobalVarManager::get(const CString& key, long (&name)[2]) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RTENAME, stored);
  if (result == kDone) {
    name[0] = stored->resval.rlname[0];
    name[1] = stored->resval.rlname[1];
  }
  return result;
}

int KvGlobalVarManager::get(const CString& key, OdGePoint3d& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RT3DPOINT, stored);
  if (result == kDone) value.set(stored->resval.rpoint[0], stored->resval.rpoint[1], stored->resval.rpoint[2]);
  return result;
}

int KvGlobalVarManager::get(const CString& key, OdGeVector3d& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  // Points and vectors share the type RT3DPOINT, so a value set as one can be read as the other.
  const int result = typedValue(key, RT3DPOINT, stored);
  if (result == kDone) value.set(stored->resval.rpoint[0], stored->resval.rpoint[1], stored->resval.rpoint[2]);
  return result;
}

int KvGlobalVarManager::get(const CString& key, OdGePoint2d& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RT3DPOINT, stored);
  // The third coordinate is dropped without an error: a stored (3, 4, 5) reads as (3, 4).
  if (result == kDone) value.set(stored->resval.rpoint[0], stored->resval.rpoint[1]);
  return result;
}

int KvGlobalVarManager::get(const CString& key, OdGeVector2d& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RT3DPOINT, stored);
  if (result == kDone) value.set(stored->resval.rpoint[0], stored->resval.rpoint[1]);
  return result;
}

int KvGlobalVarManager::get(const CString& key, void*& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RTVOID, stored);
  // The bare pointer, not a copy of what it points to. The manager does not track how long the
  // target lives.
  if (result == kDone) value = stored->resval.mnPtr;
  return result;
}

int KvGlobalVarManager::get(const CString& key, tdx_binary& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* stored = nullptr;
  const int result = typedValue(key, RTBINARY, stored);
  // The caller owns the copied buffer. The result is kDone even when the copy came out empty, so
  // check the length.
  if (result == kDone) value = copyOf(stored->resval.rbinary);
  return result;
}

// Writing ------------------------------------------------------------------------------

int KvGlobalVarManager::setToApp(const CString& key, resbuf* value) {
  // The index operator creates a null slot for a new key, which releaseValue skips. The value
  // passed must be a fresh buffer: handing in the one already stored would free it and then keep
  // it.
  resbuf*& slot = m_appValues[key];
  releaseValue(slot, false);
  slot = value;
  return kDone;
}

int KvGlobalVarManager::setToDoc(const CString& key, resbuf* value) {
  resbuf*& slot = m_docValues[currentDocument()][key];
  releaseValue(slot, false);
  slot = value;
  return kDone;
}

// Takes ownership of the buffer on every path: it is either stored or released, so the set
// overloads never free it themselves. Null means that the caller's allocation failed and is tested
// first, so it gives kBadMode even for an unregistered key.
int KvGlobalVarManager::setValue(const CString& key, resbuf* value) {
  if (!value) return kBadMode;
  switch (getMode(key)) {
    case kSessionMode:
      return setToApp(key, value);
    case kDocumentMode:
      return setToDoc(key, value);
    case 0:
      releaseValue(value, false);
      return kNotRegistered;
    default:
      releaseValue(value, false);
      return kBadMode;
  }
}

int KvGlobalVarManager::set(const CString& key, short value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RTSHORT);
  if (buffer) buffer->resval.rint = value;
  return setValue(key, buffer);
}

int KvGlobalVarManager::set(const CString& key, long value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RTLONG);
  // Writes the full 64-bit slot, the same one that longOf reads back.
  if (buffer) buffer->resval.mnInt64 = value;
  return setValue(key, buffer);
}

int KvGlobalVarManager::set(const CString& key, double value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RTREAL);
  if (buffer) buffer->resval.rreal = value;
  return setValue(key, buffer);
}

int KvGlobalVarManager::set(const CString& key, const wchar_t* value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RTSTR);
  // Stores a copy, so the caller's text may go away after the call.
  if (buffer) buffer->resval.rstring = odutNewString(value);
  return setValue(key, buffer);
}

int KvGlobalVarManager::set(const CString& key, const CString& value) {
  // Takes no lock here, because the overload it forwards to does.
  return set(key, static_cast<const wchar_t*>(value));
}

int KvGlobalVarManager::set(const CString& key, const long (&name)[2]) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RTENAME);
  if (buffer) {
    buffer->resval.rlname[0] = name[0];
    buffer->resval.rlname[1] = name[1];
  }
  return setValue(key, buffer);
}

// Common path of the four point and vector overloads, and the place where their lock is taken.
int KvGlobalVarManager::setPoint(const CString& key, const double (&xyz)[3]) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RT3DPOINT);
  if (buffer) {
    for (int i = 0; i < 3; ++i) buffer->resval.rpoint[i] = xyz[i];
  }
  return setValue(key, buffer);
}

int KvGlobalVarManager::set(const CString& key, const OdGePoint3d& value) {
  return setPoint(key, {value.x, value.y, value.z});
}

int KvGlobalVarManager::set(const CString& key, const OdGeVector3d& value) {
  return setPoint(key, {value.x, value.y, value.z});
}

int KvGlobalVarManager::set(const CString& key, const OdGePoint2d& value) {
  // Padded with 0.0 to fit RT3DPOINT, so (3, 4) read back as a 3D point gives (3, 4, 0).
  return setPoint(key, {value.x, value.y, 0.0});
}

int KvGlobalVarManager::set(const CString& key, const OdGeVector2d& value) {
  return setPoint(key, {value.x, value.y, 0.0});
}

int KvGlobalVarManager::set(const CString& key, void* value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RTVOID);
  if (buffer) buffer->resval.mnPtr = value;
  return setValue(key, buffer);
}

int KvGlobalVarManager::set(const CString& key, const tdx_binary& value) {
  CSingleLock lock(&_Mutex, TRUE);
  resbuf* buffer = odutNewRb(RTBINARY);
  if (buffer) buffer->resval.rbinary = copyOf(value);
  return setValue(key, buffer);
}

// Objects made by factories --------------------------------------------------------------

int KvGlobalVarManager::get(int mode, const CString& key, IGlobalVar** object, IGlobalVar* (*factory)()) {
  // Registers the key on first use, so callers need no reg of their own. It comes before the lock
  // below because reg takes and drops the lock itself.
  reg(mode, key);
  CSingleLock lock(&_Mutex, TRUE);
  const bool perDocument = mode == kDocumentMode;
  resbuf* stored = nullptr;
  const int found = perDocument ? getFromDoc(key, stored) : getFromApp(key, stored);
  // The factory runs only when the key has no value yet, once per document in mode 2, and it runs
  // under the lock. A null result is stored as well: later calls then return kDone with a null
  // object and do not try the factory again.
  if (found != kDone) {
    stored = odutNewRb(RTNONE);
    if (!stored) {
      if (object) *object = nullptr;
      return kBadMode;
    }
    stored->restype = RTGLOBALVAR_OBJECT;
    stored->resval.mnPtr = factory ? factory() : nullptr;
    if (perDocument) setToDoc(key, stored);
    else setToApp(key, stored);
  }
  // Any other value under the key is no object to hand out.
  const bool isObject = stored->restype == RTGLOBALVAR_OBJECT;
  // The manager keeps its hold on the object. In mode 2 it is released when its document closes,
  // so callers must not use the pointer beyond that.
  if (object) *object = isObject ? static_cast<IGlobalVar*>(stored->resval.mnPtr) : nullptr;
  return isObject ? kDone : kWrongType;
}

// Identifier arrays ------------------------------------------------------------------------

int KvGlobalVarManager::getFromDoc(const CString& key, OdArray<OdDbObjectId>& ids) {
  auto document = m_docIdArrays.find(currentDocument());
  if (document == m_docIdArrays.end()) return kNoValue;
  auto found = document->second.find(key);
  if (found == document->second.end()) return kNoValue;
  // An entry is never null, because setToDoc stores an array only after its allocation succeeded.
  ids = *found->second;
  return kDone;
}

int KvGlobalVarManager::setToDoc(const CString& key, const OdArray<OdDbObjectId>& ids) {
  IdArrayMap& arrays = m_docIdArrays[currentDocument()];
  auto found = arrays.find(key);
  // An existing array object is refilled in place, so the pointer in the map stays the same and
  // nothing has to be freed.
  if (found != arrays.end()) {
    found->second->clear();
    found->second->append(ids);
    return kDone;
  }
  // Shares the caller's elements until either side changes them.
  auto* copy = new (std::nothrow) OdArray<OdDbObjectId>(ids);
  if (!copy) return kBadMode;
  arrays[key] = copy;
  return kDone;
}

int KvGlobalVarManager::get(const CString& key, OdArray<OdDbObjectId>& ids) {
  CSingleLock lock(&_Mutex, TRUE);
  // Arrays exist per document only: a key in session mode gives kBadMode, not kNoValue.
  switch (getMode(key)) {
    case 0:
      return kNotRegistered;
    case kDocumentMode:
      return getFromDoc(key, ids);
    default:
      return kBadMode;
  }
}

int KvGlobalVarManager::set(const CString& key, const OdArray<OdDbObjectId>& ids) {
  CSingleLock lock(&_Mutex, TRUE);
  switch (getMode(key)) {
    case 0:
      return kNotRegistered;
    case kDocumentMode:
      return setToDoc(key, ids);
    default:
      return kBadMode;
  }
}

int KvGlobalVarManager::eraseIDArrayDocMap(const KvApDocument* document) {
  // The cast only matches the map's key type; the document is not changed. Returns 1 when the
  // document had an entry, else 0.
  auto found = m_docIdArrays.find(const_cast<KvApDocument*>(document));
  if (found == m_docIdArrays.end()) return 0;
  for (auto& entry : found->second) delete entry.second;
  m_docIdArrays.erase(found);
  return 1;
}

void KvGlobalVarManager::clearIdArrayMap() {
  for (auto& document : m_docIdArrays) {
    // The maps hold plain pointers, so the arrays must be deleted before the maps are cleared.
    for (auto& entry : document.second) delete entry.second;
  }
  m_docIdArrays.clear();
}

// Drops the identifier arrays alone; the registered modes and the resbuf values stay. Takes no
// lock itself.
void KvGlobalVarManager::clear() { clearIdArrayMap(); }

// Documents closing --------------------------------------------------------------------------

void KvGlobalVarManager::freeViewQueueBlock() {
  // The key is looked up like any other, so in mode 2 this reads the current document's value,
  // whichever document is closing. An unregistered key or a missing value ends it here.
  resbuf* stored = nullptr;
  if (getToRb(kViewQueueManagerKey, stored) != kDone) return;
  // Freed once: the value is cleared, so that the next document to close
  // finds nothing to free.
  if (stored->restype == RTLONG && longOf(*stored) != 0) {
    ::operator delete(reinterpret_cast<void*>(longOf(*stored)));
    // The block's address may be stored as a long or as a pointer; each form is reset in its own
    // field.
    stored->resval.mnInt64 = 0;
  } else if (stored->restype == RTVOID && stored->resval.mnPtr) {
    ::operator delete(stored->resval.mnPtr);
    stored->resval.mnPtr = nullptr;
  }
}

void KvGlobalVarManager::eraseDocumentValues(KvApDocument* document) {
  auto found = m_docValues.find(document);
  if (found == m_docValues.end()) return;
  // Here the objects are released along with their buffers. release runs inside this loop, so it
  // must not remove values from the same document's map.
  for (auto& entry : found->second) releaseValue(entry.second, true);
  m_docValues.erase(found);
}

void KvGlobalVarManager::documentToBeDestroyed(KvApDocument* document) {
  CSingleLock lock(&_Mutex, TRUE);
  // Must come before the values are erased: releaseValue does not free what a long or RTVOID value
  // points to, so once the resbuf is gone the block's address would be lost.
  freeViewQueueBlock();
  eraseDocumentValues(document);
  eraseIDArrayDocMap(document);
}
