#pragma once
// LayerRecord: the palette's in-memory copy of one layer. It is the row
// every layer dialog of strata edits, so that the layer grid, the filter
// expression and the writers serve the palette unchanged.
#include "../layers/LayerRow.h"

using LayerRecord = LayerRow;

// A record marked for deletion (the byte 255).
constexpr OdInt8 kRecordDeleted = -1;
