// A module linking the dependency module.
#include "ProbeLog.h"

PROBE_EXPORT int dependencyAnswer();

namespace {
StaticProbe staticProbe("user");
}

PROBE_EXPORT BOOL DllMain(void*, DWORD reason, void*) { return probeDllMain("user", reason); }

PROBE_EXPORT int userAnswer() { return dependencyAnswer() * 6; }
