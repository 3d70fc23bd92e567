#pragma once
// kitbase's application object. kitbase registers nothing with the host:
// the bases unlock the calling module and declare it MDI aware, and every
// other message answers 0.
#include <kitbase/utils/KitbaseApi.h>

#include <moduleframe/KvRxArxApp.h>

class CZARNUtilsApp : public KvRxArxApp {
 public:
  constexpr CZARNUtilsApp() : KvRxArxApp(true, true) {}

  void registerServerComponents() override {}
};

// Answers the host's module messages for kitbase and for the modules that
// forward theirs to it (message 0 and 1 to 15; 0 for any other).
extern "C" KITBASE_API int kvrxEntryPoint(unsigned message, void* packet);
