#pragma once
// Dictionaries of the named-objects dictionary, and the run-time dictionary
// through which modules offer function objects to each other.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbDictionary.h>
#include <drawing/RxDictionary.h>

namespace jwutads {

// The entry name of db's named-objects dictionary (the current document's
// database when db is null), opened in mode when it is a dictionary; the
// caller closes it. dict is null on every failure: the failed open's code,
// eNoDatabase without a database, eInvalidInput when the entry is no
// dictionary.
KITBASE_API OdResult getDictionaryFromDB(const wchar_t* name, OdDbDictionary*& dict,
                                         OdDb::OpenMode mode = OdDb::kForRead,
                                         OdDbDatabase* db = nullptr);

// The id under key in the named dictionary of the current database: the
// dictionary's lookup result (eKeyNotFound), or getDictionaryFromDB's.
KITBASE_API OdResult getObjFromDict(const wchar_t* dictName, const wchar_t* key, OdDbObjectId& id);

// The process-wide "ZARN_CMDS_EXT_DICT" of the system registry; null when
// it does not exist, unless create asks for it to be made and registered.
// Its entries belong to the modules that put them there.
KITBASE_API OdRxDictionaryPtr get_ZARN_CMDS_EXT_DICT(bool create = false);
// Takes it out of the system registry; it goes when its last holder lets go.
KITBASE_API void remove_ZARN_CMDS_EXT_DICT();

}  // namespace jwutads
