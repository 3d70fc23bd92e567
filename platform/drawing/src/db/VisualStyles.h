#pragma once
// The visual styles a new drawing starts with.
#include <drawing/DbObject.h>

namespace oddb {

// Adds the standard styles to the database's visual-style dictionary (made
// when missing) and makes 2D wireframe the style of the viewports given.
void addStandardVisualStyles(OdDbDatabase* database, const OdDbObjectIdArray& viewports);

// What the drawing library gives a drawing read from a file: the standard
// styles it lacks (those it holds stay as they are) and 2D wireframe for
// each *Active viewport record that names no style.
void completeStandardVisualStyles(OdDbDatabase* database);

}  // namespace oddb
