/*
 * Wraps the base class's start and stop: setup follows the base's initialisation and keeps its
 * result, while teardown follows the base's unload and answers 0.
 */
#include <sculptor/frame/ZARNCmdsApp.h>

#include <sculptor/frame/ModuleLifecycle.h>

#include <moduleframe/Arx2DrxModule.h>
#include <moduleframe/EntryPoint.h>

int CZARNCmdsApp::initApp(void* packet) {
  const int result = KvRxArxApp::initApp(packet);
  initModule();
  return result;
}

int CZARNCmdsApp::unloadApp(void* packet) {
  KvRxArxApp::unloadApp(packet);
  unloadModule();
  return 0;
}

ZARN_IMPLEMENT_ENTRYPOINT(CZARNCmdsApp)
ZARN_IMPLEMENT_MODULE_OBJECT()
