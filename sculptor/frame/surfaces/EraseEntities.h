#pragma once
// Erasing the defining objects once a command has decided to.
#include <oda/DbObjectId.h>
#include <oda/OdArray.h>

// Erases every entity of ids that can be opened for write; the others are
// skipped silently.
void eraseEntities(const OdArray<OdDbObjectId>& ids);
