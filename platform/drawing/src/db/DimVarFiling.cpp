/*
 * Files the dimension variables by expanding the list ODDB_DIMENSION_VARIABLES once for each
 * format and direction. An entry's kind is a tag type, and overload resolution on it picks the
 * function that reads or writes the value. The binary form is read and written whole, in list
 * order; DXF is written whole but read one group at a time, as the caller meets each code.
 * Arrowhead names are looked up in the block table, and those not found are left with the DXF
 * reader.
 */
#include "DimVarFiling.h"
#include "dxf/DxfItemReader.h"
#include "FiledEnums.h"
#include "RecordNames.h"

#include <drawing/DbDatabase.h>

namespace oddb {
namespace {

using namespace dimvar;

// ---- binary ----
void dwgOut(OdDbDwgFiler* filer, Real, double value) { filer->wrDouble(value); }
// Angles and reals are filed alike in binary; the two kinds differ only in DXF, where angles go
// through wrAngle and rdAngle.
void dwgOut(OdDbDwgFiler* filer, Angle, double value) { filer->wrDouble(value); }
void dwgOut(OdDbDwgFiler* filer, Int, OdInt16 value) { filer->wrInt16(value); }
void dwgOut(OdDbDwgFiler* filer, Flag, bool value) { filer->wrBool(value); }
void dwgOut(OdDbDwgFiler* filer, Color, const OdCmColor& value) { value.dwgOut(filer); }
void dwgOut(OdDbDwgFiler* filer, Weight, OdDb::LineWeight value) { filer->wrInt16(static_cast<OdInt16>(value)); }
void dwgOut(OdDbDwgFiler* filer, Text, const OdString& value) { filer->wrText(value); }
void dwgOut(OdDbDwgFiler* filer, Id, const OdDbObjectId& value) { filer->wrHardPointerId(value); }

void dwgIn(OdDbDwgFiler* filer, Real, double& value) { value = filer->rdDouble(); }
void dwgIn(OdDbDwgFiler* filer, Angle, double& value) { value = filer->rdDouble(); }
void dwgIn(OdDbDwgFiler* filer, Int, OdInt16& value) { value = filer->rdInt16(); }
void dwgIn(OdDbDwgFiler* filer, Flag, bool& value) { value = filer->rdBool(); }
void dwgIn(OdDbDwgFiler* filer, Color, OdCmColor& value) { value.dwgIn(filer); }
void dwgIn(OdDbDwgFiler* filer, Weight, OdDb::LineWeight& value) {
  value = static_cast<OdDb::LineWeight>(filer->rdInt16());
}
void dwgIn(OdDbDwgFiler* filer, Text, OdString& value) { value = filer->rdString(); }
void dwgIn(OdDbDwgFiler* filer, Id, OdDbObjectId& value) { value = filer->rdHardPointerId(); }

// ---- DXF ----
void dxfOut(OdDbDxfFiler* filer, int code, Real, double value) { filer->wrDouble(code, value); }
void dxfOut(OdDbDxfFiler* filer, int code, Angle, double value) { filer->wrAngle(code, value); }
void dxfOut(OdDbDxfFiler* filer, int code, Int, OdInt16 value) { filer->wrInt16(code, value); }
// A flag travels in DXF as a 16-bit 1 or 0, and any nonzero number reads back as true.
void dxfOut(OdDbDxfFiler* filer, int code, Flag, bool value) { filer->wrInt16(code, value ? 1 : 0); }
// DXF carries the colour index alone, and the reader rebuilds the colour from it; the binary form
// leaves the filing to the colour itself.
void dxfOut(OdDbDxfFiler* filer, int code, Color, const OdCmColor& value) {
  filer->wrInt16(code, value.colorIndex());
}
void dxfOut(OdDbDxfFiler* filer, int code, Weight, OdDb::LineWeight value) {
  filer->wrInt16(code, static_cast<OdInt16>(value));
}
void dxfOut(OdDbDxfFiler* filer, int code, Text, const OdString& value) { filer->wrString(code, value); }
// A null reference writes no group at all, and a variable whose group is absent keeps, on reading,
// the value it had before.
void dxfOut(OdDbDxfFiler* filer, int code, Id, const OdDbObjectId& value) {
  if (!value.isNull())
    filer->wrObjectId(code, value);
}

void dxfIn(OdDbDxfFiler* filer, int, Real, double& value) { value = filer->rdDouble(); }
void dxfIn(OdDbDxfFiler* filer, int, Angle, double& value) { value = filer->rdAngle(); }
void dxfIn(OdDbDxfFiler* filer, int, Int, OdInt16& value) { value = filer->rdInt16(); }
void dxfIn(OdDbDxfFiler* filer, int, Flag, bool& value) { value = filer->rdInt16() != 0; }
void dxfIn(OdDbDxfFiler* filer, int, Color, OdCmColor& value) { value = OdCmColor::fromIndex(filer->rdInt16()); }
void dxfIn(OdDbDxfFiler* filer, int, Weight, OdDb::LineWeight& value) {
  value = oddb::filedLineWeight(filer->rdInt16(), value);
}
void dxfIn(OdDbDxfFiler* filer, int, Text, OdString& value) { value = filer->rdString(); }
// Some writers name the record rather than give its handle (the text
// style "Standard"); text that is neither is no reference.
void dxfIn(OdDbDxfFiler* filer, int code, Id, OdDbObjectId& value) {
  // The value is taken as a handle first, and read again as text only if that gives null and there
  // is a database to search.
  value = filer->rdObjectId();
  OdDbDatabase* database = filer->database();
  if (!value.isNull() || !database)
    return;
  const OdString name = filer->rdString();
  OdDbObjectId tableId;
  // The group code decides which table the name belongs to: 340 searches the text styles, 342 the
  // blocks, and 345 falls through to the linetypes.
  if (code == 340)
    tableId = database->getTextStyleTableId();
  else if (code >= 341 && code <= 344)
    tableId = database->getBlockTableId();
  else
    tableId = database->getLinetypeTableId();
  // "0" is how DXF writes a null handle, so it is not looked up as a name and the reference stays
  // null.
  if (!name.isEmpty() && name != L"0")
    value = oddb::recordNamed(tableId, name);
}

}  // namespace

// No codes go out with the values, so a value is known by its place alone. Adding, moving or
// retyping an entry in the list changes the binary layout for writer and reader together.
void dwgOutDimVars(OdDbDwgFiler* filer, const OdDbDimVarValues& values) {
#define ODDB_DWG_OUT(name, Name, kind, code, initial) dwgOut(filer, kind(), values.name);
  ODDB_DIMENSION_VARIABLES(ODDB_DWG_OUT)
#undef ODDB_DWG_OUT
}

void dwgInDimVars(OdDbDwgFiler* filer, OdDbDimVarValues& values) {
#define ODDB_DWG_IN(name, Name, kind, code, initial) dwgIn(filer, kind(), values.name);
  ODDB_DIMENSION_VARIABLES(ODDB_DWG_IN)
#undef ODDB_DWG_IN
}

void dxfOutDimVars(OdDbDxfFiler* filer, const OdDbDimVarValues& values) {
#define ODDB_DXF_OUT(name, Name, kind, code, initial) dxfOut(filer, code, kind(), values.name);
  ODDB_DIMENSION_VARIABLES(ODDB_DXF_OUT)
#undef ODDB_DXF_OUT
}

bool dxfInDimVar(OdDbDxfFiler* filer, int groupCode, OdDbDimVarValues& values) {
  switch (groupCode) {
// Each entry becomes a case label, so two variables sharing a code would not compile. The code is
// passed on because the reader of references picks its table by it. For an unknown code nothing is
// read, and the value is still there for the caller.
#define ODDB_DXF_IN(name, Name, kind, code, initial) \
  case code:                                         \
    dxfIn(filer, code, kind(), values.name);         \
    return true;
    ODDB_DIMENSION_VARIABLES(ODDB_DXF_IN)
#undef ODDB_DXF_IN
    default:
      return false;
  }
}

// Any number other than 0 and 1 selects dimblk2. The reference points into values, so it must not
// outlive them.
OdDbObjectId& arrowheadSlot(OdDbDimVarValues& values, int which) {
  return which == 0 ? values.dimblk : which == 1 ? values.dimblk1 : values.dimblk2;
}

OdDbObjectId arrowheadBlockNamed(const OdDbObjectId& blockTableId, const OdString& name) {
  if (name.isEmpty())
    return OdDbObjectId();
  // The exact name wins, so a drawing's own block "DOT" is preferred to "_DOT". A name that
  // already starts with an underscore gets no second lookup, which would search for "__DOT".
  const OdDbObjectId named = recordNamed(blockTableId, name);
  if (!named.isNull() || name[0] == L'_')
    return named;
  return recordNamed(blockTableId, L"_" + name);
}

void dxfInArrowheadName(OdDbDxfFiler* filer, int which, OdDbDimVarValues& values) {
  const OdString name = filer->rdString();
  // An empty name leaves the slot as it was, whereas an unknown one sets it to null below.
  if (name.isEmpty())
    return;
  OdDbDatabase* database = filer->database();
  OdDbObjectId& slot = arrowheadSlot(values, which);
  slot = database ? arrowheadBlockNamed(database->getBlockTableId(), name) : OdDbObjectId();
  // The index is noted with the name so that the slot can be found again. A filer without an item
  // reader has nowhere to keep the name, and the slot just stays null.
  if (slot.isNull())
    if (auto* reader = dxf::itemReaderOf(filer))
      reader->noteLaterArrowhead(which, name);
}

}  // namespace oddb
