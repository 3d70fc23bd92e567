#pragma once
// toolhub: the host's module of common commands, which modules look up by
// name once the host has loaded it ("toolhub.nrx"). What it offers them:
#include <mfc/ArrayClasses.h>
#include <win32/Types.h>

extern "C" {

// The command-line form of the layer command, also the host's "-LAYER".
DECLSPEC_EXPORT void kvStartSubLayerCmd();
// The layer states manager; nonzero when it may have changed layers.
// Nothing is managed yet: 0.
DECLSPEC_EXPORT int kvStartLayerStateCmd();
// Saves a new layer state; nothing is kept yet.
DECLSPEC_EXPORT void kvStartLayerStateSaveCmd();
// Asks for the layer that layers merge into; 1 with its name in `target`
// (256 characters). Nothing is asked yet: 0.
DECLSPEC_EXPORT int getMergeDstLayer(CStringArray* names, wchar_t* target);

}  // extern "C"
