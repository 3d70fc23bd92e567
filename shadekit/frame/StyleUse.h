#pragma once
// Whether a visual style of the current drawing may be erased: a viewport
// or named view that shows it, or a layout or page setup that plots with
// it, still needs it; erasing it would leave that reference pointing at
// nothing.
#include <drawing/DbObjectId.h>

#pragma GCC visibility push(hidden)

// True when a layout or a named page setup of the current drawing holds
// the style as its shade plot style.
bool isNamedByShadePlot(const OdDbObjectId& style);

// A viewport or named view shows it or a plot setting names it.
bool isVisualStyleInUse(const OdDbObjectId& style);

#pragma GCC visibility pop
