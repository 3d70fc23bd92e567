#include "ShapeFiling.h"

#include "ModelerDataLines.h"

#include <drawing/DbDxfFile.h>

#include <win32/Utf16.h>

namespace zmod {

namespace {

// The version of the modeler data that DXF keeps before the lines.
constexpr OdInt16 kModelerDataVersion = 1;

template <class Holder>
OdResult holderFromFiledText(const std::string& text, Holder& holder) {
  if (text.find_first_not_of(" \n") == std::string::npos) {
    holder = Holder();
    return eOk;
  }
  return Holder::fromText(text, holder);
}

template <class Holder>
OdResult readHolderDwg(OdDbDwgFiler* filer, Holder& holder) {
  const std::string text = zarnToUtf8(filer->rdString().str());
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  return fromFiledText(text, holder);
}

}  // namespace

bool readModelerDataDxf(OdDbDxfFiler* filer, std::string& text) {
  if (!filer->atSubclassData(L"AcDbModelerGeometry"))
    return false;
  if (!filer->atEndOfClassData()) {
    if (filer->nextItem() == 70)
      filer->rdInt16();
    else
      filer->pushBackItem();
  }
  OdArray<OdString> lines;
  oddbDxfInDataLines(filer, lines);
  text = decodeDataLines(lines);
  // Another modeler's data is kept to be written back, not drawn or
  // measured: the reader of the file says so.
  if (text.find_first_not_of(" \n") != std::string::npos && !isModelerText(text))
    oddbDxfNoteUnusedData(filer);
  return true;
}

OdResult fromFiledText(const std::string& text, Body& body) {
  return holderFromFiledText(text, body);
}

OdResult fromFiledText(const std::string& text, Sheet& sheet) {
  return holderFromFiledText(text, sheet);
}

OdResult readShapeDxf(OdDbDxfFiler* filer, Sheet& sheet) {
  std::string text;
  if (!readModelerDataDxf(filer, text))
    return eBadDxfSequence;
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  return fromFiledText(text, sheet);
}

void writeShapeDxf(OdDbDxfFiler* filer, const ShapeWithText& shape) {
  filer->wrSubclassMarker(L"AcDbModelerGeometry");
  filer->wrInt16(70, kModelerDataVersion);
  std::string text;
  shape.toText(text);
  oddbDxfOutDataLines(filer, encodeDataLines(text));
}

OdResult readShapeDwg(OdDbDwgFiler* filer, Body& body) {
  return readHolderDwg(filer, body);
}

OdResult readShapeDwg(OdDbDwgFiler* filer, Sheet& sheet) {
  return readHolderDwg(filer, sheet);
}

void writeShapeDwg(OdDbDwgFiler* filer, const ShapeWithText& shape) {
  std::string text;
  shape.toText(text);
  filer->wrString(OdString(text.c_str(), static_cast<int>(text.size())));
}

}  // namespace zmod
