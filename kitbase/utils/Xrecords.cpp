#include <kitbase/utils/XrecordData.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbXrecord.h>
#include <drawing/DwgDataType.h>
#include <drawing/ResBuf.h>

#include <cstdint>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

OdString nameOf(const CString& text) { return OdString(text.GetString()); }

OdDbDictionaryPtr namedObjects(OdDbDatabase* db, OdDb::OpenMode mode) {
  if (!db) return OdDbDictionaryPtr();
  return OdDbDictionary::cast(db->getNamedObjectsDictionaryId().openObject(mode));
}

// The entry opened in mode as a T; null when missing or of another kind.
template <class T>
OdSmartPtr<T> entryOf(const OdDbDictionary* dictionary, const CString& name, OdDb::OpenMode mode) {
  if (!dictionary) return OdSmartPtr<T>();
  OdDbObjectId id;
  if (dictionary->getAt(nameOf(name), id) != eOk) return OdSmartPtr<T>();
  return T::cast(id.openObject(mode));
}

// The xrecord of the object's extension dictionary whose name, trimmed,
// matches key, trimmed, in any letter case.
OdDbXrecordPtr xrecordUnderKey(const OdDbObject* obj, const CString& key) {
  if (!obj) return OdDbXrecordPtr();
  const OdDbObjectId extension = obj->extensionDictionary();
  if (extension.isNull()) return OdDbXrecordPtr();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(extension.openObject(OdDb::kForRead));
  if (dictionary.isNull()) return OdDbXrecordPtr();
  // Blanks around the key asked for count no more than around the stored name.
  CString wanted = key;
  wanted.Trim();
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictCollated); !it->done(); it->next()) {
    CString name;
    name.Format(L"%s", it->name().c_str());
    name.Trim();
    if (name.CompareNoCase(wanted) != 0) continue;
    return OdDbXrecord::cast(it->getObject(OdDb::kForRead));
  }
  return OdDbXrecordPtr();
}

// The object's xrecord under key opened for write, made when missing.
OdDbXrecordPtr writableXrecord(OdDbObject* obj, const CString& key) {
  if (!obj) return OdDbXrecordPtr();
  const OdResult made = obj->createExtensionDictionary();
  if (made != eOk && made != eAlreadyInDb) return OdDbXrecordPtr();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(obj->extensionDictionary().openObject(OdDb::kForWrite));
  if (dictionary.isNull()) return OdDbXrecordPtr();
  if (dictionary->has(nameOf(key))) return entryOf<OdDbXrecord>(dictionary.get(), key, OdDb::kForWrite);
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  OdDbObjectId id;
  if (dictionary->setAt(nameOf(key), record.get(), id) != eOk) return OdDbXrecordPtr();
  return record;
}

bool isOneOfTheValueKinds(OdDb::DwgDataType kind) {
  return kind == OdDb::kDwgReal || kind == OdDb::kDwgInt32 || kind == OdDb::kDwgInt16 || kind == OdDb::kDwgText ||
         kind == OdDb::kDwg3Real;
}

// Writes value into the buffer as its group code's kind says.
void fillBuffer(resbuf* buffer, OdDb::DwgDataType kind, const void* value) {
  switch (kind) {
    case OdDb::kDwgReal: std::memcpy(&buffer->resval.rreal, value, sizeof(double)); break;
    case OdDb::kDwgInt32: std::memcpy(&buffer->resval.rlong, value, sizeof(OdInt32)); break;
    case OdDb::kDwgInt16: std::memcpy(&buffer->resval.rint, value, sizeof(short)); break;
    case OdDb::kDwgText:
      odutDelString(buffer->resval.rstring);
      buffer->resval.rstring = odutNewString(static_cast<const OdChar*>(value));
      break;
    case OdDb::kDwg3Real: std::memcpy(buffer->resval.rpoint, value, 3 * sizeof(double)); break;
    default: break;
  }
}

}  // namespace

int kvDeleteDictAll(OdDbDatabase* db, CString dictName) {
  OdDbDictionaryPtr named = namedObjects(db, OdDb::kForWrite);
  if (named.isNull() || !named->has(nameOf(dictName))) return 0;
  return named->remove(nameOf(dictName)) == eOk ? 1 : 0;
}

int kvDeleteDictPart(OdDbDatabase* db, CString dictName) {
  OdDbDictionaryPtr named = namedObjects(db, OdDb::kForRead);
  if (named.isNull()) return 0;
  OdDbDictionaryPtr dictionary = entryOf<OdDbDictionary>(named.get(), dictName, OdDb::kForWrite);
  named.release();
  if (dictionary.isNull()) return 1;
  std::vector<OdString> names;
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
    if (!it->name().isEmpty()) names.push_back(it->name());
  for (const OdString& name : names) dictionary->remove(name);
  return 1;
}

int kvDeleteXrecordAll(OdDbDatabase* db, CString dictName, CString xrecName) {
  OdDbDictionaryPtr named = namedObjects(db, OdDb::kForRead);
  OdDbDictionaryPtr dictionary = entryOf<OdDbDictionary>(named.get(), dictName, OdDb::kForWrite);
  if (dictionary.isNull() || !dictionary->has(nameOf(xrecName))) return 0;
  return dictionary->remove(nameOf(xrecName)) == eOk ? 1 : 0;
}

