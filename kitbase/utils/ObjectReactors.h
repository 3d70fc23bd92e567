#pragma once
// Carrying the reactors of one object over to another, taking them off, and
// bringing associative dimensions up to date after their object changed.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObject.h>

namespace jwutads {

// Gives target (open for write) the reactors of a list taken from another
// object with OdDbObject::reactors(): persistent ones as persistent
// reactors, object reactors as transient ones. 5100.
KITBASE_API int saveObjReactors(OdDbObject* target, const OdArray<void*>* reactors);

// Takes every persistent reactor off each object (objects that cannot be
// opened for write are skipped). 5100.
KITBASE_API int removeObjReactor(OdArray<OdDbObjectId> ids);

// Updates the associative dimensions that react to the object (erased
// objects included). 5100; 5000 when it has no reactors; -5001 when it
// cannot be opened.
KITBASE_API int updateObjReactors(const OdDbObjectId& id);

}  // namespace jwutads
