// A module with an entry point and one export.
#include "ProbeLog.h"

namespace {
StaticProbe staticProbe("probe");
}

PROBE_EXPORT BOOL DllMain(void*, DWORD reason, void*) { return probeDllMain("probe", reason); }

PROBE_EXPORT int probeAnswer() { return 42; }
