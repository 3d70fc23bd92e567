#pragma once
// Bodies and sheets in files: the modeler's text as DXF data lines under
// "AcDbModelerGeometry" (after the data version) and as one string in DWG.
// Blank text stands for a null body or sheet. A read that fails leaves the
// body or sheet as it was.
#include <drawing/DbFiler.h>

#include "Body.h"
#include "Sheet.h"

#include <string>

namespace zmod {

// The text of the data lines that follow the "AcDbModelerGeometry"
// marker; false (nothing read) without the marker.
bool readModelerDataDxf(OdDbDxfFiler* filer, std::string& text);
// Blank text gives a null one, other text goes to fromText.
OdResult fromFiledText(const std::string& text, Body& body);
OdResult fromFiledText(const std::string& text, Sheet& sheet);

// Reads from the "AcDbModelerGeometry" marker on; eBadDxfSequence without it.
OdResult readShapeDxf(OdDbDxfFiler* filer, Sheet& sheet);
void writeShapeDxf(OdDbDxfFiler* filer, const ShapeWithText& shape);
OdResult readShapeDwg(OdDbDwgFiler* filer, Body& body);
OdResult readShapeDwg(OdDbDwgFiler* filer, Sheet& sheet);
void writeShapeDwg(OdDbDwgFiler* filer, const ShapeWithText& shape);

}  // namespace zmod
