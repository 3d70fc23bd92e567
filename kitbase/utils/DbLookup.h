#pragma once
// Finding an open document by its file and a layer by its name.
#include <kitbase/utils/KitbaseApi.h>

#include <host/Documents.h>
#include <drawing/DbObjectId.h>

namespace jwutads {

// The first open document whose file name is fileName, without regard to
// case; null when none is (or for a null name).
KITBASE_API KvApDocument* findDwgDoc(const wchar_t* fileName);

// The layer of that name in the current document's database; null for a
// null or empty name, without a database, or when there is no such layer.
KITBASE_API OdDbObjectId layerName2Id(const wchar_t* name);

}  // namespace jwutads
