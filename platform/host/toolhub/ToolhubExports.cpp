// toolhub's exports. It is a plain module: the host loads it at start and
// calls into it by name; it registers nothing of its own.
#include "Toolhub.h"

#include "LayerCommandLine.h"

extern "C" DECLSPEC_EXPORT BOOL DllMain(HINSTANCE, DWORD, LPVOID) {
  return TRUE;
}

void kvStartSubLayerCmd() {
  toolhub::runLayerCommandLine();
}

int kvStartLayerStateCmd() {
  return 0;
}

void kvStartLayerStateSaveCmd() {}

int getMergeDstLayer(CStringArray*, wchar_t* target) {
  if (target)
    target[0] = L'\0';
  return 0;
}
