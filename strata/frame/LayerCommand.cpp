#include "LayerCommand.h"

#include "LayerPaletteSet.h"
#include "ModuleValues.h"

#include "../manager/LayerManageRun.h"

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/SysVars.h>
#include <kitbase/utils/ObjectState.h>
#include <drawing/ResBuf.h>
#include <win32/Module.h>

namespace {

using SubLayerCommand = void (*)();

// toolhub's command-line layer command, when toolhub is loaded (it is
// never loaded from here).
SubLayerCommand toolhubLayerCommand() {
  HMODULE toolhub = GetModuleHandleW(L"toolhub.nrx");
  return toolhub ? reinterpret_cast<SubLayerCommand>(GetProcAddress(toolhub, "kvStartSubLayerCmd")) : nullptr;
}

int layerDialogMode() {
  resbuf value{};
  if (kvedGetVar(L"LAYERDLGMODE", &value) != RTNORM || value.restype != RTSHORT)
    return 0;
  return value.resval.rint;
}

}  // namespace

LayerRoad chooseLayerRoad(bool calledByProgram, int dialogFlag, bool toolhubLayerCommand, int layerDialogMode,
                          bool palette) {
  if (calledByProgram && dialogFlag == 0 && toolhubLayerCommand)
    return LayerRoad::kCommandLine;
  // Without a palette LAYERDLGMODE 1 takes the dialog's road too.
  if (layerDialogMode == 1 && palette)
    return LayerRoad::kPalette;
  return LayerRoad::kDialog;
}

void layerCommandEntry() {
  // The flag read without changing it.
  const int dialogFlag = kvedInitDialog(1);
  kvedInitDialog(dialogFlag);
  const bool byProgram = jwutads::isCalledLispOrArx();
  const SubLayerCommand commandLine = byProgram && dialogFlag == 0 ? toolhubLayerCommand() : nullptr;
  const LayerRoad road =
      chooseLayerRoad(byProgram, dialogFlag, commandLine != nullptr, commandLine ? 0 : layerDialogMode(),
                      g_pLayerPalette != nullptr);
  switch (road) {
    case LayerRoad::kCommandLine:
      commandLine();
      return;
    case LayerRoad::kPalette:
      showLayerPalette();
      return;
    case LayerRoad::kDialog:
      runLayerManager();
      return;
  }
}
