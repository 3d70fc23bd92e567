#pragma once
// toolhub: the host's module of common commands, which modules look up by
// name once the host has loaded it ("toolhub.nrx"). What it offers them:
#include <mfc/ArrayClasses.h>
#include <mfc/CString.h>
#include <win32/Types.h>

extern "C" {

// The command-line form of the layer command, also the host's "-LAYER".
DECLSPEC_EXPORT void kvStartSubLayerCmd();
// The layer states manager; nonzero when it may have changed layers.
// Nothing is managed yet: 0.
DECLSPEC_EXPORT int kvStartLayerStateCmd();
// Tests stand in for the user of the layer states manager: the action runs
// in its place and its result is the command's (null: nothing again).
typedef int (*ToolhubLayerStateAction)();
DECLSPEC_EXPORT void toolhubSetLayerStateAction(ToolhubLayerStateAction action);
// Saves a new layer state; nothing is kept yet.
DECLSPEC_EXPORT void kvStartLayerStateSaveCmd();
// Asks for the layer that layers merge into; 1 with its name in `target`
// (256 characters). Nothing is asked yet: 0.
DECLSPEC_EXPORT int getMergeDstLayer(CStringArray* names, wchar_t* target);

// Opens the drawing as a new document and makes it current; 0 when it was
// opened, 1 when it could not be read (the reason on the command line).
DECLSPEC_EXPORT int openDWGfile(CString path);

}  // extern "C"
