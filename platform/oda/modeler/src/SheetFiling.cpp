/*
 * Carries a sheet through DXF and DWG as the modeler's text: encoded data lines in DXF, one string
 * in DWG. Both readers check the filer's status first and end in sheetFromText, so blank text
 * means a null sheet in either format.
 */
#include "SheetFiling.h"

#include "ModelerDataLines.h"

#include <oda/DbDxfFile.h>

#include <win32/Utf16.h>

#include <string>

namespace zmod {

namespace {

// The version of the modeler data that DXF keeps before the lines.
constexpr OdInt16 kModelerDataVersion = 1;

// Spaces and line breaks alone count as empty; Sheet::fromText would otherwise have to judge them
// as modeler text.
OdResult sheetFromText(const std::string& text, Sheet& sheet) {
  if (text.find_first_not_of(" \n") == std::string::npos) {
    sheet = Sheet();
    return eOk;
  }
  return Sheet::fromText(text, sheet);
}

}  // namespace

OdResult readSheetDxf(OdDbDxfFiler* filer, Sheet& sheet) {
  if (!filer->atSubclassData(L"AcDbModelerGeometry"))
    return eBadDxfSequence;
  if (!filer->atEndOfClassData()) {
    // The version group may be absent: an item with another code is pushed back for the data-line
    // reader.
    if (filer->nextItem() == 70)
      filer->rdInt16();
    else
      filer->pushBackItem();
  }
  OdArray<OdString> lines;
  oddbDxfInDataLines(filer, lines);
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  return sheetFromText(decodeDataLines(lines), sheet);
}

void writeSheetDxf(OdDbDxfFiler* filer, const Sheet& sheet) {
  filer->wrSubclassMarker(L"AcDbModelerGeometry");
  filer->wrInt16(70, kModelerDataVersion);
  std::string text;
  sheet.toText(text);
  oddbDxfOutDataLines(filer, encodeDataLines(text));
}

OdResult readSheetDwg(OdDbDwgFiler* filer, Sheet& sheet) {
  const std::string text = zarnToUtf8(filer->rdString().str());
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  return sheetFromText(text, sheet);
}

void writeSheetDwg(OdDbDwgFiler* filer, const Sheet& sheet) {
  std::string text;
  // A null sheet leaves the text empty, which readSheetDwg turns back into a null sheet.
  sheet.toText(text);
  filer->wrString(OdString(text.c_str(), static_cast<int>(text.size())));
}

}  // namespace zmod
