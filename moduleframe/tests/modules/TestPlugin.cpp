// A plug-in as the host loads it: module object, entry and the DLL entry of
// an extension module that initialises the host UI library. It reports
// what its application object heard through exports the tests read.
#include <moduleframe/Arx2DrxModule.h>
#include <moduleframe/EntryPoint.h>
#include <moduleframe/ExtensionModuleEntry.h>
#include <moduleframe/KvRxArxApp.h>

namespace {

unsigned lastMessage = 0;
void* lastPacket = nullptr;
int messageCount = 0;

class TestPluginApp : public KvRxArxApp {
 public:
  int initApp(void* packet) override {
    heard(1, packet);
    return KvRxArxApp::initApp(packet);
  }
  int unloadApp(void* packet) override {
    heard(2, packet);
    return KvRxArxApp::unloadApp(packet);
  }
  int onMessage15(void* packet) override {
    heard(15, packet);
    return 15;
  }
  void registerServerComponents() override {}

 private:
  static void heard(unsigned message, void* packet) {
    lastMessage = message;
    lastPacket = packet;
    ++messageCount;
  }
};

}  // namespace

ZARN_IMPLEMENT_ENTRYPOINT(TestPluginApp)
ZARN_IMPLEMENT_MODULE_OBJECT()

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  return extensionModuleDllMain(module, reason, KvUiLibrary::kInitialise);
}

extern "C" DECLSPEC_EXPORT unsigned testLastMessage() { return lastMessage; }
extern "C" DECLSPEC_EXPORT void* testLastPacket() { return lastPacket; }
extern "C" DECLSPEC_EXPORT int testMessageCount() { return messageCount; }
extern "C" DECLSPEC_EXPORT HINSTANCE testApplicationHandle() { return zarnApplication.moduleHandle(); }
