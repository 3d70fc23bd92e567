// A module that another module links, as a plug-in links kitbase.
#include "ProbeLog.h"

namespace {
StaticProbe staticProbe("dep");
int attachedCount = 0;
}  // namespace

PROBE_EXPORT BOOL DllMain(void*, DWORD reason, void*) {
  attachedCount += reason == 1 ? 1 : reason == 0 ? -1 : 0;
  return probeDllMain("dep", reason);
}

// 1 while attached, for a program that links this module.
PROBE_EXPORT int dependencyAttached() { return attachedCount; }

PROBE_EXPORT int dependencyAnswer() { return 7; }
