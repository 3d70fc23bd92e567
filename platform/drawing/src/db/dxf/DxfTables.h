#pragma once
// The symbol tables as DXF names them, in the order a file holds them.
#include "../DatabaseImpl.h"

#include <drawing/RxClass.h>

namespace oddb::dxf {

struct DxfTable {
  const wchar_t* name;
  OdRxClass* (*tableClass)();
  OdRxClass* (*recordClass)();
  // Where the database keeps the table's id.
  OdDbObjectId OdDbWellKnownIds::*slot;
};

extern const DxfTable kDxfTables[9];

// The table of that DXF name; null for one the database does not keep.
const DxfTable* dxfTable(const OdString& name);

}  // namespace oddb::dxf
