#pragma once
// printdesk's application object: message 1 starts printcore and sets the
// module up (commands, driver library, page setup hook), message 2 takes
// it down again in reverse and stops printcore last.
#include <moduleframe/KvRxArxApp.h>

#pragma GCC visibility push(hidden)

class CZARNCmdsApp : public KvRxArxApp {
 public:
  constexpr CZARNCmdsApp() : KvRxArxApp(true, true) {}

  int initApp(void* packet) override;
  int unloadApp(void* packet) override;
  void registerServerComponents() override {}
};

// The module's start and unload without the application object's bases,
// for programs that link printdesk's code.
void startPrintdesk();
void stopPrintdesk();

#pragma GCC visibility pop
