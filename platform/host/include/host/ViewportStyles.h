#pragma once
// The viewport the user works in and the visual style it shows.
#include <drawing/DbObjectId.h>

// The result of kvdbSetViewportVisualStyle for a viewport entity on a
// locked layer.
constexpr int kKvdbViewportOnLockedLayer = 87;

// The active viewport of the current document: the "*Active" viewport
// record while TILEMODE is 1, else the current layout's viewport entity
// numbered CVPORT (kvedGetCurViewportObjectId); null without a document.
OdDbObjectId kvedActiveViewportId();

// The visual style the active viewport shows (the drawing's "2dWireframe"
// for a viewport that names none); null without an active viewport.
OdDbObjectId kvdbGetViewportVisualStyle();

// Makes the visual style (drawing/DbVisualStyle.h) the one the active viewport
// shows. 0; kKvdbViewportOnLockedLayer, nothing changed, when the viewport
// entity's layer is locked; otherwise the drawing library's failure
// (eNullObjectId without an active viewport, eNotThatKindOfClass for an id
// that names no visual style of the drawing).
int kvdbSetViewportVisualStyle(const OdDbObjectId& styleId);
