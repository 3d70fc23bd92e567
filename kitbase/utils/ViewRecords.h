#pragma once
// Named views from viewports.
#include <kitbase/utils/KitbaseApi.h>

class OdDbViewportTableRecord;
class OdDbViewTableRecord;

namespace jwutads {

// The view record takes the viewport record's view: a copy where the
// drawing library can make one, then the target, twist, centre, height,
// width and direction set one by one. Nothing happens for a null record.
KITBASE_API void ViewPortRecord2viewRecord(const OdDbViewportTableRecord* from, OdDbViewTableRecord* to);

}  // namespace jwutads
