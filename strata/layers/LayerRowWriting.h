#pragma once
// Layer rows and the drawing: a row written into a layer, a new layer made
// from a row, rows read from the drawing's layers, and a layer's in-use flag.
#include "LayerRow.h"

#include <unordered_set>
#include <vector>

class OdDbDatabase;
class OdDbLayerTable;
class OdDbLayerTableRecord;
class OdLyLayerGroup;

#pragma GCC visibility push(hidden)

// Writes the row's properties into the layer (open for write), then, when
// the host has a valid current viewport, its viewport overrides: every
// override of the layer goes first when removeAllOverrides is set; then per
// property (colour, linetype, lineweight, transparency, plot style) its
// removal flag clears that override in every viewport of the current
// paper-space layout, and its override flag sets (or, clear, removes) the
// current viewport's. 0 without effect for a null layer or row, else 1.
int applyLayerRow(OdDbLayerTableRecord* layer, const LayerRow* row);
// A new layer named after the row, added to the table (open for write) and
// written from the row; its id. When adding fails, the table is closed,
// stratares string 101 is shown and the null id answered.
OdDbObjectId addLayerFromRow(OdDbLayerTable* table, const LayerRow* row);
// Layers whose names the rows pass on to other layers (a swap, a chain of
// renames) take a free temporary name first, so that every rename of the
// rows can be written in any order. The table is open for write.
void freeNamesForRenames(OdDbLayerTable* table, const LayerRow* head);
// The layer of that name in the working drawing, hidden ones included; the
// null id when there is none.
OdDbObjectId drawingLayerNamed(const CString& name);
// The first name of stratares string 186 ("Layer%d") with 1, 2, ... that
// no row and no layer of the drawing (hidden ones included) holds.
CString unusedLayerName(LayerRow* head);
// The layer's in-use flag; false when it cannot be opened.
bool isLayerInUse(const OdDbObjectId& layerId);

// The rows of the working drawing's layers, appended after the head (the
// sentinel) in table order: erased and hidden layers left out, usage data
// generated first unless told not to, the current viewport's overrides and
// freezing read when there is one. Nothing without a drawing or its layer
// table.
void loadLayerRows(LayerRow* head, bool generateUsage = true);
// Whether the row differs from its layer in the drawing: marked for
// deletion, made current, any property, pending override removals, the
// current viewport's overrides and freezing, the reconciled state. False
// when the layer does not open (a row without a layer).
bool layerRowDiffersFromLayer(const LayerRow* row);

// Layers to freeze and thaw in every viewport of every layout, and in the
// editor's current viewport alone.
struct ViewportFreezes {
  OdDbObjectIdArray freezeEverywhere;
  OdDbObjectIdArray thawEverywhere;
  OdDbObjectIdArray freezeHere;
  OdDbObjectIdArray thawHere;
};
void applyViewportFreezes(OdDbDatabase* database, const ViewportFreezes& changes);
// The layers the rows stand for (by the id's old-style number).
std::unordered_set<OdIntPtr> layersOfRows(const LayerRow* head);
// The group's members as its rows say: their layers, in their order, rows
// marked for deletion left out; then the members no row stands for, while
// the drawing holds them (hidden layers, which no list shows).
void writeGroupMembers(OdLyLayerGroup* group, const std::vector<LayerRow*>& members,
                       const std::unordered_set<OdIntPtr>& layersOfRows);
// The plot style a row shows: the layer's name ("Normal" when it has none)
// with named plot styles, else "Color_%d" of its colour.
CString plotStyleTextOf(const OdDbLayerTableRecord* layer);

#pragma GCC visibility pop
