#pragma once
// The process-wide store of named session values. Commands keep their last
// options and input in it between invocations: a key is registered once
// with a scope, then read and written with typed get and set.
//   mode 1: one value for the whole session;
//   mode 2: one value per document (the document current at the call),
//           dropped when the document closes.
// Each value is one result buffer; nothing is written to disk.
//
// Result codes:
//   0 done
//   1 the key is registered but holds no value (here, or for this document)
//   2 reg: already registered with the same mode
//   3 reg: already registered with another mode (the first one stays)
//   4 the key is not registered (a stored mode 0 counts as not registered)
//   5 the stored value is of another type; the output is untouched
//   6 the key's mode is neither 1 nor 2 (for identifier arrays: not 2), or
//     an identifier array cannot be allocated
// get leaves its output untouched on every result but 0. A short reads as
// a long too; there is no other conversion.
//
// Every operation but getMode holds _Mutex, a recursive lock: operations
// nest, and the factory and release run under it.
#include <kitbase/utils/GlobalVar.h>
#include <kitbase/utils/KitbaseApi.h>

#include <host/Documents.h>
#include <mfc/CString.h>
#include <mfc/SyncObjects.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>
#include <drawing/ResBuf.h>

#include <atomic>
#include <map>

// The type code of a value made by a factory.
#define RTGLOBALVAR_OBJECT 10000

class KITBASE_API KvGlobalVarManager : public KvApDocManagerReactor {
 public:
  // The one manager, made on first call.
  static KvGlobalVarManager* instance();
  // The manager as it is: null before the first instance() and after deletion.
  static KvGlobalVarManager* instancePtr();

  // Not reference counted: only deleting it ends it.
  void addRef() override {}
  void release() override {}
  ~KvGlobalVarManager() override;

  // Listens to the host's documents; called by instance(). Always true.
  bool init();

  int reg(int mode, const CString& key);
  int getMode(const CString& key);
  int unreg(const CString& key);

  int get(const CString& key, short& value);
  int get(const CString& key, long& value);  // a long, or a short sign-extended
  int get(const CString& key, double& value);
  // A new copy (odutNewString) that the caller frees with odutDelString.
  int get(const CString& key, wchar_t*& value);
  int get(const CString& key, CString& value);
  int get(const CString& key, long (&name)[2]);
  int get(const CString& key, OdGePoint3d& value);
  int get(const CString& key, OdGeVector3d& value);
  int get(const CString& key, OdGePoint2d& value);  // z is dropped
  int get(const CString& key, OdGeVector2d& value);
  int get(const CString& key, void*& value);
  // A new copy of the bytes (odutNewBuffer) that the caller frees with
  // odutDelBuffer; null for an empty chunk.
  int get(const CString& key, tdx_binary& value);

  int set(const CString& key, short value);
  int set(const CString& key, long value);
  int set(const CString& key, double value);
  int set(const CString& key, const wchar_t* value);
  int set(const CString& key, const CString& value);
  int set(const CString& key, const long (&name)[2]);
  int set(const CString& key, const OdGePoint3d& value);
  int set(const CString& key, const OdGeVector3d& value);
  int set(const CString& key, const OdGePoint2d& value);  // z = 0
  int set(const CString& key, const OdGeVector2d& value);
  int set(const CString& key, void* value);
  int set(const CString& key, const tdx_binary& value);

  // The object kept under the key: registers the key with the mode, then
  // looks it up for the current document (mode 2) or the session (any other
  // mode) and, when there is none, keeps what factory makes. 0; 5 (and a
  // null object) when the key holds a value of another kind.
  int get(int mode, const CString& key, IGlobalVar** object, IGlobalVar* (*factory)());

  // Identifier arrays of mode-2 keys, per document, beside the keys' values.
  int get(const CString& key, OdArray<OdDbObjectId>& ids);
  int set(const CString& key, const OdArray<OdDbObjectId>& ids);

  // Drops the document's values, releasing the objects factories made.
  void documentToBeDestroyed(KvApDocument* document) override;

  static CMutex _Mutex;

 private:
  using ValueMap = std::map<CString, resbuf*>;
  using IdArrayMap = std::map<CString, OdArray<OdDbObjectId>*>;

  KvGlobalVarManager() = default;
  KvGlobalVarManager(const KvGlobalVarManager&) = delete;
  KvGlobalVarManager& operator=(const KvGlobalVarManager&) = delete;

  static KvApDocument* currentDocument();
  static void releaseValue(resbuf* value, bool releaseObject);

  // The caller holds the lock.
  int getToRb(const CString& key, resbuf*& value);
  // getToRb, then 5 unless the value is of the type (or of alsoType).
  int typedValue(const CString& key, int type, resbuf*& value, int alsoType = 0);
  int getFromApp(const CString& key, resbuf*& value);
  int getFromDoc(const CString& key, resbuf*& value);
  int getFromDoc(const CString& key, OdArray<OdDbObjectId>& ids);
  int setToApp(const CString& key, resbuf* value);
  int setToDoc(const CString& key, resbuf* value);
  int setToDoc(const CString& key, const OdArray<OdDbObjectId>& ids);
  // By the key's mode; a value that cannot be kept is released. 6 for a
  // null value (out of memory).
  int setValue(const CString& key, resbuf* value);
  int setPoint(const CString& key, const double (&xyz)[3]);
  int unregFromApp(const CString& key);
  int unregFromDoc(const CString& key);
  int unregIDArrayFromDoc(const CString& key);
  static int unregFromModemap(std::map<CString, int>& modes, const CString& key);
  static int unregFromRbmap(ValueMap& values, const CString& key);
  int eraseIDArrayDocMap(const KvApDocument* document);
  void eraseDocumentValues(KvApDocument* document);
  void freeViewQueueBlock();
  void clearIdArrayMap();
  void clear();

  static std::atomic<KvGlobalVarManager*> _pInstance;

  ValueMap m_appValues;
  std::map<KvApDocument*, ValueMap> m_docValues;
  std::map<CString, int> m_modes;
  std::map<KvApDocument*, IdArrayMap> m_docIdArrays;
  bool m_listening = false;
};
