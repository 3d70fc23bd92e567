#pragma once
// Asking the editor to regenerate, and setting its "previous" selection.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>

namespace jwutads {

// Both post a regeneration of every viewport; RTNORM.
KITBASE_API int KvedRegen();
KITBASE_API int KvedRegenAll();

// The objects become the editor's previous selection set ("P" at a
// selection prompt), through the current document's selection helper.
// Its result; RTERROR without a document or for an object the editor
// cannot name.
KITBASE_API int kvedSSSetPrevious(const OdArray<OdDbObjectId>& ids);
// The members of the selection set name (two longs) become it.
KITBASE_API int kvedSSSetPrevious(const long* name);

}  // namespace jwutads
