/*
 * Default handlers behind the entry dispatch: message 1 sets the application object up, and the
 * others answer 0 without looking at the packet.
 */
#include <moduleframe/KvRxDbxApp.h>
#include <moduleframe/ModuleInstance.h>

#include <drawing/RxDynamicLinker.h>

int KvRxDbxApp::initApp(void* packet) {
  // Read now and not in the constructor, because a static application object is
  // constant-initialised before the DLL entry can store the handle.
  m_moduleHandle = moduleInstanceHandle();
  // The linker is told which application is meant by the packet alone, so both calls must get the
  // same one.
  if (m_unlockApplication) odrxDynamicLinker()->unlockApplication(packet);
  if (m_mdiAware) odrxDynamicLinker()->registerAppMDIAware(packet);
  // Comes last, so an override can already use moduleHandle.
  registerServerComponents();
  // Classes, commands and functions are registered by each module's own
  // initialisation, in code: there are no registration tables to walk.
  return 0;
}

int KvRxDbxApp::unloadApp(void*) { return 0; }
int KvRxDbxApp::loadDwg(void*) { return 0; }
int KvRxDbxApp::unloadDwg(void*) { return 0; }
int KvRxDbxApp::invokeFunction(void*) { return 0; }
int KvRxDbxApp::onMessage6(void*) { return 0; }
int KvRxDbxApp::onMessage7(void*) { return 0; }
int KvRxDbxApp::onMessage8(void*) { return 0; }
int KvRxDbxApp::onMessage9(void*) { return 0; }
int KvRxDbxApp::onMessage10(void*) { return 0; }
int KvRxDbxApp::onMessage11(void*) { return 0; }
int KvRxDbxApp::onMessage12(void*) { return 0; }
int KvRxDbxApp::onMessage13(void*) { return 0; }
int KvRxDbxApp::onMessage14(void*) { return 0; }
int KvRxDbxApp::onMessage15(void*) { return 0; }
int KvRxDbxApp::onNullMessage(void*) { return 0; }
