#pragma once
// Small amounts of data kept in a drawing as xrecords: one per name in a
// dictionary of the named-objects dictionary, or one per key in an
// object's extension dictionary. Chains are the drawing library's result
// buffers (the caller frees what it is handed with odutRelRb). Every
// function answers 1 (true) or 0 (false) and leaves nothing open.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/CString.h>

class OdDbDatabase;
class OdDbObject;
struct resbuf;

// Removes the dictionary dictName; true when it existed.
KITBASE_API int kvDeleteDictAll(OdDbDatabase* db, CString dictName);
// Empties the dictionary dictName, which stays; true when the named-objects
// dictionary could be opened (also when dictName is missing).
KITBASE_API int kvDeleteDictPart(OdDbDatabase* db, CString dictName);
// Removes the xrecord; true when it existed.
KITBASE_API int kvDeleteXrecordAll(OdDbDatabase* db, CString dictName, CString xrecName);
// Puts an empty xrecord in place of the xrecord; true when it existed.
KITBASE_API int kvDeleteXrecordPart(OdDbDatabase* db, CString dictName, CString xrecName);
// The xrecord's whole chain into *out.
KITBASE_API int kvGetResbufInDictionaryXRecord(OdDbDatabase* db, CString dictName, CString xrecName, resbuf** out);
// Stores the chain in the xrecord, making the dictionary and the xrecord
// when they are missing.
KITBASE_API int kvSetDictionaryXRecordInfo(OdDbDatabase* db, CString dictName, CString xrecName, resbuf& chain);

// The chain of the object's xrecord under key (blanks around a name and
// letter case do not count).
KITBASE_API int kvGetXRecordRbFromObj(OdDbObject* obj, CString key, resbuf** out);
// The value of the first buffer with the group code: a double, a 32-bit
// integer (16-bit values sign-extended), a text copied with its zero, or
// three doubles; false for other kinds of value.
KITBASE_API int kvGetXRecordDataFromObj(OdDbObject* obj, CString key, int code, void* out);
// Stores the chain under key in the object's extension dictionary.
KITBASE_API int kvSetXRecordRbToObj(OdDbObject* obj, CString key, resbuf* chain);
// Writes one value under its group code (the first buffer with that code,
// or a new one at the end); a group code of another kind writes nothing
// and answers true.
KITBASE_API int kvSetXRecordDataToObj(OdDbObject* obj, CString key, int code, void* value);
