#pragma once
// Run-time dictionaries: objects under case-sensitive text keys. The
// process-wide one is the system registry (odrxSysRegistry); the class
// dictionary lives in it under "ClassDictionary", the dynamic linker under
// "DynamicLinker". Every dictionary may be used from any thread.
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

namespace OdRx {
// Collated: in the order the keys were first put; sorted: by key.
enum DictIterType { kDictCollated = 0, kDictSorted = 1 };
}  // namespace OdRx

#define ODRX_CLASS_DICTIONARY L"ClassDictionary"
#define ODRX_DYNAMIC_LINKER L"DynamicLinker"

// Walks the entries the dictionary had when the iterator was made; later
// changes to the dictionary do not reach it.
class OdRxDictionaryIterator : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdRxDictionaryIterator);

  virtual bool done() const = 0;
  // Moves on; false once past the last entry.
  virtual bool next() = 0;
  virtual OdString getKey() const = 0;
  virtual OdRxObjectPtr object() const = 0;
};
typedef OdSmartPtr<OdRxDictionaryIterator> OdRxDictionaryIteratorPtr;

class OdRxDictionary : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdRxDictionary);

  // Null when the key is not there.
  virtual OdRxObjectPtr getAt(const OdString& key) const = 0;
  // Stores object under key and returns what the key held before (null if
  // nothing). A replaced key keeps its place in the collated order.
  virtual OdRxObjectPtr putAt(const OdString& key, OdRxObject* object) = 0;
  // Removes the key and returns what it held (null if nothing).
  virtual OdRxObjectPtr remove(const OdString& key) = 0;
  virtual bool has(const OdString& key) const = 0;
  virtual OdUInt32 numEntries() const = 0;
  virtual OdRxDictionaryIteratorPtr newIterator(
      OdRx::DictIterType type = OdRx::kDictCollated) const = 0;
  virtual bool isCaseSensitive() const { return true; }
};
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

OdRxDictionaryPtr odrxCreateRxDictionary();
OdRxDictionaryPtr odrxSysRegistry();
OdRxDictionaryPtr odrxClassDictionary();
