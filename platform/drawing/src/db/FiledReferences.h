#pragma once
// A reference as a drawing file may hold it: erased objects are not written
// to files, so a file names none of them (undo and copies keep the id).
#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>

namespace oddb {

template <class Filer>
OdDbObjectId fileableReference(const Filer* filer, const OdDbObjectId& id) {
  return filer->filerType() == OdDb::kFileFiler && id.isErased() ? OdDbObjectId() : id;
}

}  // namespace oddb
