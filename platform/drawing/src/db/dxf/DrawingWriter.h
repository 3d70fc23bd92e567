#pragma once
// A whole drawing as the text of an ASCII DXF file.
#include "DxfTextWriter.h"

#include <drawing/DbDatabase.h>

#include <string>

namespace oddb::dxf {

// HEADER, CLASSES, TABLES, BLOCKS, ENTITIES and OBJECTS, then EOF. Erased
// objects are left out. Each object writes itself (dxfOut); the writer adds
// what DXF keeps outside the objects: the tables' names, the BLOCK and
// ENDBLK markers around each block's entities, the class list, EXTMIN and
// EXTMAX from the extents of model space, and what the file it was read
// from held outside objects and the database does not model, each in its
// place (kept header variables after the others, kept CLASSES entries
// after its own, kept tables after its own, kept sections after OBJECTS). The
// markers take the handles after the drawing's own (from the handle seed
// on); $HANDSEED is the one after them, and the reader gives the drawing
// the seed back, so that a drawing read and saved again gives the same text.
std::string writeDrawing(OdDbDatabase* database);
// The same handed to sink piece by piece as it is written.
void writeDrawing(OdDbDatabase* database, const DxfTextWriter::Sink& sink);

}  // namespace oddb::dxf
