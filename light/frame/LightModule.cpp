/*
 * Connects the light commands, the light list palette and the LIGHTLISTSTATE variable to the host,
 * and disconnects them again. initModule registers one table row per command, hands a new palette
 * set to the host's palette manager and adds the variable; unloadModule undoes this in the order
 * commands, variable, palette. Both share the global lightListPalette: while it is set, another
 * initModule creates no second palette.
 */
#include "frame/LightModule.h"

#include "commands/LightCommands.h"
#include "commands/LightTexts.h"
#include "palette/LightList.h"

#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/Documents.h>
#include <host/SysVarRegistry.h>
#include <host/System.h>
#include <host/ui/UiServices.h>

#include <kitbase/ui/KvRxPaletteSetManager.h>

namespace {

const wchar_t kCommandGroup[] = L"ZARN_COMMAND_GROUP";
// Whose commands these are in the manager the 3D modules share.
const wchar_t kModuleName[] = L"light";

struct LightCommandRow {
  const wchar_t* globalName;
  unsigned localNameId;
  RxCommandFactory factory;
  RxCommandEntry entry;
};

const LightCommandRow kLightCommands[] = {
    {L"POINTLIGHT", 63301, pointLightCmdFactory, pointLightCmdEntry},
    {L"SPOTLIGHT", 63305, spotLightCmdFactory, spotLightCmdEntry},
    {L"TargetPoint", 63324, targetPointCmdFactory, targetPointCmdEntry},
    {L"WEBLIGHT", 63302, webLightCmdFactory, webLightCmdEntry},
    {L"distantlight", 63295, distantLightCmdFactory, distantLightCmdEntry},
    {L"FREESPOT", 63303, freeSpotCmdFactory, freeSpotCmdEntry},
    {L"FREEWEB", 63304, freeWebCmdFactory, freeWebCmdEntry},
    {L"Light", 63325, lightCmdFactory, lightCmdEntry},
    {L"LightList", 63318, lightListCmdFactory, lightListCmdEntry},
    {L"LightListClose", 63319, lightListCloseCmdFactory, lightListCloseCmdEntry},
};

const wchar_t kStateVariable[] = L"LIGHTLISTSTATE";

}  // namespace

void releaseCommands();

void registerCommands() {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  if (!manager) return;
  for (const LightCommandRow& row : kLightCommands) {
    ResText localName(row.localNameId, row.globalName);
    manager->registerCmd2(row.factory, row.entry, kCommandGroup, row.globalName, localName.loadKeyword(), 0,
                          kModuleName);
  }
}

void initModule() {
  // The manager must exist before registerCommands, which silently registers nothing when
  // instancePtr gives null.
  RxCmdManager::initInstance();
  registerCommands();
  if (!lightListPalette) {
    const OdString title = lightText(7522, L"模型中的光源");
    CKvLightList* set = new CKvLightList;
    CKvRxPaletteSetManager* palettes = CKvRxPaletteSetManager::instancePtr(true);
    // The manager owns the set from here on, and deletes it when it fails.
    lightListPalette = palettes ? static_cast<CKvLightList*>(palettes->Append(set, title.c_str())) : nullptr;
    // Without a manager nobody took the set over, so it is deleted here. After Append it must not
    // be, even when Append returned null.
    if (!palettes) delete set;
    if (lightListPalette) CJwSystem::instance()->uiServices()->registerPaletteSet(lightListPalette, true);
  }
  CJwSystem::instance()->sysVarRegistry().addReadOnlyVariable(kStateVariable, &getLightListState);
}

void unloadModule() {
  kvDocManagerPtr();
  releaseCommands();
  CJwSystem::instance()->sysVarRegistry().removeVariable(kStateVariable);
  // Signing off from the UI services needs the live set, so it comes before the release. The
  // pointer is cleared here only when the release reports success; the set's destructor clears it
  // too.
  if (lightListPalette) CJwSystem::instance()->uiServices()->registerPaletteSet(lightListPalette, false);
  if (CKvRxPaletteSetManager* palettes = CKvRxPaletteSetManager::instancePtr(false))
    if (palettes->ReleasePaletteSet(lightListPalette)) lightListPalette = nullptr;
}

void releaseCommands() {
  // Only light's commands: the other 3D modules may stay loaded.
  RxCmdManager::releaseModule(kModuleName);
}
