#pragma once
// LAYER: the command-line layer command of the host's toolhub when a
// program or script runs it with dialogs switched off and toolhub is
// loaded; else the layer palette when LAYERDLGMODE is 1 and there is a
// palette; else the modal layer manager dialog.
#pragma GCC visibility push(hidden)

enum class LayerRoad { kCommandLine, kPalette, kDialog };

// The road: calledByProgram as jwutads::isCalledLispOrArx answers,
// dialogFlag the host's flag for dialogs in commands run by programs,
// layerDialogMode LAYERDLGMODE (0 when unreadable).
LayerRoad chooseLayerRoad(bool calledByProgram, int dialogFlag, bool toolhubLayerCommand, int layerDialogMode,
                          bool palette);

// The command's entry.
void layerCommandEntry();

#pragma GCC visibility pop
