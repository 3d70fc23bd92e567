// shadekit's application object and module object: the host's message 1
// sets shadekit up after the bases' initialisation, message 2 takes it
// down; every other message has the bases' answer.
#include "frame/ShadeModule.h"

#include <moduleframe/Arx2DrxModule.h>
#include <moduleframe/EntryPoint.h>
#include <moduleframe/KvRxArxApp.h>

namespace {

class CZARNCmdsApp : public KvRxArxApp {
 public:
  constexpr CZARNCmdsApp() : KvRxArxApp(true, true) {}

  int initApp(void* packet) override {
    const int result = KvRxArxApp::initApp(packet);
    initShadeModule();
    return result;
  }
  int unloadApp(void* packet) override {
    KvRxArxApp::unloadApp(packet);
    unloadShadeModule();
    return 0;
  }
  void registerServerComponents() override {}
};

}  // namespace

ZARN_IMPLEMENT_ENTRYPOINT(CZARNCmdsApp)
ZARN_IMPLEMENT_MODULE_OBJECT()
