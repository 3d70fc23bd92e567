#pragma once
// The faces of a region or surface in files: the modeler's text, as DXF
// data lines under "AcDbModelerGeometry" (the scheme of solids) and as one
// string in DWG.
#include <oda/DbFiler.h>

#include "Sheet.h"

namespace zmod {

// Reads from the "AcDbModelerGeometry" marker on; eBadDxfSequence without it.
OdResult readSheetDxf(OdDbDxfFiler* filer, Sheet& sheet);
void writeSheetDxf(OdDbDxfFiler* filer, const Sheet& sheet);
OdResult readSheetDwg(OdDbDwgFiler* filer, Sheet& sheet);
void writeSheetDwg(OdDbDwgFiler* filer, const Sheet& sheet);

}  // namespace zmod
