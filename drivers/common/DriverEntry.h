#pragma once
// IT_Driver, the one export of a driver module, in the code both modules share.
#include "DriverTraits.h"

#include <plotbay/HdiDriver.h>

#include <cwchar>
#include <string>

namespace drivers {

class PlotterDriver;

// Makes the driver of one device section; null when it cannot be made.
typedef PlotterDriver* (*DriverFactory)(const std::wstring& listFile, const std::wstring& section);

// The name after `name` in a list of zero-terminated names ended by an
// empty one; null for a null or empty name and after the last name.
inline const wchar_t* nextListName(const wchar_t* name) {
  if (!name || !*name) return nullptr;
  const wchar_t* next = name + std::wcslen(name) + 1;
  return *next ? next : nullptr;
}

// Message 2 registers a driver per device of the module's list file, 3
// releases one; any other message does nothing. 1, or 0 for a null argument.
int driverEntry(int message, void* argument, const DriverTraits& traits, DriverFactory factory);

}  // namespace drivers
