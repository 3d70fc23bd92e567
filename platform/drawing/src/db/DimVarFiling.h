#pragma once
// The dimension variables filed: every value in the binary form, and one
// by its group code in DXF (a style's data and a dimension's overrides
// name them by the same codes).
#include <drawing/DbDimVars.h>
#include <drawing/DbFiler.h>

namespace oddb {

void dwgOutDimVars(OdDbDwgFiler* filer, const OdDbDimVarValues& values);
void dwgInDimVars(OdDbDwgFiler* filer, OdDbDimVarValues& values);
// Every variable with its group code.
void dxfOutDimVars(OdDbDxfFiler* filer, const OdDbDimVarValues& values);
// Reads the value of the group code just taken; false for a code that
// names no variable.
bool dxfInDimVar(OdDbDxfFiler* filer, int groupCode, OdDbDimVarValues& values);

}  // namespace oddb
