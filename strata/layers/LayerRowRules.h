#pragma once
// What the layer commands may do to a row, the same in the palette and the
// modal manager, and the merge of layers through the host's toolhub.
#include "LayerRow.h"

#include <mfc/ArrayClasses.h>

#pragma GCC visibility push(hidden)

// "Defpoints" in any letter case.
bool isDefpointsLayerName(const CString& name);
// The delete command may mark (or unmark) the row: it is not the current
// layer, not "0" (exactly), not Defpoints, not xref-dependent and its layer
// holds no objects.
bool mayDeleteLayerRow(const LayerRow& row);
// The row may become the current layer: not xref-dependent, not frozen,
// not marked for deletion.
bool mayMakeLayerRowCurrent(const LayerRow& row);
// Merges the named layers into the layer toolhub's getMergeDstLayer asks
// for, as the host's LAYMRG; nothing for no names, without toolhub or when
// no target is chosen.
void mergeLayers(const CStringArray& names);
// Gives `to` the value of list column `column` that `from` holds, as an edit
// of several selected rows does: a colour, linetype, lineweight or
// transparency also becomes the row's viewport value in paper space where
// the row has no override there. False for the columns whose edit has rules
// of its own (on, freeze, plot, plot styles, name, description).
bool copyLayerRowCell(int column, const LayerRow& from, LayerRow& to, bool namedPlotStyles, bool paperSpace);

#pragma GCC visibility pop
