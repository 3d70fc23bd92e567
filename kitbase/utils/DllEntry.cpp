// kitbase's DLL entry: an MFC extension library with the host UI library
// initialised for it; its resource library goes when it goes.
#include <kitbase/propgrid/PropListItem.h>
#include <kitbase/utils/ResourceHandle.h>

#include <moduleframe/ExtensionModuleEntry.h>

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  extensionModuleDllMain(module, reason, KvUiLibrary::kInitialise);
  // The property grid's metrics are pixels at 96 DPI, scaled once to the screen.
  if (reason == DLL_PROCESS_ATTACH) CPropListItem::scaleMetrics();
  if (reason == DLL_PROCESS_DETACH) freeResourceLibrary();
  return TRUE;
}
