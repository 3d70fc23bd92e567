#pragma once
// sculptor's application object: the host's message 1 sets sculptor up
// after the bases' initialisation, message 2 takes it down after the bases'
// unload; every other message has the bases' answer.
#include <moduleframe/KvRxArxApp.h>

#pragma GCC visibility push(hidden)

class CZARNCmdsApp : public KvRxArxApp {
 public:
  constexpr CZARNCmdsApp() : KvRxArxApp(true, true) {}

  int initApp(void* packet) override;
  int unloadApp(void* packet) override;
  void registerServerComponents() override {}
};

#pragma GCC visibility pop
