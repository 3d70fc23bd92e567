// light's application object and module object: the host's message 1
// sets light up after the bases' initialisation, message 2 takes it down.
#include "frame/LightModule.h"

#include <moduleframe/Arx2DrxModule.h>
#include <moduleframe/EntryPoint.h>
#include <moduleframe/KvRxModuleApp.h>

namespace {

using CZARNCmdsApp = KvRxModuleApp<initModule, unloadModule>;

}  // namespace

ZARN_IMPLEMENT_ENTRYPOINT(CZARNCmdsApp)
ZARN_IMPLEMENT_MODULE_OBJECT()
