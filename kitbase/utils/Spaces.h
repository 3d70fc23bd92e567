#pragma once
// Which space the editor works in and its current viewport.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>

class OdDbDatabase;
class OdDbViewport;
class OdDbViewportTableRecord;

namespace jwutads {

// True in model space: TILEMODE reads as non-zero, or else CVPORT reads as
// a short other than 1 (a layout's viewport is active). False in a
// layout's paper space and when neither can be read.
KITBASE_API bool isModelSpace();

// The block new entities of the current command belong to. In a layout
// (TILEMODE reads as a short other than 1): the owner of the current
// viewport entity, that is the layout's paper space block, also while the
// user works inside a viewport; null when the viewport cannot be opened.
// Otherwise the current database's current space.
KITBASE_API OdDbObjectId getCurrentSpaceId();

// Null when TILEMODE reads as 1; else the paper space block of db (the
// current database when db is null).
KITBASE_API OdDbObjectId getCurrentPSpaceId(const OdDbDatabase* db);

// The current viewport entity of a layout, or the current database's
// active viewport record, opened in the mode; null when it cannot be
// opened. The caller closes it.
KITBASE_API OdDbViewport* openCurViewPort(OdDb::OpenMode mode);
KITBASE_API OdDbViewportTableRecord* openCurViewPortTableRecord(OdDb::OpenMode mode);

}  // namespace jwutads
