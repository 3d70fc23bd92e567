#pragma once
// The viewport overrides of a layer, as xrecords of its extension
// dictionary: one xrecord per property, holding for each viewport a group
//   102 "{ADSK_LYR_COLOR_OVERRIDE", 335 viewport, 420 colour [430 book$name], 102 "}"
// (linetype 343, lineweight 91, transparency 440, plot style 340).
#include <drawing/DbObjectId.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

class OdDbLayerTableRecord;

namespace oddb {

enum class LayerOverride { kColor, kLinetype, kLineweight, kTransparency, kPlotStyle };
constexpr LayerOverride kAllLayerOverrides[] = {LayerOverride::kColor, LayerOverride::kLinetype,
                                                LayerOverride::kLineweight, LayerOverride::kTransparency,
                                                LayerOverride::kPlotStyle};

// The value of one override: a number (colour, lineweight, transparency),
// a record (linetype, plot style) and, for a book colour, its names.
struct LayerOverrideValue {
  OdInt32 number = 0;
  OdDbObjectId id;
  OdString text;
};

// Whether the viewport overrides the property, and its value. Reads
// without opening (the layer is open for read or write).
bool readLayerOverride(const OdDbLayerTableRecord* layer, LayerOverride kind, const OdDbObjectId& viewportId,
                       LayerOverrideValue& value);
// The layer open for write; the extension dictionary is made when missing.
OdResult writeLayerOverride(OdDbLayerTableRecord* layer, LayerOverride kind, const OdDbObjectId& viewportId,
                            const LayerOverrideValue& value);
// Removes the property's override of the viewport, or of every viewport
// when viewportId is null. eOk also when there was none.
OdResult removeLayerOverride(OdDbLayerTableRecord* layer, LayerOverride kind, const OdDbObjectId& viewportId);
// Whether the layer has an override of the viewport (any viewport: null).
bool hasLayerOverride(const OdDbLayerTableRecord* layer, const OdDbObjectId& viewportId);

}  // namespace oddb
