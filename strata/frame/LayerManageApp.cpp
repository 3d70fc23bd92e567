#include "LayerManageApp.h"

#include "LayerCommand.h"
#include "LayerPaletteSet.h"
#include "StrataResources.h"
#include "../hooks/LayerHooks.h"

#include <moduleframe/Arx2DrxModule.h>
#include <moduleframe/EntryPoint.h>
#include <moduleframe/ModuleInstance.h>
#include <moduleframe/ResText.h>
#include <drawing/EdCommandStack.h>

const wchar_t* const kLayerCommandGroup = L"KvLayerManage";
const wchar_t* const kLayerGlobalName = L"Layer";

int CLayerManageApp::initApp(void* packet) {
  const int result = KvRxArxApp::initApp(packet);
  {
    OdEdCommandStackPtr commands = odedRegCmds();
    ResText localName(kLayerLocalNameId, kLayerGlobalName);
    commands->addCommand(kLayerCommandGroup, kLayerGlobalName, localName.loadKeyword(), kLayerCommandFlags,
                         &layerCommandEntry, nullptr, -1, moduleInstanceHandle());
  }
  getModuleResourceHandle();
  createLayerPalette();
  installLayerHooks();
  registerLayerPaletteReactorClass();
  attachLayerPaletteReactor();
  installXrefHook();
  return result;
}

int CLayerManageApp::unloadApp(void* packet) {
  KvRxArxApp::unloadApp(packet);
  removeLayerHooks();
  releaseLayerPalette();
  unregisterLayerPaletteReactorClass();
  detachLayerPaletteReactor();
  odedRegCmds()->removeGroup(kLayerCommandGroup);
  freeModuleResourceHandle();
  return 0;
}

ZARN_IMPLEMENT_ENTRYPOINT(CLayerManageApp)
ZARN_IMPLEMENT_MODULE_OBJECT()
