#pragma once
// The folders plotbay hands its drivers: the application folder (where
// zarn and the drivers' list files lie) and the application data folder
// (where their paper files lie). Both in Windows form, without a trailing
// backslash.
#include <win32/Types.h>

#include <string>

// The folder of the running executable.
DECLSPEC_EXPORT std::wstring ZarnGetAppFullPath();
// ZARN_APPDATA, as the host names it (default ~/.zarn/appdata).
DECLSPEC_EXPORT std::wstring ZarnGetAppDataPath();

// Tests point the two folders at fixtures; a null folder goes back to the
// usual one.
DECLSPEC_EXPORT void plotbayOverrideFolders(const wchar_t* appFolder, const wchar_t* appDataFolder);
