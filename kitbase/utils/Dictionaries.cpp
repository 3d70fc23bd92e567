/*
 * Opens dictionaries by name below a database's named-objects dictionary, looks up ids in them,
 * and keeps one run-time dictionary in the system registry. The id lookup goes through the opener
 * and closes what that opened.
 */
#include <kitbase/utils/Dictionaries.h>

#include <kitbase/utils/CurrentDocumentDatabase.h>

namespace {

const wchar_t kCmdsExtDictKey[] = L"ZARN_CMDS_EXT_DICT";

}  // namespace

namespace jwutads {

OdResult getDictionaryFromDB(const wchar_t* name, OdDbDictionary*& dict, OdDb::OpenMode mode,
                             OdDbDatabase* db) {
  dict = nullptr;
  db = kitbase::databaseOrCurrent(db);
  if (!db)
    return eNoDatabase;
  if (!name)
    return eInvalidInput;
  OdDbDictionary* named = nullptr;
  OdResult status = db->getNamedObjectsDictionary(named, OdDb::kForRead);
  if (status != eOk)
    return status;
  OdDbObject* entry = nullptr;
  status = named->getAt(name, entry, mode);
  named->close();
  if (status != eOk)
    return status;
  // The entry is already open here, so one of another class is closed before the error goes back;
  // the caller gets null and could not close it.
  if (!entry->isKindOf(OdDbDictionary::desc())) {
    entry->close();
    return eInvalidInput;
  }
  dict = static_cast<OdDbDictionary*>(entry);
  return eOk;
}

OdResult getObjFromDict(const wchar_t* dictName, const wchar_t* key, OdDbObjectId& id) {
  OdDbDictionary* dict = nullptr;
  OdResult status = getDictionaryFromDB(dictName, dict, OdDb::kForRead, nullptr);
  if (status != eOk)
    return status;
  status = key ? dict->getAt(key, id) : eInvalidInput;
  dict->close();
  return status;
}

OdRxDictionaryPtr get_ZARN_CMDS_EXT_DICT(bool create) {
  OdRxDictionaryPtr registry = odrxSysRegistry();
  OdRxDictionaryPtr dict = OdRxDictionary::cast(registry->getAt(kCmdsExtDictKey).get());
  // cast also gives null for an entry of another class, and create then puts a new dictionary
  // under the key.
  if (dict.isNull() && create) {
    dict = odrxCreateRxDictionary();
    registry->putAt(kCmdsExtDictKey, dict.get());
  }
  return dict;
}

void remove_ZARN_CMDS_EXT_DICT() {
  odrxSysRegistry()->remove(kCmdsExtDictKey);
}

}  // namespace jwutads
