#pragma once
// strata's application object: message 1 sets the layer manager up after
// the bases' initialisation (the LAYER command, stratares, the host hooks),
// message 2 takes it down again; the other messages have the bases' answers.
#include <moduleframe/KvRxArxApp.h>

#pragma GCC visibility push(hidden)

class CLayerManageApp : public KvRxArxApp {
 public:
  constexpr CLayerManageApp() : KvRxArxApp(true, true) {}

  int initApp(void* packet) override;
  int unloadApp(void* packet) override;
  void registerServerComponents() override {}
};

// The command's group and names.
extern const wchar_t* const kLayerCommandGroup;
extern const wchar_t* const kLayerGlobalName;
constexpr unsigned kLayerLocalNameId = 64250;
// Transparent (0x1) and not repeated by Enter (0x10).
constexpr int kLayerCommandFlags = 17;

#pragma GCC visibility pop
