#pragma once
// The HEADER section: the release, the handle seed and every header value
// the database keeps, each as "$NAME" (group 9) and its value.
#include "DxfFileItems.h"

#include <drawing/DbDatabase.h>
#include <drawing/GeExtents3d.h>

#include <vector>

namespace oddb::dxf {

class DxfTextWriter;

// The release the writer writes: release 2010 (AC1024), whose files are UTF-8.
extern const char* const kWrittenRelease;

// EXTMIN and EXTMAX are written from the drawing's extents as they are now.
void writeHeaderVariables(DxfTextWriter& out, OdDbDatabase* database, const OdDbHandle& handseed,
                          const OdGeExtents3d& extents);

// Whether the writer writes the variable of that name ("$LTSCALE", "$CECOLORRGB").
bool isWrittenHeaderVariable(const OdString& name);

// One variable of a file: its name (with "$") and the items of its value
// among the header's items.
struct HeaderVariable {
  OdString name;
  size_t first = 0;
  size_t last = 0;
  int line = 0;
};
typedef std::vector<DxfFileItem> HeaderItems;

// Sets the header values of the variables the database keeps (the others
// are kept by the reader as they came); values a variable cannot take (of
// another kind, out of its range, naming no record) leave it as it was:
// files of other writers name records they lack. Records are found by
// name, so the tables must be read. encoding: how texts are decoded
// (DxfItemStream).
void applyHeaderVariables(OdDbDatabase* database, const HeaderItems& items,
                          const std::vector<HeaderVariable>& variables, const DxfTextEncoding& encoding);

}  // namespace oddb::dxf
