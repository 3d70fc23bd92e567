#pragma once
// The Settings keyword of INTERFERE's selections: the settings dialog run
// on the command's values, which come back changed when it ends with OK.
#include <drawing/DbObjectId.h>

#pragma GCC visibility push(hidden)

struct InterfereSettingsValues {
  OdDbObjectId viewportStyle;
  OdDbObjectId objectStyle;
  bool highlightPairs;
};

// True when the dialog ended with OK (INTERFERECOLOR is then set too).
bool runInterfereSettings(InterfereSettingsValues& values);

#pragma GCC visibility pop
