#pragma once
// The host's profile store: settings of the current profile by section and
// name. Each section is the registry key of that name below the current
// profile's key (host/Profiles.h); texts are REG_SZ, integers REG_DWORD.
// Section "General" holds, among others, "ACADDRV", "AutomaticPlotLog",
// "ContinuousPlotLog", "DefaultConfig", "NewStyleSheet",
// "HideSystemPrinters" and "PlotToFilePath", and the host's environment
// values (host/EnvironmentValues.h).
#include <drawing/OdString.h>

class CJwProfileStore {
public:
    // The caller's default when the value is missing or of another type.
    OdString getString(const wchar_t* section, const wchar_t* name, const wchar_t* defaultValue) const;
    int getInt(const wchar_t* section, const wchar_t* name, int defaultValue) const;
    // False when the key cannot be made or the value written.
    bool setString(const wchar_t* section, const wchar_t* name, const wchar_t* value);
    bool setInt(const wchar_t* section, const wchar_t* name, int value);

    // The folder the host keeps its data in: the application data folder
    // (host/AppFolders.h); empty when it cannot be had.
    OdString path() const;
};
