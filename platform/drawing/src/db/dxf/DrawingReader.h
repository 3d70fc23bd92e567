#pragma once
// A whole drawing from the text of an ASCII DXF file (release 12 onwards).
#include "DxfFileItems.h"
#include "DxfLines.h"

#include <drawing/DbDatabase.h>

#include <string_view>

namespace oddb::dxf {

// Reads the drawing into database, which holds nothing yet. Each object
// is made from the class of its type name and reads itself (dxfIn) under
// its own handle; records join their tables and entities their blocks.
// Objects of a type no class knows are kept as they came (OdDbKeptEntity,
// OdDbKeptObject), and so is what the file holds outside objects that the
// database does not model (KeptFileParts.h). What the file lacks (handles,
// owners, tables, records, dictionaries, layouts) is made, and an object
// that cannot be read is left out; the database keeps the lines saying so
// (oddbFileRepairs). False with the failure only for a file that is no DXF
// file or is cut short; the database then holds a part of the drawing and
// is thrown away. The file is read as it goes: group code and value lines
// are taken from the source while objects are made, never the whole file
// at once.
bool readDrawing(OdDbDatabase* database, DxfByteSource& source, DxfFailure& failure);
// The same for a file's bytes in memory.
bool readDrawing(OdDbDatabase* database, std::string_view text, DxfFailure& failure);

}  // namespace oddb::dxf
