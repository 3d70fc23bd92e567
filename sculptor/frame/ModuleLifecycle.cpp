#include <sculptor/frame/ModuleLifecycle.h>

#include <sculptor/frame/CommandTable.h>
#include <sculptor/frame/temporary/PointCloudFunctions.h>
#include <sculptor/pointcloud/PointCloudManager.h>

#include <kitbase/ui/KvRxPaletteSetManager.h>
#include <kitbase/utils/Dictionaries.h>
#include <kitbase/utils/KvGlobalVarManager.h>
#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/CommandCatalog.h>
#include <host/System.h>
#include <drawing/RxVariant.h>

namespace {

const wchar_t kCommandGroup[] = L"ZARN_COMMAND_GROUP";
// Whose commands these are in the manager the 3D modules share.
const wchar_t kModuleName[] = L"sculptor";
const wchar_t kPaletteStateVariable[] = L"POINTCLOUDMANAGERSTATE";
const wchar_t kAttachFunctionKey[] = L"VCMD_POINTCLOUD_ATTACH";

void createPointCloudPanel() {
  if (CJwPointCloudManagerPanel* panel = ensurePointCloudManagerPanel())
    CJwSystem::instance()->uiServices()->registerPaletteSet(panel, true);
}

void releasePointCloudPanel() {
  CJwPointCloudManagerPanel* panel = pointCloudManagerPanel();
  if (!panel) return;
  CJwSystem::instance()->uiServices()->registerPaletteSet(panel, false);
  if (CKvRxPaletteSetManager* palettes = CKvRxPaletteSetManager::instancePtr(false))
    palettes->ReleasePaletteSet(panel);
  // Without a manager the panel went with it; either way it is not ours to touch.
  forgetPointCloudManagerPanel();
}

void publishAttachFunction() {
  OdRxDictionaryPtr functions = jwutads::get_ZARN_CMDS_EXT_DICT(true);
  if (functions.isNull()) return;
  OdRxVariantPtr attach = OdRxVariant::createObject();
  attach->setIntPtr(reinterpret_cast<OdIntPtr>(&attachPointCloudFromArguments));
  functions->putAt(kAttachFunctionKey, attach.get());
}

void withdrawAttachFunction() {
  OdRxDictionaryPtr functions = jwutads::get_ZARN_CMDS_EXT_DICT(true);
  if (!functions.isNull()) functions->remove(kAttachFunctionKey);
}

}  // namespace

void registerCommands() {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  if (!manager) return;
  for (const SculptorCommand& command : sculptorCommands()) {
    const wchar_t* localName = command.globalName;
    ResText localText(command.localNameId,
                      command.localNameDefault ? command.localNameDefault : command.globalName);
    if (command.localNameId != 0) localName = localText.loadKeyword();
    manager->registerCmd2(command.factory, command.entry, kCommandGroup, command.globalName, localName,
                          command.flags, kModuleName);
  }
}

void initModule() {
  // One manager for every 3D plug-in: one that another plug-in made first
  // is used, not orphaned with its commands.
  RxCmdManager::initInstance();
  registerCommands();
  createPointCloudPanel();
  CJwSystem::instance()->sysVarRegistry().addReadOnlyVariable(kPaletteStateVariable, &getPointCloudManagerState);
  publishAttachFunction();
}

void unloadModule() {
  // Only sculptor's commands: the other 3D modules may stay loaded.
  RxCmdManager::releaseModule(kModuleName);
  CJwSystem::instance()->sysVarRegistry().removeVariable(kPaletteStateVariable);
  releasePointCloudPanel();
  withdrawAttachFunction();
  // The remembered options of every module go; the next user starts afresh.
  delete KvGlobalVarManager::instancePtr();
}

