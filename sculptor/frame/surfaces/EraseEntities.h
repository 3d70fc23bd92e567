#pragma once
// Erasing the defining objects once a command has decided to.
#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

// Erases every entity of ids that can be opened for write; the others are
// skipped silently.
void eraseEntities(const OdArray<OdDbObjectId>& ids);
