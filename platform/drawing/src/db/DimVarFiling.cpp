#include "DimVarFiling.h"
#include "FiledEnums.h"

namespace oddb {
namespace {

using namespace dimvar;

// ---- binary ----
void dwgOut(OdDbDwgFiler* filer, Real, double value) { filer->wrDouble(value); }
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
void dxfOut(OdDbDxfFiler* filer, int code, Flag, bool value) { filer->wrInt16(code, value ? 1 : 0); }
void dxfOut(OdDbDxfFiler* filer, int code, Color, const OdCmColor& value) {
  filer->wrInt16(code, value.colorIndex());
}
void dxfOut(OdDbDxfFiler* filer, int code, Weight, OdDb::LineWeight value) {
  filer->wrInt16(code, static_cast<OdInt16>(value));
}
void dxfOut(OdDbDxfFiler* filer, int code, Text, const OdString& value) { filer->wrString(code, value); }
void dxfOut(OdDbDxfFiler* filer, int code, Id, const OdDbObjectId& value) {
  if (!value.isNull())
    filer->wrObjectId(code, value);
}

void dxfIn(OdDbDxfFiler* filer, Real, double& value) { value = filer->rdDouble(); }
void dxfIn(OdDbDxfFiler* filer, Angle, double& value) { value = filer->rdAngle(); }
void dxfIn(OdDbDxfFiler* filer, Int, OdInt16& value) { value = filer->rdInt16(); }
void dxfIn(OdDbDxfFiler* filer, Flag, bool& value) { value = filer->rdInt16() != 0; }
void dxfIn(OdDbDxfFiler* filer, Color, OdCmColor& value) { value = OdCmColor::fromIndex(filer->rdInt16()); }
void dxfIn(OdDbDxfFiler* filer, Weight, OdDb::LineWeight& value) {
  value = oddb::filedLineWeight(filer->rdInt16(), value);
}
void dxfIn(OdDbDxfFiler* filer, Text, OdString& value) { value = filer->rdString(); }
void dxfIn(OdDbDxfFiler* filer, Id, OdDbObjectId& value) { value = filer->rdObjectId(); }

}  // namespace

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
#define ODDB_DXF_IN(name, Name, kind, code, initial) \
  case code:                                         \
    dxfIn(filer, kind(), values.name);               \
    return true;
    ODDB_DIMENSION_VARIABLES(ODDB_DXF_IN)
#undef ODDB_DXF_IN
    default:
      return false;
  }
}

}  // namespace oddb
