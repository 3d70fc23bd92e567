#pragma once
// The visual styles a new drawing starts with.
#include <drawing/DbObject.h>

namespace oddb {

// Adds the standard styles to the database's visual-style dictionary (made
// when missing) and makes 2D wireframe the style of the viewports given.
void addStandardVisualStyles(OdDbDatabase* database, const OdDbObjectIdArray& viewports);

}  // namespace oddb
