#pragma once
// The sweep options as the DXF classes of swept and extruded surfaces
// write them.
#include <oda/DbFiler.h>
#include <oda/DbSweepOptions.h>
#include <oda/GeMatrix3d.h>

namespace zmod {

// The 16 entries, row by row, each under groupCode.
void writeDxfMatrix(OdDbDxfFiler* filer, int groupCode, const OdGeMatrix3d& matrix);
// Groups 42 to 49, 290, 70, 292 to 296 and 11: the options as a surface's
// class writes them after its own leading groups.
void writeSweepOptionsDxf(OdDbDxfFiler* filer, const OdDbSweepOptions& options);

}  // namespace zmod
