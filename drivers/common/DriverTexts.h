#pragma once
// The drivers' texts come from the module's own string table, in the
// user's language; the dialogs' messages are message boxes with OK.
#include "DriverTraits.h"

#include <mfc/CString.h>

namespace drivers {

// Text `id` of the driver module; empty when the module has none.
CStringW driverText(const DriverTraits& traits, UINT id);
// Shows text `id` (formatted with `number` when it asks for one) with an OK button.
void showDriverMessage(const DriverTraits& traits, UINT id);
void showDriverMessage(const DriverTraits& traits, UINT id, int number);

}  // namespace drivers
