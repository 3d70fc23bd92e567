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
// Release 12 names a style's arrowhead blocks (DIMBLK, DIMBLK1, DIMBLK2:
// which 0, 1, 2) in groups 5, 6 and 7, before the file gives its blocks:
// reads the name just taken, and notes one not yet known for the reader.
void dxfInArrowheadName(OdDbDxfFiler* filer, int which, OdDbDimVarValues& values);
// The block of an arrowhead's name: the name's own, or the standard
// arrowhead's ("DOT" is drawn by the block "_DOT"); null for none.
OdDbObjectId arrowheadBlockNamed(const OdDbObjectId& blockTableId, const OdString& name);
OdDbObjectId& arrowheadSlot(OdDbDimVarValues& values, int which);

}  // namespace oddb
