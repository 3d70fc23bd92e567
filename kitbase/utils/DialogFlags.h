#pragma once
// The flags with which dialogs and warnings remember that they are not to
// be shown again: DWORD values 0 or 1 in the current profile's key
// "Dialogs\Options" ("To3dMeshWarnningDialog", "ConfirmationPlotScale" ...).
#include <kitbase/utils/KitbaseApi.h>

#include <win32/Types.h>

namespace jwutads {

// The flag, or 0 when it is missing, holds anything but 0 or 1, or the
// name is null or empty.
KITBASE_API void GetValueFromReg(const wchar_t* name, DWORD& value);
// Stores value != 0 as 0 or 1; a null or empty name stores nothing.
KITBASE_API void SetValueFromReg(const wchar_t* name, DWORD value);

}  // namespace jwutads
