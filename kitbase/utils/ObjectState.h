#pragma once
// What commands ask before they touch an object: is its layer locked,
// frozen or off; is a reference edit in progress and is the object in its
// working set; is it in the current space; was the running command started
// by a program. Objects are opened for read and closed within each call.
//
// Each object test takes the object by identifier, open, or by selection
// name (two longs). Where a test cannot decide it returns the caller's
// default (callers mostly pass 1: an object that cannot be judged counts
// as locked, or as inside the working set).
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>

class OdDbObject;

namespace jwutads {

// 1 when the entity's layer is locked, 0 when not; the default when the
// object cannot be opened, is no entity, or its layer cannot be opened or
// is no layer.
KITBASE_API int isObjLocked(const OdDbObjectId& id, int defaultValue);
KITBASE_API int isObjLocked(const OdDbObject* object, int defaultValue);
KITBASE_API int isObjLocked(const long name[2], int defaultValue);

// 1 when the entity's layer is frozen (off); 0 otherwise and on every failure.
KITBASE_API int isObjFrozened(const OdDbObjectId& id);
KITBASE_API int isObjFrozened(const OdDbObject* object);
KITBASE_API int isObjFrozened(const long name[2]);
KITBASE_API int isObjOffed(const OdDbObjectId& id);
KITBASE_API int isObjOffed(const OdDbObject* object);
KITBASE_API int isObjOffed(const long name[2]);

// The default when no reference edit is going on in the current document
// (or there is none); else 1 when the object is in the working set, 0 when
// not. The name form gives the default for a name of no object.
KITBASE_API int isObjInWorkset(const OdDbObjectId& id, int defaultValue);
KITBASE_API int isObjInWorkset(const OdDbObject* object, int defaultValue);
KITBASE_API int isObjInWorkset(const long name[2], int defaultValue);

// 1 when the layer is frozen; 0 when not, or when it cannot be opened or
// is no layer. By name: the layer of the current database.
KITBASE_API int isLayerFrozened(const OdDbObjectId& layerId);
KITBASE_API int isLayerFrozened(const wchar_t* layerName);

// True while the current document has an active reference-edit working set.
KITBASE_API bool isRefEditting();

// 1 when the entity belongs to the current database's current space; 0
// when not or when it cannot be opened as an entity.
KITBASE_API int isObjInCurrentSpace(const OdDbObjectId& id);

// Whether a program started the running command: the host's command
// context says so, or CMDACTIVE shows a script (0x04), a LISP expression
// (0x20) or an application (0x40). Commands stay at the command line then.
KITBASE_API bool isCalledLispOrArx();

}  // namespace jwutads
