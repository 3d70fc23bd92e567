/*
 * Loads texts by id from the driver module's resources and shows them in message boxes.
 */
#include "DriverTexts.h"

#include <mfc/MessageBox.h>
#include <win32/Module.h>

namespace drivers {

CStringW driverText(const DriverTraits& traits, UINT id) {
  CStringW text;
  // The module must already be loaded; no reference is taken, so none is released.
  if (HMODULE module = GetModuleHandleW(traits.fileName)) text.LoadString(module, id);
  return text;
}

void showDriverMessage(const DriverTraits& traits, UINT id) { AfxMessageBox(driverText(traits, id), MB_OK); }

void showDriverMessage(const DriverTraits& traits, UINT id, int number) {
  CStringW text;
  text.Format(driverText(traits, id), number);
  AfxMessageBox(text, MB_OK);
}

}  // namespace drivers
