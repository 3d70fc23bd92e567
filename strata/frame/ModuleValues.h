#pragma once
// strata's module-wide values, one each per process: the layer palette and
// the per-document state of the filter pane's invert-filter check box.
#include <host/DataManager.h>

#pragma GCC visibility push(hidden)

class CKvLayerPalette;

// The one layer palette, as the palette-set manager returned it; null
// before start-up, when none could be made, and after its release.
extern CKvLayerPalette* g_pLayerPalette;

// Whether the shown filter is inverted, per document (0 for a new one);
// the manager dialog and the palette keep it, "key_filterLayer" reads it.
KvApDataManager<int>& docData();

#pragma GCC visibility pop
