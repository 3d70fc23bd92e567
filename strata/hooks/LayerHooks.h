#pragma once
// The functions strata offers the host and other modules under keys of the
// host's hook registry:
//   "key_kvedLayerDialog"  showLayerDialogHook: the layer manager on a filter
//   "key_filterLayer"      filterLayerHook: ids narrowed to the current filter's
//   "key_ReconciledLayer"  reconciledLayerHook: are there new layers to reconcile
//   "key_SetXrefDoing"     setXrefDoing: an xref operation begins or ends
#include <mfc/CString.h>
#include <drawing/DbObject.h>

#pragma GCC visibility push(hidden)

extern const wchar_t* const kFilterLayerKey;
extern const wchar_t* const kReconciledLayerKey;
extern const wchar_t* const kLayerDialogKey;
extern const wchar_t* const kSetXrefDoingKey;

// With a name, the first filter directly below the drawing's root whose
// name is exactly the name becomes the current filter; then the layer
// manager dialog opens on the drawing's current filter.
void showLayerDialogHook(CString filterName);
// With "NOMOptFilter" set under "Dialogs\LayerDialog": the ids the current
// filter shows (all of them without a live palette), or, with the
// document's invert value set, the others.
void filterLayerHook(OdDbObjectIdArray& layerIds);
// Whether the drawing holds a new layer to reconcile (LAYEREVALCTL 1;
// LAYEREVAL 1: xref-dependent ones, 2: any; layers "0" and "Defpoints"
// never count); with notify set, LAYERNOTIFY positive and sharing a bit
// with the mask, the host's "key_LayerNotify" is told.
bool reconciledLayerHook(bool notify, int mask);
// LAYEREVAL when LAYEREVALCTL is 1 and LAYEREVAL is nonzero, else 0.
int layerEvaluationMode();
// Sets or clears the palette's flag of an xref operation under way; nothing
// without a palette.
void setXrefDoing(int flag);

// The hooks installed (start-up: the first three, then "key_SetXrefDoing")
// and removed again (every key that is installed).
void installLayerHooks();
void installXrefHook();
void removeLayerHooks();

#pragma GCC visibility pop
