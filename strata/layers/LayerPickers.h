#pragma once
// The host's pickers as the palette and the manager ask them for a layer's
// linetype and plot style.
#include <mfc/CString.h>
#include <drawing/DbObjectId.h>

#pragma GCC visibility push(hidden)

// The linetype picker on the layer's linetype; false when cancelled.
bool chooseLayerLinetype(OdDbObjectId& linetype);
// The plot style picker on the layer's named plot style: the name chosen,
// or the old one when the answer is empty; false when cancelled.
bool chooseLayerPlotStyle(CString& plotStyle);

#pragma GCC visibility pop
