#pragma once
// Bodies and sheets in files: the modeler data (ShapeRecords.h) as DXF
// data lines under "AcDbModelerGeometry" (after the data version), and in
// the DWG form of copies and undo the kernel's exact text beside the text
// read from a file. Blank text stands for a null body or sheet. A read that
// fails leaves the body or sheet as it was.
#include <drawing/DbDxfFile.h>
#include <drawing/DbFiler.h>

#include "Body.h"
#include "Sheet.h"

#include <string>

namespace zmod {

// What follows the "AcDbModelerGeometry" marker: the text of the data
// lines, or (release 2013 and later) the flag (290) and id (2) of a binary
// record of the file that holds the data instead. The DWG form gives the
// kernel's text of the shape too (then the text is what was read of a file).
struct FiledModelerData {
  std::string text;
  std::string kernelText;
  bool linked = false;
  std::string linkId;
};
// False (nothing read) without the marker. For a link the file reader
// hands the record's bytes to take once the file is read.
bool readModelerDataDxf(OdDbDxfFiler* filer, FiledModelerData& data, OdDbDxfBinaryDataTaker take);
// Tells the file's reader of another modeler's text the shape holds unread.
void noteUnreadData(OdDbDxfFiler* filer, const ShapeWithText& shape);
// Blank text gives a null one, other text goes to fromText.
OdResult fromFiledText(const std::string& text, Body& body);
OdResult fromFiledText(const std::string& text, Sheet& sheet);
// A link gives a null one holding it, the kernel's text its shape, other
// text as above.
OdResult fromFiledData(const FiledModelerData& data, Body& body);
OdResult fromFiledData(const FiledModelerData& data, Sheet& sheet);

// A region's faces lie on one plane; a surface's need not.
enum class SheetKind { kRegion, kSurface };
// Reads from the "AcDbModelerGeometry" marker on; eBadDxfSequence without
// it. A region's data whose faces are not flat is kept unread.
OdResult readShapeDxf(OdDbDxfFiler* filer, Sheet& sheet, OdDbDxfBinaryDataTaker take,
                      SheetKind kind = SheetKind::kSurface);
// Whether a region may hold the sheet: its faces on one plane (a null
// sheet too).
bool flatEnough(const Sheet& sheet);
void writeShapeDxf(OdDbDxfFiler* filer, const ShapeWithText& shape);
// The DWG form (copies, undo): the kernel's text, the text read, then
// whether the data is linked and if so its id and bytes.
OdResult readModelerDataDwg(OdDbDwgFiler* filer, FiledModelerData& data, OdBinaryData& bytes);
OdResult readShapeDwg(OdDbDwgFiler* filer, Body& body);
OdResult readShapeDwg(OdDbDwgFiler* filer, Sheet& sheet);
void writeShapeDwg(OdDbDwgFiler* filer, const ShapeWithText& shape);

}  // namespace zmod
