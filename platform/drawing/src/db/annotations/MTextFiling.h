#pragma once
// A multiline text's own data filed inside another entity: a multiline
// attribute's embedded object, a multileader's text.
#include <drawing/DbFiler.h>
#include <drawing/DbMText.h>

namespace oddb {

struct MTextFiling {
  static void dwgIn(OdDbDwgFiler* filer, OdDbMText* text) { text->dwgInTextData(filer); }
  static void dwgOut(OdDbDwgFiler* filer, const OdDbMText* text) { text->dwgOutTextData(filer); }
  // The groups of the text up to the end of the class data.
  static OdResult dxfIn(OdDbDxfFiler* filer, OdDbMText* text) { return text->dxfInTextData(filer, false); }
  static void dxfOut(OdDbDxfFiler* filer, const OdDbMText* text) { text->dxfOutTextData(filer); }
};

}  // namespace oddb