int kvDeleteXrecordPart(OdDbDatabase* db, CString dictName, CString xrecName) {
  OdDbDictionaryPtr named = namedObjects(db, OdDb::kForRead);
  OdDbDictionaryPtr dictionary = entryOf<OdDbDictionary>(named.get(), dictName, OdDb::kForWrite);
  if (dictionary.isNull() || !dictionary->has(nameOf(xrecName))) return 0;
  OdDbXrecordPtr empty = OdDbXrecord::createObject();
  OdDbObjectId id;
  if (dictionary->setAt(nameOf(xrecName), empty.get(), id) != eOk) return 0;
  empty->setFromRbChain(nullptr);
  return 1;
}

int kvGetResbufInDictionaryXRecord(OdDbDatabase* db, CString dictName, CString xrecName, resbuf** out) {
  if (!out) return 0;
  OdDbDictionaryPtr named = namedObjects(db, OdDb::kForRead);
  OdDbDictionaryPtr dictionary = entryOf<OdDbDictionary>(named.get(), dictName, OdDb::kForRead);
  OdDbXrecordPtr record = entryOf<OdDbXrecord>(dictionary.get(), xrecName, OdDb::kForRead);
  if (record.isNull()) return 0;
  return record->rbChain(out) == eOk ? 1 : 0;
}

int kvSetDictionaryXRecordInfo(OdDbDatabase* db, CString dictName, CString xrecName, resbuf& chain) {
  OdDbDictionaryPtr named = namedObjects(db, OdDb::kForWrite);
  if (named.isNull()) return 0;
  OdDbDictionaryPtr dictionary;
  if (named->has(nameOf(dictName))) {
    dictionary = entryOf<OdDbDictionary>(named.get(), dictName, OdDb::kForWrite);
  } else {
    dictionary = OdDbDictionary::createObject();
    OdDbObjectId id;
    if (named->setAt(nameOf(dictName), dictionary.get(), id) != eOk) return 0;
  }
  named.release();
  if (dictionary.isNull()) return 0;
  OdDbXrecordPtr record;
  if (dictionary->has(nameOf(xrecName))) {
    record = entryOf<OdDbXrecord>(dictionary.get(), xrecName, OdDb::kForWrite);
  } else {
    record = OdDbXrecord::createObject();
    OdDbObjectId id;
    if (dictionary->setAt(nameOf(xrecName), record.get(), id) != eOk) return 0;
  }
  dictionary.release();
  if (record.isNull()) return 0;
  return record->setFromRbChain(&chain) == eOk ? 1 : 0;
}

int kvGetXRecordRbFromObj(OdDbObject* obj, CString key, resbuf** out) {
  if (!out) return 0;
  OdDbXrecordPtr record = xrecordUnderKey(obj, key);
  if (record.isNull()) return 0;
  return record->rbChain(out) == eOk ? 1 : 0;
}

int kvGetXRecordDataFromObj(OdDbObject* obj, CString key, int code, void* out) {
  if (!out) return 0;
  OdDbXrecordPtr record = xrecordUnderKey(obj, key);
  if (record.isNull()) return 0;
  resbuf* chain = nullptr;
  if (record->rbChain(&chain) != eOk) return 0;
  int found = 0;
  for (const resbuf* buffer = chain; buffer; buffer = buffer->rbnext) {
    if (buffer->restype != code) continue;
    found = 1;
    switch (oddbGroupCodeToType(code)) {
      case OdDb::kDwgReal: std::memcpy(out, &buffer->resval.rreal, sizeof(double)); break;
      case OdDb::kDwgInt32: std::memcpy(out, &buffer->resval.rlong, sizeof(OdInt32)); break;
      case OdDb::kDwgInt16: {
        const int widened = buffer->resval.rint;
        std::memcpy(out, &widened, sizeof(int));
        break;
      }
      case OdDb::kDwgText: {
        const OdChar* text = buffer->resval.rstring ? buffer->resval.rstring : L"";
        std::memcpy(out, text, (std::wcslen(text) + 1) * sizeof(OdChar));
        break;
      }
      case OdDb::kDwg3Real: std::memcpy(out, buffer->resval.rpoint, 3 * sizeof(double)); break;
      default: found = 0; break;
    }
    break;
  }
  odutRelRb(chain);
  return found;
}

int kvSetXRecordRbToObj(OdDbObject* obj, CString key, resbuf* chain) {
  OdDbXrecordPtr record = writableXrecord(obj, key);
  if (record.isNull()) return 0;
  return record->setFromRbChain(chain) == eOk ? 1 : 0;
}

int kvSetXRecordDataToObj(OdDbObject* obj, CString key, int code, void* value) {
  if (!value) return 0;
  OdDbXrecordPtr record = writableXrecord(obj, key);
  if (record.isNull()) return 0;
  const OdDb::DwgDataType kind = oddbGroupCodeToType(code);
  if (!isOneOfTheValueKinds(kind)) return 1;
  resbuf* chain = nullptr;
  record->rbChain(&chain);
  resbuf* last = nullptr;
  resbuf* target = nullptr;
  for (resbuf* buffer = chain; buffer; buffer = buffer->rbnext) {
    if (!target && buffer->restype == code) target = buffer;
    last = buffer;
  }
  if (!target) {
    target = odutNewRb(code);
    if (!target) {
      odutRelRb(chain);
      return 0;
    }
    (last ? last->rbnext : chain) = target;
  }
  fillBuffer(target, kind, value);
  const OdResult stored = record->setFromRbChain(chain);
  odutRelRb(chain);
  return stored == eOk ? 1 : 0;
}
