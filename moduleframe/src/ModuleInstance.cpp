/*
 * Holds one handle, null until setModuleInstanceHandle stores one; a later call replaces it.
 */
#include <moduleframe/ModuleInstance.h>

namespace {
HINSTANCE moduleInstance = nullptr;
}  // namespace

HINSTANCE moduleInstanceHandle() { return moduleInstance; }

void setModuleInstanceHandle(HINSTANCE module) { moduleInstance = module; }
