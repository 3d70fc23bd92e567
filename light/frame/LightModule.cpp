#include "frame/LightModule.h"

#include "commands/LightCommands.h"

#include <moduleframe/ResText.h>
#include <spacekit/RxCmdManager.h>

#include <host/Documents.h>

#include <iterator>

namespace {

const wchar_t kCommandGroup[] = L"ZARN_COMMAND_GROUP";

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
};

}  // namespace

void registerCommands() {
  RxCmdManager* manager = RxCmdManager::instancePtr();
  if (!manager) return;
  for (const LightCommandRow& row : kLightCommands) {
    ResText localName(row.localNameId, row.globalName);
    manager->registerCmd2(row.factory, row.entry, kCommandGroup, row.globalName, localName.loadKeyword(), 0);
  }
}

void initModule() {
  RxCmdManager::initInstance();
  registerCommands();
}

void unloadModule() {
  kvDocManagerPtr();
  // Other modules' commands stay while they still use the shared manager.
  RxCmdManager* manager = RxCmdManager::instancePtr();
  if (manager && manager->numRegisteredCmds() > static_cast<int>(std::size(kLightCommands))) {
    for (const LightCommandRow& row : kLightCommands) manager->unregisterCmd(kCommandGroup, row.globalName);
    return;
  }
  RxCmdManager::releaseInstance();
}
