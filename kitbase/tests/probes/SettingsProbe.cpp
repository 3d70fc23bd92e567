// Writes a dialog's settings as a command does, in the registry file the
// environment names (ZARN_REGISTRY), then ends: the test reads them back in
// its own process.
#include <kitbase/utils/KvEdRegistry.h>

#include <host/System.h>

#include <cstdio>

int main() {
  // The host makes its profile at start; the settings live below it.
  CJwSystem::instance()->initialize();
  CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
  CKvEdRegistry dialog;
  if (root.openSubKey(L"ProbeDialog", dialog) != ERROR_SUCCESS) return 1;
  root.close();
  const LONG results[] = {
      dialog.SetValueB(L"Checked", 1),
      dialog.SetValueF(L"Scale", 0.5),
      dialog.SetValueI(L"Count", 42),
      dialog.SetValueS(L"Layers\\Current", L"墙体"),
  };
  for (LONG result : results) {
    if (result != ERROR_SUCCESS) {
      std::fprintf(stderr, "write failed: %d\n", static_cast<int>(result));
      return 1;
    }
  }
  return 0;
}
