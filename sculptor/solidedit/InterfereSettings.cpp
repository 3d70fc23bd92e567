#include <sculptor/solidedit/InterfereSettings.h>

// The settings dialog is not offered yet: nothing changes.
bool runInterfereSettings(InterfereSettingsValues&) { return false; }
