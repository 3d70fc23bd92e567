#pragma once
// The application object of a module whose start and end are one function
// each: message 1 runs Init after the bases' initialisation, message 2 runs
// Unload once the bases have let go; every other message has the bases'
// answer.
#include <moduleframe/KvRxArxApp.h>

template <void (*Init)(), void (*Unload)()>
class KvRxModuleApp : public KvRxArxApp {
 public:
  constexpr KvRxModuleApp() : KvRxArxApp(true, true) {}

  int initApp(void* packet) override {
    const int result = KvRxArxApp::initApp(packet);
    Init();
    return result;
  }
  int unloadApp(void* packet) override {
    KvRxArxApp::unloadApp(packet);
    Unload();
    return 0;
  }
  void registerServerComponents() override {}
};
