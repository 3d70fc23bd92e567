#pragma once
// A reference as a drawing file may hold it: erased objects are not written
// to files, nor objects a read left out (a malformed MATERIAL), so a file
// names none of them (undo and copies keep the id).
#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>

namespace oddb {

template <class Filer>
OdDbObjectId fileableReference(const Filer* filer, const OdDbObjectId& id) {
  const bool gone = !id.isNull() && (!id.isValid() || id.isErased());
  return filer->filerType() == OdDb::kFileFiler && gone ? OdDbObjectId() : id;
}

}  // namespace oddb
